// The Special Processing window against the real server: who may open it, its pages and promotion text, the like
// actions with their questions, log lines and completion boxes, promotion, and the deletions of persons and
// temporary events.
#include "EventsFixture.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "controls/ReportButton.h"
#include "events/Events.h"
#include "events/frmSpecial.h"
#include "people/frmStaffSelect.h"
#include "platform/PagePanel.h"
#include "support/ScriptedUi.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "support/CloseMidRun.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Handler = void (frmSpecial::*)();

}  // namespace

// Fixture of every test below. A test opens the window with all three rights, queues on ui_ the
// answers to the boxes it expects, calls the button handlers directly as member functions, and
// then checks the real database, the log and the boxes shown. Answers must be queued before the
// call that raises the box, since most handlers ask and tell within that one call.
class SpecialTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        frmStaffSelect::InstallOpener();
        // A skip or a fatal failure in the base set-up ends only that function, so it has to be
        // asked about here before season is used. The test body does not run then, but TearDown
        // does, so TearDown must not count on ui_ being filled.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivAdmin = true;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivMedical = true;
        Data::Session.CurUser = season.admin;
        OpenLog();
        // Made after the season: its set-up ends a scripted presenter of its own.
        ui_.emplace();
    }
    void TearDown() override {
        // Tests point this at a progress bar on their own stack, captured by reference. The test
        // body has ended by now and the bar is gone, so the target is cleared before any window is
        // closed or any event is delivered.
        frmSpecial::ProgressTarget = {};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        // A closed window is destroyed through a deferred delete, which is sent explicitly here
        // because no event loop runs between tests. Handling one round can post further events, so
        // the round is repeated to keep leftovers out of the next test.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivMedical = false;
        EventsTest::TearDown();
    }

    // Runs a handler that asks Confirm and is answered Continue; completion: the box expected after it, if any.
    void RunConfirmed(frmSpecial* w, Handler h, const QString& question, const QString& completion) {
        // Both answers are queued up front because the handler shows its question and its
        // completion box before it returns. Answer 1 is the Continue button. An action that goes
        // on after its handler has returned, as Auto-Group does, cannot be driven this way; those
        // tests queue the completion box separately.
        ui_->ExpectBox(1, question);
        if (!completion.isEmpty()) ui_->ExpectBox(1, completion);
        (w->*h)();
    }
    // Compares only the end of a line, so whatever the log writes before the code does not matter.
    // It searches all lines that LogLines returns, older ones included; a test that must know
    // whether a line is new compares the number of lines before and after instead.
    bool Logged(const QString& title) {
        for (const QString& line : LogLines())
            if (line.endsWith(QStringLiteral("10038 ") + title)) return true;
        return false;
    }
    // Leaves a stored row and returns its ID. LikeActions relies on one call being enough to make
    // a table's count positive, and other tests then set the columns they need with an UPDATE on
    // that ID.
    qint64 Alloc(qint64 code) { return Data::AllocItem(code); }
    // An unlocked group of the first bunk event alone, as a regrouping finds it.
    qint64 OldGroup() {
        // Serves as a marker in the Auto-Group tests: a run that stored its groups has removed
        // this one, while a run that failed or was stopped leaves it in place and still named by
        // the event.
        const qint64 group = Alloc(RecordCode::EventGroup);
        Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, season.bunkEvent[0]});
        return group;
    }
    // Count hands back the single number a query yields, so it also reads one column of one row,
    // here and in many checks below.
    qint64 GroupOfFirst() { return Count("SELECT GroupID FROM event WHERE EventID=?", {season.bunkEvent[0]}); }
    // An attendance, meal or medication preparation mark of an event.
    void Mark(const QString& table, const QString& prefix, qint64 eventID) {
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // and only the event is bound. The prefix makes the two column names: "MedPrep" gives
        // MedPrepUserID and MedPrepDate.
        Exec("INSERT INTO " + table + " (EventID, " + prefix + "UserID, " + prefix +
                 "Date, UpdateBy, UpdateDate, Seq) VALUES (?, 1, '2025-07-01', 1, '2025-07-01', 0)",
             {eventID});
    }

    // Optional because it must not be built along with the fixture object but only after the
    // season is set up. It is not reset in TearDown, so windows closed there still meet the
    // scripted answers; it goes with the fixture object, and each test has its own.
    std::optional<ScriptedUi> ui_;
};

TEST_F(SpecialTest, RightsPagesAndPromotionText) {
    // Set before the window opens, since the expected promotion text is put together from these
    // words: CAWord, CITWord and BunkWord give "CA --> CIT, CIT --> Cabin Counselor", and UnitWord
    // comes back in the list of what is cleared.
    Data::Days.CAWord = "CA";
    Data::Days.CITWord = "CIT";
    Data::Days.BunkWord = "Cabin";
    Data::Days.UnitWord = "Unit";
    Data::Session.PrivMedical = false;
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->TabPanel1->count(), 6);
    EXPECT_EQ(w->TabPanel1->Value(), 0);
    EXPECT_EQ(w->TabPanel1->Caption(5), "Medical");
    // isHidden asks whether the control itself was hidden. isVisible would be no use here, because
    // a control on a page that is not the current one is not visible either, and page 0 is
    // current.
    EXPECT_TRUE(w->cmdClearMedPrep->isHidden());
    EXPECT_TRUE(w->lblDeleteAllMeds->isHidden());
    EXPECT_EQ(w->lblPromote->text(),
              "CA --> CIT, CIT --> Cabin Counselor, Active Staff --> Camp Veteran, \n"
              "Clear: Active, Department(s), Unit, Cabin, Time Off, Contract && Update Status");
    // Called anyway, the medical handlers refuse without a question.
    Alloc(RecordCode::Medication);
    // One medication and one preparation mark are stored first, so that the counts of 1 after the
    // two calls prove a refusal and not merely empty tables.
    Mark("medprep", "MedPrep", season.bunkEvent[0]);
    w->cmdDeleteAllMeds_Action();
    w->cmdClearMedPrep_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medication"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medprep"), 1);
    EXPECT_TRUE(ui_->Boxes().isEmpty());
    w->close();
    // Closing only schedules the destruction. Sending the deferred delete gets rid of this window,
    // so that the next ShowWindow builds a new one under the changed medical right.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Data::Session.PrivMedical = true;
    w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->cmdClearMedPrep->isHidden());
    EXPECT_FALSE(w->lblDeleteAllMeds->isHidden());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Each pair takes away one of the two rights and leaves the other, so the window needs both. A
    // refused opening returns null and, once deferred deletes are sent, leaves no window object
    // behind.
    for (const auto& [admin, update] : {std::pair{false, true}, std::pair{true, false}}) {
        Data::Session.PrivAdmin = admin;
        Data::Session.PrivUpdate = update;
        EXPECT_EQ(frmSpecial::ShowWindow(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSpecial::Existing(), nullptr);
    }
}

