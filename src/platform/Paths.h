// Where the program keeps its per-user files.
#pragma once

#include <QString>

namespace Paths {

// The folder "Vellinor" in the user's preferences folder (XDG config), created when missing.
QString PreferencesFolder();

// Where the file dialogs start: the user's Documents folder, or the home folder on a machine that has none (a
// dialog given a folder that does not exist starts in the working folder with the folder's name as the file name).
QString DocumentsFolder();

}  // namespace Paths
