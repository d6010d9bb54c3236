#include "reports/CamperIssueSql.h"

namespace CamperIssueSql {

namespace {

// "column>=b AND column<=e".
QString Range(const QString& column, qint64 b, qint64 e) {
    return QStringLiteral("%1>=%2 AND %1<=%3").arg(column).arg(b).arg(e);
}

QString Quoted(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// Drop, create with the given columns, fill from select: the scratch table of one check.
QStringList Scratch(const QString& table, const QString& columns, const QString& select) {
    return {QStringLiteral("DROP TABLE IF EXISTS ") + table,
            QStringLiteral("CREATE TABLE %1 (%2) ENGINE=MEMORY").arg(table, columns),
            QStringLiteral("INSERT INTO %1 (%2)").arg(table, select)};
}

// The rows of the camperscheduledevents view whose signup event lies in the range (its camper, day, signup event
// and the activity of the camper's own event in the slot). The view pairs every bunk ticket of the season with
// the campers' tickets before the range is applied; here the range's signup events are taken first (a distinct
// table the server cannot fold back into the join) and only their bunks' campers are expanded.
QString WeekScheduled(qint64 b, qint64 e) {
    return QStringLiteral(
               "SELECT staff.StaffID AS CamperStaffID, signup.EventID AS SignupEventID, signup.DayOfCamp,"
               " act_1.ActID AS ScheduledActID, act_1.Name AS ScheduledActName"
               " FROM (SELECT DISTINCT event.EventID, event.DayOfCamp, event.PeriodID FROM event"
               " INNER JOIN etype ON etype.ETypeID = event.ETypeID INNER JOIN act ON act.ActID = event.ActID"
               " WHERE event.HiddenEvent = 0 AND etype.CamperSignup = 1 AND %1) AS signup"
               " INNER JOIN btkt ON btkt.EventID = signup.EventID"
               " INNER JOIN staff ON staff.BunkID = btkt.BunkID"
               " INNER JOIN ctkt ON ctkt.CamperStaffID = staff.StaffID"
               " INNER JOIN event AS event_1 ON event_1.EventID = ctkt.EventID"
               " INNER JOIN act AS act_1 ON act_1.ActID = event_1.ActID"
               " WHERE event_1.HiddenEvent = 0 AND event_1.PeriodID = signup.PeriodID"
               " AND event_1.DayOfCamp = signup.DayOfCamp")
        .arg(Range(QStringLiteral("event.DayOfCamp"), b, e));
}

}  // namespace

QString ScratchTable(qint64 userID) {
    return QStringLiteral("_tmp") + QString::number(userID);
}

QVariantMap Build(qint64 b, qint64 e, const QDate& beginDate, const QDate& endDate, qint64 userID) {
    const QString t = ScratchTable(userID);
    QVariantMap sql;

    // Campers whose bunk is booked into a visible signup event while they hold no event of it; only campers
    // staying the whole range, so arrivals and departures inside it are not flagged.
    sql.insert(QStringLiteral("sql_unscheduled"),
               QStringLiteral("SELECT event.EventID, staff.StaffID FROM staff"
                              " INNER JOIN btkt ON staff.BunkID = btkt.BunkID"
                              " INNER JOIN event ON event.EventID = btkt.EventID"
                              " INNER JOIN etype ON event.ETypeID=etype.ETypeID"
                              " WHERE event.HiddenEvent=0 AND staff.Active<>0"
                              " AND staff.StartDate<=%1 AND staff.EndDate>=%2 AND staff.StaffType>=10"
                              " AND etype.CamperSignup=1 AND %3"
                              " AND event.EventID NOT IN (SELECT SignupEventID FROM (%4) AS camperscheduledevents"
                              " WHERE CamperStaffID=staff.StaffID)"
                              " ORDER BY StaffID")
                   .arg(Quoted(beginDate), Quoted(endDate), Range(QStringLiteral("event.DayOfCamp"), b, e),
                        WeekScheduled(b, e)));

    sql.insert(QStringLiteral("sql_multi"),
               QStringLiteral("SELECT * FROM multiplyscheduledcampers WHERE %1 ORDER BY `CamperStaffID`")
                   .arg(Range(QStringLiteral("DayOfCamp"), b, e)));

    // Grouped by name while reading MaxPerDayCamper: the connection runs without ONLY_FULL_GROUP_BY.
    sql.insert(QStringLiteral("sql_toomuch1"),
               Scratch(t,
                       QStringLiteral("CamperStaffID INT, DayOfCamp INT, MaxPerDayCamper INT, "
                                      "ScheduledActName VARCHAR(50), Cnt INT"),
                       QStringLiteral("SELECT CamperStaffID, DayOfCamp, MaxPerDayCamper, ScheduledActName,"
                                      " Count(ScheduledActName) AS Cnt FROM (") +
                           WeekScheduled(b, e) +
                           QStringLiteral(") AS camperscheduledevents"
                                          " INNER JOIN act ON camperscheduledevents.ScheduledActID=act.ActID"
                                          " GROUP BY CamperStaffID, DayOfCamp, ScheduledActName")));
    sql.insert(QStringLiteral("sql_toomuch2"),
               QStringLiteral("SELECT CamperStaffID, ScheduledActName, MaxPerDayCamper, Cnt, DayOfCamp FROM %1"
                              " WHERE Cnt > MaxPerDayCamper GROUP BY CamperStaffID, DayOfCamp, ScheduledActName")
                   .arg(t));

    sql.insert(QStringLiteral("sql_gender"),
               QStringLiteral("SELECT * FROM eventpeople INNER JOIN event ON eventpeople.EventID=event.EventID"
                              " WHERE ((EventGender=1 AND StaffGender<>1) OR (EventGender=2 AND StaffGender<>2))"
                              " AND %1 AND StaffType>=10 ORDER BY Lastname, Firstname")
                   .arg(Range(QStringLiteral("event.DayOfCamp"), b, e)));

    // Every event of the range, hidden or not, with the event it continues into.
    sql.insert(QStringLiteral("sql_different_campers1"),
               Scratch(t, QStringLiteral("e1ID INT NOT NULL, e2ID INT NOT NULL"),
                       QStringLiteral("SELECT e1.EventID, e2.EventID FROM event e1"
                                      " INNER JOIN event e2 ON e1.ChainEventID=e2.EventID WHERE %1")
                           .arg(Range(QStringLiteral("e1.DayOfCamp"), b, e))));
    sql.insert(QStringLiteral("sql_different_campers2"),
               QStringLiteral("SELECT e1ID AS EventID, GetEventCamperList(e1ID) AS E1List,"
                              " GetEventCamperList(e2ID) AS E2List FROM %1"
                              " WHERE GetEventCamperList(e1ID) <> GetEventCamperList(e2ID)")
                   .arg(t));

    sql.insert(QStringLiteral("sql_overmaxcampers1"),
               Scratch(t, QStringLiteral("EventID INT NOT NULL, MaxCampers INT NOT NULL"),
                       QStringLiteral("SELECT event.EventID, event.MaxCampers FROM event"
                                      " INNER JOIN act ON event.ActID=act.ActID"
                                      " WHERE act.MaxCampersHardLimit <> 0 AND %1")
                           .arg(Range(QStringLiteral("DayOfCamp"), b, e))));
    sql.insert(QStringLiteral("sql_overmaxcampers2"),
               QStringLiteral("SELECT %1.EventID, GetEventCamperCount(%1.EventID) AS CamperCount, %1.MaxCampers"
                              " FROM %1 WHERE GetEventCamperCount(%1.EventID) > %1.MaxCampers")
                   .arg(t));
    return sql;
}

}  // namespace CamperIssueSql
