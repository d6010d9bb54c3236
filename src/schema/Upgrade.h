// Bringing a schedule database's schema up to the program's version.
#pragma once

#include <QtGlobal>

namespace Data {

// The schema version of the databases this program creates and works with.
inline constexpr qint64 SchemaVersion = 41;

// Compares the connected database's DBVersion with SchemaVersion and warns when they differ. It never fails
// the connect.
void UpgradeDatabase();

}  // namespace Data
