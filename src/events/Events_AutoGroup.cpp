// Regrouping the whole schedule: every unlocked group is dissolved and the free events are grouped afresh by
// activity, event type and bunk match with the first event of each new group.
//
// The run reads the events that will be free (ungrouped, or in an unlocked group) and their bunks once, and matches
// them in memory in slices on the main thread, so the window that started it keeps drawing its progress. It then
// writes everything as one unit: the dissolving, the removal of unused group rows, all new group rows and every
// member's GroupID, a few statements for the whole schedule; a run that fails stores none of it. Only GroupID and
// egroup rows are written. An event grouped or locked by anyone while the run matched keeps that group.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "options/Globals_Login.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QTimer>

#include <algorithm>

namespace Events {

namespace {

constexpr qint64 kMinMatch = 75;
// How long one slice may hold the main thread.
constexpr qint64 kSliceMilliseconds = 40;
// Members whose new GroupID one statement writes (two bound values each).
constexpr qsizetype kMembersPerUpdateJoin = 2000;

struct FreeEvent {
    qint64 EventID = 0;
    QVector<qint64> Bunks;  // distinct, ascending
    bool Placed = false;    // its activity-location and location exist, so it takes part
    bool Taken = false;
};

struct Run {
    bool Running = false;
    bool Succeeded = false;
    QString DBID;        // the schedule the run works on; another one opened meanwhile ends it
    qint64 Logouts = 0;  // the login the run works under; a logout meanwhile ends it
    QVector<FreeEvent> Free;
    // The free events of one activity and event type, by index into Free, in EventID order.
    QHash<QPair<qint64, qint64>, QVector<int>> Kinds;
    QVector<QPair<qint64, qint64>> KindOf;
    int Next = 0;
    // The groups, members in the order they joined, written once matching has ended.
    QList<QList<qint64>> Groups;
};

Run run;

void Finish(bool succeeded) {
    run = Run{};
    run.Succeeded = succeeded;
    Data::Session.ProgressBarValue = -1;
}

// The run writes with the rights of the login and the schedule it began with; once either is gone it stops.
bool StillOurs() {
    return Data::DBID == run.DBID && Globals::LogoutCount() == run.Logouts;
}

// Every unlocked group dissolved and the group rows nobody uses deleted: what a run that found no group writes.
bool Dissolve() {
    return Data::DBExecute(QStringLiteral("UPDATE event INNER JOIN egroup ON event.GroupID = egroup.GroupID SET "
                                          "event.GroupID = 0 WHERE egroup.Locked=0")) &&
           Data::DBExecute(QStringLiteral("DELETE FROM egroup WHERE `GroupID` NOT IN (SELECT `GroupID` FROM event)"));
}

// The free events with what the match needs. The run dissolves only when it writes, so it reads as free what the
// dissolving frees: events without a group and the members of unlocked groups (an event whose GroupID names no group
// row is not free).
bool Prepare() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT event.EventID, event.ActID, event.ETypeID, loc.LocID FROM ((event "
                                           "LEFT JOIN egroup ON event.GroupID = egroup.GroupID) LEFT JOIN actloc ON "
                                           "event.ActLocID = actloc.ActLocID) LEFT JOIN loc ON actloc.LocID = "
                                           "loc.LocID WHERE (event.GroupID=0 OR egroup.Locked=0) ORDER BY "
                                           "event.EventID")))
        return false;
    QHash<qint64, int> index;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        FreeEvent f;
        f.EventID = rs.IntegerValue(QStringLiteral("EventID"));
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

// The run's writes as one unit: the groups' rows made in one go, their members set, the members of unlocked
// groups left without a new one freed, then unused group rows deleted. Only events free as the dissolving leaves them
// take a new group (ungrouped, or in an unlocked group made before this run's): one grouped or locked meanwhile keeps
// its group. A member moves straight from its old group to its new one, rather than being freed first and set again,
// which wrote every regrouped event twice.
bool WriteGroupsStep();

bool WriteGroups() {
    return Data::RunUnit(QStringLiteral("The event groups"), [] { return WriteGroupsStep(); });
}

// WriteGroups inside its unit. The events written are locked first, in ascending order, as every writer of events
// locks them: the members the run gives a group and those of the unlocked groups it dissolves.
bool WriteGroupsStep() {
    QList<qint64> writing;
    for (const QList<qint64>& g : std::as_const(run.Groups)) writing += g;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT event.EventID FROM event INNER JOIN egroup ON event.GroupID = "
                                           "egroup.GroupID WHERE egroup.Locked=0")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) writing << rs.IntegerValue(QStringLiteral("EventID"));
    rs.Close();
    LockedEvents locked;
    if (!LockEvents(writing, locked)) return false;
    if (run.Groups.isEmpty()) return Dissolve();
    QVector<qint64> groupIDs;
    if (!Data::AllocItems(RecordCode::EventGroup, {}, QList<QVariantList>(run.Groups.size()), groupIDs) ||
        groupIDs.isEmpty())
        return false;
    // Group keys count up: every group made before this run's has a smaller one.
    const qint64 firstNew = *std::min_element(groupIDs.cbegin(), groupIDs.cend());
    QList<QPair<qint64, qint64>> members;  // event, group
    for (qsizetype g = 0; g < run.Groups.size(); ++g)
        for (qint64 id : std::as_const(run.Groups[g])) members.append({id, groupIDs[g]});
    // Each chunk's pairs stand in a derived table joined by key, made by a table value constructor: a CASE of
    // thousands of branches would be evaluated branch by branch for every row, and a UNION of as many one-row
    // selects costs the server more to prepare than the rows cost to write. The casts give the bound values'
    // columns their type.
    for (qsizetype from = 0; from < members.size(); from += kMembersPerUpdateJoin) {
        const qsizetype n = qMin(kMembersPerUpdateJoin, members.size() - from);
        QStringList rows;
        QVariantList values;
        for (qsizetype i = from; i < from + n; ++i) {
            rows << QStringLiteral("(CAST(? AS SIGNED), CAST(? AS SIGNED))");
            values << members[i].first << members[i].second;
        }
        values << firstNew;
        if (!Data::DBExecute(QStringLiteral("UPDATE event AS t INNER JOIN (WITH v(k, g) AS (VALUES ") +
                                 rows.join(QStringLiteral(", ")) +
                                 QStringLiteral(") SELECT k, g FROM v) AS v ON t.EventID=v.k LEFT JOIN egroup AS o ON "
                                                "t.GroupID=o.GroupID SET t.GroupID=v.g WHERE t.GroupID=0 OR "
                                                "(o.Locked=0 AND o.GroupID<?)"),
                             values))
            return false;
    }
    // The rest of the unlocked groups' members are free, and the group rows nobody uses any more go (an event's
    // group found by the index on event.GroupID, not a scan of the events per group row).
    return Data::DBExecute(QStringLiteral("UPDATE event INNER JOIN egroup ON event.GroupID = egroup.GroupID SET "
                                          "event.GroupID = 0 WHERE egroup.Locked=0 AND egroup.GroupID<?"),
                           {firstNew}) &&
           Data::DBExecute(QStringLiteral("DELETE egroup FROM egroup LEFT JOIN event ON event.GroupID = egroup.GroupID "
                                          "WHERE egroup.GroupID<? AND event.EventID IS NULL"),
                           {firstNew});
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

