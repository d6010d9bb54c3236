// Placing campers from the camper-scheduling wizard: the selected camper's tickets, ticks and "Select Top",
// "Schedule Selected", and the automatic phases for first and further choices, against a real server.
#include "events/EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/frmCamperRequests.h"
#include "campers/frmCamperSched.h"
#include "controls/SwitchButton.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/CloseMidRun.h"
#include "support/JobRecord.h"
#include "support/PlacementPerRecord.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>

namespace {

// Runs the camper-scheduling wizard end to end: events, requests and tickets are written by SQL,
// the wizard is opened on an event type, a phase or page button is worked, and the log, the
// message boxes and the ctkt table are compared with what the rules should give. Requests must be
// in place before the button is clicked, and a box has to be announced to the scripted UI before
// the step that raises it. The range of active days, the update privilege and the stale flag are
// globals that the handlers read, so tests change them directly. CamperSchedHolesTest builds on
// this fixture for the empty signup periods and the close list.
class CamperSchedPhaseTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Needed again here, because a skip in the base only leaves the base's own SetUp.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 5;
        Data::Session.PrivUpdate = true;
        Data::Session.EventCamperListStale = false;
        c = season.camper;
    }
    void TearDown() override {
        // Closes windows left by a test, also by one that stopped at a failed ASSERT, and delivers
        // their posted deletions before the base takes the season away.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        Data::Session.EventCamperListStale = false;
        EventsTest::TearDown();
    }
    // A signup event (activity-locations 2 and 3 carry no limits) in the first activity period.
    qint64 Event(int actLoc, int day, qint64 max, qint64 etype = 0) {
        const qint64 e = NewEvent(actLoc, etype ? etype : season.etypeSignup, day, P(0));
        Exec("UPDATE event SET MaxCampers=? WHERE EventID=?", {max, e});
        return e;
    }
    qint64 Request(qint64 event, qint64 camper, int choice) {
        return Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    // Two reasons from the qualification check: the camper arrives after the season and leaves before it.
    void OutOfCamp(qint64 camper) {
        // Start after end is meant: the event lies before the arrival and after the departure, so
        // both reasons come out, in the order Reasons() gives them.
        Exec("UPDATE staff SET StartDate='2030-01-01', EndDate='2020-01-01' WHERE StaffID=?", {camper});
    }
    static QString Reasons() { return "Event occurs before camper arrives\nEvent occurs after camper departs"; }
    // The camper's visible tickets as (event, choice, origin), sorted.
    QList<std::tuple<qint64, qint64, qint64>> Tickets(qint64 camper) {
        Data::RowSet rs;
        // Hidden tickets are left out, so a ticket that a placement hides vanishes from the result
        // just as a deleted one does.
        EXPECT_TRUE(Data::DBSelect(
            rs, "SELECT EventID, Choice, AutoSched FROM ctkt WHERE CamperStaffID=? AND Hidden=0 ORDER BY EventID",
            {camper}));
        QList<std::tuple<qint64, qint64, qint64>> t;
        for (; !rs.AtEnd(); rs.MoveNext())
            t.append({rs.IntegerValue("EventID"), rs.IntegerValue("Choice"), rs.IntegerValue("AutoSched")});
        return t;
    }
    static QString Name(qint64 camper) { return People::GetPersonName(camper, false, false); }
    // Each log line begins with its line break instead of ending with it, as do the event lines,
    // so expected logs are joined without separators.
    static QString Line(qint64 camper, const QString& result) { return "\n    " + Name(camper) + result; }
    static QString EventLine(qint64 event) { return "\n" + Events::GetEventDesc(event, 1, true, true); }

    frmCamperSched* Open(const QString& type = "Signup") {
        frmCamperSched* w = frmCamperSched::ShowWizard();
        driver = std::make_unique<WindowDriver>(w);
        // An empty type leaves the box untouched, which is how the tests get a wizard with no type
        // chosen.
        if (!type.isEmpty()) {
            w->cbxEType->setFocus();
            w->cbxEType->setEditText(type);
        }
        return w;
    }
    // A failed ASSERT in here ends only this helper; the calling test goes on. Page 1 has to be up
    // first, as its event list is what gets searched.
    void Select(frmCamperSched* w, qint64 event) {
        w->tabCamperSched->SetValue(1);
        for (int r = 0; r < w->lstEvents->RowCount(); ++r)
            if (w->lstEvents->Cell(r, 0).toLongLong() == event) w->lstEvents->SetListIndex(r);
        ASSERT_EQ(w->EventID(), event);
    }
    static int Views() {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (dynamic_cast<frmCamperRequests*>(t) && t->isVisible()) ++n;
        return n;
    }

    QVector<qint64> c;
    ScriptedUi ui;
    std::unique_ptr<WindowDriver> driver;
};

// ---- Phase 1 ----

TEST_F(CamperSchedPhaseTest, Phase1PlacesFirstChoicesWhereAllFit) {
    // Three first choices for three free seats: left alone.
    const qint64 exact = Event(2, 1, 3);
    for (int i : {0, 1, 2}) Request(exact, c[i], 1);
    // Five first choices for six seats: every qualified one placed.
    const qint64 roomy = Event(3, 1, 6);
    Request(roomy, c[3], 1);
    Request(roomy, c[4], 1);
    Ctkt(roomy, c[4], 1);  // a hidden ticket leaves the request outstanding
    Request(roomy, c[5], 1);
    OutOfCamp(c[5]);
    Request(roomy, c[6], 1);
    // Same day and period as the roomy event, so c[6] is busy there and refused with that one
    // reason.
    const qint64 busy = NewEvent(1, season.etypeActivity, 1, P(0));
    Ctkt(busy, c[6]);
    const qint64 nobody = 999999;
    Request(roomy, nobody, 1);  // no such camper: refused without a reason
    Request(roomy, c[7], 2);    // not a first choice

    frmCamperSched* w = Open();
    // Old text that must be gone afterwards: a run starts its log anew.
    w->txtLog1->setPlainText("old");
    ui.ExpectBox(1, "Phase 1 Scheduling Complete");
    driver->click("cmdPhase1");
    EXPECT_EQ(w->txtLog1->toPlainText(),
              EventLine(roomy) + Line(c[3], ": Scheduled") + Line(c[4], ": Scheduled") + Line(c[5], ": " + Reasons()) +
                  Line(c[6], ": Camper is already scheduled at this time") + Line(nobody, ": "));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(ui.Boxes()[0].explanation, "");  // somebody was placed
    using T = std::tuple<qint64, qint64, qint64>;
    EXPECT_EQ(Tickets(c[3]), QList<T>{T(roomy, 1, 101)});
    EXPECT_EQ(Tickets(c[4]), QList<T>{T(roomy, 1, 101)});
    // Only the ticket set up above, still with origin 0; tickets placed by phase 1 carry 101.
    EXPECT_EQ(Tickets(c[6]), QList<T>{T(busy, 1, 0)});
    EXPECT_TRUE(Tickets(c[5]).isEmpty());
    EXPECT_TRUE(Tickets(c[7]).isEmpty());
    for (int i : {0, 1, 2}) EXPECT_TRUE(Tickets(c[i]).isEmpty());
    EXPECT_TRUE(Data::Session.EventCamperListStale);
    // Each wait cursor has been taken back, also past the refused campers.
    EXPECT_EQ(ui.WaitCursors(), ui.ReadyCursors());
}

