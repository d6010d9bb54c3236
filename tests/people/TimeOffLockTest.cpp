// The time-off rebuild beside another user's event editor save that removes and adds staff on the same event,
// either of them first: the rebuild locks the events of every ticket it removes or makes before it touches a
// ticket, so neither waits on the other in a circle, and both are stored. The other user works on a connection of
// its own, on a thread of its own, at a forced point of the rebuild.
#include "TimeOffFixture.h"

#include "events/Events.h"
#include "log/Log.h"
#include "people/People_Sets.h"
#include "platform/MySQL.h"
#include "support/ForcedConflict.h"
#include "support/JobRecord.h"
#include "util/Debug.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class TimeOffLockTest : public TimeOffWindowTest {
protected:
    void SetUp() override {
        TimeOffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        p = season.counselor[0];
        r = season.counselor[1];
        q = season.specialist[0];
        Exec("UPDATE staff SET DayOff=2, NitOff=0, TimeOffPlanID=0, SpecialOff=0 WHERE StaffID=?", {r});
        Exec("UPDATE staff SET DayOff=5, NitOff=0, TimeOffPlanID=0, SpecialOff=0 WHERE StaffID=?", {p});
        ScriptedUi ui;
        EXPECT_TRUE(People::ResetTimeOffAll({p, r}, 0, Data::Days.MaxDay));
        ASSERT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        // One of r's days off, where p holds a ticket that the rebuild takes away.
        event = Count(
            "SELECT MIN(stkt.EventID) FROM stkt JOIN event ON stkt.EventID=event.EventID WHERE "
            "stkt.StaffID=? AND event.ActLocID=?",
            {r, dayOffLoc});
        ASSERT_GT(event, 0);
        EXPECT_TRUE(Events::AddStaffTicket2(event, p, 1, false));
        stray = Count("SELECT StktID FROM stkt WHERE EventID=? AND StaffID=?", {event, p});
        ASSERT_GT(stray, 0);
    }

    // Whether the connection is running a statement like this one now (waiting on a lock, or about to).
    static bool Running(MySQL::Connection& seer, qint64 thread, const QString& like) {
        auto rs =
            seer.Run("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND INFO LIKE ?", {thread, like});
        return rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
    }
    // The rebuild at its lock of the events (the editor holds one of them).
    bool RebuildAtLock(MySQL::Connection& c) const {
        return Running(c, programThread, "SELECT EventID, MaxCampers FROM event WHERE EventID IN %FOR UPDATE");
    }

    // The editor's save of the event, as it sends it: the event's row locked, then p's ticket removed and q's
    // added, and the unit stored. goOn says when the save may go on past its lock.
    void EditorSave(const std::function<bool(MySQL::Connection&)>& goOn) {
        try {
            editor->Run("START TRANSACTION");
            editor->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {event});
            editorLocked = true;
            const QDeadlineTimer deadline(20000);
            while (!goOn(*watch) && !deadline.hasExpired()) QThread::msleep(10);
            editor->Run("DELETE FROM stkt WHERE StktID=?", {stray});
            editor->Run(
                "INSERT INTO stkt (EventID, StaffID, Level, Flagged, UpdateBy, UpdateDate, Seq) VALUES "
                "(?, ?, 1, 0, ?, NOW(), 0)",
                {event, q, season.admin});
            editor->Run("COMMIT");
        } catch (const MySQL::DatabaseError& e) {
            editorError = QString::number(e.number) + " " + e.message;
        }
        editorDone = true;
    }

    void ExpectBothStored(const ScriptedUi& ui) {
        EXPECT_EQ(editorError, "");
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        // The editor's removal and addition, and the rebuild's time off of r there; p has none there.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, q}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, p}), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, r}), 1);
        EXPECT_GT(Count("SELECT COUNT(*) FROM stkt JOIN event ON stkt.EventID=event.EventID WHERE stkt.StaffID=? "
                        "AND event.ActLocID=?",
                        {p, dayOffLoc}),
                  0);
    }

    qint64 p = 0, r = 0, q = 0, event = 0, stray = 0, programThread = 0;
    std::unique_ptr<MySQL::Connection> editor, watch;
    std::atomic<bool> editorLocked{false}, editorDone{false}, rebuildDone{false};
    QString editorError;
};

