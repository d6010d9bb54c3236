// The report chooser "Schedules & Reports": eight tabs of report buttons with the options their reports read.
// The window's own files: this one's .cpp (opening, activation, closing), _Layout (the control tables), _Dates
// (the date fields), and one file per tab with that tab's handlers.
#pragma once

#include "medical/MainMed_gui.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// Gives the camp's reports one window, in which a report button's handler makes a parameter
// dictionary for a named routine, fills it and hands it to ReportLaunch. The values come from
// record pickers, from the active day range in Data::Days and from the switches, lists and fields
// on the tab. Options are read from the controls at the press, so the dictionary reflects the
// window as it stands then. The event date differs: its camp day is kept in a member, which the
// calendar button and the field's focus handler update. A declined permission or a cancelled
// picker ends a handler before anything is launched.
class BevelButton;
class EditButton;
class PagePanel;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportButton;
class SwitchButton;

// Controls and handlers are public, while layout, wiring and date picking are private. The control
// pointers start as null and the handlers dereference them without a check, so a handler may run
// only after the controls it reads have been made.
class frmReports : public Form<frmReports, QWidget> {
public:
    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;

    // Shows the one window, making and opening it when there is none.
    static frmReports* ShowReports();
    // Installs the pickers and the result list that the report launch uses.
    static void InstallLaunchSeams();
    // The medical main window opens the chooser through its door (Medical::ShowReports).
    static void InstallOpener() {
        // The lambda drops the window pointer that ShowReports returns. It captures nothing, so
        // the installed opener holds no window that could go stale between two calls.
        Medical::SetReportsOpener([] { ShowReports(); });
    }

    // ---- Property ----
    // The camp day of txtEventDate; -1 while its text is no date.
    qint64 EventDayOfCamp() const { return eventDayOfCamp_; }

    // ---- Opening, activation, closing ----
    void Event_Open();
    void Event_Activate();
    void cmdClose_Action();
    // "Sunday" .. "Saturday" for a date text (today's for an empty one), empty for a text that is no date.
    static QString ShowDay(const QString& text);

    // ---- Controls ----
    PagePanel* tabReports = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblWeeksInfo = nullptr;

    // Bunks
    ReportButton* cmdBunkSchedules = nullptr;
    QLabel* lblBunkSchedules = nullptr;
    ReportButton* cmdCounselorBunking = nullptr;
    QLabel* lblCounselorsAndBunks = nullptr;
    // Used twice by cmdCounselorBunking_Action: the value goes to the report as TimeOffNotes, and
    // it also chooses the page, landscape when on and portrait when off.
    SwitchButton* swIncludeTimeOffNotes = nullptr;
    QLabel* Label2 = nullptr;
    ReportButton* cmdBunkActSum = nullptr;
    QLabel* lblBunkActSum = nullptr;
    ReportButton* cmdUnitActSum = nullptr;
    QLabel* lblUnitActSum = nullptr;
    ReportButton* cmdBunkList = nullptr;
    QLabel* lblBunkList = nullptr;
    ReportButton* cmdBunkCounselorCoverage = nullptr;
    QLabel* lblBunkCounselorCoverage = nullptr;

    // Staff
    ReportButton* cmdStaffSchedules = nullptr;
    QLabel* lblStaffSchedules = nullptr;
    SwitchButton* swNotifyStaff = nullptr;
    QLabel* lblCamperWeeks2 = nullptr;
    ReportButton* cmdStaffDeptMix = nullptr;
    QLabel* lblStaffDeptMix = nullptr;
    ReportButton* cmdStaffList = nullptr;
    QLabel* lblStaffList = nullptr;
    ReportButton* cmdSkills = nullptr;
    QLabel* lblSkillsByDept = nullptr;
    QComboBox* cbxSkillsDept = nullptr;
    ReportButton* cmdSkillLevel = nullptr;
    QLabel* lblSkillLevelAtLeast = nullptr;
    QLineEdit* txtSkillLevel = nullptr;
    ReportButton* cmdNo = nullptr;
    QLabel* lblStaffNo = nullptr;
    QComboBox* cbxNo = nullptr;
    ReportButton* cmdTimeOff = nullptr;
    QLabel* lblDaysNightsOff = nullptr;
    SwitchButton* swPartTimeDayNit = nullptr;
    QLabel* lblAdjPTDept1 = nullptr;
    ReportButton* cmdTimeOffByPlan = nullptr;
    QLabel* lblTimeOffPlans = nullptr;
    SwitchButton* swPartTimePlans = nullptr;
    QLabel* lblAdjPTDept2 = nullptr;
    ReportButton* cmdTimeOffConflicts = nullptr;
    QLabel* lblTimeOffConflicts = nullptr;
    ReportButton* cmdTimeOffStaffList = nullptr;
    QLabel* lblTimeOffStaffList = nullptr;

