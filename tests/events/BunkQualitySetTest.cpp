// The bunk check of many bunks from a few set reads against the check bunk by bunk: the same result and the same
// text for every bunk of a season with each kind of finding, in a number of statements that does not grow with
// the bunks.
#include "EventsFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events_Sets.h"

namespace {

class BunkQualitySetTest : public EventsTest {
protected:
    qint64 Ev(int b, int day, int periodIndex) { return season.BunkEvent(b, day, periodIndex); }
    // Every bunk (and one that is not there) through both forms over a few ranges.
    void ExpectSameAsOneByOne() {
        QList<qint64> ids(season.bunk.cbegin(), season.bunk.cend());
        ids << 999999 << season.bunk[0];
        for (const auto& [first, last] : {std::pair{0, 6}, std::pair{1, 2}, std::pair{3, 3}, std::pair{-2, 40}}) {
            SCOPED_TRACE(testing::Message() << first << "-" << last);
            WatchSql();
            const QHash<qint64, Events::BunkQualityResult> sets = Events::BunkQualities(ids, first, last);
            // Periods, genders, activities, activity-locations, event types, period names, the range's events, the
            // bunk tickets, two layer reads, travel rules, and the first time the period names' cache.
            EXPECT_LE(SqlSince(), 12);
            Data::Session.ShowDebugSQL = false;
            for (qint64 id : ids) {
                SCOPED_TRACE(id);
                const qint64 single = Events::BunkQuality(id, first, last);
                EXPECT_EQ(sets.value(id).quality, single);
                EXPECT_EQ(sets.value(id).info.toStdString(), Events::QualityInfo.toStdString());
            }
        }
    }
};

TEST_F(BunkQualitySetTest, ManyBunksReadAsOneByOne) {
    ExpectSameAsOneByOne();

    // An empty period, a clash, a gender rule, daily limits, too many bunks and a crowded location, each in a
    // bunk of its own or together in the first.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Ev(1, 2, 1)});
    Btkt(NewEvent(1, season.etypeActivity, 3, P(3)), season.bunk[0]);
    Exec("UPDATE bunk SET Gender=2 WHERE BunkID=?", {season.bunk[2]});
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {Ev(2, 1, 0)});
    const qint64 act = season.activity[2];
    Exec("UPDATE act SET MaxPerDayBunk=1, ConsecutiveBunk=0 WHERE ActID=?", {act});
    Exec("UPDATE event SET ActID=? WHERE EventID IN (?, ?, ?)", {act, Ev(0, 1, 1), Ev(0, 1, 2), Ev(3, 2, 0)});
    Exec("UPDATE act SET MaxBunks=1");
    Btkt(Ev(1, 3, 0), season.bunk[3]);
    Exec("UPDATE loc SET MultipleEvents=0");
    Exec(
        "UPDATE event SET ActLocID=(SELECT a FROM (SELECT ActLocID AS a FROM event WHERE EventID=?) AS x) "
        "WHERE EventID=?",
        {Ev(0, 2, 0), Ev(3, 2, 0)});
    // The unit's default staff member fills a period the bunk left open.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Ev(0, 4, 2)});
    Stkt(NewEvent(2, season.etypeActivity, 4, P(3)), season.unitDefaultStaff[0], 1);
    // The camp's default staff member fills a period two bunks left open, with an activity over its daily limit
    // for the one that has it already that day.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID IN (?, ?)", {Ev(0, 1, 0), Ev(1, 1, 0)});
    const qint64 camp = NewEvent(3, season.etypeActivity, 1, P(0));
    Exec("UPDATE event SET ActID=? WHERE EventID=?", {act, camp});
    Stkt(camp, season.defaultStaff, 1);
    ExpectSameAsOneByOne();
    for (int b : {0, 1}) {
        const QString info = Events::BunkQualities({season.bunk[b]}, 1, 1).value(season.bunk[b]).info;
        EXPECT_FALSE(info.contains("No Event Week 1 " + Data::DayInfo(1) + " ")) << b << info.toStdString();
    }
}

