/*
 * Writes events, sessions and time-off entries whose stored camp day disagrees with their week and
 * weekday, runs the repair and reads the rows back. The expected day is (week - 1) * 7 plus the
 * weekday, with Saturday's 7 counted as 0, so week 2 Monday gives 7 + 2 = 9. The repair handles
 * events first, then sessions and time off, and returns the number of days it set. Triggers that
 * refuse one row show where it stops and where it goes on.
 */
#include "data/Data_Records.h"
#include "platform/Clock.h"
#include "events/CampDayRepair.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

namespace {

// The season opens on a Saturday (weekday 7): week 1 Saturday is camp day 0, week 1 Sunday camp day 1.
class CampDayRepairTest : public SeasonTest {
protected:
    // The clock stands still at noon on 1 July, so the age of a row, which decides whether an
    // unfinished event is deleted, is the same on every run.
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 1), QTime(12, 0)); });
    }
    // Allocates the row first and then fills it. The camp day is stored as given, even where it
    // contradicts week and day, and the write time is set by hand to make the event look old or
    // new.
    qint64 Event(qint64 week, qint64 day, qint64 dayOfCamp, const QDateTime& written) {
        const qint64 id = Data::AllocItem(10006);
        Exec("UPDATE event SET ActLocID=?, PeriodID=?, Week=?, Day=?, DayOfCamp=?, UpdateDate=? WHERE EventID=?",
             {season.actLoc[0], season.period[0], week, day, dayOfCamp, written, id});
        return id;
    }
    qint64 TimeOff(qint64 week, qint64 day, qint64 dayOfCamp) {
        const qint64 id = Data::AllocItem(10043);
        Exec("UPDATE timeoffentry SET Week=?, Day=?, DayOfCamp=?, PeriodID=? WHERE TimeOffEntryID=?",
             {week, day, dayOfCamp, season.period[0], id});
        return id;
    }
    qint64 DayOf(const QString& table, const QString& key, qint64 id) {
        return Count("SELECT DayOfCamp FROM " + table + " WHERE " + key + "=?", {id});
    }
    // 27 hours before the fixed clock.
    const QDateTime old{QDate(2025, 6, 30), QTime(9, 0)};
};

