// The grid's context menu on the small season: which commands a user may choose on which cell, the commands that
// change the schedule, and the entries that go to a related record's grid.
#include "mainwindow/GridInputFixture.h"

#include "campers/frmCamperSchedEvent.h"
#include "events/Events.h"
#include "eventeditor/frmEvent.h"
#include "mainwindow/GridMenu.h"
#include "people/frmFindStaff.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"
#include "support/CloseMidRun.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class GridMenuTest : public GridInputTest {
protected:
    void TearDown() override {
        Data::Session.PrivUpdate = true;
        GridInputTest::TearDown();
    }
    // The menu of the cell, as a contextual click builds it; nullptr when none is shown.
    std::unique_ptr<QMenu> MenuAt(qint64 day, qint64 row) {
        const QPoint p = CellAt(day, row);
        w->Grid_MouseDown(p.x(), p.y(), true);
        return w->Grid->BuildContextualMenu(p.x(), p.y());
    }
    static QStringList Captions(const QMenu& menu, bool enabledOnly) {
        QStringList captions;
        for (const QAction* a : menu.actions())
            if (!a->isSeparator() && (!enabledOnly || a->isEnabled())) captions << a->text();
        return captions;
    }
    static QAction* Item(const QMenu& menu, const QString& caption) {
        for (QAction* a : menu.actions())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no item " << caption.toStdString() << " in " << Captions(menu, false).join('|').toStdString();
        return nullptr;
    }
    // Chooses the item of the cell's freshly built menu.
    void Choose(qint64 day, qint64 row, const QString& caption) {
        const std::unique_ptr<QMenu> menu = MenuAt(day, row);
        ASSERT_TRUE(menu);
        QAction* a = Item(*menu, caption);
        ASSERT_TRUE(a);
        EXPECT_FALSE(w->Grid->ContextualMenuItemSelected(a));
        Settle();
    }
    qint64 EventCount(qint64 actLoc, qint64 day, qint64 period) {
        return Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND DayOfCamp=? AND PeriodID=?",
                     {actLoc, day, period});
    }
    qint64 ActLocOf(qint64 event) { return Count("SELECT ActLocID FROM event WHERE EventID=?", {event}); }
    qint64 ChainOf(qint64 event) { return Count("SELECT ChainEventID FROM event WHERE EventID=?", {event}); }
    // A copy of the event (same place, type and bunks) moved to another time.
    qint64 CopyTo(qint64 event, qint64 day, qint64 period) {
        const qint64 copy = Events::CopyEvent(event);
        EXPECT_TRUE(Events::SetEventDP(copy, day, period));
        return copy;
    }
    // Bunk 0's first-period event of the day goes, leaving that cell empty in the bunk's and its place's grid.
    void EmptyCell(int day) {
        const qint64 e = season.BunkEvent(0, day, 0);
        Exec("DELETE FROM btkt WHERE EventID=?", {e});
        Exec("DELETE FROM event WHERE EventID=?", {e});
    }
    // Everything findable and every location able to take several events, so the free list holds them all.
    void AllFindable() {
        Exec("UPDATE actloc SET Findable=1");
        Exec("UPDATE loc SET MultipleEvents=1");
    }
};

}  // namespace

// Commands that the matrix does not decide by itself (the continuation pair, the entries after the separator) are
// left out of the comparison.
TEST_F(GridMenuTest, EnablingFollowsPrivilegeDepartmentAndCell) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 own = Events::GetDeptID(event, RecordCode::Event);
    const qint64 other = own == season.dept[0] ? season.dept[1] : season.dept[0];
    EmptyCell(1);
    // A crowded cell: a second event of the bunk at day 3.
    BunkTicket(NewEvent(season.actLoc[3], 3, p0), season.bunk[0]);
    const qint64 actLoc = ActLocOf(event);
    const QString bunkWith = "Schedule with " + Data::Days.BunkWord;

    enum Grid { Bunk, ActLoc, Staff, Camper };
    struct Case {
        const char* name;
        Grid grid;
        qint64 day;
        bool update;
        int dept;  // 0 none, 1 the event's, 2 another
        bool copyMark;
        QStringList enabled;
    };
    const QStringList viewing{"Edit", "Group...", "Report"};
    const QStringList cases_all{"Edit",       "New",           "Group...",   "Report",     "Cut",    "Copy",
                                "Find Event", "Find Activity", "Find Staff", "Unschedule", "Delete", "Hidden"};
    const QList<Case> cases{
        {"admin, one event", Bunk, 2, true, 0, false, cases_all},
        {"no update privilege", Bunk, 2, false, 0, true, viewing},
        {"department of the event",
         Bunk,
         2,
         true,
         1,
         false,
         {"Edit", "Group...", "Report", "Cut", "Copy", "Find Event", "Find Activity", "Find Staff", "Unschedule",
          "Delete", "Hidden"}},
        {"another department",
         Bunk,
         2,
         true,
         2,
         false,
         {"Edit", "Group...", "Report", "Find Event", "Find Activity", "Find Staff"}},
        {"empty cell with a copy mark", Bunk, 1, true, 0, true, {"New", "Paste", "Paste && Continue", "Find Event"}},
        {"crowded cell", Bunk, 3, true, 0, false, {"New", "Find Event"}},
        {"activity-location, admin",
         ActLoc,
         2,
         true,
         0,
         false,
         {"Edit", "New", "Group...", "Report", "Cut", "Copy", "Find Activity", "Find Staff", "Delete", "Hidden",
          "Show Staff", "Show Campers"}},
        {"activity-location of the department",
         ActLoc,
         2,
         true,
         1,
         false,
         {"Edit", "New", "Group...", "Report", "Cut", "Copy", "Find Activity", "Find Staff", "Delete", "Hidden",
          "Show Staff", "Show Campers"}},
        {"activity-location of another department",
         ActLoc,
         2,
         true,
         2,
         true,
         {"Edit", "Group...", "Report", "Paste", "Paste && Continue", "Find Activity", "Find Staff", "Show Staff",
          "Show Campers"}},
        {"activity-location, no update privilege",
         ActLoc,
         2,
         false,
         0,
         false,
         {"Edit", "Group...", "Report", "Show Staff", "Show Campers"}},
        {"staff member, empty cell", Staff, 1, true, 0, false, {"New", "Find Event", bunkWith}},
        {"staff member, another department", Staff, 1, true, 2, false, {"Find Event"}},
        {"camper, empty cell", Camper, 1, true, 0, false, {"Find Event", bunkWith}},
    };

    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.grid) {
            case Bunk:
                Show(RecordCode::Bunk, season.bunk[0]);
                break;
            case ActLoc:
                Show(RecordCode::ActivityLocationView, actLoc);
                break;
            case Staff:
            case Camper:
                ShowPerson(c.grid == Staff ? season.counselor[0] : season.camper[0], c.grid == Camper);
                break;
        }
        Settle();
        Data::Session.PrivUpdate = c.update;
        Data::Session.CurUserDeptID = c.dept == 0 ? 0 : c.dept == 1 ? own : other;
        // The counselor belongs to no department, so "Schedule with" is refused to department users.
        w->TestProbe().CopyEventID = c.copyMark ? event : 0;
        w->TestProbe().CutEventID = 0;
        const std::unique_ptr<QMenu> menu = MenuAt(c.day, 0);
        ASSERT_TRUE(menu);
        QStringList enabled = Captions(*menu, true);
        enabled.removeIf([](const QString& s) { return s.startsWith("Go To") || s.startsWith("Continue"); });
        EXPECT_EQ(enabled, c.enabled);
        // The event-type item stands only where the cell has one event.
        EXPECT_EQ(Captions(*menu, false).contains("Find Activity"), c.day == 2);
    }
    EXPECT_TRUE(open.None());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(GridMenuTest, OutsideTheCellsThereIsNoMenu) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->Grid_MouseDown(5, 5, true);
    EXPECT_FALSE(w->Grid->BuildContextualMenu(5, 5));
}

