// The event sheet: one event's staff, campers and dietary needs on one report, printed from the grid, the list
// of a cell's events and the medical window's trip list.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

namespace Events {

// The sheet of the event "EventID": a report routine, run between opening and closing the output ("Event
// Report", portrait) and again by the viewer.
void ReportEvent(Surface& g, ReportParams& params, frmErrors* list = nullptr);

}  // namespace Events
