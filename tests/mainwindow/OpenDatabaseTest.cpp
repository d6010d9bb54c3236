// Opening a database from the main window, the user line, the level slider, the active days, and logins that
// open the main window.
#include "mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "data/Data_Records.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "eventeditor/frmEvent.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Login_gui.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "app/ConnectSchedule_gui.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>

#include <optional>

namespace {

// A screen viewer or result list as the result windows build them: the controls the main window reaches.
struct ResultWindow {
    explicit ResultWindow(const QString& name) : window(new QWidget()) {
        window->setObjectName(name);
        label = new QLabel(QStringLiteral("Automatic Refresh"), window);
        label->setObjectName("lblAutoRefresh");
        autoRefresh = new SwitchButton(window);
        autoRefresh->setObjectName("swAutoRefresh");
        autoRefresh->SetValue(true);
        QObject::connect(autoRefresh, &SwitchButton::Action, [this] { ++switchActions; });
        for (const char* button : {"cmdRefresh", "cmdDays", "cmdPrint", "cmdClose"}) {
            auto* b = new QPushButton(QString::fromLatin1(button), window);
            b->setObjectName(button);
        }
        window->show();
    }
    ~ResultWindow() { TestSupport::DeleteDroppingEdits(window.data()); }
    bool Enabled(const char* name) const { return window->findChild<QWidget*>(name)->isEnabled(); }

    QPointer<QWidget> window;
    QLabel* label = nullptr;
    SwitchButton* autoRefresh = nullptr;
    int switchActions = 0;
};

class OpenDatabase : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartScreens::InstallOpener();
        frmLogin::InstallOpener();
        Data::InstallScheduleConnector();  // the menu connects through the program's connector
        Globals::ForgetLogin();
    }
    void TearDown() override {
        Globals::ForgetLogin();
        MainWindowTest::TearDown();
    }
    qint64 AddUser(const QString& name, const QString& fullname, const QString& password, bool print) {
        const qint64 id = Data::AllocItem(RecordCode::User);
        Exec(
            "UPDATE user SET Username=?, Fullname=?, PwdMethod=3, Pwd=?, Enabled=1, PrintPriv=?, UpdatePriv=1 "
            "WHERE UserID=?",
            {name, fullname, Util4::HashPassword(3, password, name), print ? 1 : 0, id});
        return id;
    }
    QString Where() const { return " (" + dbName + " on " + TestDb::ProgramConnection()->Settings().host + ")"; }
};

}  // namespace