TEST_F(GridMenuTest, HiddenIsCheckedFromTheCellAndTogglesTheEvent) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {event});
    Data::Display.ShowHidden = true;
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    {
        const std::unique_ptr<QMenu> menu = MenuAt(2, 0);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(Item(*menu, "Hidden")->isChecked());
    }
    Choose(2, 0, "Hidden");
    EXPECT_EQ(Count("SELECT HiddenEvent FROM event WHERE EventID=?", {event}), 0);
}

TEST_F(GridMenuTest, CutThenPasteMovesTheEventAndLeavesACopyMark) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 actLoc = ActLocOf(event);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();

    Choose(2, 0, "Cut");
    EXPECT_EQ(w->TestProbe().CutEventID, event);
    EXPECT_EQ(w->TestProbe().CopyEventID, 0);
    EXPECT_TRUE(w->lblStatus->text().startsWith("Cut Event: ")) << w->lblStatus->text().toStdString();
    EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {event}), 2);  // nothing moves yet

    CountPaints();
    Choose(4, 0, "Paste");
    EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {event}), 4);
    EXPECT_EQ(Count("SELECT PeriodID FROM event WHERE EventID=?", {event}), p0);
    EXPECT_EQ(w->TestProbe().CutEventID, 0);
    EXPECT_EQ(w->TestProbe().CopyEventID, event);
    EXPECT_EQ(w->lblStatus->text(), "");
    EXPECT_GE(paints, 1);
    EXPECT_LT(w->TestProbe().CEvents[4][0], 0);  // the target cell is now crowded

    // The mark stays: each further paste places a copy with the bunk.
    const qint64 there = EventCount(actLoc, 5, p0);
    Choose(5, 0, "Paste");
    Choose(5, 0, "Paste");
    EXPECT_EQ(EventCount(actLoc, 5, p0), there + 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt INNER JOIN event ON btkt.EventID=event.EventID WHERE ActLocID=? AND "
                    "DayOfCamp=5 AND BunkID=?",
                    {actLoc, season.bunk[0]}),
              there + 2);
    EXPECT_EQ(w->TestProbe().CopyEventID, event);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(GridMenuTest, PasteOfAMarkWhoseEventIsGoneClearsTheMark) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 actLoc = ActLocOf(event);
    const qint64 there = EventCount(actLoc, 5, season.activityPeriod[0]);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    for (const char* mark : {"Cut", "Copy"}) {
        SCOPED_TRACE(mark);
        const qint64 victim = CopyTo(event, 2, season.activityPeriod[2]);
        w->TestProbe().CutEventID = QString(mark) == "Cut" ? victim : 0;
        w->TestProbe().CopyEventID = QString(mark) == "Copy" ? victim : 0;
        Exec("DELETE FROM event WHERE EventID=?", {victim});
        Choose(5, 0, "Paste");
        EXPECT_EQ(w->TestProbe().CutEventID, 0);
        EXPECT_EQ(w->TestProbe().CopyEventID, 0);
        EXPECT_EQ(w->lblStatus->text(), "The cut or copied event no longer exists.");
        EXPECT_EQ(EventCount(actLoc, 5, season.activityPeriod[0]), there);
    }
}

// A move the server refuses stores nothing of the paste: a cut event stays where it was with its mark, and a copy
// leaves no event and no ticket behind, in the source's cell or anywhere.
TEST_F(GridMenuTest, APasteWhoseMoveIsRefusedLeavesNothingBehind) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 actLoc = ActLocOf(event);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    const qint64 tickets = Count("SELECT COUNT(*) FROM btkt");
    const qint64 atSource = EventCount(actLoc, 2, p0);
    Exec(
        "CREATE TRIGGER refuse_move BEFORE UPDATE ON event FOR EACH ROW IF NEW.DayOfCamp<>OLD.DayOfCamp THEN SIGNAL "
        "SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    for (const char* mark : {"Cut", "Copy"}) {
        SCOPED_TRACE(mark);
        const bool cut = QString(mark) == "Cut";
        w->TestProbe().CutEventID = cut ? event : 0;
        w->TestProbe().CopyEventID = cut ? 0 : event;
        ScriptedUi ui;
        ui.ExpectBox(1, "Unable to save record");
        Choose(5, 0, "Paste");
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {event}), 2);
        EXPECT_EQ(EventCount(actLoc, 2, p0), atSource);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), tickets);
        EXPECT_EQ(w->TestProbe().CutEventID, cut ? event : 0);
        EXPECT_EQ(w->TestProbe().CopyEventID, cut ? 0 : event);
    }
    Exec("DROP TRIGGER refuse_move");
}

