// A close asked for from inside the next yield of whatever runs now, as a timer's, a logout's or the close box's
// close comes while a window fills a list or runs a job.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class CloseMidRun {
public:
    explicit CloseMidRun(QWidget* window) : window_(window) {
        QTimer::singleShot(0, window, [w = window_] {
            if (w) w->close();
        });
    }

    // The window is there and shown: the close was put off while the handler ran.
    bool StillOpen() const { return window_ && window_->isVisible(); }
    // The window is there: for a modal one the scripted presenter runs without showing it.
    bool StillThere() const { return !window_.isNull(); }

    // Lets the put-off close run; true when the window is then closed (deleted, or hidden where it stays).
    bool ClosedAfter() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return !window_ || !window_->isVisible();
    }

private:
    QPointer<QWidget> window_;
};
