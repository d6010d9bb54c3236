// Regrouping the whole schedule: every unlocked group is dissolved and the free events are grouped afresh by
// activity, event type and bunk match with the first event of each new group.
//
// The run reads the groups, the events that will be free (ungrouped, or in an unlocked group) and their bunks once,
// and matches them in memory in slices on the main thread, so the window that started it keeps drawing its
// progress. It then writes as one unit only what changes: a group found again with the same members keeps its row,
// the other groups get new rows and their members' GroupID, events whose group goes are freed, and the group rows
// left unused are removed, a few statements for the whole schedule; a run that fails stores none of it. Only GroupID
// and egroup rows are written. What others do meanwhile stands: an event grouped or locked by anyone while the run
// matched keeps that group, and a group made meanwhile is not the run's to dissolve.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "options/Globals_Login.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace Events {

namespace {

constexpr qint64 kMinMatch = 75;
// How long one slice may hold the main thread.
constexpr qint64 kSliceMilliseconds = 40;
// Members whose new GroupID one statement writes (three bound values each).
constexpr qsizetype kMembersPerUpdateJoin = 2000;

using End = AutoGroupOutcome::End;

struct FreeEvent {
    qint64 EventID = 0;
    qint64 GroupID = 0;     // its group as read: 0, or an unlocked group
    QVector<qint64> Bunks;  // distinct, ascending
    bool Placed = false;    // its activity-location and location exist, so it takes part
    bool Taken = false;
};

struct Run {
    bool Running = false;
    bool Read = false;       // the season is read; matching goes on
    bool Busy = false;       // a step is running (it may wait in a box)
    bool StopAsked = false;  // the user stopped it from inside a step's box
    qint64 Generation = 0;   // the run a pending slice belongs to
    QString DBID;            // the schedule the run works on; another one opened meanwhile ends it
    qint64 Logouts = 0;      // the login the run works under; a logout meanwhile ends it
    std::function<void(const AutoGroupOutcome&)> Ended;
    QList<qint64> Standing;  // every group row as read: the ones the run may delete when left unused
    QList<qint64> Unlocked;  // of those, the unlocked ones: the ones the run dissolves
    QVector<FreeEvent> Free;
    // The free events of one activity and event type, by index into Free, in EventID order.
    QHash<QPair<qint64, qint64>, QVector<int>> Kinds;
    QVector<QPair<qint64, qint64>> KindOf;
    int Next = 0;
    // The groups, members in the order they joined, written once matching has ended.
    QList<QList<qint64>> Groups;
    // What the write stored: the new groups that took a member, and the members they took. A member grouped or
    // locked by another user meanwhile keeps its group, so these may be fewer than planned.
    qsizetype StoredGroups = 0;
    qsizetype StoredMembers = 0;
};

Run run;
bool lastSucceeded = false;
qint64 generations = 0;

void Finish(End end) {
    if (run.Running) --Data::Session.ActiveThreadCount;
    AutoGroupOutcome outcome;
    outcome.end = end;
    if (end == End::Stored) {
        outcome.groups = run.StoredGroups;
        outcome.grouped = run.StoredMembers;
    }
    const std::function<void(const AutoGroupOutcome&)> ended = std::move(run.Ended);
    run = Run{};
    lastSucceeded = end == End::Stored;
    Data::Session.ProgressBarValue = -1;
    if (ended) ended(outcome);
}

// The run writes with the rights of the login and the schedule it began with; once either is gone, or the user
// stopped it, it ends.
std::optional<End> Interrupted() {
    if (run.StopAsked) return End::Stopped;
    if (Globals::LogoutCount() != run.Logouts) return End::LoggedOut;
    if (Data::DBID != run.DBID) return End::OtherSchedule;
    return std::nullopt;
}

// The groups as they stand, then the free events with what the match needs. The run dissolves only when it
// writes, so it reads as free what the dissolving frees: events without a group and the members of unlocked groups
// (an event whose GroupID names no group row is not free). A group made after this read is another user's.
bool Prepare() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GroupID, Locked FROM egroup ORDER BY GroupID"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("GroupID"));
        run.Standing << id;
        if (rs.IntegerValue(QStringLiteral("Locked")) == 0) run.Unlocked << id;
    }
    if (!Data::DBSelect(rs, QStringLiteral("SELECT event.EventID, event.GroupID, event.ActID, event.ETypeID, "
                                           "loc.LocID FROM ((event LEFT JOIN egroup ON event.GroupID = "
                                           "egroup.GroupID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) "
                                           "LEFT JOIN loc ON actloc.LocID = loc.LocID WHERE (event.GroupID=0 OR "
                                           "egroup.Locked=0) ORDER BY event.EventID")))
        return false;
    QHash<qint64, int> index;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        FreeEvent f;
        f.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        f.GroupID = rs.IntegerValue(QStringLiteral("GroupID"));
        f.Placed = !rs.IsNull(QStringLiteral("LocID"));
        const QPair<qint64, qint64> kind(rs.IntegerValue(QStringLiteral("ActID")),
                                         rs.IntegerValue(QStringLiteral("ETypeID")));
        index.insert(f.EventID, int(run.Free.size()));
        if (f.Placed) run.Kinds[kind] << int(run.Free.size());
        run.KindOf << kind;
        run.Free << f;
    }
    // The bunks of the events just read: every bunk ticket, kept only for a free event, as joining the events and
    // their groups again to pick the same rows costs the server more than the rows left out cost to send.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, BunkID FROM btkt"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const auto at = index.constFind(rs.IntegerValue(QStringLiteral("EventID")));
        if (at != index.cend()) run.Free[*at].Bunks << rs.IntegerValue(QStringLiteral("BunkID"));
    }
    for (FreeEvent& f : run.Free) {
        std::sort(f.Bunks.begin(), f.Bunks.end());
        f.Bunks.erase(std::unique(f.Bunks.begin(), f.Bunks.end()), f.Bunks.end());
    }
    return true;
}

