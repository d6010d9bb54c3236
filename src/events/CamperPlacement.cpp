// Placing many campers as one job step; the rules are the single forms' (Events_CamperQualify.cpp,
// Events_Tickets.cpp, Events_Campers.cpp), applied to what was read in sets and to what the step decided so far.
#include "events/CamperPlacement.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "platform/Guards.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "events/Persons.h"

#include <algorithm>
#include <tuple>

namespace Events {

namespace {

// QSet hands out its ids in no fixed order, so reads, locks and messages built from this list go
// by ascending id instead and come out the same from run to run.
QList<qint64> Sorted(const QSet<qint64>& ids) {
    QList<qint64> list(ids.cbegin(), ids.cend());
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

// Entering each id as a default Event first means that a deleted event is known as missing rather
// than unknown. Load's chain walk relies on this to come to an end, and a re-read in RecheckJudged
// turns an event deleted since Load into a missing one instead of keeping its old values.
bool CamperPlacement::ReadEvents(const QList<qint64>& ids) {
    for (qint64 id : ids) events_.insert(id, Event{});  // read as missing unless the row comes
    return Data::DBSelectIn(
        QStringLiteral("SELECT event.EventID, event.DayOfCamp, event.PeriodID, event.ChainEventID, event.GroupID, "
                       "event.HiddenEvent, event.ETypeID, event.GenderCamper, event.ActID, "
                       "event.MinAgeCamper AS MinAgeCamperEvent, act.ActID AS ActFound, "
                       "act.MinAgeCamper AS MinAgeCamperAct, act.PermissionRequired, "
                       "etype.ETypeID AS ETypeFound, etype.Overlay, etype.Description FROM event "
                       "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN etype ON etype.ETypeID=event.ETypeID "
                       "WHERE event.EventID IN (%1)"),
        ids, [this](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                Event e;
                e.exists = true;
                e.day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
                e.periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
                e.chainEventID = rs.IntegerValue(QStringLiteral("ChainEventID"));
                e.groupID = rs.IntegerValue(QStringLiteral("GroupID"));
                e.hidden = rs.IntegerValue(QStringLiteral("HiddenEvent")) != 0;
                e.etypeID = rs.IntegerValue(QStringLiteral("ETypeID"));
                e.gender = rs.IntegerValue(QStringLiteral("GenderCamper"));
                e.actID = rs.IntegerValue(QStringLiteral("ActID"));
                e.minAgeEvent = rs.IntegerValue(QStringLiteral("MinAgeCamperEvent"));
                e.minAgeAct = rs.IntegerValue(QStringLiteral("MinAgeCamperAct"));
                // The left join gives null here when the event's ActID points to no activity row.
                // The ActID alone cannot show that, and Qualified refuses campers when the
                // activity is not there.
                e.actExists = !rs.IsNull(QStringLiteral("ActFound"));
                e.permissionRequired = rs.BooleanValue(QStringLiteral("PermissionRequired"));
                e.etypeExists = !rs.IsNull(QStringLiteral("ETypeFound"));
                e.overlay = rs.IntegerValue(QStringLiteral("Overlay"));
                e.etypeDescription = rs.StringValue(QStringLiteral("Description"));
                e.date = Data::CampDate(0, e.day).date();
                events_.insert(rs.IntegerValue(QStringLiteral("EventID")), e);
            }
        });
}

// Load calls this twice, by event and by camper. The first gives complete counts for the events
// the step may write on, the second shows where the campers are at other times and on other
// events.
bool CamperPlacement::ReadTickets(const QString& column, const QList<qint64>& ids) {
    // column is one of the two fixed names below, never data. The tickets of a thousand campers are most of the
    // season's, which the server reads as the whole table: once for all the campers, not once per thousand.
    constexpr qsizetype kCampersPerRead = 10000;
    return Data::DBSelectIn(
        QStringLiteral("SELECT CtktID, EventID, CamperStaffID, Hidden FROM ctkt WHERE ") + column +
            QStringLiteral(" IN (%1)"),
        ids,
        [this](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                Ticket t;
                t.id = rs.IntegerValue(QStringLiteral("CtktID"));
                // A ticket of a loaded camper on a loaded event comes with both reads. Appending
                // it twice would list it twice under its event, and CountOf would then count one
                // camper as two.
                if (byID_.contains(t.id)) continue;
                t.eventID = rs.IntegerValue(QStringLiteral("EventID"));
                t.camperID = rs.IntegerValue(QStringLiteral("CamperStaffID"));
                t.hidden = rs.IntegerValue(QStringLiteral("Hidden")) != 0;
                Append(t);
            }
        },
        {}, {}, column == QLatin1String("CamperStaffID") ? kCampersPerRead : Data::kKeysPerStatement);
}

// Reads persons with their bunks, replacing what was known of them. An id without a row gets no
// entry here, so a lookup by value() yields a default Person whose exists Qualified and CountOf
// test first.
bool CamperPlacement::ReadPersons(const QList<qint64>& ids) {
    return Data::DBSelectIn(
        QStringLiteral("SELECT staff.StaffID, staff.StaffType, staff.Gender, staff.StartDate, staff.EndDate, "
                       "staff.BirthDate, staff.BunkID, staff.Pname, staff.Firstname, staff.Lastname, "
                       "staff.UseNickname, staff.Nickname, bunk.BunkID AS BunkFound, bunk.`Name` AS BunkName "
                       "FROM staff LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.StaffID IN (%1)"),
        ids, [this](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                Person p;
                p.exists = true;
                p.staffType = rs.IntegerValue(QStringLiteral("StaffType"));
                p.gender = rs.IntegerValue(QStringLiteral("Gender"));
                p.bunkID = rs.IntegerValue(QStringLiteral("BunkID"));
                // bunkID can be set while the bunk's row is gone. Such a camper passes Qualified's
                // test for a bunk, but has no signup period there and is refused for events that
                // are not overlays.
                p.bunkExists = !rs.IsNull(QStringLiteral("BunkFound"));
                p.start = rs.DateTimeValue(QStringLiteral("StartDate"));
                p.end = rs.DateTimeValue(QStringLiteral("EndDate"));
                p.birth = rs.DateTimeValue(QStringLiteral("BirthDate"));
                p.pname = rs.StringValue(QStringLiteral("Pname"));
                p.name = People::PersonDisplayName(rs);
                // Types from 10 up are campers, the same limit Qualified uses, and they are shown
                // with the bunk's name in brackets.
                if (p.staffType >= 10)
                    p.name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
                persons_.insert(rs.IntegerValue(QStringLiteral("StaffID")), p);
            }
        });
}

