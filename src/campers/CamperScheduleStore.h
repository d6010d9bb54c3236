// What the camper-scheduling wizard reads: the event types' group rule, the events with open requests or to close,
// the requests the automatic phases place and the holes phase 4 fills, and a camper's tickets. Every read returns
// nullopt when it failed (the door has told the user).
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace CamperScheduleStore {

// Whether the event type places campers on the whole event group; nullopt also when the type is gone.
std::optional<bool> ScheduleForGroup(qint64 etypeID);

// A visible event of the type with places that campers asked for and do not hold yet.
struct OpenEvent {
    qint64 eventID = 0;
    qint64 maxCampers = 0;
    qint64 requestCount = 0;             // requests of campers without a visible ticket in it
    qint64 firstChoiceRequestCount = 0;  // the first choices among them
};
// The visible events of the type from the first to the last camp day with places and at least one open request.
std::optional<QList<OpenEvent>> EventsWithOpenRequests(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);

// The event's requests counted by choice: (choice, count), in the server's order of the choices.
std::optional<QList<QPair<qint64, qint64>>> RequestCountsByChoice(qint64 eventID);

// A visible event of the type with its limits, for page 5.
struct EventLimits {
    qint64 eventID = 0;
    qint64 minCampers = 0;
    qint64 targetCampers = 0;
    qint64 maxCampers = 0;
};
std::optional<QList<EventLimits>> EventsToClose(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);

// One ticket of a camper with what its event is, by choice and activity.
struct CamperTicket {
    qint64 eventID = 0;
    qint64 groupID = 0;
    QString custom;
    QString etypeDesc;
    QString actDesc;
    qint64 choice = 0;
};
std::optional<QList<CamperTicket>> CamperTickets(qint64 camperStaffID);

// ---- The automatic phases ----

// Phase 1 places outstanding first choices; phase 3 any choice of campers free at the event's time.
enum class Phase { FirstChoices, AnyChoice };

// An event the phase may place campers into, with its outstanding requests of the phase's choices.
struct Candidate {
    qint64 eventID = 0;
    qint64 dayOfCamp = 0;
    qint64 periodID = 0;
    qint64 maxCampers = 0;
    qint64 requestCount = 0;
};
std::optional<QList<Candidate>> Candidates(Phase phase, qint64 etypeID, qint64 dayBegin, qint64 dayEnd);

// The events of the type from the first to the last camp day with outstanding first choices that phase 1 never
// looks at: hidden ones, and visible ones without places (MaxCampers 0).
struct FirstChoicesLeftOut {
    qint64 hidden = 0;
    qint64 noPlaces = 0;
};
std::optional<FirstChoicesLeftOut> LeftOutEvents(qint64 etypeID, qint64 dayBegin, qint64 dayEnd);

struct PhaseRequest {
    qint64 requestID = 0;
    qint64 eventID = 0;
    qint64 camperStaffID = 0;
    qint64 choice = 0;
};
// The phase's requests of all the events at once, by event and then as the phase takes them. Campers who hold a
// ticket already are not left out: the caller decides at each event's turn.
std::optional<QList<PhaseRequest>> AllRequests(Phase phase, const QList<qint64>& eventIDs);

// A signup period of a camper's bunk in which a camper present over the whole range holds no ticket yet.
struct Hole {
    qint64 eventID = 0;
    qint64 dayOfCamp = 0;
    qint64 periodID = 0;
    qint64 camperStaffID = 0;
};
// first and last are the dates of dayBegin and dayEnd.
std::optional<QList<Hole>> Holes(qint64 etypeID, qint64 dayBegin, qint64 dayEnd, const QDate& first, const QDate& last);
// What stands between the type and any hole, for the word of a phase-4 run that filled none: the signup types
// that name it their parent, its events in the days with a bunk booked, and the campers of those bunks (all, and
// those staying over the whole days, the only ones phase 4 looks at).
struct HoleSources {
    qint64 signupTypes = 0;
    qint64 bookedEvents = 0;
    qint64 campers = 0;
    qint64 stayingCampers = 0;
};
std::optional<HoleSources> HoleSourcesOf(qint64 etypeID, qint64 dayBegin, qint64 dayEnd, const QDate& first,
                                         const QDate& last);

// A camper's request for a visible event at the time of a hole.
struct HoleRequest {
    qint64 eventID = 0;
    qint64 choice = 0;
    qint64 maxCampers = 0;
};
// The requests of all the campers at once for visible events from the first to the last camp day, by camper, time
// and best choice first (ties as the requests were made): (camper, day, period) -> the requests of that time.
struct HoleTime {
    qint64 camperStaffID = 0;
    qint64 dayOfCamp = 0;
    qint64 periodID = 0;
    friend bool operator==(const HoleTime&, const HoleTime&) = default;
};
inline size_t qHash(const HoleTime& t, size_t seed = 0) {
    return ::qHash(t.camperStaffID, seed) ^ ::qHash(t.dayOfCamp * 131 + t.periodID, seed);
}
std::optional<QHash<HoleTime, QList<HoleRequest>>> AllHoleRequests(const QList<qint64>& camperStaffIDs, qint64 dayBegin,
                                                                   qint64 dayEnd);

// Writes one camper's ticket through the single ticket form, on the whole event group when the type asks for it.
// False when it was not stored.
[[nodiscard]] bool PlaceCamper(qint64 event, qint64 camper, quint8 choice, qint64 origin, bool group);

}  // namespace CamperScheduleStore
