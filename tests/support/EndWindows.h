// A test's clean-up of the windows it left open: their edits are dropped on purpose, as a user's "Don't Save" would
// drop them, so the window kit's check of a record window ended past its close (Guards EditsEnded) is not set off by
// the test's own clean-up. A test that means to plant such an end deletes the window itself.
#pragma once

class QWidget;

namespace TestSupport {

void DeleteDroppingEdits(QWidget* window);

}  // namespace TestSupport
