// The main window's menu bar: building it, its enabling rules and the commands' handlers.
#include "mainwindow/GridQuery.h"
#include "mainwindow/frmMain.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "util/Data_gui.h"
#include "util/WindowDoors.h"
#include "config/Config_gui.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "facilities/Facilities_gui.h"
#include "log/Log_gui.h"
#include "options/Globals_Login_gui.h"
#include "options/OptionsWindow_gui.h"
#include "people/People_Missing_gui.h"
#include "people/People_gui.h"
#include "app/Data_Connect.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "events/CampDayRepair.h"
#include "users/Users_gui.h"
#include "util/Util5_VersionCheck.h"
#include "util/Util5_gui.h"
#include "validate/Validate_gui.h"
#include "calendar/Calendar_gui.h"
#include "campers/Campers_gui.h"
#include "importexport/CamperNamesImport.h"
#include "importexport/DietaryInformation.h"
#include "importexport/ImportFrame.h"
#include "importexport/ImportMedications.h"
#include "importexport/ScheduleDataExport.h"
#include "importexport/StaffNamesImport.h"
#include "importexport/StaffSkillsImport.h"
#include "mainwindow/frmMain_FilePrint.h"
#include "mainwindow/mnuMain.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "reports/Reporting_gui.h"
#include "slack/Slack_gui.h"
#include "util/Util5.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>

namespace {

// A new main window opens this far right of and below the one whose menu opened it.
constexpr int kNewWindowOffset = 50;

// The menu may have been drawn before the last logout, and a shortcut can reach a greyed command: a command that
// changes or repairs data re-tests its rule where it runs. True (the menus refreshed) when the rule refuses.
bool Refused(frmMain& w, const QString& name) {
    if (mnuMain::Allowed(name)) return false;
    w.RefreshMenus();
    return true;
}

// The check the user asked for, which also says when the program is current.
void CheckForUpdates(frmMain& w) {
    Util5::CheckVersion(w.urlVersion, true);
    Data::Session.UpdatesChecked = Clock::Now();
}

}  // namespace

void frmMain::BuildMenuBar() {
    menuBar_ = new mnuMain(*this);
    FormCore::SetMenuBar(this, menuBar_);
    SetPrintItem(MenuItem(QStringLiteral("FilePrint")));
    // Logins, logouts and connections change what the menus offer; a shortcut finds them up to date.
    Globals::SetSessionListener(&mnuMain::RefreshAll);
    RefreshMenus();
}

QAction* frmMain::MenuItem(const QString& name) const {
    return menuBar_ ? menuBar_->Item(name) : nullptr;
}

void frmMain::RefreshMenus() {
    if (!menuBar_) return;
    menuBar_->ResetEnabling();
    Event_EnableMenuItems();
}

void frmMain::Event_EnableMenuItems() {
    if (!mnuMain::SignedIn()) return;
    for (const mnuMain::Entry& e : mnuMain::Entries()) {
        const QString name = QString::fromLatin1(e.name);
        if (e.autoEnabled || !mnuMain::Allowed(name)) continue;
        if (QAction* item = MenuItem(name)) item->setEnabled(true);
    }
    if (QAction* units = MenuItem(QStringLiteral("DatabaseUnits"))) units->setText(Data::Days.UnitWordPlural);
    if (QAction* bunks = MenuItem(QStringLiteral("DatabaseBunk"))) bunks->setText(Data::Days.BunkWordPlural);
}

// ---- Handlers ----

bool frmMain::_FileNewWindow_Action() {
    if (Refused(*this, QStringLiteral("FileNewWindow"))) return true;
    auto* w = new frmMain();
    w->show();
    w->Event_Open();
    // Placed after showing, so it wins over the place the new window remembers.
    w->setGeometry(geometry().translated(kNewWindowOffset, kNewWindowOffset));
    return true;
}

bool frmMain::_FileOpenDatabase_Action() {
    if (Refused(*this, QStringLiteral("FileOpenDatabase"))) return true;
    OpenDatabase();
    return true;
}

bool frmMain::_FileLogin_Action() {
    if (Refused(*this, QStringLiteral("FileLogin"))) return true;
    // Through the schedule's one way out, while the user may still save: a regrouping under way, the fields and
    // the unsaved edits of every window are settled, and no record window outlives the logout.
    if (!Data::LeaveSchedule()) return true;
    // Every privilege goes with the user: the window stays usable, so nothing may outlive the logout.
    Globals::Logout();
    lblStatus->setText(QString());
    Globals::ShowLogin(false);
    return true;
}

bool frmMain::_ImportStaffNames_Action() {
    // The command writes persons, so it needs the rights the camper import needs, whatever the menu shows.
    if (!ImportFrame::Allowed()) {
        RefreshMenus();
        return false;
    }
    GuardedSink sink(this, *this);
    return StaffNamesImport::Run(sink);
}