    // Activities
    ReportButton* cmdActSchedule = nullptr;
    QLabel* lblActSchedules = nullptr;
    // A plain button, not a ReportButton: its handler opens the best facilities window and fills
    // no parameter dictionary.
    QPushButton* cmdBestFacilities = nullptr;

    // Departments
    ReportButton* cmdDeptSchedulesTime = nullptr;
    QLabel* lblSchedulesByTime = nullptr;
    ReportButton* cmdDeptSchedulesStaff = nullptr;
    QLabel* lblDeptSchedulesByStaff = nullptr;
    ReportButton* cmdDeptStaffList = nullptr;
    QLabel* lblDeptStaffList = nullptr;
    ReportButton* cmdDeptActivitySummary = nullptr;
    QLabel* lblDeptStaffList1 = nullptr;
    QFrame* Separator1 = nullptr;
    ReportButton* cmdDeptActivityList = nullptr;
    QLabel* lblDeptActivityList = nullptr;
    // A label in spite of its prefix: it shows the weekday of txtActListDate. Both PickDate and
    // txtActListDate_LostFocus write it, so the two paths must go on naming days alike.
    QLabel* txtActListDay = nullptr;
    // The text itself is the stored date. cmdDeptActivityList_Action parses it again at each
    // press, so there is no member to keep in step with it.
    QLineEdit* txtActListDate = nullptr;
    BevelButton* cmdGetActListDate = nullptr;
    QLabel* StaticText6 = nullptr;
    // The items carry tags. The report receives the selected item's tag as a number under EType,
    // not the text the user sees, so rewording an item does not change the report's input.
    QComboBox* cbxEType = nullptr;
    // This switch, swChainsActivityList and swPageBreak are read after the department picker has
    // returned, so the report gets their values as they stand at the launch.
    SwitchButton* swIncludeCampersActivityList = nullptr;
    QLabel* lblIncludeCampers = nullptr;
    QLabel* lblEachEvent = nullptr;
    SwitchButton* swChainsActivityList = nullptr;
    QLabel* lblEventChains = nullptr;
    SwitchButton* swPageBreak = nullptr;
    QLabel* lblPageBreak = nullptr;

    // Campers
    ReportButton* cmdCamperBunkSchedule = nullptr;
    QLabel* lblCamperBunkSchedule = nullptr;
    ReportButton* cmdCamperSchedByBunk = nullptr;
    QLabel* lblCamperSchedByBunk = nullptr;
    ReportButton* cmdPermissionsByBunk = nullptr;
    QLabel* lblPermissionsByBunk = nullptr;
    ReportButton* cmdLabels = nullptr;
    QLabel* lblLabels = nullptr;
    ReportButton* cmdActivityListParents = nullptr;
    QLabel* lblActivityListParents = nullptr;
    // Has neither a weekday label nor a focus handler. A mistyped date therefore goes unnoticed
    // until cmdActivityListParents_Action validates it at the press.
    QLineEdit* txtDepartureDate = nullptr;
    BevelButton* cmdGetDepartureDate = nullptr;
    ReportButton* cmdSociogram = nullptr;
    QLabel* lblSociogram = nullptr;
    SwitchButton* swIncludeCounselors = nullptr;
    QLabel* lblCamperWeeks1 = nullptr;
    QFrame* Separator2 = nullptr;
    // From here to cmdRequestsScores the tab uses plain push buttons, yet their handlers launch
    // reports just as those of the ReportButtons above do.
    QPushButton* cmdCamperSchedules = nullptr;
    QPushButton* cmdAlphaList = nullptr;
    QPushButton* cmdIncompleteSignup = nullptr;
    QPushButton* cmdSignupSheets = nullptr;
    QPushButton* cmdDuplicateNames = nullptr;
    QPushButton* cmdBirthdays = nullptr;
    QPushButton* cmdPlacard = nullptr;
    QPushButton* cmdDisappointed = nullptr;
    QPushButton* cmdRequestsScores = nullptr;

