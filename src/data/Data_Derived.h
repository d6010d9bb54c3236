// Values a layer above the doors derives from rows and keeps in memory (names looked up once, lists) are dropped by
// the doors as the quality cache is: a change they send of one of a cache's tables runs its drop once the outermost
// unit has ended, stored or not (a value read inside the unit may have been one that is not stored), or at once
// after a change outside a unit. Only this program's changes reach it: another user's reach the caches at the next
// connect, as every cache is dropped then. Part of the Data module.
#pragma once

#include <QStringList>

#include <functional>

namespace Data {

// Registers drop for a change of any of tables (named as the schema names them).
void KeepDerived(const QStringList& tables, std::function<void()> drop);

}  // namespace Data
