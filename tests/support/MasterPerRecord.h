// The activity and department schedules and the signup sheets printed grid by grid and event by event: each grid
// reads its own heading and events (each event's bunk list and camper count from the server's functions) and each
// event's staff on its own. The reference the set form of these printouts is compared with (tests) and timed
// against (benchmarks).
#pragma once

#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/Reporting_MasterSets.h"
#include "util/Util5.h"

#include <QStringList>

namespace MasterPerRecord {

class PerEvent : public Reporting::MasterSource {
public:
    QString Heading(qint64 kind, qint64 id) const override {
        if (kind == Reporting::MasterKind::ActivityLocation) return Events::GetActLocName(id, true);
        if (kind == Reporting::MasterKind::Department) return Events::GetDeptDesc(id);
        return People::GetPersonName(id, false, false);
    }
    bool Rows(qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, MySQL::RowSet& rows) const override {
        QString sql = Reporting::MasterSelect().replace(
            QStringLiteral("etype.CamperSignup FROM"),
            QStringLiteral("etype.CamperSignup, GetBunkList(event.EventID) AS BunkList, GetCtktCount(event.EventID) "
                           "AS CamperCount FROM"));
        if (kind == Reporting::MasterKind::ActivityLocation)
            // Events sharing a cell come in the order they were made, whatever plan the server picks.
            sql += QStringLiteral(
                " AND actloc.LocID=(SELECT LocID FROM actloc WHERE ActLocID=?) "
                "ORDER BY period.DisplayOrder, event.DayOfCamp, event.EventID");
        else if (kind == Reporting::MasterKind::Department)
            sql += QStringLiteral(" AND act.DeptID=? ORDER BY period.DisplayOrder, event.DayOfCamp, event.EventID");
        else
            sql = Reporting::SignupSelect();
        return Data::DBSelect(rows, sql, {firstDay, lastDay, id});
    }
    QString BunkList(const MySQL::RowSet& event) const override {
        return event.StringValue(QStringLiteral("BunkList"));
    }
    QString Staff(qint64 eventID) const override { return Events::GetEventStaffList(eventID, QStringLiteral("\n")); }
    qint64 CamperCount(const MySQL::RowSet& event) const override {
        return event.IntegerValue(QStringLiteral("CamperCount"));
    }
};

// One grid, reading its own.
inline void PrintMaster(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff) {
    Reporting::PrintMaster(g, kind, id, firstDay, lastDay, showStaff, PerEvent());
}

inline void Masters(Surface& g, const ReportParams& params, qint64 kind, const QString& listKey,
                    const QString& status) {
    const QStringList items = params.StringValue(listKey).split(QLatin1Char(','));
    ReportKit::Progress progress(status, items.size());
    for (const QString& item : items) {
        vlp::NewPage(g);
        PrintMaster(g, kind, Util5::ValInteger(item), params.IntegerValue(QStringLiteral("DayBegin")),
                    params.IntegerValue(QStringLiteral("DayEnd")), params.BooleanValue(QStringLiteral("ShowStaff")));
        progress.Done();
        if (progress.Stopped()) return;
    }
}

inline void ActivitySchedules(Surface& g, ReportParams& params, frmErrors*) {
    Masters(g, params, Reporting::MasterKind::ActivityLocation, QStringLiteral("List"),
            QStringLiteral("Printing activity schedules ..."));
}

inline void DeptScheduleTime(Surface& g, ReportParams& params, frmErrors*) {
    Masters(g, params, Reporting::MasterKind::Department, QStringLiteral("DeptList"),
            QStringLiteral("Printing department schedules ..."));
}

}  // namespace MasterPerRecord
