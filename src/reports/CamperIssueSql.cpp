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

// Throughout, "event STRAIGHT_JOIN ctkt" (or stkt, btkt) makes the server take the range's events first and find
// their tickets by event: left to itself it walks every ticket of the season from the persons' side and drops
// those of other days afterwards.

// The range's bunk bookings of visible signup events: the rows of the camperscheduledevents view's signup side. The
// event type comes first, so only the signup events' bookings are read (left to itself the server looked up the
// bookings of every event of the range and dropped the other types' afterwards).
QString SignupBookings(qint64 b, qint64 e) {
    return QStringLiteral(
               " FROM etype STRAIGHT_JOIN event ON event.ETypeID = etype.ETypeID"
               " STRAIGHT_JOIN btkt ON btkt.EventID = event.EventID STRAIGHT_JOIN act ON act.ActID = event.ActID"
               " WHERE etype.CamperSignup = 1 AND event.HiddenEvent = 0 AND %1")
        .arg(Range(QStringLiteral("event.DayOfCamp"), b, e));
}

// The rows of the camperscheduledevents view whose signup event lies in the range (its camper, day, signup event
// and the activity of the camper's own event in the slot). The view pairs every bunk ticket of the season with
// the campers' tickets before the range is applied. Here two small tables are made first, the range's camper
// tickets of visible events in a day and period that hold a signup booking, with their holders' bunks, and the
// bunk bookings of its visible signup events (DISTINCT over keys that are unique already, so each stays a table of
// its own with every row), and each ticket is paired with the bookings of its holder's bunk in its slot, in that
// order. A ticket outside every signup slot can never pair, so its event's tickets are not read. The tickets' table
// holds numbers only and the activity's name is read for the pairs: a season's tickets with their names outgrew
// the server's in-memory scratch tables.
QString WeekScheduled(qint64 b, qint64 e) {
    const QString bookings = SignupBookings(b, e);
    return QStringLiteral(
               "SELECT held.CamperStaffID, signup.EventID AS SignupEventID, signup.DayOfCamp,"
               " held.ActID AS ScheduledActID, act_1.Name AS ScheduledActName"
               " FROM (SELECT DISTINCT ctkt.CtktID, ctkt.CamperStaffID, staff.BunkID, event_1.DayOfCamp,"
               " event_1.PeriodID, event_1.ActID FROM event AS event_1"
               " STRAIGHT_JOIN (SELECT DISTINCT event.DayOfCamp, event.PeriodID%2) AS slots"
               " ON slots.DayOfCamp = event_1.DayOfCamp AND slots.PeriodID = event_1.PeriodID"
               " STRAIGHT_JOIN ctkt ON ctkt.EventID = event_1.EventID"
               " INNER JOIN staff ON staff.StaffID = ctkt.CamperStaffID"
               " WHERE event_1.HiddenEvent = 0 AND %1) AS held"
               " STRAIGHT_JOIN (SELECT DISTINCT event.EventID, event.DayOfCamp, event.PeriodID, btkt.BtktID,"
               " btkt.BunkID%2) AS signup"
               " ON signup.BunkID = held.BunkID AND signup.DayOfCamp = held.DayOfCamp"
               " AND signup.PeriodID = held.PeriodID"
               " INNER JOIN act AS act_1 ON act_1.ActID = held.ActID")
        .arg(Range(QStringLiteral("event_1.DayOfCamp"), b, e), bookings);
}

