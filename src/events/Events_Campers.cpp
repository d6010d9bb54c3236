// Who attends an event: visible camper tickets, and the campers of the event's bunks who are in camp that day
// and hold no visible camper ticket in the same day and period.
#include "events/Events.h"
#include "events/Events_Sets.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace Events {

namespace {

struct Slot {
    qint64 day = 0;
    qint64 periodID = 0;
    QDate date;
};

bool ReadSlot(qint64 eventID, Slot& slot) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT DayOfCamp, PeriodID FROM event WHERE EventID=?"), {eventID}) ||
        rs.AtEnd())
        return false;
    slot.day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    slot.periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    slot.date = Data::CampDate(0, slot.day).date();
    return true;
}

// The persons who attend through their bunk; binds the event, the day twice, then day and period.
QString BunkAttendanceWhere() {
    return QStringLiteral(
               " WHERE staff.Active<>0 AND staff.StaffType>=10 AND staff.BunkID IN (SELECT btkt.BunkID FROM btkt "
               "WHERE btkt.EventID=?) AND ") +
           StaySqlCondition() +
           QStringLiteral(
               " AND NOT EXISTS (SELECT ct.CtktID FROM ctkt ct INNER JOIN event ev ON ct.EventID=ev.EventID WHERE "
               "ct.CamperStaffID=staff.StaffID AND ct.Hidden=0 AND ev.DayOfCamp=? AND ev.PeriodID=?)");
}

QVariantList BunkAttendanceValues(qint64 eventID, const Slot& slot) {
    return {eventID, slot.date, slot.date, slot.day, slot.periodID};
}

// Who holds a visible camper ticket in each of the slots (day, period) between the two days.
using SlotKey = std::pair<qint64, qint64>;
using Busy = QSet<std::pair<qint64, SlotKey>>;  // camper, (day, period)
bool ReadBusy(const QSet<SlotKey>& asked, qint64 firstDay, qint64 lastDay, Busy& busy) {
    // Only the slots asked for: the days' range alone took in the other periods of its first and last day, a
    // larger share the more events a day holds.
    QVariantList values{firstDay, lastDay};
    QStringList pairs;
    for (const auto& [day, period] : asked) {
        values << day << period;
        pairs << QStringLiteral("(?,?)");
    }
    Data::RowSet held;
    if (!Data::DBSelect(
            held,
            QStringLiteral("SELECT DISTINCT ct.CamperStaffID, ev.DayOfCamp, ev.PeriodID FROM event ev INNER "
                           "JOIN ctkt ct ON ct.EventID=ev.EventID WHERE ct.Hidden=0 AND ev.DayOfCamp>=? AND "
                           "ev.DayOfCamp<=? AND (ev.DayOfCamp, ev.PeriodID) IN (%1)")
                .arg(pairs.join(QLatin1Char(','))),
            values))
        return false;
    for (; !held.AtEnd(); held.MoveNext())
        busy.insert(std::make_pair(held.IntegerValue(QStringLiteral("CamperStaffID")),
                                   std::make_pair(held.IntegerValue(QStringLiteral("DayOfCamp")),
                                                  held.IntegerValue(QStringLiteral("PeriodID")))));
    return true;
}

}  // namespace

qint64 CamperInEvent(qint64 eventID, qint64 camperID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=? AND Hidden=0 "
                                       "ORDER BY CtktID"),
                        {eventID, camperID}) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("CtktID"));
}

qint64 GetEventCamperCount(qint64 eventID) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return 0;
    qint64 count = 0;
    Data::RowSet tickets;
    if (Data::DBSelect(tickets, QStringLiteral("SELECT COUNT(CtktID) AS Cnt FROM ctkt WHERE EventID=? AND Hidden=0"),
                       {eventID}) &&
        !tickets.AtEnd())
        count += tickets.IntegerValue(QStringLiteral("Cnt"));
    Data::RowSet bunk;
    if (Data::DBSelect(bunk,
                       QStringLiteral("SELECT COUNT(staff.StaffID) AS Cnt FROM staff INNER JOIN bunk ON "
                                      "staff.BunkID=bunk.BunkID") +
                           BunkAttendanceWhere(),
                       BunkAttendanceValues(eventID, slot)) &&
        !bunk.AtEnd())
        count += bunk.IntegerValue(QStringLiteral("Cnt"));
    return count;
}

