/*
 * Drives the frmJoinEvent dialog for a bunk, for a staff member and in its kFindEvent mode, and
 * checks the rows it leaves in event, btkt and stkt. OpenJoin goes through
 * GridDialogs::OpenJoinEvent, so the opener installed in SetUp must be in place first; TearDown
 * empties it. The tests then press cmdJoin or cmdNew, and read the event behind the selected row
 * through TestProbe. Some change the session's rights or the database while the dialog is open, to
 * see how the buttons react to it.
 */
#include "EventListDialogsFixture.h"

#include "data/RecordCodes.h"
#include "eventeditor/frmJoinEvent.h"
#include "mainwindow/GridDialogs.h"

#include <QCheckBox>
#include <QPointer>
#include <QPlainTextEdit>

namespace {

class JoinEventTest : public EventListDialogsTest {
protected:
    void SetUp() override {
        EventListDialogsTest::SetUp();
        // The base SetUp may have skipped or failed without ending this function, so the opener is
        // installed only after asking.
        if (IsSkipped() || HasFatalFailure()) return;
        frmJoinEvent::InstallOpener();
    }
    void TearDown() override {
        GridDialogs::SetJoinEventOpener({});
        EventListDialogsTest::TearDown();
    }
    // The cell is always day 0 and the fixture's period, so extra events must be made there to be
    // listed. An activity or location of 0 means none is given. The result may be null, which
    // callers check before using it.
    frmJoinEvent* OpenJoin(qint64 type, qint64 record, qint64 act, qint64 actLoc) {
        GridDialogs::OpenJoinEvent({.ItemType = type,
                                    .RecordID = record,
                                    .ActID = act,
                                    .ActLocID = actLoc,
                                    .DayOfCamp = 0,
                                    .PeriodID = period});
        return Newest<frmJoinEvent>();
    }
};

TEST_F(JoinEventTest, BunkModeListsTheActivityEverywhereAndJoins) {
    // A second swim event at another location of the activity, hidden.
    const qint64 hidden = NewEvent(0, season.etypeActivity, 0, period);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});

    // No location is given, so the fixture's swim event and the hidden one are both listed: two
    // rows, one of them marked.
    frmJoinEvent* w = OpenJoin(RecordCode::Bunk, season.bunk[2], season.activity[0], 0);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const QStringList rows = d.rows("lstEvents");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.filter(" (Hidden)").size(), 1);
    // New stays disabled without a location; the next test passes one and finds it enabled.
    EXPECT_FALSE(d.isEnabled("cmdNew"));
    // The first row is selected with its description, so Return joins it at once.
    EXPECT_EQ(d.selectedRows("lstEvents").size(), 1);
    EXPECT_FALSE(w->txtEventInfo->toPlainText().isEmpty());
    EXPECT_TRUE(d.isEnabled("cmdJoin"));
    // Read before Return is pressed, because the join deletes the dialog.
    const qint64 first = w->TestProbe().EventID;
    QPointer<frmJoinEvent> guard = w;
    d.pressReturn();
    Settle();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {first, season.bunk[2]}), 1);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(JoinEventTest, NewMakesTheEventAtTheActivityLocationWithTheBunk) {
    frmJoinEvent* w = OpenJoin(RecordCode::Bunk, season.bunk[2], season.activity[0], season.actLoc[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    ASSERT_TRUE(d.isEnabled("cmdNew"));
    const qint64 before = Count("SELECT COUNT(*) FROM event");
    d.click("cmdNew");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), before + 1);
    // Leaving out the swim event, which the fixture made, means the one row found must be another
    // event holding the bunk's ticket.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM event INNER JOIN btkt ON event.EventID=btkt.EventID WHERE "
              "event.ActLocID=? AND event.DayOfCamp=0 AND event.PeriodID=? AND btkt.BunkID=? AND event.EventID<>?",
              {season.actLoc[0], period, season.bunk[2], swim}),
        1);
}

