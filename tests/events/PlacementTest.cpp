#include "EventsFixture.h"

#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "platform/MySQL.h"
#include "util/Util4.h"
#include "data/Data_Calendar.h"
#include "support/CommitWhenWaited.h"
#include "support/ScriptedUi.h"

#include <QThread>

#include <functional>
#include <memory>
#include <thread>

namespace {

class PlacementTest : public EventsTest {};

TEST_F(PlacementTest, FindEventCreatesOncePlacedAndSized) {
    ScriptedUi ui;
    OpenLog();
    const qint64 id = Events::FindEvent(season.actLoc[0], 9, P(2));  // Monday of week 2
    ASSERT_NE(id, 0);
    EXPECT_EQ(Events::FindEvent(season.actLoc[0], 9, P(2)), id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND ActID=? AND Week=2 AND Day=2 AND DayOfCamp=9 AND "
                    "PeriodID=? AND MinCampers=4 AND MaxCampers=12 AND TargetCampers=8",
                    {id, season.activity[0], P(2)}),
              1);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("; Week: 2; Day: Mon; Day of Camp: 9; Period: Period 2; ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("; Min Campers: 4; Max Campers: 12; Target Campers: 8")) << lines[1].toStdString();
}

// A new event's two change lines come in the order its maker gives: the place first for New and the windows that
// make one at a place, the day and period first for a finder of the slot and lightning mode.
TEST_F(PlacementTest, ANewEventsLinesComeInItsMakersOrder) {
    struct Case {
        const char* name;
        std::function<qint64(qint64 day)> make;
        bool placeFirst;
    };
    const qint64 actLoc = season.actLoc[0];
    const QList<Case> cases = {
        {"MakeEvent", [&](qint64 day) { return Events::MakeEvent(actLoc, day, P(2)); }, true},
        {"FindEvent", [&](qint64 day) { return Events::FindEvent(actLoc, day, P(2)); }, false},
        {"an empty slot, place first",
         [&](qint64 day) { return Events::MakeEventIfEmpty(actLoc, day, P(2), false, false).made; }, true},
        {"an empty slot, day first",
         [&](qint64 day) { return Events::MakeEventIfEmpty(actLoc, day, P(2), true, true).made; }, false},
    };
    const QString activity = Events::GetActName(season.activity[0]);
    const QString placed = "; Min Campers: 4; Max Campers: 12; Target Campers: 8";
    qint64 day = 9;  // Monday of week 2, then the days after it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        Log::CloseLog();
        QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        OpenLog();
        const qint64 id = c.make(day);
        ASSERT_NE(id, 0);
        const QString when =
            "; Week: 2; Day: " + Util4::GetDayName(Data::CampDate(0, day).date().dayOfWeek() % 7 + 1, 1) +
            "; Day of Camp: " + QString::number(day) + "; Period: Period 2; ";
        const QStringList lines = LogLines();
        ASSERT_EQ(lines.size(), 2);
        const QString& placeLine = lines[c.placeFirst ? 0 : 1];
        const QString& dayLine = lines[c.placeFirst ? 1 : 0];
        EXPECT_TRUE(placeLine.endsWith(placed)) << placeLine.toStdString();
        EXPECT_TRUE(dayLine.endsWith(when)) << dayLine.toStdString();
        // The day's line describes the event as the line before it left it: placed already, or still blank.
        EXPECT_EQ(dayLine.section("; Week: ", 0, 0).contains(activity), c.placeFirst) << dayLine.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND ActLocID=? AND DayOfCamp=? AND PeriodID=?",
                        {id, actLoc, day, P(2)}),
                  1);
        ++day;
    }
}

TEST_F(PlacementTest, DayOfCampFollowsWeekAndWeekday) {
    ScriptedUi ui;
    // Opening on Saturday: week 1 Sunday is camp day 1, week 1 Saturday camp day 0, week 0 gives 0.
    struct Case {
        int week, day, stored, expected;
    };
    const Case cases[] = {{1, 1, 0, 1}, {1, 7, 5, 0}, {0, 3, 4, 0}, {2, 2, 9, 9}};
    for (const Case& c : cases) {
        const qint64 e = NewEvent(0, season.etypeActivity, 0, P(0));
        Exec("UPDATE event SET Week=?, Day=?, DayOfCamp=? WHERE EventID=?", {c.week, c.day, c.stored, e});
        EXPECT_TRUE(Events::SetEventDayOfCamp(e));
        EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {e}), c.expected);
    }
    EXPECT_TRUE(Events::SetEventDayOfCamp(999999));
}

TEST_F(PlacementTest, ResetTypeAndPeriodZero) {
    ScriptedUi ui;
    const qint64 e = NewEvent(0, season.etypeActivity, 2, P(0));
    Exec("UPDATE event SET MinCampers=1, MaxCampers=2, TargetCampers=3 WHERE EventID=?", {e});
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 0, '')", {e});
    OpenLog();
    EXPECT_TRUE(Events::ResetEventMinMax(e));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND MinCampers=4 AND MaxCampers=12 AND "
                    "TargetCampers=8",
                    {e}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {e}), 0);
    EXPECT_TRUE(Events::SetEventType(e, season.etypeTrip));
    EXPECT_EQ(Count("SELECT ETypeID FROM event WHERE EventID=?", {e}), season.etypeTrip);
    EXPECT_TRUE(Events::SetEventDP(e, 0, 0));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "U 10006 Reset Min, Target, Max");
    EXPECT_TRUE(lines[1].endsWith("; Event Type: Trip; ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("; Week: 1; Day: Sat; Day of Camp: 0; Period: <Invalid PeriodID>; "))
        << lines[2].toStdString();
    // An activity-location without a row leaves the event as it was and logs nothing; the user hears why.
    ui.ExpectBox(1, "The chosen place has been deleted by another user");
    EXPECT_FALSE(Events::SetEventActLoc(e, 999999));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(LogLines().size(), 3);
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {e}), season.actLoc[0]);
}

}  // namespace

