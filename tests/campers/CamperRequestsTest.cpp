// The camper requests view: one camper's requests in calendar order, the scheduled ones bold, the share of
// each choice that is scheduled, refreshing on activation and closing itself after two minutes.
#include "events/EventsFixture.h"
#include "options/Globals.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/frmCamperRequests.h"
#include "eventeditor/frmEvent.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

// Builds requests and tickets straight in the season's database, opens the view for a camper and
// checks its rows, fonts, labels and window behaviour. The helper that makes a request returns the
// new event's ID, which the tests compare with row tags and with the events open in editors. The
// view shows what it last read, so a test that changes the tables afterwards must call its update
// or send an activation before checking it again.
class CamperRequestsTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Without a season the IDs used below do not exist, so a skipped or failed base setup ends
        // here.
        if (IsSkipped() || HasFatalFailure()) return;
        // The double-click test needs this: it expects a real event editor window to appear.
        frmEvent::InstallOpener();
        // Fixed names let the tests spell out cell texts. The index matches the activity number
        // given to the request helper, so 2 shows as Archery and 3 as Canoe.
        Exec("UPDATE act SET Name='Swim' WHERE ActID=?", {season.activity[0]});
        Exec("UPDATE act SET Name='Climbing' WHERE ActID=?", {season.activity[1]});
        Exec("UPDATE act SET Name='Archery' WHERE ActID=?", {season.activity[2]});
        Exec("UPDATE act SET Name='Canoe' WHERE ActID=?", {season.activity[3]});
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        // Closed windows may only be queued for deletion, and no event loop runs here to delete
        // them. Flushing the queue now destroys them before the base class tears down the season.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventsTest::TearDown();
    }
    // A request of the camper on a new event; the ticket: 0 none, 1 visible, 2 hidden.
    qint64 Request(qint64 camper, int actLoc, qint64 etype, int day, qint64 period, int choice, int ticket) {
        const qint64 e = NewEvent(actLoc, etype, day, period);
        Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {e, camper, choice});
        // The last argument is the ticket's hidden flag, so kind 2 stores a hidden ticket and kind
        // 1 a visible one.
        if (ticket > 0) Ctkt(e, camper, ticket == 2 ? 1 : 0);
        return e;
    }
    frmCamperRequests* Open(qint64 camper) { return frmCamperRequests::ShowFor(camper); }
    static bool Bold(const ListBox* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // The two flags differ only when the three cells disagree, which fails the test instead of
        // passing a half-bold row as either.
        bool all = true;
        bool any = false;
        for (int c = 0; c < 3; ++c) {
            all &= item->font(c).bold();
            any |= item->font(c).bold();
        }
        EXPECT_EQ(all, any) << "row " << row << " is bold in some cells only";
        return all;
    }
    QString PeriodName(qint64 period) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT Name FROM period WHERE PeriodID=?", {period}));
        return rs.StringValue("Name");
    }

    ScriptedUi ui;
};

