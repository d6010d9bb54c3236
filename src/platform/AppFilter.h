// The window kit's filters on every event of the application.
#pragma once

#include <QCoreApplication>
#include <QPointer>

// Puts one filter of kind G on the whole application, once.
template <class G>
void InstallOnApp() {
    static QPointer<G> guard;
    if (guard || !qApp) return;
    guard = new G(qApp);
    qApp->installEventFilter(guard);
}
