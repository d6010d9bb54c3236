// Event groups: taking an event out of its group, putting it into one, rebuilding a group by bunk match, and
// the bunk match of bunk sets read in bulk.
#include "data/Data_Change.h"
#include "data/Data_ConnectionLost.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_HeldRefusals.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"
#include "events/Events.h"
#include "events/GroupMoves.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace Events {

namespace {

QVector<qint64> Distinct(QVector<qint64> bunks) {
    std::sort(bunks.begin(), bunks.end());
    bunks.erase(std::unique(bunks.begin(), bunks.end()), bunks.end());
    return bunks;
}

// The one write of UngroupEvent and RegroupEvent; words open the log text.
bool WriteGroupID(qint64 eventID, qint64 groupID, const QString& words) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=?"), {eventID})) return false;
    if (rs.AtEnd()) return true;
    rs.Edit();
    const QString text = words + GetEventDesc(eventID, 1, true, true);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    rs.SetValue(QStringLiteral("GroupID"), groupID);
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (!Data::DBSaveRecord(rs)) return false;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
    return true;
}

const QString kUngroup = QStringLiteral("Ungroup Event ");
const QString kRegroup = QStringLiteral("Regroup Event ");

// The event's columns the rebuild compares; an event without its activity-location or location drops out here.
const QString kGroupSelect = QStringLiteral(
    "SELECT event.EventID, event.GroupID, egroup.Locked, event.ActID, event.ETypeID, loc.AreaID FROM ((event LEFT "
    "JOIN egroup ON event.GroupID = egroup.GroupID) INNER JOIN actloc ON event.ActLocID = actloc.ActLocID) INNER "
    "JOIN loc ON actloc.LocID = loc.LocID WHERE ");

QString Desc(qint64 eventID) {
    return GetEventDesc(eventID, 1, true, true);
}

enum class GroupLocks { Held, Failed, Again };

// Step 1 of the lock order for the rebuild of eventID's group: the event, the group's members and every event of
// its activity and type, read first and locked, then read again until a read under the locks names no event that
// is not locked (another user may have given one the activity or the group meanwhile). known holds every event
// found by the unit's earlier runs, locked with the first ones. An event found later whose key lies below one held
// can no longer be locked in key order: the unit gives way (Again) and runs once more with it among the first.
GroupLocks LockGroupEvents(qint64 eventID, qint64 groupID, QSet<qint64>& known) {
    QSet<qint64> held;
    for (int round = 0; round < 4; ++round) {
        QSet<qint64> ids{eventID};
        if (round == 0) ids.unite(known);
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT event.EventID FROM event WHERE event.GroupID=? OR EXISTS (SELECT 1 "
                                           "FROM event AS e WHERE e.EventID=? AND e.ActID=event.ActID AND "
                                           "e.ETypeID=event.ETypeID)"),
                            {groupID, eventID}))
            return GroupLocks::Failed;
        for (; !rs.AtEnd(); rs.MoveNext()) ids.insert(rs.IntegerValue(QStringLiteral("EventID")));
        rs.Close();
        QList<qint64> more;
        for (qint64 id : std::as_const(ids))
            if (!held.contains(id)) more << id;
        if (more.isEmpty()) return GroupLocks::Held;
        std::sort(more.begin(), more.end());
        known.unite(QSet<qint64>(more.cbegin(), more.cend()));
        if (!held.isEmpty() && more.first() < *std::max_element(held.cbegin(), held.cend())) return GroupLocks::Again;
        LockedEvents locked;
        if (!LockEvents(more, locked)) return GroupLocks::Failed;
        held.unite(QSet<qint64>(more.cbegin(), more.cend()));
    }
    return GroupLocks::Held;
}

