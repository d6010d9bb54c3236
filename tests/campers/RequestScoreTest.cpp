// The request score as a rule, and the reading of its weights from the schedule's parameter text.
#include "data/Data_Calendar.h"
#include "campers/CamperScoreParams.h"
#include "campers/RequestScore.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using CamperScoreParams::Policy;
using CamperScoreParams::Weights;

Weights Defaults() {
    Weights w;
    qint64 cutoff = -1;
    CamperScoreParams::Parse(QStringLiteral("1,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5"), Policy::Wizard, w,
                             cutoff);
    return w;
}

TEST(RequestScore, ScoresByTheRule) {
    const Weights w = Defaults();
    const QDate event(2024, 7, 10);
    struct Case {
        const char* what;
        RequestScore::Facts facts;
        qint64 expected;
    };
    const Case cases[] = {
        // 100 - 50 + 100 + 50 = 200, + 12 x 1.5 = 218, - 2 x 5 = 208
        {"one trip, two first choices", {event, {2012, 3, 1}, 1, 1, 0, true, 2}, 208},
        // 200 + 16.5 cut to 216, then 206
        {"half a point is cut", {event, {2013, 3, 1}, 1, 1, 0, true, 2}, 206},
        // 100 - 3 x 50 + 20 = -30, + 9 x 1.5 = -16.5 cut toward zero to -16
        {"negative sum cut toward zero", {event, {2015, 3, 1}, 3, 3, 0, false, 0}, -16},
        {"choice 0 adds nothing", {event, {2014, 1, 1}, 0, 0, 0, false, 0}, 115},
        {"choice 9 adds the last weight", {event, {2014, 1, 1}, 9, 0, 0, false, 0}, 120},
        {"choice 10 adds nothing", {event, {2014, 1, 1}, 10, 0, 0, false, 0}, 115},
        {"no-shows", {event, {2014, 1, 1}, 0, 0, 2, false, 0}, 15},
        // 31 December and 1 January of the next year: a whole year apart, 1.5 points
        {"born 31 December", {event, {2013, 12, 31}, 0, 0, 0, false, 0}, 116},
        {"born 1 January", {event, {2014, 1, 1}, 0, 0, 0, false, 0}, 115},
        {"no birth date: no age term", {event, {}, 0, 0, 0, false, 1}, 95},
    };
    for (const Case& c : cases) EXPECT_EQ(RequestScore::Score(w, c.facts), c.expected) << c.what;
}

TEST(RequestScore, AgeTestCountsWholeYearsToTheEventDay) {
    const QDate event(2024, 7, 10);
    EXPECT_TRUE(RequestScore::PassesAge({2014, 7, 10}, 10, event));   // the birthday is the event day
    EXPECT_FALSE(RequestScore::PassesAge({2014, 7, 11}, 10, event));  // turns 10 the day after
    EXPECT_TRUE(RequestScore::PassesAge({2024, 7, 10}, 0, event));
    EXPECT_FALSE(RequestScore::PassesAge({2024, 7, 11}, 0, event));
    EXPECT_TRUE(RequestScore::PassesAge({}, 12, event));  // no birth date
    // 29 February plus whole years lands on 28 February, as the qualification check reckons it.
    EXPECT_TRUE(RequestScore::PassesAge({2016, 2, 29}, 1, {2017, 2, 28}));
}

class ScoreParams : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Data::Days.OpenDate;
        Data::Days.OpenDate = QDateTime(QDate(2025, 6, 28), QTime(0, 0));
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(9, 30)); });
    }
    void TearDown() override {
        Data::Days.OpenDate = saved_;
        Clock::SetSource({});
    }
    QDateTime saved_;
};

TEST_F(ScoreParams, ReadsEveryTextWithoutFault) {
    const Weights defaults = Defaults();
    ASSERT_EQ(defaults.ScoreChoice, (std::array<qint64, 10>{0, 50, 35, 20, 10, 9, 8, 4, 6, 5}));
    ASSERT_EQ(defaults.BaseScore, 100);
    ASSERT_EQ(defaults.PreviousTrip, -50);
    ASSERT_EQ(defaults.Permission, 100);
    ASSERT_DOUBLE_EQ(defaults.AgeFactor, 1.5);
    ASSERT_EQ(defaults.NoShow, -50);
    ASSERT_EQ(defaults.FirstChoices, -5);

    struct Case {
        const char* text;
        Policy policy;
        qint64 choice1, base, noShow, firstChoices;
        double age;
        qint64 cutoff;
    };
    const Case cases[] = {
        {"1,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5", Policy::Wizard, 50, 100, -50, -5, 1.5, 0},
        {"2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-06-28", Policy::Wizard, 50, 100, -50, -5, 1.5, 0},
        {"2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-07-05", Policy::Wizard, 50, 100, -50, -5, 1.5, 7},
        // A cutoff that holds no date reads as today (camp day 10).
        {"2,50,35,20,10,9,8,4,6,5,100,-50,100,0.75,-50,-5,soon", Policy::Wizard, 50, 100, -50, -5, 0.75, 10},
        // A version above 2 keeps the weights held (zero here) and counts from day 0.
        {"3,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2025-07-05", Policy::Wizard, 0, 0, 0, 0, 0.0, 0},
        // Short: the missing fields take their defaults, the missing cutoff the opening date.
        {"2,40,35", Policy::Wizard, 40, 100, -50, -5, 1.5, 0},
        // "10,5" typed as the first choice: every later field moves up one place and still reads.
        // "-5" lands in the cutoff field and holds no date: today.
        {"2,10,5,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-07-05", Policy::Wizard, 10, 5, 1, -50, 100.0, 10},
        // Not numbers: the leading number, whole fields cut toward zero.
        {"2,12.9x,35,20,10,9,8,4,6,5,-7.8,-50,100,abc,-50,-5,2025-06-28", Policy::Wizard, 12, -7, -50, -5, 0.0, 0},
        // The per-event reader takes versions 1 and 2 alike and no cutoff; version 0 leaves the weights.
        {"2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-07-05", Policy::PerEvent, 50, 100, -50, -5, 1.5, 0},
        {"0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", Policy::PerEvent, 0, 0, 0, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        Weights w;
        qint64 cutoff = -1;
        CamperScoreParams::Parse(QString::fromLatin1(c.text), c.policy, w, cutoff);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(w.ScoreChoice[1], c.choice1);
        EXPECT_EQ(w.BaseScore, c.base);
        EXPECT_EQ(w.NoShow, c.noShow);
        EXPECT_EQ(w.FirstChoices, c.firstChoices);
        EXPECT_DOUBLE_EQ(w.AgeFactor, c.age);
        EXPECT_EQ(cutoff, c.cutoff);
    }
}

TEST_F(ScoreParams, DefaultTextsPerReader) {
    EXPECT_EQ(CamperScoreParams::DefaultText(Policy::Wizard),
              "2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-06-28");
    EXPECT_EQ(CamperScoreParams::DefaultText(Policy::PerEvent), "1,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5");
}

}  // namespace