// A run that places nobody says why: the bunks that come to a signup take its places, an event without places or
// a hidden one is never looked at, or every camper was refused.
TEST_F(CamperSchedPhaseTest, Phase1ThatPlacesNobodySaysWhy) {
    // The messages use the camp's own word for bunks, so it is fixed here for the texts below to
    // match.
    Data::Days.BunkWordPlural = "Cabins";
    struct Case {
        const char* name;
        std::function<QString()> setup;  // returns the reasons after the first line
    };
    const Case cases[] = {
        {"nothing to place",
         [] {
             return QString(
                 "No event of this type in the active days has a first choice still "
                 "to place.");
         }},
        {"bunks take the places",
         [&] {
             // Two cabins of three come along; two first choices do not fit into the four places.
             const qint64 e = Event(2, 1, 4);
             Btkt(e, season.bunk[0]);
             Btkt(e, season.bunk[1]);
             Request(e, c[6], 1);
             Request(e, c[7], 1);
             // The two cabins bring six campers into four places. The free count is reported as 0
             // and not as -2.
             return "1 events have no more free places than first choices (campers who come with their cabins take "
                    "places too). Phase 3 places requests one by one while places remain:\n    " +
                    Events::GetEventDesc(e, 1, true, true) + ": 2 first choices, 0 of 4 places free";
         }},
        {"no places and hidden",
         [&] {
             Request(Event(2, 1, 0), c[0], 1);
             const qint64 hidden = Event(3, 2, 5);
             Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
             Request(hidden, c[1], 1);
             return QString(
                 "1 events with first choices have no places (Max Campers is 0).\n"
                 "1 hidden events with first choices are left out.");
         }},
        {"every camper refused",
         [&] {
             Request(Event(2, 1, 5), c[0], 1);
             OutOfCamp(c[0]);
             return QString("Every camper of the events with room was refused: the reasons are in the log.");
         }},
    };
    // Each case runs through the button and through the record-by-record form, which must give the
    // same explanation word for word.
    for (const bool oneByOne : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (oneByOne ? ", one by one" : ""));
            // Undoes the previous case. The events have to go before the btkt rows, since those
            // are picked by having lost their event, and c[0] gets back a stay that covers the
            // season after OutOfCamp.
            Exec("DELETE FROM request");
            Exec("DELETE FROM event WHERE ETypeID=?", {season.etypeSignup});
            Exec("DELETE FROM btkt WHERE EventID NOT IN (SELECT EventID FROM event)");
            Exec("UPDATE staff SET StartDate='2000-01-01', EndDate='2100-01-01' WHERE StaffID=?", {c[0]});
            const QString why = k.setup();
            frmCamperSched* w = Open();
            // A new one for each round, so its box count starts at zero and the size check below
            // holds in every round.
            ScriptedUi boxes;
            boxes.ExpectBox(1, "Phase 1 Scheduling Complete");
            if (oneByOne)
                PlacementPerRecord::Phase1(w);
            else
                driver->click("cmdPhase1");
            ASSERT_EQ(boxes.Boxes().size(), 1);
            EXPECT_EQ(boxes.Boxes()[0].explanation, "No request could be placed.\n" + why);
        }
    }
}

TEST_F(CamperSchedPhaseTest, Phase1OverlayTypeTakesCampersBusyAtThatTime) {
    const qint64 trip = Event(2, 1, 4, season.etypeTrip);
    Request(trip, c[0], 1);
    const qint64 ordinary = NewEvent(1, season.etypeActivity, 1, P(0));
    Ctkt(ordinary, c[0]);
    Open("Trip");
    ui.ExpectBox(1, "Phase 1 Scheduling Complete");
    driver->click("cmdPhase1");
    using T = std::tuple<qint64, qint64, qint64>;
    // The ordinary ticket is no longer among the visible ones: the overlay placement went through
    // in spite of it and took it out of sight.
    EXPECT_EQ(Tickets(c[0]), QList<T>{T(trip, 1, 101)});
}

TEST_F(CamperSchedPhaseTest, GroupTypesPlaceOnTheWholeGroupAndChains) {
    Exec("UPDATE etype SET SchedCampersForGroup=1 WHERE ETypeID=?", {season.etypeSignup});
    const qint64 g1 = Event(2, 1, 5);
    const qint64 g2 = Event(2, 2, 5);
    const qint64 g3 = Event(2, 3, 5);
    // One shared GroupID ties the three days together. Only the first day is requested, so tickets
    // on the other two can come only from the group.
    Exec("UPDATE event SET GroupID=7 WHERE EventID IN (?,?,?)", {g1, g2, g3});
    Request(g1, c[0], 1);
    const qint64 single = Event(3, 4, 5);
    const qint64 next = NewEvent(3, season.etypeSignup, 4, P(2));
    Chain(single, next);
    Request(single, c[1], 1);

    frmCamperSched* w = Open();
    EXPECT_TRUE(w->ScheduleGroup());
    ui.ExpectBox(1, "Phase 1 Scheduling Complete");
    driver->click("cmdPhase1");
    QList<qint64> events;
    QList<qint64> origins;
    for (const auto& [e, choice, origin] : Tickets(c[0])) {
        events << e;
        origins << origin;
    }
    // Origins are compared as a sorted set: one ticket placed by the phase (101) and two that
    // followed through the group (60), without saying which event holds which.
    std::sort(origins.begin(), origins.end());
    EXPECT_EQ(events, (QList<qint64>{g1, g2, g3}));
    EXPECT_EQ(origins, (QList<qint64>{60, 60, 101}));
    using T = std::tuple<qint64, qint64, qint64>;
    // An event without a group still follows its chain under a group type, and the follower gets
    // origin 70.
    EXPECT_EQ(Tickets(c[1]), (QList<T>{T(single, 1, 101), T(next, 1, 70)}));
}

