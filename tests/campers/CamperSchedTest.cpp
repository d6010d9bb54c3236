// The camper-scheduling wizard on a small season: the signup event list, the scored request list and the counts
// behind the score, against a real server.
#include "events/EventsFixture.h"

#include "config/frmDB.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/RequestScore.h"
#include "campers/frmCamperSched.h"
#include "controls/SwitchButton.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {

// Fixture for the wizard tests. The helpers write events and requests straight into the database.
// A test must create its rows before it chooses an event type, because that choice is what reads
// them into the event list.
class CamperSchedTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // A return from the base SetUp does not end this one. After a skip or a fatal failure the
        // season may not be built, and reading its first period below would index an empty list.
        if (IsSkipped() || HasFatalFailure()) return;
        // The scoring button opens the database settings.
        frmDB::InstallOpener();
        Data::Days.DayBegin = 0;
        // The range is days 0 to 5 inclusive, so an event on day 6 is out of range in these tests.
        Data::Days.DayEnd = 5;
        p0 = season.activityPeriod[0];
        c = season.camper;
    }
    void TearDown() override {
        // Windows go before the database they use. A deferred delete normally waits for the event
        // loop, which does not run here, so it is delivered by hand.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The session is shared by the whole program, so a privilege granted in one test would
        // leak into the next.
        Data::Session.PrivAdmin = false;
        EventsTest::TearDown();
    }
    // Puts the event in period p0, so two events on one day clash in time. The default of 12
    // places is where "0/12" and "Select Top 12" in the tests come from.
    qint64 Event(int actLoc, qint64 etype, int day, qint64 max = 12) {
        const qint64 e = NewEvent(actLoc, etype, day, p0);
        Exec("UPDATE event SET MaxCampers=? WHERE EventID=?", {max, e});
        return e;
    }
    qint64 Request(qint64 event, qint64 camper, int choice) {
        return Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    // A set drops row order and duplicates. A test that cares about either must also look at
    // RowCount or at single cells.
    static QSet<qint64> Column(const ListBox* list, int column) {
        QSet<qint64> ids;
        for (int r = 0; r < list->RowCount(); ++r) ids << list->Cell(r, column).toLongLong();
        return ids;
    }
    frmCamperSched* Open() {
        frmCamperSched* w = frmCamperSched::ShowWizard();
        // Replaces the driver of an earlier window, so after a second Open the driver works on the
        // newest window.
        driver = std::make_unique<WindowDriver>(w);
        return w;
    }
    // Chooses the event type by typing its name in another case, as a user may.
    void ChooseType(frmCamperSched* w, const QString& typed) {
        w->cbxEType->setFocus();
        // The text change alone has to fill the list: no item is picked and no Enter is pressed,
        // and callers read the rows as soon as this returns.
        w->cbxEType->setEditText(typed);
    }
    int RowOf(const ListBox* list, int column, qint64 id) {
        for (int r = 0; r < list->RowCount(); ++r)
            if (list->Cell(r, column).toLongLong() == id) return r;
        // Callers that pass the result to SetListIndex need a row that exists, as -1 stands for no
        // selection.
        return -1;
    }

    qint64 p0 = 0;
    QVector<qint64> c;
    ScriptedUi ui;
    // Declared last, so it is destroyed before the scripted answers above it.
    std::unique_ptr<WindowDriver> driver;
};

