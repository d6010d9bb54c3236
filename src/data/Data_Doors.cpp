#include "data/Data_Doors.h"
#include "data/Data_Connection.h"
#include "data/Data_Batch.h"
#include "data/Data_Fit.h"
#include "data/Data_Session.h"
#include "data/Data_HeldApart.h"
#include "data/Data_Records.h"
#include "data/Data_Schema.h"
#include "data/Data_Statements.h"
#include "data/Data_Transaction.h"
#include "data/Data_AfterUnit.h"
#include "data/Data_ConnectionLost.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"
#include "platform/Guards.h"

#include "platform/TurnGuard.h"
#include "util/Debug.h"
#include "util/Util5.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Data {

std::unique_ptr<MySQL::Connection> db;

std::unique_ptr<MySQL::Connection>& ConnectionForTests() {
    return db;
}

bool HasConnection() {
    return db != nullptr;
}

bool ConnectionOpen() {
    return db && db->IsConnected();
}

MySQL::ConnectionSettings ConnectionSettings() {
    return db ? db->Settings() : MySQL::ConnectionSettings();
}

void NewConnection() {
    db = std::make_unique<MySQL::Connection>();
}

void OpenConnection(const MySQL::ConnectionSettings& settings) {
    if (!db) db = std::make_unique<MySQL::Connection>();
    db->Connect(settings);
}

void CloseConnection(std::source_location where) {
    if (db) db->Close(where);
}

qint64 AffectedRows() {
    return db ? db->AffectedRows() : 0;
}

std::optional<RowSet> ReadIdentityRows() {
    return db->Run(
        QStringLiteral("SELECT ParamName, ParamValue FROM db WHERE ParamName IN "
                       "('MagicNumber','DBID') ORDER BY ID"));
}

