/*
 * Finds free times by elimination: every combination of day, period and location goes into a
 * temporary table, busy ones are deleted, and what remains becomes the result. Search drives the
 * order: read locations and periods, create and empty the table, insert, strike, read back. The
 * steps meet in that table and in the TimeKey text, which C++ and SQL must build identically for
 * the deletes to match. OpenWindow stands apart and hands slots to whatever function SetWindow
 * registered.
 */
#include "mainwindow/FindTime.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "util/Openers.h"
#include "events/Events.h"

#include <QStringList>
#include <QVariantList>

#include <utility>

namespace FindTime {

namespace {

// The widths of the temporary table's text columns.
constexpr qsizetype kTimeKeyLength = 100;
// The widths match the varchar sizes in Search's CREATE TABLE; changing one means changing both.
constexpr qsizetype kPeriodNameLength = 45;
constexpr qsizetype kActNameLength = 20;
constexpr qsizetype kActLocNameLength = 20;

// InsertCandidates appends its eight values per row in this column order, which differs from the
// order in the table's definition.
const QString kInsertHead = QStringLiteral(
    "INSERT INTO `findtime` (TimeKey, DayOfCamp, PeriodID, PeriodName, ActName, ActLocID, LocID, ActLocName) "
    "VALUES ");

Window& Seam() {
    static Window window;
    return window;
}

// The inner join drops an entry whose LocID has no loc row, although Search's first count includes
// it; Search therefore tests the list for emptiness again.
bool ReadActLocs(qint64 actID, QList<ActLocInfo>& actLocs) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT actloc.ActLocID, actloc.LocID, actloc.`Name` AS ActLocName, "
                                       "loc.MultipleEvents FROM actloc INNER JOIN loc ON  actloc.LocID=loc.LocID "
                                       "WHERE actloc.Findable<>0 AND actloc.ActID=? ORDER BY actloc.`Name`;"),
                        {actID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        actLocs.append({rs.IntegerValue("ActLocID"), rs.IntegerValue("LocID"),
                        Cut(rs.StringValue("ActLocName"), kActLocNameLength), rs.IntegerValue("MultipleEvents") != 0});
    return true;
}

bool ReadPeriods(QList<PeriodInfo>& periods) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PeriodID, `Name` AS PeriodName FROM period WHERE PeriodType=1 "
                                           "ORDER BY DisplayOrder;")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        periods.append({rs.IntegerValue("PeriodID"), Cut(rs.StringValue("PeriodName"), kPeriodNameLength)});
    return true;
}

// False means the query failed and count is untouched; a result without rows counts as 0.
bool Count(const QString& sql, const QString& column, const QVariantList& values, qint64& count) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    count = rs.AtEnd() ? 0 : rs.IntegerValue(column);
    return true;
}

// Every candidate, day by day, period by period, activity-location by activity-location, in bound multi-row
// inserts, so the ID column numbers them in that order.
bool InsertCandidates(const QString& actName, qint64 dayBegin, qint64 dayEnd, const QList<PeriodInfo>& periods,
                      const QList<ActLocInfo>& actLocs) {
    QVariantList values;
    int rows = 0;
    // Sends the buffered rows as one statement and empties the buffer. With nothing buffered, as
    // after an exact multiple of kRowsPerInsert, it succeeds without a query, since an INSERT
    // needs at least one row.
    const auto flush = [&]() {
        if (rows == 0) return true;
        QStringList groups;
        groups.reserve(rows);
        for (int i = 0; i < rows; ++i) groups.append(QStringLiteral("(?,?,?,?,?,?,?,?)"));
        const bool ok = Data::DBExecute(kInsertHead + groups.join(QLatin1Char(',')), values);
        values.clear();
        rows = 0;
        return ok;
    };
    const QString name = Cut(actName, kActNameLength);
    for (qint64 day = dayBegin; day <= dayEnd; ++day) {
        for (const PeriodInfo& p : periods) {
            // Day 12 and period 3 give D12P3, the text CONCAT builds in StrikeBusySlots. The
            // letters keep it apart from day 1 and period 23, D1P23.
            const QString key = Cut(QStringLiteral("D%1P%2").arg(day).arg(p.PeriodID), kTimeKeyLength);
            for (const ActLocInfo& a : actLocs) {
                values << key << day << p.PeriodID << p.PeriodName << name << a.ActLocID << a.LocID << a.ActLocName;
                // Flushes only at the limit: 20,000 rows go out as 8000, 8000 and, after the
                // loops, 4000.
                if (++rows == kRowsPerInsert && !flush()) return false;
            }
        }
    }
    return flush();
}

