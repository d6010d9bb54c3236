// The medical window's menu commands: logging in again, choosing another schedule and the version check.
#include "medical/MainMedFixture.h"

#include "app/App.h"
#include "data/Data_Records.h"
#include "medical/frmMedication.h"
#include "medical/mnuMed.h"
#include "options/Globals_Login_gui.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"
#include "app/ConnectSchedule_gui.h"
#include "util/Util4_Password.h"

#include <QPointer>

namespace {

// Runs the medical window's menu commands through MenuAction by their entry names, against a test
// database and with scripted dialogs. SetUp installs the window openers and the schedule connector
// before a test starts, because the commands reach the login window and the database through them,
// and then signs in the season's administrator. The remembered login is shared by the whole
// process, so it is forgotten before and after each test; otherwise one test's credentials could
// log in another. Tests that check whether the list was emptied fill it first through
// OpenWithTrip.
class MainMedMenuTest : public MainMedTest {
protected:
    void SetUp() override {
        MainMedTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the lines below would go on with a season that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        StartScreens::InstallOpener();
        frmLogin::InstallOpener();
        Data::InstallScheduleConnector();  // the menu connects through the program's connector
        Globals::ForgetLogin();
        Data::Session.CurUser = season.admin;
    }
    void TearDown() override {
        Globals::ForgetLogin();
        MainMedTest::TearDown();
    }
    // The record is allocated first and then filled by an UPDATE, so the row has to exist before
    // the statement runs. Method 3 appears both in PwdMethod and in the HashPassword call, and the
    // name goes into the hash too: these must be changed together.
    qint64 AddUser(const QString& name, const QString& fullname, const QString& password) {
        const qint64 id = Data::AllocItem(RecordCode::User);
        Exec(
            "UPDATE user SET Username=?, Fullname=?, PwdMethod=3, Pwd=?, Enabled=1, PrintPriv=1, UpdatePriv=1 "
            "WHERE UserID=?",
            {name, fullname, Util4::HashPassword(3, password, name), id});
        return id;
    }
    // A trip in the list, so emptying it shows.
    void OpenWithTrip() {
        const qint64 place = MedicalPlace("Hike", "Ridge");
        MakeTrip(season.BunkEvent(0, 1, 0), place);
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 1;
        ASSERT_TRUE(Open());
        // The window fills its list from this timer shortly after opening. Left running, it could
        // put the trip back after a command had emptied the list.
        w->Timer1->stop();
        w->swTrips->SetValue(true);
        w->UpdateTripList(0);
        ASSERT_EQ(w->lstTrips->RowCount(), 1);
    }
};

}  // namespace

