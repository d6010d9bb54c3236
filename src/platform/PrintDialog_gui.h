// The print dialog, beside the modal-window runner: every print dialog of the program opens through here, so
// tests answer it (tests/support/ScriptedUi) as they answer message boxes and modal windows.
#pragma once

#include <functional>

class QPrinter;

namespace Ui {

// Shows the print dialog on the printer set-up, with no parent window. True when the user chose to print; the
// printer then holds the choice. False when cancelled.
bool RunPrintDialog(QPrinter& printer);
// Tests answer the dialog here; an empty function returns to the real dialog.
void SetPrintDialogRunner(std::function<bool(QPrinter& printer)> runner);

}  // namespace Ui
