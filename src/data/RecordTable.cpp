/*
 * Sends a record table's reads to the database doors and copies single rows out of a result. The
 * plain reads take no lock, while the locking pair passes a lock mode and belongs inside a unit of
 * work.
 */
#include "data/RecordTable.h"
#include "data/Data_Change.h"

#include <QStringList>
#include <QVariantList>

namespace Data {

StoredRow::StoredRow(const Data::RowSet& rs) {
    const auto& columns = rs.Columns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = columns[i].name.toLower();
        // A plain insert would overwrite, letting the last of two equal names win.
        if (!values_.contains(name)) values_.insert(name, rs.Value(i));
    }
}

bool ReadList(const QString& listQuery, Data::RowSet& rs) {
    return Data::DBSelect(rs, listQuery);
}

bool ReadRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs) {
    return Data::DBSelect(rs, recordQuery, {key});
}

namespace {

QVariantList Keys(const InUsePart& part, qint64 key) {
    QVariantList keys;
    for (int i = 0; i < part.keys; ++i) keys << key;
    return keys;
}

}  // namespace

bool ReadInUse(const InUseQuery& inUseQuery, qint64 key, Data::RowSet& rs) {
    QStringList texts;
    QVariantList keys;
    for (const InUsePart& part : inUseQuery.Parts()) {
        texts << part.text;
        // Values bind by position, so they follow the order of the parts: parts with 1 and 2 keys
        // bind the key three times.
        keys << Keys(part, key);
    }
    return Data::DBSelect(rs, texts.join(QStringLiteral(" UNION ALL ")), keys);
}

bool LockRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs) {
    return Data::DBRead(rs, {recordQuery, {key}, Lock::Update});
}

bool ReadInUseLocked(const InUseQuery& inUseQuery, qint64 key, Data::RowSet& rs) {
    for (const InUsePart& part : inUseQuery.Parts()) {
        if (!Data::DBRead(rs, {part.text, Keys(part, key), Lock::Share})) return false;
        // Stops with rs on the rows found; later parts are neither read nor locked.
        if (!rs.AtEnd()) return true;
    }
    return true;
}

}  // namespace Data
