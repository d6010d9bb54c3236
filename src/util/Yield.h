// Letting the event loop run inside a long loop, so the window repaints and timers and network replies go on.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <source_location>

// Runs the pending events once, user input excepted: a click or key press cannot start a second command in the
// middle of the loop. Anything may have happened meanwhile (a window closed by a timer): callers walk copies of
// guarded pointers (QPointer) and check them after each call. Does nothing without an application object, nor
// inside a unit of work, where a turn would keep its rows locked meanwhile and let a timer's own unit join it (a
// broken rule, reported with where).
void Yield(std::source_location where = std::source_location::current());

// Yields at most once per interval: a loop over many thousand rows keeps the window alive without paying for an
// event-loop pass per row.
class YieldTimer {
public:
    explicit YieldTimer(int milliseconds = 50) : interval_(milliseconds) { clock_.start(); }

    // True when it yielded, so the caller checks again what may have changed meanwhile.
    bool operator()(std::source_location where = std::source_location::current()) {
        if (clock_.elapsed() < interval_) return false;
        Yield(where);
        clock_.restart();
        return true;
    }

private:
    QElapsedTimer clock_;
    int interval_;
};

// Sets a window's flag (Freeze, busy) for the length of a loop that yields, and clears it on every way out while the
// window is there. A window closed during one Yield is deleted at the next: the flag went with it, and a guard
// holding a plain reference would write into freed memory on the way out.
template <class W>
class WindowFlag {
public:
    WindowFlag(W* window, bool W::*flag) : window_(window), flag_(flag) { window->*flag_ = true; }
    ~WindowFlag() {
        if (W* w = window_.data()) w->*flag_ = false;
    }
    WindowFlag(const WindowFlag&) = delete;
    WindowFlag& operator=(const WindowFlag&) = delete;

private:
    QPointer<W> window_;
    bool W::*flag_;
};
