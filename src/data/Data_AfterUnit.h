// What the user is told of a unit of work. Part of the Data module, beside AfterCommit (Data_Transaction.h).
#pragma once

#include <QtGlobal>

#include <functional>

namespace Data {

// What the user is told of a unit (a door's error box): inside a unit it waits until the outermost unit has ended,
// stored or not, so that no row stays locked while the user reads it and no timer runs meanwhile; outside a unit
// it is shown at once.
void AfterUnit(std::function<void()> tell);
// How many times the user has been told something of a unit so far: a box queued for a unit's end or shown at once,
// a conflict met. A mark taken before a unit shows afterwards whether anything told the user why it was not stored.
quint64 UnitTellings();

}  // namespace Data
