// Camper schedule quality and camper qualification.
#include "EventsFixture.h"
#include "data/Data_Calendar.h"
#include "events/CamperPlacement.h"
#include "support/FailingRead.h"
#include "support/ScriptedUi.h"

#include "util/Util4.h"

// GoogleTest finds this by the argument's type, so it has to stand in the global namespace beside
// QString and not in the unnamed one below. With it a failed comparison shows readable text.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

// The checks leave their findings in the shared Events::QualityInfo, which the next check
// overwrites. A test therefore reads the text before it calls another one.
class CamperQualityTest : public EventsTest {
protected:
    // Turns an event the bunk already has into a signup event, so the bunk's schedule gains no
    // extra event and the period counts as open until the camper has a ticket at that time.
    qint64 Signup(int b, int day, int activityPeriod) {
        const qint64 e = season.BunkEvent(b, day, activityPeriod);
        Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeSignup, e});
        return e;
    }
    QDate Date(int day) { return Data::CampDate(0, day).date(); }
};

// The result is 1 with no finding, 0 when open signup periods are the only finding, and -1 for a
// broken limit or travel rule, whatever else is found.
TEST_F(CamperQualityTest, CleanUnscheduledTooManyAndTravel) {
    const qint64 camper = season.camper[0];
    // Text left by an earlier check must be gone even when the new one finds nothing.
    Events::QualityInfo = "old\n";
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), 1);
    EXPECT_EQ(Events::QualityInfo, "");

    // A signup event of the bunk with no ticket of the camper at that time: mild.
    const qint64 s1 = Signup(0, 1, 0);
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), 0);
    EXPECT_EQ(Events::QualityInfo, "Unscheduled " + Events::GetEventDesc(s1, 1, true, true) + "\n");

    // Scheduled into an activity whose camper limit is 0: a "Too many" line for that day.
    const qint64 act = season.activity[3];
    Exec("UPDATE act SET MaxPerDayCamper=0 WHERE ActID=?", {act});
    // Lies in the same period as the signup event, so the ticket closes that period: the
    // Unscheduled line goes away and only the limit line is left.
    const qint64 chosen = NewEvent(3, season.etypeActivity, 1, P(0));
    Ctkt(chosen, camper);
    // The brackets hold the count and the limit, here 1 event against 0 allowed, followed by the
    // week and the weekday.
    const QString tooMany = "Too many " + Events::GetActName(act) + "  (1/0) " + QString::number(season.WeekOf(1)) +
                            " " + Util4::GetDayName(season.WeekdayOf(1), 1) + "\n";
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), -1);
    EXPECT_EQ(Events::QualityInfo, tooMany);
    // The limit itself is still allowed: 1 event against 1 is no finding.
    Exec("UPDATE act SET MaxPerDayCamper=1 WHERE ActID=?", {act});
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), 1);

    // Travel text alone gives -1 and follows the other lines.
    const qint64 s2 = Signup(0, 2, 0);
    const qint64 a = Insert(10014, "area", "AreaID", {"Name"}, {"Lake"});
    // Every location is put into the area, so whatever the bunk does in the rule's period breaks
    // the rule.
    Exec("UPDATE loc SET AreaID=?", {a});
    Insert(10022, "travel", "TravelID", {"Name", "PeriodIDs", "AreaIDs", "Enabled"},
           {"Lake", QString::number(P(3)), QString::number(a), 1});
    // Only day 3 is asked for, which leaves out the signup still open on day 2 and shows the
    // travel line by itself.
    EXPECT_EQ(Events::CamperQuality(camper, 3, 3), -1);
    EXPECT_EQ(Events::QualityInfo, "Travel rule violation: Lake " + Data::DayInfo(3) + "\n");
    Exec("UPDATE act SET MaxPerDayCamper=0 WHERE ActID=?", {act});
    EXPECT_EQ(Events::CamperQuality(camper, 1, 2), -1);
    // The lines are grouped by kind and not by day: the open signup of day 2 stands before the
    // limit of day 1, and the travel lines come last in day order.
    EXPECT_EQ(Events::QualityInfo, "Unscheduled " + Events::GetEventDesc(s2, 1, true, true) + "\n" + tooMany +
                                       "Travel rule violation: Lake " + Data::DayInfo(1) +
                                       "\nTravel rule violation: Lake " + Data::DayInfo(2) + "\n");
    // An unknown person gets -1 with an empty text, so an empty text alone does not mean a good
    // schedule.
    EXPECT_EQ(Events::CamperQuality(999999, 0, 6), -1);
    EXPECT_EQ(Events::QualityInfo, "");
}

