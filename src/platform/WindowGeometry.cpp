#include "platform/WindowGeometry.h"

#include "platform/WindowSlots.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Globals {

namespace {

bool ValidSlot(qint64 slot) {
    return slot >= 0 && slot < kGeometrySlots;
}

// A damaged or hand-edited file may ask for any size, and a window far larger than the screen costs memory
// without showing more: the size is held to the available area of the screen the window comes back on (the
// primary one when its remembered corner is on none). A size of zero or less keeps the window's own.
QSize BoundedSize(const ScreenGeometry& g, qint64 screen, QSize own) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* target = screen >= 0 && screen < screens.size() ? screens[screen] : QGuiApplication::primaryScreen();
    const QSize area = target ? target->availableGeometry().size() : QSize();
    const auto bound = [](qint64 stored, int ownSide, int areaSide) {
        const qint64 side = stored > 0 ? stored : ownSide;
        return int(std::min<qint64>(side, areaSide > 0 ? areaSide : QWIDGETSIZE_MAX));
    };
    return QSize(bound(g.Width, own.width(), area.width()), bound(g.Height, own.height(), area.height()));
}

}  // namespace

void GetGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window) {
    if (!window || !ValidSlot(slot)) return;
    const ScreenGeometry& g = Globals::Geo[size_t(slot)];
    if (g.FormName.compare(name, Qt::CaseInsensitive) != 0) return;
    if (g.LayoutVersion != layoutVersion) return;
    const qint64 screen = OnScreen(slot);
    // Position and size first: a window already in full screen would ignore them.
    if (screen == -1)
        window->move(100, 100);
    else
        window->move(int(g.Left), int(g.Top));
    const int bar = MenuBarHeight(window);
    window->resize(BoundedSize(g, screen, window->size() - QSize(0, bar)) + QSize(0, bar));
    // No window offers full screen; the state a user gives a window is maximised, and that is what comes back.
    if (g.FullScreen)
        window->setWindowState((window->windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
    else
        window->setWindowState(window->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
}

void SaveGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window) {
    if (!window || !ValidSlot(slot)) return;
    ScreenGeometry& g = Globals::Geo[size_t(slot)];
    g.SetFormName(name);
    g.LayoutVersion = layoutVersion;
    g.FullScreen = window->isFullScreen() || window->isMaximized();
    // A minimised window is stored with its normal place, so it comes back visible.
    if (window->isMinimized()) window->showNormal();
    // pos() and move() both measure the outer frame, size() and resize() the content, so a stored window comes
    // back exactly where it was. A maximised window keeps the place it goes back to when it is made normal again.
    QRect place(window->pos(), window->size());
    if (g.FullScreen && window->normalGeometry().isValid()) {
        const QRect normal = window->normalGeometry();
        place = QRect(normal.topLeft() - (window->geometry().topLeft() - window->pos()), normal.size());
    }
    g.Left = place.x();
    g.Top = place.y();
    g.Height = place.height() - MenuBarHeight(window);
    g.Width = place.width();
}

int MenuBarHeight(const QWidget* window) {
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const QWidget* bar = main ? main->menuWidget() : nullptr;
    if (!bar || bar->isHidden()) return 0;
    if (const auto* menu = qobject_cast<const QMenuBar*>(bar); menu && menu->isNativeMenuBar()) return 0;
    // Before the window is first laid out the bar has no height of its own yet.
    return bar->hasHeightForWidth() ? bar->heightForWidth(window->width()) : bar->sizeHint().height();
}

}  // namespace Globals
