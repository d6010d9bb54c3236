// What the batch events window decides from its choices, without widgets or a database.
#include "events/EventBatch.h"

#include <gtest/gtest.h>

using namespace Events::EventBatch;

namespace {

Choice Row(int index, qint64 tag = -1, const QString& text = QString()) {
    return {index, tag, text};
}

}  // namespace

TEST(EventBatchFilterTest, ConditionsFollowTheChosenRowsAndNeverTheirText) {
    struct Case {
        const char* name;
        Filters filters;
        QString text;
        QVariantList values;
    };
    Filters weekDay;
    weekDay.week = Row(3, -1, "3");
    weekDay.day = Row(2, -1, "Mon");
    Filters regular;
    regular.etype = Row(1, 0, "[Regular Event]");
    Filters tagged;
    tagged.actLoc = Row(5, 812, "Swim Pool");
    tagged.period = Row(2, 77, "Lunch");
    Filters typed;  // rows with no choice (typed text) and out-of-range presence rows add nothing
    typed.actLoc = Row(-1);
    typed.week = Row(-1);
    typed.bunks = Row(3);
    Filters presence;
    presence.bunks = Row(1);
    presence.staff = Row(2);
    presence.campers = Row(2);
    const Case cases[] = {
        {"all any", Filters{}, "", {}},
        {"typed", typed, "", {}},
        {"week and day", weekDay, "event.Week=? AND event.Day=? AND ", {3, 2}},
        {"regular event", regular, "event.ETypeID=? AND ", {0}},
        {"tags", tagged, "event.ActLocID=? AND event.PeriodID=? AND ", {812, 77}},
        {"presence",
         presence,
         "event.EventID IN (SELECT btkt.EventID FROM btkt) AND "
         "event.EventID NOT IN (SELECT stkt.EventID FROM stkt) AND "
         "event.EventID NOT IN (SELECT ctkt.EventID FROM ctkt WHERE Hidden=0) AND ",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Condition got = FilterCondition(c.filters);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.values, c.values);
    }
}

TEST(EventBatchFilterTest, StatementDropsOnlyTheLastAnd) {
    EXPECT_TRUE(ListStatement(Condition{}).isEmpty());
    const QString sql = ListStatement({"event.Week=? AND event.Day=? AND ", {3, 2}});
    EXPECT_TRUE(sql.startsWith("SELECT event.EventID, event.Week, event.Day, event.Custom, "));
    EXPECT_TRUE(
        sql.endsWith("WHERE event.Week=? AND event.Day=? ORDER BY ActName, Custom, ActLocName, "
                     "ETypeDesc, DayOfCamp, period.DisplayOrder"))
        << sql.toStdString();
}

TEST(EventBatchFilterTest, RowAndStatusTexts) {
    EXPECT_EQ(RowText("", "Swim", "Pool", "Activity", 3, 2, "Period 1", "B1,B2"),
              "Swim Pool Activity  3 Mon Period 1  B1,B2");
    EXPECT_EQ(RowText("Campfire", "Swim", "Pool", "Activity", 1, 7, "Period 3", ""), "[Campfire]  1 Sat Period 3  ");
    // Missing values read empty; the separators stay.
    EXPECT_EQ(RowText("", "", "", "", 2, 0, "", ""), "    2    ");

    EXPECT_EQ(StatusText(0, 0), "0 Events, 0 Selected");
    EXPECT_EQ(StatusText(1, 1), "1 Event, 1 Selected");
    EXPECT_EQ(StatusText(25, 3), "25 Events, 3 Selected");
}

TEST(EventBatchChangeTest, CheckFormNamesTheListsWithTypedTextCuttingOneCharacter) {
    Changes ok;
    EXPECT_TRUE(CheckFormText(ok).isEmpty());
    Changes weekDay;
    weekDay.week = Row(-1);
    weekDay.day = Row(-1);
    EXPECT_EQ(CheckFormText(weekDay), "Change or Copy, Select from the list: Week, Day,");
    Changes first;
    first.actLoc = Row(-1);
    first.gender = Row(-1);
    EXPECT_EQ(CheckFormText(first), "Change or Copy, Select from the list: Activity and Location, Gender,");
}

TEST(EventBatchChangeTest, PlansAssignmentsAndLogItemsInListOrder) {
    struct Case {
        const char* name;
        Changes changes;
        QStringList columns;
        QVariantList values;
        QString log;
        int continueLink;
        bool dayMoved;
    };
    Changes actLoc;
    actLoc.actLoc = Row(4, 812, "Swim Pool");
    Changes weekDay;
    weekDay.week = Row(3, -1, "3");
    weekDay.day = Row(4, -1, "Wed");
    Changes period;
    period.period = Row(2, 77, "Lunch");
    Changes flags;
    flags.hidden = Row(1, 1, "Hidden");
    flags.signup = Row(2, 0, "Publish");
    flags.gender = Row(3, 2, "Girls only");
    Changes regular;
    regular.etype = Row(1, 0, "[Regular Event]");
    Changes cont;
    cont.continues = Row(1, 1, "Continue to next period");
    Changes stop;
    stop.continues = Row(2, 0, "Do not continue");
    const Case cases[] = {
        {"no change", Changes{}, {}, {}, "Updated Event E", -1, false},
        {"activity-location",
         actLoc,
         {"ActID", "ActLocID"},
         {9, 812},
         "Updated Event E; Activity/Location: Swim Pool",
         -1,
         false},
        {"week and day", weekDay, {"Week", "Day"}, {3, 4}, "Updated Event E; Week: 3; Day: Wed", -1, true},
        {"period", period, {"PeriodID"}, {77}, "Updated Event E; PeriodID: Lunch", -1, false},
        {"flags",
         flags,
         {"HiddenEvent", "SecretSignup", "GenderCamper"},
         {1, 0, 2},
         "Updated Event E; Hidden Event: Yes; Secret Signup: No; Camper Gender: Girls",
         -1,
         false},
        {"regular", regular, {"ETypeID"}, {0}, "Updated Event E; Event Type: [Regular Event]", -1, false},
        {"continue", cont, {}, {}, "Updated Event E", 1, false},
        {"do not continue", stop, {}, {}, "Updated Event E", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangePlan plan = PlanChange(c.changes, 9);
        QStringList columns;
        QVariantList values;
        for (const Assignment& a : plan.assignments) {
            columns << a.column;
            values << a.value;
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(ChangeLogText("E", plan), c.log);
        EXPECT_EQ(plan.continueLink, c.continueLink);
        EXPECT_EQ(plan.dayMoved, c.dayMoved);
    }
    const Data::VersionStamp stamp{true, qint64(7), QDateTime(QDate(2026, 7, 4), QTime(9, 30))};
    EXPECT_EQ(Data::Render(PlannedUpdate(PlanChange(Changes{}, 0), 5), stamp).value(0).sql,
              "UPDATE event SET `UpdateBy`=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE EventID=?");
    EXPECT_EQ(Data::Render(PlannedUpdate(PlanChange(weekDay, 0), 5), stamp).value(0).sql,
              "UPDATE event SET Week=?, Day=?, `UpdateBy`=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE EventID=?");
}
