// Set forms of the event helpers that jobs over many rows call once per row: one read for all the rows.
#pragma once

#include "data/Data_HeldApart.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVarLengthArray>
#include <QVector>

#include <functional>
#include <optional>

namespace Log {
class Batch;
}

namespace Events {

// The one lock order of every unit of work that adds, moves or removes tickets, or deletes or merges the events,
// persons or bunks they point at (LockForTickets takes it; no writer takes these locks another way):
//   0. first, a unit that puts an event into a place (finds or makes the event of a slot, makes, moves or copies
//      an event there) holds the rows of the places' activity-locations, the old and the new, ascending, FOR
//      UPDATE (LockSlots), and judges whether the place is free only under them: so two finders of one slot make
//      one event, and of two users moving or making events into one free place the second waits and then finds
//      it taken;
//   1. the events' rows, in ascending order of key, FOR UPDATE, a chunk of keys per statement;
//   2. then the rows of the bunks and then of the persons (staff) that the unit writes tickets for or deletes,
//      each in ascending order of key: exclusive when the unit deletes or merges them, shared when it only writes
//      tickets for them (so writers of tickets for one person do not wait on each other); bunks before persons,
//      as a bunk merge moves the bunk's persons once it holds the bunks;
//   3. only then any read of tickets and any ticket insert, update or delete; a unit that places persons from
//      their signup requests locks those requests shared after the persons and before its first ticket write (a
//      request's entry locks the camper's row before his requests, its removal holds the request's row alone).
// Units that take their locks in one order never wait on each other in a circle, and what a unit reads after its
// locks stays as read until it ends: another user's ticket committed before the lock is seen, one after it waits
// for this unit. So one person holds one ticket of an event and one bunk one bunk ticket whichever writers meet,
// and a ticket is never written onto an event, person or bunk that another user's unit deletes.
// Step 0 inside the caller's unit: the rows of these activity-locations (0 left out), ascending, FOR UPDATE, in one
// statement. False when the read failed (the user has been told; the caller's unit fails with it).
bool LockSlots(const QList<qint64>& actLocIDs);
// LockSlots of the places these events stand at now (read first) and of actLocIDs, as a writer that moves the
// events there takes them. An event moved by another user meanwhile gets a new version, which its writer's versioned
// save then meets.
bool LockEventSlots(const QList<qint64>& eventIDs, const QList<qint64>& actLocIDs = {});
// LockEventSlots with every activity-location at the locations of actLocIDs: for a writer that judges a location
// free (no event at any of its activity-locations), since each writer into one of them holds that one's row.
bool LockLocationSlots(const QList<qint64>& actLocIDs, const QList<qint64>& eventIDs = {});
enum class TicketKind { Camper, Staff, Bunk };
struct LockedEvents {
    // The events that are there, with their maximum of campers as stored now.
    QHash<qint64, qint64> maxCampers;
    // (event, person or bunk) -> the first ticket stored, of the first kind read; camper tickets only when visible,
    // as CamperInEvent counts.
    QHash<QPair<qint64, qint64>, qint64> tickets;
    // The same for every kind read, by kind.
    QHash<int, QHash<QPair<qint64, qint64>, qint64>> byKind;
    // The persons and bunks locked that are there.
    QSet<qint64> persons, bunks;
    qint64 Held(qint64 eventID, qint64 other) const { return tickets.value({eventID, other}, 0); }
    qint64 Held(TicketKind kind, qint64 eventID, qint64 other) const {
        return byKind.value(int(kind)).value({eventID, other}, 0);
    }
    bool EventThere(qint64 eventID) const { return maxCampers.contains(eventID); }
};
struct TicketLocks {
    QList<qint64> events;
    QList<qint64> persons;  // staff rows
    QList<qint64> bunks;
    // The unit deletes or merges the persons and bunks (exclusive locks); otherwise it writes tickets for them.
    bool removing = false;
    // The kinds of tickets read on the events once everything is locked.
    QList<TicketKind> read;
    // Step 1 as spans of keys: each chunk of the ascending keys locks every event from its first key to its last in
    // one statement, the events between them that the unit does not write held with them (locked reads only what
    // was asked for). For a unit that writes most of the schedule's events (Auto-Group), where a statement per
    // thousand keys costs more than holding the few events between them.
    bool spans = false;
};
// Takes the locks in the order above inside the caller's unit, and reads what locked holds. One statement per chunk
// of keys for each step. Locks a unit holds already are taken again at no cost, so a writer may call it more than
// once, as long as no event comes after a person or bunk. False when a read failed (the user has been told; the
// caller's unit fails with it).
bool LockForTickets(const TicketLocks& what, LockedEvents& locked);
// The events' locks alone, for a unit that writes events and their tickets but writes no ticket for a person or
// bunk (deletes, copies, batch changes, grouping).
inline bool LockEvents(const QList<qint64>& eventIDs, LockedEvents& locked) {
    return LockForTickets({eventIDs, {}, {}, false, {}}, locked);
}
// The events' locks and the tickets of one kind on them (LockForTickets without persons or bunks).
bool LockTicketEvents(TicketKind kind, const QList<qint64>& eventIDs, LockedEvents& locked);
// The sentence a writer gives for a record another user deleted before it could write onto it: what names the
// record ("Camper Ann Smith", "Event Archery Monday").
QString DeletedMeanwhile(const QString& what);
// DeletedMeanwhile's sentence in a box once the caller's unit is stored (forgotten with it otherwise), so that no box
// waits on the user while rows are held.
void TellDeleted(const QString& what);
// TellDeleted for the records a unit left out, each named as for TellDeleted: one box for them all.
void TellDeleted(const QStringList& whats);
// What names an event another user deleted, from its description read before ("An event" when none was read).
QString DeletedEvent(const QString& desc);
// What a writer of one ticket finds under the locks of the event and then of the person or bunk: Free to write,
// Held when the pair stands on the event already (nothing more to write), Gone when a read failed or the event,
// person or bunk is gone. Gone writes nothing and the writer's unit answers "not stored": a record deleted
// meanwhile is told once the unit has ended, a failed read by its door.
enum class Standing { Free, Held, Gone };
Standing HeldUnderLock(TicketKind kind, qint64 eventID, qint64 other);

// The one-line descriptions of many events, as GetEventDesc(id, 1, withTime, ...) gives each (detail 1 shows
// neither chain arrows nor bunks); an event that is not there is missing from the result, as its text is empty.
QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, bool withTime);
// GetEventDesc's text at detail 1 of an event whose names are at hand (each "" where the event has none): its
// custom text, or its activity with the type and its activity-location, then, where the time is asked for, when
// (the event's DayPeriodInfo).
QString DescribeEvent(const QString& custom, const QString& actName, const QString& etypeName,
                      const QString& actLocName, const std::optional<QString>& when);
