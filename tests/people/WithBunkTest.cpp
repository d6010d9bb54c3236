// The pure side of scheduling counselors with their bunks: weekday order, summaries and the statement's values.
#include "people/WithBunk.h"

#include <gtest/gtest.h>

namespace {

TEST(WithBunkCore, WeekdayOrderStartsAtTheOpeningWeekday) {
    const struct {
        qint64 first;
        std::array<qint64, 8> days;
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7}},  // Sunday
        {4, {0, 4, 5, 6, 7, 1, 2, 3}},  // Wednesday
        {7, {0, 7, 1, 2, 3, 4, 5, 6}},  // Saturday
        {0, {0, 1, 2, 3, 4, 5, 6, 7}},  // no calendar yet
    };
    for (const auto& c : cases) EXPECT_EQ(WithBunk::WeekdayOrder(c.first), c.days) << c.first;
}

TEST(WithBunkCore, Summaries) {
    const struct {
        qint64 counselors, events;
        const char* text;
    } cases[] = {
        {0, 12, "12 Events scheduled"},
        {0, 1, "1 Event scheduled"},
        {0, 0, "0 Events scheduled"},
        {3, 17, "3 Counselors, 17 Events scheduled"},
        {1, 0, "1 Counselor, 0 Events scheduled"},
        {1, 1, "1 Counselor, 1 Event scheduled"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithBunk::Summary(c.counselors, c.events), c.text);
}

TEST(WithBunkCore, EveryValueIsBoundAndEmptyClausesMatchNothing) {
    WithBunk::Choices c;
    c.everyDay = false;
    c.days = WithBunk::WeekdayOrder(4);
    c.dayTicked[2] = c.dayTicked[5] = true;
    c.allDay = false;
    c.periodCells = {"9876501", " 9876502 ", "x1"};  // a cell that is no number adds no term
    c.eTypeTag = 9876503;
    const WithBunk::EventQuery q = WithBunk::BuildEventQuery(c, 9876504, 9876505, 9876506, 9876507);
    EXPECT_FALSE(q.matchesNothing);
    EXPECT_FALSE(q.sql.contains("98765")) << q.sql.toStdString();
    EXPECT_FALSE(q.sql.contains("x1"));
    EXPECT_EQ(q.sql.count('?'), q.values.size());
    EXPECT_EQ(q.values, (QVariantList{9876504, 9876506, 9876507, 5, 1, 9876501, 9876502, 9876503, 9876505}));

    struct Case {
        const char* what;
        bool everyDay, anyDay, allDay;
        QStringList cells;
        bool nothing;
    };
    const Case cases[] = {
        {"no day ticked", false, false, true, {}, true},
        {"no day ticked but every day", true, false, true, {}, false},
        {"no period selected", true, true, false, {}, true},
        {"only cells that are no number", true, true, false, {"", "abc"}, true},
        {"one period", true, true, false, {"3"}, false},
    };
    for (const Case& k : cases) {
        WithBunk::Choices d;
        d.everyDay = k.everyDay;
        d.dayTicked[3] = k.anyDay;
        d.days = WithBunk::WeekdayOrder(1);
        d.allDay = k.allDay;
        d.periodCells = k.cells;
        EXPECT_EQ(WithBunk::BuildEventQuery(d, 1, 2, 0, 6).matchesNothing, k.nothing) << k.what;
    }
}

}  // namespace
