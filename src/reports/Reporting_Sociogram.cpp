// Bunk sociograms: a grid per bunk with a row and a column for each person, the diagonal and the cells to its
// right greyed out. Every row stays on the bunk's page: the rows (and, when needed, their labels' font) shrink so
// the grid and the footer fit above the page foot.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Labels.h"
#include "util/Util5.h"

#include <QStringList>

#include <cmath>

namespace Reporting {

namespace {

constexpr qsizetype kMostPersons = 20;
constexpr quint32 kGrey = 0xBBBBBB;
constexpr qint64 kSmallestPoints = 6;

qint64 LineHeight(Surface& g) {
    return vlp::StringHeight(g, QStringLiteral("A"), 0);
}

// The camper-side persons of many bunks staying on some day of the range and, with counselors, the bunks'
// counselors after them; the days bound before the bunks. The key last keeps namesakes of a bunk in one order.
QString SociogramSql(bool counselors) {
    const QString persons = QStringLiteral(
        "SELECT staff.BunkID AS GridOwner, staff.StaffID, staff.StaffType, staff.Lastname, staff.Firstname, "
        "bunk.Name AS BunkName FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.Active<>0 AND ");
    QString sql = persons + QStringLiteral(
                                "staff.StaffType>=10 AND staff.StartDate<=DATE(?) AND staff.EndDate>=DATE(?) AND "
                                "staff.BunkID IN (%1)");
    if (counselors)
        sql += QStringLiteral(" UNION ALL ") + persons + QStringLiteral("staff.StaffType=1 AND staff.BunkID IN (%1)");
    return sql + QStringLiteral(" ORDER BY GridOwner, StaffType DESC, Lastname, Firstname, StaffID");
}

}  // namespace

void CamperSociograms(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    if (params.StringValue(QStringLiteral("BunkList")).trimmed().isEmpty()) return;
    const bool counselors = params.BooleanValue(QStringLiteral("Counselors"));
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    // All bunks of a chunk in one read; a chunk that cannot be read (told once) prints nothing.
    ForEachBunkRows(
        ReportKit::IDList(params, QStringLiteral("BunkList")), SociogramSql(counselors),
        [&](const QList<qint64>& chunk) {
            QVariantList values{ReportKit::SqlDate(last), ReportKit::SqlDate(first)};
            values += Data::KeyValues(chunk);
            if (counselors) values += Data::KeyValues(chunk);
            return values;
        },
        [&](bool read, Data::RowSet& persons, qint64) {
            // The page breaks only once the bunk has something to draw: a bunk without a page leaves no blank one.
            if (read) PrintSociogram(g, persons, first, last);
            run.Yield();
            return true;
        });
}

void PrintSociogram(Surface& g, Data::RowSet& rs, qint64 firstDay, qint64 lastDay) {
    ReportKit::Run run;
    // Nobody in the range: no name for the heading and no cell width, so no page.
    if (rs.AtEnd()) return;
    const QString bunkName = rs.StringValue(QStringLiteral("BunkName"));

    QStringList columnLabels, rowLabels;
    qint64 widest = 0;
    bool tooMany = false;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        if (tooMany) return;
        if (columnLabels.size() == kMostPersons) {
            tooMany = true;
            return;
        }
        const QString lastName = row.StringValue(QStringLiteral("Lastname"));
        const QString firstName = row.StringValue(QStringLiteral("Firstname"));
        columnLabels << lastName + QStringLiteral("\n   ") + firstName;
        rowLabels << lastName + QLatin1Char(' ') + firstName;
        // The label column holds the column heads' two lines and the rows' one: a row label wider than it was
        // hidden under the grey of its row.
        widest = qMax(
            widest, qMax(vlp::StringWidth(g, rowLabels.last()),
                         qMax(vlp::StringWidth(g, lastName), vlp::StringWidth(g, QStringLiteral("   ") + firstName))));
    });
    if (tooMany) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Too many campers in ") + Data::Days.BunkWord +
                                                 QLatin1Char(' ') + bunkName + QLatin1Char(' ') +
                                                 Data::DaysInfo(firstDay, lastDay) +
                                                 QStringLiteral(" to print Sociogram"));
        return;
    }

    const qint64 n = columnLabels.size();
    const qint64 labelWidth = widest + 5;
    const qint64 cellWidth = (vlp::PageWidth() - labelWidth) / n;
    qint64 cellHeight = qint64(std::trunc(2.5 * double(LineHeight(g))));

    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Sociogram for ") + Data::Days.BunkWord + QLatin1Char(' ') + bunkName +
                     QStringLiteral("     Date: ______________   Counselor: ______________________________")};
    heading.titleGap = 2;
    heading.restoreBeforeEnds = true;
    heading.lineEnds = 1;
    ReportKit::PrintHeading(g, heading);
    vlp::page.y += 2 * LineHeight(g);

    const qint64 y0 = vlp::page.y;
    const qint64 band = qint64(std::trunc(2.25 * double(LineHeight(g))));
    const qint64 y1 = y0 + band;
    for (qint64 c = 0; c < n; ++c) {
        const qint64 left = labelWidth + c * cellWidth;
        vlp::DrawLine(g, left, y0, left, y1);
        vlp::page.x = left + 1;
        vlp::page.y = y0;
        vlp::Print(g, columnLabels.at(c), double(cellWidth), false);
        run.Yield();
    }
    vlp::DrawLine(g, 0, y0, vlp::PageWidth(), y0);
    vlp::DrawLine(g, 0, y1, vlp::PageWidth(), y1);

    // Room for the grid: the page below the band less the footer's three lines.
    const qint64 room = vlp::PageHeight() - y1 - 3 * LineHeight(g);
    bool smaller = false;
    if (n * cellHeight > room) {
        cellHeight = qMax<qint64>(1, room / n);
        // The labels' font shrinks only as far as their rows need.
        while (LineHeight(g) > cellHeight && std::trunc(g ? g->TextSize() : 0) > kSmallestPoints) {
            vlp::SetFontSize(g, qint64(std::trunc(g->TextSize())) - 1);
            smaller = true;
        }
    }
    for (qint64 r = 0; r < n; ++r) {
        const qint64 top = y1 + r * cellHeight;
        vlp::page.x = 0;
        vlp::page.y = top;
        vlp::Print(g, rowLabels.at(r), 0, false);
        vlp::FillRect(g, kGrey, labelWidth + r * cellWidth, top + 1, (n - r) * cellWidth, cellHeight);
        vlp::DrawLine(g, 0, top + cellHeight, labelWidth + (r + 1) * cellWidth, top + cellHeight);
        for (qint64 c = 0; c < n; ++c) {
            const qint64 left = labelWidth + c * cellWidth;
            vlp::DrawLine(g, left, top, left, top + cellHeight);
            run.Yield();
        }
        run.Yield();
    }
    if (smaller) vlp::RestoreFontSize(g);
    vlp::page.x = 0;
    vlp::page.y = y1 + n * cellHeight;
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
