// The requests window of one event: its scored list under the two switches, Schedule and Unschedule, the tick
// counter and reopening it for another event, against a real server.
#include "events/EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "campers/frmCamperSchedEvent.h"
#include "controls/SwitchButton.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>

#include <tuple>

namespace {

// Drives the requests window of one event from the outside: rows go into the database by SQL, the
// window is opened, its switches, ticks and buttons are worked, and then both the list cells and
// the ctkt table are read back. Show fills w and driver, so it has to run before Rows, Tick or a
// click. Rows reads what the window lists, while Tickets asks the database itself, which lets a
// test tell a stale list from a missing ticket. Session privilege and the stale flag are global
// state, set in SetUp and put back in TearDown.
class CamperSchedEventTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here, or the statements below would run without a season.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 5;
        Data::Session.PrivUpdate = true;
        Data::Session.EventCamperListStale = false;
        c = season.camper;
        // Day 1 is 2025-06-29: every camper born in 2014 is eleven calendar years younger than the event.
        for (int i = 0; i < c.size(); ++i)
            Exec("UPDATE staff SET BirthDate=? WHERE StaffID=?", {QDate(2014, 1, 1 + i), c[i]});
    }
    // Windows go first, while the season they read still stands. close() may only post the
    // deletion and no event loop runs here, so the posted deletions are delivered by hand before
    // the base cleans up.
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        Data::Session.EventCamperListStale = false;
        EventsTest::TearDown();
    }
    // A signup event of activity-location 2 (no permission, no limits) on day 1, "Period 1".
    qint64 Event(int actLoc = 2, int day = 1, qint64 etype = 0) {
        // An etype of 0 stands for the season's signup type. Two calls with the same day give
        // events at the same time, which the busy-camper cases build on.
        const qint64 e = NewEvent(actLoc, etype ? etype : season.etypeSignup, day, P(0));
        Exec("UPDATE event SET MaxCampers=20 WHERE EventID=?", {e});
        return e;
    }
    qint64 Request(qint64 event, qint64 camper, int choice) {
        return Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    // One listed row: score, choice, trips, ticket column, scheduled flag, picture.
    using Listed = std::tuple<qint64, qint64, qint64, QString, QString, bool>;
    // Keyed by the camper ID in column 3, with a list per camper because one camper can have
    // several rows. QMap keeps its keys ascending, so keys() does not depend on the list's own
    // order and expected ID lists must be ascending too.
    QMap<qint64, QList<Listed>> Rows() {
        QMap<qint64, QList<Listed>> rows;
        ListBox* l = w->lstRequests;
        for (int r = 0; r < l->RowCount(); ++r)
            rows[l->Cell(r, 3).toLongLong()].append({l->Cell(r, 7).toLongLong(), l->Cell(r, 8).toLongLong(),
                                                     l->Cell(r, 10).toLongLong(), l->Cell(r, 5), l->Cell(r, 1),
                                                     l->HasRowPicture(r)});
        return rows;
    }
    QList<std::tuple<qint64, qint64, qint64, qint64>> Tickets(qint64 camper) {
        Data::RowSet rs;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Data::DBSelect(
            rs, "SELECT EventID, Choice, AutoSched, Hidden FROM ctkt WHERE CamperStaffID=? ORDER BY EventID",
            {camper}));
        QList<std::tuple<qint64, qint64, qint64, qint64>> t;
        for (; !rs.AtEnd(); rs.MoveNext())
            t.append({rs.IntegerValue("EventID"), rs.IntegerValue("Choice"), rs.IntegerValue("AutoSched"),
                      rs.IntegerValue("Hidden")});
        return t;
    }
    void Show(qint64 event) {
        w = frmCamperSchedEvent::ShowFor(event);
        driver = std::make_unique<WindowDriver>(w);
    }
    // Ticks every row of the camper and does nothing if the camper is not listed. Tests that read
    // the selected count afterwards call lstRequests_CellAction themselves.
    void Tick(qint64 camper) {
        for (int r = 0; r < w->lstRequests->RowCount(); ++r)
            if (w->lstRequests->Cell(r, 3).toLongLong() == camper) w->lstRequests->SetCellCheck(r, 6, true);
    }

    QVector<qint64> c;
    ScriptedUi ui;
    // Null until Show. The window is not owned here: TearDown closes it along with the other
    // top-level windows.
    frmCamperSchedEvent* w = nullptr;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(CamperSchedEventTest, ScoresBeforeAndAfterScheduling) {
    const qint64 e = Event();
    Request(e, c[0], 1);
    Show(e);
    EXPECT_EQ(w->windowTitle(), "Requests");
    const QString time = Events::GetEventDesc(e, 0, false, true);
    EXPECT_EQ(w->lblEventTime->text(), time);
    EXPECT_EQ(w->lblRequests->text(), "Requests for " + time);
    using R = QList<Listed>;
    // No trip yet, so nothing is taken off: 100 + 100 + 50 plus 16.5 gives 266.5, cut to 266. The
    // 211 after scheduling is this less 50 and less 5.
    EXPECT_EQ(Rows().value(c[0]), R{Listed(266, 1, 0, "", "0", false)});
    EXPECT_EQ(w->lblInfo->text(), "0 scheduled, 0 Selected");

    Tick(c[0]);
    driver->click("cmdSchedule");
    EXPECT_EQ(Tickets(c[0]), (QList<std::tuple<qint64, qint64, qint64, qint64>>{{e, 1, 102, 0}}));
    EXPECT_TRUE(Data::Session.EventCamperListStale);
    // The ticket's ID is not known beforehand, so it is read once from the list and then expected
    // to stay the same through the refresh.
    const QString ticket = w->lstRequests->Cell(0, 5);
    EXPECT_NE(ticket.toLongLong(), 0);
    // One trip, one first choice granted: 100 - 50 + 100 + 50, plus 16.5 cut to 216, minus 5.
    EXPECT_EQ(Rows().value(c[0]), R{Listed(211, 1, 1, ticket, "1", true)});
    EXPECT_EQ(w->ScheduledCount(), 1);
    EXPECT_EQ(w->lblInfo->text(), "1 scheduled, 0 Selected");

    // A hidden ticket still counts as scheduled here.
    Exec("UPDATE ctkt SET Hidden=1 WHERE CamperStaffID=?", {c[0]});
    driver->click("cmdRefresh");
    EXPECT_EQ(Rows().value(c[0]), R{Listed(211, 1, 1, ticket, "1", true)});
}