TEST_F(SpecialTest, ConfirmBoxAndCancel) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.bunkEvent[0]});
    // Answer 3 is the Cancel button: the box has "Continue" as its first caption, an empty second
    // one and "Cancel" as its third. The event hidden just above must then still be hidden, which
    // is the count of 1 checked below.
    ui_->ExpectBox(3, "Really un-hide all Hidden Events?");
    w->cmdUnHide_Action();
    ASSERT_EQ(ui_->Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui_->Boxes()[0];
    EXPECT_EQ(box.icon, 1);
    EXPECT_EQ(box.explanation, "CAUTION: You cannot undo this action!");
    EXPECT_EQ(box.caption1, "Continue");
    EXPECT_EQ(box.caption2, "");
    EXPECT_EQ(box.caption3, "Cancel");
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE HiddenEvent<>0"), 1);
    EXPECT_FALSE(Logged("Un-Hide all Hidden Events"));
}

// Each like action on the small season: the rows it works on are there before and gone after, its log line
// and its completion box.
TEST_F(SpecialTest, LikeActions) {
    // A word other than the usual one, so the question, log line and completion box of the unit
    // leader case show that the configured word is used and not a fixed "Unit".
    Data::Days.UnitWord = "Village";
    // One row of the table below. The setup must bring the count of the remaining query above 0
    // and the action must bring it to exactly 0, so the query has to be true of precisely the rows
    // that the action is meant to change or delete.
    struct Case {
        Handler handler;
        std::function<void()> setup;
        QString remaining;  // a count that the action brings to 0
        QString question, logTitle, completion;
    };
    const qint64 e = season.bunkEvent[0];
    const QList<Case> cases = {
        {&frmSpecial::cmdUnHide_Action, [&] { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {e}); },
         "SELECT COUNT(*) FROM event WHERE HiddenEvent<>0", "Really un-hide all Hidden Events?",
         "Un-Hide all Hidden Events", "Complete: Un-Hide all Events"},
        {&frmSpecial::cmdClearLiveCheck_Action, [&] { Mark("livecheck", "LiveCheck", e); },
         "SELECT COUNT(*) FROM livecheck", "Really clear Attendance on all Events?", "Clear Attendance on all Events",
         "Complete: Clear Attendance on all Events"},
        {&frmSpecial::cmdClearMealPrep_Action, [&] { Mark("mealprep", "MealPrep", e); },
         "SELECT COUNT(*) FROM mealprep", "Really clear Meal Preparation on all Events?",
         "Clear Meal-Prep on all Events", "Complete: Meal-Prep on all Events"},
        {&frmSpecial::cmdResetMinMax_Action,
         [&] { Exec("UPDATE event SET MinCampers=MinCampers+7 WHERE EventID=?", {e}); },
         "SELECT COUNT(*) FROM event INNER JOIN act ON event.ActID=act.ActID WHERE event.ActID<>0 AND "
         "(event.MinCampers<>act.MinCampers OR event.MaxCampers<>act.MaxCampers OR "
         "event.TargetCampers<>act.TargetCampers)",
         "Really reset Camper Min-Target-Max on all Events?", "Reset Min-Target-Max on all Events",
         "Complete: Reset Camper Min-Target-Max on all Events"},
        {&frmSpecial::cmdRemoveDeptHeads_Action,
         [&] {
             // There is no WHERE, so every department gets both a head and an assistant. The query
             // counts a row if either column is set; an action that cleared only one column, or
             // only some departments, would leave the count above 0.
             Exec("UPDATE dept SET HeadStaffID=?, AsstHeadStaffID=?", {season.specialist[0], season.specialist[1]});
         },
         "SELECT COUNT(*) FROM dept WHERE HeadStaffID<>0 OR AsstHeadStaffID<>0",
         "Really remove all Department Heads and Assistants?", "Remove all Department Heads and Assistants",
         "Complete: Remove Department Heads and Assistants"},
        {&frmSpecial::cmdRemoveUnitLeaders_Action,
         [&] {
             // As with the departments, every unit gets both persons, and they are two different
             // ones, so clearing just one of the two columns would show.
             Exec("UPDATE unit SET LeaderStaffID=?, AsstLeaderStaffID=?", {season.counselor[0], season.cit[0]});
         },
         "SELECT COUNT(*) FROM unit WHERE LeaderStaffID<>0 OR AsstLeaderStaffID<>0",
         "Really remove all Village Leaders and Assistants?", "Remove all Village Leaders and Assistants",
         "Complete: Remove Village Leaders and Assistant"},
        {&frmSpecial::cmdRemoveUnitLeaders1_Action,
         [&] { Exec("UPDATE staff SET SlackID='U0123' WHERE StaffID=?", {season.counselor[0]}); },
         "SELECT COUNT(*) FROM staff WHERE SlackID<>''", "Really remove all Slack IDs?", "Remove all Slack IDs",
         "Complete: Remove Slack IDs"},
        {&frmSpecial::cmdClearSignupsComplete_Action,
         [&] { Exec("UPDATE staff SET SignupComplete=1 WHERE StaffID=?", {season.camper[0]}); },
         "SELECT COUNT(*) FROM staff WHERE SignupComplete<>0", "Really clear Signups Complete for all Campers?",
         "Clear Signups Complete for all Campers", "Cleared Signups Complete for all Campers"},
        {&frmSpecial::cmdDeleteRequests_Action, [&] { Alloc(RecordCode::CamperRequest); },
         "SELECT COUNT(*) FROM request", "Really delete all Camper Requests?", "Delete all Camper Requests",
         "Complete: Delete all Camper Requests"},
        {&frmSpecial::cmdDeletePermissions_Action,
         [&] { Exec("UPDATE skill SET Permission=1 WHERE SkillID=?", {Alloc(RecordCode::Skill)}); },
         "SELECT COUNT(*) FROM skill WHERE Permission<>0", "Really delete all Parents' Permissions?",
         "Delete all Parents' Permissions", "Complete: Delete all Parents' Permissions"},
        {&frmSpecial::cmdClearMissing_Action, [&] { Alloc(RecordCode::MissingPerson); },
         "SELECT COUNT(*) FROM missingperson", "Really delete all Missing Person records?",
         "Delete all Missing Person records", "Complete: Delete all Missing Person records"},
        {&frmSpecial::cmdClearOutOfCamp_Action, [&] { Alloc(RecordCode::OutOfCamp); }, "SELECT COUNT(*) FROM outofcamp",
         "Really delete all Out of Camp records?", "Delete all Out of Camp records",
         "Complete: Delete all Out of Camp records"},
        {&frmSpecial::cmdClearBarcodes_Action,
         [&] { Exec("UPDATE staff SET Barcode=77 WHERE StaffID=?", {season.camper[0]}); },
         "SELECT COUNT(*) FROM staff WHERE Barcode>0", "Really clear all barcodes?", "Clear all Barcodes",
         "Complete: Clear all Barcodes"},
        {&frmSpecial::cmdRemoveUnusedGroups_Action, [&] { Alloc(RecordCode::EventGroup); },
         "SELECT COUNT(*) FROM egroup WHERE GroupID NOT IN (SELECT GroupID FROM event)",
         "Really delete unused Event Groups?", "Delete unused Event Groups", "Complete: Delete unused Event Groups"},
        {&frmSpecial::cmdDeleteSlackMsg_Action, [&] { Alloc(RecordCode::SlackMessage); },
         "SELECT COUNT(*) FROM slackmsg", "Really delete Slack message history?", "Delete Slack message history",
         "Complete: Delete Slack message history"},
        {&frmSpecial::cmdClearMedPrep_Action, [&] { Mark("medprep", "MedPrep", e); }, "SELECT COUNT(*) FROM medprep",
         "Really clear Medication Preparation on all Events?", "Clear Med-Prep on all Events",
         "Complete: Med-Prep on all Events"},
        {&frmSpecial::cmdDeleteAllMeds_Action, [&] { Alloc(RecordCode::Medication); },
         "SELECT COUNT(*) FROM medication", "Really delete all Medications for all Campers and Staff?",
         "Delete all Medications", "Complete: Delete all Medications"},
    };
    // A group that an event names stays.
    const qint64 usedGroup = Alloc(RecordCode::EventGroup);
    Exec("UPDATE event SET GroupID=? WHERE EventID=?", {usedGroup, e});
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logTitle.toStdString());
        // The setup runs right before its own action and not for all cases in advance, because the
        // cases share one database and one window. The check that follows stops the test if the
        // setup produced nothing to work on, since a final count of 0 would then prove nothing.
        c.setup();
        ASSERT_GT(Count(c.remaining), 0);
        RunConfirmed(w, c.handler, c.question, c.completion);
        EXPECT_EQ(Count(c.remaining), 0);
        EXPECT_TRUE(Logged(c.logTitle));
    }
    // The unused-groups case has run in the loop, with a second group that no event names. That
    // one had to go, while the group given to the event before the loop is still there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {usedGroup}), 1);
}

