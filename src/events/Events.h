// The event data layer: events, their tickets, and the lookups that describe them.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace MySQL {
class RowSet;
}

#include <algorithm>

namespace Events {

// ---- Module state ----

// The issue lines of the last quality or qualification check, each ending with a line end.
inline QString QualityInfo;
// What the lookups keep from the connected database between calls; dropped whole on every connect.
struct NameCache {
    // Every period's name by PeriodID, as of the last refill; refilled whole when a lookup misses.
    QHash<qint64, QString> PeriodNameCache;
    // The first and last period of the day in display order, as of the last refill.
    qint64 FirstPeriodID = 0;
    qint64 LastPeriodID = 0;
    // The last answer of GetActLocName that came from the database, with the arguments it answered.
    QString GetActLocNameCache;
    qint64 GetActLocNameActLocID = 0;
    bool GetActLocNameIncludeActName = false;
    // Whether the event table has its location-slot index: -1 not asked yet on this connection, 0 no, 1 yes.
    int LocationSlotIndex = -1;

    void Reset() { *this = NameCache{}; }
};
inline NameCache nameCache;

// Forgets everything cached from the connected database, so another database never answers with its names.
void ClearCaches();
// Forgets GetActLocName's last answer (its ID, flag and text) when it is of the activity-location, whose row was
// saved or deleted.
void ForgetActLocName(qint64 actLocID);

// ---- Lookups (empty text or 0 when the query fails or finds no row) ----

QString GetActName(qint64 actID);
QString GetActAbbrev(qint64 actID);
QString GetActDesc(qint64 actID);
QString GetETypeName(qint64 eTypeID);
QString GetETypeDesc(qint64 eTypeID);
QString GetBunkName(qint64 bunkID);
QString GetDeptDesc(qint64 deptID);
// The location's name of the activity-location, with the activity's name and a blank in front when asked.
// A repeat of the last question is answered without a query.
QString GetActLocName(qint64 actLocID, bool includeActName);
// "<Invalid PeriodID>" for an ID of 0 or below, "?" when no period has the ID even after a refill.
QString GetPeriodName(qint64 periodID);
// "Week 2 Mon 7/7 Lunch": the period's name, or text when periodID is 0.
QString DayPeriodInfo(qint64 day, qint64 periodID, const QString& text);
// The period's five headers, trimmed, joined by single blanks, and trimmed again.
QString GetPeriodHeaders(qint64 periodID);
// The department of the activity behind an activity, activity-location or event (code: RecordCode::Activity,
// ActivityLocation or Event).
qint64 GetDeptID(qint64 recordID, qint64 code);
void UpdatePeriodNameCache();

// ---- Describing an event ----

// Level 0: day and period; 1: name [time]; 2: descriptive name [time], chain arrows and bunks; 3: plus staff
// and cached quality; 4: plus notes. Empty text when the event cannot be read.
QString GetEventDesc(qint64 eventID, qint64 detail, bool withTime, bool chainArrows);

// ---- Staff tickets and staff lists ----

// Writes a staff ticket without any test and logs it.
[[nodiscard]] bool AddStaffTicket2(qint64 eventID, qint64 staffID, qint64 level, bool flagged);
// Adds a staff ticket when the person qualifies; otherwise asks the user, or skips quietly. False only when the
// ticket was to be written and was not stored.
[[nodiscard]] bool AddStaffTicket(qint64 eventID, qint64 staffID, qint64 level, bool flagged, bool quiet);
// The question AddStaffTicket asks about a person whom StaffQualified has just refused (the reasons in
// QualityInfo): True when the user schedules the person anyway. Never inside a unit of work.
bool ScheduleAnyway(qint64 eventID, qint64 staffID);
// Each in one unit (or the caller's); False when nothing was stored (a door has told why).
[[nodiscard]] bool ChangeStaffTicket(qint64 stktID, qint64 level, bool flagged);
[[nodiscard]] bool DeleteStaffTicket(qint64 stktID);
qint64 GetEventStaffCount(qint64 eventID);
// "<count> Staff", a blank (a line end when the separator is one), then the names with level marks.
QString GetEventStaffList(qint64 eventID, const QString& separator);
// One entry per staff ticket: name and the asked-for bunk, unit and time off.
QStringList GetEventStaffListDesc(qint64 eventID, bool withBunk, bool withUnit, bool withTimeOff);
[[nodiscard]] bool DeleteUnitSignup(qint64 signupUnitID);

// ---- Qualification ----

// True when the person may be scheduled into the event as staff; the reasons otherwise stand in QualityInfo.
bool StaffQualified(qint64 staffID, qint64 eventID);
// A stay date that is absent (NULL or a zero date) sets no bound.
bool StayDateMissing(const QDateTime& date);
// The same rule inside a statement: a condition on staff.StartDate and staff.EndDate that holds when the day
// lies inside the stay, comparing calendar days only; bind the day (a QDate) twice.
QString StaySqlCondition();

// ---- Bunk and camper tickets ----

// Where a camper ticket came from (column ctkt.AutoSched); table autosched names all but Manual. Plain
// enumerators, so they pass as the number the ticket functions take.
namespace TicketOrigin {
enum Code : qint64 {
    Manual = 0,              // chosen for the camper by hand, in the event editor too
    EventGroup = 60,         // another event of the group the camper was placed into
    EventContinues = 70,     // the continuation of an event the camper was placed into
    ScannedBarcode = 80,     // a scanned camper barcode
    ReplicatedEvent = 90,    // a replicated event
    SchedulingPhase1 = 101,  // the four phases of camper scheduling
    SchedulingPhase2 = 102,
    SchedulingPhase3 = 103,
    SchedulingPhase4 = 104,
};
}

// Each ticket writer here, and the staff ticket writers above, is a unit of its own: True when it was stored.
[[nodiscard]] bool AddBunkTicket(qint64 eventID, qint64 bunkID);
[[nodiscard]] bool DeleteBunkTicket(qint64 btktID);
// Places the camper into the event and along its continuations, by the precedence of event types; autoSched is
// a TicketOrigin, and the continuations get EventContinues.
[[nodiscard]] bool AddCamperTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched);
// With followChain also the camper's visible tickets on the events that continue the ticket's event.
[[nodiscard]] bool DeleteCamperTicket(qint64 ctktID, bool followChain);
// The same, for every event of the event's group inside the active day range; the other events get EventGroup.
// False when a read failed or an event's placement was not stored.
[[nodiscard]] bool AddCamperTicketGroup(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched);

