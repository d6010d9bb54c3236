#include "calendar/PeriodStore.h"

#include "data/Data_Doors.h"

namespace Calendar {

Data::RecordTable PeriodStore::Table() {
    return {QStringLiteral("SELECT `PeriodID`,`Name` FROM period ORDER BY `DisplayOrder`"),
            QStringLiteral("SELECT * FROM period WHERE `PeriodID`=?"),
            {{QStringLiteral("SELECT EventID FROM event WHERE PeriodID=?")},
             {QStringLiteral("SELECT TimeOffEntryID FROM timeoffentry WHERE PeriodID=?")}}};
}

std::optional<bool> PeriodStore::OrdersShared() {
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT DisplayOrder, COUNT(*) c FROM period GROUP BY DisplayOrder HAVING c > 1")))
        return std::nullopt;
    const bool shared = !rs.AtEnd();
    rs.Close();
    return shared;
}

}  // namespace Calendar
