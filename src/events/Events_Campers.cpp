// Who attends an event: visible camper tickets, and the campers of the event's bunks who are in camp that day
// and hold no visible camper ticket in the same day and period.
#include "events/Events.h"
#include "events/Events_Sets.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"

namespace Events {

namespace {

struct Slot {
    qint64 day = 0;
    qint64 periodID = 0;
    QDate date;
};

bool ReadSlot(qint64 eventID, Slot& slot) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT DayOfCamp, PeriodID FROM event WHERE EventID=?"), {eventID}) ||
        rs.AtEnd())
        return false;
    slot.day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    slot.periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    slot.date = Data::CampDate(0, slot.day).date();
    return true;
}

// The persons who attend through their bunk; binds the event, the day twice, then day and period.
QString BunkAttendanceWhere() {
    return QStringLiteral(
               " WHERE staff.Active<>0 AND staff.StaffType>=10 AND staff.BunkID IN (SELECT btkt.BunkID FROM btkt "
               "WHERE btkt.EventID=?) AND ") +
           StaySqlCondition() +
           QStringLiteral(
               " AND NOT EXISTS (SELECT ct.CtktID FROM ctkt ct INNER JOIN event ev ON ct.EventID=ev.EventID WHERE "
               "ct.CamperStaffID=staff.StaffID AND ct.Hidden=0 AND ev.DayOfCamp=? AND ev.PeriodID=?)");
}

QVariantList BunkAttendanceValues(qint64 eventID, const Slot& slot) {
    return {eventID, slot.date, slot.date, slot.day, slot.periodID};
}

}  // namespace

qint64 CamperInEvent(qint64 eventID, qint64 camperID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=? AND Hidden=0 "
                                       "ORDER BY CtktID"),
                        {eventID, camperID}) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("CtktID"));
}

qint64 GetEventCamperCount(qint64 eventID) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return 0;
    qint64 count = 0;
    Data::RowSet tickets;
    if (Data::DBSelect(tickets, QStringLiteral("SELECT COUNT(CtktID) AS Cnt FROM ctkt WHERE EventID=? AND Hidden=0"),
                       {eventID}) &&
        !tickets.AtEnd())
        count += tickets.IntegerValue(QStringLiteral("Cnt"));
    Data::RowSet bunk;
    if (Data::DBSelect(bunk,
                       QStringLiteral("SELECT COUNT(staff.StaffID) AS Cnt FROM staff INNER JOIN bunk ON "
                                      "staff.BunkID=bunk.BunkID") +
                           BunkAttendanceWhere(),
                       BunkAttendanceValues(eventID, slot)) &&
        !bunk.AtEnd())
        count += bunk.IntegerValue(QStringLiteral("Cnt"));
    return count;
}

