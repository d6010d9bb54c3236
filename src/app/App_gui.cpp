#include "app/App_gui.h"

#include "platform/QuitClose.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"
#include "app/Data_Connect.h"
#include "data/RecordCodes.h"
#include "app/ConnectSchedule_gui.h"
#include "app/frmDBConnect.h"
#include "app/frmDBNew.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmSession.h"
#include "config/frmDB.h"
#include "calendar/frmSetDays.h"
#include "campers/frmCamperSchedEvent.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "eventeditor/frmEvent.h"
#include "eventeditor/frmEventGroup.h"
#include "eventeditor/frmFindTime.h"
#include "eventeditor/frmJoinEvent.h"
#include "eventeditor/frmMultipleEvents.h"
#include "facilities/frmActivity.h"
#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "log/Log.h"
#include "log/StackCleaner.h"
#include "mainwindow/SignupChoice.h"
#include "mainwindow/frmMain.h"
#include "medical/frmMainMed.h"
#include "medical/frmMissingPersons.h"
#include "output/vlp_gui.h"
#include "output/frmViewer.h"
#include "output/ResultWindows_gui.h"
#include "controls/TabStrip.h"
#include "people/People_gui.h"
#include "people/frmCheckIn.h"
#include "people/frmFindStaff.h"
#include "people/frmStaff.h"
#include "people/frmStaffSelect.h"
#include "options/Globals.h"
#include "platform/Paths.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "platform/Clock.h"
#include "platform/SpellChecker.h"
#include "platform/WidgetUi.h"
#include "reports/IssueFrame.h"
#include "reports/frmReports.h"
#include "schema/BackupRestore.h"
#include "slack/frmSlackID.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace App {

namespace {

// A window that keeps the program running: a visible top-level window marked to quit on close. Menus, tooltips
// and the like are not windows a user closes.
bool IsProgramWindow(const QWidget* w) {
    if (!w->isWindow() || !w->isVisible()) return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// Automatic quitting, done here rather than by Qt: Qt's own quit asks every window to close again each time a
// window closes, so a window that refuses (and says why in a box) is asked again as soon as its box closes.
class AutomaticQuit : public QObject {
public:
    explicit AutomaticQuit(std::function<void()> quitter) : quitter_(std::move(quitter)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            Schedule();
        return false;
    }

    void Schedule() {
        if (pending_) return;
        pending_ = true;
        // After the event: a window hidden only to be shown again (or replaced by the next one) ends nothing.
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            Check();
        });
    }

    void Check() {
        if (asking_) return;
        QList<QPointer<QWidget>> others;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!IsProgramWindow(w)) continue;
            if (w->testAttribute(Qt::WA_QuitOnClose)) return;
            others << w;
        }
        // The last window that keeps the program running has closed; the helper windows go with it, each once.
        asking_ = true;
        for (const QPointer<QWidget>& w : others) {
            if (!w || !w->isVisible()) continue;
            if (!w->close()) {
                // It has said why it stays; it is the program's window now and nobody asks it again.
                w->setAttribute(Qt::WA_QuitOnClose, true);
                asking_ = false;
                return;
            }
        }
        asking_ = false;
        if (quitter_) quitter_();
    }

private:
    std::function<void()> quitter_;
    bool pending_ = false;
    bool asking_ = false;
};

QPointer<AutomaticQuit>& AutomaticQuitFilter() {
    static QPointer<AutomaticQuit> filter;
    return filter;
}

// VELLINOR_START_MARK set (the start-up benchmark): once the login window is on screen the program says so on
// standard output and closes the window, as a user closing it would, so that the program ends there.
class LoginMark : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !marked_) {
            if (auto* login = dynamic_cast<frmLogin*>(watched)) {
                marked_ = true;
                QTimer::singleShot(0, login, [login] {
                    std::fputs("Vellinor: login window shown\n", stdout);
                    std::fflush(stdout);
                    login->close();
                });
            }
        }
        return false;
    }

private:
    bool marked_ = false;
};

