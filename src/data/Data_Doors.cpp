// The doors every statement passes: the select door, the execute door and a row's save, and what they do when a
// statement fails (the user's box, the unit failed, a conflict taken for RunUnit).
#include "data/Data_Doors.h"
#include "data/Data_AfterUnit.h"
#include "data/Data_ChangeRules.h"
#include "data/Data_Connection.h"
#include "data/Data_Fit.h"
#include "data/Data_HeldRefusals.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Statements.h"
#include "data/Data_Transaction.h"
#include "data/Data_UnitState.h"
#include "data/RecordCodes.h"
#include "platform/Guards.h"
#include "util/Debug.h"
#include "util/Util5.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <optional>
#include <utility>

namespace Data {

namespace Internal {

namespace {

constexpr int kFunctionMissing = 1305;
// Another user's unit on the same rows: picked as the deadlock's victim, or waited too long for a row lock.
constexpr int kDeadlock = 1213;
constexpr int kLockWaitTimeout = 1205;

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
    if (Unit().Open()) return;
    db->Commit();
}

// A read may always be run again; a change only when it cannot have reached the server, or it could be
// stored twice. Whether a statement reads is taken from its first word.
bool IsRead(const QString& sql) {
    static const QRegularExpression read(QStringLiteral("^[\\s(]*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

}  // namespace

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
void WaitOn() {
    if (State().waitDepth++ == 0 && Hooks().waiting) Hooks().waiting(true);
}

void WaitOff() {
    if (--State().waitDepth == 0 && Hooks().waiting) Hooks().waiting(false);
}

void Echo(const QString& sql) {
    if (Session.ShowDebugSQL) Debug::Print(QStringLiteral("Sql: ") + sql);
}

// A door's box: after the unit when one is open.
void Tell(const QString& message, const QString& explanation) {
    // A refusal the loop tells itself; a lost connection ends the loop and is told as it comes.
    if (HeldRefusals* held = State().heldRefusals; held && !Unit().lost) {
        ++State().tellings;  // told by the loop that holds it
        held->Hold(message, explanation);
        return;
    }
    AfterUnit([message, explanation] { Util5::MessageBox(Util5::Icon::Stop, message, explanation); });
}

bool IsLost(const DatabaseError& e) {
    return MySQL::IsConnectionLost(e.number) || e.number == MySQL::NotConnected;
}

// A connection lost inside a unit is told in the program's words: the server's text and the statement mean nothing
// to the user, who needs to know what became of the change and what to do next. Only a loss at the commit may have
// stored it.
void ShowLostInUnit(bool atCommit) {
    Unit().lost = true;
    if (State().quietDepth > 0) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Failed quietly: connection lost"));
        return;
    }
    const LostConnectionWords* lostWords = State().lostWords;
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

void ShowError(const DatabaseError& e, const QString& sql, bool changeMayHaveRun) {
    if (State().quietDepth > 0) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Failed quietly: ") + e.message);
        return;
    }
    if (changeMayHaveRun) {
        Tell(QStringLiteral("Database error ") + e.message,
             QStringLiteral("The connection to the database server was lost; this change may or may not have been "
                            "saved."));
        return;
    }
    if (Unit().Open() && IsLost(e)) {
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
    UnitState& unit = Unit();
    if (unit.Open()) unit.conflict = true;
    Rollback();
    if (!(unit.conflictRetried && unit.Open())) {
        ReadyCursor();
        Tell(ConflictMessage(QStringLiteral("This change")), QString());
    }
    return true;
}

// The connection and the doors' state are the window thread's: a worker's statement would run on the same handle
// at once, and inside whatever unit that thread has open.
bool OffThread(const std::source_location& where) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return false;
    Guards::Fault(Guards::Kind::DoorOffThread, Where(where));
    return true;
}

bool RunAsUnit(const std::function<bool()>& statement) {
    return RunUnit(QStringLiteral("This change"), statement);
}

}  // namespace Internal

using namespace Internal;

LostConnectionWords::LostConnectionWords(QString nothing, QString mayBe)
    : nothingStored(std::move(nothing)),
      mayBeStored(std::move(mayBe)),
      outer_(std::exchange(State().lostWords, this)) {}

LostConnectionWords::~LostConnectionWords() {
    State().lostWords = outer_;
}

HeldRefusals::HeldRefusals() : outer_(std::exchange(State().heldRefusals, this)) {}

HeldRefusals::~HeldRefusals() {
    State().heldRefusals = outer_;
}

void HeldRefusals::Hold(const QString& message, const QString& explanation) {
    held_ << message;
    if (!explanation.isEmpty()) held_ << explanation;
}

QuietFailures::QuietFailures() {
    ++State().quietDepth;
}

QuietFailures::~QuietFailures() {
    --State().quietDepth;
}

void SetDoorHooks(DoorHooks hooks) {
    Hooks() = std::move(hooks);
}

bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values, std::source_location where) {
    if (OffThread(where) || UnitFailed()) return false;
    const std::shared_ptr<const StatementAnalysis> analysis = StatementAt(sql, where);
    if (RefusedHidden(sql, analysis->hidden, where) || !ReadsOnly(sql, *analysis, where)) return false;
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
        } else if (e.number == kFunctionMissing && !Unit().Open()) {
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
    if (OffThread(where) || UnitFailed()) return false;
    // A structured change had its rules kept by lookup in its structure: its text is not read again.
    QualityTouch touch;
    if (!KeptByStructure(sql)) {
        const std::shared_ptr<const StatementAnalysis> analysis = StatementAt(sql, where);
        if (RefusedHidden(sql, analysis->hidden, where)) return false;
        if (RunsAlone(sql, *analysis, where)) return RunAsUnit([&] { return DBExecute(sql, values, where); });
        if (!CheckVersion(sql, *analysis, where)) return false;
        CheckDelete(sql, *analysis, where);
        NoteTemporaryTable(sql);
        if (analysis->change || !analysis->removedTables.isEmpty()) touch = QualityBefore(sql, values, *analysis);
    }
    // Kept whatever becomes of the statement: a change that may have run touches what it reached.
    struct Kept {
        QualityTouch& touch;
        ~Kept() { QualityAfter(std::move(touch)); }
    } kept{touch};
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
    if (OffThread(where) || UnitFailed()) return false;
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
    if (!Unit().Open() && !Guards::IsExcepted(Guards::Kind::ChangeOutsideUnit, RowScope(rs)) && rs.IsEditing() &&
        !rs.ChangedColumns().isEmpty()) {
        Guards::Fault(Guards::Kind::ChangeOutsideUnit, QStringLiteral("the save of a row - ") + Where(where),
                      RowScope(rs));
        return RunAsUnit([&] { return DBSaveRecord(rs, where); });
    }
    const WaitShown waiting;
    QualityTouch touch;
    struct Kept {
        QualityTouch& touch;
        ~Kept() { QualityAfter(std::move(touch)); }
    } kept{touch};
    try {
        Update update = SaveOf(rs, rs.BuildUpdate());
        if (!update.Assignments().isEmpty() &&
            RefusedHandVersion(rs, update, Render(update, VersionStamp()).first().sql, where))
            return false;
        const VersionStamp stamp = update.Assignments().isEmpty() ? VersionStamp() : TakeVersion(update);
        touch = QualityBefore(update);
        for (const Rendered& r : Render(update, stamp)) {
            Run(r.sql, r.values);
            // A version set by hand is written only onto the version the row was read at: no row reached means
            // another user saved it since.
            if (update.Rows().atVersion && db->AffectedRows() == 0) {
                ReadyCursor();
                Tell(QStringLiteral("Unable to save record"),
                     QStringLiteral("Another user saved this record since it was read. Nothing of this change was "
                                    "stored."));
                Rollback();
                return false;
            }
        }
        Commit();
        rs.EndEdit();
        ShowVersion(rs, update, stamp);
        return true;
    } catch (const DatabaseError& e) {
        if (TakeConflict(e)) return false;
        ReadyCursor();
        if (Unit().Open() && IsLost(e))
            ShowLostInUnit(false);
        else
            Tell(QStringLiteral("Unable to save record"), e.message);
        Rollback();
        return false;
    }
}

bool DBExecuteAll(const QStringList& statements, std::source_location where) {
    for (const QString& sql : statements)
        if (!DBExecute(sql, {}, where)) return false;
    return true;
}

}  // namespace Data
