#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_RecordColumns.h"
#include "data/Data_Records.h"
#include "platform/Clock.h"

namespace Data {

using namespace RecordColumns;

// ---- Rows many to a statement ----

namespace {

// Rows per statement: far below the server's limit of bound values and its packet size for the widest tables.
constexpr qsizetype kBatchRows = 100;
// A changed row binds only its key and the columns changed, so an update takes as many rows as stay well inside the
// server's limit of bound values (65,535) and its packet size: a job's rounds stay one statement each as it grows.
constexpr qsizetype kValuesPerStatement = 20000;
constexpr qsizetype kBytesPerStatement = 4 * 1024 * 1024;

QVariant DefaultValue(const Data::FieldInfo& f) {
    if (IsNumberKind(f.FieldType)) {
        if (f.FieldType == kTypeFloat) return f.DefaultValue.toDouble();
        return f.DefaultValue.toLongLong();
    }
    return f.DefaultValue;
}

// The schema's spelling of each column, or an empty list when one is not a non-key column of the type.
QStringList SchemaSpelling(qint64 code, const QStringList& columns) {
    QStringList names;
    for (const QString& c : columns) {
        const Data::FieldInfo* f = FindColumn(code, c);
        if (!f || IsKeyColumn(*f)) {
            DebugNote(QStringLiteral("Batch write: %1 is no column of record type %2").arg(c).arg(code));
            return {};
        }
        names << f->FieldName;
    }
    return names;
}

}  // namespace

QVariant ColumnDefault(qint64 code, const QString& column) {
    const Data::FieldInfo* f = FindColumn(code, column);
    if (!f || IsKeyColumn(*f)) return QVariant();
    return DefaultValue(*f);
}

bool InsertRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, qint64 seq) {
    if (rows.isEmpty()) return true;
    const QStringList given = SchemaSpelling(code, columns);
    if (given.size() != columns.size() || !Allocatable(code)) return false;
    // The given columns first, then every other one with its default.
    QStringList names = given;
    QVariantList defaults;
    for (const Data::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f) || given.contains(f->FieldName, Qt::CaseInsensitive)) continue;
        names << f->FieldName;
        defaults << DefaultValue(*f);
    }
    const QVariantList stamp{Session.CurUser, Clock::Now(), seq};
    QStringList quoted;
    for (const QString& n : names) quoted << Backquoted(n);
    quoted << QStringLiteral("`UpdateBy`") << QStringLiteral("`UpdateDate`") << QStringLiteral("`Seq`");
    for (qsizetype start = 0; start < rows.size(); start += kBatchRows) {
        const qsizetype end = std::min(rows.size(), start + kBatchRows);
        Insert insert(Backquoted(GetTableName(code)));
        insert.Columns(quoted);
        for (qsizetype r = start; r < end; ++r) {
            if (rows[r].size() != columns.size()) return false;
            insert.Row(rows[r] + defaults + stamp);
        }
        if (!DBChange(insert)) return false;
    }
    return true;
}

namespace {

// UpdateRows with the stamp given: now by the current user (Seq raised), or carried by each row after its values.
bool UpdateStamped(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, bool stampGiven) {
    if (rows.isEmpty()) return true;
    const QStringList given = SchemaSpelling(code, columns);
    if (given.size() != columns.size() || !RecordCode::IsRecordTable(code)) return false;
    const QString table = Backquoted(GetTableName(code));
    const QString key = Backquoted(GetKeyFieldName(code));
    // The new values stand in a derived table of bound rows joined to the table by key; its first row names the
    // columns. The doors give every row its new version, unless the rows carry their own stamp.
    QStringList firstRow{QStringLiteral("? AS k")};
    Update update(table, QStringLiteral("t"));
    for (qsizetype c = 0; c < given.size(); ++c) {
        firstRow << QStringLiteral("? AS v%1").arg(c);
        update.SetExpression(Backquoted(given[c]), QStringLiteral("v.v%1").arg(c));
    }
    qsizetype width = given.size() + 1;
    if (stampGiven) {
        firstRow << QStringLiteral("? AS ub") << QStringLiteral("? AS ud");
        update.SetExpression(QStringLiteral("`UpdateBy`"), QStringLiteral("v.ub"))
            .SetExpression(QStringLiteral("`UpdateDate`"), QStringLiteral("v.ud"))
            .KeepVersion();
        width += 2;
    }
    const qsizetype bound = width;
    const QString otherRow = QStringLiteral("SELECT ") + QStringList(bound, QStringLiteral("?")).join(QLatin1Char(','));
    for (qsizetype start = 0, end = 0; start < rows.size(); start = end) {
        QStringList selects;
        QVariantList values;
        qsizetype bytes = 0;
        for (end = start; end < rows.size() && (end == start || (values.size() + bound <= kValuesPerStatement &&
                                                                 bytes < kBytesPerStatement));
             ++end) {
            if (rows[end].size() != width) return false;
            selects << (end == start ? QStringLiteral("SELECT ") + firstRow.join(QLatin1Char(',')) : otherRow);
            values << rows[end];
            for (const QVariant& v : rows[end])
                if (v.typeId() == QMetaType::QString) bytes += v.toString().size() * 4;
        }
        update.Join(QStringLiteral("INNER JOIN (") + selects.join(QStringLiteral(" UNION ALL ")) +
                        QStringLiteral(") AS v ON t.%1=v.k").arg(key),
                    values);
        if (!DBChange(update)) return false;
    }
    return true;
}

}  // namespace

QString NewVersion(const QString& alias) {
    const QString t = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1`UpdateBy`=?, %1`UpdateDate`=?, %1`Seq`=%1`Seq`+1").arg(t);
}

QVariantList NewVersionValues() {
    return {Session.CurUser, Clock::Now()};
}

bool UpdateRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows) {
    return UpdateStamped(code, columns, rows, false);
}

bool UpdateRowsAsEdited(qint64 code, const QStringList& columns, const QList<QVariantList>& rows) {
    return UpdateStamped(code, columns, rows, true);
}

}  // namespace Data