// Sets up one event that qualifies and one counterexample for each rule of the list, then widens
// the list with "Show All" and checks which of them join.
TEST_F(CamperSchedTest, EventListShowsSignupEventsWithOpenRequests) {
    const qint64 signup = season.etypeSignup;
    // Open first choices, one of them held back by a hidden ticket only.
    const qint64 open = Event(0, signup, 1);
    Request(open, c[0], 1);
    Request(open, c[1], 1);
    // The third argument makes the ticket hidden. It takes no place, so the event shows 0/12, and
    // it leaves the request open, so the count is 3: two first choices and one second choice.
    Ctkt(open, c[1], 1);
    Request(open, c[5], 2);
    // Never listed: hidden, no places, out of range, every requester placed.
    const qint64 hidden = Event(1, signup, 1);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const qint64 noPlaces = Event(2, signup, 2, 0);
    const qint64 outOfRange = Event(3, signup, 6);
    const qint64 placed = Event(3, signup, 2);
    // Each of the four gets a first-choice request, so that none is missing merely because nobody
    // asked for it.
    for (qint64 e : {hidden, noPlaces, outOfRange, placed}) Request(e, c[6], 1);
    Ctkt(placed, c[6]);
    // Listed with "Show All" only: one camper in it; second choices only.
    const qint64 oneCamper = Event(0, signup, 3);
    Request(oneCamper, c[3], 1);
    Ctkt(oneCamper, c[3]);
    // With c[3] placed and c[4] waiting, the event has one open request but two requests in all.
    // The two counts checked further down differ for this reason.
    Request(oneCamper, c[4], 1);
    const qint64 secondOnly = Event(1, signup, 3);
    Request(secondOnly, c[8], 2);

    frmCamperSched* w = Open();
    EXPECT_EQ(w->cbxEType->currentIndex(), -1);
    ChooseType(w, "sIGNUP");
    ASSERT_EQ(w->lstEvents->RowCount(), 1);
    EXPECT_EQ(w->lstEvents->Cell(0, 0).toLongLong(), open);
    EXPECT_EQ(w->lstEvents->Cell(0, 1), Events::GetEventDesc(open, 1, true, true));
    EXPECT_EQ(w->lstEvents->Cell(0, 2), "0/12");
    EXPECT_EQ(w->lstEvents->Cell(0, 3), "3");
    // No row is selected after the fill, so there is no event to select campers for.
    EXPECT_FALSE(w->cmdSelectTop->isEnabled());

    w->swShowAll->SetValue(true);
    EXPECT_EQ(Column(w->lstEvents, 0), (QSet<qint64>{open, oneCamper, secondOnly}));
    // Rows are looked up by ID because the test does not fix the order of the three events.
    const int row = RowOf(w->lstEvents, 0, oneCamper);
    EXPECT_EQ(w->lstEvents->Cell(row, 2), "1/12");
    EXPECT_EQ(w->lstEvents->Cell(row, 3), "1");  // open requests only ...
    w->lstEvents->SetListIndex(row);
    EXPECT_EQ(w->txtInfo->toPlainText(), "1st: 2    ");  // ... all requests by choice
    EXPECT_EQ(w->cmdSelectTop->text(), "Select Top 12");
    EXPECT_TRUE(w->cmdSelectTop->isEnabled());
    w->lstEvents->SetListIndex(RowOf(w->lstEvents, 0, open));
    // Each choice is followed by four blanks, the last one too, so the trailing blanks belong to
    // the expected text.
    EXPECT_EQ(w->txtInfo->toPlainText(), "1st: 2    2nd: 1    ");

    // Typed text that names no type changes nothing.
    ChooseType(w, "Signu");
    // The three rows of "Show All" are still there. A type is matched without regard to case but
    // by its whole name, so a beginning such as "Signu" does not count.
    EXPECT_EQ(w->lstEvents->RowCount(), 3);
}

