// Every window as its control table made it: each control there by its name, at its design rectangle, in the
// table's focus order, and following the window's size change along its anchors.
#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/frmDBConnect.h"
#include "app/frmDBNew.h"
#include "calendar/frmSetDays.h"
#include "log/Debug_gui.h"
#include "log/Log.h"
#include "log/frmLog.h"
#include "options/frmOptions.h"
#include "platform/Form.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "users/frmChangePassword.h"
#include "users/frmLogin.h"
#include "users/frmUsers.h"
#include "util/frmAbout.h"
#include "util/frmSelect.h"
#include "support/EndWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include <functional>

namespace {

struct WindowCase {
    const char* name;
    // Makes the window and shows it; the window's table and its own properties come back with it.
    std::function<QWidget*()> open;
    std::function<QList<PlacedControl>(QWidget*)> placed;
    std::function<QList<QWidget*>(QWidget*)> tabOrder;
    std::function<bool(QWidget*)> fixedSize;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

template <class W>
WindowCase Case(const char* name, std::function<W*()> make) {
    return {name,
            [make] {
                W* w = make();
                w->show();
                return static_cast<QWidget*>(w);
            },
            [](QWidget* w) { return static_cast<W*>(w)->PlacedControls(); },
            [](QWidget* w) { return static_cast<W*>(w)->TabOrder(); },
            [](QWidget* w) { return static_cast<W*>(w)->Design().fixedSize; }};
}

// Where a control of the design rectangle belongs when its surface grew by delta.
QRect Anchored(const QRect& design, AnchorLayout::Anchors anchors, QSize delta) {
    QRect r = design;
    const bool left = anchors & AnchorLayout::Left, right = anchors & AnchorLayout::Right;
    const bool top = anchors & AnchorLayout::Top, bottom = anchors & AnchorLayout::Bottom;
    if (left && right)
        r.setWidth(r.width() + delta.width());
    else if (right)
        r.translate(delta.width(), 0);
    if (top && bottom)
        r.setHeight(r.height() + delta.height());
    else if (bottom)
        r.translate(0, delta.height());
    return r;
}

// The control adjustment of a window grows its popups by 6 pixels, 2 of them upwards.
QRect Adjusted(const QRect& design, const QWidget* w, const QRect& actual) {
    const QRect grown = design.adjusted(0, -2, 0, 4);
    return qobject_cast<const QComboBox*>(w) && actual == grown ? grown : design;
}

// A control's rectangle in its surface, or, for a tab page whose table is written in the window's coordinates, in
// the window's.
QRect PlaceOf(const PlacedControl& c, QWidget* window, const QRect& expected) {
    const QRect inSurface = c.widget->geometry();
    if (inSurface == expected) return inSurface;
    QWidget* top = FormCore::Surface(window);
    return QRect(c.widget->mapTo(top, QPoint(0, 0)), c.widget->size());
}

QSize GrowthOf(const PlacedControl& c) {
    const auto* layout = dynamic_cast<AnchorLayout*>(c.surface->layout());
    return layout ? c.surface->size() - layout->designSize() : QSize();
}

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class WindowTablesTest : public DbTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        admin = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        ASSERT_TRUE(Log::OpenLog());
        // An administrator who may open every window.
        Data::Session.CurUser = admin;
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = true;
    }
    void TearDown() override {
        // Deleting one window can delete another of the list (a window owning its own top-level popups).
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
        for (const QPointer<QWidget>& w : windows) TestSupport::DeleteDroppingEdits(w.data());
        ForgetConnections();
        Data::Session.CurUser = 0;
        Data::Session.PrivAdmin = Data::Session.PrivUpdate = false;
        Log::CloseLog();
        DbTest::TearDown();
    }
    qint64 admin = 0;
};

TEST_P(WindowTablesTest, ControlsStandByNameAtTheirPlacesInFocusOrderAndFollowTheirAnchors) {
    const WindowCase& c = GetParam();
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    // The connection window offers to import a connection while it has none.
    App::DatabaseConnection[1] = App::StoreConnection({"Camp", "127.0.0.1", "3306", "u", "p", "camp"});
    App::DatabaseConnectionIndex = 1;
    QPointer<QWidget> window = c.open();
    ASSERT_TRUE(window);
    Settle();
    const QList<PlacedControl> placed = c.placed(window);
    ASSERT_FALSE(placed.isEmpty());

    for (const PlacedControl& p : placed) {
        ASSERT_TRUE(p.widget && p.surface);
        const QString name = p.widget->objectName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(window->findChildren<QWidget*>(name).size(), 1);
        const QRect expected = Adjusted(Anchored(p.design, p.anchors, GrowthOf(p)), p.widget, p.widget->geometry());
        EXPECT_EQ(PlaceOf(p, window, expected), expected);
    }

    // Tab moves from each control of the table to the next one that takes the focus.
    QList<QWidget*> order = c.tabOrder(window);
    order.removeIf([](QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next != order[i] && !order.contains(next)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << order[i]->objectName().toStdString() << " is followed by "
                                      << next->objectName().toStdString();
    }

    if (!c.fixedSize(window)) {
        window->resize(window->size() + QSize(120, 80));
        Settle();
        for (const PlacedControl& p : placed) {
            SCOPED_TRACE(p.widget->objectName().toStdString());
            const QRect expected = Adjusted(Anchored(p.design, p.anchors, GrowthOf(p)), p.widget, p.widget->geometry());
            EXPECT_EQ(PlaceOf(p, window, expected), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowTablesTest,
    ::testing::Values(Case<frmLogin>("Login", [] { return frmLogin::Instance(); }),
                      Case<frmChangePassword>("ChangePassword", [] { return frmChangePassword::Instance(); }),
                      Case<frmUsers>("Users", [] { return frmUsers::Instance(); }),
                      Case<frmDBConnect>("DBConnect", [] { return frmDBConnect::Instance(); }),
                      Case<frmDBNew>("DBNew", [] { return frmDBNew::Instance(); }),
                      Case<frmSelect>("Select", [] { return frmSelect::Instance(); }),
                      Case<frmLog>("Log", [] { return frmLog::Instance(); }),
                      Case<Debug::Window>("Debug", [] { return Debug::Window::Instance(); }),
                      Case<frmOptions>("Options", [] { return frmOptions::Instance(); }),
                      Case<frmAbout>("About", [] { return frmAbout::Instance(); }),
                      Case<frmSetDays>("SetDays", [] { return new frmSetDays; })),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

}  // namespace
