// Scoring free staff for an event: the terms as pure rules, then whole scorings on a small season.
#include "AutoSchedFixture.h"

#include "people/People.h"

#include <gtest/gtest.h>

using StaffScore::Candidate;
using StaffScore::Result;

// ---- The rules, case by case ----

TEST(StaffScoreRules, ScaledTermsAreCutTowardZero) {
    struct Case {
        qint64 score, factor;
        double weight;
        qint64 expected;
    };
    // The cut falls on the whole sum, not on the product: -10 + 4.5 is -5.5 and gives -5, where
    // cutting 4.5 to 4 first would give -6. Likewise 5 - 0.5 gives 4, not 5.
    for (const Case& c : {Case{10, 3, 1.5, 14}, Case{-10, 3, 1.5, -5}, Case{110, 3, 2.5, 117}, Case{137, 1, 3, 140},
                          Case{0, 0, 2.5, 0}, Case{5, -1, 0.5, 4}})
        EXPECT_EQ(StaffScore::AddScaled(c.score, c.factor, c.weight), c.expected)
            << c.score << " + " << c.factor << " x " << c.weight;
}

TEST(StaffScoreRules, TextsOfScoreAndSkill) {
    // Four digits are a minimum width: the sign comes on top of them, so -7 becomes "-0007", and
    // longer numbers keep all their digits.
    for (const auto& [score, text] : std::initializer_list<std::pair<qint64, const char*>>{
             {0, "0000"}, {42, "0042"}, {140, "0140"}, {-7, "-0007"}, {12345, "12345"}, {-12345, "-12345"}})
        EXPECT_EQ(StaffScore::ScoreText(score), text);
    EXPECT_EQ(StaffScore::SkillText(3, 1), "3 / +");
    EXPECT_EQ(StaffScore::SkillText(0, 0), "0 / 0");
    EXPECT_EQ(StaffScore::SkillText(2, -1), "2 / -");
    // An interest of 5 has no sign of its own, so the text ends after the slash and the blank.
    EXPECT_EQ(StaffScore::SkillText(1, 5), "1 / ");
}

TEST(StaffScoreRules, FreePeriodsAllowanceAndTest) {
    // The allowance is read from a parameter's text: fractions are cut toward zero, so "-1.5"
    // gives -1, and text that is no number, even an error message, counts as 0.
    EXPECT_EQ(StaffScore::FreePeriodAllowance("1"), 1);
    EXPECT_EQ(StaffScore::FreePeriodAllowance("1.9"), 1);
    EXPECT_EQ(StaffScore::FreePeriodAllowance("-1.5"), -1);
    EXPECT_EQ(StaffScore::FreePeriodAllowance(""), 0);
    EXPECT_EQ(StaffScore::FreePeriodAllowance("ERROR: Database parameter 'FreePeriods' not found"), 0);
    // Tickets held plus the allowance are measured against the periods of the day: 3 + 1 reaches
    // 4, so no period is free, while 2 + 1 leaves one.
    EXPECT_TRUE(StaffScore::NoFreePeriod(3, 1, 4));
    EXPECT_FALSE(StaffScore::NoFreePeriod(2, 1, 4));
}

TEST(StaffScoreRules, UnitsShareADisplayOrderOrNot) {
    using U = StaffScore::UnitOrder;
    EXPECT_EQ(StaffScore::SharedDisplayOrder({}), 0);
    EXPECT_EQ(StaffScore::SharedDisplayOrder({U{1, 2}, U{2, 2}}), 2);
    EXPECT_EQ(StaffScore::SharedDisplayOrder({U{1, 2}, U{2, 3}}), -1);
    // Once two orders differ the answer stays -1, even though the third unit matches the first
    // again.
    EXPECT_EQ(StaffScore::SharedDisplayOrder({U{1, 2}, U{2, 3}, U{3, 2}}), -1);
    // A first unit at order 0 leaves the choice to the next one.
    EXPECT_EQ(StaffScore::SharedDisplayOrder({U{1, 0}, U{2, 3}}), 3);
}

