// Signup descriptions: named HTML texts that describe signup events. The record editor frame lists, reads and
// saves them with the statements here; the events that use one are read here too.
#pragma once

#include "data/Data_Doors.h"

#include <QList>
#include <QString>

#include <optional>

namespace SignupDescStore {

struct SignupDescRecord {
    QString name;
    QString description;  // HTML source, as typed
};

// The editor frame's statements: the list (key, then name), one record by its key, and the events using one.
inline const QString kListQuery =
    QStringLiteral("SELECT `SignupDescID`,`Name`,`Description` FROM signupdesc ORDER BY `Name`");
inline const QString kRecordQuery = QStringLiteral("SELECT * FROM signupdesc WHERE `SignupDescID`=?");
inline const QString kInUseQuery = QStringLiteral("SELECT * FROM event WHERE `SignupDescID`=?");

// The record in the current row of a read by kRecordQuery.
SignupDescRecord FromRow(const Data::RowSet& rs);

// An event that uses a description.
struct UsingEvent {
    qint64 eventID = 0;
    QString actName;
    qint64 dayOfCamp = 0;
    QString periodName;
};
// The events using the description, by activity, day and period; nullopt when the read failed (the door has told
// the user).
std::optional<QList<UsingEvent>> EventsUsing(qint64 signupDescID);

}  // namespace SignupDescStore