TEST_F(CamperRequestsTest, CalendarOrderBoldRowsAndShares) {
    const qint64 c = season.camper[0];
    const qint64 signup = season.etypeSignup;
    // Listed by day, period order and choice: (row, scheduled?)
    const qint64 noType = Request(c, 2, 0, 1, P(0), 1, 1);
    // A hidden ticket counts as scheduled too: this row is expected bold, tagged with its event
    // and included in the first-choice share.
    const qint64 hiddenTicket = Request(c, 1, signup, 1, P(2), 1, 2);
    const qint64 second = Request(c, 0, signup, 2, P(0), 2, 1);
    Request(c, 3, signup, 2, P(0), 3, 0);
    Request(c, 0, signup, 3, P(0), 2, 0);
    const qint64 third = Request(c, 1, signup, 3, P(2), 3, 1);
    Request(c, 0, signup, 4, P(0), 3, 0);
    const qint64 fourth = Request(c, 2, signup, 4, P(2), 4, 1);
    // This scheduled request would make a ninth row if the list were not limited to the camper.
    Request(season.camper[1], 0, signup, 1, P(0), 1, 1);  // somebody else's

    frmCamperRequests* w = Open(c);
    EXPECT_EQ(w->windowTitle(), "Camper Requests");
    EXPECT_EQ(w->lblHeader->text(), "Camper1 Bunk1");
    const ListBox* list = w->lstRequests;
    ASSERT_EQ(list->RowCount(), 8);
    // A row's tag is its event's ID when the request is scheduled and 0 when it is not, so the
    // same list also tells which rows must be bold.
    const QList<qint64> tags{noType, hiddenTicket, second, 0, 0, third, 0, fourth};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(list->RowTag(r).toLongLong(), tags[r]) << "row " << r;
        EXPECT_EQ(Bold(list, r), tags[r] != 0) << "row " << r;
    }
    EXPECT_EQ(list->Cell(0, 0), Events::DayPeriodInfo(1, 0, PeriodName(P(0))));
    EXPECT_EQ(list->Cell(1, 0), Events::DayPeriodInfo(1, 0, PeriodName(P(2))));
    EXPECT_EQ(list->Cell(0, 1), "Archery");  // no event type: the activity alone
    EXPECT_EQ(list->Cell(1, 1), "Climbing Signup");
    EXPECT_EQ(list->Cell(3, 1), "Canoe Signup");
    EXPECT_EQ(list->Cell(3, 2), "3");
    EXPECT_EQ(list->Cell(7, 2), "4");
    // First choices: 2 of 2 scheduled. Second: 1 of 2. Third: 1 of 3, shown as 33%. The scheduled
    // fourth choice adds no entry.
    EXPECT_EQ(w->lblInfo->text(), "1: 100%      2: 50%      3: 33%");
}

TEST_F(CamperRequestsTest, SummaryLine) {
    struct Case {
        const char* name;
        QList<std::pair<int, int>> requests;  // choice, ticket
        const char* summary;
    };
    // A choice nobody requested is left out of the line, while one requested but unscheduled shows
    // 0%. In the last case 2 of 3 is 66.67, shown as 67%.
    const QList<Case> cases{
        {"first and third choices only", {{1, 1}, {3, 0}}, "1: 100%      3: 0%"},
        {"choices above three are not counted", {{4, 1}, {5, 0}}, ""},
        {"two of three rounds up", {{1, 1}, {1, 1}, {1, 0}}, "1: 67%"},
    };
    int camper = 0;
    for (const Case& k : cases) {
        // A camper of its own for each case keeps earlier requests out of the counts.
        const qint64 c = season.camper[camper++];
        int day = 0;
        for (const auto& [choice, ticket] : k.requests) Request(c, 0, season.etypeSignup, day++, P(0), choice, ticket);
        frmCamperRequests* w = Open(c);
        EXPECT_EQ(w->lstRequests->RowCount(), k.requests.size()) << k.name;
        EXPECT_EQ(w->lblInfo->text(), k.summary) << k.name;
    }
}

TEST_F(CamperRequestsTest, NoCamperQueriesNothingAndNoRowsKeepTheTexts) {
    // Constructed directly rather than through ShowFor, so no camper has been set when the list is
    // updated.
    auto* w = new frmCamperRequests();
    WatchSql();
    w->UpdateList();
    EXPECT_EQ(SqlSince(), 0);
    EXPECT_EQ(w->lstRequests->RowCount(), 0);
    EXPECT_EQ(w->lblHeader->text(), "");

    w->close();

    const qint64 c = season.camper[2];
    Request(c, 0, season.etypeSignup, 1, P(0), 1, 0);
    auto* v = frmCamperRequests::ShowFor(c);
    ASSERT_EQ(v->lstRequests->RowCount(), 1);
    Exec("DELETE FROM request WHERE CamperStaffID=?", {c});
    v->UpdateList();
    EXPECT_EQ(v->lstRequests->RowCount(), 0);
    EXPECT_EQ(v->lblHeader->text(), "Camper3 Bunk1");
    // With no rows left the update empties the list but leaves both labels as the previous read
    // set them.
    EXPECT_EQ(v->lblInfo->text(), "1: 0%");
    v->close();
}

