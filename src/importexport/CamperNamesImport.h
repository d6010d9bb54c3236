// File > Import > "Camper Names...": campers from an outside system's CSV file, found again by their external ID
// and placed in the bunk of the active sessions that the line names by its external name.
#pragma once

class ProgressSink;

namespace CamperNamesImport {

// The command. True when it ran to its closing box or was cancelled; False when it stopped (duplicate bunk names,
// a faulty line, a failed query, missing rights).
bool Run(ProgressSink& sink);

}  // namespace CamperNamesImport
