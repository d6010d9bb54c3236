#include "events/Events.h"

namespace Events {

void ClearCaches() {
    PeriodNameCache.clear();
    FirstPeriodID = 0;
    LastPeriodID = 0;
    GetActLocNameCache.clear();
    GetActLocNameActLocID = 0;
    GetActLocNameIncludeActName = false;
    LocationSlotIndex = -1;
}

}  // namespace Events
