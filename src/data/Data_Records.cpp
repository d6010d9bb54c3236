// Records of any type made and copied: one row, or many in a few statements.
#include "data/Data_Records.h"
#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_RecordColumns.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "util/Util5.h"

#include <optional>

namespace Data {

using namespace RecordColumns;

namespace {

struct ColumnValue {
    QString column;
    QVariant value;
};

// The caller's "column=number, ..." list, checked against the schema; nothing when any part of it is not
// a non-key column of the record type with a number.
std::optional<QList<ColumnValue>> ParseAssignments(qint64 code, const QString& list) {
    QList<ColumnValue> result;
    if (list.trimmed().isEmpty()) return result;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) return std::nullopt;
        const Data::FieldInfo* f = FindColumn(code, part.left(eq));
        if (!f || IsKeyColumn(*f)) return std::nullopt;
        const QString number = part.mid(eq + 1).trimmed();
        bool ok = false;
        const qint64 whole = number.toLongLong(&ok);
        if (ok) {
            result.append({f->FieldName, QVariant(whole)});
            continue;
        }
        const double real = number.toDouble(&ok);
        if (!ok) return std::nullopt;
        result.append({f->FieldName, QVariant(real)});
    }
    return result;
}

}  // namespace

// ---- Allocation and copying ----

namespace {

// A record made by one call is a unit of its own, or part of the caller's: a copy that fails half-way leaves nothing.
qint64 MadeInUnit(const std::function<qint64()>& make) {
    qint64 id = 0;
    const bool stored = RunUnit(QStringLiteral("The new record"), [&] {
        id = make();
        return id != 0;
    });
    return stored ? id : 0;
}

qint64 MadeAlloc(qint64 code, const QString& column, qint64 value) {
    if (!Allocatable(code)) {
        DebugNote(QStringLiteral("AllocItem: record type %1 is not allocated here").arg(code));
        return 0;
    }
    // Only the schema's own spelling of a column ever reaches the statement.
    const Data::FieldInfo* chosen = FindColumn(code, column);
    QString names;
    QString values;
    for (const Data::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        names += f->FieldName + QLatin1Char(',');
        if (f == chosen)
            values += QString::number(value);
        else if (IsNumberKind(f->FieldType))
            values += f->DefaultValue;
        else
            values += QuoteString(f->DefaultValue);
        values += QLatin1Char(',');
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2UpdateBy,UpdateDate,Seq) VALUE (%3%4,'%5',0)")
                            .arg(Backquoted(GetTableName(code)), names, values, QString::number(Session.CurUser),
                                 SqlDateTime(Clock::Now()));
    if (!DBExecute(sql)) return 0;
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT LAST_INSERT_ID() AS ID;")) || rs.AtEnd()) return 0;
    return rs.IntegerValue("ID");
}

}  // namespace

qint64 AllocItem(qint64 code, const QString& column, qint64 value) {
    // A refusal sends nothing, not even a unit's start.
    if (!Allocatable(code)) return MadeAlloc(code, column, value);
    return MadeInUnit([&] { return MadeAlloc(code, column, value); });
}

