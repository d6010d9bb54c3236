#include "data/RecordTable.h"

#include <QVariantList>

namespace Data {

StoredRow::StoredRow(const Data::RowSet& rs) {
    const auto& columns = rs.Columns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = columns[i].name.toLower();
        if (!values_.contains(name)) values_.insert(name, rs.Value(i));
    }
}

bool ReadList(const QString& listQuery, Data::RowSet& rs) {
    return Data::DBSelect(rs, listQuery);
}

bool ReadRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs) {
    return Data::DBSelect(rs, recordQuery, {key});
}

bool ReadInUse(const QString& inUseQuery, qint64 key, Data::RowSet& rs) {
    QVariantList keys;
    for (qsizetype i = inUseQuery.count(QLatin1Char('?')); i > 0; --i) keys << key;
    return Data::DBSelect(rs, inUseQuery, keys);
}

bool LockRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs) {
    return Data::DBSelect(rs, recordQuery + QStringLiteral(" FOR UPDATE"), {key});
}

bool ReadInUseLocked(const QString& inUseQuery, qint64 key, Data::RowSet& rs) {
    // A lock clause after a union would hold the rows of its last part alone: each part is read with its own, and
    // the first that finds rows answers.
    const QStringList parts = inUseQuery.split(QStringLiteral(" UNION ALL "));
    for (const QString& part : parts) {
        if (!ReadInUse(part + QStringLiteral(" LOCK IN SHARE MODE"), key, rs)) return false;
        if (!rs.AtEnd()) return true;
    }
    return true;
}

}  // namespace Data