TEST_F(GridMenuTest, PasteIsNotBoundToTheDepartment) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 own = Events::GetDeptID(event, RecordCode::Event);
    const qint64 other = own == season.dept[0] ? season.dept[1] : season.dept[0];
    const qint64 there = EventCount(ActLocOf(event), 5, season.activityPeriod[0]);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    w->TestProbe().CopyEventID = event;
    Data::Session.CurUserDeptID = other;
    Choose(5, 0, "Paste");
    EXPECT_EQ(EventCount(ActLocOf(event), 5, season.activityPeriod[0]), there + 1);
    Data::Session.CurUserDeptID = own;
    Choose(5, 0, "Paste");
    EXPECT_EQ(EventCount(ActLocOf(event), 5, season.activityPeriod[0]), there + 2);
}

// Closed by its close box while a paste copies the event's tickets (the copy yields per ticket): the close waits for
// the paste, which ends with the copy placed and the grid drawn, and the window closes after it.
TEST_F(GridMenuTest, AClosePutOffWhileAPasteCopiesRunsOnceThePasteIsDone) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    for (int i = 0; i < 3; ++i) CamperTicket(event, season.camper[i]);
    const qint64 there = EventCount(ActLocOf(event), 5, season.activityPeriod[0]);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    w->TestProbe().CopyEventID = event;
    const std::unique_ptr<QMenu> menu = MenuAt(5, 0);
    ASSERT_TRUE(menu);
    QAction* paste = Item(*menu, "Paste");
    ASSERT_TRUE(paste);
    QTimer::singleShot(0, w, [this] { w->close(); });
    w->Grid->ContextualMenuItemSelected(paste);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(EventCount(ActLocOf(event), 5, season.activityPeriod[0]), there + 1);
    Settle();
    EXPECT_FALSE(w && w->isVisible());
}

// Closed while Continue All links period after period or Find Activity makes one event per chosen place (a yield
// each): the close waits for the command, which does its whole walk, and the window closes after it.
TEST_F(GridMenuTest, AClosePutOffWhileAWalkingCommandRunsRunsOnceItIsDone) {
    const qint64 a = season.BunkEvent(0, 2, 0);
    const qint64 m = CopyTo(a, 2, season.mealPeriod);
    const qint64 n = CopyTo(a, 2, season.activityPeriod[1]);
    CopyTo(a, 2, season.activityPeriod[2]);
    const qint64 p0 = season.activityPeriod[0];
    AllFindable();
    const qint64 typed =
        Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=2 AND PeriodID=? AND ETypeID=?", {p0, season.etypeActivity});
    ScriptedUi ui;
    const struct {
        const char* item;
        std::function<void()> script;
        std::function<bool()> done;
    } cases[] = {
        {"Continue All", [] {}, [&] { return ChainOf(a) == m && ChainOf(m) == n; }},
        {"Find Activity",
         [&] {
             ui.ExpectModal([](QDialog& d) {
                 d.show();
                 WindowDriver select(&d);
                 for (int row = 0; row < 3; ++row)
                     select.choose("lstSelect", row, row == 0 ? Qt::NoModifier : Qt::ControlModifier);
                 select.click("cmdOK");
                 return QDialog::Accepted;
             });
             ui.ExpectBox(1, "Created 3 Events");
         },
         [&] {
             return Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=2 AND PeriodID=? AND ETypeID=?",
                          {p0, season.etypeActivity}) == typed + 3;
         }},
    };
    GridOpenings open;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        OpenGrid();
        Show(RecordCode::Bunk, season.bunk[0]);
        Settle();
        const std::unique_ptr<QMenu> menu = MenuAt(2, 0);
        ASSERT_TRUE(menu);
        QAction* item = Item(*menu, c.item);
        ASSERT_TRUE(item);
        c.script();
        CloseMidRun close(w);
        w->Grid->ContextualMenuItemSelected(item);
        ASSERT_TRUE(close.StillOpen());
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(GridMenuTest, PasteAndContinueLinksThePreviousPeriodsMatchingEvent) {
    const qint64 p1 = season.activityPeriod[1];
    const qint64 p2 = season.activityPeriod[2];
    const qint64 event = season.BunkEvent(0, 2, 1);
    const qint64 actLoc = ActLocOf(event);
    // The bunk's own later events would match too: only the pasted copies are left to continue into.
    for (const auto& [day, period] : {std::pair{2, 2}, {4, 1}, {4, 2}}) {
        const qint64 e = season.BunkEvent(0, day, period);
        Exec("DELETE FROM btkt WHERE EventID=?", {e});
        Exec("DELETE FROM event WHERE EventID=?", {e});
    }
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();

    Choose(2, 1, "Copy");
    EXPECT_TRUE(w->lblStatus->text().startsWith("Copy Event: "));
    Choose(2, 2, "Paste && Continue");
    const qint64 copy =
        Count("SELECT MAX(EventID) FROM event WHERE ActLocID=? AND DayOfCamp=2 AND PeriodID=?", {actLoc, p2});
    ASSERT_NE(copy, 0);
    EXPECT_EQ(ChainOf(event), copy);

    // Into a cell whose previous period holds no matching event: placed, nothing linked.
    Choose(4, 2, "Paste && Continue");
    const qint64 lone =
        Count("SELECT MAX(EventID) FROM event WHERE ActLocID=? AND DayOfCamp=4 AND PeriodID=?", {actLoc, p2});
    ASSERT_NE(lone, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ChainEventID=?", {lone}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=4 AND ChainEventID<>0"), 0);
    EXPECT_EQ(p1, season.activityPeriod[1]);
}