// The run's writes as one unit, only where a GroupID changes: a group found again with the very members it had keeps
// its row and writes nothing; the other groups' rows are made in one go and their members set; a member of an
// unlocked group read at the start that is left without a group is freed; the group rows read at the start that
// nobody uses any more, and new ones left empty, are deleted. A member takes its new group, or is freed, only while
// it stands as read (ungrouped, or still in its unlocked group), so one grouped or locked meanwhile keeps its group.
bool WriteGroupsStep();

bool WriteGroups() {
    return Data::RunUnit(QStringLiteral("The event groups"), Data::UnitLength::Job, [] { return WriteGroupsStep(); });
}

// One member's change: its new group (0 frees it, or the index into the new rows plus one) and its group as read.
struct MemberWrite {
    qint64 EventID = 0;
    qsizetype NewRow = 0;
    qint64 ReadGroup = 0;
};

// WriteGroups inside its unit. The events it writes are locked first, in ascending order, as every writer of events
// locks them.
bool WriteGroupsStep() {
    QHash<qint64, qint64> readGroup;
    QHash<qint64, qsizetype> readMembers;  // every free event of a group read counts, placed or not
    for (const FreeEvent& f : std::as_const(run.Free)) {
        readGroup.insert(f.EventID, f.GroupID);
        if (f.GroupID != 0) ++readMembers[f.GroupID];
    }
    QList<qint64> kept;                 // groups found again unchanged: their rows stay
    QList<const QList<qint64>*> fresh;  // groups that need a row of their own
    QSet<qint64> grouped;
    for (const QList<qint64>& g : std::as_const(run.Groups)) {
        for (qint64 id : g) grouped.insert(id);
        const qint64 was = readGroup.value(g.first());
        if (was != 0 && readMembers.value(was) == g.size() &&
            std::all_of(g.cbegin(), g.cend(), [&](qint64 id) { return readGroup.value(id) == was; }))
            kept << was;
        else
            fresh << &g;
    }
    const QSet<qint64> keptSet(kept.cbegin(), kept.cend());
    QList<MemberWrite> writes;
    for (qsizetype r = 0; r < fresh.size(); ++r)
        for (qint64 id : *fresh[r]) writes.append({id, r + 1, readGroup.value(id)});
    for (const FreeEvent& f : std::as_const(run.Free))
        if (f.GroupID != 0 && !keptSet.contains(f.GroupID) && !grouped.contains(f.EventID))
            writes.append({f.EventID, 0, f.GroupID});
    std::sort(writes.begin(), writes.end(),
              [](const MemberWrite& a, const MemberWrite& b) { return a.EventID < b.EventID; });
    QList<qint64> writing;
    writing.reserve(writes.size());
    for (const MemberWrite& w : std::as_const(writes)) writing << w.EventID;
    // Spans of keys: the run may write most of the schedule's events, and a statement per thousand of them cost more
    // than the write itself.
    LockedEvents locked;
    if (!LockForTickets({writing, {}, {}, false, {}, true}, locked)) return false;
    // A unit run again counts afresh.
    run.StoredGroups = 0;
    run.StoredMembers = 0;
    QVector<qint64> groupIDs;
    if (!fresh.isEmpty() &&
        (!Data::AllocItems(RecordCode::EventGroup, {}, QList<QVariantList>(fresh.size()), groupIDs) ||
         groupIDs.size() != fresh.size()))
        return false;
    // Each chunk's rows stand in a derived table joined by key, made by a table value constructor: a CASE of
    // thousands of branches would be evaluated branch by branch for every row, and a UNION of as many one-row selects
    // costs the server more to prepare than the rows cost to write. The casts give the bound values' columns their
    // type. A row whose GroupID would not change is not written, so it keeps its version.
    for (qsizetype from = 0; from < writes.size(); from += kMembersPerUpdateJoin) {
        const qsizetype n = qMin(kMembersPerUpdateJoin, writes.size() - from);
        QStringList rows;
        QVariantList values;
        for (qsizetype i = from; i < from + n; ++i) {
            const MemberWrite& w = writes[i];
            rows << QStringLiteral("(CAST(? AS SIGNED), CAST(? AS SIGNED), CAST(? AS SIGNED))");
            values << w.EventID << (w.NewRow == 0 ? qint64(0) : groupIDs[w.NewRow - 1]) << w.ReadGroup;
        }
        if (!Data::DBExecute(QStringLiteral("UPDATE event AS t INNER JOIN (WITH v(k, g, o) AS (VALUES ") +
                                 rows.join(QStringLiteral(", ")) +
                                 QStringLiteral(") SELECT k, g, o FROM v) AS v ON t.EventID=v.k LEFT JOIN egroup AS "
                                                "o ON t.GroupID=o.GroupID SET t.GroupID=v.g, ") +
                                 Data::NewVersion(QStringLiteral("t")) +
                                 QStringLiteral(" WHERE t.GroupID<>v.g AND (t.GroupID=0 OR (t.GroupID=v.o AND "
                                                "o.Locked=0))"),
                             values << Data::NewVersionValues()))
            return false;
    }
    // The message tells what was stored, read back in the unit: a new group whose members all went to another user's
    // group meanwhile took none, and its empty row goes with the unused old ones below.
    const QList<qint64> made(groupIDs.cbegin(), groupIDs.cend());
    if (!(made + kept).isEmpty() &&
        !Data::DBSelectIn(
            QStringLiteral("SELECT GroupID, COUNT(*) AS Members FROM event WHERE GroupID IN (%1) GROUP BY "
                           "GroupID"),
            made + kept, [](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    ++run.StoredGroups;
                    run.StoredMembers += rs.IntegerValue(QStringLiteral("Members"));
                }
            }))
        return false;
    QList<qint64> unused = made;
    for (qint64 id : std::as_const(run.Standing))
        if (!keptSet.contains(id)) unused << id;
    return Data::DBExecuteIn(QStringLiteral("DELETE FROM egroup WHERE GroupID IN (%1) AND NOT EXISTS (SELECT 1 FROM "
                                            "event WHERE event.GroupID = egroup.GroupID)"),
                             unused);
}