// A person can have several skill rows for one activity; the highest permission decides, so rows
// with 0 and 1 give 1. A pair without a row is not entered, and Qualified reads it as 0.
bool CamperPlacement::ReadPermissions(const QList<qint64>& campers) {
    return Data::DBSelectIn(QStringLiteral("SELECT StaffID, ActID, MAX(Permission) AS Permission FROM skill WHERE "
                                           "StaffID IN (%1) GROUP BY StaffID, ActID"),
                            campers, [this](Data::RowSet& rs) {
                                for (; !rs.AtEnd(); rs.MoveNext())
                                    permission_.insert({rs.IntegerValue(QStringLiteral("StaffID")),
                                                        rs.IntegerValue(QStringLiteral("ActID"))},
                                                       rs.IntegerValue(QStringLiteral("Permission")));
                            });
}

// Collects the slots, as bunk, day and period, in which a bunk has a ticket on a visible event
// with an existing type. Qualified admits a camper to an ordinary event only in such a slot of his
// bunk.
bool CamperPlacement::ReadBunkSlots(const QList<qint64>& bunks, const QList<qint64>& days) {
    // With no days the placeholder list would be empty, and an empty IN list is a syntax error in
    // MySQL. No slots is a valid answer, so this counts as a successful read.
    if (bunks.isEmpty() || days.isEmpty()) return true;
    return Data::DBSelectIn(
        QStringLiteral("SELECT DISTINCT btkt.BunkID, event.DayOfCamp, event.PeriodID FROM event "
                       "INNER JOIN etype ON etype.ETypeID=event.ETypeID INNER JOIN btkt ON "
                       "btkt.EventID=event.EventID WHERE event.HiddenEvent=0 AND event.DayOfCamp IN (") +
            Data::Placeholders(days.size()) + QStringLiteral(") AND btkt.BunkID IN (%1)"),
        bunks,
        [this](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext())
                bunkSlots_.insert(
                    {rs.IntegerValue(QStringLiteral("BunkID")),
                     {rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))}});
        },
        Data::KeyValues(days));
}

// Must succeed before anything is placed, since the decisions look only at what is held in memory.
// The reads build on one another: the events yield the bunk campers, the persons yield the
// tickets, the tickets yield further events, and bunks and days yield the slots. After false the
// object is only partly filled.
bool CamperPlacement::Load(const QList<qint64>& events, const QList<qint64>& campers, bool group) {
    // The events a placement can write on: the events, their groups, and everything they continue into.
    QSet<qint64> wanted(events.cbegin(), events.cend());
    if (group && !events.isEmpty()) {
        if (!Data::DBSelectIn(
                QStringLiteral("SELECT EventID, GroupID FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? AND GroupID<>0 "
                               "AND GroupID IN (SELECT GroupID FROM event WHERE EventID IN (%1)) ORDER BY EventID"),
                events,
                [&](Data::RowSet& rs) {
                    for (; !rs.AtEnd(); rs.MoveNext()) {
                        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
                        QList<qint64>& members = groups_[rs.IntegerValue(QStringLiteral("GroupID"))];
                        // The ids go to the server in portions, and two events of one group can
                        // fall into different portions. The group's members then arrive twice, and
                        // a repeated member would be visited twice by Place.
                        if (!members.contains(id)) members.append(id);
                        wanted.insert(id);
                    }
                },
                {Data::Days.DayBegin, Data::Days.DayEnd}))
            return false;
        // The ORDER BY holds only within one portion of ids, so the members are sorted again.
        // Place goes through them in this order and gives the first one a different origin from
        // the rest.
        for (QList<qint64>& members : groups_) std::sort(members.begin(), members.end());
    }
    QList<qint64> next = Sorted(wanted);
    // Follows the continuations one round at a time. If event 5 continues into 8 and 8 back into
    // 5, the first round reads 5, the second reads 8, and the third has nothing to read because 5
    // is already known. A missing event is known too and ends its chain.
    while (!next.isEmpty()) {
        if (!ReadEvents(next)) return false;
        QSet<qint64> chained;
        for (qint64 id : next) {
            const qint64 chain = events_.value(id).chainEventID;
            if (chain != 0 && !events_.contains(chain)) chained.insert(chain);
        }
        next = Sorted(chained);
    }
    // Taken before the tickets' other events are added to events_ below. Only for these events are
    // the tickets read in full; an event read later merely for its day and period must not be
    // counted or written on.
    const QList<qint64> placeable = Sorted(QSet<qint64>(events_.keyBegin(), events_.keyEnd()));

    // The campers who count for an event through its bunks.
    if (!Data::DBSelectIn(QStringLiteral("SELECT DISTINCT btkt.EventID, staff.StaffID FROM btkt INNER JOIN staff ON "
                                         "staff.BunkID=btkt.BunkID INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE "
                                         "staff.Active<>0 AND staff.StaffType>=10 AND btkt.EventID IN (%1)"),
                          events, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  bunkCampers_[rs.IntegerValue(QStringLiteral("EventID"))].append(
                                      rs.IntegerValue(QStringLiteral("StaffID")));
                          }))
        return false;
    QSet<qint64> people(campers.cbegin(), campers.cend());
    // Bunk campers are read as persons because CountOf checks their stay and their other tickets.
    // Their permissions are not read, since they are counted and not judged, so Qualified is
    // meaningful only for the campers passed in.
    for (const QList<qint64>& ids : std::as_const(bunkCampers_)) people.unite(QSet<qint64>(ids.cbegin(), ids.cend()));
    const QList<qint64> persons = Sorted(people);
    if (!ReadPersons(persons)) return false;

    // Every ticket a count, an overlap or a deletion can look at, and the events those tickets are on.
    if (!ReadTickets(QStringLiteral("EventID"), placeable) || !ReadTickets(QStringLiteral("CamperStaffID"), persons))
        return false;
    // A camper's tickets can be on events outside the placeable ones. Without their day and period
    // the event would look missing, and the clash tests would take the camper for free at that
    // time.
    QSet<qint64> ticketEvents;
    for (const Ticket& t : std::as_const(tickets_))
        if (!events_.contains(t.eventID)) ticketEvents.insert(t.eventID);
    if (!ReadEvents(Sorted(ticketEvents))) return false;

    if (!ReadPermissions(Sorted(QSet<qint64>(campers.cbegin(), campers.cend())))) return false;

    QSet<qint64> bunks;
    for (const Person& p : std::as_const(persons_))
        if (p.bunkExists) bunks.insert(p.bunkID);
    // Only the days the events stand on are asked about: events weeks apart would otherwise read every bunk event
    // of the weeks between them.
    QSet<qint64> days;
    for (qint64 id : placeable) {
        const Event& e = events_.value(id);
        if (e.exists) days.insert(e.day);
    }
    if (!ReadBunkSlots(Sorted(bunks), Sorted(days))) return false;

    descs_ = GetEventDescs(placeable, true);
    return true;
}

