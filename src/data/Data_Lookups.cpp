#include "data/Data_Lookups.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"

#include <QStringList>

namespace Util5 {

namespace {

QString LookupText(const QString& sql, const QVariant& value) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {value}) || rs.AtEnd()) return QString();
    return rs.StringValue(0);
}

qint64 LookupInteger(const QString& sql, const QVariant& value) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {value}) || rs.AtEnd()) return 0;
    return rs.IntegerValue(0);
}

}  // namespace

QString GetUnitName(qint64 unitID) {
    if (unitID == 0) return QString();
    return LookupText(QStringLiteral("SELECT `Name` FROM unit WHERE `UnitID`=?"), unitID);
}

QString GetSessionName(qint64 sessionID) {
    if (sessionID == 0) return QString();
    return LookupText(QStringLiteral("SELECT `Name` FROM session WHERE `SessionID`=?"), sessionID);
}

qint64 GetActID(qint64 actLocID) {
    return LookupInteger(QStringLiteral("SELECT `ActID` FROM actloc WHERE `ActLocID`=?"), actLocID);
}

qint64 ValidateActAbbrev(const QString& abbrev) {
    // Two activities may share an abbreviation; the lowest ActID wins so the answer does not depend on the server.
    return LookupInteger(QStringLiteral("SELECT `ActID` FROM act WHERE `Abbrev`=? ORDER BY `ActID` LIMIT 1"), abbrev);
}

QString GetSTktLevelIndicator(qint64 level) {
    switch (level) {
        case 1:
            return Data::Days.StktLevel1Indicator;
        case 2:
            return Data::Days.StktLevel2Indicator;
        case 3:
            return Data::Days.StktLevel3Indicator;
        default:
            return QString();
    }
}

}  // namespace Util5

namespace Util4 {

QString PeriodList(qint64 firstPeriodID, qint64 lastPeriodID) {
    if (firstPeriodID == lastPeriodID) return QString::number(firstPeriodID);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GROUP_CONCAT(`PeriodID` ORDER BY `DisplayOrder`, `PeriodID` "
                                           "SEPARATOR ',') AS ListPeriodID FROM period")))
        return QString();
    const QStringList ids = rs.AtEnd() ? QStringList() : rs.StringValue("ListPeriodID").split(QLatin1Char(','));
    rs.Close();
    qsizetype first = -1;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids[i].toLongLong();
        if (first < 0) {
            if (id == firstPeriodID) first = i;
        } else if (id == lastPeriodID) {
            return ids.mid(first, i - first + 1).join(QLatin1Char(','));
        }
    }
    return QString();
}

}  // namespace Util4
