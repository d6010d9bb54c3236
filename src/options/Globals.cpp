#include "options/Globals.h"

#include "platform/Ui.h"

namespace Globals {

void WaitCursor() {
    Ui::Current().SetWaitCursor();
}

void ReadyCursor() {
    Ui::Current().SetReadyCursor();
}

}  // namespace Globals