TEST_F(OpenDatabase, TheUserLineNamesTheUserTheDatabaseAndTheHost) {
    Open();
    struct Case {
        const char* what;
        qint64 user;
        QString line;
    };
    const Case cases[] = {
        {"the administrator", season.admin, "Database Administrator logged in to Test Season" + Where()},
        {"a user without a row", season.admin + 5000, "(Unknown) logged in to Test Season" + Where()},
        {"nobody", 0, "Not logged in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::Session.CurUser = c.user;
        w->ShowUserInfo();
        EXPECT_EQ(form->text("lblStatus"), c.line);
    }
    Exec("DELETE FROM db WHERE ParamName='DatabaseTitle'");
    Data::Session.CurUser = season.admin;
    w->ShowUserInfo();
    EXPECT_EQ(form->text("lblStatus"),
              "Database Administrator logged in to ERROR: Database parameter 'DatabaseTitle' not found" + Where());
}

// A logout that is no menu command of this window (another schedule connected in Select Schedule, a logout from
// another window) says so in the user line at once: while the login window waits it names nobody, rather than the
// user of before beside the newly connected schedule's title.
TEST_F(OpenDatabase, TheUserLineNamesNobodyAfterALogout) {
    Open();
    EXPECT_EQ(form->text("lblStatus"), "Database Administrator logged in to Test Season" + Where());
    Globals::Logout();
    EXPECT_EQ(form->text("lblStatus"), "Not logged in");
}

TEST_F(OpenDatabase, TheLevelSliderNamesTheChosenLevel) {
    Open();
    w->tabSelector->SetValue(1);
    const qint64 drawn = w->Grid->Backdrop().cacheKey();
    for (const auto& [level, word] : {std::pair{2, "Assist"}, std::pair{3, "Trainee"}, std::pair{1, "Lead"}}) {
        w->slLevel->setValue(level);
        EXPECT_EQ(w->slLevel->toolTip(), QString("Schedule with Bunk ") + word);
        EXPECT_EQ(w->GetLevel(level), word);
    }
    EXPECT_EQ(w->GetLevel(0), "Lead");
    EXPECT_EQ(w->GetLevel(4), "");
    // Moving the slider does not redraw the grid.
    EXPECT_EQ(w->Grid->Backdrop().cacheKey(), drawn);
}

TEST_F(OpenDatabase, AnotherDatabaseClearsTheTabsFreezesResultWindowsAndLogsInAgain) {
    const qint64 ann = AddUser("Ann", "Ann Archer", "secret", true);
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    Globals::RememberLogin("Ann", "secret");
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    Show(RecordCode::Person, season.counselor[0]);
    ResultWindow viewer("frmViewer");
    ResultWindow errors("frmErrors");
    // The camp's words change with the database.
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWord", "Cabin"));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Cabins"));
    EXPECT_TRUE(Data::SetDatabaseParam("StktLevel1Word", "Head"));

    ScriptedUi ui;
    int connectionDialogs = 0;
    // OK on the chosen connection (Cancel keeps the open schedule).
    ui.ExpectModal([&connectionDialogs](QDialog& d) {
        connectionDialogs += d.objectName() == "frmDBConnect";
        return int(QDialog::Accepted);
    });
    w->OpenDatabase();

    // Connected again at once: one connection dialog, no login window (the remembered login logged Ann in).
    EXPECT_EQ(connectionDialogs, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->tabMain->Buttons().isEmpty());
    EXPECT_EQ(w->TestProbe().GridItemType, 0);
    EXPECT_EQ(w->TestProbe().GridRecordID, 0);
    EXPECT_EQ(form->text("lblStatus"), "Ann Archer logged in to Test Season" + Where());
    EXPECT_EQ(w->tabSelector->Caption(0), "Cabins");
    EXPECT_EQ(w->cmdBunk->toolTip(), "Schedule with Cabin");
    EXPECT_EQ(w->slLevel->toolTip(), "Schedule with Cabin Head");
    // Set only when the window opened.
    EXPECT_EQ(w->cmdLiveBunkActSum->toolTip(), "Bunk Activity Summary");
    EXPECT_EQ(w->cbxSelectBunk->count(), season.bunk.size());
    EXPECT_EQ(w->cbxSelectBunk->currentIndex(), -1);
    // Ann may not see the medical button nor choose any days.
    EXPECT_FALSE(form->isVisible("tbMedical"));
    EXPECT_FALSE(form->isVisible("tbWeeks"));

    // The result windows keep their pages but cannot run their reports again.
    for (const ResultWindow* r : {&viewer, &errors}) {
        SCOPED_TRACE(r->window->objectName().toStdString());
        EXPECT_EQ(r->label->text(), "");
        EXPECT_FALSE(r->autoRefresh->Value());
        EXPECT_FALSE(r->autoRefresh->isEnabled());
        EXPECT_EQ(r->switchActions, 1);
        EXPECT_FALSE(r->Enabled("cmdRefresh"));
        EXPECT_FALSE(r->Enabled("cmdDays"));
        EXPECT_TRUE(r->Enabled("cmdClose"));
    }
    EXPECT_FALSE(viewer.Enabled("cmdPrint"));
    EXPECT_TRUE(errors.Enabled("cmdPrint"));
}

