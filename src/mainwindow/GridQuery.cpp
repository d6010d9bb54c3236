/*
 * Builds the SQL behind the schedule grid and runs the reads that fill it. Statement turns the
 * grid's inputs into one query of numbered layers, and ReadCells runs such a query, lets
 * GridCells::Read place the rows and then adds the bunk texts. PeriodCount and PeriodList supply
 * the rows of the grid through ReadPeriodCount and ReadPeriods. StaffInfo composes a short text
 * page about a person, and the look-ups at the end answer single questions about bunks, activities
 * and locations. The reads return false when the database select fails, so an empty result with
 * true means that nothing was found.
 */
#include "mainwindow/GridQuery.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "people/People.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QStringList>

namespace GridQuery {

namespace {

// The bunk lists are read apart, for the events placed (ReadCells): the function's call on every row cost the
// server more than the rest of the statement.
const QString kCommonColumns = QStringLiteral(
    ", event.EventID, event.HiddenEvent, event.Custom, event.ChainEventID, event.GroupID, event.DayOfCamp, "
    "event.PeriodID, ");
// Each of these lists costs a server function call per row, so Statement adds them for a search
// only. Like the common columns they end in a comma, because a tail's own columns follow directly.
const QString kSearchColumns = QStringLiteral(
    "GetBunkIDList(event.EventID) AS BunkIDList, GetStaffIDList(event.EventID) AS StaffIDList, "
    "GetEventCamperList(event.EventID) AS CamperIDList, event.ActLocID, ");

const QString kNames =
    QStringLiteral("act.`Name` AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName, ");

// How many events continue this one, as GetChainedCount counts them, without a function call per row.
const QString kChainCount =
    QStringLiteral("(SELECT COUNT(*) FROM event AS chained WHERE chained.ChainEventID=event.EventID) AS ChainCount, ");

// The tails of the ticket layers differ only in the ticket table joined, the level column and the WHERE opening.
QString TicketTail(const QString& ticketJoin, const QString& level, const QString& where) {
    // The columns must come in the same order in each tail, since UNION ALL matches them by
    // position. The outer joins keep events that lack an activity, location, type or group; the
    // inner ticket join limits the rows to events that have a ticket.
    return kNames + kChainCount + QStringLiteral("2 AS EventQuality, ") + level +
           QStringLiteral(", egroup.Locked AS GroupLocked FROM ((((event ") + ticketJoin +
           QStringLiteral(
               ") LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) "
               "LEFT JOIN etype ON event.ETypeID = etype.ETypeID) LEFT JOIN egroup ON event.GroupID=egroup.GroupID ") +
           where;
}

QString BunkTail() {
    return TicketTail(QStringLiteral("INNER JOIN btkt ON event.EventID = btkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE "));
}
QString StaffTail() {
    return TicketTail(QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE "));
}
QString StaffLevelTail() {
    // The one tail that reads a real level from the ticket; the others supply 0 to fill the
    // column. It serves as layer 1 of a person's grid, and a union takes its column names from the
    // first SELECT, so the column is still called Level.
    return TicketTail(QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID"), QStringLiteral("stkt.Level"),
                      QStringLiteral("WHERE "));
}
QString CamperTail() {
    // The WHERE opening already carries a condition and ends in AND, so the conditions Statement
    // appends must not be empty. Tickets hidden from the camper are left out whatever showHidden
    // says, as that setting concerns the event's own flag.
    return TicketTail(QStringLiteral("INNER JOIN ctkt ON event.EventID = ctkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE ctkt.Hidden=0 AND "));
}
QString LocationTail() {
    // Needs no ticket table, so an event without any tickets still appears in a location's grid.
    // The quality is worked out by the server for each row here, where the ticket tails give a
    // constant.
    return kNames + kChainCount +
           QStringLiteral(
               "GetEventQuality(event.EventID) AS EventQuality, "
               "0 AS Level, egroup.Locked AS GroupLocked FROM (((event LEFT JOIN act ON event.ActID = "
               "act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN etype ON "
               "event.ETypeID = etype.ETypeID) LEFT JOIN egroup ON event.GroupID=egroup.GroupID WHERE ");
}
// The camper's signup layer starts from the person and reaches the events through the tickets of the person's bunk.
QString SignupTail() {
    return kNames + kChainCount +
           QStringLiteral(
               "2 AS EventQuality, 0 AS Level, "
               "egroup.Locked AS GroupLocked ") +
           QStringLiteral("FROM staff INNER JOIN (((((event LEFT JOIN act ON event.ActID = act.ActID) ") +
           QStringLiteral("     LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) ") +
           QStringLiteral("     LEFT JOIN etype ON event.ETypeID = etype.ETypeID) ") +
           QStringLiteral("     INNER JOIN btkt ON event.EventID = btkt.EventID) ") +
           QStringLiteral("     LEFT JOIN egroup ON event.GroupID=egroup.GroupID) ") +
           QStringLiteral("  ON staff.BunkID = btkt.BunkID ") + QStringLiteral("WHERE ");
}

const QString kAnyMasterCalendar =
    QStringLiteral(" AND EXISTS (SELECT 1 FROM act AS master WHERE master.MasterCalendar=1)");

// StaffID means the column of stkt in the statement around it, so this goes only with a tail that
// joins that table. It picks the events of the default staff member named in the db table, as
// layer 3 of both bunk and person grids.
const QString kDefaultStaff = QStringLiteral(" AND StaffID=(SELECT ParamValue From db WHERE ParamName='DefaultStaff')");

}  // namespace

// Layer 1 holds the record's own events and the higher layers add wider ones, such as those of the
// unit's default staff member. Which layers exist depends on the kind of record; a kind without a
// case gives an empty string.
QString Statement(const Inputs& in) {
    const QString id = QString::number(in.recordID);
    // Ends in AND so that it can stand in front of the day range or vanish altogether. For days 5
    // to 11 without hidden events, bounded reads "HiddenEvent=0 AND DayOfCamp>=5 AND
    // DayOfCamp<=11".
    const QString hidden = in.showHidden ? QString() : QStringLiteral("HiddenEvent=0 AND ");
    const QString columns = in.searching ? kCommonColumns + kSearchColumns : kCommonColumns;
    const QString days = QStringLiteral("DayOfCamp>=") + QString::number(in.col1Day) +
                         QStringLiteral(" AND DayOfCamp<=") + QString::number(in.lastColDay);
    const QString bounded = hidden + days;

    QStringList parts;
    const auto part = [&](int layer, const QString& tail, const QString& conditions) {
        // Only layer 1 opens without UNION ALL, so it has to be added first and exactly once in
        // each case. UNION ALL also keeps an event that belongs to two layers, once under each
        // number.
        const QString head = layer == 1 ? QStringLiteral("SELECT 1 AS Layer")
                                        : QStringLiteral("UNION ALL SELECT %1 AS Layer").arg(layer);
        parts << head + columns + tail + conditions;
    };

    switch (in.itemType) {
        case RecordCode::Bunk:
            part(1, BunkTail(), bounded + QStringLiteral(" AND BunkID=") + id);
            // The unit is found through the bunk, and the events of that unit's default staff
            // member are added. If no such member is set, the comparison with NULL matches nothing
            // and the layer stays empty.
            part(2, StaffTail(),
                 bounded +
                     QStringLiteral(" AND StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON "
                                    "unit.UnitID=bunk.UnitID WHERE BunkID=") +
                     id + QLatin1Char(')'));
            part(3, StaffTail(), bounded + kDefaultStaff);
            break;
        case RecordCode::Person:
            if (in.asStaff)
                part(1, StaffLevelTail(), bounded + QStringLiteral(" AND StaffID=") + id);
            else
                part(1, CamperTail(), bounded + QStringLiteral(" AND CamperStaffID=") + id);
            part(2, StaffTail(),
                 bounded +
                     QStringLiteral(" AND StaffID=(SELECT DefaultStaffID FROM staff INNER JOIN unit ON "
                                    "staff.UnitID=unit.UnitID WHERE StaffID=") +
                     id + QLatin1Char(')'));
            part(3, StaffTail(), bounded + kDefaultStaff);
            // Signup events run to dayEnd instead of the last column's day, so this layer builds
            // its own range rather than using bounded. It depends on asCamper alone and can follow
            // either form of layer 1.
            if (in.asCamper)
                part(4, SignupTail(),
                     hidden + QStringLiteral(" CamperSignup=1 AND DayOfCamp>=") + QString::number(in.col1Day) +
                         QStringLiteral(" AND DayOfCamp<=") + QString::number(in.dayEnd) +
                         QStringLiteral(" AND StaffID=") + id);
            break;
        case RecordCode::ActivityLocationView: {
            const QString staffNeed =
                in.excludeNoStaff ? QStringLiteral(" And (etype.NoStaffRequired=0 Or etype.NoStaffRequired Is Null)")
                                  : QString();
            QString scope;
            // The widest choice wins: allEvents takes every activity-location that shares this
            // one's LocID, even if allDept is set too. allDept takes the activities of the same
            // department, and with neither set only this activity-location counts.
            if (in.allEvents)
                scope = QStringLiteral(" AND actloc.LocID=(SELECT LocID FROM actloc WHERE ActLocID=") + id +
                        QLatin1Char(')');
            else if (in.allDept)
                scope = QStringLiteral(
                            " AND act.DeptID=(SELECT DeptID FROM act INNER JOIN actloc ON act.ActID=actloc.ActID "
                            "WHERE actloc.ActLocID=") +
                        id + QLatin1Char(')');
            else
                scope = QStringLiteral(" AND event.ActLocID=") + id;
            part(1, LocationTail(), bounded + staffNeed + scope);
            // The events carry no index on their activity, so this layer reads every event of the days shown; the
            // server answers the EXISTS once before reading any, and a camp without master-calendar activities
            // reads none.
            part(2, LocationTail(), bounded + QStringLiteral(" AND act.MasterCalendar=1") + kAnyMasterCalendar);
            break;
        }
        default:
            return QString();
    }
    // The order applies to the whole union, so rows arrive layer by layer, with no order promised
    // within a layer. The line breaks used for joining also separate the last condition of one
    // part from the UNION ALL or ORDER BY after it.
    parts << QStringLiteral("ORDER BY Layer;");
    return parts.join(QLatin1Char('\n'));
}

QString PeriodCount(bool showMeals) {
    return showMeals ? QStringLiteral("SELECT Count(*) AS `PerCount` FROM period")
                     : QStringLiteral("SELECT Count(*) AS `PerCount` FROM period WHERE `PeriodType`=1");
}

// Must filter exactly as PeriodCount does, since the two describe the same rows; otherwise the
// grid would be sized for a different number of periods than it lists.
QString PeriodList(bool showMeals) {
    return showMeals ? QStringLiteral("SELECT * FROM `period` ORDER BY `DisplayOrder`")
                     : QStringLiteral("SELECT * FROM `period` WHERE `PeriodType`=1 ORDER BY `DisplayOrder`");
}

// ---- Reads ----

bool ReadPeriodCount(bool showMeals, qint64& count) {
    count = 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, PeriodCount(showMeals))) return false;
    count = rs.AtEnd() ? 0 : qMax<qint64>(0, rs.IntegerValue(QStringLiteral("PerCount")));
    rs.Close();
    return true;
}

