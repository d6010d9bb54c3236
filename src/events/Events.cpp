#include "events/Events.h"

#include "app/Data.h"

namespace Events {

QString GetPeriodName(qint64 periodID) {
    if (periodID <= 0) return QStringLiteral("<Invalid PeriodID>");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM period WHERE PeriodID=?"), {periodID}) || rs.AtEnd())
        return QStringLiteral("?");
    return rs.StringValue(QStringLiteral("Name"));
}

}  // namespace Events
