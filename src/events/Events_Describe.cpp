// One event as one line (or a few) of text, for log lines, lists, hover texts and messages.
#include "events/Events.h"
#include "events/Events_Sets.h"

#include "app/Data_Doors.h"
#include "app/Data_Batch.h"
#include "app/Data_Calendar.h"

namespace Events {

QString GetEventDesc(qint64 eventID, qint64 detail, bool withTime, bool chainArrows) {
    const QString eol = QStringLiteral("\n");
    Data::RowSet rs;
    if (detail == 0) {
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT event.DayOfCamp, period.`Name` AS PeriodName FROM event LEFT JOIN "
                                           "period ON event.PeriodID = period.PeriodID WHERE event.EventID=?"),
                            {eventID}) ||
            rs.AtEnd())
            return QString();
        return Data::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                   rs.StringValue(QStringLiteral("PeriodName")));
    }

    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT event.*, evq.Info AS EvQualInfo, etype.`Name` AS ETypeName, etype.Description AS ETypeDesc, "
                "act.`Name` AS ActName, act.Description AS ActDesc, actloc.`Name` AS ActLocName, period.`Name` AS "
                "PeriodName, GetBunkList(event.EventID) AS BunkList FROM ((((event LEFT JOIN evq ON "
                "event.EventID=evq.EventID) LEFT JOIN etype ON event.ETypeID = etype.ETypeID) LEFT JOIN act ON "
                "event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN period ON "
                "event.PeriodID = period.PeriodID WHERE event.EventID=?"),
            {eventID}) ||
        rs.AtEnd())
        return QString();

    QString t;
    if (detail >= 2 && chainArrows) {
        Data::RowSet chain;
        if (!Data::DBSelect(chain,
                            QStringLiteral("SELECT Count(EventID) AS ChainCount FROM event WHERE ChainEventID=?"),
                            {eventID}) ||
            chain.AtEnd())
            return QString();
        if (chain.IntegerValue(QStringLiteral("ChainCount")) == 1) t = QStringLiteral("--> ");
    }

    const QString custom = rs.StringValue(QStringLiteral("Custom"));
    if (!custom.isEmpty()) {
        t += custom;
    } else if (detail < 2) {
        t += rs.StringValue(QStringLiteral("ActName")) + rs.StringValue(QStringLiteral("ETypeName")) +
             QLatin1Char(' ') + rs.StringValue(QStringLiteral("ActLocName"));
    } else {
        t += rs.StringValue(QStringLiteral("ActDesc")) + QLatin1Char(' ') +
             rs.StringValue(QStringLiteral("ActLocName")) + QLatin1Char(' ') +
             rs.StringValue(QStringLiteral("ETypeDesc"));
    }

    if (withTime)
        t += QLatin1Char(' ') + Data::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                                    rs.StringValue(QStringLiteral("PeriodName")));

    if (detail >= 2) {
        if (chainArrows && rs.IntegerValue(QStringLiteral("ChainEventID")) != 0) t += QStringLiteral("  -->");
        t += QStringLiteral("  ") + rs.StringValue(QStringLiteral("BunkList"));
    }
    if (detail >= 3) {
        t += eol + GetEventStaffList(eventID, QStringLiteral("  "));
        const QString quality = rs.StringValue(QStringLiteral("EvQualInfo"));
        if (!quality.isEmpty()) t += eol + quality;
    }
    if (detail >= 4) {
        const QString notes = rs.StringValue(QStringLiteral("Notes"));
        if (!notes.isEmpty()) t += eol + notes;
    }
    return t;
}

QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, bool withTime) {
    QHash<qint64, QString> descs;
    Data::DBSelectIn(
        QStringLiteral(
            "SELECT event.EventID, event.Custom, event.DayOfCamp, etype.`Name` AS ETypeName, act.`Name` AS "
            "ActName, actloc.`Name` AS ActLocName, period.`Name` AS PeriodName FROM (((event LEFT JOIN etype "
            "ON event.ETypeID = etype.ETypeID) LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc "
            "ON event.ActLocID = actloc.ActLocID) LEFT JOIN period ON event.PeriodID = period.PeriodID "
            "WHERE event.EventID IN (%1)"),
        eventIDs, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                const QString custom = rs.StringValue(QStringLiteral("Custom"));
                QString t = !custom.isEmpty() ? custom
                                              : rs.StringValue(QStringLiteral("ActName")) +
                                                    rs.StringValue(QStringLiteral("ETypeName")) + QLatin1Char(' ') +
                                                    rs.StringValue(QStringLiteral("ActLocName"));
                if (withTime)
                    t += QLatin1Char(' ') + Data::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                                                rs.StringValue(QStringLiteral("PeriodName")));
                descs.insert(rs.IntegerValue(QStringLiteral("EventID")), t);
            }
        });
    return descs;
}

}  // namespace Events