// The rows of the multiplyscheduledcampers view that a range can show. The view groups the tickets of the whole
// season by person, week, weekday and period; here only the tickets of events on a week and weekday of the
// range's events are grouped, so every group with a row in the range is still whole (its camp day filtered after
// the grouping as before). The server reads the events whole and finds their week and weekday among the range's,
// made once: bounds on the week beside it (which the weekdays imply) cost a scan of the events each, four in all,
// and read no fewer, at a week's range as at the season's. The groups are those of the view's text key, formed on
// its four numbers: a key of numbers keeps the server's scratch table of a whole season's tickets in memory, where
// the text (in the connection's four-byte character set) outgrew it.
QString WeekMultiplyScheduled(qint64 b, qint64 e) {
    const QString days = QStringLiteral("(event.Week, event.Day) IN (SELECT Week, Day FROM event WHERE %1)")
                             .arg(Range(QStringLiteral("DayOfCamp"), b, e));
    return QStringLiteral(
               "SELECT MIN(c.CamperStaffID) AS CamperStaffID, MIN(c.DayOfCamp) AS DayOfCamp, MIN(c.Week) AS Week,"
               " MIN(c.Day) AS Day, MIN(c.PeriodID) AS PeriodID, COUNT(*) AS Cnt"
               " FROM (SELECT ctkt.CamperStaffID, event.DayOfCamp, event.Week, event.Day, event.PeriodID"
               " FROM event STRAIGHT_JOIN ctkt ON ctkt.EventID = event.EventID"
               " WHERE ctkt.Hidden = 0 AND event.HiddenEvent = 0 AND %1"
               " UNION ALL"
               " SELECT stkt.StaffID, event.DayOfCamp, event.Week, event.Day, event.PeriodID"
               " FROM event STRAIGHT_JOIN stkt ON stkt.EventID = event.EventID"
               " WHERE event.HiddenEvent = 0 AND %1) AS c"
               " GROUP BY c.CamperStaffID, c.Week, c.Day, c.PeriodID HAVING COUNT(*) > 1")
        .arg(days);
}

// The rows of the eventpeople view for the events of the range (the view reads the people of every event of the
// season before the range can be applied): ticket holders, staff and the members of the events' bunks; only the
// camper-side persons of the other gender in an event for boys or girls, the only ones the report keeps. Left to
// the outer statement, that choice came after every person of every event of the season had been gathered.
QString WeekEventPeople(qint64 b, qint64 e) {
    const QString columns = QStringLiteral(
        "SELECT event.EventID, event.GroupID, event.GenderCamper AS EventGender, staff.StaffID, staff.StaffType,"
        " staff.Gender AS StaffGender, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname,"
        " staff.BirthDate, bunk.Name AS Bunkname");
    const QString range =
        Range(QStringLiteral("event.DayOfCamp"), b, e) +
        QStringLiteral(
            " AND event.GenderCamper IN (1, 2) AND staff.Gender <> event.GenderCamper AND staff.StaffType >= 10");
    return columns +
           QStringLiteral(
               " FROM event STRAIGHT_JOIN ctkt ON ctkt.EventID = event.EventID"
               " INNER JOIN staff ON staff.StaffID = ctkt.CamperStaffID"
               " LEFT JOIN bunk ON bunk.BunkID = staff.BunkID"
               " WHERE event.HiddenEvent = 0 AND ctkt.Hidden = 0 AND %1 UNION ALL ")
               .arg(range) +
           columns +
           QStringLiteral(
               " FROM event STRAIGHT_JOIN stkt ON stkt.EventID = event.EventID"
               " INNER JOIN staff ON staff.StaffID = stkt.StaffID"
               " LEFT JOIN bunk ON bunk.BunkID = staff.BunkID"
               " WHERE event.HiddenEvent = 0 AND %1 UNION ALL ")
               .arg(range) +
           columns +
           QStringLiteral(
               " FROM event STRAIGHT_JOIN btkt ON btkt.EventID = event.EventID"
               " INNER JOIN bunk ON bunk.BunkID = btkt.BunkID"
               " INNER JOIN staff ON staff.BunkID = bunk.BunkID"
               " WHERE event.HiddenEvent = 0 AND %1")
               .arg(range);
}

