// The reads the record editors' frame and the deletion's door send for one record table: the list, one record by its
// key, and the rows that refer to it. Each table's store names its own queries.
#pragma once

#include "data/Data_Doors.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>

namespace Data {

// One read of the rows that refer to a record: its text, with the record's key bound to its first keys "?".
struct InUsePart {
    QString text;
    int keys = 1;
};

// The rows that refer to a record, as a list of parts, each read on its own where it is locked; none: nothing does.
// A text is one part that binds the key once, the form nearly every record's check has.
class InUseQuery {
public:
    InUseQuery() = default;
    // NOLINTBEGIN(google-explicit-constructor): a store names its one part as a text
    InUseQuery(const char* text) : InUseQuery(QString::fromUtf8(text)) {}
    InUseQuery(const QString& text) {
        if (!text.isEmpty()) parts_ << InUsePart{text};
    }
    InUseQuery(std::initializer_list<InUsePart> parts) : parts_(parts) {}
    // NOLINTEND(google-explicit-constructor)

    bool isEmpty() const { return parts_.isEmpty(); }
    const QList<InUsePart>& Parts() const { return parts_; }

private:
    QList<InUsePart> parts_;
};

struct RecordTable {
    QString listQuery;        // fills the list: the key column first, then the shown name
    QString recordQuery;      // reads one record by its key (loading, the save's and the delete's re-read)
    InUseQuery inUseQuery{};  // finds rows that refer to the record; empty: none do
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
// The rows of every part, in one read.
bool ReadInUse(const InUseQuery& inUseQuery, qint64 key, Data::RowSet& rs);
// The same inside a unit of work that deletes the record: its row locked for the unit, and the rows that would use
// it read with a shared lock that also holds the gaps, so none is added or pointed at it before the unit ends.
bool LockRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs);
// Each part is read with its own lock (a lock after a union would hold its last part's rows alone): the first part
// that finds rows answers.
bool ReadInUseLocked(const InUseQuery& inUseQuery, qint64 key, Data::RowSet& rs);

}  // namespace Data
