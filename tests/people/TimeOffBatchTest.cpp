// The time-off batch window: the picker's persons run one by one over the range of the click, the status line,
// the stale grid, Cancel in the picker, the refusal to close during a run and the Update right.
#include "TimeOffFixture.h"

#include "data/DispUtil.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "people/frmStaffSelect.h"
#include "people/frmTimeOff.h"
#include "support/CloseMidRun.h"
#include "support/EndWindows.h"

#include <QLabel>
#include <QTest>
#include <QPushButton>

namespace {

// Records the status line each time it is painted, and tries to close the window during the run.
class StatusWatch : public QObject {
public:
    explicit StatusWatch(frmTimeOff* w) : window_(w) { w->lblStatus->installEventFilter(this); }
    QStringList shown;
    QList<bool> closeEnabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window_) {
            const QString text = static_cast<QLabel*>(watched)->text();
            if (shown.isEmpty() || shown.last() != text) {
                shown << text;
                closeEnabled << window_->cmdClose->isEnabled();
                if (text != "Complete") window_->close();  // refused while the run goes on
            }
        }
        return false;
    }

private:
    QPointer<frmTimeOff> window_;
};

class TimeOffBatch : public TimeOffWindowTest {
protected:
    void TearDown() override {
        if (frmTimeOff* w = frmTimeOff::Existing()) TestSupport::DeleteDroppingEdits(w);
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        TimeOffWindowTest::TearDown();
    }
    // The next pick: the rows of the persons chosen, then OK (or Cancel when none are given).
    static void Pick(ScriptedUi& ui, const QList<qint64>& persons) {
        ui.ExpectModal([persons](QDialog& d) {
            WindowDriver picker(&d);
            auto* list = picker.control<ListBox>("lstStaff");
            for (int row = 0; row < list->RowCount(); ++row)
                if (persons.contains(list->Cell(row, 0).toLongLong()) && list->Cell(row, 1) == "0")
                    list->topLevelItem(row)->setSelected(true);
            picker.click(persons.isEmpty() ? "cmdCancel" : "cmdOK");
            return d.result();
        });
    }
    // Camp days of the person's time-off tickets, sorted.
    QList<qint64> OffDays(qint64 who) {
        QList<qint64> days;
        auto rs = Other()->Run(
            "SELECT DISTINCT event.DayOfCamp FROM stkt JOIN event ON stkt.EventID=event.EventID "
            "WHERE stkt.StaffID=? AND event.ActLocID IN (?, ?) ORDER BY 1",
            {who, dayOffLoc, nitOffLoc});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) days << rs->IntegerValue(0);
        return days;
    }
};