bool frmMain::_ImportStaffSkills_Action() {
    // The command writes skills and notes: an administrator who may update, whatever the menu shows.
    if (!ImportFrame::Allowed()) {
        RefreshMenus();
        return false;
    }
    GuardedSink sink(this, *this);
    return StaffSkillsImport::Run(sink);
}

bool frmMain::_ImportCamperNames_Action() {
    // The menu may have been drawn before the last logout.
    if (!ImportFrame::Allowed()) {
        RefreshMenus();
        return false;
    }
    GuardedSink sink(this, *this);
    return CamperNamesImport::Run(sink);
}

bool frmMain::_ImportMedications_Action() {
    // The menu's rule, re-tested: the menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("ImportMedications"))) {
        RefreshMenus();
        return false;
    }
    GuardedSink sink(this, *this);
    return MedicationsImport::Run(sink);
}

bool frmMain::_ImportDietaryInformation_Action() {
    // The import checks its own rights (those the person editor needs to write a diet).
    GuardedSink sink(this, *this);
    return DietaryImport::Run(sink);
}

bool frmMain::_ExportDietaryInformation_Action() {
    // The export checks its own right: dietary texts are medical information.
    return DietaryExport::Run();
}

bool frmMain::_ExportScheduleData_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("ExportScheduleData"))) {
        RefreshMenus();
        return false;
    }
    GuardedSink sink(this, *this);
    return ScheduleDataExport::Run(sink);
}

bool frmMain::_FilePrint_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("FilePrint"))) {
        RefreshMenus();
        return true;
    }
    const FilePrint::Routines& routines = FilePrint::Current();
    // Confidential when the camp marks staff information so and the user lacks the staff privilege; a missing
    // parameter or a failed read counts as not confidential.
    const auto staffConfidential = [] {
        return Util5::Val(Data::GetDatabaseParam(QStringLiteral("StaffConfidential"), QString())) != 0 &&
               !Data::Session.PrivStaff;
    };
    const auto showStaff = [&](ReportParams& p) {
        const bool hidden = staffConfidential();
        if (hidden)
            Util5::MessageBox(Util5::Icon::Caution,
                              QStringLiteral("Staff information is confidential and will not be included"));
        p.SetValue(QStringLiteral("ShowStaff"), !hidden);
    };

    Params params;
    QString title;
    QString listKey;
    qint64 listID = GridRecordID;
    switch (GridItemType) {
        case RecordCode::Bunk:
            params = MakeParams(routines.Bunk);
            showStaff(*params);
            title = Data::Days.BunkWord + QStringLiteral(" Schedules");
            listKey = QStringLiteral("BunkList");
            break;
        case RecordCode::Person:
            if (radCamper(0) && radCamper(0)->isChecked()) {
                if (staffConfidential()) {
                    Util5::MessageBox(
                        Util5::Icon::Stop,
                        QStringLiteral("Staff information is confidential, you cannot view or print staff schedules"));
                    return false;
                }
                params = MakeParams(routines.Staff);
                title = QStringLiteral("Staff Schedules");
                listKey = QStringLiteral("StaffList");
            } else {
                const qint64 answer = Util5::MessageBox(
                    Util5::Icon::Question,
                    QStringLiteral("Print individual or ") + Data::Days.BunkWord + QStringLiteral("?"), QString(),
                    QStringLiteral("Individual"), Data::Days.BunkWord, QStringLiteral("Cancel"), Util5::Button::Second);
                title = QStringLiteral("Camper Schedules");
                if (answer == Util5::Button::First) {
                    params = MakeParams(routines.Camper);
                    listKey = QStringLiteral("StaffList");
                } else if (answer == Util5::Button::Second) {
                    if (!GridQuery::BunkOf(GridRecordID, listID)) return false;
                    params = MakeParams(routines.CamperBunk);
                    listKey = QStringLiteral("BunkList");
                } else {
                    return false;
                }
            }
            break;
        case RecordCode::ActivityLocationView:
            params = MakeParams(routines.Activity);
            showStaff(*params);
            title = QStringLiteral("Activity Schedules");
            listKey = QStringLiteral("List");
            break;
        default:
            return true;
    }
    params->SetValue(listKey, QString::number(listID));
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);

    vlp::RunGuard guard;
    Surface g;
    if (!vlp::OpenOutput(g, title, vlp::Orientation::Landscape, false, params, true)) return false;
    params->Callback(g, *params, nullptr);
    vlp::CloseOutput();
    vlp::TellIfNothingPrinted();
    return true;
}

bool frmMain::_FilePrintReports_Action() {
    Reporting::ShowReports();
    return true;
}