// Stops after count rows even if the table holds more, so a period added since the count was read
// cannot exceed it. Fewer rows are possible, and callers have to go by the size of the list.
bool ReadPeriods(bool showMeals, qint64 count, QList<PeriodRow>& rows) {
    rows.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, PeriodList(showMeals))) return false;
    for (qint64 r = 0; !rs.AtEnd() && r < count; rs.MoveNext(), ++r)
        rows.append({rs.IntegerValue(QStringLiteral("PeriodID")), rs.StringValue(QStringLiteral("Name")),
                     rs.IntegerValue(QStringLiteral("PeriodType"))});
    rs.Close();
    return true;
}

// If the first select fails, map and displays stay as they were. If the bunk lists fail, false is
// returned with displays already replaced but its bunk texts not filled in.
bool ReadCells(const QString& statement, const GridCells::Context& context, GridCells::Map& map,
               GridCells::Displays& displays) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, statement)) return false;
    displays = GridCells::Read(rs, context, map);
    QList<qint64> listed;
    for (auto it = displays.cbegin(); it != displays.cend(); ++it)
        if (it->showsBunks) listed << it.key();
    Events::EventBunkLists bunks;
    if (!bunks.Read(listed)) return false;
    for (auto it = displays.begin(); it != displays.end(); ++it)
        if (it->showsBunks) it->bunks = bunks.Of(it.key());
    return true;
}

