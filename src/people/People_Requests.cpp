// Single-row deletions of go-with pairs and requests, as the event deletion needs them.
#include "app/Data.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"

namespace People {

void DeleteGoWith(qint64 goWithID) {
    Data::RowSet rs;
    // A failed read or a row already gone ends here, so no deletion is logged for it.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM gowith WHERE GoWithID=?"), {goWithID}) || rs.AtEnd()) return;
    // The line is logged while the row is still at hand, since the camper's name is found through
    // its CamperStaffID.
    Log::LogItem(11, 10040, QStringLiteral("D"), goWithID,
                 QStringLiteral(" Deleted GoWith ") + GetPersonName(rs.IntegerValue(QStringLiteral("CamperStaffID"))));
    Data::DBExecute(QStringLiteral("DELETE FROM gowith WHERE GoWithID=?"), {goWithID});
}

void DeleteRequest(qint64 requestID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM request WHERE RequestID=?"), {requestID}) || rs.AtEnd())
        return;
    // The description needs the EventID from the row read above. Only the request is deleted
    // below; no statement here addresses the gowith rows that carry its RequestID.
    Log::LogItem(11, 10039, QStringLiteral("D"), requestID,
                 QStringLiteral(" Deleted Request for  ") +
                     Events::GetEventDesc(rs.IntegerValue(QStringLiteral("EventID")), 1, true, true));
    Data::DBExecute(QStringLiteral("DELETE FROM request WHERE RequestID=?"), {requestID});
}

}  // namespace People
