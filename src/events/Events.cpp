/*
 * Empties the lookup cache that the whole program shares.
 */
#include "events/Events.h"

namespace Events {

void ClearCaches() {
    // Assigns a fresh NameCache, so LocationSlotIndex returns to -1, not 0.
    nameCache.Reset();
}

}  // namespace Events
