/*
 * Packs a grid menu item into a QAction's data and reads it back, and answers the grid handlers'
 * questions about cells, events and people with bound queries. The query functions return whether
 * the reading worked and pass the answer through a reference argument, so a caller must check the
 * return before using it. ReadIDs, ReadCount and CountedPersons carry the common query shapes,
 * while the functions built on them supply the SQL, the values and the result column.
 * DepartmentAllows instead compares a record's department with the session's.
 */
#include "mainwindow/GridMenu.h"

#include "data/Data_Reads.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "data/RecordCodes.h"
#include "people/People.h"

#include <QAction>

namespace GridMenu {

// The order of the four values is a contract with ItemOf, which reads them by position.
QVariant Data(const Item& item) {
    return QVariantList{qint64(item.command), item.code, item.id, item.checked};
}

// A null action, or one whose data is not a four-value list, gives a default Item; an action
// without data converts to an empty list and ends the same way.
Item ItemOf(const QAction* action) {
    if (!action) return {};
    const QVariantList v = action->data().toList();
    if (v.size() != 4) return {};
    return {Command(v[0].toLongLong()), v[1].toLongLong(), v[2].toLongLong(), v[3].toBool()};
}

// With CurUserDeptID 0 everything is allowed and GetDeptID is not called; otherwise the record's
// department must equal the user's.
bool DepartmentAllows(qint64 code, qint64 id) {
    return Data::Session.CurUserDeptID == 0 || Events::GetDeptID(id, code) == Data::Session.CurUserDeptID;
}

// Appends to ids without clearing it, so a list reused between calls keeps its earlier entries; a
// failed query adds nothing.
bool ReadIDs(const QString& sql, const QVariantList& values, const QString& column, QList<qint64>& ids) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(column);
    return true;
}

// ---- The reads of the grid's handlers ----

namespace {

bool ReadCount(const QString& sql, const QVariantList& values, const QString& column, qint64& count) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    count = rs.AtEnd() ? 0 : rs.IntegerValue(column);
    rs.Close();
    return true;
}

// A count first, then the list only when the count lies within (least, most] (most negative: no limit).
bool CountedPersons(const QString& countSql, const QString& listSql, const QVariantList& values, qint64 least,
                    qint64 most, QList<Target>& persons) {
    persons.clear();
    qint64 count = 0;
    if (!ReadCount(countSql, values, QStringLiteral("StaffCount"), count)) return false;
    // Outside the range the call succeeds with an empty list, so the caller cannot tell none from
    // too many. With least 0 and most 20, a count of 0 or 21 lists nobody and 20 lists them.
    if (!(count > least && (most < 0 || count <= most))) return true;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, listSql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        persons.append({rs.IntegerValue(QStringLiteral("StaffID")), People::PersonDisplayName(rs)});
    return true;
}

}  // namespace

bool CountEventsAt(qint64 day, qint64 periodID, qint64 actLocID, bool visibleOnly, qint64& count) {
    // Both texts take the same three placeholders in the same order, so one value list serves
    // either.
    const QString sql = visibleOnly
                            ? QStringLiteral(
                                  "SELECT COUNT(event.EventID) AS EventCount FROM event WHERE HiddenEvent=0 AND "
                                  "DayOfCamp=? AND PeriodID=? AND ActLocID=?")
                            : QStringLiteral(
                                  "SELECT COUNT(event.EventID) AS EventCount FROM event WHERE DayOfCamp=? AND "
                                  "PeriodID=? AND ActLocID=?");
    return ReadCount(sql, {day, periodID, actLocID}, QStringLiteral("EventCount"), count);
}

bool CountActivityEvents(qint64 day, qint64 periodID, qint64 actID, qint64& count) {
    return ReadCount(QStringLiteral("SELECT COUNT(event.EventID) AS EventCount FROM event WHERE HiddenEvent=0 AND "
                                    "DayOfCamp=? AND PeriodID=? AND ActID=?"),
                     {day, periodID, actID}, QStringLiteral("EventCount"), count);
}

bool EventsAt(qint64 day, qint64 periodID, qint64 actLocID, QList<qint64>& events) {
    return ReadIDs(
        QStringLiteral("SELECT EventID FROM event WHERE HiddenEvent=0 AND DayOfCamp=? AND PeriodID=? AND ActLocID=?"),
        {day, periodID, actLocID}, QStringLiteral("EventID"), events);
}

