/*
 * Runs the calls that add, change, remove, judge and list staff tickets against one event that
 * SetUp builds with a bunk and a cached quality row. Most tests follow the same path: a call on
 * the event, then its answer, the rows in the database, the change log and the boxes shown. The
 * row in evq tells whether a call dropped the cached quality, and QualityInfo carries the reason
 * text out of the last qualification check. A ScriptedUi must be alive before a call that may ask
 * something, with its answers queued in the order of the boxes.
 */
#include "EventsFixture.h"
#include "data/Data_Calendar.h"
#include "events/Events_Meanwhile.h"

#include "support/ScriptedUi.h"

namespace {

class StaffTest : public EventsTest {
protected:
    // A skip or fatal failure in the base only ends the base's own SetUp, so it is tested again
    // here before season is used.
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The three marks differ, and level 2 has none, so a listed name shows the level it was
        // given.
        Data::Days.StktLevel1Indicator = "*";
        Data::Days.StktLevel2Indicator = "";
        Data::Days.StktLevel3Indicator = "~";
        event = NewEvent(0, season.etypeActivity, 2, P(0));  // Monday 6/30
        Btkt(event, season.bunk[0]);
        Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 0, 'No staff')", {event});
    }
    // Counts tickets of whatever level or flag, so 0 means that nothing at all was stored for the
    // person.
    qint64 Tickets(qint64 person) {
        return Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, person});
    }
    // The number of cached rows, not the quality itself: 1 while the cache stands, 0 once a call
    // has dropped it.
    qint64 Quality() { return Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {event}); }
    qint64 event = 0;
};

TEST_F(StaffTest, QualifiedStaffAreAddedWithoutAQuestion) {
    ScriptedUi ui;  // any box fails the test
    OpenLog();
    // The loop value serves as both trailing arguments and picks the person: false gives counselor
    // 0 an unflagged ticket, true gives counselor 1 a flagged one. The fourth argument is thus
    // what ends up in Flagged.
    for (bool quiet : {false, true})
        EXPECT_TRUE(Events::AddStaffTicket(event, season.counselor[quiet ? 1 : 0], 2, quiet, quiet));
    // The expected values are in the WHERE clause, so a count of 1 checks level, flag and the
    // updating user together.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=2 AND Flagged=0 AND UpdateBy=?",
                    {event, season.counselor[0], season.admin}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=2 AND Flagged=1",
                    {event, season.counselor[1]}),
              1);
    EXPECT_EQ(Quality(), 0);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "I 10018 Add Staff Coun1 Bunk1 to Event Swim Activity Place 1 Week 1 Mon 6/30 Period 1");
}

TEST_F(StaffTest, UnqualifiedAreAskedOrSkippedWhenQuiet) {
    const qint64 camper = season.camper[0];
    {
        ScriptedUi ui;
        // Quiet skipping still answers true. No ticket is written, so the cached quality must stay
        // as well.
        EXPECT_TRUE(Events::AddStaffTicket(event, camper, 1, false, true));
        EXPECT_EQ(Tickets(camper), 0);
        EXPECT_EQ(Quality(), 1);
    }
    {
        ScriptedUi ui;
        // Button 2 is Skip: the answer is true again, as in the quiet case, though no ticket is
        // stored.
        ui.ExpectBox(2, "Swim Activity Place 1 Week 1 Mon 6/30 Period 1   Camper1 Bunk1 (Bunk 1): Cannot schedule");
        EXPECT_TRUE(Events::AddStaffTicket(event, camper, 1, false, false));
        EXPECT_EQ(Tickets(camper), 0);
        ASSERT_EQ(ui.Boxes().size(), 1);
        const Ui::MessageBoxRequest& box = ui.Boxes()[0];
        EXPECT_EQ(box.message,
                  "Swim Activity Place 1 Week 1 Mon 6/30 Period 1   Camper1 Bunk1 (Bunk 1): "
                  "Cannot schedule Camper as Staff\n");
        EXPECT_EQ(box.explanation, "Do you want to schedule anyway?");
        EXPECT_EQ(box.icon, 3);
        EXPECT_EQ(box.caption1, "Schedule");
        EXPECT_EQ(box.caption2, "Skip");
        EXPECT_EQ(box.caption3, "");
        EXPECT_EQ(box.defaultButton, 1);
    }
    {
        ScriptedUi ui;
        // Button 1 schedules in spite of the failed check, and the ticket keeps the level 3 and
        // the flag it was called with.
        ui.ExpectBox(1, "Swim Activity");
        EXPECT_TRUE(Events::AddStaffTicket(event, camper, 3, true, false));
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=3 AND Flagged=1", {event, camper}),
            1);
    }
}

