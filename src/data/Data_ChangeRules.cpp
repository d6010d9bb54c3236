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
#include <utility>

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

// Where a statement was sent from, and the unit it was sent in when one is open.
QString SentFrom(const std::source_location& where) {
    return Where(where) + (Unit().Open() ? InUnit() : QString());
}

// A change refused by a rule: the unit fails and the user is told in a sentence.
void Refuse(const QString& explanation) {
    FailTransaction();
    ReadyCursor();
    Tell(QStringLiteral("Unable to save the change."), explanation);
}

// The one statement a structured change sends at a time: its rules were kept by lookup, so the text checks pass it.
const QString* structured = nullptr;

class Structured {
public:
    explicit Structured(const QString& sql) : outer_(std::exchange(structured, &sql)) {}
    ~Structured() { structured = outer_; }
    Structured(const Structured&) = delete;
    Structured& operator=(const Structured&) = delete;

private:
    const QString* outer_;
};

// A change that leaves the rows of left without a new version: reported, the unit failed and the user told.
void RefuseUnversioned(const QStringList& left, const QString& sql, const Guards::Scope& scope,
                       const std::source_location& where) {
    Guards::Fault(Guards::Kind::UnversionedUpdate,
                  left.join(QStringLiteral(", ")) + QStringLiteral(" without Seq: ") + sql + QStringLiteral(" - ") +
                      SentFrom(where),
                  scope);
    Refuse(
        QStringLiteral("The program tried to change a record without marking it changed, so another user's work on "
                       "it could have been overwritten unseen. Nothing of this change was stored."));
}

// A delete of record tables outside the deletion's door, unless excepted: reported (it still runs).
void ReportDelete(const QStringList& records, const QString& sql, const std::source_location& where) {
    const Guards::Scope scope{records, {}};
    if (Guards::IsExcepted(Guards::Kind::DeleteOutsideDoor, scope)) return;
    Guards::Fault(
        Guards::Kind::DeleteOutsideDoor,
        records.join(QStringLiteral(", ")) + QStringLiteral(": ") + sql + QStringLiteral(" - ") + SentFrom(where),
        scope);
}

}  // namespace

bool KeptByStructure(const QString& sql) {
    return structured == &sql;
}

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

// The select door reads: a change sent through it is a broken rule, and refused (the unit fails, the user is told in
// a sentence), as the rules of a change are kept at the execute door. False when refused.
bool ReadsOnly(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where) {
    if (!analysis.change && analysis.removedTables.isEmpty()) return true;
    const QStringList tables = analysis.change ? analysis.changedTables : analysis.removedTables;
    Guards::Fault(Guards::Kind::ChangeThroughSelect, sql + QStringLiteral(" - ") + SentFrom(where), {tables, {}});
    Refuse(
        QStringLiteral("The program tried to change records where it only reads them. Nothing of this change was "
                       "stored."));
    return false;
}

// A change sent outside a unit that is to run as a unit of its own: reported unless its place is excepted.
bool RunsAlone(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where) {
    if (Unit().Open() || !analysis.change) return false;
    const QStringList& tables = analysis.changedTables;
    if (OnlyTemporary(tables)) return false;
    const Guards::Scope scope{tables, {}};
    if (Guards::IsExcepted(Guards::Kind::ChangeOutsideUnit, scope)) return false;
    Guards::Fault(Guards::Kind::ChangeOutsideUnit, sql + QStringLiteral(" - ") + Where(where), scope);
    return true;
}

// A change that leaves a versioned row without a new version, unless excepted: reported, and refused, so that no
// other user's save over the row passes unseen. False when refused (the unit fails, the user is told in a sentence).
bool CheckVersion(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where) {
    const QStringList left = LeftUnversioned(analysis, Versioned);
    if (left.isEmpty()) return true;
    const Guards::Scope scope{left, analysis.assignedColumns};
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, scope)) return true;
    RefuseUnversioned(left, sql, scope, where);
    return false;
}

