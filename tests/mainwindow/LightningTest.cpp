// Lightning mode on a staff member's grid: scheduling with the bunk, unscheduling one ticket per click and
// assigning an activity-location; and the context commands Unschedule and Delete that share the work.
#include "mainwindow/GridInputFixture.h"

#include "support/CommitWhenWaited.h"

#include <QSlider>

namespace {

class Lightning : public GridInputTest {
protected:
    void Quick(qint64 choice) {
        w->TestProbe().QuickModeEnabled = true;
        w->TestProbe().QuickModeActLocID = choice;
    }
    qint64 Tickets(qint64 event, qint64 person) {
        return Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, person});
    }
    qint64 Level(qint64 event, qint64 person) {
        return Count("SELECT MAX(Level) FROM stkt WHERE EventID=? AND StaffID=?", {event, person});
    }
};

}  // namespace

TEST_F(Lightning, WithTheBunkJoinsTheBunksEventsButNotItsSignupEvents) {
    const qint64 p1 = season.activityPeriod[1];
    const qint64 counselor = season.counselor[0];
    const qint64 activity = season.BunkEvent(0, 2, 1);
    const qint64 signup = Row(10006, "event", "EventID", "ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=2, PeriodID=?",
                              {season.activity[3], season.actLoc[3], season.etypeSignup, p1});
    const qint64 hidden = NewEvent(season.actLoc[1], 2, p1);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const qint64 untyped = NewEvent(season.actLoc[2], 2, p1);
    Exec("UPDATE event SET ETypeID=0 WHERE EventID=?", {untyped});
    for (const qint64 e : {signup, hidden, untyped}) BunkTicket(e, season.bunk[0]);

    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(counselor, false);
    w->slLevel->setValue(2);
    Quick(-1);
    CountPaints();

    EXPECT_TRUE(Press(2, 1));
    for (const qint64 e : {activity, hidden, untyped}) {
        EXPECT_EQ(Tickets(e, counselor), 1) << e;
        EXPECT_EQ(Level(e, counselor), 2) << e;
    }
    EXPECT_EQ(Tickets(signup, counselor), 0);
    EXPECT_EQ(paints, 1);
    EXPECT_NE(w->TestProbe().CEvents[2][1], 0);  // repainted: the cell now holds the staff member's events
    EXPECT_TRUE(open.None());

    // A second click finds the ticket the person holds by now and adds no second one.
    EXPECT_TRUE(Press(2, 1));
    EXPECT_EQ(Tickets(activity, counselor), 1);

    // The bunk has no event in the cell: nothing added, no message, a repaint.
    Exec("DELETE FROM btkt WHERE EventID=?", {season.BunkEvent(0, 5, 0)});
    paints = 0;
    EXPECT_TRUE(Press(5, 0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=? AND EventID=?", {counselor, season.BunkEvent(0, 5, 0)}),
              0);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Lightning, WithTheBunkForAPersonWithoutOneSaysSoAndDoesNotRepaint) {
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    const qint64 specialist = season.specialist[0];
    ShowPerson(specialist, false);
    Quick(-1);
    CountPaints();
    const qint64 before = Count("SELECT COUNT(*) FROM stkt");

    ui.ExpectBox(1);
    EXPECT_TRUE(Press(3, 0));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(ui.Boxes()[0].message, People::GetPersonName(specialist) + " is not in a " + Data::Days.BunkWord);
    EXPECT_TRUE(ui.Boxes()[0].message.startsWith("Spec1 "));
    EXPECT_EQ(paints, 0);

    // A department user schedules only the department's persons; the counselor is in none.
    ShowPerson(season.counselor[0], false);
    paints = 0;
    Data::Session.CurUserDeptID = season.dept[0];
    EXPECT_TRUE(Press(3, 0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt"), before);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(open.None());
}

TEST_F(Lightning, UnscheduleRemovesOneTicketPerClick) {
    const qint64 counselor = season.counselor[0];
    const qint64 event = season.BunkEvent(0, 3, 0);  // "Activity 4", the Arts department's
    StaffTicket(event, counselor);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(counselor, false);
    ASSERT_EQ(w->TestProbe().CEvents[3][0], event);
    // A second ticket on the event since the drawing.
    StaffTicket(event, counselor);
    Quick(-2);
    CountPaints();

    // A user of another department may not touch the event.
    Data::Session.CurUserDeptID = season.dept[0];
    EXPECT_TRUE(Press(3, 0));
    EXPECT_EQ(Tickets(event, counselor), 2);
    EXPECT_EQ(paints, 0);
    Data::Session.CurUserDeptID = season.dept[1];
    EXPECT_TRUE(Press(3, 0));
    EXPECT_EQ(Tickets(event, counselor), 1);
    Data::Session.CurUserDeptID = 0;
    EXPECT_TRUE(Press(3, 0));
    EXPECT_EQ(Tickets(event, counselor), 0);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(w->TestProbe().CEvents[3][0], 0);
    // The event stays; an empty cell removes nothing and repaints.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 1);
    EXPECT_TRUE(Press(3, 0));
    EXPECT_EQ(paints, 3);
    EXPECT_TRUE(open.None());
}

TEST_F(Lightning, AnActivityLocationIsJoinedMadeOrChosenByItsVisibleEvents) {
    const qint64 p1 = season.activityPeriod[1];
    const qint64 counselor = season.counselor[0];
    // Day 4: actLoc[1] runs one event in the first period, two in the second; actLoc[2]'s event in the third is
    // hidden.
    const qint64 one = season.BunkEvent((1 - 4 - 0 + 8) % 4, 4, 0);
    const qint64 extra = NewEvent(season.actLoc[1], 4, p1);
    const qint64 hiddenOnly = season.BunkEvent((2 - 4 - 2 + 8) % 4, 4, 2);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenOnly});
    // The counselor already holds the bunk's event in the first period.
    StaffTicket(season.BunkEvent(0, 4, 0), counselor);

    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(counselor, false);
    w->slLevel->setValue(3);
    Quick(season.actLoc[1]);
    CountPaints();

    EXPECT_TRUE(Press(4, 0));
    EXPECT_EQ(Tickets(one, counselor), 1);
    EXPECT_EQ(Level(one, counselor), 3);
    EXPECT_LT(w->TestProbe().CEvents[4][0], 0);  // a further event in a cell that held one

    EXPECT_TRUE(Press(4, 1));
    ASSERT_EQ(open.joins.size(), 1);
    const GridDialogs::JoinEvent& j = open.joins[0];
    EXPECT_EQ(QList<qint64>({j.ItemType, j.RecordID, j.ActID, j.ActLocID, j.DayOfCamp, j.PeriodID}),
              QList<qint64>({10002, counselor, 0, season.actLoc[1], 4, p1}));
    EXPECT_EQ(Tickets(extra, counselor), 0);

    // Only a hidden event there: a new one is made beside it, with the staff member at the slider's level.
    Quick(season.actLoc[2]);
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    EXPECT_TRUE(Press(4, 2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND ActID=? AND DayOfCamp=4 AND PeriodID=? AND "
                    "HiddenEvent=0 AND Week=1 AND Day=?",
                    {season.actLoc[2], season.actLocActivity[2], season.activityPeriod[2], season.WeekdayOf(4)}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt INNER JOIN event ON stkt.EventID=event.EventID WHERE StaffID=? AND "
                    "Level=3 AND ActLocID=? AND DayOfCamp=4",
                    {counselor, season.actLoc[2]}),
              1);
    EXPECT_EQ(paints, 3);

    // A user of the Waterfront cannot assign an Arts activity-location.
    Data::Session.CurUserDeptID = season.dept[0];
    EXPECT_TRUE(Press(5, 2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events + 1);
    EXPECT_EQ(paints, 3);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(open.editors.isEmpty());
}

// Another user's click makes the empty slot's event while this user's click counts the slot: this click waits for
// the other's unit and joins its event, so the slot holds one event with both staff members.
TEST_F(Lightning, TwoClicksOnAnEmptySlotMakeOneEventWithBothStaff) {
    const qint64 p2 = season.activityPeriod[2];
    const qint64 mine = season.counselor[0], theirs = season.counselor[1];
    const qint64 place = season.actLoc[2];
    Exec("UPDATE event SET HiddenEvent=1 WHERE ActLocID=? AND DayOfCamp=4 AND PeriodID=?", {place, p2});
    // Their event, with their staff member, made on another day and put into the slot inside their unit.
    const qint64 their = NewEvent(place, 6, p2);
    StaffTicket(their, theirs);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(mine, false);
    Quick(place);
    std::unique_ptr<MySQL::Connection> other = Other();
    other->Run("START TRANSACTION");
    other->Run("SELECT ActLocID FROM actloc WHERE ActLocID=? FOR UPDATE", {place});
    other->Run("UPDATE event SET DayOfCamp=4, Week=?, Day=?, Seq=Seq+1 WHERE EventID=?",
               {season.WeekOf(4), season.WeekdayOf(4), their});
    CommitWhenWaited commit(std::move(other), dbName);
    EXPECT_TRUE(Press(4, 2));
    EXPECT_TRUE(commit.Join());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE HiddenEvent=0 AND ActLocID=? AND DayOfCamp=4 AND PeriodID=?",
                    {place, p2}),
              1);
    EXPECT_EQ(Tickets(their, mine), 1);
    EXPECT_EQ(Tickets(their, theirs), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(open.None());
}

TEST_F(Lightning, ClicksTakeTheOrdinaryPathOffAStaffMembersGridOrWithoutTheRight) {
    const qint64 event = season.BunkEvent(0, 2, 1);
    StaffTicket(event, season.counselor[0]);
    CamperTicket(event, season.camper[0]);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Quick(-2);

    ShowPerson(season.counselor[0], false);
    Data::Session.PrivUpdate = false;
    EXPECT_TRUE(Press(2, 1));
    Data::Session.PrivUpdate = true;
    EXPECT_EQ(open.editors, QList<qint64>({event}));
    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_TRUE(Press(2, 1));
    ShowPerson(season.camper[0], true);
    EXPECT_TRUE(Press(2, 1));
    EXPECT_EQ(open.editors, QList<qint64>({event, event}));
    EXPECT_EQ(open.signups.size(), 1);
    EXPECT_EQ(Tickets(event, season.counselor[0]), 1);
}

TEST_F(Lightning, ContextUnscheduleAndDeleteByGridKind) {
    const qint64 first = season.BunkEvent(0, 2, 0);
    const qint64 next = season.BunkEvent(0, 2, 1);
    const qint64 camper = season.camper[0];
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {next, first});
    CamperTicket(first, camper);
    CamperTicket(next, camper);
    StaffTicket(first, season.counselor[0]);
    ScriptedUi ui;
    OpenGrid();
    const auto pointAt = [this](qint64 day, qint64 row) {
        const QPoint p = CellAt(day, row);
        EXPECT_FALSE(w->Grid_MouseDown(p.x(), p.y(), true));
    };

    // A bunk's ticket goes; the event stays with its staff and campers.
    Show(RecordCode::Bunk, season.bunk[0]);
    pointAt(2, 0);
    w->UnscheduleCell();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {first}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {first}), 1);
    EXPECT_EQ(w->TestProbe().CEvents[2][0], 0);

    // A camper's visible ticket goes, along the continuation.
    ShowPerson(camper, true);
    pointAt(2, 0);
    ASSERT_EQ(w->TestProbe().CEvents[2][0], first);
    w->UnscheduleCell();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=? AND EventID IN (?, ?)", {camper, first, next}), 0);

    // A staff member's ticket; Delete takes the whole event; neither without the right.
    ShowPerson(season.counselor[0], false);
    pointAt(2, 0);
    Data::Session.PrivUpdate = false;
    w->UnscheduleCell();
    w->DeleteCellEvent();
    EXPECT_EQ(Tickets(first, season.counselor[0]), 1);
    Data::Session.PrivUpdate = true;
    w->UnscheduleCell();
    EXPECT_EQ(Tickets(first, season.counselor[0]), 0);
    Show(RecordCode::Bunk, season.bunk[0]);
    pointAt(2, 1);
    w->DeleteCellEvent();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {next}), 0);
    EXPECT_EQ(w->TestProbe().CEvents[2][1], 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
