// Small lookups by key that the shared helpers offer: they read the database or the camp calendar, so they stand
// with the data layer, under their old names so callers only include this header.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Util5 {

// Empty text or 0 both when the query fails and when no row matches.
QString GetUnitName(qint64 unitID);
QString GetSessionName(qint64 sessionID);
qint64 GetActID(qint64 actLocID);
qint64 ValidateActAbbrev(const QString& abbrev);
// The short mark of staff-assignment level 1, 2 or 3; empty for any other level.
QString GetSTktLevelIndicator(qint64 level);

}  // namespace Util5

namespace Util4 {

// The PeriodIDs from the first period to the last in display order, joined by commas; empty when the first is
// not a period, the last does not come after it, or the query fails.
QString PeriodList(qint64 firstPeriodID, qint64 lastPeriodID);

}  // namespace Util4