// GetEventCamperCount of every event in the scratch table as two left joins (tickets, bunks): the event's visible
// tickets, and the active camper-side members of its bunks in camp on its day (their stay's days counted from the
// opening date as DayOfCamp counts them; none without an opening date) who hold no visible ticket in its day and
// period. Who is busy in which slot of the range is read once for all events, where the function looks it up for
// every bunk member of every event. The members with their event's slot are a table of their own (DISTINCT, each
// member of an event once however often his bunk is booked into it), so the server finds a member's slot by
// person, day and period together: given them from two tables, it looked up the slot alone, every busy person of
// it for every member. Both tables hold numbers only: the busy slots as one text key outgrew the server's
// in-memory scratch tables at twice the season.
QString CamperCounts(const QString& t, qint64 b, qint64 e) {
    return QStringLiteral(
               "LEFT JOIN (SELECT ctkt.EventID, COUNT(*) AS Cnt FROM %1 AS w"
               " INNER JOIN ctkt ON ctkt.EventID = w.EventID INNER JOIN event ON event.EventID = ctkt.EventID"
               " WHERE ctkt.Hidden = 0 GROUP BY ctkt.EventID) AS tickets ON tickets.EventID = %1.EventID"
               " LEFT JOIN (SELECT members.EventID, COUNT(*) AS Cnt"
               " FROM (SELECT DISTINCT w.EventID, staff.StaffID, w.DayOfCamp, w.PeriodID"
               " FROM (SELECT event.EventID, event.DayOfCamp, event.PeriodID FROM %1 AS t"
               " INNER JOIN event ON event.EventID = t.EventID) AS w"
               " INNER JOIN btkt ON btkt.EventID = w.EventID"
               " INNER JOIN staff ON staff.BunkID = btkt.BunkID INNER JOIN bunk ON bunk.BunkID = staff.BunkID"
               " CROSS JOIN (SELECT TO_DAYS(p.ParamValue) AS OpenDay FROM db p WHERE p.ParamName = 'OpenDate'"
               " ORDER BY p.ID LIMIT 1) AS opening"
               " WHERE staff.Active <> 0 AND staff.StaffType >= 10"
               " AND TO_DAYS(DATE(staff.StartDate)) - opening.OpenDay <= w.DayOfCamp"
               " AND TO_DAYS(DATE(staff.EndDate)) - opening.OpenDay >= w.DayOfCamp) AS members"
               " LEFT JOIN (SELECT DISTINCT ctkt.CamperStaffID, event.DayOfCamp, event.PeriodID"
               " FROM event STRAIGHT_JOIN ctkt ON ctkt.EventID = event.EventID"
               " WHERE ctkt.Hidden = 0 AND %2) AS busy"
               " ON busy.CamperStaffID = members.StaffID AND busy.DayOfCamp = members.DayOfCamp"
               " AND busy.PeriodID = members.PeriodID"
               " WHERE busy.CamperStaffID IS NULL GROUP BY members.EventID) AS bunks ON bunks.EventID = %1.EventID")
        .arg(t, Range(QStringLiteral("event.DayOfCamp"), b, e));
}

}  // namespace

QString ScratchTable(qint64 userID) {
    return QStringLiteral("_tmp") + QString::number(userID);
}

