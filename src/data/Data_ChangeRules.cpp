// The rules every change keeps, checked by the doors before a statement goes: a change runs in a unit, a versioned
// row gets a new version, a record's rows are removed through the deletion's door.
#include "data/Data_ChangeRules.h"
#include "data/Data_Records.h"
#include "data/Data_Schema.h"
#include "data/Data_Session.h"
#include "data/Data_Statements.h"
#include "data/Data_Transaction.h"
#include "data/Data_UnitState.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "platform/TurnGuard.h"

#include <QRegularExpression>

#include <algorithm>

namespace Data::Internal {

namespace {

bool Temporary(const QString& table) {
    return State().temporaryTables.contains(table.toLower());
}

bool OnlyTemporary(const QStringList& tables) {
    return !tables.isEmpty() && std::all_of(tables.begin(), tables.end(), Temporary);
}

// A record table the column schema describes: every such table is made with UpdateBy, UpdateDate and Seq after its
// own columns. A ticket's Seq is no version an editor holds: tickets are added, moved and removed whole.
bool Versioned(const QString& table) {
    if (Temporary(table)) return false;
    const RecordCode::Entry* entry = RecordCode::FindTable(table);
    if (!entry) return false;
    const qint64 code = qint64(entry->code);
    if (code == RecordCode::BunkTicket || code == RecordCode::StaffTicket || code == RecordCode::CamperTicket)
        return false;
    return FindSchemaColumn(code, GetKeyFieldName(code)) != nullptr;
}

// The open unit, by its name and where it was begun.
QString InUnit() {
    const UnitState& unit = Unit();
    return (unit.what.isEmpty() ? QStringLiteral(", in a unit")
                                : QStringLiteral(", in the unit \"%1\"").arg(unit.what)) +
           QStringLiteral(" begun at ") + TurnGuard::Place(unit.where);
}

}  // namespace

QString RowName(const QString& table, qint64 key) {
    return table.toLower() + QLatin1Char(' ') + QString::number(key);
}

void NoteTemporaryTable(const QString& sql) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TEMPORARY\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = create.match(sql);
    if (m.hasMatch()) State().temporaryTables.insert(m.captured(1).toLower());
}

QString Where(const std::source_location& where) {
    return QStringLiteral("sent from %1 (%2)").arg(TurnGuard::Place(where), QString::fromUtf8(where.function_name()));
}

// A change sent outside a unit that is to run as a unit of its own: reported unless its place is excepted.
bool RunsAlone(const QString& sql, const std::source_location& where) {
    if (Unit().Open() || !IsChangeStatement(sql)) return false;
    const QStringList tables = ChangedTables(sql);
    if (OnlyTemporary(tables)) return false;
    const Guards::Scope scope{tables, {}};
    if (Guards::IsExcepted(Guards::Kind::ChangeOutsideUnit, scope)) return false;
    Guards::Fault(Guards::Kind::ChangeOutsideUnit, sql + QStringLiteral(" - ") + Where(where), scope);
    return true;
}

// A change that leaves a versioned row without a new version, unless excepted: reported, and refused, so that no
// other user's save over the row passes unseen. False when refused (the unit fails, the user is told in a sentence).
bool CheckVersion(const QString& sql, const std::source_location& where) {
    const QStringList left = TablesLeftUnversioned(sql, Versioned);
    if (left.isEmpty()) return true;
    const Guards::Scope scope{left, AssignedColumns(sql)};
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, scope)) return true;
    Guards::Fault(Guards::Kind::UnversionedUpdate,
                  left.join(QStringLiteral(", ")) + QStringLiteral(" without Seq: ") + sql + QStringLiteral(" - ") +
                      Where(where) + (Unit().Open() ? InUnit() : QString()),
                  scope);
    FailTransaction();
    ReadyCursor();
    Tell(QStringLiteral("Unable to save the change."),
         QStringLiteral("The program tried to change a record without marking it changed, so another user's work on "
                        "it could have been overwritten unseen. Nothing of this change was stored."));
    return false;
}

// A record's rows are removed through the deletion's door (it checks under the record's lock that nothing uses it)
// or by a listed set job: any other DELETE or TRUNCATE of a record table is reported with its place. It still runs:
// the rows it removes were chosen by the program, not the user.
void CheckDelete(const QString& sql, const std::source_location& where) {
    QStringList records;
    for (const QString& table : RemovedTables(sql))
        if (!Temporary(table) && RecordCode::FindTable(table.toLower())) records << table.toLower();
    if (records.isEmpty()) return;
    const Guards::Scope scope{records, {}};
    if (Guards::IsExcepted(Guards::Kind::DeleteOutsideDoor, scope)) return;
    Guards::Fault(Guards::Kind::DeleteOutsideDoor,
                  records.join(QStringLiteral(", ")) + QStringLiteral(": ") + sql + QStringLiteral(" - ") +
                      Where(where) + (Unit().Open() ? InUnit() : QString()),
                  scope);
}