namespace {

// The statement of the events' slots, visible tickets and bunks, the events' keys or their own statement in each
// "IN (%1)": a row of kind 0 per event with its day and period, one of kind 1 with the visible tickets of each
// event that holds any, and one of kind 2 per bunk booked on an event. Each part is one index walk; counting the
// tickets joined to every event and asking whether each one holds a bunk cost twice as much on a big camp.
const QString kCamperTicketsSelect = QStringLiteral(
    "SELECT EventID, 0 AS Kind, 0 AS Number, DayOfCamp, PeriodID FROM event WHERE EventID IN (%1) UNION ALL "
    "SELECT EventID, 1, COUNT(*), 0, 0 FROM ctkt WHERE Hidden=0 AND EventID IN (%1) GROUP BY EventID UNION ALL "
    "SELECT DISTINCT EventID, 2, BunkID, 0, 0 FROM btkt WHERE EventID IN (%1)");

// The stay's first and last day, each invalid for no date (no limit): taken from the dates once, as each is asked
// of every event of the bunk, and a date's day costs a time zone conversion.
struct StayingMember {
    qint64 id;
    QDate first, last;
};
QDate StayDay(const QDateTime& date) {
    return StayDateMissing(date) ? QDate() : date.date();
}
using BunkMembers = QHash<qint64, QVector<StayingMember>>;  // bunk -> its active campers, once read

// The active campers of the bunks, each bunk's read into members.
bool ReadMembers(const QList<qint64>& bunks, BunkMembers& members) {
    return bunks.isEmpty() ||
           Data::DBSelectIn(QStringLiteral("SELECT staff.StaffID, staff.BunkID, staff.StartDate, staff.EndDate FROM "
                                           "staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.Active<>0 "
                                           "AND staff.StaffType>=10 AND staff.BunkID IN (%1)"),
                            bunks, [&members](Data::RowSet& m) {
                                for (; !m.AtEnd(); m.MoveNext())
                                    members[m.IntegerValue(QStringLiteral("BunkID"))].append(
                                        {m.IntegerValue(QStringLiteral("StaffID")),
                                         StayDay(m.DateTimeValue(QStringLiteral("StartDate"))),
                                         StayDay(m.DateTimeValue(QStringLiteral("EndDate")))});
                            });
}

// An event that holds bunks: its slot and its bunks, each once (a bunk booked twice counts its campers once).
struct Booked {
    Slot slot;
    QVarLengthArray<qint64, 4> bunks;
    void Add(qint64 bunk) {
        if (std::find(bunks.cbegin(), bunks.cend(), bunk) == bunks.cend()) bunks.append(bunk);
    }
};
using BookedEvents = QHash<qint64, Booked>;

// In camp that day, as the statement's stay condition says: no date is no limit.
bool InCamp(const StayingMember& m, const QDate& date) {
    return !(m.first.isValid() && m.first > date) && !(m.last.isValid() && m.last < date);
}

// The campers of the booked events' bunks in camp on each event's date, added to its count, less those busy in its
// slot, taken off as each busy camper is told. Each bunk's campers in camp are counted once a day, and a busy camper
// is taken off the events that book his bunk in the slot: asking every camper of every booked event whether he is
// busy grew with the events times the bunks' campers.
class BunkAttendance {
public:
    BunkAttendance(const BookedEvents& booked, const BunkMembers& members, QHash<qint64, qint64>& counts)
        : counts_(counts) {
        QHash<std::pair<qint64, qint64>, qint64> inCamp;  // bunk, day
        for (auto it = booked.cbegin(); it != booked.cend(); ++it) {
            const Slot& slot = it->slot;
            qint64& count = counts_[it.key()];
            for (const qint64 bunk : it->bunks) {
                auto known = inCamp.constFind({bunk, slot.day});
                if (known == inCamp.cend()) {
                    qint64 n = 0;
                    for (const StayingMember& m : members.value(bunk)) n += InCamp(m, slot.date) ? 1 : 0;
                    known = inCamp.insert({bunk, slot.day}, n);
                }
                count += *known;
                Events& events = bySlot_[{bunk, {slot.day, slot.periodID}}];
                events.date = slot.date;
                events.ids.append(it.key());
            }
        }
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            for (const StayingMember& m : *it) memberOf_.insert(m.id, {it.key(), &m});
    }
    // A camper who holds a visible ticket in the slot; told again, nothing more is taken.
    void Busy(qint64 camper, const SlotKey& slot) {
        const auto member = memberOf_.constFind(camper);
        if (member == memberOf_.cend()) return;
        const auto events = bySlot_.constFind({member->first, slot});
        if (events == bySlot_.cend() || !InCamp(*member->second, events->date)) return;
        if (taken_.contains({camper, slot})) return;
        taken_.insert({camper, slot});
        for (const qint64 id : events->ids) --counts_[id];
    }

private:
    struct Events {
        QDate date;
        QVarLengthArray<qint64, 2> ids;
    };
    QHash<qint64, qint64>& counts_;
    QHash<std::pair<qint64, SlotKey>, Events> bySlot_;                 // bunk, slot
    QHash<qint64, std::pair<qint64, const StayingMember*>> memberOf_;  // camper -> bunk, stay
    QSet<std::pair<qint64, SlotKey>> taken_;
};

// The counts of the events the tickets statement gave (rs): every event found has one, tickets and bunks of events
// not found are left out; members keeps the bunks' campers for the next call.
bool CountCampers(Data::RowSet& rs, BunkMembers& members, QHash<qint64, qint64>& counts) {
    if (rs.AtEnd()) return true;
    QHash<qint64, Slot> slotOf;
    QHash<qint64, qint64> tickets;
    BookedEvents booked;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
        const qint64 number = rs.IntegerValue(QStringLiteral("Number"));
        switch (rs.IntegerValue(QStringLiteral("Kind"))) {
            case 0: {
                Slot& slot = slotOf[id];
                slot.day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
                slot.periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
                break;
            }
            case 1:
                tickets.insert(id, number);
                break;
            default:
                booked[id].Add(number);
        }
    }
    const QDate opening = Data::CampDate(0, 0).date();
    QList<qint64> unread;
    QSet<std::pair<qint64, qint64>> bookedSlots;  // day, period
    qint64 firstDay = std::numeric_limits<qint64>::max(), lastDay = std::numeric_limits<qint64>::min();
    for (auto it = slotOf.cbegin(); it != slotOf.cend(); ++it) {
        const qint64 id = it.key();
        counts.insert(id, tickets.value(id));
        const auto event = booked.find(id);
        if (event == booked.end()) continue;
        Slot& slot = event->slot;
        slot = *it;
        slot.date = opening.addDays(slot.day);
        bookedSlots.insert(std::make_pair(slot.day, slot.periodID));
        firstDay = std::min(firstDay, slot.day);
        lastDay = std::max(lastDay, slot.day);
        for (const qint64 bunk : event->bunks)
            if (!members.contains(bunk)) {
                members.insert(bunk, {});
                unread << bunk;
            }
    }
    // Bunks of events not found.
    booked.removeIf([&slotOf](const BookedEvents::iterator& it) { return !slotOf.contains(it.key()); });
    if (booked.isEmpty()) return true;
    Busy taken;
    if (!ReadMembers(unread, members) || !ReadBusy(bookedSlots, firstDay, lastDay, taken)) return false;
    BunkAttendance attendance(booked, members, counts);
    for (const auto& [camper, slot] : taken) attendance.Busy(camper, slot);
    return true;
}

}  // namespace

