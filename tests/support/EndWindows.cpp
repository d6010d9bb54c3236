/*
 * Marks a window's end as told, then deletes it immediately.
 */
#include "support/EndWindows.h"

#include "platform/UnsavedEdits.h"

#include <QVariant>
#include <QWidget>

namespace TestSupport {

void DeleteDroppingEdits(QWidget* window) {
    if (!window) return;
    // Must precede the delete, which destroys the property too.
    window->setProperty(QuitClose::kEndToldMark, true);
    delete window;
}

}  // namespace TestSupport