TEST_F(GridMenuTest, ContinueAllStopsAtAnExistingLink) {
    // day 2: A (first period), M (the meal period), N (second period), P (third period), all matching.
    const qint64 a = season.BunkEvent(0, 2, 0);
    const qint64 m = CopyTo(a, 2, season.mealPeriod);
    const qint64 n = CopyTo(a, 2, season.activityPeriod[1]);
    const qint64 p = CopyTo(a, 2, season.activityPeriod[2]);
    Events::ContinueEvent(m, true);
    ASSERT_EQ(ChainOf(m), n);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    {
        const std::unique_ptr<QMenu> menu = MenuAt(2, 0);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(Item(*menu, "Continues")->isEnabled());
        EXPECT_FALSE(Item(*menu, "Continues")->isChecked());
        EXPECT_TRUE(Item(*menu, "Continue All")->isEnabled());
    }
    Choose(2, 0, "Continue All");
    EXPECT_EQ(ChainOf(a), m);
    EXPECT_EQ(ChainOf(m), n);
    EXPECT_EQ(ChainOf(n), 0);  // the walk ended at the link already in place
    EXPECT_EQ(ChainOf(p), 0);
    {
        const std::unique_ptr<QMenu> menu = MenuAt(2, 0);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(Item(*menu, "Continues")->isChecked());
        EXPECT_FALSE(Item(*menu, "Continue All")->isEnabled());
    }
    // Continues with its check mark on removes the link.
    Choose(2, 0, "Continues");
    EXPECT_EQ(ChainOf(a), 0);
}

TEST_F(GridMenuTest, TheTypeItemCreatesOneEventPerChosenPlaceAndCountsThem) {
    const qint64 p0 = season.activityPeriod[0];
    AllFindable();
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    // On a bunk's grid the cell keeps its one event, since the new events take no bunk.
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const qint64 before =
        Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=2 AND PeriodID=? AND ETypeID=?", {p0, season.etypeActivity});

    const auto pick = [&](QList<int> rows) {
        ui.ExpectModal([rows](QDialog& d) {
            d.show();
            WindowDriver select(&d);
            for (int i = 0; i < rows.size(); ++i)
                select.choose("lstSelect", rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
            select.click("cmdOK");
            return QDialog::Accepted;
        });
    };
    pick({0});
    ui.ExpectBox(1, "Created 1 Event");
    Choose(2, 0, "Find Activity");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Created 1 Event");
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Note);

    pick({0, 1, 2});
    ui.ExpectBox(1, "Created 3 Events");
    Choose(2, 0, "Find Activity");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=2 AND PeriodID=? AND ETypeID=?", {p0, season.etypeActivity}),
        before + 4);
    // No bunk or person comes with them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event LEFT JOIN btkt ON event.EventID=btkt.EventID WHERE DayOfCamp=2 AND "
                    "PeriodID=? AND btkt.BtktID IS NULL AND ActLocID<>?",
                    {p0, season.diningActLoc}),
              4);

    // Cancelled: nothing, no message.
    ui.ExpectModal([](QDialog& d) {
        d.show();
        WindowDriver(&d).click("cmdCancel");
        return QDialog::Rejected;
    });
    Choose(2, 0, "Find Activity");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(GridMenuTest, ADepartmentUsersTypeItemAndFindEventReachEveryDepartmentsPlaces) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 own = Events::GetDeptID(event, RecordCode::Event);
    AllFindable();
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::ActivityLocationView, ActLocOf(event));
    Settle();
    Data::Session.CurUserDeptID = own;
    QStringList chosen;
    ui.ExpectModal([&chosen](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        chosen = select.rows("lstSelect");
        select.click("cmdSelectAll");
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    const qint64 ownPlaces = Count(
        "SELECT COUNT(*) FROM actloc INNER JOIN act ON actloc.ActID=act.ActID WHERE "
        "act.DeptID=?",
        {own});
    ui.ExpectBox(1);
    Choose(2, 0, "Find Activity");
    ASSERT_EQ(ui.Boxes().size(), 1);
    ASSERT_GT(chosen.size(), ownPlaces);
    EXPECT_EQ(ui.Boxes()[0].message, "Created " + QString::number(chosen.size()) + " Events");
    EXPECT_GT(Count("SELECT COUNT(*) FROM event INNER JOIN act ON event.ActID=act.ActID WHERE DayOfCamp=2 AND "
                    "PeriodID=? AND act.DeptID<>? AND event.EventID NOT IN (SELECT EventID FROM btkt) AND "
                    "event.ActLocID<>?",
                    {season.activityPeriod[0], own, season.diningActLoc}),
              0);

    // Find Event on a bunk's grid takes a place of another department too.
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const auto rs = Other()->Run("SELECT Name FROM act WHERE DeptID<>? AND DeptID<>0 ORDER BY Name LIMIT 1", {own});
    ASSERT_TRUE(rs && !rs->AtEnd());
    const QString otherActivity = rs->StringValue(0);
    const qint64 before = Count(
        "SELECT COUNT(*) FROM btkt INNER JOIN event ON btkt.EventID=event.EventID INNER JOIN act ON "
        "event.ActID=act.ActID WHERE btkt.BunkID=? AND act.DeptID<>?",
        {season.bunk[0], own});
    ui.ExpectModal([&otherActivity](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        const QStringList rows = select.rows("lstSelect");
        int row = -1;
        for (int r = 0; r < rows.size() && row < 0; ++r)
            if (rows[r].startsWith(otherActivity + " ")) row = r;
        EXPECT_GE(row, 0) << rows.join('|').toStdString();
        if (row >= 0) select.choose("lstSelect", row);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    Choose(4, 0, "Find Event");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt INNER JOIN event ON btkt.EventID=event.EventID INNER JOIN act ON "
                    "event.ActID=act.ActID WHERE btkt.BunkID=? AND act.DeptID<>?",
                    {season.bunk[0], own}),
              before + 1);
}

TEST_F(GridMenuTest, FindEventOnABunkGridMakesTheBunksEvent) {
    AllFindable();
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const qint64 before = Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[0]});
    ui.ExpectModal([](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        select.choose("lstSelect", 0);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    Choose(1, 0, "Find Event");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[0]}), before + 1);

    // On a staff member's grid it opens the Join Event dialog to find an event for the person.
    ShowPerson(season.counselor[0], false);
    Choose(1, 0, "Find Event");
    ASSERT_EQ(open.joins.size(), 1);
    EXPECT_EQ(open.joins[0].ItemType, GridDialogs::kFindEventForPerson);
    EXPECT_EQ(open.joins[0].RecordID, season.counselor[0]);
    EXPECT_EQ(open.joins[0].DayOfCamp, 1);
    EXPECT_TRUE(open.joins[0].InDeptVisible);
}

