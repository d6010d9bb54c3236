#include "validate/Validate_gui.h"

#include "importexport/ProgressSink.h"
#include "output/vlp.h"
#include "validate/Validate.h"

namespace Validate {

bool RunFromMenu(ProgressSink& sink, bool repair) {
    // Each status shows while the run goes on: the sink's window repaints at once.
    SetProgressSink(&sink, [&sink] { sink.ShowNow(); });
    Params params = MakeParams(&ValidateDB);
    params->SetValue(QStringLiteral("Repair"), repair);
    const bool opened =
        vlp::RunReport(QStringLiteral("Database Errors"), vlp::Orientation::Portrait, false, params, false);
    SetProgressSink(nullptr);
    return opened;
}

}  // namespace Validate
