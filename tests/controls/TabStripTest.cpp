#include "controls/TabStrip.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "controls/TabButton.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// The main window's strip: 850 wide, so the tabs have 800 pixels and the arrows 50.
class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::Display.TabsShowClose = true;
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        host.resize(850, 24);
        strip = new TabStrip(&host);
        strip->setObjectName(QStringLiteral("tabMain"));
        strip->setGeometry(0, 0, 850, 24);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_EQ(strip->cvTabs->width(), 800);
        QObject::connect(strip, &TabStrip::Action, [this](TabButton* t) {
            events << QStringLiteral("Action ") + t->ButtonCaption();
            actionWhileOutOfRow << !strip->Buttons().contains(t);
        });
        QObject::connect(strip, &TabStrip::NoCurrentTab, [this] { events << QStringLiteral("NoCurrentTab"); });
        QObject::connect(strip, &TabStrip::TabRemoved, [this] { events << QStringLiteral("TabRemoved"); });
        QObject::connect(strip, &TabStrip::SearchChanged, [this](TabButton* t, bool on) {
            events << QStringLiteral("SearchChanged %1 %2").arg(t->ButtonCaption()).arg(on);
        });
    }
    void TearDown() override {
        Data::Display.TabsShowClose = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tabs captioned "T1", "T2", ... with the given widths, laid out; events start empty.
    QList<TabButton*> Tabs(std::initializer_list<int> widths) {
        QList<TabButton*> tabs;
        for (int w : widths) {
            TabButton* t = strip->AddTab(QStringLiteral("T%1").arg(tabs.size() + 1));
            t->resize(w, 24);
            tabs << t;
        }
        strip->Redraw();
        events.clear();
        actionWhileOutOfRow.clear();
        return tabs;
    }
    QStringList Captions() const {
        QStringList captions;
        for (const TabButton* t : strip->Buttons()) captions << t->ButtonCaption();
        return captions;
    }
    QList<qint64> Orders() const {
        QList<qint64> orders;
        for (const TabButton* t : strip->Buttons()) orders << t->DisplayOrder();
        return orders;
    }
    // A release on the arrows after a press there.
    void ClickArrows(int x) { QTest::mouseClick(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(x, 12)); }
    QRgb ArrowPixel(int x) { return host.grab().toImage().pixel(800 + x, 12) & 0xFFFFFF; }
    // Every shown tab stands at its place in the row plus the scroll, and the scroll stays within the row.
    void ExpectRowInPlace() {
        qint64 left = 0;
        for (const TabButton* t : strip->Buttons()) {
            if (!t->Visible()) continue;
            EXPECT_EQ(t->x(), left + strip->ScrollValue()) << t->ButtonCaption().toStdString();
            left += t->width();
        }
        EXPECT_EQ(left, strip->NextTabX());
        if (!strip->Overflow()) {
            EXPECT_EQ(strip->ScrollValue(), 0);
        }
        EXPECT_LE(strip->ScrollValue(), 0);
        EXPECT_GE(strip->ScrollValue(), std::min<qint64>(0, 800 - strip->NextTabX()));
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget host;
    TabStrip* strip = nullptr;
    QStringList events;
    QList<bool> actionWhileOutOfRow;
};

TEST_F(StripTest, AddTabRaisesActionBeforeTheTabJoinsTheRow) {
    TabButton* a = strip->AddTab(QStringLiteral("A"));
    EXPECT_EQ(events, QStringList{QStringLiteral("Action A")});
    EXPECT_EQ(actionWhileOutOfRow, QList<bool>{true});
    EXPECT_EQ(strip->Buttons(), QList<TabButton*>{a});
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->DisplayOrder(), 999999);
    EXPECT_EQ(strip->CurrentButton(), a);
    EXPECT_EQ(strip->NextTabX(), a->width());

    events.clear();
    TabButton* b = strip->AddTab(QStringLiteral("B"));
    EXPECT_EQ(events, QStringList{QStringLiteral("Action B")});
    EXPECT_FALSE(a->IsCurrent());
    EXPECT_TRUE(b->IsCurrent());
    EXPECT_EQ(b->x(), a->width());
    // Setting B's caption laid the row out before B joined it: that renumbered A only.
    EXPECT_EQ(Orders(), (QList<qint64>{100, 999999}));
    strip->Redraw();
    EXPECT_EQ(Orders(), (QList<qint64>{100, 200}));
}

