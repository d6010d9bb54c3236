#include "platform/Canvas.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '"' << list.join(QStringLiteral("|")).toStdString() << '"';
}

namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(200, 100);
        canvas = new Canvas(&host);
        canvas->setGeometry(10, 10, 100, 50);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QRgb Pixel(int x, int y) { return canvas->grab().toImage().pixel(x, y) & 0xFFFFFF; }
    // Through the window system, as a real mouse comes: Qt routes, grabs, crosses and makes menus itself.
    QWindow* Window() { return host.windowHandle(); }
    QPoint At(int x, int y) { return canvas->mapTo(&host, QPoint(x, y)); }

    QWidget host;
    QPointer<Canvas> canvas;
    QStringList seen;
};

TEST_F(CanvasTest, AKeptPressBringsDragAndReleaseWhereverThePointerIs) {
    canvas->MouseDown = [this](int x, int y, Qt::MouseButton b) {
        seen << QString("down %1,%2 %3").arg(x).arg(y).arg(int(b));
        return true;
    };
    canvas->MouseDrag = [this](int x, int y) { seen << QString("drag %1,%2").arg(x).arg(y); };
    canvas->MouseUp = [this](int x, int y, Qt::MouseButton b) {
        seen << QString("up %1,%2 %3").arg(x).arg(y).arg(int(b));
    };
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseMove(canvas, QPoint(30, 7));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(150, -4));
    EXPECT_EQ(seen, QStringList({"down 5,6 1", "drag 30,7", "up 150,-4 1"}));
}

TEST_F(CanvasTest, APressLetGoGetsNoReleaseAndReachesTheParent) {
    struct Case {
        bool hasDown;
        bool keep;
        bool hasUp;
        bool upExpected;
    };
    const Case cases[] = {
        {true, false, true, false},  // MouseDown declines
        {true, true, true, true},    // MouseDown keeps
        {false, false, true, true},  // no MouseDown: kept because MouseUp wants the release
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        int ups = 0;
        canvas->MouseDown =
            c.hasDown
                ? std::function<bool(int, int, Qt::MouseButton)>([&c](int, int, Qt::MouseButton) { return c.keep; })
                : nullptr;
        canvas->MouseUp =
            c.hasUp ? std::function<void(int, int, Qt::MouseButton)>([&ups](int, int, Qt::MouseButton) { ++ups; })
                    : nullptr;
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_EQ(ups, c.upExpected ? 1 : 0) << c.hasDown << c.keep << c.hasUp;
    }
}

TEST_F(CanvasTest, MovesCrossingsAndDoubleClick) {
    canvas->MouseMove = [this](int x, int y) { seen << QString("move %1,%2").arg(x).arg(y); };
    canvas->MouseEnter = [this] { seen << "enter"; };
    canvas->MouseExit = [this] { seen << "exit"; };
    canvas->MouseDown = [this](int, int, Qt::MouseButton) {
        seen << "down";
        return true;
    };
    canvas->MouseUp = [this](int, int, Qt::MouseButton) { seen << "up"; };
    canvas->DoubleClick = [this](int x, int y) { seen << QString("double %1,%2").arg(x).arg(y); };

    QTest::mouseMove(Window(), At(40, 20));
    QTest::mouseMove(Window(), QPoint(150, 90));
    EXPECT_EQ(seen, QStringList({"enter", "move 40,20", "exit"}));

    // Out and back in while a press holds, and let go outside: each crossing once, in order.
    seen.clear();
    QTest::mouseMove(Window(), At(10, 10));
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At(10, 10));
    QTest::mouseMove(Window(), At(150, 10));
    QTest::mouseMove(Window(), At(20, 10));
    QTest::mouseMove(Window(), At(-5, 10));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(-5, 10));
    QTest::mouseMove(Window(), QPoint(150, 90));
    EXPECT_EQ(seen, QStringList({"enter", "move 10,10", "down", "exit", "enter", "exit", "up"}));

    seen.clear();
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, At(7, 8));
    // Two clicks, and the double click with the second.
    EXPECT_EQ(seen.count("down"), 2);
    EXPECT_EQ(seen.count("up"), 2);
    EXPECT_EQ(seen.count("double 7,8"), 1);
}

