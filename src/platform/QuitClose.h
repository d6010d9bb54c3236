// The program's end from one of its main windows: before it quits, every other open window is closed through its
// own close, which may ask about unsaved changes or refuse. The core's half of the way out (the windows' marks, the
// record windows' hook) is in UnsavedEdits.h.
#pragma once

class QWidget;

namespace QuitClose {
// Closes every open window but except, one after another; False as soon as one stays open (the quit stops there).
// A window closed meanwhile that would quit or close the others itself finds Running and leaves that to the caller.
bool CloseOthers(const QWidget* except);
// Every open window but except settles its unsaved edits, each brought to the front first; False as soon as one
// keeps them. CloseOthers runs it before it closes any window, and so does closing the record windows.
bool SettleUnsaved(const QWidget* except = nullptr);
bool Running();
// Gives the code that closes a schedule the kit's record windows (QuitClose::SetRecordWindows): the program's
// start-up and the test run call it once.
void InstallRecordWindows();
}  // namespace QuitClose