// ---- Camper attendance ----

// The CtktID of the camper's visible ticket on the event; 0 when there is none.
qint64 CamperInEvent(qint64 eventID, qint64 camperID);
qint64 GetEventCamperCount(qint64 eventID);
// The attending persons' StaffIDs, ascending, joined by the separator.
QString GetEventCamperID(qint64 eventID, const QString& separator);
// "First Last (Bunk)" per attending person, by bunk order, last and first name, joined by the separator.
QString GetEventCamperList(qint64 eventID, const QString& separator);

// ---- Placement, chains, continuation, deletion, dates, copying and the editor's ticket records ----

// The event the activity-location holds in the camp day and period, made when there is none; 0 on failure.
qint64 FindEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);
// A new event at the activity-location in the camp day and period, made and placed in one unit under the slot's
// lock, the place set before the day and period; 0 when it was not stored (nothing of it is left behind).
qint64 MakeEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);
// The events a slot holds, read under the slot's lock (visible ones only when asked), and when it holds none one
// made there in the same unit: the day and period set first when dayFirst, as FindEvent makes one, else the place
// first, as MakeEvent. So of two users making the slot's event at once the second finds the first one's. stored is
// False when the unit was not stored (a door has told why; nothing of it is).
struct SlotEvents {
    bool stored = false;
    QList<qint64> events;
    qint64 made = 0;
};
SlotEvents MakeEventIfEmpty(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool visibleOnly, bool dayFirst);
// MakeEvent where the activity-location's location must still be free at that time (it takes several events at
// once, or holds no visible event then), decided under the locks of every activity-location of the location: 0,
// with taken set, when another user's event took it meanwhile; 0 with taken clear when nothing could be stored.
qint64 MakeEventIfFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool& taken);
// The sentence for a place MakeEventIfFree found taken.
QString NoLongerFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);
// The three setters: False when the event was not changed (a door has told why, where one failed).
[[nodiscard]] bool SetEventActLoc(qint64 eventID, qint64 actLocID);
[[nodiscard]] bool SetEventDP(qint64 eventID, qint64 dayOfCamp, qint64 periodID);
[[nodiscard]] bool SetEventType(qint64 eventID, qint64 eTypeID);
[[nodiscard]] bool ResetEventMinMax(qint64 eventID);
// False when a database request failed.
[[nodiscard]] bool SetEventDayOfCamp(qint64 eventID);

// Bunk match of two events in whole percent (100: the same bunks, or none on either).
qint64 EventsSameBunks(qint64 eventID1, qint64 eventID2);
// The event of the adjacent period that continues (or is continued by) the event; 0 for none.
qint64 EventCanContinue(qint64 eventID, bool backward);

