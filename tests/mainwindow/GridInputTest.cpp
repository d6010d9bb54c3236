// The grid under the mouse: pointer tracking and the hover timer, the hover details of a cell, and the dispatch of
// a press by the grid's kind and the cell's content.
#include "mainwindow/GridInputFixture.h"

#include "events/Events.h"
#include "events/frmSelectCamperEvent.h"
#include "mainwindow/GridMenu.h"
#include "mainwindow/SignupChoice.h"
#include "options/Globals.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/CloseMidRun.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

class GridHover : public GridInputTest {
protected:
    // A movement of the pointer over the grid canvas, as the toolkit delivers it.
    void MoveTo(const QPoint& p) {
        QMouseEvent move(QEvent::MouseMove, p, w->Grid->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->Grid, &move);
    }
    // The hover as the timer runs it, on the cell; fresh: as if the last hit test had found no cell yet.
    void HoverOn(qint64 day, qint64 row, bool fresh = true) {
        if (fresh) w->TestProbe().GridRow = -1;
        const QPoint p = CellAt(day, row);
        w->TestProbe().GridX = p.x();
        w->TestProbe().GridY = p.y();
        w->HoverTimer();
    }
    QString Detail() const { return w->txtEventDetail->toPlainText(); }
    QString Head(qint64 day, qint64 row) const {
        return w->GetColumnHeading(day) + ' ' + Events::GetPeriodName(w->TestProbe().GridRowToPerID[row]);
    }
};

// Schedule-with-bunk gives the person a ticket on every event of the bunk in the slot: one the server refuses is
// told, and the bunk's other event still gets its ticket.
TEST_F(GridInputTest, ScheduleWithBunkGoesOnPastARefusedEvent) {
    OpenGrid();
    const qint64 person = season.counselor[0];
    const qint64 bunk = season.counselorBunk[0];
    const int b = int(season.bunk.indexOf(bunk));
    const qint64 period = season.activityPeriod[0];
    ASSERT_TRUE(Events::AddBunkTicket(season.BunkEvent((b + 1) % 4, 1, 0), bunk));
    QList<qint64> events;
    ASSERT_TRUE(GridMenu::BunkEventsAt(1, period, bunk, true, events));
    ASSERT_EQ(events.size(), 2);
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON stkt FOR EACH ROW IF NEW.EventID = %1 THEN SIGNAL SQLSTATE "
                 "'45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(events.first()));
    ShowPerson(person, false);
    w->TestProbe().GridRecordID = person;
    w->TestProbe().GridDayOfCamp = 1;
    w->TestProbe().GridPeriodID = period;
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    EXPECT_TRUE(w->ScheduleWithBunk());
    Exec("DROP TRIGGER refuse");
    for (qint64 event : events)
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, person}),
                  event == events.first() ? 0 : 1);
    EXPECT_EQ(ui.Messages().filter("Database error refused").size() + ui.Messages().filter("Unable to save").size(), 1);
}

}  // namespace

TEST_F(GridHover, ContinuousMovesGiveOneHoverForTheLastCell) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->timGrid->SetPeriod(200);
    QSignalSpy details(w->txtEventDetail, &QPlainTextEdit::textChanged);

    // Across five cells, each movement well inside the delay: the countdown never runs out.
    for (qint64 day = 0; day < 5; ++day) {
        MoveTo(CellAt(day, 1));
        QTest::qWait(60);
    }
    EXPECT_EQ(details.count(), 0);
    EXPECT_TRUE(w->timGrid->IsRunning());
    EXPECT_EQ(QPoint(int(w->TestProbe().GridX), int(w->TestProbe().GridY)), CellAt(4, 1));

    // Leaving the grid stops nothing: one description, of the last cell inside it.
    w->Grid_MouseExit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return details.count() > 0; }, 2000));
    QTest::qWait(300);
    EXPECT_EQ(details.count(), 1);
    EXPECT_FALSE(w->timGrid->IsRunning());
    EXPECT_TRUE(Detail().startsWith(Head(4, 1) + "\n")) << Detail().toStdString();

    // A small movement within the same cell and another rest: the hit test finds no new cell, nothing is read.
    MoveTo(CellAt(4, 1) + QPoint(4, 4));
    QTest::qWait(400);
    EXPECT_EQ(details.count(), 1);
    EXPECT_EQ(w->tabEventInfo->Value(), 0);
}