// Reset Min-Target-Max keeps the wait cursor over its completion box; the other actions restore it before theirs.
TEST_F(SpecialTest, ResetMinTargetMaxRestoresTheCursorAfterItsBox) {
    struct Case {
        Handler handler;
        QString question, completion;
        bool readyAtBox;
    };
    const QList<Case> cases = {
        {&frmSpecial::cmdResetMinMax_Action, "Really reset Camper Min-Target-Max on all Events?",
         "Complete: Reset Camper Min-Target-Max on all Events", false},
        {&frmSpecial::cmdUnHide_Action, "Really un-hide all Hidden Events?", "Complete: Un-Hide all Events", true},
    };
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completion.toStdString());
        // ReadyCursors is a running total over the whole test, so each case measures from its own
        // starting value. The callback on the completion box takes the difference at the moment
        // the box is up: 0 means the wait cursor is still on, more than 0 that it has been
        // restored.
        const int before = ui_->ReadyCursors();
        int atBox = -1;
        ui_->ExpectBox(1, c.question);
        ui_->ExpectBox(1, c.completion, [&] { atBox = ui_->ReadyCursors() - before; });
        (w->*c.handler)();
        EXPECT_EQ(atBox > 0, c.readyAtBox);
        // Holds for both cases: whether before or after the box, the cursor has been restored by
        // the time the handler returns.
        EXPECT_GT(ui_->ReadyCursors(), before);
    }
}

TEST_F(SpecialTest, FailedGroupDeletionLogsNothing) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    // The day log is shared by the tests of one run: only new lines count.
    const qsizetype before = LogLines().size();
    // Taking the table away makes the real server fail the deletion. The table is put back right
    // after the handler, before the checks, because later tests need it. Only the question and the
    // database error may appear, with no completion box and no log line.
    Exec("RENAME TABLE egroup TO egroup_gone");
    ui_->ExpectBox(1, "Really delete unused Event Groups?");
    ui_->ExpectBox(1, "Database error");
    w->cmdRemoveUnusedGroups_Action();
    Exec("RENAME TABLE egroup_gone TO egroup");
    EXPECT_EQ(ui_->Boxes().size(), 2);
    EXPECT_EQ(LogLines().size(), before);
}

