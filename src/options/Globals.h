// Per-user options, window geometry and the busy cursor.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace Globals {

// One remembered window place; the geometry file keeps one per fixed slot.
struct ScreenGeometry {
    static constexpr int kNameBytes = 20;
    QString FormName;  // at most 20 bytes of UTF-8; write it through SetFormName; empty marks a free slot
    qint64 LayoutVersion = 0;
    bool FullScreen = false;
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;

    // Keeps the first 20 bytes of the name (never half a character).
    void SetFormName(const QString& name);
};

// The number of geometry slots in Geo.
inline constexpr qint64 kGeometrySlots = 63;

// The remembered window places, by fixed slot.
inline std::array<ScreenGeometry, kGeometrySlots> Geo{};

// True while a tab of the main window is dragged: the cursor calls then leave the drag's pointer alone.
inline bool TabMoveInProgress = false;

// Fills Geo from "Geometry.ini" in the preferences folder; a missing or unreadable file changes nothing.
void ReadGeometryIni();
// Writes every used slot of Geo to "Geometry.ini", replacing it whole. Does nothing (and answers True)
// until Data::Session.AppInitComplete; False when the file could not be written, the old one then stays as it was.
bool WriteGeometryIni();
// The number of the first screen whose available area holds the slot's remembered top-left corner at least 100
// pixels from its right and bottom edges; -1 for none.
qint64 OnScreen(qint64 slot);

void WaitCursor();
// Restores the normal mouse cursor, however many WaitCursor calls came before.
void ReadyCursor();

}  // namespace Globals
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