// The event's new ChainEventID when the link changed, else 0 (also when it was not stored: a door has told why).
// Each writes the row, its new version and its lines in one unit, or the caller's.
qint64 ContinueEvent(qint64 eventID, bool doContinue);
// False when nothing was stored.
[[nodiscard]] bool UnchainEvent(qint64 eventID);
qint64 GetEventNextLink(qint64 eventID);
qint64 GetEventPrevLink(qint64 eventID);
qint64 GetEventChainFirstEvent(qint64 eventID);
qint64 GetEventChainLastEvent(qint64 eventID);
qint64 GetEventChainLastPeriod(qint64 eventID);
// "12,13,11": the event, its continuations, then its predecessors; fit for an SQL IN list.
QString GetEventChainList(qint64 eventID);
// Longest chain any walk follows; links beyond it (or a loop) end the walk.
inline constexpr int kMaxChainSteps = 1000;

// Hides or shows the event, its row and lines in one unit (or the caller's). False when the change was not stored
// (the user has been told); an event that is gone, or already as asked, is left alone and answers true.
[[nodiscard]] bool HideEvent(qint64 eventID, bool hide);
// Logs the event-type set member's deletion (with its before image) and removes it; a member already gone is
// left alone. False when the removal was not stored.
[[nodiscard]] bool DeleteETypeSet(qint64 eTypeSetID);
// Deletes the event and every row that refers to it, each removal logged with its before image.
[[nodiscard]] bool DeleteEvent(qint64 eventID);

// " Week 1  Saturday Period Period 1" and its span forms.
QString GetEventTime(qint64 eventID, bool fromThisEvent);
QString GetEventDate(qint64 eventID);
QString GetEventSQLDate(qint64 eventID);

// The new EventID; 0 when the copy failed (then nothing of it is left behind).
qint64 CopyEvent(qint64 eventID);
// The same, the copy placed in the camp day and period in the same unit: a move that fails leaves no copy behind.
qint64 CopyEventTo(qint64 eventID, qint64 dayOfCamp, qint64 periodID);

// Fixed-width text of the editor's ticket records: cut at whole UTF-8 characters.
template <int Width>
class FixedText {
public:
    QString Get() const { return QString::fromUtf8(bytes_, len_); }
    void Set(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        int n = int(qMin<qsizetype>(utf8.size(), Width));
        // Never keep half a multi-byte character: back off over continuation bytes.
        if (n < utf8.size())
            while (n > 0 && (quint8(utf8[n]) & 0xC0) == 0x80) --n;
        std::copy(utf8.constData(), utf8.constData() + n, bytes_);
        len_ = quint8(n);
    }

private:
    char bytes_[Width] = {};
    quint8 len_ = 0;
};

struct BtktRecord {
    qint64 BtktID = 0;
    qint64 BunkID = 0;
    qint64 UpdateBy = 0;
    FixedText<15> BunkNameField;
    bool Changed = false;
    bool Deleted = false;
    QString BunkName() const { return BunkNameField.Get(); }
    void BunkName(const QString& text) { BunkNameField.Set(text); }
};

struct StktRecord {
    qint64 StktID = 0;
    qint64 StaffID = 0;
    qint64 Level = 0;
    qint64 Flagged = 0;
    qint64 StaffType = 0;
    qint64 SkillLevel = 0;
    qint64 SkillInterest = 0;
    qint64 UpdateBy = 0;
    FixedText<32> StaffNameField;
    bool Changed = false;
    bool Deleted = false;
    bool OutOfDept = false;
    QString StaffName() const { return StaffNameField.Get(); }
    void StaffName(const QString& text) { StaffNameField.Set(text); }
};

struct CtktRecord {
    qint64 CtktID = 0;
    qint64 CamperStaffID = 0;
    qint64 Choice = 0;
    qint64 UpdateBy = 0;
    FixedText<32> CamperNameField;
    bool Hidden = false;
    bool NoShow = false;
    bool Changed = false;
    bool Deleted = false;
    qint64 AutoSched = 0;
    QString CamperName() const { return CamperNameField.Get(); }
    void CamperName(const QString& text) { CamperNameField.Set(text); }
};

// Whether a user held to a department may not touch this person's entry.
bool StaffOutOfDept(qint64 dept1ID, qint64 dept2ID, qint64 dept3ID);

