/*
 * Moves the two main-window callbacks into one link object for frmOptions, so callers need not
 * include that window's header.
 */
#include "options/OptionsWindow_gui.h"

#include "options/frmOptions.h"

#include <utility>

namespace Globals {

void SetOptionsMainWindowLink(std::function<void(qint64 milliseconds)> setHoverTimer,
                              std::function<void()> redrawTabs) {
    frmOptions::SetMainWindowLink({.SetHoverTimer = std::move(setHoverTimer), .RedrawTabs = std::move(redrawTabs)});
}

}  // namespace Globals