QHash<qint64, qint64> GetEventCamperCounts(const QList<qint64>& eventIDs) {
    // The single form's two counts. Per chunk of events: each event's slot, visible tickets and booked bunks, the
    // active campers of those bunks (each bunk read once for the whole call) and who holds a visible ticket in each
    // slot of the events' days. The campers in camp on an event's date (counted from the opening date as CampDate
    // counts) who are not busy in its slot are counted here; a bunk booked twice counts its campers once. Reading
    // every camper of every booked event from the server instead grew with events times campers.
    BunkMembers members;
    QHash<qint64, qint64> counts;
    for (const QList<qint64>& chunk : Data::Chunks(eventIDs)) {
        Data::RowSet rs;
        const QVariantList keys = Data::KeyValues(chunk);
        if (!Data::DBSelect(rs, kCamperTicketsSelect.arg(Data::Placeholders(chunk.size())), keys + keys + keys) ||
            !CountCampers(rs, members, counts))
            return {};
    }
    return counts;
}

QHash<qint64, qint64> GetEventCamperCounts(const QString& eventsSql, const QVariantList& values) {
    BunkMembers members;
    QHash<qint64, qint64> counts;
    Data::RowSet rs;
    // The events' own statement stands in for the list of keys; it is the program's text, never data.
    if (!Data::DBSelect(rs, kCamperTicketsSelect.arg(eventsSql), values + values + values) ||
        !CountCampers(rs, members, counts))
        return {};
    return counts;
}

