// One unit of work on the connection: the changes the doors make while it is open are stored together or not at
// all. Part of the Data module.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <source_location>

namespace Data {

// Opened as a scope around the doors' changes. While it is open the doors commit nothing, a lost connection is not
// reconnected (the unit is gone with it) and a door that fails fails the whole unit, so a caller that carries on
// after a failed write still stores none of it. Scopes nest: an inner one joins the outer, which commits.
class Transaction {
public:
    // where (and what, a name such as RunUnit's) names the unit when a rule is broken inside it.
    explicit Transaction(std::source_location where = std::source_location::current());
    explicit Transaction(const QString& what, std::source_location where = std::source_location::current());
    // Rolls back what was not committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Stores the unit; false when nothing was stored (a door failed, the caller refused, or the commit failed —
    // the user has been told of failures). An inner scope stores nothing itself: it answers whether the unit is
    // still sound, and what it made waits for the outermost commit like everything else in the unit.
    [[nodiscard]] bool Commit();
    // The caller's own refusal: nothing of the unit is stored.
    void Fail();
    bool Failed() const;

private:
    bool Finish(bool commit);
    bool done_ = false;
};

// What a change makes besides its rows (day-log lines, record images): inside a unit it is kept until the outermost
// unit has committed and then run in the order given, or forgotten when the unit rolls back, so no line ever names
// a change that was not stored. Outside a unit it runs at once.
void AfterCommit(std::function<void()> work);

// A unit of work that may meet another user's unit on the same rows: work runs inside a unit of its own (or joins
// the caller's), and when the server picked the unit as a deadlock victim or it waited too long for a lock, the
// whole unit is rolled back, its lines and images dropped, and run again after a short pause (the server's own
// advice), a few times. work must start from what it had before it first ran each time (nothing it keeps from an
// earlier run may stand). Only when every run met such a conflict is the user told, in one sentence: what (for
// example "The event's changes") was not stored, that nothing was lost and to try again; never the server's text.
// Inside a caller's unit nothing is run again here: the caller's unit is the one that would have to be.
// The wait pointer is on from the first run to the last, and between runs the status line says that the program
// waits for another user's change. A job's step (length Job) waits longer on a lock than a user's save.
// True when the unit was stored.
enum class UnitLength { Save, Job };
[[nodiscard]] bool RunUnit(const QString& what, UnitLength length, const std::function<bool()>& work,
                           std::source_location where = std::source_location::current());
[[nodiscard]] inline bool RunUnit(const QString& what, const std::function<bool()>& work,
                                  std::source_location where = std::source_location::current()) {
    return RunUnit(what, UnitLength::Save, work, where);
}
// What the user still has when the connection is lost inside a unit, told after the sentence that says whether the
// change was stored: by default the edits of the window the save came from. A job that starts from something else
// (an import's file) says its own while one of these lives; they nest, the innermost speaks.
class LostConnectionWords {
public:
    // nothingStored: the connection went before the commit; mayBeStored: the reply to the commit was lost.
    LostConnectionWords(QString nothingStored, QString mayBeStored);
    ~LostConnectionWords();
    LostConnectionWords(const LostConnectionWords&) = delete;
    LostConnectionWords& operator=(const LostConnectionWords&) = delete;

    const QString nothingStored;
    const QString mayBeStored;

private:
    const LostConnectionWords* outer_;
};

// How many times RunUnit runs a unit at most, and whether the last unit that ended met a deadlock or a lock
// timeout.
inline constexpr int kUnitRuns = 4;
bool LastUnitConflicted();
// How long one statement of the program's own sessions waits on another user's row lock (set at connect), and the
// longer wait of a job's step. A save waits at most kUnitRuns times the first (with the short pauses between runs,
// under 15 s) before its user hears that it was not stored.
inline constexpr int kLockWaitSeconds = 3;
inline constexpr int kJobLockWaitSeconds = 15;
// The status line while a unit waits to be run again.
QString WaitingForOthersText();
// The sentence a conflict that RunUnit could not get past gives the user.
QString ConflictMessage(const QString& what);

// The rows of versioned tables the open unit has given their new version through the versioned save or a row's save:
// one unit, one version, so a later row's save of such a row in the same unit keeps the version it took and the
// editor that saved it still holds the stored one. Nothing is noted outside a unit.
void NoteNewVersion(const QString& table, qint64 key);

// A guard for what must be unique across rows no index keeps unique (a name, an outside number): the db table's
// row of that name, made when there is none, held FOR UPDATE to the end of the caller's unit. A second writer of
// the guard waits, and then reads what the first one stored. False when a statement failed.
bool LockGuard(const QString& name);

// The event quality cache holds values the server computed from stored rows, and it is not part of any unit. The
// doors keep it: every change they send of what the quality reads registers the drop of the events it touches (by
// their keys, found from the change's own key and rows), run once the outermost unit has ended (committed or rolled
// back, as a value computed inside the unit may already stand in it), never by a statement inside the unit, so that
// no cache statement waits on a row lock that a unit holds. Outside a unit the drop runs at once. A drop never fails
// the change it follows, which is stored by then: one that cannot run (the connection lost just after the commit)
// says nothing and goes with the next drop, the next unit's end or the doors' next reconnect.
//
// Every cached value dropped now because the user asked for it (not after a change): unlike the doors' drops, a
// failure is news, shown by the execute door with its "Database error " box, and gives False. Outside a unit.
bool ResetAllEventQuality();

}  // namespace Data
