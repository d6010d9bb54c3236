// Auto-Group of the whole schedule group by group: every unlocked group dissolved and the unused group rows deleted
// first, then the free events read, and each group's row made and its members written as the group is found. The
// reference the run as one unit (Events::AutoGroupAll) is compared with (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "options/Globals_Login.h"
#include "util/Debug.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace AutoGroupPerRecord {

// Runs to its end; true when every step was written. Nothing is written once the login or the schedule it began
// with is gone.
inline bool RunSteps() {
    constexpr qint64 kMinMatch = 75;
    // Members bound into one UPDATE; a season's largest group stays far below the server's placeholder limit.
    constexpr int kMembersPerUpdate = 500;
    const QString dbID = Data::DBID;
    const qint64 logouts = Globals::LogoutCount();
    const auto stillOurs = [&] { return Data::DBID == dbID && Globals::LogoutCount() == logouts; };

    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "per-record-reference");
    // Every event whose group changes gets a new version, so an event editor left open cannot write its old group
    // back.
    if (!Data::DBExecute(QStringLiteral("UPDATE event INNER JOIN egroup ON event.GroupID = egroup.GroupID SET "
                                        "event.GroupID = 0, ") +
                             Data::NewVersion(QStringLiteral("event")) + QStringLiteral(" WHERE egroup.Locked=0"),
                         Data::NewVersionValues()) ||
        !Data::DBExecute(QStringLiteral("DELETE FROM egroup WHERE `GroupID` NOT IN (SELECT `GroupID` FROM event)")))
        return false;

    struct FreeEvent {
        qint64 EventID = 0;
        QVector<qint64> Bunks;  // distinct, ascending
        bool Placed = false;    // its activity-location and location exist, so it takes part
        bool Taken = false;
    };
    QVector<FreeEvent> free;
    QHash<QPair<qint64, qint64>, QVector<int>> kinds;  // activity and event type: indexes into free, by EventID
    QVector<QPair<qint64, qint64>> kindOf;
    QHash<qint64, int> index;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT event.EventID, event.ActID, event.ETypeID, loc.LocID FROM ((event "
                                           "LEFT JOIN egroup ON event.GroupID = egroup.GroupID) LEFT JOIN actloc ON "
                                           "event.ActLocID = actloc.ActLocID) LEFT JOIN loc ON actloc.LocID = "
                                           "loc.LocID WHERE event.GroupID=0 ORDER BY event.EventID")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        FreeEvent f;
        f.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        f.Placed = !rs.IsNull(QStringLiteral("LocID"));
        const QPair<qint64, qint64> kind(rs.IntegerValue(QStringLiteral("ActID")),
                                         rs.IntegerValue(QStringLiteral("ETypeID")));
        index.insert(f.EventID, int(free.size()));
        if (f.Placed) kinds[kind] << int(free.size());
        kindOf << kind;
        free << f;
    }
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, BunkID FROM btkt"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const auto at = index.constFind(rs.IntegerValue(QStringLiteral("EventID")));
        if (at != index.cend()) free[*at].Bunks << rs.IntegerValue(QStringLiteral("BunkID"));
    }
    for (FreeEvent& f : free) {
        std::sort(f.Bunks.begin(), f.Bunks.end());
        f.Bunks.erase(std::unique(f.Bunks.begin(), f.Bunks.end()), f.Bunks.end());
    }

    for (qsizetype seed = 0; seed < free.size(); ++seed) {
        if (!stillOurs()) return false;
        FreeEvent& s = free[seed];
        if (s.Taken || !s.Placed) continue;
        QVector<qint64> members;
        for (int c : std::as_const(kinds[kindOf[seed]])) {
            FreeEvent& candidate = free[c];
            if (candidate.Taken || Events::BunkMatch(s.Bunks, candidate.Bunks) < kMinMatch) continue;
            if (Data::Session.ShowDebugInfo)
                Debug::Print(QStringLiteral("AutoGroupAll: Add Event ID ") + QString::number(candidate.EventID) +
                             QStringLiteral("  ") + Events::GetEventDesc(candidate.EventID, 1, true, true));
            candidate.Taken = true;
            members << candidate.EventID;
        }
        if (members.size() < 2) continue;
        // No group row, no group: the members stay free rather than pointing at a key that names nothing.
        const qint64 groupID = Data::AllocItem(RecordCode::EventGroup);
        if (groupID == 0) continue;
        for (qsizetype from = 0; from < members.size(); from += kMembersPerUpdate) {
            const QVector<qint64> part = members.mid(from, kMembersPerUpdate);
            QVariantList values = QVariantList{groupID} << Data::NewVersionValues();
            QStringList marks;
            for (qint64 id : part) {
                values << id;
                marks << QStringLiteral("?");
            }
            // Only events still free: an event grouped or locked meanwhile keeps that group.
            if (!Data::DBExecute(QStringLiteral("UPDATE event SET GroupID=?, ") + Data::NewVersion() +
                                     QStringLiteral(" WHERE GroupID=0 AND EventID IN (") + marks.join(',') +
                                     QLatin1Char(')'),
                                 values))
                return false;
        }
    }
    return true;
}

// The program's form runs as one unit: so does this one.
inline bool Run() {
    return Data::RunUnit(QStringLiteral("The groups"), Data::UnitLength::Job, RunSteps);
}

}  // namespace AutoGroupPerRecord