    // Events
    ReportButton* cmdNoBunkCounselor = nullptr;
    QLabel* lblNoBunkCounselor = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblWDP = nullptr;
    // Typed changes reach eventDayOfCamp_ when the field loses focus, picked ones through
    // cmdGetEventDate_Action. Code that sets this text in another way must update the member as
    // well.
    QLineEdit* txtEventDate = nullptr;
    BevelButton* cmdGetEventDate = nullptr;
    QComboBox* cbxEventPeriod = nullptr;
    QLabel* lblWDP1 = nullptr;
    QComboBox* cbxEventPeriod2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    ReportButton* cmdEventList = nullptr;
    QLabel* lblEventList = nullptr;
    SwitchButton* swEventsWithCampers = nullptr;
    QLabel* lblEventsWithCampers = nullptr;
    SwitchButton* swHotDay = nullptr;
    QLabel* lblHotDay = nullptr;
    SwitchButton* swRainyDay = nullptr;
    QLabel* lblRainyDay = nullptr;
    SwitchButton* swIncludeStaffEventList = nullptr;
    QLabel* lblIncludeStaffEventList = nullptr;
    SwitchButton* swIncludeCampersEventList = nullptr;
    QLabel* lblIncludeCampersEventList = nullptr;
    ReportButton* cmdMissingPeople = nullptr;
    QLabel* lblMissingPeople = nullptr;
    ReportButton* cmdAvailableFacilities = nullptr;
    QLabel* lblAvailableFacilities = nullptr;
    QLabel* lblAvailableFacilities1 = nullptr;
    SwitchButton* swFacilities = nullptr;
    QLabel* lblAvailableFacilities2 = nullptr;

    // Errors
    SwitchButton* swItemList = nullptr;
    QLabel* lblItemList = nullptr;
    EditButton* cmdEditRules = nullptr;
    // The handler asks AllowStaff before it builds the statement, so a refusal costs no query
    // text. Its title depends on the destination: "With" has a capital in the result list and a
    // small letter otherwise.
    ReportButton* cmdEventStaffIssues = nullptr;
    QLabel* lblEventStaffIssues = nullptr;
    ReportButton* cmdOverloadedLoc = nullptr;
    QLabel* lblMultipleEvents = nullptr;
    // Runs the same OverloadedLocations routine under the same title as cmdOverloadedLoc. The
    // NoStaff value alone tells the two runs apart: true here, false there.
    ReportButton* cmdOverloadedLocNoStaff = nullptr;
    QLabel* lblMultipleEvents1 = nullptr;
    ReportButton* cmdBunkQuality = nullptr;
    QLabel* lblBunkQuality = nullptr;
    ReportButton* cmdBunkGender = nullptr;
    QLabel* lblBunkGender = nullptr;
    ReportButton* cmdStaffQuality = nullptr;
    QLabel* lblStaffQuality = nullptr;
    ReportButton* cmdCamperIssues = nullptr;
    QLabel* lblCamperIssues = nullptr;
    ReportButton* cmdCustomRules = nullptr;
    QLabel* lblCustomRules = nullptr;

    // Medical
    ReportButton* cmdMedListCounselor = nullptr;
    QLabel* lblMedsCounselors = nullptr;
    ReportButton* cmdAllMeds = nullptr;
    QLabel* lblAllMeds = nullptr;
    ReportButton* cmdAllMeds1 = nullptr;
    QLabel* lblAllMeds1 = nullptr;
    ReportButton* cmdMedsByTime = nullptr;
    QLabel* lblAllMeds2 = nullptr;
    QFrame* Separator3 = nullptr;
    ReportButton* cmdEventsWithMeds = nullptr;
    QLabel* lblEventsMeds = nullptr;
    QLineEdit* txtMedDate = nullptr;
    BevelButton* cmdGetMedDate = nullptr;
    // A label like txtActListDay: it shows the weekday of txtMedDate and is rewritten by the
    // calendar button and by leaving the field.
    QLabel* txtMedDay = nullptr;

