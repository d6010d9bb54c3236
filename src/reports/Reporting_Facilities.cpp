// The free activity-locations of one period and the bunk events without their own counselors.
#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"

namespace Reporting {

namespace {

// Shared by both reports below, so their headings keep the same settings; the title becomes the
// only heading line.
ReportKit::Heading EventsHeading(const QString& title) {
    ReportKit::Heading heading;
    heading.lines = {title};
    heading.restoreBeforeEnds = true;
    return heading;
}

}  // namespace

// The caller supplies both the statement in "sql" and the text in "Heading", which follows the
// fixed title: "Period 2" gives "Available Facilities Period 2". The statement must return ActName
// and ActLocName, and its order is the printed order.
void AvailableFacilities(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    ReportKit::PrintHeading(
        g, EventsHeading(QStringLiteral("Available Facilities ") + params.StringValue(QStringLiteral("Heading"))));
    Data::RowSet rs;
    // The heading is already printed here, so a failed select ends the report with no rows and no
    // footer.
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, row.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("ActLocName")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 2);
}

// Both day bounds are inclusive, so equal days select one day. Each bunk ticket gives a row: an
// event with two bunks lists twice, yet one matching counselor from either bunk removes both rows.
// The LEFT JOIN with COALESCE keeps events that have no type, counting them as not camper signup.
QString NoBunkCounselorSql(qint64 firstDay, qint64 lastDay) {
    // The days are the program's own integers; an event is left out whole when an active staff member whose own
    // bunk goes to it holds a ticket on it, and when its activity is gone.
    return QStringLiteral(
               "SELECT event.EventID, event.DayOfCamp, period.`Name` AS PeriodName, bunk.`Name` AS BunkName, "
               "act.`Name` AS ActName FROM ((((event INNER JOIN btkt ON btkt.EventID=event.EventID) INNER JOIN bunk "
               "ON bunk.BunkID=btkt.BunkID) INNER JOIN period ON period.PeriodID=event.PeriodID) INNER JOIN act ON "
               "act.ActID=event.ActID) LEFT JOIN etype ON etype.ETypeID=event.ETypeID WHERE event.DayOfCamp>=") +
           QString::number(firstDay) + QStringLiteral(" AND event.DayOfCamp<=") + QString::number(lastDay) +
           QStringLiteral(
               " AND event.HiddenEvent=0 AND COALESCE(etype.CamperSignup,0)=0 AND NOT EXISTS (SELECT 1 FROM stkt "
               "INNER JOIN staff ON staff.StaffID=stkt.StaffID INNER JOIN btkt AS own ON own.EventID=stkt.EventID "
               "AND own.BunkID=staff.BunkID WHERE stkt.EventID=event.EventID AND staff.Active<>0 AND "
               "staff.StaffType<10) ORDER BY event.DayOfCamp, period.DisplayOrder, bunk.DisplayOrder");
}

// Runs the statement found in "sql" and reads DayOfCamp, PeriodName, BunkName and ActName by name,
// the aliases NoBunkCounselorSql selects; renaming one there means changing it here.
void NoBunkCounselor(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    ReportKit::PrintHeading(
        g, EventsHeading(QStringLiteral("Events without ") + Data::Days.BunkWord + QStringLiteral(" Counselors")));
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, Data::DayInfo(row.IntegerValue(QStringLiteral("DayOfCamp"))) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("PeriodName")));
        // Tab positions are percentages of the width: the bunk starts at 20, the activity at 40.
        vlp::Tab(g, 20);
        vlp::Print(g, row.StringValue(QStringLiteral("BunkName")));
        vlp::Tab(g, 40);
        vlp::Print(g, row.StringValue(QStringLiteral("ActName")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
