// Running the database check or repair from the main window, its progress on the window's status line.
#pragma once

class ProgressSink;

namespace Validate {

// Opens "Database Errors", runs the check (or the repair) and closes the output; the sink (the main window) shows
// the progress and, being a window, repaints after each status. False when the output did not open.
bool RunFromMenu(ProgressSink& sink, bool repair);

}  // namespace Validate
