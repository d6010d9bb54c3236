// The program's clock and random numbers, replaceable so that stamps, padding and ordering are exact in tests.
#pragma once

#include <QDateTime>

#include <functional>

namespace Clock {

QDateTime Now();
// Tests fix the clock; an empty function returns to the system clock.
void SetSource(std::function<QDateTime()> source);
// Called first in main, before any thread: with no TZ set the C library looks at the zone file again for every
// local time it converts (each date cell of a result); naming the system's zone file lets it read it once.
void KeepLocalZone();

}  // namespace Clock

namespace Random {

// A whole number from low to high, both included.
qint64 InRange(qint64 low, qint64 high);
// Restarts the generator with a fixed seed (tests); the program seeds it once from the clock.
void Seed(quint64 seed);

}  // namespace Random