// Gives an unknown event and a deleted one the same answer, an Event whose exists is false, so
// callers need no null test. The reference points into events_ and must not be kept across a
// ReadEvents, which can overwrite or move the entry.
const CamperPlacement::Event& CamperPlacement::EventOf(qint64 eventID) const {
    static const Event missing;
    const auto e = events_.constFind(eventID);
    return e == events_.cend() ? missing : *e;
}

// Both ends of the stay count as days in camp, and a missing date leaves its side open. A stay
// from the 3rd to the 16th covers the 3rd and the 16th but not the 17th.
bool CamperPlacement::InCamp(const Person& p, const QDate& date) const {
    return (StayDateMissing(p.start) || p.start.date() <= date) && (StayDateMissing(p.end) || p.end.date() >= date);
}

// Tickets not yet written have id 0, so sorting by id alone would put them before the stored ones.
// Stored ids 12 and 40 with the step's additions 0 and 1 come out as 12, 40, addition 0, addition
// 1.
QList<int> CamperPlacement::Ordered(QList<int> tickets) const {
    // Rows of this step are numbered after every row there is, in the order they were made.
    std::sort(tickets.begin(), tickets.end(), [this](int a, int b) {
        const Ticket& x = tickets_[a];
        const Ticket& y = tickets_[b];
        if ((x.added >= 0) != (y.added >= 0)) return x.added < 0;
        return x.added >= 0 ? x.added < y.added : x.id < y.id;
    });
    return tickets;
}

// Enters a ticket in the list and in its indexes together. The returned index stays good because a
// removal only sets gone and erases nothing, but a Ticket reference taken earlier may dangle once
// the list has grown. A ticket without an id gets into byID_ only when Write has allocated one.
int CamperPlacement::Append(const Ticket& t) {
    tickets_.append(t);
    const int index = int(tickets_.size() - 1);
    byEvent_[t.eventID].append(index);
    byCamper_[t.camperID].append(index);
    if (t.id != 0) byID_.insert(t.id, index);
    return index;
}

// Takes the earliest live ticket in Ordered's order when a camper has several on the event, and
// returns -1 when he has none. Delete uses that -1 as the end of its chain.
int CamperPlacement::FirstVisible(qint64 eventID, qint64 camperID) const {
    for (int i : Ordered(byEvent_.value(eventID))) {
        const Ticket& t = tickets_[i];
        if (!t.gone && !t.hidden && t.camperID == camperID) return i;
    }
    return -1;
}

bool CamperPlacement::InEvent(qint64 eventID, qint64 camperID) const {
    return FirstVisible(eventID, camperID) >= 0;
}

// Differs from the clash test in Qualified in two ways: a ticket on a hidden event does not count
// as busy, and no event is exempt, so a ticket on the very event a caller has in mind makes the
// camper busy too.
bool CamperPlacement::BusyInVisibleEvent(qint64 camperID, qint64 day, qint64 periodID) const {
    for (int i : byCamper_.value(camperID)) {
        const Ticket& t = tickets_[i];
        const Event& e = EventOf(t.eventID);
        if (!t.gone && !t.hidden && e.exists && !e.hidden && e.day == day && e.periodID == periodID) return true;
    }
    return false;
}

qint64 CamperPlacement::CamperCount(qint64 eventID) const {
    return CountOf(eventID, false);
}

// Adds the visible tickets and the bunk campers who are in camp and not placed elsewhere at that
// time. With 4 visible tickets and 10 bunk campers, of whom 1 has left, 4 hold those tickets and 2
// are on another event in the same period, the result is 4 + 3 = 7. A missing event counts 0.
qint64 CamperPlacement::CountOf(qint64 eventID, bool storedOnly) const {
    const Event& event = EventOf(eventID);
    if (!event.exists) return 0;
    // Before the step: every stored ticket as read (one it removes too), none of its own.
    const auto live = [this, storedOnly](const Ticket& t) { return storedOnly ? t.added < 0 : !t.gone; };
    qint64 count = 0;
    for (int i : byEvent_.value(eventID))
        if (live(tickets_[i]) && !tickets_[i].hidden) ++count;
    for (qint64 camper : bunkCampers_.value(eventID)) {
        const Person& p = persons_.value(camper);
        if (!p.exists || !InCamp(p, event.date)) continue;
        bool placed = false;
        for (int i : byCamper_.value(camper)) {
            const Ticket& t = tickets_[i];
            const Event& e = EventOf(t.eventID);
            // A ticket on this very event also matches its day and period, so a bunk camper who
            // holds one is counted through the ticket alone and not a second time through the
            // bunk.
            placed |= live(t) && !t.hidden && e.exists && e.day == event.day && e.periodID == event.periodID;
        }
        if (!placed) ++count;
    }
    return count;
}

