// What the user is told of a unit of work. Part of the Data module, beside AfterCommit (Data_Transaction.h).
#pragma once

#include <functional>

namespace Data {

// What the user is told of a unit (a door's error box): inside a unit it waits until the outermost unit has ended,
// stored or not, so that no row stays locked while the user reads it and no timer runs meanwhile; outside a unit
// it is shown at once.
void AfterUnit(std::function<void()> tell);

}  // namespace Data
