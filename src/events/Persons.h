// What the event code needs of persons: their names, whether they may take part in an activity, and the removal
// of the go-with pairs and requests of a deleted event. The people module sits above the events and includes this
// header, so its callers find these under People as before.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace MySQL {
class RowSet;
}

namespace People {

// ---- Names ----

// "First Last", or "Nick (First Last)" when the person goes by the nickname; persons of the camper side
// (kind 10 and above) get " (Bunk)"; then, when asked, two blanks and the birth date ("M/d/yyyy") and
// "  *" when there are notes. Empty when the person is not found or the query failed.
QString GetPersonName(qint64 personID, bool withBirthDate = false, bool withNotesMark = false);
// The name part of GetPersonName from a row that holds Firstname, Lastname, UseNickname and Nickname.
QString PersonDisplayName(const MySQL::RowSet& rs);
// The names of many persons as GetPersonName(id, false, false) gives each; a person who is not there is missing
// from the result, as the name is empty.
QHash<qint64, QString> GetPersonNames(const QList<qint64>& personIDs);

// ---- Permissions ----

// Whether the person may take part in the activity: always for an open activity, otherwise with a skill row
// that grants the permission. False for an activity that does not exist or a failed query.
bool CheckPermission(qint64 personID, qint64 actID);

// ---- Single-row deletions ----

// Each removes one row by its key and logs it with its before image, in one unit (or the caller's); an ID without a
// row does nothing. False when nothing was stored (a door has told why).
[[nodiscard]] bool DeleteGoWith(qint64 goWithID);
[[nodiscard]] bool DeleteRequest(qint64 requestID);

}  // namespace People
