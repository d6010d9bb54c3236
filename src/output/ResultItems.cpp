/*
 * Reads the activity-location IDs of one location through the data layer, with the location bound
 * as a query parameter.
 */
#include "output/ResultItems.h"

#include "data/Data_Doors.h"

namespace ResultWindows {

std::optional<QList<qint64>> ActivityLocationsAt(qint64 locID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT actloc.ActLocID FROM actloc WHERE LocID=?"), {locID}))
        return std::nullopt;
    // A location without rows gives an empty list, not nullopt.
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(QStringLiteral("ActLocID"));
    return ids;
}

}  // namespace ResultWindows