// The slots where the schedule already holds the bunk, its default staff or a single-event location go.
bool StrikeBusySlots(qint64 bunkID, qint64 dayBegin, qint64 dayEnd, const QList<ActLocInfo>& actLocs) {
    // The bunk cannot be in two places, so a match removes the slot at every location, not just
    // the event's own. Hidden events do not block it.
    if (!Data::DBExecute(QStringLiteral("DELETE FROM findtime WHERE TimeKey IN (SELECT CONCAT('D', event.DayOfCamp, "
                                        "'P', event.PeriodID) FROM event INNER JOIN btkt ON event.EventID=btkt.EventID "
                                        "WHERE event.HiddenEvent=0 AND btkt.BunkID=? AND event.DayOfCamp>=? AND "
                                        "event.DayOfCamp<=?)"),
                         {bunkID, dayBegin, dayEnd}))
        return false;
    // Staff here is the default of the bunk's unit or the one in the DefaultStaff parameter. A
    // subquery without a row yields NULL, which equals no StaffID. Values follow placeholder
    // order, so the bunk comes last.
    if (!Data::DBExecute(
            QStringLiteral("DELETE FROM findtime WHERE TimeKey IN (SELECT CONCAT('D', event.DayOfCamp, 'P', "
                           "event.PeriodID) FROM event INNER JOIN stkt ON event.EventID = stkt.EventID WHERE "
                           "event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND "
                           "(StaffID=(Select DefaultStaffID FROM unit INNER Join bunk ON unit.UnitID=bunk.UnitID WHERE "
                           "BunkID=?) OR StaffID=(Select ParamValue From db WHERE ParamName='DefaultStaff') ) )"),
            {dayBegin, dayEnd, bunkID}))
        return false;
    // Events of a type that needs staff, hidden or not, block a single-event location; then events with no type,
    // which the join with the types cannot reach.
    const QString staffed = QStringLiteral(
        "DELETE FROM findtime WHERE LocID=? AND TimeKey IN (SELECT CONCAT('D', event.DayOfCamp, 'P', event.PeriodID) "
        "FROM event INNER JOIN actloc ON event.ActLocID=actloc.ActLocID INNER JOIN etype ON "
        "event.ETypeID=etype.ETypeID WHERE etype.NoStaffRequired=0 AND actloc.LocID=? AND event.DayOfCamp>=? AND "
        "event.DayOfCamp<=?)");
    const QString untyped = QStringLiteral(
        "DELETE FROM findtime WHERE LocID=? AND TimeKey IN (SELECT CONCAT('D', event.DayOfCamp, 'P', event.PeriodID) "
        "FROM event INNER JOIN actloc ON event.ActLocID=actloc.ActLocID WHERE event.ETypeID=0 AND actloc.LocID=? "
        "AND event.DayOfCamp>=? AND event.DayOfCamp<=?)");
    // LocID is bound twice: to limit the deleted rows and to find the events. Matching on LocID
    // rather than ActLocID lets another activity's event at the same place block the slot.
    for (const QString& sql : {staffed, untyped}) {
        for (const ActLocInfo& a : actLocs) {
            if (a.MultipleEvents) continue;
            if (!Data::DBExecute(sql, {a.LocID, a.LocID, dayBegin, dayEnd})) return false;
        }
    }
    return true;
}

}  // namespace