void Slice() {
    if (!run.Running) return;
    if (!StillOurs()) {
        Finish(false);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const qsizetype n = run.Free.size();
    while (run.Next < n) {
        // A failed read's box runs the event loop, and a logout may come in there.
        if (!StillOurs()) {
            Finish(false);
            return;
        }
        const int j = run.Next++;
        Data::Session.ProgressBarValue = n > 1 ? qint64(double(j) * 100.0 / double(n - 1)) : 0;
        GroupAround(j);
        if (clock.elapsed() >= kSliceMilliseconds && run.Next < n) {
            QTimer::singleShot(0, &Slice);
            return;
        }
    }
    // Matching may have waited on a box: a logout or another schedule meanwhile writes nothing.
    if (!StillOurs() || !WriteGroups()) {
        Finish(false);
        return;
    }
    Finish(true);
}

void Start() {
    if (!StillOurs() || !Prepare()) {
        Finish(false);
        return;
    }
    Slice();
}

}  // namespace

void AutoGroupAll() {
    if (run.Running) return;
    run = Run{};
    run.Running = true;
    run.DBID = Data::DBID;
    run.Logouts = Globals::LogoutCount();
    Data::Session.ProgressBarValue = 0;
    QTimer::singleShot(0, &Start);
}

bool AutoGroupAllRunning() {
    return run.Running;
}

bool AutoGroupAllSucceeded() {
    return run.Succeeded;
}

}  // namespace Events
