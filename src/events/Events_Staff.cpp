// Staff tickets one at a time, an event's staff as text, and removing a unit's signup for an event.
#include "events/Events.h"
#include "events/Events_Sets.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "events/Persons.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QSet>

namespace Events {

namespace {

// Doubles as the value the staff lists compare their separator with: a list separated by it starts
// on a line below its header, while a list with another separator follows its header after a
// blank.
const QString kEol = QStringLiteral("\n");

// Appends the key unless it is there already, keeping the first place of each.
void AddOnce(QList<qint64>& keys, QSet<qint64>& seen, qint64 id) {
    if (seen.contains(id)) return;
    seen.insert(id);
    keys << id;
}

}  // namespace

namespace {

// False when nothing may be stored: the person or event is gone, or a read failed.
bool AddStaffTicketStep(qint64 eventID, qint64 staffID, qint64 level, bool flagged) {
    // A ticket another user stored meanwhile is the one the person holds; a person or event deleted meanwhile gets
    // none, and the unit stores nothing.
    const Standing standing = HeldUnderLock(TicketKind::Staff, eventID, staffID);
    // Held ends the unit as a success with nothing written, so adding a person twice does no harm.
    // The other standings that are not Free end it as a failure.
    if (standing != Standing::Free) return standing == Standing::Held;
    // The row exists as soon as its key is allocated; it is then selected by that key and filled
    // in. A key of 0 means the allocation failed, and an empty result below counts as a failure
    // too, since the row was made a moment before.
    const qint64 stktID = Data::AllocItem(RecordCode::StaffTicket);
    if (stktID == 0) return false;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM stkt WHERE StktID=?"), {stktID}) || rs.AtEnd()) return false;
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    rs.SetValue(QStringLiteral("StaffID"), staffID);
    rs.SetValue(QStringLiteral("Level"), level);
    rs.SetValue(QStringLiteral("Flagged"), flagged ? 1 : 0);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (!Data::DBSaveRecord(rs)) return false;
    Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Insert, stktID,
                 QStringLiteral("Add Staff ") + People::GetPersonName(staffID, false, false) +
                     QStringLiteral(" to Event ") + GetEventDesc(eventID, 1, true, true));
    return true;
}

}  // namespace

// One unit: the line is written only when the ticket is stored.
bool AddStaffTicket2(qint64 eventID, qint64 staffID, qint64 level, bool flagged) {
    return Data::RunUnit(QStringLiteral("The staff member's assignment"),
                         [&] { return AddStaffTicketStep(eventID, staffID, level, flagged); });
}

// Read fetches all persons and the event in one go, so that Check and Add need no read per person.
// A person who fails Check is skipped and the others still go in; the result is that of the reads
// and the write, so true does not mean that everyone got a ticket.
bool AddStaffTickets(qint64 eventID, const QList<qint64>& staffIDs, qint64 level, bool flagged, bool quiet) {
    if (staffIDs.isEmpty()) return true;
    StaffTicketStep step;
    if (!step.Read(staffIDs, {eventID})) return false;
    for (qint64 staffID : staffIDs)
        if (step.Check(eventID, staffID, quiet)) step.Add(eventID, staffID, level, flagged);
    return step.Write();
}

// Needs no Read first: Write looks up the person and event of each ticket to be removed by itself.
// An empty list queues nothing, and Write then returns true at once.
bool DeleteStaffTickets(const QList<qint64>& stktIDs) {
    StaffTicketStep step;
    for (qint64 id : stktIDs) step.Remove(id);
    return step.Write();
}

// ---- Staff tickets of a job step ----

QString DeletedStaff(const QString& name) {
    return name.isEmpty() ? QStringLiteral("A staff member") : QStringLiteral("Staff member ") + name;
}