TEST_F(CamperSchedEventTest, StoredParameterVersions) {
    const qint64 e = Event();
    Request(e, c[0], 1);
    Request(e, c[1], 2);
    // The second field is what a first choice adds: 50 gives 266, and 10 gives 40 less, 226. The
    // second choice takes the third field, 35 in each text, hence 251 = 266 - 15 in both readable
    // cases. A text that starts with 3 scores nothing.
    const struct {
        const char* text;
        qint64 first, second;
    } cases[] = {
        {"2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,2025-07-05", 266, 251},
        {"1,10,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5", 226, 251},
        {"3,10,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5", 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(Data::SetDatabaseParam("CamperScheduleParameters", k.text));
        Show(e);
        EXPECT_EQ(std::get<0>(Rows().value(c[0]).value(0)), k.first);
        EXPECT_EQ(std::get<0>(Rows().value(c[1]).value(0)), k.second);
        // ShowFor hands back a window that is still open, so this one is closed and deleted to
        // make the next round start with a new window under the next stored text. Until the next
        // Show, w points at nothing usable.
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamperSchedEventTest, SwitchesChooseTheListedRequests) {
    const qint64 e = Event();
    // Same day and period as e but another activity, so a visible ticket here makes a camper busy
    // without touching the requested activity.
    const qint64 other = Event(3);
    for (int i : {0, 1, 2}) Request(e, c[i], 1);
    Ctkt(other, c[1]);     // busy at this time
    Ctkt(other, c[2], 1);  // only a hidden ticket there
    Show(e);
    EXPECT_EQ(Rows().keys(), (QList<qint64>{c[0], c[2]}));
    w->swAll->SetValue(true);
    w->swAll_Action();
    EXPECT_EQ(Rows().keys(), (QList<qint64>{c[0], c[1], c[2]}));
    w->swAll->SetValue(false);
    w->swAll_Action();

    // An overlay type lists everyone, whatever swAll says.
    Exec("UPDATE etype SET Overlay=1 WHERE ETypeID=?", {season.etypeSignup});
    driver->click("cmdRefresh");
    EXPECT_EQ(Rows().keys(), (QList<qint64>{c[0], c[1], c[2]}));
    Exec("UPDATE etype SET Overlay=0 WHERE ETypeID=?", {season.etypeSignup});

    // Any time: the activity's requests on any day, once per camper and choice, for campers without any of its
    // tickets who are in camp on the event's date.
    const qint64 later = Event(2, 3);
    const qint64 hiddenDay = Event(2, 4);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenDay});
    Request(later, c[3], 2);
    Request(hiddenDay, c[3], 3);
    Request(later, c[4], 1);
    Ctkt(hiddenDay, c[4], 1);  // a hidden ticket of the activity
    Request(later, c[5], 1);
    Exec("UPDATE staff SET EndDate='2025-06-28' WHERE StaffID=?", {c[5]});  // leaves the day before
    // With this ticket c[0] drops out of the any-time list. c[1] stays in although busy at that
    // hour, because its ticket is for another activity.
    Ctkt(e, c[0]);
    w->swAnyTime->SetValue(true);
    w->swAnyTime_Action();
    EXPECT_EQ(w->lblRequests->text(), "Requests for any time");
    const QMap<qint64, QList<Listed>> rows = Rows();
    EXPECT_EQ(rows.keys(), (QList<qint64>{c[1], c[2], c[3]}));
    QList<qint64> choices;
    for (const Listed& r : rows.value(c[3])) choices << std::get<1>(r);
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (QList<qint64>{2, 3}));
    for (int r = 0; r < w->lstRequests->RowCount(); ++r) {
        EXPECT_EQ(w->lstRequests->Cell(r, 2), "0");
        // Rows name the event the window is open for, even where the request was made for a later
        // day, and they carry no ticket or picture.
        EXPECT_EQ(w->lstRequests->Cell(r, 4), QString::number(e));
        EXPECT_EQ(w->lstRequests->Cell(r, 5), "0");
        EXPECT_EQ(w->lstRequests->Cell(r, 11), "");
        EXPECT_FALSE(w->lstRequests->HasRowPicture(r));
    }
    EXPECT_EQ(w->ScheduledCount(), 0);
    // swAll changes nothing in this mode.
    w->swAll->SetValue(true);
    w->swAll_Action();
    EXPECT_EQ(Rows(), rows);
}

