// The main window's folder's other windows, opened for the main window, which never includes them.
#pragma once

#include <QtGlobal>

namespace MainWindow {

// The lightning-mode choice's fixed rows; any other choice is an ActLocID.
inline constexpr qint64 kQuickUnschedule = -2;
inline constexpr qint64 kQuickWithBunk = -1;

// The lightning-mode chooser, shown modally with current chosen: what was chosen, 0 for nothing. The choice also
// stays in Data::Session.QuickModeSelectedActLocID.
qint64 ChooseQuickMode(qint64 current);

}  // namespace MainWindow
