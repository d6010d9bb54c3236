// The lists of active staff whose record still lacks one detail: one shape, the members differing only in their
// title, condition, heading order, row order and row.
#include "data/Data_Doors.h"
#include "data/Data_Placeholders.h"
#include "platform/Clock.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

#include <QDateTime>

namespace Reporting {

namespace {

constexpr qint64 kCamperKind = 14;
// Nobody on these lists is younger than this; a birth date after the bound counts as never entered.
constexpr int kYoungestStaffAge = 13;

struct Member {
    const char* title;
    // The member's condition; empty for the birth-date list, whose bound depends on the day.
    const char* condition;
    bool restoreBeforeBlankLines;
    bool skillsRow;
    const char* order = " ORDER BY staff.Lastname, staff.Firstname";
};

const Member kNoTimeOff{"Staff with no time off",
                        "staff.SpecialOff=0 AND staff.TimeOffPlanID=0 AND (staff.DayOff=0 OR staff.NitOff=0)", true,
                        false};
const Member kNoDept{"Staff with no department", "d1.DeptID Is Null", false, false};
const Member kNoEmail{"Staff with no email address", "staff.EMail=''", false, false};
const Member kNoSkills{"Staff with no skills", "skill.StaffID Is Null", false, true};
const Member kNoBirthdate{"Staff with no birthdate", "", false, false};
const Member kNoGender{"Staff with no gender selected", "staff.Gender=0", false, false};
const Member kNoSlackID{"Staff with no Slack ID", "staff.SlackID=''", false, false,
                        " ORDER BY staff.StaffType, staff.Lastname, staff.Firstname"};

QString Condition(const Member& m) {
    if (*m.condition) return QString::fromLatin1(m.condition);
    // A new person's stored default (the no-birth-date placeholder) counts as missing, as does a date after the bound.
    const QDate bound = Clock::Now().date().addYears(-kYoungestStaffAge);
    return QStringLiteral("(staff.BirthDate Is Null OR staff.BirthDate<='") +
           Data::kNoBirthDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("' OR staff.BirthDate>'") +
           bound.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("')");
}

void NoDetailList(Surface& g, const Member& m) {
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.lines = {QString::fromLatin1(m.title)};
    heading.restoreBeforeEnds = m.restoreBeforeBlankLines;
    ReportKit::PrintHeading(g, heading);

    const QString sql =
        QStringLiteral(
            "SELECT staff.*, bunk.`Name` AS BunkName, unit.`Name` AS UnitName, d1.`Name` AS Dept1Name, "
            "d2.`Name` AS Dept2Name, d3.`Name` AS Dept3Name FROM staff ") +
        (m.skillsRow ? QStringLiteral("LEFT JOIN skill ON skill.StaffID = staff.StaffID ") : QString()) +
        QStringLiteral(
            "LEFT JOIN bunk ON bunk.BunkID = staff.BunkID LEFT JOIN unit ON unit.UnitID = staff.UnitID "
            "LEFT JOIN dept AS d1 ON d1.DeptID = staff.Dept1ID LEFT JOIN dept AS d2 ON d2.DeptID = "
            "staff.Dept2ID LEFT JOIN dept AS d3 ON d3.DeptID = staff.Dept3ID WHERE ") +
        Condition(m) + QStringLiteral(" AND staff.Active<>0 AND staff.StaffType<>") + QString::number(kCamperKind) +
        QString::fromLatin1(m.order);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {})) return;

    // Confidentiality is read once for the run, not once per row.
    const bool hidden = ReportLaunch::StaffConfidential();
    const StaffLine::Style style = m.skillsRow ? StaffLine::NoSkillsList(hidden) : StaffLine::NoDetailList(hidden);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) { StaffLine::Print(g, StaffLine::Pieces(row, style)); });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace

void NoTimeOff(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoTimeOff);
}
void NoDept(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoDept);
}
void NoEmail(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoEmail);
}
void NoSkills(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoSkills);
}
void NoBirthdate(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoBirthdate);
}
void NoGender(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoGender);
}
void NoSlackID(Surface& g, ReportParams&, frmErrors*) {
    NoDetailList(g, kNoSlackID);
}

}  // namespace Reporting