// GetEventDesc(id, detail, withTime, chainArrows) of many events: one read of the events, and from detail 3 on one
// of their staff. Empty when a read failed (the user has been told).
QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, qint64 detail, bool withTime, bool chainArrows);
// The same of the events chosen by eventsSql, the program's own statement selecting event IDs (its values bound),
// from a few reads whatever their number; detail 1 to 4.
QHash<qint64, QString> GetEventDescs(const QString& eventsSql, const QVariantList& values, qint64 detail, bool withTime,
                                     bool chainArrows);

// Every event of the camp days firstDay..lastDay, hidden ones and those of any type too, with its bunk tickets, from
// two reads: what the detail-2 texts of the days' events are made of, and each event's day, period and bunks, which
// the days' camper counts need of every event (a visible ticket on any event of a slot makes its camper busy
// there). The set reads of the days below take it, so that the days' events and bunk tickets are read once for all
// of them. Tickets are read by the span of the days' keys and those of the days' events kept: one walk of a ticket
// table in key order cost a small part of finding every ticket's event by its key.
class DaysEvents {
public:
    struct Event {
        qint64 day = 0;
        qint64 periodID = 0;
        qint64 actID = 0;
        qint64 actLocID = 0;
        qint64 etypeID = 0;
        qint64 chainEventID = 0;
        QString custom;
        // The bunk of each of its bunk tickets, in the tickets' order; a bunk booked twice stands twice.
        QVarLengthArray<qint64, 2> bunks;
    };
    // False when the read failed (the user has been told); nothing is kept then.
    bool Read(qint64 firstDay, qint64 lastDay);
    qint64 FirstDay() const { return firstDay_; }
    qint64 LastDay() const { return lastDay_; }
    // The lowest and the highest key of the days' events (0 and -1 when the days hold none).
    qint64 LowestKey() const { return lowestKey_; }
    qint64 HighestKey() const { return highestKey_; }
    bool Has(qint64 eventID) const { return events_.contains(eventID); }
    qsizetype Count() const { return events_.size(); }
    // Each event of the days, in no particular order.
    template <typename F>
    void ForEach(F&& f) const {
        for (auto it = events_.cbegin(); it != events_.cend(); ++it) f(it.key(), *it);
    }
    // nullptr for an event that is not one of the days'.
    const Event* Find(qint64 eventID) const;

private:
    QHash<qint64, Event> events_;
    qint64 firstDay_ = 0, lastDay_ = -1;
    qint64 lowestKey_ = 0, highestKey_ = -1;
};
// GetEventDesc(id, 2, withTime, chainArrows) of those of eventIDs that are events of the days, from the days'
// events and bunk tickets, one read of the names they point at, one of the chains and one of the bunks' names,
// whatever their number. Empty when a read failed (the user has been told).
QHash<qint64, QString> GetEventDescs(const DaysEvents& days, const QList<qint64>& eventIDs, bool withTime,
                                     bool chainArrows);
