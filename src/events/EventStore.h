// The event editor's record: one event with its assignment copies and signup units as the editor loads and saves
// them, the save of the open event (its rows in the same unit of work) and of the other members of its group, the
// group's lock, replication into other weeks, and the lookups the editor's pages make.
#pragma once

#include "data/Data_Save.h"
#include "events/Events.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace Events {

// The "Modify These Event Elements" boxes: which elements a save carries to the event (and to the group's other
// events). Each element is compared with the row as stored at the save, so another user's change to an element not
// ticked survives.
struct EventElements {
    bool ActLoc = false;
    bool EType = false;
    bool Week = false;
    bool Day = false;
    bool DayOfCamp = false;
    bool Period = false;
    bool Continues = false;
    bool Hidden = false;
    bool Temporary = false;
    bool Bunks = false;
    bool Staff = false;
    bool Campers = false;
    bool Gender = false;
    bool MinMaxTarget = false;
    bool Locked = false;
    bool SecretSignup = false;
    bool Notes = false;
};

// One row of the Signup page's working list.
struct SignupUnitRow {
    static constexpr qint64 kMarkedForRemoval = -1;
    static constexpr qint64 kNotStored = 0;
    qint64 UnitID = 0;        // kMarkedForRemoval: the save deletes the stored row
    qint64 SignupUnitID = 0;  // kNotStored: the save inserts the unit
    QString Name;
};

// The activity's default camper limits.
struct ActivityDefaults {
    bool Found = false;
    QString Name;
    qint64 MinCampers = 0;
    qint64 MaxCampers = 0;
    qint64 TargetCampers = 0;
};

// The Group page: the lock and the group row's version, and the members of every week in the page's order.
struct EventGroupView {
    bool Locked = false;
    qint64 Seq = 0;
    QList<QPair<qint64, bool>> Members;  // EventID, hidden
};

struct EventRecord {
    qint64 EventID = 0;
    qint64 Seq = 0;
    qint64 UpdateBy = 0;
    QDateTime UpdateDate;

    // What the event is: a custom description, or an activity-location and an event type. The texts are the lists'
    // own, as the change log names them.
    bool Custom = false;
    QString CustomText;
    qint64 ActLocID = 0;
    QString ActLocText;
    qint64 ActID = 0;  // 0: looked up from ActLocID when needed
    qint64 ETypeID = 0;
    QString ETypeText;
    qint64 Week = 0;
    QString WeekText;
    qint64 Day = 0;
    QString DayText;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    QString PeriodText;
    bool Continues = false;
    qint64 ChainEventID = 0;
    bool Hidden = false;
    bool Temporary = false;
    bool SecretSignup = false;
    qint64 SignupDescID = -1;  // -1: none chosen, the stored one stays
    QString SignupDescText;
    // The camper limits as typed; the change log repeats them so.
    QString MinCampers;
    QString MaxCampers;
    QString TargetCampers;
    qint64 GenderCamper = 0;
    QString Notes;
    qint64 GroupID = 0;

    // Loaded with the event, for the window to show.
    qint64 DeptID = 0;
    qint64 EvQuality = -1;
    QString EvQualInfo;
    qint64 LiveCheckUserID = 0;
    QDateTime LiveCheckDate;
    qint64 MedPrepUserID = 0;
    qint64 MealPrepUserID = 0;
    qint64 ChainCount = 0;  // events that name this one as their continuation
    ActivityDefaults Defaults;
    EventGroupView Group;

    // The assignment copies: entries 0 to size - 1, each with its UpdateDate beside it.
    QVector<BtktRecord> Btkt;
    QVector<QDateTime> BtktUpdated;
    QVector<StktRecord> Stkt;
    QVector<QDateTime> StktUpdated;
    QVector<CtktRecord> Ctkt;
    QVector<QDateTime> CtktUpdated;
    QList<SignupUnitRow> SignupUnits;

    EventElements Modify;
};

