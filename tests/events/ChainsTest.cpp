/*
 * Checks how events form chains: the bunk match between two events, which neighbour may continue
 * an event, setting and clearing the link, and the walks along stored links. Each test makes its
 * own events, gives them bunks or links, and compares what the Events functions return. Tests that
 * check change lines call OpenLog before the calls whose lines they read.
 */
#include "EventsFixture.h"

#include "support/ScriptedUi.h"

namespace {

class ChainsTest : public EventsTest {
protected:
    // The numbers are indexes into season.bunk, not bunk ids. A repeated index books the bunk
    // twice, and an empty list leaves the event without bunks.
    void Bunks(qint64 event, const QVector<int>& bunks) {
        for (int b : bunks) Btkt(event, season.bunk[b]);
    }
};

TEST_F(ChainsTest, BunkMatchInWholePercent) {
    struct Case {
        QVector<int> a, b;
        qint64 match;
    };
    // The percentage is cut, not rounded: two shared bunks of three give 66. A bunk booked twice
    // counts once, so {0} against {0, 2, 2} is one of two, 50. Two events without bunks match
    // fully.
    const Case cases[] = {
        {{0, 1}, {1, 0}, 100}, {{0, 1}, {0}, 50}, {{0, 1, 2}, {0, 1}, 66}, {{0, 1, 2, 3}, {0, 1, 2}, 75}, {{0}, {1}, 0},
        {{}, {}, 100},         {{0}, {}, 0},      {{0}, {0, 2, 2}, 50},
    };
    for (const Case& c : cases) {
        const qint64 e1 = NewEvent(2, season.etypeActivity, 3, P(0));
        const qint64 e2 = NewEvent(2, season.etypeActivity, 3, P(2));
        Bunks(e1, c.a);
        Bunks(e2, c.b);
        EXPECT_EQ(Events::EventsSameBunks(e1, e2), c.match) << c.a.size() << "/" << c.b.size();
        // Swapping the events must not change the result: {0, 1} against {0} is 50 both ways, not
        // 100 from the smaller side.
        EXPECT_EQ(Events::EventsSameBunks(e2, e1), c.match);
    }
}

TEST_F(ChainsTest, OnlyTheSameBunksContinueAcrossPeriodsAndDays) {
    ScriptedUi ui;
    Events::UpdatePeriodNameCache();
    const qint64 last = season.period.last();
    const qint64 first = season.period.first();
    // Period 3 of day 3 into period 1 of day 4, same bunks: continues both ways.
    const qint64 e = NewEvent(2, season.etypeTrip, 3, last);
    const qint64 next = NewEvent(2, season.etypeTrip, 4, first);
    Bunks(e, {0, 1});
    Bunks(next, {1, 0});
    EXPECT_EQ(Events::EventCanContinue(e, false), next);
    EXPECT_EQ(Events::EventCanContinue(next, true), e);
    // One bunk short: no continuation.
    const qint64 mid = NewEvent(2, season.etypeTrip, 4, P(2));
    Bunks(mid, {0});
    EXPECT_EQ(Events::EventCanContinue(next, false), 0);  // next period is Lunch: nothing there
    const qint64 p2 = NewEvent(2, season.etypeTrip, 4, P(1));
    // The directly following period now holds an event, but with one of the two bunks, so the
    // bunks alone rule it out.
    Bunks(p2, {0});
    EXPECT_EQ(Events::EventCanContinue(next, false), 0);
    // A hidden event with the same bunks does not continue a visible one.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {next});
    EXPECT_EQ(Events::EventCanContinue(e, false), 0);
}

TEST_F(ChainsTest, ContinueLinksOnlyOnAChange) {
    ScriptedUi ui;
    const qint64 e = NewEvent(2, season.etypeTrip, 3, P(2));
    const qint64 f = NewEvent(2, season.etypeTrip, 3, P(3));
    Bunks(e, {0});
    Bunks(f, {0});
    OpenLog();
    EXPECT_EQ(Events::ContinueEvent(e, true), f);
    EXPECT_EQ(Events::GetEventNextLink(e), f);
    EXPECT_EQ(Events::ContinueEvent(e, true), 0);  // already linked: nothing written
    // Removing a link returns 0 even though it writes, so only the stored link and the log tell it
    // from the call that changes nothing.
    EXPECT_EQ(Events::ContinueEvent(e, false), 0);
    EXPECT_EQ(Events::GetEventNextLink(e), 0);
    EXPECT_EQ(Events::ContinueEvent(e, false), 0);
    EXPECT_EQ(LogLines(), QStringList({"U 10006 Event Continues to next Period; ",
                                       "U 10006 Event does not Continue to next Period; "}));
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {e}), 0);
}