// An editor's copy (entries 0 to last) refilled from the event's stored rows without losing what it has not saved:
// a stored row the copy changed or marked stays as the copy has it, a row the copy added stays after the stored
// ones unless the person's ticket is stored by now (the save takes that ticket), every other row comes as stored,
// and a ticket gone from the store goes. With nothing unsaved the copy becomes the stored rows. Returns the new
// index of entry keep, -1 when it went (or keep is -1).
qint64 MergeStoredTickets(QVector<StktRecord>& rows, QVector<QDateTime>& updated, qint64 last,
                          const QVector<StktRecord>& stored, const QVector<QDateTime>& storedUpdated, qint64 keep);
qint64 MergeStoredTickets(QVector<CtktRecord>& rows, QVector<QDateTime>& updated, qint64 last,
                          const QVector<CtktRecord>& stored, const QVector<QDateTime>& storedUpdated, qint64 keep);

// ---- Schedule quality and qualification checks ----

// One cell of the quality grid: the event that fills a camp day's period for the judged record.
struct EventQualityRecord {
    qint64 ActID = 0;
    qint64 LocID = 0;
    qint64 AreaID = 0;
    quint8 Gender = 0;   // 0 none, 1 male or boys, any other value female or girls
    qint64 EventID = 0;  // 0 empty, -1 several events
    quint8 MaxPerDay = 0;
    bool Consecutive = false;
    bool CountAsSched = false;
};

// The quality grid of one staff or bunk check: camp days 0 .. Data::Days.MaxDay by period index 1 .. Periods.
struct QualityGrid {
    int Periods = 0;
    QVector<qint64> PeriodIDs;  // by period index; index 0 unused
    QHash<qint64, int> PeriodIndex;
    qint64 Days = 0;
    // The asked range narrowed to the season; First > Last when nothing of it lies inside.
    qint64 First = 0;
    qint64 Last = -1;
    QVector<EventQualityRecord> Cells;

    EventQualityRecord& At(qint64 day, int p) { return Cells[int(day * (Periods + 1) + p)]; }
    const EventQualityRecord& At(qint64 day, int p) const { return Cells[int(day * (Periods + 1) + p)]; }
};

// Reads the period index and sizes the grid for the range; false when a query failed.
bool LoadQualityGrid(QualityGrid& grid, qint64 dayBegin, qint64 dayEnd);
// Pours the layered rows (ordered by Layer) into the grid; fillCell copies a row's fields into an empty cell.
void FillQualityGrid(QualityGrid& grid, MySQL::RowSet& rows,
                     const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell);
// The same for the current row alone.
void PourQualityRow(QualityGrid& grid, const MySQL::RowSet& row,
                    const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell);
// The same for an event already read: an empty cell of its day and period is filled, one that holds an event of
// the record's own layer (ownLayer) already becomes a clash; a day outside the range or an unknown period is left.
void PourQualityEvent(QualityGrid& grid, qint64 day, qint64 periodID, bool ownLayer,
                      const std::function<void(EventQualityRecord&)>& fillCell);
// The layered rows of many grids: each row into the grid of its Owner column, or with toEvery (the camp's layer,
// the same for all) into every grid.
void PourQualityRows(QHash<qint64, QualityGrid>& grids, MySQL::RowSet& rows, bool toEvery,
                     const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell);
// The camp's default staff member's events, the last layer, read once over range into every grid; part is the
// layered statement of the caller's kind (its %1 layer, %2 joins, %3 condition, %4 owner); false when it failed.
bool PourDefaultStaffLayer(QHash<qint64, QualityGrid>& grids, const QString& part, const QVariantList& range,
                           const std::function<void(EventQualityRecord&, const MySQL::RowSet&)>& fillCell);
// The names of the activities the grids' cells hold, in one read per chunk; false when it failed.
bool QualityGridActNames(const QHash<qint64, QualityGrid>& grids, QHash<qint64, QString>& names);
// Matches a staff ticket (stkt) of the camp's default staff member, the last layer of every schedule.
extern const QString DefaultStaffMatch;
// One statement for the three layers of a schedule over a range, ordered by layer: the record's own events, its
// unit's default staff member's and the camp's default staff member's. part holds %1 (layer number), %2 (joins)
// and %3 (condition); each layer binds the range's first and last day, and the first two the record's ID.
QString LayeredSelect(const QString& part, const QString& ownJoins, const QString& ownWhere, const QString& unitJoins,
                      const QString& unitWhere, const QString& campJoins);