TEST_F(GridHover, OneEventShowsItsDescriptionAndCamperCount) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->tabEventInfo->SetValue(2);
    const qint64 event = season.BunkEvent(0, 2, 1);
    HoverOn(2, 1);
    const qint64 campers = Events::GetEventCamperCount(event);
    ASSERT_GT(campers, 1);
    EXPECT_EQ(Detail(), "1 Mon 6/30 Period 2\n" + Events::GetEventDesc(event, 4, false, true) + "\n" +
                            QString::number(campers) + " Campers");
    EXPECT_EQ(w->tabEventInfo->Value(), 0);

    // A specialist's event with one camper, then with none.
    const qint64 own = NewEvent(season.actLoc[2], 3, season.activityPeriod[0]);
    StaffTicket(own, season.specialist[0]);
    const qint64 ticket = CamperTicket(own, season.camper[5]);
    ShowPerson(season.specialist[0], false);
    HoverOn(3, 0);
    EXPECT_TRUE(Detail().endsWith("\n1 Camper")) << Detail().toStdString();
    Exec("DELETE FROM ctkt WHERE CtktID=?", {ticket});
    HoverOn(3, 0);
    EXPECT_TRUE(Detail().endsWith("\n0 Campers")) << Detail().toStdString();
}

TEST_F(GridHover, EmptyCellsSayNoEventsAndAPersonsBunkEventsFollow) {
    OpenGrid();
    // A camper's empty cell: the bunk's events there, hidden ones too, with their staff.
    const qint64 bunkEvent = season.BunkEvent(0, 2, 1);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {bunkEvent});
    ShowPerson(season.camper[0], true);
    HoverOn(2, 1);
    EXPECT_EQ(Detail(), "1 Mon 6/30 Period 2: no events\n" + Data::Days.BunkWord + " Bunk 1:\n" +
                            Events::GetEventDesc(bunkEvent, 3, false, true));

    // A person without a bunk, and a bunk's empty cell: one line.
    ShowPerson(season.specialist[1], false);
    HoverOn(2, 1);
    EXPECT_EQ(Detail(), "1 Mon 6/30 Period 2: no events");
    Exec("DELETE FROM btkt WHERE EventID=?", {season.BunkEvent(1, 3, 0)});
    Show(RecordCode::Bunk, season.bunk[1]);
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1: no events");

    // A counselor whose bunk has nothing in the cell: no bunk line either.
    ShowPerson(season.counselor[1], false);
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1: no events");
}

TEST_F(GridHover, CrowdedCellsListTheRecordsVisibleEvents) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 first = season.BunkEvent(0, 3, 0);
    const qint64 second = NewEvent(season.actLoc[1], 3, p0);
    const qint64 hidden = NewEvent(season.actLoc[2], 3, p0);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    for (const qint64 e : {second, hidden}) BunkTicket(e, season.bunk[0]);
    const auto list = [](const QList<qint64>& events) {
        QString text;
        for (const qint64 e : events) text += Events::GetEventDesc(e, 2, false, true) + "\n";
        return text;
    };

    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    ASSERT_LT(w->TestProbe().CEvents[3][0], 0);
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1\n" + list({first, second}));
    Data::Display.ShowHidden = true;
    w->UpdateGrid();
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1\n" + list({first, second, hidden}));
    Data::Display.ShowHidden = false;

    // On the camper side only the camper's visible tickets count.
    const qint64 camper = season.camper[4];
    CamperTicket(first, camper);
    CamperTicket(second, camper);
    CamperTicket(hidden, camper);
    const qint64 third = NewEvent(season.actLoc[3], 3, p0);
    CamperTicket(third, camper, 1);
    ShowPerson(camper, true);
    ASSERT_LT(w->TestProbe().CEvents[3][0], 0);
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1\n" + list({first, second}));

    // Events gone since the drawing: the head and a line end.
    Exec("DELETE FROM ctkt WHERE CamperStaffID=?", {camper});
    HoverOn(3, 0);
    EXPECT_EQ(Detail(), "1 Tue 7/1 Period 1\n");
}

TEST_F(GridHover, TheSameCellOrAPlaceOffTheGridWritesNothing) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    HoverOn(2, 1);
    w->txtEventDetail->setPlainText("kept");
    w->tabEventInfo->SetValue(1);
    HoverOn(2, 1, false);
    EXPECT_EQ(Detail(), "kept");
    EXPECT_EQ(w->tabEventInfo->Value(), 1);

    w->TestProbe().GridX = 10;  // the margin
    w->HoverTimer();
    EXPECT_EQ(Detail(), "kept");
    EXPECT_EQ(w->lblWDP->text(), "");
}

