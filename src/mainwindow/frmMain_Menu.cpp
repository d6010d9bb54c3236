// The main window's menu bar: building it, its enabling rules and the commands' handlers.
#include "mainwindow/frmMain.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "mainwindow/frmMain_FilePrint.h"
#include "mainwindow/frmPlaceholder.h"
#include "mainwindow/mnuMain.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "util/Util5.h"

#include <QAction>
#include <QRadioButton>

namespace {

// A caption as the menu shows it: access-key marks gone, "&&" read as "&".
QString ShownCaption(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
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
    if (QAction* units = MenuItem(QStringLiteral("DatabaseUnits"))) units->setText(Data::UnitWordPlural);
    if (QAction* bunks = MenuItem(QStringLiteral("DatabaseBunk"))) bunks->setText(Data::BunkWordPlural);
}

bool frmMain::MenuPlaceholder(const QString& name) {
    // The menu may have been drawn before the last logout.
    if (!mnuMain::Allowed(name)) {
        RefreshMenus();
        return true;
    }
    const QAction* item = MenuItem(name);
    const QString caption = ShownCaption(item ? item->text() : name);
    frmPlaceholder::Open(name, caption,
                         QStringLiteral("Placeholder for the menu command \"") + caption +
                             QStringLiteral("\", which later work of the program brings. It changes nothing."));
    return true;
}

// ---- Handlers ----

bool frmMain::_FileNewWindow_Action() {
    return MenuPlaceholder(QStringLiteral("FileNewWindow"));
}

bool frmMain::_FileOpenDatabase_Action() {
    return MenuPlaceholder(QStringLiteral("FileOpenDatabase"));
}

bool frmMain::_FileLogin_Action() {
    return MenuPlaceholder(QStringLiteral("FileLogin"));
}

bool frmMain::_ImportStaffNames_Action() {
    return MenuPlaceholder(QStringLiteral("ImportStaffNames"));
}

bool frmMain::_ImportStaffSkills_Action() {
    return MenuPlaceholder(QStringLiteral("ImportStaffSkills"));
}

bool frmMain::_ImportCamperNames_Action() {
    return MenuPlaceholder(QStringLiteral("ImportCamperNames"));
}

bool frmMain::_ImportMedications_Action() {
    return MenuPlaceholder(QStringLiteral("ImportMedications"));
}

bool frmMain::_ImportDietaryInformation_Action() {
    return MenuPlaceholder(QStringLiteral("ImportDietaryInformation"));
}

bool frmMain::_ExportDietaryInformation_Action() {
    return MenuPlaceholder(QStringLiteral("ExportDietaryInformation"));
}

bool frmMain::_ExportScheduleData_Action() {
    return MenuPlaceholder(QStringLiteral("ExportScheduleData"));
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
               !Data::PrivStaff;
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
            title = Data::BunkWord + QStringLiteral(" Schedules");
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
                    QStringLiteral("Print individual or ") + Data::BunkWord + QStringLiteral("?"), QString(),
                    QStringLiteral("Individual"), Data::BunkWord, QStringLiteral("Cancel"), Util5::Button::Second);
                title = QStringLiteral("Camper Schedules");
                if (answer == Util5::Button::First) {
                    params = MakeParams(routines.Camper);
                    listKey = QStringLiteral("StaffList");
                } else if (answer == Util5::Button::Second) {
                    MySQL::RowSet rs;
                    if (!Data::DBSelect(rs, QStringLiteral("SELECT BunkID FROM staff WHERE StaffID=?"), {GridRecordID}))
                        return false;
                    listID = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("BunkID"));
                    rs.Close();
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
    params->SetValue(QStringLiteral("DayBegin"), Data::DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::DayEnd);

    vlp::RunGuard guard;
    Surface g;
    if (!vlp::OpenOutput(g, title, vlp::Orientation::Landscape, false, params, true)) return false;
    params->Callback(g, *params, nullptr);
    vlp::CloseOutput();
    return true;
}

bool frmMain::_FilePrintReports_Action() {
    return MenuPlaceholder(QStringLiteral("FilePrintReports"));
}

bool frmMain::_FilePrintSignupMaterials_Action() {
    return MenuPlaceholder(QStringLiteral("FilePrintSignupMaterials"));
}

bool frmMain::_DatabaseDepartments_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseDepartments"));
}

bool frmMain::_DatabaseActivities_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseActivities"));
}