TEST(StaffScoreRules, NeedCountsUpToTheChosenNumber) {
    const StaffScore::EventFacts e{.EventStaffCount = 2, .MinStaff = 1, .TargetStaff = 3, .MaxStaff = 5};
    // Need is the chosen number less the staff already on the event, and it is not held at zero: 1
    // - 2 gives -1. Without a choice it is 0.
    EXPECT_EQ(StaffScore::Need(e, StaffScore::Minimum), -1);
    EXPECT_EQ(StaffScore::Need(e, StaffScore::Target), 1);
    EXPECT_EQ(StaffScore::Need(e, StaffScore::Maximum), 3);
    EXPECT_EQ(StaffScore::Need(e, StaffScore::NoChoice), 0);
}

TEST(StaffScoreRules, BestFirstKeepsEqualScoresInOrder) {
    QVector<Candidate> list;
    // Persons 3 and 5 share score 0 and must keep their input order, which needs a stable sort.
    // The other scores check that numbers are compared, not their padded texts: 12345 goes before
    // 9999, and -7 before -10.
    for (const auto& [id, score] :
         std::initializer_list<std::pair<qint64, qint64>>{{1, -7}, {2, 9999}, {3, 0}, {4, 12345}, {5, 0}, {6, -10}})
        list.append(Candidate{.StaffID = id, .Score = score});
    StaffScore::SortBestFirst(list);
    QList<qint64> order;
    for (const Candidate& c : list) order << c.StaffID;
    EXPECT_EQ(order, (QList<qint64>{4, 2, 3, 5, 1, 6}));
}

// ---- Whole scorings ----

TEST_F(AutoSchedTest, TheWorkedScore) {
    // The first three arguments pick the activity, the day and the period; the skill given below
    // is for the same activity 2.
    const qint64 event = NewEvent(2, 0, 1);
    Btkt(event, season.bunk[0]);
    const qint64 who = season.specialist[0];
    Exec("UPDATE staff SET UnitID=?, Dept1ID=?, Veteran=1, XCIT=0 WHERE StaffID=?",
         {season.unit[0], season.dept[1], who});
    Exec("UPDATE staff SET Dept2ID=? WHERE StaffID=?", {season.dept[0], who});
    Skill(who, season.activity[2], 3, 1);
    // The expected total runs 100 + 10 for the unit = 110, + 3 x 2.5 = 117.5 cut to 117, + 15 for
    // the department, + 5 for the veteran = 137, + 1 x 3 for interest = 140. XCIT is 0 on this
    // person, so the -10 stays out.
    const qint64 set = Weights(
        "Worked", {.Available = 100, .Unit = 10, .Skill = 2.5, .Dept = 15, .Veteran = 5, .XCIT = -10, .Interest = 3});

    const Result r = StaffScore::Score(event, set, StaffScore::Target);
    ASSERT_EQ(r.outcome, Result::Scored);
    EXPECT_EQ(r.need, 2);
    // Only the one person skilled in the activity is listed, since the fallback to all free staff
    // applies when no skilled person is free. The ASSERT also ends the test before candidates[0]
    // could be read from an empty list.
    ASSERT_EQ(r.candidates.size(), 1);
    EXPECT_EQ(r.candidates[0].StaffID, who);
    EXPECT_EQ(r.candidates[0].Score, 140);
    EXPECT_EQ(StaffScore::ScoreText(r.candidates[0].Score), "0140");
    EXPECT_EQ(StaffScore::SkillText(r.candidates[0].Level, r.candidates[0].Interest), "3 / +");
}

TEST_F(AutoSchedTest, SkillTermOnRunningScoresOfEitherSign) {
    const qint64 event = NewEvent(2, 0, 1);
    Skill(season.specialist[0], season.activity[2], 3, 0);
    // Available sets the running score before the skill term of 3 x 1.5 = 4.5 is added, so both
    // signs of the cut are reached through stored weights: 14.5 gives 14 and -5.5 gives -5.
    for (const auto& [available, expected] : std::initializer_list<std::pair<qint64, qint64>>{{10, 14}, {-10, -5}}) {
        const qint64 set = Weights("Skill", {.Available = available, .Skill = 1.5});
        const Result r = StaffScore::Score(event, set, StaffScore::Target);
        ASSERT_EQ(r.candidates.size(), 1);
        EXPECT_EQ(r.candidates[0].Score, expected) << available;
    }
}

