// A whole camp season in a fresh schedule database, for tests and benchmarks that need real schedule data.
//
// The same builder makes the small season most tests name things in ("season.bunk[0]", "season.camper[3]")
// and, given larger numbers, the big season the benchmarks run on. Everything is written with multi-row
// inserts, so even the big season takes seconds. After building, the database is the current schedule:
// Data::ConnectToData() has run, so Data::Days.OpenDate, the camp words and the calendar helpers answer for it.
//
// Every key is unique across all tables of the season, so a test that mixes up two kinds of ID fails.
// What the builder makes, for a size s:
// - periods in display order: s.activityPeriods activity periods, the meal period "Lunch" right after the
//   first of them (period[1] == mealPeriod);
// - departments: "Waterfront" and "Arts"; activities: activity[i] with its own location and activity-location;
//   activities 0 ("Swim") and 1 ("Climbing") carry limits (staff, campers, hard limit, permission for 1),
//   the others none; s.actLocs activity-locations in all, each at a location of its own, actLoc[i] of
//   activity[i % s.activities]; and apart from these the "Dining" activity at the "Dining Hall" for meals;
// - event types: "Activity" (no precedence), "Trip" (precedence, `Overlay` 1), "Signup" (camper signup, no
//   precedence) and "Meal";
// - s.units units, each with a default staff person (kind 6), and s.bunks bunks spread over them in order;
// - per bunk s.counselorsPerBunk counselors (kind 1) living in it and s.campersPerBunk campers (kind 14);
//   s.cits CITs (kind 12) spread over the bunks; s.specialists department specialists (kind 5, no bunk);
//   everybody active and in camp from day 0 to the last day, with a barcode;
// - the database-wide default staff person (kind 6), named by the `DefaultStaff` parameter;
// - one session over the whole season and a bunk session for every bunk;
// - skills: every counselor has the permission for "Climbing" (activity[1]);
// - events: every bunk in every activity period of every scheduled day, one bunk per event, at distinct
//   activity-locations while s.bunks <= s.actLocs (type "Activity", one bunk ticket each, no staff ticket);
//   a "Dining" event per day in the meal period held by the default staff person (level 1, no bunk);
//   with s.signupEvents > 0, that many "Signup" events in the last activity period of each day (with the
//   activity's camper limits), each camper holding a ticket on one of them every day (choice 1, origin 101)
//   and each signup event one specialist (or counselor) as level-1 staff.
#pragma once

#include "support/TestDatabase.h"

#include <QDate>
#include <QVector>

struct SeasonSize {
    QDate openDate{2025, 6, 28};  // a Saturday, so weeks do not start on Sunday
    int weeks = 1;
    int activityPeriods = 3;
    int units = 2;
    int bunks = 4;  // spread in order over the units, bunk[0] in unit[0]
    int counselorsPerBunk = 1;
    int campersPerBunk = 3;
    int cits = 2;
    int specialists = 2;
    int activities = 4;
    int actLocs = 4;
    int signupEvents = 0;  // per day; 0: no signup events
    // Days 0 .. scheduledDays-1 get bunk events; -1: every day of the season.
    int scheduledDays = -1;

    static SeasonSize Small() { return {}; }
    // About 1,000 campers, 250 staff, 60 bunks in 8 units, 120 activity-locations, 8 weeks of 8 periods.
    static SeasonSize Big();
};

struct Season {
    SeasonSize size;
    qint64 admin = 0;  // UserID of the administrator
    QDate openDate;
    int days = 0;  // camp days 0 .. days-1
    QString dbid;  // the database's identity (parameter DBID), unique to this test's database

    QVector<qint64> period;          // every period, in display order
    QVector<qint64> activityPeriod;  // the activity periods, in display order
    qint64 mealPeriod = 0;

    QVector<qint64> dept;
    QVector<qint64> activity;  // activity[0] "Swim", activity[1] "Climbing" carry limits; the others none
    QVector<qint64> location;
    QVector<qint64> actLoc;
    QVector<qint64> actLocActivity;  // the ActID of each actLoc
    qint64 diningActivity = 0;
    qint64 diningActLoc = 0;

    qint64 etypeActivity = 0;  // no precedence
    qint64 etypeTrip = 0;      // precedence
    qint64 etypeSignup = 0;    // camper signup, no precedence
    qint64 etypeMeal = 0;

    QVector<qint64> unit;
    QVector<qint64> unitDefaultStaff;  // the default staff person of each unit
    QVector<qint64> bunk;
    QVector<qint64> bunkUnit;  // the UnitID of each bunk
    QVector<qint64> session;
    QVector<qint64> bunkSession;

    qint64 defaultStaff = 0;        // the database-wide default staff person (parameter DefaultStaff)
    QVector<qint64> counselor;      // kind 1, bunk by bunk
    QVector<qint64> counselorBunk;  // the BunkID of each counselor
    QVector<qint64> cit;            // kind 12
    QVector<qint64> citBunk;
    QVector<qint64> specialist;  // kind 5
    QVector<qint64> camper;      // kind 14, bunk by bunk
    QVector<qint64> camperBunk;

    QVector<qint64> bunkEvent;    // every bunk event, day by day, period by period, bunk by bunk
    QVector<qint64> mealEvent;    // one per day
    QVector<qint64> signupEvent;  // day by day

    // The bunk event of bunk b (index) on camp day d in activity period p (index); 0 when not scheduled.
    qint64 BunkEvent(int b, int d, int p) const;
    // Camp week and weekday (1 = Sunday) of a camp day, as events store them.
    int WeekOf(int day) const { return day / 7 + 1; }
    int WeekdayOf(int day) const { return openDate.addDays(day).dayOfWeek() % 7 + 1; }
};

// DbTest with a season: BuildSeason makes the schedule database, fills it and connects it.
class SeasonTest : public DbTest {
protected:
    // The clock stands at noon of the opening date while the season is built; tests may move it.
    const Season& BuildSeason(const SeasonSize& size = SeasonSize::Small());

    Season season;
};