// ---- Phase 3 ----

TEST_F(CamperSchedPhaseTest, Phase3FillsTheLastSeatByChoice) {
    // Three places with two taken leave one seat to fight over. Requests are read by choice, and a
    // refusal uses up no seat: c[0] is refused first, c[2] gets the seat, and c[3] comes too late.
    const qint64 last = Event(2, 1, 3);
    Ctkt(last, c[10]);
    Ctkt(last, c[11]);
    Request(last, c[0], 1);
    OutOfCamp(c[0]);
    Request(last, c[1], 2);  // busy in a visible event at that time: not read
    Ctkt(NewEvent(1, season.etypeActivity, 1, P(0)), c[1]);
    Request(last, c[2], 2);  // busy in a hidden event only: placed
    const qint64 hidden = NewEvent(3, season.etypeActivity, 1, P(0));
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Ctkt(hidden, c[2]);
    Request(last, c[3], 3);  // after the seat went: not logged
    // Never candidates: full, no places, hidden.
    const qint64 full = Event(3, 1, 1);
    Ctkt(full, c[9]);
    const qint64 none = Event(2, 1, 0);
    const qint64 hiddenEvent = Event(3, 1, 5);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenEvent});
    for (qint64 e : {full, none, hiddenEvent}) Request(e, c[4], 2);

    // Narrowed to the day of the events above; the second half moves the range to day 2 so that
    // only its own event is looked at.
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    frmCamperSched* w = Open();
    w->tabCamperSched->SetValue(2);
    ui.ExpectBox(1, "Phase 3 Scheduling Complete");
    driver->click("cmdPhase3");
    EXPECT_EQ(w->txtLog3->toPlainText(),
              EventLine(last) + Line(c[0], ": 1st Choice " + Reasons()) + Line(c[2], ": 2nd Choice Scheduled"));
    using T = std::tuple<qint64, qint64, qint64>;
    // Phase 3 keeps the request's choice, here 2, and marks its tickets 103. The ticket in the
    // hidden event stays listed because the event is hidden and not the ticket.
    EXPECT_EQ(Tickets(c[2]), (QList<T>{T(last, 2, 103), T(hidden, 1, 0)}));
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(Tickets(c[i]).size(), i == 1 ? 1 : 0) << i;

    // Choices past the third read as numbers; an empty reason leaves the line ending in " Choice ".
    const qint64 later = Event(2, 2, 5);
    // A camper ID with no staff row has no name and gets no reason, which shows the bare form of
    // the line.
    Request(later, 999999, 4);
    Data::Days.DayBegin = Data::Days.DayEnd = 2;
    ui.ExpectBox(1, "Phase 3 Scheduling Complete");
    driver->click("cmdPhase3");
    EXPECT_EQ(w->txtLog3->toPlainText(), EventLine(later) + Line(999999, ": 4th Choice "));
}

// ---- Both phases ----

