// The medical window's menu commands: logging in again, another schedule, the program's general windows and the
// version check.
#include "medical/frmMainMed.h"

#include "util/WindowDoors.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log_gui.h"
#include "medical/MainMed_gui.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "options/OptionsWindow_gui.h"
#include "output/vlp.h"
#include "people/People_Missing_gui.h"
#include "people/People_gui.h"
#include "app/Data_Connect.h"
#include "platform/Clock.h"
#include "users/Users_gui.h"
#include "util/Util5_VersionCheck.h"
#include "util/Util5_gui.h"
#include "validate/Validate.h"

#include <QLabel>

void frmMainMed::AddMenuHandlers() {
    // No item of this bar reaches DatabasePeople or ToolsCheckDatabase; they are registered all the same.
    const std::pair<const char*, bool (frmMainMed::*)()> table[] = {
        {"FileLogin", &frmMainMed::_FileLogin_Action},
        {"HelpAbout", &frmMainMed::_HelpAbout_Action},
        {"DatabaseSelectConnect", &frmMainMed::_DatabaseSelectConnect_Action},
        {"ToolsOptions", &frmMainMed::_ToolsOptions_Action},
        {"ToolsLog", &frmMainMed::_ToolsLog_Action},
        {"DatabasePeople", &frmMainMed::_DatabasePeople_Action},
        {"ToolsCheckDatabase", &frmMainMed::_ToolsCheckDatabase_Action},
        {"FilePrintReports", &frmMainMed::_FilePrintReports_Action},
        {"ToolsUpdateProgram", &frmMainMed::_ToolsUpdateProgram_Action},
        {"ToolsChangePassword", &frmMainMed::_ToolsChangePassword_Action},
        {"HelpCheckForUpdates", &frmMainMed::_HelpCheckForUpdates_Action},
        {"ToolsOutofCamporActivities", &frmMainMed::_ToolsOutofCamporActivities_Action},
        {"ToolsSlackIntegration", &frmMainMed::_ToolsSlackIntegration_Action},
    };
    for (const auto& [name, handler] : table)
        AddMenuHandler(QString::fromLatin1(name), [this, h = handler] { return (this->*h)(); });
}

namespace {

// The items stay enabled; the commands that reach the schedule's data act only for a signed-in user of a
// connected database, as on the main menu.
bool SignedIn() {
    return Data::DatabaseConnected && Data::Session.CurUser != 0;
}

void CheckForUpdates(frmMainMed& w) {
    Util5::CheckVersion(w.urlVersion, true);
    // Whatever the check found, also without a network.
    Data::Session.UpdatesChecked = Clock::Now();
}

}  // namespace

bool frmMainMed::_FileLogin_Action() {
    // Through the schedule's one way out, while the user may still save: a regrouping under way, the fields and
    // the unsaved edits of every window are settled, and no record window outlives the logout.
    if (!Data::LeaveSchedule()) return true;
    // Every privilege goes with the user: this window outlives the logout.
    Globals::Logout();
    lblStatus->setText(QString());
    Globals::ShowLogin(false);
    return true;
}

bool frmMainMed::_HelpAbout_Action() {
    Util5::ShowAbout();
    return true;
}

bool frmMainMed::_DatabaseSelectConnect_Action() {
    // A regrouping under way belongs to the schedule open now.
    if (!Events::SettleAutoGroupAll()) return true;
    // Cancel in the connection dialog keeps the open schedule and its login.
    bool kept = false;
    WindowDoors::ConnectSchedule(Data::DatabaseConnected && Data::Session.CurUser != 0 ? &kept : nullptr);
    if (kept) return true;
    ClearForm();
    // Logs out, tries the remembered automatic login, and asks for a login when nobody is logged in.
    Globals::LoginAtStart();
    ShowUserInfo();
    People::ShowMissingPersons(false);
    return true;
}

bool frmMainMed::_ToolsOptions_Action() {
    Globals::ShowOptions();
    return true;
}

bool frmMainMed::_ToolsLog_Action() {
    if (SignedIn()) Log::ShowLog();
    return true;
}

bool frmMainMed::_DatabasePeople_Action() {
    People::OpenStaff(0);
    return true;
}

bool frmMainMed::_ToolsCheckDatabase_Action() {
    Params params = MakeParams(&Validate::ValidateDB);
    params->SetValue(QStringLiteral("Repair"), false);
    return vlp::RunReport(QStringLiteral("Database Errors"), vlp::Orientation::Portrait, false, params);
}

bool frmMainMed::_FilePrintReports_Action() {
    if (SignedIn()) Medical::ShowReports();
    return true;
}

bool frmMainMed::_ToolsUpdateProgram_Action() {
    CheckForUpdates(*this);
    return true;
}

bool frmMainMed::_ToolsChangePassword_Action() {
    if (SignedIn()) Users::ShowChangePassword();
    return true;
}

bool frmMainMed::_HelpCheckForUpdates_Action() {
    CheckForUpdates(*this);
    return true;
}

bool frmMainMed::_ToolsOutofCamporActivities_Action() {
    if (SignedIn()) People::ShowCheckIn();
    return true;
}

bool frmMainMed::_ToolsSlackIntegration_Action() {
    if (SignedIn()) Medical::ShowSlackID();
    return true;
}
