/*
 * Drives the frmFindTime window through its widgets and checks in the database which events its OK
 * button makes. OpenFinder gives the window the same three slots for one bunk; the tests then
 * choose rows in lstSelect, click cmdOK and compare counts taken before and after. A box the click
 * will raise has to be announced with ui.ExpectBox beforehand, because it is answered while the
 * click is still running. SetUp installs the opener that FindTime::OpenWindow depends on, and
 * TearDown empties it again.
 */
#include "EventListDialogsFixture.h"

#include "eventeditor/frmFindTime.h"
#include "mainwindow/FindTime.h"
#include "support/CloseMidRun.h"

namespace {

class FindTimeWindowTest : public EventListDialogsTest {
protected:
    void SetUp() override {
        EventListDialogsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is asked
        // for here before anything is installed.
        if (IsSkipped() || HasFatalFailure()) return;
        frmFindTime::InstallOpener();
    }
    void TearDown() override {
        FindTime::SetWindow({});
        EventListDialogsTest::TearDown();
    }
    // Two locations of the same slot and one other slot.
    frmFindTime* OpenFinder() {
        // The third field joins day and period with a comma: day 5 and period 12 give "5,12".
        const auto slot = [](int day, qint64 periodID, qint64 actLoc) {
            return FindTime::Slot{"time", "place", QStringLiteral("%1,%2").arg(day).arg(periodID), actLoc};
        };
        const qint64 p = season.activityPeriod[2];
        // The tests rely on this order: rows 0 and 1 are day 5 at two locations, row 2 is day 6 at
        // the first location.
        FindTime::OpenWindow(
            season.bunk[3], "Free times for Bunk 4",
            {slot(5, p, season.actLoc[0]), slot(5, p, season.actLoc[1]), slot(6, p, season.actLoc[0])});
        return Newest<frmFindTime>();
    }
    // Chooses the first rows of the list, as clicks with Ctrl after the first.
    static void ChooseRows(WindowDriver& d, int rows) {
        for (int row = 0; row < rows; ++row)
            d.choose("lstSelect", row, row == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Counts the bunk's tickets in the offered cells. The season may already have some there, so
    // callers compare with a count taken before.
    qint64 NewEvents() {
        return Count(
            "SELECT COUNT(*) FROM event INNER JOIN btkt ON event.EventID=btkt.EventID WHERE btkt.BunkID=? "
            "AND event.PeriodID=? AND event.DayOfCamp IN (5,6)",
            {season.bunk[3], season.activityPeriod[2]});
    }
};

TEST_F(FindTimeWindowTest, OneRowMakesOneEventWithoutAsking) {
    frmFindTime* w = OpenFinder();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    EXPECT_EQ(d.text("lblSelect"), "Free times for Bunk 4");
    const qint64 before = NewEvents();
    // The QPointer turns null when the window is deleted, while w would dangle.
    QPointer<frmFindTime> guard = w;
    d.choose("lstSelect", 2);
    d.click("cmdOK");
    Settle();
    EXPECT_EQ(NewEvents(), before + 1);
    // At least one, not exactly one: another event may already be in this cell, and the exact
    // increase is checked above.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=6 AND PeriodID=? AND ActLocID=?",
                    {season.activityPeriod[2], season.actLoc[0]}) >= 1,
              true);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(FindTimeWindowTest, SeveralRowsAskFirstAndCancelKeepsTheSelection) {
    frmFindTime* w = OpenFinder();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const qint64 before = NewEvents();
    ChooseRows(d, 2);
    // Answer 3 declines the question here; answer 1 below accepts it.
    ui.ExpectBox(3, "Really create 2 Events?");
    d.click("cmdOK");
    EXPECT_EQ(NewEvents(), before);
    EXPECT_EQ(d.selectedRows("lstSelect").size(), 2);
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_EQ(ui.Boxes().last().caption1, "Create 2 Events");

    // Both locations of the same slot get an event with the bunk.
    ui.ExpectBox(1, "Really create 2 Events?");
    // No row is chosen again, so the two events also prove that the selection outlived the cancel.
    d.click("cmdOK");
    Settle();
    EXPECT_EQ(NewEvents(), before + 2);
}

// Closed while OK makes the chosen events (a yield each): the close waits, every chosen event is made, and the
// window closes after them.
TEST_F(FindTimeWindowTest, AClosePutOffWhileOKMakesTheEventsRunsOnceAllAreMade) {
    frmFindTime* w = OpenFinder();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const qint64 before = NewEvents();
    ChooseRows(d, 3);
    ui.ExpectBox(1, "Really create 3 Events?");
    // Has to exist before the click, since the events are made during it.
    CloseMidRun close(w);
    d.click("cmdOK");
    EXPECT_EQ(NewEvents(), before + 3);
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(FindTimeWindowTest, NothingSelectedClosesAndMakesNothing) {
    frmFindTime* w = OpenFinder();
    ASSERT_NE(w, nullptr);
    // The whole table is counted, so an event without a ticket or in another cell would show up
    // too.
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    QPointer<frmFindTime> guard = w;
    WindowDriver(w).click("cmdOK");
    Settle();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(FindTimeWindowTest, OKWithoutTheUpdatePrivilegeMakesNothing) {
    frmFindTime* w = OpenFinder();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    // Withdrawn only after the window is open, so it is OK that meets the missing right.
    Data::Session.PrivUpdate = false;
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    d.choose("lstSelect", 0);
    ui.ExpectBox(1, "You are not allowed to change events");
    d.click("cmdOK");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);

    // With several rows the right is checked before the question: the refusal is the only box.
    d.choose("lstSelect", 0);
    d.choose("lstSelect", 1, Qt::ControlModifier);
    // The refusal of the first click may still be in the list, so one more box is expected. A
    // question followed by a refusal would add two.
    const qsizetype boxes = ui.Boxes().size();
    ui.ExpectBox(1, "You are not allowed to change events");
    d.click("cmdOK");
    ASSERT_EQ(ui.Boxes().size(), boxes + 1);
    EXPECT_EQ(ui.Boxes().last().message, "You are not allowed to change events");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
}

}  // namespace