// Auto-Group from its button: the handler returns with the run under way, the bar shows how far it has come, a
// second press is told so, and the box comes when the groups are stored and says what was made; the log line
// follows the stored groups.
TEST_F(SpecialTest, AutoGroupTellsWhatItDidWhenItHasEnded) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const qsizetype lines = LogLines().size();
    const qint64 old = OldGroup();
    ui_->ExpectBox(1, "Really Auto-Group all Events?");
    w->cmdAutoGroup_Action();
    ASSERT_TRUE(Events::AutoGroupAllRunning());
    EXPECT_EQ(ui_->Boxes().size(), 1);
    // The run has started but has stored nothing yet, so the event still names its old group.
    EXPECT_EQ(GroupOfFirst(), old);
    ui_->ExpectBox(1, "Auto-Group all Events is already running.");
    w->cmdAutoGroup_Action();
    EXPECT_EQ(ui_->Boxes().size(), 2);

    // Half way through the matching the window draws: the bar shows how far the run has come.
    int shown = -1, members = 0;
    // The sink is called from inside the run for each debug line, which makes it a hook into the
    // middle of the work. The counter rises only on matching lines and equals 40 just once, so
    // there is a single wait. That wait of 300 ms processes events, which gives the window the
    // chance to update its bar before the value is read.
    Debug::SetLogSink([&](const QString& line) {
        if (line.contains("AutoGroupAll: Add Event ID") && ++members == 40) {
            QTest::qWait(300);
            shown = w->pbarSpecial->value();
        }
    });
    Data::Session.ShowDebugInfo = true;
    // The handler returned long ago; this box comes up while qWaitFor below processes events, so
    // its answer has to be queued before the wait. The 60000 ms are only an upper limit, as the
    // wait ends as soon as the run does.
    ui_->ExpectBox(1, "Complete: Auto-Group all Events");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    // The sink refers to the local variables shown and members, so it is removed before they go
    // out of scope.
    Debug::SetLogSink({});
    // Strictly between the ends: the bar had moved but was not full when it was read half way.
    // After the run it is back at 0.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    EXPECT_EQ(w->pbarSpecial->value(), 0);
    ASSERT_EQ(ui_->Boxes().size(), 3);
    // The numbers in the box are compared with what the tables hold after the run, so they must be
    // the stored groups and the events that really name one, not figures from the planning.
    const qint64 groups = Count("SELECT COUNT(*) FROM egroup");
    ASSERT_GT(groups, 1);
    EXPECT_EQ(
        ui_->Boxes()[2].explanation,
        QString("Made %1 groups of %2 events.").arg(groups).arg(Count("SELECT COUNT(*) FROM event WHERE GroupID<>0")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {old}), 0);
    // Exactly one new line, although the button was pressed twice: the press that was told a run
    // is under way starts nothing and logs nothing.
    EXPECT_EQ(LogLines().size(), lines + 1);
    EXPECT_TRUE(Logged("Auto-Group all Events"));
}

// A run whose write fails says that nothing was stored, and logs nothing.
TEST_F(SpecialTest, AutoGroupThatFailsSaysNothingWasStored) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const qsizetype lines = LogLines().size();
    const qint64 old = OldGroup();
    bool gone = false;
    // The table is taken away at the first matching line, when the run has begun to form groups
    // but has not stored them. The flag keeps this to one time, since a second rename would fail
    // with the table already gone. It is also checked at the end, to prove that the failure really
    // was caused during the run.
    Debug::SetLogSink([&](const QString& line) {
        if (!gone && line.contains("AutoGroupAll: Add Event ID")) {
            gone = true;
            Exec("RENAME TABLE egroup TO egroup_gone");
        }
    });
    Data::Session.ShowDebugInfo = true;
    ui_->ExpectBox(1, "Really Auto-Group all Events?");
    // Answers every database error box, however many the failing steps raise. For that reason the
    // final box is looked up as the last one and not by a fixed position.
    ui_->AnswerAll("Database error", 1);
    w->cmdAutoGroup_Action();
    ui_->ExpectBox(1, "Auto-Group all Events ended: nothing was stored.");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    Exec("RENAME TABLE egroup_gone TO egroup");
    ASSERT_TRUE(gone);
    const Ui::MessageBoxRequest& last = ui_->Boxes().last();
    EXPECT_EQ(last.message, "Auto-Group all Events ended: nothing was stored.");
    EXPECT_EQ(last.explanation, "A database step failed, so the groups stay as they were.");
    EXPECT_EQ(last.icon, Util5::Icon::Stop);
    EXPECT_EQ(GroupOfFirst(), old);
    EXPECT_EQ(LogLines().size(), lines);
}

// Closing the window while a run goes on asks: Cancel keeps both, Stop ends the run storing nothing, Wait lets it
// store its groups and tell so before the window closes.
TEST_F(SpecialTest, ClosingDuringAutoGroupAsks) {
    // The guarded pointer turns null when the window is destroyed, so the checks that it is false
    // prove destruction and not just closing.
    QPointer<frmSpecial> w = frmSpecial::ShowWindow();
    ASSERT_TRUE(w);
    const qint64 old = OldGroup();
    const QString asked = "Auto-Group all Events is still running.";
    ui_->ExpectBox(1, "Really Auto-Group all Events?");
    w->cmdAutoGroup_Action();
    // The question has three answers: First waits for the run, Second stops it and Third cancels
    // the closing. Here the closing is cancelled, so both the window and the run must still be
    // there afterwards.
    ui_->ExpectBox(Util5::Button::Third, asked);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Events::AutoGroupAllRunning());
    ui_->ExpectBox(Util5::Button::Second, asked);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // Stopping takes effect within close: no event loop runs between the call and this check. The
    // event still names its old group, so nothing of the stopped run was stored.
    EXPECT_FALSE(Events::AutoGroupAllRunning());
    EXPECT_EQ(GroupOfFirst(), old);
    EXPECT_EQ(ui_->Boxes().size(), 3);

    w = frmSpecial::ShowWindow();
    ui_->ExpectBox(1, "Really Auto-Group all Events?");
    w->cmdAutoGroup_Action();
    // Both boxes appear inside the close call below, first the question and then the completion of
    // the run being waited for, so both answers are queued before it.
    ui_->ExpectBox(Util5::Button::First, asked);
    ui_->ExpectBox(1, "Complete: Auto-Group all Events");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_FALSE(Events::AutoGroupAllRunning());
    // Three boxes from the first window (the start question and two closing questions) and three
    // from this one (start question, closing question, completion).
    EXPECT_EQ(ui_->Boxes().size(), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {old}), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM egroup"), 1);
}

