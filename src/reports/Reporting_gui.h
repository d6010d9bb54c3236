// The report chooser, opened for the windows of other folders, which never include it.
#pragma once

namespace Reporting {

// The one report chooser, shown and brought to the front.
void ShowReports();

}  // namespace Reporting
