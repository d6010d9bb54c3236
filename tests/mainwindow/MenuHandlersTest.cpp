// The menu commands that reach the program's windows and tools: what each one opens or runs, on the window whose
// bar was used.
#include "mainwindow/MainWindowFixture.h"

#include "app/frmDBNew.h"
#include "data/Data_Change.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "facilities/frmPermissions.h"
#include "log/frmLog.h"
#include "options/frmOptions.h"
#include "events/CampDayRepair.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"
#include "util/frmAbout.h"
#include "util/frmSelect.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

class MenuHandlersTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp. Without
        // asking again, the window would be opened on a season that was never built.
        if (IsSkipped() || HasFatalFailure()) return;
        Open();
        // After the window's own opening, which installs and removes presenters of its own.
        ui = std::make_unique<ScriptedUi>();
    }
    // Undoes SetUp in reverse: the scripted answers go before the base closes the windows. When
    // SetUp stopped early, ui is still empty and the reset does nothing.
    void TearDown() override {
        ui.reset();
        MainWindowTest::TearDown();
    }
    // Without a window given, looks in the test's own. A missing entry is recorded as a failure
    // but still returned as null, because a fatal assertion cannot be used in a function that
    // returns a value; callers have to check.
    QAction* Item(const char* name, frmMain* window = nullptr) const {
        QAction* a = (window ? window : w.data())->MenuItem(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Chooses the entry as the menu does; the handler's answer is not the menu's business.
    void Choose(const char* name, frmMain* window = nullptr) {
        QAction* a = Item(name, window);
        if (a) a->trigger();
        // Zero timers and deferred deletes run here, so a test can look for the opened or closed
        // window right after choosing.
        Settle();
    }
    std::unique_ptr<ScriptedUi> ui;
};

TEST_F(MenuHandlersTest, FixEventsDayOfCampCountsWhatItFixed) {
    BackupRestore::FixCampDay();  // whatever the season left to fix
    // This event belongs to day 0. Storing 5 leaves exactly one wrong row, since the repair above
    // has already dealt with the others; the command has to bring it back to 0 and count 1.
    const qint64 swim = season.BunkEvent(0, 0, 0);
    Exec("UPDATE event SET DayOfCamp=5 WHERE EventID=?", {swim});
    ui->ExpectBox(1, "Fixed 1 Event");
    Choose("ToolsFixEventsDayofCamp");
    EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {swim}), 0);
    // A second run finds nothing left to fix. It also covers the plural, which 0 takes and 1 does
    // not.
    ui->ExpectBox(1, "Fixed 0 Events");
    Choose("ToolsFixEventsDayofCamp");
    ASSERT_EQ(ui->Boxes().size(), 2);
    EXPECT_EQ(ui->Boxes()[0].message, "Fixed 1 Event");
    EXPECT_EQ(ui->Boxes()[1].message, "Fixed 0 Events");
    EXPECT_EQ(ui->Boxes()[1].icon, 0);
}

TEST_F(MenuHandlersTest, NewScheduleAsksWithNoAsTheDefault) {
    // The first argument is the button the script presses: 2 is No and must open nothing, while 1,
    // further down, goes ahead and opens the window.
    ui->ExpectBox(2, "Are you sure you want to create a new schedule database?");
    Choose("ToolsNewDatabase");
    ASSERT_EQ(ui->Boxes().size(), 1);
    EXPECT_EQ(ui->Boxes()[0].defaultButton, 2);
    EXPECT_EQ(ui->Boxes()[0].caption2, "No");
    EXPECT_EQ(frmDBNew::Existing(), nullptr);
    frmDBNew::InstallOpener();  // the program registers the window at start-up
    ui->ExpectBox(1, "Are you sure");
    Choose("ToolsNewDatabase");
    ASSERT_NE(frmDBNew::Existing(), nullptr);
    EXPECT_TRUE(frmDBNew::Existing()->isVisible());
}

TEST_F(MenuHandlersTest, NewWindowOpensOffsetAndItsCommandsActOnIt) {
    w->setGeometry(100, 120, w->width(), w->height());
    Settle();
    // Read back after settling, not taken from the numbers set above, because the window system
    // may adjust them. From 100, 120 the second window is expected at 150, 170 in the same size.
    const QRect first = w->geometry();
    Choose("FileNewWindow");
    frmMain* second = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<frmMain*>(top); m && m != w && m->isVisible()) second = m;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->geometry(), first.translated(50, 50));
    // The new window does not take the first one's place as the one Existing() returns, which is
    // why it is searched for among the top-level windows.
    EXPECT_NE(frmMain::Existing(), second);

    // Login from the second window: its own status line goes; the first, told of the logout, names nobody rather
    // than the user of before; every flag goes.
    w->lblStatus->setText("first");
    // Different texts in the two windows show which status line each later change reached.
    second->lblStatus->setText("second");
    Choose("FileLogin", second);
    EXPECT_EQ(second->lblStatus->text(), "");
    EXPECT_EQ(w->lblStatus->text(), "Not logged in");
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(Data::Session.PrivAdmin || Data::Session.PrivUpdate || Data::Session.PrivStaff ||
                 Data::Session.PrivPrint || Data::Session.PrivActivity);
    ASSERT_NE(frmLogin::Existing(), nullptr);
    EXPECT_TRUE(frmLogin::Existing()->isVisible());
}