// Gathers the reasons as lines in QualityInfo and goes on after a failed rule, so that the user
// sees them together. QualityInfo is cleared at the start, so it must be read before the next
// call. An unknown person or event is refused without a reason.
bool CamperPlacement::Qualified(qint64 camperID, qint64 eventID, bool allowOverlap) const {
    const QString eol = QStringLiteral("\n");
    QualityInfo.clear();
    const Person& person = persons_.value(camperID);
    if (!person.exists) return false;
    if (person.bunkID == 0) {
        QualityInfo += QStringLiteral("Camper is not in a ") + Data::Days.BunkWord + eol;
        return false;
    }
    if (person.staffType < 10) {
        QualityInfo += QStringLiteral("Not a Camper") + eol;
        return false;
    }
    const Event& event = EventOf(eventID);
    if (!event.exists) return false;
    // An overlay is exempt from two rules below: the camper may already be scheduled at its time,
    // and his bunk needs no signup period there. The stay, gender, permission and age rules still
    // hold for it.
    const bool overlay = event.overlay > 0;

    bool result = true;
    if (!allowOverlap && !overlay) {
        bool clash = false;
        for (int i : byCamper_.value(camperID)) {
            const Ticket& t = tickets_[i];
            const Event& e = EventOf(t.eventID);
            // Hidden events count as a clash here, hidden tickets do not. A ticket on the event
            // itself is left out, so a camper already on it is not refused because of his own
            // place.
            clash |= !t.gone && !t.hidden && t.eventID != eventID && e.exists && e.day == event.day &&
                     e.periodID == event.periodID;
        }
        if (clash) {
            QualityInfo += QStringLiteral("Camper is already scheduled at this time") + eol;
            result = false;
        }
    }
    if (!StayDateMissing(person.start) && person.start.date() > event.date) {
        QualityInfo += QStringLiteral("Event occurs before camper arrives") + eol;
        result = false;
    }
    if (!StayDateMissing(person.end) && person.end.date() < event.date) {
        QualityInfo += QStringLiteral("Event occurs after camper departs") + eol;
        result = false;
    }
    // A rule of 0 lets everyone in. With a rule set, a camper whose own gender normalizes to 0
    // does not match it and is refused.
    const quint8 rule = NormalGender(event.gender);
    if (rule != 0 && rule != NormalGender(person.gender)) {
        QualityInfo +=
            (rule == 1 ? QStringLiteral("Event is for boys only") : QStringLiteral("Event is for girls only")) + eol;
        result = false;
    }
    // As CheckPermission: nothing is admitted to an activity that is not there.
    const bool permitted =
        event.actExists && (!event.permissionRequired || permission_.value({camperID, event.actID}, 0) > 0);
    if (!permitted) {
        QualityInfo += QStringLiteral("Camper is not qualified") + eol;
        result = false;
    }
    // The event's own minimum age replaces the activity's, even when it is lower; 0 on the event
    // means that the activity's applies.
    const qint64 minAge = event.minAgeEvent != 0 ? event.minAgeEvent : event.minAgeAct;
    // The age must be reached by the day of the event. With a minimum of 8, a camper who turns 8
    // on that day is admitted and one who turns 8 the day after is refused. Without a valid birth
    // date the rule is skipped.
    if (person.birth.isValid() && person.birth.date().addYears(int(minAge)) > event.date) {
        QualityInfo += QStringLiteral("Camper is not old enough") + eol;
        result = false;
    }
    // An ordinary event is open only while the camper's bunk has a visible bunk event in the same
    // day and period. A camper whose bunk row is missing cannot meet this.
    if (!overlay && !(person.bunkExists && bunkSlots_.contains({person.bunkID, {event.day, event.periodID}}))) {
        QualityInfo += Events::NoBunkEventReason(event.etypeDescription);
        QualityInfo += eol;
        result = false;
    }
    return result;
}

// Decides in memory only; nothing is stored before Write. The returned index names the placement
// for later calls such as Remove, and it comes back even when AddTicket added nothing, for example
// because the camper was already on the event.
int CamperPlacement::Place(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 origin, bool group,
                           Room room, Busy busy) {
    // While current_ is set, AddOne and Delete note this placement on what they add and remove,
    // which is how LeaveOut can later undo it as a whole. It goes back to -1 below so that later
    // changes are not tied to it.
    current_ = int(placements_.size());
    placements_.append({eventID, room == Room::Checked, camperID, busy});
    const Event& event = EventOf(eventID);
    // Without a group, or with a group that Load did not read, the list is empty and the event is
    // placed alone.
    const QList<qint64> members = group && event.groupID != 0 ? groups_.value(event.groupID) : QList<qint64>();
    if (members.isEmpty()) {
        AddTicket(eventID, camperID, hidden, choice, origin);
    } else {
        for (qint64 member : members) {
            AddTicket(member, camperID, hidden, choice, origin);
            // Only the first member carries the caller's origin. For members 4, 9 and 12 the
            // ticket on 4 gets it, and those on 9 and 12 are marked as coming through the group.
            origin = TicketOrigin::EventGroup;
        }
    }
    const int placed = current_;
    current_ = -1;
    return placed;
}

// Counts tickets, not placements: one placement on a group or chain can add several, and one that
// was left out adds none. The list is cleared by a successful Write, after which this is 0 until
// something new is placed.
int CamperPlacement::Placed() const {
    int placed = 0;
    for (const Added& a : added_) placed += tickets_[a.ticket].dropped ? 0 : 1;
    return placed;
}

// Undoes one placement in memory, with its group and chain tickets. Being gone takes the tickets
// out of the counts and lookups, and being dropped keeps Write from inserting or logging them.
void CamperPlacement::LeaveOut(int placement) {
    placements_[placement].leftOut = true;
    for (const Added& a : std::as_const(added_))
        if (a.placement == placement) tickets_[a.ticket].gone = tickets_[a.ticket].dropped = true;
    // What the placement removed stays.
    for (auto d = deletedBy_.cbegin(); d != deletedBy_.cend(); ++d)
        if (d.value() == placement) {
            // The removed ticket is live again for the counts and leaves deleted_, so Write does
            // not delete its row. Its log entry remains, and Write passes over it because the
            // ticket is no longer gone.
            tickets_[d.key()].gone = false;
            deleted_.removeOne(d.key());
        }
}