// GetEventCamperCount of those of eventIDs that are events of the days, from the days' events and bunk tickets, one
// read of their visible camper tickets and one of the booked bunks' campers, whatever their number. Empty when a
// read failed (the user has been told).
QHash<qint64, qint64> GetEventCamperCounts(const DaysEvents& days, const QList<qint64>& eventIDs);

// GetEventCamperCount of many events, from one read: an event that is not there is missing (its count is 0).
// Empty when the read failed (the user has been told).
QHash<qint64, qint64> GetEventCamperCounts(const QList<qint64>& eventIDs);
// The same of the events chosen by eventsSql, the program's own statement selecting event IDs (its values bound),
// from a few reads whatever their number.
QHash<qint64, qint64> GetEventCamperCounts(const QString& eventsSql, const QVariantList& values);

// HideEvent for many events as one step: the rows changed in one unit (versioned), then their change lines and
// images in the order given. An event that is gone or already as asked is left out. False when the step could not
// be stored (the user has been told; nothing of it is).
[[nodiscard]] bool HideEvents(const QList<qint64>& eventIDs, bool hide);

// StaffQualified's check on a person's kind and stay dates already read, for an event on that camp date: True when
// the person may be scheduled; the reasons otherwise stand in QualityInfo (cleared first).
bool StaffQualifiedOn(qint64 staffType, const QDateTime& start, const QDateTime& end, const QDate& day);

// CamperQuality of many campers over one range: the result (-1, 0, 1) and the text it leaves in QualityInfo. A
// camper who is not there reads -1 with no text, as the single form answers.
struct CamperQualityResult {
    qint64 quality = -1;
    QString info;
};
QHash<qint64, CamperQualityResult> CamperQualities(const QList<qint64>& camperIDs, qint64 dayBegin, qint64 dayEnd);

// BunkQuality of many bunks over one range, from a few set reads: the result (-1, 0, 1) and the text the single
// form leaves in QualityInfo. A bunk that is not there reads -1 with no text.
struct BunkQualityResult {
    qint64 quality = -1;
    QString info;
};
QHash<qint64, BunkQualityResult> BunkQualities(const QList<qint64>& bunkIDs, qint64 dayBegin, qint64 dayEnd);

// StaffQuality of many staff members over one range, from a few set reads: the result (-1, 0, 1) and the text the
// single form leaves in QualityInfo. A person who is not there reads -1 with no text.
struct StaffQualityResult {
    qint64 quality = -1;
    QString info;
};
QHash<qint64, StaffQualityResult> StaffQualities(const QList<qint64>& staffIDs, qint64 dayBegin, qint64 dayEnd);

// CheckTravel of many persons (itemType Person or Camper) or bunks over one range, by ID; the rules are read once.
QHash<qint64, QString> CheckTravels(qint64 itemType, const QList<qint64>& ids, qint64 dayBegin, qint64 dayEnd);