TEST_F(GridMenuTest, NewOnAnActivityLocationMakesAnEventAndOnABunkAsksForThePlace) {
    const qint64 p0 = season.activityPeriod[0];
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    const qint64 place = season.actLoc[0];
    Show(RecordCode::ActivityLocationView, place);
    Settle();
    const qint64 before = EventCount(place, 1, p0);
    Choose(1, 0, "New");
    EXPECT_EQ(EventCount(place, 1, p0), before + 1);
    // The new event stands in its cell; no editor opens.
    const qint64 made =
        Count("SELECT MAX(EventID) FROM event WHERE ActLocID=? AND DayOfCamp=1 AND PeriodID=?", {place, p0});
    EXPECT_TRUE(open.None());
    // The cell shows it, or counts it among the place's events there.
    EXPECT_EQ(w->TestProbe().CEvents[1][0], before == 0 ? made : -(before + 1));

    // A bunk's grid: the place already has an event then, so the Join Event dialog offers it.
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    ui.ExpectModal([](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        select.choose("lstSelect", 0);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    Choose(1, 0, "New");
    ASSERT_EQ(open.joins.size(), 1);
    EXPECT_EQ(open.joins[0].ItemType, RecordCode::Bunk);
    EXPECT_NE(open.joins[0].ActLocID, 0);
}

// A new camp: no session has its last day yet (-1). An event made in the grid is drawn all the same.
TEST_F(GridMenuTest, WithoutASessionsLastDayTheGridStillDrawsItsEvents) {
    Data::Days.MaxDay = -1;
    const qint64 p0 = season.activityPeriod[0];
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    const qint64 place = season.actLoc[0];
    Show(RecordCode::ActivityLocationView, place);
    Settle();
    Exec("DELETE FROM event WHERE ActLocID=? AND DayOfCamp=2 AND PeriodID=?", {place, p0});
    w->UpdateGrid();
    Settle();
    const qint64 last = Count("SELECT MAX(EventID) FROM event");
    Choose(2, 0, "New");
    const qint64 made = Count("SELECT MAX(EventID) FROM event");
    ASSERT_GT(made, last);
    EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {made}), 2);
    EXPECT_EQ(w->TestProbe().CEvents.size(), Data::Days.MaxWeek * 7);
    EXPECT_EQ(w->TestProbe().CEvents[2][0], made);
}

// ---- Navigation ----

TEST_F(GridMenuTest, NavigationEntriesFollowTheGridAndTheCell) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    const qint64 actLoc = ActLocOf(event);
    QString place;
    QString staff0;
    {
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs,
                                   "SELECT act.Name AS A, actloc.Name AS L FROM actloc INNER JOIN act ON "
                                   "actloc.ActID=act.ActID WHERE ActLocID=?",
                                   {actLoc}));
        place = Data::MenuAmpersand("Go To " + (rs.StringValue("A") + " " + rs.StringValue("L")).trimmed());
        Data::RowSet person;
        ASSERT_TRUE(Data::DBSelect(person, "SELECT * FROM staff WHERE StaffID=?", {season.counselor[0]}));
        staff0 = "Go To " + People::PersonDisplayName(person);
    }
    // The event of bunk 0 shared with bunk 1: two tickets.
    BunkTicket(event, season.bunk[1]);
    // The counselor of bunk 0 on the event's staff, and a second bunk counselor with a nickname.
    StaffTicket(event, season.counselor[0]);
    const qint64 nick = Row(10002, "staff", "StaffID",
                            "Firstname='Ann', Lastname='Zed', UseNickname=1, Nickname='Annie', StaffType=1, "
                            "Active=1, BunkID=?",
                            {season.bunk[0]});
    // An event with six bunk tickets at day 3.
    const qint64 crowdedEvent = season.BunkEvent(0, 3, 0);
    for (int b = 1; b < 4; ++b) BunkTicket(crowdedEvent, season.bunk[b]);
    BunkTicket(crowdedEvent, season.bunk[1]);
    BunkTicket(crowdedEvent, season.bunk[2]);
    const QString bunk0 = "Go To " + Data::Days.BunkWord + " " + BunkName(0);
    const QString bunk1 = "Go To " + Data::Days.BunkWord + " " + BunkName(1);
    EmptyCell(1);

    GridOpenings open;
    OpenGrid();
    const auto entries = [&](qint64 day) {
        const std::unique_ptr<QMenu> menu = MenuAt(day, 0);
        EXPECT_TRUE(menu);
        QStringList e;
        if (!menu) return e;
        for (const QString& c : Captions(*menu, false))
            if (c.startsWith("Go To")) e << c;
        return e;
    };

    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const QString staffNick = "Go To Annie (Ann Zed)";
    // Staff by last name: the counselor's last name sorts before "Zed".
    EXPECT_EQ(entries(2), (QStringList{place, bunk1, staff0, staffNick}));
    EXPECT_EQ(entries(3).size(), 3);  // six bunks: none of them; the place and the bunk's staff
    EXPECT_EQ(entries(1), (QStringList{staff0, staffNick}));

    Exec("DELETE FROM event WHERE ActLocID=? AND DayOfCamp=1", {actLoc});
    Show(RecordCode::ActivityLocationView, actLoc);
    Settle();
    EXPECT_EQ(entries(2), (QStringList{bunk0, bunk1, staff0}));
    EXPECT_EQ(entries(1), QStringList{});

    ShowPerson(season.camper[0], true);
    EXPECT_EQ(entries(1), QStringList{bunk0});

    // Choosing an entry makes that record's tab current, adding one only when it has none.
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const int tabs = w->tabMain->Buttons().size();
    Choose(2, 0, bunk1);
    EXPECT_EQ(Current()->RecordType(), RecordCode::Bunk);
    EXPECT_EQ(Current()->RecordID(), season.bunk[1]);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[1]);
    EXPECT_EQ(w->tabMain->Buttons().size(), tabs + 1);
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    Choose(2, 0, bunk1);
    EXPECT_EQ(w->tabMain->Buttons().size(), tabs + 1);
    EXPECT_EQ(Current()->RecordID(), season.bunk[1]);
    EXPECT_EQ(nick, Count("SELECT StaffID FROM staff WHERE Nickname='Annie'"));
}