// Opens no unit of its own; Write calls it inside one. On success ids runs parallel to tickets,
// with the new key or 0 where this step wrote nothing. For persons 5, 5 and 7 on one event, where
// 7 holds a ticket already, one row is written, written is {0} and ids is {new key, 0, 0}.
bool InsertStaffTickets(const QList<NewStaffTicket>& tickets, Log::Batch& lines, QVector<qint64>& ids,
                        const std::function<QString(qint64)>& staffName,
                        const std::function<QString(qint64)>& eventName) {
    ids.clear();
    if (tickets.isEmpty()) return true;
    QList<qint64> events;
    QSet<qint64> seen;
    for (const NewStaffTicket& t : tickets) AddOnce(events, seen, t.eventID);
    QList<qint64> persons;
    for (const NewStaffTicket& t : tickets) persons << t.staffID;
    // What stands on the events under their locks: a person who holds a ticket there by now, or whom this step
    // already adds, is taken as done; one deleted meanwhile, or on an event deleted meanwhile, gets none.
    LockedEvents locked;
    // Must come before the loop: what is decided there about events, persons and tickets holds
    // until the insert only because these locks are already taken.
    if (!LockForTickets({events, persons, {}, false, {TicketKind::Staff}}, locked)) return false;
    QList<QVariantList> rows;
    QList<qsizetype> written;
    QSet<QPair<qint64, qint64>> adding;
    QStringList gone;
    QSet<qint64> goneEvents, gonePersons;
    // The event is looked at before the person, so a ticket whose event and person are both gone
    // is reported for its event alone. The two sets keep a deleted event or person from being told
    // more than once, however many tickets name it.
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const NewStaffTicket& t = tickets[i];
        const QPair<qint64, qint64> pair{t.eventID, t.staffID};
        if (!locked.EventThere(t.eventID)) {
            if (!goneEvents.contains(t.eventID)) gone << DeletedEvent(eventName ? eventName(t.eventID) : QString());
            goneEvents.insert(t.eventID);
            continue;
        }
        if (!locked.persons.contains(t.staffID)) {
            if (!gonePersons.contains(t.staffID)) gone << DeletedStaff(staffName ? staffName(t.staffID) : QString());
            gonePersons.insert(t.staffID);
            continue;
        }
        // The lock shows only what is stored, so adding has to catch a pair that comes twice
        // within this same list.
        if (locked.Held(t.eventID, t.staffID) != 0 || adding.contains(pair)) continue;
        adding.insert(pair);
        // Ties each row to its ticket: the row at place k was made from tickets[written[k]]. The
        // two lists must grow together, or the keys land on the wrong tickets.
        written << i;
        rows.append({t.eventID, t.staffID, t.level, t.flagged ? 1 : 0});
    }
    // Filled with zeros before the early return below, so that a caller can index ids by ticket
    // even when no row was left to write.
    ids = QVector<qint64>(tickets.size(), 0);
    TellDeleted(gone);
    if (rows.isEmpty()) return true;
    QVector<qint64> made;
    // The column names must stand in the same order as the values appended to rows above; nothing
    // else ties the two together.
    if (!Data::AllocItems(
            RecordCode::StaffTicket,
            {QStringLiteral("EventID"), QStringLiteral("StaffID"), QStringLiteral("Level"), QStringLiteral("Flagged")},
            rows, made))
        return false;
    // Relies on made holding one key for each row, in the order of rows.
    for (qsizetype i = 0; i < written.size(); ++i) ids[written[i]] = made[i];
    return lines.TakeImages(RecordCode::StaffTicket, QList<qint64>(made.cbegin(), made.cend()));
}

void AddStaffTicketLine(Log::Batch& lines, qint64 stktID, const QString& staffName, const QString& eventDesc) {
    // A ticket found stored already was not written by this step and gets no line.
    if (stktID == 0) return;
    lines.Add(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Insert, stktID,
              QStringLiteral("Add Staff ") + staffName + QStringLiteral(" to Event ") + eventDesc);
}