// The read for the daily limits fails (told once): the open signup periods found before it stay, and the result is
// -1.
TEST_F(CamperQualityTest, AFailedLimitReadKeepsTheUnscheduledLines) {
    const qint64 camper = season.camper[0];
    const qint64 open = Signup(0, 1, 0);
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    {
        FailingRead failing(dbName, "ctkt", "SELECT ctkt.CamperStaffID");
        // The text holds only an open period, which by itself would give 0; the -1 comes from the
        // limits that could not be read.
        EXPECT_EQ(Events::CamperQuality(camper, 0, 6), -1);
        // Shows that the intended statement was the one that failed, and that it was not tried
        // again.
        EXPECT_EQ(failing.Failed(), 1);
    }
    EXPECT_EQ(Events::QualityInfo, "Unscheduled " + Events::GetEventDesc(open, 1, true, true) + "\n");
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// Two signup events and two events of the camper on one day make four pairs when joined by day
// alone. The count must be 2, as in (2/1), and not 4.
TEST_F(CamperQualityTest, EachPairingOfASignupEventWithTheCampersEventCountsOnce) {
    const qint64 camper = season.camper[0];
    const qint64 act = season.activity[3];
    Exec("UPDATE act SET MaxPerDayCamper=1 WHERE ActID=?", {act});
    // Two signup periods on day 1, the camper in the same activity in both.
    Signup(0, 1, 0);
    // Activity period 2 is the same time as P(3): the ticket there is what closes this signup.
    Signup(0, 1, 2);
    Ctkt(NewEvent(3, season.etypeActivity, 1, P(0)), camper);
    Ctkt(NewEvent(3, season.etypeActivity, 1, P(3)), camper);
    const QString day = QString::number(season.WeekOf(1)) + " " + Util4::GetDayName(season.WeekdayOf(1), 1);
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), -1);
    EXPECT_EQ(Events::QualityInfo, "Too many " + Events::GetActName(act) + "  (2/1) " + day + "\n");
    // A hidden ticket event is no longer scheduled: its signup period is open again.
    Exec(
        "UPDATE event SET HiddenEvent=1 WHERE EventID IN (SELECT EventID FROM ctkt WHERE CamperStaffID=?) "
        "AND PeriodID=?",
        {camper, P(3)});
    // With one ticket hidden the count falls to 1 against 1, so the limit holds again and the
    // reopened period alone gives 0.
    EXPECT_EQ(Events::CamperQuality(camper, 0, 6), 0);
    EXPECT_TRUE(Events::QualityInfo.startsWith("Unscheduled ")) << Events::QualityInfo.toStdString();
}

TEST_F(CamperQualityTest, QualifiedPassesAndKindTests) {
    const qint64 camper = season.camper[0];
    const qint64 ev = NewEvent(3, season.etypeActivity, 2, P(0));
    EXPECT_TRUE(Events::CamperQualified(camper, ev, false)) << Events::QualityInfo.toStdString();
    EXPECT_EQ(Events::QualityInfo, "");

    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.specialist[0]});
    // The specialist is not a camper either, yet only the bunk is named: a person without one is
    // turned away before the kind of person is looked at.
    EXPECT_FALSE(Events::CamperQualified(season.specialist[0], ev, false));
    EXPECT_EQ(Events::QualityInfo, "Camper is not in a " + Data::Days.BunkWord + "\n");
    EXPECT_FALSE(Events::CamperQualified(season.counselor[0], ev, false));
    EXPECT_EQ(Events::QualityInfo, "Not a Camper\n");
    // A CIT passes as a camper does.
    EXPECT_TRUE(Events::CamperQualified(season.cit[0], ev, false)) << Events::QualityInfo.toStdString();
    // No such person: refused, with no reason given.
    EXPECT_FALSE(Events::CamperQualified(999999, ev, false));
    EXPECT_EQ(Events::QualityInfo, "");
}