    // ---- Handlers: date fields (frmReports_Dates.cpp) ----
    void cmdGetEventDate_Action();
    void cmdGetActListDate_Action();
    void cmdGetMedDate_Action();
    void cmdGetDepartureDate_Action();
    // Keeps EventDayOfCamp in step with what was typed. Until focus leaves the field, the member
    // still holds the day of the earlier text.
    void txtEventDate_LostFocus();
    // Refreshes the weekday label and nothing else; the date is judged when the report is asked
    // for.
    void txtActListDate_LostFocus();
    void txtMedDate_LostFocus();

    // ---- Handlers: one file per tab ----
    // Bunks
    void cmdBunkSchedules_Action();
    void cmdCounselorBunking_Action();
    void cmdBunkActSum_Action();
    void cmdUnitActSum_Action();
    void cmdBunkList_Action();
    void cmdBunkCounselorCoverage_Action();
    // Staff
    void cmdStaffSchedules_Action();
    void cmdStaffDeptMix_Action();
    void cmdStaffList_Action();
    void cmdSkills_Action();
    void cmdSkillLevel_Action();
    void cmdNo_Action();
    void cmdTimeOff_Action();
    void cmdTimeOffByPlan_Action();
    void cmdTimeOffConflicts_Action();
    void cmdTimeOffStaffList_Action();
    // Activities
    void cmdActSchedule_Action();
    void cmdBestFacilities_Action();
    // Departments
    void cmdDeptSchedulesTime_Action();
    void cmdDeptSchedulesStaff_Action();
    void cmdDeptStaffList_Action();
    void cmdDeptActivitySummary_Action();
    void cmdDeptActivityList_Action();
    // Campers
    void cmdCamperBunkSchedule_Action();
    void cmdCamperSchedByBunk_Action();
    void cmdPermissionsByBunk_Action();
    void cmdLabels_Action();
    void cmdActivityListParents_Action();
    void cmdSociogram_Action();
    void cmdCamperSchedules_Action();
    void cmdAlphaList_Action();
    void cmdIncompleteSignup_Action();
    void cmdSignupSheets_Action();
    void cmdDuplicateNames_Action();
    void cmdBirthdays_Action();
    void cmdPlacard_Action();
    void cmdDisappointed_Action();
    void cmdRequestsScores_Action();
    // Events
    void cmdNoBunkCounselor_Action();
    void cmdEventList_Action();
    void cmdMissingPeople_Action();
    void cmdAvailableFacilities_Action();
    void cbxEventPeriod_Change();
    void cbxEventPeriod2_Change();
    void swRainyDay_Action();
    void swHotDay_Action();
    void swEventsWithCampers_Action();
    // Errors
    void cmdEventStaffIssues_Action();
    void cmdOverloadedLoc_Action();
    void cmdOverloadedLocNoStaff_Action();
    // Launches the routine named BunkIssues, not one named after the button. Its title starts with
    // the camp's own word for a bunk, taken from Data::Days.
    void cmdBunkQuality_Action();
    void cmdBunkGender_Action();
    void cmdStaffQuality_Action();
    // Copies each key and value of the map that CamperIssueSql::Build returns into the dictionary,
    // so a statement added to that map reaches the report without a change to the handler. The
    // range is passed to Build both as camp day numbers and as calendar dates, along with the
    // current user.
    void cmdCamperIssues_Action();
    void cmdCustomRules_Action();
    // Opens the custom rules window and launches no check; cmdCustomRules_Action is the one that
    // runs the rules.
    void cmdEditRules_Action();
    // Medical
    void cmdMedListCounselor_Action();
    void cmdAllMeds_Action();
    void cmdAllMeds1_Action();
    void cmdMedsByTime_Action();
    void cmdEventsWithMeds_Action();

protected:
    bool event(QEvent* e) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    // Puts a picked date into a date field: the field's text, and the weekday label where it has one.
    QDateTime PickDate(QLineEdit* field, QLabel* dayLabel);

    qint64 logoutKey_ = 0;
    // Becomes -1 when the field is left with a text that fails validation, so a reader must test
    // for that before using it as a day. The calendar button's handler writes it directly, because
    // setting a QLineEdit's text moves no focus and so does not run the focus handler.
    qint64 eventDayOfCamp_ = 0;
};