TEST_F(StaffTest, QualificationComparesTheEventDayWithTheStay) {
    ScriptedUi ui;
    const qint64 person = season.specialist[0];
    const QString before = "Event occurs before staff arrives\n";
    const QString after = "Event occurs after staff departs\n";
    // One stay of the same person: kind goes into StaffType, and info is the exact text
    // QualityInfo must hold afterwards, empty when qualified.
    struct Case {
        qint64 kind;
        const char* start;
        const char* end;
        bool qualified;
        QString info;
    };
    // The event is on 2025-06-30.
    const Case cases[] = {
        {5, "2025-06-30 00:00:00", "2025-06-30 00:00:00", true, ""},
        {5, "2025-06-30 15:00:00", "2025-07-05 00:00:00", true, ""},  // arrives that afternoon: still that day
        {5, "2025-07-01 00:00:00", "2025-07-05 00:00:00", false, before},
        {5, "2025-06-20 00:00:00", "2025-06-29 23:00:00", false, after},
        {5, "2025-07-02 00:00:00", "2025-06-29 00:00:00", false, before + after},
        {12, "2025-06-28 00:00:00", "2025-07-05 00:00:00", true, ""},
        {13, "2025-07-01 00:00:00", "2025-07-05 00:00:00", false, before},
        {14, "2025-06-28 00:00:00", "2025-07-05 00:00:00", false, "Cannot schedule Camper as Staff\n"},
        {14, "2025-07-01 00:00:00", "2025-06-29 00:00:00", false, "Cannot schedule Camper as Staff\n"},
        {5, "0000-00-00 00:00:00", "0000-00-00 00:00:00", true, ""},  // no dates: no bounds
        {5, "0000-00-00 00:00:00", "2025-06-29 00:00:00", false, after},
    };
    for (const Case& c : cases) {
        auto other = Other();  // a zero date, as an older server let it be stored
        // The empty mode holds for this connection's session only. Without it a server running
        // with strict mode and NO_ZERO_DATE would reject the 0000-00-00 rows.
        other->Run("SET SESSION sql_mode=''");
        other->Run("UPDATE staff SET StaffType=?, StartDate=?, EndDate=? WHERE StaffID=?",
                   {c.kind, c.start, c.end, person});
        // A leftover text shows that the check replaces QualityInfo even when the person qualifies
        // and there is nothing to report.
        Events::QualityInfo = "stale";
        EXPECT_EQ(Events::StaffQualified(person, event), c.qualified) << c.kind << " " << c.start << " " << c.end;
        EXPECT_EQ(Events::QualityInfo, c.info) << c.kind << " " << c.start << " " << c.end;
    }
    // An unknown person or event gives false without a reason. The last case left the departure
    // text behind, so the empty string here also shows that it was cleared.
    EXPECT_FALSE(Events::StaffQualified(999999, event));
    EXPECT_EQ(Events::QualityInfo, "");
    EXPECT_FALSE(Events::StaffQualified(person, 999999));
    EXPECT_EQ(Events::QualityInfo, "");
}

