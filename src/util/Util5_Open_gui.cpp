/*
 * Forwards the About request to frmAbout, which does the showing.
 */
#include "util/Util5_gui.h"

#include "util/frmAbout.h"

namespace Util5 {

void ShowAbout() {
    frmAbout::ShowAbout();
}

}  // namespace Util5
