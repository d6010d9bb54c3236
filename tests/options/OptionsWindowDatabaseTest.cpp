/*
 * Runs the Options window against a test database to check what its database button does to the
 * connection, the current user and the privileges, and that an automatic login typed in the window
 * works at the next start. A test begins connected through connection slot 1, with a user Ann in
 * the database. Modal windows are answered by handlers queued in a ScriptedUi in the order the
 * windows are to appear. The outcome is read from Data::Session, Data::DatabaseConnected and a
 * counter that stands in for quitting.
 */
#include "options/OptionsWindowFixture.h"

#include "app/App.h"
#include "app/Data_Connect.h"
#include "app/frmDBConnect.h"
#include "options/Globals_Login_gui.h"
#include "mainwindow/frmMain.h"
#include "users/StartScreens_gui.h"
#include "users/UserFixture.h"
#include "users/frmLogin.h"
#include "util/Util5.h"

#include <QApplication>

namespace {

class OptionsDatabase : public UserTest, public OptionsWindowFixture {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before anything uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        StartOptions();
        ann = AddUser("Ann", "Ann Archer", 3, "secret");
        const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
        // The test connection goes in slot 1 because index 0 serves below as no connection chosen.
        App::DatabaseConnection[1] =
            App::StoreConnection({"Test", s.host, QString::number(s.port), s.user, s.password, s.database});
        App::DatabaseConnectionIndex = 1;
        App::DatabaseCAFile = s.caFile;
        ScriptedUi ui;
        ASSERT_TRUE(Data::ConnectToData());
        // The windows the database button opens, as start-up registers them.
        frmDBConnect::InstallOpener();
        frmLogin::InstallOpener();
        StartScreens::InstallQuitter();
        // Counts instead of ending the test program. The lambda holds this, so TearDown replaces
        // it before the fixture goes away.
        StartScreens::SetQuitter([this] { ++quits; });
        frmMain::InstallOpener();  // a login opens the main window
    }
    void TearDown() override {
        StartScreens::SetQuitter({});
        EndOptions();
        // The connection and login windows this test left open.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmDBConnect" || top->objectName() == "frmLogin") delete top;
        // The base comes last, the reverse of SetUp, so the windows are gone before it cleans up.
        UserTest::TearDown();
    }

    // Sets the ten privileges by hand after the login, whatever the account itself grants, so a
    // logout shows as a drop from 10 to 0.
    void LogInAnn() {
        ScriptedUi ui;
        Globals::LoginUser(Globals::kTypedLogin, "Ann", "secret");
        ASSERT_EQ(Data::Session.CurUser, ann);
        for (bool* p : Privileges()) *p = true;
    }
    static QList<bool*> Privileges() {
        return {&Data::Session.PrivAdmin,   &Data::Session.PrivPrint,    &Data::Session.PrivUpdate,
                &Data::Session.PrivStaff,   &Data::Session.PrivActivity, &Data::Session.PrivPermission,
                &Data::Session.PrivBanker,  &Data::Session.PrivMedical,  &Data::Session.PrivSetWeeks,
                &Data::Session.PrivMealPrep};
    }
    static int PrivilegesHeld() {
        int n = 0;
        for (bool* p : Privileges()) n += *p ? 1 : 0;
        return n;
    }
    // The connection window answers without a choice; what the test arranges for the next attempt happens here.
    static std::function<int(QDialog&)> ConnectionWindow(std::function<void()> meanwhile = {}) {
        // The lambda keeps its own copy of meanwhile, because it runs long after this function has
        // returned.
        return [meanwhile](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmDBConnect");
            if (meanwhile) meanwhile();
            return int(QDialog::Rejected);
        };
    }

    qint64 ann = 0;
    int quits = 0;
};

}  // namespace

