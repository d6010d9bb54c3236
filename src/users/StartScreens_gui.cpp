#include "users/StartScreens_gui.h"

#include "util/MainWindowDoor.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <utility>

namespace StartScreens {

namespace {

std::array<std::function<void()>, 3>& Openers() {
    static std::array<std::function<void()>, 3> openers;
    return openers;
}

std::function<void()>& Quitter() {
    static std::function<void()> quitter;
    return quitter;
}

QString Title(Screen screen) {
    switch (screen) {
        case Main:
            return QStringLiteral("Vellinor");
        case MainMed:
            return QStringLiteral("Camp Medications");
        case CheckIn:
            return QStringLiteral("People out of camp or activities");
    }
    return QString();
}

// One stand-in per screen, like the implicit instance of the window it stands for.
void ShowStandIn(Screen screen) {
    static std::array<QPointer<QMainWindow>, 3> windows;
    QPointer<QMainWindow>& w = windows[screen];
    if (!w) {
        w = new QMainWindow();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("StartScreen%1").arg(int(screen)));
        w->setWindowTitle(Title(screen));
        w->resize(640, 400);
    }
    w->show();
    w->raise();
}

}  // namespace

void SetOpener(Screen screen, std::function<void()> opener) {
    Openers()[screen] = std::move(opener);
}

void Show(Screen screen) {
    if (Openers()[screen])
        Openers()[screen]();
    else if (screen == Main)
        MainWindowDoor::Show();  // the main window opens itself
    else
        ShowStandIn(screen);
}

void SetQuitter(std::function<void()> quitter) {
    Quitter() = std::move(quitter);
}

void Quit() {
    if (Quitter()) {
        Quitter()();
        return;
    }
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace StartScreens
