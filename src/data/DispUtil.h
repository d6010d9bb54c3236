// Display and print settings that live only in the options file: nothing but the options file and the Options
// window reads or writes them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DispUtil {

// The display values kept in the options file; the reset gives a test the start-up values. (The main window
// draws its grid afresh whenever it is activated, so a change made in another window needs no mark.)
struct DisplayState {
    // Kept only to be written back to the options file.
    qint64 MaxDisplays = 20;
    qint64 DisplayHoldTime = 900;

    void Reset() { *this = DisplayState{}; }
};
inline DisplayState display;

}  // namespace DispUtil
