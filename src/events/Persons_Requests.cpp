// Single-row deletions of go-with pairs and requests, as the event deletion needs them.
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "log/Log.h"
#include "events/Persons.h"
#include "platform/Guards.h"

namespace People {

bool DeleteGoWith(qint64 goWithID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    // The line and the delete in one unit, or the caller's: the line names a delete that was stored.
    return Data::RunUnit(QStringLiteral("The go-with removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM gowith WHERE GoWithID=?"), {goWithID})) return false;
        // Another user removed it meanwhile: nothing to log or delete.
        if (rs.AtEnd()) return true;
        Log::LogItem(
            Log::Phase::Delete, RecordCode::GoWith, Log::Action::Delete, goWithID,
            QStringLiteral(" Deleted GoWith ") + GetPersonName(rs.IntegerValue(QStringLiteral("CamperStaffID"))));
        return Data::DBChange(Data::Delete(QStringLiteral("gowith")).Key(QStringLiteral("GoWithID"), goWithID));
    });
}

bool DeleteRequest(qint64 requestID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    return Data::RunUnit(QStringLiteral("The request's removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM request WHERE RequestID=?"), {requestID})) return false;
        if (rs.AtEnd()) return true;
        Log::LogItem(Log::Phase::Delete, RecordCode::CamperRequest, Log::Action::Delete, requestID,
                     QStringLiteral(" Deleted Request for  ") +
                         Events::GetEventDesc(rs.IntegerValue(QStringLiteral("EventID")), 1, true, true));
        return Data::DBChange(Data::Delete(QStringLiteral("request")).Key(QStringLiteral("RequestID"), requestID));
    });
}

}  // namespace People
