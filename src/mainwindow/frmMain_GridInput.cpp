// The main window's grid under the mouse: hit testing, hover details, clicks and the grid's context menu.
#include "mainwindow/frmMain.h"

#include "app/Data_Calendar.h"
#include "platform/RestartTimer.h"

// Hit testing, clicks, hover details and the context menu come with the grid's mouse handling.
bool frmMain::GridDP(qint64, qint64) {
    return false;
}

QString frmMain::GetLevel(qint64 level) const {
    switch (level) {
        case 0:
        case 1:
            return Data::StktLevel1Word;
        case 2:
            return Data::StktLevel2Word;
        case 3:
            return Data::StktLevel3Word;
        default:
            return QString();
    }
}

void frmMain::HoverTimer() {}

void frmMain::Grid_MouseMove(int, int) {}

bool frmMain::Grid_MouseDown(int, int) {
    return false;
}

bool frmMain::Grid_ConstructContextualMenu(QMenu&, int, int) {
    return false;
}

bool frmMain::Grid_ContextualMenuAction(QAction*) {
    return false;
}

void frmMain::Grid_MouseEnter() {}

void frmMain::Grid_MouseExit() {}

void frmMain::timGrid_Action() {
    timGrid->SetRunMode(RestartTimer::Mode::Off);
    HoverTimer();
}
