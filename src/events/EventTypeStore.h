// Event types and their event sets: the record the event types editor loads and compares, the set's members,
// the set's writes and Schedule Set's reads and new events.
#pragma once

#include "data/Data_Doors.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace Events {

struct EventTypeRecord {
    QString Name;
    QString NameOnBunkSched;
    QString Description;
    // The flags as stored: any value but 0 is set (a save compares the stored byte itself).
    qint64 SchedCampersForGroup = 0;
    qint64 CamperSignup = 0;
    qint64 Overlay = 0;
    qint64 NoStaffRequired = 0;
    qint64 MinGenderMixedCampers = 0;
    qint64 ParentETypeID = 0;
    qint64 SignupStyle = 0;
    QString SignupDescription;
    qint64 SignupDisplayOrder = 0;
};

// One stored member of a type's event set.
struct EventTypeSetMember {
    qint64 ETypeSetID = 0;
    qint64 ActLocID = 0;
    QString ActLocName;
};

class EventTypeStore {
public:
    // The editor frame's statements: the list by description, one type by its key, and the events that keep a
    // type from being deleted.
    static QString ListQuery();
    static QString RecordQuery();
    static QString InUseQuery();
    // The record of a row the record query read.
    static EventTypeRecord FromRow(const Data::RowSet& rs);

    // The type's stored set by activity-location name; nullopt when the read failed (the door has told the user).
    static std::optional<QList<EventTypeSetMember>> LoadSet(qint64 eTypeID);
    // What became of a member's save: written; not written as another user removed the member's row meanwhile
    // (their removal stands, and the user is told once the caller's unit is stored); or nothing written as nothing
    // could be made or a door failed (the user has been told).
    enum class MemberSave { Stored, Gone, Failed };
    // Writes a member of the type's set with its log lines, made first when eTypeSetID is 0 (eTypeSetID then
    // holds the new key).
    [[nodiscard]] static MemberSave SaveSetMember(qint64 eTypeID, qint64 actLocID, qint64& eTypeSetID);
    // Removes one member, logged.
    [[nodiscard]] static bool DeleteSetMember(qint64 eTypeSetID);
    // Removes every member of the type, each logged while the type still exists.
    [[nodiscard]] static bool DeleteSet(qint64 eTypeID);

    // Schedule Set: the (day, period ID) holding an event of the type, each with the activity-locations it holds.
    using SetSlots = std::map<std::pair<qint64, qint64>, std::set<qint64>>;
    // The activity-locations of the stored set whose activity-location and activity still exist, in member order.
    static std::optional<QList<qint64>> ScheduleMembers(qint64 eTypeID);
    // The slots of camp days dayBegin..dayEnd with an event of the type in a period.
    static std::optional<SetSlots> OccupiedSlots(qint64 eTypeID, qint64 dayBegin, qint64 dayEnd);
    // Schedule Set as one unit: the slots read as stored now, under the type's row (a second run of the type waits
    // for this one), and a new event of the type made at every member of the set a slot lacks, a few statements
    // for all, with the change lines one event after the other. How many were made; -1 when nothing could be
    // stored (the user has been told).
    static qint64 ScheduleSet(qint64 eTypeID, qint64 dayBegin, qint64 dayEnd);
};

}  // namespace Events
