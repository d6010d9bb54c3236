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
#include "data/Data_Change.h"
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
#include "platform/MySQL.h"
#include "platform/Guards.h"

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
// Members whose new GroupID one statement writes, in one bound text of some 20 bytes each.
constexpr qsizetype kMembersPerStatement = 20000;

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
    // The free events that take part, by activity and event type, and there by bunk (those without a bunk apart):
    // indexes into Free in EventID order. A match of 75 or more needs a bunk in common, or no bunks on either
    // side, so a seed is compared only with the events of its own bunks.
    struct Kind {
        QHash<qint64, QVector<int>> byBunk;
        QVector<int> noBunk;
    };
    QHash<QPair<qint64, qint64>, Kind> Kinds;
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
// (an event whose GroupID names no group row is not free). A group made after this read is another user's. Each
// table is read on its own and matched here: joining every event to its group, activity-location and location
// cost the server more than the few rows of the small tables cost to send.
bool Prepare() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GroupID, Locked FROM egroup ORDER BY GroupID"))) return false;
    QSet<qint64> unlocked;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(0);
        run.Standing << id;
        if (rs.IntegerValue(1) == 0) {
            run.Unlocked << id;
            unlocked.insert(id);
        }
    }
    // An event takes part when its activity-location and that one's location exist.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT actloc.ActLocID FROM actloc INNER JOIN loc ON actloc.LocID = "
                                           "loc.LocID")))
        return false;
    QSet<qint64> placed;
    for (; !rs.AtEnd(); rs.MoveNext()) placed.insert(rs.IntegerValue(0));
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, GroupID, ActID, ETypeID, ActLocID FROM event ORDER BY "
                                           "EventID")))
        return false;
    QHash<qint64, int> index;
    index.reserve(rs.RowCount());
    run.Free.reserve(rs.RowCount());
    run.KindOf.reserve(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 group = rs.IntegerValue(1);
        if (group != 0 && !unlocked.contains(group)) continue;
        FreeEvent f;
        f.EventID = rs.IntegerValue(0);
        f.GroupID = group;
        f.Placed = placed.contains(rs.IntegerValue(4));
        const QPair<qint64, qint64> kind(rs.IntegerValue(2), rs.IntegerValue(3));
        index.insert(f.EventID, int(run.Free.size()));
        run.KindOf << kind;
        run.Free << f;
    }
    // The bunks of the events just read: every bunk ticket, kept only for a free event, as joining the events and
    // their groups again to pick the same rows costs the server more than the rows left out cost to send.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, BunkID FROM btkt"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const auto at = index.constFind(rs.IntegerValue(0));
        if (at != index.cend()) run.Free[*at].Bunks << rs.IntegerValue(1);
    }
    for (int i = 0; i < run.Free.size(); ++i) {
        FreeEvent& f = run.Free[i];
        std::sort(f.Bunks.begin(), f.Bunks.end());
        f.Bunks.erase(std::unique(f.Bunks.begin(), f.Bunks.end()), f.Bunks.end());
        if (!f.Placed) continue;
        Run::Kind& kind = run.Kinds[run.KindOf[i]];
        if (f.Bunks.isEmpty()) kind.noBunk << i;
        for (qint64 bunk : std::as_const(f.Bunks)) kind.byBunk[bunk] << i;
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
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    QHash<qint64, qint64> readGroup;
    readGroup.reserve(run.Free.size());
    QHash<qint64, qsizetype> readMembers;  // every free event of a group read counts, placed or not
    for (const FreeEvent& f : std::as_const(run.Free)) {
        readGroup.insert(f.EventID, f.GroupID);
        if (f.GroupID != 0) ++readMembers[f.GroupID];
    }
    QList<qint64> kept;                 // groups found again unchanged: their rows stay
    QList<const QList<qint64>*> fresh;  // groups that need a row of their own
    QSet<qint64> grouped;
    grouped.reserve(run.Free.size());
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
    writes.reserve(run.Free.size());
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
    // A chunk's members travel as one bound text, a JSON array of [event, new group] or [event, new group, group
    // as read] read back as a table by JSON_TABLE and joined by key: thousands of placeholders, or a derived table
    // of as many rows, cost the server more to prepare than the rows cost to write. Members read without a group
    // need no look at a group row, so they go in statements of their own. A row whose GroupID would not change is not
    // written, so it keeps its version.
    qsizetype written = 0;
    for (const bool fromGroup : {false, true}) {
        QList<const MemberWrite*> part;
        for (const MemberWrite& w : std::as_const(writes))
            if ((w.ReadGroup != 0) == fromGroup) part << &w;
        for (qsizetype from = 0; from < part.size(); from += kMembersPerStatement) {
            const qsizetype n = qMin(kMembersPerStatement, part.size() - from);
            QString list;
            list.reserve(n * 24 + 2);
            list += QLatin1Char('[');
            for (qsizetype i = from; i < from + n; ++i) {
                const MemberWrite& w = *part[i];
                if (i > from) list += QLatin1Char(',');
                list += QLatin1Char('[') + QString::number(w.EventID) + QLatin1Char(',') +
                        QString::number(w.NewRow == 0 ? qint64(0) : groupIDs[w.NewRow - 1]);
                if (fromGroup) list += QLatin1Char(',') + QString::number(w.ReadGroup);
                list += QLatin1Char(']');
            }
            list += QLatin1Char(']');
            Data::Update update(QStringLiteral("event"), QStringLiteral("t"));
            update.SetExpression(QStringLiteral("GroupID"), QStringLiteral("v.g"));
            if (fromGroup)
                update
                    .Join(QStringLiteral("INNER JOIN JSON_TABLE(?, '$[*]' COLUMNS(k INT UNSIGNED PATH '$[0]', g INT "
                                         "UNSIGNED PATH '$[1]', o INT UNSIGNED PATH '$[2]')) AS v ON t.EventID=v.k "
                                         "INNER JOIN egroup AS o ON o.GroupID=v.o"),
                          {list})
                    .Where(QStringLiteral("t.GroupID=v.o AND o.Locked=0 AND t.GroupID<>v.g"));
            else
                update
                    .Join(QStringLiteral("INNER JOIN JSON_TABLE(?, '$[*]' COLUMNS(k INT UNSIGNED PATH '$[0]', g INT "
                                         "UNSIGNED PATH '$[1]')) AS v ON t.EventID=v.k"),
                          {list})
                    .Where(QStringLiteral("t.GroupID=0 AND t.GroupID<>v.g"));
            if (!Data::DBChange(update)) return false;
            // Every written row's Seq changes, so the rows the server counts are the rows written.
            written += Data::AffectedRows();
        }
    }
    const QList<qint64> made(groupIDs.cbegin(), groupIDs.cend());
    // The message tells what was stored. When every member took its change, each new group holds just the members
    // planned for it (nobody else knows its row before the unit ends, and the members are locked); otherwise a member
    // grouped or locked by another user meanwhile kept its group, and the counts are read back in the unit: a new
    // group whose members all went elsewhere took none, and its empty row goes with the unused old ones below.
    const bool allTook = written == writes.size();
    QList<qint64> readBack = kept;
    if (allTook) {
        run.StoredGroups += fresh.size();
        for (const QList<qint64>* g : std::as_const(fresh)) run.StoredMembers += g->size();
    } else {
        readBack += made;
    }
    if (!readBack.isEmpty() &&
        !Data::DBSelectIn(
            QStringLiteral("SELECT GroupID, COUNT(*) AS Members FROM event WHERE GroupID IN (%1) GROUP BY "
                           "GroupID"),
            readBack, [](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    ++run.StoredGroups;
                    run.StoredMembers += rs.IntegerValue(QStringLiteral("Members"));
                }
            }))
        return false;
    QList<qint64> unused;
    if (!allTook) unused = made;
    for (qint64 id : std::as_const(run.Standing))
        if (!keptSet.contains(id)) unused << id;
    return Data::DBChange(
        Data::Delete(QStringLiteral("egroup"))
            .KeyIn(QStringLiteral("GroupID"), unused)
            .Where(QStringLiteral("NOT EXISTS (SELECT 1 FROM event WHERE event.GroupID = egroup.GroupID)")));
}

// One seed: gathers the free events that match it into a new group, written once matching has ended. The events
// that share a bunk with it (or, without bunks, have none either) are asked in EventID order, as every other one
// matches below the minimum.
void GroupAround(int seed) {
    FreeEvent& s = run.Free[seed];
    if (s.Taken || !s.Placed) return;
    static_assert(kMinMatch > 0);
    Run::Kind& kind = run.Kinds[run.KindOf[seed]];
    QVector<int> candidates;
    // A taken event cannot join, so it leaves the lists as it is met.
    const auto gather = [&candidates](QVector<int>& list) {
        list.removeIf([](int c) { return run.Free[c].Taken; });
        candidates += list;
    };
    if (s.Bunks.isEmpty())
        gather(kind.noBunk);
    else
        for (qint64 bunk : std::as_const(s.Bunks)) gather(kind.byBunk[bunk]);
    if (s.Bunks.size() > 1) {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    QVector<qint64> members;
    for (int c : std::as_const(candidates)) {
        FreeEvent& candidate = run.Free[c];
        if (BunkMatch(s.Bunks, candidate.Bunks) < kMinMatch) continue;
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