QVariantMap Build(qint64 b, qint64 e, const QDate& beginDate, const QDate& endDate, qint64 userID) {
    const QString t = ScratchTable(userID);
    QVariantMap sql;

    // Campers whose bunk is booked into a visible signup event while they hold no event of it; only campers
    // staying the whole range, so arrivals and departures inside it are not flagged. The range's scheduled rows
    // are read once and left-joined: the rows without a match are the unscheduled ones.
    sql.insert(QStringLiteral("sql_unscheduled"),
               QStringLiteral("SELECT event.EventID, staff.StaffID FROM event"
                              " STRAIGHT_JOIN btkt ON btkt.EventID = event.EventID"
                              " INNER JOIN etype ON event.ETypeID=etype.ETypeID"
                              " INNER JOIN staff ON staff.BunkID = btkt.BunkID"
                              " LEFT JOIN (SELECT DISTINCT CamperStaffID, SignupEventID FROM (%4) AS week)"
                              " AS camperscheduledevents ON camperscheduledevents.CamperStaffID=staff.StaffID"
                              " AND camperscheduledevents.SignupEventID=event.EventID"
                              " WHERE event.HiddenEvent=0 AND staff.Active<>0"
                              " AND staff.StartDate<=%1 AND staff.EndDate>=%2 AND staff.StaffType>=10"
                              " AND etype.CamperSignup=1 AND %3 AND camperscheduledevents.CamperStaffID IS NULL"
                              " ORDER BY StaffID")
                   .arg(Quoted(beginDate), Quoted(endDate), Range(QStringLiteral("event.DayOfCamp"), b, e),
                        WeekScheduled(b, e)));

    sql.insert(QStringLiteral("sql_multi"),
               // A camper's times in the order of the day: the numeric groups leave no order of their own.
               QStringLiteral("SELECT * FROM (%1) AS multiplyscheduledcampers WHERE %2 ORDER BY `CamperStaffID`,"
                              " `DayOfCamp`, `PeriodID`")
                   .arg(WeekMultiplyScheduled(b, e), Range(QStringLiteral("DayOfCamp"), b, e)));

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

    // The people of the range's events only, each event's bunk members among them; their own columns only, so the
    // sorted rows of a big season stay in the server's memory (the event's every column made them too wide).
    sql.insert(QStringLiteral("sql_gender"),
               QStringLiteral(
                   "SELECT eventpeople.* FROM (%1) AS eventpeople INNER JOIN event ON eventpeople.EventID=event.EventID"
                   " WHERE ((EventGender=1 AND StaffGender<>1) OR (EventGender=2 AND StaffGender<>2))"
                   " AND %2 AND StaffType>=10 ORDER BY Lastname, Firstname")
                   .arg(WeekEventPeople(b, e), Range(QStringLiteral("event.DayOfCamp"), b, e)));

    // Every event of the range, hidden or not, with the event it continues into.
    sql.insert(QStringLiteral("sql_different_campers1"),
               Scratch(t, QStringLiteral("e1ID INT NOT NULL, e2ID INT NOT NULL"),
                       QStringLiteral("SELECT e1.EventID, e2.EventID FROM event e1"
                                      " INNER JOIN event e2 ON e1.ChainEventID=e2.EventID WHERE %1")
                           .arg(Range(QStringLiteral("e1.DayOfCamp"), b, e))));
    // Each list made once: the server runs a function named twice in a statement twice. DISTINCT (over the
    // pairs, each event once already) keeps the lists a table of their own, so the comparison reads them as made.
    sql.insert(QStringLiteral("sql_different_campers2"),
               QStringLiteral("SELECT e1ID AS EventID, E1List, E2List FROM (SELECT DISTINCT e1ID,"
                              " GetEventCamperList(e1ID) AS E1List, GetEventCamperList(e2ID) AS E2List FROM %1)"
                              " AS lists WHERE E1List <> E2List")
                   .arg(t));

    sql.insert(QStringLiteral("sql_overmaxcampers1"),
               Scratch(t, QStringLiteral("EventID INT NOT NULL, MaxCampers INT NOT NULL, PRIMARY KEY (EventID)"),
                       QStringLiteral("SELECT event.EventID, event.MaxCampers FROM event"
                                      " INNER JOIN act ON event.ActID=act.ActID"
                                      " WHERE act.MaxCampersHardLimit <> 0 AND %1")
                           .arg(Range(QStringLiteral("DayOfCamp"), b, e))));
    sql.insert(QStringLiteral("sql_overmaxcampers2"),
               QStringLiteral("SELECT %1.EventID, %2 AS CamperCount, %1.MaxCampers FROM %1 %3 WHERE %2 > %1.MaxCampers")
                   .arg(t, QStringLiteral("(IFNULL(tickets.Cnt, 0) + IFNULL(bunks.Cnt, 0))"), CamperCounts(t, b, e)));
    return sql;
}

}  // namespace CamperIssueSql
