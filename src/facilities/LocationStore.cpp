/*
 * Supplies the location editor's queries and reads the actloc rows that tie activities to a
 * location. Table only hands out query text, while UsedBy and LockPlaces read at once and keep a
 * failed read apart from an empty result.
 */
#include "facilities/LocationStore.h"

#include "data/Data_Doors.h"
#include "events/Events_Sets.h"

namespace Facilities {

Data::RecordTable LocationStore::Table() {
    return {QStringLiteral("SELECT `LocID`,`Name` FROM loc ORDER BY `Name`"),
            QStringLiteral("SELECT * FROM loc WHERE `LocID`=?"),
            QStringLiteral("SELECT actloc.`Name` AS ActLocName, act.`Name` AS ActName FROM actloc "
                           "INNER JOIN act ON actloc.ActID=act.ActID WHERE actloc.LocID=?")};
}

std::optional<QList<LocationUse>> LocationStore::UsedBy(qint64 locID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT act.Name AS ActName, act.ActID, actloc.Name AS ActLocName FROM actloc "
                                       "INNER JOIN act ON actloc.ActID=act.ActID WHERE actloc.LocID=? "
                                       "ORDER BY act.Name, actloc.Name"),
                        {locID}))
        return std::nullopt;
    // A location no activity uses gives an empty list, not nullopt, so callers must test the
    // optional before they take emptiness to mean unused.
    QList<LocationUse> uses;
    for (; !rs.AtEnd(); rs.MoveNext())
        uses << LocationUse{rs.IntegerValue(QStringLiteral("ActID")), rs.StringValue(QStringLiteral("ActName")),
                            rs.StringValue(QStringLiteral("ActLocName"))};
    return uses;
}

bool LocationStore::LockPlaces(qint64 locID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `ActLocID` FROM actloc WHERE `LocID`=?"), {locID})) return false;
    QList<qint64> places;
    for (; !rs.AtEnd(); rs.MoveNext()) places << rs.IntegerValue(QStringLiteral("ActLocID"));
    // The IDs are already copied into places, so the read can be closed before the locks are
    // taken.
    rs.Close();
    return Events::LockSlots(places);
}

}  // namespace Facilities
