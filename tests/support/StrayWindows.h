// A box or modal window opened inside a unit past the program's seams (a QMessageBox, QDialog::exec or QFileDialog
// straight from Qt) waits for an answer no script gives. Once a turn inside a unit is reported, each such window is
// answered (rejected) as soon as it shows, so the test fails at once instead of waiting until it is killed.
#pragma once

#include "platform/Guards.h"

namespace TestSupport {

// report, and after a reported turn inside a unit the stray windows answered.
Guards::Handler AnsweringStrayWindows(Guards::Handler report);
// How many stray windows have been answered so far in this process.
int StrayWindowsAnswered();

}  // namespace TestSupport
