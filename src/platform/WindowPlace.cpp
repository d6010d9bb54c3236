#include "platform/WindowPlace.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowPlace {

namespace {

QMargins FrameOf(const QWidget* w) {
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool IsFramedWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window a new window belongs over: its parent's, else the one the user works in. A main window belongs
// over none.
QWidget* Reference(const QWidget* window) {
    if (qobject_cast<const QMainWindow*>(window)) return nullptr;
    if (QWidget* parent = window->parentWidget())
        if (QWidget* top = parent->window(); top != window && IsFramedWindow(top)) return top;
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && IsFramedWindow(active)) return active;
    return nullptr;
}

// The frame a window will get before the window manager has framed it: another shown window's, since it frames
// them alike. With none shown it counts as none, and the window is fitted again once it is up.
QMargins ExpectedFrame(const QWidget* window, const QWidget* reference) {
    const QMargins own = FrameOf(window);
    if (!own.isNull()) return own;
    if (reference) {
        const QMargins theirs = FrameOf(reference);
        if (!theirs.isNull()) return theirs;
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !IsFramedWindow(w)) continue;
        const QMargins theirs = FrameOf(w);
        if (!theirs.isNull()) return theirs;
    }
    return {};
}

}  // namespace

QRect Fitted(const QRect& frame, const QRect& area, const QSize& least) {
    QRect r(frame.topLeft(), frame.size().boundedTo(area.size()).expandedTo(least));
    // A frame larger than the area cannot be whole on it: it keeps its place while its corner is on the area.
    if (r.width() <= area.width()) {
        if (r.right() > area.right()) r.moveRight(area.right());
        if (r.left() < area.left()) r.moveLeft(area.left());
    } else if (r.left() < area.left() || r.left() > area.right()) {
        r.moveLeft(area.left());
    }
    if (r.height() <= area.height()) {
        if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
        if (r.top() < area.top()) r.moveTop(area.top());
    } else if (r.top() < area.top() || r.top() > area.bottom()) {
        r.moveTop(area.top());
    }
    return r;
}

QRect AvailableAround(const QRect& rect) {
    QScreen* best = nullptr;
    qint64 most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect();
}

void Place(QWidget* window, bool first, const QSize& least, bool mayResize) {
    if (!window || !window->isWindow()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QWidget* reference = Reference(window);
    const QMargins frame = ExpectedFrame(window, reference);
    QRect outer(window->pos(), window->size().grownBy(frame));
    const bool centre = first && !window->testAttribute(Qt::WA_Moved);
    if (centre) {
        const QRect around =
            reference ? reference->frameGeometry() : AvailableAround(QRect(QCursor::pos(), QSize(1, 1)));
        if (around.isValid()) outer.moveCenter(around.center());
    }
    const QRect area = AvailableAround(outer);
    if (!area.isValid()) return;
    // Made smaller only down to its design size, and never larger than it is.
    const QSize smallest =
        mayResize ? least.expandedTo(window->minimumSize()).grownBy(frame).boundedTo(outer.size()) : outer.size();
    const QRect fitted = Fitted(outer, area, smallest);
    if (fitted.size() != outer.size()) window->resize(fitted.size().shrunkBy(frame));
    if (centre || fitted.topLeft() != window->pos()) window->move(fitted.topLeft());
}

void RaiseOthersOver(QWidget* main) {
    if (!main || !main->isWindow() || !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && IsFramedWindow(w) && !w->isMinimized()) w->raise();
}

}  // namespace WindowPlace
