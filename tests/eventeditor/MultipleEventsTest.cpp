/*
 * These tests drive the window that lists the events sharing one grid cell, using a real database
 * and real button clicks. The usual path is to add events and tickets, open a cell through
 * Events::ShowMultipleEvents, pick a row, click a button, then check both the tables and the
 * refilled list. The opener must be installed before a cell is opened, and a row must be picked
 * before a button has an event to act on. Later tests cover permissions, the inactivity countdown
 * that closes the window, and opening the event editor.
 */
#include "EventListDialogsFixture.h"
#include "events/Events.h"

#include "data/RecordCodes.h"
#include "eventeditor/frmMultipleEvents.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Adds the window's opener to the base fixture, which supplies the season, the current period,
// swim and the recorded editor calls.
class MultipleEventsTest : public EventListDialogsTest {
protected:
    void SetUp() override {
        EventListDialogsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        frmMultipleEvents::InstallOpener();
    }
    // Runs after a skipped or failed SetUp too. The opener is held outside the fixture, so it is
    // emptied before the base tears down; otherwise it would carry over into the next test.
    void TearDown() override {
        Events::SetMultipleEventsOpener({});
        EventListDialogsTest::TearDown();
    }
    // The opening call hands back no window, so the top-level windows are noted first and the new
    // one is found by comparison. This also tells apart several windows open in one test. The
    // result is null when none appeared, which callers assert against.
    frmMultipleEvents* OpenCell(qint64 type, qint64 record, int day = 0, bool allInDept = false) {
        const QWidgetList before = QApplication::topLevelWidgets();
        Events::ShowMultipleEvents(type, record, day, period, allInDept);
        frmMultipleEvents* w = Newest<frmMultipleEvents>(before);
        if (w) Activate(w);
        return w;
    }
    // The table name is joined into the text because a placeholder can stand only for a value; the
    // table must have an EventID column.
    qint64 Rows(const QString& table, qint64 eventID) {
        return Count("SELECT COUNT(*) FROM " + table + " WHERE EventID=?", {eventID});
    }
};

// Bunk 0 already has swim in this period, so two added tickets make three rows. Hiding an event
// marks its row but does not drop it.
TEST_F(MultipleEventsTest, BunkCellListsEveryEventHiddenOnesMarked) {
    const qint64 second = NewEvent(1, season.etypeActivity, 0, period);
    const qint64 hidden = NewEvent(2, season.etypeActivity, 0, period);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Btkt(second, season.bunk[0]);
    Btkt(hidden, season.bunk[0]);

    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const QStringList rows = d.rows("lstEvents");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.filter(" (Hidden)").size(), 1);
    EXPECT_TRUE(rows.filter(" (Hidden)").first().endsWith(" (Hidden)"));
    EXPECT_EQ(d.text("txtWDP"), Events::DayPeriodInfo(0, period, QString()));
    EXPECT_EQ(w->windowTitle(), "Multiple Events");
}

// Two kinds of hiding differ here: a hidden ticket takes the event off the camper's list, while a
// hidden event with a visible ticket stays, marked.
TEST_F(MultipleEventsTest, CamperCellSkipsHiddenTicketsAndCountsCampers) {
    const qint64 camper = season.camper[0];
    const qint64 hiddenTicket = NewEvent(1, season.etypeActivity, 0, period);
    const qint64 hiddenEvent = NewEvent(2, season.etypeActivity, 0, period);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenEvent});
    Ctkt(hiddenTicket, camper, 1);
    Ctkt(hiddenEvent, camper, 0);

    frmMultipleEvents* w = OpenCell(RecordCode::Camper, camper);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const QStringList rows = d.rows("lstEvents");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].endsWith(" (Hidden)"));
    Pick(w, 0);
    EXPECT_EQ(w->TestProbe().EventID, hiddenEvent);
    // The one visible ticket gives a count of 1, written in the singular as the last line.
    EXPECT_TRUE(w->txtEventInfo->toPlainText().endsWith("\n1 Camper"));
}

