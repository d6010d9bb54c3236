// Running the database check or repair from the main window, its progress on the window's status line.
#pragma once

class frmMain;

namespace Validate {

// Opens "Database Errors", runs the check (or the repair) and closes the output. False when the output did not
// open.
bool RunFromMenu(frmMain& w, bool repair);

}  // namespace Validate
