// What the log window's undo and redo leave behind them.
#pragma once

namespace Log {

// Empties the cache of event qualities once the log window has put rows back: they were worked out from rows that
// may have changed. A failed door has told the user.
bool ResetEventQualityCache();

}  // namespace Log