TEST_F(StripTest, RedrawSortsRenumbersAndSkipsFoldedTabs) {
    QList<TabButton*> tabs = Tabs({60, 80, 70});
    tabs[0]->SetDisplayOrder(200);
    tabs[1]->SetDisplayOrder(999999);
    tabs[2]->SetDisplayOrder(100);
    strip->Redraw();
    EXPECT_EQ(Captions(), (QStringList{"T3", "T1", "T2"}));
    EXPECT_EQ(Orders(), (QList<qint64>{100, 200, 300}));

    // Widths 60 shown, 80 folded away, 70 shown.
    strip->RemoveAllTabs();
    tabs = Tabs({60, 80, 70});
    tabs[1]->SetVisible(false);
    strip->Redraw();
    EXPECT_EQ(Orders(), (QList<qint64>{100, 200, 300}));
    EXPECT_EQ(tabs[2]->x(), 60);
    EXPECT_EQ(tabs[1]->x(), 60);  // where it was
    EXPECT_EQ(strip->NextTabX(), 130);
    EXPECT_EQ(strip->AverageTabWidth(), 70);  // all three count

    // The first tab moves to the end, under the folded one (made after it): a click there is the shown tab's.
    tabs[0]->SetDisplayOrder(99999);
    strip->Redraw();
    ASSERT_EQ(tabs[0]->x(), 70);
    ASSERT_EQ(tabs[1]->x(), 60);
    // Through the window, which finds the control under the pointer.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    EXPECT_EQ(strip->CurrentButton(), tabs[0]);
    EXPECT_FALSE(tabs[1]->IsCurrent());
}

TEST_F(StripTest, OverflowStartsOneTabPixelPastTheArrowArea) {
    struct Case {
        int last;
        bool overflow;
    };
    for (const Case c : {Case{350, false}, Case{351, true}}) {
        strip->RemoveAllTabs();
        Tabs({400, c.last});
        EXPECT_EQ(strip->NextTabX(), 400 + c.last);
        EXPECT_EQ(strip->Overflow(), c.overflow) << c.last;
        EXPECT_EQ(strip->ScrollValue(), 0);
    }
}

TEST_F(StripTest, AverageTabWidthTruncates) {
    EXPECT_EQ(strip->AverageTabWidth(), 0);
    Tabs({60, 61});
    EXPECT_EQ(strip->AverageTabWidth(), 60);
}

TEST_F(StripTest, ArrowsScrollByTheAverageWidthWithinTheRow) {
    // 940 pixels of tabs: each click moves 104 (940 / 9).
    const QList<TabButton*> tabs = Tabs({100, 100, 100, 100, 100, 100, 100, 100, 140});
    ASSERT_TRUE(strip->Overflow());
    struct Step {
        int x;  // release on the arrow canvas
        qint64 scroll;
    };
    const Step steps[] = {
        {9, 0},      // left of both arrows
        {10, 0},     // left arrow at the start of the row
        {35, -104},  // right arrow
        {49, -208},  // the step is not cut short: the row's end comes inside the tab area
        {45, -208},  // no further: the right arrow is faint now
        {34, -104},  // left arrow
        {10, 0},     // left arrow
        {20, 0},     // never past the start
    };
    for (const Step& s : steps) {
        ClickArrows(s.x);
        EXPECT_EQ(strip->ScrollValue(), s.scroll) << s.x;
        EXPECT_EQ(tabs[0]->x(), s.scroll) << s.x;
        EXPECT_EQ(tabs[8]->x(), 800 + s.scroll) << s.x;
    }
}

TEST_F(StripTest, LayoutsKeepTheScrollInsideTheRow) {
    QList<TabButton*> tabs = Tabs({100, 100, 100, 100, 100, 100, 100, 100, 140});
    ClickArrows(40);
    ASSERT_EQ(strip->ScrollValue(), -104);

    // A redraw keeps the row where it is.
    strip->Redraw();
    EXPECT_EQ(strip->ScrollValue(), -104);
    ExpectRowInPlace();
    // The row shrinks to 840: it may stand at most 40 left of the start.
    strip->RemoveTab(tabs[1]);
    EXPECT_EQ(strip->ScrollValue(), -40);
    EXPECT_EQ(tabs[0]->x(), -40);
    ExpectRowInPlace();
    // The left arrow then goes back by what is left, not by a whole step (105).
    ClickArrows(10);
    EXPECT_EQ(strip->ScrollValue(), 0);
    EXPECT_EQ(tabs[0]->x(), 0);
    // A new tab joins a scrolled row in its place in that row.
    ClickArrows(40);
    ASSERT_EQ(strip->ScrollValue(), -105);
    strip->AddTab(QString());
    ExpectRowInPlace();
    // A row that fits again goes back to the start.
    strip->RemoveTabsHereToEnd(tabs[4]);
    EXPECT_FALSE(strip->Overflow());
    EXPECT_EQ(strip->ScrollValue(), 0);
    ExpectRowInPlace();
}

