// Per-user options, window geometry and the busy cursor.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Globals {

// One remembered window place; the geometry file keeps one per fixed slot.
struct ScreenGeometry {
    QString FormName;  // at most 20 characters
    qint64 LayoutVersion = 0;
    bool FullScreen = false;
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;
};

void WaitCursor();
// Restores the normal mouse cursor.
void ReadyCursor();

}  // namespace Globals
