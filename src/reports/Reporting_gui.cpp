/*
 * Forwards to the window's static opener and ignores the pointer it returns.
 */
#include "reports/Reporting_gui.h"

#include "reports/frmReports.h"

namespace Reporting {

void ShowReports() {
    frmReports::ShowReports();
}

}  // namespace Reporting
