/*
 * Turns rows of the signup description queries into plain records. FromRow takes the row the
 * caller has positioned and does not move it, while EventsUsing runs its own query and walks the
 * whole result.
 */
#include "campers/SignupDescStore.h"

namespace SignupDescStore {

SignupDescRecord FromRow(const Data::RowSet& rs) {
    return {rs.StringValue(QStringLiteral("Name")), rs.StringValue(QStringLiteral("Description"))};
}

std::optional<QList<UsingEvent>> EventsUsing(qint64 signupDescID) {
    Data::RowSet rs;
    // An event without an activity row stays in the list with no activity name, but one without a
    // period row drops out.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, event.DayOfCamp, period.Name AS PeriodName, "
                                       "act.Name AS ActName FROM event "
                                       "INNER JOIN period ON event.PeriodID=period.PeriodID "
                                       "LEFT JOIN act ON event.ActID=act.ActID WHERE SignupDescID=? "
                                       "ORDER BY act.Name, event.DayOfCamp, period.DisplayOrder"),
                        {signupDescID}))
        return std::nullopt;
    QList<UsingEvent> events;
    // The values are matched to UsingEvent by position, so their order must follow its fields.
    for (; !rs.AtEnd(); rs.MoveNext())
        events.append({rs.IntegerValue(QStringLiteral("EventID")), rs.StringValue(QStringLiteral("ActName")),
                       rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.StringValue(QStringLiteral("PeriodName"))});
    return events;
}

}  // namespace SignupDescStore