// Fills persons_ and events_ for the keys they do not hold yet; what is there already keeps the
// values of its first read, and ReadAgain is the way to renew it. Each new key first gets an empty
// entry, so one the database does not return stays known as not there and is not asked for again.
bool StaffTicketStep::Read(const QList<qint64>& staffIDs, const QList<qint64>& eventIDs) {
    QList<qint64> persons, events;
    QSet<qint64> seen;
    for (qint64 id : staffIDs)
        if (!persons_.contains(id)) AddOnce(persons, seen, id);
    // One set serves both lists, so it is emptied in between: otherwise an event whose key equals
    // that of a person just listed would be dropped.
    seen.clear();
    for (qint64 id : eventIDs)
        if (!events_.contains(id)) AddOnce(events, seen, id);
    // Someone who is not there is asked about under an empty name, as the single form does.
    for (qint64 id : std::as_const(persons)) persons_.insert(id, Person{});
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT staff.StaffID, staff.StaffType, staff.StartDate, staff.EndDate, "
                           "staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, "
                           "bunk.`Name` AS BunkName FROM staff LEFT JOIN bunk ON staff.BunkID=bunk.BunkID "
                           "WHERE staff.StaffID IN (%1)"),
            persons, [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    Person& p = persons_[rs.IntegerValue(QStringLiteral("StaffID"))];
                    p.there = true;
                    p.staffType = rs.IntegerValue(QStringLiteral("StaffType"));
                    p.start = rs.DateTimeValue(QStringLiteral("StartDate"));
                    p.end = rs.DateTimeValue(QStringLiteral("EndDate"));
                    p.name = People::PersonDisplayName(rs);
                    // Types from 10 up carry their bunk in the name: a person of type 12 in bunk
                    // Oak reads "Ann Lee (Oak)", one of type 9 plain "Ann Lee".
                    if (p.staffType >= 10)
                        p.name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
                }
            })) {
        // The empty entries go again after a failed read. Left in place, they would make the next
        // Read skip these persons and Check report them as deleted.
        for (qint64 id : std::as_const(persons)) persons_.remove(id);
        return false;
    }
    for (qint64 id : std::as_const(events)) events_.insert(id, Event{});
    const bool read = Data::DBSelectIn(
        QStringLiteral("SELECT EventID, DayOfCamp FROM event WHERE EventID IN (%1)"), events, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                Event& e = events_[rs.IntegerValue(QStringLiteral("EventID"))];
                e.there = true;
                // Turns the event's camp day into a calendar date without a time, which is what
                // Check compares with the days of arrival and departure.
                e.day = Data::CampDate(0, rs.IntegerValue(QStringLiteral("DayOfCamp"))).date();
            }
        });
    if (!read) {
        // Only the events are taken back here: the persons were read in full and stay usable.
        for (qint64 id : std::as_const(events)) events_.remove(id);
        return false;
    }
    const QHash<qint64, QString> descs = GetEventDescs(events, true);
    for (auto d = descs.cbegin(); d != descs.cend(); ++d) events_[d.key()].desc = d.value();
    return true;
}

// Drops the entries before reading, since Read skips keys it holds. If the read fails the old
// values are gone as well, and Check then takes these persons and events as not there until a
// later Read succeeds.
bool StaffTicketStep::ReadAgain(const QList<qint64>& staffIDs, const QList<qint64>& eventIDs) {
    for (qint64 id : staffIDs) persons_.remove(id);
    for (qint64 id : eventIDs) events_.remove(id);
    return Read(staffIDs, eventIDs);
}

// True when the person fits, or when the user chooses to schedule anyway. With quiet set nothing
// is shown and each doubt counts as a no; QualityInfo still holds the reasons afterwards. Queues
// nothing itself: the caller follows a true with Add.
bool StaffTicketStep::Check(qint64 eventID, qint64 staffID, bool quiet) {
    // The check of StaffQualified, on what was read.
    QualityInfo.clear();
    bool qualified = false;
    // A key that was never read gives an empty entry here and is treated like a deleted one, so
    // Read or Expect has to come first.
    const Person p = persons_.value(staffID);
    const Event event = events_.value(eventID);
    // Type 14 is tested before the event, so it gives its reason whatever the dates are. Without
    // quiet it is still a question, and the user may go ahead.
    if (p.there && p.staffType == 14) {
        QualityInfo += QStringLiteral("Cannot schedule Camper as Staff") + kEol;
    } else if (p.there && event.there) {
        qualified = true;
        // A missing date sets no limit on its side, and the days of arrival and departure
        // themselves are allowed. For a stay from 12 to 20 July an event on the 12th passes, while
        // one on the 10th gives the first reason and one on the 21st the second. Both tests run,
        // so both reasons can appear.
        if (!StayDateMissing(p.start) && p.start.date() > event.day) {
            QualityInfo += QStringLiteral("Event occurs before staff arrives") + kEol;
            qualified = false;
        }
        if (!StayDateMissing(p.end) && p.end.date() < event.day) {
            QualityInfo += QStringLiteral("Event occurs after staff departs") + kEol;
            qualified = false;
        }
    }
    if (qualified) return true;
    if (quiet) return false;
    // Nothing to ask about a person or event another user deleted: told, as the single form tells it.
    if (!p.there || (p.staffType != 14 && !event.there)) {
        // When both are gone, only the person is named.
        Util5::MessageBox(Util5::Icon::Stop,
                          DeletedMeanwhile(!p.there ? QStringLiteral("The staff member") : DeletedEvent(QString())));
        return false;
    }
    // QualityInfo has at least one reason by this point: the person is there and is either of type
    // 14 or outside the dates of the stay.
    const QString message = event.desc + QStringLiteral("   ") + p.name + QStringLiteral(": ") + QualityInfo;
    return Util5::MessageBox(Util5::Icon::Question, message, QStringLiteral("Do you want to schedule anyway?"),
                             Util5::ButtonSet::ScheduleSkip) == Util5::Button::First;
}