// Closed by its close box while the event list fills, through each handler that fills it: the close waits for the
// fill, so neither the handler nor the control whose signal started it goes on in a deleted window (the sanitizer
// build catches that), and the window closes once the list is full.
TEST_F(CamperSchedTest, AClosePutOffWhileTheEventListFillsRunsOnceTheListIsFull) {
    // Three events on days 1 to 3, each with a first choice from a different camper, so every fill
    // below must end with three rows.
    for (int day = 1; day <= 3; ++day) Request(Event(day, season.etypeSignup, day), c[day], 1);
    const struct {
        const char* handler;
        std::function<void(frmCamperSched*)> fill;
    } cases[] = {
        {"event type", [this](frmCamperSched* w) { ChooseType(w, "Signup"); }},
        {"Show All", [](frmCamperSched* w) { w->swShowAll->SetValue(true); }},
        {"page change", [](frmCamperSched* w) { w->tabCamperSched->SetValue(1); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.handler);
        QPointer<frmCamperSched> w = Open();
        // The names are C strings, and comparing them directly would compare addresses. The first
        // case is itself the first fill, whereas the other two need a type chosen and a full list
        // beforehand.
        if (std::string_view(k.handler) != "event type") {
            ChooseType(w, "Signup");
            ASSERT_EQ(w->lstEvents->RowCount(), 3);
        }
        // A zero timer fires when events are next processed. Nothing does that before the fill
        // starts, so the close can arrive while the fill is yielding. With the window as context,
        // the timer dies with it.
        QTimer::singleShot(0, w, [w] { w->close(); });
        k.fill(w);
        // Checked before the event loop runs again: the fill has returned, and the window must
        // still exist, be visible and hold the full list.
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->lstEvents->RowCount(), 3);
        // Plain event processing leaves deferred deletes alone, so they are sent separately.
        // Several rounds are run because one handled event may post the next.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(CamperSchedTest, NoTypeChosenRunsNoQuery) {
    frmCamperSched* w = Open();
    // Counting starts after the window is open, so the statements that opening needs are not
    // included.
    WatchSql();
    w->UpdateEventList();
    EXPECT_EQ(SqlSince(), 0);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_EQ(ui.WaitCursors(), 0);
}

TEST_F(CamperSchedTest, ADeletedTypeChangesNothing) {
    const qint64 open = Event(0, season.etypeSignup, 1);
    Request(open, c[0], 1);
    frmCamperSched* w = Open();
    ChooseType(w, "Signup");
    ASSERT_EQ(w->lstEvents->RowCount(), 1);
    // The type row goes while the window is open. There are no Trip events, so a fill for Trip
    // would empty the list; the one Signup row left shows that the list was not refilled.
    Exec("DELETE FROM etype WHERE ETypeID=?", {season.etypeTrip});
    ChooseType(w, "Trip");
    EXPECT_EQ(w->lstEvents->RowCount(), 1);
}

// Two campers want the same event and differ by one point, which shows the order of the request
// list, the contents of its cells and the values the window exposes for the chosen event.
TEST_F(CamperSchedTest, RequestListRowsSortedByScore) {
    Exec("UPDATE act SET Abbrev='SWIM' WHERE ActID=?", {season.activity[0]});
    Exec("UPDATE act SET Abbrev='ARCH' WHERE ActID=?", {season.activity[1]});
    // Base 9 and one point per first choice granted by the wizard: scores of 9 and 10.
    EXPECT_TRUE(Data::SetDatabaseParam("CamperScheduleParameters", "2,0,0,0,0,0,0,0,0,0,9,0,0,0,0,1,2025-06-28"));
    const qint64 swim = Event(0, season.etypeSignup, 2);
    const qint64 arch = Event(1, season.etypeSignup, 2);
    Request(swim, c[0], 1);
    // A request for another event, which must still turn up in this camper's summary: "1 SWIM, 2
    // ARCH".
    Request(arch, c[0], 2);
    Request(swim, c[1], 1);
    // This ticket gives c[1] the extra point, 9 + 1 = 10, while c[0] stays at 9. It lies on day 4,
    // so it does not clash with the swim event on day 2.
    const qint64 granted = Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Choice", "AutoSched"},
                                  {Event(2, season.etypeSignup, 4), c[1], 1, 101});
    ASSERT_NE(granted, 0);

    frmCamperSched* w = Open();
    ChooseType(w, "Signup");
    w->lstEvents->SetListIndex(RowOf(w->lstEvents, 0, swim));
    ASSERT_EQ(w->lstRequests->RowCount(), 2);
    // The highest score comes first, compared as a number: as text, "9" would sort above "10".
    EXPECT_EQ(w->lstRequests->Cell(0, 7), "10");
    EXPECT_EQ(w->lstRequests->Cell(1, 7), "9");
    EXPECT_EQ(w->lstRequests->Cell(1, 3).toLongLong(), c[0]);
    EXPECT_EQ(w->lstRequests->Cell(1, 9), People::GetPersonName(c[0]));
    EXPECT_EQ(w->lstRequests->Cell(1, 11), "1 SWIM, 2 ARCH");
    EXPECT_EQ(w->lstRequests->Cell(1, 4).toLongLong(), swim);
    EXPECT_TRUE(w->lstRequests->IsCheckColumn(6));
    EXPECT_FALSE(w->lstRequests->CellCheck(0, 6));
    EXPECT_EQ(w->lstRequests->ListIndex(), -1);
    EXPECT_EQ(w->EventID(), swim);
    EXPECT_EQ(w->MaxCampers(), 12);
    EXPECT_EQ(w->Weights().BaseScore, 9);

    // Second choices join with "Show All".
    w->swShowAllChoices->SetValue(true);
    // The swim event has no second choices, so its list stays at two. The switch shows its effect
    // on the arch event below.
    EXPECT_EQ(w->lstRequests->RowCount(), 2);
    w->swShowAll->SetValue(true);
    // The arch event has a second choice alone, so it needs "Show All" to be listed. The assertion
    // keeps -1 from being passed as a row.
    ASSERT_GE(RowOf(w->lstEvents, 0, arch), 0);
    w->lstEvents->SetListIndex(RowOf(w->lstEvents, 0, arch));
    EXPECT_EQ(w->lstRequests->RowCount(), 1);
}

