// Display and print settings that live only in the options file: nothing but the options file and the Options
// window reads or writes them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DispUtil {

// Kept only to be written back to the options file.
inline qint64 MaxDisplays = 20;
inline qint64 DisplayHoldTime = 900;

// Set by a change that the main window's grid shows (an activity saved): the grid is to be rebuilt.
inline bool GridStale = false;

}  // namespace DispUtil
