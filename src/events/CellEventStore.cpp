/*
 * Answers what stands in a grid cell, meaning one day and period for a bunk, staff member, camper
 * or activity location, and who holds tickets on an event. CellQuery chooses the SQL by kind of
 * record, and the small readers ReadPlain, ReadIDs and ReadFirst run it and turn rows into values.
 * Most answers are optionals, so that a failed read (no value) stays distinct from an empty list
 * or a 0, which mean that nothing was found. Apart from NewEvent, which hands over to
 * Events::MakeEvent, the methods only run SELECTs and keep nothing between calls.
 */
#include "events/CellEventStore.h"

#include "data/Data_Reads.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "events/Events.h"

#include <QVariantList>

namespace Events {

namespace {

// The one statement of a cell's events for each kind of grid; empty for any other kind.
QString CellQuery(qint64 itemType, bool allInDept) {
    // The left joins keep an event whose activity, location or type row is missing. A branch that
    // filters on act or actloc still drops such an event, because a NULL column never equals
    // anything.
    const QString base = QStringLiteral(
        "SELECT event.EventID, event.HiddenEvent FROM event LEFT JOIN act ON event.ActID = act.ActID "
        "LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID LEFT JOIN etype ON event.ETypeID = etype.ETypeID ");
    // CellEvents binds day, period and record in that order for every kind, so each branch must
    // put its own single placeholder after this text.
    const QString cell = QStringLiteral("event.DayOfCamp=? AND event.PeriodID=?");
    switch (itemType) {
        case RecordCode::Bunk:
            return base + QStringLiteral("INNER JOIN btkt ON event.EventID = btkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND btkt.BunkID=?");
        case RecordCode::Person:
            return base + QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND stkt.StaffID=?");
        case RecordCode::Camper:
            // Only the ticket's hidden flag filters here. A hidden event is still listed and
            // carries its flag in CellEvent::Hidden, for the caller to decide.
            return base + QStringLiteral("INNER JOIN ctkt ON event.EventID = ctkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND ctkt.Hidden=0 AND ctkt.CamperStaffID=?");
        case RecordCode::ActivityLocationView:
            // The record is an ActLocID in both forms: the first widens it to all events of its
            // activity's department, the second to all events at its LocID, whatever their
            // activity.
            if (allInDept)
                return base + QStringLiteral("WHERE ") + cell +
                       QStringLiteral(
                           " AND act.DeptID = (SELECT a.DeptID FROM act a INNER JOIN actloc al ON "
                           "a.ActID = al.ActID WHERE al.ActLocID=?)");
            return base + QStringLiteral("WHERE ") + cell +
                   QStringLiteral(" AND actloc.LocID = (SELECT al.LocID FROM actloc al WHERE al.ActLocID=?)");
        default:
            return QString();
    }
}

// Event and hidden flag of every row.
std::optional<QList<CellEvent>> ReadPlain(const QString& sql, const QVariantList& values) {
    return Data::ReadRows<QList>(sql, values, [](Data::RowSet& rs) {
        CellEvent e;
        e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        e.Hidden = rs.BooleanValue(QStringLiteral("HiddenEvent"));
        return e;
    });
}

// The first column of every row.
std::optional<QList<qint64>> ReadIDs(const QString& sql, const QVariantList& values) {
    return Data::ReadRows<QList>(sql, values, [](Data::RowSet& rs) { return rs.IntegerValue(0); });
}

// The first column of the first row: 0 without a row.
std::optional<qint64> ReadFirst(const QString& sql, const QVariantList& values) {
    // No value means the select failed, while 0 means it ran and found no row. Callers must test
    // the optional before the number.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return std::nullopt;
    const qint64 value = rs.AtEnd() ? 0 : rs.IntegerValue(0);
    rs.Close();
    return value;
}

// Ends in an open AND, so it is only valid with one more condition appended, whose value is bound
// after day and period.
const QString kPlainCell =
    QStringLiteral("SELECT EventID, HiddenEvent FROM event WHERE DayOfCamp=? AND PeriodID=? AND ");

// The columns a row of the Find Event query returns, in both of its parts.
const QString kFindColumns = QStringLiteral(
    "event.MinStaff, event.TargetStaff, event.MaxStaff, GetStaffCount(event.EventID) AS StaffCount FROM event ");

}  // namespace

bool CellEventStore::HasCellList(qint64 itemType) {
    // Passing false loses nothing: allInDept only chooses between two non-empty statements and
    // never decides whether a kind has one.
    return !CellQuery(itemType, false).isEmpty();
}

std::optional<QList<CellEvent>> CellEventStore::CellEvents(qint64 itemType, qint64 recordID, qint64 dayOfCamp,
                                                           qint64 periodID, bool allInDept) {
    const QString sql = CellQuery(itemType, allInDept);
    // A kind without a statement gives an empty list, not a failure, and the database isn't asked.
    if (sql.isEmpty()) return QList<CellEvent>();
    return ReadPlain(sql, {dayOfCamp, periodID, recordID});
}

std::optional<QList<CellEvent>> CellEventStore::EventsAtActivity(qint64 actID, qint64 dayOfCamp, qint64 periodID) {
    return ReadPlain(kPlainCell + QStringLiteral("ActID=?"), {dayOfCamp, periodID, actID});
}

std::optional<QList<CellEvent>> CellEventStore::EventsAtActLoc(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return ReadPlain(kPlainCell + QStringLiteral("ActLocID=?"), {dayOfCamp, periodID, actLocID});
}

// Joins two lists with UNION ALL: events whose activity the person has a skill row for, with its
// level and interest, then every visible event of the cell with zeros. An event matched by a skill
// therefore comes back twice, for example once with Level 3 and once with Level 0. There is no
// ORDER BY, so callers can't rely on the order of rows.
std::optional<QList<CellEvent>> CellEventStore::FindEvents(qint64 staffID, qint64 dayOfCamp, qint64 periodID,
                                                           bool inDept) {
    QString filter;
    QVariantList depts;
    if (inDept) {
        Data::RowSet staff;
        if (!Data::DBSelect(staff, QStringLiteral("SELECT Dept1ID, Dept2ID, Dept3ID FROM staff WHERE StaffID=?"),
                            {staffID}))
            return std::nullopt;
        // A person who is gone has no departments: only department 0 is listed, as for a person without any.
        for (const char* column : {"Dept1ID", "Dept2ID", "Dept3ID"})
            depts << (staff.AtEnd() ? 0 : staff.IntegerValue(QLatin1String(column)));
        // This text goes into both halves of the union, so the three departments must be bound
        // once for each half.
        filter = QStringLiteral(" AND act.DeptID IN (?,?,?) ");
    }
    const QString joins = QStringLiteral(
        "LEFT JOIN act ON event.ActID = act.ActID LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID ");
    const QString sql = QStringLiteral("SELECT event.EventID, skill.Level, skill.Interest, ") + kFindColumns +
                        QStringLiteral("INNER JOIN skill ON event.ActID = skill.ActID ") + joins +
                        QStringLiteral("WHERE event.HiddenEvent=0") + filter +
                        QStringLiteral(" AND skill.StaffID=? AND event.DayOfCamp=? AND event.PeriodID=? UNION ALL ") +
                        QStringLiteral("SELECT event.EventID, 0 AS Level, 0 AS Interest, ") + kFindColumns + joins +
                        QStringLiteral("WHERE event.HiddenEvent=0") + filter +
                        QStringLiteral(" AND event.DayOfCamp=? AND event.PeriodID=?");
    // Values follow the placeholders from left to right, and depts is appended element by element.
    // With departments 4, 0, 9, staff 12, day 3 and period 2 the list is 4, 0, 9, 12, 3, 2, then
    // 4, 0, 9, 3, 2. Without inDept depts is empty and five values remain. Moving a condition in
    // the SQL means moving its value here.
    QVariantList values = depts;
    values << staffID << dayOfCamp << periodID;
    values << depts << dayOfCamp << periodID;
    return Data::ReadRows<QList>(sql, values, [](Data::RowSet& rs) {
        // Hidden isn't read, since both halves admit only events with HiddenEvent=0.
        CellEvent e;
        e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        e.Level = rs.IntegerValue(QStringLiteral("Level"));
        e.Interest = rs.IntegerValue(QStringLiteral("Interest"));
        e.MinStaff = rs.IntegerValue(QStringLiteral("MinStaff"));
        e.TargetStaff = rs.IntegerValue(QStringLiteral("TargetStaff"));
        e.MaxStaff = rs.IntegerValue(QStringLiteral("MaxStaff"));
        e.StaffCount = rs.IntegerValue(QStringLiteral("StaffCount"));
        return e;
    });
}

// Confirms that a remembered event still exists. When its row is gone, pick is cleared and gone is
// set, so the next call returns 0 at once with gone false.
qint64 CellEventStore::Pick(qint64& pick, bool& gone) {
    gone = false;
    if (pick == 0) return 0;
    Data::RowSet rs;
    // A failed read also returns 0 but leaves pick as it was and gone false, so the choice
    // survives and isn't mistaken for a deleted event.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {pick})) return 0;
    if (rs.AtEnd()) {
        pick = 0;
        gone = true;
    }
    rs.Close();
    return pick;
}

std::optional<QList<qint64>> CellEventStore::EventCampers(qint64 eventID) {
    return ReadIDs(QStringLiteral("SELECT CamperStaffID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=?"), {eventID});
}

std::optional<QList<qint64>> CellEventStore::EventStaff(qint64 eventID) {
    return ReadIDs(QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"), {eventID});
}

std::optional<qint64> CellEventStore::EventActLoc(qint64 eventID) {
    return ReadFirst(QStringLiteral("SELECT ActLocID FROM event WHERE EventID=?"), {eventID});
}

// Unlike CellEvents, the camper lookup doesn't filter on Hidden, so a hidden ticket is found too.
// With several tickets for the pair, whichever row the database returns first is taken.
std::optional<qint64> CellEventStore::TicketOf(qint64 itemType, qint64 eventID, qint64 recordID) {
    switch (itemType) {
        case RecordCode::Bunk:
            return ReadFirst(QStringLiteral("SELECT BtktID FROM btkt WHERE EventID=? AND BunkID=?"),
                             {eventID, recordID});
        case RecordCode::Person:
            return ReadFirst(QStringLiteral("SELECT StktID FROM stkt WHERE EventID=? AND StaffID=?"),
                             {eventID, recordID});
        case RecordCode::Camper:
            return ReadFirst(QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=?"),
                             {eventID, recordID});
        default:
            // Same answer as for a record without a ticket.
            return 0;
    }
}

qint64 CellEventStore::NewEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return Events::MakeEvent(actLocID, dayOfCamp, periodID);
}

std::optional<qint64> CellEventStore::CamperTicketEvent(qint64 ctktID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM ctkt WHERE CtktID=?"), {ctktID})) return std::nullopt;
    // 0 tells the caller that the ticket no longer exists, as opposed to no value for a failed
    // read.
    if (rs.AtEnd()) return 0;
    const qint64 event = rs.IntegerValue(QStringLiteral("EventID"));
    rs.Close();
    return event;
}

bool CellEventStore::CamperTicketExists(qint64 ctktID) {
    Data::RowSet rs;
    // A failed read answers false just like a missing ticket; CamperTicketEvent keeps the two
    // apart. The row set is only looked at once the select has succeeded.
    return Data::DBSelect(rs, QStringLiteral("SELECT CtktID FROM ctkt WHERE CtktID=?"), {ctktID}) && !rs.AtEnd();
}

}  // namespace Events
