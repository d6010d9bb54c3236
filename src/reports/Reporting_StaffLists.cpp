// The staff lists by time off and by department, and the time-off conflicts of the season.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

namespace Reporting {

namespace {

// The StaffType value that both staff lists exclude: pasted into the SQL as a number by one, bound
// as a parameter by the other.
constexpr qint64 kCamperKind = 14;

// The outer joins keep every staff row, even one with no bunk, unit, department or plan; the
// joined name is then NULL. Conditions added in WHERE should stay on staff columns, since a test
// on a joined table would drop those rows. dept is joined three times, once per department slot,
// hence d1 to d3. The closing space matters: callers append WHERE directly.
const char* const kStaffRowColumns =
    "SELECT staff.*, timeoffplan.`Name` AS TimeOffPlanName, bunk.`Name` AS BunkName, unit.`Name` AS UnitName, "
    "d1.`Name` AS Dept1Name, d2.`Name` AS Dept2Name, d3.`Name` AS Dept3Name FROM (((((bunk RIGHT JOIN staff ON "
    "bunk.BunkID = staff.BunkID) LEFT JOIN unit ON staff.UnitID = unit.UnitID) LEFT JOIN dept AS d1 ON "
    "staff.Dept1ID = d1.DeptID) LEFT JOIN dept AS d2 ON staff.Dept2ID = d2.DeptID) LEFT JOIN dept AS d3 ON "
    "staff.Dept3ID = d3.DeptID) LEFT JOIN timeoffplan ON staff.TimeOffPlanID = timeoffplan.TimeOffPlanID ";

void PrintRows(ReportKit::Run& run, Surface& g, Data::RowSet& rs, const StaffLine::Style& style) {
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) { StaffLine::Print(g, StaffLine::Pieces(row, style)); });
}

}  // namespace

void StaffListByTimeOff(Surface& g, ReportParams&, frmErrors*) {
    ReportKit::Run run;
    // DESC puts people with SpecialOff set ahead of the rest; within each part the order is plan,
    // day off, night off, then name.
    const QString sql = QString::fromLatin1(kStaffRowColumns) +
                        QStringLiteral("WHERE staff.Active<>0 AND staff.StaffType<>") + QString::number(kCamperKind) +
                        QStringLiteral(
                            " ORDER BY staff.SpecialOff DESC, timeoffplan.Name, staff.DayOff, staff.NitOff, "
                            "staff.Lastname, staff.Firstname");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {})) return;
    // With no staff to list the report ends before the heading, so not even an empty page is
    // printed.
    if (rs.AtEnd()) return;

    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Staff List")};
    ReportKit::PrintHeading(g, heading);
    PrintRows(run, g, rs, StaffLine::TimeOffList());
    ReportKit::PrintFooter(g, 1);
    vlp::NewPage(g);
}

void DepartmentStaffList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    // Someone with two departments appears in the list of each, but once per list, because the
    // three tests are joined by OR.
    const QString sql = QString::fromLatin1(kStaffRowColumns) +
                        QStringLiteral(
                            "WHERE (Dept1ID=? OR Dept2ID=? OR Dept3ID=?) AND staff.Active<>0 AND "
                            "staff.StaffType<>? ORDER BY staff.Lastname, staff.Firstname");
    // The department IDs are bound as integers: the pieces are the chooser's own numbers.
    for (const qint64 deptID : ReportKit::IDList(params, QStringLiteral("DeptList"))) {
        Data::RowSet rs;
        // The values follow the order of the question marks: the same department for each of the
        // three slots, then the excluded type. A failed query ends the whole report, leaving the
        // departments already printed.
        if (!Data::DBSelect(rs, sql, {deptID, deptID, deptID, kCamperKind})) return;
        // A department without matching staff gets no heading or footer, and the loop goes on to
        // the next ID.
        if (rs.AtEnd()) {
            run.Yield();
            continue;
        }
        ReportKit::Heading heading;
        heading.lines = {QStringLiteral("Department ") + Events::GetDeptDesc(deptID)};
        ReportKit::PrintHeading(g, heading);
        PrintRows(run, g, rs, StaffLine::ActiveStaffList());
        ReportKit::PrintFooter(g, 1);
        run.Yield();
    }
}

void TimeOffConflicts(Surface& g, ReportParams&, frmErrors*) {
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.pageBreak = false;
    heading.lines = {QStringLiteral("Time Off Conflicts")};
    // Printed before the query, so that the message for an empty result also stands under a
    // heading.
    ReportKit::PrintHeading(g, heading);

    Data::RowSet rs;
    // A bunk is in conflict when its time-off tickets in one day and period reach its number of
    // staff rows: with 4 staff, 4 tickets list it and 3 do not. The subquery needs the alias
    // ConflictBunkID, since staff.BunkID inside it means its own staff table.
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT Count(staff.BunkID), staff.BunkID AS ConflictBunkID, event.DayOfCamp, event.PeriodID FROM "
                "((event INNER JOIN act ON event.ActID=act.ActID) INNER JOIN stkt ON event.EventID=stkt.EventID) "
                "INNER JOIN staff ON stkt.StaffID=staff.StaffID WHERE (act.Off<>0 OR act.SpecialTimeOff<>0) AND "
                "staff.BunkID<>0 GROUP BY staff.BunkID, event.DayOfCamp, event.PeriodID HAVING "
                "Count(staff.BunkID)>=(SELECT Count(*) FROM staff WHERE staff.BunkID=ConflictBunkID)"),
            {}))
        return;
    // No return here: the footer below closes the empty report too.
    if (rs.AtEnd()) {
        vlp::Print(g, QStringLiteral("No time off conflicts found"));
        vlp::NewLine(g);
    }
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, Data::Days.BunkWord + QLatin1Char(' ') +
                          Events::GetBunkName(row.IntegerValue(QStringLiteral("ConflictBunkID"))) + QLatin1Char(' ') +
                          Events::DayPeriodInfo(row.IntegerValue(QStringLiteral("DayOfCamp")),
                                                row.IntegerValue(QStringLiteral("PeriodID")), QString()));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
