// The bunk, staff and camper schedules of many records printed record by record, each schedule reading its own
// heading, periods and layers, and the staff scheduling issues judged person by person: the reference the set form
// of these printouts is compared with (tests) and timed against (benchmarks). A launch recorder puts it in place of the
// routine a report button starts.
#pragma once

#include "support/ReferenceScope.h"

#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"
#include "reports/Reporting_Issues.h"
#include "support/PrintoutsPerRecord.h"

#include <QStringList>

namespace SchedulesPerRecord {

inline void List(Surface& g, ReportParams& params, const QString& listKey, qint64 kind) {
    for (const QString& item : params.StringValue(listKey).split(QLatin1Char(','))) {
        vlp::NewPage(g);
        const bool showStaff = kind == RecordCode::Bunk && params.BooleanValue(QStringLiteral("ShowStaff"));
        Reporting::PrintSchedule(g, kind, item.toLongLong(), params.IntegerValue(QStringLiteral("DayBegin")),
                                 params.IntegerValue(QStringLiteral("DayEnd")), showStaff);
    }
}

inline void BunkSchedules(Surface& g, ReportParams& params, frmErrors*) {
    List(g, params, QStringLiteral("BunkList"), RecordCode::Bunk);
}
inline void StaffSchedules(Surface& g, ReportParams& params, frmErrors*) {
    List(g, params, QStringLiteral("StaffList"), RecordCode::Person);
}
inline void CamperSchedules(Surface& g, ReportParams& params, frmErrors*) {
    List(g, params, QStringLiteral("StaffList"), RecordCode::Camper);
}
inline void CamperSchedByBunk(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        Reporting::PrintSchedule(g, RecordCode::Camper, rs.IntegerValue(QStringLiteral("StaffID")),
                                 params.IntegerValue(QStringLiteral("DayBegin")),
                                 params.IntegerValue(QStringLiteral("DayEnd")), false);
        vlp::NewPage(g);
    }
}

// The staff scheduling issues with each person judged by the single check, one after the other.
inline void StaffIssues(Surface& g, ReportParams& params, frmErrors* list) {
    Reporting::StaffIssuesBy(g, params, list, [](const QList<qint64>& ids, qint64 dayBegin, qint64 dayEnd) {
        QHash<qint64, Events::StaffQualityResult> judged;
        for (qint64 id : ids) {
            const qint64 quality = Events::StaffQuality(id, dayBegin, dayEnd);
            judged.insert(id, {quality, Events::QualityInfo});
        }
        return judged;
    });
}

// The per-record form of the routine a launch names, or none for a report that has no such form.
inline ReportRoutine Routine(const QString& name) {
    if (name == QLatin1String("BunkSchedules")) return BunkSchedules;
    if (name == QLatin1String("StaffSchedules")) return StaffSchedules;
    if (name == QLatin1String("CamperSchedules")) return CamperSchedules;
    if (name == QLatin1String("CamperSchedByBunk")) return CamperSchedByBunk;
    if (name == QLatin1String("StaffIssues")) return StaffIssues;
    return PrintoutsPerRecord::Routine(name);
}

// While one of these is alive, every launch of a report that has a per-record form runs that form instead.
class Scope : public ReferenceScope {
public:
    Scope() : ReferenceScope(Routine) {}
};

}  // namespace SchedulesPerRecord