namespace EventStore {

// The event with everything the editor shows; nullopt when it is gone (gone set) or a read failed (the door has
// told the user).
std::optional<EventRecord> Load(qint64 eventID, bool* gone = nullptr);

// The parts of the loading the editor repeats on its own; False when the read failed.
bool LoadActivity(qint64 actID, ActivityDefaults& defaults);
bool LoadBunks(qint64 eventID, QVector<BtktRecord>& rows, QVector<QDateTime>& updated);
bool LoadStaff(qint64 eventID, QVector<StktRecord>& rows, QVector<QDateTime>& updated);
// Campers without a bunk row are left out.
bool LoadCampers(qint64 eventID, QVector<CtktRecord>& rows, QVector<QDateTime>& updated);
bool LoadGroup(qint64 groupID, EventGroupView& group);
bool LoadSignupUnits(qint64 eventID, QList<SignupUnitRow>& units);

// A new, empty group row; 0 when it could not be made (the door has told the user).
qint64 NewGroup();

// Lookups; False when the read failed.
bool ActOfActLoc(qint64 actLocID, std::optional<qint64>& actID);
// A staff member about to be added to the event: name, kind and skill in the event's activity; nullopt when the
// read failed or the person is gone.
std::optional<StktRecord> StaffCandidate(qint64 staffID, qint64 eventID);
// A stored ticket's values as they stand now (found false: removed meanwhile).
bool StoredStaffTicket(qint64 stktID, bool& found, StktRecord& row, QDateTime& updated);
bool StoredCamperTicket(qint64 ctktID, bool& found, CtktRecord& row, QDateTime& updated);
// How the camper ticket was scheduled (empty for none).
bool AutoSchedMethod(qint64 autoSchedID, QString& method);
// The person whose external ID a scanned or imported line carries; 0 for none.
bool PersonByExternalID(qint64 externalID, qint64& staffID);
// The group's events in the active days that the user may change, in the database's order. exceptThis leaves
// eventID out.
bool GroupEventsInDays(qint64 eventID, qint64 groupID, bool exceptThis, QList<qint64>& events);

// The change-log name of an event the save writes.
QString EventLogName(qint64 eventID);
// The change text of a camper row written again over the stored choice, hidden and no-show: the values it changes.
QString CtktUpdateText(const QString& eventDesc, qint64 choice, bool hidden, bool noShow, const CtktRecord& c);

// Saves the open event as one unit: the cache row, the row read again and held, the ticked elements that differ
// from it, the changed assignment copies, the signup units, and the row with the stored Seq plus one. base holds the
// row's values as the window read them: another user's change to an element not ticked here stays, and the save is
// refused (Changed, naming the user and the elements) only where another user changed an element it writes. Saved:
// edit's copies carry what was written (no longer Changed, new keys) and base the row as now stored; otherwise both
// are left as they were. edit.ActID is the activity the save looked up, whatever the result. reachedRows: the save
// got past its checks and began writing, so a failure after it is one of the writing.
// lock: the group's lock to write in the same unit once the event's rows are written (lockResult gets its result,
// as SaveGroupLock gives it; not Saved when the unit was not stored).
struct GroupLock {
    qint64 groupID = 0;
    qint64 seq = 0;  // the group row's version as the editor read it
    bool locked = false;
};
Data::SaveResult Save(EventRecord& edit, EventRecord& base, bool* reachedRows = nullptr,
                      const std::optional<GroupLock>& lock = std::nullopt, Data::SaveResult* lockResult = nullptr);
// Carries the open event's ticked elements (edit, as just saved) to another member of its group, as one unit on
// the member's version read now: its assignments made equal to the open event's stored ones. Failed, silently,
// when the member is gone.
Data::SaveResult SaveGroupMember(EventRecord& edit, qint64 memberID);
// The same for every member given, all of them in one unit: the first member refused or failed stores none, and
// its result is given back (Saved when all were stored). A member gone meanwhile is passed over.
Data::SaveResult SaveGroupMembers(EventRecord& edit, const QList<qint64>& memberIDs);
// Writes the group's lock unless another user saved the group row since the editor read it at seq.
Data::SaveResult SaveGroupLock(qint64 groupID, qint64 seq, bool locked);
// A new event in each of the weeks copied from edit as one step: the staff who fail their check for a week are
// asked about first, then every copy with its bunk, staff and camper tickets (placed by AddCamperTicket's rules) is
// written in one unit in a few statements for all the weeks, and the change lines after it week by week: a week's
// copy, its bunks, its staff, then its campers. edit.ActID is the activity looked up, if one was. False when nothing
// was stored: a read or write failed (the user has been told) or carryOn stopped the job before it wrote.
[[nodiscard]] bool ReplicateWeeks(EventRecord& edit, const QList<qint64>& weeks, const std::function<bool()>& carryOn);

}  // namespace EventStore

}  // namespace Events
