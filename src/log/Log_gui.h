// The log window, opened for the windows of other folders, which never include it.
#pragma once

namespace Log {

// Opens the log window modally (the Tools menu's "&Log" and Ctrl+Z of the main windows); while one is open
// already, it is brought to the front instead.
void ShowLog();

}  // namespace Log