TEST_F(GridMenuTest, AFailedQueryGivesNoMenu) {
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    ui.AnswerAll("", 1);
    Exec("RENAME TABLE btkt TO btkt_gone");
    EXPECT_FALSE(MenuAt(2, 0));
    Exec("RENAME TABLE btkt_gone TO btkt");
    EXPECT_FALSE(ui.Boxes().isEmpty());
}

TEST_F(GridMenuTest, ShowStaffOpensTheirTabsAndNoStaffLeavesNoTabCurrent) {
    const qint64 event = season.BunkEvent(0, 2, 0);
    StaffTicket(event, season.counselor[0]);
    StaffTicket(event, season.specialist[0]);
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::ActivityLocationView, ActLocOf(event));
    Settle();
    Choose(2, 0, "Show Staff");
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->RecordType(), RecordCode::Person);
    EXPECT_EQ(MainWindowTest::Captions().size(), 3);

    Show(RecordCode::ActivityLocationView, ActLocOf(season.BunkEvent(0, 3, 0)));
    Settle();
    Choose(3, 0, "Show Staff");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(w->TestProbe().GridRecordID, 0);
}

// A press that opened a modal window (the activity picker) whose release went to that window: the next press on the
// grid is a press of its own, and the menu of a contextual click acts on the cell clicked then, not on the first.
TEST_F(GridMenuTest, AContextualClickAfterACancelledPickerActsOnItsOwnCell) {
    EmptyCell(4);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    ASSERT_EQ(w->TestProbe().CEvents[4][0], 0);
    bool picked = false;
    ui.ExpectModal([&picked](QDialog& d) {
        picked = true;
        d.show();
        // The picker takes the button's release, as a modal window does, and is cancelled.
        QTest::mouseRelease(&d, Qt::LeftButton);
        WindowDriver(&d).click("cmdCancel");
        return d.result();
    });
    QTest::mousePress(w->Grid, Qt::LeftButton, Qt::NoModifier, CellAt(4, 0));
    ASSERT_TRUE(picked);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 4);

    // A contextual press on another cell, as the toolkit delivers it before it asks for the menu.
    const QPoint other = CellAt(2, 1);
    QMouseEvent press(QEvent::MouseButtonPress, other, w->Grid->mapToGlobal(other), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w->Grid, &press);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 2);
    EXPECT_EQ(w->TestProbe().GridRow, 1);
    const std::unique_ptr<QMenu> menu = w->Grid->BuildContextualMenu(other.x(), other.y());
    ASSERT_TRUE(menu);
    // "Edit" opens the event of the cell clicked last.
    QAction* edit = Item(*menu, "Edit");
    ASSERT_TRUE(edit && edit->isEnabled());
    w->Grid->ContextualMenuItemSelected(edit);
    EXPECT_EQ(open.editors, QList<qint64>{season.BunkEvent(0, 2, 1)});
    QMouseEvent release(QEvent::MouseButtonRelease, other, w->Grid->mapToGlobal(other), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w->Grid, &release);
}

// A double click on an event opens one editor of it: the second press belongs to the double click.
TEST_F(GridMenuTest, ADoubleClickOnAnEventOpensOneEditor) {
    GridOpenings open;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QPoint p = w->Grid->mapTo(w, CellAt(2, 1));
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    Settle();
    EXPECT_EQ(open.editors, QList<qint64>{season.BunkEvent(0, 2, 1)});
}

