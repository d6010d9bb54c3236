#include "calendar/SessionStore.h"

#include "data/Data_Doors.h"

namespace Calendar {

Data::RecordTable SessionStore::Table() {
    return {QStringLiteral("SELECT SessionID,`Name` FROM session ORDER BY DisplayOrder, `Name`"),
            QStringLiteral("SELECT * FROM session WHERE `SessionID`=?"),
            QStringLiteral("SELECT * FROM bunksession WHERE `SessionID`=?")};
}

std::optional<QList<SessionDays>> SessionStore::CampDays() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name`, WeekBegin, WeekEnd, DayBegin, DayEnd FROM session ORDER "
                                           "BY DisplayOrder")))
        return std::nullopt;
    QList<SessionDays> sessions;
    for (; !rs.AtEnd(); rs.MoveNext())
        sessions << SessionDays{rs.StringValue(QStringLiteral("Name")), rs.IntegerValue(QStringLiteral("WeekBegin")),
                                rs.IntegerValue(QStringLiteral("WeekEnd")), rs.IntegerValue(QStringLiteral("DayBegin")),
                                rs.IntegerValue(QStringLiteral("DayEnd"))};
    return sessions;
}

}  // namespace Calendar
