#include "app/App_gui.h"

#include "app/Data.h"
#include "app/Data_Calendar.h"
#include "app/Data_Connect.h"
#include "app/FileTypes.h"
#include "app/frmDBConnect.h"
#include "app/frmDBNew.h"
#include "events/Events.h"
#include "log/Debug_gui.h"
#include "log/Log.h"
#include "log/StackCleaner.h"
#include "options/Globals.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "platform/Clock.h"
#include "platform/WidgetUi.h"
#include "schema/BackupRestore.h"
#include "users/StartScreens_gui.h"
#include "util/Util5.h"

#include <QWidget>

namespace App {

namespace {

constexpr qint64 kProgramStartCode = 10101;

void StartUpSteps() {
    // The day log's start line; the log itself was opened by the caller.
    Log::LogItem(0, kProgramStartCode, QStringLiteral(" "), 0, QString());
    Data::UpdatesChecked = Clock::Now();
    Globals::ReadIni();
    Globals::ReadGeometryIni();
    if (Data::ShowDebugInfo) Debug::ShowWindow();
    if (Data::ShowDebugLog) Log::OpenDebugLog();
    BackupRestore::InitDBInfo();
    Data::db = std::make_unique<MySQL::Connection>();
    if (Data::FirstTimeRun) frmDBConnect::ShowModal();
    if (!Data::ConnectToData()) {
        frmDBConnect::ShowModal();
        if (!Data::ConnectToData())
            Util5::MessageBox(1, QStringLiteral("Database is not connected."),
                              QStringLiteral("Click Database, then Select/Connect to connect an existing database."),
                              QStringLiteral("OK"));
        Globals::Logout();
    }
    // Without a database there is no calendar to hold the range to; asking for it would only add a database error.
    if (Data::DatabaseConnected) Data::SetDays(Data::DayBegin, Data::DayEnd, true);
    Random::Seed(quint64(Clock::Now().toMSecsSinceEpoch()));
    Events::PeriodNameCache.clear();
    if (!Data::AutologinUsername.isEmpty())
        Globals::LoginUser(Globals::kAutomaticLogin, Data::AutologinUsername, QString());
    if (Data::CurUser == 0) Globals::ShowLogin(true);
    if (Data::ShowOutOfCamp) StartScreens::Show(StartScreens::CheckIn);
    AppStarted = true;
}

}  // namespace

bool Event_Open() {
    Debug::InstallWindow();
    Globals::InstallLoginWindows();
    FileTypes::Init();
    StartScreens::SetOpener(StartScreens::NewDatabase, [] {
        frmDBNew* w = frmDBNew::Instance();
        w->show();
        w->raise();
        w->activateWindow();
    });
    if (!Log::OpenLog()) return false;
    try {
        StartUpSteps();
    } catch (...) {
        StackCleaner::ReportUnhandledException();
    }
    return true;
}

void Event_Close() {
    if (!AppStarted) return;
    Globals::WriteGeometryIni();
    Globals::WriteIni(true);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vellinor"));
    setApplicationVersion(QStringLiteral(VELLINOR_VERSION));
}

Application::~Application() = default;

int Application::Run() {
    Ui::InstallWidgets();
    StackCleaner::InstallTerminateHandler();
    // Windows closing inside start-up's nested loops (connection, login) must not end the program.
    setQuitOnLastWindowClosed(false);
    if (!Event_Open()) return 0;
    int code = 0;
    // With nothing left open after start-up (login window quit or cancelled) there is nothing to wait for.
    bool anyOpen = false;
    for (QWidget* w : topLevelWidgets())
        if (w->isVisible()) anyOpen = true;
    if (anyOpen) {
        setQuitOnLastWindowClosed(true);
        code = exec();
    }
    Event_Close();
    Log::CloseLog();
    return code;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A failing crash box leaves the event unhandled; the fault itself has been reported as far as possible.
        return StackCleaner::ReportUnhandledException();
    }
}

}  // namespace App