TEST_F(CamperSchedEventTest, ScheduleAndUnscheduleTickedCampers) {
    const qint64 e = Event();
    const qint64 next = NewEvent(2, season.etypeSignup, 1, P(2));
    Chain(e, next);
    Request(e, c[0], 3);
    Request(e, c[1], 1);
    // Arrives long after the event, so the qualification check refuses this camper with one
    // reason.
    Exec("UPDATE staff SET StartDate='2030-01-01' WHERE StaffID=?", {c[1]});
    Request(e, c[2], 2);
    Ctkt(e, c[2]);
    Show(e);
    ASSERT_EQ(w->lstRequests->RowCount(), 3);
    Tick(c[0]);
    Tick(c[1]);
    w->lstRequests_CellAction(0, 6);
    EXPECT_EQ(w->lblInfo->text(), "1 scheduled, 2 Selected");
    ui.ExpectBox(1, "Event occurs before camper arrives");
    const int cursors = ui.WaitCursors();
    driver->click("cmdSchedule");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    // The refused camper and the placed one share a single rebuild of the list; a rebuild per
    // camper would raise the count with the number of ticks.
    EXPECT_EQ(ui.WaitCursors() - cursors, 1);  // one rebuild, at the end
    using T = std::tuple<qint64, qint64, qint64, qint64>;
    // The ticket carries choice 1 although the request was a third choice: placing by hand does
    // not copy the request's choice. The chained event gets its own ticket with origin 70.
    EXPECT_EQ(Tickets(c[0]), (QList<T>{{e, 1, 102, 0}, {next, 1, 70, 0}}));
    EXPECT_TRUE(Tickets(c[1]).isEmpty());
    Tick(c[0]);
    w->lstRequests_CellAction(0, 6);
    EXPECT_EQ(w->lblInfo->text(), "2 scheduled, 1 Selected");

    // Unschedule follows the chain; a ticked camper without a ticket is passed over.
    Tick(c[1]);
    // Cleared so that the check below can only pass if Unschedule itself raises the flag again.
    Data::Session.EventCamperListStale = false;
    driver->click("cmdUnschedule");
    EXPECT_TRUE(Tickets(c[0]).isEmpty());
    EXPECT_EQ(Tickets(c[2]).size(), 1);
    EXPECT_TRUE(Data::Session.EventCamperListStale);
    EXPECT_EQ(w->lblInfo->text(), "1 scheduled, 0 Selected");

    // Without the update privilege the buttons write nothing.
    Data::Session.PrivUpdate = false;
    Tick(c[2]);
    // The handler is called directly, so it is its own privilege check that is proved, whatever
    // state the button is in.
    w->cmdUnschedule_Action();
    EXPECT_EQ(Tickets(c[2]).size(), 1);
}

