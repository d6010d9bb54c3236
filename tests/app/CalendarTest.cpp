/*
 * Pins the camp calendar's arithmetic and texts, and how the user's day and week range is set.
 * Everything runs on the shared globals Data::Days and Data::Session, so each fixture's SetUp sets
 * the opening date, and a test must itself set any other field it relies on. Days count from 0 at
 * the opening date and weeks from 1, each week starting on the opening weekday. The Calendar and
 * DayRange tests work on those globals alone; CalendarDb creates three tables to check how the
 * last camp day is stored and how a period gets its name.
 */
#include "data/Data_Session.h"
#include "events/Events.h"
#include "data/Data_Calendar.h"
#include "util/Debug.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Without a time this is midnight, which the tests use for plain dates; the cases with a time
// check that the hour does not shift the day.
QDateTime At(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Opening on Wednesday 25 June 2025; four weeks, last camp day 27.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override { Open(At(2025, 6, 25), 27); }
    // maxDay is the number of the last day, not a count: 27 means 28 days, so 25 June + 27 gives
    // 22 July. EndDate is midnight at the start of that day. MaxWeek stays 4 whatever maxDay is.
    static void Open(const QDateTime& opening, qint64 maxDay) {
        Data::Days.OpenDate = opening;
        Data::Days.MaxDay = maxDay;
        Data::Days.EndDate = opening.addDays(maxDay);
        Data::Days.MaxWeek = 4;
    }
};

