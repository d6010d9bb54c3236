/*
 * Carries the lightning-mode choice to and from the modal chooser through one session field; the
 * build fails if the fixed row numbers drift apart.
 */
#include "mainwindow/MainWindow_gui.h"

#include "data/Data_Session.h"
#include "mainwindow/frmSetQuick.h"

namespace MainWindow {

static_assert(kQuickUnschedule == frmSetQuick::kUnschedule && kQuickWithBunk == frmSetQuick::kWithBunk);

qint64 ChooseQuickMode(qint64 current) {
    Data::Session.QuickModeSelectedActLocID = current;
    frmSetQuick::Instance()->ShowModal();
    return Data::Session.QuickModeSelectedActLocID;
}

}  // namespace MainWindow