namespace {

using MySQL::DatabaseError;

constexpr int kFunctionMissing = 1305;
// Another user's unit on the same rows: picked as the deadlock's victim, or waited too long for a row lock.
constexpr int kDeadlock = 1213;
constexpr int kLockWaitTimeout = 1205;

// Set while a door reconnects: a lost connection met inside the reconnect fails that door instead of
// reconnecting again.
int reconnectDepth = 0;

// The open unit of work: how many scopes share it, and whether anything in it failed or was refused, so that
// none of it is stored.
int transactionDepth = 0;
bool transactionFailed = false;
// The outermost unit's name and where it was begun, for a rule broken inside it; a serial per outermost unit.
quint64 unitSerial = 0;
QString unitWhat;
std::source_location unitWhere;
// The open unit met a deadlock or a lock timeout; the last unit that ended did; the outermost unit is RunUnit's,
// which runs it again, so the doors tell the user nothing of the conflict.
bool transactionConflict = false;
bool lastConflict = false;
// The open unit lost its connection; the last unit that ended did.
bool transactionLost = false;
bool lastLost = false;
bool unitRunAgain = false;
// What the open unit made besides its rows, and the quality cache rows it changed (0: all of them).
std::vector<std::function<void()>> afterCommit;
std::vector<std::function<void()>> afterUnit;
HeldWork* heldApart = nullptr;  // the innermost HeldApart open
QList<qint64> qualityDrops;
bool dropAllQuality = false;
// Cache rows whose drop could not run (the connection lost just after a commit): they go with the next drop, the
// next unit's end or the doors' next reconnect, whichever comes first.
QList<qint64> pendingDrops;
bool pendingAll = false;
// The temporary tables made through the doors on this connection (lower-cased): their rows are the session's own,
// no other user's unit meets them and no editor holds them, so no rule of a change is about them.
QSet<QString> temporaryTables;
// The rows the open unit has given their new version ("table key", the table lower-cased): one unit, one version,
// so a row the unit writes again keeps the version it already took, and the editor that saved it holds that one.
QSet<QString> raisedRows;

QString RowName(const QString& table, qint64 key) {
    return table.toLower() + QLatin1Char(' ') + QString::number(key);
}

// A door that fails inside a unit of work fails the whole unit: the caller may not stop at once.
DoorHooks& Hooks() {
    static DoorHooks hooks;
    return hooks;
}

void ReadyCursor() {
    if (Hooks().readyCursor) Hooks().readyCursor();
}

// The wait pointer while a statement may wait on another user's unit: every statement of a unit (from its start to
// its end, and across RunUnit's runs) and every change outside one. A read outside a unit takes no row lock and
// waits on no one; the long reads the user starts have their own wait cursor. The window's thread is inside the
// statement until it answers, so the pointer is set before it goes, and it is off once the call has ended.
int waitDepth = 0;

void WaitOn() {
    if (waitDepth++ == 0 && Hooks().waiting) Hooks().waiting(true);
}

void WaitOff() {
    if (--waitDepth == 0 && Hooks().waiting) Hooks().waiting(false);
}

class WaitShown {
public:
    explicit WaitShown(bool on = true) : on_(on) {
        if (on_) WaitOn();
    }
    ~WaitShown() {
        if (on_) WaitOff();
    }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    bool on_;
};

void FailTransaction() {
    if (transactionDepth > 0) transactionFailed = true;
}

// Inside a unit that has failed nothing more is sent: none of it will be stored, and a lost connection would
// only bring one box per statement.
bool UnitFailed() {
    return transactionDepth > 0 && transactionFailed;
}

// Doors run inside doors (function re-creation, reconnect), so each restores the value it found.
class FreezeGuard {
public:
    FreezeGuard() : saved_(FreezeDraw) { FreezeDraw = true; }
    ~FreezeGuard() { FreezeDraw = saved_; }
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    bool saved_;
};

std::optional<RowSet> Run(const QString& sql, const QVariantList& values) {
    if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    return db->Run(sql, values);
}

void Commit() {
    if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    // Inside a unit of work the unit commits, all at once.
    if (transactionDepth > 0) return;
    db->Commit();
}

void Echo(const QString& sql) {
    if (Session.ShowDebugSQL) Debug::Print(QStringLiteral("Sql: ") + sql);
}

// A read may always be run again; a change only when it cannot have reached the server, or it could be
// stored twice. Whether a statement reads is taken from its first word, so a change sent through the select
// door is still treated as a change.
bool IsRead(const QString& sql) {
    static const QRegularExpression read(QStringLiteral("^[\\s(]*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

bool MayRetry(const DatabaseError& e, bool read) {
    // A unit of work dies with its connection: a statement run again on a new one would be stored alone.
    if (!MySQL::IsConnectionLost(e.number) || reconnectDepth != 0 || transactionDepth > 0) return false;
    return read || MySQL::IsLostBeforeSending(e.number);
}

// True when a change met a lost connection after it may have run: sent without an answer, or answered
// and lost on the commit.
bool ChangeMayHaveRun(const DatabaseError& e, bool read, bool ran) {
    // Inside a transaction nothing is stored before its commit: the server drops it with the connection.
    if (read || transactionDepth > 0 || !MySQL::IsConnectionLost(e.number)) return false;
    return ran || !MySQL::IsLostBeforeSending(e.number);
}

// Drops the cache rows of ids (all: every row) with those whose drop is pending, without a word: the change they
// follow is stored whatever becomes of them, so a failure is no news for the user. What cannot be dropped now stays
// pending. False when something stays pending.
bool RunQualityDrops(QList<qint64> ids, bool all) {
    all = all || std::exchange(pendingAll, false);
    ids += std::exchange(pendingDrops, {});
    if (all) ids.clear();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (!all && ids.isEmpty()) return true;
    qsizetype done = 0;
    try {
        if (!db || !db->IsConnected())
            throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
        if (all) {
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID>0");
            Echo(sql);
            db->Run(sql);
        }
        for (; !all && done < ids.size(); done += kKeysPerStatement) {
            const QList<qint64> chunk = ids.mid(done, kKeysPerStatement);
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID IN (%1)").arg(Placeholders(chunk.size()));
            Echo(sql);
            db->Run(sql, KeyValues(chunk));
        }
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Quality cache drop postponed: ") + e.message);
        pendingAll = all;
        if (!all) pendingDrops = ids.mid(done);
        return false;
    }
    return true;
}

Reconnected Reconnect() {
    if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Sql server reconnecting"));
    ++reconnectDepth;
    Reconnected result = Reconnected::Failed;
    try {
        if (Hooks().reconnect) result = Hooks().reconnect();
    } catch (...) {
        --reconnectDepth;
        throw;
    }
    --reconnectDepth;
    temporaryTables.clear();  // gone with the old connection
    if (result == Reconnected::Connected) lastLost = false;
    // A drop lost with the old connection is made up for first thing on the new one.
    if (result == Reconnected::Connected && (pendingAll || !pendingDrops.isEmpty())) RunQualityDrops({}, false);
    return result;
}

// The words of the job whose unit is open, when it has its own (LostConnectionWords).
const LostConnectionWords* lostWords = nullptr;

int& QuietDepth() {
    static int depth = 0;
    return depth;
}

// A door's box: after the unit when one is open.
void Tell(const QString& message, const QString& explanation) {
    AfterUnit([message, explanation] { Util5::MessageBox(Util5::Icon::Stop, message, explanation); });
}

bool IsLost(const DatabaseError& e) {
    return MySQL::IsConnectionLost(e.number) || e.number == MySQL::NotConnected;
}

// A connection lost inside a unit is told in the program's words: the server's text and the statement mean nothing
// to the user, who needs to know what became of the change and what to do next. Only a loss at the commit may have
// stored it.
void ShowLostInUnit(bool atCommit) {
    transactionLost = true;
    if (QuietDepth() > 0) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Failed quietly: connection lost"));
        return;
    }
    if (atCommit) {
        Tell(QStringLiteral("The connection to the database server was lost; this change may or may not have been "
                            "saved."),
             lostWords ? lostWords->mayBeStored
                       : QStringLiteral("Your edits are still in the window. Once the connection is back, look at the "
                                        "stored record before you save again, so that nothing is stored twice."));
        return;
    }
    Tell(QStringLiteral("The connection to the database server was lost, so nothing of this change was stored."),
         lostWords ? lostWords->nothingStored
                   : QStringLiteral("Your edits are still in the window. Please try again: the program connects again "
                                    "by itself; if it cannot, check the network and start the program again."));
}

void ShowError(const DatabaseError& e, const QString& sql, bool changeMayHaveRun = false) {
    if (QuietDepth() > 0) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Failed quietly: ") + e.message);
        return;
    }
    if (changeMayHaveRun) {
        Tell(QStringLiteral("Database error ") + e.message,
             QStringLiteral("The connection to the database server was lost; this change may or may not have been "
                            "saved."));
        return;
    }
    if (transactionDepth > 0 && IsLost(e)) {
        ShowLostInUnit(false);
        return;
    }
    // Without a connection no statement reached a server; quoting it would tell the user nothing.
    Tell(QStringLiteral("Database error ") + e.message, e.number == MySQL::NotConnected ? QString() : sql);
}

void Rollback() {
    FailTransaction();
    if (db) db->Rollback();
}

// A deadlock or lock timeout is no fault of the statement: the whole unit fails (the server has rolled it back, or
// may have in part), and the user hears of it in plain words, not the server's, unless RunUnit will run it again.
bool TakeConflict(const DatabaseError& e) {
    if (e.number != kDeadlock && e.number != kLockWaitTimeout) return false;
    if (transactionDepth > 0) transactionConflict = true;
    Rollback();
    if (!(unitRunAgain && transactionDepth > 0)) {
        ReadyCursor();
        Tell(ConflictMessage(QStringLiteral("This change")), QString());
    }
    return true;
}

// ---- The rules every change keeps ----

void NoteTemporaryTable(const QString& sql) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TEMPORARY\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = create.match(sql);
    if (m.hasMatch()) temporaryTables.insert(m.captured(1).toLower());
}

bool Temporary(const QString& table) {
    return temporaryTables.contains(table.toLower());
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

QString Where(const std::source_location& where) {
    return QStringLiteral("sent from %1 (%2)").arg(TurnGuard::Place(where), QString::fromUtf8(where.function_name()));
}

// The open unit, by its name and where it was begun.
QString InUnit() {
    return (unitWhat.isEmpty() ? QStringLiteral(", in a unit") : QStringLiteral(", in the unit \"%1\"").arg(unitWhat)) +
           QStringLiteral(" begun at ") + TurnGuard::Place(unitWhere);
}

// A change sent outside a unit that is to run as a unit of its own: reported unless its place is excepted.
bool RunsAlone(const QString& sql, const std::source_location& where) {
    if (transactionDepth > 0 || !IsChangeStatement(sql)) return false;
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
                      Where(where) + (transactionDepth > 0 ? InUnit() : QString()),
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
                      Where(where) + (transactionDepth > 0 ? InUnit() : QString()),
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

// The one statement in a unit of its own; its result is the unit's.
bool RunAsUnit(const std::function<bool()>& statement) {
    return RunUnit(QStringLiteral("This change"), statement);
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
    const QString row = RowName(table, update.values.last().toLongLong());
    const bool taken = raisedRows.contains(row);
    if (transactionDepth > 0) raisedRows.insert(row);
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

}  // namespace

LostConnectionWords::LostConnectionWords(QString nothing, QString mayBe)
    : nothingStored(std::move(nothing)), mayBeStored(std::move(mayBe)), outer_(std::exchange(lostWords, this)) {}

LostConnectionWords::~LostConnectionWords() {
    lostWords = outer_;
}

QuietFailures::QuietFailures() {
    ++QuietDepth();
}

QuietFailures::~QuietFailures() {
    --QuietDepth();
}

void SetDoorHooks(DoorHooks hooks) {
    Hooks() = std::move(hooks);
}

bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values, std::source_location where) {
    if (UnitFailed()) return false;
    if (RunsAlone(sql, where)) return RunAsUnit([&] { return DBSelect(rs, sql, values, where); });
    if (!CheckVersion(sql, where)) return false;
    CheckDelete(sql, where);
    FreezeGuard freeze;
    Echo(sql);
    const bool read = IsRead(sql);
    const WaitShown waiting(!read);
    std::optional<RowSet> result;
    try {
        result = Run(sql, values);
    } catch (const DatabaseError& e) {
        if (MayRetry(e, read)) {
            if (Reconnect() == Reconnected::Refused) return false;
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql, ChangeMayHaveRun(again, read, false));
                Rollback();
                return false;
            }
        } else if (e.number == kFunctionMissing && transactionDepth == 0) {
            if (Hooks().installFunctions) Hooks().installFunctions();
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql, ChangeMayHaveRun(again, read, false));
                FailTransaction();
                return false;
            }
        } else {
            if (TakeConflict(e)) return false;
            ReadyCursor();
            ShowError(e, sql, ChangeMayHaveRun(e, read, false));
            FailTransaction();
            return false;
        }
    }
    if (!result) {
        FailTransaction();
        Tell(QStringLiteral("Database error: Nil Rowset"), sql);
        return false;
    }
    rs = std::move(*result);
    return true;
}