TEST_F(MainMedMenuTest, SelectScheduleFailingTwiceSaysSoOnceThenAsksForALogin) {
    OpenWithTrip();
    const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
    // The settings are those of the working test database except for the port, so the attempt
    // fails at connecting and not at the name or password.
    App::DatabaseConnection[2] = App::StoreConnection({"Broken", s.host, "1", s.user, s.password, s.database});
    App::DatabaseConnectionIndex = 2;

    ScriptedUi ui;
    ui.AnswerAll("Unable to connect", 1);
    QStringList modals;
    // OK on the connection window tries the broken connection; Cancel after that failure keeps nothing open.
    for (int i = 0; i < 3; ++i)
        ui.ExpectModal([&modals, i](QDialog& d) {
            modals << d.objectName();
            return int(i == 0 ? QDialog::Accepted : QDialog::Rejected);
        });
    ui.ExpectBox(1, "Database is not connected.");
    EXPECT_TRUE(w->MenuAction("DatabaseSelectConnect"));

    EXPECT_EQ(modals, QStringList({"frmDBConnect", "frmDBConnect", "frmLogin"}));
    EXPECT_EQ(ui.Messages().filter("Database is not connected.").size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_EQ(w->lblStatus->text(), "Not logged in");
    EXPECT_EQ(w->lstTrips->RowCount(), 0);
}

TEST_F(MainMedMenuTest, SelectScheduleWithASucceedingAutomaticLoginShowsNoLoginWindow) {
    OpenWithTrip();
    AddUser("Ann", "Ann Archer", "secret");
    Globals::RememberLogin("Ann", "secret");

    ScriptedUi ui;
    QStringList modals;
    // OK connects the chosen schedule again.
    ui.ExpectModal([&modals](QDialog& d) {
        modals << d.objectName();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(w->MenuAction("DatabaseSelectConnect"));
    EXPECT_EQ(modals, QStringList{"frmDBConnect"});
    // Count returns the single number its query yields, here the user's id and not a number of
    // rows.
    EXPECT_EQ(Data::Session.CurUser, Count("SELECT UserID FROM user WHERE Username='Ann'"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->lblStatus->text().startsWith("Ann Archer logged in to ")) << w->lblStatus->text().toStdString();
    // The list stays empty until something refills it.
    EXPECT_EQ(w->lstTrips->RowCount(), 0);
}

TEST_F(MainMedMenuTest, LoginClearsTheUserAndEveryPrivilegeAndShowsTheLoginWindow) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Set by hand so that the false expected below can only come from the command.
    Data::Session.PrivAdmin = true;
    EXPECT_TRUE(w->MenuAction("FileLogin"));
    SettleMed();
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(Data::Session.PrivMedical);
    EXPECT_FALSE(Data::Session.PrivAdmin);
    EXPECT_EQ(w->lblStatus->text(), "");
    bool loginShown = false;
    // The command has returned by now, so the login window is searched for among the open
    // top-level windows and not answered as a modal dialog.
    for (QWidget* t : QApplication::topLevelWidgets()) loginShown |= t->objectName() == "frmLogin" && t->isVisible();
    EXPECT_TRUE(loginShown);
}

TEST_F(MainMedMenuTest, LoginClosesTheMedicationWindowFirst) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    QPointer<frmMedication> records = frmMedication::Instance();
    records->show();
    SettleMed();
    // Proves that the window outlived the first settling; without it the null check at the end
    // could pass for the wrong reason.
    ASSERT_TRUE(records);
    EXPECT_TRUE(w->MenuAction("FileLogin"));
    SettleMed();
    EXPECT_TRUE(records.isNull());
}

TEST_F(MainMedMenuTest, BothUpdateCommandsRememberTheCheckAlsoWithoutAnAddress) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const char* entry : {"ToolsUpdateProgram", "HelpCheckForUpdates"}) {
        SCOPED_TRACE(entry);
        // Put back to an old date on each pass, so the second command cannot pass on the time the
        // first one stored. The comparison below needs a clock that stands still.
        Data::Session.UpdatesChecked = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        ui.ExpectBox(1, "No update address is set.");
        EXPECT_TRUE(w->MenuAction(entry));
        EXPECT_EQ(Data::Session.UpdatesChecked, Clock::Now());
    }
}

TEST_F(MainMedMenuTest, TheDataCommandsNeedASignedInUserAndTheTwoHiddenHandlersExist) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Cleared only after opening, so the window is there and the commands meet a missing user.
    // Each still reports itself handled, while the number of top-level windows stays the same.
    Data::Session.CurUser = 0;
    const int before = QApplication::topLevelWidgets().size();
    for (const char* entry :
         {"FilePrintReports", "ToolsLog", "ToolsOutofCamporActivities", "ToolsSlackIntegration", "ToolsChangePassword"})
        EXPECT_TRUE(w->MenuAction(entry)) << entry;
    SettleMed();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    // No item of the bar reaches these two, but they are registered.
    EXPECT_EQ(w->MenuBar()->findChild<QAction*>("DatabasePeople"), nullptr);
    EXPECT_EQ(w->MenuBar()->findChild<QAction*>("ToolsCheckDatabase"), nullptr);
    Data::Session.PrintTo = vlp::Destination::TextFile;
    // An empty file name plays a cancelled save dialog: the command then returns false and shows
    // no box.
    ui.NextFile(QString());
    EXPECT_FALSE(w->MenuAction("ToolsCheckDatabase"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
