// The first run as the program runs it, with automatic quitting on: from a new database to the first login.
#include "app/App.h"
#include "app/App_gui.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/frmDBNew.h"
#include "mainwindow/frmMain.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// Lets deferred work (automatic quitting's check, deferred deletes) run as the event loop would.
void Settle() {
    // One round is not enough, because handling an event can post another or schedule another
    // delete. Deferred deletes are sent by name, since processEvents may leave them waiting when
    // no event loop is running.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void CloseAllWindows() {
    // Hiding instead of closing keeps the windows' close handlers, and any question they ask, out
    // of the clean-up. deleteLater keeps the pointers in the list valid for the whole loop, even
    // where one window owns another.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->hide();
        w->deleteLater();
    }
    Settle();
}

class FirstRunTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be looked up here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        StartScreens::InstallOpener();
        frmLogin::InstallOpener();
        frmMain::InstallOpener();
        // The saved connections and the index are program-wide and survive from one test to the
        // next, so they are emptied to make the run a first one.
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        // A first run: nothing is connected yet.
        TestDb::ProgramConnection().reset();
        Data::DatabaseConnected = false;
        // The callback counts a quit instead of ending the test process. It holds this fixture's
        // pointer, so TearDown has to take it out before the fixture is gone.
        App::SetAutomaticQuit(true, [this] { ++quits; });
    }
    void TearDown() override {
        // Automatic quitting goes off first, so that the windows disappearing in the next step are
        // not taken for the user closing the last one.
        App::SetAutomaticQuit(false);
        CloseAllWindows();
        Globals::Logout();
        Data::DatabaseConnected = false;
        ForgetConnections();
        DbTest::TearDown();
    }
    int quits = 0;
};

}  // namespace