bool DBExecute(const QString& sql, const QVariantList& values, std::source_location where) {
    if (UnitFailed()) return false;
    if (RunsAlone(sql, where)) return RunAsUnit([&] { return DBExecute(sql, values, where); });
    if (!CheckVersion(sql, where)) return false;
    CheckDelete(sql, where);
    NoteTemporaryTable(sql);
    FreezeGuard freeze;
    Echo(sql);
    const bool read = IsRead(sql);
    const WaitShown waiting(!read);
    bool ran = false;  // the statement was answered; a loss on the commit may still leave it stored
    try {
        Run(sql, values);
        ran = true;
        Commit();
        return true;
    } catch (const DatabaseError& e) {
        if (ran || !MayRetry(e, read)) {
            if (TakeConflict(e)) return false;
            ReadyCursor();
            ShowError(e, sql, ChangeMayHaveRun(e, read, ran));
            Rollback();
            return false;
        }
    }
    if (Reconnect() == Reconnected::Refused) return false;
    ran = false;
    try {
        Run(sql, values);
        ran = true;
        Commit();
        return true;
    } catch (const DatabaseError& again) {
        ShowError(again, sql, ChangeMayHaveRun(again, read, ran));
        FailTransaction();
        return false;
    }
}

bool DBSaveRecord(RowSet& rs, std::source_location where) {
    if (UnitFailed()) return false;
    // A value its column cannot hold would come back as the server's error: told in words, nothing written.
    for (const QString& name : rs.ChangedColumns()) {
        const MySQL::Column& c = rs.Columns()[rs.ColumnIndex(name)];
        if (c.orgName.isEmpty()) continue;
        const RecordCode::Entry* table = RecordCode::FindTable(c.orgTable);
        const QVariant value = rs.Value(name);
        // A table outside the record catalogue (the settings) is latin1 as the others are: its text is checked for
        // what latin1 holds.
        const ColumnFit fit = table                                  ? FitValue(qint64(table->code), c.orgName, value)
                              : value.typeId() == QMetaType::QString ? FitText(value.toString(), 0)
                                                                     : ColumnFit();
        if (fit.Fits() || fit.status == ColumnFit::Status::NoColumn) continue;
        ReadyCursor();
        const QPair<QString, QString> problem = FitProblem(fit, c.orgName);
        Tell(QStringLiteral("Unable to save record"),
             problem.second.isEmpty() ? problem.first : problem.first + QStringLiteral(". ") + problem.second);
        Rollback();
        return false;
    }
    if (transactionDepth == 0 && !Guards::IsExcepted(Guards::Kind::ChangeOutsideUnit, RowScope(rs)) && rs.IsEditing() &&
        !rs.ChangedColumns().isEmpty()) {
        Guards::Fault(Guards::Kind::ChangeOutsideUnit, QStringLiteral("the save of a row - ") + Where(where),
                      RowScope(rs));
        return RunAsUnit([&] { return DBSaveRecord(rs, where); });
    }
    const WaitShown waiting;
    try {
        RowSet::Update update = rs.BuildUpdate();
        RaiseVersion(rs, update);
        if (!update.sql.isEmpty()) Run(update.sql, update.values);
        Commit();
        rs.EndEdit();
        ShowVersion(rs, update);
        return true;
    } catch (const DatabaseError& e) {
        if (TakeConflict(e)) return false;
        ReadyCursor();
        if (transactionDepth > 0 && IsLost(e))
            ShowLostInUnit(false);
        else
            Tell(QStringLiteral("Unable to save record"), e.message);
        Rollback();
        return false;
    }
}

