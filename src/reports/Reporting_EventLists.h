// The one-day event lists (all events of a day, a department's by area) and what they print of each event. The
// reports read that for all their events at once; the same printing takes it from any EventFacts, so a reference
// that reads it event by event through the single helpers prints through the same lines.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QList>
#include <QString>

namespace MySQL {
class RowSet;
}

namespace Reporting {

// A staff ticket of an event as the event list prints it.
struct EventStaffLine {
    qint64 level = 0, dayOff = 0, nitOff = 0;
    QString firstname, lastname, unit, bunk;
};

// The line of the current row of a read of stkt with Level, Firstname, Lastname, DayOff, NitOff, Bunkname and
// Unitname.
EventStaffLine StaffLineOf(const MySQL::RowSet& rs);

// What the lists print of their events, departments and periods.
class EventFacts {
public:
    struct Wanted {
        bool withTime = false;    // the descriptions with their time
        bool staffLines = false;  // StaffLines
        bool staffList = false;   // StaffList
        bool campers = false;     // CamperCount
        bool camperList = false;  // CamperList
        bool chains = false;      // ChainLastPeriod
        bool headers = false;     // PeriodHeaders
        QList<qint64> depts;      // DeptDesc
    };
    virtual ~EventFacts() = default;
    // Once, with every event the report prints. A fact whose read failed (the user has been told) stays empty for
    // every event, and the others are still read: the report goes on without it.
    virtual void Read(const QList<qint64>& eventIDs, const Wanted& wanted) = 0;
    virtual QString Desc(qint64 eventID) = 0;  // GetEventDesc(id, 2, withTime, true)
    virtual QList<EventStaffLine> StaffLines(qint64 eventID) = 0;
    virtual QString StaffList(qint64 eventID) = 0;  // GetEventStaffList(id, "|")
    virtual qint64 CamperCount(qint64 eventID) = 0;
    virtual QString CamperList(qint64 eventID) = 0;  // GetEventCamperList(id, "|")
    virtual qint64 ChainLastPeriod(qint64 eventID) = 0;
    virtual QString PeriodHeaders(qint64 periodID) = 0;
    virtual QString DeptDesc(qint64 deptID) = 0;
};

// EventList with the facts given.
void PrintEventList(Surface& g, ReportParams& params, EventFacts& facts);

// A visible event of a department on the day, as the department list orders them (area name, period, event).
struct DeptEventRow {
    qint64 deptID = 0, eventID = 0, areaID = 0, periodID = 0;
    QString areaName;
};
// The rows of the departments (a chain by its first event), each department's in the list's order; false when the
// read failed.
bool ReadDeptEvents(const QList<qint64>& deptIDs, qint64 dayOfCamp, qint64 eventType, bool chains,
                    QList<DeptEventRow>& rows);
// One department's part of DepartmentActivityList from its rows; nothing at all when it has none.
struct DeptListOptions {
    qint64 dayOfCamp = 0;
    bool showStaff = false, includeCampers = false, chains = false, pageBreaks = false;
};
void PrintDeptEvents(Surface& g, qint64 deptID, const QList<DeptEventRow>& rows, EventFacts& facts,
                     const DeptListOptions& options);
// The facts DepartmentActivityList asks of its events.
EventFacts::Wanted DeptListWanted(const DeptListOptions& options, const QList<qint64>& depts);
DeptListOptions DeptListParams(const ReportParams& params);

}  // namespace Reporting
