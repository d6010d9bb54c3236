/*
 * Checks the texts that place an event in time: GetEventTime for single events and chains, and
 * GetEventDate and GetEventSQLDate for the calendar day. Events are made on known camp days,
 * counted from 0 on opening day, and linked with Chain. The expected texts are spelled out,
 * leading blank included.
 */
#include "EventsFixture.h"

#include "util/Util5.h"

namespace {

class DatesTest : public EventsTest {};

TEST_F(DatesTest, TimeTextsOfSingleEventsAndChains) {
    // Season opens Saturday 6/28: day 2 is Monday, day 3 Tuesday, day 9 the Monday of week 2.
    const qint64 alone = NewEvent(1, season.etypeTrip, 2, P(0));
    const qint64 a = NewEvent(2, season.etypeTrip, 2, P(0));
    const qint64 b = NewEvent(2, season.etypeTrip, 2, P(2));
    const qint64 c = NewEvent(2, season.etypeTrip, 2, P(3));
    Chain(a, b);
    Chain(b, c);
    const qint64 overnight = NewEvent(3, season.etypeTrip, 2, P(3));
    const qint64 nextDay = NewEvent(3, season.etypeTrip, 3, P(0));
    Chain(overnight, nextDay);
    // Both ends fall on a Monday, a week apart. The text names week and day once, as if they were
    // the same day.
    const qint64 weekLater = NewEvent(0, season.etypeTrip, 2, P(0));
    const qint64 weekLaterEnd = NewEvent(0, season.etypeTrip, 9, P(2));
    Chain(weekLater, weekLaterEnd);

    struct Case {
        qint64 event;
        // False starts the text at the head of the chain, true at the given event. For b that is
        // Period 1 - Period 3 against Period 2 - Period 3.
        bool fromThis;
        QString text;
    };
    const Case cases[] = {
        {alone, false, " Week 1  Monday Period Period 1"},
        {b, false, " Week 1  Monday Periods Period 1 - Period 3"},
        {b, true, " Week 1  Monday Periods Period 2 - Period 3"},
        {c, true, " Week 1  Monday Period Period 3"},
        {nextDay, false, " Week 1  Monday Period Period 3 - Tuesday Period Period 1"},
        {weekLater, false, " Week 1  Monday Periods Period 1 - Period 2"},
    };
    for (const Case& k : cases) EXPECT_EQ(Events::GetEventTime(k.event, k.fromThis), k.text);

    // Two periods that share one name read as one period.
    Exec("UPDATE period SET Name='Period 1' WHERE PeriodID=?", {P(2)});
    // The two events keep different PeriodIDs, so only a comparison by name can merge them.
    const qint64 d = NewEvent(3, season.etypeActivity, 4, P(0));
    const qint64 e = NewEvent(3, season.etypeActivity, 4, P(2));
    Chain(d, e);
    EXPECT_EQ(Events::GetEventTime(d, false), " Week 1  Wednesday Period Period 1");
    // Names are compared as stored: letter case alone makes them two.
    Exec("UPDATE period SET Name='PERIOD 1' WHERE PeriodID=?", {P(2)});
    EXPECT_EQ(Events::GetEventTime(d, false), " Week 1  Wednesday Periods Period 1 - PERIOD 1");
}

TEST_F(DatesTest, DatesOfTheCampDay) {
    const qint64 opening = NewEvent(1, season.etypeTrip, 0, P(0));
    // Day 9 is nine days after 6/28, which crosses the month end to 7/07.
    const qint64 later = NewEvent(1, season.etypeTrip, 9, P(0));
    EXPECT_EQ(Events::GetEventSQLDate(opening), "2025-06-28");
    EXPECT_EQ(Events::GetEventSQLDate(later), "2025-07-07");
    EXPECT_EQ(Events::GetEventDate(opening), Util5::LongDate(QDate(2025, 6, 28)));
    // An event that does not exist gives an empty text in both forms.
    EXPECT_EQ(Events::GetEventDate(999999), "");
    EXPECT_EQ(Events::GetEventSQLDate(999999), "");
}

}  // namespace