TEST_F(SpecialTest, UnscheduleStaffKeepsDefaultStaff) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const qint64 e = season.bunkEvent[0];
    const qint64 unitDefault = season.unitDefaultStaff[0];
    const qint64 campDefault = season.defaultStaff;
    const auto tickets = [&](qint64 id) { return Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {id}); };
    // Three tickets on the same event, for a unit's default person, the camp's default person and
    // an ordinary counselor. Only the last may lose his, so the choice must depend on the person
    // and not on the event.
    Stkt(e, unitDefault, 1);
    Stkt(e, campDefault, 1);
    Stkt(e, season.counselor[0], 1);
    RunConfirmed(w, &frmSpecial::cmdUnscheduleStaff_Action, "Really unschedule all Staff?",
                 "Complete: Unscheduled all Staff");
    EXPECT_GT(tickets(unitDefault), 0);
    EXPECT_GT(tickets(campDefault), 0);
    // Counts tickets of anyone outside the default staff. The 0 in the list leaves out tickets
    // that name no person, so those may remain without failing the test.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID NOT IN (?,?,?,?)",
                    {unitDefault, season.unitDefaultStaff[1], campDefault, 0}),
              0);

    // Without the parameter row only the units' default staff keep theirs.
    Exec("DELETE FROM db WHERE ParamName='DefaultStaff'");
    RunConfirmed(w, &frmSpecial::cmdUnscheduleStaff_Action, "Really unschedule all Staff?",
                 "Complete: Unscheduled all Staff");
    EXPECT_GT(tickets(unitDefault), 0);
    EXPECT_EQ(tickets(campDefault), 0);
}

TEST_F(SpecialTest, UnscheduleCampersKeepsBunkTickets) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    Ctkt(season.bunkEvent[0], season.camper[0]);
    // Taken before the action and required to be above 0, so that the equal count afterwards means
    // that bunk tickets were kept and not that there never were any.
    const qint64 btkts = Count("SELECT COUNT(*) FROM btkt");
    ASSERT_GT(btkts, 0);
    RunConfirmed(w, &frmSpecial::cmdUnscheduleCampers_Action, "Really unschedule all Campers?",
                 "Complete: Unschedule all Campers");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), btkts);
    EXPECT_TRUE(Logged("Unschedule all Campers"));
}