TEST_F(MultipleEventsTest, ActivityLocationCellByLocationOrByDepartment) {
    // Another activity at swim's location, and swim's department's other activity elsewhere.
    const qint64 sameLocation = NewEvent(1, season.etypeActivity, 0, period);
    // MySQL refuses to read the table being updated in a direct subquery; the inner derived table
    // l gets its own copy first. The statement below does the same with a.
    Exec("UPDATE actloc SET LocID=(SELECT LocID FROM (SELECT LocID FROM actloc WHERE ActLocID=?) l) WHERE ActLocID=?",
         {season.actLoc[0], season.actLoc[1]});
    const qint64 sameDept = NewEvent(2, season.etypeActivity, 0, period);
    Exec("UPDATE act SET DeptID=(SELECT DeptID FROM (SELECT DeptID FROM act WHERE ActID=?) a) WHERE ActID=?",
         {season.activity[0], season.actLocActivity[2]});

    // Column 0 holds the event ID. A set makes the checks independent of row order.
    const auto ids = [](frmMultipleEvents* w) {
        QSet<qint64> found;
        for (int r = 0; r < w->lstEvents->RowCount(); ++r) found << w->lstEvents->Cell(r, 0).toLongLong();
        return found;
    };
    frmMultipleEvents* byLocation = OpenCell(RecordCode::ActivityLocationView, season.actLoc[0]);
    ASSERT_NE(byLocation, nullptr);
    EXPECT_TRUE(ids(byLocation).contains(sameLocation));
    EXPECT_FALSE(ids(byLocation).contains(sameDept));
    EXPECT_FALSE(byLocation->cmdUnschedule->isEnabled());

    // The same cell, now with allInDept set, so the department decides and no longer the location.
    frmMultipleEvents* byDept = OpenCell(RecordCode::ActivityLocationView, season.actLoc[0], 0, true);
    ASSERT_NE(byDept, nullptr);
    EXPECT_TRUE(ids(byDept).contains(sameDept));
    EXPECT_TRUE(ids(byDept).contains(swim));
}

// A record code that is no grid cell still opens the window, with an empty list and no day and
// period text.
TEST_F(MultipleEventsTest, OtherKindListsNothing) {
    frmMultipleEvents* w = OpenCell(RecordCode::Event, swim);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_TRUE(w->txtWDP->text().isEmpty());
}

// The later event is made first because the first one needs its ID as its chain link. Unscheduling
// the first must remove the camper's tickets for both, 2 to 0, while the other camper keeps the
// one ticket.
TEST_F(MultipleEventsTest, UnscheduleOnCamperGridFollowsTheChain) {
    const qint64 camper = season.camper[0];
    const qint64 later = NewEvent(1, season.etypeActivity, 0, season.activityPeriod[1]);
    const qint64 first = NewEvent(1, season.etypeActivity, 0, period, later);
    Ctkt(first, camper);
    Ctkt(later, camper);
    const qint64 other = season.camper[1];
    Ctkt(first, other);

    frmMultipleEvents* w = OpenCell(RecordCode::Camper, camper);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cmdUnschedule->isEnabled());
    WindowDriver d(w);
    Pick(w, 0);
    ASSERT_EQ(w->TestProbe().EventID, first);
    d.click("cmdUnschedule");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?", {camper}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?", {other}), 1);
    EXPECT_EQ(d.rows("lstEvents").size(), 0);
}

// Swim has tickets for two bunks and a counselor. Opened from bunk 0, the button removes that
// bunk's ticket alone.
TEST_F(MultipleEventsTest, UnscheduleTakesOnlyTheGridsOwnTicket) {
    const qint64 staff = season.counselor[0];
    const qint64 bunkTicket = Btkt(swim, season.bunk[1]);
    Stkt(swim, staff, 1);
    frmMultipleEvents* bunkList = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(bunkList, nullptr);
    Pick(bunkList, 0);
    WindowDriver(bunkList).click("cmdUnschedule");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {swim, season.bunk[0]}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {bunkTicket}), 1);
    EXPECT_EQ(Rows("stkt", swim), 1);
}

