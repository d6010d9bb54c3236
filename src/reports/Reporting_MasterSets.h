// Whether the activity and department schedules read their headings and staff once for all grids (the set form)
// or grid by grid and event by event (kept to compare the two in tests and benchmarks).
#pragma once

namespace Reporting {

inline bool MasterReadsPerEvent = false;

}  // namespace Reporting
