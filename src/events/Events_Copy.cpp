// Copying an event with its bunk, staff and camper tickets.
#include "data/Data_Doors.h"
#include "platform/Guards.h"
#include "data/Data_Batch.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_HeldApart.h"
#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "platform/Clock.h"
#include "events/Events.h"
#include "options/Globals.h"

namespace Events {

qint64 CopyEvent(qint64 eventID) {
    // The batch copy of one event: one unit, run again whole after another user's, with its ticket writers' locks.
    const Globals::WaitCursorScope waiting;
    const QList<qint64> copies = CopyEvents({eventID});
    return copies.isEmpty() ? 0 : copies.first();
}

qint64 CopyEventTo(qint64 eventID, qint64 dayOfCamp, qint64 periodID) {
    qint64 copy = 0;
    const bool stored = Data::RunUnit(QStringLiteral("The copy of the event"), [&] {
        copy = 0;
        // The copy's place (the source's) before the source's lock, in the one order.
        if (!LockEventSlots({eventID})) return false;
        copy = CopyEvent(eventID);
        return copy != 0 && SetEventDP(copy, dayOfCamp, periodID);
    });
    return stored ? copy : 0;
}

QList<qint64> CopyEvents(const QList<qint64>& eventIDs, QHash<qint64, Data::HeldWork>* linkLines) {
    if (eventIDs.isEmpty()) return {};
    QVector<qint64> copies;
    Log::Batch before, after;
    QList<qint64> unlinked;
    // The sources as they are named, for the sentence when another user deletes one before it is copied.
    const QHash<qint64, QString> names = GetEventDescs(eventIDs, 1, true, true);
    // A run the server rolls back for a deadlock is run again from nothing.
    const bool stored = Data::RunUnit(QStringLiteral("The copy of the events"), [&] {
        copies.clear();
        before = after = Log::Batch();
        unlinked.clear();
        // The sources first, as every ticket writer locks its events: a person or bunk deleted meanwhile has lost
        // its tickets on them before they are read here, or waits and then removes the copies' tickets too.
        LockedEvents locked;
        if (!LockEvents(eventIDs, locked)) return false;
        // A source another user deleted meanwhile is not copied (it has no row to copy): the user hears it once.
        QStringList gone;
        for (qint64 id : eventIDs)
            if (!locked.EventThere(id)) gone << DeletedEvent(names.value(id));
        TellDeleted(gone);
        if (!Data::CopyItems(RecordCode::Event, eventIDs, copies)) return false;
        QHash<qint64, qint64> copyOf;
        QList<qint64> sources, made;
        for (qsizetype i = 0; i < eventIDs.size(); ++i)
            if (copies[i] != 0) {
                copyOf.insert(eventIDs[i], copies[i]);
                sources << eventIDs[i];
                made << copies[i];
            }
        // A copy keeps no chain link: cleared as ContinueEvent clears it, with its line.
        if (!Data::DBSelectIn(QStringLiteral("SELECT EventID FROM event WHERE ChainEventID<>0 AND EventID IN (%1) "
                                             "ORDER BY EventID"),
                              made, [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      unlinked << rs.IntegerValue(QStringLiteral("EventID"));
                              }))
            return false;
        if (!unlinked.isEmpty()) {
            QList<QVariantList> rows;
            const QDateTime now = Clock::Now();
            for (qint64 id : std::as_const(unlinked)) rows.append({id, 0, Data::Session.CurUser, now});
            // Copies made in this unit, which no editor holds yet: they keep the version a new row has.
            const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
            if (!before.TakeImages(RecordCode::Event, unlinked) ||
                !Data::UpdateRowsAsEdited(RecordCode::Event, {QStringLiteral("ChainEventID")}, rows) ||
                !after.TakeImages(RecordCode::Event, unlinked))
                return false;
        }
        // Tables and keys come from the record catalogue only.
        for (const qint64 code : {RecordCode::BunkTicket, RecordCode::StaffTicket, RecordCode::CamperTicket}) {
            const QString key = Data::GetKeyFieldName(code);
            QList<qint64> tickets;
            QVariantList events;
            if (!Data::DBSelectIn(QStringLiteral("SELECT ") + key + QStringLiteral(", EventID FROM ") +
                                      Data::GetTableName(code) + QStringLiteral(" WHERE EventID IN (%1) ORDER BY ") +
                                      key,
                                  sources, [&](Data::RowSet& rs) {
                                      for (; !rs.AtEnd(); rs.MoveNext()) {
                                          tickets << rs.IntegerValue(key);
                                          events << copyOf.value(rs.IntegerValue(QStringLiteral("EventID")));
                                      }
                                  }))
                return false;
            QVector<qint64> ticketCopies;
            if (!Data::CopyItems(code, tickets, ticketCopies, QStringLiteral("EventID"), events)) return false;
        }
        return true;
    });
    if (!stored) return {};
    // In the order of the copies, as event by event.
    const QString text = QStringLiteral("Event does not Continue to next Period; ");
    for (qint64 copy : std::as_const(copies)) {
        if (!unlinked.contains(copy)) continue;
        Log::Batch lines;
        lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, copy, text,
                  before.Image(RecordCode::Event, copy));
        lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, copy, text,
                  after.Image(RecordCode::Event, copy));
        if (!linkLines) {
            lines.Write();
            continue;
        }
        Data::HeldApart apart;
        lines.Write();
        linkLines->insert(copy, apart.Take());
    }
    return QList<qint64>(copies.cbegin(), copies.cend());
}

}  // namespace Events