bool AutoGroupUnit(qint64 eventID, qint64 groupID, qint64 minMatch, bool logging, QSet<qint64>& known, bool& again) {
    const bool debug = Data::Session.ShowDebugInfo;
    const GroupLocks locks = LockGroupEvents(eventID, groupID, known);
    again = locks == GroupLocks::Again;
    if (locks != GroupLocks::Held) return false;
    Data::RowSet e;
    if (!Data::DBSelect(e, kGroupSelect + QStringLiteral("event.EventID=?"), {eventID})) return false;
    if (e.AtEnd()) return true;
    const qint64 actID = e.IntegerValue(QStringLiteral("ActID"));
    const qint64 eTypeID = e.IntegerValue(QStringLiteral("ETypeID"));
    const qint64 areaID = e.IntegerValue(QStringLiteral("AreaID"));

    // Every event whose match is ever asked shares E's activity and event type, so one read holds all their
    // bunks instead of two queries per comparison.
    Data::RowSet tickets;
    if (!Data::DBSelect(tickets,
                        QStringLiteral("SELECT btkt.EventID, btkt.BunkID FROM btkt INNER JOIN event ON "
                                       "btkt.EventID=event.EventID WHERE event.ActID=? AND event.ETypeID=?"),
                        {actID, eTypeID}))
        return false;
    QHash<qint64, QVector<qint64>> bunks;
    for (; !tickets.AtEnd(); tickets.MoveNext())
        bunks[tickets.IntegerValue(QStringLiteral("EventID"))] << tickets.IntegerValue(QStringLiteral("BunkID"));
    const QVector<qint64> own = bunks.value(eventID);
    const auto matches = [&](qint64 other) { return BunkMatch(own, bunks.value(other)) >= minMatch; };

    // False stops the rebuild: an unlogged write that failed.
    const auto setGroup = [&](qint64 id, qint64 group) {
        if (logging) return WriteGroupID(id, group, group == 0 ? kUngroup : kRegroup);
        return Data::DBChange(Data::Update(QStringLiteral("event"))
                                  .Set(QStringLiteral("GroupID"), group)
                                  .Key(QStringLiteral("EventID"), id));
    };

    Data::RowSet members;
    if (!Data::DBSelect(members, kGroupSelect + QStringLiteral("egroup.GroupID=? ORDER BY event.EventID"), {groupID}))
        return false;
    for (; !members.AtEnd(); members.MoveNext()) {
        const qint64 id = members.IntegerValue(QStringLiteral("EventID"));
        const bool stays = members.IntegerValue(QStringLiteral("ActID")) == actID &&
                           members.IntegerValue(QStringLiteral("ETypeID")) == eTypeID &&
                           members.IntegerValue(QStringLiteral("AreaID")) == areaID && matches(id);
        if (stays) {
            if (debug) Debug::Print(QStringLiteral("AutoGroupEvent: Already in group: ") + Desc(id));
            continue;
        }
        if (debug) Debug::Print(QStringLiteral("AutoGroupEvent: Removing from group: ") + Desc(id));
        if (!setGroup(id, 0)) return false;
    }

    // Read after the first pass, so the members it took out come back as free events.
    Data::RowSet candidates;
    if (!Data::DBSelect(candidates,
                        kGroupSelect + QStringLiteral("(Locked Is Null OR Locked<>1) AND event.ActID=? AND "
                                                      "event.ETypeID=? ORDER BY event.EventID"),
                        {actID, eTypeID}))
        return false;
    for (; !candidates.AtEnd(); candidates.MoveNext()) {
        const qint64 id = candidates.IntegerValue(QStringLiteral("EventID"));
        const bool inGroup = candidates.IntegerValue(QStringLiteral("GroupID")) == groupID;
        const bool match = matches(id);
        if (inGroup && match) {
            if (debug)
                Debug::Print(QStringLiteral("AutoGroupEvent: Event ID ") + QString::number(id) +
                             QStringLiteral(" already in group: ") + Desc(id));
        } else if (inGroup) {
            if (debug)
                Debug::Print(QStringLiteral("AutoGroupEvent: Removing EventID ") + QString::number(id) +
                             QStringLiteral(" from group: ") + Desc(id));
            if (!setGroup(id, 0)) return false;
        } else if (match) {
            if (debug)
                Debug::Print(QStringLiteral("AutoGroupEvent: Adding EventID ") + QString::number(id) +
                             QStringLiteral(" ") + Desc(id));
            if (!setGroup(id, groupID)) return false;
        }
    }
    return true;
}

}  // namespace

