// The medications a trip needs: every dose due during the trip's chain, by person or in hand-out order, then the
// as-needed medications of everyone on the trip. The texts are deciphered under each person's key.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

namespace Events {

// Report routines of the trip "EventID" (any event of its chain), run between opening and closing the output
// ("Medications", portrait) and again by the viewer. Without the medical privilege they print nothing.
void ReportMedsByPerson(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void ReportMedsByTime(Surface& g, ReportParams& params, frmErrors* list = nullptr);

}  // namespace Events
