// The day log, its undo and redo journals, and the debug log.
#pragma once

#include <QString>

namespace Log {

// Opens "debug.log" in the program's preferences folder for appending.
bool OpenDebugLog();
void CloseDebugLog();
// Appends "yyyy-MM-dd HH:mm:ss  text" to the open debug log; nothing when it is not open.
void LogDebugItem(const QString& text);

}  // namespace Log
