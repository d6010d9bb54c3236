// The unit of work: its scopes, its commit and what waits for it (after-commit work, the user's boxes, the quality
// cache's drops), and RunUnit, which runs a unit again when it met another user's.
#include "data/Data_AfterUnit.h"
#include "data/Data_Batch.h"
#include "data/Data_Connection.h"
#include "data/Data_ConnectionLost.h"
#include "data/Data_HeldRefusals.h"
#include "data/Data_Session.h"
#include "data/Data_UnitState.h"
#include "platform/TurnGuard.h"
#include "util/Debug.h"
#include "util/Util5.h"

#include <QThread>

#include <utility>

namespace Data {

namespace Internal {

DoorState& State() {
    static DoorState state;
    return state;
}

void FailTransaction() {
    UnitState& unit = Unit();
    if (unit.Open()) unit.failed = true;
}

// Inside a unit that has failed nothing more is sent: none of it will be stored, and a lost connection would
// only bring one box per statement.
bool UnitFailed() {
    const UnitState& unit = Unit();
    return unit.Open() && unit.failed;
}

}  // namespace Internal

using namespace Internal;

namespace {

TurnGuard::OpenUnit OpenUnitNow() {
    const UnitState& unit = Unit();
    if (!unit.Open()) return {};
    return {unit.serial, (unit.what.isEmpty() ? QString() : QLatin1Char('"') + unit.what + QStringLiteral("\" ")) +
                             QStringLiteral("begun at ") + TurnGuard::Place(unit.where)};
}

}  // namespace

Transaction::Transaction(std::source_location where) : Transaction(QString(), where) {}

Transaction::Transaction(const QString& what, std::source_location where) {
    UnitState& unit = Unit();
    if (unit.Open()) {
        ++unit.depth;
        return;
    }
    TurnGuard::SetProbe(OpenUnitNow);
    ++unit.serial;
    TurnGuard::UnitBegun();
    unit.what = what;
    unit.where = where;
    unit.failed = false;
    unit.conflict = false;
    unit.lost = false;
    WaitOn();  // off when the unit has ended
    // Off for the unit's length, so that after a failed statement's rollback nothing later stores itself alone.
    // Nothing is in the unit yet: a lost connection may still be reconnected here.
    const bool begun = DBExecute(QStringLiteral("SET autocommit=0"));
    ++unit.depth;
    if (!begun) unit.failed = true;
}

Transaction::~Transaction() {
    if (!done_) Finish(false);
}

void NoteNewVersion(const QString& table, qint64 key) {
    UnitState& unit = Unit();
    if (unit.Open()) unit.raisedRows.insert(RowName(table, key));
}

bool InTransaction() {
    return Unit().Open();
}

bool Transaction::Failed() const {
    return Unit().failed;
}

void Transaction::Fail() {
    if (!done_) Unit().failed = true;
}

bool Transaction::Commit() {
    return Finish(true);
}

bool Transaction::Finish(bool commit) {
    if (done_) return false;
    done_ = true;
    DoorState& state = State();
    UnitState& unit = state.unit;
    if (!commit) unit.failed = true;
    if (--unit.depth > 0) return !unit.failed;
    bool stored = false;
    if (!unit.failed && db) {
        try {
            Echo(QStringLiteral("COMMIT"));
            db->Commit();
            stored = true;
        } catch (const DatabaseError& e) {
            ++unit.depth;  // the conflict and its box belong to the unit that is ending
            if (!TakeConflict(e)) {
                ReadyCursor();
                if (IsLost(e))
                    ShowLostInUnit(true);
                else
                    ShowError(e, QStringLiteral("COMMIT"));
            }
            --unit.depth;
        }
    }
    if (!stored && db) db->Rollback();
    try {
        if (db && db->IsConnected()) db->Run(QStringLiteral("SET autocommit=1"));
    } catch (const DatabaseError&) {
        // A lost connection comes back with the server's default, which is on.
    }
    unit.failed = false;
    unit.raisedRows.clear();
    state.lastConflict = std::exchange(unit.conflict, false);
    state.lastLost = std::exchange(unit.lost, false) || (!stored && !(db && db->IsConnected()));
    // Taken before running: the work may open units of its own.
    std::vector<std::function<void()>> work, told;
    work.swap(unit.afterCommit);
    told.swap(unit.afterUnit);
    QList<qint64> drops;
    drops.swap(unit.qualityDrops);
    QList<QualityFind> finds;
    finds.swap(unit.qualityFinds);
    const bool all = std::exchange(unit.dropAllQuality, false);
    if ((stored && !work.empty()) || !told.empty()) {
        // The unit waits on no one any more: a box its doors or its work show comes with the normal pointer, also
        // while RunUnit's pointer spans its runs. A unit the work opens shows the pointer as any unit does.
        const int held = std::exchange(state.waitDepth, 0);
        if (held > 0 && Hooks().waiting) Hooks().waiting(false);
        if (!told.empty()) ReadyCursor();
        for (const std::function<void()>& t : told) t();
        if (stored)
            for (const std::function<void()>& w : work) w();
        state.waitDepth = held;
        if (held > 0 && Hooks().waiting) Hooks().waiting(true);
    }
    // Whatever becomes of the drops, what the unit stored stays stored and is reported so.
    RunQualityDrops(drops, all, finds);
    WaitOff();
    return stored;
}

QString ConflictMessage(const QString& what) {
    return what + QStringLiteral(
                      " could not be stored, as another user was changing the same records at the same "
                      "moment. Nothing has been lost: please try again.");
}

bool LastUnitConflicted() {
    return State().lastConflict;
}

bool ConnectionLost() {
    return State().lastLost || !db || !db->IsConnected();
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

// How one run of the outermost unit ended.
enum class RunEnd { Stored, Failed, Conflicted };

// One run of work in the outermost unit.
RunEnd RunOnce(const QString& what, const std::function<bool()>& work, std::source_location where) {
    bool stored = false;
    {
        Transaction unit(what, where);
        stored = !unit.Failed() && work();
        if (!stored) unit.Fail();
        stored = stored && unit.Commit();
    }
    if (stored) return RunEnd::Stored;
    return State().lastConflict ? RunEnd::Conflicted : RunEnd::Failed;
}

// The retry of a conflict, around the outermost unit: while a run is on, a deadlock or lock timeout a door meets
// fails the run without a word (the doors leave it to the retry), and the run is made again after a pause, up to
// kUnitRuns runs. Between runs the status line says that the program waits for another user's change; it is cleared
// once the runs are over. The end of the last run.
RunEnd RetryConflicts(const std::function<RunEnd()>& run) {
    bool statusShown = false;
    for (int n = 1;; ++n) {
        Unit().conflictRetried = true;
        const RunEnd end = run();
        Unit().conflictRetried = false;
        if (end != RunEnd::Conflicted || n == kUnitRuns) {
            if (statusShown && Hooks().waitingStatus) Hooks().waitingStatus(QString());
            return end;
        }
        if (!statusShown && Hooks().waitingStatus) Hooks().waitingStatus(WaitingForOthersText());
        statusShown = true;
        // The other unit usually ends within moments; a longer wait each time gives a busy one room. The pauses are
        // short beside the lock waits (under a second in all), as the window's thread waits through them.
        QThread::msleep(unsigned(100 * n));
    }
}

}  // namespace

bool RunUnit(const QString& what, UnitLength length, const std::function<bool()>& work, std::source_location where) {
    // A worker's unit would be part of the one the window's thread has open.
    if (OffThread(where)) return false;
    if (Unit().Open()) {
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
    const RunEnd end = RetryConflicts([&] { return RunOnce(what, work, where); });
    if (job) SetLockWait(kLockWaitSeconds);
    if (end == RunEnd::Conflicted) {
        ++State().tellings;
        if (HeldRefusals* held = State().heldRefusals) {
            held->Hold(ConflictMessage(what), QString());
        } else {
            ReadyCursor();
            Util5::MessageBox(Util5::Icon::Stop, ConflictMessage(what));
        }
    }
    return end == RunEnd::Stored;
}

void AfterUnit(std::function<void()> tell) {
    ++State().tellings;
    UnitState& unit = Unit();
    if (unit.Open())
        unit.afterUnit.push_back(std::move(tell));
    else
        tell();
}

void AfterCommit(std::function<void()> work) {
    UnitState& unit = Unit();
    if (unit.heldApart)
        unit.heldApart->push_back(std::move(work));
    else if (unit.Open())
        unit.afterCommit.push_back(std::move(work));
    else
        work();
}

HeldApart::HeldApart() : outer_(std::exchange(Unit().heldApart, &held_)) {}

HeldApart::~HeldApart() {
    Unit().heldApart = outer_;
    Hold(std::move(held_));
}

HeldWork HeldApart::Take() {
    return std::exchange(held_, {});
}

void Hold(HeldWork work) {
    for (std::function<void()>& w : work) AfterCommit(std::move(w));
}

quint64 UnitTellings() {
    const UnitState& unit = Unit();
    // A conflict in an open unit is told by the RunUnit that runs it again, or by its sentence once the runs are over.
    return State().tellings + (unit.Open() && unit.conflict ? 1 : 0);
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

}  // namespace Data