QHash<qint64, qint64> GetEventCamperCounts(const DaysEvents& days, const QList<qint64>& eventIDs) {
    // The single form's two counts, from every bunk ticket and visible camper ticket of the days' events: the
    // counted events' tickets and bunks, and who is busy in each slot of the days (on any of its events).
    QHash<qint64, qint64> counts;
    counts.reserve(eventIDs.size());
    // The bunk tickets the days hold first, for their bunks' campers, then the visible camper tickets, each told as
    // it is read.
    const QDate opening = Data::CampDate(0, 0).date();
    BookedEvents booked;
    QSet<qint64> bunks;
    for (const qint64 id : eventIDs) {
        const DaysEvents::Event* e = days.Find(id);
        if (!e) continue;
        counts.insert(id, 0);
        if (e->bunks.isEmpty()) continue;
        Booked& b = booked[id];
        b.slot = {e->day, e->periodID, opening.addDays(e->day)};
        for (const qint64 bunk : e->bunks) {
            b.Add(bunk);
            bunks.insert(bunk);
        }
    }
    if (counts.isEmpty()) return counts;
    BunkMembers members;
    if (!ReadMembers(QList<qint64>(bunks.cbegin(), bunks.cend()), members)) return {};
    BunkAttendance attendance(booked, members, counts);
    const QVariantList span{days.LowestKey(), days.HighestKey()};
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID, CamperStaffID FROM ctkt WHERE Hidden=0 AND EventID BETWEEN ? "
                                       "AND ?"),
                        span))
        return {};
    // The tickets of one event come one after another: its look-ups are made once for them (every counted event
    // has its count already, so none is added while the tickets are told and the one found stays where it is).
    bool started = false;
    qint64 last = 0;
    const DaysEvents::Event* e = nullptr;
    qint64* counted = nullptr;
    for (const int event = rs.ColumnIndex(QStringLiteral("EventID")),
                   camper = rs.ColumnIndex(QStringLiteral("CamperStaffID"));
         !rs.AtEnd(); rs.MoveNext()) {
        if (const qint64 id = rs.IntegerValue(event); !started || id != last) {
            started = true;
            last = id;
            e = days.Find(id);
            const auto c = e ? counts.find(id) : counts.end();
            counted = c != counts.end() ? &*c : nullptr;
        }
        if (!e) continue;
        attendance.Busy(rs.IntegerValue(camper), {e->day, e->periodID});
        if (counted) ++*counted;
    }
    return counts;
}

QString GetEventCamperID(qint64 eventID, const QString& separator) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return QString();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT CamperStaffID AS ID FROM ctkt WHERE EventID=? AND Hidden=0 UNION SELECT "
                                       "staff.StaffID AS ID FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID") +
                            BunkAttendanceWhere() + QStringLiteral(" ORDER BY ID"),
                        QVariantList{eventID} + BunkAttendanceValues(eventID, slot)))
        return QString();
    QString text;
    for (; !rs.AtEnd(); rs.MoveNext()) text += QString::number(rs.IntegerValue(QStringLiteral("ID"))) + separator;
    text.chop(separator.size());
    return text;
}

QString GetEventCamperList(qint64 eventID, const QString& separator) {
    Slot slot;
    if (!ReadSlot(eventID, slot)) return QString();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT staff.Firstname, staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder AS BunkOrder FROM "
                "(ctkt INNER JOIN staff ON ctkt.CamperStaffID=staff.StaffID) LEFT JOIN bunk ON "
                "staff.BunkID=bunk.BunkID WHERE ctkt.EventID=? AND ctkt.Hidden=0 UNION SELECT staff.Firstname, "
                "staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder AS BunkOrder FROM staff INNER JOIN bunk ON "
                "staff.BunkID=bunk.BunkID") +
                BunkAttendanceWhere() + QStringLiteral(" ORDER BY BunkOrder, Lastname, Firstname"),
            QVariantList{eventID} + BunkAttendanceValues(eventID, slot)))
        return QString();
    QString text;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        text +=
            rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
        const QString bunk = rs.StringValue(QStringLiteral("BunkName"));
        if (!bunk.isEmpty()) text += QStringLiteral(" (") + bunk + QLatin1Char(')');
        text += separator;
    }
    text.chop(separator.size());
    return text;
}

