// The request records the request windows read one by one: whether a scanned event exists before a request is
// stored for it, and one camper's requests with what became of them. RequestLists holds the entry windows' lists.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace RequestStore {

// Whether an event with this ID exists; nullopt when the read failed (the door has told the user).
std::optional<bool> EventExists(qint64 eventID);

// One request of a camper, as the camper's request view lists it.
struct CamperRequest {
    QString firstName;  // the camper's
    QString lastName;
    qint64 dayOfCamp = 0;
    QString periodName;
    QString actName;
    QString etypeName;  // empty when the event has no type
    qint64 eventID = 0;
    qint64 choice = 0;
    bool scheduled = false;  // the camper holds a ticket for the event
};

// The camper's requests whose event has an activity and a period, by day, period order and choice. nullopt when
// the read failed.
std::optional<QList<CamperRequest>> CamperRequests(qint64 camperStaffID);

}  // namespace RequestStore