// Another user makes the slot's event meanwhile: after the slot was read (a job's set read), or while the finder's
// unit waits for the slot, whose lock the other user's finder holds. Either way the slot ends with one event, the
// other user's, and the finder writes into that one.
class PlacementBesideAnotherUser : public PlacementTest {
protected:
    // The other user's event put into the slot as a finder of its own puts it there (the slot's place held), left
    // uncommitted for the caller to commit.
    qint64 TheirEvent(MySQL::Connection& theirs, qint64 actLoc, qint64 day, qint64 period) {
        const qint64 event = NewEvent(1, season.etypeActivity, 0, P(0));
        theirs.Run("START TRANSACTION");
        theirs.Run("SELECT ActLocID FROM actloc WHERE ActLocID=? FOR UPDATE", {actLoc});
        theirs.Run(
            "UPDATE event SET ActLocID=?, ActID=(SELECT ActID FROM actloc WHERE ActLocID=?), DayOfCamp=?, "
            "PeriodID=?, Seq=Seq+1 WHERE EventID=?",
            {actLoc, actLoc, day, period, event});
        return event;
    }
    qint64 InSlot(qint64 actLoc, qint64 day, qint64 period) {
        return Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND DayOfCamp=? AND PeriodID=?",
                     {actLoc, day, period});
    }
    qint64 MyConnection() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
        return rs.IntegerValue("ID");
    }
};

TEST_F(PlacementBesideAnotherUser, TheSlotKeepsOneEvent) {
    const qint64 actLoc = season.actLoc[0];
    struct Case {
        const char* name;
        qint64 day;
        // Finds the slot's event as the program does, while or after the other user makes it.
        std::function<qint64(MySQL::Connection& theirs, qint64 day, qint64& their)> find;
    };
    const QList<Case> cases = {
        {"a job's slots read before", 10,
         [&](MySQL::Connection& theirs, qint64 day, qint64& their) {
             Events::EventSlots read;
             if (!read.Read({actLoc}, 0, 13)) return qint64(0);
             their = TheirEvent(theirs, actLoc, day, P(2));
             theirs.Run("COMMIT");
             Log::Batch lines;
             const bool made = Data::RunUnit("The test step", [&] { return read.Make({{actLoc, day, P(2)}}, lines); });
             read.Settle(made);
             return made ? read.Find(actLoc, day, P(2)) : qint64(0);
         }},
        {"a finder waiting for the other's unit", 11,
         [&](MySQL::Connection& theirs, qint64 day, qint64& their) {
             their = TheirEvent(theirs, actLoc, day, P(2));
             const qint64 mine = MyConnection();
             std::thread other([&] {
                 std::unique_ptr<MySQL::Connection> look = Other();
                 for (int i = 0; i < 500; ++i) {
                     auto rs = look->Run(
                         "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND INFO LIKE '%FOR UPDATE%'",
                         {mine});
                     if (rs && !rs->AtEnd() && rs->IntegerValue(0) > 0) break;
                     QThread::msleep(10);
                 }
                 QThread::msleep(100);
                 theirs.Run("COMMIT");
             });
             const qint64 found = Events::FindEvent(actLoc, day, P(2));
             other.join();
             return found;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        std::unique_ptr<MySQL::Connection> theirs = Other();
        qint64 their = 0;
        const qint64 found = c.find(*theirs, c.day, their);
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        EXPECT_GT(their, 0);
        EXPECT_EQ(found, their);
        EXPECT_EQ(InSlot(actLoc, c.day, P(2)), 1);
    }
}

// Two places of one location that takes one event at a time: another user puts an event at the other place and has
// not stored it yet when the grid's finder makes an event at the picked one. The finder waits for that user's unit
// (it holds every place of the location, not the picked one alone), then finds the location taken: no event is
// made there, and the caller is told the place is taken.
TEST_F(PlacementBesideAnotherUser, AFinderWaitsForAnEventAtAnotherPlaceOfItsLocation) {
    const qint64 picked = season.actLoc[0];
    const qint64 sibling = season.actLoc[1];
    const qint64 location = Count("SELECT LocID FROM actloc WHERE ActLocID=?", {picked});
    Exec("UPDATE actloc SET LocID=? WHERE ActLocID=?", {location, sibling});
    Exec("UPDATE loc SET MultipleEvents=0 WHERE LocID=?", {location});
    ScriptedUi ui;
    std::unique_ptr<MySQL::Connection> theirs = Other();
    const qint64 their = TheirEvent(*theirs, sibling, 12, P(2));
    CommitWhenWaited other(std::move(theirs), dbName);
    bool taken = false;
    const qint64 made = Events::MakeEventIfFree(picked, 12, P(2), taken);
    EXPECT_TRUE(other.Join());
    EXPECT_TRUE(taken);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(InSlot(picked, 12, P(2)), 0);
    EXPECT_EQ(InSlot(sibling, 12, P(2)), 1);
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {their}), sibling);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}
