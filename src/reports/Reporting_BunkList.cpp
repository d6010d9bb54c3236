// The camper-side persons of chosen bunks in a day range, and the missing-person records of a day by unit.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Placeholders.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/Reporting_Labels.h"
#include "util/Util5.h"

namespace Reporting {

namespace {

// Lowest StaffType that the bunk list takes in. It is bound to the first placeholder of the select
// below, so a person of type 10 is listed and one of type 9 is not.
constexpr qint64 kFirstCamperSideKind = 10;

// The bunks and the days are bound values: they come from the parameters, which the viewer's days can change. All
// bunks of a chunk in one read; the key last keeps namesakes of a bunk in one order.
const char* const kBunkListSelect =
    "SELECT staff.BunkID AS GridOwner, bunk.`Name` AS BunkName, staff.Firstname, staff.Lastname, staff.UseNickname, "
    "staff.Nickname, staff.StaffType, staff.Diet, staff.BirthDate, staff.StartDate, staff.EndDate FROM staff "
    "INNER JOIN bunk ON staff.BunkID = bunk.BunkID WHERE staff.Active<>0 AND staff.StaffType>=? AND "
    "staff.StartDate<=? AND staff.EndDate>=? AND staff.BunkID IN (%1) "
    "ORDER BY GridOwner, staff.Lastname, staff.Firstname, staff.StaffID";

}  // namespace

// Turns the camp days into calendar dates, reads the bunks in chunks and hands the rows of each
// bunk to PrintBunkList. The day numbers are passed along too, since the heading is built from
// them and not from the dates.
void BunkList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    const QDate first = Data::CampDate(0, firstDay).date();
    const QDate last = Data::CampDate(0, lastDay).date();
    ForEachBunkRows(
        ReportKit::IDList(params, QStringLiteral("BunkList")), QString::fromLatin1(kBunkListSelect),
        [&](const QList<qint64>& chunk) {
            // The order must match the placeholders: kind, then the last day against StartDate,
            // then the first day against EndDate, then the bunk keys. Crossing the two dates
            // selects stays that overlap the range. For 10 to 16 July, a stay of 14 to 20 July is
            // listed, as it starts by the 16th and ends after the 10th.
            return QVariantList{kFirstCamperSideKind, last, first} + Data::KeyValues(chunk);
        },
        [&](bool read, Data::RowSet& rs, qint64) {
            // A failed read ends the report.
            if (!read) return false;
            // A bunk without matching persons prints neither heading nor footer, and true lets the
            // remaining bunks go on.
            if (rs.AtEnd()) return true;

            PrintBunkList(g, rs, firstDay, lastDay);
            run.Yield();
            return true;
        });
}

// The row set must already stand on a row, because the heading takes BunkName from it before the
// loop starts. The caller therefore tests for the end first.
void PrintBunkList(Surface& g, Data::RowSet& rs, qint64 firstDay, qint64 lastDay) {
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.lines = {Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("BunkName")) +
                     QStringLiteral("    ") + Data::ReportDaysInfo(firstDay, lastDay)};
    ReportKit::PrintHeading(g, heading);

    // Counts within one call, so each bunk's list starts again at 1.
    qint64 number = 1;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, QString::number(number) + QLatin1Char('.'));
        vlp::Tab(g, 5);
        ReportKit::PrintName(
            g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
            row.BooleanValue(QStringLiteral("UseNickname")), row.StringValue(QStringLiteral("Nickname")));
        vlp::Tab(g, 30);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("StartDate"))) + QStringLiteral(" - ") +
                          Util5::ShortDate(row.DateValue(QStringLiteral("EndDate"))));
        vlp::Tab(g, 55);
        vlp::Print(g, Util5::ShortDate(Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")))));
        vlp::Tab(g, 75);
        vlp::Print(g, row.StringValue(QStringLiteral("Diet")));
        vlp::NewLine(g);
        ++number;
    });
    ReportKit::PrintFooter(g, 1);
}