// Cancel in Select Schedule asks for nothing: the schedule, the login and the user line stay.
// The same when the connection dialog was confirmed but a window's save question was cancelled: the user stays.
// Either way the tabs, the shown grid and the result windows are as they were.
TEST_F(OpenDatabase, CancelKeepsTheScheduleTheLoginAndTheTabs) {
    const qint64 admin = Data::Session.CurUser;
    frmEvent::InstallOpener();
    const auto restore = qScopeGuard([] { Events::SetEventEditorOpener({}); });
    Open();
    for (bool atTheQuestion : {false, true}) {
        SCOPED_TRACE(atTheQuestion ? "Cancel at a window's save question" : "Cancel in the connection dialog");
        Show(RecordCode::Bunk, season.bunk[0]);
        Show(RecordCode::Person, season.counselor[0]);
        const QStringList tabs = Captions();
        ASSERT_EQ(tabs.size(), 2);
        const QString line = form->text("lblStatus");
        ResultWindow viewer("frmViewer");
        ResultWindow errors("frmErrors");
        QPointer<frmEvent> editor;
        if (atTheQuestion) {
            Events::EditEvent(season.BunkEvent(0, 1, 0));
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* e = dynamic_cast<frmEvent*>(top); e && e->isVisible()) editor = e;
            ASSERT_TRUE(editor);
            editor->tabEvent->SetValue(frmEvent::PageEvent);
            WindowDriver(editor).check("chHidden");
        }
        ScriptedUi ui;
        QStringList modals;
        ui.ExpectModal([&modals, atTheQuestion](QDialog& d) {
            modals << d.objectName();
            return int(atTheQuestion ? QDialog::Accepted : QDialog::Rejected);
        });
        if (atTheQuestion) ui.ExpectBox(Util5::Button::Third, "Do you want to save this Event?");
        w->OpenDatabase();
        EXPECT_EQ(modals, QStringList({"frmDBConnect"}));
        EXPECT_EQ(ui.Boxes().size(), atTheQuestion ? 1 : 0) << ui.Messages().join('\n').toStdString();
        EXPECT_TRUE(Data::DatabaseConnected);
        EXPECT_EQ(Data::Session.CurUser, admin);
        EXPECT_EQ(form->text("lblStatus"), line);
        EXPECT_EQ(Captions(), tabs);
        EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Person);
        EXPECT_EQ(w->TestProbe().GridRecordID, season.counselor[0]);
        for (const ResultWindow* r : {&viewer, &errors}) {
            SCOPED_TRACE(r->window->objectName().toStdString());
            EXPECT_EQ(r->label->text(), "Automatic Refresh");
            EXPECT_TRUE(r->autoRefresh->Value());
            EXPECT_TRUE(r->autoRefresh->isEnabled());
            EXPECT_EQ(r->switchActions, 0);
            for (const char* button : {"cmdRefresh", "cmdDays", "cmdPrint"}) EXPECT_TRUE(r->Enabled(button)) << button;
        }
        TestSupport::DeleteDroppingEdits(editor.data());
    }
}

// A regrouping under way is asked about before a logout, another schedule and the program's end: Cancel keeps
// the run and the login, and nothing else is shown; Wait lets the run store its groups before the logout.
TEST_F(OpenDatabase, ARegroupingUnderWayIsAskedAboutBeforeItCouldBeDropped) {
    const qint64 admin = Data::Session.CurUser;
    Open();
    ScriptedUi ui;
    std::optional<Events::AutoGroupOutcome::End> end;
    Events::AutoGroupAll([&end](const Events::AutoGroupOutcome& o) { end = o.end; });
    const QString asked = "Auto-Group all Events is still running.";
    ui.ExpectBox(Util5::Button::Third, asked);
    w->_FileLogin_Action();
    ui.ExpectBox(Util5::Button::Third, asked);
    w->_DatabaseSelectConnect_Action();
    ui.ExpectBox(Util5::Button::Third, asked);
    // Nothing lets the run go on until the user answers the next question (no event loop runs in between).
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui.Boxes().size(), 3);
    EXPECT_TRUE(Events::AutoGroupAllRunning());
    EXPECT_EQ(Data::Session.CurUser, admin);

    ui.ExpectBox(Util5::Button::First, asked);
    w->_FileLogin_Action();
    EXPECT_EQ(end, Events::AutoGroupOutcome::End::Stored);
    EXPECT_GT(Count("SELECT COUNT(*) FROM egroup"), 0);
    EXPECT_EQ(Data::Session.CurUser, 0);
    if (auto* login = frmLogin::Existing()) delete login;
}

// File > Login shows the login window on its own; the user who logs in there gets the user line and the medical
// button back without a restart.
TEST_F(OpenDatabase, ALoginAfterFileLoginShowsTheUserLineAndTheButtonsOfTheRights) {
    const qint64 ann = AddUser("Ann", "Ann Archer", "secret", true);
    Open();
    ScriptedUi ui;
    w->_FileLogin_Action();
    EXPECT_EQ(Data::Session.CurUser, 0);
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    Settle();
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_EQ(form->text("lblStatus"), "Ann Archer logged in to Test Season" + Where());
    EXPECT_FALSE(form->isVisible("tbMedical"));
    Exec("UPDATE user SET MedicalPriv=1 WHERE UserID=?", {ann});
    w->_FileLogin_Action();
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    Settle();
    EXPECT_TRUE(form->isVisible("tbMedical"));
    EXPECT_EQ(form->text("lblStatus"), "Ann Archer logged in to Test Season" + Where());
    if (auto* login = frmLogin::Existing()) delete login;
}

