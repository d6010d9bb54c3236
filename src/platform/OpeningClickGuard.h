// A window that comes up under the pointer from a click (the grid opens the event editor on the press) would
// take the rest of that click, or the second click of a double click, as a click of its own: a tick in the box
// that happens to lie under the pointer. A window shown or activated within the double-click interval after a
// press in another window ignores the mouse buttons until that interval has passed since the press, and every
// release whose press it did not take.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

class OpeningClickGuard final : public QObject {
public:
    using QObject::QObject;
    // Puts the guard on the whole application, once (every window's base does as it is made).
    static void Install();

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Guard {
        QPointer<QWidget> window;
        quint64 pressTime = 0;                 // the opening press, in the mouse events' clock
        Qt::MouseButtons down = Qt::NoButton;  // pressed inside the window and let through
    };

    static qint64 Interval();
    void Opened(QWidget* window);
    bool Button(QWidget* window, QMouseEvent* event);
    void Pressed(QWidget* window, quint64 when);
    Guard* Find(const QWidget* window);
    void Drop(const QWidget* window);

    QList<Guard> guards_;
    QPointer<QWidget> pressWindow_;
    quint64 pressTime_ = 0;
    QElapsedTimer sincePress_;  // real time since the last press let through
};