bool BunkEventsAt(qint64 day, qint64 periodID, qint64 bunkID, bool withoutSignups, QList<qint64>& events) {
    // Unlike EventsAt, this has no HiddenEvent test: the bunk's hidden events are returned too.
    QString sql = QStringLiteral(
        "SELECT event.EventID FROM event INNER JOIN act ON event.ActID=act.ActID INNER JOIN btkt ON "
        "event.EventID=btkt.EventID LEFT JOIN etype ON event.ETypeID = etype.ETypeID WHERE DayOfCamp=? AND "
        "PeriodID=? AND BunkID=?");
    // An event without a matching type gets a NULL CamperSignup from the left join. NULL<>1 is not
    // true in SQL, so the Is Null test is what keeps such events.
    if (withoutSignups) sql += QStringLiteral(" AND (CamperSignup<>1 OR CamperSignup Is Null)");
    return ReadIDs(sql, {day, periodID, bunkID}, QStringLiteral("EventID"), events);
}

bool CellEvents(const CellQuery& q, QList<qint64>& events) {
    const QString hidden = q.showHidden ? QString() : QStringLiteral("HiddenEvent=0 AND ");
    QString sql;
    switch (q.itemType) {
        case RecordCode::Bunk:
            sql = QStringLiteral(
                      "SELECT event.EventID FROM event INNER JOIN btkt ON event.EventID = "
                      "btkt.EventID WHERE ") +
                  hidden + QStringLiteral(" DayofCamp=? AND PeriodID=? AND BunkID=?");
            break;
        case RecordCode::Person:
            // A person is looked up through stkt as staff or through ctkt as camper. Hidden camper
            // tickets stay out even with showHidden set, which governs only hidden events.
            if (q.asStaff)
                sql = QStringLiteral(
                          "SELECT event.EventID FROM event INNER JOIN stkt ON event.EventID = "
                          "stkt.EventID WHERE ") +
                      hidden + QStringLiteral("DayOfCamp=? AND PeriodID=? AND StaffID=?");
            else
                sql = QStringLiteral(
                          "SELECT event.EventID FROM event INNER JOIN ctkt ON event.EventID = "
                          "ctkt.EventID WHERE ctkt.Hidden=0 AND ") +
                      hidden + QStringLiteral("DayOfCamp=? AND PeriodID=? AND CamperStaffID=?");
            break;
        case RecordCode::ActivityLocationView:
            // allEvents takes precedence over allDept. It widens the match to events at any
            // activity-location sharing the record's LocID; allDept widens it to events whose
            // activity belongs to the same department, wherever they are held.
            if (q.allEvents)
                sql = QStringLiteral(
                          "SELECT event.EventID FROM event LEFT JOIN actloc ON event.ActLocID = "
                          "actloc.ActLocID WHERE ") +
                      hidden +
                      QStringLiteral(
                          "DayOfCamp=? AND PeriodID=? AND actloc.LocID=(SELECT LocID FROM actloc "
                          "WHERE ActLocID=?)");
            else if (q.allDept)
                sql = QStringLiteral(
                          "SELECT event.EventID FROM event INNER JOIN act ON event.ActID=act.ActID "
                          "LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID WHERE ") +
                      hidden +
                      QStringLiteral(
                          "DayOfCamp=? AND PeriodID=? AND act.DeptID=(SELECT DeptID FROM act INNER "
                          "JOIN actloc ON act.ActID=actloc.ActID WHERE actloc.ActLocID=?)");
            else
                sql = QStringLiteral("SELECT event.EventID FROM event WHERE ") + hidden +
                      QStringLiteral("DayOfCamp=? AND PeriodID=? AND ActLocID=?");
            break;
        default:
            // An item type without a cell query fails here before any SQL runs, leaving events as
            // it was.
            return false;
    }
    // Each branch keeps its placeholders in the order day, period, record, so one value list fits
    // them all; a new branch must do the same.
    return ReadIDs(sql, {q.day, q.periodID, q.recordID}, QStringLiteral("EventID"), events);
}

// Gives a list, so two tickets of one bunk for the same event are both found.
bool BunkTickets(qint64 event, qint64 bunkID, QList<qint64>& tickets) {
    return ReadIDs(QStringLiteral("SELECT BtktID FROM btkt WHERE EventID=? AND BunkID=?"), {event, bunkID},
                   QStringLiteral("BtktID"), tickets);
}

bool StaffTickets(qint64 event, qint64 staffID, QList<qint64>& tickets) {
    return ReadIDs(QStringLiteral("SELECT StktID FROM stkt WHERE EventID=? AND StaffID=?"), {event, staffID},
                   QStringLiteral("StktID"), tickets);
}

// Hidden tickets are skipped, as in CellEvents and EventCamperIDs, so the three agree on which
// campers an event has.
bool CamperTickets(qint64 event, qint64 camperID, QList<qint64>& tickets) {
    return ReadIDs(QStringLiteral("SELECT CtktID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=? AND CamperStaffID=?"),
                   {event, camperID}, QStringLiteral("CtktID"), tickets);
}

bool EventStaffIDs(qint64 event, QList<qint64>& persons) {
    return ReadIDs(QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"), {event}, QStringLiteral("StaffID"),
                   persons);
}

