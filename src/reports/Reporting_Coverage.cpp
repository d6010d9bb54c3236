// The counselor coverage summary: how often each bunk's own residents are scheduled with it, by staff level.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Summaries.h"
#include "reports/RuledGrid.h"

#include <QStringList>

#include <cmath>

namespace Reporting {

namespace {

// Added to the pen's y after a bunk's closing line, so that the next row's rule falls this much
// lower and the two stay apart.
constexpr qint64 kBunkGap = 2;
// The level columns start at 250, 350 and 450, so their centres lie at 300, 400 and 500. The
// counts reach the same centres as 200 + 100 * n; a change to either constant must keep the two
// sums equal.
constexpr qint64 kLevelLeft = 250;
constexpr qint64 kLevelWidth = 100;

// Grouped by the person as well as by the names, so that two residents alike in their names stay two lines.
QString CoverageSql(qint64 first, qint64 last) {
    // The conditions on staff drop events without a ticket, although stkt and staff are left
    // joined. Matching staff.BunkID with the event's bunk leaves just the residents of that bunk,
    // so an event shared by two bunks counts for each resident under the own bunk. A resident with
    // no such ticket in the range gets no row, not a row of zeros.
    return QStringLiteral(
               "SELECT bunk.`Name` AS BunkName, staff.Firstname, staff.Lastname, staff.Nickname, staff.UseNickname, "
               "Sum( Case When stkt.Level=1 Then 1 Else 0 End ) As Level1Count, Sum( Case When stkt.Level=2 Then 1 "
               "Else 0 End ) As Level2Count, Sum( Case When stkt.Level=3 Then 1 Else 0 End ) As Level3Count FROM "
               "(((event LEFT JOIN stkt ON event.EventID = stkt.EventID) INNER JOIN btkt ON event.EventID = "
               "btkt.EventID) INNER JOIN bunk ON btkt.BunkID = bunk.BunkID) LEFT JOIN staff ON stkt.StaffID = "
               "staff.StaffID WHERE event.HiddenEvent=0 AND staff.Active<>0 AND staff.BunkID=bunk.BunkID AND "
               "event.DayOfCamp>=") +
           QString::number(first) + QStringLiteral(" AND event.DayOfCamp<=") + QString::number(last) +
           QStringLiteral(
               " GROUP BY bunk.DisplayOrder, bunk.Name, staff.StaffID, staff.Firstname, staff.Lastname, "
               "staff.Nickname, staff.UseNickname ORDER BY bunk.DisplayOrder, staff.Lastname, staff.Firstname;");
}

}  // namespace

// Reads all residents' counts in one query and prints one ruled line per row. The page, title and
// level words wait for the first row, so an empty result prints the footer alone, and a failed
// read prints nothing.
void BunkCounselorCoverage(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    const QStringList levels = {Data::Days.StktLevel1Word, Data::Days.StktLevel2Word, Data::Days.StktLevel3Word};

    if (!RuledGrid::LineOutput()) vlp::page.y = vlp::PageHeight();
    qint64 pages = 0;
    qint64 printed = 0;
    QString bunk;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, CoverageSql(first, last))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString bunkName = row.StringValue(QStringLiteral("BunkName"));
        const QString label = bunkName + QLatin1Char(' ') +
                              (row.BooleanValue(QStringLiteral("UseNickname"))
                                   ? row.StringValue(QStringLiteral("Nickname"))
                                   : row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                                         row.StringValue(QStringLiteral("Lastname")));

        // Bunks are told apart by their names as stored: "Eagles" and "EAGLES" are two bunks.
        if (bunkName != bunk) {
            // With the next row's own rule, a double line between two bunks.
            if (printed > 0 && !RuledGrid::LineOutput()) {
                // Skipped above the very first row, which has no bunk before it to close off.
                vlp::DrawLine(g, 0, vlp::page.y + RuledGrid::kRowHeight, vlp::PageWidth(),
                              vlp::page.y + RuledGrid::kRowHeight);
                vlp::page.y += kBunkGap;
            }
            bunk = bunkName;
        }

        // Decided per row, after the bunk gap has moved the pen. The title is printed here for the
        // first page alone, the level words for every page.
        if (pages == 0 || RuledGrid::PageDue()) {
            if (pages > 0)
                vlp::NewPage(g);
            else
                RuledGrid::TitleLines(g, Data::Days.BunkWord + QStringLiteral(" Counselor Coverage Summary ") +
                                             Data::ReportDaysInfo(first, last));
            ++pages;
            // The level words over their columns, on the pen's line.
            if (RuledGrid::LineOutput()) RuledGrid::Cell(g, QString());
            for (qint64 i = 1; i <= 3; ++i) {
                // The level counts from 1, the list from 0.
                const QString& word = levels[int(i - 1)];
                const qint64 left = kLevelLeft + kLevelWidth * (i - 1);
                RuledGrid::PlaceX(
                    g, RuledGrid::Fixed(RuledGrid::Centred(left, double(kLevelWidth), vlp::StringWidth(g, word))));
                RuledGrid::Cell(g, word);
            }
        }

        RuledGrid::NextRow(g);
        RuledGrid::Rule(g);
        vlp::Print(g, label);
        for (qint64 n = 1; n <= 3; ++n) {
            // The name is put together from the level, so n = 2 reads Level2Count; the aliases in
            // CoverageSql must keep this pattern.
            const QString count = row.StringValue(QStringLiteral("Level%1Count").arg(n));
            // For level 2 the centre is 400; a count 15 wide starts at 392.5, cut to 392.
            const double centre = double(200 + kLevelWidth * n);
            RuledGrid::PlaceX(g,
                              RuledGrid::Fixed(qint64(std::trunc(centre - double(vlp::StringWidth(g, count)) / 2.0))));
            RuledGrid::Cell(g, count);
        }
        ++printed;
    });
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