TEST_F(OptionsDatabase, TypedAutomaticLoginLetsTheNextStartLogIn) {
    {
        ScriptedUi ui;
        Open();
        Field("Username")->setText(" Ann ");  // blanks typed around the name, as the login window allows
        Field("Password")->setText("secret");
        Click("cmdOK");
        ASSERT_TRUE(Closed());
        EXPECT_EQ(Data::Session.AutologinUsername, "Ann");
    }
    // The next start logs Ann in without a window (an unexpected modal window would fail the test).
    ScriptedUi ui;
    // Takes the login values from the file that OK wrote, as start-up does.
    Globals::ReadIni();
    Globals::LoginAtStart();
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsDatabase, LoggedInTheConnectionWindowOpensBesideAndTheUserStays) {
    LogInAnn();
    ScriptedUi ui;
    Open();
    // The reconnect finds the database Ann logged in to, so her login and privileges stay as they
    // are.
    Click("cmdDatabase");
    EXPECT_TRUE(frmDBConnect::Instance()->isVisible());
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_EQ(PrivilegesHeld(), 10);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsDatabase, AReconnectToAnotherDatabaseLogsOut) {
    LogInAnn();
    // The database is still the same one; only its remembered identity is changed, so the
    // reconnect sees a different one and ends the login.
    Data::DBID = "the database Ann logged in to";
    ScriptedUi ui;
    Open();
    Click("cmdDatabase");
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_EQ(PrivilegesHeld(), 0);
    EXPECT_TRUE(frmLogin::Instance()->isVisible());  // offered without waiting
}

TEST_F(OptionsDatabase, AFailedFirstAttemptEndsTheLoginWhateverTheSecondDoes) {
    for (bool secondSucceeds : {true, false}) {
        LogInAnn();
        App::DatabaseConnectionIndex = 0;  // no connection chosen: the attempt fails without a word
        ScriptedUi ui;
        Open();
        // The handler runs while the connection window is up, between the two attempts, and so
        // decides what the second one finds: index 1 connects, index 0 fails again.
        ui.ExpectModal(ConnectionWindow([&] { App::DatabaseConnectionIndex = secondSucceeds ? 1 : 0; }));
        if (!secondSucceeds) ui.ExpectBox(Util5::Button::First, "Database is not connected.");
        Click("cmdDatabase");
        EXPECT_EQ(Data::DatabaseConnected, secondSucceeds);
        // The first failure has already ended the login, and a second attempt that succeeds does
        // not bring it back.
        EXPECT_EQ(Data::Session.CurUser, 0);
        EXPECT_EQ(PrivilegesHeld(), 0) << secondSucceeds;
        if (!secondSucceeds) {
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes()[0].explanation,
                      "Click Database, then Select/Connect to connect an existing database.  Or click File then "
                      "Restore to restore from a backup.  Or click File then New to create a new database.");
        } else {
            EXPECT_TRUE(ui.Boxes().isEmpty());
        }
        EXPECT_FALSE(Closed());  // the Options window stays open
        Click("cmdCancel");
        // Deletes the closed window; the reconnect after it gives LogInAnn a working connection in
        // the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::DatabaseConnectionIndex = 1;
        ASSERT_TRUE(Data::ConnectToData());
    }
}

TEST_F(OptionsDatabase, NobodyLoggedInAsksForTheConnectionThenALogin) {
    Globals::Logout();
    {
        ScriptedUi ui;
        Open();
        ui.ExpectModal(ConnectionWindow());
        ui.ExpectModal([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmLogin");
            return int(QDialog::Rejected);
        });
        Click("cmdDatabase");
        EXPECT_EQ(quits, 1);  // still nobody logged in: the program ends
        EXPECT_EQ(Data::Session.CurUser, 0);
    }

    // The same Options window is still open, so the button is clicked again without another Open.
    // This time the login window is filled in and accepted.
    ScriptedUi ui;
    ui.ExpectModal(ConnectionWindow());
    ui.ExpectModal([](QDialog& d) {
        auto& login = static_cast<frmLogin&>(d);
        login.Username->setText("Ann");
        login.Password->setText("secret");
        login.cmdOK_Action();
        return int(QDialog::Accepted);
    });
    Click("cmdDatabase");
    // Still 1 from the first half: a login that succeeds must not quit the program.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
