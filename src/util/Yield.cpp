#include "util/Yield.h"

#include <QCoreApplication>
#include <QEventLoop>

void Yield() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
