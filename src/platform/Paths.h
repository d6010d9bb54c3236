// Where the program keeps its per-user files.
#pragma once

#include <QString>

namespace Paths {

// The folder "Vellinor" in the user's preferences folder (XDG config), created when missing.
QString PreferencesFolder();

}  // namespace Paths