TEST_F(TimeOffBatch, RunsEachPickedPersonOverTheRangeOfTheClickAndEndsComplete) {
    // In the picker's order, by name.
    const QList<qint64> staff = {season.counselor[0], season.counselor[1], season.specialist[0]};
    for (qint64 who : staff) Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {who});  // Sat, Tue
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 2;
    ScriptedUi ui;
    frmTimeOff* w = frmTimeOff::ShowWindow();
    WindowDriver window(w);
    EXPECT_EQ(window.text("cmdUpdateOffEventsCurrent"), Data::DaysInfo(2, 2));
    EXPECT_EQ(window.text("cmdUpdateOffEventsCurrent"), "7/1/2025");
    const QString future = Data::DaysInfo(2, Data::Days.MaxDay);
    EXPECT_EQ(window.text("cmdUpdateOffEventsFuture"), future);

    // The active range moves to the second week while the window stays open. The window is on the screen, as
    // the user's is when the click comes: the run's status line is painted at once, with no turn of the event loop.
    Data::Days.DayBegin = 7;
    Data::Days.DayEnd = 13;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    StatusWatch watch(w);
    Pick(ui, staff);
    window.click("cmdUpdateOffEventsCurrent");

    QStringList expected;
    for (qint64 who : staff) expected << People::GetPersonName(who, false, false);
    expected << "Complete";
    EXPECT_EQ(watch.shown, expected);
    EXPECT_EQ(watch.closeEnabled, QList<bool>({false, false, false, false}));
    ASSERT_EQ(frmTimeOff::Existing(), w);
    EXPECT_EQ(w->TestProbe().StaffIDs, staff);
    EXPECT_TRUE(window.isEnabled("cmdClose"));
    // Only the second week was rebuilt: Tuesday night 9 and Saturday 13.
    for (qint64 who : staff) EXPECT_EQ(OffDays(who), QList<qint64>({9, 13})) << who;
    // The captions still show the range of the opening.
    EXPECT_EQ(window.text("cmdUpdateOffEventsCurrent"), "7/1/2025");
    EXPECT_EQ(window.text("cmdUpdateOffEventsFuture"), future);

    // Cancel in the picker runs nothing and leaves the status line.
    Pick(ui, {});
    window.click("cmdUpdateOffEventsAll");
    EXPECT_EQ(window.text("lblStatus"), "Complete");
    EXPECT_EQ(w->TestProbe().StaffIDs, staff);
    for (qint64 who : staff) EXPECT_EQ(OffDays(who), QList<qint64>({9, 13}));

    // All Days runs from the first camp day.
    Pick(ui, {staff[0]});
    window.click("cmdUpdateOffEventsAll");
    EXPECT_EQ(OffDays(staff[0]), QList<qint64>({2, 6, 9, 13}));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A new camp whose sessions have no last day yet: the buttons take the season's weeks, as the grid does, rather
// than a range that ends before it begins; opened on a day outside the season, the captions do not move.
TEST_F(TimeOffBatch, WithoutASessionsLastDayTheSeasonsWeeksAreTheRange) {
    Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {season.counselor[0]});
    const qint64 maxDay = Data::Days.MaxDay;
    Data::Days.MaxDay = -1;
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 13;
    const QDateTime inSeason = Clock::Now();
    Clock::SetSource([] { return QDateTime(QDate(2026, 12, 30), QTime(9, 0)); });
    ScriptedUi ui;
    frmTimeOff* w = frmTimeOff::ShowWindow();
    WindowDriver window(w);
    EXPECT_EQ(window.text("cmdUpdateOffEventsFuture"), "6/29 - 7/12");
    Clock::SetSource([inSeason] { return inSeason; });

    Pick(ui, {season.counselor[0]});
    window.click("cmdUpdateOffEventsFuture");
    EXPECT_EQ(OffDays(season.counselor[0]), QList<qint64>({2, 6, 9, 13}));
    Data::Days.MaxDay = maxDay;
}

// Closed while the rebuild runs over the picked persons (a yield each): the close is not lost but waits, every
// person is rebuilt and the run ends "Complete", and the window closes after it.
TEST_F(TimeOffBatch, AClosePutOffWhileTheRebuildRunsRunsOnceItIsComplete) {
    const QList<qint64> staff = {season.counselor[0], season.counselor[1], season.specialist[0]};
    for (qint64 who : staff) Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {who});
    Data::Days.DayBegin = 7;
    Data::Days.DayEnd = 13;
    ScriptedUi ui;
    frmTimeOff* w = frmTimeOff::ShowWindow();
    WindowDriver window(w);
    Pick(ui, staff);
    CloseMidRun close(w);
    window.click("cmdUpdateOffEventsCurrent");
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(window.text("lblStatus"), "Complete");
    for (qint64 who : staff) EXPECT_EQ(OffDays(who), QList<qint64>({9, 13})) << who;
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(TimeOffBatch, WithoutTheUpdateRightNothingIsAskedOrRun) {
    Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {season.specialist[0]});
    ScriptedUi ui;
    WindowDriver window(frmTimeOff::ShowWindow());
    Data::Session.PrivUpdate = false;  // logged out meanwhile
    ui.ExpectBox(1, "You are not allowed to change time off");
    window.click("cmdUpdateOffEventsAll");
    EXPECT_EQ(window.text("lblStatus"), "");
    EXPECT_TRUE(OffDays(season.specialist[0]).isEmpty());
}

}  // namespace