TEST_F(TimeOffLockTest, TheEditorFirstThenTheRebuild) {
    programThread = TestDb::ProgramConnection()->ThreadId();
    editor = Other();
    watch = Other();
    // The editor holds the event and goes on once the rebuild waits for it.
    std::thread other([this] { EditorSave([this](MySQL::Connection& c) { return RebuildAtLock(c); }); });
    const QDeadlineTimer deadline(20000);
    while (!editorLocked && !editorDone && !deadline.hasExpired()) QThread::msleep(10);
    ScriptedUi ui;
    EXPECT_TRUE(People::ResetTimeOffAll({p, r}, 0, Data::Days.MaxDay));
    rebuildDone = true;
    other.join();
    ExpectBothStored(ui);
}

TEST_F(TimeOffLockTest, TheRebuildFirstThenTheEditor) {
    programThread = TestDb::ProgramConnection()->ThreadId();
    editor = Other();
    watch = Other();
    // When the rebuild sends its first removal the editor starts its save, and goes on past its lock once the
    // rebuild waits for a lock or has ended.
    std::thread other;
    const std::unique_ptr<MySQL::Connection> seer = Other();
    Debug::SetListener([&](const QString& line) {
        if (other.joinable() || !line.contains("Sql: DELETE FROM stkt")) return;
        other = std::thread(
            [this] { EditorSave([this](MySQL::Connection& c) { return rebuildDone || RebuildAtLock(c); }); });
        // On once the editor holds the event or waits for it.
        const QDeadlineTimer deadline(20000);
        while (!editorLocked && !deadline.hasExpired()) {
            if (Running(*seer, editor->ThreadId(), "SELECT EventID FROM event WHERE EventID=? FOR UPDATE")) break;
            QThread::msleep(10);
        }
    });
    Data::Session.ShowDebugSQL = true;
    ScriptedUi ui;
    EXPECT_TRUE(People::ResetTimeOffAll({p, r}, 0, Data::Days.MaxDay));
    rebuildDone = true;
    Data::Session.ShowDebugSQL = false;
    Debug::SetListener({});
    const bool started = other.joinable();
    if (started) other.join();
    ASSERT_TRUE(started);
    ExpectBothStored(ui);
}

// A rebuild step that the server picks as a deadlock's victim, or whose wait on a lock it gives up, is run again
// whole: r's time off is stored once, with the change lines of one run, and the user hears nothing of it.
TEST_F(TimeOffLockTest, AStepMeetingADeadlockOrALockTimeoutIsRunAgainAndStoredOnce) {
    const qint64 tickets = Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {r});
    ASSERT_GT(tickets, 0);
    ASSERT_TRUE(Log::OpenLog());
    int mark = 0;
    JobRecord::ChangeLines(mark);
    Exec("DELETE FROM stkt WHERE StaffID=?", {r});
    {
        ScriptedUi ui;
        EXPECT_TRUE(People::ResetTimeOffAll({r}, 0, Data::Days.MaxDay));
    }
    const qsizetype lines = JobRecord::ChangeLines(mark).size();
    EXPECT_GT(lines, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {r}), tickets);
    Exec(ForcedConflict::Trigger("stkt", "INSERT"));
    for (const int number : {1213, 1205}) {
        SCOPED_TRACE(number);
        Exec("DELETE FROM stkt WHERE StaffID=?", {r});
        ForcedConflict::Arm(number);
        ScriptedUi ui;
        EXPECT_TRUE(People::ResetTimeOffAll({r}, 0, Data::Days.MaxDay));
        EXPECT_EQ(ForcedConflict::Armed(), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {r}), tickets);
        EXPECT_EQ(JobRecord::ChangeLines(mark).size(), lines);
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
    Exec(ForcedConflict::kDrop);
}

}  // namespace
