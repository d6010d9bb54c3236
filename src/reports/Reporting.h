// The printed schedules: the report routines of bunks, staff members and campers, the schedule of one record
// (title, heading, day header row, the layered cells and the period rows) and the helpers the grid printouts share.
//
// Every routine is a report routine (output/ReportParams.h): it reads all it needs from its parameters on every
// run and draws only through the output module, so the same routine fills printer, PDF and viewer pages, a text
// or CSV file and the camper view's canvas.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace Reporting {

// A table of cells indexed by (camp day, grid row). Reading or writing outside it is refused (a default value,
// a write to a scratch cell) rather than undefined: the layers file rows the database returns.
template <typename T>
class DayRowArray {
public:
    DayRowArray() { Resize(1, 1); }
    // days camp days (0 .. days-1) by rows grid rows, every cell the default value.
    void Resize(qint64 days, qint64 rows) {
        days_ = qMax<qint64>(days, 0);
        rows_ = qMax<qint64>(rows, 0);
        cells_ = QVector<T>(days_ * rows_, T{});
    }
    qint64 Days() const { return days_; }
    qint64 Rows() const { return rows_; }
    bool Contains(qint64 day, qint64 row) const { return day >= 0 && day < days_ && row >= 0 && row < rows_; }
    T operator()(qint64 day, qint64 row) const { return Contains(day, row) ? cells_.at(day * rows_ + row) : T{}; }
    T& operator()(qint64 day, qint64 row) {
        if (!Contains(day, row)) {
            scratch_ = T{};
            return scratch_;
        }
        return cells_[day * rows_ + row];
    }

private:
    qint64 days_ = 0;
    qint64 rows_ = 0;
    QVector<T> cells_;
    T scratch_{};
};

// ---- Module state ----

// What the last printed schedule, grid printout and label sheet left behind; the reset gives a test a fresh one.
struct GridState {
    // The PeriodID of each grid row of the last printed schedule, in display order.
    QVector<qint64> GridRowToPerID;
    // The cells of the last printed schedule: 0 empty, an EventID, or minus the number of the record's own events
    // that share the cell.
    DayRowArray<qint64> CEvents;
    DayRowArray<bool> IncludeBunkNames;
    DayRowArray<bool> IncludeStaffNames;
    // A line printed above the cell's event on a camper's schedule.
    DayRowArray<QString> EventHeader;
    // The grid printouts: the top of the row being printed and the heading repeated on each new page.
    qint64 TopOfRow = 0;
    QString ReportHeading;
    // The label sheets: column and row of the next label.
    qint64 Col = 0;
    qint64 Row = 0;

    void Reset() { *this = GridState{}; }
};
inline GridState gridState;

// ---- Report routines ----

