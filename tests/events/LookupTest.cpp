/*
 * Checks that the event lookups turn a key into display text or a department ID, and that an
 * unknown key yields a placeholder, empty text or 0. Two of the lookups answer from the shared
 * Events::nameCache, so the cases also count SQL statements: WatchSql starts the count, and
 * SqlSince gives the statements since it was last asked. Order therefore matters within a test, as
 * each expectation depends on what earlier calls left in the cache. The test's own Exec updates
 * are not counted and leave the cache stale on purpose.
 */
#include "EventsFixture.h"

#include "support/ScriptedUi.h"

namespace {

using LookupTest = EventsTest;

TEST_F(LookupTest, PeriodNamesComeFromTheCacheAndAMissReloadsIt) {
    ScriptedUi ui;
    WatchSql();
    // Zero and negative IDs are refused before the cache is consulted, so they cost no statement
    // even while it is empty.
    EXPECT_EQ(Events::GetPeriodName(0), "<Invalid PeriodID>");
    EXPECT_EQ(Events::GetPeriodName(-5), "<Invalid PeriodID>");
    EXPECT_EQ(SqlSince(), 0);

    // The first valid ID misses the empty cache, and one statement loads all four periods, which
    // is why P(3) below costs nothing.
    EXPECT_EQ(Events::GetPeriodName(P(1)), "Lunch");
    EXPECT_EQ(SqlSince(), 1);
    EXPECT_EQ(Events::nameCache.FirstPeriodID, P(0));
    EXPECT_EQ(Events::nameCache.LastPeriodID, P(3));
    EXPECT_EQ(Events::nameCache.PeriodNameCache.size(), 4);
    EXPECT_EQ(Events::GetPeriodName(P(3)), "Period 3");
    EXPECT_EQ(SqlSince(), 0);

    // A renamed period keeps its cached name until a lookup misses; an unknown ID reloads on every call.
    Exec("UPDATE period SET Name='Supper' WHERE PeriodID=?", {P(1)});
    EXPECT_EQ(Events::GetPeriodName(P(1)), "Lunch");
    EXPECT_EQ(Events::GetPeriodName(999999), "?");
    EXPECT_EQ(Events::GetPeriodName(999999), "?");
    // Two statements are the two misses on 999999; the stale "Lunch" needed none. Those reloads
    // also bring in "Supper".
    EXPECT_EQ(SqlSince(), 2);
    EXPECT_EQ(Events::GetPeriodName(P(1)), "Supper");

    // The first and last period follow the display order, not the key.
    Exec("UPDATE period SET DisplayOrder=CASE PeriodID WHEN ? THEN 9 WHEN ? THEN 0 ELSE DisplayOrder END",
         {P(0), P(2)});
    // P(0) moves to order 9 and P(2) to 0 while the others keep theirs, so the ends swap to P(2)
    // and P(0) although the keys are unchanged.
    Events::UpdatePeriodNameCache();
    EXPECT_EQ(Events::nameCache.FirstPeriodID, P(2));
    EXPECT_EQ(Events::nameCache.LastPeriodID, P(0));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LookupTest, ActivityLocationNameAnswersARepeatWithoutAQuery) {
    ScriptedUi ui;
    WatchSql();
    // Before any lookup, ID 0 without the activity's name is the empty cached entry.
    EXPECT_EQ(Events::GetActLocName(0, false), "");
    EXPECT_EQ(SqlSince(), 0);

    EXPECT_EQ(Events::GetActLocName(season.actLoc[0], true), "Swim Place 1");
    EXPECT_EQ(SqlSince(), 2);  // the activity-location and its activity
    EXPECT_EQ(Events::GetActLocName(season.actLoc[0], true), "Swim Place 1");
    EXPECT_EQ(SqlSince(), 0);
    // The flag is part of what the cached entry must match: the same ID without the activity's
    // name is read again, with one statement because the activity is not needed.
    EXPECT_EQ(Events::GetActLocName(season.actLoc[0], false), "Place 1");
    EXPECT_EQ(SqlSince(), 1);

    // A missing activity-location leaves the cached entry in place.
    EXPECT_EQ(Events::GetActLocName(999999, false), "");
    EXPECT_EQ(Events::GetActLocName(season.actLoc[0], false), "Place 1");
    // The one statement belongs to the failed lookup of 999999; the repeat after it is still
    // answered from memory.
    EXPECT_EQ(SqlSince(), 1);

    // An activity-location whose activity is gone keeps the blank in front.
    Exec("UPDATE actloc SET ActID=999999 WHERE ActLocID=?", {season.actLoc[1]});
    EXPECT_EQ(Events::GetActLocName(season.actLoc[1], true), " Place 2");

    // Another database must not answer from this one's caches.
    Events::ClearCaches();
    EXPECT_EQ(Events::nameCache.GetActLocNameCache, "");
    EXPECT_TRUE(Events::nameCache.PeriodNameCache.isEmpty());
    EXPECT_EQ(Events::nameCache.FirstPeriodID, 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LookupTest, PlainLookupsAnswerTheColumnOrEmptyText) {
    ScriptedUi ui;
    Exec("UPDATE etype SET Description='Away all day' WHERE ETypeID=?", {season.etypeTrip});
    Exec("UPDATE dept SET Description='Lake and pool' WHERE DeptID=?", {season.dept[0]});
    // The lookups share one signature, so a function pointer lets a single loop check both the
    // found and the unknown key.
    struct Case {
        QString (*lookup)(qint64);
        qint64 id;
        QString expected;
    };
    const Case cases[] = {
        {Events::GetActName, season.activity[1], "Climbing"},     {Events::GetActAbbrev, season.activity[1], "CLM"},
        {Events::GetActDesc, season.activity[0], "Swim"},         {Events::GetETypeName, season.etypeTrip, "Trip"},
        {Events::GetETypeDesc, season.etypeTrip, "Away all day"}, {Events::GetBunkName, season.bunk[2], "Bunk 3"},
        {Events::GetDeptDesc, season.dept[0], "Lake and pool"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup(c.id), c.expected);
        EXPECT_EQ(c.lookup(999999), "");
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LookupTest, PeriodHeadersAreTrimmedAndJoinedByBlanks) {
    ScriptedUi ui;
    Exec("UPDATE period SET Header1='  Early ', Header2='', Header3='Late', Header4='', Header5='' WHERE PeriodID=?",
         {P(0)});
    Exec("UPDATE period SET Header1='', Header2='', Header3='', Header4='', Header5='' WHERE PeriodID=?", {P(1)});
    Exec("UPDATE period SET Header1='', Header2='', Header3='', Header4='', Header5=' End' WHERE PeriodID=?", {P(2)});
    // Each header is trimmed before joining: "Early", "" and "Late" give two blanks between the
    // words, where trimming only the joined text would leave three. The blanks from empty headers
    // at either end are trimmed too.
    EXPECT_EQ(Events::GetPeriodHeaders(P(0)), "Early  Late");
    EXPECT_EQ(Events::GetPeriodHeaders(P(1)), "");
    EXPECT_EQ(Events::GetPeriodHeaders(P(2)), "End");
    EXPECT_EQ(Events::GetPeriodHeaders(999999), "");
}

TEST_F(LookupTest, DepartmentOfTheActivityBehindARecord) {
    ScriptedUi ui;
    const qint64 event = season.BunkEvent(0, 0, 0);
    // Asked before WatchSql, so the event's lookup stays out of the count below.
    const qint64 eventDept = Events::GetDeptID(event, 10006);
    EXPECT_NE(eventDept, 0);
    WatchSql();
    struct Case {
        qint64 id;
        qint64 code;
        qint64 expected;
    };
    const Case cases[] = {
        {season.activity[0], 10003, season.dept[0]},
        {season.actLoc[3], 10011, season.dept[1]},
        {season.activity[0], 10002, 0},
        {season.activity[0], 10005, 0},
        {999999, 10003, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Events::GetDeptID(c.id, c.code), c.expected) << c.code;
    EXPECT_EQ(SqlSince(), 3);  // the two foreign codes select nothing

    // An activity whose department is gone has none.
    Exec("UPDATE act SET DeptID=999999 WHERE ActID=?", {season.activity[0]});
    // The result is 0 and not the stored 999999, so a department ID is returned only if its row
    // exists.
    EXPECT_EQ(Events::GetDeptID(season.activity[0], 10003), 0);
}

}  // namespace
