#include "platform/KeepOpen.h"

#include <QHash>
#include <QMetaObject>

namespace {

struct Hold {
    int count = 0;
    bool closeWaiting = false;
};

QHash<const QObject*, Hold>& Holds() {
    static QHash<const QObject*, Hold> holds;
    return holds;
}

}  // namespace

KeepOpen::KeepOpen(QObject* window) : key_(window), window_(window) {
    ++Holds()[key_].count;
}

KeepOpen::~KeepOpen() {
    const auto at = Holds().find(key_);
    if (at == Holds().end() || --at->count > 0) return;
    const bool waiting = at->closeWaiting;
    Holds().erase(at);
    if (!waiting || !window_) return;
    // From the event loop: the handler that held the window finishes first, with the window still there. The
    // window's own close slot, so the close protocol runs as for any other close.
    QMetaObject::invokeMethod(window_.data(), "close", Qt::QueuedConnection);
}

bool KeepOpen::PutOff(const QObject* window) {
    const auto at = Holds().find(window);
    if (at == Holds().end()) return false;
    at->closeWaiting = true;
    return true;
}