// What the set form joins by itself: an event hidden, one with a text of its own, one whose activity,
// activity-location or location is gone, a bunk with two tickets on one event, and slots shared with an event that
// needs no staff or at a location that takes several.
TEST_F(BunkQualitySetTest, GapsInTheRowsReadAsOneByOne) {
    Exec("UPDATE act SET MaxBunks=1");
    Exec("UPDATE loc SET MultipleEvents=0");
    const auto shareLocation = [&](qint64 from, qint64 to) {
        Exec(
            "UPDATE event SET ActLocID=(SELECT a FROM (SELECT ActLocID AS a FROM event WHERE EventID=?) AS x) "
            "WHERE EventID=?",
            {from, to});
    };
    // Hidden, with two bunks: too many, though its period reads empty.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Ev(0, 1, 0)});
    Btkt(Ev(0, 1, 0), season.bunk[1]);
    Exec("UPDATE event SET Custom='Campfire' WHERE EventID=?", {Ev(1, 2, 0)});
    Btkt(Ev(1, 2, 0), season.bunk[2]);
    // No activity-location, with two bunks; no activity (never too many), with two bunks.
    Exec("UPDATE event SET ActLocID=999999 WHERE EventID=?", {Ev(2, 3, 0)});
    Btkt(Ev(2, 3, 0), season.bunk[3]);
    Exec("UPDATE event SET ActID=999998 WHERE EventID=?", {Ev(3, 3, 2)});
    Btkt(Ev(3, 3, 2), season.bunk[2]);
    // Two tickets of one bunk on one event.
    Btkt(Ev(0, 4, 0), season.bunk[0]);
    // A crowded slot; one whose second event needs no staff; one at a location that takes several; one at a
    // location that is gone.
    shareLocation(Ev(0, 5, 0), Ev(1, 5, 0));
    shareLocation(Ev(2, 5, 1), Ev(3, 5, 1));
    Exec("UPDATE etype SET NoStaffRequired=1 WHERE ETypeID=?", {season.etypeMeal});
    Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeMeal, Ev(3, 5, 1)});
    shareLocation(Ev(0, 6, 0), Ev(2, 6, 0));
    Exec(
        "UPDATE loc SET MultipleEvents=1 WHERE LocID=(SELECT LocID FROM actloc INNER JOIN event ON "
        "event.ActLocID=actloc.ActLocID WHERE event.EventID=?)",
        {Ev(0, 6, 0)});
    const qint64 nowhere =
        Insert(RecordCode::ActivityLocation, "actloc", "ActLocID", {"ActID", "LocID"}, {season.activity[0], 999997});
    Exec("UPDATE event SET ActLocID=? WHERE EventID IN (?, ?)", {nowhere, Ev(1, 6, 1), Ev(3, 6, 1)});
    ExpectSameAsOneByOne();

    // Every one of them found, the hidden event's and the bunk's own second ticket among them.
    const QString first = Events::BunkQualities({season.bunk[0]}, 0, 6).value(season.bunk[0]).info;
    const QString tooMany = "Too many " + Data::Days.BunkWordPlural + ": ";
    EXPECT_TRUE(first.contains("No Event ")) << first.toStdString();
    EXPECT_EQ(first.count(tooMany + Events::GetEventDesc(Ev(0, 4, 0), 1, true, true) + "\n"), 2) << first.toStdString();
    EXPECT_TRUE(first.contains(tooMany + Events::GetEventDesc(Ev(0, 1, 0), 1, true, true) + "\n"));
    EXPECT_TRUE(first.contains(
        "Multiple Events on the same location: " + Events::GetEventDesc(Ev(0, 5, 0), 1, true, true) + "\n"));
    EXPECT_FALSE(
        first.contains("Multiple Events on the same location: " + Events::GetEventDesc(Ev(0, 6, 0), 1, true, true)));
}

}  // namespace