TEST_F(CampDayRepairTest, ThreePasses) {
    ScriptedUi ui;
    const qint64 noWeek = Event(0, 3, 0, old);
    const qint64 noDay = Event(1, 0, 2, old);
    // 3540 seconds are 59 minutes. Week and day are both 0, as in a leftover, and only its recent
    // write time keeps it from being deleted.
    const qint64 fresh = Event(0, 0, 4, Clock::Now().addSecs(-3540));  // being made right now by someone
    const qint64 wrong = Event(1, 1, 0, old);                          // week 1 Sunday: camp day 1
    const qint64 uncomputed = Event(2, 2, -1, old);                    // week 2 Monday: camp day 9
    const qint64 right = Event(1, 7, 0, old);
    // A ticket on an event that will be deleted; it has to go along with it.
    const qint64 bunkTicket = Data::AllocItem(10019, "EventID", noWeek);
    const qint64 session = Data::AllocItem(10048);
    // Both ends start as not computed. Week 2 begins on camp day 7, and week 3 ends on 2 * 7 + 6 =
    // 20.
    Exec("UPDATE session SET WeekBegin=2, WeekEnd=3, DayBegin=-1, DayEnd=-1 WHERE SessionID=?", {session});
    const qint64 offWrong = TimeOff(1, 2, 0);  // week 1 Monday: camp day 2
    // Without a week no day can be worked out. Unlike an event, the entry is neither deleted nor
    // counted and keeps its 5.
    const qint64 offNoWeek = TimeOff(0, 2, 5);

    // Two events, the two ends of the session and one time-off entry. The two deleted events are
    // not part of the number.
    EXPECT_EQ(BackupRestore::FixCampDay(), 2 + 2 + 1);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?, ?)", {noWeek, noDay}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {bunkTicket}), 0);
    // Kept as it was (the day read from a row that is gone would be -1 as well).
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {fresh}), 1);
    EXPECT_EQ(DayOf("event", "EventID", fresh), 4);
    EXPECT_EQ(DayOf("event", "EventID", wrong), 1);
    EXPECT_EQ(DayOf("event", "EventID", uncomputed), 9);
    EXPECT_EQ(DayOf("event", "EventID", right), 0);
    EXPECT_EQ(Count("SELECT DayBegin FROM session WHERE SessionID=?", {session}), 7);
    EXPECT_EQ(Count("SELECT DayEnd FROM session WHERE SessionID=?", {session}), 20);
    EXPECT_EQ(DayOf("timeoffentry", "TimeOffEntryID", offWrong), 2);
    EXPECT_EQ(DayOf("timeoffentry", "TimeOffEntryID", offNoWeek), 5);
    // Rewrites leave the row version alone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND UpdateDate=?", {wrong, old}), 1);

    // A second run finds nothing to set, although the recent event without week and day is still
    // there.
    EXPECT_EQ(BackupRestore::FixCampDay(), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A refused update ends the repair, unlike a refused delete: the session and the time-off entry,
// which come after the events, keep their old values.
TEST_F(CampDayRepairTest, StopsAtARefusedWrite) {
    const qint64 first = Event(1, 1, 0, old);
    const qint64 second = Event(1, 2, 0, old);
    const qint64 session = Data::AllocItem(10048);
    Exec("UPDATE session SET WeekBegin=1, WeekEnd=1, DayBegin=-1, DayEnd=-1 WHERE SessionID=?", {session});
    const qint64 off = TimeOff(1, 2, 0);
    // Fires only when the camp day of the second event changes, so other writes to the table go
    // through.
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON event FOR EACH ROW IF NEW.EventID = %1 AND "
                 "NEW.DayOfCamp <> OLD.DayOfCamp THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(second));
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error refused");
    // The rows come in key order here, so the first is fixed before the refusal.
    EXPECT_EQ(BackupRestore::FixCampDay(), 1);
    EXPECT_EQ(DayOf("event", "EventID", first), 1);
    EXPECT_EQ(DayOf("event", "EventID", second), 0);
    EXPECT_EQ(Count("SELECT DayBegin FROM session WHERE SessionID=?", {session}), -1);
    EXPECT_EQ(DayOf("timeoffentry", "TimeOffEntryID", off), 0);
}

// A leftover event whose delete is refused is told and passed over: the rest of the repair runs, on every run.
TEST_F(CampDayRepairTest, GoesOnPastARefusedDelete) {
    const qint64 kept = Event(0, 3, 0, old);
    const qint64 noDay = Event(1, 0, 2, old);
    const qint64 wrong = Event(1, 1, 0, old);
    const qint64 session = Data::AllocItem(10048);
    Exec("UPDATE session SET WeekBegin=1, WeekEnd=1, DayBegin=-1, DayEnd=-1 WHERE SessionID=?", {session});
    const qint64 off = TimeOff(1, 2, 0);
    Exec(QString("CREATE TRIGGER refuse BEFORE DELETE ON event FOR EACH ROW IF OLD.EventID = %1 THEN SIGNAL SQLSTATE "
                 "'45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(kept));
    ScriptedUi ui;
    ui.AnswerAll("Database error refused", 1);
    // One event, both ends of the session and one time-off entry; neither the deleted event nor
    // the refused one is counted.
    EXPECT_EQ(BackupRestore::FixCampDay(), 1 + 2 + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {kept}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {noDay}), 0);
    EXPECT_EQ(DayOf("event", "EventID", wrong), 1);
    EXPECT_EQ(Count("SELECT DayEnd FROM session WHERE SessionID=?", {session}), 6);
    EXPECT_EQ(DayOf("timeoffentry", "TimeOffEntryID", off), 2);
    // The refusal is told once, though the event stays in the table while the later steps run.
    EXPECT_EQ(ui.Messages().filter("Database error refused").size(), 1);
}

}  // namespace