// AddStaffTicket for several persons on one event: each person is checked as StaffQualified checks (asking, unless
// quiet, whether to schedule one who fails), then the tickets, their change-log lines and images are written in one
// transaction. False when the step could not be written (the user has been told; nothing of it is stored).
[[nodiscard]] bool AddStaffTickets(qint64 eventID, const QList<qint64>& staffIDs, qint64 level, bool flagged,
                                   bool quiet);

// DeleteStaffTicket for many tickets as one step: the events' cached qualities dropped, the rows and their change
// lines and images as one by one; a ticket already gone is left out. False when the step could not be written.
[[nodiscard]] bool DeleteStaffTickets(const QList<qint64>& stktIDs);

// DeleteCamperTicket(id, false) for every ticket of these campers inside the caller's unit: the tickets read in one
// statement per chunk of campers, the rows removed in a few statements, their change lines (worded and imaged as one
// by one, camper after camper in the order of campers, each camper's in key order) added to lines for the caller to
// write once its unit is stored, and the tickets' events and campers added to counts; camperOf, when given, receives
// each removed ticket's camper. False when a read or write failed.
bool RemoveCamperTickets(const QList<qint64>& campers, Log::Batch& lines, QList<QPair<qint64, qint64>>& counts,
                         QHash<qint64, qint64>* camperOf = nullptr);

// DeleteEvent for many events as one step in one unit: every table of the cascade read and cleared in a few
// statements for all the events, with the change lines and images of event by event in that order (go-with rows,
// rare, still go one by one). False when the step could not be stored: then none of it is.
[[nodiscard]] bool DeleteEvents(const QList<qint64>& eventIDs);

// CopyEvent for many events as one step in one unit: the events copied, each copy's chain link cleared (with the
// line CopyEvent writes) and their bunk, staff and camper tickets copied to them, a few statements for all. The
// copies' keys in the order of eventIDs, 0 for an event that is not there; empty when the step could not be stored
// (then none of it is). With linkLines, each copy's line is handed back there, by copy, for the caller to hold in
// its place.
QList<qint64> CopyEvents(const QList<qint64>& eventIDs, QHash<qint64, Data::HeldWork>* linkLines = nullptr);

// The new staff tickets of a job step, written inside the caller's unit: the cached qualities of their events
// dropped, the rows made (ids receives their keys in the order of tickets) and their images taken into lines. A
// person who holds a ticket on the event by now (read under the event's lock), or whom the list names twice there,
// is taken as done: its key reads 0. The caller adds each ticket's change line with AddStaffTicketLine once its
// order is known (none for key 0), and writes the lines once the unit is stored. False when a write failed.
struct NewStaffTicket {
    qint64 eventID, staffID, level;
    bool flagged;
};
// A person or event another user deleted gets none; the user hears once after the unit, the person named by
// staffName and the event by eventName (its description read before the unit) where they are given.
bool InsertStaffTickets(const QList<NewStaffTicket>& tickets, Log::Batch& lines, QVector<qint64>& ids,
                        const std::function<QString(qint64)>& staffName = {},
                        const std::function<QString(qint64)>& eventName = {});
// What names a staff member another user deleted ("A staff member" without a name).
QString DeletedStaff(const QString& name);
// The new bunk tickets (event, bunk) of a job step, written inside the caller's unit as InsertStaffTickets writes
// staff tickets: the events' cached qualities dropped, the rows made (ids in the order of tickets), their images
// taken into lines for the change lines the caller adds. A bunk booked on the event by now (read under the
// event's lock), or named twice, is taken as done: its key reads 0 and gets no line. A bunk or event another user
// deleted gets none; the user hears once after the unit, each named by bunkName and eventName (read before the
// unit) where they are given. False when a write failed.
bool InsertBunkTickets(const QList<QPair<qint64, qint64>>& tickets, Log::Batch& lines, QVector<qint64>& ids,
                       const std::function<QString(qint64)>& bunkName = {},
                       const std::function<QString(qint64)>& eventName = {});
// AddBunkTicket of one bunk on many events as one step in one unit: the tickets in a few statements, their change
// lines after the commit in the order of eventIDs. False when the step could not be stored (none of it is).
[[nodiscard]] bool AddBunkTickets(const QList<qint64>& eventIDs, qint64 bunkID);

