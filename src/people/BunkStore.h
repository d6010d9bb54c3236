// Bunks: the sessions a bunk exists in, what keeps a bunk from being deleted, copying a bunk onto its source's
// events, merging two bunks, and the lookups the windows need about a bunk.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace People::BunkStore {

// The statements the shared record editor lists the bunks and reads one bunk with.
QString ListQuery();
QString RecordQuery();

// The unit of the bunk: false when the read failed; unit stays empty when there is no such bunk.
bool UnitOf(qint64 bunkID, std::optional<qint64>& unit);

// ---- Sessions ----

struct BunkSession {
    qint64 sessionID = 0;
    QString name;
};
// The bunk's sessions in the sessions' order; nullopt when the read failed.
std::optional<std::vector<BunkSession>> LoadSessions(qint64 bunkID);
// Makes the bunk's sessions the ones listed: the rows of sessions not listed are deleted (each logged under the
// bunk's name as shown), listed sessions that exist and the bunk is not in yet are added. False when a door failed.
[[nodiscard]] bool SaveSessions(qint64 bunkID, const QString& bunkName, const QList<qint64>& sessions);
// Whether the bunk is in a session; nullopt when the read failed. locked: inside the bunk's deletion or merge, the
// rows held (and the gaps), so that none is added before it ends; the same for Residents.
std::optional<bool> InSession(qint64 bunkID, bool locked = false);

// ---- Delete, copy and merge ----

// The names of the persons who belong to the bunk; nullopt when the read failed.
std::optional<QStringList> Residents(qint64 bunkID, bool locked = false);
// Inside the caller's unit that deletes or merges the bunks: the locks of the order every ticket writer keeps (the
// events of their tickets, then the bunks), taken before anything else of the unit. False when a read failed.
bool LockForRemoval(const QList<qint64>& bunks);
// Deletes the bunk's tickets, each as one ticket deletion; false when the read failed.
[[nodiscard]] bool DeleteTickets(qint64 bunkID);
// Gives the copy the source's fields: its name with suffix (the source's name cut so the whole fits), no external
// name and the next display order, stamped now by the current user. nullopt when either row was not read (nothing
// written); false when the write failed.
std::optional<bool> CopyFields(qint64 sourceID, qint64 copyID, const QString& suffix, const QDateTime& now);
// The events the bunk holds a ticket for, a ticket at a time; nullopt when the read failed.
std::optional<QList<qint64>> TicketEvents(qint64 bunkID);
// Moves the merged bunk's persons (with the target's unit) and tickets to the target; an event that holds both
// keeps the target's ticket alone. False when the target is gone or a door failed.
[[nodiscard]] bool MergeInto(qint64 merged, qint64 target);

}  // namespace People::BunkStore