// Enters an event as if it had been read, replacing an entry already there. Read then skips it,
// and Check and the log lines use the day and description given here. Whether the event really is
// stored is still settled under the locks in InsertStaffTickets.
void StaffTicketStep::Expect(qint64 eventID, const QDate& day, const QString& desc) {
    events_.insert(eventID, Event{true, day, desc});
}

// Only queues; nothing is stored before Write. In a removal the first number is the ticket's key,
// in an addition it is the event's, so the flag in front decides how Write reads it.
void StaffTicketStep::Remove(qint64 stktID) {
    changes_.append({false, stktID, 0, 0, false});
}

// Takes the ticket without looking at dates or type. A repeat does no harm, as InsertStaffTickets
// writes each pair of event and person once.
void StaffTicketStep::Add(qint64 eventID, qint64 staffID, qint64 level, bool flagged) {
    changes_.append({true, eventID, staffID, level, flagged});
}

// Stores all queued changes in one unit, so they succeed or fail together. With lines given, the
// log lines are left in the caller's batch for the caller to write; without it they are written
// here once the unit is stored.
bool StaffTicketStep::Write(Log::Batch* lines) {
    // Stands outside the unit so that it lasts through the delete below, on each run of it.
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    // The queue is emptied before anything is stored, so changes that failed are not kept for
    // another Write: they have to be queued again.
    const QList<Change> changes = changes_;
    changes_.clear();
    QList<qint64> removing, addingTo, adders;
    QSet<qint64> seenRemoving;
    QList<NewStaffTicket> adding;
    // Removals are made unique, additions are not: ids gets one place for each addition, and the
    // loop after the unit counts on that.
    for (const Change& c : changes) {
        if (!c.add) {
            AddOnce(removing, seenRemoving, c.id);
            continue;
        }
        addingTo << c.id;
        adders << c.staffID;
        adding.append({c.id, c.staffID, c.level, c.flagged});
    }
    if (removing.isEmpty() && adding.isEmpty()) return true;

    struct Removed {
        qint64 eventID;
        QString pname;
    };
    QHash<qint64, Removed> removed;
    QHash<qint64, QString> removedDescs;
    QVector<qint64> ids;
    Log::Batch own;
    Log::Batch& log = lines ? *lines : own;
    // Run again whole when it met another user's unit: from the lines the caller had and nothing removed.
    const Log::Batch logBefore = log;
    const bool stored = Data::RunUnit(QStringLiteral("The staff changes"), [&] {
        log = logBefore;
        // What these hold decides the lines written after the unit. A ticket found by a first run
        // but gone by the second would otherwise be logged as removed by this step.
        removed.clear();
        removedDescs.clear();
        ids.clear();
        if (!removing.isEmpty()) {
            // A ticket removed meanwhile is left alone; one whose person is gone goes under an empty name.
            QList<qint64> found, events;
            QSet<qint64> seenEvents;
            if (!Data::DBSelectIn(QStringLiteral("SELECT stkt.StktID, stkt.EventID, staff.Pname AS PName FROM stkt "
                                                 "LEFT JOIN staff ON stkt.StaffID=staff.StaffID WHERE stkt.StktID "
                                                 "IN (%1)"),
                                  removing, [&](Data::RowSet& rs) {
                                      for (; !rs.AtEnd(); rs.MoveNext()) {
                                          const qint64 event = rs.IntegerValue(QStringLiteral("EventID"));
                                          removed.insert(rs.IntegerValue(QStringLiteral("StktID")),
                                                         {event, rs.StringValue(QStringLiteral("PName"))});
                                          AddOnce(events, seenEvents, event);
                                      }
                                  }))
                return false;
            // The lock order before the first ticket goes: the events of the tickets removed and added; the persons
            // added, and then the tickets, follow in InsertStaffTickets.
            LockedEvents locked;
            if (!LockEvents(events + addingTo, locked)) return false;
            // Keeps only the tickets the select found, in the order they were queued, so images
            // and delete cover the same rows.
            for (qint64 id : std::as_const(removing))
                if (removed.contains(id)) found << id;
            // The images have to be taken while the rows still stand; after the delete there would
            // be nothing left to take them from.
            if (!log.TakeImages(RecordCode::StaffTicket, found) ||
                !Data::DBChange(Data::Delete(QStringLiteral("stkt")).KeyIn(QStringLiteral("StktID"), found)))
                return false;
            removedDescs = GetEventDescs(events, false);
        }
        // Persons and events not read before are named from a read now.
        return adding.isEmpty() ||
               (Read(adders, addingTo) && InsertStaffTickets(
                                              adding, log, ids, [this](qint64 id) { return persons_.value(id).name; },
                                              [this](qint64 id) { return events_.value(id).desc; }));
    });
    if (!stored) return false;
    // Moves on with each addition, also one that got no ticket, to stay level with ids. For the
    // changes remove 8, add A, remove 9, add B, ids[0] belongs to A and ids[1] to B.
    qsizetype added = 0;
    QSet<qint64> logged;
    for (const Change& c : changes) {
        if (c.add) {
            AddStaffTicketLine(log, ids[added++], persons_.value(c.staffID).name, events_.value(c.id).desc);
        } else if (removed.contains(c.id) && !logged.contains(c.id)) {
            // A ticket queued twice for removal was deleted once and gets one line; one that was
            // not found gets none.
            logged.insert(c.id);
            const Removed& r = removed[c.id];
            log.Add(Log::Phase::Delete, RecordCode::StaffTicket, Log::Action::Delete, c.id,
                    QStringLiteral("Removed Staff ") + r.pname + QStringLiteral(" from Event ") +
                        removedDescs.value(r.eventID));
        }
    }
    if (!lines) log.Write();
    return true;
}

