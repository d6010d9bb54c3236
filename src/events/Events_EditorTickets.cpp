// Helpers behind the event editor's in-memory ticket records.
#include "data/Data_Session.h"
#include "events/Events.h"

#include <QHash>

namespace Events {

namespace {

// Merges an editor's in-memory tickets with a fresh read of the stored ones and tests a person's
// departments against the current user's. Both MergeStoredTickets overloads pass their ticket and
// person fields to one template, which replaces rows and updated together and returns the new
// index of row keep, or -1 if it is gone.
template <class Row>
qint64 MergeStored(QVector<Row>& rows, QVector<QDateTime>& updated, qint64 last, const QVector<Row>& stored,
                   const QVector<QDateTime>& storedUpdated, qint64 Row::*ticket, qint64 Row::*person, qint64 keep) {
    // The copy's stored tickets, and the persons it added and has not saved.
    QHash<qint64, qint64> ticketAt;
    QHash<qint64, qint64> addedAt;
    for (qint64 i = 0; i <= last; ++i) {
        if (rows[i].*ticket != 0)
            ticketAt.insert(rows[i].*ticket, i);
        else if (rows[i].Changed)
            addedAt.insert(rows[i].*person, i);
    }
    QVector<Row> merged;
    QVector<QDateTime> mergedUpdated;
    qint64 kept = -1;
    const auto take = [&](const Row& row, const QDateTime& when, qint64 from) {
        // Stored rows without a counterpart come with from -1, so a keep of -1 must not match
        // them.
        if (from == keep && keep >= 0) kept = merged.size();
        merged.append(row);
        mergedUpdated.append(when);
    };
    for (qint64 i = 0; i < stored.size(); ++i) {
        const Row& s = stored[i];
        qint64 mine = ticketAt.value(s.*ticket, -1);
        // Local edits win over the stored row; a ticket no longer stored is dropped, even if
        // edited.
        if (mine >= 0 && rows[mine].Changed) {
            take(rows[mine], updated[mine], mine);
            continue;
        }
        if (mine < 0) {
            mine = addedAt.value(s.*person, -1);
            // The stored ticket replaces the unsaved one, so the last loop must not append that
            // person again.
            addedAt.remove(s.*person);
        }
        take(s, storedUpdated[i], mine);
    }
    // With tickets 5, 6 and an unsaved row, keep 2 and only 6 stored, the result is 6 and the
    // unsaved row, returning 1.
    for (qint64 i = 0; i <= last; ++i)
        if (rows[i].Changed && rows[i].*ticket == 0 && addedAt.value(rows[i].*person, -1) == i)
            take(rows[i], updated[i], i);
    rows = merged;
    updated = mergedUpdated;
    return kept;
}

}  // namespace

bool StaffOutOfDept(qint64 dept1ID, qint64 dept2ID, qint64 dept3ID) {
    const qint64 dept = Data::Session.CurUserDeptID;
    // A user department of 0 restricts nothing.
    return dept != 0 && dept1ID != dept && dept2ID != dept && dept3ID != dept;
}

qint64 MergeStoredTickets(QVector<StktRecord>& rows, QVector<QDateTime>& updated, qint64 last,
                          const QVector<StktRecord>& stored, const QVector<QDateTime>& storedUpdated, qint64 keep) {
    return MergeStored(rows, updated, last, stored, storedUpdated, &StktRecord::StktID, &StktRecord::StaffID, keep);
}

qint64 MergeStoredTickets(QVector<CtktRecord>& rows, QVector<QDateTime>& updated, qint64 last,
                          const QVector<CtktRecord>& stored, const QVector<QDateTime>& storedUpdated, qint64 keep) {
    return MergeStored(rows, updated, last, stored, storedUpdated, &CtktRecord::CtktID, &CtktRecord::CamperStaffID,
                       keep);
}

}  // namespace Events
