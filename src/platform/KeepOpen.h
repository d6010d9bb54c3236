// Holding a window open for the length of a handler that fills or runs and yields.
#pragma once

#include <QObject>
#include <QPointer>

// While held, a close asked for (the title bar, a timer, a logout, a quit) is put off, and runs once the last hold
// on the window ends: no handler, nor the control whose signal started it, goes on in a deleted window. Holds nest;
// the close waits for the outermost. The window kit's close asks PutOff first.
class KeepOpen {
public:
    explicit KeepOpen(QObject* window);
    ~KeepOpen();
    KeepOpen(const KeepOpen&) = delete;
    KeepOpen& operator=(const KeepOpen&) = delete;

    // True when window is held: the close asked for now waits for the hold's end.
    static bool PutOff(const QObject* window);

    // A slot that runs the window's handler under a hold, for buttons whose handlers run jobs or reports.
    template <class W>
    static auto Held(W* window, void (W::*handler)()) {
        return [window, handler] {
            const KeepOpen hold(window);
            (window->*handler)();
        };
    }

private:
    const QObject* key_;
    QPointer<QObject> window_;
};
