// The bunk check of many bunks from a few set reads against the check bunk by bunk: the same result and the same
// text for every bunk of a season with each kind of finding, in a number of statements that does not grow with
// the bunks.
#include "EventsFixture.h"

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
            // Periods, genders, two layer reads, activity names, two finding reads, descriptions, travel rules.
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
    ExpectSameAsOneByOne();
}

}  // namespace