void StartUpSteps() {
    // The day log's start line; the log itself was opened by the caller.
    Log::LogItem(Log::Phase::Note, RecordCode::StartNote, Log::Action::Note, 0, QString());
    Data::Session.UpdatesChecked = Clock::Now();
    Globals::ReadIni();
    Globals::ReadGeometryIni();
    if (Data::Session.ShowDebugInfo) Debug::ShowWindow();
    if (Data::Session.ShowDebugLog) Log::OpenDebugLog();
    BackupRestore::InitDBInfo();
    Data::NewConnection();
    if (Data::Session.FirstTimeRun) frmDBConnect::ShowModal();
    if (!Data::ConnectToData()) {
        frmDBConnect::ShowModal();
        if (!Data::ConnectToData())
            Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database is not connected."),
                              QStringLiteral("Click Database, then Select/Connect to connect an existing database."),
                              Util5::ButtonSet::OK);
        Globals::Logout();
    }
    // Without a database there is no calendar to hold the range to; asking for it would only add a database error.
    if (Data::DatabaseConnected) Data::SetDays(Data::Days.DayBegin, Data::Days.DayEnd, true);
    Random::Seed(quint64(Clock::Now().toMSecsSinceEpoch()));
    Events::nameCache.PeriodNameCache.clear();
    if (!Data::Session.AutologinUsername.isEmpty())
        Globals::LoginUser(Globals::kAutomaticLogin, Data::Session.AutologinUsername, QString());
    if (Data::Session.CurUser == 0) Globals::ShowLogin(true);
    if (Data::Display.ShowOutOfCamp) StartScreens::Show(StartScreens::CheckIn);
    AppStarted = true;
}

}  // namespace

void SetAutomaticQuit(bool on, std::function<void()> quitter) {
    QPointer<AutomaticQuit>& filter = AutomaticQuitFilter();
    delete filter.data();
    if (!on) return;
    if (!quitter) quitter = [] { QCoreApplication::exit(0); };
    filter = new AutomaticQuit(std::move(quitter));
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void InstallWindows() {
    StartScreens::InstallOpener();
    frmLogin::InstallOpener();
    frmDBConnect::InstallOpener();
    frmDBNew::InstallOpener();
    Data::InstallScheduleConnector();
    frmCalendar::InstallOpener();
    frmSession::InstallOpener();
    frmSetDays::InstallChooser();
    frmMissingPersons::InstallOpener();
    frmDB::InstallOpener();
    frmEvent::InstallOpener();
    frmMultipleEvents::InstallOpener();
    frmJoinEvent::InstallOpener();
    frmEventGroup::InstallOpener();
    frmFindTime::InstallOpener();
    frmMainMed::InstallOpener();
    frmStaffSelect::InstallOpener();
    frmMain::InstallOpener();
    frmCheckIn::InstallOpener();
    frmFindStaff::InstallOpener();
    frmCamperSchedEvent::InstallOpener();
    People::InstallMissingPersonsOpener();
    frmReports::InstallOpener();
    frmSlackID::InstallOpener();
    vlp::InstallPrinting();
    IssueFrame::SetRowWriter(&vlp::AddItems);
    frmViewer::InstallOpener();
    InstallResultListOpeners();
    SignupChoice::Install();
}

void InstallResultListOpeners() {
    ResultWindows::SetActivityOpener([](qint64 actID) { frmActivity::OpenActivity(actID); });
    ResultWindows::SetPersonOpener([](qint64 personID) { frmStaff::OpenPerson(personID); });
    WindowDoors::SetEventEditorOpener([](qint64 eventID) { Events::EditEvent(eventID); });
    ResultWindows::SetGridTabOpener([](qint64 recordType, qint64 recordID) {
        frmMain* w = frmMain::Instance();
        w->tabMain->SetCurrentButton(w->FindTab(recordType, recordID));
    });
}

bool Event_Open() {
    Debug::InstallWindow();
    // A missing dictionary is worth one line, whatever the debug options say: the areas just stop checking.
    SpellChecker::SetNotice(&Debug::Print);
    InstallWindows();
    if (!qEnvironmentVariableIsEmpty("VELLINOR_START_MARK")) qApp->installEventFilter(new LoginMark(qApp));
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
    // A geometry file not written costs only the windows' places: it is told, and the options still go.
    if (!Globals::WriteGeometryIni())
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save the window positions file."),
                          Paths::PreferencesFolder() + QStringLiteral("/Geometry.ini"), Util5::ButtonSet::OK);
    Globals::WriteIni(true);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vellinor"));
    setApplicationVersion(QStringLiteral(VELLINOR_VERSION));
}

Application::~Application() = default;

int Application::Run() {
    Ui::InstallWidgets();
    Data::InstallDoorHooks();
    QuitClose::InstallRecordWindows();
    StackCleaner::InstallTerminateHandler();
    // Windows closing inside start-up's nested loops (connection, login) must not end the program; after
    // start-up our own automatic quitting takes over.
    setQuitOnLastWindowClosed(false);
    if (!Event_Open()) return 0;
    int code = 0;
    // With nothing left open after start-up (login window quit or cancelled) there is nothing to wait for.
    bool anyOpen = false;
    for (QWidget* w : topLevelWidgets())
        if (w->isVisible()) anyOpen = true;
    if (anyOpen) {
        SetAutomaticQuit(true);
        code = exec();
        SetAutomaticQuit(false);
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