bool frmMain::_FilePrintSignupMaterials_Action() {
    Campers::ShowSignupMaterials();
    return true;
}

bool frmMain::_DatabaseDepartments_Action() {
    if (Refused(*this, QStringLiteral("DatabaseDepartments"))) return true;
    People::ShowDepartments();
    return true;
}

bool frmMain::_DatabaseActivities_Action() {
    if (Refused(*this, QStringLiteral("DatabaseActivities"))) return true;
    Facilities::OpenActivity(0);
    return true;
}

bool frmMain::_DatabaseActivityCategories_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseActivityCategories"))) {
        RefreshMenus();
        return true;
    }
    Facilities::ShowCategories();
    return true;
}

bool frmMain::_DatabaseLocations_Action() {
    if (Refused(*this, QStringLiteral("DatabaseLocations"))) return true;
    Facilities::ShowLocations();
    return true;
}

bool frmMain::_DatabaseAreas_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseAreas"))) {
        RefreshMenus();
        return true;
    }
    Facilities::ShowAreas();
    return true;
}

bool frmMain::_DatabaseTravelRules_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseTravelRules"))) {
        RefreshMenus();
        return true;
    }
    Facilities::ShowTravelRules();
    return true;
}

bool frmMain::_DatabasePeriods_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabasePeriods"))) {
        RefreshMenus();
        return true;
    }
    Calendar::ShowPeriods();
    return true;
}

bool frmMain::_DatabaseUnits_Action() {
    if (Refused(*this, QStringLiteral("DatabaseUnits"))) return true;
    People::ShowUnits();
    return true;
}

bool frmMain::_DatabaseBunk_Action() {
    if (Refused(*this, QStringLiteral("DatabaseBunk"))) return true;
    People::ShowBunks();
    return true;
}

bool frmMain::_DatabasePeople_Action() {
    People::OpenStaff(0);
    return true;
}

bool frmMain::_DatabaseTimeOffPlans_Action() {
    People::ShowTimeOffPlans();
    return true;
}

bool frmMain::_DatabaseEventTypes_Action() {
    Events::ShowEventTypes();
    return true;
}

bool frmMain::_DatabaseSessions_Action() {
    if (Refused(*this, QStringLiteral("DatabaseSessions"))) return true;
    Calendar::ShowSessions();
    return true;
}

bool frmMain::_DatabaseSignupDescriptions_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseSignupDescriptions"))) {
        RefreshMenus();
        return true;
    }
    Campers::ShowSignupDescriptions();
    return true;
}

bool frmMain::_DatabaseSchedulingParameters_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseSchedulingParameters"))) {
        RefreshMenus();
        return true;
    }
    People::ShowSchedulingParameters();
    return true;
}

bool frmMain::_DatabaseCustomRules_Action() {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(QStringLiteral("DatabaseCustomRules"))) {
        RefreshMenus();
        return true;
    }
    Events::ShowCustomRules();
    return true;
}

bool frmMain::_DatabaseUsers_Action() {
    if (Refused(*this, QStringLiteral("DatabaseUsers"))) return true;
    Users::ShowUsers();
    return true;
}

bool frmMain::_DatabaseCustomize_Action() {
    return Config::ShowConfigure();
}

bool frmMain::_DatabaseSelectConnect_Action() {
    if (Refused(*this, QStringLiteral("DatabaseSelectConnect"))) return true;
    OpenDatabase();
    return true;
}

bool frmMain::_SchedulingScan_Action() {
    Campers::ShowScan();
    return true;
}

bool frmMain::_SchedulingSignupMaterials_Action() {
    Campers::ShowSignupMaterials();
    return true;
}

bool frmMain::_RequestsSingleChoice_Action() {
    if (Refused(*this, QStringLiteral("RequestsSingleChoice"))) return true;
    Campers::ShowRequestsSimple();
    return true;
}

bool frmMain::_RequestsMultipleChoices_Action() {
    if (Refused(*this, QStringLiteral("RequestsMultipleChoices"))) return true;
    Campers::ShowRequests();
    return true;
}

bool frmMain::_SchedulingScheduleCampers_Action() {
    if (Refused(*this, QStringLiteral("SchedulingScheduleCampers"))) return true;
    Campers::ShowScheduleWizard();
    return true;
}

bool frmMain::_SchedulingCamperAuthorizations_Action() {
    if (Refused(*this, QStringLiteral("SchedulingCamperAuthorizations"))) return true;
    const qint64 act = Data::SelectItem(RecordCode::Activity, false);
    if (act == 0) return true;
    // A new window for every choice, also of the same activity.
    Facilities::OpenPermissions(act);
    return true;
}

