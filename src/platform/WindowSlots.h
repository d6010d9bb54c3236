// The remembered window places, by fixed slot: what the window kit restores a window from and stores it in. The
// options read and write them in the geometry file.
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

// The number of the first screen whose available area holds the slot's remembered top-left corner at least 100
// pixels from its right and bottom edges; -1 for none.
qint64 OnScreen(qint64 slot);

}  // namespace Globals
