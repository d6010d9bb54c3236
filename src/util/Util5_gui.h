// The window side of the shared helpers.
#pragma once

class QWidget;

namespace Util5 {

// Shows the About box, or brings the open one to the front.
void ShowAbout();

// Fixed corrections a window gets as it opens, after its geometry is restored: popup menus 6 taller and 2 higher,
// and in dark mode the update-information boxes ("RectUpdate*" frames, "UpdateInfo*" labels) light grey on black.
void AdjustControls(QWidget* window);

}  // namespace Util5
