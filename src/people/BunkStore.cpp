// Bunks: the one place the bunk windows' rows beyond the record's own are read and written.
#include "people/BunkStore.h"

#include "app/Data_Doors.h"

namespace People::BunkStore {

bool UnitOf(qint64 bunkID, std::optional<qint64>& unit) {
    unit.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT UnitID FROM bunk WHERE BunkID=?"), {bunkID})) return false;
    if (!rs.AtEnd()) unit = rs.IntegerValue(QStringLiteral("UnitID"));
    rs.Close();
    return true;
}

}  // namespace People::BunkStore
