// The event issue reports: events whose staffing is not fine, and places that hold several events at once.
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "reports/IssueFrame.h"
#include "reports/Reporting_Issues.h"
#include "util/Util5.h"

#include <QStringList>

namespace Reporting {

void EventStaffIssues(Surface& g, ReportParams& params, frmErrors* list) {
    IssueFrame::Member member;
    member.title = QStringLiteral("Events with Staff issues");
    member.cursorBeforeHeading = true;
    member.pageBreak = false;
    IssueFrame::Report report(g, list, member);
    Data::RowSet rs;
    // The statement carries its days: every rerun lists the same range.
    if (!report.Query(rs, params.StringValue(QStringLiteral("sql")))) return;
    report.Rows(rs, [&](Data::RowSet& row) {
        const qint64 id = row.IntegerValue(QStringLiteral("EventID"));
        const QString headline = Events::GetEventDesc(id, 2, true, true) + QLatin1Char(' ') +
                                 row.StringValue(QStringLiteral("EventQualityInfo"));
        if (Data::PrintTo == vlp::Destination::ResultList) {
            report.Emit(RecordCode::Event, id, headline);
            return;
        }
        vlp::Tab(g, 10);
        vlp::Print(g, headline);
        vlp::NewLine(g);
        // The first element carries the count and the first name; an event without staff prints the count alone.
        for (const QString& element : Events::GetEventStaffList(id, QStringLiteral("|")).split(QLatin1Char('|'))) {
            vlp::Tab(g, 20);
            vlp::Print(g, element);
            vlp::NewLine(g);
        }
        const qint64 campers = Events::GetEventCamperCount(id);
        vlp::Tab(g, 15);
        vlp::Print(g, QString::number(campers) + Util5::Plural(QStringLiteral(" Camper"), campers));
        vlp::NewLine(g, 2);
    });
    report.Finish();
}

void OverloadedLocations(Surface& g, ReportParams& params, frmErrors* list) {
    IssueFrame::Member member;
    member.title = QStringLiteral("Locations with Multiple Simultaneous Events");
    IssueFrame::Report report(g, list, member);
    const QString view = params.BooleanValue(QStringLiteral("NoStaff")) ? QStringLiteral("overloadedlocationsnostaff")
                                                                        : QStringLiteral("overloadedlocations");
    Data::RowSet rs;
    if (!report.Query(
            rs, QStringLiteral("SELECT * FROM ") + view + QStringLiteral(" WHERE `DayOfCamp`>=? AND `DayOfCamp`<=?"),
            {params.IntegerValue(QStringLiteral("DayBegin")), params.IntegerValue(QStringLiteral("DayEnd"))}))
        return;
    bool failed = false;
    report.Rows(rs, [&](Data::RowSet& group) {
        // After a failed group nothing more is output: the report ends as after a failed first query.
        if (failed) return;
        Data::RowSet events;
        if (!Data::DBSelect(events, QStringLiteral("SELECT EventID, LocID FROM locationevents WHERE LocTime=?"),
                            {group.StringValue(QStringLiteral("LocTime"))})) {
            failed = true;
            return;
        }
        // Every event at the place and time shows, whatever its type; only the view's own kind counted.
        report.Rows(events, [&](Data::RowSet& row) {
            const QString desc = Events::GetEventDesc(row.IntegerValue(QStringLiteral("EventID")), 2, true, true);
            report.Emit(RecordCode::Location, row.IntegerValue(QStringLiteral("LocID")), desc);
        });
        if (Data::PrintTo != vlp::Destination::ResultList) vlp::NewLine(g);
    });
    if (failed) return;
    report.Finish();
}

}  // namespace Reporting
