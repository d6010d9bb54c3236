/*
 * Reads meal periods and special-meal events from the database and builds the SQL text for the
 * report on one meal time. An event counts as a special meal when its act or its loc has a nonzero
 * SpecialMeals and the event is not hidden. That test stands in both MealEvents and
 * SpecialMealsSql, so a change to one must be made in the other or the window and the report list
 * different events.
 */
#include "medical/MealStore.h"

#include "data/Data_Doors.h"

namespace Medical::MealStore {

bool MealPeriods(QList<MealPeriodRecord>& periods) {
    periods.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PeriodID, `Name` AS PeriodName FROM period WHERE PeriodType=2 "
                                           "ORDER BY DisplayOrder")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        periods.append({rs.IntegerValue(QStringLiteral("PeriodID")), rs.StringValue(QStringLiteral("PeriodName"))});
    rs.Close();
    return true;
}

bool MealEvents(qint64 day, qint64 periodID, bool all, QList<MealEventRecord>& events) {
    events.clear();
    QString columns = QStringLiteral("event.EventID ");
    QString source = QStringLiteral(
        "((event INNER JOIN actloc ON event.ActLocID = actloc.ActLocID) INNER JOIN act ON event.ActID = act.ActID) "
        "INNER JOIN loc ON actloc.LocID = loc.LocID ");
    QString condition = QStringLiteral(
        "event.DayOfCamp=? AND event.PeriodID=? AND (act.SpecialMeals<>0 OR loc.SpecialMeals<>0) AND "
        "event.HiddenEvent=0 ");
    if (all) {
        columns += QStringLiteral(", mealprep.MealPrepUserID ");
        // The brackets make the whole join the left side, so an event without a mealprep row still
        // appears.
        source = QLatin1Char('(') + source + QStringLiteral(") LEFT JOIN mealprep ON event.EventID=mealprep.EventID ");
    } else {
        // An event with any mealprep row drops out here, so no mark is read and planMarkBy is set
        // to 0.
        condition += QStringLiteral("AND event.EventID NOT IN (SELECT EventID FROM mealprep) ");
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ") + columns + QStringLiteral("FROM ") + source +
                            QStringLiteral("WHERE ") + condition,
                        {day, periodID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        events.append(
            {rs.IntegerValue(QStringLiteral("EventID")), all ? rs.IntegerValue(QStringLiteral("MealPrepUserID")) : 0});
    rs.Close();
    return true;
}

// On failure markBy keeps the caller's value.
bool PlanMark(qint64 eventID, qint64& markBy) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT MealPrepUserID FROM mealprep WHERE EventID=?"), {eventID}))
        return false;
    markBy = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("MealPrepUserID"));
    return true;
}

// Day 3 and period 12 give "DayOfCamp=3 AND PeriodID=12".
QString MealTimeCondition(qint64 day, qint64 periodID) {
    // The program's own numbers: the report's statement is handed on as text.
    return QStringLiteral("DayOfCamp=") + QString::number(day) + QStringLiteral(" AND PeriodID=") +
           QString::number(periodID);
}

// The condition is joined with AND and gets no brackets, so an OR at its top level would bypass
// the tests that follow it.
QString SpecialMealsSql(const QString& condition) {
    return QStringLiteral(
               "SELECT event.EventID FROM ((event INNER JOIN actloc ON event.ActLocID = "
               "actloc.ActLocID) INNER JOIN act ON event.ActID = act.ActID) INNER JOIN loc ON "
               "actloc.LocID = loc.LocID WHERE ") +
           condition + QStringLiteral(" AND (act.SpecialMeals<>0 OR loc.SpecialMeals<>0) AND event.HiddenEvent=0 ");
}

}  // namespace Medical::MealStore
