// Display and print settings that live only in the options file: nothing but the options file and the Options
// window reads or writes them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DispUtil {

// The display values kept in the options file and the grid's staleness mark; the reset gives a test the start-up
// values.
struct DisplayState {
    // Kept only to be written back to the options file.
    qint64 MaxDisplays = 20;
    qint64 DisplayHoldTime = 900;

    // Set by a change that the main window's grid shows (an activity saved): the grid is to be rebuilt.
    bool GridStale = false;

    void Reset() { *this = DisplayState{}; }
};
inline DisplayState display;

}  // namespace DispUtil