// Runs inside Write's unit and compares the decisions with the rows as they stand now. The locks
// come first so that the reads after them stay true until the unit ends, and the room comes last
// because placements left out earlier free places. False means that a lock or read failed; a
// placement left out is no failure.
bool CamperPlacement::Recheck() {
    // The lock order: every event the step writes tickets on or removes them from, then the campers it adds.
    QSet<qint64> writing;
    QList<qint64> campers;
    for (const Added& a : std::as_const(added_)) {
        writing.insert(tickets_[a.ticket].eventID);
        campers << tickets_[a.ticket].camperID;
    }
    for (int i : std::as_const(deleted_)) writing.insert(tickets_[i].eventID);
    for (const Updated& u : std::as_const(updated_)) {
        writing.insert(u.edit.eventID);
        campers << u.edit.camperID;
    }
    QSet<qint64> roomEvents;
    // Placements below settled_ went through an earlier Write and are not judged again.
    for (int p = settled_; p < placements_.size(); ++p)
        if (placements_[p].room && !placements_[p].leftOut) roomEvents.insert(placements_[p].eventID);
    writing.unite(roomEvents);
    // The events' ids as the step knows them; an update's old event is among the tickets it removes from.
    for (const Updated& u : std::as_const(updated_)) writing.insert(tickets_[u.ticket].eventID);
    // Campers whose time is judged here are locked exclusively, as a staff run locks the persons it books.
    bool deciding = false;
    // One placement with a judged time is enough to lock the campers of the whole step
    // exclusively.
    for (int p = settled_; p < placements_.size(); ++p) deciding |= placements_[p].busy != Busy::Unchecked;
    LockedEvents locked;
    if (!LockForTickets({Sorted(writing), campers, {}, deciding, {TicketKind::Camper}}, locked)) return false;

    // Nothing is written onto an event or a camper that another user deleted meanwhile: the placement that adds
    // such a ticket is left out whole, its removals given back.
    QSet<int> goneOnto;
    for (const Added& a : std::as_const(added_)) {
        const Ticket& t = tickets_[a.ticket];
        if (t.gone || (locked.EventThere(t.eventID) && locked.persons.contains(t.camperID))) continue;
        // When both the event and the camper are gone, only the event is noted, so one ticket
        // gives rise to one sentence in TellGone.
        if (!locked.EventThere(t.eventID))
            goneEvents_.insert(t.eventID);
        else
            goneCampers_.insert(t.camperID);
        if (a.placement >= 0)
            goneOnto.insert(a.placement);
        else
            tickets_[a.ticket].gone = tickets_[a.ticket].dropped = true;
    }
    // Done after the loop on purpose. LeaveOut marks the placement's tickets as gone and the loop
    // skips gone tickets, so leaving it out at once would hide a second deleted event of the same
    // placement from the user.
    for (int p : std::as_const(goneOnto)) LeaveOut(p);

    // A camper who holds a visible ticket by now keeps it; the step's own removals and edits are not such tickets.
    QSet<qint64> touched;
    for (int i : std::as_const(deleted_)) touched.insert(tickets_[i].id);
    for (const Updated& u : std::as_const(updated_)) touched.insert(tickets_[u.ticket].id);
    QList<std::tuple<qint64, qint64, qint64>> found;
    for (const Added& a : std::as_const(added_)) {
        Ticket& t = tickets_[a.ticket];
        if (t.gone) continue;
        const qint64 stored = locked.Held(t.eventID, t.camperID);
        // A ticket the step already knows took part in its decisions, and one it removes or edits
        // does not stand in the way. What remains was entered by someone else since Load; only the
        // doubled ticket is dropped, and the rest of its placement stays.
        if (stored == 0 || touched.contains(stored) || byID_.contains(stored)) continue;
        t.gone = t.dropped = true;
        found.append({stored, t.eventID, t.camperID});
    }
    // Entered as a stored ticket, it is part of both the stored count and CountOf's view of it in
    // the room check below, so it is not taken for an additional camper. Waiting until the loop is
    // over also keeps Append from moving tickets_ under the reference held there.
    for (const auto& [id, eventID, camperID] : std::as_const(found)) Know(id, eventID, camperID, false);
    // A placement whose request is gone goes quietly, before any judged one is refused with reasons.
    if (asked_ != Asked::Unchecked && !RecheckRequests()) return false;
    if (deciding && !RecheckJudged()) return false;

    // Room as stored now plus what the step itself moves; the latest room-checked placements give way.
    if (roomEvents.isEmpty()) return true;
    const QList<qint64> roomList = Sorted(roomEvents);
    const QHash<qint64, qint64> counts = GetEventCamperCounts(roomList);
    for (qint64 eventID : roomList) {
        const qint64 max = locked.maxCampers.value(eventID, 0);
        // The difference is what others changed since Load. With 20 places, 19 stored now and 17
        // as read, others added 2; if the step brings its own count to 20, the total of 22 is 2
        // over and the two latest placements that take room are left out. An event without an
        // entry in maxCampers has no places.
        const qint64 stored = counts.value(eventID, 0) - CountOf(eventID, true);
        // Only a placement with a live addition on this very event frees a place when it is left
        // out. One whose camper was already there would be undone for nothing.
        const auto takesRoom = [&](int p) {
            if (!placements_[p].room || placements_[p].leftOut || placements_[p].eventID != eventID) return false;
            for (const Added& a : std::as_const(added_))
                if (a.placement == p && !tickets_[a.ticket].gone && tickets_[a.ticket].eventID == eventID) return true;
            return false;
        };
        // The total is worked out again after each placement left out, because LeaveOut also gives
        // back removals and can change the count by more than its own ticket. Placements made
        // without the room check are kept even if the event stays over its limit.
        for (int p = int(placements_.size()) - 1; p >= settled_ && stored + CountOf(eventID, false) > max; --p)
            if (takesRoom(p)) LeaveOut(p);
    }
    return true;
}

// Leaves out the placements whose camper no longer asks for the event. Only the placement's own
// event is looked up, not the group members or continuations it also wrote on. No reason is
// recorded, and false means that the read failed.
bool CamperPlacement::RecheckRequests() {
    QList<int> asked;
    QSet<qint64> campers;
    for (int p = settled_; p < placements_.size(); ++p) {
        if (placements_[p].leftOut) continue;
        asked << p;
        campers.insert(placements_[p].camperID);
    }
    if (asked.isEmpty()) return true;
    // The requests hang off the campers: they are locked shared after the campers' rows, as a request's entry locks
    // the camper's row before his requests, and a removal holds the request's row alone. A removal committed before
    // this read is seen; one after it waits until the step is stored. A request is the camper's asking for the
    // event, whichever row holds it.
    QSet<QPair<qint64, qint64>> standing;
    if (!Data::DBSelectIn(QStringLiteral("SELECT EventID, CamperStaffID FROM request WHERE CamperStaffID IN (%1)") +
                              (asked_ == Asked::FirstChoice ? QStringLiteral(" AND Choice=1") : QString()) +
                              QStringLiteral(" LOCK IN SHARE MODE"),
                          Sorted(campers), [&standing](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  standing.insert({rs.IntegerValue(QStringLiteral("EventID")),
                                                   rs.IntegerValue(QStringLiteral("CamperStaffID"))});
                          }))
        return false;
    for (int p : std::as_const(asked))
        if (!standing.contains({placements_[p].eventID, placements_[p].camperID})) LeaveOut(p);
    return true;
}

