// Records of any type: the record-type catalogue, database parameters, allocation and copying. Part of the Data
// module.
#pragma once

#include "data/RecordCodes.h"

#include <QDataStream>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace Data {
struct FieldInfo;

// ---- Record-type catalogue (app/RecordCodes.h) ----
// Codes without the answer get a "<<...>>" marker text that no table or column is named.
QString GetTableName(qint64 code);
QString GetRecordName(qint64 code);
QString GetKeyFieldName(qint64 code);
QString GetListOrderBy(qint64 code);
// The in-use schema column of that name (compared as MySQL compares column names, blanks around it ignored), or
// nullptr: the one check that lets a caller's column name into a statement, in the schema's own spelling.
const FieldInfo* FindSchemaColumn(qint64 code, const QString& name);

// ---- Database parameters (table db) ----
QString GetDatabaseParam(const QString& name, const QString& defaultValue);
// True when the value was written; a failure has been shown to the user.
[[nodiscard]] bool SetDatabaseParam(const QString& name, const QString& value);

// ---- Allocation and copying ----
// A new row with the schema's defaults; column (if it names a schema column) set to value. 0: nothing made.
// Only record types with an auto-numbered key are allocated.
[[nodiscard]] qint64 AllocItem(qint64 code, const QString& column = QString(), qint64 value = 0);
// A new row holding the values of row id, then the assignments ("EventID=12,Choice=2": schema columns and
// numbers only) applied to it. 0: no copy; a copy that fails half-way is removed again.
qint64 CopyItem(qint64 code, qint64 id, const QString& assignments = QString());
// CopyItem for many rows, a few statements for all: copies[i] receives the key of the copy of ids[i], 0 for a row
// that is not there. column, when given (a schema column), takes values[i] in the copy of ids[i]. The copies carry
// CopyItem's stamp (the current user, today's date, Seq 0). False when a door failed: inside a unit the caller
// rolls back.
[[nodiscard]] bool CopyItems(qint64 code, const QList<qint64>& ids, QVector<qint64>& copies,
                             const QString& column = QString(), const QVariantList& values = {});

// ---- Text in record images ----
void WriteBinaryString(QDataStream& stream, const QString& text);
QString ReadBinaryString(QDataStream& stream, qint64 count);

}  // namespace Data
