#include "util/About_gui.h"

#include "util/frmAbout.h"

namespace Util5 {

void OpenAbout() {
    frmAbout::ShowAbout();
}

}  // namespace Util5