// Runs the caller's statement as given and starts a new heading whenever UnitID changes from one
// row to the next. The rows of a unit must therefore arrive together: units 3, 3, 5 give two
// headings, but 3, 5, 3 would give three.
void MissingPeople(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    // No unit yet. Starting at 0 would match a first row whose UnitID reads as 0, and that row
    // would get no heading.
    qint64 unitID = -1;
    const auto stamp = [](const QDateTime& when) {
        return Util5::ShortDate(when) + QLatin1Char(' ') + Util5::ShortTime(when);
    };
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 rowUnit = row.IntegerValue(QStringLiteral("UnitID"));
        if (rowUnit != unitID) {
            unitID = rowUnit;
            ReportKit::Heading heading;
            // Unit 0 stands for persons without a unit, so the title then leaves the unit name
            // out. The day comes from the row that opens the group.
            heading.lines = {
                unitID != 0 ? QStringLiteral("Missing People - Unit ") + row.StringValue(QStringLiteral("UnitName"))
                            : QStringLiteral("Missing People"),
                Data::DayInfo(row.IntegerValue(QStringLiteral("DayOfCamp")))};
            heading.restoreBeforeEnds = true;
            ReportKit::PrintHeading(g, heading);
        }
        ReportKit::PrintName(
            g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
            row.IntegerValue(QStringLiteral("UseNickname")) != 0, row.StringValue(QStringLiteral("Nickname")));
        const QString bunk = row.StringValue(QStringLiteral("BunkName"));
        // The brackets appear only with a bunk name, as the statement also keeps persons who have
        // no bunk.
        if (!bunk.isEmpty()) vlp::Print(g, QStringLiteral(" (") + bunk + QLatin1Char(')'));
        vlp::Tab(g, 37);
        vlp::Print(
            g, row.IntegerValue(QStringLiteral("Extra")) == 0 ? QStringLiteral("Missing") : QStringLiteral("Extra"));
        vlp::Tab(g, 45);
        const QString custom = row.StringValue(QStringLiteral("Custom"));
        // An event's own text replaces both names. With Custom empty, activity "Archery", location
        // "Field" and period "2" print as "Archery Field Period 2".
        vlp::Print(g, !custom.isEmpty() ? custom
                                        : row.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                                              row.StringValue(QStringLiteral("ActLocName")));
        vlp::Print(g, QStringLiteral(" Period ") + row.StringValue(QStringLiteral("PeriodName")));

        vlp::NewLine(g);
        vlp::Tab(g, 10);
        vlp::Print(g, QStringLiteral("Reported: ") + row.StringValue(QStringLiteral("ReportPerson")) +
                          QLatin1Char(' ') + stamp(row.DateTimeValue(QStringLiteral("ReportDate"))));
        const QString reportNotes = row.StringValue(QStringLiteral("ReportNotes"));
        // Notes open their own line, so a record without them leaves no gap.
        if (!reportNotes.isEmpty()) {
            vlp::NewLine(g);
            vlp::Tab(g, 15);
            vlp::Print(g, reportNotes);
        }
        // The resolving person and date are printed only for a resolved record; the statement
        // joins that user optionally.
        if (row.IntegerValue(QStringLiteral("Resolved")) != 0) {
            vlp::NewLine(g);
            vlp::Tab(g, 10);
            vlp::Print(g, QStringLiteral("Resolved: ") + row.StringValue(QStringLiteral("ResolvedPerson")) +
                              QLatin1Char(' ') + stamp(row.DateTimeValue(QStringLiteral("ResolvedDate"))));
            const QString resolvedNotes = row.StringValue(QStringLiteral("ResolvedNotes"));
            if (!resolvedNotes.isEmpty()) {
                vlp::NewLine(g);
                vlp::Tab(g, 15);
                vlp::Print(g, resolvedNotes);
            }
        }
        // The optional parts above begin with a line break and do not end with one, so the
        // record's last line is still open here, whichever of them ran.
        vlp::NewLine(g, 2);
    });
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