// Judges again each placement made with a busy rule, this time on freshly read rows. It refreshes
// the caches first, so that Qualified can run unchanged on the new values.
bool CamperPlacement::RecheckJudged() {
    QList<int> judged;
    QSet<qint64> campers, events;
    for (int p = settled_; p < placements_.size(); ++p) {
        const Placement& pl = placements_[p];
        if (pl.busy == Busy::Unchecked || pl.leftOut) continue;
        judged << p;
        campers.insert(pl.camperID);
        events.insert(pl.eventID);
    }
    if (judged.isEmpty()) return true;
    // What the decisions read of other users' rows, as stored now, in one read of each kind for the whole step:
    // the events and the campers (both locked), the campers' permissions, their bunks' signup periods and their
    // tickets.
    QHash<qint64, Event> judgedOn;
    // Copies, not references: ReadEvents overwrites events_ just below, and the values the
    // decisions were made on are needed twice further down.
    for (qint64 e : std::as_const(events)) judgedOn.insert(e, EventOf(e));
    const QList<qint64> camperList = Sorted(campers);
    if (!ReadEvents(Sorted(events)) || !ReadPersons(camperList)) return false;
    // A read brings only rows that exist. Without clearing the entries first, a permission deleted
    // meanwhile would stay in the cache and still admit the camper.
    for (auto k = permission_.begin(); k != permission_.end();)
        k = campers.contains(k.key().first) ? permission_.erase(k) : std::next(k);
    if (!ReadPermissions(camperList)) return false;
    QSet<qint64> bunks, days;
    for (qint64 c : camperList)
        if (persons_.value(c).bunkExists) bunks.insert(persons_.value(c).bunkID);
    for (qint64 e : std::as_const(events)) days.insert(EventOf(e).day);
    // Slots are cleared for the same reason, but only where both the bunk and the day are read
    // again. The others would not come back and have to stay.
    for (auto k = bunkSlots_.begin(); k != bunkSlots_.end();)
        k = bunks.contains(k->first) && days.contains(k->second.first) ? bunkSlots_.erase(k) : std::next(k);
    if (!ReadBunkSlots(Sorted(bunks), Sorted(days))) return false;

    // The step's own removals free their time; a ticket read before the step was judged when the placement was
    // decided, as long as its event is stored where it was read then (another user may have moved it into the
    // placement's day and period, or shown it, meanwhile).
    QSet<qint64> freed;
    for (int i : std::as_const(deleted_)) freed.insert(tickets_[i].id);
    struct Stored {
        qint64 eventID, day, periodID;
        bool hiddenEvent;
    };
    QHash<qint64, QList<Stored>> byCamper;
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT ctkt.CtktID, ctkt.EventID, ctkt.CamperStaffID, event.DayOfCamp, "
                           "event.PeriodID, event.HiddenEvent FROM ctkt INNER JOIN event ON "
                           "event.EventID=ctkt.EventID WHERE ctkt.Hidden=0 AND ctkt.CamperStaffID IN (%1)"),
            camperList, [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    const qint64 id = rs.IntegerValue(QStringLiteral("CtktID"));
                    const Stored s{rs.IntegerValue(QStringLiteral("EventID")),
                                   rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                   rs.IntegerValue(QStringLiteral("PeriodID")),
                                   rs.IntegerValue(QStringLiteral("HiddenEvent")) != 0};
                    if (freed.contains(id)) continue;
                    // A known ticket on event 5 at day 3, period 2 is passed over while event 5
                    // still stands there. If the event was moved to day 4, the ticket is kept in
                    // the list and can clash with a placement on day 4.
                    if (const auto known = byID_.constFind(id);
                        known != byID_.cend() && tickets_[*known].eventID == s.eventID) {
                        // For the events read again above, events_ already holds the new values,
                        // so the old ones come from judgedOn. For other events EventOf still gives
                        // what was read before.
                        const Event& then = judgedOn.contains(s.eventID) ? judgedOn[s.eventID] : EventOf(s.eventID);
                        if (then.exists && then.day == s.day && then.periodID == s.periodID &&
                            then.hidden == s.hiddenEvent)
                            continue;
                    }
                    byCamper[rs.IntegerValue(QStringLiteral("CamperStaffID"))].append(s);
                }
            }))
        return false;
    // Qualified overwrites QualityInfo, and a caller may still want the text of its own last
    // check, so it is put back at the end.
    const QString said = QualityInfo;
    for (int p : std::as_const(judged)) {
        Placement& pl = placements_[p];
        const Event& event = EventOf(pl.eventID);
        const Event& was = judgedOn[pl.eventID];
        // With asChosen_ set, the placement holds only for the event as it was picked. One that
        // became hidden or changed its type, day or period is left out without a reason; one that
        // became visible passes.
        if (asChosen_ && event.exists &&
            ((event.hidden && !was.hidden) || event.etypeID != was.etypeID || event.day != was.day ||
             event.periodID != was.periodID)) {
            LeaveOut(p);
            continue;
        }
        QString reasons;
        // The busy rule decides what counts: Allowed ignores the tickets, AnyEvent counts them
        // unless the event is an overlay, and VisibleEvent ignores those on hidden events. One
        // clash is enough, so the sentence appears once.
        for (const Stored& s : byCamper.value(pl.camperID)) {
            if (pl.busy == Busy::Allowed) break;
            if ((pl.busy == Busy::AnyEvent && event.overlay > 0) || s.eventID == pl.eventID || s.day != event.day ||
                s.periodID != event.periodID)
                continue;
            if (pl.busy == Busy::VisibleEvent && s.hiddenEvent) continue;
            reasons = QStringLiteral("Camper is already scheduled at this time\n");
            break;
        }
        // The time is judged above, from the tickets as stored.
        if (!Qualified(pl.camperID, pl.eventID, true)) reasons += QualityInfo;
        if (reasons.isEmpty()) continue;
        // The reasons stay with the placement for the caller to show. That tells a refusal apart
        // from the quiet cases above, which leave the text as it was.
        LeaveOut(p);
        placements_[p].refused = reasons;
    }
    QualityInfo = said;
    return true;
}

// Places the camper on the event and on what it continues into. The walk ends at the first event
// that does not take him, so nothing behind it is added either, and the visited set ends a chain
// that leads back into itself. Later links are marked as continuations.
void CamperPlacement::AddTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 origin) {
    QSet<qint64> visited;
    qint64 current = eventID;
    while (current != 0 && !visited.contains(current)) {
        visited.insert(current);
        qint64 next = 0;
        if (AddOne(current, camperID, hidden, choice, origin, next) == Step::Stop) return;
        current = next;
        origin = TicketOrigin::EventContinues;
    }
}

