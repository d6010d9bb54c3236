// The cells of a printed schedule: the record's own events, a camper's bunk and the default-staff layers, on the
// season's data, and the text each cell prints.
#include "reports/ScheduleFixture.h"

#include "events/Events.h"

namespace {

class ScheduleCells : public ScheduleTest {};

TEST_F(ScheduleCells, OwnEventsSharingACellShowTheirNumberAndLaterLayersNeverRaiseIt) {
    const qint64 bunk = season.bunk[0];
    const qint64 p1 = season.period[0];
    const qint64 second = AddActivityEvent(1, p1, 2);
    AddBunk(second, bunk);

    Reporting::ScheduleCall call = Cells(RecordCode::Bunk, bunk);
    EXPECT_EQ(Reporting::gridState.CEvents(1, Row(p1)), -2);
    EXPECT_EQ(Text(call, 1, p1), "** 2 **");

    // A third own event counts; the default staff members' events in the same cell do not.
    const qint64 third = AddActivityEvent(1, p1, 3);
    AddBunk(third, bunk);
    const qint64 unitDefault = AddActivityEvent(1, p1, 1);
    AddStaff(unitDefault, season.unitDefaultStaff[0]);
    AddStaff(unitDefault, season.defaultStaff);
    call = Cells(RecordCode::Bunk, bunk);
    EXPECT_EQ(Reporting::gridState.CEvents(1, Row(p1)), -3);
    EXPECT_EQ(Text(call, 1, p1), "** 3 **");

    // A neighbouring cell holds the one season event of the bunk.
    EXPECT_EQ(Reporting::gridState.CEvents(1, Row(season.period[2])), season.BunkEvent(0, 1, 1));
}

TEST_F(ScheduleCells, ABunksCellsTextsAndTheDatabaseDefaultsMeal) {
    Exec("UPDATE act SET StaffNameOnBunkSched=1, ETypeNameOnBunkSched=1 WHERE ActID=?", {season.activity[0]});
    Exec("UPDATE etype SET NameOnBunkSched='Act' WHERE ETypeID=?", {season.etypeActivity});
    const qint64 lunch = season.mealPeriod;
    // Activity 0 with two bunks and a staff member; activity 2 keeps the defaults (bunk names, no staff).
    const qint64 swim = AddActivityEvent(2, lunch, 0);
    AddBunk(swim, season.bunk[1]);
    AddBunk(swim, season.bunk[0]);
    AddStaff(swim, season.specialist[0], 2);
    const qint64 plain = AddActivityEvent(3, lunch, 2);
    AddBunk(plain, season.bunk[1]);

    const Reporting::ScheduleCall call = Cells(RecordCode::Bunk, season.bunk[1]);
    const QString staff = Events::GetEventStaffList(swim, "\n");
    EXPECT_TRUE(staff.startsWith("1 Staff\n") && staff.endsWith("+")) << staff.toStdString();
    EXPECT_EQ(Text(call, 2, lunch), "Swim Act\nPlace 1\nBunk 1,Bunk 2\n" + staff);
    EXPECT_EQ(Text(call, 3, lunch), "Activity 3\nPlace 3\nBunk 2");
    // The bunk list is broken to the column's width.
    EXPECT_EQ(Text(call, 2, lunch, 8), "Swim Act\nPlace 1\nBunk 1,\nBunk 2\n" + staff);
    // Lunch on other days: the database default staff member's meal, with no header on a bunk's schedule.
    EXPECT_EQ(Reporting::gridState.CEvents(4, Row(lunch)), season.mealEvent[4]);
    EXPECT_EQ(Reporting::gridState.EventHeader(4, Row(lunch)), Data::Days.BunkWord + ": ");
    EXPECT_EQ(Text(call, 4, lunch), "Dining\nDining Hall\n");
}

TEST_F(ScheduleCells, ACustomEventShowsOnlyItsText) {
    Exec("UPDATE act SET StaffNameOnBunkSched=1, BunkNameOnBunkSched=1 WHERE ActID=?", {season.activity[0]});
    const QString custom = QStringLiteral("  Pool party ");
    const qint64 lunch = season.mealPeriod;
    const qint64 bunkEvent = AddActivityEvent(2, lunch, 0, custom);
    AddBunk(bunkEvent, season.bunk[1]);
    const qint64 unitEvent = AddActivityEvent(3, lunch, 0, QStringLiteral("Unit night"));
    AddStaff(unitEvent, season.unitDefaultStaff[0]);

    const Reporting::ScheduleCall bunk = Cells(RecordCode::Bunk, season.bunk[1]);
    EXPECT_EQ(Text(bunk, 2, lunch), custom);
    EXPECT_FALSE(Reporting::gridState.IncludeBunkNames(2, Row(lunch)));
    EXPECT_FALSE(Reporting::gridState.IncludeStaffNames(2, Row(lunch)));
    EXPECT_EQ(Reporting::gridState.EventHeader(2, Row(lunch)), "");
    EXPECT_EQ(Text(bunk, 3, lunch), "Unit night");

    // On a camper's schedule a default event stands under the bunk word.
    const Reporting::ScheduleCall camper = Cells(RecordCode::Camper, season.camper[0], 0, 6, 14);
    EXPECT_EQ(Text(camper, 3, lunch), Data::Days.BunkWord + ": \nUnit night");
}

TEST_F(ScheduleCells, ACitsCamperAndStaffTicketsAreUnited) {
    Exec("UPDATE act SET NameOnSchedules='Climb' WHERE ActID=?", {season.activity[1]});
    const qint64 cit = season.cit[0];
    const qint64 p1 = season.activityPeriod[0], p2 = season.activityPeriod[1], p3 = season.activityPeriod[2];
    const qint64 asCamper = AddEvent(2, p1, season.actLoc[1], season.activity[1], season.etypeSignup);
    AddCamper(asCamper, cit);
    const qint64 asStaff = AddEvent(2, p2, season.actLoc[1], season.activity[1], season.etypeActivity);
    AddStaff(asStaff, cit, 2);
    const qint64 both = AddActivityEvent(2, p3, 0);
    AddCamper(both, cit);
    AddStaff(both, cit);
    // A camper ticket on an event without event type has no header.
    const qint64 untyped = AddEvent(3, p1, season.actLoc[0], season.activity[0], 0);
    AddCamper(untyped, cit);

    const Reporting::ScheduleCall call = Cells(RecordCode::Camper, cit, 0, 6, 12);
    EXPECT_EQ(Text(call, 2, p1), "Signup: \nClimb\nPlace 2");
    EXPECT_EQ(Text(call, 2, p2), "Staff: \nClimbing\nPlace 2");
    EXPECT_EQ(Reporting::gridState.CEvents(2, Row(p3)), -2);
    EXPECT_EQ(Text(call, 3, p1), "Swim\nPlace 1");
    // The CIT's bunk fills the rest.
    EXPECT_EQ(Reporting::gridState.CEvents(3, Row(p2)), season.BunkEvent(0, 3, 1));
    EXPECT_EQ(Reporting::gridState.EventHeader(3, Row(p2)), Data::Days.BunkWord + ": ");

    // The same tickets of an ordinary camper: only the camper tickets, no header.
    const qint64 camper = season.camper[0];
    AddCamper(asCamper, camper);
    AddStaff(asStaff, camper);
    const Reporting::ScheduleCall plain = Cells(RecordCode::Camper, camper, 0, 6, 14);
    EXPECT_EQ(Text(plain, 2, p1), "Climb\nPlace 2");
    EXPECT_EQ(Reporting::gridState.CEvents(2, Row(p2)), season.BunkEvent(0, 2, 1));
}

TEST_F(ScheduleCells, ACampersHiddenTicketGivesWayToTheBunksEvent) {
    const qint64 camper = season.camper[0];
    const qint64 p1 = season.activityPeriod[0], p2 = season.activityPeriod[1];
    Exec("UPDATE act SET StaffNameOnBunkSched=1, ETypeNameOnBunkSched=1 WHERE ActID<>0");
    const qint64 hidden = AddActivityEvent(3, p1, 2);
    AddCamper(hidden, camper, true);
    const qint64 shown = AddActivityEvent(3, p2, 2);
    AddCamper(shown, camper);

    const Reporting::ScheduleCall call = Cells(RecordCode::Camper, camper, 0, 6, 14);
    const qint64 bunkEvent = season.BunkEvent(0, 3, 0);
    EXPECT_EQ(Reporting::gridState.CEvents(3, Row(p1)), bunkEvent);
    EXPECT_FALSE(Reporting::gridState.IncludeBunkNames(3, Row(p1)));
    EXPECT_FALSE(Reporting::gridState.IncludeStaffNames(3, Row(p1)));
    // The bunk's event under the bunk word, with the event type's name but no bunk or staff list.
    // Bunk 1 on day 3, first period: the fourth activity-location, of "Activity 4".
    EXPECT_EQ(Text(call, 3, p1), Data::Days.BunkWord + ": \nActivity 4 Activity\nPlace 4");
    EXPECT_EQ(Reporting::gridState.CEvents(3, Row(p2)), shown);
    EXPECT_EQ(Text(call, 3, p2), "Activity 3 Activity\nPlace 3");
}

TEST_F(ScheduleCells, AUnitsDefaultStaffBeatTheDatabaseDefault) {
    const qint64 lunch = season.mealPeriod;
    const qint64 unitNight = AddActivityEvent(4, lunch, 2);
    AddStaff(unitNight, season.unitDefaultStaff[0]);
    // A camper whose own unit is not set gets no unit layer, though the bunk belongs to the unit.
    Exec("UPDATE staff SET UnitID=0 WHERE StaffID=?", {season.camper[1]});

    struct Case {
        const char* what;
        qint64 kind;
        qint64 id;
        qint64 staffType;
        qint64 expected;
    };
    const Case cases[] = {
        {"bunk of the unit", RecordCode::Bunk, season.bunk[0], 0, unitNight},
        {"bunk of another unit", RecordCode::Bunk, season.bunk[3], 0, season.mealEvent[4]},
        {"counselor of the unit", RecordCode::Person, season.counselor[0], 0, unitNight},
        {"camper of the unit", RecordCode::Camper, season.camper[0], 14, unitNight},
        {"camper without a unit", RecordCode::Camper, season.camper[1], 14, season.mealEvent[4]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cells(c.kind, c.id, 0, 6, c.staffType);
        EXPECT_EQ(Reporting::gridState.CEvents(4, Row(lunch)), c.expected);
        EXPECT_EQ(Reporting::gridState.CEvents(5, Row(lunch)), season.mealEvent[5]);
    }
}

TEST_F(ScheduleCells, AStaffMembersTextIsActivityTypeAndLevel) {
    const qint64 staff = season.specialist[0];
    const qint64 p1 = season.activityPeriod[0];
    struct Case {
        qint64 day;
        qint64 level;
        const char* text;
    };
    const Case cases[] = {{1, 1, "Swim Activity"},
                          {2, 2, "Swim Activity+"},
                          {3, 3, "Swim Activity~"},
                          {4, 4, "Swim Activity"},
                          {5, 0, "Swim Activity"}};
    for (const Case& c : cases) AddStaff(AddActivityEvent(c.day, p1, 0), staff, c.level);
    const Reporting::ScheduleCall call = Cells(RecordCode::Person, staff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(call.EventText.value(Reporting::gridState.CEvents(c.day, Row(p1))), c.text);
    }
    // The database default's meal follows the bunk-schedule settings: no event type, no level.
    EXPECT_EQ(call.EventText.value(Reporting::gridState.CEvents(1, Row(season.mealPeriod))), "Dining");
}

TEST_F(ScheduleCells, HiddenEventsOtherDaysAndUnknownPeriodsFillNothing) {
    const qint64 p1 = season.activityPeriod[0];
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.BunkEvent(0, 2, 0)});
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.mealEvent[2]});
    const qint64 nowhere = AddActivityEvent(1, 987654, 0);
    AddBunk(nowhere, season.bunk[0]);

    Cells(RecordCode::Bunk, season.bunk[0], 1, 3);
    EXPECT_EQ(Reporting::gridState.CEvents(2, Row(p1)), 0);
    EXPECT_EQ(Reporting::gridState.CEvents(2, Row(season.mealPeriod)), 0);
    EXPECT_EQ(Reporting::gridState.CEvents(1, Row(p1)), season.BunkEvent(0, 1, 0));
    EXPECT_EQ(Reporting::gridState.CEvents(0, Row(p1)), 0);
    EXPECT_EQ(Reporting::gridState.CEvents(4, Row(p1)), 0);
    // The cells cover the whole season, 7 × MaxWeek, whatever range is printed.
    EXPECT_EQ(Reporting::gridState.CEvents.Days(), 8);
    EXPECT_EQ(Reporting::gridState.CEvents.Rows(), 4);
    EXPECT_EQ(Reporting::gridState.GridRowToPerID, season.period);
}