// The change line of a new ticket, as AddStaffTicket words it.
void AddStaffTicketLine(Log::Batch& lines, qint64 stktID, const QString& staffName, const QString& eventDesc);

// Staff tickets removed and added by a job as one step. The job reads once what the checks and change lines name
// (Read), then goes ticket by ticket in its own order (Check, Remove, Add); Write stores the step in one
// transaction and writes the change lines after it in that order, as DeleteStaffTicket and AddStaffTicket would.
class StaffTicketStep {
public:
    // The persons and events the step will check or name; reads only those not read before. False when a read
    // failed (the user has been told).
    bool Read(const QList<qint64>& staffIDs, const QList<qint64>& eventIDs);
    // Read as stored now (under the caller's locks, say): what was read of these persons and events before is
    // forgotten first, so Check judges on what another user changed meanwhile.
    bool ReadAgain(const QList<qint64>& staffIDs, const QList<qint64>& eventIDs);
    // StaffQualified on what was read (QualityInfo holds the reasons), asking unless quiet whether to schedule a
    // person who fails: whether the ticket is to be added.
    bool Check(qint64 eventID, qint64 staffID, bool quiet);
    // An event the caller writes only later, checked under a key of the caller's choosing: its camp date and its
    // description with the time.
    void Expect(qint64 eventID, const QDate& day, const QString& desc);
    // The person's name as the change lines and questions give it (read by Read).
    QString Name(qint64 staffID) const { return persons_.value(staffID).name; }
    // The event's description with the time, as read by Read or given by Expect (empty for one not read).
    QString EventDesc(qint64 eventID) const { return events_.value(eventID).desc; }
    void Remove(qint64 stktID);
    void Add(qint64 eventID, qint64 staffID, qint64 level, bool flagged);
    // Stores what was queued and forgets it; false when the step could not be stored (nothing of it is). When the
    // caller's own unit holds the step, its change lines go to lines, which the caller writes once that unit is
    // stored; otherwise they are written here.
    bool Write(Log::Batch* lines = nullptr);

private:
    struct Person {
        bool there = false;
        qint64 staffType = 0;
        QDateTime start, end;
        QString name;
    };
    struct Event {
        bool there = false;
        QDate day;
        QString desc;  // with the time
    };
    struct Change {
        bool add;
        qint64 id;  // the ticket to remove, or the event to add to
        qint64 staffID, level;
        bool flagged;
    };
    QHash<qint64, Person> persons_;
    QHash<qint64, Event> events_;
    QList<Change> changes_;
};

// GetEventDesc(id, 1, true, ...) of events not written yet that will hold these values, one text per camp day in
// days: one read of the names. Empty when the read failed (the user has been told).
struct PlannedEvent {
    QString custom;
    qint64 actID = 0, etypeID = 0, actLocID = 0, periodID = 0;
};
QStringList DescribePlannedEvents(const PlannedEvent& event, const QList<qint64>& days);

// FindEvent for many slots: the events of the slots read in one go, and a slot without one given an event made
// as FindEvent makes it, one by one when it is first asked for or many at once (Make).
class EventSlots {
public:
    struct Slot {
        qint64 actLocID, dayOfCamp, periodID;
        friend bool operator==(const Slot&, const Slot&) = default;
        friend size_t qHash(const Slot& s, size_t seed = 0) {
            return qHashMulti(seed, s.actLocID, s.dayOfCamp, s.periodID);
        }
    };
    // Reads the events at these activity-locations over the camp days; false when the read failed.
    bool Read(const QList<qint64>& actLocIDs, qint64 firstDay, qint64 lastDay);
    // FindEvent(actLocID, dayOfCamp, periodID) on what was read: the lowest EventID of the slot, or one made now
    // (0 when that failed).
    qint64 Find(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);
    // Find for every slot, the missing events made in a few statements in one unit (the caller's when it has one):
    // the same rows as FindEvent makes one after the other in this order, their change lines and images queued in
    // lines for the caller to write once the unit is stored. Which slots miss one is read again under the slots'
    // locks, as FindEvent decides, so Find then gives what is stored. False when a write failed (nothing is kept).
    bool Make(const QList<Slot>& wanted, Log::Batch& lines);
    // The event of the slot as read so far, making none: 0 when there is none yet.
    qint64 Known(const Slot& slot) const;
    // Make without the read slots: one new event for every slot given, repeats included, in that order (ids
    // receives their keys), as FindEvent makes each, and then given the type eTypeID when it is not 0 (as
    // SetEventType gives it), each written once with its final values.
    static bool MakeEach(const QList<Slot>& slots, Log::Batch& lines, QList<qint64>& ids, qint64 eTypeID = 0);
    // After the caller's unit: the events made since the last call are kept, or forgotten when the unit was not
    // stored, so that a later Find makes them again.
    void Settle(bool stored);

private:
    QHash<Slot, qint64> events_;
    QList<Slot> made_;
};