TEST_F(MultipleEventsTest, HideUnHideAndDeleteActOnThePickedEvent) {
    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    Pick(w, 0);
    d.click("cmdHide");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND HiddenEvent=1", {swim}), 1);
    // The list is refilled after the change, and the hidden event stays in it with its mark.
    EXPECT_TRUE(d.rows("lstEvents").value(0).endsWith(" (Hidden)"));
    d.click("cmdUnHide");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND HiddenEvent=0", {swim}), 1);

    d.click("cmdDelete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {swim}), 0);
    // A deleted event must not stay picked, or the next click would act on an ID that is gone.
    EXPECT_EQ(w->TestProbe().EventID, 0);
    EXPECT_TRUE(d.rows("lstEvents").isEmpty());
    // Nothing is left to act on: the buttons touch no other event.
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    d.click("cmdHide");
    d.click("cmdDelete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
}

// The delete bypasses the window, whose list still shows the event. The next click must notice
// this, open no editor and drop the pick.
TEST_F(MultipleEventsTest, EventDeletedElsewhereIsClearedNotActedOn) {
    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    Pick(w, 0);
    EXPECT_TRUE(Events::DeleteEvent(swim));
    d.click("cmdEdit");
    d.click("cmdHide");
    EXPECT_TRUE(editors.isEmpty());
    EXPECT_EQ(w->TestProbe().EventID, 0);
}

TEST_F(MultipleEventsTest, DepartmentAndPrivilegeGuardTheChanges) {
    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    Pick(w, 0);
    // Chooses whichever of two departments is not swim's, so the user is foreign to the event.
    Data::Session.CurUserDeptID =
        season.dept[0] == Events::GetDeptID(swim, RecordCode::Event) ? season.dept[1] : season.dept[0];
    // Each box is scripted before its click, since the click itself brings the box up.
    ui.ExpectBox(1, "You are not allowed to change this event");
    d.click("cmdDelete");
    ui.ExpectBox(1, "You are not allowed to change this event");
    d.click("cmdHide");
    ui.ExpectBox(1, "You are not allowed to change this event");
    d.click("cmdUnschedule");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND HiddenEvent=0", {swim}), 1);
    EXPECT_EQ(Rows("btkt", swim), 1);

    // Resetting the department leaves the missing privilege as the reason for refusal, as the
    // different message shows.
    Data::Session.CurUserDeptID = 0;
    Data::Session.PrivUpdate = false;
    ui.ExpectBox(1, "You are not allowed to change events");
    // The handler is called directly, so its own check is tested whatever state the button is in.
    w->cmdDelete_Action();
    EXPECT_EQ(Rows("event", swim), 1);
    // Opened without the privilege: the changing buttons stay disabled.
    frmMultipleEvents* readOnly = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(readOnly, nullptr);
    for (const QPushButton* b :
         {readOnly->cmdHide, readOnly->cmdUnHide, readOnly->cmdDelete, readOnly->cmdFindStaff, readOnly->cmdUnschedule})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The timer is set to 20000 ms before each click. Above 110000 afterwards means the click
// restarted the countdown; below 30000 means it was left running.
TEST_F(MultipleEventsTest, CountdownRestartsOnTheListedButtonsOnly) {
    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_GT(w->Timer1->remainingTime(), 110000);
    WindowDriver d(w);
    // 100 seconds later, as far as the timer knows.
    w->Timer1->start(20000);
    d.click("cmdHide");  // no row picked: changes nothing, still counts as use
    EXPECT_GT(w->Timer1->remainingTime(), 110000);

    Pick(w, 0);
    w->Timer1->start(20000);
    d.click("cmdUnschedule");
    EXPECT_LT(w->Timer1->remainingTime(), 30000);

    // Output refused: a text file whose dialog is cancelled.
    Data::Session.PrintTo = 3;
    ui.NextFile(QString());
    d.click("cmdReport");
    EXPECT_LT(w->Timer1->remainingTime(), 30000);
    Data::Session.PrintTo = 2;

    // QPointer turns null when its window is destroyed, so it can be checked after the close, when
    // w itself would dangle.
    QPointer<frmMultipleEvents> guard = w;
    w->Timer1->start(0);
    Settle();
    EXPECT_TRUE(guard.isNull());
}

// The countdown runs out while a handler refills the list (and while the delete before it yields): the close waits
// for the handler, so neither it nor the button goes on in a deleted window (the sanitizer build catches that).
TEST_F(MultipleEventsTest, TheCountdownsCloseWaitsForAHandlerThatRefillsTheList) {
    // Bunk 0 now has four events. Hiding and unhiding keep all four, unscheduling leaves three and
    // deleting two, so the list is never empty in the checks below.
    for (int loc = 1; loc <= 3; ++loc) Btkt(NewEvent(loc, season.etypeActivity, 0, period), season.bunk[0]);
    for (const char* button : {"cmdHide", "cmdUnHide", "cmdUnschedule", "cmdDelete"}) {
        SCOPED_TRACE(button);
        QPointer<frmMultipleEvents> w = OpenCell(RecordCode::Bunk, season.bunk[0]);
        ASSERT_FALSE(w.isNull());
        WindowDriver d(w.data());
        ASSERT_GE(d.rows("lstEvents").size(), 1);
        Pick(w.data(), 0);
        // A zero timeout is due as soon as the click's handler lets events through, which puts the
        // close in the middle of the handler.
        w->Timer1->start(0);
        d.click(button);
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(d.rows("lstEvents").isEmpty());
        // Only now, with the handler finished, may the pending close destroy the window.
        Settle();
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(MultipleEventsTest, EditOpensTheEditorAndDoubleClickToo) {
    frmMultipleEvents* w = OpenCell(RecordCode::Bunk, season.bunk[0]);
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    d.click("cmdEdit");  // nothing picked
    EXPECT_TRUE(editors.isEmpty());
    Pick(w, 0);
    d.click("cmdEdit");
    // The signal is emitted directly in place of a mouse double-click. Together with the button it
    // gives two editor calls for swim.
    emit w->lstEvents->itemDoubleClicked(w->lstEvents->topLevelItem(0), 1);
    EXPECT_EQ(editors, QList<qint64>({swim, swim}));
}

}  // namespace