bool EventCamperLists::Read(const QList<qint64>& eventIDs, const QString& separator) {
    // The single form's union in one read per chunk, its order kept; the bunks' campers who hold a visible ticket
    // in their event's slot are left out here (read as GetEventCamperCounts reads them), and a row the union would
    // have merged (same names, same bunk) is listed once.
    const QString stay = StaySqlCondition().replace(QLatin1Char('?'), QStringLiteral("e.CampDate"));
    const QString sql =
        QStringLiteral(
            "SELECT ctkt.EventID, 0 AS ViaBunk, 0 AS StaffID, 0 AS DayOfCamp, 0 AS PeriodID, staff.Firstname, "
            "staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder AS BunkOrder FROM (ctkt INNER JOIN staff ON "
            "ctkt.CamperStaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE ctkt.EventID IN (%1) "
            "AND ctkt.Hidden=0 UNION ALL SELECT e.EventID, 1, staff.StaffID, e.DayOfCamp, e.PeriodID, "
            "staff.Firstname, staff.Lastname, bunk.`Name`, bunk.DisplayOrder FROM (SELECT EventID, DayOfCamp, "
            "PeriodID, DATE_ADD(?, INTERVAL DayOfCamp DAY) AS CampDate FROM event WHERE EventID IN (%1)) AS e INNER "
            "JOIN btkt ON btkt.EventID=e.EventID INNER JOIN staff ON staff.BunkID=btkt.BunkID INNER JOIN bunk ON "
            "staff.BunkID=bunk.BunkID WHERE staff.Active<>0 AND staff.StaffType>=10 AND ") +
        stay + QStringLiteral(" ORDER BY EventID, BunkOrder, Lastname, Firstname");
    separator_ = separator;
    for (const QList<qint64>& chunk : Data::Chunks(eventIDs)) {
        Data::RowSet rs;
        if (!Data::DBSelect(
                rs, sql.arg(Data::Placeholders(chunk.size())),
                Data::KeyValues(chunk) + QVariantList{Data::CampDate(0, 0).date()} + Data::KeyValues(chunk)))
            return false;
        QSet<SlotKey> held;
        qint64 firstDay = std::numeric_limits<qint64>::max(), lastDay = std::numeric_limits<qint64>::min();
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IntegerValue(QStringLiteral("ViaBunk")) == 0) continue;
            const qint64 day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
            held.insert(std::make_pair(day, rs.IntegerValue(QStringLiteral("PeriodID"))));
            firstDay = std::min(firstDay, day);
            lastDay = std::max(lastDay, day);
        }
        Busy busy;
        if (!held.isEmpty() && !ReadBusy(held, firstDay, lastDay, busy)) return false;
        QSet<QString> listed;  // event, names and bunk
        for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
            if (rs.IntegerValue(QStringLiteral("ViaBunk")) != 0 &&
                busy.contains(std::make_pair(rs.IntegerValue(QStringLiteral("StaffID")),
                                             std::make_pair(rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                                            rs.IntegerValue(QStringLiteral("PeriodID"))))))
                continue;
            QString text = rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                           rs.StringValue(QStringLiteral("Lastname"));
            const QString bunk = rs.StringValue(QStringLiteral("BunkName"));
            if (!bunk.isEmpty()) text += QStringLiteral(" (") + bunk + QLatin1Char(')');
            const QString key = QString::number(id) + QLatin1Char('\x1f') + text + QLatin1Char('\x1f') +
                                rs.StringValue(QStringLiteral("BunkOrder"));
            if (listed.contains(key)) continue;
            listed.insert(key);
            lists_[id] += text + separator;
        }
    }
    return true;
}

QString EventCamperLists::Of(qint64 eventID) const {
    QString text = lists_.value(eventID);
    text.chop(separator_.size());
    return text;
}

bool AddCamperTicketGroup(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? AND GroupID<>0 "
                                       "AND GroupID=(SELECT GroupID FROM event WHERE EventID=?) ORDER BY EventID"),
                        {Data::Days.DayBegin, Data::Days.DayEnd, eventID}))
        return false;
    if (rs.AtEnd()) return AddCamperTicket(eventID, camperID, hidden, choice, autoSched);
    QList<qint64> events;
    for (; !rs.AtEnd(); rs.MoveNext()) events << rs.IntegerValue(QStringLiteral("EventID"));
    rs.Close();
    qint64 origin = autoSched;
    bool stored = true;
    for (const qint64 event : std::as_const(events)) {
        const bool added = AddCamperTicket(event, camperID, hidden, choice, origin);
        stored = added && stored;
        origin = TicketOrigin::EventGroup;
        if (added) continue;
        // A camper another user deleted refuses every event of the group alike: told once, for the first.
        Data::RowSet camper;
        if (!Data::DBSelect(camper, QStringLiteral("SELECT StaffID FROM staff WHERE StaffID=?"), {camperID}) ||
            camper.AtEnd())
            break;
    }
    return stored;
}

}  // namespace Events
