// The window side of the geometry slots: restoring a window from its slot and storing it there. Part of the window
// kit, as every window's form restores and stores itself. Qt has one window class, so one form of each serves every
// window of the program.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace Globals {

// Restores the window from the slot when the slot holds the same window name (any case) and layout version;
// a remembered corner on no screen puts it at 100, 100, and the size is held to the screen's available area.
void GetGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window);
// Stores the window's name, layout version, full-screen state, position and size in the slot.
void SaveGeometry(const QString& name, qint64 slot, qint64 layoutVersion, QWidget* window);
// The height a main window's menu bar takes inside it (0 for none or a bar the platform shows elsewhere). Stored
// sizes leave it out: they are the area the controls were laid out for.
int MenuBarHeight(const QWidget* window);

}  // namespace Globals