QHash<qint64, qint64> GetEventCamperCounts(const QList<qint64>& eventIDs) {
    // The single form's two counts, each event's day and period read from its row and its date made from the
    // opening date as CampDate makes it. Who is busy elsewhere in a slot is read once as a set of (camper, day,
    // period) over the listed events' days and joined, instead of a look-up through every ticket of each camper
    // of a booked bunk; a bunk booked twice on one event counts its campers once, as the single form does.
    const QString stay = StaySqlCondition().replace(QLatin1Char('?'), QStringLiteral("e.CampDate"));
    const QString sql =
        QStringLiteral(
            "SELECT e.EventID, (SELECT COUNT(CtktID) FROM ctkt WHERE ctkt.EventID=e.EventID AND ctkt.Hidden=0) AS "
            "Tickets, COUNT(DISTINCT IF(busy.CamperStaffID IS NULL, staff.StaffID, NULL)) AS Bunks FROM (SELECT "
            "EventID, DayOfCamp, PeriodID, DATE_ADD(?, INTERVAL DayOfCamp DAY) AS CampDate FROM event WHERE EventID "
            "IN (%1)) AS e LEFT JOIN (btkt INNER JOIN staff ON staff.BunkID=btkt.BunkID AND staff.Active<>0 AND "
            "staff.StaffType>=10 INNER JOIN bunk ON staff.BunkID=bunk.BunkID) ON btkt.EventID=e.EventID AND ") +
        stay +
        QStringLiteral(
            " LEFT JOIN (SELECT DISTINCT ct.CamperStaffID, ev.DayOfCamp, ev.PeriodID FROM ctkt ct INNER JOIN event "
            "ev ON ct.EventID=ev.EventID WHERE ct.Hidden=0 AND ev.DayOfCamp IN (SELECT DayOfCamp FROM event WHERE "
            "EventID IN (%1))) AS busy ON busy.CamperStaffID=staff.StaffID AND busy.DayOfCamp=e.DayOfCamp AND "
            "busy.PeriodID=e.PeriodID GROUP BY e.EventID");
    QHash<qint64, qint64> counts;
    for (qsizetype i = 0; i < eventIDs.size(); i += Data::kKeysPerStatement) {
        const QList<qint64> chunk = eventIDs.mid(i, Data::kKeysPerStatement);
        const QVariantList keys = Data::KeyValues(chunk);
        Data::RowSet rs;
        if (!Data::DBSelect(rs, sql.arg(Data::Placeholders(chunk.size())),
                            QVariantList{Data::CampDate(0, 0).date()} + keys + keys))
            return {};
        for (; !rs.AtEnd(); rs.MoveNext())
            counts.insert(rs.IntegerValue(QStringLiteral("EventID")),
                          rs.IntegerValue(QStringLiteral("Tickets")) + rs.IntegerValue(QStringLiteral("Bunks")));
    }
    return counts;
}

QString GetEventCamperID(qint64 eventID, const QString& separator) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return QString();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT CamperStaffID AS ID FROM ctkt WHERE EventID=? AND Hidden=0 UNION SELECT "
                                       "staff.StaffID AS ID FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID") +
                            BunkAttendanceWhere() + QStringLiteral(" ORDER BY ID"),
                        QVariantList{eventID} + BunkAttendanceValues(eventID, slot)))
        return QString();
    QString text;
    for (; !rs.AtEnd(); rs.MoveNext()) text += QString::number(rs.IntegerValue(QStringLiteral("ID"))) + separator;
    text.chop(separator.size());
    return text;
}

QString GetEventCamperList(qint64 eventID, const QString& separator) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return QString();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT staff.Firstname, staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder AS BunkOrder FROM "
                "(ctkt INNER JOIN staff ON ctkt.CamperStaffID=staff.StaffID) LEFT JOIN bunk ON "
                "staff.BunkID=bunk.BunkID WHERE ctkt.EventID=? AND ctkt.Hidden=0 UNION SELECT staff.Firstname, "
                "staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder AS BunkOrder FROM staff INNER JOIN bunk ON "
                "staff.BunkID=bunk.BunkID") +
                BunkAttendanceWhere() + QStringLiteral(" ORDER BY BunkOrder, Lastname, Firstname"),
            QVariantList{eventID} + BunkAttendanceValues(eventID, slot)))
        return QString();
    QString text;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        text +=
            rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
        const QString bunk = rs.StringValue(QStringLiteral("BunkName"));
        if (!bunk.isEmpty()) text += QStringLiteral(" (") + bunk + QLatin1Char(')');
        text += separator;
    }
    text.chop(separator.size());
    return text;
}

void AddCamperTicketGroup(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? AND GroupID<>0 "
                                       "AND GroupID=(SELECT GroupID FROM event WHERE EventID=?) ORDER BY EventID"),
                        {Data::Days.DayBegin, Data::Days.DayEnd, eventID}))
        return;
    if (rs.AtEnd()) {
        AddCamperTicket(eventID, camperID, hidden, choice, autoSched);
        return;
    }
    qint64 origin = autoSched;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        AddCamperTicket(rs.IntegerValue(QStringLiteral("EventID")), camperID, hidden, choice, origin);
        origin = TicketOrigin::EventGroup;
    }
}

}  // namespace Events
