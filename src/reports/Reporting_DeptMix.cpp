// The staff department mix: how the events of staff in several departments split over them, against targets.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Summaries.h"
#include "reports/RuledGrid.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Reporting {

namespace {

// Where the warning starts when a person's targets do not add up; it takes the place of the score
// and the department cells.
constexpr qint64 kWarningX = 220;
// The left edge of the first column. At full width the Score is centred half a column further on,
// at 160.
constexpr double kFirstCentre = 100;
constexpr double kColumnWidth = 120;
// Compared for equality with a sum of doubles, which is exact here because the targets are read as
// whole numbers.
constexpr double kWholeTargets = 100;

// Grouped by the person as well, so that two namesakes alike in departments and targets stay two lines.
QString DeptMixSql(qint64 first, qint64 last) {
    // The inner joins leave out staff without a ticket in the range, while the left joins to dept
    // keep a person whose third slot is empty. Dept2ID<>0 limits the report to people with at
    // least a second department. Events of other departments add 0 to all three counts, so such a
    // row can still come back with nothing but zeros.
    return QStringLiteral(
               "SELECT staff.Firstname, staff.Lastname, staff.Nickname, staff.UseNickname, D1.Name AS Dept1, D2.Name "
               "AS Dept2, D3.Name AS Dept3, Sum( Case When act.DeptID=staff.Dept1ID Then 1 Else 0 End ) As "
               "Dept1Count, staff.Dept1Target, Sum( Case When act.DeptID=staff.Dept2ID Then 1 Else 0 End ) As "
               "Dept2Count, staff.Dept2Target, Sum( Case When act.DeptID=staff.Dept3ID Then 1 Else 0 End ) As "
               "Dept3Count, staff.Dept3Target FROM staff INNER JOIN stkt ON staff.StaffID=stkt.StaffID INNER JOIN "
               "event ON stkt.EventID=event.EventID INNER JOIN act ON event.ActID=act.ActID LEFT JOIN dept D1 ON "
               "staff.Dept1ID=D1.DeptID LEFT JOIN dept D2 ON staff.Dept2ID=D2.DeptID LEFT JOIN dept D3 ON "
               "staff.Dept3ID=D3.DeptID WHERE event.DayOfCamp>=") +
           QString::number(first) + QStringLiteral(" AND event.DayOfCamp<=") + QString::number(last) +
           QStringLiteral(
               " AND event.HiddenEvent=0 AND staff.Active<>0 AND staff.Dept2ID<>0 GROUP BY staff.StaffID, "
               "staff.Firstname, staff.Lastname, staff.Nickname, staff.UseNickname, D1.Name, D2.Name, D3.Name, "
               "staff.Dept1Target, staff.Dept2Target, staff.Dept3Target ORDER BY staff.Lastname, staff.Firstname;");
}

// The columns stand 120 apart where the page has room for them; a narrower page (portrait on letter paper with
// the usual margins) closes them up, so the third department is not cut at the page's edge.
double ColumnWidth() {
    // The Score and three departments. A page 540 wide leaves 440 after the first 100, which gives
    // columns of 110; from 580 on they keep the full 120. A page with no room at all falls back to
    // 120 and avoids a zero or negative width.
    constexpr int kColumns = 4;
    if (RuledGrid::LineOutput()) return kColumnWidth;
    const double room = double(vlp::PageWidth()) - kFirstCentre;
    return room > 0 ? std::min(kColumnWidth, room / kColumns) : kColumnWidth;
}

// Cell i (0 the Score, 1 to 3 the slots) centred on its column.
void PrintCentred(Surface& g, int i, const QString& text) {
    // At full width cell 1 is centred on 100 + 1.5 * 120 = 280; a text 41 wide starts at 259.5,
    // cut to 259.
    const double centre = kFirstCentre + (double(i) + 0.5) * ColumnWidth();
    RuledGrid::PlaceX(g, RuledGrid::Fixed(qint64(std::trunc(centre - double(vlp::StringWidth(g, text)) / 2.0))));
    RuledGrid::Cell(g, text);
}

}  // namespace