CamperPlacement::Step CamperPlacement::AddOne(qint64 eventID, qint64 camperID, bool hidden, quint8 choice,
                                              qint64 origin, qint64& next) {
    // Being on the event already ends the chain here, so the continuations are not filled in for a
    // camper who lacks them.
    if (InEvent(eventID, camperID)) return Step::Stop;
    const Event& event = EventOf(eventID);
    if (!event.exists) return Step::Stop;
    next = event.chainEventID;
    // An overlay takes precedence over ordinary events in the same day and period: placing one
    // removes the camper's visible tickets there, and an ordinary event is not placed beside an
    // overlay he already has. Hidden tickets and hidden events play no part in either case.
    if (event.overlay > 0) {
        QList<int> others;
        for (int i : byCamper_.value(camperID)) {
            const Ticket& t = tickets_[i];
            const Event& e = EventOf(t.eventID);
            if (!t.gone && !t.hidden && e.exists && !e.hidden && e.day == event.day && e.periodID == event.periodID &&
                e.overlay == 0)
                others.append(i);
        }
        // These removals follow the chains of the events. If one chain already took a later ticket
        // of this list, Delete finds it gone and does nothing.
        for (int i : Ordered(others)) Delete(i, true);
    } else {
        for (int i : byCamper_.value(camperID)) {
            const Ticket& t = tickets_[i];
            const Event& e = EventOf(t.eventID);
            if (!t.gone && !t.hidden && e.exists && !e.hidden && e.day == event.day && e.periodID == event.periodID &&
                e.etypeExists && e.overlay > 0)
                return Step::Stop;
        }
    }
    Ticket t;
    t.eventID = eventID;
    t.camperID = camperID;
    t.hidden = hidden;
    t.added = int(added_.size());
    const int index = Append(t);
    added_.append({index, choice, origin, current_});
    // The line is kept by the ticket's index because the row has no id yet. Write looks the id up
    // once the row is stored, and skips the line if the ticket was dropped.
    log_.append({Kind::Insert, index,
                 QStringLiteral("Add Camper ") + Name(camperID) + QStringLiteral(" to Event ") + Desc(eventID)});
    return Step::Continue;
}

// Marks the ticket as removed and, with followChain, goes on to the same camper's ticket on the
// event it continues into. It ends where the camper has no visible ticket, at a ticket already
// gone, or when the chain returns to an event already visited.
void CamperPlacement::Delete(int ticket, bool followChain) {
    QSet<qint64> visited;
    int current = ticket;
    while (current >= 0) {
        Ticket& t = tickets_[current];
        if (t.gone) return;
        const qint64 chain = EventOf(t.eventID).chainEventID;
        visited.insert(t.eventID);
        // The text ends open because Write adds the event's description, which it reads inside the
        // unit.
        log_.append(
            {Kind::Delete, current,
             QStringLiteral("Removed Camper ") + persons_.value(t.camperID).pname + QStringLiteral(" from Event ")});
        t.gone = true;
        deleted_.append(current);
        // Ties the removal to its placement, so that LeaveOut can give the ticket back if the
        // placement falls through. A removal made outside a placement stands on its own.
        if (current_ >= 0) deletedBy_.insert(current, current_);
        if (!followChain || chain == 0 || visited.contains(chain)) return;
        current = FirstVisible(chain, t.camperID);
    }
}

// Keeps the caller's work at its place among the step's log lines. For this kind the number stored
// is a position in between_, not a ticket. It runs in Write after the rows are stored, and stays
// queued if the write fails.
void CamperPlacement::Between(std::function<void()> add) {
    log_.append({Kind::Caller, int(between_.size()), QString()});
    between_.append(std::move(add));
}

