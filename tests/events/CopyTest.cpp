/*
 * Checks what Events::CopyEvent writes and what it leaves alone, then the name setters of the
 * ticket records and StaffOutOfDept. Each copy test builds its rows through the fixture, calls
 * CopyEvent and counts rows in the database, with 0 as the result when nothing was copied. A
 * message box has to be announced with ExpectBox before the call that raises it.
 */
#include "EventsFixture.h"

#include "support/ScriptedUi.h"

namespace {

class CopyTest : public EventsTest {};

TEST_F(CopyTest, CopiesTheEventWithItsTickets) {
    ScriptedUi ui;
    // The source sits in the middle of a chain, so a link wrongly carried over or redirected on
    // either side would show.
    const qint64 before = NewEvent(2, season.etypeTrip, 2, P(0));
    const qint64 event = NewEvent(2, season.etypeTrip, 2, P(2));
    const qint64 after = NewEvent(2, season.etypeTrip, 2, P(3));
    Chain(before, event);
    Chain(event, after);
    Exec("UPDATE event SET GroupID=77, MaxStaff=9 WHERE EventID=?", {event});
    Btkt(event, season.bunk[0]);
    Btkt(event, season.bunk[1]);
    const qint64 stkt = Stkt(event, season.counselor[0], 3);
    Exec("UPDATE stkt SET Flagged=1 WHERE StktID=?", {stkt});
    Ctkt(event, season.camper[0]);
    const qint64 hidden = Ctkt(event, season.camper[1], 1);
    Exec("UPDATE ctkt SET NoShow=1, Choice=3, AutoSched=101 WHERE CtktID=?", {hidden});
    // A Seq other than 0 tells the two rows apart: the copy has to start at 0 while the source
    // stays at 5.
    Exec("UPDATE event SET Seq=5 WHERE EventID=?", {event});

    const qint64 copy = Events::CopyEvent(event);
    ASSERT_NE(copy, 0);
    ASSERT_NE(copy, event);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND ChainEventID=0 AND GroupID=77 AND "
                    "MaxStaff=9 AND PeriodID=? AND DayOfCamp=2 AND Seq=0 AND UpdateBy=?",
                    {copy, P(2), season.admin}),
              1);
    // Both links of the source survive: the event before it still leads to the source and not to
    // the copy, which stands outside the chain.
    EXPECT_EQ(Events::GetEventNextLink(event), after);
    EXPECT_EQ(Events::GetEventNextLink(before), event);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {event}), 5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {copy}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=3 AND Flagged=1",
                    {copy, season.counselor[0]}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=?", {copy}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=? AND Hidden=1 AND NoShow=1 AND "
                    "Choice=3 AND AutoSched=101",
                    {copy, season.camper[1]}),
              1);
    // The source keeps its own tickets.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {event}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=?", {event}), 2);
}

TEST_F(CopyTest, AnEventWithoutTicketsAndAMissingOne) {
    ScriptedUi ui;
    const qint64 event = NewEvent(1, season.etypeActivity, 0, P(0));
    const qint64 copy = Events::CopyEvent(event);
    EXPECT_NE(copy, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {copy}), 0);
    // Counted after the first copy, so the failed copy below is measured against a table that
    // already holds it.
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    // A copied event that is gone by the paste (another user deleted it) copies nothing, and the user is told.
    ui.ExpectBox(1, "An event has been deleted by another user, so nothing was stored for it.");
    EXPECT_EQ(Events::CopyEvent(999999), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(CopyTest, ACopyThatFailsPartWayLeavesNothingBehind) {
    const qint64 event = NewEvent(2, season.etypeTrip, 2, P(2));
    Btkt(event, season.bunk[0]);
    Stkt(event, season.counselor[0], 1);
    Ctkt(event, season.camper[0]);
    Ctkt(event, season.camper[1]);
    // The trigger fires on UPDATE only, so the test relies on the copy updating its camper tickets
    // after they are inserted. It is created once the source has its tickets and refuses just the
    // second camper. The id is pasted into the text because a trigger definition takes no bound
    // values.
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON ctkt FOR EACH ROW IF NEW.CamperStaffID = %1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(season.camper[1]));
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    const qint64 tickets = Count(
        "SELECT (SELECT COUNT(*) FROM btkt) + (SELECT COUNT(*) FROM stkt) + "
        "(SELECT COUNT(*) FROM ctkt)");
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error refused");
    EXPECT_EQ(Events::CopyEvent(event), 0);
    // Neither the event row nor a ticket of the three kinds may remain, although only a camper
    // ticket was refused.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_EQ(Count("SELECT (SELECT COUNT(*) FROM btkt) + (SELECT COUNT(*) FROM stkt) + (SELECT COUNT(*) FROM ctkt)"),
              tickets);
}

TEST_F(CopyTest, EditorNameFieldsCutWholeCharacters) {
    Events::CtktRecord c;
    EXPECT_EQ(c.CamperName(), "");
    c.CamperName(QString(40, 'x'));
    EXPECT_EQ(c.CamperName(), QString(32, 'x'));
    Events::BtktRecord b;
    b.BunkName("Exactly15Bytes!");
    EXPECT_EQ(b.BunkName(), "Exactly15Bytes!");
    b.BunkName("");
    EXPECT_EQ(b.BunkName(), "");
    // 14 ASCII bytes then a two-byte letter: the letter does not fit and is left out whole.
    b.BunkName("Bunk Nordstrom\u00e9");
    EXPECT_EQ(b.BunkName(), "Bunk Nordstrom");
    Events::StktRecord s;
    // Limits count UTF-8 bytes, not characters: a fifth three-byte character would make 35 bytes,
    // so four remain and the text ends at 32.
    s.StaffName(QString(10, QChar(0x00e9)) + QString(10, QChar(0x4e2d)));              // 20 + 30 bytes
    EXPECT_EQ(s.StaffName(), QString(10, QChar(0x00e9)) + QString(4, QChar(0x4e2d)));  // 20 + 12 bytes

    struct Case {
        qint64 userDept;
        qint64 d1, d2, d3;
        bool out;
    };
    // A user department of 0 is never out, whatever the staff member has. Otherwise one match in
    // any of the three places is enough: 5 against 5, 0, 0 is in, 5 against 6, 7, 8 is out.
    const Case cases[] = {
        {0, 5, 6, 7, false}, {5, 5, 0, 0, false}, {5, 0, 5, 0, false}, {5, 0, 0, 5, false}, {5, 6, 7, 8, true}};
    for (const Case& k : cases) {
        Data::Session.CurUserDeptID = k.userDept;
        EXPECT_EQ(Events::StaffOutOfDept(k.d1, k.d2, k.d3), k.out);
    }
    // The session is shared by the whole program, so the department goes back to 0 for the tests
    // that follow.
    Data::Session.CurUserDeptID = 0;
}

}  // namespace