TEST_F(GridInputTest, PointerEntryChoosesTheCursor) {
    OpenGrid();
    w->TestProbe().QuickModeEnabled = true;
    const auto cursorOn = [this](auto show) {
        show();
        w->Grid->setCursor(Qt::IBeamCursor);
        w->Grid_MouseEnter();
        return w->Grid->cursor().shape();
    };
    EXPECT_EQ(cursorOn([&] { ShowPerson(season.counselor[0], false); }), Qt::PointingHandCursor);
    EXPECT_EQ(cursorOn([&] { ShowPerson(season.camper[0], true); }), Qt::ArrowCursor);
    EXPECT_EQ(cursorOn([&] { Show(RecordCode::Bunk, season.bunk[0]); }), Qt::ArrowCursor);
    w->TestProbe().QuickModeEnabled = false;
    EXPECT_EQ(cursorOn([&] { ShowPerson(season.counselor[0], false); }), Qt::ArrowCursor);

    // A tab being dragged keeps its own cursor, on entry and on exit; movements are still followed.
    Globals::TabMoveInProgress = true;
    w->Grid->setCursor(Qt::ClosedHandCursor);
    w->Grid_MouseEnter();
    w->Grid_MouseMove(140, 50);
    w->Grid_MouseExit();
    EXPECT_EQ(w->Grid->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(w->TestProbe().GridX, 140);
    EXPECT_TRUE(w->timGrid->IsRunning());
    Globals::TabMoveInProgress = false;
    w->Grid_MouseExit();
    EXPECT_EQ(w->Grid->cursor().shape(), Qt::ArrowCursor);
}

// ---- The press ----

TEST_F(GridInputTest, APressOpensTheEditorOrTheCellsListByGridAndCell) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 p1 = season.activityPeriod[1];
    const qint64 staffEvent = season.BunkEvent(0, 2, 1);
    StaffTicket(staffEvent, season.counselor[0]);
    const qint64 camper = season.camper[0];
    const qint64 camperEvent = season.BunkEvent(0, 2, 1);
    CamperTicket(camperEvent, camper);
    // Crowded cells in day 3, first period: the camper's two tickets, and two events at actLoc[0].
    CamperTicket(season.BunkEvent(0, 3, 0), camper);
    CamperTicket(season.BunkEvent(1, 3, 0), camper);
    const qint64 atPlace = season.BunkEvent(1, 3, 0);
    const qint64 place = season.actLoc[(1 + 3 + 0) % 4];
    NewEvent(place, 3, p0);

    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();

    // A user without the update privilege opens the editor too.
    Show(RecordCode::Bunk, season.bunk[1]);
    Data::Session.PrivUpdate = false;
    EXPECT_TRUE(Press(3, 0));
    Data::Session.PrivUpdate = true;
    EXPECT_EQ(open.editors, QList<qint64>({atPlace}));

    ShowPerson(season.counselor[0], false);
    EXPECT_TRUE(Press(2, 1));
    EXPECT_EQ(open.editors, QList<qint64>({atPlace, staffEvent}));

    // A camper's one-event cell goes to the signup chooser, whose answer is the press's.
    ShowPerson(camper, true);
    open.signupAnswer = false;
    EXPECT_FALSE(Press(2, 1));
    ASSERT_EQ(open.signups.size(), 1);
    const GridDialogs::SignupCell& s = open.signups[0];
    EXPECT_EQ(QList<qint64>({s.CamperStaffID, s.DayOfCamp, s.PeriodID, s.EventID}),
              QList<qint64>({camper, 2, p1, camperEvent}));
    EXPECT_EQ(open.editors.size(), 2);

    // Crowded: the camper's list never widens to the department; an activity-location's does when ticked.
    w->chAllDept->setChecked(true);
    EXPECT_TRUE(Press(3, 0));
    Show(RecordCode::ActivityLocationView, place);
    w->chAllDept->setChecked(true);
    w->UpdateGrid();
    ASSERT_LT(w->TestProbe().CEvents[3][0], 0);
    EXPECT_TRUE(Press(3, 0));
    ASSERT_EQ(open.cells.size(), 2);
    const Events::EventCell& a = open.cells[0];
    EXPECT_EQ(QList<qint64>({a.ItemType, a.RecordID, a.DayOfCamp, a.PeriodID}), QList<qint64>({10013, camper, 3, p0}));
    EXPECT_FALSE(a.AllInDept);
    const Events::EventCell& b = open.cells[1];
    EXPECT_EQ(QList<qint64>({b.ItemType, b.RecordID, b.DayOfCamp, b.PeriodID}), QList<qint64>({10109, place, 3, p0}));
    EXPECT_TRUE(b.AllInDept);

    // Through the canvas as the toolkit delivers a click.
    Show(RecordCode::Bunk, season.bunk[2]);
    QTest::mouseClick(w->Grid, Qt::LeftButton, Qt::NoModifier, CellAt(5, 2));
    EXPECT_EQ(open.editors.last(), season.BunkEvent(2, 5, 2));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Closed while a camper's press fills the signup chooser (it yields per offered event): the close waits for the
// press, so neither the press nor the fill goes on in a deleted window, and the window closes once the chooser is
// filled.
TEST_F(GridInputTest, AClosePutOffWhileThePressFillsTheSignupChooserRunsOnceItIsFilled) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 camper = season.camper[0];
    // Bunk-free events of a sub-type of the bunk's "Activity" at the cell's time, the camper on the first.
    const qint64 choice = Row(10007, "etype", "ETypeID", "Name=?, Description=?, ParentETypeID=?, CamperSignup=1",
                              {"Choice", "Choice", season.etypeActivity});
    QList<qint64> offered;
    for (int i : {2, 3})
        offered << Row(10006, "event", "EventID",
                       "ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=2, PeriodID=?, MaxCampers=5",
                       {season.actLocActivity[i], season.actLoc[i], choice, p0});
    CamperTicket(offered[0], camper);
    SignupChoice::Install();
    const auto unregister = qScopeGuard([] { GridDialogs::SetSignupChooser({}); });
    ScriptedUi ui;
    OpenGrid();
    ShowPerson(camper, true);
    ASSERT_EQ(w->TestProbe().CEvents[2][0], offered[0]);
    CloseMidRun close(w);
    EXPECT_TRUE(Press(2, 0));
    ASSERT_TRUE(close.StillOpen());
    const frmSelectCamperEvent* chooser = frmSelectCamperEvent::Existing();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->lstEvents->RowCount(), 2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(GridInputTest, PressesOffTheCellsAndContextualClicks) {
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);

    EXPECT_TRUE(w->Grid_MouseDown(10, CellAt(2, 1).y()));  // margin
    EXPECT_TRUE(w->Grid_MouseDown(CellAt(2, 1).x(), 5));   // heading band
    const int below = int(Data::Display.GridHeadingHeight + 3 * Data::Display.GridRowHeight + 3);
    EXPECT_TRUE(w->Grid_MouseDown(CellAt(2, 1).x(), below));
    EXPECT_TRUE(w->Grid_MouseDown(10, 30, true));  // a contextual click reaches no cell there either
    EXPECT_TRUE(open.None());

    // A contextual click on a cell is left to the context menu, which finds the cell already hit-tested.
    const QPoint p = CellAt(4, 2);
    EXPECT_FALSE(w->Grid_MouseDown(p.x(), p.y(), true));
    EXPECT_TRUE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 4);
    EXPECT_EQ(w->TestProbe().GridRow, 2);
    EXPECT_EQ(QPoint(int(w->TestProbe().GridX), int(w->TestProbe().GridY)), p);
    EXPECT_TRUE(w->timGrid->IsRunning());
    EXPECT_TRUE(open.None());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(GridInputTest, AnEmptyBunkCellJoinsTheBunkToAnEventOfAChosenActivity) {
    const qint64 p2 = season.activityPeriod[2];
    Exec("DELETE FROM btkt WHERE EventID=?", {season.BunkEvent(0, 4, 2)});
    // At day 4, last period, the "Swim" events there are hidden.
    Exec("UPDATE event SET HiddenEvent=1 WHERE ActID=? AND DayOfCamp=4 AND PeriodID=?", {season.activity[0], p2});
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    ASSERT_EQ(w->TestProbe().CEvents[4][2], 0);

    const auto choose = [&ui](const QString& activity) {
        ui.ExpectModal([activity](QDialog& d) {
            d.show();
            WindowDriver select(&d);
            if (activity.isEmpty()) {
                select.click("cmdCancel");
            } else {
                select.choose("lstSelect", activity);
                select.click("cmdOK");
            }
            return d.result();
        });
    };
    choose("CLM (Climbing)");
    EXPECT_TRUE(Press(4, 2));
    ASSERT_EQ(open.joins.size(), 1);
    const GridDialogs::JoinEvent& j = open.joins[0];
    EXPECT_EQ(QList<qint64>({j.ItemType, j.RecordID, j.ActID, j.ActLocID, j.DayOfCamp, j.PeriodID}),
              QList<qint64>({10005, season.bunk[0], season.activity[1], 0, 4, p2}));

    ui.ExpectBox(1, "No Swim events found");
    choose("SWM (Swim)");
    EXPECT_TRUE(Press(4, 2));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(ui.Boxes()[0].explanation, "");

    choose("");
    EXPECT_TRUE(Press(4, 2));
    // A department user joins only to the department's activities ("Activity 3" is Arts').
    Data::Session.CurUserDeptID = season.dept[0];
    choose("A3 (Activity 3)");
    EXPECT_TRUE(Press(4, 2));
    Data::Session.CurUserDeptID = 0;

    // Without the update privilege, and on a staff member's empty cell, a press does nothing.
    Data::Session.PrivUpdate = false;
    EXPECT_TRUE(Press(4, 2));
    Data::Session.PrivUpdate = true;
    ShowPerson(season.specialist[0], false);
    EXPECT_TRUE(Press(4, 2));
    EXPECT_EQ(open.joins.size(), 1);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(open.editors.isEmpty());
}