qint64 BunkMatch(const QVector<qint64>& bunks1, const QVector<qint64>& bunks2) {
    if (bunks1.isEmpty() && bunks2.isEmpty()) return 100;
    if (bunks1.isEmpty() || bunks2.isEmpty()) return 0;
    // Lists already distinct and ascending (a run that compares every pair keeps them so) are matched as they are,
    // without a sorted copy for every comparison.
    const auto ascending = [](const QVector<qint64>& v) {
        return std::adjacent_find(v.cbegin(), v.cend(), std::greater_equal<qint64>()) == v.cend();
    };
    const QVector<qint64> a = ascending(bunks1) ? bunks1 : Distinct(bunks1);
    const QVector<qint64> b = ascending(bunks2) ? bunks2 : Distinct(bunks2);
    qint64 matchCount = 0;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend() && j != b.cend();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++matchCount;
            ++i;
            ++j;
        }
    }
    const qint64 bunkCount = a.size() + b.size() - matchCount;
    const qint64 value = matchCount * 100 / bunkCount;
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("        MatchCount=") + QString::number(matchCount) +
                     QStringLiteral("  BunkCount=") + QString::number(bunkCount) + QStringLiteral("  Value=") +
                     QString::number(value));
    return value;
}

bool UngroupEvent(qint64 eventID) {
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's group"), [&] { return WriteGroupID(eventID, 0, kUngroup); });
}

bool RegroupEvent(qint64 eventID, qint64 groupID) {
    return Data::RunUnit(QStringLiteral("The event's group"), [&] { return WriteGroupID(eventID, groupID, kRegroup); });
}

bool AutoGroupEvent(qint64 eventID, qint64 groupID, qint64 minMatch, bool logging) {
    const bool debug = Data::Session.ShowDebugInfo;
    if (debug)
        Debug::Print(QStringLiteral("AutoGroupEvent: EventID=") + QString::number(eventID) +
                     QStringLiteral(", GroupID=") + QString::number(groupID));
    // One unit: every event the rebuild may write (the event, the group's members and the events of its activity
    // and type) locked first, then everything it decides from read again under the locks, so another user's
    // change of a member or a candidate is seen and not written over, and the group is stored whole or not at all.
    QSet<qint64> known;
    for (int run = 1;; ++run) {
        bool again = false;
        const bool stored = Data::RunUnit(QStringLiteral("The event group"), [&] {
            again = false;
            return AutoGroupUnit(eventID, groupID, minMatch, logging, known, again);
        });
        if (stored || !again) return stored;
        if (run == Data::kUnitRuns) {
            Util5::MessageBox(Util5::Icon::Stop, Data::ConflictMessage(QStringLiteral("The event group")));
            return false;
        }
    }
}

bool GroupMoves::Move(qint64 eventID) {
    std::optional<Data::HeldRefusals> held;
    held.emplace();
    const bool stored = groupID_ == 0 ? UngroupEvent(eventID) : RegroupEvent(eventID, groupID_);
    if (stored) {
        ++moved_;
        return true;
    }
    const QStringList reasons = held->Held();
    held.reset();
    if (Data::ConnectionLost()) return false;
    refused_ << Desc(eventID);
    reasons_ << reasons;
    return true;
}

void GroupMoves::Tell() {
    if (refused_.isEmpty()) return;
    const QString done =
        groupID_ == 0 ? QStringLiteral("taken out of the group") : QStringLiteral("moved to the new group");
    const qsizetype count = refused_.size();
    QString message =
        count == 1
            ? QStringLiteral("The event %1 was not %2.").arg(refused_.first(), done)
            : QStringLiteral("%1 events were not %2: %3.").arg(count).arg(done, refused_.join(QStringLiteral("; ")));
    if (moved_ == 1)
        message += QStringLiteral(" The other selected event was.");
    else if (moved_ > 1)
        message += QStringLiteral(" The other %1 selected events were.").arg(moved_);
    refused_.clear();
    Util5::MessageBox(Util5::Icon::Stop, message, reasons_.join(QLatin1Char('\n')));
    reasons_.clear();
}

}  // namespace Events
