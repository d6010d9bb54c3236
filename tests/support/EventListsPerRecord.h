// The one-day event lists read event by event and department by department through the single helpers: the
// reference the set form of these lists is compared with (tests) and timed against (benchmarks). A launch recorder
// puts it in place of the routine a report button starts.
#pragma once

#include "support/ReferenceScope.h"

#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/ReportParams.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting_EventLists.h"

namespace EventListsPerRecord {

class PerEventFacts : public Reporting::EventFacts {
public:
    void Read(const QList<qint64>&, const Wanted& wanted) override { withTime_ = wanted.withTime; }
    QString Desc(qint64 id) override { return Events::GetEventDesc(id, 2, withTime_, true); }
    QList<Reporting::EventStaffLine> StaffLines(qint64 id) override {
        QList<Reporting::EventStaffLine> lines;
        Data::RowSet rs;
        if (!Data::DBSelect(
                rs,
                QStringLiteral("SELECT stkt.Level, staff.Firstname, staff.Lastname, staff.DayOff, staff.NitOff, "
                               "bunk.`Name` AS Bunkname, unit.`Name` AS Unitname FROM ((stkt INNER JOIN staff ON "
                               "stkt.StaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID) LEFT "
                               "JOIN unit ON staff.UnitID=unit.UnitID WHERE EventID=? ORDER BY Level,Lastname,"
                               "Firstname"),
                {id}))
            return lines;
        for (; !rs.AtEnd(); rs.MoveNext()) lines << Reporting::StaffLineOf(rs);
        return lines;
    }
    QString StaffList(qint64 id) override { return Events::GetEventStaffList(id, QStringLiteral("|")); }
    qint64 CamperCount(qint64 id) override { return Events::GetEventCamperCount(id); }
    QString CamperList(qint64 id) override { return Events::GetEventCamperList(id, QStringLiteral("|")); }
    qint64 ChainLastPeriod(qint64 id) override { return Events::GetEventChainLastPeriod(id); }
    QString PeriodHeaders(qint64 id) override { return Events::GetPeriodHeaders(id); }
    QString DeptDesc(qint64 id) override { return Events::GetDeptDesc(id); }

private:
    bool withTime_ = false;
};

inline void EventList(Surface& g, ReportParams& params, frmErrors*) {
    PerEventFacts facts;
    Reporting::PrintEventList(g, params, facts);
}

inline void DepartmentActivityList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const Reporting::DeptListOptions options = Reporting::DeptListParams(params);
    for (const qint64 dept : ReportKit::IDList(params, QStringLiteral("DeptList"))) {
        QList<Reporting::DeptEventRow> rows;
        if (!Reporting::ReadDeptEvents({dept}, options.dayOfCamp, params.IntegerValue(QStringLiteral("EType")),
                                       options.chains, rows))
            continue;
        PerEventFacts facts;
        facts.Read({}, Reporting::DeptListWanted(options, {dept}));
        Reporting::PrintDeptEvents(g, dept, rows, facts, options);
        run.Yield();
    }
}

// The per-event form of the routine a launch names, or none for a report that has no such form.
inline ReportRoutine Routine(const QString& name) {
    if (name == QLatin1String("EventList")) return EventList;
    if (name == QLatin1String("DepartmentActivityList")) return DepartmentActivityList;
    return {};
}

// While one of these is alive, every launch of a report that has a per-event form runs that form instead.
class Scope : public ReferenceScope {
public:
    Scope() : ReferenceScope(Routine) {}
};

}  // namespace EventListsPerRecord