// One seed: gathers the free events that match it into a new group, written once matching has ended.
void GroupAround(int seed) {
    FreeEvent& s = run.Free[seed];
    if (s.Taken || !s.Placed) return;
    QVector<qint64> members;
    for (int c : std::as_const(run.Kinds[run.KindOf[seed]])) {
        FreeEvent& candidate = run.Free[c];
        // A taken event cannot join, so its match need not be asked.
        if (candidate.Taken || BunkMatch(s.Bunks, candidate.Bunks) < kMinMatch) continue;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("AutoGroupAll: Add Event ID ") + QString::number(candidate.EventID) +
                         QStringLiteral("  ") + GetEventDesc(candidate.EventID, 1, true, true));
        candidate.Taken = true;
        members << candidate.EventID;
    }
    if (members.size() >= 2) run.Groups << QList<qint64>(members.cbegin(), members.cend());
}

void Later();

// One step of the run: the read, or a slice of the matching, and the write once matching has ended.
void Step() {
    if (!run.Running || run.Busy) return;
    run.Busy = true;
    {
        const auto done = qScopeGuard([] { run.Busy = false; });
        if (const std::optional<End> end = Interrupted()) return Finish(*end);
        if (!run.Read) {
            if (!Prepare()) return Finish(End::Failed);
            run.Read = true;
        }
        QElapsedTimer clock;
        clock.start();
        const qsizetype n = run.Free.size();
        while (run.Next < n) {
            // A failed read's box runs the event loop, and a logout may come in there.
            if (const std::optional<End> end = Interrupted()) return Finish(*end);
            const int j = run.Next++;
            Data::Session.ProgressBarValue = n > 1 ? qint64(double(j) * 100.0 / double(n - 1)) : 0;
            GroupAround(j);
            if (clock.elapsed() >= kSliceMilliseconds && run.Next < n) return Later();
        }
        // Matching may have waited on a box: a logout or another schedule meanwhile writes nothing.
        if (const std::optional<End> end = Interrupted()) return Finish(*end);
        if (!WriteGroups()) return Finish(End::Failed);
    }
    Finish(End::Stored);
}

