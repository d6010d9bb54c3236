// The Options window, for the windows of other folders, which never include it.
#pragma once

#include <QtGlobal>

#include <functional>

namespace Globals {

// Opens the Options window without waiting, or brings the open one to the front (the Options menu items).
void ShowOptions();

// What the Options window changes at once in the main window: the grid's hover delay and the look of its tabs.
// Empty functions: no main window to tell.
void SetOptionsMainWindowLink(std::function<void(qint64 milliseconds)> setHoverTimer, std::function<void()> redrawTabs);

}  // namespace Globals
