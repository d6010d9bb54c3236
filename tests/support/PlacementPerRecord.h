// The camper-scheduling wizard's automatic phases and its hiding of events, one record at a time: phases 1 and 3
// event by event and camper by camper through the single ticket operations, phase 4 hole by hole, and page 5's
// chosen events hidden one after the other. The reference the wizard's set forms are compared with (tests) and timed
// against (benchmarks). Each runs on the wizard's own controls as its button does, with an event type chosen.
#pragma once

class frmCamperSched;

namespace PlacementPerRecord {

// "Schedule" of page 1 (first choices where all fit) and of page 3 (further choices while places remain).
void Phase1(frmCamperSched* w);
void Phase3(frmCamperSched* w);
// "Schedule" of page 4: the holes in the campers' signup periods.
void Phase4(frmCamperSched* w);
// "Hide Selected Events" of page 5, the list rebuilt after.
void HideSelected(frmCamperSched* w);

}  // namespace PlacementPerRecord