// True with an empty page means that the person no longer exists, while false means that the read
// failed. The name, kind, department and time-off lines are always present, even when one is
// blank; the line of stay dates is added only when needed.
bool StaffInfo(qint64 staffID, QString& page) {
    page.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT staff.*, timeoffplan.`Name` AS TimeOffPlanName, bunk.`Name` AS BunkName, unit.`Name` AS "
                "UnitName, d1.`Name` AS Dept1Name, d2.`Name` AS Dept2Name, d3.`Name` AS Dept3Name FROM (((((bunk RIGHT "
                "JOIN staff ON bunk.BunkID = staff.BunkID) LEFT JOIN unit ON staff.UnitID = unit.UnitID) LEFT JOIN "
                "dept "
                "AS d1 ON staff.Dept1ID = d1.DeptID) LEFT JOIN dept AS d2 ON staff.Dept2ID = d2.DeptID) LEFT JOIN dept "
                "AS "
                "d3 ON staff.Dept3ID = d3.DeptID) LEFT JOIN timeoffplan ON staff.TimeOffPlanID = "
                "timeoffplan.TimeOffPlanID WHERE staff.StaffID=?"),
            {staffID}))
        return false;
    // A person deleted since the tab was opened has nothing to describe.
    if (rs.AtEnd()) return true;
    const auto text = [&](const char* column) { return rs.StringValue(QString::fromLatin1(column)); };
    const auto number = [&](const char* column) { return rs.IntegerValue(QString::fromLatin1(column)); };

    QStringList lines;
    QString name = text("Firstname") + QLatin1Char(' ') + text("Lastname");
    if (rs.BooleanValue(QStringLiteral("UseNickname")))
        name += QStringLiteral(" (") + text("Nickname") + QLatin1Char(')');
    lines << name;

    QString kind = People::GetPersonTypeName(number("StaffType")) + QLatin1Char(' ');
    // The bunk takes precedence, and the unit is named only for a person without one. With
    // neither, the line holds just the person type.
    if (number("BunkID") != 0)
        kind += text("BunkName") + QStringLiteral("     ");
    else if (number("UnitID") != 0)
        kind += QLatin1Char(' ') + Data::Days.UnitWord + QLatin1Char(' ') + text("UnitName");
    lines << kind;

    QString depts;
    for (int i = 1; i <= 3; ++i) {
        // Column names are put together from the number, such as Dept2ID, Dept2Name and
        // Dept2Target for 2, so the aliases in the query have to keep this pattern.
        const QString n = QString::number(i);
        if (rs.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("ID")) == 0) continue;
        if (i > 1) depts += QStringLiteral(" / ");
        depts += rs.StringValue(QStringLiteral("Dept") + n + QStringLiteral("Name")) + QLatin1Char(' ') +
                 QString::number(rs.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("Target"))) +
                 QLatin1Char('%');
    }
    lines << depts;

    // Special time off outranks a plan, and a plan outranks the single day and night off, so
    // exactly one of the three forms is written.
    if (rs.BooleanValue(QStringLiteral("SpecialOff")))
        lines << QStringLiteral("Special Time Off");
    else if (!text("TimeOffPlanName").isEmpty())
        lines << QStringLiteral("Time Off Plan: ") + text("TimeOffPlanName");
    else
        lines << QStringLiteral("Time Off: ") + Util4::GetDayName(number("DayOff"), 1) + QStringLiteral(" / ") +
                     Util4::GetDayName(number("NitOff"), 1);

    // Whole dates, so a season that runs across New Year compares as the calendar does; an absent stay date sets
    // no bound.
    const QDateTime start = rs.DateTimeValue(QStringLiteral("StartDate"));
    const QDateTime end = rs.DateTimeValue(QStringLiteral("EndDate"));
    const bool late =
        !Events::StayDateMissing(start) && Data::Days.OpenDate.isValid() && start.date() > Data::Days.OpenDate.date();
    const bool early =
        !Events::StayDateMissing(end) && Data::Days.EndDate.isValid() && end.date() < Data::Days.EndDate.date();
    // One differing end is enough to print both dates. With an opening on 20 June, a start on 27
    // June adds the line, while a start on 20 June or earlier does not by itself.
    if (late || early) lines << Util5::ShortDate(start) + QLatin1Char('-') + Util5::ShortDate(end);
    page = lines.join(QStringLiteral("\n"));
    return true;
}

