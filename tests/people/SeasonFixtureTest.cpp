/*
 * Builds a sample camp season in the database and checks that the stored rows agree with the
 * Season object handed back, and with the program's own calendar and key allocation. The small
 * season is checked in detail, following list indexes into the tables; the big one is checked
 * mainly by totals. Each test calls BuildSeason first, because the counts and the calendar check
 * read what it wrote. The calendar check is shared by both and takes its expected day count from
 * the fixture's season member.
 */
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "support/Season.h"

#include <gtest/gtest.h>

namespace {

class SeasonFixture : public SeasonTest {
protected:
    // SQL can't bind a table name as a parameter, so it is spliced into the text; pass literal
    // names only.
    qint64 Rows(const QString& table) { return Count(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table)); }

    // Every event's week and weekday agree with the program's own calendar for its camp day.
    void ExpectEventsOnTheCalendar() {
        MySQL::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT DISTINCT DayOfCamp, Week, Day FROM event ORDER BY DayOfCamp"));
        qint64 days = 0;
        for (; !rs.AtEnd(); rs.MoveNext(), ++days) {
            const qint64 day = rs.IntegerValue("DayOfCamp");
            // The distinct rows, in day order, must run 0, 1, 2 and so on. A day without events
            // leaves a gap, and a day stored with two different weeks or weekdays yields an extra
            // row; either puts the counter out of step.
            EXPECT_EQ(day, days);
            EXPECT_EQ(rs.IntegerValue("Week"), Data::CampWeek(day)) << day;
            EXPECT_EQ(Data::CampDay(rs.IntegerValue("Week"), rs.IntegerValue("Day")), day) << day;
        }
        // Catches days missing at the end, which leave no gap in the sequence.
        EXPECT_EQ(days, season.days);
    }
};

TEST_F(SeasonFixture, SmallSeasonIsConnectedAndNamesItsRows) {
    const Season& s = BuildSeason();
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Days.OpenDate.date(), QDate(2025, 6, 28));
    EXPECT_EQ(Data::Days.MaxDay, 6);
    EXPECT_EQ(Data::Days.MaxWeek, 1);
    EXPECT_EQ(Data::Days.BunkWord, "Bunk");
    EXPECT_EQ(Data::Days.CAL2Word, "Roamer");
    EXPECT_EQ(Data::Session.CurUser, s.admin);
    EXPECT_EQ(Data::GetDatabaseParam("DefaultStaff", "0").toLongLong(), s.defaultStaff);

    // Opening on a Saturday: day 0 is weekday 7, day 1 a Sunday, both in week 1.
    EXPECT_EQ(s.WeekdayOf(0), 7);
    EXPECT_EQ(s.WeekdayOf(1), 1);
    ExpectEventsOnTheCalendar();

    ASSERT_EQ(s.period.size(), 4);
    EXPECT_EQ(s.period[1], s.mealPeriod);
    EXPECT_EQ(Count("SELECT PeriodType FROM period WHERE PeriodID=?", {s.mealPeriod}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM period WHERE PeriodType=1"), 3);

    EXPECT_EQ(s.unit.size(), 2);
    // The inner join drops a unit whose default staff member has no row, so 2 means both units
    // point at a real person.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM unit u JOIN staff p ON p.StaffID=u.DefaultStaffID"), 2);
    EXPECT_EQ(s.bunkUnit, (QVector<qint64>{s.unit[0], s.unit[0], s.unit[1], s.unit[1]}));
    EXPECT_EQ(s.camper.size(), 12);
    EXPECT_EQ(s.camperBunk[3], s.bunk[1]);
    for (const auto& [kind, count] : {std::pair{1, 4}, {12, 2}, {14, 12}, {5, 2}, {6, 3}})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffType=? AND Active<>0", {kind}), count) << kind;
    // A zero, null or repeated barcode would make the left side smaller than the number of people.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT Barcode) FROM staff WHERE Barcode<>0"), Rows("staff"));

    EXPECT_EQ(Count("SELECT COUNT(*) FROM act WHERE MaxCampers>0"), 2);
    EXPECT_EQ(Count("SELECT PermissionRequired FROM act WHERE ActID=?", {s.activity[1]}), 1);
    EXPECT_EQ(Count("SELECT Overlay FROM etype WHERE ETypeID=?", {s.etypeTrip}), 1);
    EXPECT_EQ(Count("SELECT Overlay FROM etype WHERE ETypeID=?", {s.etypeActivity}), 0);
    EXPECT_EQ(Rows("bunksession"), 4);

    // Every bunk in every activity period of every day, once; a dining event a day for the default staff.
    EXPECT_EQ(s.bunkEvent.size(), 7 * 3 * 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), 7 * 3 * 4);
    // The row count alone would still be 84 if one slot were doubled and another left out; 84
    // distinct bunk, day and period groups rule that out.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT b.BunkID, e.DayOfCamp, e.PeriodID FROM btkt b JOIN event e "
                    "ON e.EventID=b.EventID GROUP BY b.BunkID, e.DayOfCamp, e.PeriodID) x"),
              7 * 3 * 4);
    EXPECT_EQ(Count("SELECT BunkID FROM btkt WHERE EventID=?", {s.BunkEvent(2, 5, 1)}), s.bunk[2]);
    EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {s.BunkEvent(2, 5, 1)}), 5);
    EXPECT_EQ(Count("SELECT PeriodID FROM event WHERE EventID=?", {s.BunkEvent(2, 5, 1)}), s.activityPeriod[1]);
    // The four bunks have indexes 0 to 3, so 4 is past the end and gives 0 instead of a key.
    EXPECT_EQ(s.BunkEvent(4, 0, 0), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {s.defaultStaff}), 7);
    EXPECT_EQ(Rows("ctkt"), 0);

    // The program's own allocation carries on after the season's keys.
    const qint64 added = Data::AllocItem(10002);
    EXPECT_GT(added, s.camper.back());
}

// How long the build takes is the benchmarks' concern; here only what it builds.
TEST_F(SeasonFixture, BigSeasonHoldsItsRows) {
    const Season& s = BuildSeason(SeasonSize::Big());

    EXPECT_EQ(s.days, 56);
    EXPECT_EQ(s.period.size(), 8);
    EXPECT_EQ(s.bunk.size(), 60);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT UnitID) FROM bunk"), 8);
    EXPECT_EQ(Rows("actloc"), 121);  // and the dining hall
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffType=14"), 1020);
    // Kinds below 10 leave out campers (14) and kind 12, so this counts the remaining staff.
    const qint64 staff = Count("SELECT COUNT(*) FROM staff WHERE StaffType<10");
    EXPECT_GE(staff, 240);
    EXPECT_LE(staff, 260);
    EXPECT_EQ(Rows("btkt"), 56 * 7 * 60);
    EXPECT_EQ(Rows("ctkt"), 56 * 1020);
    EXPECT_EQ(s.signupEvent.size(), 56 * 20);
    // No activity-location holds two events in one slot.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT ActLocID FROM event GROUP BY DayOfCamp, PeriodID, ActLocID "
                    "HAVING COUNT(*)>1) x"),
              0);
    // The small season stays within week 1; over 56 days the check also crosses from one week into
    // the next.
    ExpectEventsOnTheCalendar();
}

}  // namespace
