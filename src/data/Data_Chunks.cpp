// Lists of keys bound in chunks: the placeholders and values of one chunk, and the doors that run a statement once
// per chunk.
#include "data/Data_Batch.h"

#include <algorithm>

namespace Data {

QString Placeholders(qsizetype n) {
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return s;
}

QVariantList KeyValues(const QList<qint64>& ids) {
    QVariantList values;
    values.reserve(ids.size());
    for (qint64 id : ids) values.append(id);
    return values;
}

bool DBExecuteIn(const QString& sql, const QList<qint64>& ids, const QVariantList& before, std::source_location where) {
    for (const QList<qint64>& chunk : Chunks(ids)) {
        if (!DBExecute(sql.arg(Placeholders(chunk.size())), before + KeyValues(chunk), where)) return false;
    }
    return true;
}

bool DBSelectIn(const QString& sql, const QList<qint64>& ids, const std::function<void(RowSet&)>& take,
                const QVariantList& before, const QVariantList& after, qsizetype perStatement) {
    perStatement = std::max<qsizetype>(perStatement, 1);
    for (const QList<qint64>& chunk : Chunks(ids, perStatement)) {
        RowSet rs;
        if (!DBSelect(rs, sql.arg(Placeholders(chunk.size())), before + KeyValues(chunk) + after)) return false;
        take(rs);
    }
    return true;
}

}  // namespace Data
