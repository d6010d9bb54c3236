// The values new rows are allocated with that stand for "not given yet", and what saves and printouts make of
// them. Part of the Data module.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Data {

// What a save writes for a text column: where the value is still the placeholder a new row was allocated with
// ("[New]"), the record's name (cut to the column), so no printout shows the placeholder; otherwise the value.
// A name that is empty or itself the placeholder leaves the value as it is.
QString NameOverPlaceholder(qint64 code, const QString& column, const QString& value, const QString& name);

// A person's birth date as printed, exported and shown. The column needs a date, so a person whose birth date
// nobody gave holds the placeholder day 1/1/1900 (the column's default), which reads as none (an invalid date).
inline const QDate kNoBirthDate{1900, 1, 1};
QDate GivenBirthDate(const QDate& stored);
QDate GivenBirthDate(const QDateTime& stored);

}  // namespace Data
