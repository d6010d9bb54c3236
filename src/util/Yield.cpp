#include "util/Yield.h"
#include "util/EventLoopTop.h"

#include "platform/TurnGuard.h"

#include <QCoreApplication>
#include <QThread>
#include <QEventLoop>

namespace {
// The Yields under way, one inside another.
int yielding = 0;
}  // namespace

void Yield(std::source_location where) {
    if (!QCoreApplication::instance()) return;
    if (TurnGuard::Check(QStringLiteral("Yield at ") + TurnGuard::Place(where))) return;
    ++yielding;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --yielding;
}

bool AtTopOfEventLoop() {
    // The application's own loop is the first; a modal window, a box or a menu runs one more.
    return yielding == 0 && QThread::currentThread()->loopLevel() <= 1;
}
