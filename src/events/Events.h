// The event data layer: events, their tickets, and the lookups that describe them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Events {

// The first and last period of the day in display order; they belong to the connected database, so a
// connect clears them.
inline qint64 FirstPeriodID = 0;
inline qint64 LastPeriodID = 0;

// The period's name; "<Invalid PeriodID>" for an ID of 0 or below, "?" when there is no such period.
QString GetPeriodName(qint64 periodID);

}  // namespace Events