TEST_F(ChainsTest, WalksAlongAChainOfThree) {
    const qint64 a = NewEvent(2, season.etypeTrip, 3, P(0));
    const qint64 b = NewEvent(2, season.etypeTrip, 3, P(2));
    const qint64 c = NewEvent(2, season.etypeTrip, 3, P(3));
    Chain(a, b);
    Chain(b, c);
    const auto list = [](qint64 x, qint64 y, qint64 z) {
        return QStringList{QString::number(x), QString::number(y), QString::number(z)}.join(',');
    };
    EXPECT_EQ(Events::GetEventChainFirstEvent(c), a);
    EXPECT_EQ(Events::GetEventChainLastEvent(a), c);
    EXPECT_EQ(Events::GetEventChainLastPeriod(a), P(3));
    EXPECT_EQ(Events::GetEventChainList(a), list(a, b, c));
    // The list starts with the event asked for, then those after it, then those before it, nearest
    // first.
    EXPECT_EQ(Events::GetEventChainList(b), list(b, c, a));
    EXPECT_EQ(Events::GetEventChainList(c), list(c, b, a));
    EXPECT_EQ(Events::GetEventPrevLink(b), a);
    EXPECT_EQ(Events::GetEventPrevLink(0), 0);
    const qint64 alone = NewEvent(1, season.etypeTrip, 3, P(0));
    EXPECT_EQ(Events::GetEventChainList(alone), QString::number(alone));
    EXPECT_EQ(Events::GetEventChainFirstEvent(alone), alone);
    EXPECT_EQ(Events::GetEventChainLastEvent(alone), alone);
    EXPECT_EQ(Events::GetEventChainLastPeriod(alone), P(0));
}

TEST_F(ChainsTest, ACycleEndsEveryWalk) {
    const qint64 a = NewEvent(2, season.etypeTrip, 3, P(0));
    const qint64 b = NewEvent(2, season.etypeTrip, 3, P(2));
    const qint64 c = NewEvent(2, season.etypeTrip, 3, P(3));
    Chain(a, b);
    Chain(b, c);
    Chain(c, a);
    const QStringList listed = Events::GetEventChainList(b).split(',');
    EXPECT_EQ(listed.size(), 3);
    // In a ring no event is truly first or last, so only a nonzero result is expected. A walk that
    // missed the cycle would never return.
    EXPECT_NE(Events::GetEventChainFirstEvent(b), 0);
    EXPECT_NE(Events::GetEventChainLastEvent(b), 0);
    EXPECT_NE(Events::GetEventChainLastPeriod(b), 0);
    EXPECT_FALSE(Events::GetEventTime(b, false).isEmpty());
}

TEST_F(ChainsTest, UnchainWritesEvenWithoutALink) {
    ScriptedUi ui;
    const qint64 a = NewEvent(2, season.etypeTrip, 3, P(0));
    OpenLog();
    // Unlike ContinueEvent with false, this logs a line even when there is no link to remove.
    EXPECT_TRUE(Events::UnchainEvent(a));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("; Event does not continue"));
    // Event 0 also reports success but adds no line.
    EXPECT_TRUE(Events::UnchainEvent(0));
    EXPECT_EQ(LogLines().size(), 1);
}

}  // namespace