namespace {

bool MadeAllocs(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, QVector<qint64>& ids) {
    ids.clear();
    if (rows.isEmpty()) return true;
    if (!Allocatable(code)) {
        DebugNote(QStringLiteral("AllocItems: record type %1 is not allocated here").arg(code));
        return false;
    }
    // Only the schema's own spelling of a column ever reaches the statement; the values are bound.
    QList<const Data::FieldInfo*> given;
    for (const QString& c : columns) {
        const Data::FieldInfo* f = FindColumn(code, c);
        if (!f || IsKeyColumn(*f)) {
            DebugNote(QStringLiteral("AllocItems: refused column ") + c);
            return false;
        }
        given.append(f);
    }
    QString names;
    QString row = QStringLiteral("(");
    QList<int> taken;  // per schema column: the given column it takes, or -1 for its default
    for (const Data::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        names += Backquoted(f->FieldName) + QLatin1Char(',');
        const qsizetype at = given.indexOf(f);
        if (at >= 0)
            row += QStringLiteral("?,");
        else if (IsNumberKind(f->FieldType))
            row += f->DefaultValue + QLatin1Char(',');
        else
            row += QuoteString(f->DefaultValue) + QLatin1Char(',');
        if (at >= 0) taken.append(int(at));
    }
    row += QStringLiteral("?,?,0)");
    const QString table = Backquoted(GetTableName(code));
    const QString key = Backquoted(GetKeyFieldName(code));
    const QDateTime moment = Clock::Now();
    // A row binds its given columns and its stamp; a chunk stays well inside the server's limit of bound values.
    const qsizetype perRow = taken.size() + 2;
    const qsizetype chunkRows = qMax<qsizetype>(1, 20000 / perRow);
    for (qsizetype first = 0; first < rows.size(); first += chunkRows) {
        const qsizetype n = qMin(chunkRows, rows.size() - first);
        QStringList tuples;
        QVariantList values;
        for (qsizetype r = first; r < first + n; ++r) {
            const QVariantList& v = rows[r];
            if (v.size() != columns.size()) {
                DebugNote(
                    QStringLiteral("AllocItems: a row of %1 values for %2 columns").arg(v.size()).arg(columns.size()));
                return false;
            }
            tuples << row;
            for (int at : taken) values << v[at];
            values << Session.CurUser << moment;
        }
        if (!DBExecute(QStringLiteral("INSERT INTO %1 (%2UpdateBy,UpdateDate,Seq) VALUES %3")
                           .arg(table, names, tuples.join(QLatin1Char(','))),
                       values))
            return false;
        // The server numbers one statement's rows from LAST_INSERT_ID() upwards; they are read back to be sure
        // no other connection's rows came between them.
        QStringList checked;
        QList<int> checkedAt;
        for (int i = 0; i < given.size(); ++i)
            if (given[i]->FieldType != kTypeText && given[i]->FieldType != kTypeDateTime &&
                given[i]->FieldType != kTypeFloat) {
                checked << Backquoted(given[i]->FieldName);
                checkedAt << i;
            }
        RowSet rs;
        if (!DBSelect(rs,
                      QStringLiteral("SELECT %1 AS NewKey%2 FROM %3 WHERE %1>=LAST_INSERT_ID() ORDER BY %1 LIMIT %4")
                          .arg(key, checked.isEmpty() ? QString() : QLatin1Char(',') + checked.join(QLatin1Char(',')),
                               table, QString::number(n))))
            return false;
        for (qsizetype r = first; r < first + n; ++r, rs.MoveNext()) {
            bool same = !rs.AtEnd();
            for (qsizetype c = 0; same && c < checked.size(); ++c)
                same = rs.IntegerValue(given[checkedAt[c]]->FieldName) == rows[r][checkedAt[c]].toLongLong();
            if (!same) {
                Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error: new rows could not be read back"),
                                  GetTableName(code));
                ids.clear();
                return false;
            }
            ids.append(rs.IntegerValue(QStringLiteral("NewKey")));
        }
    }
    return true;
}

}  // namespace

bool AllocItems(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, QVector<qint64>& ids) {
    if (RunUnit(QStringLiteral("The new records"), [&] { return MadeAllocs(code, columns, rows, ids); })) return true;
    ids.clear();  // none of them stored
    return false;
}

namespace {

qint64 MadeCopy(qint64 code, qint64 id, const QString& assignments) {
    const QDateTime moment = Clock::Now();
    const std::optional<QList<ColumnValue>> extra = ParseAssignments(code, assignments);
    if (!extra) {
        DebugNote(QStringLiteral("CopyItem: refused assignment list ") + assignments);
        return 0;
    }
    // Made in the copy's unit (CopyItem): a copy that cannot be finished is rolled back with it, so no half-made
    // record is left behind.
    const qint64 newID = AllocItem(code);
    if (newID == 0) return 0;

    const QString table = Backquoted(GetTableName(code));
    const QString key = Backquoted(GetKeyFieldName(code));
    RowSet source;
    if (!DBSelect(source, QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, key), {id}) || source.AtEnd()) {
        // The source is unreadable or was deleted meanwhile: a copy of nothing is no copy.
        return 0;
    }

    // The copy was made in this unit and keeps the version a new row has (its Seq is the allocation's 0).
    Update copy(table);
    for (const Data::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        const QString column = Backquoted(f->FieldName);
        switch (f->FieldType) {
            case kTypeText:
                copy.Set(column, source.StringValue(f->FieldName));
                break;
            case kTypeDateTime:
                // A zero date reads as absent; it is written back as what it was.
                copy.Set(column, source.IsNull(f->FieldName) ? QStringLiteral("0000-00-00 00:00:00")
                                                             : source.StringValue(f->FieldName));
                break;
            case kTypeFloat:
                copy.Set(column, source.DoubleValue(f->FieldName));
                break;
            default:
                copy.Set(column, source.IntegerValue(f->FieldName));
                break;
        }
    }
    copy.Set(QStringLiteral("UpdateBy"), Session.CurUser)
        .SetExpression(QStringLiteral("UpdateDate"), QStringLiteral("DATE(?)"), {moment})
        .Key(key, newID)
        .KeepVersion();
    const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
    if (!DBChange(copy)) return 0;