TEST_F(CamperSchedTest, ScoringParametersNeedAnAdministrator) {
    frmCamperSched* w = Open();
    // No Cancel button: Escape leaves the window as it is.
    driver->pressEscape();
    // Had Escape closed the window, its deletion would happen here. The identity check comes next,
    // before the pointer is used again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmCamperSched::Existing(), w);
    EXPECT_TRUE(w->isVisible());
    w->tabCamperSched->SetValue(1);
    Data::Session.PrivAdmin = false;
    // Announced before the click, because the box opens and is answered while the click is still
    // being handled.
    ui.ExpectBox(1, "You must be a database administrator to adjust these parameters.");
    driver->click("cmdParams");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_NE(top->objectName(), "frmDB");

    Data::Session.PrivAdmin = true;
    driver->click("cmdParams");
    bool opened = false;
    // The settings window must be visible, not merely exist. The refusal above is stricter and
    // accepts no window of that name at all.
    for (QWidget* top : QApplication::topLevelWidgets()) opened |= top->objectName() == "frmDB" && top->isVisible();
    EXPECT_TRUE(opened);
}

// ---- The counts behind the score ----

class ScoredListTest : public CamperSchedTest {
protected:
    // Runs the scoring without the wizard window, in the order it needs: read the event, read the
    // weights, build the list. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    QList<RequestScore::Row> Build(qint64 event, RequestScore::TripPolicy trips, qint64 cutoff) {
        RequestScore::EventInfo info;
        EXPECT_TRUE(RequestScore::ReadEvent(event, info));
        EXPECT_TRUE(info.found);
        CamperScoreParams::Weights w;
        // The third value Read delivers is dropped, as each test passes its own cutoff day to
        // BuildList.
        qint64 ignored = 0;
        CamperScoreParams::Read(CamperScoreParams::Policy::Wizard, w, ignored);
        QList<RequestScore::Row> rows;
        EXPECT_TRUE(RequestScore::BuildList(info, w, {.allChoices = false, .trips = trips, .cutoffDay = cutoff}, rows));
        return rows;
    }
    // The pointer leads into the caller's list and is void once that list is reassigned, so tests
    // must search again after each Build. Null means the camper is not listed.
    static const RequestScore::Row* Find(const QList<RequestScore::Row>& rows, qint64 camper) {
        for (const RequestScore::Row& r : rows)
            if (r.CamperStaffID == camper) return &r;
        return nullptr;
    }
};

TEST_F(ScoredListTest, TripsByCategoryOrActivityFromTheCutoff) {
    const qint64 category = Insert(10041, "category", "CategoryID", {"Name"}, {"Water"});
    // Puts two activities in one category, so a ticket for one counts as a trip for the other.
    Exec("UPDATE act SET CategoryID=? WHERE ActID IN (?,?)", {category, season.activity[0], season.activity[2]});
    const qint64 event = Event(0, season.etypeSignup, 3);
    Request(event, c[0], 1);
    Request(event, c[1], 1);
    Ctkt(NewEvent(2, season.etypeActivity, 1, P(2)), c[0]);  // same category, after the cutoff
    const qint64 own = Ctkt(event, c[0]);                    // its own ticket counts too
    Ctkt(NewEvent(2, season.etypeActivity, 0, P(2)), c[1]);  // before the cutoff
    const qint64 hiddenTicket = Ctkt(event, c[1], 1);

    // The cutoff day itself is included: c[0]'s ticket on day 1 counts with cutoff 1 and makes 2
    // trips with its own. For c[1], day 0 is too early and the other ticket is hidden, which
    // leaves 0.
    QList<RequestScore::Row> rows = Build(event, RequestScore::TripPolicy::VisibleSinceCutoff, 1);
    ASSERT_EQ(rows.size(), 2);
    const RequestScore::Row* r0 = Find(rows, c[0]);
    const RequestScore::Row* r1 = Find(rows, c[1]);
    ASSERT_TRUE(r0 && r1);
    EXPECT_EQ(r0->Trips, 2);
    EXPECT_TRUE(r0->Scheduled);
    EXPECT_EQ(r0->CtktID, own);
    // 100 - 2 x 50 + 100 + 50 + (2025 - 2013) x 1.5
    EXPECT_EQ(r0->Score, 168);
    EXPECT_EQ(r1->Trips, 0);
    EXPECT_FALSE(r1->Scheduled);
    // A hidden ticket is reported by its ID although the camper does not count as scheduled.
    EXPECT_EQ(r1->CtktID, hiddenTicket);

    // Every ticket, hidden or before any cutoff, for the per-event window.
    rows = Build(event, RequestScore::TripPolicy::AllTickets, 1);
    EXPECT_EQ(Find(rows, c[1])->Trips, 2);

    // Without a category only the activity itself counts.
    Exec("UPDATE act SET CategoryID=0 WHERE ActID=?", {season.activity[0]});
    rows = Build(event, RequestScore::TripPolicy::VisibleSinceCutoff, 1);
    // The day 1 ticket is for the other activity and drops out, which leaves the event's own
    // ticket.
    EXPECT_EQ(Find(rows, c[0])->Trips, 1);
}

