// The doors' own state and the parts they share across their files (the doors, the unit, the rules of a change, the
// quality cache, the reconnect), for the data module's files only: everything else reaches them through the doors.
#pragma once

#ifndef VELLINOR_DATA_MODULE
#error "The doors' state is the data module's own: use the doors of data/Data_Doors.h"
#endif

#include "data/Data_Doors.h"
#include "data/Data_HeldApart.h"
#include "data/Data_HeldRefusals.h"
#include "data/Data_Statements.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <source_location>
#include <vector>

namespace Data {
class Update;
class Insert;
class Delete;
}  // namespace Data

namespace Data::Internal {

using MySQL::DatabaseError;

// A read of EventID (-1: every event) that finds the events a change touched as its rows stand once the unit has
// ended.
struct QualityFind {
    QString sql;
    QVariantList values;
};

// The open unit of work. Everything here belongs to the outermost unit and is reset when it ends.
struct UnitState {
    // How many scopes share the unit (0: none is open), and whether anything in it failed or was refused, so that
    // none of it is stored.
    int depth = 0;
    bool failed = false;
    // The outermost unit's name and where it was begun, for a rule broken inside it; a serial per outermost unit.
    quint64 serial = 0;
    QString what;
    std::source_location where;
    // The unit met a deadlock or a lock timeout; the unit is a run of RunUnit's retry, which runs it again, so the
    // doors tell the user nothing of the conflict.
    bool conflict = false;
    bool conflictRetried = false;
    // The unit lost its connection.
    bool lost = false;
    // What the unit made besides its rows, and the quality cache rows it changed (dropAll: all of them).
    std::vector<std::function<void()>> afterCommit;
    std::vector<std::function<void()>> afterUnit;
    HeldWork* heldApart = nullptr;  // the innermost HeldApart open
    QList<qint64> qualityDrops;
    QList<QualityFind> qualityFinds;
    bool dropAllQuality = false;
    // The rows the unit has given their new version ("table key", the table lower-cased): one unit, one version,
    // so a row the unit writes again keeps the version it already took, and the editor that saved it holds that one.
    QSet<QString> raisedRows;

    bool Open() const { return depth > 0; }
};

// What outlives a unit: the session on the connection and how the last unit ended.
struct DoorState {
    UnitState unit;
    // The last unit that ended met a deadlock or a lock timeout; lost its connection.
    bool lastConflict = false;
    bool lastLost = false;
    // Set while a door reconnects: a lost connection met inside the reconnect fails that door instead of
    // reconnecting again.
    int reconnectDepth = 0;
    // How deep the wait pointer is held (see WaitOn).
    int waitDepth = 0;
    // How many QuietFailures live.
    int quietDepth = 0;
    // The innermost HeldRefusals (Data_HeldRefusals.h), which keeps the refusals' boxes.
    HeldRefusals* heldRefusals = nullptr;
    // How many times the user has been told something of a unit (UnitTellings).
    quint64 tellings = 0;
    // The words of the job whose unit is open, when it has its own (LostConnectionWords).
    const LostConnectionWords* lostWords = nullptr;
    // Cache rows whose drop could not run (the connection lost just after a commit): they go with the next drop,
    // the next unit's end or the doors' next reconnect, whichever comes first.
    QList<qint64> pendingDrops;
    bool pendingAll = false;
    // The temporary tables made through the doors on this connection (lower-cased): their rows are the session's
    // own, no other user's unit meets them and no editor holds them, so no rule of a change is about them.
    QSet<QString> temporaryTables;
};

// The one state of the doors.
DoorState& State();
inline UnitState& Unit() {
    return State().unit;
}

// ---- The doors (Data_Doors.cpp) ----
DoorHooks& Hooks();
void ReadyCursor();
// The wait pointer while a statement may wait on another user's unit.
void WaitOn();
void WaitOff();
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
void Echo(const QString& sql);
// A door's box: after the unit when one is open.
void Tell(const QString& message, const QString& explanation);
bool IsLost(const DatabaseError& e);
void ShowLostInUnit(bool atCommit);
void ShowError(const DatabaseError& e, const QString& sql, bool changeMayHaveRun = false);
bool TakeConflict(const DatabaseError& e);
void Rollback();
// The one statement in a unit of its own; its result is the unit's.
bool RunAsUnit(const std::function<bool()>& statement);

// ---- The unit (Data_Unit.cpp) ----
void FailTransaction();
bool UnitFailed();

// ---- The reconnect (Data_Reconnect.cpp) ----
Reconnected Reconnect();
bool MayRetry(const DatabaseError& e, bool read);
bool ChangeMayHaveRun(const DatabaseError& e, bool read, bool ran);

// ---- The quality cache (Data_QualityCache.cpp) ----
bool RunQualityDrops(QList<qint64> ids, bool all, QList<QualityFind> finds = {});
// What a change of the quality's inputs touches: the events found as its rows stood before it, and the finds of
// those it touches as they stand after it. Each door takes it before its change is sent (QualityBefore, which may
// read inside the unit) and keeps it once the change is sent (QualityAfter): by the unit to its end, or dropped at
// once outside one.
struct QualityTouch {
    QList<qint64> events;
    QList<QualityFind> finds;
    bool all = false;
};
QualityTouch QualityBefore(const Update& update);
QualityTouch QualityBefore(const Insert& insert);
QualityTouch QualityBefore(const Delete& del);
// A change sent as text: an insert of plain values is read as one; any other change of an input the quality reads
// touches every event.
QualityTouch QualityBefore(const QString& sql, const QVariantList& values, const StatementAnalysis& analysis);
void QualityAfter(QualityTouch touch);

// ---- The rules of a change (Data_ChangeRules.cpp) ----
QString RowName(const QString& table, qint64 key);
void NoteTemporaryTable(const QString& sql);
QString Where(const std::source_location& where);
// Each takes the statement's analysis (StatementAt) with its text.
bool ReadsOnly(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where);
bool RunsAlone(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where);
bool CheckVersion(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where);
void CheckDelete(const QString& sql, const StatementAnalysis& analysis, const std::source_location& where);
Guards::Scope RowScope(const RowSet& rs);
// True when sql holds what hides its change from the text the rules read (StatementAnalysis::hidden): reported,
// the unit failed and the user told; nothing of it runs.
bool RefusedHidden(const QString& sql, const QString& hidden, const std::source_location& where);
// True when a door is used from a thread other than the doors' own: reported and refused without a box (the box
// belongs to the window's thread), nothing of it sent. The doors' thread is the application's.
bool OffThread(const std::source_location& where);
// The version rules of a structured change and a row's save: data/Data_ChangeRules.h.

}  // namespace Data::Internal