TEST_F(AutoSchedTest, NoFreePeriodCountsTicketsOfTheDay) {
    Exec("UPDATE db SET ParamValue='1' WHERE ParamName='FreePeriods'");
    const qint64 event = NewEvent(2, 0, 0);
    const qint64 three = season.specialist[0], two = season.specialist[1];
    // These tickets lie in periods 1 to 3 while the scored event is in period 0, so both persons
    // stay free for it and differ only in their count for the day.
    for (int p = 1; p <= 3; ++p) Stkt(NewEvent(3, 0, p), three);
    for (int p = 1; p <= 2; ++p) Stkt(NewEvent(3, 0, p), two, 2);
    // Not counted: a hidden event, and another day.
    const qint64 hidden = NewEvent(3, 0, 3);
    // Either of the two extra tickets, if counted, would raise this person from 2 to 3, and 3 + 1
    // would reach the four periods and bring the -50.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Stkt(hidden, two);
    Stkt(NewEvent(3, 1, 3), two);
    const qint64 set = Weights("NoFree", {.NoFree = -50});

    QHash<qint64, qint64> scores = Scores(StaffScore::Score(event, set, StaffScore::Target));
    EXPECT_EQ(scores.value(three), -50);
    EXPECT_EQ(scores.value(two), 0);
    // QHash::value also returns 0 for an absent key, so the score of 0 above proves nothing until
    // the person is known to be listed.
    EXPECT_TRUE(scores.contains(two));

    // Without the parameter the allowance is 0: three tickets of four periods still leave one free.
    Exec("DELETE FROM db WHERE ParamName='FreePeriods'");
    scores = Scores(StaffScore::Score(event, set, StaffScore::Target));
    EXPECT_EQ(scores.value(three), 0);
}

TEST_F(AutoSchedTest, BunkUnitAndAdjacentUnitTerms) {
    // Each weight has its own decimal place, so a score shows which terms went into it: 110 is
    // bunk plus unit, 1 is the adjacent unit alone.
    const qint64 set = Weights("Units", {.Bunk = 100, .Unit = 10, .AdjacentUnit = 1});
    const auto c = [this](int b) { return season.counselor[b]; };

    // The middle unit: both neighbours count.
    qint64 event = NewEvent(2, 0, 0);
    Btkt(event, season.bunk[1]);
    QHash<qint64, qint64> s = Scores(StaffScore::Score(event, set, StaffScore::Target));
    EXPECT_EQ(s.value(c(0)), 1);
    EXPECT_EQ(s.value(c(1)), 110);
    EXPECT_EQ(s.value(c(2)), 1);
    EXPECT_EQ(s.value(season.specialist[0]), 0);

    // The highest unit has only a lower neighbour.
    event = NewEvent(2, 0, 1);
    Btkt(event, season.bunk[2]);
    s = Scores(StaffScore::Score(event, set, StaffScore::Target));
    EXPECT_EQ(s.value(c(0)), 0);
    EXPECT_EQ(s.value(c(1)), 1);
    EXPECT_EQ(s.value(c(2)), 110);

    // Units of two display orders: the unit term for both, no neighbour for anybody.
    event = NewEvent(2, 0, 2);
    Btkt(event, season.bunk[0]);
    Btkt(event, season.bunk[2]);
    s = Scores(StaffScore::Score(event, set, StaffScore::Target));
    EXPECT_EQ(s.value(c(0)), 110);
    // This counselor's unit lies between the two on the event, yet gets nothing: differing display
    // orders give -1 as the shared order, which leaves no position to be next to.
    EXPECT_EQ(s.value(c(1)), 0);
    EXPECT_EQ(s.value(c(2)), 110);

    // No bunk: no bunk, unit or neighbour term.
    event = NewEvent(2, 0, 3);
    s = Scores(StaffScore::Score(event, set, StaffScore::Target));
    for (qint64 id : AllStaff()) EXPECT_EQ(s.value(id), 0) << id;
}