// Returns true also when the ticket is no longer there, so true means that nothing failed, not
// that a row was changed.
bool ChangeStaffTicket(qint64 stktID, qint64 level, bool flagged) {
    qint64 eventID = 0;
    // The row and its lines in one unit, or the caller's.
    const bool stored = Data::RunUnit(QStringLiteral("The staff ticket's change"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM stkt WHERE StktID=?"), {stktID})) return false;
        // Another user removed it meanwhile: nothing to change.
        if (rs.AtEnd()) return true;
        eventID = rs.IntegerValue(QStringLiteral("EventID"));
        const qint64 staffID = rs.IntegerValue(QStringLiteral("StaffID"));
        // Has to come before the save, while the stored row still has its old level and flag.
        Log::LogItem(Log::Phase::Before, RecordCode::StaffTicket, Log::Action::Update, stktID, QString());
        rs.Edit();
        rs.SetValue(QStringLiteral("Level"), level);
        rs.SetValue(QStringLiteral("Flagged"), flagged ? 1 : 0);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        if (!Data::DBSaveRecord(rs)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Update, stktID,
                     QStringLiteral("Modify Staff Level and/or Flagged ") +
                         People::GetPersonName(staffID, false, false) + QStringLiteral(" to Event ") +
                         GetEventDesc(eventID, 1, true, true));
        return true;
    });
    return stored;
}

// Gives 0 for a failed read as well as for an event without staff; a caller cannot tell the two
// apart.
qint64 GetEventStaffCount(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(StaffID) AS Cnt FROM stkt WHERE EventID=?"), {eventID}) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("Cnt"));
}