TEST_F(CanvasTest, PaintsTheBackdropUnderTheHooksDrawing) {
    QPixmap red(40, 40);
    red.fill(Qt::red);
    canvas->SetBackdrop(red);
    canvas->Paint = [](QPainter& g) { g.fillRect(30, 0, 20, 10, Qt::blue); };
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);       // backdrop
    EXPECT_EQ(Pixel(35, 5), 0x0000FFu);      // the hook draws over it
    EXPECT_EQ(Pixel(45, 5), 0x0000FFu);      // and beyond it
    EXPECT_EQ(Pixel(5, 45), Pixel(90, 45));  // outside the picture: the host shows through
}

TEST_F(CanvasTest, TheMenuIsBuiltWithoutRunningAndItsChoiceReported) {
    // Without a hook, a declining hook or an empty menu there is nothing to show.
    EXPECT_EQ(canvas->BuildContextualMenu(1, 1), nullptr);
    canvas->ConstructContextualMenu = [](QMenu& menu, int, int) {
        menu.addAction("Unused");
        return false;
    };
    EXPECT_EQ(canvas->BuildContextualMenu(1, 1), nullptr);
    canvas->ConstructContextualMenu = [](QMenu&, int, int) { return true; };
    EXPECT_EQ(canvas->BuildContextualMenu(1, 1), nullptr);

    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    canvas->ConstructContextualMenu = [&icon](QMenu& menu, int x, int) {
        if (x > 50) return false;
        Canvas::AddMenuItem(menu, "Refresh", "Refresh", icon, true);
        Canvas::AddMenuItem(menu, "Close Grid", "Close");
        return true;
    };
    EXPECT_EQ(canvas->BuildContextualMenu(60, 5), nullptr);
    const std::unique_ptr<QMenu> menu = canvas->BuildContextualMenu(10, 5);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Refresh");
    EXPECT_EQ(Canvas::Tag(items[0]), "Refresh");
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_FALSE(items[1]->isCheckable());
    EXPECT_TRUE(items[1]->icon().isNull());

    EXPECT_FALSE(canvas->ContextualMenuItemSelected(items[1]));  // no handler yet
    QString chosen;
    canvas->ContextualMenuAction = [&chosen](QAction* item) {
        chosen = Canvas::Tag(item);
        return true;
    };
    EXPECT_TRUE(canvas->ContextualMenuItemSelected(items[1]));
    EXPECT_EQ(chosen, "Close");
}

TEST_F(CanvasTest, AContextualPressThatMouseDownKeepsOpensNoMenu) {
    int built = 0;
    canvas->ConstructContextualMenu = [&built](QMenu&, int, int) {
        ++built;
        return false;  // never shown, so the test never waits on a menu
    };
    bool keep = true;
    canvas->MouseDown = [&keep](int, int, Qt::MouseButton) { return keep; };
    canvas->MouseUp = [](int, int, Qt::MouseButton) {};
    for (bool kept : {true, false}) {
        keep = kept;
        // The platform follows a contextual press with its menu request.
        QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(10, 10));
        EXPECT_EQ(built, kept ? 0 : 1) << kept;
        built = 0;
    }
}

TEST_F(CanvasTest, AHookMayCloseTheControlItBelongsTo) {
    canvas->MouseUp = [this](int, int, Qt::MouseButton) { delete canvas.data(); };
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(canvas.isNull());
}