TEST_F(AutoSchedTest, BusyStaffAreNeverCandidatesAndTheFallbackListsTheFree) {
    // The last three numbers are the minimum, target and maximum staff. Counselor 0's ticket on
    // this event counts as one person, so the need at Target is 5 - 1 = 4.
    const qint64 event = NewEvent(2, 0, 1, 0, 5, 5);
    const qint64 other = NewEvent(3, 0, 1);
    Stkt(event, season.counselor[0], 3);
    Stkt(other, season.counselor[1], 2);
    // Every skilled person is busy at that time: the fallback lists all free staff with 0 / 0.
    Skill(season.counselor[0], season.activity[2], 4, 1);
    Skill(season.counselor[1], season.activity[2], 4, 1);
    const qint64 set = Weights("Busy", {.Available = 1, .Skill = 10, .Interest = 10});

    const Result r = StaffScore::Score(event, set, StaffScore::Target);
    ASSERT_EQ(r.outcome, Result::Scored);
    EXPECT_EQ(r.need, 4);
    QSet<qint64> listed;
    for (const Candidate& cand : r.candidates) {
        listed.insert(cand.StaffID);
        EXPECT_EQ(StaffScore::SkillText(cand.Level, cand.Interest), "0 / 0");
        // Only Available counts for fallback rows. Level 4 and interest 1 would have added 40 and
        // 10 to the score.
        EXPECT_EQ(cand.Score, 1);
    }
    const QVector<qint64> all = AllStaff();
    QSet<qint64> free(all.begin(), all.end());
    free.remove(season.counselor[0]);
    free.remove(season.counselor[1]);
    // The default staff person holds the day's meal, in another period.
    EXPECT_EQ(listed, free);
}

TEST_F(AutoSchedTest, OutcomesThatListNobody) {
    const qint64 event = NewEvent(2, 0, 1, 1, 2, 3);
    const qint64 set = Weights("Plain", {.Available = 1});
    // An ID 1000 above the one just created stands for a record that does not exist, first for the
    // weight set and then for the event.
    EXPECT_EQ(StaffScore::Score(event, set + 1000, StaffScore::Target).outcome, Result::NoWeightSet);
    EXPECT_EQ(StaffScore::Score(event + 1000, set, StaffScore::Target).outcome, Result::NoEvent);
    EXPECT_EQ(StaffScore::Score(event, set, StaffScore::NoChoice).outcome, Result::NoNeed);
    Stkt(event, season.specialist[0]);
    Stkt(event, season.specialist[1]);
    // Two tickets meet the target of 2, so nobody is sought, while the same event still has room
    // for one under the maximum of 3.
    EXPECT_EQ(StaffScore::Score(event, set, StaffScore::Target).outcome, Result::NoNeed);
    EXPECT_EQ(StaffScore::Score(event, set, StaffScore::Maximum).need, 1);
    Exec("UPDATE staff SET Active=0 WHERE StaffType<10");
    // Maximum is used because it still leaves a need; with Target the scoring would answer NoNeed
    // and not show that the staff ran out.
    EXPECT_EQ(StaffScore::Score(event, set, StaffScore::Maximum).outcome, Result::NoStaff);
    EXPECT_EQ(StaffScore::OutcomeText(Result::NoStaff), "No staff available.");
}

TEST_F(AutoSchedTest, ASecondSkillRowListsThePersonOnce) {
    const qint64 event = NewEvent(2, 0, 1);
    Skill(season.specialist[0], season.activity[2], 2, 1);
    // A second row for the same person and activity, with other values, must not produce a second
    // candidate. Which row supplies the level and interest is left open here.
    Skill(season.specialist[0], season.activity[2], 5, -1);
    const Result r = StaffScore::Score(event, Weights("Twice", {.Skill = 1}), StaffScore::Target);
    ASSERT_EQ(r.candidates.size(), 1);
    EXPECT_EQ(r.candidates[0].StaffID, season.specialist[0]);
}

TEST_F(AutoSchedTest, OneNameReadGivesThePersonNames) {
    Exec("UPDATE staff SET UseNickname=1, Nickname='Kit' WHERE StaffID=?", {season.counselor[1]});
    QHash<qint64, QString> names;
    // The names read together must equal those People::GetPersonName gives one at a time, so a
    // change to the name format has to reach both.
    ASSERT_TRUE(StaffScore::ReadStaffNames(AllStaff(), names));
    EXPECT_EQ(names.size(), AllStaff().size());
    for (qint64 id : AllStaff()) EXPECT_EQ(names.value(id), People::GetPersonName(id)) << id;
    // A literal text pins the nickname form itself; the comparison above would still hold if both
    // ways of reading were wrong alike.
    EXPECT_EQ(names.value(season.counselor[1]), "Kit (Coun1 Bunk2)");
}
