// The medical main window's trip list: its two views, what counts as a trip, marks and the fill's guards.
#include "medical/MainMedFixture.h"

#include "events/Events.h"
#include "events/Events_MedPrep.h"

#include <QPlainTextEdit>

namespace {

class TripsTest : public MainMedTest {
protected:
    void SetUp() override {
        MainMedTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        place = MedicalPlace("Hike", "Ridge");
    }
    // The window opened, its first fill not waited for: each test fills when it means to.
    void OpenQuiet() {
        ASSERT_TRUE(Open());
        w->Timer1->stop();
    }
    void Fill(bool allTrips) {
        if (w->swTrips->Value() != allTrips) {
            w->swTrips->SetValue(allTrips);  // its handler fills
        } else {
            w->UpdateTripList(0);
        }
    }
    qint64 place = 0;
};

}  // namespace

TEST_F(TripsTest, WithoutTripsEachViewShowsItsPlaceholderWhichCannotBeChosen) {
    ScriptedUi ui;
    OpenQuiet();
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        Fill(all);
        EXPECT_EQ(Column(0), QStringList{all ? "No trips scheduled" : "All medications prepared"});
        w->lstTrips->SetListIndex(0);
        EXPECT_EQ(w->SelectedTrip(), 0);
        EXPECT_FALSE(w->cmdMedPrep->isEnabled());
        EXPECT_FALSE(w->cmdTripList->isEnabled());
        EXPECT_TRUE(w->lblStatus->text().startsWith("Trip list refreshed "));
    }
}

TEST_F(TripsTest, TripsAreFirstEventsInTheActiveDaysThatAreNotHidden) {
    ScriptedUi ui;
    // A three-period chain on day 1, a single trip with the trip type and one with a custom text on day 2, and
    // trips just outside the range and hidden.
    const qint64 a = season.BunkEvent(0, 1, 0), b = season.BunkEvent(0, 1, 1), c = season.BunkEvent(0, 1, 2);
    for (qint64 e : {a, b, c}) MakeTrip(e, place);
    Chain(a, b);
    Chain(b, c);
    const qint64 typed = season.BunkEvent(1, 2, 0);
    MakeTrip(typed, place, season.etypeTrip);
    const qint64 custom = season.BunkEvent(2, 2, 1);
    MakeTrip(custom, place);
    Exec("UPDATE event SET Custom='Overnight' WHERE EventID=?", {custom});
    const qint64 early = season.BunkEvent(1, 0, 0), late = season.BunkEvent(1, 3, 0);
    MakeTrip(early, place);
    MakeTrip(late, place);
    const qint64 hidden = season.BunkEvent(3, 2, 2);
    MakeTrip(hidden, place);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Data::Days.DayBegin = 1;
    Data::Days.DayEnd = 2;

    OpenQuiet();
    Fill(true);
    EXPECT_EQ(Column(0), (QStringList{"Hike Ridge", "Hike Trip Ridge", "Overnight"}));
    EXPECT_EQ(Column(1), (QStringList{Events::GetEventTime(a, true), Events::GetEventTime(typed, true),
                                      Events::GetEventTime(custom, true)}));
    EXPECT_TRUE(Column(1)[0].contains("Periods "));
    EXPECT_EQ(w->lstTrips->RowTag(0).toLongLong(), a);

    // The range's own ends count.
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 3;
    Fill(true);
    EXPECT_EQ(w->lstTrips->RowCount(), 5);
    EXPECT_EQ(w->lstTrips->RowTag(0).toLongLong(), early);
    EXPECT_EQ(w->lstTrips->RowTag(4).toLongLong(), late);
}