// The table a row set's row comes from, and the columns its edit changes, as the guards' exceptions name them.
Guards::Scope RowScope(const RowSet& rs) {
    Guards::Scope scope;
    QString table;
    for (const MySQL::Column& c : rs.Columns())
        if (!c.orgTable.isEmpty()) {
            table = c.orgTable;
            break;
        }
    if (table.isEmpty()) return scope;
    scope.tables << table;
    for (const QString& column : rs.ChangedColumns()) scope.columns << table + QLatin1Char('.') + column;
    return scope;
}

// A versioned table's row saved without a new version gets one: the assignments and their values, placed before
// the key's condition and value at the statement's end.
void RaiseVersion(const RowSet& rs, RowSet::Update& update) {
    if (update.sql.isEmpty() || Guards::IsExcepted(Guards::Kind::UnversionedUpdate, RowScope(rs))) return;
    QString table;
    for (const MySQL::Column& c : rs.Columns())
        if (!c.orgTable.isEmpty()) {
            table = c.orgTable;
            break;
        }
    const QStringList changed = rs.ChangedColumns();
    if (!Versioned(table)) return;
    UnitState& unit = Unit();
    const QString row = RowName(table, update.values.last().toLongLong());
    const bool taken = unit.raisedRows.contains(row);
    if (unit.Open()) unit.raisedRows.insert(row);
    if (taken || changed.contains(QStringLiteral("Seq"), Qt::CaseInsensitive)) return;
    QString sets;
    QVariantList values;
    if (!changed.contains(QStringLiteral("UpdateBy"), Qt::CaseInsensitive)) {
        sets += QStringLiteral(",`UpdateBy`=?");
        values << Session.CurUser;
    }
    if (!changed.contains(QStringLiteral("UpdateDate"), Qt::CaseInsensitive)) {
        sets += QStringLiteral(",`UpdateDate`=?");
        values << Clock::Now();
    }
    sets += QStringLiteral(",`Seq`=`Seq`+1");
    update.sql.insert(update.sql.lastIndexOf(QStringLiteral(" WHERE ")), sets);
    const QVariant key = update.values.takeLast();
    update.values << values << key;
}

// What the save stored stands in the row for its readers too.
void ShowVersion(RowSet& rs, const RowSet::Update& update) {
    if (!update.sql.contains(QStringLiteral("`Seq`=`Seq`+1")) || !rs.HasColumn(QStringLiteral("Seq"))) return;
    const qsizetype given = update.values.size();
    rs.Edit();
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    if (rs.HasColumn(QStringLiteral("UpdateBy")) && update.sql.contains(QStringLiteral(",`UpdateBy`=?")))
        rs.SetValue(QStringLiteral("UpdateBy"), Session.CurUser);
    if (rs.HasColumn(QStringLiteral("UpdateDate")) && update.sql.contains(QStringLiteral(",`UpdateDate`=?")))
        rs.SetValue(QStringLiteral("UpdateDate"), update.values.at(given - 2));
    rs.EndEdit();
}

}  // namespace Data::Internal

namespace Data {

bool VersionedTable(const QString& table) {
    const RecordCode::Entry* entry = RecordCode::FindTable(table);
    if (!entry) return false;
    const qint64 code = qint64(entry->code);
    if (code == RecordCode::BunkTicket || code == RecordCode::StaffTicket || code == RecordCode::CamperTicket)
        return false;
    return FindSchemaColumn(code, GetKeyFieldName(code)) != nullptr;
}

VersionStamp TakeVersion(const Update& update, const std::source_location&) {
    VersionStamp stamp;
    if (update.KeepsVersion() || update.Assigns(QStringLiteral("Seq")) || !VersionedTable(update.Table())) return stamp;
    const RowChoice& rows = update.Rows();
    if (!rows.keyColumn.isEmpty() && !rows.byKeys) NoteNewVersion(update.Table(), rows.keyValue.toLongLong());
    stamp.raise = true;
    stamp.updateBy = Session.CurUser;
    stamp.updateDate = Clock::Now();
    return stamp;
}

bool RefusedUnversioned(const Update&, const std::source_location&) {
    return false;  // the execute door's own check refuses it
}

void NoteDelete(const QString&, const QString&, const std::source_location&) {}

bool SendChange(const QString& sql, const QVariantList& values, const QStringList&, const std::source_location& where) {
    return DBExecute(sql, values, where);
}

}  // namespace Data
