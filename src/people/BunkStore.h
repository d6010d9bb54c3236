// Bunks: the sessions a bunk exists in, copying a bunk onto its source's events, merging two bunks, and the
// lookups the windows need about a bunk.
#pragma once

#include <QtGlobal>

#include <optional>

namespace People::BunkStore {

// The unit of the bunk: false when the read failed; unit stays empty when there is no such bunk.
bool UnitOf(qint64 bunkID, std::optional<qint64>& unit);

}  // namespace People::BunkStore