// A record's rows are removed through the deletion's door (it checks under the record's lock that nothing uses it)
// or by a listed set job: any other DELETE or TRUNCATE of a record table is reported with its place. It still runs:
// the rows it removes were chosen by the program, not the user.
void CheckDelete(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where) {
    QStringList records;
    for (const QString& table : analysis.removedTables)
        if (!Temporary(table) && RecordCode::FindTable(table.toLower())) records << table.toLower();
    if (records.isEmpty()) return;
    ReportDelete(records, sql, where);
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

// A row's save as an update by its key: the columns set, and the row's version kept where an exception covers it.
Update SaveOf(const RowSet& rs, const RowSet::Update& row) {
    Update update(row.table);
    update.InDatabase(row.database);
    for (qsizetype i = 0; i < row.columns.size(); ++i) update.Set(row.columns[i], row.values[i]);
    update.Key(row.keyColumn, row.key);
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, RowScope(rs))) update.KeepVersion();
    return update;
}

// What the save stored stands in the row for its readers too.
void ShowVersion(RowSet& rs, const Update& update, const VersionStamp& stamp) {
    if (!stamp.raise || !rs.HasColumn(QStringLiteral("Seq"))) return;
    rs.Edit();
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    if (rs.HasColumn(QStringLiteral("UpdateBy")) && !update.Assigns(QStringLiteral("UpdateBy")))
        rs.SetValue(QStringLiteral("UpdateBy"), stamp.updateBy);
    if (rs.HasColumn(QStringLiteral("UpdateDate")) && !update.Assigns(QStringLiteral("UpdateDate")))
        rs.SetValue(QStringLiteral("UpdateDate"), stamp.updateDate);
    rs.EndEdit();
}

// ---- The rules of a structured change: lookups in the structure ----

namespace {

// A table's name as the catalogue holds it, without the backquotes a statement may spell it with.
QString Bare(const QString& table) {
    QString name = table;
    return name.remove(QLatin1Char('`'));
}

}  // namespace

bool VersionedTable(const QString& table) {
    return Versioned(table);
}

VersionStamp TakeVersion(const Update& update) {
    VersionStamp stamp;
    if (update.KeepsVersion() || update.Assigns(QStringLiteral("Seq")) ||
        !(update.AlwaysVersioned() || Versioned(Bare(update.Table()))))
        return stamp;
    // One unit, one version: a row by its key alone that the unit has versioned already keeps the version it took.
    // A where-part beside the key may reach no row, so such an update raises whatever it reaches, as a set does.
    const RowChoice& rows = update.Rows();
    if (!rows.keyColumn.isEmpty() && !rows.byKeys && rows.where.text.isEmpty() && !rows.atVersion) {
        UnitState& unit = Unit();
        const QString row = RowName(Bare(update.Table()), rows.keyValue.toLongLong());
        const bool taken = unit.raisedRows.contains(row);
        if (unit.Open()) unit.raisedRows.insert(row);
        if (taken) return stamp;
    }
    stamp.raise = true;
    stamp.updateBy = Session.CurUser;
    stamp.updateDate = Clock::Now();
    return stamp;
}

bool RefusedUnversioned(const Update& update, const QString& sql, const std::source_location& where) {
    const QString table = Bare(update.Table());
    if (!(update.KeepsVersion() || update.Assigns(QStringLiteral("Seq"))) || !Versioned(table)) return false;
    QStringList columns;
    for (const QString& column : update.ScopeColumns()) columns << Bare(column);
    const Guards::Scope scope{{table}, columns};
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, scope)) return false;
    RefuseUnversioned({table}, sql, scope, where);
    return true;
}

void NoteDelete(const QString& spelled, const QString& sql, const std::source_location& where) {
    const QString table = Bare(spelled).toLower();
    if (!Temporary(table) && RecordCode::FindTable(table)) ReportDelete({table}, sql, where);
}