TEST_F(CamperSchedPhaseTest, PhasesWithoutTypeOrCandidates) {
    for (const char* button : {"cmdPhase1", "cmdPhase3"}) {
        SCOPED_TRACE(button);
        ScriptedUi boxes;  // answers this round's boxes, over the fixture's
        frmCamperSched* w = Open("");
        const bool first = QString(button) == "cmdPhase1";
        QPlainTextEdit* log = first ? w->txtLog1 : w->txtLog3;
        w->tabCamperSched->SetValue(first ? 0 : 2);
        // Without a type the run must stop before it clears the log or sets a wait cursor. With a
        // type and no candidates it does run, and leaves the log empty.
        log->setPlainText("kept");
        boxes.ExpectBox(1, "Select an Event Type");
        driver->click(button);
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].icon, 2);
        EXPECT_EQ(log->toPlainText(), "kept");
        EXPECT_EQ(boxes.WaitCursors(), 0);

        w->cbxEType->setEditText("Signup");
        const QString done = first ? "Phase 1 Scheduling Complete" : "Phase 3 Scheduling Complete";
        boxes.ExpectBox(1, done);
        driver->click(button);
        EXPECT_EQ(log->toPlainText(), "");
        ASSERT_EQ(boxes.Boxes().size(), 2);
        EXPECT_EQ(boxes.Boxes()[1].message, done);
        // The window is closed and deleted so that the next button meets a wizard with no type in
        // it, as Open(\"\") sets none.
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamperSchedPhaseTest, PlacingNeedsTheUpdatePrivilege) {
    const qint64 e = Event(2, 1, 5);
    Request(e, c[0], 1);
    Data::Session.PrivUpdate = false;
    frmCamperSched* w = Open();
    for (QPushButton* b : {w->cmdPhase1, w->cmdPhase3, w->cmdPhase4, w->cmdSchedule}) EXPECT_FALSE(b->isEnabled());
    // A disabled button ignores clicks, so the handlers are called directly to show that they
    // refuse by themselves, and without a message.
    w->cmdPhase1_Action();
    w->cmdPhase3_Action();
    w->cmdSchedule_Action();
    EXPECT_TRUE(Tickets(c[0]).isEmpty());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(CamperSchedPhaseTest, ARunHoldsTheButtonsAndTheWindowUntilItEnds) {
    const qint64 e = Event(2, 1, 5);
    Request(e, c[0], 1);
    frmCamperSched* w = Open();
    const QPointer<frmCamperSched> guard(w);
    // Both start at the failing value. If the run never let the timer fire, the two checks after
    // the click would fail instead of passing unnoticed.
    bool enabledDuring = true;
    bool openAfterClose = false;
    // Fires when the run first lets events through. The close asked for in there must not take the
    // window down while the handler is still on the stack.
    QTimer::singleShot(0, w, [&] {
        enabledDuring = w->cmdClose->isEnabled() || w->cmdPhase3->isEnabled();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openAfterClose = !guard.isNull() && w->isVisible();
    });
    ui.ExpectBox(1, "Phase 1 Scheduling Complete");
    driver->click("cmdPhase1");
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(Tickets(c[0]).size(), 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The close was put off and not dropped: once the run is over, the window is deleted.
    EXPECT_TRUE(guard.isNull());
}

// ---- Page 2 ----

TEST_F(CamperSchedPhaseTest, SelectedCamperShowsTicketsAndOpensARequestsView) {
    Exec("UPDATE act SET Description='Archery' WHERE ActID=?", {season.activity[2]});
    Exec("UPDATE act SET Description='Canoe' WHERE ActID=?", {season.activity[3]});
    const qint64 g1 = Event(2, 2, 5);
    const qint64 g2 = Event(2, 3, 5);
    Exec("UPDATE event SET GroupID=7 WHERE EventID IN (?,?)", {g1, g2});
    // Inserted directly because this test needs a different choice on each ticket.
    Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice"}, {g1, c[0], 1});
    Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice"}, {g2, c[0], 2});
    const qint64 custom = Event(3, 3, 5);
    Exec("UPDATE event SET Custom='Overnight' WHERE EventID=?", {custom});
    Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice"}, {custom, c[0], 2});
    // Two events of one activity without a group: each keeps its own line, unlike the grouped pair
    // above, which is shown once with the choice of its first event.
    for (int day : {4, 5})
        Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice"}, {Event(3, day, 5), c[0], 3});
    const qint64 e = Event(2, 1, 5);
    for (int i : {0, 1, 2}) Request(e, c[i], 1);

    frmCamperSched* w = Open();
    Select(w, e);
    ASSERT_EQ(w->lstRequests->RowCount(), 3);
    // The row order is not given, so the row of c[0] is looked up by its camper ID.
    int row0 = -1;
    for (int r = 0; r < 3; ++r)
        if (w->lstRequests->Cell(r, frmCamperSched::kCamperID).toLongLong() == c[0]) row0 = r;
    w->lstRequests->SetListIndex(row0);
    // Six tickets minus one grouped repeat would be a miscount to expect by eye: five tickets give
    // four lines, since g1 and g2 share one. Custom text replaces activity and type.
    EXPECT_EQ(w->txtInfo->toPlainText(), "1 Archery Signup\n2 Overnight\n3 Canoe Signup\n3 Canoe Signup\n");
    EXPECT_EQ(Views(), 1);
    w->lstRequests->SetListIndex((row0 + 1) % 3);
    w->lstRequests->SetListIndex((row0 + 2) % 3);
    // Each newly selected camper opens a further view; the earlier ones stay open. Clearing the
    // selection empties the text but closes none of them.
    EXPECT_EQ(Views(), 3);
    w->lstRequests->SetListIndex(-1);
    EXPECT_EQ(w->txtInfo->toPlainText(), "");
    EXPECT_EQ(Views(), 3);
}

// Closed while the selected camper's tickets are listed (a yield each): the close waits until the list is shown, so
// neither the handler nor the request list whose signal started it goes on in a deleted window, and the window closes
// after it.
TEST_F(CamperSchedPhaseTest, AClosePutOffWhileACampersTicketsAreListedRunsOnceTheyAreShown) {
    for (int day : {2, 3, 4})
        Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice"}, {Event(3, day, 5), c[0], 1});
    const qint64 e = Event(2, 1, 5);
    Request(e, c[0], 1);
    frmCamperSched* w = Open();
    Select(w, e);
    ASSERT_EQ(w->lstRequests->RowCount(), 1);
    // Nothing is selected yet, so the SetListIndex below is a real change and starts the handler.
    ASSERT_EQ(w->lstRequests->ListIndex(), -1);
    CloseMidRun close(w);
    w->lstRequests->SetListIndex(0);
    ASSERT_TRUE(close.StillOpen());
    // One line for each of the three tickets: the list was finished although the close was asked
    // for in the middle.
    EXPECT_EQ(w->txtInfo->toPlainText().count('\n'), 3);
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(CamperSchedPhaseTest, TicksAndSelectTop) {
    const qint64 e = Event(2, 1, 5);
    for (int i = 0; i < 12; ++i) Request(e, c[i], 1);
    frmCamperSched* w = Open();
    Select(w, e);
    ListBox* list = w->lstRequests;
    ASSERT_EQ(list->RowCount(), 12);
    // Ticks by the user are counted.
    const auto tick = [&](int row, bool on) {
        // Goes through the item itself, as a user's click does, so that the window's own counting
        // is what updates the label.
        list->topLevelItem(row)->setCheckState(frmCamperSched::kSelect, on ? Qt::Checked : Qt::Unchecked);
        return w->lblSelectionInfo->text();
    };
    EXPECT_EQ(tick(8, true), "1 Selected");
    EXPECT_EQ(tick(9, true), "2 Selected");
    EXPECT_EQ(tick(9, false), "1 Selected");

    driver->click("cmdSelectTop");
    // Select Top adds to what is there: rows 0 to 4 become ticked, row 8 keeps the user's tick,
    // and row 9, which the user cleared again, stays clear.
    for (int r = 0; r < 12; ++r) EXPECT_EQ(list->CellCheck(r, frmCamperSched::kSelect), r < 5 || r == 8) << r;
}

TEST_F(CamperSchedPhaseTest, ScheduleSelectedPlacesEveryTickedQualifiedCamper) {
    const qint64 e = Event(2, 1, 10);
    // One request is a second choice, so the list has all twelve rows only with the show-all
    // switch on; the switch is therefore set before the event is selected.
    for (int i = 0; i < 12; ++i) Request(e, c[i], i == 11 ? 2 : 1);
    OutOfCamp(c[4]);
    frmCamperSched* w = Open();
    w->swShowAllChoices->SetValue(true);
    Select(w, e);
    ListBox* list = w->lstRequests;
    ASSERT_EQ(list->RowCount(), 12);
    for (int r = 0; r < 12; ++r) list->SetCellCheck(r, frmCamperSched::kSelect, true);
    ui.ExpectBox(1, Reasons());
    driver->click("cmdSchedule");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    using T = std::tuple<qint64, qint64, qint64>;
    // Placing by hand stops at no maximum: eleven campers go into an event for ten. Each ticket
    // has choice 1 and origin 102, also that of c[11], who asked for it as a second choice.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Tickets(c[i]), i == 4 ? QList<T>{} : QList<T>{T(e, 1, 102)}) << i;
    EXPECT_TRUE(Data::Session.EventCamperListStale);
    ASSERT_EQ(list->RowCount(), 12);
    for (int r = 0; r < 12; ++r) {
        // A camper refused by the qualification check loses the tick like the placed ones. Only a
        // ticket the server would not save keeps its tick, as the next test shows.
        EXPECT_FALSE(list->CellCheck(r, frmCamperSched::kSelect)) << r;
        EXPECT_EQ(list->HasRowPicture(r), list->Cell(r, frmCamperSched::kCamperID).toLongLong() != c[4]) << r;
    }
}

// A camper whose ticket the server refuses is told once and stays ticked in the list built again, for another try;
// the other ticked campers are placed and come back unticked.
TEST_F(CamperSchedPhaseTest, ScheduleSelectedGoesOnPastARefusedCamperAndKeepsItTicked) {
    const qint64 e = Event(2, 1, 10);
    for (int i = 0; i < 3; ++i) Request(e, c[i], 1);
    frmCamperSched* w = Open();
    Select(w, e);
    ListBox* list = w->lstRequests;
    ASSERT_EQ(list->RowCount(), 3);
    // Row 0 is refused, so the other two can be placed only if the run goes on after the failure.
    const qint64 refused = list->Cell(0, frmCamperSched::kCamperID).toLongLong();
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON ctkt FOR EACH ROW IF NEW.CamperStaffID = %1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(refused));
    ui.AnswerAll("Unable to save record", 1);
    ui.AnswerAll("Database error refused", 1);
    for (int r = 0; r < 3; ++r) list->SetCellCheck(r, frmCamperSched::kSelect, true);
    driver->click("cmdSchedule");
    // Dropped before the checks, so that a failing ASSERT further down cannot leave the trigger in
    // the database.
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(ui.Boxes().size(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tickets(c[i]).size(), c[i] == refused ? 0 : 1) << i;
    ASSERT_EQ(list->RowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(list->CellCheck(r, frmCamperSched::kSelect),
                  list->Cell(r, frmCamperSched::kCamperID).toLongLong() == refused)
            << r;
    // The label counts the tick that was carried over into the rebuilt list.
    EXPECT_EQ(w->lblSelectionInfo->text(), "1 Selected");
}

}  // namespace

// ---- Phase 4 ----

class CamperSchedHolesTest : public CamperSchedPhaseTest {
protected:
    void SetUp() override {
        CamperSchedPhaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The chosen type is no signup type itself; its sub-type is.
        block = Insert(10007, "etype", "ETypeID", {"Name", "Description", "CamperSignup"}, {"Block", "Block", 0});
        // Makes the signup type a child of Block. Phase 4 on Block finds its signup periods
        // through this link, and one test below takes it away again.
        Exec("UPDATE etype SET ParentETypeID=? WHERE ETypeID=?", {block, season.etypeSignup});
        // bunk[0] keeps its three campers only: CITs count as campers here too.
        Exec("UPDATE staff SET BunkID=? WHERE BunkID=? AND StaffType=12", {season.bunk[1], season.bunk[0]});
    }
    // An event at camp day 1, "Period 2", of the given type.
    qint64 At(int actLoc, qint64 max, qint64 etype) {
        // Always the same day and period, so any two events made here compete for the same time.
        const qint64 e = NewEvent(actLoc, etype, 1, P(2));
        Exec("UPDATE event SET MaxCampers=? WHERE EventID=?", {max, e});
        return e;
    }
    static QString Desc(qint64 event) { return Events::GetEventDesc(event, 1, true, true); }
    qint64 block = 0;
};

TEST_F(CamperSchedHolesTest, Phase4FillsEachHoleFromTheCampersRequestsAtThatTime) {
    // bunk[0] holds c[0], c[1], c[2] and is ticketed to two events of the type in one slot.
    const qint64 h1 = At(2, 20, block);
    const qint64 h2 = At(3, 20, block);
    Btkt(h1, season.bunk[0]);
    Btkt(h2, season.bunk[0]);
    const qint64 full = At(2, 0, season.etypeActivity);  // a maximum of 0 never has room
    const qint64 open = At(3, 5, season.etypeActivity);
    const qint64 climbing = At(1, 5, season.etypeActivity);  // needs a permission no camper has
    const qint64 hidden = At(0, 5, season.etypeActivity);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Request(hidden, c[0], 1);
    Request(full, c[0], 1);
    Request(open, c[0], 2);
    Request(climbing, c[2], 1);
    // This would be placed at once if c[1] counted as having a hole; the empty ticket list below
    // shows that the stay decides first.
    Request(open, c[1], 1);
    // c[1] arrives after the first day of the range: never a hole, though the hole lies inside the stay.
    Exec("UPDATE staff SET StartDate='2025-06-29' WHERE StaffID=?", {c[1]});
    // Being inactive does not take c[2] out: the log still has a refused line for each of its
    // holes.
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {c[2]});

    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(3);
    w->txtLog4->setPlainText("old");
    ui.ExpectBox(1, "Scheduling Complete");
    driver->click("cmdPhase4");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);

    // The hidden and the full event are passed over without a line, so the first thing logged for
    // c[0] is the second choice, with its number in brackets.
    const QString placed = "     -->  " + Desc(open) + " (2)\n";
    const QString refused = "     Camper is not qualified\n: " + Desc(climbing) + "\n";
    // The holes come in the database's order; each keeps its own lines.
    QStringList blocks{Desc(h1) + " " + Name(c[0]) + "\n" + placed, Desc(h2) + " " + Name(c[0]) + "\n" + placed,
                       Desc(h1) + " " + Name(c[2]) + "\n" + refused, Desc(h2) + " " + Name(c[2]) + "\n" + refused};
    // next_permutation visits every order only when it starts from the sorted one. Four blocks
    // give 24 orders, and the log has to equal one of them exactly.
    std::sort(blocks.begin(), blocks.end());
    const QString log = w->txtLog4->toPlainText();
    bool matched = false;
    do matched = matched || blocks.join(QString()) == log;
    while (std::next_permutation(blocks.begin(), blocks.end()));
    EXPECT_TRUE(matched) << log.toStdString();

    using T = std::tuple<qint64, qint64, qint64>;
    // The second hole's placement adds nothing.
    EXPECT_EQ(Tickets(c[0]), QList<T>{T(open, 2, 104)});
    EXPECT_TRUE(Tickets(c[1]).isEmpty());
    EXPECT_TRUE(Tickets(c[2]).isEmpty());
    EXPECT_TRUE(Data::Session.EventCamperListStale);
    EXPECT_EQ(ui.WaitCursors(), ui.ReadyCursors());
}

TEST_F(CamperSchedHolesTest, Phase4SkipsCampersPlacedInTheirSignupPeriod) {
    // The type is its own signup type: the view knows its periods, and a placed camper has no hole there.
    Exec("UPDATE etype SET CamperSignup=1, ParentETypeID=ETypeID WHERE ETypeID=?", {block});
    Exec("UPDATE etype SET ParentETypeID=0 WHERE ETypeID=?", {season.etypeSignup});
    const qint64 h = At(2, 20, block);
    Btkt(h, season.bunk[0]);
    const qint64 open = At(3, 5, season.etypeActivity);
    Ctkt(open, c[0], 1);  // hidden or not, a ticket at that time fills the period
    Request(open, c[1], 3);
    // Day 1 is 2025-06-29, so day 5, the last active day, is 2025-07-03; leaving on 07-02 is one
    // day short.
    Exec("UPDATE staff SET EndDate='2025-07-02' WHERE StaffID=?", {c[2]});  // leaves before the last day

    frmCamperSched* w = Open("Block");
    ui.ExpectBox(1, "Scheduling Complete");
    w->cmdPhase4_Action();
    // Only c[1] has a hole left: c[0] holds a ticket at that time and c[2] does not stay the whole
    // range.
    EXPECT_EQ(w->txtLog4->toPlainText(), Desc(h) + " " + Name(c[1]) + "\n     -->  " + Desc(open) + " (3)\n");
    using T = std::tuple<qint64, qint64, qint64>;
    EXPECT_EQ(Tickets(c[1]), QList<T>{T(open, 3, 104)});
}

TEST_F(CamperSchedHolesTest, Phase4ThatFillsNoHoleSaysWhy) {
    Data::Days.BunkWordPlural = "Cabins";
    struct Case {
        const char* name;
        const char* type;
        std::function<QString()> setup;  // returns the reason after the first line
    };
    const Case cases[] = {
        {"type without signup sub-type", "Signup",
         [] {
             return QString(
                 "No event type with camper signup is a sub-type of this one, so its events are no signup "
                 "periods: choose the type of the periods the campers sign up for.");
         }},
        {"no cabin booked", "Block",
         [&] {
             At(2, 20, block);
             return QString("No event of this type in the active days has cabins booked into it.");
         }},
        {"nobody stays the whole days", "Block",
         [&] {
             // Books the cabin first and then shortens the stay of all its campers, so the run
             // gets past the booking check and stops at the stay check.
             Btkt(At(2, 20, block), season.bunk[0]);
             Exec("UPDATE staff SET EndDate='2025-07-02' WHERE BunkID=?", {season.bunk[0]});
             return QString(
                 "Only campers who stay over all the active days are looked at; none of the 3 campers of the "
                 "booked cabins does.");
         }},
        {"holes without a request", "Block",
         [&] {
             // Three campers with one booked event make three holes. There are no requests at all,
             // so each hole stays empty.
             Btkt(At(2, 20, block), season.bunk[0]);
             return QString(
                 "3 empty signup periods were found; no request of their campers at their time has room or "
                 "qualifies: the log shows each.");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears what the previous case booked and gives bunk[0] its long stay back, so that each
        // case fails for its own reason only.
        Exec("DELETE FROM btkt");
        Exec("DELETE FROM event WHERE ETypeID=?", {block});
        Exec("UPDATE staff SET EndDate='2100-01-01' WHERE BunkID=?", {season.bunk[0]});
        const QString why = k.setup();
        frmCamperSched* w = Open(k.type);
        ScriptedUi boxes;
        boxes.ExpectBox(1, "Scheduling Complete");
        w->cmdPhase4_Action();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].explanation, "No empty signup period was filled.\n" + why);
    }
}

TEST_F(CamperSchedHolesTest, Phase4NeedsATypeAndTheUpdatePrivilege) {
    frmCamperSched* w = Open("");
    w->tabCamperSched->SetValue(3);
    w->txtLog4->setPlainText("kept");
    ui.ExpectBox(1, "Select an Event Type");
    driver->click("cmdPhase4");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(w->txtLog4->toPlainText(), "kept");
    EXPECT_EQ(ui.WaitCursors(), 0);

    // Everything phase 4 needs is in place here: a booked cabin, an open event and a request. The
    // missing ticket at the end is then due to the privilege alone.
    const qint64 h = At(2, 20, block);
    Btkt(h, season.bunk[0]);
    const qint64 open = At(3, 5, season.etypeActivity);
    Request(open, c[0], 1);
    w->cbxEType->setEditText("Block");
    // Taken away after the window is open, so the handler has to look at the privilege when it
    // runs.
    Data::Session.PrivUpdate = false;
    w->cmdPhase4_Action();
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(w->txtLog4->toPlainText(), "kept");
    EXPECT_TRUE(Tickets(c[0]).isEmpty());
}

// Phase 4 from set reads written as one step, against the run hole by hole through the single forms.
TEST_F(CamperSchedHolesTest, Phase4SetFormWritesWhatTheSingleFormWrites) {
    Exec("UPDATE etype SET SchedCampersForGroup=1 WHERE ETypeID=?", {block});
    const qint64 h1 = At(2, 20, block);
    const qint64 h2 = At(3, 20, block);
    Btkt(h1, season.bunk[0]);
    Btkt(h2, season.bunk[1]);
    const qint64 small = At(3, 2, season.etypeActivity);  // full after two campers
    const qint64 open = At(2, 20, season.etypeActivity);
    const qint64 groupDay2 = NewEvent(2, season.etypeActivity, 2, P(2));
    Exec("UPDATE event SET GroupID=7 WHERE EventID IN (?,?)", {open, groupDay2});
    const qint64 climbing = At(1, 5, season.etypeActivity);  // needs a permission no camper has
    const qint64 full = At(0, 0, season.etypeActivity);
    // The campers of a bunk, each asking for the small event first (or the climbing one), the group after.
    const auto ask = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            // Of each three campers the first two ask for the small event and the third for the
            // climbing one. The small event is full after c[0] and c[1], so c[3] and c[4] fall
            // back to the group; c[2] and c[5] reach it after a refusal.
            Request(i % 3 == 2 ? climbing : small, c[i], 1);
            Request(open, c[i], 2);
        }
    };
    ask(0, 5);
    Request(full, c[2], 3);
    // Gives every event a cache row, so that a row a run removes shows up as a gap in the compared
    // list.
    Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
    // Both runs must start from the same tickets and cache. The copies are made after the set-up
    // is complete and before anything is placed.
    Exec("CREATE TABLE keep_ctkt AS SELECT * FROM ctkt");
    Exec("CREATE TABLE keep_evq AS SELECT * FROM evq");
    const auto restore = [&] {
        Exec("DELETE FROM ctkt");
        Exec("INSERT INTO ctkt SELECT * FROM keep_ctkt");
        Exec("DELETE FROM evq");
        Exec("INSERT INTO evq SELECT * FROM keep_evq");
    };
    struct Outcome {
        QStringList tickets, cache, lines;
        QString log;
        int statements = 0;
    };
    OpenLog();
    int mark = 0;
    // Called only to move the mark past the lines already in the log; the result is not needed.
    JobRecord::ChangeLines(mark);
    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(3);
    const auto run = [&](bool oneByOne) {
        Outcome o;
        WatchSql();
        ui.ExpectBox(1, "Scheduling Complete");
        if (oneByOne)
            PlacementPerRecord::Phase4(w);
        else
            driver->click("cmdPhase4");
        // Counted before the outcome is read, and logging is switched off right after, so the
        // test's own queries do not enter the count.
        o.statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        o.log = w->txtLog4->toPlainText();
        o.lines = JobRecord::ChangeLines(mark);
        o.tickets =
            Rows("SELECT EventID, CamperStaffID, Choice, Hidden, AutoSched, UpdateBy, Seq FROM ctkt ORDER BY CtktID");
        o.cache = Rows("SELECT EventID FROM evq ORDER BY EventID");
        return o;
    };
    // The single form runs first and serves as the measure. Log text, tickets, cache and change
    // lines of the set form must equal it.
    const Outcome one = run(true);
    restore();
    const Outcome set = run(false);
    EXPECT_EQ(set.log, one.log);
    EXPECT_EQ(set.tickets, one.tickets);
    EXPECT_EQ(set.cache, one.cache);
    EXPECT_EQ(set.lines, one.lines);
    // The run did place on the group (its other events as group tickets), fall back to a further choice, refuse and
    // skip a full event.
    EXPECT_EQ(Tickets(c[0]), (QList<std::tuple<qint64, qint64, qint64>>{{small, 1, 104}}));
    EXPECT_EQ(Tickets(c[3]), (QList<std::tuple<qint64, qint64, qint64>>{{open, 2, 104}, {groupDay2, 2, 60}}));
    EXPECT_TRUE(one.log.contains("Camper is not qualified")) << qPrintable(one.log);
    EXPECT_TRUE(Tickets(c[2]).contains({open, 2, 104}));

    // Twice the holes: the set form sends the same statements.
    restore();
    Btkt(h1, season.bunk[2]);
    Btkt(h2, season.bunk[3]);
    ask(6, 11);
    const Outcome more = run(false);
    // Six more campers can bring two tickets each, up to 12, because the group has two events.
    // More than 6 shows that the larger run really placed them, so that the equal statement count
    // means something.
    EXPECT_GT(more.tickets.size(), set.tickets.size() + 6);
    EXPECT_EQ(more.statements, set.statements) << "single form: " << one.statements;
    EXPECT_LT(set.statements, one.statements);
}