// Weekdays run from 1 for Sunday to 7 for Saturday, so the Wednesday opening is 4. Week 3, Sunday:
// two full weeks are 14 days, and Sunday comes 4 days after Wednesday, giving 18. Week 5 lies past
// the four-week season and is still computed, not clamped; week 0 gives day 0.
TEST_F(Calendar, CampDayOfWeekAndWeekday) {
    struct Case {
        qint64 week, weekday, day;
    } cases[] = {
        {1, 4, 0}, {1, 5, 1},  {1, 7, 3},  {1, 1, 4},  {1, 3, 6},  // the Tuesday before the opening weekday is day 6
        {2, 4, 7}, {2, 2, 12}, {3, 1, 18}, {5, 4, 28}, {0, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Data::CampDay(c.week, c.weekday), c.day) << "week " << c.week << " weekday " << c.weekday;
    EXPECT_EQ(Data::CampFirstDayOfWeek(), 4);
}

// A date passed as the third argument decides the day, with week and weekday left at 0. Calendar
// dates are counted, not spans of 24 hours: one minute before the opening midnight is already day
// -1.
TEST_F(Calendar, CampDayOfDateCountsRealDaysAcrossNewYear) {
    struct Case {
        QDateTime opening, date;
        qint64 day;
    } cases[] = {
        {At(2025, 6, 25), At(2025, 7, 2), 7},
        {At(2025, 6, 25), At(2025, 6, 24, 23, 59), -1},
        {At(2025, 6, 25), At(2026, 1, 2), 191},
        {At(2025, 12, 28), At(2026, 1, 3, 10, 30), 6},  // a winter season that runs into the next year
        {At(2025, 12, 28), At(2025, 12, 31), 3},
    };
    for (const Case& c : cases) {
        Open(c.opening, 27);
        EXPECT_EQ(Data::CampDay(0, 0, c.date), c.day) << c.date.toString().toStdString();
        // The way back: with week 0, CampDate takes its second argument as a day number. Only the
        // date part is compared, since one case carries a time of 10:30.
        EXPECT_EQ(Data::CampDate(0, c.day).date(), c.date.date());
    }
    // An invalid date falls back to week and weekday, and week 0 then gives day 0 whatever the
    // weekday.
    EXPECT_EQ(Data::CampDay(0, 5, QDateTime()), 0);
}

// The values fit (day + 7) / 7 in C++ integer division: -13 gives -6 / 7 = 0 and -14 gives -7 / 7
// = -1. Week 0 therefore holds 13 days, -13 to -1; rounding down would put -13 in week -1.
TEST_F(Calendar, CampWeekCutsTowardZero) {
    const std::pair<qint64, qint64> cases[] = {{0, 1},  {6, 1},   {7, 2},    {13, 2},
                                               {-1, 0}, {-13, 0}, {-14, -1}, {-20, -1}};
    for (const auto& [day, week] : cases) EXPECT_EQ(Data::CampWeek(day), week) << "day " << day;
}

// The second argument changes meaning with the first: after a week it is a weekday, after 0 a day
// number. Week 2 with weekday 2 and plain day 12 thus both give Monday 7 July.
TEST_F(Calendar, CampDateByWeekOrDayKeepsTheOpeningDate) {
    EXPECT_EQ(Data::CampDate(0, 0), Data::Days.OpenDate);
    EXPECT_EQ(Data::CampDate(2, 4), At(2025, 7, 2));
    EXPECT_EQ(Data::CampDate(2, 2), At(2025, 7, 7));
    EXPECT_EQ(Data::CampDate(0, 12), At(2025, 7, 7));
    // The calculation must work on a copy, because all later day numbers hang on the shared
    // opening date.
    EXPECT_EQ(Data::Days.OpenDate, At(2025, 6, 25));
}

// EndDate is midnight of 22 July, so comparing full times would drop 15:30 on that day; the
// comparison has to go by date.
TEST_F(Calendar, DateInCampHoldsTheWholeFirstAndLastDay) {
    const std::pair<QDateTime, bool> cases[] = {
        {At(2025, 6, 25), true},  {At(2025, 6, 24, 23, 59), false},
        {At(2025, 7, 22), true},  {At(2025, 7, 22, 15, 30), true},  // the current time on the last camp day
        {At(2025, 7, 23), false}, {QDateTime(), false},
    };
    for (const auto& [date, inCamp] : cases) EXPECT_EQ(Data::DateInCamp(date), inCamp) << date.toString().toStdString();
}

// The active range is days 3 to 20, 28 June to 15 July. A 0 passed to DaysInfo or WeeksInfo stands
// for that end of the active range, so (0, 3) becomes 3 to 3 and prints as a single day, with its
// year. DayPeriodInfo with period 0 takes the text it is given, and a null text leaves the
// trailing blank.
TEST_F(Calendar, DayTexts) {
    Data::Days.DayBegin = 3;
    Data::Days.DayEnd = 20;
    Data::Days.WeekBegin = 1;
    Data::Days.WeekEnd = 3;
    EXPECT_EQ(Data::DayInfo(4), "Sun 6/29");
    EXPECT_EQ(Data::DaysInfo(7, 7), "7/2/2025");
    EXPECT_EQ(Data::DaysInfo(3, 3), "6/28/2025");
    EXPECT_EQ(Data::DaysInfo(0, 6), "6/28 - 7/1");  // 0 is the active range's first day, not the opening
    EXPECT_EQ(Data::DaysInfo(0, 0), "6/28 - 7/15");
    EXPECT_EQ(Data::DaysInfo(0, 3), "6/28/2025");
    EXPECT_EQ(Data::WeeksInfo(2, 2), "Week 2");
    EXPECT_EQ(Data::WeeksInfo(1, 3), "Weeks 1 - 3");
    EXPECT_EQ(Data::WeeksInfo(0, 0), "Weeks 1 - 3");
    EXPECT_EQ(Events::DayPeriodInfo(12, 0, "Lunch"), "Week 2 Mon 7/7 Lunch");
    EXPECT_EQ(Events::DayPeriodInfo(12, 0, QString()), "Week 2 Mon 7/7 ");
}

// An invalid opening date yields neutral results instead of dates computed from nothing. WeeksInfo
// still answers, as week numbers need no date.
TEST_F(Calendar, WithoutAnOpeningDateDaysAreZeroAndTextsEmpty) {
    Data::Days.OpenDate = QDateTime();
    Data::Days.EndDate = QDateTime();
    EXPECT_EQ(Data::CampDay(2, 3), 0);
    EXPECT_EQ(Data::CampDay(0, 0, At(2025, 7, 2)), 0);
    EXPECT_FALSE(Data::CampDate(2, 3).isValid());
    EXPECT_EQ(Data::CampFirstDayOfWeek(), 0);
    EXPECT_FALSE(Data::DateInCamp(At(2025, 7, 2)));
    EXPECT_EQ(Data::DayInfo(4), "");
    EXPECT_EQ(Data::DaysInfo(3, 9), "");
    EXPECT_EQ(Events::DayPeriodInfo(12, 7, "x"), "");
    EXPECT_EQ(Data::WeeksInfo(1, 2), "Weeks 1 - 2");
}

// Four weeks, published days 7 to 20 (weeks 2 and 3), last camp day 25.
class DayRange : public Calendar {
protected:
    // The last camp day, 25, falls inside week 4, whose full span ends on day 27, so the tests can
    // tell a limit by day from a limit by week. The -1 values mark fields no call has set yet, and
    // the log is cleared because tests count its lines.
    void SetUp() override {
        Open(At(2025, 6, 25), 25);
        Data::Days.PublishDayBegin = 7;
        Data::Days.PublishDayEnd = 20;
        Data::Days.DayBegin = Data::Days.DayEnd = -1;
        Data::Days.DayBeginPrevious = Data::Days.DayEndPrevious = -1;
        Data::Session.ShowDebugInfo = true;
        Debug::Clear();
    }
    // The program sets a range with SetWeeks of the days' weeks, then SetDays.
    static void Choose(qint64 first, qint64 last) {
        Data::SetWeeks(Data::CampWeek(first), Data::CampWeek(last));
        Data::SetDays(first, last, true);
    }
};

// In the second case SetWeeks first widens the range to weeks 1 to 4, days 0 to 27. SetDays then
// remembers that as the previous range and sets 3 to 25.
TEST_F(DayRange, ChoosingDaysWithAndWithoutThePrivilege) {
    struct Case {
        bool priv;
        qint64 first, last;
        qint64 weekBegin, weekEnd, dayBegin, dayEnd, previousBegin, previousEnd;
    } cases[] = {
        {false, 0, 27, 2, 3, 7, 20, -1, -1},  // held to the published weeks; SetDays does nothing
        {true, 3, 27, 1, 4, 3, 25, 0, 27},    // exact days, the end held to the last camp day
        {false, 0, 13, 2, 2, 7, 13, -1, -1},  // a first week below the published ones; the last one is kept
        {true, 0, 0, 1, 1, 0, 0, 0, 6},
    };
    for (const Case& c : cases) {
        Data::Session.PrivSetWeeks = c.priv;
        // Reset for each case, or a case without the privilege would show the previous range left
        // by the one before it.
        Data::Days.DayBeginPrevious = Data::Days.DayEndPrevious = -1;
        Choose(c.first, c.last);
        EXPECT_EQ(Data::Days.WeekBegin, c.weekBegin) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.WeekEnd, c.weekEnd) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.DayBegin, c.dayBegin) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.DayEnd, c.dayEnd) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.DayBeginPrevious, c.previousBegin) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.DayEndPrevious, c.previousEnd) << c.first << ".." << c.last;
    }
}

