// Staff and bunk schedule quality on the quality grid.
#include "EventsFixture.h"
#include "events/Events.h"
#include "data/Data_Calendar.h"

static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

class QualityTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // One bunk per event is what every activity takes here, so the bunk count finds nothing by itself.
        Exec("UPDATE act SET MaxBunks=1");
        // Extra events share locations with other bunks; only the overload case wants that judged.
        Exec("UPDATE loc SET MultipleEvents=1");
    }
    QString Place(int day, int periodIndex) { return Events::DayPeriodInfo(day, P(periodIndex), QString()); }
    // The bunk's own event on day 0 in activity period p (0, 2, 3 index the periods as P does).
    qint64 BunkEv(int b, int periodIndex) { return season.BunkEvent(b, 0, periodIndex == 0 ? 0 : periodIndex - 1); }
    void Hide(qint64 eventID) { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {eventID}); }
    void SetAct(qint64 eventID, qint64 actID) { Exec("UPDATE event SET ActID=? WHERE EventID=?", {actID, eventID}); }
};

// ---- Bunk quality ----

TEST_F(QualityTest, BunkCleanDayIsOneWithNoText) {
    Events::QualityInfo = "left over\n";
    EXPECT_EQ(Events::BunkQuality(season.bunk[0], 0, 0), 1);
    EXPECT_EQ(Events::QualityInfo, "");
}

TEST_F(QualityTest, BunkLocationSlotCountsTheEventsThatNeedStaff) {
    Exec("UPDATE loc SET MultipleEvents=0");
    const qint64 b = season.bunk[0];
    const qint64 mine = BunkEv(0, 0), other = BunkEv(1, 0), third = BunkEv(2, 0);
    // The other bunks' events stay at activity-locations of their own, which now lie at my event's location.
    Exec(
        "UPDATE actloc SET LocID=(SELECT l FROM (SELECT a.LocID AS l FROM actloc a INNER JOIN event e "
        "ON e.ActLocID=a.ActLocID WHERE e.EventID=?) AS x) "
        "WHERE ActLocID IN (SELECT ActLocID FROM event WHERE EventID IN (?, ?))",
        {mine, other, third});
    const qint64 free = Insert(10007, "etype", "ETypeID", {"Name", "NoStaffRequired"}, {"Free Time", 1});
    const qint64 staffed = season.etypeActivity;
    struct Case {
        const char* what;
        qint64 mineType, otherType, thirdType;
        int thirdHidden;
        bool listed;
    } cases[] = {
        {"three events that need staff", staffed, staffed, staffed, 0, true},
        {"mine alone needs staff", staffed, free, free, 0, false},
        {"mine needs none, two others do", free, staffed, staffed, 0, true},
        {"a hidden event does not count", staffed, staffed, staffed, 1, true},
        {"a hidden event leaves one", staffed, free, staffed, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(
            "UPDATE event SET ETypeID=CASE EventID WHEN ? THEN ? WHEN ? THEN ? ELSE ? END, "
            "HiddenEvent=IF(EventID=?, ?, 0) WHERE EventID IN (?, ?, ?)",
            {mine, c.mineType, other, c.otherType, c.thirdType, third, c.thirdHidden, mine, other, third});
        // The moved activity-locations crowd other periods as well; only my event's slot is judged here.
        Events::BunkQuality(b, 0, 0);
        EXPECT_EQ(Events::QualityInfo.contains(
                      "Multiple Events on the same location: " + Events::GetEventDesc(mine, 1, true, true) + "\n"),
                  c.listed);
    }
}

TEST_F(QualityTest, BunkEachFindingAlone) {
    const qint64 b = season.bunk[0];
    const QString day = Data::DayInfo(0);
    {
        Hide(BunkEv(0, 2));
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), 0);
        EXPECT_EQ(Events::QualityInfo, "No Event " + Place(0, 2) + "\n");
        Exec("UPDATE event SET HiddenEvent=0");
    }
    {
        const qint64 extra = NewEvent(1, season.etypeActivity, 0, P(3));
        Btkt(extra, b);
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
        EXPECT_EQ(Events::QualityInfo, "Multiple Events " + Place(0, 3) + "\n");
        Exec("DELETE FROM btkt WHERE EventID=?", {extra});
    }
    {
        // Adjacent in display order: periods 2 and 3.
        const qint64 act = season.activity[2];
        Exec("UPDATE act SET MaxPerDayBunk=2, ConsecutiveBunk=0 WHERE ActID=?", {act});
        SetAct(BunkEv(0, 2), act);
        SetAct(BunkEv(0, 3), act);
        SetAct(BunkEv(0, 0), season.activity[3]);
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
        EXPECT_EQ(Events::QualityInfo, "Consecutive " + Events::GetActName(act) + " not allowed " + day + "\n");
        // Periods 1 and 3 are not adjacent: neither rule fires.
        SetAct(BunkEv(0, 2), season.activity[3]);
        SetAct(BunkEv(0, 0), act);
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), 1);
        EXPECT_EQ(Events::QualityInfo, "");
        // A limit of 1 over three periods: counts 3 and 2; allowed adjacency keeps the consecutive rule quiet.
        Exec("UPDATE act SET MaxPerDayBunk=1, ConsecutiveBunk=1 WHERE ActID=?", {act});
        SetAct(BunkEv(0, 2), act);
        const QString name = Events::GetActName(act);
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
        EXPECT_EQ(Events::QualityInfo,
                  "Too many " + name + " (3) " + day + "\nToo many " + name + " (2) " + day + "\n");
        // No limit: no rule at all, adjacency included.
        Exec("UPDATE act SET MaxPerDayBunk=0, ConsecutiveBunk=0 WHERE ActID=?", {act});
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), 1);
    }
    {
        // Too many bunks counts hidden events too.
        const qint64 ev = BunkEv(0, 0);
        const qint64 extra = Btkt(ev, season.bunk[1]);
        Hide(ev);
        const QString crowded =
            "Too many " + Data::Days.BunkWordPlural + ": " + Events::GetEventDesc(ev, 1, true, true) + "\n";
        // Two bunks against the event's activity limit: only a count above the limit is too many.
        const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}};
        for (const auto& [maxBunks, listed] : cases) {
            SCOPED_TRACE(maxBunks);
            Exec("UPDATE act SET MaxBunks=? WHERE ActID=(SELECT ActID FROM event WHERE EventID=?)", {maxBunks, ev});
            EXPECT_EQ(Events::BunkQuality(b, 0, 0), listed ? -1 : 0);
            EXPECT_EQ(Events::QualityInfo, "No Event " + Place(0, 0) + "\n" + (listed ? crowded : QString()));
        }
        Exec("UPDATE act SET MaxBunks=1");
        Exec("DELETE FROM btkt WHERE BtktID=?", {extra});
        Exec("UPDATE event SET HiddenEvent=0");
    }
    {
        // Another bunk's event in the same location slot.
        Exec("UPDATE loc SET MultipleEvents=0");
        const qint64 mine = BunkEv(0, 0);
        Exec(
            "UPDATE event SET ActLocID=(SELECT a FROM (SELECT ActLocID AS a FROM event WHERE EventID=?) AS x) "
            "WHERE EventID=?",
            {mine, BunkEv(1, 0)});
        EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
        EXPECT_EQ(Events::QualityInfo,
                  "Multiple Events on the same location: " + Events::GetEventDesc(mine, 1, true, true) + "\n");
    }
}