TEST_F(TripsTest, APreparedTripIsGreenAndOffersCancelling) {
    ScriptedUi ui;
    Data::Session.CurUser = season.admin;
    const qint64 prepared = season.BunkEvent(0, 1, 0), open = season.BunkEvent(1, 1, 1);
    MakeTrip(prepared, place);
    MakeTrip(open, place);
    ASSERT_TRUE(Events::MedPrep(prepared));

    OpenQuiet();
    // Meds to Prep: only the open trip, unmarked.
    Fill(false);
    ASSERT_EQ(w->lstTrips->RowCount(), 1);
    EXPECT_EQ(w->lstTrips->RowTag(0).toLongLong(), open);

    Fill(true);
    ASSERT_EQ(w->lstTrips->RowCount(), 2);
    EXPECT_EQ(w->RowMark(0), season.admin);
    EXPECT_EQ(w->RowMark(1), 0);
    SettleMed();
    const QImage image = w->lstTrips->viewport()->grab().toImage();
    const QRect first = w->lstTrips->visualItemRect(w->lstTrips->topLevelItem(0));
    const QRect second = w->lstTrips->visualItemRect(w->lstTrips->topLevelItem(1));
    EXPECT_EQ(image.pixel(first.right() - 2, first.center().y()) & 0xFFFFFF, 0x88FF88u);
    EXPECT_NE(image.pixel(second.right() - 2, second.center().y()) & 0xFFFFFF, 0x88FF88u);

    w->lstTrips->SetListIndex(0);
    EXPECT_FALSE(w->cmdMedPrep->isEnabled());
    EXPECT_TRUE(w->cmdMedPrepCancel->isEnabled());
    EXPECT_TRUE(w->cmdTripList->isEnabled());
    // The bunk's three campers and its CIT, who counts with the campers.
    EXPECT_TRUE(w->txtEventInfo->toPlainText().endsWith("\n4 Campers")) << w->txtEventInfo->toPlainText().toStdString();
    w->lstTrips->SetListIndex(1);
    EXPECT_TRUE(w->cmdMedPrep->isEnabled());
    EXPECT_FALSE(w->cmdMedPrepCancel->isEnabled());

    // A refill selects nothing and leaves the text of the trip chosen before.
    const QString text = w->txtEventInfo->toPlainText();
    w->cmdRefresh_Action();
    EXPECT_EQ(w->lstTrips->ListIndex(), -1);
    EXPECT_EQ(w->txtEventInfo->toPlainText(), text);
}

TEST_F(TripsTest, TheSwitchBeforeTheTimerFillsOnceAndAFillIsNeverEnteredTwice) {
    ScriptedUi ui;
    for (int b = 0; b < 3; ++b) MakeTrip(season.BunkEvent(b, 1, 0), place);
    ASSERT_TRUE(Open());
    const int before = ui.WaitCursors();
    // Within the first 1500 ms: the switch fills in its view and the timer fills no more.
    w->swTrips->SetValue(true);
    EXPECT_EQ(ui.WaitCursors(), before + 1);
    EXPECT_EQ(w->lstTrips->RowCount(), 3);
    QTest::qWait(1700);
    EXPECT_EQ(ui.WaitCursors(), before + 1);

    // A refresh asked for while a fill yields returns at once: one fill, no doubled rows.
    QTimer::singleShot(0, w, [this] { w->UpdateTripList(0); });
    w->UpdateTripList(0);
    SettleMed();
    EXPECT_EQ(ui.WaitCursors(), before + 2);
    EXPECT_EQ(w->lstTrips->RowCount(), 3);
    EXPECT_FALSE(w->TestProbe().Freeze);
}

TEST_F(TripsTest, TheTimerFillsTheMedsToPrepViewOnItsOwn) {
    ScriptedUi ui;
    MakeTrip(season.BunkEvent(0, 1, 0), place);
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->lstTrips->RowCount(), 0);
    for (int i = 0; i < 60 && w->lstTrips->RowCount() == 0; ++i) QTest::qWait(50);
    EXPECT_EQ(Column(0), QStringList{"Hike Ridge"});
}

// Closed by its close box while the list fills, through each handler that fills: the close waits for the fill,
// so neither the handler nor the control whose signal started it goes on in a deleted window (the sanitizer build
// catches that); the list is full, the cursor as it was, and the window closes once the fill is done.
TEST_F(TripsTest, AClosePutOffWhileTheListFillsRunsOnceTheFillIsDone) {
    ScriptedUi ui;
    for (int b = 0; b < 3; ++b) MakeTrip(season.BunkEvent(b, 1, 0), place);
    const struct {
        const char* handler;
        std::function<void()> fill;
    } cases[] = {
        {"Refresh", [this] { w->cmdRefresh_Action(); }},
        {"switch", [this] { w->swTrips->SetValue(!w->swTrips->Value()); }},
        {"timer", [this] { w->Timer1_Action(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        OpenQuiet();
        const int waits = ui.WaitCursors(), readies = ui.ReadyCursors();
        QTimer::singleShot(0, w, [this] { w->close(); });
        c.fill();
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->lstTrips->RowCount() == 0);
        EXPECT_EQ(ui.WaitCursors() - waits, ui.ReadyCursors() - readies);
        SettleMed();
        EXPECT_TRUE(w.isNull());
    }
}