// ---- Page 5 ----

TEST_F(CamperSchedHolesTest, CloseListShowsFillAndSortsCampersByNumber) {
    QList<qint64> events;
    for (int n : {25, 2, 10, 9}) {
        const qint64 e = NewEvent(events.size(), block, 2, P(0));
        // Camper IDs without staff rows: the list counts tickets, so no real campers are needed.
        for (int i = 0; i < n; ++i) Ctkt(e, 900000 + i);
        events << e;
    }
    Exec("UPDATE event SET MinCampers=6, TargetCampers=10, MaxCampers=12 WHERE EventID=?", {events[0]});
    // Not listed: hidden, outside the range, of the sub-type.
    const qint64 gone = NewEvent(0, block, 3, P(0));
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {gone});
    NewEvent(1, block, 6, P(0));
    NewEvent(2, season.etypeSignup, 2, P(0));

    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(4);
    ListBox* l = w->lstClose;
    ASSERT_EQ(l->RowCount(), 4);
    QStringList counts;
    for (int r = 0; r < l->RowCount(); ++r) {
        counts << l->Cell(r, 2);
        if (l->Cell(r, 0).toLongLong() == events[0]) {
            EXPECT_EQ(l->Cell(r, 1), Events::GetEventDesc(events[0], 1, true, true));
            EXPECT_EQ(l->Cell(r, 3), "6/10/12");
        }
    }
    // Sorted as text only to compare without regard to the row order, hence 10 before 2.
    counts.sort();
    EXPECT_EQ(counts, QStringList({"10", "2", "25", "9"}));
    // Nothing sorts until a heading is clicked.
    emit l->header()->sectionClicked(2);
    QStringList sorted;
    for (int r = 0; r < l->RowCount(); ++r) sorted << l->Cell(r, 2);
    EXPECT_EQ(sorted, QStringList({"2", "9", "10", "25"}));
    emit l->header()->sectionClicked(2);
    EXPECT_EQ(l->Cell(0, 2), "25");
}

