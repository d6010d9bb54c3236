#include "reports/ReportQueries.h"

#include "data/Data_Doors.h"

#include <QStringList>

namespace ReportQueries {

namespace {

QString Quoted(const QDate& date) {
    return QStringLiteral("DATE('") + SqlDate(date) + QStringLiteral("')");
}

}  // namespace

QString SqlDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString JoinIDs(const QList<qint64>& ids) {
    QStringList parts;
    for (const qint64 id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QList<qint64> SplitIDs(const QString& text) {
    QList<qint64> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) ids << id;
    }
    return ids;
}

QString CamperSchedByBunk(const QList<qint64>& bunks, const QDate& first, const QDate& last) {
    // An empty list would make "IN ()", which the server refuses: no bunk matches no row instead.
    const QString list = bunks.isEmpty() ? QStringLiteral("NULL") : JoinIDs(bunks);
    return QStringLiteral(
               "SELECT staff.StaffID, bunk.Name AS BunkName, bunk.DisplayOrder FROM staff INNER JOIN bunk ON "
               "staff.BunkID=bunk.BunkID WHERE staff.Active<>0 AND staff.StaffType>=10 AND staff.StartDate<=") +
           Quoted(first) + QStringLiteral(" AND staff.EndDate>=") + Quoted(last) +
           QStringLiteral(" AND bunk.BunkID IN (") + list +
           QStringLiteral(") ORDER BY bunk.DisplayOrder, LastName, FirstName");
}

QString EventList(qint64 day, const QList<qint64>& periods, bool withCampers, bool rainyDay, bool hotDay) {
    // period.DisplayOrder stands in the select list since MySQL 8 refuses to order DISTINCT rows by a column they do
    // not carry; the report reads only the first two columns.
    QString select = withCampers ? QStringLiteral(
                                       "SELECT DISTINCT event.EventID, HiddenEvent, period.DisplayOrder FROM event "
                                       "INNER JOIN period ON event.PeriodID=period.PeriodID ")
                                 : QStringLiteral(
                                       "SELECT EventID, HiddenEvent FROM event INNER JOIN period ON "
                                       "event.PeriodID=period.PeriodID ");
    QString where = withCampers ? QStringLiteral(
                                      "WHERE event.EventID IN (SELECT EventID FROM ctkt WHERE Hidden=0 UNION ALL "
                                      "SELECT EventID FROM btkt) AND DayOfCamp=")
                                : QStringLiteral("WHERE DayOfCamp=");
    where += QString::number(day) + QStringLiteral(" AND event.PeriodID IN (") + JoinIDs(periods) + QStringLiteral(")");
    if (rainyDay || hotDay) {
        select += QStringLiteral("LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID ");
        where += rainyDay ? QStringLiteral(" AND actloc.RainyDay<>0") : QStringLiteral(" AND actloc.HotDay<>0");
    }
    return select + where + QStringLiteral(" ORDER BY period.DisplayOrder");
}

QString MissingPeople(qint64 day, const QList<qint64>& periods) {
    return QStringLiteral(
               "SELECT missingperson.MPID, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, "
               "staff.StaffType, bunk.Name AS BunkName, unit.UnitID, unit.Name AS UnitName, event.Custom, act.Name "
               "AS ActName, actloc.Name AS ActLocName, event.DayOfCamp, period.Name AS PeriodName, user1.Fullname "
               "AS ReportPerson, user2.Fullname AS ResolvedPerson, missingperson.Extra, missingperson.ReportDate, "
               "missingperson.ReportNotes, missingperson.Resolved, missingperson.ResolvedDate, "
               "missingperson.ResolvedNotes FROM missingperson INNER JOIN event ON "
               "missingperson.EventID=event.EventID INNER JOIN staff ON missingperson.StaffID=staff.StaffID INNER "
               "JOIN user AS user1 ON missingperson.ReportByUserID=user1.UserID LEFT JOIN user AS user2 ON "
               "missingperson.ResolvedByUserID=user2.UserID INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
               "INNER JOIN act ON event.ActID=act.ActID INNER JOIN period ON event.PeriodID=period.PeriodID LEFT "
               "JOIN bunk ON staff.BunkID=bunk.BunkID LEFT JOIN unit ON bunk.UnitID=unit.UnitID WHERE "
               "event.DayOfCamp=") +
           QString::number(day) + QStringLiteral(" AND event.PeriodID IN (") + JoinIDs(periods) +
           QStringLiteral(") ORDER BY unit.DisplayOrder, period.DisplayOrder, staff.Lastname, staff.Firstname");
}

QString AvailableFacilities(qint64 day, qint64 periodID, bool regularOnly) {
    return QStringLiteral(
               "SELECT act.Name AS ActName, actloc.Name AS ActLocName FROM actloc INNER JOIN act ON "
               "actloc.ActID=act.ActID INNER JOIN loc ON actloc.LocID=loc.LocID WHERE ") +
           (regularOnly ? QStringLiteral("actloc.Findable<>0 AND ") : QString()) +
           QStringLiteral(
               " (loc.MultipleEvents<> 0 OR loc.LocID NOT IN  (SELECT loc.LocID FROM event INNER JOIN actloc ON "
               "event.ActLocID=actloc.ActLocID INNER JOIN loc ON actloc.LocID=loc.LocID  WHERE HiddenEvent=0 AND "
               "DayOfCamp=") +
           QString::number(day) + QStringLiteral(" AND PeriodID=") + QString::number(periodID) +
           QStringLiteral(") ) ORDER BY act.Name, actloc.Name");
}

QString EventStaffIssues(qint64 b, qint64 e) {
    // The stored qualities are joined, not asked of the quality function per row: the function writes evq, so one
    // statement cannot both read it and call it, and its calls were nearly all of the report's time. An event with
    // no stored quality comes with a null quality; the report has it worked out. The staff count is the function's
    // own count, the staff-kind tickets grouped once by event: counted by a subquery per row, it took two thirds of
    // the statement's time. The day lets the report read what it prints over the days; the key orders the events of
    // one slot, which the day and period alone leave to the server's plan (two runs could differ). The events come
    // first, by their days, each joined to its period: left to itself the server walked the periods and fetched
    // every event of the season through the period index, one row at a time, twice the time of reading them.
    return QStringLiteral(
               "SELECT event.EventID, event.DayOfCamp, q.EvQuality AS EventQuality, q.Info AS EventQualityInfo, "
               "MinStaff, IFNULL(sc.StaffCount, 0) AS StaffCount"
               " FROM event STRAIGHT_JOIN period ON event.PeriodID=period.PeriodID"
               " LEFT JOIN etype ON event.ETypeID=etype.ETypeID LEFT JOIN evq q ON q.EventID=event.EventID"
               " LEFT JOIN (SELECT k.EventID, COUNT(*) AS StaffCount FROM stkt k INNER JOIN staff s"
               " ON s.StaffID = k.StaffID WHERE s.StaffType < 10 GROUP BY k.EventID) sc ON sc.EventID = event.EventID"
               " WHERE DayOfCamp>=%1 AND DayOfCamp<=%2 AND (NoStaffRequired=0 OR NoStaffRequired Is Null)"
               " AND HiddenEvent=0 AND (q.EventID IS NULL OR q.EvQuality<2)"
               " ORDER BY DayOfCamp, period.DisplayOrder, event.EventID")
        .arg(b)
        .arg(e);
}

QString ActiveStaffList() {
    return QStringLiteral(
        "SELECT staff.*, timeoffplan.`Name` AS TimeOffPlanName, bunk.`Name` AS BunkName, unit.`Name` AS UnitName, "
        "d1.`Name` AS Dept1Name, d2.`Name` AS Dept2Name, d3.`Name` AS Dept3Name FROM staff "
        "LEFT JOIN bunk ON bunk.BunkID = staff.BunkID LEFT JOIN unit ON unit.UnitID = staff.UnitID "
        "LEFT JOIN dept AS d1 ON d1.DeptID = staff.Dept1ID LEFT JOIN dept AS d2 ON d2.DeptID = staff.Dept2ID "
        "LEFT JOIN dept AS d3 ON d3.DeptID = staff.Dept3ID "
        "LEFT JOIN timeoffplan ON timeoffplan.TimeOffPlanID = staff.TimeOffPlanID "
        "WHERE staff.Active<>0 AND staff.StaffType<10 ORDER BY staff.Lastname, staff.Firstname");
}

bool NextCamperDeparture(const QDate& from, QDateTime& date) {
    constexpr qint64 kFirstCamperKind = 10;
    date = QDateTime();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EndDate FROM staff WHERE StaffType>=") +
                            QString::number(kFirstCamperKind) +
                            QStringLiteral(" AND EndDate >= ? ORDER BY EndDate LIMIT 1"),
                        {from.toString(Qt::ISODate)}))
        return false;
    if (!rs.AtEnd()) date = rs.DateTimeValue(QStringLiteral("EndDate"));
    rs.Close();
    return true;
}

}  // namespace ReportQueries