// Weeks 3 to 2 are swapped to 2 to 3, days 7 to 20, with or without the privilege.
TEST_F(DayRange, SetWeeksClampsAndRepairsAReversedRange) {
    for (bool priv : {false, true}) {
        Data::Session.PrivSetWeeks = priv;
        Data::SetWeeks(3, 2);
        EXPECT_EQ(Data::Days.WeekBegin, 2);
        EXPECT_EQ(Data::Days.WeekEnd, 3);
        EXPECT_EQ(Data::Days.DayBegin, 7);
        EXPECT_EQ(Data::Days.DayEnd, 20);
    }
    // The privilege is still on from the loop's last pass. Unlike SetDays, SetWeeks lets the range
    // end on day 27, beyond the last camp day 25.
    Data::SetWeeks(2, 9);  // beyond the season: the last week, whose end lies past the last camp day
    EXPECT_EQ(Data::Days.WeekEnd, 4);
    EXPECT_EQ(Data::Days.DayEnd, 27);
    // Counts the lines of all three SetWeeks calls since SetUp cleared the log.
    EXPECT_EQ(Debug::Lines().filter("Data.SetWeeks Step ").size(), 9);
}

// With false as third argument the previous range stays untouched. A reversed range such as 10 to
// 5 is stored as given, where SetWeeks would swap it.
TEST_F(DayRange, SetDaysClampsButNeverReorders) {
    Data::Session.PrivSetWeeks = true;
    Data::SetWeeks(1, 4);
    Data::SetDays(-5, 10, false);
    EXPECT_EQ(Data::Days.DayBegin, 0);
    EXPECT_EQ(Data::Days.DayEnd, 10);
    EXPECT_EQ(Data::Days.DayBeginPrevious, -1);
    Data::SetDays(10, 5, true);
    EXPECT_EQ(Data::Days.DayBegin, 10);
    EXPECT_EQ(Data::Days.DayEnd, 5);
    Data::SetDays(2, 3, true);  // the range before this second call is remembered
    EXPECT_EQ(Data::Days.DayBeginPrevious, 10);
    EXPECT_EQ(Data::Days.DayEndPrevious, 5);
    EXPECT_TRUE(Debug::Lines().last().endsWith(" Data.SetDays 2 3"));
}

// The range is assigned directly, since a SetWeeks call would log lines and the last check wants
// the log empty.
TEST_F(DayRange, SetDaysWithoutThePrivilegeChangesNothing) {
    Data::Session.PrivSetWeeks = false;
    Data::Days.DayBegin = 7;
    Data::Days.DayEnd = 13;
    Data::SetDays(0, 3, true);
    EXPECT_EQ(Data::Days.DayBegin, 7);
    EXPECT_EQ(Data::Days.DayEnd, 13);
    EXPECT_EQ(Data::Days.DayBeginPrevious, -1);
    EXPECT_EQ(Data::Days.DayEndPrevious, -1);
    EXPECT_TRUE(Debug::Lines().isEmpty());
}

