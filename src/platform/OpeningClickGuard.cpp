#include "platform/OpeningClickGuard.h"

#include "platform/AppFilter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

void OpeningClickGuard::Install() {
    InstallOnApp<OpeningClickGuard>();
}

bool OpeningClickGuard::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            if (receiver->isWidgetType()) Opened(static_cast<QWidget*>(receiver));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return receiver->isWidgetType() &&
                   Button(static_cast<QWidget*>(receiver)->window(), static_cast<QMouseEvent*>(event));
        default:
            return false;
    }
}

qint64 OpeningClickGuard::Interval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void OpeningClickGuard::Opened(QWidget* window) {
    // A press made by code carries no time (0) and opens nothing a user could double-click into.
    if (!window->isWindow() || !sincePress_.isValid() || pressTime_ == 0 || window == pressWindow_) return;
    const Qt::WindowType type = window->windowType();
    // A menu or list that a press opens is meant to take that press's release.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return;
    if (sincePress_.elapsed() >= Interval()) return;
    Guard* g = Find(window);
    if (!g) {
        guards_.append(Guard{window});
        g = &guards_.last();
    }
    g->pressTime = pressTime_;
}

bool OpeningClickGuard::Button(QWidget* window, QMouseEvent* event) {
    const quint64 when = event->timestamp();
    Guard* g = Find(window);
    const bool press = event->type() != QEvent::MouseButtonRelease;
    if (!g) {
        if (event->type() == QEvent::MouseButtonPress) Pressed(window, when);
        return false;
    }
    if (press) {
        // Events made without a time (0) come from code, never from the opening double click.
        const bool opening = when != 0 && when >= g->pressTime && when - g->pressTime < quint64(Interval());
        if (opening) return true;
        g->down |= event->button();
        if (event->type() == QEvent::MouseButtonPress) Pressed(window, when);
        return false;
    }
    // The release of a press the window took is the window's; any other belongs to the opening click.
    if (g->down & event->button()) {
        g->down &= ~event->button();
        if (g->down == Qt::NoButton && when - g->pressTime >= quint64(Interval())) Drop(window);
        return false;
    }
    if (when >= g->pressTime + quint64(Interval()) && !(event->buttons() & ~g->down)) Drop(window);
    return true;
}

void OpeningClickGuard::Pressed(QWidget* window, quint64 when) {
    pressWindow_ = window;
    pressTime_ = when;
    sincePress_.start();
}

OpeningClickGuard::Guard* OpeningClickGuard::Find(const QWidget* window) {
    for (qsizetype i = guards_.size() - 1; i >= 0; --i)
        if (!guards_[i].window) guards_.removeAt(i);
    for (Guard& g : guards_)
        if (g.window == window) return &g;
    return nullptr;
}

void OpeningClickGuard::Drop(const QWidget* window) {
    guards_.removeIf([window](const Guard& g) { return g.window == window; });
}
