#include "platform/PrintDialog_gui.h"

#include "platform/TurnGuard.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace Ui {

namespace {
std::function<bool(QPrinter&)>& Runner() {
    static std::function<bool(QPrinter&)> runner;
    return runner;
}
}  // namespace

bool RunPrintDialog(QPrinter& printer) {
    TurnGuard::Check(QStringLiteral("The print dialog"));
    if (Runner()) return Runner()(printer);
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogRunner(std::function<bool(QPrinter& printer)> runner) {
    Runner() = std::move(runner);
}

}  // namespace Ui