// ---- Look-ups ----

namespace {

// The statement must have three placeholders, in the order ID, first day, last day, and return a
// column ActLocID. Both days are included in the range.
bool ActLocsOf(const QString& sql, qint64 id, qint64 b, qint64 e, QList<qint64>& actLocs) {
    actLocs.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {id, b, e})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) actLocs.append(rs.IntegerValue(QStringLiteral("ActLocID")));
    rs.Close();
    return true;
}

}  // namespace

// Gives 0 when no such person exists. After a failed read bunkID keeps its former value, so the
// return value has to be checked first.
bool BunkOf(qint64 personID, qint64& bunkID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT BunkID FROM staff WHERE StaffID=?"), {personID})) return false;
    bunkID = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("BunkID"));
    rs.Close();
    return true;
}

// found tells a location that is gone from one whose activity ID reads as 0. Neither output is set
// when the read fails.
bool ActivityOf(qint64 actLocID, bool& found, qint64& actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ActID FROM actloc WHERE ActLocID=?"), {actLocID})) return false;
    found = !rs.AtEnd();
    actID = found ? rs.IntegerValue(QStringLiteral("ActID")) : 0;
    rs.Close();
    return true;
}

bool ActLocsOfEventType(qint64 eTypeID, qint64 b, qint64 e, QList<qint64>& actLocs) {
    return ActLocsOf(
        QStringLiteral("SELECT DISTINCT actloc.ActLocID, actloc.Name, act.Name FROM event INNER JOIN actloc ON "
                       "event.ActLocID=actloc.ActLocID INNER JOIN act ON actloc.ActID=act.ActID WHERE ETypeID=? "
                       "AND DayOfCamp>=? AND DayOfCamp<=? ORDER BY act.Name, actloc.Name"),
        eTypeID, b, e, actLocs);
}

// Differs from ActLocsOfEventType in its filter alone: the department belongs to the activity,
// whereas the type belongs to the event. Locations without an event in the range are missing from
// both lists.
bool ActLocsOfDept(qint64 deptID, qint64 b, qint64 e, QList<qint64>& actLocs) {
    return ActLocsOf(
        QStringLiteral("SELECT DISTINCT actloc.ActLocID, actloc.Name, act.Name FROM event INNER JOIN actloc ON "
                       "event.ActLocID=actloc.ActLocID INNER JOIN act ON actloc.ActID=act.ActID WHERE DeptID=? "
                       "AND DayOfCamp>=? AND DayOfCamp<=? ORDER BY act.Name, actloc.Name"),
        deptID, b, e, actLocs);
}

bool QuickActLocs(QList<ActLocName>& rows) {
    rows.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ActLocID,`Name` FROM actactloc ORDER BY `Name`"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) rows.append({rs.IntegerValue("ActLocID"), rs.StringValue("Name")});
    return true;
}

bool ResetQualityCache() {
    return Data::ResetAllEventQuality();
}

}  // namespace GridQuery