TEST_F(SpecialTest, PromoteStaff) {
    const qint64 ca = season.cit[1];
    const qint64 cit = season.cit[0];
    const qint64 head = season.specialist[0];
    const qint64 camper = season.camper[0];
    const qint64 inactiveCit = season.camper[1];
    const qint64 oneil = season.counselor[0];
    // Everybody is made inactive first, so that exactly the 12 persons listed next are promoted.
    // The bar's maximum of 12 depends on this.
    Exec("UPDATE staff SET Active=0");
    const QList<qint64> promoted = {ca,
                                    cit,
                                    head,
                                    camper,
                                    oneil,
                                    season.counselor[1],
                                    season.counselor[2],
                                    season.counselor[3],
                                    season.specialist[1],
                                    season.camper[2],
                                    season.camper[3],
                                    season.camper[4]};
    // All of them start with the former-CIT mark set, no veteran mark, and a unit, bunk,
    // department, day off and contract filled in. Every value that the promotion is to clear or
    // set thus differs from its expected result, except where the statements below change it for
    // one person.
    for (qint64 id : promoted)
        Exec(
            "UPDATE staff SET Active=1, XCIT=1, Veteran=0, UnitID=?, BunkID=?, Dept1ID=?, DayChoice='Mon', "
            "ContractIn=1 WHERE StaffID=?",
            {season.unit[0], season.bunk[0], season.dept[0], id});
    // Type 13 is to become 12, and 12 is to become 1. Both changes happen in one run, so this
    // person must end at 12: a promotion that changed the 13s first and then took up all the 12s
    // would carry him on to 1.
    Exec("UPDATE staff SET StaffType=13, XCIT=0 WHERE StaffID=?", {ca});
    Exec("UPDATE staff SET StaffType=4 WHERE StaffID=?", {head});
    // Has the type that is promoted but is not active, and a bunk of his own. Type and bunk must
    // both be untouched afterwards.
    Exec("UPDATE staff SET StaffType=12, BunkID=? WHERE StaffID=?", {season.bunk[1], inactiveCit});
    // The doubled quote is SQL for a single apostrophe in the stored last name. The promotion
    // rewrites the short name, and the check for "P.O'Neil" shows that the apostrophe survives
    // that write.
    Exec("UPDATE staff SET Firstname='Pat', Lastname='O''Neil' WHERE StaffID=?", {oneil});
    // The default staff stay as they are even when active.
    Exec("UPDATE staff SET Active=1 WHERE StaffID IN (?,?)", {season.unitDefaultStaff[0], season.defaultStaff});
    // Undoes the mark set in the loop, so that the 1 expected afterwards can only come from the
    // promotion.
    Exec("UPDATE staff SET XCIT=0 WHERE StaffID=?", {cit});
    const qint64 permission = Alloc(RecordCode::Skill);
    const qint64 skill = Alloc(RecordCode::Skill);
    // Two skill rows for the same person that differ in the permission flag: the one that is a
    // permission is deleted by the promotion, the real skill stays.
    Exec("UPDATE skill SET StaffID=?, Permission=1 WHERE SkillID=?", {cit, permission});
    Exec("UPDATE skill SET StaffID=?, Permission=0 WHERE SkillID=?", {cit, skill});

    QProgressBar bar;
    // A new QProgressBar stands at -1, below its minimum. Setting 0 before connecting keeps that
    // first change out of the recorded values.
    bar.setValue(0);
    QList<int> values;
    QList<bool> inUnit;  // the bar moves while the persons are written, not once they are stored
    // valueChanged fires only when the value really changes. Each change is stored together with
    // whether a transaction was open at that moment, so the two lists run in step: 12 inside the
    // transaction, then 0 once it has ended.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) {
        values << v;
        inUnit << Data::InTransaction();
    });
    frmSpecial::ProgressTarget = [&] { return &bar; };
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    RunConfirmed(w, &frmSpecial::cmdPromoteStaff_Action, "Really promote Staff?", "Complete: Promote active Staff");
    EXPECT_EQ(bar.maximum(), 12);
    EXPECT_EQ(values, (QList<int>{12, 0}));
    EXPECT_EQ(inUnit, (QList<bool>{true, false}));

    // Puts a person's columns into one string, in the order type, XCIT, Veteran, Active, UnitID,
    // BunkID, Dept1ID, DayChoice, ContractIn. In "12 0 0 0 0 0 0  0" the two spaces near the end
    // surround an empty DayChoice.
    const auto row = [&](qint64 id) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs,
                                   "SELECT StaffType, XCIT, Veteran, Active, UnitID, BunkID, Dept1ID, DayChoice, "
                                   "ContractIn, PName FROM staff WHERE StaffID=?",
                                   {id}));
        return QStringList{rs.StringValue("StaffType"), rs.StringValue("XCIT"),      rs.StringValue("Veteran"),
                           rs.StringValue("Active"),    rs.StringValue("UnitID"),    rs.StringValue("BunkID"),
                           rs.StringValue("Dept1ID"),   rs.StringValue("DayChoice"), rs.StringValue("ContractIn")}
            .join(' ');
    };
    EXPECT_EQ(row(ca), "12 0 0 0 0 0 0  0");
    EXPECT_EQ(row(cit), "1 1 0 0 0 0 0  0");
    // Persons who are neither type 13 nor a CIT keep their type and gain the veteran mark, while
    // their XCIT mark is cleared. The CIT above is the reverse: new type, XCIT set, no veteran
    // mark.
    EXPECT_EQ(row(head), "4 0 1 0 0 0 0  0");
    EXPECT_EQ(row(camper), "14 0 1 0 0 0 0  0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE SkillID=?", {permission}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE SkillID=?", {skill}), 1);
    EXPECT_EQ(Count("SELECT StaffType FROM staff WHERE StaffID=?", {inactiveCit}), 12);
    EXPECT_EQ(Count("SELECT BunkID FROM staff WHERE StaffID=?", {inactiveCit}), season.bunk[1]);
    // The default staff were active during the run and still are. They are also not among the 12
    // that the bar counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE Active<>0 AND StaffID IN (?,?)",
                    {season.unitDefaultStaff[0], season.defaultStaff}),
              2);
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT PName FROM staff WHERE StaffID=?", {oneil}));
    EXPECT_EQ(rs.StringValue("PName"), "P.O'Neil");

    // Nobody is active any more: the second run counts nobody, still logs and completes.
    values.clear();
    RunConfirmed(w, &frmSpecial::cmdPromoteStaff_Action, "Really promote Staff?", "Complete: Promote active Staff");
    EXPECT_EQ(bar.maximum(), 0);
    // Still type 12: the first run made this person inactive, so running the promotion again does
    // not move him up another step.
    EXPECT_EQ(row(ca), "12 0 0 0 0 0 0  0");
    EXPECT_EQ(LogLines().filter("10038 Promote Staff").size(), 2);
}

// A failure partway through a step that writes many rows stores none of them: promotion refused
// for one person promotes nobody, and the deletion of every camper refused at its last statement (the persons)
// leaves their tickets, requests and skills standing.
TEST_F(SpecialTest, AFailurePartwayStoresNoneOfTheStep) {
    const qint64 e = season.bunkEvent[0];
    Ctkt(e, season.camper[0]);
    Exec("UPDATE skill SET StaffID=? WHERE SkillID=?", {season.cit[0], Alloc(RecordCode::Skill)});
    Exec("UPDATE staff SET Active=1 WHERE StaffID IN (?,?)", {season.counselor[0], season.counselor[1]});
    // The trigger refuses only the higher of the two IDs. If the persons are written in ascending
    // order, the lower one has already been written when the refusal comes, and that write has to
    // be undone as well.
    const qint64 last = std::max(season.counselor[0], season.counselor[1]);
    struct Case {
        const char* name;
        Handler handler;
        QString question;
        QString trigger;  // refuses the step's last write
        // A count that must be the same before and after the refused step. For the campers it adds
        // one camper ticket and one skill of a CIT, 1 + 1 = 2; losing either would show.
        QString standing;
        qint64 count;
    };
    const QList<Case> cases = {
        {"Promote Staff", &frmSpecial::cmdPromoteStaff_Action, "Really promote Staff?",
         "BEFORE UPDATE ON staff FOR EACH ROW IF OLD.StaffID=" + QString::number(last) +
             " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF",
         "SELECT COUNT(*) FROM staff WHERE Active<>0 AND StaffID IN (" + QString::number(season.counselor[0]) + "," +
             QString::number(season.counselor[1]) + ")",
         2},
        {"Delete all Campers", &frmSpecial::cmdDeleteAllCampers_Action, "Really delete all Campers?",
         "BEFORE DELETE ON staff FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'",
         "SELECT (SELECT COUNT(*) FROM ctkt) + (SELECT COUNT(*) FROM skill WHERE StaffID=" +
             QString::number(season.cit[0]) + ")",
         2},
    };
    QProgressBar bar;
    frmSpecial::ProgressTarget = [&] { return &bar; };
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Count(c.standing), c.count);
        // Created right before the handler and dropped right after it, since it would otherwise
        // refuse writes to staff in the next case and in later tests.
        Exec("CREATE TRIGGER refuse_step " + c.trigger);
        ui_->ExpectBox(1, c.question);
        ui_->ExpectBox(1, "Database error");
        (w->*c.handler)();
        Exec("DROP TRIGGER refuse_step");
        EXPECT_EQ(Count(c.standing), c.count);
    }
}