TEST_F(QualityTest, GenderRulesReadAsTheMessagesSay) {
    struct Case {
        int holder, rule;
        QString line;
    };
    // Any rule other than 0 and 1 is a rule for girls and female staff, and is compared as such.
    const Case cases[] = {{0, 1, "Event for boys only "},
                          {1, 2, "Event for girls only "},
                          {2, 0, ""},
                          {2, 2, ""},
                          {2, 3, ""},
                          {1, 3, "Event for girls only "},
                          {0, 0, ""}};
    const qint64 ev = BunkEv(0, 2);
    for (const Case& c : cases) {
        Exec("UPDATE bunk SET Gender=? WHERE BunkID=?", {c.holder, season.bunk[0]});
        Exec("UPDATE event SET GenderCamper=? WHERE EventID=?", {c.rule, ev});
        const qint64 r = Events::BunkQuality(season.bunk[0], 0, 0);
        EXPECT_EQ(Events::QualityInfo, c.line.isEmpty() ? "" : c.line + Place(0, 2) + "\n") << c.holder << c.rule;
        EXPECT_EQ(r, c.line.isEmpty() ? 1 : -1);
    }
    const qint64 staff = season.counselor[0];
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {staff});
    Stkt(ev, staff, 1);
    const Case staffCases[] = {{0, 1, "Male staff required "},
                               {1, 2, "Female staff required "},
                               {1, 0, ""},
                               {2, 3, ""},
                               {1, 5, "Female staff required "},
                               {3, 2, ""}};
    for (const Case& c : staffCases) {
        Exec("UPDATE staff SET Gender=? WHERE StaffID=?", {c.holder, staff});
        Exec("UPDATE event SET GenderStaff=? WHERE EventID=?", {c.rule, ev});
        const qint64 r = Events::StaffQuality(staff, 0, 0);
        EXPECT_EQ(Events::QualityInfo, c.line.isEmpty() ? "" : c.line + Place(0, 2) + "\n") << c.holder << c.rule;
        EXPECT_EQ(r, c.line.isEmpty() ? 1 : -1);
    }
}