TEST_F(ScheduleCells, PeriodLabelsJoinTheHeadersThatHoldText) {
    struct Case {
        QStringList headers;
        QString label;
    };
    const Case cases[] = {
        {{"First", "", "Third", "", ""}, "First\nThird"},
        {{"First", "   ", " Padded ", "", "Fifth"}, "First\n Padded \nFifth"},
        {{"", "Second", "", "", ""}, "\nSecond"},
        {{"Only", "", "", "", ""}, "Only"},
        // No header lines at all (a period made with a name and order only): the period's name.
        {{"", "", "", "", ""}, "NAME"},
        {{" ", "", "  ", "", ""}, "NAME"},
    };
    Exec("UPDATE period SET Name='Morning Swim' WHERE PeriodID=?", {season.period[0]});
    Events::UpdatePeriodNameCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        Exec("UPDATE period SET Header1=?, Header2=?, Header3=?, Header4=?, Header5=? WHERE PeriodID=?",
             {c.headers[0], c.headers[1], c.headers[2], c.headers[3], c.headers[4], season.period[0]});
        Reporting::ScheduleCall call;
        ASSERT_TRUE(Reporting::ReadPeriods(call));
        EXPECT_EQ(call.periodLabel.value(0), QString(c.label).replace("NAME", "Morning Swim"));
    }
}

TEST(ScheduleDays, ARangeIsHeldToTheSeason) {
    const qint64 maxWeek = Data::Days.MaxWeek;
    Data::Days.MaxWeek = 2;
    struct Case {
        qint64 first, last, wantFirst, wantLast;
    };
    const Case cases[] = {{0, 6, 0, 6}, {-3, 100, 0, 14}, {5, 2, 5, 5}, {20, 30, 14, 14}, {14, 14, 14, 14}};
    for (const Case& c : cases) {
        qint64 first = c.first, last = c.last;
        Reporting::ClampDays(first, last);
        EXPECT_EQ(first, c.wantFirst) << c.first << ".." << c.last;
        EXPECT_EQ(last, c.wantLast) << c.first << ".." << c.last;
    }
    Data::Days.MaxWeek = maxWeek;
}

}  // namespace