// The close list reads in a fixed number of statements; hiding as one step writes what hiding one by one writes.
TEST_F(CamperSchedHolesTest, CloseListAndHidingAreSetJobs) {
    QList<qint64> events;
    const auto add = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Four events to a day: the first 4 fall on day 1 and the next 8 on days 2 and 3, all
            // inside the active range.
            const qint64 e = NewEvent(events.size() % 4, block, 1 + events.size() / 4, P(0));
            for (int k = 0; k < events.size() % 3; ++k) Ctkt(e, 900000 + k);
            events << e;
        }
    };
    add(4);
    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(4);
    ListBox* l = w->lstClose;
    const auto rebuild = [&] {
        WatchSql();
        driver->click("cmdUpdateCloseList");
        const int n = SqlSince();
        Data::Session.ShowDebugSQL = false;
        return n;
    };
    const int few = rebuild();
    ASSERT_EQ(l->RowCount(), 4);
    add(8);
    const int many = rebuild();
    ASSERT_EQ(l->RowCount(), 12);
    // Twelve rows cost as many statements as four, so no row is read on its own.
    EXPECT_EQ(many, few);
    for (int r = 0; r < l->RowCount(); ++r) {
        const qint64 e = l->Cell(r, 0).toLongLong();
        EXPECT_EQ(l->Cell(r, 1), Events::GetEventDesc(e, 1, true, true));
        EXPECT_EQ(l->Cell(r, 2), QString::number(Events::GetEventCamperCount(e)));
    }

    Exec("CREATE TABLE keep_event AS SELECT * FROM event");
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    struct Outcome {
        QStringList events, lines;
        int statements = 0;
    };
    const auto hide = [&](bool oneByOne, int count) {
        // Rebuilt first, because the restore at the end of the last call leaves the list out of
        // date. It also lies before the counting starts, so its statements are not included.
        rebuild();
        // Selects from the top of a freshly built list, so the single and the set run hide the
        // same events.
        for (int r = 0; r < count; ++r) l->topLevelItem(r)->setSelected(true);
        Outcome o;
        WatchSql();
        if (oneByOne)
            PlacementPerRecord::HideSelected(w);
        else
            w->cmdHideEvent_Action();
        o.statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        o.lines = JobRecord::ChangeLines(mark);
        o.events = Rows("SELECT EventID, HiddenEvent, UpdateBy, Seq FROM event ORDER BY EventID");
        // Put back only after the rows have been read, so that the next call starts with every
        // event visible again.
        Exec("DELETE FROM event");
        Exec("INSERT INTO event SELECT * FROM keep_event");
        return o;
    };
    const Outcome one = hide(true, 4);
    const Outcome set = hide(false, 4);
    EXPECT_EQ(set.events, one.events);
    EXPECT_EQ(set.lines, one.lines);
    EXPECT_EQ(one.lines.size(), 4);
    // A hidden event's row ends in HiddenEvent 1, the ID of who updated it, and Seq 1; exactly
    // four rows may look like that.
    EXPECT_EQ(one.events.filter(QRegularExpression(",1,\\d+,1$")).size(), 4) << qPrintable(one.events.join('\n'));
    // Twice the events, the same statements (the list rebuilt after included, events left in it).
    const Outcome more = hide(false, 8);
    EXPECT_EQ(more.lines.size(), 8);
    EXPECT_EQ(more.statements, set.statements) << "single form: " << one.statements;
    EXPECT_LT(set.statements, one.statements);
}