TEST_F(QualityTest, BunkFindingsCombineInStepOrder) {
    const qint64 b = season.bunk[0];
    Hide(BunkEv(0, 2));
    Btkt(NewEvent(1, season.etypeActivity, 0, P(3)), b);
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {BunkEv(0, 0)});
    Exec("UPDATE bunk SET Gender=2 WHERE BunkID=?", {b});
    EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
    EXPECT_EQ(Events::QualityInfo, "Event for boys only " + Place(0, 0) + "\nNo Event " + Place(0, 2) +
                                       "\nMultiple Events " + Place(0, 3) + "\n");
}

TEST_F(QualityTest, LayersFillEmptyCellsButNeverClash) {
    const qint64 b = season.bunk[0];
    // The unit's default person holds two events in period 2 where the bunk has none: the first fills it.
    Hide(BunkEv(0, 2));
    const qint64 unitStaff = season.unitDefaultStaff[0];
    Stkt(NewEvent(1, season.etypeActivity, 0, P(2)), unitStaff, 1);
    Stkt(NewEvent(2, season.etypeActivity, 0, P(2)), unitStaff, 1);
    // And one where the bunk has its own: the own event stands alone.
    Stkt(NewEvent(3, season.etypeActivity, 0, P(3)), unitStaff, 1);
    EXPECT_EQ(Events::BunkQuality(b, 0, 0), 1);
    EXPECT_EQ(Events::QualityInfo, "");
    // Default events count toward the daily limit with the bunk's own.
    const qint64 act = Insert(10003, "act", "ActID", {"Name", "MaxBunks"}, {"Archery", 1});
    Exec("UPDATE act SET MaxPerDayBunk=1, ConsecutiveBunk=1 WHERE ActID=?", {act});
    SetAct(BunkEv(0, 0), act);
    Exec("UPDATE event SET ActID=? WHERE EventID IN (SELECT EventID FROM stkt WHERE StaffID=?) AND PeriodID=?",
         {act, unitStaff, P(2)});
    EXPECT_EQ(Events::BunkQuality(b, 0, 0), -1);
    EXPECT_EQ(Events::QualityInfo, "Too many " + Events::GetActName(act) + " (2) " + Data::DayInfo(0) + "\n");
}

TEST_F(QualityTest, RangeIsClampedToTheSeasonAndPeriodsFromRowsRead) {
    const qint64 b = season.bunk[0];
    ASSERT_EQ(Events::BunkQuality(b, 0, Data::Days.MaxDay), 1);
    // Days outside the season have no cells: a range of -1 or past the end judges only what lies inside.
    EXPECT_EQ(Events::BunkQuality(b, -1, -1), 1);
    EXPECT_EQ(Events::QualityInfo, "");
    EXPECT_EQ(Events::BunkQuality(b, -5, Data::Days.MaxDay + 30), 1);
    EXPECT_EQ(Events::StaffQuality(season.counselor[0], -1, Data::Days.MaxDay + 3), 0);
    EXPECT_EQ(Events::QualityInfo.count("No Event "), (Data::Days.MaxDay + 1) * season.activityPeriod.size());
    // An event in a period that no longer exists is left out; a new period shows up as empty.
    Exec("DELETE FROM period WHERE PeriodID=?", {P(3)});
    EXPECT_EQ(Events::BunkQuality(b, 0, 0), 1);
    const qint64 added = Data::AllocItem(10017, "DisplayOrder", 99);
    ASSERT_GT(added, 0);
    EXPECT_EQ(Events::BunkQuality(b, 0, 0), 0);
    EXPECT_EQ(Events::QualityInfo, "No Event " + Events::DayPeriodInfo(0, added, QString()) + "\n");
}

TEST_F(QualityTest, MissingRecordIsMinusOneWithEmptyText) {
    Events::QualityInfo = "old\n";
    EXPECT_EQ(Events::BunkQuality(999999, 0, 0), -1);
    EXPECT_EQ(Events::QualityInfo, "");
    EXPECT_EQ(Events::StaffQuality(999999, 0, 0), -1);
    EXPECT_EQ(Events::QualityInfo, "");
}

// ---- Staff quality ----

TEST_F(QualityTest, StaffCleanAndEmptyPeriods) {
    const qint64 staff = season.counselor[0];
    // The camp's default person fills the meal period; the rest is empty.
    EXPECT_EQ(Events::StaffQuality(staff, 0, 0), 0);
    EXPECT_EQ(Events::QualityInfo,
              "No Event " + Place(0, 0) + "\nNo Event " + Place(0, 2) + "\nNo Event " + Place(0, 3) + "\n");
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {staff});
    EXPECT_EQ(Events::StaffQuality(staff, 0, 0), 1);
    EXPECT_EQ(Events::QualityInfo, "");
}

