// The events of one grid cell (a day and a period) for the windows that list them, pick one and act on it: the
// cell's events of a bunk, person, camper or activity-location, the events a bunk or person can join, the people
// on an event, and the tickets those windows remove.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Events {

// One event of a cell as the lists show it.
struct CellEvent {
    qint64 EventID = 0;
    bool Hidden = false;
    // Find Event only: the person's skill for the event's activity (0 / 0 without one) and the staff figures.
    qint64 Level = 0;
    qint64 Interest = 0;
    qint64 MinStaff = 0;
    qint64 TargetStaff = 0;
    qint64 MaxStaff = 0;
    qint64 StaffCount = 0;
};

class CellEventStore {
public:
    // Whether the grid kind has a cell list: bunk, person, camper and activity-location view.
    static bool HasCellList(qint64 itemType);
    // The cell's events of the grid kind (bunk, person, camper or activity-location view: recordID is that
    // record; allInDept widens the activity-location's cell to its whole department). An empty list for another
    // kind; nullopt when the read failed (the door has told the user).
    static std::optional<QList<CellEvent>> CellEvents(qint64 itemType, qint64 recordID, qint64 dayOfCamp,
                                                      qint64 periodID, bool allInDept);
    // The cell's events at an activity (a bunk joins by activity) or an activity-location (a person), hidden ones
    // included; nullopt when the read failed.
    static std::optional<QList<CellEvent>> EventsAtActivity(qint64 actID, qint64 dayOfCamp, qint64 periodID);
    static std::optional<QList<CellEvent>> EventsAtActLoc(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);
    // Find Event: every shown event of the cell, first those with the person's skill row, then all again without;
    // inDept keeps the events of the person's departments (a person who is gone has only department 0).
    static std::optional<QList<CellEvent>> FindEvents(qint64 staffID, qint64 dayOfCamp, qint64 periodID, bool inDept);

    // The picked event as it stands now: pick when it still exists; 0 when there is no pick, when the event was
    // deleted meanwhile (pick is cleared and gone set) or when the read failed (the door has told; pick stays).
    static qint64 Pick(qint64& pick, bool& gone);

    // The people holding tickets of the event: its shown campers or its staff, in the order read.
    static std::optional<QList<qint64>> EventCampers(qint64 eventID);
    static std::optional<QList<qint64>> EventStaff(qint64 eventID);
    // The event's activity-location; 0 when the event is gone; nullopt when the read failed.
    static std::optional<qint64> EventActLoc(qint64 eventID);
    // The ticket of the record (bunk, person or camper by itemType) on the event: its key, 0 when it holds none or
    // the kind has no tickets (nothing is read then); nullopt when the read failed.
    static std::optional<qint64> TicketOf(qint64 itemType, qint64 eventID, qint64 recordID);

    // A new event at the activity-location in the cell: its key, or 0 when none was made (the door has said why).
    [[nodiscard]] static qint64 NewEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);

    // A camper ticket's event: 0 when the ticket is gone; nullopt when the read failed.
    static std::optional<qint64> CamperTicketEvent(qint64 ctktID);
    // Whether the camper ticket still exists; false too when the read failed.
    static bool CamperTicketExists(qint64 ctktID);
};

}  // namespace Events