TEST_F(OpenDatabase, AConnectionThatFailsTwiceIsReportedOnceAndTheLoginFollows) {
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
    App::DatabaseConnection[2] = App::StoreConnection({"Broken", s.host, "1", s.user, s.password, s.database});
    App::DatabaseConnectionIndex = 2;

    ScriptedUi ui;
    ui.AnswerAll("Unable to connect", 1);
    QStringList modals;
    for (int i = 0; i < 3; ++i)
        ui.ExpectModal([&modals, i](QDialog& d) {
            modals << d.objectName();
            return int(i == 0 ? QDialog::Accepted : QDialog::Rejected);
        });
    ui.ExpectBox(1, "Database is not connected.");
    w->OpenDatabase();

    EXPECT_EQ(modals, QStringList({"frmDBConnect", "frmDBConnect", "frmLogin"}));
    const QStringList notConnected = ui.Messages().filter("Database is not connected.");
    ASSERT_EQ(notConnected.size(), 1) << ui.Messages().join('\n').toStdString();
    for (const Ui::MessageBoxRequest& box : ui.Boxes()) {
        if (box.message != "Database is not connected.") continue;
        EXPECT_EQ(box.icon, 1);
        EXPECT_EQ(box.explanation,
                  "Click Database, then Select/Connect to connect an existing database.  Or click File then Restore "
                  "to restore from a backup.");
    }
    EXPECT_FALSE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_EQ(form->text("lblStatus"), "Not logged in");
    EXPECT_TRUE(w->tabMain->Buttons().isEmpty());
    EXPECT_EQ(w->cbxSelectBunk->count(), 0);
}

TEST_F(OpenDatabase, ChoosingTheActiveDaysRefillsTheBunksAndStartsTheGridAtItsFirstColumn) {
    Open();
    w->scrGrid->setValue(3);
    w->cbxSelectBunk->clear();
    const qint64 drawn = w->Grid->Backdrop().cacheKey();

    // The day-range dialog, even cancelled, still refills and redraws.
    {
        int asked = 0;
        ScriptedUi ui;
        ui.ExpectModal([&asked](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmSetDays");
            ++asked;
            return int(QDialog::Rejected);
        });
        form->click("tbWeeks");
        EXPECT_EQ(asked, 1);
    }
    EXPECT_EQ(w->cbxSelectBunk->count(), season.bunk.size());
    EXPECT_EQ(w->cbxSelectBunk->currentIndex(), -1);
    EXPECT_EQ(w->scrGrid->value(), 0);
    EXPECT_NE(w->Grid->Backdrop().cacheKey(), drawn);

    // The weeks label opens the same choice; here the chosen days hold only one bunk's session.
    const qint64 late = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET DayBegin=5, DayEnd=6 WHERE SessionID=?", {late});
    Exec("UPDATE bunksession SET SessionID=? WHERE BunkID=?", {late, season.bunk[2]});
    int dialogs = 0;
    {
        ScriptedUi ui;
        ui.ExpectModal([&dialogs](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmSetDays");
            ++dialogs;
            Data::SetDays(0, 2, false);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->lblWeeks, Qt::LeftButton);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form->rows("cbxSelectBunk"), QStringList({BunkName(0), BunkName(1), BunkName(3)}));
}

TEST_F(OpenDatabase, ALoginOpensTheMainWindowAndALaterLoginSetsItsOutputToggles) {
    const qint64 bob = AddUser("Bob", "Bob Baker", "pw", false);
    Globals::Logout();
    ASSERT_EQ(frmMain::Existing(), nullptr);
    const qint64 ann = AddUser("Ann", "Ann Archer", "secret", true);
    {
        ScriptedUi ui;
        ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret"), Globals::kLoginDone);
    }
    w = frmMain::Existing();
    ASSERT_NE(w, nullptr);
    form.emplace(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Data::Session.AppInitComplete);
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(w->tbPrinter->isEnabled());
    EXPECT_TRUE(w->tbText->isEnabled());

    // A user without the print privilege logs in while the window is open: the toolbar follows at once.
    Data::Session.PrintTo = 1;
    w->Event_Activate();
    ASSERT_TRUE(w->tbPrinter->Value());
    ASSERT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Bob", "pw"), Globals::kLoginDone);
    EXPECT_EQ(Data::Session.CurUser, bob);
    EXPECT_EQ(frmMain::Existing(), w);
    EXPECT_EQ(Data::Session.PrintTo, 2);
    EXPECT_TRUE(w->tbScreen->Value());
    EXPECT_FALSE(w->tbPrinter->Value());
    EXPECT_FALSE(w->tbPrinter->isEnabled());
    EXPECT_FALSE(w->tbText->isEnabled());
    EXPECT_TRUE(w->tbCSV->isEnabled());
}
