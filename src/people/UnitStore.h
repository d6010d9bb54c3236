// Units: the statements the shared record editor runs for them, and what a unit's deletion checks and removes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace People::UnitStore {

// The list (key, name) in display order, and one unit by its key.
QString ListQuery();
QString RecordQuery();

// Whether a bunk belongs to the unit; nullopt when the read failed. locked: inside the unit's deletion, the bunks
// held so that none is put into the unit before it ends.
std::optional<bool> HasBunks(qint64 unitID, bool locked = false);
// Whether an event signup names the unit; nullopt when the read failed.
std::optional<bool> HasSignups(qint64 unitID);
// Removes the unit from every event signup, one signup at a time; false when the read failed.
[[nodiscard]] bool DeleteSignups(qint64 unitID);

}  // namespace People::UnitStore