// "New" on an activity-location's grid makes the event in its cell and opens nothing. An editor opened on it later
// deletes nothing when it closes: whatever was stored from it meanwhile stays with the event.
TEST_F(GridMenuTest, NewOpensNoEditorAndAnEditorOnTheEventKeepsItAndWhatWasStored) {
    frmEvent::InstallOpener();
    frmStaffSelect::InstallOpener();
    frmFindStaff::InstallOpener();
    frmCamperSchedEvent::InstallOpener();
    const auto restore = qScopeGuard([] {
        Events::SetEventEditorOpener({});
        Events::SetPersonPicker({});
        Events::SetStaffFinderOpener({});
        Events::SetCamperRequestsOpener({});
    });
    const qint64 p0 = season.activityPeriod[0];
    OpenGrid();
    const qint64 place = season.actLoc[0];
    Show(RecordCode::ActivityLocationView, place);
    Settle();
    const auto editors = [] {
        QList<frmEvent*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* e = dynamic_cast<frmEvent*>(top); e && e->isVisible()) shown << e;
        return shown;
    };
    // An editor opened as the grid's "Edit" opens one: the window that was not open before.
    const auto edit = [&editors](qint64 event) -> frmEvent* {
        const QList<frmEvent*> before = editors();
        Events::EditEvent(event);
        for (frmEvent* e : editors())
            if (!before.contains(e)) return e;
        return nullptr;
    };

    struct Step {
        frmEvent* editor;
        qint64 event;
        ScriptedUi& ui;
    };
    struct Case {
        const char* what;
        // Works from the editor and answers the value the query below then reads of the event's rows.
        std::function<QString(Step&)> act;
        const char* stored;
    };
    const auto group = [](const Step& s) { return QString::number(s.editor->TestProbe().GroupID); };
    const auto click = [](const Step& s, const char* button, frmEvent::Page page) {
        s.editor->tabEvent->SetValue(page);
        WindowDriver(s.editor).click(button);
    };
    const char* groupOf = "SELECT GroupID FROM event WHERE EventID=?";
    const Case cases[] = {
        {"nothing done, then Cancel", [](Step&) { return QString("1"); }, "SELECT COUNT(*) FROM event WHERE EventID=?"},
        {"nothing done, then the close box",
         [](Step& s) {
             s.editor->close();
             return QString("1");
         },
         "SELECT COUNT(*) FROM event WHERE EventID=?"},
        {"New Group, then OK Events",
         [&](Step& s) {
             click(s, "cmdNewGroup", frmEvent::PageGroup);
             const QString made = group(s);
             click(s, "cmdOKGroup", frmEvent::PageGroup);
             return made;
         },
         groupOf},
        {"Auto Group, then OK Events",
         [&](Step& s) {
             click(s, "cmdAutoGroup", frmEvent::PageGroup);
             const QString made = group(s);
             click(s, "cmdOKGroup", frmEvent::PageGroup);
             return made;
         },
         groupOf},
        {"New Group, then Cancel",
         [&](Step& s) {
             click(s, "cmdNewGroup", frmEvent::PageGroup);
             return group(s);
         },
         groupOf},
        {"Regroup, then Cancel",
         [&](Step& s) {
             click(s, "cmdNewGroup", frmEvent::PageGroup);
             const QString first = group(s);
             WindowDriver(s.editor).choose("lstGroup", 0);
             click(s, "cmdRegroup", frmEvent::PageGroup);
             EXPECT_NE(group(s), first);
             return group(s);
         },
         groupOf},
        {"Ungroup, then Cancel",
         [&](Step& s) {
             click(s, "cmdNewGroup", frmEvent::PageGroup);
             WindowDriver(s.editor).choose("lstGroup", 0);
             click(s, "cmdUngroup", frmEvent::PageGroup);
             return QString("0");
         },
         groupOf},
        {"Auto Group, then Cancel",
         [&](Step& s) {
             click(s, "cmdAutoGroup", frmEvent::PageGroup);
             return group(s);
         },
         groupOf},
        {"a second editor stores the event hidden, then Cancel in the first",
         [&](Step& s) {
             frmEvent* second = edit(s.event);
             EXPECT_TRUE(second);
             if (!second) return QString();
             second->tabEvent->SetValue(frmEvent::PageEvent);
             WindowDriver(second).check("chHidden");
             WindowDriver(second).click("cmdOK");
             Settle();
             return QString("1");
         },
         "SELECT HiddenEvent FROM event WHERE EventID=?"},
        {"the staff finder stores a ticket, then Cancel",
         [&](Step& s) {
             click(s, "cmdFindStaff", frmEvent::PageStaff);
             frmFindStaff* finder = frmFindStaff::Existing();
             EXPECT_TRUE(finder);
             if (!finder) return QString();
             WindowDriver find(finder);
             find.type("txtMinSkillLevel", "0");
             find.check("chInterest", false);
             EXPECT_GT(finder->lstStaff->RowCount(), 0);
             find.choose("lstStaff", 0);
             // Whoever is chosen is scheduled.
             s.ui.AnswerAll("", Util5::Button::First);
             find.click("cmdOK");
             Settle();
             return QString("1");
         },
         "SELECT COUNT(*) FROM stkt WHERE EventID=?"},
        {"an extra staff member reported, then Cancel",
         [&](Step& s) {
             s.ui.ExpectModal([](QDialog& d) {
                 d.show();
                 WindowDriver picker(&d);
                 picker.control<ListBox>("lstStaff")->topLevelItem(0)->setSelected(true);
                 picker.click("cmdOK");
                 return d.result();
             });
             click(s, "cmdExtraStaff", frmEvent::PageStaff);
             return QString("1");
         },
         "SELECT COUNT(*) FROM missingperson WHERE EventID=? AND Extra=1"},
        {"a camper's request for the event listed in its requests window, then Cancel",
         [&](Step& s) {
             Row(10039, "request", "RequestID", "EventID=?, CamperStaffID=?, Choice=1", {s.event, season.camper[0]});
             click(s, "cmdRequests", frmEvent::PageCampers);
             return QString("1");
         },
         "SELECT COUNT(*) FROM request WHERE EventID=?"},
        {"Replicate, which closes the editor",
         [&](Step& s) {
             s.editor->cmdReplicateWeekly_Action();
             return QString::number(Data::Days.MaxWeek);
         },
         "SELECT COUNT(*) FROM event WHERE EventID>?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        const qint64 before = EventCount(place, 1, p0);
        const qint64 last = Count("SELECT MAX(EventID) FROM event");
        Choose(1, 0, "New");
        ASSERT_EQ(EventCount(place, 1, p0), before + 1);
        const qint64 event = Count("SELECT MAX(EventID) FROM event");
        ASSERT_GT(event, last);
        EXPECT_TRUE(editors().isEmpty());
        EXPECT_TRUE(ui.Boxes().isEmpty());

        // An editor opened on the event as "Edit" opens one; were one left open by "New", every path must keep the
        // event from that one too.
        const QList<frmEvent*> left = editors();
        Step step{left.isEmpty() ? edit(event) : left.first(), event, ui};
        ASSERT_TRUE(step.editor);
        const QPointer<frmEvent> first(step.editor);
        const QString expected = c.act(step);
        if (first && first->isVisible()) WindowDriver(first).click("cmdCancel");
        Settle();
        EXPECT_TRUE(editors().isEmpty());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 1);
        EXPECT_EQ(QString::number(Count(c.stored, {event})), expected);
    }
}