class CanvasDrops : public CanvasTest {
protected:
    // What a drag over the canvas delivers, without a drag: QDrag::exec waits for a real mouse.
    bool Enter(const QMimeData& payload, QPoint at) {
        QDragEnterEvent e(at, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
        return e.isAccepted();
    }
    void Move(const QMimeData& payload, QPoint at) {
        QDragMoveEvent e(at, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    void Leave() {
        QDragLeaveEvent e;
        QApplication::sendEvent(canvas, &e);
    }
    void Drop(const QMimeData& payload, QPoint at) {
        QDropEvent e(at, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    void Record() {
        canvas->DragEnter = [this](const QMimeData& p, int x, int y) {
            seen << QString("enter %1 %2,%3").arg(QString::fromLatin1(p.data("text"))).arg(x).arg(y);
            return refuse;
        };
        canvas->DragOver = [this](const QMimeData&, int x, int y) { seen << QString("over %1,%2").arg(x).arg(y); };
        canvas->DragExit = [this] { seen << "exit"; };
        canvas->DropObject = [this](const QMimeData& p, int x, int y) {
            seen << QString("drop %1 %2,%3").arg(QString::fromLatin1(p.data("text"))).arg(x).arg(y);
        };
    }

    bool refuse = false;
};

TEST_F(CanvasDrops, OnlyAcceptedTypesReachTheHooks) {
    Record();
    QMimeData tab;
    tab.setData("text", "TabButton");
    QMimeData other;
    other.setData("application/x-other", "x");

    // No type accepted yet.
    EXPECT_FALSE(Enter(tab, {5, 5}));
    canvas->AcceptRawDataType("text");
    EXPECT_TRUE(canvas->acceptDrops());
    EXPECT_FALSE(Enter(other, {5, 5}));
    Drop(other, {5, 5});
    EXPECT_TRUE(seen.isEmpty());

    EXPECT_TRUE(Enter(tab, {5, 6}));
    Move(tab, {7, 8});
    Drop(tab, {9, 10});
    EXPECT_EQ(seen, QStringList({"enter TabButton 5,6", "over 7,8", "drop TabButton 9,10"}));

    seen.clear();
    EXPECT_TRUE(Enter(tab, {1, 1}));
    Leave();
    EXPECT_EQ(seen, QStringList({"enter TabButton 1,1", "exit"}));
}

TEST_F(CanvasDrops, ARefusedDragNeverDrops) {
    Record();
    canvas->AcceptRawDataType("text");
    QMimeData tab;
    tab.setData("text", "TabButton");
    refuse = true;
    EXPECT_FALSE(Enter(tab, {5, 5}));
    Move(tab, {6, 6});
    Drop(tab, {6, 6});
    Leave();
    EXPECT_EQ(seen, QStringList({"enter TabButton 5,5"}));
}

TEST_F(CanvasTest, ScrollingMovesTheChildren) {
    auto* child = new QWidget(canvas);
    child->setGeometry(30, 0, 20, 20);
    canvas->ScrollContents(-25, 0);
    EXPECT_EQ(child->pos(), QPoint(5, 0));
    canvas->ScrollContents(10, 3);
    EXPECT_EQ(child->pos(), QPoint(15, 3));
}

}  // namespace

// A modal window run from MouseDown takes the kept press's release. The press does not linger: the next press of
// either button, and a move without the button, are the canvas's own again.
TEST_F(CanvasTest, APressWhoseReleaseAnotherWindowTookEndsWithoutIt) {
    QWidget modal;
    modal.resize(60, 40);
    modal.move(300, 300);
    canvas->MouseDown = [this, &modal](int x, int y, Qt::MouseButton b) {
        seen << QString("down %1,%2 %3").arg(x).arg(y).arg(int(b));
        if (x == 5) {
            modal.show();
            QTest::mouseRelease(modal.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            modal.hide();
        }
        return true;
    };
    canvas->MouseUp = [this](int x, int y, Qt::MouseButton b) {
        seen << QString("up %1,%2 %3").arg(x).arg(y).arg(int(b));
    };
    canvas->MouseMove = [this](int x, int y) { seen << QString("move %1,%2").arg(x).arg(y); };
    canvas->MouseDrag = [this](int x, int y) { seen << QString("drag %1,%2").arg(x).arg(y); };

    const struct {
        Qt::MouseButton next;
        const char* nextDown;
    } cases[] = {{Qt::RightButton, "down 30,7 2"}, {Qt::LeftButton, "down 30,7 1"}};
    for (const auto& c : cases) {
        seen.clear();
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At(5, 6));
        QTest::mouseMove(Window(), At(20, 7));
        QTest::mousePress(Window(), c.next, Qt::NoModifier, At(30, 7));
        QTest::mouseRelease(Window(), c.next, Qt::NoModifier, At(30, 7));
        // The pointer moving without the button is a move over the canvas, no drag of the press gone by.
        EXPECT_TRUE(seen.contains("move 20,7")) << seen.join('|').toStdString();
        EXPECT_TRUE(seen.filter("drag").isEmpty()) << seen.join('|').toStdString();
        const QStringList presses = seen.filter(QRegularExpression("^(down|up)"));
        EXPECT_EQ(presses, QStringList({"down 5,6 1", c.nextDown, QString("up 30,7 %1").arg(int(c.next))}));
    }
}

TEST_F(CanvasTest, ADoubleClickCanBeOneClickAndTheDoubleClick) {
    canvas->MouseDown = [this](int, int, Qt::MouseButton) {
        seen << "down";
        return true;
    };
    canvas->MouseUp = [this](int, int, Qt::MouseButton) { seen << "up"; };
    canvas->DoubleClick = [this](int x, int y) { seen << QString("double %1,%2").arg(x).arg(y); };
    canvas->DoubleClickIsOneClick = true;
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, At(7, 8));
    EXPECT_EQ(seen, QStringList({"down", "up", "double 7,8"}));
}