bool frmMain::_DatabaseActivityCategories_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseActivityCategories"));
}

bool frmMain::_DatabaseLocations_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseLocations"));
}

bool frmMain::_DatabaseAreas_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseAreas"));
}

bool frmMain::_DatabaseTravelRules_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseTravelRules"));
}

bool frmMain::_DatabasePeriods_Action() {
    return MenuPlaceholder(QStringLiteral("DatabasePeriods"));
}

bool frmMain::_DatabaseUnits_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseUnits"));
}

bool frmMain::_DatabaseBunk_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseBunk"));
}

bool frmMain::_DatabasePeople_Action() {
    return MenuPlaceholder(QStringLiteral("DatabasePeople"));
}

bool frmMain::_DatabaseTimeOffPlans_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseTimeOffPlans"));
}

bool frmMain::_DatabaseEventTypes_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseEventTypes"));
}

bool frmMain::_DatabaseSessions_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseSessions"));
}

bool frmMain::_DatabaseSignupDescriptions_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseSignupDescriptions"));
}

bool frmMain::_DatabaseSchedulingParameters_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseSchedulingParameters"));
}

bool frmMain::_DatabaseCustomRules_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseCustomRules"));
}

bool frmMain::_DatabaseUsers_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseUsers"));
}

bool frmMain::_DatabaseCustomize_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseCustomize"));
}

bool frmMain::_DatabaseSelectConnect_Action() {
    return MenuPlaceholder(QStringLiteral("DatabaseSelectConnect"));
}

bool frmMain::_SchedulingScan_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingScan"));
}

bool frmMain::_SchedulingSignupMaterials_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingSignupMaterials"));
}

bool frmMain::_RequestsSingleChoice_Action() {
    return MenuPlaceholder(QStringLiteral("RequestsSingleChoice"));
}

bool frmMain::_RequestsMultipleChoices_Action() {
    return MenuPlaceholder(QStringLiteral("RequestsMultipleChoices"));
}

bool frmMain::_SchedulingScheduleCampers_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingScheduleCampers"));
}

bool frmMain::_SchedulingCamperAuthorizations_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingCamperAuthorizations"));
}

bool frmMain::_SchedulingBatchEvents_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingBatchEvents"));
}

bool frmMain::_SchedulingSpecial_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingSpecial"));
}

bool frmMain::_SchedulingBestFacilities_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingBestFacilities"));
}

bool frmMain::_SchedulingTimeOff_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingTimeOff"));
}

bool frmMain::_SchedulingCounselorFollow_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingCounselorFollow"));
}

bool frmMain::_SchedulingMissingCampers_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingMissingCampers"));
}

bool frmMain::_SchedulingSignOut_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingSignOut"));
}

bool frmMain::_SchedulingCheckIn_Action() {
    return MenuPlaceholder(QStringLiteral("SchedulingCheckIn"));
}

bool frmMain::_ToolsLog_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsLog"));
}

bool frmMain::_ToolsOptions_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsOptions"));
}

bool frmMain::_ToolsChangePassword_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsChangePassword"));
}

bool frmMain::_ToolsSendSlackMessage_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsSendSlackMessage"));
}

bool frmMain::_ToolsUpdateProgram_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsUpdateProgram"));
}

bool frmMain::_ToolsResetEventQualityCache_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsResetEventQualityCache"));
}

bool frmMain::_ToolsCheckDatabase_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsCheckDatabase"));
}

bool frmMain::_ToolsRepairDatabase_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsRepairDatabase"));
}

bool frmMain::_ToolsInitViews_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsInitViews"));
}

bool frmMain::_ToolsInitProcedures_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsInitProcedures"));
}

bool frmMain::_ToolsFixEventsDayofCamp_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsFixEventsDayofCamp"));
}

bool frmMain::_ToolsSlackIntegration_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsSlackIntegration"));
}

bool frmMain::_ToolsNewDatabase_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsNewDatabase"));
}

bool frmMain::_ToolsCamperView_Action() {
    return MenuPlaceholder(QStringLiteral("ToolsCamperView"));
}

bool frmMain::_HelpAbout_Action() {
    return MenuPlaceholder(QStringLiteral("HelpAbout"));
}

bool frmMain::_HelpCheckForUpdates_Action() {
    return MenuPlaceholder(QStringLiteral("HelpCheckForUpdates"));
}
