// Per-user options, the window geometry file and the busy cursor.
#pragma once

#include "platform/WindowSlots.h"

#include <QString>
#include <QtGlobal>

namespace Globals {

// True while a tab of the main window is dragged: the cursor calls then leave the drag's pointer alone.
inline bool TabMoveInProgress = false;

// Fills Geo from "Geometry.ini" in the preferences folder; a missing or unreadable file changes nothing.
void ReadGeometryIni();
// Writes every used slot of Geo to "Geometry.ini", replacing it whole. Does nothing (and answers True)
// until Data::Session.AppInitComplete; False when the file could not be written, the old one then stays as it was.
[[nodiscard]] bool WriteGeometryIni();

void WaitCursor();
// Restores the normal mouse cursor, however many WaitCursor calls came before.
void ReadyCursor();
// The database doors' wait pointer and their status line while a unit waits for another user's change (empty:
// the line as it was). Like the cursor calls above, they change nothing while a tab is dragged.
void DoorWait(bool on);
void WaitingStatus(const QString& text);
// The wait cursor while it lives; the normal one comes back however the scope ends.
class WaitCursorScope {
public:
    WaitCursorScope() { WaitCursor(); }
    ~WaitCursorScope() { ReadyCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace Globals
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
