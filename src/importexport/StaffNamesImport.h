// File > Import > "Staff Names...": staff from an outside system's CSV file of nineteen columns, found again by
// their external ID, with bunk, departments, person kind, time-off plan, day off and night off.
#pragma once

#include <QString>

class ProgressSink;

namespace StaffNamesImport {

// The question about one faulty value of a line: True for "Ignore", False for "Abort Import". The wait cursor gives
// way to the normal one while it is asked and comes back after "Ignore".
bool RowErrorQuestion(const QString& message, const QString& currentLine);

// The command. True when it ran to its closing box or was cancelled; False when it stopped (column count, a failed
// query or save, "Abort Import", a value that cannot be stored, missing rights).
bool Run(ProgressSink& sink);

}  // namespace StaffNamesImport