TEST_F(StaffTest, StaffListsCountStaffKindsAndMarkLevels) {
    ScriptedUi ui;
    // A newline separator also takes the place of the blank after the heading, even with no names
    // to follow.
    EXPECT_EQ(Events::GetEventStaffList(event, ", "), "0 Staff ");
    EXPECT_EQ(Events::GetEventStaffList(event, "\n"), "0 Staff\n");
    EXPECT_TRUE(Events::GetEventStaffListDesc(event, true, true, true).isEmpty());

    Stkt(event, season.counselor[0], 1);
    Stkt(event, season.counselor[1], 2);
    Stkt(event, season.cit[0], 1);
    struct Case {
        QString separator;
        QString expected;
    };
    // The heading counts the two counselors but not the trainee, who is listed all the same. Level
    // 1 comes before level 2, so the trainee's ticket, written last, is listed second.
    const Case cases[] = {
        {", ", "2 Staff C.Bunk1*, C.Trainee*, C.Bunk2"},
        {"|", "2 Staff C.Bunk1*|C.Trainee*|C.Bunk2"},
        {"\n", "2 Staff\nC.Bunk1*\nC.Trainee*\nC.Bunk2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Events::GetEventStaffList(event, c.separator), c.expected);
    // Unlike the heading of the list, this count includes the trainee: 3 against 2.
    EXPECT_EQ(Events::GetEventStaffCount(event), 3);

    const qint64 plan = Insert(10042, "timeoffplan", "TimeOffPlanID", {"Name"}, {"Plan A"});
    // A plan's name stands where the days off would be: Plan A here, Sun/Tue for the trainee
    // below.
    Exec("UPDATE staff SET TimeOffPlanID=? WHERE StaffID=?", {plan, season.counselor[0]});
    // Days are numbered from Sunday as 1, so 1 and 3 read as Sun/Tue.
    Exec("UPDATE staff SET DayOff=1, NitOff=3 WHERE StaffID=?", {season.cit[0]});
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.counselor[1]});
    EXPECT_EQ(Events::GetEventStaffListDesc(event, true, false, false),
              QStringList({"Coun1 Bunk1 (Bunk 1)", "Cit1 Trainee (Bunk 1)", "Coun1 Bunk2 "}));
    EXPECT_EQ(Events::GetEventStaffListDesc(event, true, true, true),
              QStringList({"Coun1 Bunk1 (Bunk 1 Unit 1 Plan A)", "Cit1 Trainee (Bunk 1 Unit 1 Sun/Tue)",
                           "Coun1 Bunk2 (Unit 1 /) "}));

    // A ticket whose person is gone is counted but cannot be described.
    Stkt(event, 999999, 1);
    // The empty string keeps one entry per ticket, four in all.
    EXPECT_EQ(Events::GetEventStaffListDesc(event, false, false, false),
              QStringList({"Coun1 Bunk1", "Cit1 Trainee", "Coun1 Bunk2 ", ""}));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(StaffTest, ChangeAndRemoveTicketsAndUnitSignups) {
    ScriptedUi ui;
    OpenLog();
    const qint64 stkt = Stkt(event, season.counselor[0], 1);
    // An ID without a ticket answers true, but leaves the cache alone and adds no line to the log
    // compared at the end.
    EXPECT_TRUE(Events::ChangeStaffTicket(999999, 2, true));
    EXPECT_EQ(Quality(), 1);
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, true));
    // Packs both columns into one number: level 2 and flag 1 give 2*10+1 = 21.
    EXPECT_EQ(Count("SELECT Level*10+Flagged FROM stkt WHERE StktID=?", {stkt}), 21);
    // The quality reads the staff member's skills, not the ticket's level: its cached value stands.
    EXPECT_EQ(Quality(), 1);

    EXPECT_TRUE(Events::DeleteStaffTicket(stkt));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StktID=?", {stkt}), 0);
    EXPECT_EQ(Quality(), 0);
    // Gone already: nothing more is removed or logged, and the answer says so.
    bool gone = false;
    EXPECT_FALSE(Events::DeleteStaffTicket(stkt, &gone));
    EXPECT_TRUE(gone);

    Data::Days.UnitWord = "Village";
    const qint64 signup = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {event, season.unit[1]});
    const qint64 orphan = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {event, 999999});
    // Both calls answer true, yet one row is left and only Unit 2 appears in the log: a signup
    // whose unit does not exist is not removed.
    EXPECT_TRUE(Events::DeleteUnitSignup(orphan));
    EXPECT_TRUE(Events::DeleteUnitSignup(signup));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=?", {event}), 1);

    EXPECT_EQ(LogLines(), QStringList({
                              "U 10018 Modify Staff Level and/or Flagged Coun1 Bunk1 to Event Swim Activity Place 1 "
                              "Week 1 Mon 6/30 Period 1",
                              "D 10018 Removed Staff C.Bunk1 from Event Swim Activity Place 1",
                              "D 10054 Removed Signup Village Unit 2 from Event Swim Activity Place 1",
                          }));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
