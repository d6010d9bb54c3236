/*
 * Builds all queries of a name-only record from the strings its factory passes.
 */
#include "facilities/NamedRecordStore.h"

namespace Facilities {

Data::RecordTable NamedRecordStore::Table() const {
    // For areas the last query becomes SELECT * FROM loc WHERE AreaID=?, so a single loc row shows
    // the area is in use.
    return {QStringLiteral("SELECT `%1`,`Name` FROM %2 ORDER BY `Name`").arg(key, table),
            QStringLiteral("SELECT * FROM %2 WHERE `%1`=?").arg(key, table),
            QStringLiteral("SELECT * FROM %2 WHERE `%1`=?").arg(key, usedByTable)};
}

NamedRecordStore AreaStore() {
    return {QStringLiteral("area"), QStringLiteral("AreaID"), QStringLiteral("loc")};
}

NamedRecordStore CategoryStore() {
    return {QStringLiteral("category"), QStringLiteral("CategoryID"), QStringLiteral("act")};
}

}  // namespace Facilities
