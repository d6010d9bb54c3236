/*
 * Opens the configuration window and reports whether it came up.
 */
#include "config/Config_gui.h"

#include "config/frmDB.h"

namespace Config {

bool ShowConfigure() {
    return frmDB::ShowConfigure() != nullptr;
}

}  // namespace Config