TEST_F(QualityTest, StaffEachFindingAlone) {
    const qint64 staff = season.counselor[0];
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {staff});
    const QString day = Data::DayInfo(1);
    const QString lunch = Events::DayPeriodInfo(1, P(1), QString());
    // Stay dates, judged on the default meal event: the start day itself is fine, the day before is not.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {Data::CampDate(0, 2).date(), staff});
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), -1);
    EXPECT_EQ(Events::QualityInfo, "Event occurs before staff arrives " + lunch + "\n");
    EXPECT_EQ(Events::StaffQuality(staff, 2, 2), 1);
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?",
         {Data::CampDate(0, 0).date(), Data::CampDate(0, 0).date(), staff});
    EXPECT_EQ(Events::StaffQuality(staff, 0, 0), 1);
    // After departure in a cell of several events: both lines, no gender line.
    const qint64 e1 = season.BunkEvent(0, 1, 1), e2 = season.BunkEvent(1, 1, 1);
    Stkt(e1, staff, 1);
    Stkt(e2, staff, 1);
    Exec("UPDATE event SET GenderStaff=2 WHERE EventID=?", {e1});
    const QString p2 = Events::DayPeriodInfo(1, P(2), QString());
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), -1);
    EXPECT_EQ(Events::QualityInfo, "Event occurs after staff departs " + lunch + "\nEvent occurs after staff departs " +
                                       p2 + "\nMultiple Events " + p2 + "\n");
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {Data::CampDate(0, 6).date(), staff});
    Exec("UPDATE event SET GenderStaff=0");
    Exec("DELETE FROM stkt WHERE StaffID=?", {staff});

    // Free periods: every period holds one event that counts as scheduled.
    EXPECT_TRUE(Data::SetDatabaseParam("FreePeriods", "1.7 periods"));
    for (int p : {0, 1, 2}) Stkt(season.BunkEvent(0, 1, p), staff, 1);
    Exec("UPDATE act SET CountAsSched=1");
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), -1);
    EXPECT_EQ(Events::QualityInfo, "Not enough unscheduled periods: " + day + "\n");
    Exec("UPDATE act SET CountAsSched=0 WHERE ActID=?", {season.diningActivity});
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), 1);
    EXPECT_TRUE(Data::SetDatabaseParam("FreePeriods", "none"));
    Exec("UPDATE act SET CountAsSched=1");
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), 1);

    // Daily limit over periods 1, 2 and 3 (not all adjacent): counts 3 and 2; a limit of 0 is none.
    const qint64 act = season.activity[2];
    for (int p : {0, 1, 2}) SetAct(season.BunkEvent(0, 1, p), act);
    Exec("UPDATE act SET MaxPerDayStaff=1 WHERE ActID=?", {act});
    const QString name = Events::GetActName(act);
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), -1);
    EXPECT_EQ(Events::QualityInfo, "Too many " + name + " (3) " + day + "\nToo many " + name + " (2) " + day + "\n");
    Exec("UPDATE act SET MaxPerDayStaff=0 WHERE ActID=?", {act});
    EXPECT_EQ(Events::StaffQuality(staff, 1, 1), 1);
}

TEST_F(QualityTest, StaffSkillRowsDoNotMakeFalseClashes) {
    const qint64 staff = season.counselor[0];
    Exec("UPDATE staff SET AllowHoles=1 WHERE StaffID=?", {staff});
    const qint64 ev = season.BunkEvent(0, 0, 1);
    Stkt(ev, staff, 1);
    const qint64 act = Count("SELECT ActID FROM event WHERE EventID=?", {ev});
    for (int i = 0; i < 2; ++i) Insert(10012, "skill", "SkillID", {"StaffID", "ActID"}, {staff, act});
    EXPECT_EQ(Events::StaffQuality(staff, 0, 0), 1);
    EXPECT_EQ(Events::QualityInfo, "");
}

TEST_F(QualityTest, StaffFindingsCombine) {
    const qint64 staff = season.counselor[0];
    Exec("UPDATE staff SET Gender=1 WHERE StaffID=?", {staff});
    const qint64 ev = season.BunkEvent(0, 0, 1);
    Stkt(ev, staff, 1);
    Stkt(season.BunkEvent(1, 0, 2), staff, 1);
    Stkt(season.BunkEvent(2, 0, 2), staff, 1);
    Exec("UPDATE event SET GenderStaff=2 WHERE EventID=?", {ev});
    EXPECT_EQ(Events::StaffQuality(staff, 0, 0), -1);
    EXPECT_EQ(Events::QualityInfo, "No Event " + Place(0, 0) + "\nFemale staff required " + Place(0, 2) +
                                       "\nMultiple Events " + Place(0, 3) + "\n");
}

}  // namespace