TEST_F(CamperRequestsTest, ActivationRereadsAndDoubleClickEditsScheduledEvents) {
    const qint64 c = season.camper[0];
    const qint64 planned = Request(c, 0, season.etypeSignup, 1, P(0), 1, 1);
    const qint64 open = Request(c, 1, season.etypeSignup, 2, P(0), 2, 0);
    frmCamperRequests* w = Open(c);
    EXPECT_EQ(w->lblInfo->text(), "1: 100%      2: 0%");

    // The ticket is added behind the open window, so row 1 can turn bold only if the activation
    // reads the tables again.
    Ctkt(open, c);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_TRUE(Bold(w->lstRequests, 1));
    EXPECT_EQ(w->lblInfo->text(), "1: 100%      2: 100%");

    // Collects the event IDs of the visible editors, so an empty list means the double-click
    // opened nothing.
    const auto editors = [] {
        QList<qint64> events;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* e = dynamic_cast<frmEvent*>(t); e && e->isVisible()) events << e->TestProbe().EventID;
        return events;
    };
    // No row selected: the double-click must do nothing.
    w->lstRequests->SetListIndex(-1);
    w->lstRequests_DoubleClick();
    EXPECT_TRUE(editors().isEmpty());
    // Taking the ticket away and activating again makes row 1 an unscheduled request, which must
    // not open an editor.
    Exec("DELETE FROM ctkt WHERE EventID=?", {open});
    QApplication::sendEvent(w, &activate);
    w->lstRequests->SetListIndex(1);
    w->lstRequests_DoubleClick();
    EXPECT_TRUE(editors().isEmpty());
    w->lstRequests->SetListIndex(0);
    w->lstRequests_DoubleClick();
    EXPECT_EQ(editors(), QList<qint64>{planned});
}

TEST_F(CamperRequestsTest, ClosesItselfAfterTwoMinutesAndRemembersWhere) {
    Request(season.camper[0], 0, season.etypeSignup, 1, P(0), 1, 0);
    frmCamperRequests* w = Open(season.camper[0]);
    EXPECT_TRUE(w->Timer1->isSingleShot());
    EXPECT_EQ(w->Timer1->interval(), 120000);
    EXPECT_TRUE(w->Timer1->isActive());
    w->resize(500, 430);
    // Cleared first, so the values checked below can only come from this window's closing.
    Globals::Geo[59] = {};
    const QPointer<frmCamperRequests> guard(w);
    // Runs the timer's handler directly instead of waiting the 120000 ms. The guarded pointer
    // turns null once the window is really deleted, which needs the flush that follows.
    w->Timer1_Action();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(Globals::Geo[59].FormName, "frmCamperRequests");
    EXPECT_EQ(Globals::Geo[59].Width, 500);

    // The next view opens where the last one closed.
    frmCamperRequests* next = Open(season.camper[0]);
    EXPECT_EQ(next->size(), QSize(500, 430));
}

TEST_F(CamperRequestsTest, HelpBox) {
    frmCamperRequests* w = Open(season.camper[0]);
    WindowDriver driver(w);
    ui.ExpectBox(1);
    driver.click("cmdHelp");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(ui.Boxes()[0].message, "This screen shows all camper's requests.");
    EXPECT_EQ(ui.Boxes()[0].explanation,
              "Entries in bold are scheduled.  Double-click a bold entry to edit the event.\n"
              "Bottom of screen shows ratio of choices that are scheduled.");
    driver.click("cmdClose");
    // Deletes the closed window first, since the loop below would also find one that is merely
    // hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_NE(t->objectName(), "frmCamperRequests");
}

}  // namespace
