// Jobs over many rows: one transaction per job step, rows written many to a statement, lists of keys bound in
// chunks. Part of the Data module.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <algorithm>
#include <functional>
#include <source_location>

namespace Data {

// True while a Transaction is open.
bool InTransaction();

// How many keys one statement binds at most; longer lists go in several statements.
inline constexpr int kKeysPerStatement = 1000;

// The items in runs of at most per (one at least), in order: every read or write of keys by chunks walks these, so
// no chunk's edge can lose or repeat a key.
template <class T>
QList<QList<T>> Chunks(const QList<T>& items, qsizetype per = kKeysPerStatement) {
    per = std::max<qsizetype>(per, 1);
    QList<QList<T>> chunks;
    chunks.reserve((items.size() + per - 1) / per);
    for (qsizetype i = 0; i < items.size(); i += per) chunks.append(items.mid(i, per));
    return chunks;
}

// "?,?,?" for n values.
QString Placeholders(qsizetype n);
// The keys as bound values.
QVariantList KeyValues(const QList<qint64>& ids);

// Runs sql once per chunk of ids; "%1" in sql stands for the chunk's placeholders, bound after before.
[[nodiscard]] bool DBExecuteIn(const QString& sql, const QList<qint64>& ids, const QVariantList& before = {},
                               std::source_location where = std::source_location::current());
// Reads the rows of sql for every chunk of ids and hands each row set to take; "%1" as above, after bound after
// the chunk. A statement the server answers by reading the whole table may take a longer chunk (perStatement).
[[nodiscard]] bool DBSelectIn(const QString& sql, const QList<qint64>& ids, const std::function<void(RowSet&)>& take,
                              const QVariantList& before = {}, const QVariantList& after = {},
                              qsizetype perStatement = kKeysPerStatement,
                              std::source_location where = std::source_location::current());

// New rows of an auto-numbered record type, each with the schema's defaults and the given columns set (schema
// columns only; UpdateBy and UpdateDate are the allocation's own), many to a statement. ids receives the new keys
// in the order of rows. False: nothing usable was made, the user has been told; inside a transaction the caller
// rolls back.
bool AllocItems(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, QVector<qint64>& ids);

// The value a column of the record type holds in a row just allocated (its schema default), as a number or a text;
// null when it is no column of the type.
QVariant ColumnDefault(qint64 code, const QString& column);

// New rows of the record type's table, several to a statement: for each row the values of columns (schema columns
// of the type, in that order), the schema's defaults for every other column, UpdateBy the current user, UpdateDate
// now, Seq as given (0 for a row that no save has versioned yet). Every value is bound. False when a door failed.
[[nodiscard]] bool InsertRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, qint64 seq = 0);

// Existing rows of the record type's table changed several to a statement: each row holds the key first, then the
// values of columns in that order. Every row also gets UpdateBy, UpdateDate and its Seq raised by one. Every value
// is bound. False when a door failed.
[[nodiscard]] bool UpdateRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows);
// The assignments that give every row a set statement changes a new version, as a save gives its row, so an editor
// still open on one is refused for the change instead of writing its old form back over it: UpdateBy, UpdateDate
// and Seq raised by one, the columns of alias when given (a statement over several tables), bound to
// NewVersionValues() at their place.
QString NewVersion(const QString& alias = QString());
QVariantList NewVersionValues();

// The same for rows an editor holds with their own stamp: each row holds the key, the values of columns, then its
// UpdateBy and UpdateDate; Seq stays as it is.
[[nodiscard]] bool UpdateRowsAsEdited(qint64 code, const QStringList& columns, const QList<QVariantList>& rows);

}  // namespace Data