// Walks through three windows in turn: new database, Admin password, login. The quit count is
// checked after each handover, because there the old window goes and the next has to be up before
// automatic quitting looks.
TEST_F(FirstRunTest, NewDatabaseThenThePasswordThenTheLoginWithoutARepeatedBoxOrAQuit) {
    const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
    App::DatabaseCAFile = s.caFile;
    // The QPointer turns null when the window is deleted, so the later check accepts a window that
    // was hidden as well as one that was destroyed.
    QPointer<frmDBNew> dbNew = frmDBNew::Instance();
    dbNew->show();
    WindowDriver window(dbNew);
    TypeConnection(window, QStringLiteral("Local"));

    ScriptedUi ui;
    // The answers are lined up before the click that raises the boxes, because a modal box would
    // otherwise wait for a user.
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    ui.ExpectBox(1, QStringLiteral("Database initialization complete."));
    window.click("cmdOK");
    Settle();
    EXPECT_FALSE(dbNew && dbNew->isVisible());
    // Instance() can make a new window when there is none, so a pointer alone proves nothing;
    // being visible shows that the program opened it.
    QPointer<frmUsers> users = frmUsers::Instance();
    ASSERT_TRUE(users && users->isVisible());
    EXPECT_EQ(quits, 0);

    // The same text goes into both fields here and is typed again at the login below, so the three
    // places must change together.
    QTest::keyClicks(users->txtNewPassword, QStringLiteral("Mess Hall 7"));
    QTest::keyClicks(users->txtVerifyPassword, QStringLiteral("Mess Hall 7"));
    QTest::mouseClick(users->cmdOK, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(users && users->isVisible());
    QPointer<frmLogin> login = frmLogin::Instance();
    ASSERT_TRUE(login && login->isVisible());
    EXPECT_EQ(quits, 0);

    QTest::keyClicks(login->Username, QStringLiteral("Admin"));
    QTest::keyClicks(login->Password, QStringLiteral("Mess Hall 7"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    Settle();
    EXPECT_GT(Data::Session.CurUser, 0);
    EXPECT_TRUE(Data::Session.PrivAdmin);
    EXPECT_FALSE(login && login->isVisible());
    EXPECT_EQ(quits, 0);
    // The scripted boxes are counted over the whole walk: the two from creating the database are
    // the total, so a third from the password or login step would fail here.
    EXPECT_EQ(ui.Boxes().size(), 2) << ui.Messages().join('\n').toStdString();

    // The start screen is the program's window now: closing it ends the program.
    QWidget* start = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) start = w;
    ASSERT_NE(start, nullptr);
    start->close();
    Settle();
    EXPECT_EQ(quits, 1);
}

// The program's last window closes while a users window still waits for a password. That window
// turns the quit down, which must lead to one message and no quit.
TEST_F(FirstRunTest, AWindowThatRefusesTheQuitIsAskedOnceAndKeepsTheProgramRunning) {
    TestDb::ProgramConnection() = TestDb::Connect(dbName);
    Data::DatabaseConnected = true;
    // The returned ID is the Admin account's. It serves both as the current user and as the
    // account whose window is opened below.
    const qint64 admin = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    Data::Session.PrivAdmin = true;
    Data::Session.PrivUpdate = true;
    Data::Session.CurUser = admin;
    // A users window that is not the program's window, as before the fix, waiting for the Admin password.
    QPointer<frmUsers> users = frmUsers::ShowUser(admin, true);
    ASSERT_TRUE(users);
    // Qt leaves a window without this attribute out when it decides whether the last one has
    // closed. Closing the plain widget therefore starts the quit although the users window is
    // still visible.
    users->setAttribute(Qt::WA_QuitOnClose, false);
    auto* main = new QWidget();
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();

    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("The Admin account needs a password."));
    main->close();
    Settle();
    // The second round gives a repeated quit attempt time to show itself. Asking again would add a
    // second box and fail the count below.
    Settle();
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(users && users->isVisible());
    EXPECT_EQ(quits, 0);
}

TEST_F(FirstRunTest, ClosingTheNewDatabaseWindowWithoutADatabaseGoesBackToTheLogin) {
    const std::pair<const char*, std::function<void(WindowDriver&)>> ways[] = {
        {"Cancel", [](WindowDriver& d) { d.click("cmdCancel"); }},
        {"Escape", [](WindowDriver& d) { d.pressEscape(); }},
        {"close box", [](WindowDriver& d) { d.window()->close(); }},
    };
    QPointer<frmLogin> login;
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        // The login window left by the round before is hidden first, so finding it visible
        // afterwards is due to this round's way of closing.
        if (login) login->hide();
        QPointer<frmDBNew> dbNew = frmDBNew::Instance();
        dbNew->show();
        WindowDriver window(dbNew);
        closeIt(window);
        Settle();
        // Hidden would not do here: the next round calls Instance() again and needs a new window,
        // not the one just closed.
        EXPECT_TRUE(dbNew.isNull());
        login = frmLogin::Instance();
        EXPECT_TRUE(login && login->isVisible());
        EXPECT_EQ(quits, 0);
    }
    ASSERT_TRUE(login);
    // Without a database the login window names none and looks nothing up.
    EXPECT_FALSE(login->DBInfo->text().contains(QStringLiteral("Login to")));
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Database is not connected."));
    QTest::keyClicks(login->Username, QStringLiteral("Admin"));
    QTest::keyClicks(login->Password, QStringLiteral("x"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Data::Session.CurUser, 0);
}

TEST_F(FirstRunTest, WithTheServerStoppedNoBoxQuotesSqlAndTheLoginNamesNoDatabase) {
    // A saved connection to a port where no server listens, and a remembered automatic login.
    App::DatabaseConnection[1] =
        App::StoreConnection({QStringLiteral("Local"), QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                              QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("vellinor")});
    App::DatabaseConnectionIndex = 1;
    Data::Session.AutologinUsername = QStringLiteral("Admin");
    // The flag is true just for writing the settings and is put back afterwards, so that start-up
    // below begins as a program not yet initialized.
    Data::Session.AppInitComplete = true;
    ASSERT_TRUE(Globals::WriteIni(false));
    Data::Session.AppInitComplete = false;
    App::SetAutomaticQuit(false);

    App::AppStarted = false;
    ScriptedUi ui;
    // Every box is answered without being named in advance; the texts are gathered and examined
    // after start-up has returned.
    ui.AnswerAll(QString(), 1);
    QString loginInfo;
    ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });  // the connection window
    // The modal handlers are used in the order given: first the connection window, then the login.
    // The cast inside relies on that order, so a new modal window in start-up needs its own
    // handler in the right place.
    ui.ExpectModal([&loginInfo](QDialog& d) {
        auto* w = static_cast<frmLogin*>(&d);
        // Both labels are joined into one string, so the emptiness check below covers the two at
        // once.
        loginInfo = w->DBInfo->text() + w->DatabaseTitle->text();
        QTest::keyClicks(w->Username, QStringLiteral("Admin"));
        QTest::keyClicks(w->Password, QStringLiteral("secret"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(App::Event_Open());
    EXPECT_TRUE(loginInfo.isEmpty()) << loginInfo.toStdString();
    for (const Ui::MessageBoxRequest& box : ui.Boxes()) {
        EXPECT_FALSE(box.message.contains(QStringLiteral("SELECT"))) << box.message.toStdString();
        EXPECT_FALSE(box.explanation.contains(QStringLiteral("SELECT"))) << box.explanation.toStdString();
    }
    // Once from start-up, once for the login attempt.
    EXPECT_EQ(ui.Messages().count(QStringLiteral("Database is not connected.")), 2)
        << ui.Messages().join('\n').toStdString();
    // The session is program-wide, so the remembered name is taken out before it can log a later
    // test in.
    Data::Session.AutologinUsername.clear();
}