TEST_F(CamperSchedHolesTest, HidingSelectedEventsHidesExactlyThose) {
    QList<qint64> events;
    for (int n : {4, 1, 3, 0, 2}) {
        const qint64 e = NewEvent(events.size() % 4, block, 1 + events.size() / 4, P(0));
        for (int i = 0; i < n; ++i) Ctkt(e, 900000 + i);
        events << e;
    }
    // Opened after the set-up, so that the three lines counted at the end come from hiding alone.
    OpenLog();
    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(4);
    ListBox* l = w->lstClose;
    ASSERT_EQ(l->RowCount(), 5);
    const auto buttons = [&] { return std::pair(w->cmdHideEvent->isEnabled(), w->cmdEditEvent->isEnabled()); };
    EXPECT_EQ(buttons(), std::pair(false, false));
    // After sorting by count, row and camper count are the same number. Rows 1, 2 and 4 are then
    // events[1], events[4] and events[0], an order unlike that of creation, which would reveal
    // hiding by a wrong index.
    emit l->header()->sectionClicked(2);  // 0, 1, 2, 3, 4 campers
    l->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(buttons(), std::pair(true, true));
    l->topLevelItem(2)->setSelected(true);
    l->topLevelItem(4)->setSelected(true);
    // Editing needs exactly one selected event, while hiding takes any number from one up.
    EXPECT_EQ(buttons(), std::pair(true, false));
    const QList<qint64> chosen{events[1], events[4], events[0]};  // 1, 2 and 4 campers
    driver->click("cmdHideEvent");

    ASSERT_EQ(l->RowCount(), 2);
    EXPECT_EQ(buttons(), std::pair(false, false));
    Data::RowSet rs;
    ASSERT_TRUE(
        Data::DBSelect(rs, "SELECT EventID FROM event WHERE HiddenEvent=1 AND ETypeID=? ORDER BY EventID", {block}));
    QList<qint64> hiddenNow;
    for (; !rs.AtEnd(); rs.MoveNext()) hiddenNow << rs.IntegerValue("EventID");
    QList<qint64> expected = chosen;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hiddenNow, expected);
    rs.Close();
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT COUNT(*) AS N FROM ctkt WHERE EventID IN (?,?,?)",
                               {chosen[0], chosen[1], chosen[2]}));
    // Hiding keeps the tickets: 1 + 2 + 4 = 7.
    EXPECT_EQ(rs.IntegerValue("N"), 7);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    for (qint64 e : chosen)
        EXPECT_EQ(lines.count("U 10006 Updated Event " + Events::GetEventDesc(e, 1, true, true) + "; Event is Hidden"),
                  1);
}
