// The reads the record editors' frame and the deletion's door send for one record table: the list, one record by its
// key, and the rows that refer to it. Each table's store names its own queries.
#pragma once

#include "data/Data_Doors.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace Data {

struct RecordTable {
    QString listQuery;    // fills the list: the key column first, then the shown name
    QString recordQuery;  // reads one record by its key (loading, the save's and the delete's re-read)
    QString inUseQuery;   // finds rows that refer to the record, its key bound to every "?"; empty: none do
};

// One row of a record table as it was read, kept apart from the read: what an editor's fields load from and
// compare with. Columns are named in any letter case and read as the read itself reads them.
class StoredRow {
public:
    StoredRow() = default;
    // The current row of rs; the first of two columns with one name counts, as it does there.
    explicit StoredRow(const Data::RowSet& rs);

    // An invalid value for a column the row does not hold.
    QVariant Value(const QString& column) const { return values_.value(column.toLower()); }
    qint64 IntegerValue(const QString& column) const { return Data::RowSet::ToInteger(Value(column)); }
    QString StringValue(const QString& column) const { return Data::RowSet::ToText(Value(column)); }
    bool BooleanValue(const QString& column) const { return Data::RowSet::ToBoolean(Value(column)); }
    QDateTime DateTimeValue(const QString& column) const { return Data::RowSet::ToDateTime(Value(column)); }

private:
    QHash<QString, QVariant> values_;
};

// Each read leaves rs positioned on its first row; False when the door failed (it has told the user).
bool ReadList(const QString& listQuery, Data::RowSet& rs);
bool ReadRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs);
bool ReadInUse(const QString& inUseQuery, qint64 key, Data::RowSet& rs);
// The same inside a unit of work that deletes the record: its row locked for the unit, and the rows that would use
// it read with a shared lock that also holds the gaps, so none is added or pointed at it before the unit ends.
bool LockRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs);
bool ReadInUseLocked(const QString& inUseQuery, qint64 key, Data::RowSet& rs);

}  // namespace Data
