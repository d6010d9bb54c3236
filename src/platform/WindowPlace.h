// Where a window comes up on the screen. A window without a place of its own (none remembered, none set by its
// opener) opens over the window it belongs to, or in the middle of the screen; every window, remembered ones
// included, comes up whole on one screen, title bar and frame included, so none hangs off an edge or hides in a
// corner of a screen that has since become smaller.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace WindowPlace {

// The frame rectangle brought inside area: moved in, and where it is larger than area, made smaller but never
// smaller than least. A frame still larger than area keeps its place as long as its top-left corner (the title
// bar) lies on area, and is moved to area's edge otherwise.
QRect Fitted(const QRect& frame, const QRect& area, const QSize& least);

// The available area (without task bars and docks) of the screen that holds most of rect; the primary screen's
// when none does. An invalid rectangle when there is no screen at all.
QRect AvailableAround(const QRect& rect);

// Places a top-level window that is about to be shown. On its first show a window that nobody moved is centred
// over its parent's window, else over the active window, else on the screen. Then its frame is fitted into the
// available area of its screen; with mayResize a window larger than the area is made smaller, but not below
// least (its design size), its minimum or the size it has.
void Place(QWidget* window, bool first, const QSize& least, bool mayResize = true);

// Raises the program's other shown windows over a main window that fills the screen (maximised or full screen)
// as it becomes active: a click on it, or a box over it closing, would otherwise bury every one of them behind
// it. The main window stays the active one; a main window of normal size is left to the window manager.
void RaiseOthersOver(QWidget* main);

}  // namespace WindowPlace
