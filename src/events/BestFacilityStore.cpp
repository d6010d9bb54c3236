#include "events/BestFacilityStore.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/Data_Reads.h"
#include "util/Util5.h"

namespace Events {

namespace {

// The candidate query; the area joins and condition only when sameArea. Binds the first and last camp day.
QString CandidateQuery(bool sameArea) {
    QString sql = QStringLiteral(
        "SELECT firstevents.EventID, act.Name AS ActName, etype.Name AS EventTypeName, actloc.Name AS ActLocName, "
        "firstevents.DayOfCamp, period.Name AS PeriodName, GetBunkList(firstevents.EventID) AS BunkList, "
        "actloc_1.ActLocID AS MoveToActLocID, actloc_1.Name AS MoveToActLocName "
        "FROM firstevents "
        "INNER JOIN actloc ON firstevents.ActLocID = actloc.ActLocID "
        "INNER JOIN act ON firstevents.ActID = act.ActID "
        "INNER JOIN period ON firstevents.PeriodID = period.PeriodID "
        "LEFT JOIN etype ON firstevents.ETypeID = etype.ETypeID "
        "INNER JOIN actloc AS actloc_1 ON actloc.ActID = actloc_1.ActID ");
    if (sameArea)
        sql += QStringLiteral(
            "INNER JOIN loc ON actloc.LocID = loc.LocID "
            "INNER JOIN loc AS loc_1 ON actloc_1.LocID = loc_1.LocID ");
    sql += QStringLiteral("WHERE ");
    if (sameArea) sql += QStringLiteral("loc.AreaID = loc_1.AreaID AND ");
    // Every event of the day and period counts as taking its location: hidden ones and other activities' too.
    sql += QStringLiteral(
        "firstevents.HiddenEvent = 0 AND firstevents.DayOfCamp BETWEEN ? AND ? "
        "AND actloc_1.LocationQuality > actloc.LocationQuality "
        "AND actloc_1.LocID NOT IN (SELECT taken.LocID FROM event AS busy "
        "INNER JOIN actloc AS taken ON busy.ActLocID = taken.ActLocID "
        "WHERE busy.DayOfCamp = firstevents.DayOfCamp AND busy.PeriodID = firstevents.PeriodID) "
        "ORDER BY act.Name, etype.Name, firstevents.DayOfCamp, period.DisplayOrder");
    return sql;
}

}  // namespace

std::optional<QList<FacilityMove>> BestFacilityStore::Candidates(bool sameArea, qint64 dayBegin, qint64 dayEnd) {
    return Data::ReadRows<QList>(CandidateQuery(sameArea), {dayBegin, dayEnd}, [](Data::RowSet& rs) {
        FacilityMove m;
        m.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        m.MoveToActLocID = rs.IntegerValue(QStringLiteral("MoveToActLocID"));
        m.ActName = rs.StringValue(QStringLiteral("ActName"));
        m.EventTypeName = rs.StringValue(QStringLiteral("EventTypeName"));
        m.ActLocName = rs.StringValue(QStringLiteral("ActLocName"));
        m.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
        m.PeriodName = rs.StringValue(QStringLiteral("PeriodName"));
        m.BunkList = rs.StringValue(QStringLiteral("BunkList"));
        m.MoveToActLocName = rs.StringValue(QStringLiteral("MoveToActLocName"));
        return m;
    });
}

QString BestFacilityStore::RowText(const FacilityMove& c) {
    const QString gap = QStringLiteral("   ");
    return Util5::ActivityWithType(c.ActName, c.EventTypeName) + QStringLiteral(" ") + c.ActLocName + gap +
           Events::DayPeriodInfo(c.DayOfCamp, 0, c.PeriodName) + gap + c.BunkList + QStringLiteral("  --> ") +
           c.MoveToActLocName;
}

}  // namespace Events
