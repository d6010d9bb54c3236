/*
 * Drives the new-database window through its OK button against a test database and checks the
 * connection list, the session and the windows that follow. The fixture leaves each test with a
 * connected entry "Old" at index 1 and a window already filled in for "Summer", so a test changes
 * just the field it is about. Answers to message boxes are queued before the click that opens
 * them, because the boxes are answered while the click runs. The connection list and the session
 * are global, so TearDown has to put them back.
 */
#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/frmDBNew.h"
#include "mainwindow/frmMain.h"
#include "options/Globals_Login.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"
#include "support/EndWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

class DBNewTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A return inside the base SetUp leaves just the base, so a skip or a fatal failure there
        // has to be checked again here.
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();  // start-up builds the column schema before any window opens
        // Setting the administrator's password ends in a login and the start screen.
        StartScreens::InstallOpener();
        frmLogin::InstallOpener();
        frmMain::InstallOpener();  // the login at the end opens the main window
        // With all entries emptied and 1 taken by "Old", the new connection lands at index 2,
        // which the tests rely on.
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnection[1] =
            App::StoreConnection({QStringLiteral("Old"), QStringLiteral("old.example"), QStringLiteral("3306"),
                                  QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("db")});
        App::DatabaseConnectionIndex = 1;
        // Set by hand so that a test can see whether the window touched the connection: a
        // cancelled or incomplete attempt leaves it true, a failed one turns it false.
        Data::DatabaseConnected = true;
        const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
        // The CA file is not among the six values of a stored entry, so it is set beside the list.
        App::DatabaseCAFile = s.caFile;
        w = frmDBNew::Instance();
        WindowDriver window(w);
        TypeConnection(window, QStringLiteral("Summer"));
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(w.data());
        Globals::Logout();
        Data::DatabaseConnected = false;
        ForgetConnections();
        DbTest::TearDown();
    }
    // Becomes null by itself if the window is deleted during a test.
    QPointer<frmDBNew> w;
};

}  // namespace

TEST_F(DBNewTest, BuildsTheDatabaseAndTheAdministratorSetsAPasswordInTheUsersWindow) {
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    ui.ExpectBox(1, QStringLiteral("Database initialization complete.  Please set a password on the Admin account."));
    // The whole chain runs inside this click: both boxes are answered and the users window is open
    // when it returns.
    WindowDriver(w).click("cmdOK");

    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(App::ConnectionName(App::DatabaseConnection[2]), "Summer");
    EXPECT_TRUE(Data::DatabaseConnected);
    const qint64 adminID = Data::Session.CurUser;
    EXPECT_GT(adminID, 0);
    EXPECT_TRUE(Data::Session.PrivAdmin);

    // The users window shows the Admin row, ready for its first password.
    QPointer<frmUsers> users = frmUsers::Instance();
    // Fatal on failure, because the next lines dereference the pointer.
    ASSERT_TRUE(users && users->isVisible());
    EXPECT_EQ(users->TestProbe().UserID, adminID);
    EXPECT_EQ(users->txtUsername->text(), "Admin");
    EXPECT_EQ(users->focusWidget(), users->txtNewPassword);

    // It stays open until the Admin account has a password.
    WindowDriver usersWindow(users);
    ui.ExpectBox(1, QStringLiteral("The Admin account needs a password."));
    usersWindow.click("cmdCancel");
    EXPECT_TRUE(users && users->isVisible());

    usersWindow.type("txtNewPassword", QStringLiteral("s3cret"));
    usersWindow.type("txtVerifyPassword", QStringLiteral("s3cret"));
    usersWindow.click("cmdOK");
    // The window may be hidden or already deleted, so the pointer is tested before it is used.
    EXPECT_TRUE(!users || !users->isVisible());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM user WHERE UserID=? AND PwdMethod=3"), {adminID}), 1);

    // The rights given without a password end with the window; the administrator logs in like anybody else.
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(Data::Session.PrivAdmin);
    QPointer<frmLogin> login = frmLogin::Instance();
    EXPECT_TRUE(login && login->isVisible());
    // Logging in with the typed password shows that the stored one matches it.
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, QStringLiteral("Admin"), QStringLiteral("s3cret")),
              Globals::kLoginDone);
    EXPECT_EQ(Data::Session.CurUser, adminID);
    TestSupport::DeleteDroppingEdits(login.data());
    // Deletions posted with deleteLater wait for an event loop, and none runs here, so they are
    // carried out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two boxes from the initialization and one from the refused Cancel; the login added none.
    EXPECT_EQ(ui.Boxes().size(), 3);
}

TEST_F(DBNewTest, EnterOnTheQuestionMeansCancel) {
    ScriptedUi ui;
    // "Cancel" is the third button, beside "Initialize Data", and the one Return presses.
    ui.ExpectBox(3, QStringLiteral("Are you sure?"));
    WindowDriver(w).click("cmdOK");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].caption1, "Initialize Data");
    EXPECT_EQ(ui.Boxes()[0].caption2, "");
    EXPECT_EQ(ui.Boxes()[0].caption3, "Cancel");
    EXPECT_EQ(ui.Boxes()[0].defaultButton, 3);
    // The question comes before anything is stored, so the old entry stays selected and slot 2
    // stays empty.
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_TRUE(App::DatabaseConnection[2].isEmpty());
    EXPECT_TRUE(Data::DatabaseConnected);
}

TEST_F(DBNewTest, AFailedConnectionKeepsTheEntryAndTheWindow) {
    WindowDriver(w).type("txtPassword", QStringLiteral("wrong"));
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    // The expected text stops after "on ", which leaves the rest of the message open.
    ui.ExpectBox(1, QStringLiteral("Unable to connect to database ") + dbName + QStringLiteral(" on "));
    WindowDriver(w).click("cmdOK");
    // The entry is stored and selected although the connection fails, so the user can correct it
    // instead of typing it again.
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(App::ConnectionName(App::DatabaseConnection[2]), "Summer");
    EXPECT_FALSE(Data::DatabaseConnected);
    EXPECT_EQ(w->result(), 0);
    // The password that was tried must not show up in the error's details.
    EXPECT_FALSE(ui.Boxes().last().explanation.contains(QStringLiteral("wrong")));
}

TEST_F(DBNewTest, AnEmptyFieldOnlyAsksForIt) {
    WindowDriver(w).type("txtDBName", QString());
    ScriptedUi ui;
    // No "Are you sure?" is queued: the check for missing fields comes before the question.
    ui.ExpectBox(1, QStringLiteral("Required data is missing."));
    WindowDriver(w).click("cmdOK");
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_TRUE(Data::DatabaseConnected);
}