bool RefusedTableName(const QString& spelled, const QString& sql, const std::source_location& where) {
    static const QRegularExpression bare(QStringLiteral("^\\s*(`[^`]+`|\\w+)\\s*$"));
    if (bare.match(spelled).hasMatch()) return false;
    Guards::Fault(Guards::Kind::HiddenChange,
                  QStringLiteral("the table \"%1\" is no table's name: ").arg(spelled) + sql + QStringLiteral(" - ") +
                      SentFrom(where),
                  {{spelled}, {}});
    Refuse(
        QStringLiteral("The program named a table it changes in a form its checks cannot read. Nothing of this "
                       "change was stored."));
    return true;
}

VersionStamp TakeVersion(const Insert& insert) {
    VersionStamp stamp;
    if (insert.OnDuplicateAssignments().isEmpty() || !Versioned(Bare(insert.Table()))) return stamp;
    for (const Assignment& a : insert.OnDuplicateAssignments())
        if (Bare(a.column).compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0) return stamp;
    stamp.raise = true;
    stamp.updateBy = Session.CurUser;
    stamp.updateDate = Clock::Now();
    return stamp;
}

bool RefusedUnversioned(const Insert& insert, const QString& sql, const std::source_location& where) {
    const QString table = Bare(insert.Table());
    if (!Versioned(table)) return false;
    QStringList columns;
    bool seq = false;
    for (const Assignment& a : insert.OnDuplicateAssignments()) {
        columns << table + QLatin1Char('.') + Bare(a.column);
        seq = seq || Bare(a.column).compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0;
    }
    if (!seq) return false;
    const Guards::Scope scope{{table}, columns};
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, scope)) return false;
    RefuseUnversioned({table}, sql, scope, where);
    return true;
}

bool RefusedHandVersion(const RowSet& rs, Update& update, const QString& sql, const std::source_location& where) {
    const QString table = Bare(update.Table());
    if (update.KeepsVersion() || !update.Assigns(QStringLiteral("Seq")) || !Versioned(table)) return false;
    const QVariant read = rs.ValueAtEdit(QStringLiteral("Seq"));
    const qint64 given = RowSet::ToInteger(rs.Value(QStringLiteral("Seq")));
    if (read.isValid() && given > RowSet::ToInteger(read)) {
        // A raise of the version the row was read at, written only onto that version.
        update.AtVersion(RowSet::ToInteger(read));
        return false;
    }
    QStringList columns;
    for (const QString& column : update.ScopeColumns()) columns << Bare(column);
    const Guards::Scope scope{{table}, columns};
    if (Guards::IsExcepted(Guards::Kind::UnversionedUpdate, scope)) return false;
    RefuseUnversioned({table}, sql, scope, where);
    return true;
}

bool RefusedHidden(const QString& sql, const QString& hidden, const std::source_location& where) {
    if (hidden.isEmpty()) return false;
    Guards::Fault(Guards::Kind::HiddenChange,
                  hidden + QStringLiteral(": ") + sql + QStringLiteral(" - ") + SentFrom(where));
    Refuse(
        QStringLiteral("The program sent a statement whose change its checks cannot read. Nothing of it was "
                       "run."));
    return true;
}

bool SendChange(const QString& sql, const QVariantList& values, const QString& spelled,
                const std::source_location& where) {
    const QString table = Bare(spelled);
    if (UnitFailed()) return false;
    if (RefusedHidden(sql, StatementAt(sql, where)->hidden, where)) return false;
    if (!Unit().Open() && !Temporary(table)) {
        const Guards::Scope scope{{table}, {}};
        if (!Guards::IsExcepted(Guards::Kind::ChangeOutsideUnit, scope)) {
            Guards::Fault(Guards::Kind::ChangeOutsideUnit, sql + QStringLiteral(" - ") + Where(where), scope);
            return RunAsUnit([&] { return SendChange(sql, values, spelled, where); });
        }
    }
    const Structured kept(sql);
    return DBExecute(sql, values, where);
}

}  // namespace Data::Internal