    if (!extra->isEmpty()) {
        Update assigned(table);
        for (const ColumnValue& a : *extra) assigned.Set(Backquoted(a.column), a.value);
        // A copy that stays with its source (a ticket still under the old event) would be a duplicate.
        if (!DBChange(assigned.Key(key, newID).KeepVersion())) return 0;
    }
    return newID;
}

}  // namespace

qint64 CopyItem(qint64 code, qint64 id, const QString& assignments) {
    // A refusal sends nothing, not even a unit's start.
    if (!ParseAssignments(code, assignments) || !Allocatable(code)) return MadeCopy(code, id, assignments);
    return MadeInUnit([&] { return MadeCopy(code, id, assignments); });
}

namespace {

bool MadeCopies(qint64 code, const QList<qint64>& ids, QVector<qint64>& copies, const QString& column,
                const QVariantList& values) {
    copies = QVector<qint64>(ids.size(), 0);
    if (ids.isEmpty()) return true;
    const QDateTime moment = Clock::Now();
    const Data::FieldInfo* assigned = column.isEmpty() ? nullptr : FindColumn(code, column);
    if ((!column.isEmpty() && (!assigned || IsKeyColumn(*assigned))) || (assigned && values.size() != ids.size())) {
        DebugNote(QStringLiteral("CopyItems: refused column ") + column);
        return false;
    }
    QStringList columns;
    QList<const Data::FieldInfo*> fields;
    for (const Data::FieldInfo* f : SchemaColumns(code)) {
        if (IsKeyColumn(*f)) continue;
        columns << f->FieldName;
        fields << f;
    }
    const QString key = GetKeyFieldName(code);
    QHash<qint64, QVariantList> sources;
    if (!DBSelectIn(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)")
                        .arg(Backquoted(GetTableName(code)), Backquoted(key), QStringLiteral("%1")),
                    ids, [&](RowSet& rs) {
                        for (; !rs.AtEnd(); rs.MoveNext()) {
                            QVariantList row;
                            for (const Data::FieldInfo* f : std::as_const(fields)) {
                                switch (f->FieldType) {
                                    case kTypeText:
                                        row.append(rs.StringValue(f->FieldName));
                                        break;
                                    case kTypeDateTime:
                                        // A zero date reads as absent; it is written back as what it was.
                                        row.append(rs.IsNull(f->FieldName) ? QStringLiteral("0000-00-00 00:00:00")
                                                                           : rs.StringValue(f->FieldName));
                                        break;
                                    case kTypeFloat:
                                        row.append(rs.DoubleValue(f->FieldName));
                                        break;
                                    default:
                                        row.append(rs.IntegerValue(f->FieldName));
                                        break;
                                }
                            }
                            sources.insert(rs.IntegerValue(key), row);
                        }
                    }))
        return false;
    QList<QVariantList> rows;
    QList<qsizetype> at;
    const qsizetype assignedAt = assigned ? fields.indexOf(assigned) : -1;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!sources.contains(ids[i])) continue;
        QVariantList row = sources.value(ids[i]);
        if (assignedAt >= 0) row[assignedAt] = values[i];
        rows << row;
        at << i;
    }
    QVector<qint64> made;
    if (!AllocItems(code, columns, rows, made)) return false;
    // CopyItem's stamp: the day of the copy, not its moment; the copies keep the version a new row has.
    const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
    if (!DBChange(Update(Backquoted(GetTableName(code)))
                      .SetExpression(QStringLiteral("UpdateDate"), QStringLiteral("DATE(?)"), {moment})
                      .KeyIn(Backquoted(key), QList<qint64>(made.cbegin(), made.cend()))
                      .KeepVersion()))
        return false;
    for (qsizetype r = 0; r < made.size(); ++r) copies[at[r]] = made[r];
    return true;
}

}  // namespace

bool CopyItems(qint64 code, const QList<qint64>& ids, QVector<qint64>& copies, const QString& column,
               const QVariantList& values) {
    if (RunUnit(QStringLiteral("The new records"), [&] { return MadeCopies(code, ids, copies, column, values); }))
        return true;
    copies.fill(0);  // none of them stored
    return false;
}

}  // namespace Data