// The schedule of each bunk of "BunkList" (IDs joined by ","), "DayBegin" to "DayEnd", with the counselors'
// names when "ShowStaff" is set; each schedule after the first on a new page.
void BunkSchedules(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The schedule of each staff member of "StaffList".
void StaffSchedules(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The schedule of each camper of "StaffList"; the camper view paints it on its canvas.
void CamperSchedules(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The schedule of the camper of each row of the select "sql" (column StaffID), a page break after each. The
// statement runs as given: its makers write only the program's own integers into it.
void CamperSchedByBunk(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// One staff row (reports/StaffLine) for each row of the select "sql", under the heading "Active Staff List".
void ActiveStaffList(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Skill reports and staff lacking a detail ----

// For each activity of "SkillList", a page of the active staff skilled for it (best first), in the department
// "DeptID" (any of a person's three) or, for -1, in any department.
void StaffSkills(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One activity's page of StaffSkills; deptID -1 means any department.
void SkillReport(Surface& g, qint64 actID, qint64 deptID);
// Every active person's skill at level "MinLevel" or more, by activity.
void MinimumSkillLevel(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The active staff (campers aside) lacking time off, a department, an e-mail address, skills or a birth date.
void NoTimeOff(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoDept(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoEmail(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoSkills(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoBirthdate(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoGender(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void NoSlackID(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Staff lists ----

// Each unit of "UnitList" (0: the counselors without a unit) on its own pages: its leaders, then its active
// counselors by bunk with marks, departments and time off ("TimeOffNotes" adds the time-off notes).
void CounselorBunking(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void CounselorBunking_Unit(Surface& g, qint64 unitID, bool withNotes);
// The active staff, CITs and CAs by time off: special first, then by plan, day off and night off.
void StaffListByTimeOff(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// For each department of "DeptList" with active staff, its own pages of staff rows and a footer.
void DepartmentStaffList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// Every bunk, day and period whose time-off tickets reach the number of the bunk's persons, all season.
void TimeOffConflicts(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Bunk, unit and event reports ----

// The rows of "sql" (ActName, ActLocName) under "Available Facilities " and "Heading".
void AvailableFacilities(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The rows of "sql" (DayOfCamp, PeriodName, BunkName, ActName) under "Events without <bunk> Counselors". The
// days are those written into the statement; a new range needs a new statement (NoBunkCounselorSql).
void NoBunkCounselor(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One row per bunk ticket of the visible, non-signup events of camp days firstDay to lastDay at which no active
// staff member of one of the event's bunks holds a ticket; by day, period and bunk display order.
QString NoBunkCounselorSql(qint64 firstDay, qint64 lastDay);
// For each bunk of "BunkList", on a page of its own, its active camper-side persons staying within "DayBegin"
// to "DayEnd"; a bunk with nobody in the range prints nothing.
void BunkList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The missing-person rows of "sql", one page per unit (rows of one unit together).
void MissingPeople(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Event reports of one day and the department summary ----

// The events of the rows of "sql" (EventID, HiddenEvent) with their staff ("ShowStaff"), camper counts and
// names ("IncludeCampers"), under "Events", "Events - Rainy Day" ("RainyDay") or "Events - Hot Day" ("HotDay").
void EventList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// For each department of "DeptList", its visible events of "DayOfCamp" (of type "EType", -1 any) by area and
// period: "ShowStaff", "IncludeCampers", "Chains" (a chain listed once with its periods), "PageBreaks".
void DepartmentActivityList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The events of the rows of "sql" (EventID) with their camper and staff counts and staff, under "Heading".
void SpecialMealsByTime(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The activities of the departments of "DeptList" run from "DayBegin" to "DayEnd", each with its signup types
// and the units whose bunks take part.
void DepartmentActivitySummary(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Issue reports ----

// The activity-locations no event uses ("sql": ActID, Activity); rows open the activity.
void UnusedActLoc(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The activities without an activity-location ("sql": ActID, Activity).
void UnusedAct(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// Their statements, over the whole schedule.
QString UnusedActLocSql();
QString UnusedActSql();
// The camp's own rules over "DayBegin" to "DayEnd": every enabled rule by RuleID, or only rule "RuleID" when it is
// given; each rule's rows carry its RuleRecordType, the row's ID and its Info.
void CustomRules(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// The schedule of one record: kind RecordCode::Bunk (a BunkID), Person (a staff member's StaffID) or Camper
// (a camper's StaffID), camp days firstDay to lastDay. showStaff prints a bunk's counselors under its heading.
void PrintSchedule(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff);

// ---- Grid printouts across the days of a range ----

// The records a master schedule lists: every event at the activity-location's location, every event of the
// department's activities, or a camper's requests marked with their choice numbers.
namespace MasterKind {
enum : qint64 { Department = 10001, ActivityLocation = 10011, Signups = 10106 };
}

// The master schedule of each activity-location of "List" ("ShowStaff" prints each event's staff).
void ActivitySchedules(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The master schedule of each department of "DeptList".
void DeptScheduleTime(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The requests of each camper of "StaffList", by period and day.
void SignupSheets(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// For each department of "DeptList", its staff by day with their scheduled events.
void DeptByStaff(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// For each bunk of "BunkList", its campers by day with their own events.
void CamperBunkSchedules(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// The staff grid of one department; ReportHeading is the caller's.
void PrintStaff(Surface& g, qint64 deptID, qint64 firstDay, qint64 lastDay);
// The camper grid of a bunk (RecordCode::Bunk) or a unit (RecordCode::Unit).
void PrintCampers(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay);

// A new page with the report title, heading and the band of day heads; the pen ends on the rule under the band.
void PrintMasterHeading(Surface& g, qint64 firstDay, qint64 lastDay, const QString& heading, qint64 labelWidth,
                        qint64 dayWidth);
// The day columns' rules from top to bottom: one line for each column over all its rows on a page.
void DrawColumnRules(Surface& g, qint64 labelWidth, qint64 dayWidth, qint64 days, qint64 top, qint64 bottom);
// The rules of the rows printed one under the other since the last draw, drawn at once before a page break and
// at the grid's end: a rule per cell drew the same line in pieces, most of a grid page's drawing.
struct PendingColumnRules {
    qint64 top = -1;
    qint64 bottom = -1;
    void Draw(Surface& g, qint64 labelWidth, qint64 dayWidth, qint64 days);
};
// Draws one row at TopOfRow (under a repeated heading on a new page when it does not fit), empties the label and
// the cells of the range, and returns the row's height. With rules, the row's day columns join them instead of
// being ruled on their own.
qint64 PrintMasterRow(Surface& g, QString& label, QVector<QString>& cells, qint64 labelWidth, qint64 dayWidth,
                      qint64 firstDay, qint64 lastDay, PendingColumnRules* rules = nullptr);

// An event's comma-joined bunk list broken between names into lines no wider than width (a name wider than
// width stands alone), with one final comma removed.
QString SplitBunkList(Surface& g, const QString& bunkList, qint64 width);

}  // namespace Reporting
