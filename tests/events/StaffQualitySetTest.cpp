// The staff check of many persons from a few set reads against the check person by person: the same result and
// the same text for every staff member of a season with each kind of finding, in a number of statements that does
// not grow with the persons.
#include "EventsFixture.h"

#include "events/Events_Sets.h"

namespace {

class StaffQualitySetTest : public EventsTest {
protected:
    QList<qint64> Staff() const {
        QList<qint64> ids(season.counselor.cbegin(), season.counselor.cend());
        ids << QList<qint64>(season.specialist.cbegin(), season.specialist.cend());
        ids << QList<qint64>(season.cit.cbegin(), season.cit.cend());
        return ids;
    }
    // Every staff member (and one who is not there) through both forms over a few ranges; the statements of the
    // set form for the whole list.
    int ExpectSameAsOneByOne(QList<qint64> ids) {
        ids << 999999 << ids.value(0);
        int most = 0;
        for (const auto& [first, last] : {std::pair{0, 6}, std::pair{1, 2}, std::pair{3, 3}, std::pair{-2, 40}}) {
            SCOPED_TRACE(testing::Message() << first << "-" << last);
            WatchSql();
            const QHash<qint64, Events::StaffQualityResult> sets = Events::StaffQualities(ids, first, last);
            most = std::max(most, SqlSince());
            Data::Session.ShowDebugSQL = false;
            for (qint64 id : ids) {
                SCOPED_TRACE(id);
                const qint64 single = Events::StaffQuality(id, first, last);
                EXPECT_EQ(sets.value(id).quality, single);
                EXPECT_EQ(sets.value(id).info.toStdString(), Events::QualityInfo.toStdString());
            }
        }
        return most;
    }
};

TEST_F(StaffQualitySetTest, ManyStaffReadAsOneByOne) {
    ExpectSameAsOneByOne(Staff());

    // Own events with a clash, a gender rule, stay dates, daily limits, free periods and a unit's default schedule.
    const qint64 c0 = season.counselor[0], c1 = season.counselor[1], s0 = season.specialist[0];
    for (int day = 0; day < 4; ++day)
        for (int p = 0; p < 3; ++p) Stkt(season.BunkEvent(0, day, p), c0, 1);
    Stkt(NewEvent(1, season.etypeActivity, 1, P(0)), c0, 1);  // a second event in one period
    Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {c1});
    const qint64 girls = NewEvent(2, season.etypeActivity, 2, P(2));
    Exec("UPDATE event SET GenderStaff=2 WHERE EventID=?", {girls});
    Stkt(girls, c1, 1);
    Exec("UPDATE staff SET StartDate='2025-06-30 00:00:00', EndDate='2025-07-01 00:00:00' WHERE StaffID=?", {s0});
    Stkt(season.BunkEvent(1, 0, 0), s0, 1);
    Stkt(season.BunkEvent(1, 5, 0), s0, 1);
    const qint64 act = season.activity[2];
    Exec("UPDATE act SET MaxPerDayStaff=1 WHERE ActID=?", {act});
    Exec("UPDATE event SET ActID=? WHERE EventID IN (?, ?)",
         {act, season.BunkEvent(0, 3, 0), season.BunkEvent(0, 3, 1)});
    Exec("DELETE FROM db WHERE ParamName='FreePeriods'");
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('FreePeriods', '1 period')");
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {season.counselor[2]});
    Stkt(NewEvent(3, season.etypeActivity, 4, P(3)), season.unitDefaultStaff[0], 1);
    const int statements = ExpectSameAsOneByOne(Staff());
    EXPECT_LE(statements, 12);
    // Half the persons, the same statements.
    EXPECT_EQ(ExpectSameAsOneByOne(Staff().mid(0, 3)), statements);
}

}  // namespace