// Takes 100 percent and subtracts the distance of each department's share of the events from its
// target. Targets 50, 25, 25 with counts 2, 2, 0 give shares of 50, 50 and 0 percent, are off by
// 0.5 in all and score 50. The result can be negative: all events outside a single 100 percent
// target score -100. The counts must not sum to zero, because the total is the divisor;
// StaffDeptMix skips such rows first.
qint64 DeptMixScore(const std::array<double, 3>& targets, const std::array<double, 3>& counts) {
    const double total = counts[0] + counts[1] + counts[2];
    double off = 0;
    for (int k = 0; k < 3; ++k) off += std::fabs(targets[k] / 100.0 - counts[k] / total);
    return qint64(std::trunc(100.0 * (1.0 - off)));
}

// Turns each row into targets and counts, skips the people with nothing to compare, and opens
// pages only for lines that will be printed. A failed read ends the report without a footer.
void StaffDeptMix(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    const QStringList headings = {QStringLiteral("Score"), QStringLiteral("Department 1"),
                                  QStringLiteral("Department 2"), QStringLiteral("Department 3")};

    if (!RuledGrid::LineOutput()) vlp::page.y = vlp::PageHeight();
    qint64 pages = 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, DeptMixSql(first, last))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        std::array<double, 3> targets{};
        std::array<double, 3> counts{};
        for (int k = 0; k < 3; ++k) {
            // Slot k reads the columns numbered k + 1, so DeptMixSql's aliases and this loop must
            // stay in step.
            targets[k] = double(row.IntegerValue(QStringLiteral("Dept%1Target").arg(k + 1)));
            counts[k] = double(row.IntegerValue(QStringLiteral("Dept%1Count").arg(k + 1)));
        }
        // Events only of departments outside the person's slots: no line.
        if (counts[0] + counts[1] + counts[2] <= 0) return;
        const QString name = row.BooleanValue(QStringLiteral("UseNickname"))
                                 ? row.StringValue(QStringLiteral("Nickname"))
                                 : row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                                       row.StringValue(QStringLiteral("Lastname"));

        // Set when this row opens a page, the first with a title or a later one through NewPage;
        // both then get the same column headings below.
        bool started = false;
        if (pages == 0) {
            RuledGrid::TitleLines(g, Data::Days.BunkWord + QStringLiteral(" Counselor Department Mix ") +
                                         Data::ReportDaysInfo(first, last));
            started = true;
        } else if (RuledGrid::PageDue()) {
            vlp::NewPage(g);
            started = true;
        }
        if (started) {
            ++pages;
            // Line output has an empty cell ahead of the headings, since each row begins with the
            // person's name.
            if (RuledGrid::LineOutput()) RuledGrid::Cell(g, QString());
            for (int i = 0; i < headings.size(); ++i) {
                PrintCentred(g, i, headings[i]);
                run.Yield();
            }
        }

        RuledGrid::NextRow(g);
        RuledGrid::Rule(g);
        vlp::Print(g, name);
        // A score makes sense only against a full set of targets: 60, 40, 0 passes even with the
        // third slot unused, while 60, 30, 0 gets the warning.
        if (targets[0] + targets[1] + targets[2] == kWholeTargets) {
            PrintCentred(g, 0, QString::number(DeptMixScore(targets, counts)) + QLatin1Char('%'));
            for (int k = 0; k < 3; ++k) {
                // The percentage shown is the target, not the share reached: a target of 40 with 6
                // events reads "40% 6" after the department's name. A slot without events stays
                // blank, though its target still lowers the score.
                const QString cell = counts[k] > 0 ? row.StringValue(QStringLiteral("Dept%1").arg(k + 1)) +
                                                         QLatin1Char(' ') + QString::number(qint64(targets[k])) +
                                                         QStringLiteral("% ") + QString::number(qint64(counts[k]))
                                                   : QString();
                PrintCentred(g, k + 1, cell);
            }
        } else {
            RuledGrid::PlaceX(g, RuledGrid::Fixed(kWarningX));
            vlp::Print(g, QStringLiteral("Department targets do not total 100%"));
        }
    });
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