// Names everyone who holds a ticket but counts only types below 10. With ", " as separator, Ann of
// type 3 and Bob of type 12 give "1 Staff Ann, Bob", each name followed by whatever indicator its
// level has. A failed read gives the same text as an event without staff.
QString GetEventStaffList(qint64 eventID, const QString& separator) {
    qint64 count = 0;
    QString list;
    Data::RowSet rs;
    if (Data::DBSelect(rs,
                       QStringLiteral("SELECT stkt.Level, staffnames1.PName, staffnames1.StaffType FROM stkt INNER "
                                      "JOIN staffnames1 ON stkt.StaffID=staffnames1.StaffID WHERE EventID=? ORDER BY "
                                      "Level,Sort,stkt.StktID"),
                       {eventID})) {
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IntegerValue(QStringLiteral("StaffType")) < 10) ++count;
            list += rs.StringValue(QStringLiteral("PName")) +
                    Util5::GetSTktLevelIndicator(rs.IntegerValue(QStringLiteral("Level"))) + separator;
        }
    }
    // The loop puts a separator after each name, so the last one is cut off here. On an empty list
    // this does nothing.
    list.chop(separator.size());
    const QString header = separator == kEol ? kEol : QStringLiteral(" ");
    return QString::number(count) + QStringLiteral(" Staff") + header + list;
}

// ---- Staff lists of many events ----

namespace {

// The names as the staffnames1 view gives them, written out: the server builds the view (a union) whole, every
// person of the camp, once per statement.
const QString kStaffListSelect = QStringLiteral(
    "SELECT stkt.EventID, stkt.Level, IF(s.UseNickname = 0, s.Pname, s.Nickname) AS PName, s.StaffType FROM stkt "
    "INNER JOIN staff s ON stkt.StaffID=s.StaffID WHERE s.UseNickname IS NOT NULL AND stkt.EventID IN (%1) ORDER BY "
    "stkt.EventID, stkt.Level, IF(s.UseNickname = 0, CONCAT(s.Lastname, s.Firstname), s.Nickname), stkt.StktID");

}  // namespace

// The shared reader behind both forms of Read: with ids the keys go into the statement's list,
// without them the statement runs as it is with its values. Names and counts are added to what
// lists_ already holds, so an event should be read only once per object.
bool EventStaffLists::Take(const QString& sql, const QList<qint64>* ids, const QVariantList& values) {
    const auto take = [this](Data::RowSet& rs) {
        const int event = rs.ColumnIndex(QStringLiteral("EventID")), kind = rs.ColumnIndex(QStringLiteral("StaffType")),
                  name = rs.ColumnIndex(QStringLiteral("PName")), level = rs.ColumnIndex(QStringLiteral("Level"));
        // An event's tickets come one after another: its list is found once for them.
        List* l = nullptr;
        for (qint64 last = 0; !rs.AtEnd(); rs.MoveNext()) {
            // Starts a new list when the event changes, which works because the statement sorts by
            // event. Testing l as well makes the first row find its list even if its key equals
            // the starting value of last. The pointer stays good because lists_ is touched only
            // when l is set anew.
            if (const qint64 id = rs.IntegerValue(event); !l || id != last) {
                last = id;
                l = &lists_[id];
            }
            if (rs.IntegerValue(kind) < 10) ++l->count;
            l->names += rs.StringValue(name) + Util5::GetSTktLevelIndicator(rs.IntegerValue(level)) + separator_;
        }
    };
    if (ids) return Data::DBSelectIn(sql, *ids, take);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    take(rs);
    return true;
}

// The statement passed in ends up inside IN (...), so it must yield a single column of event keys.
// Its own placeholders are filled from values.
bool EventStaffLists::Read(const QString& eventsSql, const QVariantList& values, const QString& separator) {
    separator_ = separator;
    // The events' own statement stands in for the list of keys; it is the program's text, never data.
    return Take(QString(kStaffListSelect).arg(eventsSql), nullptr, values);
}

bool EventStaffLists::Read(const QList<qint64>& eventIDs, const QString& separator) {
    // Set before Take, which puts it after each name; Of later cuts off the same length.
    separator_ = separator;
    return Take(kStaffListSelect, &eventIDs, {});
}

// Gives the same form of text as GetEventStaffList, from what was read before. An event without
// tickets has no entry, and neither has one that was not read: both give a count of 0 and no
// names.
QString EventStaffLists::Of(qint64 eventID) const {
    const List l = lists_.value(eventID);
    QString names = l.names;
    names.chop(separator_.size());
    const QString header = separator_ == kEol ? kEol : QStringLiteral(" ");
    return QString::number(l.count) + QStringLiteral(" Staff") + header + names;
}

