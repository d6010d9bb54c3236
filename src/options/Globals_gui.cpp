#include "options/Globals_gui.h"

#include "app/Data_Session.h"
#include "options/Globals.h"

#include <QWidget>

namespace Globals {

namespace {

bool ValidSlot(qint64 slot) {
    return slot >= 0 && slot < kGeometrySlots;
}

}  // namespace

void GetGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window) {
    if (!window || !ValidSlot(slot)) return;
    const ScreenGeometry& g = Data::Geo[size_t(slot)];
    if (g.FormName.compare(name, Qt::CaseInsensitive) != 0) return;
    if (g.LayoutVersion != layoutVersion) return;
    // Position and size first: a window already in full screen would ignore them.
    window->move(int(g.Left), int(g.Top));
    window->resize(int(g.Width), int(g.Height));
    if (g.FullScreen)
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    else
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    if (OnScreen(slot) == -1) window->move(100, 100);
}

void SaveGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window) {
    if (!window || !ValidSlot(slot)) return;
    ScreenGeometry& g = Data::Geo[size_t(slot)];
    g.SetFormName(name);
    g.LayoutVersion = layoutVersion;
    g.FullScreen = window->isFullScreen();
    // A minimised window is stored with its normal place, so it comes back visible.
    if (window->isMinimized()) window->showNormal();
    // pos() and move() both measure the outer frame, size() and resize() the content, so a stored window comes
    // back exactly where it was.
    g.Left = window->x();
    g.Top = window->y();
    g.Height = window->height();
    g.Width = window->width();
}

}  // namespace Globals
