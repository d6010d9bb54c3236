#include "platform/Form.h"
#include "platform/PagePanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A window with a page panel whose page holds fields in the window's coordinates.
class frmPages : public Form<frmPages, QWidget> {
public:
    explicit frmPages(AnchorLayout::Anchors panelAnchors) : Form(nullptr, {.name = "frmPages", .size = {400, 300}}) {
        using namespace Anchor;
        BuildControls({
            {&frmPages::tabPages, Kind::Pages, "tabPages", "First\nSecond", {50, 40, 200, 150}, panelAnchors},
        });
        // Rectangles in the window's coordinates, inside the panel's 50..250 x 40..190.
        BuildControls(tabPages->widget(1), Design().size,
                      {
                          {&frmPages::txtLeft, Kind::Field, "txtLeft", "", {60, 100, 50, 20}, LT},
                          {&frmPages::txtRight, Kind::Field, "txtRight", "", {180, 100, 60, 20}, TR},
                          {&frmPages::txtWide, Kind::Field, "txtWide", "", {60, 140, 180, 20}, LTR},
                      });
    }

    PagePanel* tabPages = nullptr;
    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtRight = nullptr;
    QLineEdit* txtWide = nullptr;
};

QRect InWindow(QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST(PagePanel, ControlsSitInWindowCoordinatesAndFollowThePanel) {
    struct Case {
        const char* name;
        AnchorLayout::Anchors panel;
        QRect left, right, wide;  // after the window grew by 100 x 50
    };
    using namespace Anchor;
    const Case cases[] = {
        // The panel keeps its place and size: nothing on it moves, whatever its own anchors say.
        {"fixed panel", LT, {60, 100, 50, 20}, {180, 100, 60, 20}, {60, 140, 180, 20}},
        // The panel grows: its right-anchored controls move and stretch with it.
        {"growing panel", LTR, {60, 100, 50, 20}, {280, 100, 60, 20}, {60, 140, 280, 20}},
        // The panel moves: everything on it moves along.
        {"moving panel", TR, {160, 100, 50, 20}, {280, 100, 60, 20}, {160, 140, 180, 20}},
    };
    for (const Case& c : cases) {
        frmPages w(c.panel);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.tabPages->SetValue(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(InWindow(w.txtLeft), QRect(60, 100, 50, 20)) << c.name;
        EXPECT_EQ(InWindow(w.txtRight), QRect(180, 100, 60, 20)) << c.name;
        w.resize(500, 350);
        QCoreApplication::processEvents();
        EXPECT_EQ(InWindow(w.txtLeft), c.left) << c.name;
        EXPECT_EQ(InWindow(w.txtRight), c.right) << c.name;
        EXPECT_EQ(InWindow(w.txtWide), c.wide) << c.name;
    }
}

TEST(PagePanel, PagesAreNamedCaptionedAndRaiseChangeOnARealChange) {
    frmPages w(Anchor::LT);
    ASSERT_EQ(w.tabPages->count(), 2);
    EXPECT_EQ(w.tabPages->widget(0)->objectName(), "tabPagesPage1");
    EXPECT_EQ(w.tabPages->widget(1)->objectName(), "tabPagesPage2");
    EXPECT_EQ(w.tabPages->Caption(0), "First");
    w.tabPages->SetCaption(0, "Cabins");
    EXPECT_EQ(w.tabPages->tabText(0), "Cabins");

    EXPECT_EQ(w.tabPages->Value(), 0);
    QSignalSpy change(w.tabPages, &PagePanel::Change);
    w.tabPages->SetValue(0);
    EXPECT_EQ(change.count(), 0);
    w.tabPages->SetValue(1);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(w.tabPages->Value(), 1);
}

// The space around the captions follows the captions and the font they are shown in now, not the ones the row
// was laid out with before.
TEST(PagePanel, TabSpaceFollowsChangedCaptionsAndFont) {
    frmPages w(Anchor::LT);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTabBar* bar = w.tabPages->tabBar();
    const int natural = QApplication::style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    const auto expected = [&] {
        int captions = 0;
        for (int i = 0; i < bar->count(); ++i)
            captions += bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
        return std::clamp((w.tabPages->width() - 8 - captions) / bar->count(), 8, natural);
    };
    const auto space = [bar] { return bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar); };
    EXPECT_EQ(space(), expected());
    const int before = space();
    // Captions that fill most of the row leave less space around each.
    w.tabPages->SetCaption(0, "Cabins and Tents");
    w.tabPages->SetCaption(1, "Counsellors");
    EXPECT_EQ(space(), expected());
    const int captioned = space();
    EXPECT_LE(captioned, before);
    QFont bigger = bar->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    bar->setFont(bigger);
    EXPECT_EQ(space(), expected());
    EXPECT_LE(space(), captioned);
}

}  // namespace
