// Bunk match of two events and the search for the event that continues one in the adjacent period.
#include "data/Data_Doors.h"
#include "events/Events.h"

#include <algorithm>

namespace Events {

qint64 EventsSameBunks(qint64 eventID1, qint64 eventID2) {
    QVector<qint64> bunks[2];
    const qint64 ids[2] = {eventID1, eventID2};
    for (int n = 0; n < 2; ++n) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT BunkID FROM btkt WHERE EventID=?"), {ids[n]})) return 0;
        for (; !rs.AtEnd(); rs.MoveNext()) bunks[n] << rs.IntegerValue(QStringLiteral("BunkID"));
    }
    return BunkMatch(bunks[0], bunks[1]);
}

qint64 EventCanContinue(qint64 eventID, bool backward) {
    // E's own values and the adjacent period first, by E's key: as constants the candidates are found by the day's
    // index, where values compared with subselects were compared row by row over the whole table.
    Data::RowSet e;
    if (!Data::DBSelect(
            e,
            QStringLiteral("SELECT e.HiddenEvent, e.ActLocID, e.ETypeID, e.DayOfCamp, e.PeriodID, (SELECT p.PeriodID "
                           "FROM period p WHERE p.DisplayOrder %1 p2.DisplayOrder ORDER BY p.DisplayOrder %2 LIMIT 1) "
                           "AS Adjacent FROM event e LEFT JOIN period p2 ON e.PeriodID=p2.PeriodID WHERE e.EventID=?")
                .arg(backward ? QStringLiteral("<") : QStringLiteral(">"),
                     backward ? QStringLiteral("DESC") : QString()),
            {eventID}) ||
        e.AtEnd())
        return 0;
    const QString same = QStringLiteral("SELECT EventID FROM event WHERE HiddenEvent=? AND ActLocID=? AND ETypeID=? ");
    const QVariantList values{e.Value(QStringLiteral("HiddenEvent")), e.Value(QStringLiteral("ActLocID")),
                              e.Value(QStringLiteral("ETypeID"))};
    Data::RowSet rs;
    const QVariant adjacent = e.Value(QStringLiteral("Adjacent"));
    if (!adjacent.isNull() && !Data::DBSelect(rs, same + QStringLiteral("AND PeriodID=? AND DayOfCamp=?"),
                                              values + QVariantList{adjacent, e.Value(QStringLiteral("DayOfCamp"))}))
        return 0;
    if (adjacent.isNull() || rs.AtEnd()) {
        const qint64 period = e.IntegerValue(QStringLiteral("PeriodID"));
        const qint64 day = e.IntegerValue(QStringLiteral("DayOfCamp"));
        // Until the period cache has been filled no period is first or last, so nothing crosses a day.
        if (period == 0) return 0;
        qint64 wanted = 0;
        qint64 otherDay = 0;
        if (!backward) {
            if (period != nameCache.LastPeriodID) return 0;
            wanted = nameCache.FirstPeriodID;
            otherDay = day + 1;
        } else {
            if (period != nameCache.FirstPeriodID) return 0;
            wanted = nameCache.LastPeriodID;
            otherDay = day - 1;
        }
        if (!Data::DBSelect(rs, same + QStringLiteral("AND PeriodID=? AND DayOfCamp=?"),
                            values + QVariantList{wanted, otherDay}))
            return 0;
    }
    // In key order, sorted here: ordered by the server, the key's order tempted it into walking the whole table.
    QList<qint64> candidates;
    for (; !rs.AtEnd(); rs.MoveNext()) candidates << rs.IntegerValue(QStringLiteral("EventID"));
    std::sort(candidates.begin(), candidates.end());
    for (qint64 candidate : std::as_const(candidates))
        if (EventsSameBunks(eventID, candidate) >= 100) return candidate;
    return 0;
}

}  // namespace Events