bool EventCamperIDs(qint64 event, QList<qint64>& persons) {
    return ReadIDs(QStringLiteral("SELECT CamperStaffID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=?"), {event},
                   QStringLiteral("CamperStaffID"), persons);
}

// exists is set only after a successful read; a false return says nothing about the event.
bool EventExists(qint64 event, bool& exists) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {event})) return false;
    exists = !rs.AtEnd();
    return true;
}

// Both results are cleared first, so an event that is gone or has no matching type leaves 0 and an
// empty text and still returns true.
bool EventTypeOf(qint64 event, qint64& eTypeID, QString& description) {
    eTypeID = 0;
    description.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT etype.ETypeID, etype.Description FROM event INNER JOIN etype ON "
                                       "event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                        {event}))
        return false;
    if (!rs.AtEnd()) {
        eTypeID = rs.IntegerValue(QStringLiteral("ETypeID"));
        description = rs.StringValue(QStringLiteral("Description"));
    }
    return true;
}

bool EventPlace(qint64 event, std::optional<Target>& place) {
    return Data::ReadFirst(QStringLiteral("SELECT actloc.ActLocID, act.`Name` AS ActName, actloc.`Name` AS ActLocName "
                                          "FROM event INNER JOIN act ON event.ActID=act.ActID INNER JOIN actloc ON "
                                          "event.ActLocID=actloc.ActLocID WHERE EventID=?"),
                           {event}, place, [](Data::RowSet& rs) {
                               // Trimming removes the joining space when either name is empty:
                               // Archery with an empty location name gives just Archery.
                               return Target{rs.IntegerValue(QStringLiteral("ActLocID")),
                                             (rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                                              rs.StringValue(QStringLiteral("ActLocName")))
                                                 .trimmed()};
                           });
}

bool PersonBunk(qint64 personID, std::optional<Target>& bunk) {
    return Data::ReadFirst(
        QStringLiteral("SELECT bunk.BunkID, bunk.`Name` FROM staff INNER JOIN bunk ON "
                       "staff.BunkID=bunk.BunkID WHERE `StaffID`=?"),
        {personID}, bunk, [](Data::RowSet& rs) {
            return Target{rs.IntegerValue(QStringLiteral("BunkID")), rs.StringValue(QStringLiteral("Name"))};
        });
}

bool EventBunks(qint64 event, qint64 least, qint64 most, QList<Target>& bunks) {
    bunks.clear();
    qint64 count = 0;
    if (!ReadCount(QStringLiteral("SELECT Count(*) AS BunkCount FROM btkt WHERE EventID=?"), {event},
                   QStringLiteral("BunkCount"), count))
        return false;
    // The lower limit is exclusive: least 1 with most -1 lists the bunks only when the event has
    // at least two tickets, however many.
    if (!(count > least && (most < 0 || count <= most))) return true;
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT btkt.BunkID, bunk.Name FROM btkt INNER JOIN bunk ON "
                                       "btkt.BunkID=bunk.BunkID WHERE EventID=? ORDER BY DisplayOrder"),
                        {event}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        bunks.append({rs.IntegerValue(QStringLiteral("BunkID")), rs.StringValue(QStringLiteral("Name"))});
    return true;
}

// staffKinds is an exclusive upper bound: with 3, a StaffType of 2 counts and 3 does not. The
// count and the list must keep the same conditions, or the limit would be tested against a
// different set of people.
bool BunkStaff(qint64 bunkID, qint64 staffKinds, qint64 most, QList<Target>& staff) {
    return CountedPersons(QStringLiteral("SELECT Count(*) AS StaffCount FROM staff WHERE StaffType<? AND Active<>0 AND "
                                         "BunkID=?"),
                          QStringLiteral("SELECT StaffID, Firstname, Lastname, UseNickname, Nickname FROM staff WHERE "
                                         "StaffType<? AND Active<>0 AND BunkID=? ORDER BY Lastname, Firstname"),
                          {staffKinds, bunkID}, 0, most, staff);
}

// Unlike BunkStaff, this has no Active test, so an inactive person still on the event is counted
// and listed.
bool EventStaff(qint64 event, qint64 staffKinds, qint64 most, QList<Target>& staff) {
    return CountedPersons(QStringLiteral("SELECT Count(*) AS StaffCount FROM stkt INNER JOIN staff ON "
                                         "stkt.StaffID=staff.StaffID WHERE StaffType<? AND EventID=?"),
                          QStringLiteral("SELECT staff.StaffID, Firstname, Lastname, UseNickname, Nickname FROM stkt "
                                         "INNER JOIN staff ON stkt.StaffID=staff.StaffID WHERE StaffType<? AND "
                                         "EventID=? ORDER BY Lastname, Firstname"),
                          {staffKinds, event}, 0, most, staff);
}

}  // namespace GridMenu