TEST_F(CamperQualityTest, DatesAgeAndGenderAtTheEdges) {
    const qint64 camper = season.camper[0];
    const qint64 ev = NewEvent(3, season.etypeActivity, 3, P(0));
    struct Case {
        int start, end;  // camp days of the stay
        QString line;
    };
    // The event is on day 3. Arrival and departure days both belong to the stay, so 3 to 3 passes;
    // a stay that ends before it begins, 4 to 2, fails both tests and gets both lines.
    const Case stays[] = {{3, 3, ""},
                          {4, 6, "Event occurs before camper arrives\n"},
                          {0, 2, "Event occurs after camper departs\n"},
                          {4, 2, "Event occurs before camper arrives\nEvent occurs after camper departs\n"}};
    for (const Case& c : stays) {
        Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {Date(c.start), Date(c.end), camper});
        EXPECT_EQ(Events::CamperQualified(camper, ev, false), c.line.isEmpty());
        EXPECT_EQ(Events::QualityInfo, c.line) << c.start << "-" << c.end;
    }
    // The event has to lie inside the stay again, or the age cases below would carry a date line
    // as well.
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {Date(0), Date(6), camper});

    // Event age first, the activity's when the event names none.
    struct Age {
        int eventAge, actAge, yearsOld, daysYounger;
        bool ok;
    };
    // In the third case the event's own 8 wins over the activity's 10. The last one has no minimum
    // at all, but the camper is born the day after the event and is refused all the same.
    const Age ages[] = {
        {0, 10, 10, 0, true}, {0, 10, 10, 1, false}, {8, 10, 8, 0, true}, {0, 0, 0, 0, true}, {0, 0, 0, 1, false}};
    for (const Age& a : ages) {
        Exec("UPDATE event SET MinAgeCamper=? WHERE EventID=?", {a.eventAge, ev});
        Exec("UPDATE act SET MinAgeCamper=? WHERE ActID=?", {a.actAge, season.actLocActivity[3]});
        // Counts back from the event's day. With 10 years and 1 day younger, the camper turns ten
        // on day 4, one day too late for an event on day 3.
        Exec("UPDATE staff SET BirthDate=? WHERE StaffID=?",
             {Date(3).addYears(-a.yearsOld).addDays(a.daysYounger), camper});
        EXPECT_EQ(Events::CamperQualified(camper, ev, false), a.ok) << a.eventAge << " " << a.daysYounger;
        EXPECT_EQ(Events::QualityInfo, a.ok ? "" : "Camper is not old enough\n");
    }
    // Twelve years old with no days missing, so age adds no line to the gender cases.
    Exec("UPDATE staff SET BirthDate=? WHERE StaffID=?", {Date(0).addYears(-12), camper});

    struct Gender {
        int person, rule;
        QString line;
    };
    // A person with gender 0 is refused by rule 1 and by rule 2. Rule 3 works like 2: it refuses
    // gender 1 with the girls' text and lets gender 2 pass.
    const Gender genders[] = {{0, 1, "Event is for boys only\n"}, {0, 2, "Event is for girls only\n"}, {1, 0, ""},
                              {2, 1, "Event is for boys only\n"}, {1, 3, "Event is for girls only\n"}, {2, 3, ""}};
    for (const Gender& g : genders) {
        Exec("UPDATE staff SET Gender=? WHERE StaffID=?", {g.person, camper});
        Exec("UPDATE event SET GenderCamper=? WHERE EventID=?", {g.rule, ev});
        EXPECT_EQ(Events::CamperQualified(camper, ev, false), g.line.isEmpty());
        EXPECT_EQ(Events::QualityInfo, g.line) << g.person << " " << g.rule;
    }
}

