/*
 * Drives tab buttons as they stand on a real strip in a shown window, and checks their width,
 * painting, mouse handling, menus, renaming and drag-and-drop. The fixture records the strip's
 * signals as text lines in the order they arrive, so a test compares one list and fails on a
 * missing, extra or misplaced signal. Painting is judged by single pixels grabbed from the window,
 * and the row by its captions, positions and group numbers. Display options, the debug switch and
 * the move flag are program-wide state, so the setup gives them known values before a strip is
 * built.
 */
#include "platform/QuitClose.h"
#include "controls/TabButton.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "controls/TabStrip.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "platform/Canvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <initializer_list>
#include <memory>

namespace {

// Stands for the bare window as well as the fill of a current plain tab, because the setup paints
// the host white.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kGroupFill = 0xBBFFAA;

// Tabs on the main window's strip (850 wide) over a white window.
class TabTest : public ::testing::Test {
protected:
    // The options are set before the strip exists because a tab takes its width, close box
    // included, at the moment its caption is set. Signals are connected last, and the lambdas
    // write to the fixture's own list, which the helper that adds tabs clears again.
    void SetUp() override {
        Data::Display.TabsShowClose = true;
        Data::Session.ShowDebugInfo = false;
        Data::Display.DarkModeSystem = false;
        Data::Display.DarkMode = false;
        Globals::TabMoveInProgress = false;
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        host.resize(850, 24);
        strip = new TabStrip(&host);
        strip->setGeometry(0, 0, 850, 24);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QObject::connect(strip, &TabStrip::Action,
                         [this](TabButton* t) { events << QStringLiteral("Action ") + t->ButtonCaption(); });
        QObject::connect(strip, &TabStrip::NoCurrentTab, [this] { events << QStringLiteral("NoCurrentTab"); });
        QObject::connect(strip, &TabStrip::TabRemoved, [this] { events << QStringLiteral("TabRemoved"); });
        QObject::connect(strip, &TabStrip::SearchChanged, [this](TabButton* t, bool on) {
            events << QStringLiteral("SearchChanged %1 %2").arg(t->ButtonCaption()).arg(on);
        });
    }
    // The options outlive the fixture, so they are put back here. Closed tabs are deleted through
    // posted events; sending those now destroys the tabs while their strip and window still exist.
    void TearDown() override {
        Data::Display.TabsShowClose = true;
        Data::Display.DarkModeSystem = true;
        Data::Display.DarkMode = false;
        Globals::TabMoveInProgress = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tabs "T1", "T2", ... with the given widths, laid out; the last is current and events start empty.
    QList<TabButton*> Tabs(std::initializer_list<int> widths) {
        // Each tab is resized after it is added, since its caption has just given it a width of
        // its own. The strip then has to be laid out again, or the x positions would still follow
        // the caption widths. With widths 60, 60, 60 the tabs stand at 0, 60 and 120.
        QList<TabButton*> tabs;
        for (int w : widths) {
            TabButton* t = strip->AddTab(QStringLiteral("T%1").arg(tabs.size() + 1));
            t->resize(w, 24);
            tabs << t;
        }
        strip->Redraw();
        events.clear();
        return tabs;
    }
    QStringList Captions() const {
        QStringList captions;
        for (const TabButton* t : strip->Buttons()) captions << t->ButtonCaption();
        return captions;
    }
    // A pixel of a tab, from the window as it shows.
    QRgb Pixel(const TabButton* t, int x, int y) { return host.grab().toImage().pixel(t->x() + x, y) & 0xFFFFFF; }
    // A press on the tab's canvas, then the release at (x, y).
    static void PressRelease(TabButton* t, int x, int y) {
        // The press point is clear of the close box even on a tab 60 wide, where the box starts at
        // x = 43 (60 - 17), so the release point alone decides the outcome.
        QTest::mousePress(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
        QTest::mouseRelease(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    static QStringList Items(const QMenu& menu) {
        // Each item reads "text|tag", with "|x" added when it is checked, so one list comparison
        // covers wording, command, order and check mark.
        QStringList items;
        for (const QAction* a : menu.actions())
            items << a->text() + QLatin1Char('|') + Canvas::Tag(a) +
                         (a->isChecked() ? QStringLiteral("|x") : QString());
        return items;
    }
    static QAction* Item(const QMenu& menu, const QString& tag) {
        for (QAction* a : menu.actions())
            if (Canvas::Tag(a) == tag) return a;
        // A missing tag is recorded as a test failure and the caller gets null, so the message
        // names the tag that was looked for.
        ADD_FAILURE() << "no item " << tag.toStdString();
        return nullptr;
    }
    // Chooses the item tagged tag from t's menu.
    static void Choose(TabButton* t, const QString& tag) {
        // The menu owns its actions, so it has to stay alive until the chosen one has been
        // handled. The point (5, 5) lies on a tab of any width used here.
        std::unique_ptr<QMenu> menu = t->cvTab->BuildContextualMenu(5, 5);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(t->cvTab->ContextualMenuItemSelected(Item(*menu, tag)));
    }
    // t as the dragged tab, dropped on target.
    void Drop(TabButton* t, TabButton* target) {
        // Sets by hand the three things a held press leaves behind when its drag starts: the
        // strip's move button, the tab's moving state and the program-wide flag. This tests the
        // drop without running a drag.
        strip->SetMoveButton(t);
        t->SetMoving(true);
        Globals::TabMoveInProgress = true;
        target->DropHere();
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Owns the strip as its child widget, so the strip pointer below is never deleted by a test.
    QWidget host;
    TabStrip* strip = nullptr;
    QStringList events;
};

// ---- State ----

TEST_F(TabTest, CaptionSetsTheWidth) {
    // The width is the text, taken as at least 30, plus 10, plus 20 more for a close box, with the
    // fraction cut off. So 57.6 gives 67 (not 68) and 87 with the box, while 30.99 with the box
    // gives 60.99 and so 60.
    struct Case {
        qreal text;
        bool close;
        qint64 width;
    };
    for (const Case c : {Case{25.0, false, 40}, Case{25.0, true, 60}, Case{57.6, false, 67}, Case{57.6, true, 87},
                         Case{0, false, 40}, Case{29.99, false, 40}, Case{30.01, false, 40}, Case{30.99, true, 60}})
        EXPECT_EQ(TabButton::WidthForCaption(c.text, c.close), c.width) << c.text << " " << c.close;

    const QString caption = QStringLiteral("Activity Location Seven");
    const qreal text = QFontMetricsF(QFont()).horizontalAdvance(caption);
    // Guards the checks below: a text shorter than the minimum would get the minimum width, and
    // the sums with 30 and 10 would not hold.
    ASSERT_GT(text, 40);
    TabButton* t = strip->AddTab(caption);
    // The close box is on, hence 10 + 20 over the text. The tolerance of 1 covers the fraction
    // that is cut off.
    EXPECT_NEAR(t->width(), text + 30, 1);
    EXPECT_EQ(t->cvTab->width(), t->width());
    EXPECT_EQ(strip->AddTab(QString())->width(), 60);

    // The width is fixed when the caption is set; the same caption again measures anew and lays the row out.
    Data::Display.TabsShowClose = false;
    EXPECT_EQ(strip->Buttons()[1]->width(), 60);
    // A deliberately odd order value. If setting the caption lays the row out, the first tab is
    // numbered 100 again, which is how the test sees that the layout ran.
    t->SetDisplayOrder(500);
    t->SetButtonCaption(caption);
    EXPECT_EQ(t->DisplayOrder(), 100);
    EXPECT_NEAR(t->width(), text + 10, 1);
    EXPECT_EQ(t->ButtonCaption(), caption);
}

TEST_F(TabTest, ANewTabTurnedIntoAGroupKeepsTheClassDefaults) {
    Tabs({60});
    // x = 700 is far right of the single 60 wide tab, so this is the menu of the strip's empty
    // part and not that of a tab.
    std::unique_ptr<QMenu> menu = strip->cvTabs->BuildContextualMenu(700, 5);
    ASSERT_NE(menu, nullptr);
    strip->cvTabs->ContextualMenuItemSelected(Item(*menu, QStringLiteral("CreateGroup")));
    const TabButton* g = strip->Buttons().last();
    EXPECT_TRUE(g->IsCamper());
    EXPECT_TRUE(g->AllEvents());
    EXPECT_TRUE(g->ExcludeNoStaff());
    EXPECT_FALSE(g->AllDept());
    EXPECT_EQ(g->RecordType(), 0);
    EXPECT_EQ(g->RecordID(), 0);
    EXPECT_FALSE(g->SearchEnabled());
}

// ---- Painting ----

TEST_F(TabTest, FillShowsSearchGroupAndCurrent) {
    // Sets both search colours itself, so the expected fills don't depend on what the options
    // hold.
    Data::Display.GridColorSearch = 0xFFB878;
    Data::Display.GridColorSearchD = 0x7B593A;
    // The cases fix the order of precedence: a search colour beats the group fill, and the group
    // fill beats the grey of a tab that is not current. The dark palette has its own search
    // colour.
    struct Case {
        const char* what;
        bool search;
        bool grouped;
        bool current;
        bool dark;
        QRgb fill;
    };
    const Case cases[] = {
        {"plain, current", false, false, true, false, kWhite},
        {"plain", false, false, false, false, 0xDDDDDD},
        {"grouped, current", false, true, true, false, kGroupFill},
        {"grouped", false, true, false, false, kGroupFill},
        {"search, current", true, false, true, false, 0xFFB878},
        {"search, current, grouped", true, true, true, false, 0xFFB878},
        {"search, current, dark palette", true, false, true, true, 0x7B593A},
    };
    for (const Case& c : cases) {
        strip->RemoveAllTabs();
        QList<TabButton*> tabs = Tabs({100, 100});
        // The tab under test is the first one, and the second is there to be current in its place.
        TabButton* t = tabs[0];
        Data::Display.DarkMode = c.dark;
        t->SetSearchEnabled(c.search);
        if (c.grouped) t->SetGroupNumber(1);
        strip->SetCurrentButton(c.current ? t : tabs[1]);
        // (4, 14) is inside the fill in every state: right of even a 3 pixel border, left of the
        // caption, and below the top edge of a lowered tab.
        EXPECT_EQ(Pixel(t, 4, 14), c.fill) << c.what;
        EXPECT_EQ(Pixel(t, 50, 1), c.current ? c.fill : kWhite) << c.what;  // not current: 3 pixels lower
    }
    Data::Display.DarkMode = false;

    // Not current, the search colour shows at half its saturation: &hFFB878 becomes about &hFFDCBC.
    strip->RemoveAllTabs();
    QList<TabButton*> tabs = Tabs({100, 100});
    tabs[0]->SetSearchEnabled(true);
    // Halfway to white, red stays 255, green goes from 184 (B8) to about 220 and blue from 120
    // (78) to about 188. The tolerance of 1 allows for either way of rounding.
    const QRgb half = Pixel(tabs[0], 4, 14);
    EXPECT_EQ(qRed(half), 255);
    EXPECT_NEAR(qGreen(half), 220, 1);
    EXPECT_NEAR(qBlue(half), 188, 1);

    // A current tab of a group stays open towards the grid below.
    tabs[1]->SetGroupNumber(1);
    tabs[1]->update();
    EXPECT_EQ(Pixel(tabs[1], 50, 23), kGroupFill);
}

TEST_F(TabTest, BorderWidthShowsDropAndGroup) {
    QList<TabButton*> tabs = Tabs({100, 100});
    tabs[1]->SetGroupNumber(1);
    // Column 1 tells the border widths apart: it shows the grey fill while the border is thin, and
    // black once a drag over the tab widens the border.
    EXPECT_EQ(Pixel(tabs[0], 1, 14), 0xDDDDDDu);
    EXPECT_FALSE(tabs[0]->cvTab_DragEnter());
    EXPECT_TRUE(tabs[0]->ShowDrop());
    EXPECT_EQ(Pixel(tabs[0], 1, 14), 0x000000u);
    tabs[0]->cvTab_DragExit();
    EXPECT_FALSE(tabs[0]->ShowDrop());
    EXPECT_EQ(Pixel(tabs[0], 1, 14), 0xDDDDDDu);
    // A group tab's border is 3 wide.
    tabs[1]->SetIsGroup(true);
    tabs[1]->update();
    // The border takes the columns 0 to 2, so column 3 is the first with the group fill. Column 1
    // is only required not to show the fill.
    EXPECT_EQ(Pixel(tabs[1], 0, 14), 0x000000u);
    EXPECT_NE(Pixel(tabs[1], 1, 14), kGroupFill);
    EXPECT_EQ(Pixel(tabs[1], 3, 14), kGroupFill);
}

TEST_F(TabTest, CloseBoxAndCaptionFollowTheOption) {
    // Pixels drawn over the current tab's white fill between two columns.
    const auto ink = [this](const TabButton* t, int from, int to) {
        // One grab serves the whole count. Rows 4 to 21 leave out the top and bottom edges, and
        // the callers choose columns that leave out the side borders, so only the caption and the
        // close box are counted.
        const QImage image = host.grab().toImage();
        int drawn = 0;
        for (int x = from; x < to; ++x)
            for (int y = 4; y < 22; ++y)
                if ((image.pixel(t->x() + x, y) & 0xFFFFFF) != kWhite) ++drawn;
        return drawn;
    };
    QList<TabButton*> tabs = Tabs({120});
    ASSERT_FALSE(Images::menu_close2().isNull());
    EXPECT_GT(ink(tabs[0], 100, 116), 0);
    // The caption is centred left of the close box: more of it lies in the left half.
    const int leftWithClose = ink(tabs[0], 2, 50);
    Data::Display.TabsShowClose = false;
    tabs[0]->update();
    EXPECT_EQ(ink(tabs[0], 100, 118), 0);
    EXPECT_LT(ink(tabs[0], 2, 50), leftWithClose);
}

TEST_F(TabTest, ATabOutOfTheRowDrawsNothing) {
    QList<TabButton*> tabs = Tabs({100, 100});
    tabs[1]->SetVisible(false);
    strip->Redraw();
    // A hidden tab still has a position, here the end of the 100 wide first tab, so the pixels can
    // be read where it would have stood.
    EXPECT_EQ(tabs[1]->x(), 100);
    EXPECT_EQ(Pixel(tabs[1], 4, 14), kWhite);
    EXPECT_EQ(Pixel(tabs[1], 50, 23), kWhite);
}

// ---- Mouse ----

TEST_F(TabTest, ReleaseSelectsOrClosesByWhereItLands) {
    // On a tab 100 wide the close box takes the release from x = 83 on. The outer limits are
    // inclusive, 0 to 100 and 0 to 24, one more than the last pixel; -1, 101 and 25 are outside.
    enum Outcome { Selects, Closes, Nothing };
    struct Case {
        bool closeBox;
        int x;
        int y;
        Outcome outcome;
    };
    const Case cases[] = {
        {true, 82, 12, Selects},   // W - 18
        {true, 83, 12, Closes},    // W - 17
        {true, 100, 24, Closes},   // the corner still counts
        {false, 99, 12, Selects},  // no close box: the whole tab selects
        {false, 100, 12, Selects}, {false, 50, 24, Selects}, {false, -1, 12, Nothing},
        {false, 101, 12, Nothing}, {false, 50, -1, Nothing}, {false, 50, 25, Nothing},
    };
    for (const Case& c : cases) {
        Data::Display.TabsShowClose = c.closeBox;
        strip->RemoveAllTabs();
        // Each case needs a fresh row, since the one before may have closed or selected a tab. T2
        // starts as current, which is what makes a selection of T1 visible.
        QList<TabButton*> tabs = Tabs({100, 100});
        QPointer<TabButton> t = tabs[0];
        PressRelease(t, c.x, c.y);
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
        switch (c.outcome) {
            case Selects:
                EXPECT_EQ(events, QStringList{"Action T1"}) << at;
                EXPECT_EQ(strip->CurrentButton(), t) << at;
                break;
            case Closes:
                // T1 was not the current tab, so its closing reports the removal only: no action
                // and no loss of the current tab.
                EXPECT_EQ(events, QStringList{"TabRemoved"}) << at;
                EXPECT_EQ(Captions(), QStringList{"T2"}) << at;
                // The tab leaves the row at once but is deleted by a posted event, because the
                // release that closes it is still being handled by its own canvas. The guarded
                // pointer turns null only after that event is sent.
                Flush();
                EXPECT_TRUE(t.isNull()) << at;
                break;
            case Nothing:
                EXPECT_TRUE(events.isEmpty()) << at;
                EXPECT_EQ(strip->CurrentButton(), tabs[1]) << at;
                break;
        }
    }
}

TEST_F(TabTest, OnlyAPlainPressOutsideTheCloseBoxArmsTheDrag) {
    QList<TabButton*> tabs = Tabs({100, 100});
    TabButton* t = tabs[0];
    EXPECT_FALSE(t->cvTab_MouseDown(10, 12, Qt::RightButton));
    EXPECT_FALSE(t->timDrag->isActive());

    // x = 90 is in the close box (83 and up on a tab 100 wide), where a press must not start the
    // drag timer. Its release closes T1, which is the "TabRemoved" in the list at the end.
    QTest::mousePress(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(90, 12));
    EXPECT_FALSE(t->timDrag->isActive());
    QTest::mouseRelease(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(90, 12));

    // T1 is gone from the row now, so the rest goes on with the other tab.
    t = tabs[1];
    QTest::mousePress(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    EXPECT_TRUE(t->timDrag->isActive());
    EXPECT_EQ(t->timDrag->interval(), 250);
    EXPECT_TRUE(t->timDrag->isSingleShot());
    // Released in time: the timer stops and the press selects.
    QTest::mouseRelease(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    EXPECT_FALSE(t->timDrag->isActive());
    EXPECT_FALSE(t->Moving());
    EXPECT_EQ(events, (QStringList{"TabRemoved", "Action T2"}));
}

TEST_F(TabTest, ClickingAGroupTabFoldsAndUnfoldsItsMembersOnly) {
    // The row is group 1 (its group tab and two members), one tab of no group, then group 2 (its
    // group tab and one member). Folding group 1 may hide the two tabs at index 1 and 2 and
    // nothing else.
    QList<TabButton*> tabs = Tabs({60, 60, 60, 60, 60, 60});
    TabButton* group = tabs[0];
    group->SetIsGroup(true);
    group->SetGroupExpanded(true);
    group->SetGroupNumber(1);
    tabs[1]->SetGroupNumber(1);
    tabs[2]->SetGroupNumber(1);
    tabs[4]->SetIsGroup(true);
    tabs[4]->SetGroupNumber(2);
    tabs[5]->SetGroupNumber(2);
    strip->SetCurrentButton(tabs[1]);
    events.clear();

    PressRelease(group, 30, 12);
    EXPECT_FALSE(group->GroupExpanded());
    const QList<bool> folded{true, false, false, true, true, true};
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i]->Visible(), folded[i]) << i;
    // Four visible tabs of 60 are left, and the ungrouped one moves up right behind the group tab.
    EXPECT_EQ(strip->NextTabX(), 4 * 60);
    EXPECT_EQ(tabs[3]->x(), 60);
    // The current tab is now a hidden one and stays current: folding neither selects another tab
    // nor sends a signal.
    EXPECT_EQ(strip->CurrentButton(), tabs[1]);
    EXPECT_TRUE(events.isEmpty());

    PressRelease(group, 30, 12);
    EXPECT_TRUE(group->GroupExpanded());
    for (const TabButton* t : tabs) EXPECT_TRUE(t->Visible());
    EXPECT_EQ(tabs[3]->x(), 180);

    // The close box of a group tab closes the group tab alone; its members keep their group.
    PressRelease(group, 55, 12);
    EXPECT_EQ(Captions(), (QStringList{"T2", "T3", "T4", "T5", "T6"}));
    EXPECT_EQ(tabs[1]->GroupNumber(), 1);
    EXPECT_EQ(tabs[2]->GroupNumber(), 1);
}

// The offscreen platform ends a drag at once, like a drag let go outside every tab (the timer cancels one that
// would wait for the pointer).
TEST_F(TabTest, AHeldPressStartsADragAndTheNextReleaseEndsTheMove) {
    ScriptedUi ui;
    QList<TabButton*> tabs = Tabs({100, 100});
    TabButton* t = tabs[0];
    // The times depend on each other: the drag starts after 250 ms, is cancelled at 300, and the
    // wait of 400 covers both. A cancel before 250 would find no drag to end.
    QTimer::singleShot(300, [] { QDrag::cancel(); });
    QTest::mousePress(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QTest::qWait(400);
    EXPECT_TRUE(t->Moving());
    EXPECT_TRUE(Globals::TabMoveInProgress);
    EXPECT_EQ(strip->MoveButton(), t);
    // While the move lasts the cursor calls leave the pointer alone.
    Globals::ReadyCursor();
    EXPECT_EQ(ui.ReadyCursors(), 0);

    // The release (of that press, or a later one) only ends the move.
    QTest::mouseRelease(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    EXPECT_FALSE(t->Moving());
    EXPECT_FALSE(Globals::TabMoveInProgress);
    // The cursor call is ignored while a move lasts, so a count of 1 also shows that the flag was
    // cleared before the pointer was made ready.
    EXPECT_EQ(ui.ReadyCursors(), 1);
    EXPECT_TRUE(events.isEmpty());
    // The click after that selects.
    QTest::mouseClick(t->cvTab, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    EXPECT_EQ(events, QStringList{"Action T1"});
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

TEST_F(TabTest, TraceLinesOnlyWhenAskedFor) {
    // The lines without their time of day.
    const auto traced = [] {
        // Keeps what follows the first space of each line, as the time in front differs from run
        // to run.
        QStringList texts;
        for (const QString& line : Debug::Lines()) texts << line.section(QLatin1Char(' '), 1);
        return texts;
    };
    QList<TabButton*> tabs = Tabs({100, 100});
    Debug::Clear();
    PressRelease(tabs[0], 10, 12);
    EXPECT_TRUE(Debug::Lines().isEmpty());

    Data::Session.ShowDebugInfo = true;
    PressRelease(tabs[0], 10, 12);
    tabs[1]->cvTab_DragEnter();
    tabs[1]->cvTab_DragExit();
    tabs[1]->cvTab_DropObject();
    // Takes group number 1 without a trace line. The group made from the menu is therefore number
    // 2, and it is the one that leaves a line.
    strip->CreateGroup();
    Choose(tabs[0], "CreateGroup");
    Data::Session.ShowDebugInfo = false;
    EXPECT_EQ(traced(), (QStringList{"MouseDown", "MouseUp in T1 Moving=False TabMoveInProgress=False",
                                     "DragEnter T2 Moving=False", "DragExit T2", "DropObject",
                                     "Created new Tab Group Number 2"}));
    Debug::Clear();
}

// ---- Menu ----

TEST_F(TabTest, MenusDependOnTheKindOfTab) {
    QList<TabButton*> tabs = Tabs({100, 100, 100});
    // One step outside each edge of a tab 100 by 24 gives no menu, while its far corner (100, 24),
    // used next, still does.
    for (const QPoint p : {QPoint(-1, 5), QPoint(101, 5), QPoint(5, -1), QPoint(5, 25)})
        EXPECT_EQ(tabs[2]->cvTab->BuildContextualMenu(p.x(), p.y()), nullptr) << p.x() << "," << p.y();

    std::unique_ptr<QMenu> menu = tabs[2]->cvTab->BuildContextualMenu(100, 24);
    ASSERT_NE(menu, nullptr);
    // The items a plain tab has after its first one. The current tab starts with "Refresh",
    // another with "Select" and its caption.
    const QStringList rest{"Close Grid|Close",         "Search|Search",
                           "Create Group|CreateGroup", "Move to Beginning|MoveFirst",
                           "Move to End|MoveLast",     "Close Grids Here to End|CloseToEnd",
                           "Close All Grids|CloseAll"};
    EXPECT_EQ(Items(*menu), QStringList{"Refresh|Refresh"} + rest);

    tabs[0]->SetSearchEnabled(true);
    menu = tabs[0]->cvTab->BuildContextualMenu(5, 5);
    // Only the entry at index 1 differs for a tab in search mode: it carries the check mark.
    QStringList searching = rest;
    searching[1] = "Search|Search|x";
    EXPECT_EQ(Items(*menu), QStringList{"Select T1|Select"} + searching);
    const QPixmap check = Images::menu_check();
    ASSERT_FALSE(check.isNull());
    // Both pictures are brought to one format first, since images in different formats compare as
    // unequal even when they look the same.
    EXPECT_EQ(menu->actions()[0]->icon().pixmap(check.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              check.toImage().convertToFormat(QImage::Format_ARGB32));

    // This tab is not the current one either, yet as a group tab it offers no "Select", no search
    // and no closing of other tabs.
    tabs[1]->SetIsGroup(true);
    menu = tabs[1]->cvTab->BuildContextualMenu(5, 5);
    EXPECT_EQ(Items(*menu), (QStringList{"Rename|Rename", "Close Group|Close", "Move to Beginning|MoveFirst",
                                         "Move to End|MoveLast"}));
}

TEST_F(TabTest, MenuItemsActOnTheTabAndTheRow) {
    QList<TabButton*> tabs = Tabs({100, 100, 100, 100});
    // T4 is already current, and refreshing it sends the same action signal that selecting a tab
    // does.
    Choose(tabs[3], "Refresh");
    Choose(tabs[0], "Select");
    EXPECT_EQ(events, (QStringList{"Action T4", "Action T1"}));

    events.clear();
    Choose(tabs[1], "Search");
    Choose(tabs[1], "Search");
    EXPECT_EQ(events, (QStringList{"SearchChanged T2 1", "SearchChanged T2 0"}));

    Choose(tabs[2], "MoveFirst");
    EXPECT_EQ(Captions(), (QStringList{"T3", "T1", "T2", "T4"}));
    // Moving the first tab to the beginning again must leave the order as it is.
    Choose(tabs[2], "MoveFirst");
    EXPECT_EQ(Captions(), (QStringList{"T3", "T1", "T2", "T4"}));
    Choose(tabs[0], "MoveLast");
    EXPECT_EQ(Captions(), (QStringList{"T3", "T2", "T4", "T1"}));
    EXPECT_EQ(tabs[0]->x(), 300);

    events.clear();
    Choose(tabs[1], "CreateGroup");
    TabButton* group = strip->Buttons().last();
    EXPECT_EQ(Captions(), (QStringList{"T3", "T2", "T4", "T1", "New Group"}));
    EXPECT_EQ(strip->CurrentButton(), group);
    EXPECT_EQ(group->GroupNumber(), 1);
    // The tab whose menu made the group does not join it; the new group starts without members.
    EXPECT_EQ(tabs[1]->GroupNumber(), 0);
    EXPECT_EQ(events, QStringList{"Action New Group"});

    events.clear();
    Choose(group, "Close");
    Choose(tabs[3], "Close");
    EXPECT_EQ(Captions(), (QStringList{"T3", "T2", "T1"}));
    // The group tab was current, so closing it first reports that no tab is current and then the
    // removal. T4 was not, and adds a removal only.
    EXPECT_EQ(events, (QStringList{"NoCurrentTab", "TabRemoved", "TabRemoved"}));

    events.clear();
    Choose(tabs[1], "CloseToEnd");
    EXPECT_EQ(Captions(), QStringList{"T3"});
    // T2 and T1 are closed with a single removal signal, and T3, the tab left in front of them,
    // becomes current.
    EXPECT_EQ(events, (QStringList{"Action T3", "TabRemoved"}));

    events.clear();
    Choose(tabs[2], "CloseAll");
    EXPECT_TRUE(strip->Buttons().isEmpty());
    // Closing everything reports the loss of the current tab but no removal.
    EXPECT_EQ(events, QStringList{"NoCurrentTab"});
}

TEST_F(TabTest, RenamingAGroupKeepsWhatWasTyped) {
    // The rename field takes its text by keyboard focus, which a widget gets only in an active
    // window.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QList<TabButton*> tabs = Tabs({100});
    TabButton* group = strip->CreateGroup();
    QLineEdit* editor = group->txtTabGroupName;
    EXPECT_TRUE(editor->isHidden());

    Choose(group, "Rename");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), "New Group");
    // The old name is selected as a whole, so the first key typed replaces it. The Backspace
    // further down relies on this to empty the field in one stroke.
    EXPECT_EQ(editor->selectedText(), "New Group");
    EXPECT_EQ(editor->geometry(), QRect(1, 1, 150, 22));
    QTest::keyClicks(editor, "Canoes");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(group->ButtonCaption(), "Canoes");
    EXPECT_EQ(group->width(), TabButton::WidthForCaption(QFontMetricsF(QFont()).horizontalAdvance("Canoes"), true));

    // Escape edits nothing away; leaving the field keeps the text, an empty one too.
    Choose(group, "Rename");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    editor->clearFocus();
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(group->ButtonCaption(), "");
    EXPECT_EQ(group->width(), 60);
    // The first tab's 100 plus the 60 that an empty caption with a close box gets, so the row was
    // laid out again after the renaming.
    EXPECT_EQ(strip->NextTabX(), 160);

    // A logout or quit from the menu leaves the focus in the field: the name typed is taken first.
    Choose(group, "Rename");
    QTest::keyClicks(editor, "Kayaks");
    ASSERT_TRUE(editor->hasFocus());
    // Settling finishes the open renaming itself: it reports success, hides the field and stores
    // the name, with no Return and no loss of focus beforehand.
    EXPECT_TRUE(QuitClose::SettleUnsaved());
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(group->ButtonCaption(), "Kayaks");
}

// ---- Dropping ----

TEST_F(TabTest, DroppingOnAPlainTabPutsTheTabBeforeIt) {
    // The numbers are indexes, so {4, 1} drops T5 on T2 and T5 ends up directly before it.
    struct Case {
        int moved;
        int target;
        QStringList order;
    };
    const Case cases[] = {
        {4, 1, {"T1", "T5", "T2", "T3", "T4"}},
        {1, 2, {"T1", "T2", "T3", "T4", "T5"}},  // on the tab right after it: no change
        {2, 1, {"T1", "T3", "T2", "T4", "T5"}},  // on the tab right before it: the two swap
        {2, 2, {"T1", "T2", "T3", "T4", "T5"}},  // on itself
    };
    for (const Case& c : cases) {
        strip->RemoveAllTabs();
        QList<TabButton*> tabs = Tabs({60, 60, 60, 60, 60});
        Drop(tabs[c.moved], tabs[c.target]);
        EXPECT_EQ(Captions(), c.order) << c.moved << " on " << c.target;
        EXPECT_FALSE(tabs[c.target]->Moving());
        EXPECT_FALSE(Globals::TabMoveInProgress);
        EXPECT_FALSE(tabs[c.target]->ShowDrop());
        // T5 has been current since the row was built. A drop changes the order but not the
        // current tab, even in the first case, where T5 is the one dragged.
        EXPECT_EQ(strip->CurrentButton(), tabs[4]);
        EXPECT_EQ(tabs[c.moved]->GroupNumber(), 0);
    }
}

TEST_F(TabTest, DroppingOnAGroupTabPutsTheTabIntoTheGroup) {
    QList<TabButton*> tabs = Tabs({60, 60, 60, 60, 60});
    TabButton* group = tabs[1];
    group->SetIsGroup(true);
    group->SetGroupExpanded(true);
    group->SetGroupNumber(1);
    TabButton* t = tabs[4];

    Drop(t, group);
    // On a group tab the dropped tab goes directly behind it, not before it as on a plain tab, and
    // so lands at x = 2 * 60.
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2", "T5", "T3", "T4"}));
    EXPECT_EQ(t->GroupNumber(), 1);
    EXPECT_TRUE(t->Visible());
    EXPECT_EQ(t->x(), 120);
    EXPECT_EQ(Pixel(t, 4, 14), kGroupFill);
    EXPECT_FALSE(Globals::TabMoveInProgress);

    // Dropped elsewhere later it keeps its group, so folding the group hides it there.
    Drop(t, tabs[3]);
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2", "T3", "T5", "T4"}));
    EXPECT_EQ(t->GroupNumber(), 1);
    PressRelease(group, 20, 12);
    EXPECT_FALSE(t->Visible());
    // T5 is hidden in its new place, so T4 follows T1, T2 and T3 at 3 * 60.
    EXPECT_EQ(tabs[3]->x(), 180);

    // A group tab dropped on a plain tab moves alone.
    PressRelease(group, 20, 12);
    Drop(group, tabs[0]);
    EXPECT_EQ(Captions(), (QStringList{"T2", "T1", "T3", "T5", "T4"}));
    EXPECT_EQ(t->GroupNumber(), 1);
}

TEST_F(TabTest, AGroupTabDroppedOnAnotherJoinsItsNumber) {
    // T1 and T3 are group tabs with the numbers 1 and 2, and T4 is a member of group 2.
    QList<TabButton*> tabs = Tabs({60, 60, 60, 60});
    tabs[0]->SetIsGroup(true);
    tabs[0]->SetGroupNumber(1);
    tabs[2]->SetIsGroup(true);
    tabs[2]->SetGroupNumber(2);
    tabs[3]->SetGroupNumber(2);
    Drop(tabs[2], tabs[0]);
    EXPECT_EQ(Captions(), (QStringList{"T1", "T3", "T2", "T4"}));
    EXPECT_EQ(tabs[2]->GroupNumber(), 1);
    // Only the dragged group tab changes its number. Its member stays in group 2, which has no
    // group tab any more.
    EXPECT_EQ(tabs[3]->GroupNumber(), 2);
}

TEST_F(TabTest, ADropWithNoDraggedTabChangesNothing) {
    QList<TabButton*> tabs = Tabs({60, 60, 60});
    tabs[0]->SetIsGroup(true);
    tabs[0]->SetGroupNumber(1);
    // Switches the drop mark on, so the check below can show that a drop clears it even when there
    // is nothing to move.
    tabs[0]->cvTab_DragEnter();
    ASSERT_EQ(strip->MoveButton(), nullptr);
    // A group tab and a plain tab handle a drop differently, so both are tried without a dragged
    // tab.
    tabs[0]->DropHere();
    tabs[2]->DropHere();
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(tabs[1]->GroupNumber(), 0);
    EXPECT_EQ(tabs[2]->GroupNumber(), 0);
    EXPECT_FALSE(tabs[0]->ShowDrop());

    // A dragged tab that was closed since is no tab to move either.
    strip->SetMoveButton(tabs[2]);
    // The tab is made the dragged one first and removed after that, so the drop comes when it is
    // no longer in the row. It must neither come back nor join group 1.
    strip->RemoveTab(tabs[2]);
    tabs[0]->DropHere();
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2"}));
    EXPECT_EQ(tabs[1]->GroupNumber(), 0);
}

}  // namespace