QString Cut(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    qsizetype end = length;
    // With length 20 and a surrogate pair at indexes 19 and 20, the cut moves back to 19 units and
    // leaves out the whole pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

Result Search(qint64 actID, qint64 bunkID, qint64 dayBegin, qint64 dayEnd) {
    Result result;
    result.ActName = Events::GetActName(actID);
    // Failure is assumed until a path completes, so each early return after a failed query reports
    // it; the paths that end normally clear the flag.
    result.Failed = true;

    qint64 actLocCount = 0;
    if (!Count(QStringLiteral("SELECT Count(*) AS ActLocCount FROM actloc WHERE actloc.Findable<>0 AND ActID=?"),
               QStringLiteral("ActLocCount"), {actID}, actLocCount))
        return result;
    if (actLocCount <= 0) {
        result.Failed = false;
        return result;
    }
    QList<ActLocInfo> actLocs;
    QList<PeriodInfo> periods;
    if (!ReadActLocs(actID, actLocs) || !ReadPeriods(periods)) return result;
    // No period or no day: no candidate, so no statement either.
    if (actLocs.isEmpty() || periods.isEmpty() || dayBegin > dayEnd) {
        result.Failed = false;
        return result;
    }

    // The table belongs to this connection: created by its first search (or again after a reconnection),
    // emptied by every search.
    if (!Data::DBExecuteAll(
            {QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS `findtime` (`ID` int(10) unsigned Not NULL "
                            "AUTO_INCREMENT, `TimeKey` varchar(100) Not NULL, `DayOfCamp` int(10) unsigned Not NULL, "
                            "`PeriodID` int(10) unsigned Not NULL, `PeriodName` varchar(45) Not NULL, `ActLocID` "
                            "int(10) unsigned Not NULL, `LocID` int(10) unsigned Not NULL, `ActName` varchar(20) Not "
                            "NULL, `ActLocName` varchar(20) Not NULL, PRIMARY KEY (`ID`) ) ENGINE=MEMORY"),
             QStringLiteral("DELETE FROM `findtime`")}))
        return result;
    // Two days, five periods and two locations insert 20 rows; a bunk busy in three of those slots
    // loses six, leaving 14 for the staff and location deletes.
    if (!InsertCandidates(result.ActName, dayBegin, dayEnd, periods, actLocs)) return result;
    if (!StrikeBusySlots(bunkID, dayBegin, dayEnd, actLocs)) return result;

    // DISTINCT counts day-period pairs, not rows, but only zero or more matters: with none left
    // the search still succeeds, with empty slots.
    qint64 free = 0;
    if (!Count(QStringLiteral("SELECT COUNT(DISTINCT TimeKey) AS RecordCount FROM findtime"),
               QStringLiteral("RecordCount"), {}, free))
        return result;
    if (free > 0) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM findtime ORDER BY ID;"))) return result;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 day = rs.IntegerValue("DayOfCamp");
            const qint64 period = rs.IntegerValue("PeriodID");
            result.Slots.append({Events::DayPeriodInfo(day, 0, rs.StringValue("PeriodName")),
                                 rs.StringValue("ActLocName"), QStringLiteral("%1,%2").arg(day).arg(period),
                                 rs.IntegerValue("ActLocID")});
        }
    }
    result.Failed = false;
    return result;
}

Window SetWindow(Window window) {
    return std::exchange(Seam(), std::move(window));
}

void OpenWindow(qint64 bunkID, const QString& label, const QList<Slot>& found) {
    if (Seam()) {
        Seam()(bunkID, label, found);
        return;
    }
    Q_UNUSED(bunkID);
    Q_UNUSED(label);
    Q_UNUSED(found);
    Openers::Missing(QStringLiteral("frmFindTime"));
}

}  // namespace FindTime