// ---- Job steps ----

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

bool DBExecuteAll(const QStringList& statements, std::source_location where) {
    for (const QString& sql : statements)
        if (!DBExecute(sql, {}, where)) return false;
    return true;
}

// ---- Units of work ----

namespace {

TurnGuard::OpenUnit OpenUnitNow() {
    if (transactionDepth == 0) return {};
    return {unitSerial, (unitWhat.isEmpty() ? QString() : QLatin1Char('"') + unitWhat + QStringLiteral("\" ")) +
                            QStringLiteral("begun at ") + TurnGuard::Place(unitWhere)};
}

}  // namespace

Transaction::Transaction(std::source_location where) : Transaction(QString(), where) {}

Transaction::Transaction(const QString& what, std::source_location where) {
    if (transactionDepth > 0) {
        ++transactionDepth;
        return;
    }
    TurnGuard::SetProbe(OpenUnitNow);
    ++unitSerial;
    TurnGuard::UnitBegun();
    unitWhat = what;
    unitWhere = where;
    transactionFailed = false;
    transactionConflict = false;
    transactionLost = false;
    WaitOn();  // off when the unit has ended
    // Off for the unit's length, so that after a failed statement's rollback nothing later stores itself alone.
    // Nothing is in the unit yet: a lost connection may still be reconnected here.
    const bool begun = DBExecute(QStringLiteral("SET autocommit=0"));
    ++transactionDepth;
    if (!begun) transactionFailed = true;
}