QVariantList LayeredValues(const QualityGrid& grid, qint64 id);
// The daily activity limits of a filled grid, written to QualityInfo: "Too many" for an activity held more often
// in a day than its MaxPerDay allows, and with consecutiveRule also "Consecutive ... not allowed" for the same
// activity in two adjacent periods where it is not allowed. True when any line was written.
// actName gives an activity's name (GetActName when empty).
bool JudgeDailyLimits(const QualityGrid& grid, bool consecutiveRule,
                      const std::function<QString(qint64)>& actName = {});
// Appends the travel-rule lines of CheckTravel to QualityInfo; True when there were any.
bool AppendTravel(qint64 itemType, qint64 id, qint64 dayBegin, qint64 dayEnd);
// Gender rules and genders as the messages read them: 0 none, 1 male or boys, anything else female or girls.
quint8 NormalGender(qint64 value);

// One line per camp day of the range on which the item's schedule breaks an enabled travel rule.
QString CheckTravel(qint64 itemType, qint64 id, qint64 dayBegin, qint64 dayEnd);
// Reads a typed list of IDs ("3, 4,x") as integers; blank entries are dropped, other text reads as 0.
QList<qint64> NormalIDList(const QString& text);

// Schedule checks: -1 serious findings (or a failed query, or no such record), 0 mild only, 1 clean.
qint64 StaffQuality(qint64 staffID, qint64 dayBegin, qint64 dayEnd);
qint64 BunkQuality(qint64 bunkID, qint64 dayBegin, qint64 dayEnd);
qint64 CamperQuality(qint64 camperID, qint64 dayBegin, qint64 dayEnd);

// True when the camper may be placed into the event; the reasons otherwise stand in QualityInfo.
bool CamperQualified(qint64 camperID, qint64 eventID, bool allowOverlap);
// The reason a camper's bunk holds no event in the slot of an event of a type with that description: "Cabin does
// not have an Activity at this time", "... a signup event ..." for a type without one.
QString NoBunkEventReason(const QString& typeDescription);

}  // namespace Events

// ======== Event groups and the automatic grouping of all events ========
// (Events_Groups.cpp, Events_AutoGroup.cpp; the windows that show a group open through Events_gui.h.)
namespace Events {

// Takes the event out of its group (GroupID 0); the row is written and logged even when nothing changes, in one
// unit (or the caller's). False when nothing was stored (a door has told why).
[[nodiscard]] bool UngroupEvent(qint64 eventID);
// Puts the event into the group, whatever the key names; written and logged like UngroupEvent.
[[nodiscard]] bool RegroupEvent(qint64 eventID, qint64 groupID);
// Rebuilds the group around the event: members and candidates of the event's activity and event type stay or
// join when their bunk match with the event is at least minMatch. Without logging only GroupID is written.
bool AutoGroupEvent(qint64 eventID, qint64 groupID, qint64 minMatch, bool logging);

// The bunk match of two events given their bunk tickets' BunkIDs (repeats allowed), by the rule of
// EventsSameBunks, with its debug line; for callers that read the tickets of many events at once.
qint64 BunkMatch(const QVector<qint64>& bunks1, const QVector<qint64>& bunks2);

// What a run of AutoGroupAll came to: stored whole, or nothing stored and why.
struct AutoGroupOutcome {
    enum class End {
        Stored,         // the new groups are stored, the old unlocked ones dissolved
        Failed,         // a database step failed (its door has told the user)
        LoggedOut,      // the login the run began under ended
        OtherSchedule,  // another schedule was opened
        Stopped,        // the user stopped it
    };
    End end = End::Failed;
    qsizetype groups = 0;   // new groups stored
    qsizetype grouped = 0;  // events stored in them
};

// Regroups the whole schedule: dissolves the unlocked groups that stand when the run reads the season and groups
// the free events afresh. Starts the work in slices on the main thread and returns at once;
// Data::Session.ProgressBarValue runs from 0 to 100 and is -1 when the run has ended, and then ended hears what
// it came to. A call while a run is under way does nothing (ended is not called).
void AutoGroupAll(std::function<void(const AutoGroupOutcome&)> ended = {});
// Whether a run of AutoGroupAll is under way.
bool AutoGroupAllRunning();
// Whether the last finished run went through the whole schedule (false when a database step failed).
bool AutoGroupAllSucceeded();
// Runs the rest of the run now, the program drawing but taking no input; False when it could not be waited for
// (asked from inside one of the run's own boxes), the run then still under way.
bool CompleteAutoGroupAll();
// Ends the run without storing anything.
void StopAutoGroupAll();
// Before a quit, a logout or another schedule: while a run is under way the user chooses to wait for it, to stop
// it or to stay (False: the caller does not go on).
bool SettleAutoGroupAll();

}  // namespace Events