TEST_F(MenuHandlersTest, TheMenuOpensTheLandedWindows) {
    QString modal;
    Data::Session.FirstTimeUndoInfo = true;
    Data::Session.FirstTimeOptions = true;
    ui->NextFile(QString());  // the log window asks for a day log first
    // The log window runs as a modal dialog and is finished when the command returns, so its name
    // has to be noted while it is up. The windows after it stay open and are looked up afterwards.
    ui->ExpectModal([&](QDialog& d) {
        modal = d.objectName();
        return 0;
    });
    Choose("ToolsLog");
    EXPECT_EQ(modal, "frmLog");

    Choose("DatabaseUsers");
    EXPECT_NE(frmUsers::Existing(), nullptr);
    Choose("ToolsOptions");
    EXPECT_NE(frmOptions::Existing(), nullptr);
    Choose("HelpAbout");
    EXPECT_NE(frmAbout::Existing(), nullptr);
}

// Each entry that opens a window of another folder opens that very window, whichever way the menu reaches it.
TEST_F(MenuHandlersTest, EachWindowEntryOpensItsOwnWindow) {
    struct Case {
        const char* entry;
        const char* window;
        const char* box = nullptr;  // a message the window gives as it opens in the test season
    };
    // Two entries lead to frmPrepSignup. Everything is closed between cases, so the second one has
    // to bring the window up again itself.
    const Case cases[] = {
        {"DatabaseDepartments", "frmDept"},
        {"DatabaseActivities", "frmActivity"},
        {"DatabaseActivityCategories", "frmCategory"},
        {"DatabaseLocations", "frmLocation"},
        {"DatabaseAreas", "frmArea"},
        {"DatabaseTravelRules", "frmTravel"},
        {"DatabasePeriods", "frmPeriod"},
        {"DatabaseUnits", "frmUnit"},
        {"DatabaseBunk", "frmBunk"},
        {"DatabasePeople", "frmStaff"},
        {"DatabaseTimeOffPlans", "frmTimeOffPlan"},
        {"DatabaseEventTypes", "frmEType"},
        {"DatabaseSessions", "frmSession"},
        {"DatabaseSignupDescriptions", "frmSignupDesc"},
        {"DatabaseSchedulingParameters", "frmParam"},
        {"DatabaseCustomRules", "frmRule"},
        {"DatabaseCustomize", "frmDB"},
        {"SchedulingScan", "frmScan"},
        {"SchedulingSignupMaterials", "frmPrepSignup"},
        {"FilePrintSignupMaterials", "frmPrepSignup"},
        {"FilePrintReports", "frmReports"},
        {"RequestsSingleChoice", "frmRequestsSimple"},
        {"RequestsMultipleChoices", "frmRequests"},
        {"SchedulingScheduleCampers", "frmCamperSched"},
        {"SchedulingBatchEvents", "frmEventBatch"},
        {"SchedulingSpecial", "frmSpecial"},
        {"SchedulingBestFacilities", "frmBestFacility"},
        {"SchedulingTimeOff", "frmTimeOff"},
        {"SchedulingCounselorFollow", "frmWithBunk"},
        {"SchedulingSignOut", "frmCheckOut"},
        {"SchedulingCheckIn", "frmCheckIn"},
        {"ToolsChangePassword", "frmChangePassword"},
        {"ToolsSendSlackMessage", "frmSlackMessages", "Invalid Slack Auth Token"},
        {"ToolsSlackIntegration", "frmSlackID"},
        {"ToolsCamperView", "frmCamperView"},
    };
    for (const auto& [entry, window, box] : cases) {
        SCOPED_TRACE(entry);
        // Queued before the entry is chosen, because the message comes while the window is
        // opening.
        if (box) ui->ExpectBox(1, box);
        Choose(entry);
        // Collects the names of all visible windows but the main one, so that a failure prints
        // what opened instead.
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible()) shown << top->objectName();
        EXPECT_TRUE(shown.contains(window)) << shown.join(' ').toStdString();
        // A window left visible could satisfy a later case that names it, or hide that its entry
        // opened nothing.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible()) top->close();
        Settle();
        // If a case left the main window minimized, the next one still starts from a normal
        // window.
        if (w->isMinimized()) w->showNormal();
    }
}