Transaction::~Transaction() {
    if (!done_) Finish(false);
}

void NoteNewVersion(const QString& table, qint64 key) {
    if (transactionDepth > 0) raisedRows.insert(RowName(table, key));
}

bool InTransaction() {
    return transactionDepth > 0;
}

bool Transaction::Failed() const {
    return transactionFailed;
}

void Transaction::Fail() {
    if (!done_) transactionFailed = true;
}

bool Transaction::Commit() {
    return Finish(true);
}

bool Transaction::Finish(bool commit) {
    if (done_) return false;
    done_ = true;
    if (!commit) transactionFailed = true;
    if (--transactionDepth > 0) return !transactionFailed;
    bool stored = false;
    if (!transactionFailed && db) {
        try {
            Echo(QStringLiteral("COMMIT"));
            db->Commit();
            stored = true;
        } catch (const DatabaseError& e) {
            ++transactionDepth;  // the conflict and its box belong to the unit that is ending
            if (!TakeConflict(e)) {
                ReadyCursor();
                if (IsLost(e))
                    ShowLostInUnit(true);
                else
                    ShowError(e, QStringLiteral("COMMIT"));
            }
            --transactionDepth;
        }
    }
    if (!stored && db) db->Rollback();
    try {
        if (db && db->IsConnected()) db->Run(QStringLiteral("SET autocommit=1"));
    } catch (const DatabaseError&) {
        // A lost connection comes back with the server's default, which is on.
    }
    transactionFailed = false;
    raisedRows.clear();
    lastConflict = std::exchange(transactionConflict, false);
    lastLost = std::exchange(transactionLost, false) || (!stored && !(db && db->IsConnected()));
    // Taken before running: the work may open units of its own.
    std::vector<std::function<void()>> work, told;
    work.swap(afterCommit);
    told.swap(afterUnit);
    QList<qint64> drops;
    drops.swap(qualityDrops);
    const bool all = std::exchange(dropAllQuality, false);
    if ((stored && !work.empty()) || !told.empty()) {
        // The unit waits on no one any more: a box its doors or its work show comes with the normal pointer, also
        // while RunUnit's pointer spans its runs. A unit the work opens shows the pointer as any unit does.
        const int held = std::exchange(waitDepth, 0);
        if (held > 0 && Hooks().waiting) Hooks().waiting(false);
        if (!told.empty()) ReadyCursor();
        for (const std::function<void()>& t : told) t();
        if (stored)
            for (const std::function<void()>& w : work) w();
        waitDepth = held;
        if (held > 0 && Hooks().waiting) Hooks().waiting(true);
    }
    // Whatever becomes of the drops, what the unit stored stays stored and is reported so.
    RunQualityDrops(drops, all);
    WaitOff();
    return stored;
}