TEST_F(StripTest, ArrowsDoNothingWithoutOverflowOrAfterThePointerLeft) {
    Tabs({100, 100});
    // A stored offset without overflow: the left arrow shows active but does not move the row.
    strip->SetScrollValue(-100);
    const QRgb activeLeft = ArrowPixel(20);
    ClickArrows(20);
    EXPECT_EQ(strip->ScrollValue(), -100);
    strip->SetScrollValue(0);
    EXPECT_NE(ArrowPixel(20), activeLeft);

    strip->RemoveAllTabs();
    Tabs({500, 500});
    QTest::mousePress(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip->cvArrrows, &leave);
    QTest::mouseRelease(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
    EXPECT_EQ(strip->ScrollValue(), 0);
    EXPECT_FALSE(strip->ArrowsMouseDownSeen());
    // A release outside the arrow canvas does nothing either; one on its far corner still counts.
    QTest::mousePress(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
    QTest::mouseRelease(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
    EXPECT_EQ(strip->ScrollValue(), 0);
    QTest::mousePress(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
    QTest::mouseRelease(strip->cvArrrows, Qt::LeftButton, Qt::NoModifier, QPoint(50, 24));
    EXPECT_EQ(strip->ScrollValue(), -500);
}

TEST_F(StripTest, ArrowsAreStrongOnlyWhereTheyWouldMove) {
    const auto dark = [](QRgb p) { return qGray(p) < 128; };
    Tabs({100});
    EXPECT_FALSE(dark(ArrowPixel(20)));
    EXPECT_FALSE(dark(ArrowPixel(45)));
    strip->RemoveAllTabs();
    Tabs({500, 500});
    EXPECT_FALSE(dark(ArrowPixel(20)));
    EXPECT_TRUE(dark(ArrowPixel(45)));
    ClickArrows(45);
    ClickArrows(45);  // the row's end (at 500) is inside the tab area now: the second click does nothing
    ASSERT_EQ(strip->ScrollValue(), -500);
    EXPECT_TRUE(dark(ArrowPixel(20)));
    EXPECT_FALSE(dark(ArrowPixel(45)));
    // A row that ends exactly at the edge of the tab area overflows, but the right arrow is faint and idle.
    strip->RemoveAllTabs();
    Tabs({500, 300});
    ASSERT_TRUE(strip->Overflow());
    EXPECT_FALSE(dark(ArrowPixel(45)));
    ClickArrows(45);
    EXPECT_EQ(strip->ScrollValue(), 0);
}

TEST_F(StripTest, SettingTheCurrentTabAlwaysRaisesItsEvent) {
    QList<TabButton*> tabs = Tabs({60, 60});
    strip->SetCurrentButton(tabs[0]);
    strip->SetCurrentButton(tabs[0]);
    EXPECT_FALSE(tabs[1]->IsCurrent());
    strip->SetCurrentButton(nullptr);
    strip->SetCurrentButton(nullptr);
    EXPECT_FALSE(tabs[0]->IsCurrent());
    EXPECT_EQ(events, (QStringList{"Action T1", "Action T1", "NoCurrentTab", "NoCurrentTab"}));
}

TEST_F(StripTest, RemoveTabClosesThatTabOnly) {
    QList<TabButton*> tabs = Tabs({60, 60, 60});
    QPointer<TabButton> second = tabs[1];
    strip->RemoveTab(tabs[1]);
    EXPECT_EQ(events, QStringList{"TabRemoved"});
    EXPECT_EQ(strip->CurrentButton(), tabs[2]);
    EXPECT_TRUE(second->isHidden());
    Flush();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(Captions(), (QStringList{"T1", "T3"}));
    EXPECT_EQ(tabs[2]->x(), 60);

    events.clear();
    strip->RemoveTab(tabs[2]);
    EXPECT_EQ(events, (QStringList{"NoCurrentTab", "TabRemoved"}));
    EXPECT_EQ(strip->CurrentButton(), nullptr);
    for (const TabButton* t : strip->Buttons()) EXPECT_FALSE(t->IsCurrent());

    // Two tabs may share an order between renumberings; the one asked for closes.
    strip->RemoveAllTabs();
    tabs = Tabs({60, 60});
    tabs[0]->SetDisplayOrder(150);
    tabs[1]->SetDisplayOrder(150);
    strip->RemoveTab(tabs[1]);
    EXPECT_EQ(Captions(), QStringList{"T1"});
}

TEST_F(StripTest, RemoveTabsHereToEnd) {
    QList<TabButton*> tabs = Tabs({60, 60, 60, 60, 60});
    strip->SetCurrentButton(tabs[4]);
    events.clear();
    strip->RemoveTabsHereToEnd(tabs[2]);
    EXPECT_EQ(events, (QStringList{"Action T2", "TabRemoved"}));
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2"}));
    EXPECT_EQ(Orders(), (QList<qint64>{100, 200}));
    EXPECT_EQ(strip->CurrentButton(), tabs[1]);
    EXPECT_EQ(strip->NextTabX(), 120);

    events.clear();
    strip->RemoveTabsHereToEnd(tabs[0]);
    EXPECT_EQ(events, (QStringList{"NoCurrentTab", "NoCurrentTab"}));
    EXPECT_TRUE(strip->Buttons().isEmpty());
    EXPECT_EQ(strip->CurrentButton(), nullptr);
    EXPECT_EQ(strip->NextTabX(), 0);

    // The tab before is found by place: one sharing t's order stays and becomes current.
    tabs = Tabs({60, 60, 60});
    tabs[1]->SetDisplayOrder(300);
    strip->RemoveTabsHereToEnd(tabs[2]);
    EXPECT_EQ(Captions(), (QStringList{"T1", "T2"}));
    EXPECT_EQ(strip->CurrentButton(), tabs[1]);
}

TEST_F(StripTest, RemoveAllTabsOnAnEmptyStripOnlyReports) {
    strip->RemoveAllTabs();
    EXPECT_EQ(events, QStringList{"NoCurrentTab"});
    EXPECT_EQ(strip->NextTabX(), 0);
    EXPECT_FALSE(strip->Overflow());
}

TEST_F(StripTest, GroupNumbersFollowTheLargest) {
    EXPECT_EQ(strip->GetNewGroupNumber(), 1);
    QList<TabButton*> tabs = Tabs({60, 60, 60});
    tabs[1]->SetGroupNumber(2);
    tabs[2]->SetGroupNumber(5);
    EXPECT_EQ(strip->GetNewGroupNumber(), 6);
}

TEST_F(StripTest, RowMenuCreatesGroupsAndClosesAll) {
    Tabs({60, 60});
    EXPECT_EQ(strip->cvTabs->BuildContextualMenu(-1, 5), nullptr);
    EXPECT_EQ(strip->cvTabs->BuildContextualMenu(801, 5), nullptr);
    EXPECT_EQ(strip->cvTabs->BuildContextualMenu(5, 25), nullptr);
    std::unique_ptr<QMenu> menu = strip->cvTabs->BuildContextualMenu(800, 24);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Create Group");
    EXPECT_EQ(Canvas::Tag(menu->actions()[0]), "CreateGroup");
    EXPECT_EQ(menu->actions()[1]->text(), "Close All Grids");
    EXPECT_EQ(Canvas::Tag(menu->actions()[1]), "CloseAll");

    strip->cvTabs->ContextualMenuItemSelected(menu->actions()[0]);
    TabButton* group = strip->Buttons().last();
    EXPECT_EQ(group->ButtonCaption(), "New Group");
    EXPECT_EQ(strip->CurrentButton(), group);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_TRUE(group->GroupExpanded());
    EXPECT_EQ(group->GroupNumber(), 1);
    EXPECT_EQ(group->RecordID(), 0);
    EXPECT_EQ(group->x(), 120);
    // The owner heard of it while it was still a plain tab.
    EXPECT_EQ(events, QStringList{"Action New Group"});

    events.clear();
    strip->cvTabs->ContextualMenuItemSelected(menu->actions()[1]);
    EXPECT_TRUE(strip->Buttons().isEmpty());
    EXPECT_EQ(events, QStringList{"NoCurrentTab"});
}

TEST_F(StripTest, SearchFlagIsReportedEveryTimeItIsSet) {
    QList<TabButton*> tabs = Tabs({60});
    tabs[0]->SetSearchEnabled(true);
    tabs[0]->SetSearchEnabled(true);
    tabs[0]->SetSearchEnabled(false);
    EXPECT_EQ(events, (QStringList{"SearchChanged T1 1", "SearchChanged T1 1", "SearchChanged T1 0"}));
}

}  // namespace