TEST_F(ScoredListTest, PermissionBonusWhereThePermissionIsHeldOrNoneNeeded) {
    const qint64 climbing = Event(1, season.etypeSignup, 3);  // needs a permission
    const qint64 swim = Event(0, season.etypeSignup, 4);      // needs none
    for (qint64 e : {climbing, swim}) {
        Request(e, c[0], 1);
        Request(e, c[1], 1);
    }
    ASSERT_TRUE(People::AddPermission(c[0], season.activity[1]));
    QList<RequestScore::Row> rows = Build(climbing, RequestScore::TripPolicy::VisibleSinceCutoff, 0);
    ASSERT_EQ(rows.size(), 2);
    // Comparing the two campers cancels the parts of the score they share. A missing permission
    // costs 100 points but does not remove the camper from the list.
    EXPECT_EQ(Find(rows, c[0])->Score - Find(rows, c[1])->Score, 100);
    rows = Build(swim, RequestScore::TripPolicy::VisibleSinceCutoff, 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Find(rows, c[0])->Score, Find(rows, c[1])->Score);
}

TEST_F(ScoredListTest, CampersBusyElsewhereOnlyForOrdinaryTypes) {
    const qint64 ordinary = Event(0, season.etypeSignup, 4);
    const qint64 overlay = Event(1, season.etypeTrip, 4);
    for (qint64 e : {ordinary, overlay}) {
        Request(e, c[0], 1);
        Request(e, c[1], 1);
    }
    // Same day and period as both events. It removes c[1] from the ordinary list, 2 - 1 = 1, while
    // the trip type keeps both campers.
    Ctkt(NewEvent(2, season.etypeActivity, 4, p0), c[1]);
    EXPECT_EQ(Build(ordinary, RequestScore::TripPolicy::VisibleSinceCutoff, 0).size(), 1);
    EXPECT_EQ(Build(overlay, RequestScore::TripPolicy::VisibleSinceCutoff, 0).size(), 2);
}

// Age is taken on the day of the event, not on the first day of camp or today, and the birthday
// itself already counts.
TEST_F(ScoredListTest, UnderAgeCampersLeftOut) {
    const qint64 event = Event(0, season.etypeSignup, 4);  // 2025-07-02
    Exec("UPDATE event SET MinAgeCamper=12 WHERE EventID=?", {event});
    Request(event, c[0], 1);
    Request(event, c[1], 1);
    Request(event, c[2], 1);
    Exec("UPDATE staff SET BirthDate='2013-07-02' WHERE StaffID=?", {c[0]});  // twelve on the day
    Exec("UPDATE staff SET BirthDate='2013-07-03' WHERE StaffID=?", {c[1]});  // twelve the day after
    // A zero date says nothing about age, and such a camper is kept rather than refused.
    Exec("UPDATE staff SET BirthDate='0000-00-00' WHERE StaffID=?", {c[2]});
    const QList<RequestScore::Row> rows = Build(event, RequestScore::TripPolicy::VisibleSinceCutoff, 0);
    EXPECT_TRUE(Find(rows, c[0]));
    EXPECT_FALSE(Find(rows, c[1]));
    EXPECT_TRUE(Find(rows, c[2]));
}

}  // namespace