TEST_F(JoinEventTest, JoinAndNewNeedTheRightsAndKeepTheDialog) {
    frmJoinEvent* w = OpenJoin(RecordCode::Bunk, season.bunk[2], season.activity[0], season.actLoc[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    Data::Session.CurUserDeptID = season.dept[1];  // swim is the other department's
    ui.ExpectBox(1, "You are not allowed to change this event");
    d.click("cmdJoin");
    ui.ExpectBox(1, "You are not allowed to change this event");
    d.click("cmdNew");
    // Department 0 lifts the department limit, so the next refusal can only come from PrivUpdate.
    // Its text differs too: "events" instead of "this event".
    Data::Session.CurUserDeptID = 0;
    Data::Session.PrivUpdate = false;
    ui.ExpectBox(1, "You are not allowed to change events");
    d.click("cmdNew");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=? AND EventID=?", {season.bunk[2], swim}), 0);
    EXPECT_TRUE(w->isVisible());
}

// A join the server refuses has been told by the door, and the dialog closes as after one that stored.
TEST_F(JoinEventTest, AJoinNotStoredStillClosesTheDialog) {
    // A QPointer from the start, since the click below may delete the dialog.
    QPointer<frmJoinEvent> w = OpenJoin(RecordCode::Bunk, season.bunk[2], season.activity[0], 0);
    ASSERT_TRUE(w);
    const qint64 tickets = Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[2]});
    // Makes every insert into btkt fail with the text "refused", which then appears in the
    // expected box.
    Exec(
        "CREATE TRIGGER btkt_refused BEFORE INSERT ON btkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='refused'");
    ui.ExpectBox(1, "Database error refused");
    WindowDriver(w).click("cmdJoin");
    // The trigger belongs to the database and not to this test, so it is dropped right after the
    // click; left in place, it would refuse later inserts of tickets as well.
    Exec("DROP TRIGGER btkt_refused");
    Settle();
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[2]}), tickets);
    // Null is tested first, so isVisible is called only on a dialog that still exists.
    EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(JoinEventTest, StaffModeAddsALevelOneTicket) {
    // Climbing at its activity-location, twice in the cell.
    const qint64 a = NewEvent(1, season.etypeActivity, 0, period);
    // With a second event in the cell the right row has to be found by its ID.
    NewEvent(1, season.etypeActivity, 0, period);
    const qint64 counselor = season.counselor[0];  // holds the Climbing permission
    frmJoinEvent* w = OpenJoin(RecordCode::Person, counselor, 0, season.actLoc[1]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    ASSERT_GE(d.rows("lstEvents").size(), 2);
    // Column 0 holds the event ID. If no row matches, row ends at RowCount and the check after
    // Pick fails.
    int row = 0;
    while (row < w->lstEvents->RowCount() && w->lstEvents->Cell(row, 0).toLongLong() != a) ++row;
    Pick(w, row);
    ASSERT_EQ(w->TestProbe().EventID, a);
    // Set before the click, because a question would be raised and answered during it.
    ui.AnswerAll(QString(), 1);  // any qualification question: schedule anyway
    d.click("cmdJoin");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=1", {a, counselor}), 1);
}

TEST_F(JoinEventTest, FindEventListsSkilledEventsTwiceAndFiltersByDepartment) {
    const qint64 counselor = season.counselor[0];
    // Leaves the person a single department, so the In Dept filter has just one to match.
    Exec("UPDATE staff SET Dept1ID=?, Dept2ID=0, Dept3ID=0 WHERE StaffID=?", {season.dept[0], counselor});
    const qint64 climbing = NewEvent(1, season.etypeActivity, 0, period);
    frmJoinEvent* w = OpenJoin(frmJoinEvent::kFindEvent, counselor, 0, 0);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    EXPECT_TRUE(d.isVisible("chInDept"));
    EXPECT_FALSE(d.isEnabled("cmdNew"));
    // Both lists are filled row by row, so an index in one fits the other. With ids 7, 9, 7,
    // indexOf(7) is 0 and lastIndexOf(7) is 2, which reach the skills of the first and second
    // listing.
    QList<qint64> ids;
    QStringList skills;
    for (int r = 0; r < w->lstEvents->RowCount(); ++r) {
        ids << w->lstEvents->Cell(r, 0).toLongLong();
        skills << w->lstEvents->Cell(r, 2);
    }
    // The skilled event first with the person's level and mark, then again with level 0 and "0".
    ASSERT_EQ(ids.count(climbing), 2);
    EXPECT_NE(skills[ids.indexOf(climbing)], "0/0");
    EXPECT_EQ(skills[ids.lastIndexOf(climbing)], "0/0");
    // In Dept: only the Waterfront's events (Swim, Climbing) are listed.
    for (qint64 id : ids) EXPECT_EQ(Events::GetDeptID(id, RecordCode::Event), season.dept[0]);
    // Counted while the filter is on; taking it off must add rows from other departments.
    const int inDept = w->lstEvents->RowCount();
    d.uncheck("chInDept");
    EXPECT_GT(w->lstEvents->RowCount(), inDept);
    EXPECT_EQ(w->lstEvents->columnCount(), 5);
}

// Join on an event another user deleted since the list was filled: told, nothing joined, the dialog stays.
TEST_F(JoinEventTest, JoinOnAnEventDeletedMeanwhileIsToldAndClosesTheDialog) {
    frmJoinEvent* w = OpenJoin(RecordCode::Bunk, season.bunk[2], season.activity[0], 0);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const qint64 picked = w->TestProbe().EventID;
    // With an ID of 0 the DELETE below would match nothing and the test would prove nothing.
    ASSERT_NE(picked, 0);
    // Deleted behind the dialog's back, so its list still offers the event when Join is clicked.
    Exec("DELETE FROM event WHERE EventID=?", {picked});
    QPointer<frmJoinEvent> guard = w;
    ui.ExpectBox(1, "An event has been deleted by another user, so nothing was stored for it.");
    d.click("cmdJoin");
    Settle();
    // Either end is accepted: the dialog deleted, or still there but hidden.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    // Looks for the ticket by the deleted event's ID, which would find one left without its event.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {picked, season.bunk[2]}), 0);
}

}  // namespace
