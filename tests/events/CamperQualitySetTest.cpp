// The camper check of many campers from a few set reads against the check camper by camper: the same result and
// the same text for every camper of a season with open signup periods, daily limits and travel rules.
#include "EventsFixture.h"

#include "events/Events_Sets.h"

namespace {

class CamperQualitySetTest : public EventsTest {
protected:
    qint64 Signup(int b, int day, int activityPeriod) {
        const qint64 e = season.BunkEvent(b, day, activityPeriod);
        Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeSignup, e});
        return e;
    }
    qint64 Rule(const QString& name, const QString& periods, qint64 area) {
        return Insert(10022, "travel", "TravelID", {"Name", "PeriodIDs", "AreaIDs", "Enabled"},
                      {name, periods, QString::number(area), 1});
    }
    // Every camper (and one who is not there) through both forms over a few ranges.
    void ExpectSameAsOneByOne(int expectedStatements) {
        QList<qint64> ids(season.camper.cbegin(), season.camper.cend());
        ids << 999999;
        for (const auto& [first, last] : {std::pair{0, 6}, std::pair{1, 2}, std::pair{3, 3}}) {
            WatchSql();
            const QHash<qint64, Events::CamperQualityResult> sets = Events::CamperQualities(ids, first, last);
            EXPECT_LE(SqlSince(), expectedStatements) << first << "-" << last;
            Data::Session.ShowDebugSQL = false;
            for (qint64 id : ids) {
                SCOPED_TRACE(id);
                const qint64 single = Events::CamperQuality(id, first, last);
                EXPECT_EQ(sets.value(id).quality, single);
                EXPECT_EQ(sets.value(id).info.toStdString(), Events::QualityInfo.toStdString());
            }
        }
    }
};

TEST_F(CamperQualitySetTest, ManyCampersReadAsOneByOne) {
    ExpectSameAsOneByOne(4);  // who is there, signup periods, own events, the travel rules

    // Open signup periods for two bunks, limits broken by some campers.
    // Read by bunk for many campers: a bunk booked twice into one signup event lists it twice, as for one camper,
    // and a camper who moved out of his bunk has no signups of it.
    const qint64 twice = Signup(0, 1, 0);
    Btkt(twice, season.bunk[0]);
    Signup(0, 2, 0);
    Signup(1, 1, 2);
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.camper[2]});
    const qint64 act = season.activity[3];
    Exec("UPDATE act SET MaxPerDayCamper=0 WHERE ActID=?", {act});
    Ctkt(NewEvent(3, season.etypeActivity, 1, P(0)), season.camper[0]);
    Ctkt(NewEvent(3, season.etypeActivity, 1, P(2)), season.camper[3]);
    Ctkt(NewEvent(2, season.etypeActivity, 2, P(0)), season.camper[1], 1);
    ExpectSameAsOneByOne(5);  // and the open periods' descriptions

    // A travel rule over given periods is checked for all campers in one read.
    const qint64 lake = Insert(10014, "area", "AreaID", {"Name"}, {"Lake"});
    Exec("UPDATE loc SET AreaID=?", {lake});
    Rule("Lake", QString::number(P(3)), lake);
    ExpectSameAsOneByOne(6);
}

TEST_F(CamperQualitySetTest, AnyPeriodRulesFallBackToCamperByCamper) {
    const qint64 lake = Insert(10014, "area", "AreaID", {"Name"}, {"Lake"});
    Exec("UPDATE loc SET AreaID=?", {lake});
    Rule("Day", "*", lake);
    QList<qint64> ids(season.camper.cbegin(), season.camper.cend());
    const QHash<qint64, Events::CamperQualityResult> sets = Events::CamperQualities(ids, 0, 6);
    for (qint64 id : ids) {
        EXPECT_EQ(sets.value(id).quality, Events::CamperQuality(id, 0, 6));
        EXPECT_EQ(sets.value(id).info.toStdString(), Events::QualityInfo.toStdString());
    }
}

}  // namespace
