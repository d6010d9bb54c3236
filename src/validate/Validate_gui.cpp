#include "validate/Validate_gui.h"

#include "mainwindow/frmMain.h"
#include "output/vlp.h"
#include "validate/Validate.h"

namespace Validate {

bool RunFromMenu(frmMain& w, bool repair) {
    // Each status shows while the run goes on: the window repaints at once.
    SetProgressSink(&w, [&w] { w.repaint(); });
    Params params = MakeParams(&ValidateDB);
    params->SetValue(QStringLiteral("Repair"), repair);
    const bool opened =
        vlp::RunReport(QStringLiteral("Database Errors"), vlp::Orientation::Portrait, false, params, false);
    SetProgressSink(nullptr);
    return opened;
}

}  // namespace Validate