TEST_F(SpecialTest, DeleteChosenPersons) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const QList<qint64> staff = {season.counselor[0], season.counselor[1], season.specialist[0]};
    Stkt(season.bunkEvent[0], staff[0], 1);
    // Stands in for the user in the modal person picker. The list is captured by copy because the
    // callback runs only later, inside the delete handler, when this lambda has long returned. The
    // answer 1 is QDialog's value for accepted.
    const auto picks = [&](QList<qint64> ids) {
        ui_->ExpectModal([ids](QDialog& d) {
            auto& picker = static_cast<frmStaffSelect&>(d);
            picker.TestProbe().SelectedStaffIDs = ids;
            picker.TestProbe().Cancelled = false;
            return 1;
        });
    };
    picks(staff);
    ui_->ExpectBox(1, "Deleted 3 Staff");
    w->cmdDeleteStaff_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID IN (?,?,?)", {staff[0], staff[1], staff[2]}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {staff[0]}), 0);
    ASSERT_NE(frmStaffSelect::Existing(), nullptr);
    // The picker outlives its use and may list persons who are now deleted, so the deletion must
    // mark its list as stale.
    EXPECT_TRUE(frmStaffSelect::Existing()->TestProbe().ListStale);

    // Campers: deleted without a count box.
    picks({season.camper[0]});
    w->cmdDeleteCampers_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {season.camper[0]}), 0);
    // The total is still the one box from the staff deletion, so the camper deletion showed none.
    EXPECT_EQ(ui_->Boxes().size(), 1);
}

// A deletion the server refuses is told once, by the door: no count of persons that are all still stored.
TEST_F(SpecialTest, RefusedDeletionOfChosenStaffGivesNoCount) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const QList<qint64> staff = {season.counselor[0], season.counselor[1], season.specialist[0]};
    Exec(
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON staff FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='refused'");
    ui_->ExpectModal([staff](QDialog& d) {
        auto& picker = static_cast<frmStaffSelect&>(d);
        picker.TestProbe().SelectedStaffIDs = staff;
        picker.TestProbe().Cancelled = false;
        return 1;
    });
    ui_->ExpectBox(1, "Database error");
    w->cmdDeleteStaff_Action();
    Exec("DROP TRIGGER refuse_delete");
    // The one box is the door's: no "Deleted 3 Staff" after it.
    EXPECT_EQ(ui_->Boxes().size(), 1) << ui_->Messages().join(" | ").toStdString();
    // All three are still stored, which is why a box saying that 3 were deleted would be wrong.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID IN (?,?,?)", {staff[0], staff[1], staff[2]}), 3);
}

TEST_F(SpecialTest, DeleteAllCampers) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    const qint64 e = season.bunkEvent[0];
    Ctkt(e, season.camper[0]);
    Stkt(e, season.cit[0], 1);
    Stkt(e, season.counselor[0], 1);
    // Counted before the deletion and restricted to staff types below 10. The tickets include one
    // of a CIT, who is deleted along with the campers; the total of all tickets afterwards must
    // equal this number, so his go and no staff ticket is lost.
    const qint64 staffTickets = Count(
        "SELECT COUNT(*) FROM stkt WHERE StaffID IN (SELECT StaffID FROM staff "
        "WHERE StaffType<10)");
    // One record of each kind is tied to a camper or a CIT, so that the search for leftovers at
    // the end has something to find in these tables if the deletion skips one.
    Exec("UPDATE medication SET StaffID=? WHERE MedID=?", {season.camper[1], Alloc(RecordCode::Medication)});
    Exec("UPDATE skill SET StaffID=? WHERE SkillID=?", {season.cit[0], Alloc(RecordCode::Skill)});
    Exec("UPDATE outofcamp SET StaffID=? WHERE ID=?", {season.camper[2], Alloc(RecordCode::OutOfCamp)});
    Exec("UPDATE missingperson SET StaffID=? WHERE MPID=?", {season.camper[2], Alloc(RecordCode::MissingPerson)});
    Exec("UPDATE slackmsg SET SentToStaffID=? WHERE MessageID=?", {season.cit[1], Alloc(RecordCode::SlackMessage)});

    // Without the medical right the medications refuse the whole deletion before its question.
    Data::Session.PrivMedical = false;
    ui_->ExpectBox(1,
                   "You cannot delete all Campers because there are medications and you are not authorized to "
                   "change medications.");
    w->cmdDeleteAllCampers_Action();
    EXPECT_GT(Count("SELECT COUNT(*) FROM staff WHERE StaffType>=10"), 0);
    EXPECT_FALSE(Logged("Delete all Campers"));

    Data::Session.PrivMedical = true;
    RunConfirmed(w, &frmSpecial::cmdDeleteAllCampers_Action, "Really delete all Campers?",
                 "Complete: Delete all Campers");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffType>=10"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM staff WHERE StaffType BETWEEN 1 AND 7"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt"), staffTickets);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt"), 0);
    EXPECT_TRUE(Logged("Delete all Campers"));
    // Each entry is a table with its person column, completed to a full query in the loop: "gowith
    // WHERE CamperStaffID" gets " NOT IN (SELECT StaffID FROM staff)" appended. The result counts
    // rows that name a person who no longer exists.
    for (const char* orphan :
         {"stkt WHERE StaffID", "skill WHERE StaffID", "medication WHERE StaffID", "outofcamp WHERE StaffID",
          "missingperson WHERE StaffID", "slackmsg WHERE SentToStaffID", "ctkt WHERE CamperStaffID",
          "request WHERE CamperStaffID", "gowith WHERE CamperStaffID"}) {
        SCOPED_TRACE(orphan);
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM ") + orphan + " NOT IN (SELECT StaffID FROM staff)"), 0);
    }
}

