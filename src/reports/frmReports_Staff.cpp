// The report chooser's Staff tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "output/vlp.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr qint64 kStaffOnly = 1;

// Both ends go in as Data::Days holds them, not turned into date text. The range is read at the
// moment of the call, so a handler with a picker calls this after the picker has been accepted.
void StoreDayRange(const Params& params) {
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
}

// A report with no options of its own but its switch.
void LaunchTimeOff(const QString& title, const QString& routine, bool adjustPartTime) {
    // The caller reads its own part-time switch at the press and passes the result, so the two
    // reports that share this path differ only in title, routine and switch.
    const Params params = ReportLaunch::NewParams(routine);
    params->SetValue(QStringLiteral("AdjustPartTime"), adjustPartTime);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

}  // namespace

// The confidentiality gate comes first: a refused user gets neither the person picker nor a set of
// parameters.
void frmReports::cmdStaffSchedules_Action() {
    if (!ReportLaunch::AllowStaff(
            QStringLiteral("Staff information is confidential, you cannot view or print staff schedules"),
            Util5::Icon::Stop))
        return;
    const Params params = ReportLaunch::NewParams(QStringLiteral("StaffSchedules"));
    // A false from the picker ends the press quietly, before the day range is stored or anything
    // is launched.
    if (!ReportLaunch::PickPersons(*params, kStaffOnly)) return;
    StoreDayRange(params);
    ReportLaunch::Launch(QStringLiteral("Staff Schedules"), vlp::Orientation::Landscape, false, params);
}

void frmReports::cmdStaffDeptMix_Action() {
    const Params params = ReportLaunch::NewParams(QStringLiteral("StaffDeptMix"));
    StoreDayRange(params);
    // The third argument of Launch is true here and false in the other launches of this tab, so
    // keep it when copying one handler to make another.
    ReportLaunch::Launch(QStringLiteral("Staff Department Mix"), vlp::Orientation::Portrait, true, params);
}

void frmReports::cmdStaffList_Action() {
    if (!ReportLaunch::AllowStaff(QStringLiteral("Staff information is confidential"), Util5::Icon::Stop)) return;
    const Params params = ReportLaunch::NewParams(QStringLiteral("ActiveStaffList"));
    // Active staff-side persons (kinds below 10), whatever the day range.
    params->SetValue(QStringLiteral("sql"), ReportQueries::ActiveStaffList());
    ReportLaunch::Launch(QStringLiteral("Active Staff List"), vlp::Orientation::Portrait, false, params);
}

// The department box is read only after the activity picker has been accepted. Its -1 travels on
// as an ordinary DeptID, so the routine has to treat that value as no restriction.
void frmReports::cmdSkills_Action() {
    const Params params = ReportLaunch::NewParams(QStringLiteral("StaffSkills"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Activity, QStringLiteral("SkillList"))) return;
    // SelectedID gives -1 with no row chosen, the same as "(Any)".
    params->SetValue(QStringLiteral("DeptID"), PopupTags::SelectedID(cbxSkillsDept));
    ReportLaunch::Launch(QStringLiteral("Skills"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdSkillLevel_Action() {
    // Only the number goes on, never the field's text.
    const qint64 level = Util5::ValInteger(txtSkillLevel->text());
    // The lowest level accepted is 1; zero and negative numbers stop here before any parameters
    // exist. Typing 3 stores MinLevel 3 and titles the output "Skills Level at least 3".
    if (level < 1) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Enter a number for the minimum skill level"));
        return;
    }
    const Params params = ReportLaunch::NewParams(QStringLiteral("MinimumSkillLevel"));
    params->SetValue(QStringLiteral("MinLevel"), level);
    ReportLaunch::Launch(QStringLiteral("Skills Level at least ") + QString::number(level), vlp::Orientation::Portrait,
                         false, params);
}

// A table turns the chosen row into a routine and a title, and these reports take no further
// parameters. A new report of this kind needs a line in the table and a combo row with exactly the
// same text.
void frmReports::cmdNo_Action() {
    struct Choice {
        const char* row;
        const char* routine;
        const char* title;
    };
    static const Choice kChoices[] = {
        {"Birth Date", "NoBirthdate", "No Birthdate"}, {"Department", "NoDept", "No Department"},
        {"EMail Address", "NoEmail", "No EMail"},      {"Skills", "NoSkills", "No Skills"},
        {"Time Off", "NoTimeOff", "No Time Off"},      {"Gender", "NoGender", "No Gender"},
        {"Slack ID", "NoSlackID", "No Slack ID"},
    };
    // An editable combo box can show text while its index is -1. Such text counts as no choice:
    // the empty string matches no row of the table and the loop falls through to the message.
    const QString chosen = cbxNo->currentIndex() < 0 ? QString() : cbxNo->currentText();
    for (const Choice& c : kChoices) {
        // The comparison is exact and case-sensitive, so rewording a combo row without changing
        // the table turns that choice into the message below.
        if (chosen != QLatin1String(c.row)) continue;
        ReportLaunch::Launch(QString::fromLatin1(c.title), vlp::Orientation::Portrait, false,
                             ReportLaunch::NewParams(QString::fromLatin1(c.routine)));
        return;
    }
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an item from the list"));
}

void frmReports::cmdTimeOff_Action() {
    LaunchTimeOff(QStringLiteral("Time Off"), QStringLiteral("TimeOffDayNight"), swPartTimeDayNit->Value());
}

void frmReports::cmdTimeOffByPlan_Action() {
    LaunchTimeOff(QStringLiteral("Time Off Plans"), QStringLiteral("TimeOffPlans"), swPartTimePlans->Value());
}

void frmReports::cmdTimeOffConflicts_Action() {
    ReportLaunch::Launch(QStringLiteral("Time Off Conflicts"), vlp::Orientation::Portrait, false,
                         ReportLaunch::NewParams(QStringLiteral("TimeOffConflicts")));
}

// Shares the wording of the refusal with cmdStaffList_Action, but the routine gets no query text
// from here.
void frmReports::cmdTimeOffStaffList_Action() {
    if (!ReportLaunch::AllowStaff(QStringLiteral("Staff information is confidential"), Util5::Icon::Stop)) return;
    ReportLaunch::Launch(QStringLiteral("Staff List"), vlp::Orientation::Portrait, false,
                         ReportLaunch::NewParams(QStringLiteral("StaffListByTimeOff")));
}