QString ConflictMessage(const QString& what) {
    return what + QStringLiteral(
                      " could not be stored, as another user was changing the same records at the same "
                      "moment. Nothing has been lost: please try again.");
}

bool LastUnitConflicted() {
    return lastConflict;
}

bool ConnectionLost() {
    return lastLost || !db || !db->IsConnected();
}

QString WaitingForOthersText() {
    return QStringLiteral("Waiting for another user's change to end…");
}

namespace {

// The session's wait on a row lock, for a job's step and back; a lost connection comes back with the one set at
// connect. Nothing of it is news for the user.
void SetLockWait(int seconds) {
    try {
        if (db && db->IsConnected()) db->Run(QStringLiteral("SET SESSION innodb_lock_wait_timeout=%1").arg(seconds));
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Lock wait not set: ") + e.message);
    }
}

}  // namespace

bool RunUnit(const QString& what, UnitLength length, const std::function<bool()>& work, std::source_location where) {
    if (transactionDepth > 0) {
        Transaction unit(what, where);
        if (unit.Failed() || !work()) {
            unit.Fail();
            return false;
        }
        return unit.Commit();
    }
    // A job's step holds many rows and may wait behind another job's step, not only behind a save's moment.
    const bool job = length == UnitLength::Job;
    if (job) SetLockWait(kJobLockWaitSeconds);
    const WaitShown waiting;
    bool statusShown = false;
    const auto endStatus = [&] {
        if (std::exchange(statusShown, false) && Hooks().waitingStatus) Hooks().waitingStatus(QString());
    };
    for (int run = 1;; ++run) {
        bool stored = false;
        unitRunAgain = true;
        {
            Transaction unit(what, where);
            stored = !unit.Failed() && work();
            if (!stored) unit.Fail();
            stored = stored && unit.Commit();
        }
        unitRunAgain = false;
        if (stored || !lastConflict || run == kUnitRuns) {
            endStatus();
            if (job) SetLockWait(kLockWaitSeconds);
        }
        if (stored) return true;
        if (!lastConflict) return false;
        if (run == kUnitRuns) {
            ReadyCursor();
            Util5::MessageBox(Util5::Icon::Stop, ConflictMessage(what));
            return false;
        }
        if (!statusShown && Hooks().waitingStatus) Hooks().waitingStatus(WaitingForOthersText());
        statusShown = true;
        // The other unit usually ends within moments; a longer wait each time gives a busy one room. The pauses are
        // short beside the lock waits (under a second in all), as the window's thread waits through them.
        QThread::msleep(unsigned(100 * run));
    }
}

