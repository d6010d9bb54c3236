/*
 * Builds and runs the queries behind the trip list and the preparation mark of a single trip. The
 * list query is assembled in pieces, since its two views differ in the selected columns, the joins
 * and the filter. Both functions pass their values as bound parameters and keep no state between
 * calls.
 */
#include "medical/TripStore.h"

#include "data/Data_Doors.h"
#include "util/Util5.h"

namespace Medical::TripStore {

bool List(bool allTrips, qint64 dayBegin, qint64 dayEnd, QList<TripRecord>& trips) {
    trips.clear();
    QString sql = QStringLiteral(
        "SELECT firstevents.EventID, firstevents.Week, firstevents.Day, firstevents.PeriodID, firstevents.Custom, "
        "act.Description AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName ");
    if (allTrips) sql += QStringLiteral(", medprep.MedPrepUserID ");
    // The inner joins drop an event without a matching location, period or activity; the left join
    // keeps one without an event type.
    QString tables = QStringLiteral(
        "((((firstevents INNER JOIN actloc ON firstevents.ActLocID = actloc.ActLocID) INNER JOIN period ON "
        "firstevents.PeriodID = period.PeriodID) INNER JOIN act ON firstevents.ActID = act.ActID) INNER JOIN loc ON "
        "actloc.LocID = loc.LocID) LEFT JOIN etype ON firstevents.ETypeID=etype.ETypeID ");
    // The joins so far are bracketed as the left side of one more, which keeps unmarked trips too.
    if (allTrips)
        tables =
            QLatin1Char('(') + tables + QStringLiteral(") LEFT JOIN medprep ON firstevents.EventID=medprep.EventID ");
    sql += QStringLiteral("FROM ") + tables +
           QStringLiteral(
               "WHERE (act.MedsNeeded<>0 OR loc.MedsNeeded<>0) AND firstevents.HiddenEvent=0 AND "
               "firstevents.DayOfCamp>=? AND firstevents.DayOfCamp<=? ");
    // A row in medprep is enough to leave the trip out, whoever it names.
    if (!allTrips) sql += QStringLiteral("AND firstevents.EventID NOT IN (SELECT EventID FROM medprep) ");
    sql += QStringLiteral("ORDER BY firstevents.DayOfCamp, period.DisplayOrder");

    Data::RowSet rs;
    // The values follow the order of the two placeholders. On failure the list stays empty, having
    // been cleared above.
    if (!Data::DBSelect(rs, sql, {dayBegin, dayEnd})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        TripRecord trip;
        trip.eventID = rs.IntegerValue(QStringLiteral("EventID"));
        trip.name = rs.StringValue(QStringLiteral("Custom"));
        if (trip.name.isEmpty()) {
            trip.name = Util5::ActivityWithType(rs.StringValue(QStringLiteral("ActName")),
                                                rs.StringValue(QStringLiteral("ETypeName"))) +
                        QLatin1Char(' ') + rs.StringValue(QStringLiteral("ActLocName"));
        }
        // The column is selected for all trips only; otherwise the mark keeps its default 0.
        if (allTrips) trip.prepMarkBy = rs.IntegerValue(QStringLiteral("MedPrepUserID"));
        trips.append(trip);
    }
    rs.Close();
    return true;
}

qint64 PrepMark(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT MedPrepUserID FROM medprep WHERE EventID=?"), {eventID})) return 0;
    return rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("MedPrepUserID"));
}

}  // namespace Medical::TripStore