bool frmMain::_SchedulingBatchEvents_Action() {
    if (Refused(*this, QStringLiteral("SchedulingBatchEvents"))) return true;
    Events::ShowBatchEvents();
    return true;
}

bool frmMain::_SchedulingSpecial_Action() {
    if (Refused(*this, QStringLiteral("SchedulingSpecial"))) return true;
    Events::ShowSpecialEvents();
    return true;
}

bool frmMain::_SchedulingBestFacilities_Action() {
    if (Refused(*this, QStringLiteral("SchedulingBestFacilities"))) return true;
    Events::ShowBestFacilities();
    return true;
}

bool frmMain::_SchedulingTimeOff_Action() {
    People::ShowTimeOff();
    return true;
}

bool frmMain::_SchedulingCounselorFollow_Action() {
    if (!Data::Session.PrivUpdate) return true;
    People::OpenWithBunk(-1);
    return true;
}

bool frmMain::_SchedulingMissingCampers_Action() {
    if (Refused(*this, QStringLiteral("SchedulingMissingCampers"))) return true;
    People::ShowMissingPersons(true);
    return true;
}

bool frmMain::_SchedulingSignOut_Action() {
    People::OpenCheckOut();
    return true;
}

bool frmMain::_SchedulingCheckIn_Action() {
    People::ShowCheckIn();
    return true;
}

bool frmMain::_ToolsLog_Action() {
    if (Refused(*this, QStringLiteral("ToolsLog"))) return true;
    Log::ShowLog();
    return true;
}

bool frmMain::_ToolsOptions_Action() {
    if (Refused(*this, QStringLiteral("ToolsOptions"))) return true;
    Globals::ShowOptions();
    return true;
}

bool frmMain::_ToolsChangePassword_Action() {
    if (Refused(*this, QStringLiteral("ToolsChangePassword"))) return true;
    Users::ShowChangePassword();
    return true;
}

bool frmMain::_ToolsSendSlackMessage_Action() {
    Slack::ShowSlackMessages();
    return true;
}

bool frmMain::_ToolsUpdateProgram_Action() {
    if (Refused(*this, QStringLiteral("ToolsUpdateProgram"))) return true;
    CheckForUpdates(*this);
    return true;
}

bool frmMain::_ToolsResetEventQualityCache_Action() {
    if (Refused(*this, QStringLiteral("ToolsResetEventQualityCache"))) return true;
    return GridQuery::ResetQualityCache();
}

bool frmMain::_ToolsCheckDatabase_Action() {
    if (Refused(*this, QStringLiteral("ToolsCheckDatabase"))) return true;
    GuardedSink sink(this, *this);
    return Validate::RunFromMenu(sink, false);
}

bool frmMain::_ToolsRepairDatabase_Action() {
    if (Refused(*this, QStringLiteral("ToolsRepairDatabase"))) return true;
    GuardedSink sink(this, *this);
    return Validate::RunFromMenu(sink, true);
}

bool frmMain::_ToolsInitViews_Action() {
    if (Refused(*this, QStringLiteral("ToolsInitViews"))) return true;
    BackupRestore::InitViews(false);
    return true;
}

bool frmMain::_ToolsInitProcedures_Action() {
    if (Refused(*this, QStringLiteral("ToolsInitProcedures"))) return true;
    BackupRestore::InitProcedures(false);
    return true;
}

bool frmMain::_ToolsFixEventsDayofCamp_Action() {
    if (Refused(*this, QStringLiteral("ToolsFixEventsDayofCamp"))) return true;
    const qint64 n = BackupRestore::FixCampDay();
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Fixed ") + QString::number(n) + Util5::Plural(QStringLiteral(" Event"), n));
    return true;
}

bool frmMain::_ToolsSlackIntegration_Action() {
    Slack::ShowSlackIDs();
    return true;
}

bool frmMain::_ToolsNewDatabase_Action() {
    if (Refused(*this, QStringLiteral("ToolsNewDatabase"))) return true;
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Are you sure you want to create a new schedule database?"), QString(),
                          QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"),
                          Util5::Button::Second) != Util5::Button::First)
        return true;
    WindowDoors::ShowNewDatabase();
    return true;
}

bool frmMain::_ToolsCamperView_Action() {
    Campers::ShowCamperView();
    // The start screen's main window, also when the command came from another one.
    if (frmMain* main = Existing()) main->showMinimized();
    return true;
}

bool frmMain::_HelpAbout_Action() {
    if (Refused(*this, QStringLiteral("HelpAbout"))) return true;
    Util5::ShowAbout();
    return true;
}

bool frmMain::_HelpCheckForUpdates_Action() {
    if (Refused(*this, QStringLiteral("HelpCheckForUpdates"))) return true;
    CheckForUpdates(*this);
    return true;
}
