/*
 * Gathers the parts of an update, insert, delete or locked read, renders them as SQL and sends
 * them. The chained calls only store names, expressions and values; Render writes the text and
 * lists the values in the order of their placeholders. DBChange makes its checks, takes a version
 * stamp for updates and inserts, and hands the statements to SendChange one by one between
 * QualityBefore and QualityAfter. A long key list gives several statements, so a change can be
 * stored in part. A change that renders to no statement counts as done.
 */
#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_ChangeRules.h"
#include "data/Data_Session.h"
#include "data/Data_UnitState.h"
#include "platform/Clock.h"

#include <utility>

namespace Data {

namespace {

// Tables and columns are the program's own names, spelled as its statements always spelled them (backquoted where
// they were), so a statement reads as its text form read.

// A column as the statement names it: under the alias when the change has one.
QString Column(const QString& alias, const QString& column) {
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

// A column's name without its backquotes, for comparing names.
QString Bare(const QString& column) {
    QString name = column;
    return name.remove(QLatin1Char('`'));
}

Assignment Bound(const QString& column, const QVariant& value) {
    Assignment a;
    a.column = column;
    a.value = value;
    return a;
}

// The text goes into the SQL as it stands, so data belongs in values, one for each ? in the text
// and in the same order.
Assignment Computed(const QString& column, const QString& text, const QVariantList& values) {
    Assignment a;
    a.column = column;
    a.isExpression = true;
    a.expression = {text, values};
    return a;
}

// "c=?, d=f(?)" and their values, in order.
void AppendAssignments(const QString& alias, const QList<Assignment>& assignments, QStringList& sets,
                       QVariantList& values) {
    for (const Assignment& a : assignments) {
        if (a.isExpression) {
            // Only the assigned column is put under the alias; columns named inside the expression
            // must carry theirs already, as v.v0 does in a joined update.
            sets << Column(alias, a.column) + QLatin1Char('=') + a.expression.text;
            values << a.expression.values;
        } else {
            sets << Column(alias, a.column) + QStringLiteral("=?");
            values << a.value;
        }
    }
}

// The where-part of one statement: the key (one value or one chunk of keys) and the program's own part.
void AppendRows(const QString& alias, const RowChoice& rows, const QList<qint64>& chunk, QString& sql,
                QVariantList& values) {
    // For key column id with three keys, version 7 and a text, this gives "id IN (?,?,?) AND
    // `Seq`=? AND (text)", and the values follow in that order: the keys, 7, then the text's own.
    QStringList parts;
    if (!rows.keyColumn.isEmpty()) {
        if (rows.byKeys) {
            parts << Column(alias, rows.keyColumn) + QStringLiteral(" IN (") + Placeholders(chunk.size()) +
                         QLatin1Char(')');
            values << KeyValues(chunk);
        } else {
            parts << Column(alias, rows.keyColumn) + QStringLiteral("=?");
            values << rows.keyValue;
        }
    }
    if (rows.atVersion) {
        parts << Column(alias, QStringLiteral("`Seq`")) + QStringLiteral("=?");
        values << rows.version;
    }
    if (!rows.where.text.isEmpty()) {
        // Beside other conditions the text needs its brackets: in "id=? AND a OR b" the OR would
        // let in rows with another key. Alone it needs none.
        parts << (parts.isEmpty() ? rows.where.text : QLatin1Char('(') + rows.where.text + QLatin1Char(')'));
        values << rows.where.values;
    }
    // With no key, version or text there is no WHERE, and the statement reaches the whole table.
    if (!parts.isEmpty()) sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// The chunks of keys a change goes in: one empty chunk for a change not by keys, none for an empty list of keys.
QList<QList<qint64>> KeyChunks(const RowChoice& rows) {
    if (!rows.byKeys) return {QList<qint64>()};
    // 2,500 keys give chunks of 1,000, 1,000 and 500. An empty list gives no chunk and so no
    // statement, which keeps it from turning into a change of the whole table.
    return Chunks(rows.keys);
}

bool Same(const QString& a, const QString& b) {
    // "`updateby`" and "UpdateBy" count as one column, as they do for the server; otherwise the
    // stamp would assign the same column twice.
    return Bare(a).compare(Bare(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- Update ----

Update::Update(QString table, QString alias) : table_(std::move(table)), alias_(std::move(alias)) {}

Update& Update::Set(const QString& column, const QVariant& value) {
    assignments_ << Bound(column, value);
    return *this;
}

// Assignments keep the order of the calls. In an update of a single table the server works them
// out from left to right, so an expression sees the new value of a column set before it.
Update& Update::SetExpression(const QString& column, const QString& text, const QVariantList& values) {
    assignments_ << Computed(column, text, values);
    return *this;
}

// Key and KeyIn share one place: the later call decides whether a single value or a list chooses
// the rows.
Update& Update::Key(const QString& column, const QVariant& value) {
    rows_.keyColumn = column;
    rows_.keyValue = value;
    rows_.byKeys = false;
    return *this;
}

Update& Update::KeyIn(const QString& column, const QList<qint64>& keys) {
    rows_.keyColumn = column;
    rows_.byKeys = true;
    rows_.keys = keys;
    return *this;
}

// A second call replaces the first text and its values; conditions are not added up.
Update& Update::Where(const QString& text, const QVariantList& values) {
    rows_.where = {text, values};
    return *this;
}

// Adds Seq=? to the conditions, so a row whose Seq has moved on since it was read no longer
// matches. With KeyIn the one number applies to all the keys.
Update& Update::AtVersion(qint64 seq) {
    rows_.atVersion = true;
    rows_.version = seq;
    return *this;
}

// Replaces the join set before, which lets a batch keep one Update and give it a new set of bound
// rows for each statement.
Update& Update::Join(const QString& text, const QVariantList& values) {
    join_ = {text, values};
    return *this;
}

// Render reads neither this flag nor the one of AlwaysNewVersion; it goes by the stamp it is
// given.
Update& Update::KeepVersion() {
    keepVersion_ = true;
    return *this;
}

Update& Update::AlwaysNewVersion() {
    alwaysVersion_ = true;
    return *this;
}

Update& Update::InDatabase(const QString& database) {
    database_ = database;
    return *this;
}

bool Update::Assigns(const QString& column) const {
    for (const Assignment& a : assignments_)
        if (Same(a.column, column)) return true;
    return false;
}

QStringList Update::ScopeColumns() const {
    QStringList columns;
    // Only the column loses its backquotes; the table stays as it was given. The columns that the
    // stamp adds are not listed.
    for (const Assignment& a : assignments_) columns << table_ + QLatin1Char('.') + Bare(a.column);
    return columns;
}

QList<Rendered> Render(const Update& update, const VersionStamp& stamp) {
    QList<Rendered> statements;
    // Without assignments a raising stamp still makes a statement, one that changes only UpdateBy,
    // UpdateDate and Seq. Without either, SET would have nothing after it.
    if (update.Assignments().isEmpty() && !stamp.raise) return statements;
    QStringList sets;
    QVariantList setValues;
    AppendAssignments(update.Alias(), update.Assignments(), sets, setValues);
    if (stamp.raise) {
        const QString& a = update.Alias();
        // A value the caller assigned wins over the stamp's, for the user and the date separately.
        if (!update.Assigns(QStringLiteral("UpdateBy"))) {
            sets << Column(a, QStringLiteral("`UpdateBy`")) + QStringLiteral("=?");
            setValues << stamp.updateBy;
        }
        if (!update.Assigns(QStringLiteral("UpdateDate"))) {
            sets << Column(a, QStringLiteral("`UpdateDate`")) + QStringLiteral("=?");
            setValues << stamp.updateDate;
        }
        // The server counts up from the stored number, so no earlier read of it is needed. The
        // alias keeps the name clear when a joined table has a Seq too.
        sets << Column(a, QStringLiteral("`Seq`")) + QLatin1Char('=') + Column(a, QStringLiteral("`Seq`")) +
                    QStringLiteral("+1");
    }
    // Used only when a database is named, and then for the table as well. The table must come bare
    // in that case: one already in backquotes would have them doubled and name another table.
    const auto quoted = [](QString name) {
        return QLatin1Char('`') + name.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
    };
    QString head =
        QStringLiteral("UPDATE ") + (update.Database().isEmpty()
                                         ? update.Table()
                                         : quoted(update.Database()) + QLatin1Char('.') + quoted(update.Table()));
    if (!update.Alias().isEmpty()) head += QStringLiteral(" AS ") + update.Alias();
    if (!update.Joined().text.isEmpty()) head += QLatin1Char(' ') + update.Joined().text;
    head += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    for (const QList<qint64>& chunk : KeyChunks(update.Rows())) {
        // The join stands before SET and SET before WHERE, so the values go in that order too; any
        // other would bind them to the wrong placeholders. Each chunk repeats the join and set
        // values and adds its own keys.
        Rendered r{head, update.Joined().values + setValues};
        AppendRows(update.Alias(), update.Rows(), chunk, r.sql, r.values);
        statements << r;
    }
    return statements;
}

// ---- Insert ----

Insert::Insert(QString table) : table_(std::move(table)) {}

Insert& Insert::Set(const QString& column, const QVariant& value) {
    assignments_ << Bound(column, value);
    return *this;
}

Insert& Insert::SetExpression(const QString& column, const QString& text, const QVariantList& values) {
    assignments_ << Computed(column, text, values);
    return *this;
}

Insert& Insert::Columns(const QStringList& columns) {
    columns_ = columns;
    return *this;
}

Insert& Insert::Row(const QVariantList& values) {
    rows_ << values;
    return *this;
}

Insert& Insert::FromSelect(const QString& text, const QVariantList& values) {
    select_ = {text, values};
    return *this;
}

Insert& Insert::Ignore() {
    ignore_ = true;
    return *this;
}

Insert& Insert::OnDuplicate(const QString& column, const QString& text, const QVariantList& values) {
    duplicate_ << Computed(column, text, values);
    return *this;
}

QList<Rendered> Render(const Insert& insert) {
    return Render(insert, VersionStamp());
}

QList<Rendered> Render(const Insert& insert, const VersionStamp& stamp) {
    Rendered r;
    QStringList names;
    r.sql =
        (insert.Ignores() ? QStringLiteral("INSERT IGNORE INTO ") : QStringLiteral("INSERT INTO ")) + insert.Table();
    // Columns given by Set take precedence: the column list, the rows and the select are then left
    // out. Without them, a select takes precedence over rows.
    if (!insert.Assignments().isEmpty()) {
        QStringList given;
        for (const Assignment& a : insert.Assignments()) {
            names << a.column;
            given << (a.isExpression ? a.expression.text : QStringLiteral("?"));
            r.values << (a.isExpression ? a.expression.values : QVariantList{a.value});
        }
        r.sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                 given.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        for (const QString& c : insert.ColumnList()) names << c;
        if (!names.isEmpty()) r.sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!insert.Selected().text.isEmpty()) {
            r.sql += QLatin1Char(' ') + insert.Selected().text;
            r.values << insert.Selected().values;
        } else {
            // No rows means no statement, and DBChange then reports success.
            if (insert.RowList().isEmpty()) return {};
            // Two columns and three rows give "(?,?),(?,?),(?,?)" and six values. Each row must
            // hold as many values as there are columns, which is not checked here, and all rows go
            // in one statement, so the caller limits their number.
            const QString row = QLatin1Char('(') + Placeholders(insert.ColumnList().size()) + QLatin1Char(')');
            r.sql += QStringLiteral(" VALUES ") + QStringList(insert.RowList().size(), row).join(QLatin1Char(','));
            for (const QVariantList& values : insert.RowList()) r.values << values;
        }
    }
    if (!insert.OnDuplicateAssignments().isEmpty()) {
        QStringList sets;
        // This clause ends the statement, so its values follow those of the rows or the select.
        AppendAssignments(QString(), insert.OnDuplicateAssignments(), sets, r.values);
        // The stored row an upsert meets is changed as an update changes it: it gets its new version.
        if (stamp.raise) {
            const auto assigns = [&](const char* column) {
                for (const Assignment& a : insert.OnDuplicateAssignments())
                    if (Same(a.column, QLatin1String(column))) return true;
                return false;
            };
            if (!assigns("UpdateBy")) {
                sets << QStringLiteral("`UpdateBy`=?");
                r.values << stamp.updateBy;
            }
            if (!assigns("UpdateDate")) {
                sets << QStringLiteral("`UpdateDate`=?");
                r.values << stamp.updateDate;
            }
            // Here `Seq` is the number of the row already stored. A row newly inserted gets
            // nothing from the stamp and takes these columns from the insert itself.
            sets << QStringLiteral("`Seq`=`Seq`+1");
        }
        r.sql += QStringLiteral(" ON DUPLICATE KEY UPDATE ") + sets.join(QStringLiteral(", "));
    }
    return {r};
}

// ---- Delete ----

Delete::Delete(QString table) : table_(std::move(table)) {}

Delete& Delete::Key(const QString& column, const QVariant& value) {
    rows_.keyColumn = column;
    rows_.keyValue = value;
    rows_.byKeys = false;
    return *this;
}

Delete& Delete::KeyIn(const QString& column, const QList<qint64>& keys) {
    rows_.keyColumn = column;
    rows_.byKeys = true;
    rows_.keys = keys;
    return *this;
}

Delete& Delete::Where(const QString& text, const QVariantList& values) {
    rows_.where = {text, values};
    return *this;
}

QList<Rendered> Render(const Delete& del) {
    QList<Rendered> statements;
    // Keys are chunked as for an update, and a delete with neither key nor text empties the table.
    for (const QList<qint64>& chunk : KeyChunks(del.Rows())) {
        Rendered r{QStringLiteral("DELETE FROM ") + del.Table(), {}};
        AppendRows(QString(), del.Rows(), chunk, r.sql, r.values);
        statements << r;
    }
    return statements;
}

// ---- Reads ----

QString RenderRead(const LockedRead& read) {
    // The lock clause is put after the text, so a text to be locked must not end in a semicolon.
    // The row locks last until the transaction ends.
    switch (read.lock) {
        case Lock::None:
            break;
        case Lock::Share:
            return read.text + QStringLiteral(" LOCK IN SHARE MODE");
        case Lock::Update:
            return read.text + QStringLiteral(" FOR UPDATE");
    }
    return read.text;
}

bool DBRead(RowSet& rs, const LockedRead& read, std::source_location where) {
    return DBSelect(rs, RenderRead(read), read.values, where);
}

// ---- The doors ----

bool DBChange(const Update& update, std::source_location where) {
    VersionStamp stamp;
    // Passing where on keeps the caller's place in the source; left out, it would name this line.
    return DBChange(update, stamp, where);
}

bool DBChange(const Update& update, VersionStamp& stamp, std::source_location where) {
    using namespace Internal;
    // Cleared first, so a refusal below doesn't leave the caller with the stamp of an earlier
    // change.
    stamp = VersionStamp();
    if (OffThread(where) || UnitFailed()) return false;
    // Rendered here only to give the check its text, before a version is taken. With an empty key
    // list there is no first statement, and value(0) gives an empty one instead of failing.
    if (RefusedTableName(update.Table(), Render(update, stamp).value(0).sql, where)) return false;
    // From here on the caller's stamp is filled even if sending fails, so it counts only when the
    // result is true.
    stamp = TakeVersion(update);
    const QList<Rendered> statements = Render(update, stamp);
    if (!statements.isEmpty() && RefusedUnversioned(update, statements.first().sql, where)) return false;
    if (statements.isEmpty()) return true;
    // What the change touches is dropped even when a chunk of it fails: the chunks before may be stored.
    QualityTouch touch = QualityBefore(update);
    // Sending stops at the first failure: if the second of three chunks fails, the third is not
    // sent. A caller that needs all or nothing opens a transaction around the call.
    bool sent = true;
    for (const Rendered& r : statements)
        if (!(sent = SendChange(r.sql, r.values, update.Table(), where))) break;
    QualityAfter(std::move(touch));
    return sent;
}

bool DBChange(const Insert& insert, std::source_location where) {
    using namespace Internal;
    if (OffThread(where) || UnitFailed()) return false;
    // Taken before rendering because an upsert writes the stamp into its duplicate part.
    const VersionStamp stamp = TakeVersion(insert);
    const QList<Rendered> statements = Render(insert, stamp);
    if (statements.isEmpty()) return true;
    if (RefusedTableName(insert.Table(), statements.first().sql, where) ||
        RefusedUnversioned(insert, statements.first().sql, where))
        return false;
    // Must come before the sending, as its result is handed to QualityAfter, which runs after a
    // failure too.
    QualityTouch touch = QualityBefore(insert);
    bool sent = true;
    for (const Rendered& r : statements)
        if (!(sent = SendChange(r.sql, r.values, insert.Table(), where))) break;
    QualityAfter(std::move(touch));
    return sent;
}

// A delete leaves no row to carry a version, so no stamp is taken and RefusedUnversioned is not
// asked.
bool DBChange(const Delete& del, std::source_location where) {
    using namespace Internal;
    if (OffThread(where) || UnitFailed()) return false;
    const QList<Rendered> statements = Render(del);
    if (statements.isEmpty()) return true;
    if (RefusedTableName(del.Table(), statements.first().sql, where)) return false;
    QualityTouch touch = QualityBefore(del);
    bool sent = true;
    for (const Rendered& r : statements) {
        // Called for each chunk before it is sent, so a delete that then fails has been noted as
        // well.
        Internal::NoteDelete(del.Table(), r.sql, where);
        if (!(sent = Internal::SendChange(r.sql, r.values, del.Table(), where))) break;
    }
    Internal::QualityAfter(std::move(touch));
    return sent;
}

}  // namespace Data