TEST_F(MenuHandlersTest, UsersOpensNothingForANonAdministrator) {
    // The right is taken away after the main window has opened, so what counts is the session at
    // the moment of choosing.
    Data::Session.PrivAdmin = false;
    Choose("DatabaseUsers");
    EXPECT_EQ(frmUsers::Existing(), nullptr);
}

TEST_F(MenuHandlersTest, CheckForUpdatesWithoutAnAddressSaysSoAndRemembersTheCheck) {
    // ResetMainWindowState clears the update site, so both entries end in the same message. The
    // old date set in each round shows that the check is recorded even though nothing could be
    // asked. The exact comparison needs a Clock that gives the same time twice.
    for (const char* entry : {"ToolsUpdateProgram", "HelpCheckForUpdates"}) {
        SCOPED_TRACE(entry);
        Data::Session.UpdatesChecked = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        ui->ExpectBox(1, "No update address is set.");
        Choose(entry);
        EXPECT_EQ(Data::Session.UpdatesChecked, Clock::Now());
    }
}

TEST_F(MenuHandlersTest, CamperQualificationsCancelledOpensNothing) {
    // The answer 0 stands for leaving the choice dialog without choosing.
    ui->ExpectModal([](QDialog&) { return 0; });
    Choose("SchedulingCamperAuthorizations");
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == "frmPermissions");
}

TEST_F(MenuHandlersTest, CamperQualificationsOpensANewWindowForEveryChoice) {
    const qint64 climbing = season.activity[1];
    for (int i = 0; i < 2; ++i) {
        // Plays the user's choice: the picked id, the cleared cancel flag and the result 1. The
        // cast relies on the dialog being a frmSelect. Each round queues its own answer, as each
        // choice asks again.
        ui->ExpectModal([climbing](QDialog& d) {
            static_cast<frmSelect&>(d).TestProbe().SelectedID = climbing;
            Data::Session.SelectCancelled = false;
            return 1;
        });
        Choose("SchedulingCamperAuthorizations");
    }
    QList<frmPermissions*> open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<frmPermissions*>(top); p && p->isVisible()) open << p;
    // The same activity was chosen twice, so a window reused for its activity would give 1 here.
    ASSERT_EQ(open.size(), 2);
    for (frmPermissions* p : open) {
        EXPECT_EQ(p->TestProbe().ActID, climbing);
        EXPECT_EQ(p->windowTitle(), "Camper Qualifications: " + Events::GetActDesc(climbing));
        // Counselors hold the permission; they are staff, not listed here.
        EXPECT_EQ(p->lblInfo->text(), "0 Campers");
        EXPECT_TRUE(p->cmdOK->isEnabled());
        // Deleted only after its last check; the loop runs over the test's own list, which the
        // deletion does not change.
        delete p;
    }
}

TEST_F(MenuHandlersTest, ResetEventQualityCacheEmptiesTheCache) {
    // Starts from an empty table, so the insert cannot meet a row already stored for the event,
    // and the command has exactly one row to remove.
    Exec("DELETE FROM evq");
    Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {season.BunkEvent(0, 0, 0)});
    Choose("ToolsResetEventQualityCache");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 0);
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

// The command the user asked for reports its failure; a drop that follows a change inside a unit still waits for
// the unit's end and says nothing.
TEST_F(MenuHandlersTest, ResetEventQualityCacheReportsItsFailure) {
    // With the table renamed, the command's statement really fails in the database. The name has
    // to be put back before the cache is used again below.
    Exec("RENAME TABLE evq TO evq_away");
    ui->ExpectBox(1, "Database error");
    // Called directly, because Choose drops the handler's answer and the false is part of what is
    // checked.
    EXPECT_FALSE(w->_ToolsResetEventQualityCache_Action());
    EXPECT_EQ(ui->Boxes().size(), 1);
    {
        // Every activity's staffing changes: the whole cache goes once the unit is stored.
        Data::Transaction unit;
        // The update names no activity and so touches all of them. Dropping the cache waits for
        // the commit and then meets the missing table, yet both calls succeed and the box count
        // stays at 1. The block ends the unit before the table is renamed back.
        EXPECT_TRUE(Data::DBChange(Data::Update("act").Set("MinStaff", 2)));
        EXPECT_TRUE(unit.Commit());
    }
    Exec("RENAME TABLE evq_away TO evq");
    EXPECT_EQ(ui->Boxes().size(), 1);
    // With the table back, the same handler empties it and answers true, so the earlier failure
    // left nothing behind that blocks it.
    Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {season.BunkEvent(0, 0, 0)});
    EXPECT_TRUE(w->_ToolsResetEventQualityCache_Action());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 0);
}

}  // namespace