// A new database: no session has its days yet, so the season's last day is unknown (-1), and an options file
// written meanwhile may hold no last day either. Giving a user the set-weeks right must not empty the grid.
TEST_F(DayRange, WithoutAKnownLastDayTheSeasonsWeeksHoldTheRange) {
    Data::Days.MaxDay = -1;
    Data::Session.PrivSetWeeks = true;
    struct Case {
        qint64 first, last, dayBegin, dayEnd;
    } cases[] = {
        {0, 27, 0, 27},   // the whole season of four weeks
        {3, 40, 3, 27},   // held to the season's weeks
        {-1, -1, 0, 27},  // no range at all: the whole season
        {7, 13, 7, 13},
    };
    // With the last day at -1, the limit comes from MaxWeek: 4 * 7 - 1 = 27. Clamping to -1 itself
    // would leave no day in the range.
    for (const Case& c : cases) {
        Data::SetDays(c.first, c.last, false);
        EXPECT_EQ(Data::Days.DayBegin, c.dayBegin) << c.first << ".." << c.last;
        EXPECT_EQ(Data::Days.DayEnd, c.dayEnd) << c.first << ".." << c.last;
    }
}

// The parts that read the database.
class CalendarDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so this one must stop
        // itself before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE db (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, ParamName VARCHAR(50) NOT NULL, "
            "ParamValue VARCHAR(100) NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=latin1");
        Exec(
            "CREATE TABLE session (SessionID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, DayEnd INT NOT NULL) "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1");
        Exec(
            "CREATE TABLE period (PeriodID INT UNSIGNED NOT NULL PRIMARY KEY, `Name` VARCHAR(50) NOT NULL, "
            "DisplayOrder INT UNSIGNED NOT NULL DEFAULT 0) "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1");
        Data::Days.OpenDate = At(2025, 6, 25);
    }
    // Reads the stored row, not the value in memory. A null result and a missing row both give
    // "(none)".
    QString StoredMaxDay() {
        auto rs = Other()->Run("SELECT ParamValue FROM db WHERE ParamName='MaxDay'");
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
};

// The row does not exist before the first call, so that call must create it. The planted 'stale'
// text would be overwritten if the second call wrote again.
TEST_F(CalendarDb, UpdateMaxDayTakesTheLastSessionDay) {
    ScriptedUi ui;
    Exec("INSERT INTO session (DayEnd) VALUES (20), (34), (-1)");
    Data::Days.MaxDay = -1;
    Data::UpdateMaxDay();
    EXPECT_EQ(Data::Days.MaxDay, 34);
    EXPECT_EQ(StoredMaxDay(), "34");

    // An unchanged maximum writes nothing.
    Exec("UPDATE db SET ParamValue='stale' WHERE ParamName='MaxDay'");
    Data::UpdateMaxDay();
    EXPECT_EQ(Data::Days.MaxDay, 34);
    EXPECT_EQ(StoredMaxDay(), "stale");
}

// Neither an empty table nor one with only negative end days may replace a known last day; 27
// stays and no row is written.
TEST_F(CalendarDb, UpdateMaxDayWithoutASessionDayKeepsTheSeason) {
    ScriptedUi ui;
    for (const char* sessions : {"", "INSERT INTO session (DayEnd) VALUES (-1), (-3)"}) {
        if (*sessions) Exec(sessions);
        Data::Days.MaxDay = 27;
        Data::UpdateMaxDay();
        EXPECT_EQ(Data::Days.MaxDay, 27);
        EXPECT_EQ(StoredMaxDay(), "(none)");
    }
}

// A failed select must not pass for an empty season: the user gets the error box, and both memory
// and table stay as they were.
TEST_F(CalendarDb, UpdateMaxDayAfterAFailedSelectKeepsTheValue) {
    Exec("DROP TABLE session");
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    Data::Days.MaxDay = 27;
    Data::UpdateMaxDay();
    EXPECT_EQ(Data::Days.MaxDay, 27);
    EXPECT_EQ(StoredMaxDay(), "(none)");
}

// A positive period number takes its name from the table and ignores the given text. An unknown
// number shows "?", a negative one the invalid marker.
TEST_F(CalendarDb, DayPeriodInfoNamesThePeriod) {
    ScriptedUi ui;
    Exec("INSERT INTO period (PeriodID, `Name`) VALUES (3, 'Lunch')");
    EXPECT_EQ(Events::DayPeriodInfo(12, 3, "ignored"), "Week 2 Mon 7/7 Lunch");
    EXPECT_EQ(Events::DayPeriodInfo(12, 99, QString()), "Week 2 Mon 7/7 ?");
    EXPECT_EQ(Events::DayPeriodInfo(12, -2, QString()), "Week 2 Mon 7/7 <Invalid PeriodID>");
}

}  // namespace
