#include "util/Yield.h"

#include "platform/TurnGuard.h"

#include <QCoreApplication>
#include <QEventLoop>

void Yield(std::source_location where) {
    if (!QCoreApplication::instance()) return;
    if (TurnGuard::Check(QStringLiteral("Yield at ") + TurnGuard::Place(where))) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
