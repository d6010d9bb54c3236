// Bunk match of two events and the search for the event that continues one in the adjacent period.
#include "data/Data_Doors.h"
#include "events/Events.h"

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
    // E's own values and the adjacent period come from subselects, so one statement finds the candidates.
    const QString adjacent =
        backward ? QStringLiteral(
                       "(SELECT p.PeriodID FROM period p WHERE p.DisplayOrder < (SELECT p2.DisplayOrder "
                       "FROM event e2 INNER JOIN period p2 ON e2.PeriodID=p2.PeriodID WHERE e2.EventID=?) "
                       "ORDER BY p.DisplayOrder DESC LIMIT 1)")
                 : QStringLiteral(
                       "(SELECT p.PeriodID FROM period p WHERE p.DisplayOrder > (SELECT p2.DisplayOrder "
                       "FROM event e2 INNER JOIN period p2 ON e2.PeriodID=p2.PeriodID WHERE e2.EventID=?) "
                       "ORDER BY p.DisplayOrder LIMIT 1)");
    const QString same = QStringLiteral(
        "HiddenEvent=(SELECT HiddenEvent FROM event WHERE EventID=?) "
        "AND ActLocID=(SELECT ActLocID FROM event WHERE EventID=?) "
        "AND ETypeID=(SELECT ETypeID FROM event WHERE EventID=?)");
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID FROM event WHERE ") + same + QStringLiteral(" AND PeriodID=") +
                            adjacent +
                            QStringLiteral(" AND DayOfCamp=(SELECT DayOfCamp FROM event WHERE EventID=?) "
                                           "ORDER BY EventID"),
                        {eventID, eventID, eventID, eventID, eventID}))
        return 0;
    if (rs.AtEnd()) {
        Data::RowSet e;
        if (!Data::DBSelect(e, QStringLiteral("SELECT DayOfCamp, PeriodID FROM event WHERE EventID=?"), {eventID}) ||
            e.AtEnd())
            return 0;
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
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT EventID FROM event WHERE ") + same +
                                QStringLiteral(" AND PeriodID=? AND DayOfCamp=? ORDER BY EventID"),
                            {eventID, eventID, eventID, wanted, otherDay}))
            return 0;
    }
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 candidate = rs.IntegerValue(QStringLiteral("EventID"));
        if (EventsSameBunks(eventID, candidate) >= 100) return candidate;
    }
    return 0;
}

}  // namespace Events
