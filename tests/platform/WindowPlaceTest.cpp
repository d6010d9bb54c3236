// Where windows come up: whole on the screen, over the window they belong to when nothing placed them.
#include "data/Data_Session.h"
#include "options/Globals.h"
#include "platform/Form.h"
#include "platform/WindowPlace.h"
#include "support/ScriptedUi.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kSlot = 60;
constexpr qint64 kVersion = 7;

class frmPlaced : public Form<frmPlaced, QWidget> {
public:
    explicit frmPlaced(QWidget* parent = nullptr)
        : Form(parent, {.name = "frmPlaced", .size = {400, 300}, .slot = kSlot, .layoutVersion = kVersion}) {}
};

QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(WindowPlace, FittedMovesInThenShrinksButNeverBelowTheLeast) {
    const QRect screen(0, 0, 1280, 800);
    const QRect left(-1600, 0, 1600, 1000);  // a second screen left of the main one
    struct Case {
        const char* what;
        QRect frame, area;
        QSize least;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 600, 400}, screen, {}, {100, 100, 600, 400}},
        {"touching the edges stays", {680, 400, 600, 400}, screen, {}, {680, 400, 600, 400}},
        {"past the bottom-right corner", {1200, 700, 600, 400}, screen, {}, {680, 400, 600, 400}},
        {"above and left of the screen", {-50, -20, 600, 400}, screen, {}, {0, 0, 600, 400}},
        {"larger than the screen", {300, 200, 1400, 900}, screen, {}, screen},
        // Still too large: it stays while its title bar is on the screen, and comes back to its edge when not.
        {"larger but held to its least", {300, 200, 1400, 900}, screen, {1300, 820}, {300, 200, 1300, 820}},
        {"too large and off the screen", {-400, 900, 1400, 900}, screen, {1300, 820}, {0, 0, 1300, 820}},
        {"on a screen left of the main one", {-300, 900, 500, 300}, left, {}, {-500, 700, 500, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(WindowPlace::Fitted(c.frame, c.area, c.least)), Text(c.fitted)) << c.what;
}

class WindowPlaceOnScreen : public ::testing::Test {
protected:
    void SetUp() override { Globals::Geo = {}; }
    void TearDown() override {
        for (const QPointer<QWidget>& w : made) TestSupport::DeleteDroppingEdits(w.data());
        Globals::Geo = {};
    }
    frmPlaced* Show() {
        frmPlaced* w = frmPlaced::Instance();
        made << w;
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QList<QPointer<QWidget>> made;
};

TEST_F(WindowPlaceOnScreen, ARememberedPlaceOffTheScreensEdgeComesBackWhole) {
    // The corner lies on the screen, so the place counts as remembered; the window's body would hang off it.
    const QRect a = Available();
    Globals::ScreenGeometry& g = Globals::Geo[kSlot];
    g.SetFormName("frmPlaced");
    g.LayoutVersion = kVersion;
    g.Left = a.right() - 150;
    g.Top = a.bottom() - 120;
    g.Width = 400;
    g.Height = 300;
    frmPlaced* w = Show();
    EXPECT_TRUE(a.contains(w->frameGeometry())) << Text(w->frameGeometry()).toStdString();
    EXPECT_EQ(w->size(), QSize(400, 300));

    // A remembered place wholly on the screen is kept exactly.
    w->move(a.left() + 30, a.top() + 40);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Show();
    EXPECT_EQ(w->pos(), QPoint(a.left() + 30, a.top() + 40));
}

TEST_F(WindowPlaceOnScreen, AWindowWithoutAPlaceOpensOverTheActiveWindowOrInTheScreensMiddle) {
    const QRect a = Available();
    frmPlaced* alone = Show();
    EXPECT_LE(std::abs(alone->frameGeometry().center().x() - a.center().x()), 1);
    EXPECT_LE(std::abs(alone->frameGeometry().center().y() - a.center().y()), 1);
    delete alone;
    Globals::Geo = {};  // what it remembered of itself

    QWidget main;
    main.setGeometry(a.left() + 20, a.top() + 30, 600, 500);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::setActiveWindow(&main);
    frmPlaced* over = Show();
    EXPECT_LE(std::abs(over->frameGeometry().center().x() - main.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(over->frameGeometry().center().y() - main.frameGeometry().center().y()), 1);
}

// The program's windows come back over a maximised main window as it becomes active: a click on it or a box over
// it closing would otherwise bury them behind it. Beside a main window of normal size nothing is raised.
TEST_F(WindowPlaceOnScreen, WindowsAreRaisedOverAMaximisedMainWindow) {
    struct Raises : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::ZOrderChange) ++count;
            return false;
        }
    } raises;
    frmPlaced* other = Show();
    other->installEventFilter(&raises);
    QWidget hidden;
    hidden.installEventFilter(&raises);

    QMainWindow main;
    main.resize(600, 500);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    WindowPlace::RaiseOthersOver(&main);
    EXPECT_EQ(raises.count, 0);
    main.showMaximized();
    WindowPlace::RaiseOthersOver(&main);
    EXPECT_EQ(raises.count, 1);
}

}  // namespace
