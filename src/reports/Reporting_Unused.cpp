// The facilities no event uses: activity-locations without events and activities without activity-locations.
#include "data/RecordCodes.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting.h"

namespace Reporting {

namespace {

// The activity's ActID and the row's text "Activity", code Activity: choosing a row opens the activity.
void UnusedList(Surface& g, ReportParams& params, frmErrors* list, const QString& title) {
    IssueFrame::Member member;
    member.title = title;
    member.lineEndsAfterQuery = 1;
    member.lineEndsBeforeFooter = 3;
    IssueFrame::Report report(g, list, member);
    Data::RowSet rs;
    if (!report.Query(rs, params.StringValue(QStringLiteral("sql")))) return;
    report.Rows(rs, [&](Data::RowSet& row) {
        report.Emit(RecordCode::Activity, row.IntegerValue(QStringLiteral("ActID")),
                    row.StringValue(QStringLiteral("Activity")).trimmed());
    });
    report.Finish();
}

}  // namespace

QString UnusedActLocSql() {
    // NOT EXISTS rather than NOT IN: one event without an activity-location (NULL) would empty a NOT IN list.
    return QStringLiteral(
        "SELECT act.ActID, CONCAT(act.`Name`, ' ', actloc.`Name`) AS Activity FROM act INNER JOIN actloc ON "
        "act.ActID=actloc.ActID WHERE NOT EXISTS (SELECT 1 FROM event WHERE event.ActLocID=actloc.ActLocID) "
        "ORDER BY act.`Name`, actloc.`Name`");
}

QString UnusedActSql() {
    return QStringLiteral(
        "SELECT act.ActID, act.`Name` AS Activity FROM act WHERE NOT EXISTS (SELECT 1 FROM actloc WHERE "
        "actloc.ActID=act.ActID) ORDER BY act.`Name`");
}

void UnusedActLoc(Surface& g, ReportParams& params, frmErrors* list) {
    UnusedList(g, params, list, QStringLiteral("Unusued Activity Locations"));
}

void UnusedAct(Surface& g, ReportParams& params, frmErrors* list) {
    UnusedList(g, params, list, QStringLiteral("Unusued Activities (No Locations)"));
}

}  // namespace Reporting
