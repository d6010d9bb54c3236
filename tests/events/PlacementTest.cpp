#include "EventsFixture.h"

#include "support/ScriptedUi.h"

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
    // An activity-location without a row leaves the event as it was and logs nothing.
    EXPECT_FALSE(Events::SetEventActLoc(e, 999999));
    EXPECT_EQ(LogLines().size(), 3);
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {e}), season.actLoc[0]);
}

}  // namespace