// A camper whose ticket the server refuses (or will not let go) is told once; the other ticked campers are placed
// (or taken out), whichever row the refused one stands in.
TEST_F(CamperSchedEventTest, ScheduleAndUnscheduleGoOnPastARefusedCamper) {
    const qint64 e = Event();
    for (int i = 0; i < 3; ++i) Request(e, c[i], 1);
    Show(e);
    ASSERT_EQ(w->lstRequests->RowCount(), 3);
    // The refused camper is taken from row 0 because the row order is not fixed here, and a
    // refusal in the first row shows best that the loop carries on.
    const qint64 first = w->lstRequests->Cell(0, 3).toLongLong();
    // A DELETE trigger knows only OLD, so the row name is passed along with the change. Blocking
    // UPDATE is enough to stop scheduling, since saving a ticket updates a ctkt row.
    const auto refuse = [&](const char* change, const char* row) {
        Exec(QString("CREATE TRIGGER refuse BEFORE %1 ON ctkt FOR EACH ROW IF %2.CamperStaffID = %3 THEN SIGNAL "
                     "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
                 .arg(change, row)
                 .arg(first));
    };
    ui.AnswerAll("Unable to save record", 1);
    ui.AnswerAll("Database error refused", 1);
    refuse("UPDATE", "NEW");
    for (int i = 0; i < 3; ++i) Tick(c[i]);
    driver->click("cmdSchedule");
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(ui.Boxes().size(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tickets(c[i]).size(), c[i] == first ? 0 : 1) << i;

    // Gives the refused camper a ticket past the window, so that all three hold one before
    // Unschedule; Show then reads the list again.
    ASSERT_TRUE(Events::AddCamperTicket(e, first, false, 1, 102));
    Show(e);
    refuse("DELETE", "OLD");
    for (int i = 0; i < 3; ++i) Tick(c[i]);
    driver->click("cmdUnschedule");
    Exec("DROP TRIGGER refuse");
    // The count runs over the whole test: one box from scheduling and one from unscheduling.
    EXPECT_EQ(ui.Boxes().size(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tickets(c[i]).size(), c[i] == first ? 1 : 0) << i;
}

TEST_F(CamperSchedEventTest, SortsScoresAsNumbersAndReopensForAnotherEvent) {
    const qint64 e = Event();
    Request(e, c[0], 1);
    Show(e);
    ListBox* l = w->lstRequests;
    l->DeleteAllRows();
    for (const char* score : {"10", "9", "100"})
        l->AddRow({"", "0", "0", "0", "0", "", "", score, "1", "Name", score, ""});
    // As text the order would be 10, 100, 9.
    l->Sort(7, Qt::AscendingOrder);
    EXPECT_EQ(l->Cell(0, 7) + "," + l->Cell(1, 7) + "," + l->Cell(2, 7), "9,10,100");
    l->Sort(9, Qt::AscendingOrder);  // other columns compare text
    l->SetCell(0, 9, "b");
    l->SetCell(1, 9, "B");
    l->SetCell(2, 9, "a");
    l->Sort(9, Qt::AscendingOrder);
    // Plain character order, in which capitals come before small letters: B, a, b.
    EXPECT_EQ(l->Cell(0, 9) + l->Cell(1, 9) + l->Cell(2, 9), "Bab");

    const qint64 second = Event(3, 2);
    Request(second, c[1], 1);
    // Set without calling the action, to show that reopening for another event moves the window
    // over but leaves the switch as the user had it.
    w->swAll->SetValue(true);
    frmCamperSchedEvent* again = frmCamperSchedEvent::ShowFor(second);
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->EventID(), second);
    EXPECT_TRUE(w->swAll->Value());
    EXPECT_EQ(Rows().keys(), QList<qint64>{c[1]});
}

}  // namespace
