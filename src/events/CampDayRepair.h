// Bringing stored camp days back in line with their weeks and weekdays: a database repair of the BackupRestore
// tools that deletes leftover events, so it stands with the events it deletes.
#pragma once

#include <QtGlobal>

namespace BackupRestore {

// Rewrites wrong camp days of events and time-off entries, fills uncomputed session days and deletes events
// without a week or weekday (but not those written in the last hour). Returns the number of rows rewritten.
qint64 FixCampDay();

}  // namespace BackupRestore