// GetEventDesc(id, 1, true, ...) of the events FindEvent would make in these slots (the activity-location's own
// activity, no type), from one read of the places. Empty when the read failed (the user has been told).
QHash<EventSlots::Slot, QString> DescribeSlotEvents(const QList<EventSlots::Slot>& toMake);

// The bunk lists of many events as GetBunkList gives each, from one read of their bunk tickets: the bunks' names by
// display order, or with their times where the activity or its department shows recurring bunks (left to the
// function, for those events only); a long list cut as the function cuts it.
class EventBunkLists {
public:
    // The events chosen by eventsSql, the program's own statement selecting event IDs (its values bound).
    bool Read(const QString& eventsSql, const QVariantList& values);
    bool Read(const QList<qint64>& eventIDs);
    // Every event of the days, from their bunk tickets as the days hold them and one read of the bunks' names.
    bool Read(const DaysEvents& days);
    // GetBunkList(eventID) of an event read; empty for one without bunks.
    QString Of(qint64 eventID) const { return lists_.value(eventID); }

private:
    QHash<qint64, QString> lists_;
};

// The staff of many events as GetEventStaffList gives each, from one read of their tickets.
class EventStaffLists {
public:
    // The events chosen by eventsSql, the program's own statement selecting event IDs (its values bound).
    bool Read(const QString& eventsSql, const QVariantList& values, const QString& separator);
    bool Read(const QList<qint64>& eventIDs, const QString& separator);
    // GetEventStaffList(eventID, separator) of an event read; an event without staff reads as one without.
    QString Of(qint64 eventID) const;

private:
    struct List {
        qint64 count = 0;
        QString names;
    };
    bool Take(const QString& sql, const QList<qint64>* ids, const QVariantList& values);
    QHash<qint64, List> lists_;
    QString separator_;
};

// The campers of many events as GetEventCamperList gives each, from a few reads per chunk of events.
class EventCamperLists {
public:
    // False when a read failed (the user has been told).
    bool Read(const QList<qint64>& eventIDs, const QString& separator);
    // GetEventCamperList(eventID, separator) of an event read; empty for one without campers.
    QString Of(qint64 eventID) const;

private:
    QHash<qint64, QString> lists_;
    QString separator_;
};

// GetEventChainLastPeriod of many events: the chains walked together, one read per link for all of them (and per
// chunk of events), stopping where the single walk stops. Empty when a read failed (the user has been told).
QHash<qint64, qint64> GetEventChainLastPeriods(const QList<qint64>& eventIDs);

// GetPeriodHeaders of every period, from one read; empty when it failed (the user has been told).
QHash<qint64, QString> GetAllPeriodHeaders();

// The staffing quality of many events as the GetEventQuality and GetEventQualityInfo functions work it out for an
// event the quality cache does not hold (the same rules in the same order, the same texts), from one read of the
// events with what the first rules read per chunk of events, and of the tickets and campers only of the events those
// rules leave open; stored in the cache as the functions store it (a row another connection stored meanwhile is
// kept). The two rules whose texts name bunks take their text from the function, which names them with the camp's
// words it was made with: it is asked for one event of each such rule, whose text the others share. The events are
// taken as not cached: callers pass those the cache did not hold. False when a read or the store failed (the user
// has been told).
struct EventQualityResult {
    qint64 level = 2;
    QString info;  // empty for an event without issues, as the function leaves Info NULL
};
bool WorkOutEventQualities(const QList<qint64>& eventIDs, QHash<qint64, EventQualityResult>& results);

}  // namespace Events