TEST_F(SpecialTest, DeleteTemporaryEvents) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    // A permanent event continues into a chain of two temporary ones, which continues into a permanent one.
    const qint64 first = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 temp1 = NewEvent(0, season.etypeActivity, 1, P(2));
    const qint64 temp2 = NewEvent(0, season.etypeActivity, 1, P(3));
    const qint64 last = NewEvent(1, season.etypeActivity, 2, P(0));
    const qint64 after = NewEvent(1, season.etypeActivity, 2, P(2));
    // Chain stores the second event in the ChainEventID of the first. The result is first, temp1,
    // temp2, last, after, with the two temporary events in the middle.
    Chain(first, temp1);
    Chain(temp1, temp2);
    Chain(temp2, last);
    Chain(last, after);
    Exec("UPDATE event SET TempEvent=1 WHERE EventID IN (?,?)", {temp1, temp2});
    Btkt(first, season.bunk[0]);
    Btkt(temp1, season.bunk[0]);
    Ctkt(temp2, season.camper[0]);
    Exec("UPDATE request SET EventID=? WHERE RequestID=?", {temp1, Alloc(RecordCode::CamperRequest)});
    Exec("UPDATE signupunit SET EventID=? WHERE SignupUnitID=?", {temp2, Alloc(RecordCode::SignupUnit)});

    RunConfirmed(w, &frmSpecial::cmdDelTempEvents_Action, "Really delete all Temporary Events?",
                 "Complete: Deleted all Temporary Events");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?,?)", {temp1, temp2}), 0);
    // The gap is not bridged: the permanent event before the deleted ones ends its chain with 0
    // and does not point on to last. The link from last to after does not touch a temporary event
    // and stays.
    EXPECT_EQ(Count("SELECT ChainEventID FROM event WHERE EventID=?", {first}), 0);
    EXPECT_EQ(Count("SELECT ChainEventID FROM event WHERE EventID=?", {last}), after);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {first}), 1);
    // Tickets, requests, sign-up units and the other rows that name an event must go with it, so
    // none may still carry one of the two IDs.
    for (const char* table : {"btkt", "stkt", "ctkt", "request", "signupunit", "gowith", "missingperson"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM ") + table + " WHERE EventID IN (?,?)", {temp1, temp2}), 0);
    }
    EXPECT_TRUE(Logged("Delete all Temporary Events"));

    // None left: the completion box all the same.
    RunConfirmed(w, &frmSpecial::cmdDelTempEvents_Action, "Really delete all Temporary Events?",
                 "Complete: Deleted all Temporary Events");
}

// Closed while an action runs (the promotion yields per person, the deletion of temporary events per event): the
// close waits for the action, which does its whole work and says so, and the window closes after it.
TEST_F(SpecialTest, AClosePutOffWhileAnActionRunsRunsOnceItIsDone) {
    for (qint64 id : {season.counselor[0], season.counselor[1]})
        Exec("UPDATE staff SET Active=1, StaffType=1 WHERE StaffID=?", {id});
    const qint64 temp1 = NewEvent(0, season.etypeActivity, 1, P(2));
    const qint64 temp2 = NewEvent(1, season.etypeActivity, 1, P(3));
    Exec("UPDATE event SET TempEvent=1 WHERE EventID IN (?,?)", {temp1, temp2});
    // done must become true only through the action's complete work: no active person left among
    // the two, or neither temporary event left. A close that cut the action short would leave some
    // of them.
    const struct {
        const char* action;
        std::function<void(frmSpecial*)> run;
        const char* question;
        const char* completion;
        std::function<bool()> done;
    } cases[] = {
        {"promote", [](frmSpecial* w) { w->cmdPromoteStaff_Action(); }, "Really promote Staff?",
         "Complete: Promote active Staff",
         [this] {
             return Count("SELECT COUNT(*) FROM staff WHERE Active=1 AND StaffID IN (?,?)",
                          {season.counselor[0], season.counselor[1]}) == 0;
         }},
        {"temporary events", [](frmSpecial* w) { emit w->cmdDelTempEvents->Action(); },
         "Really delete all Temporary Events?", "Complete: Deleted all Temporary Events",
         [&] {
             return Count("SELECT COUNT(*) FROM event WHERE EventID IN (?,?)", {temp1, temp2}) == 0;
         }},
    };
    QProgressBar bar;
    frmSpecial::ProgressTarget = [&] { return &bar; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case opens a window of its own, since the previous one has been closed by the end
        // of its turn.
        frmSpecial* w = frmSpecial::ShowWindow();
        ASSERT_NE(w, nullptr);
        ui_->ExpectBox(1, c.question);
        ui_->ExpectBox(1, c.completion);
        // Set up before the action starts, because the close has to arrive while the action is
        // running. When the action returns the window must still be open, its work must be
        // complete, and only then may the delayed close take effect.
        CloseMidRun close(w);
        c.run(w);
        ASSERT_TRUE(close.StillOpen());
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(SpecialTest, UnusedListsRestoreDestination) {
    frmSpecial* w = frmSpecial::ShowWindow();
    ASSERT_NE(w, nullptr);
    // A value put in by the test, so that finding it again after each list shows that the handler
    // left the user's chosen destination as it was.
    Data::Session.PrintTo = 6;
    w->cmdUnusedActLoc_Action();
    EXPECT_EQ(Data::Session.PrintTo, 6);
    w->cmdUnusedAct_Action();
    EXPECT_EQ(Data::Session.PrintTo, 6);
    QStringList titles;
    // The handlers return nothing, so the lists they opened are looked for by title among the
    // visible top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) titles << top->windowTitle();
    EXPECT_TRUE(titles.contains("Unused Activity Locations"));
    EXPECT_TRUE(titles.contains("Unused Activities"));
    // The fixture's own TearDown code does not touch this session setting, so the test sets it
    // itself before it ends.
    Data::Session.PrintTo = 2;
}