// The free places are listed when the selection opens; another user's event that takes the picked one before the
// pick is stored is found when the event is made: none is made there, and the user is told.
// Two places of one location that takes one event at a time, both picked: the run's own event at the first does not
// count as another user's at the second; both are made, as the list offered them.
TEST_F(GridMenuTest, TheTypeItemsOwnEventDoesNotTakeTheNextPlaceOfItsLocation) {
    const qint64 p0 = season.activityPeriod[0];
    Exec("UPDATE actloc SET Findable=0");
    Exec("UPDATE loc SET MultipleEvents=0");
    Exec("UPDATE actloc SET Findable=1 WHERE ActLocID IN (?, ?)", {season.actLoc[0], season.actLoc[1]});
    Exec("UPDATE actloc SET LocID=? WHERE ActLocID=?",
         {Count("SELECT LocID FROM actloc WHERE ActLocID=?", {season.actLoc[0]}), season.actLoc[1]});
    // Their location is free at that time; the bunk's cell keeps its event elsewhere.
    Exec("UPDATE event SET ActLocID=? WHERE ActLocID IN (?, ?) AND DayOfCamp=2 AND PeriodID=?",
         {season.actLoc[2], season.actLoc[0], season.actLoc[1], p0});
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    int listed = 0;
    ui.ExpectModal([&listed](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        listed = int(select.rows("lstSelect").size());
        for (int i = 0; i < listed; ++i) select.choose("lstSelect", i, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    ui.AnswerAll("", 1);
    Choose(2, 0, "Find Activity");
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(ui.Messages(), QStringList{"Created 2 Events"});
    EXPECT_EQ(EventCount(season.actLoc[0], 2, p0), 1);
    EXPECT_EQ(EventCount(season.actLoc[1], 2, p0), 1);
}

TEST_F(GridMenuTest, APlaceTakenWhileTheFreePlacesAreListedGetsNoEvent) {
    Exec("UPDATE actloc SET Findable=1");
    Exec("UPDATE loc SET MultipleEvents=0");
    const qint64 p0 = season.activityPeriod[0];
    // Their event, on a day of its own until they put it at the picked place.
    const qint64 their = NewEvent(season.actLoc[0], 6, season.activityPeriod[2]);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const qint64 tickets = Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[0]});
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    qint64 picked = 0;
    ui.ExpectModal([&](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        const QStringList rows = select.rows("lstSelect");
        EXPECT_FALSE(rows.isEmpty());
        if (rows.isEmpty()) return QDialog::Rejected;
        const auto rs = Other()->Run(
            "SELECT actloc.ActLocID FROM actloc INNER JOIN act ON actloc.ActID=act.ActID WHERE "
            "Concat(act.Name, ' ', actloc.Name)=?",
            {rows[0]});
        EXPECT_TRUE(rs && !rs->AtEnd());
        if (rs && !rs->AtEnd()) picked = rs->IntegerValue(0);
        Other()->Run(
            "UPDATE event SET ActLocID=?, ActID=(SELECT ActID FROM actloc WHERE ActLocID=?), DayOfCamp=1, PeriodID=?, "
            "Seq=Seq+1 WHERE EventID=?",
            {picked, picked, p0, their});
        select.choose("lstSelect", 0);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    ui.ExpectBox(1);
    Choose(1, 0, "Find Event");
    ASSERT_GT(picked, 0);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, Events::NoLongerFree(picked, 1, p0));
    EXPECT_TRUE(ui.Boxes()[0].message.contains(" is no longer free at ")) << ui.Boxes()[0].message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {season.bunk[0]}), tickets);
    EXPECT_TRUE(open.None());
}

// The type item on two free places of locations of their own; another user's event takes the first one while the
// free places are listed. The taken place gets no event and is told; the count says what was made: one event.
TEST_F(GridMenuTest, TheTypeItemCountsNoEventForAPlaceTakenWhileTheFreePlacesAreListed) {
    Exec("UPDATE actloc SET Findable=1");
    Exec("UPDATE loc SET MultipleEvents=0");
    const qint64 p0 = season.activityPeriod[0];
    // Day 2's first period: the places of bunks 1 to 3 free, bunk 0's cell keeps its event.
    for (int b = 1; b < 4; ++b) {
        const qint64 e = season.BunkEvent(b, 2, 0);
        Exec("DELETE FROM btkt WHERE EventID=?", {e});
        Exec("DELETE FROM event WHERE EventID=?", {e});
    }
    const qint64 their = NewEvent(season.actLoc[0], 6, season.activityPeriod[2]);
    GridOpenings open;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    const auto typed = [this, p0] {
        return Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=2 AND PeriodID=? AND ETypeID=?",
                     {p0, season.etypeActivity});
    };
    const qint64 before = typed();
    QList<qint64> picked;
    ui.ExpectModal([&](QDialog& d) {
        d.show();
        WindowDriver select(&d);
        const QStringList rows = select.rows("lstSelect");
        EXPECT_GE(rows.size(), 2);
        if (rows.size() < 2) return QDialog::Rejected;
        for (int r = 0; r < 2; ++r) {
            const auto rs = Other()->Run(
                "SELECT actloc.ActLocID FROM actloc INNER JOIN act ON actloc.ActID=act.ActID WHERE "
                "Concat(act.Name, ' ', actloc.Name)=?",
                {rows[r]});
            EXPECT_TRUE(rs && !rs->AtEnd());
            if (rs && !rs->AtEnd()) picked << rs->IntegerValue(0);
        }
        if (picked.size() == 2)
            Other()->Run(
                "UPDATE event SET ActLocID=?, ActID=(SELECT ActID FROM actloc WHERE ActLocID=?), DayOfCamp=2, "
                "PeriodID=?, Seq=Seq+1 WHERE EventID=?",
                {picked[0], picked[0], p0, their});
        select.choose("lstSelect", 0);
        select.choose("lstSelect", 1, Qt::ControlModifier);
        select.click("cmdOK");
        return QDialog::Accepted;
    });
    ui.ExpectBox(1);
    ui.ExpectBox(1);
    Choose(2, 0, "Find Activity");
    ASSERT_EQ(picked.size(), 2);
    ASSERT_EQ(ui.Boxes().size(), 2) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(ui.Boxes()[0].message, Events::NoLongerFree(picked[0], 2, p0));
    EXPECT_EQ(ui.Boxes()[1].message, "Created 1 Event");
    EXPECT_EQ(EventCount(picked[0], 2, p0), 1);  // theirs alone
    EXPECT_EQ(EventCount(picked[1], 2, p0), 1);
    // Theirs had the type already; the run added one.
    EXPECT_EQ(typed(), before + 2);
    EXPECT_TRUE(open.None());
}
