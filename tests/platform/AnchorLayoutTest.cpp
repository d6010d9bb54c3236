#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "platform/AnchorLayout.h"

#include <vector>

namespace {

using A = AnchorLayout;

const QSize kDesign(400, 300);
const QRect kRect(50, 60, 100, 80);

// Grow is (+100, +50), shrink is (-40, -30) against the 400x300 design size.
struct AnchorCase {
    const char* name;
    AnchorLayout::Anchors anchors;
    QRect grown;
    QRect shrunk;
};

const AnchorCase kCases[] = {
    {"none", A::Anchors(), QRect(50, 60, 100, 80), QRect(50, 60, 100, 80)},
    {"L", A::Left, QRect(50, 60, 100, 80), QRect(50, 60, 100, 80)},
    {"T", A::Top, QRect(50, 60, 100, 80), QRect(50, 60, 100, 80)},
    {"L+T", A::Left | A::Top, QRect(50, 60, 100, 80), QRect(50, 60, 100, 80)},
    {"R", A::Right, QRect(150, 60, 100, 80), QRect(10, 60, 100, 80)},
    {"B", A::Bottom, QRect(50, 110, 100, 80), QRect(50, 30, 100, 80)},
    {"L+R", A::Left | A::Right, QRect(50, 60, 200, 80), QRect(50, 60, 60, 80)},
    {"T+B", A::Top | A::Bottom, QRect(50, 60, 100, 130), QRect(50, 60, 100, 50)},
    {"R+B", A::Right | A::Bottom, QRect(150, 110, 100, 80), QRect(10, 30, 100, 80)},
    {"T+R", A::Top | A::Right, QRect(150, 60, 100, 80), QRect(10, 60, 100, 80)},
    {"L+B", A::Left | A::Bottom, QRect(50, 110, 100, 80), QRect(50, 30, 100, 80)},
    {"L+R+B", A::Left | A::Right | A::Bottom, QRect(50, 110, 200, 80), QRect(50, 30, 60, 80)},
    {"L+T+R+B", A::Left | A::Top | A::Right | A::Bottom, QRect(50, 60, 200, 130), QRect(50, 60, 60, 50)},
};

void resizeWindow(QWidget& window, QSize size) {
    window.resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window.size(), size);
}

}  // namespace

TEST(AnchorLayoutTest, WindowResizeMovesAndStretchesByAnchors) {
    QWidget window;
    auto* layout = new AnchorLayout(&window, kDesign);
    std::vector<QWidget*> children;
    for (const AnchorCase& c : kCases) {
        children.push_back(new QWidget(&window));
        layout->add(children.back(), kRect, c.anchors);
    }
    // A control hidden at start must still follow the window, so showing it later puts it right.
    auto* hidden = new QWidget(&window);
    layout->add(hidden, 300, 250, 90, 40, A::Right | A::Bottom);
    hidden->hide();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), kDesign) << "a new window opens at its design size";

    struct Step {
        const char* name;
        QSize size;
        QRect AnchorCase::*expected;
    };
    const Step steps[] = {{"grow", QSize(500, 350), &AnchorCase::grown},
                          {"shrink", QSize(360, 270), &AnchorCase::shrunk},
                          {"design", kDesign, nullptr}};
    for (const Step& step : steps) {
        resizeWindow(window, step.size);
        for (size_t i = 0; i < children.size(); ++i) {
            const AnchorCase& c = kCases[i];
            const QRect expected = step.expected ? c.*step.expected : kRect;
            EXPECT_EQ(children[i]->geometry(), expected) << step.name << " " << c.name;
        }
    }

    resizeWindow(window, QSize(500, 350));
    EXPECT_EQ(hidden->geometry(), QRect(400, 300, 90, 40)) << "while hidden";
    hidden->show();
    EXPECT_EQ(hidden->geometry(), QRect(400, 300, 90, 40)) << "once shown";
}

TEST(AnchorLayoutTest, HonoursTheOriginOfItsGeometry) {
    QWidget window;
    auto* layout = new AnchorLayout(&window, kDesign);
    auto* pinned = new QWidget(&window);
    auto* stretched = new QWidget(&window);
    auto* corner = new QWidget(&window);
    layout->add(pinned, kRect);
    layout->add(stretched, kRect, A::Left | A::Top | A::Right | A::Bottom);
    layout->add(corner, kRect, A::Right | A::Bottom);

    layout->setGeometry(QRect(10, 20, 500, 350));
    EXPECT_EQ(pinned->geometry(), QRect(60, 80, 100, 80));
    EXPECT_EQ(stretched->geometry(), QRect(60, 80, 200, 130));
    EXPECT_EQ(corner->geometry(), QRect(160, 130, 100, 80));
}

TEST(AnchorLayoutTest, ShrinkingFarBelowDesignSizeClampsSizesAtZero) {
    QWidget window;
    auto* layout = new AnchorLayout(&window, kDesign);
    auto* stretched = new QWidget(&window);
    auto* corner = new QWidget(&window);
    layout->add(stretched, kRect, A::Left | A::Top | A::Right | A::Bottom);
    layout->add(corner, kRect, A::Right | A::Bottom);

    layout->setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(stretched->geometry(), QRect(50, 60, 0, 0));
    // Moved controls keep their size and may leave the window on the left/top; that is what the anchors say.
    EXPECT_EQ(corner->geometry(), QRect(-250, -140, 100, 80));

    layout->setGeometry(QRect(QPoint(0, 0), kDesign));
    EXPECT_EQ(stretched->geometry(), kRect);
}

TEST(AnchorLayoutTest, SetDesignRectAndAnchorsApplyAtTheCurrentSize) {
    QWidget window;
    auto* layout = new AnchorLayout(&window, kDesign);
    auto* child = new QWidget(&window);
    layout->add(child, kRect, A::Right);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    resizeWindow(window, QSize(500, 350));

    // No event loop in between: code that moves a control reads its geometry straight after.
    layout->setDesignRect(child, QRect(20, 30, 40, 50));
    EXPECT_EQ(layout->designRect(child), QRect(20, 30, 40, 50));
    EXPECT_EQ(child->geometry(), QRect(120, 30, 40, 50));

    layout->setAnchors(child, A::Left | A::Top | A::Right | A::Bottom);
    EXPECT_EQ(child->geometry(), QRect(20, 30, 140, 100));

    resizeWindow(window, kDesign);
    EXPECT_EQ(child->geometry(), QRect(20, 30, 40, 50));

    QWidget stranger;
    EXPECT_EQ(layout->designRect(&stranger), QRect());
}

TEST(AnchorLayoutTest, DeletedChildLeavesTheLayout) {
    QWidget window;
    auto* layout = new AnchorLayout(&window, kDesign);
    auto* doomed = new QWidget(&window);
    auto* kept = new QWidget(&window);
    layout->add(doomed, kRect, A::Left | A::Right);
    layout->add(kept, kRect, A::Right | A::Bottom);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    delete doomed;
    EXPECT_EQ(layout->count(), 1);
    resizeWindow(window, QSize(500, 350));
    EXPECT_EQ(kept->geometry(), QRect(150, 110, 100, 80));
    EXPECT_EQ(layout->designRect(kept), kRect);
}