// The next step after the events waiting now; a step left over from a run that has ended does nothing.
void Later() {
    QTimer::singleShot(0, [generation = run.Generation] {
        if (run.Generation == generation) Step();
    });
}

}  // namespace

void AutoGroupAll(std::function<void(const AutoGroupOutcome&)> ended) {
    if (run.Running) return;
    run = Run{};
    run.Running = true;
    run.Generation = ++generations;
    ++Data::Session.ActiveThreadCount;
    run.DBID = Data::DBID;
    run.Logouts = Globals::LogoutCount();
    run.Ended = std::move(ended);
    Data::Session.ProgressBarValue = 0;
    Later();
}

bool AutoGroupAllRunning() {
    return run.Running;
}

bool AutoGroupAllSucceeded() {
    return lastSucceeded;
}

bool CompleteAutoGroupAll() {
    const qint64 generation = run.Generation;
    while (run.Running && run.Generation == generation) {
        if (run.Busy) return false;
        Step();
        Yield();
    }
    return true;
}

void StopAutoGroupAll() {
    if (!run.Running) return;
    // A step waiting in a box holds the run's state: it ends the run itself once the box has closed.
    if (run.Busy) {
        run.StopAsked = true;
        return;
    }
    Finish(End::Stopped);
}

bool SettleAutoGroupAll() {
    if (!run.Running) return true;
    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Caution, QStringLiteral("Auto-Group all Events is still running."),
        QStringLiteral("Wait lets it end and store the new groups first. Stop ends it now and stores nothing: the "
                       "groups stay as they are."),
        QStringLiteral("Wait"), QStringLiteral("Stop"), QStringLiteral("Cancel"), Util5::Button::First);
    if (answer == Util5::Button::First) return CompleteAutoGroupAll();
    if (answer != Util5::Button::Second) return false;
    StopAutoGroupAll();
    return true;
}

}  // namespace Events
