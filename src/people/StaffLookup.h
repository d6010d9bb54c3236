// The reads of the windows that find and pick persons: the persons picker's list, the staff finder's candidates and
// the event lists and numbers of "Schedule Events".
#pragma once

#include "people/StaffFinder.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace People::StaffLookup {

// ---- Events and their staff ----

// One event of an activity-location as "Schedule Events" lists it.
struct EventRow {
    QString eventID;
    QString typeName;
    QString week;
    qint64 day = 0;
    QString periodName;
    QString bunkList;
};
// The visible events at the activity-location in the days, of the event type when one is given, by day and period;
// nullopt when the read failed.
std::optional<std::vector<EventRow>> EventsAt(qint64 actLocID, qint64 firstDay, qint64 lastDay,
                                              std::optional<qint64> eventType);

struct StaffNumbers {
    qint64 minStaff = 0;
    qint64 actMinStaff = 0;
    qint64 targetStaff = 0;
    qint64 maxStaff = 0;
};
// The event's staff numbers and its activity's minimum: false when the read failed; numbers stays empty when there
// is no such event.
bool EventStaffNumbers(qint64 eventID, std::optional<StaffNumbers>& numbers);
// The persons holding a staff ticket of the event; nullopt when the read failed.
std::optional<QSet<qint64>> TicketHolders(qint64 eventID);
// Whether the event is there now; nullopt when the read failed (the door has told the user).
std::optional<bool> EventThere(qint64 eventID);

// ---- The staff finder ----

// The time and activity of an event as the finder looks for staff for it.
struct EventSlot {
    qint64 dayOfCamp = 0;
    qint64 periodID = 0;
    qint64 actID = 0;
    qint64 deptID = 0;
};
// False when the read failed; slot stays empty when there is no such event.
bool EventSlotOf(qint64 eventID, std::optional<EventSlot>& slot);

// One candidate of the finder, with where the person is scheduled at that time (eventID 0: free).
struct Candidate {
    qint64 staffID = 0;
    qint64 eventID = 0;
    QString actName, eventTypeName, actLocName;
    QString firstName, lastName;
    qint64 staffType = 0;
    QString unitName;
    qint64 level = 0;
    qint64 interest = 0;
    QString altSkillActAbbrev;
};
// nullopt when the read failed.
std::optional<std::vector<Candidate>> FindCandidates(const StaffFinder::Filter& filter);

// ---- The persons picker ----

struct PickFilter {
    enum class Order { LastFirst, FirstLast, UnitBunk };
    enum class Activity { Active, ActiveInCamp, All, Inactive, Inactive1, Inactive2, Inactive5 };
    Order order = Order::LastFirst;
    Activity activity = Activity::Active;
    QDate today;  // "in camp" and "inactive for years" count from it
    std::optional<qint64> dept, unit, bunk, timeOffPlan, dayOff, nitOff;
    std::optional<qint64> skillAct;  // with skillLevel: persons with at least that level in the activity
    double skillLevel = 0;
    bool hasMedication = false;
    std::optional<QDate> arrival, departure;
    QList<qint64> kinds;  // none: nobody
    bool requiresSlackID = false;
};
struct PickRow {
    qint64 staffID = 0;
    QString nicknameUsed;
    QString displayName;
};
// The persons the filter lets through, in its order; nullopt when the read failed. No kind: an empty list, without
// asking the server.
std::optional<std::vector<PickRow>> Pick(const PickFilter& filter);

}  // namespace People::StaffLookup
