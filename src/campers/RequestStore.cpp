/*
 * Reads request data for the windows in single queries. Both functions keep a failed read
 * (nullopt) apart from an empty answer (false, or an empty list), so callers must test the
 * optional before they use its value.
 */
#include "campers/RequestStore.h"

#include "data/Data_Doors.h"

namespace RequestStore {

std::optional<bool> EventExists(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {eventID}))
        return std::nullopt;
    // One row is enough to prove the event exists; no row means an unknown ID, which is not a
    // failure.
    return !rs.AtEnd();
}

std::optional<QList<CamperRequest>> CamperRequests(qint64 camperStaffID) {
    Data::RowSet rs;
    // The inner joins drop a request whose event, activity or period row is gone, while the left
    // joins keep one without an event type or ticket. The ticket join has no condition on hidden
    // tickets, so a hidden one counts as scheduled too.
    if (!Data::DBSelect(
            rs,
            QStringLiteral("SELECT staff.FirstName, staff.LastName, event.DayOfCamp, period.Name AS PeriodName, "
                           "act.Name AS ActName, event.EventID, etype.Name AS ETypeName, request.Choice, ctkt.CtktID "
                           "FROM staff INNER JOIN request ON staff.StaffID=request.CamperStaffID "
                           "INNER JOIN event ON request.EventID=event.EventID "
                           "INNER JOIN act ON event.ActID=act.ActID "
                           "INNER JOIN period ON event.PeriodID=period.PeriodID "
                           "LEFT JOIN etype ON event.ETypeID=etype.ETypeID "
                           "LEFT JOIN ctkt ON (event.EventID=ctkt.EventID AND staff.StaffID=ctkt.CamperStaffID) "
                           "WHERE staff.StaffID=? ORDER BY event.DayOfCamp, period.DisplayOrder, request.Choice"),
            {camperStaffID}))
        return std::nullopt;
    QList<CamperRequest> rows;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // A request without a ticket brings no CtktID, and the comparison with 0 turns that into
        // not scheduled.
        rows.append({.firstName = rs.StringValue(QStringLiteral("FirstName")),
                     .lastName = rs.StringValue(QStringLiteral("LastName")),
                     .dayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp")),
                     .periodName = rs.StringValue(QStringLiteral("PeriodName")),
                     .actName = rs.StringValue(QStringLiteral("ActName")),
                     .etypeName = rs.StringValue(QStringLiteral("ETypeName")),
                     .eventID = rs.IntegerValue(QStringLiteral("EventID")),
                     .choice = rs.IntegerValue(QStringLiteral("Choice")),
                     .scheduled = rs.IntegerValue(QStringLiteral("CtktID")) != 0});
    }
    return rows;
}

}  // namespace RequestStore
