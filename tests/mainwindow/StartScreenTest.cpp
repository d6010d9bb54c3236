// The main window as a first run reaches it: a new database, the Admin password, the login, with automatic
// quitting on as the program runs.
#include "mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/App_gui.h"
#include "data/Data_Records.h"
#include "app/frmDBNew.h"
#include "options/Globals_Login_gui.h"
#include "platform/PagePanel.h"
#include "schema/BackupRestore.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Walks a first run from blank connection settings to the open main window and out again. SetUp
// blanks the program's shared connection state, installs the window openers and puts counters in
// place of both ways of quitting. The test then drives the database, password and login windows in
// turn, each step building on the one before, with Settle between them before the next window is
// looked up. TearDown resets the shared state.
class FirstRunMain : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked again here.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetMainWindowState();
        BackupRestore::InitDBInfo();
        StartScreens::InstallOpener();
        frmLogin::InstallOpener();
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        TestDb::ProgramConnection().reset();
        Data::DatabaseConnected = false;
        // Both handlers capture this fixture, so TearDown has to take them out before it is
        // destroyed.
        App::SetAutomaticQuit(true, [this] { ++quits; });
        StartScreens::SetQuitter([this] { ++mainQuits; });
    }
    void TearDown() override {
        App::SetAutomaticQuit(false);
        CloseAllWindows();
        StartScreens::SetQuitter({});
        Globals::Logout();
        Data::DatabaseConnected = false;
        ResetMainWindowState();
        ForgetConnections();
        DbTest::TearDown();
    }
    int quits = 0;
    int mainQuits = 0;
};

}  // namespace

TEST_F(FirstRunMain, TheAdminsFirstLoginOpensTheMainWindow) {
    App::DatabaseCAFile = TestDb::Settings(dbName).caFile;
    QPointer<frmDBNew> dbNew = frmDBNew::Instance();
    dbNew->show();
    WindowDriver window(dbNew);
    TypeConnection(window, QStringLiteral("Local"));

    ScriptedUi ui;
    // The two boxes are scripted before the click because OK raises them while it is being
    // handled.
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    ui.ExpectBox(1, QStringLiteral("Database initialization complete."));
    window.click("cmdOK");
    Settle();
    QPointer<frmUsers> users = frmUsers::Instance();
    ASSERT_TRUE(users && users->isVisible());
    QTest::keyClicks(users->txtNewPassword, QStringLiteral("Mess Hall 7"));
    QTest::keyClicks(users->txtVerifyPassword, QStringLiteral("Mess Hall 7"));
    QTest::mouseClick(users->cmdOK, Qt::LeftButton);
    Settle();
    QPointer<frmLogin> login = frmLogin::Instance();
    ASSERT_TRUE(login && login->isVisible());
    // Up to here only the login is showing; the main window must not exist before the Admin has
    // logged in.
    EXPECT_EQ(frmMain::Existing(), nullptr);

    QTest::keyClicks(login->Username, QStringLiteral("Admin"));
    QTest::keyClicks(login->Password, QStringLiteral("Mess Hall 7"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    Settle();
    // Two boxes are the two scripted above, so a third means an unexpected message, and its text
    // is printed.
    EXPECT_EQ(ui.Boxes().size(), 2) << ui.Messages().join('\n').toStdString();
    // One window has given way to the next three times without the automatic quit firing.
    EXPECT_EQ(quits, 0);

    // The start screen is the real main window, opened for the new database and its Admin.
    QPointer<frmMain> main = frmMain::Existing();
    ASSERT_TRUE(main && main->isVisible());
    EXPECT_TRUE(Data::Session.AppInitComplete);
    WindowDriver form(main);
    EXPECT_EQ(form.text("lblStatus"), "Database Administrator logged in to " +
                                          Data::GetDatabaseParam("DatabaseTitle", QString()) + " (" + dbName + " on " +
                                          TestDb::ProgramConnection()->Settings().host + ")");
    EXPECT_EQ(main->tabSelector->Caption(0), Data::Days.BunkWordPlural);
    EXPECT_TRUE(main->tabMain->Buttons().isEmpty());

    // Closing it ends the program.
    main->close();
    Settle();
    // Closing must reach each handler exactly once: a count of 2 would fail just as 0 does.
    EXPECT_EQ(mainQuits, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(frmMain::Existing(), nullptr);
}
