// The report chooser's shell: the window, its opening, the day-range line on activation and its closing.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Data_gui.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/EditButton.h"
#include "controls/ReportButton.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Login.h"
#include "output/vlp_gui.h"
#include "people/People_gui.h"
#include "platform/KeepOpen.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "platform/FocusCheck.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The camper side: campers and the CIT and CA kinds.

void AddLastRow(QComboBox* menu, const QString& text, qint64 tag) {
    // Signals are blocked because setCurrentIndex would otherwise run the menu's change handler as
    // if the user had chosen the row. The tag is stored as the item's data, apart from the text
    // shown.
    const QSignalBlocker quiet(menu);
    menu->addItem(text, tag);
    menu->setCurrentIndex(menu->count() - 1);
}

// Index -1 leaves the menu filled but with no row current, again without telling its change
// handler.
void NoRowChosen(QComboBox* menu) {
    const QSignalBlocker quiet(menu);
    menu->setCurrentIndex(-1);
}

}  // namespace

frmReports::frmReports(QWidget* parent)
    : Form(parent, {.name = "frmReports",
                    .title = "Schedules & Reports",
                    .size = {620, 460},
                    .slot = 28,
                    .layoutVersion = 5,
                    .minimum = {620, 460},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    // The order of these calls counts. ConnectHandlers and Event_Open work on the controls, so the
    // layout has to come before both. The handlers are already connected when Event_Open fills the
    // menus, which is why the filling blocks signals.
    InstallLaunchSeams();
    BuildLayout();
    ConnectHandlers();
    // Reports read the camp's data: the window goes with the login that opened it.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Event_Open();
    // Offscreen and on some desktops the first activation comes late or not at all.
    Event_Activate();
}

// The logout listener holds a pointer to this window. Left registered, it would call close() on a
// destroyed object at the next logout.
frmReports::~frmReports() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// show() alone does not bring forward a window that is already open behind others, hence raise()
// and activateWindow() after it.
frmReports* frmReports::ShowReports() {
    frmReports* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// Gives ReportLaunch the three dialogs it needs as functions. None of them captures this window,
// so they can still be called after it has been closed.
void frmReports::InstallLaunchSeams() {
    // A result other than -1 and an empty selection both come back as no value, so a caller that
    // receives a list has at least one ID in it. The type passed in decides which kind of record
    // is offered.
    ReportLaunch::SetRecordPicker([](qint64 recordType) -> std::optional<QList<qint64>> {
        // The picked rows' IDs as numbers, in the list's row order, never the list's text.
        if (Data::SelectItem(recordType, true, 0) != -1) return std::nullopt;
        // Read only after SelectItem has reported -1, since the selection is fetched by a separate
        // call and not returned by SelectItem itself.
        QList<qint64> picked = Data::SelectedIDs();
        if (picked.isEmpty()) return std::nullopt;
        return picked;
    });
    ReportLaunch::SetPersonPicker([](qint64 kind) -> std::optional<QList<qint64>> {
        // Anything but 0 is a confirmed pick, made in a picker that is still there.
        if (People::SelectStaff(true, kind, false) == 0) return std::nullopt;
        return People::PickedStaffIDs();
    });
    ReportLaunch::SetItemListOpener([](const QString& title, const Params& params) {
        // Starts as null so that a call which sets no window returns null and not a stray pointer.
        frmErrors* list = nullptr;
        vlp::OpenItemList(list, title, params, true);
        return list;
    });
}

// Connects the controls in the order of the tabs. Report buttons and the event switches go through
// held, which wraps the handler in KeepOpen. The period menus, the date buttons and Close are
// connected directly. A new button whose handler runs a report belongs with the first group, or
// the window could be closed while that report is still running.
void frmReports::ConnectHandlers() {
    // The reports yield as they run: a close asked for meanwhile waits for the report.
    const auto held = [this](void (frmReports::*handler)()) { return KeepOpen::Held(this, handler); };
    // Takes the signal from the control's own class, so one helper serves the different button
    // types that have an Action signal. Passing a control without such a signal fails to compile.
    const auto on = [this, held](auto* control, void (frmReports::*handler)()) {
        QObject::connect(control, &std::remove_pointer_t<decltype(control)>::Action, this, held(handler));
    };
    // Bunks
    on(cmdBunkSchedules, &frmReports::cmdBunkSchedules_Action);
    on(cmdCounselorBunking, &frmReports::cmdCounselorBunking_Action);
    on(cmdBunkActSum, &frmReports::cmdBunkActSum_Action);
    on(cmdUnitActSum, &frmReports::cmdUnitActSum_Action);
    on(cmdBunkList, &frmReports::cmdBunkList_Action);
    on(cmdBunkCounselorCoverage, &frmReports::cmdBunkCounselorCoverage_Action);
    // Staff
    on(cmdStaffSchedules, &frmReports::cmdStaffSchedules_Action);
    on(cmdStaffDeptMix, &frmReports::cmdStaffDeptMix_Action);
    on(cmdStaffList, &frmReports::cmdStaffList_Action);
    on(cmdSkills, &frmReports::cmdSkills_Action);
    on(cmdSkillLevel, &frmReports::cmdSkillLevel_Action);
    on(cmdNo, &frmReports::cmdNo_Action);
    on(cmdTimeOff, &frmReports::cmdTimeOff_Action);
    on(cmdTimeOffByPlan, &frmReports::cmdTimeOffByPlan_Action);
    on(cmdTimeOffConflicts, &frmReports::cmdTimeOffConflicts_Action);
    on(cmdTimeOffStaffList, &frmReports::cmdTimeOffStaffList_Action);
    // Activities
    on(cmdActSchedule, &frmReports::cmdActSchedule_Action);
    connect(cmdBestFacilities, &QPushButton::clicked, this, held(&frmReports::cmdBestFacilities_Action));
    // Departments
    on(cmdDeptSchedulesTime, &frmReports::cmdDeptSchedulesTime_Action);
    on(cmdDeptSchedulesStaff, &frmReports::cmdDeptSchedulesStaff_Action);
    on(cmdDeptStaffList, &frmReports::cmdDeptStaffList_Action);
    on(cmdDeptActivitySummary, &frmReports::cmdDeptActivitySummary_Action);
    on(cmdDeptActivityList, &frmReports::cmdDeptActivityList_Action);
    // Campers
    on(cmdCamperBunkSchedule, &frmReports::cmdCamperBunkSchedule_Action);
    on(cmdCamperSchedByBunk, &frmReports::cmdCamperSchedByBunk_Action);
    on(cmdPermissionsByBunk, &frmReports::cmdPermissionsByBunk_Action);
    on(cmdLabels, &frmReports::cmdLabels_Action);
    on(cmdActivityListParents, &frmReports::cmdActivityListParents_Action);
    on(cmdSociogram, &frmReports::cmdSociogram_Action);
    // These are handled as plain push buttons, which report through clicked and not Action, so
    // they are listed with their handlers and connected in one loop. Another button of this kind
    // needs only a row here.
    const std::pair<QPushButton*, void (frmReports::*)()> campers[] = {
        {cmdCamperSchedules, &frmReports::cmdCamperSchedules_Action},
        {cmdAlphaList, &frmReports::cmdAlphaList_Action},
        {cmdIncompleteSignup, &frmReports::cmdIncompleteSignup_Action},
        {cmdSignupSheets, &frmReports::cmdSignupSheets_Action},
        {cmdDuplicateNames, &frmReports::cmdDuplicateNames_Action},
        {cmdBirthdays, &frmReports::cmdBirthdays_Action},
        {cmdPlacard, &frmReports::cmdPlacard_Action},
        {cmdDisappointed, &frmReports::cmdDisappointed_Action},
        {cmdRequestsScores, &frmReports::cmdRequestsScores_Action},
    };
    for (const auto& [button, handler] : campers) connect(button, &QPushButton::clicked, this, held(handler));
    // Events
    on(cmdNoBunkCounselor, &frmReports::cmdNoBunkCounselor_Action);
    on(cmdEventList, &frmReports::cmdEventList_Action);
    on(cmdMissingPeople, &frmReports::cmdMissingPeople_Action);
    on(cmdAvailableFacilities, &frmReports::cmdAvailableFacilities_Action);
    // currentIndexChanged is sent for changes made by code as well as by the user, so code that
    // refills either period menu has to block its signals, as Event_Open does.
    connect(cbxEventPeriod, &QComboBox::currentIndexChanged, this, &frmReports::cbxEventPeriod_Change);
    connect(cbxEventPeriod2, &QComboBox::currentIndexChanged, this, &frmReports::cbxEventPeriod2_Change);
    on(swRainyDay, &frmReports::swRainyDay_Action);
    on(swHotDay, &frmReports::swHotDay_Action);
    on(swEventsWithCampers, &frmReports::swEventsWithCampers_Action);
    // Errors
    on(cmdEventStaffIssues, &frmReports::cmdEventStaffIssues_Action);
    on(cmdOverloadedLoc, &frmReports::cmdOverloadedLoc_Action);
    on(cmdOverloadedLocNoStaff, &frmReports::cmdOverloadedLocNoStaff_Action);
    on(cmdBunkQuality, &frmReports::cmdBunkQuality_Action);
    on(cmdBunkGender, &frmReports::cmdBunkGender_Action);
    on(cmdStaffQuality, &frmReports::cmdStaffQuality_Action);
    on(cmdCamperIssues, &frmReports::cmdCamperIssues_Action);
    on(cmdCustomRules, &frmReports::cmdCustomRules_Action);
    on(cmdEditRules, &frmReports::cmdEditRules_Action);
    // Medical
    on(cmdMedListCounselor, &frmReports::cmdMedListCounselor_Action);
    on(cmdAllMeds, &frmReports::cmdAllMeds_Action);
    on(cmdAllMeds1, &frmReports::cmdAllMeds1_Action);
    on(cmdMedsByTime, &frmReports::cmdMedsByTime_Action);
    on(cmdEventsWithMeds, &frmReports::cmdEventsWithMeds_Action);
    // Dates
    connect(cmdGetEventDate, &QToolButton::clicked, this, &frmReports::cmdGetEventDate_Action);
    connect(cmdGetActListDate, &QToolButton::clicked, this, &frmReports::cmdGetActListDate_Action);
    connect(cmdGetMedDate, &QToolButton::clicked, this, &frmReports::cmdGetMedDate_Action);
    connect(cmdGetDepartureDate, &QToolButton::clicked, this, &frmReports::cmdGetDepartureDate_Action);
    // A date that is none stops the report its button was to print, after the check's one box.
    FocusCheck::Install(
        txtEventDate, [this] { txtEventDate_LostFocus(); },
        [this] { return !Util5::ValidateDate(txtEventDate->text(), QString(), true); });
    FocusCheck::Install(txtActListDate, [this] { txtActListDate_LostFocus(); });
    FocusCheck::Install(txtMedDate, [this] { txtMedDate_LostFocus(); });

    connect(cmdClose, &QPushButton::clicked, this, &frmReports::cmdClose_Action);
}

// Fills the window's captions, menus and default dates from the camp's data. It runs once, from
// the constructor, so a later change to that data does not reach these fields by itself.
void frmReports::Event_Open() {
    Util5::AdjustControls(this);
    const QDateTime opened = Clock::Now();

    // The camp chooses its own words for bunk and unit, so captions containing them are put
    // together at run time.
    lblBunkActSum->setText(Data::Days.BunkWord + QStringLiteral(" Activity Summary"));
    lblUnitActSum->setText(Data::Days.UnitWord + QStringLiteral(" Activity Summary"));
    lblBunkList->setText(Data::Days.BunkWord + QStringLiteral(" List"));
    tabReports->SetCaption(0, Data::Days.BunkWordPlural);
    lblCounselorsAndBunks->setText(QStringLiteral("Counselors and ") + Data::Days.BunkWordPlural);
    lblPermissionsByBunk->setText(QStringLiteral("Permissions by ") + Data::Days.BunkWord);
    lblCamperSchedByBunk->setText(QStringLiteral("Individual Schedules by ") + Data::Days.BunkWord);
    lblCamperBunkSchedule->setText(Data::Days.BunkWord + QStringLiteral(" Schedules"));
    lblAllMeds->setText(QStringLiteral("All Medications by ") + Data::Days.BunkWord);

    // From today held to the season, as the other report dates: a season of another year still finds its
    // departures, and without one the date stays in the season.
    const QDateTime inSeason = Data::InSeason(opened);
    QDateTime departure;
    if (!ReportQueries::NextCamperDeparture(inSeason.date(), departure)) return;
    // A successful query may still find no departure. The date then stays invalid, and today's
    // date held to the season is shown: opened on July 10 with the next departure on July 14, the
    // field shows July 14, and with none to come, July 10.
    txtDepartureDate->setText(Util5::ShortDate(departure.isValid() ? departure : inSeason));

    lblBunkQuality->setText(Data::Days.BunkWord + QStringLiteral(" Schedule Issues"));
    lblBunkGender->setText(Data::Days.BunkWord + QStringLiteral(" Gender Issues"));

    {
        // The braces end the block on signals as soon as the menu is filled; AddLastRow below sets
        // its own.
        const QSignalBlocker quiet(cbxSkillsDept);
        Lists::UpdateChoice(cbxSkillsDept, RecordCode::Department, false, 0, QStringLiteral("Description"));
    }
    // Has to follow the fill, because it appends its row at the end and makes that row current.
    // The menu therefore opens on (Any), whose tag -1 tells it apart from a department's row.
    AddLastRow(cbxSkillsDept, QStringLiteral("(Any)"), -1);
    txtSkillLevel->setText(Data::GetDatabaseParam(QStringLiteral("MaxSkillLevel"), QString()));

    const QDateTime reportDate = ReportLaunch::ReportDate(Clock::Now());
    // Before or after the season there is nothing to list: the default is then the season's nearest day.
    const QDateTime listDate = Data::InSeason(reportDate);
    txtActListDate->setText(Util5::ShortDate(listDate));
    txtMedDate->setText(Util5::ShortDate(listDate));
    // Tests the report date itself, not the one held to the season. Opened after the season, the
    // list and medication dates show the nearest season day, while the event date goes back to the
    // camp day DayBegin.
    if (Data::DateInCamp(reportDate)) {
        txtEventDate->setText(Util5::ShortDate(reportDate));
        // The day number and the text in the field describe the same day, and both branches set
        // the two together. Changing one without the other would leave them apart.
        eventDayOfCamp_ = Data::CampDay(0, 0, reportDate);
    } else {
        txtEventDate->setText(Util5::ShortDate(Data::CampDate(0, Data::Days.DayBegin)));
        eventDayOfCamp_ = Data::Days.DayBegin;
    }

    // The two menus get the same periods and start with no row chosen. NoRowChosen has a blocker
    // of its own, but on leaving it restores the state it found, so signals stay blocked until the
    // end of the loop body and neither change handler runs.
    for (QComboBox* menu : {cbxEventPeriod, cbxEventPeriod2}) {
        const QSignalBlocker quiet(menu);
        Lists::UpdateChoice(menu, RecordCode::Period, false, 0);
        NoRowChosen(menu);
    }
    {
        const QSignalBlocker quiet(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, true, 0, QStringLiteral("Description"));
    }
    // As with the departments, the extra row comes last and is current at the start, so the menu
    // opens on (All).
    AddLastRow(cbxEType, QStringLiteral("(All)"), -1);

    lblNoBunkCounselor->setText(QStringLiteral("Events without ") + Data::Days.BunkWord + QStringLiteral(" Counselor"));
    // Without PrivStaff the switch remains visible but cannot be operated.
    swIncludeTimeOffNotes->setEnabled(Data::Session.PrivStaff);
    {
        const QSignalBlocker quiet(cbxNo);
        cbxNo->clear();
        cbxNo->addItems({QStringLiteral("Birth Date"), QStringLiteral("Department"), QStringLiteral("EMail Address"),
                         QStringLiteral("Skills"), QStringLiteral("Time Off"), QStringLiteral("Gender"),
                         QStringLiteral("Slack ID")});
        // A combo box makes its first row current when items are added while it is empty, so the
        // choice is taken back here and the user has to pick one. The signals are still blocked at
        // this point.
        cbxNo->setCurrentIndex(-1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAllMeds, lblAllMeds, cmdAllMeds1, lblAllMeds1})
        w->setVisible(Data::Session.PrivMedical);
}

// Runs once from the constructor and again each time the window becomes active, so a change made
// in another window shows when the user returns.
void frmReports::Event_Activate() {
    lblWeeksInfo->setText(Data::DaysInfo(0, 0));
}

// The activation is only observed, not consumed: Form still receives the event, and its answer is
// the one returned. Returning true here would keep the base class from seeing the activation.
bool frmReports::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return Form::event(e);
}

// Takes the same way out as the logout listener, so both go through the window's normal close
// handling.
void frmReports::cmdClose_Action() {
    close();
}

QString frmReports::ShowDay(const QString& text) {
    return ReportLaunch::ShowDay(text);
}