// Gives one entry per ticket, lowest level first and then by last name. The list starts with as
// many empty entries as the count found, so it has that length even when the second read fails.
// With a count of 3 and two rows returned, the third entry stays empty.
QStringList GetEventStaffListDesc(qint64 eventID, bool withBunk, bool withUnit, bool withTimeOff) {
    QStringList result;
    const qint64 count = GetEventStaffCount(eventID);
    for (qint64 i = 0; i < count; ++i) result << QString();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT stkt.Level, staff.Firstname, staff.Lastname, staff.DayOff, staff.NitOff, bunk.`Name` AS "
                "Bunkname, unit.`Name` AS Unitname, timeoffplan.`Name` AS TimeOffPlan FROM ((stkt INNER JOIN staff ON "
                "stkt.StaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID) LEFT JOIN unit ON "
                "staff.UnitID=unit.UnitID LEFT JOIN timeoffplan ON staff.TimeOffPlanID=timeoffplan.TimeOffPlanID "
                "WHERE stkt.EventID=? ORDER BY stkt.Level, staff.Lastname, staff.Firstname, stkt.StktID"),
            {eventID}))
        return result;
    for (int i = 0; !rs.AtEnd(); rs.MoveNext(), ++i) {
        QString entry =
            rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
        QString info;
        // The first item opens the bracket and later ones follow after a blank; the bracket is
        // closed further down only if an item was added. Bunk Oak and unit Senior give "Ann Lee
        // (Oak Senior)", and with neither the name stands alone.
        const auto add = [&info](const QString& item) {
            info += (info.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" ")) + item;
        };
        const QString bunk = rs.StringValue(QStringLiteral("Bunkname"));
        const QString unit = rs.StringValue(QStringLiteral("Unitname"));
        if (withBunk && !bunk.isEmpty()) add(bunk);
        if (withUnit && !unit.isEmpty()) add(unit);
        if (withTimeOff) {
            const QString plan = rs.StringValue(QStringLiteral("TimeOffPlan"));
            // A named plan takes the place of the two days; without one the names for DayOff and
            // NitOff are joined by a slash. So with withTimeOff set the bracket is always there.
            add(!plan.isEmpty() ? plan
                                : Util4::GetDayName(rs.IntegerValue(QStringLiteral("DayOff")), 1) + QLatin1Char('/') +
                                      Util4::GetDayName(rs.IntegerValue(QStringLiteral("NitOff")), 1));
        }
        if (!info.isEmpty()) entry += info + QLatin1Char(')');
        const qint64 level = rs.IntegerValue(QStringLiteral("Level"));
        // Only levels 2 and 3 are marked, after the closing bracket; other levels show nothing.
        if (level == 2) entry += QLatin1Char(' ') + Data::Days.StktLevel2Indicator;
        if (level == 3) entry += QLatin1Char(' ') + Data::Days.StktLevel3Indicator;
        // A ticket added between the count and this query gets an entry of its own.
        if (i < result.size())
            result[i] = entry;
        else
            result << entry;
    }
    return result;
}

// Returns true when the signup was not found, so calling it again for the same key does no harm.
bool DeleteUnitSignup(qint64 signupUnitID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    // The line and the delete in one unit, or the caller's: the line names a delete that was stored.
    return Data::RunUnit(QStringLiteral("The signup's removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT signupunit.EventID, unit.`Name` AS UnitName FROM signupunit INNER "
                                           "JOIN unit ON signupunit.UnitID=unit.UnitID WHERE "
                                           "signupunit.SignupUnitID=?"),
                            {signupUnitID}))
            return false;
        // Another user removed it meanwhile: nothing to log or delete.
        if (rs.AtEnd()) return true;
        // The event and the unit's name are read before the delete, because the log line needs
        // them and the signup row that leads to them is about to go.
        const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
        Log::LogItem(Log::Phase::Delete, RecordCode::SignupUnit, Log::Action::Delete, signupUnitID,
                     QStringLiteral("Removed Signup ") + Data::Days.UnitWord + QLatin1Char(' ') +
                         rs.StringValue(QStringLiteral("UnitName")) + QStringLiteral(" from Event ") +
                         GetEventDesc(eventID, 1, false, true));
        // The result of the delete is the result of the whole unit, so a failed delete makes the
        // unit fail after its line was logged.
        return Data::DBChange(
            Data::Delete(QStringLiteral("signupunit")).Key(QStringLiteral("SignupUnitID"), signupUnitID));
    });
}

}  // namespace Events
