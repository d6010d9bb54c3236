// The about box, opened for the windows of other folders, which never include it.
#pragma once

namespace Util5 {

// Shows the about box, or brings the open one to the front.
void OpenAbout();

}  // namespace Util5