void AfterUnit(std::function<void()> tell) {
    if (transactionDepth > 0)
        afterUnit.push_back(std::move(tell));
    else
        tell();
}

void AfterCommit(std::function<void()> work) {
    if (heldApart)
        heldApart->push_back(std::move(work));
    else if (transactionDepth > 0)
        afterCommit.push_back(std::move(work));
    else
        work();
}

HeldApart::HeldApart() : outer_(std::exchange(heldApart, &held_)) {}

HeldApart::~HeldApart() {
    heldApart = outer_;
    Hold(std::move(held_));
}

HeldWork HeldApart::Take() {
    return std::exchange(held_, {});
}

void Hold(HeldWork work) {
    for (std::function<void()>& w : work) AfterCommit(std::move(w));
}

bool DropEventQuality(const QList<qint64>& eventIDs) {
    QList<qint64> ids;
    ids.reserve(eventIDs.size());
    for (qint64 id : eventIDs)
        if (id > 0) ids.append(id);
    if (ids.isEmpty()) return true;
    if (transactionDepth > 0) {
        if (!dropAllQuality) qualityDrops += ids;
        return true;
    }
    RunQualityDrops(ids, false);
    return true;
}

bool DropEventQuality(qint64 eventID) {
    return DropEventQuality(QList<qint64>{eventID});
}

bool DropEventQualityOf(const QString& sql, const QVariantList& values) {
    RowSet rs;
    if (!DBSelect(rs, sql, values)) return false;
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids.append(rs.IntegerValue(QStringLiteral("EventID")));
    return DropEventQuality(ids);
}

bool LockGuard(const QString& name) {
    // A row another user made and has not stored yet is waited for; two made at once are both taken, in one order.
    for (int pass = 0; pass < 2; ++pass) {
        RowSet rs;
        if (!DBSelect(rs, QStringLiteral("SELECT ID FROM db WHERE ParamName=? ORDER BY ID FOR UPDATE"), {name}))
            return false;
        if (!rs.AtEnd()) return true;
        rs.Close();
        if (pass == 0 && !DBExecute(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES (?, '')"), {name}))
            return false;
    }
    return true;
}

bool DropAllEventQuality() {
    if (transactionDepth > 0) {
        dropAllQuality = true;
        qualityDrops.clear();
        return true;
    }
    RunQualityDrops({}, true);
    return true;
}

bool ResetAllEventQuality() {
    // The cache is in no unit (see above), so that none of its statements waits on a unit's row lock.
    const Guards::Excepted cache(Guards::Kind::ChangeOutsideUnit, "quality-cache");
    if (!DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID>0"))) return false;
    // Whatever was still to be dropped is gone with the rest.
    pendingAll = false;
    pendingDrops.clear();
    return true;
}

QString EscapeQuotes(const QString& text) {
    QString s = text;
    return s.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString QuoteString(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

namespace {

// Empty, or only the letters A to Z and a to z and the digits: written bare.
bool PlainCSV(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!plain) return false;
    }
    return true;
}

}  // namespace

QString QuoteStringCSV(const QString& text) {
    if (PlainCSV(text)) return text;
    QString s = text;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void AppendQuotedCSV(QString& out, QStringView text) {
    if (PlainCSV(text)) {
        out += text;
        return;
    }
    out += QLatin1Char('"');
    qsizetype from = 0;
    for (qsizetype quote = text.indexOf(QLatin1Char('"')); quote >= 0; quote = text.indexOf(QLatin1Char('"'), from)) {
        out += text.sliced(from, quote + 1 - from);
        out += QLatin1Char('"');
        from = quote + 1;
    }
    out += text.sliced(from);
    out += QLatin1Char('"');
}

}  // namespace Data
