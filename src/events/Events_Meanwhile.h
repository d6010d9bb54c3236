// The forms of the single writers that also answer when what they were to work on was deleted by another user
// meanwhile: a place, a ticket, a person or an event.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Events {

// LockSlots for a writer that puts events into the places entered (and takes them from the places left): a place of
// entered that another user deleted before its row was locked is told as deleted meanwhile once the unit has ended,
// and the answer is False, so nothing is made or moved there (gone, when given, set then). LockEventSlots and
// LockLocationSlots treat their actLocIDs so.
bool LockSlotsInto(const QList<qint64>& entered, const QList<qint64>& left = {}, bool* gone = nullptr);
bool LockLocationSlots(const QList<qint64>& actLocIDs, const QList<qint64>& eventIDs, bool* gone);

// DeleteStaffTicket and DeleteBunkTicket: True when this call removed the ticket. A ticket another user removed
// already is neither logged nor removed again and answers False: told as deleted meanwhile once the unit has ended,
// or, with gone given, only marked there for the caller (the one-argument forms tell).
[[nodiscard]] bool DeleteStaffTicket(qint64 stktID, bool* gone);
[[nodiscard]] bool DeleteBunkTicket(qint64 btktID, bool* gone);

// MakeEventIfFree where the events of own (the caller's run, one pick earlier) do not take the place, and gone (when
// given) is set when the place itself was deleted meanwhile (told once the unit has ended).
qint64 MakeEventIfFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool& taken, const QList<qint64>& own,
                       bool* gone);

// When the last StaffQualified of this person and event could not judge: what another user deleted (named as for
// DeletedMeanwhile), or "" when a read failed (its door has told the user); nullopt when it judged.
std::optional<QString> StaffNotJudged(qint64 staffID, qint64 eventID);

}  // namespace Events