// True means that the step is stored, though some placements may have been left out on the way;
// leftOut and refused tell which. BeforeWrite runs once, outside the unit, and is not repeated
// when the unit is run again.
bool CamperPlacement::Write(Log::Batch* lines, Data::UnitLength length) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    if (BeforeWrite) BeforeWrite();
    // With lines from the caller, the entries are added there and the caller writes them out.
    // Without them a batch of its own is used and written at the end.
    Log::Batch own;
    Log::Batch& log = lines ? *lines : own;
    if (added_.isEmpty() && deleted_.isEmpty() && updated_.isEmpty()) {
        // Nothing of the placements' own to store: the caller's lines still go in, in their order.
        for (const LogStep& l : std::as_const(log_))
            if (l.kind == Kind::Caller) between_[l.ticket]();
        log_.clear();
        between_.clear();
        return true;
    }
    // Run again whole when the server picks the unit as a deadlock's victim: each run starts from the step as it
    // stood, and the lines and images of a run not stored are dropped with it.
    const CamperPlacement unwritten = *this;
    const Log::Batch logBefore = log;
    QHash<qint64, QString> goneDescs;
    const bool stored = Data::RunUnit(QStringLiteral("The placement"), length, [&] {
        *this = unwritten;
        log = logBefore;
        if (!Recheck()) return false;
        // The step's tickets that still go in.
        QList<Added> adding;
        // Tests dropped and not gone: a ticket added and then removed within the step is still
        // inserted and afterwards deleted, so that both of its log lines have a real id to refer
        // to.
        for (const Added& a : std::as_const(added_))
            if (!tickets_[a.ticket].dropped) adding.append(a);
        QList<qint64> edited;
        QList<QVariantList> edits;
        for (const Updated& u : std::as_const(updated_)) {
            const Edit& e = u.edit;
            edited.append(tickets_[u.ticket].id);
            edits.append({tickets_[u.ticket].id, e.eventID, e.camperID, e.choice, e.hidden ? 1 : 0, e.noShow ? 1 : 0,
                          e.updateBy, e.updateDate});
        }
        // The images have to be taken before UpdateRowsAsEdited below, which overwrites the values
        // they are to show.
        if (!log.TakeBeforeImages(RecordCode::CamperTicket, edited)) return false;
        QList<QVariantList> rows;
        for (const Added& a : std::as_const(adding)) {
            const Ticket& t = tickets_[a.ticket];
            rows.append({t.eventID, t.camperID, int(a.choice), t.hidden ? 1 : 0, a.origin});
        }
        QVector<qint64> ids;
        if (!rows.isEmpty() &&
            !Data::AllocItems(RecordCode::CamperTicket,
                              {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice"),
                               QStringLiteral("Hidden"), QStringLiteral("AutoSched")},
                              rows, ids))
            return false;
        QList<qint64> imaged = edited;
        for (int i = 0; i < adding.size(); ++i) {
            // rows was built from adding in the same order, so ids[i] belongs to adding[i]. From
            // here on the log lines and Latest find the stored id.
            tickets_[adding[i].ticket].id = ids[i];
            byID_.insert(ids[i], adding[i].ticket);
            imaged.append(ids[i]);
        }
        if (!Data::UpdateRowsAsEdited(RecordCode::CamperTicket,
                                      {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"),
                                       QStringLiteral("Choice"), QStringLiteral("Hidden"), QStringLiteral("NoShow")},
                                      edits))
            return false;
        QList<qint64> gone;
        QSet<qint64> goneEvents;
        for (int i : std::as_const(deleted_)) {
            // A dropped ticket was not inserted and has no row or id to delete.
            if (tickets_[i].dropped) continue;
            gone.append(tickets_[i].id);
            goneEvents.insert(tickets_[i].eventID);
            // Tickets the step added are in imaged already, from the loop over the new ids, so
            // only those stored before are appended here.
            if (tickets_[i].added < 0) imaged.append(tickets_[i].id);
        }
        // Images stand as the lines describe the rows: after their insertion or update, before their deletion.
        if (!log.TakeImages(RecordCode::CamperTicket, imaged)) return false;
        goneDescs = GetEventDescs(Sorted(goneEvents), false);
        if (!Data::DBChange(Data::Delete(QStringLiteral("ctkt")).KeyIn(QStringLiteral("CtktID"), gone))) return false;
        return true;
    });
    // The step goes back to how it stood before, with its queue and the caller's lines, so it can
    // be written again or given up. The notes on deleted events and campers go too, and nothing is
    // told about a step that was not stored.
    if (!stored) {
        *this = unwritten;
        log = logBefore;
        return false;
    }
    // Told only after the unit, because the unit can be run again and would repeat the message,
    // and because it would hold its locks while the user is being told.
    TellGone();
    for (const LogStep& l : std::as_const(log_)) {
        if (l.kind == Kind::Caller) {
            between_[l.ticket]();
            continue;
        }
        const Ticket& t = tickets_[l.ticket];
        // No line for a ticket the step did not write after all, nor for a removal given back.
        if (t.dropped || (l.kind == Kind::Delete && !t.gone)) continue;
        // An insert has only a state after, a delete is logged in its own phase, and an update
        // needs a line on both sides so that the old and new values can be compared.
        switch (l.kind) {
            case Kind::Insert:
                log.Add(Log::Phase::After, RecordCode::CamperTicket, Log::Action::Insert, t.id, l.text);
                break;
            case Kind::Delete:
                log.Add(Log::Phase::Delete, RecordCode::CamperTicket, Log::Action::Delete, t.id,
                        l.text + goneDescs.value(t.eventID));
                break;
            case Kind::Update:
                log.Add(Log::Phase::Before, RecordCode::CamperTicket, Log::Action::Update, t.id, l.text);
                log.Add(Log::Phase::After, RecordCode::CamperTicket, Log::Action::Update, t.id, l.text);
                break;
            case Kind::Caller:
                break;
        }
    }
    if (!lines) log.Write();
    added_.clear();
    deleted_.clear();
    deletedBy_.clear();
    // The placements stay in the list so that the indexes handed out by Place remain good. This
    // mark keeps the next Recheck from judging them again.
    settled_ = int(placements_.size());
    updated_.clear();
    log_.clear();
    between_.clear();
    return true;
}

// Names the events and campers that Recheck found deleted, then empties both sets so that a later
// Write does not repeat them. A camper not among the persons read is named from callerNames_, and
// without a name there he is just called a camper.
void CamperPlacement::TellGone() {
    QStringList gone;
    for (qint64 e : Sorted(goneEvents_)) gone << DeletedEvent(descs_.value(e));
    for (qint64 c : Sorted(goneCampers_)) {
        const QString name = persons_.value(c).name.isEmpty() ? callerNames_.value(c) : persons_.value(c).name;
        gone << (name.isEmpty() ? QStringLiteral("A camper") : QStringLiteral("Camper ") + name);
    }
    TellDeleted(gone);
    goneEvents_.clear();
    goneCampers_.clear();
}

// ---- An editor's own rows ----

void CamperPlacement::Know(qint64 ctktID, qint64 eventID, qint64 camperID, bool hidden) {
    // Id 0 belongs to a row that is not stored. A known id is left as it is, so handing over a row
    // that Load has read does no harm and does not undo changes the step made to it.
    if (ctktID == 0 || byID_.contains(ctktID)) return;
    Ticket t;
    t.id = ctktID;
    t.eventID = eventID;
    t.camperID = camperID;
    t.hidden = hidden;
    Append(t);
}

// Ties the removal to the given placement: if that placement is left out later, the camper keeps
// this ticket. An id that is not known is passed over in silence, so the row must have been read
// or handed to Know before.
void CamperPlacement::Remove(qint64 ctktID, int placement, bool followChain) {
    const auto known = byID_.constFind(ctktID);
    if (known == byID_.cend()) return;
    current_ = placement;
    Delete(*known, followChain);
    current_ = -1;
}

// Changes the ticket in memory at once and leaves the row to Write. False means that the id is not
// known or the step has already removed the ticket, and nothing is queued then.
bool CamperPlacement::Update(qint64 ctktID, const Edit& edit) {
    const auto known = byID_.constFind(ctktID);
    if (known == byID_.cend() || tickets_[*known].gone) return false;
    const int index = *known;
    Ticket& t = tickets_[index];
    // Later placements of the step see the row as written.
    if (t.eventID != edit.eventID) {
        // The index moves along with the ticket. After a change from event 3 to event 5,
        // CamperCount gives one less for 3 and one more for 5, so a placement made next can use
        // the place that became free.
        byEvent_[t.eventID].removeOne(index);
        byEvent_[edit.eventID].append(index);
        t.eventID = edit.eventID;
    }
    if (t.camperID != edit.camperID) {
        byCamper_[t.camperID].removeOne(index);
        byCamper_[edit.camperID].append(index);
        t.camperID = edit.camperID;
    }
    t.hidden = edit.hidden;
    updated_.append({index, edit});
    log_.append({Kind::Update, index, edit.text});
    return true;
}

// Gives the highest id among the camper's live tickets on the event, hidden ones included. A
// ticket not yet written has id 0, so before Write the result is 0 when that is the only one, the
// same as for no ticket.
qint64 CamperPlacement::Latest(qint64 eventID, qint64 camperID) const {
    qint64 latest = 0;
    for (int i : byEvent_.value(eventID)) {
        const Ticket& t = tickets_[i];
        if (!t.gone && t.camperID == camperID) latest = qMax(latest, t.id);
    }
    return latest;
}

}  // namespace Events