// A camper who reaches the activity's minimum age on the event's own day may take part, in the single form and in
// the set form the placement decides by; the day before the birthday not. A birth date stored with a time of day
// (an import stores the current time for an empty one) is the same day.
TEST_F(CamperQualityTest, TheMinimumAgeReachedOnTheEventsDayPassesInBothForms) {
    const qint64 camper = season.camper[0];
    const qint64 ev = NewEvent(3, season.etypeActivity, 3, P(0));
    Exec("UPDATE event SET MinAgeCamper=0 WHERE EventID=?", {ev});
    Exec("UPDATE act SET MinAgeCamper=10 WHERE ActID=?", {season.actLocActivity[3]});
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {Date(0), Date(6), camper});
    struct Case {
        const char* name;
        QDateTime birth;
        bool ok;
    };
    const QDate tenth = Date(3).addYears(-10);
    // The second case is the one that a comparison of full times would get wrong: at midnight on
    // the event's day, someone born at 23:59:59 would still be short of ten years.
    const Case cases[] = {
        {"tenth birthday on the event's day", QDateTime(tenth, QTime(0, 0)), true},
        {"the same, born late in the evening", QDateTime(tenth, QTime(23, 59, 59)), true},
        {"tenth birthday the day after", QDateTime(tenth.addDays(1), QTime(0, 0)), false},
        {"tenth birthday the day before", QDateTime(tenth.addDays(-1), QTime(23, 59, 59)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE staff SET BirthDate=? WHERE StaffID=?", {c.birth, camper});
        EXPECT_EQ(Events::CamperQualified(camper, ev, false), c.ok);
        EXPECT_EQ(Events::QualityInfo, c.ok ? "" : "Camper is not old enough\n");
        // Made anew for each case, because Load has to read the birth date just written. Both
        // forms put their reason into the same QualityInfo, so the first form's text is compared
        // before this one runs.
        Events::CamperPlacement placement;
        ASSERT_TRUE(placement.Load({ev}, {camper}, false));
        EXPECT_EQ(placement.Qualified(camper, ev, false), c.ok);
        EXPECT_EQ(Events::QualityInfo, c.ok ? "" : "Camper is not old enough\n");
    }
}

// The article follows the type's description.
TEST(NoBunkEventReason, TheArticleFollowsTheDescription) {
    // Each reason begins with a space because the word for a bunk is put in front of it. Capital
    // and small vowels both take "an", and an empty description falls back to "a signup event".
    const struct {
        const char* description;
        const char* reason;
    } cases[] = {
        {"Activity", " does not have an Activity at this time"},
        {"overnight trip", " does not have an overnight trip at this time"},
        {"Trip", " does not have a Trip at this time"},
        {"", " does not have a signup event at this time"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Events::NoBunkEventReason(c.description), Data::Days.BunkWord + c.reason) << c.description;
}

TEST_F(CamperQualityTest, PermissionClashBunkSlotAndCombined) {
    const qint64 camper = season.camper[0];
    // Climbing needs a permission campers lack.
    const qint64 climb = NewEvent(1, season.etypeActivity, 2, P(2));
    EXPECT_FALSE(Events::CamperQualified(camper, climb, false));
    EXPECT_EQ(Events::QualityInfo, "Camper is not qualified\n");

    // This event and the next lie in the same period of day 2, so a ticket on one clashes with the
    // other.
    const qint64 ev = NewEvent(3, season.etypeActivity, 2, P(0));
    const qint64 other = NewEvent(2, season.etypeActivity, 2, P(0));
    const qint64 t = Ctkt(other, camper);
    EXPECT_FALSE(Events::CamperQualified(camper, ev, false));
    EXPECT_EQ(Events::QualityInfo, "Camper is already scheduled at this time\n");
    // The third argument set to true leaves out the clash test; the ticket is still there.
    EXPECT_TRUE(Events::CamperQualified(camper, ev, true));
    EXPECT_TRUE(Events::CamperQualified(camper, other, false));  // a ticket on the event itself is no clash
    // A hidden ticket does not hold the time.
    Exec("UPDATE ctkt SET Hidden=1 WHERE CtktID=?", {t});
    EXPECT_TRUE(Events::CamperQualified(camper, ev, false));

    // The bunk's only event there hidden: no slot; an overlay type asks neither clash nor slot.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.BunkEvent(0, 2, 0)});
    Exec("UPDATE etype SET Description='Activity' WHERE ETypeID=?", {season.etypeActivity});
    // The camper's ticket is still hidden here, so the missing slot is the only finding.
    EXPECT_FALSE(Events::CamperQualified(camper, ev, false));
    EXPECT_EQ(Events::QualityInfo, Data::Days.BunkWord + " does not have an Activity at this time\n");
    Exec("UPDATE etype SET Description='' WHERE ETypeID=?", {season.etypeActivity});
    EXPECT_FALSE(Events::CamperQualified(camper, ev, false));
    EXPECT_EQ(Events::QualityInfo, Data::Days.BunkWord + " does not have a signup event at this time\n");
    const qint64 trip = NewEvent(3, season.etypeTrip, 2, P(0));
    // The ticket counts again and the bunk's event is still hidden, so an ordinary activity would
    // be refused at this time. The trip passes in spite of both.
    Exec("UPDATE ctkt SET Hidden=0 WHERE CtktID=?", {t});
    EXPECT_TRUE(Events::CamperQualified(camper, trip, false)) << Events::QualityInfo.toStdString();

    // Several failures in step order.
    Exec("UPDATE event SET HiddenEvent=0");
    // Arrival on day 3 is too late for the climbing event on day 2, and gender 2 does not fit the
    // rule set next. All events were shown again just before, so no line about the bunk's slot
    // joins in.
    Exec("UPDATE staff SET Gender=2, StartDate=? WHERE StaffID=?", {Data::CampDate(0, 3).date(), camper});
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {climb});
    EXPECT_FALSE(Events::CamperQualified(camper, climb, true));
    // The checks do not stop at the first of these failures: dates come first, then gender, then
    // permission.
    EXPECT_EQ(Events::QualityInfo,
              "Event occurs before camper arrives\nEvent is for boys only\nCamper is not qualified\n");
}

}  // namespace
