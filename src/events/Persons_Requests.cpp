// Single-row deletions of go-with pairs and requests, as the event deletion needs them.
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "log/Log.h"
#include "events/Persons.h"

namespace People {

void DeleteGoWith(qint64 goWithID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM gowith WHERE GoWithID=?"), {goWithID}) || rs.AtEnd()) return;
    Log::LogItem(Log::Phase::Delete, RecordCode::GoWith, Log::Action::Delete, goWithID,
                 QStringLiteral(" Deleted GoWith ") + GetPersonName(rs.IntegerValue(QStringLiteral("CamperStaffID"))));
    Data::DBExecute(QStringLiteral("DELETE FROM gowith WHERE GoWithID=?"), {goWithID});
}

void DeleteRequest(qint64 requestID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM request WHERE RequestID=?"), {requestID}) || rs.AtEnd())
        return;
    Log::LogItem(Log::Phase::Delete, RecordCode::CamperRequest, Log::Action::Delete, requestID,
                 QStringLiteral(" Deleted Request for  ") +
                     Events::GetEventDesc(rs.IntegerValue(QStringLiteral("EventID")), 1, true, true));
    Data::DBExecute(QStringLiteral("DELETE FROM request WHERE RequestID=?"), {requestID});
}

}  // namespace People
