/*
 * Stores staff tickets only for persons who are still free in the event's period when the write
 * happens. WriteWhereFree opens the unit and runs InsertWhereFree inside it, which locks, reads
 * the events' periods and the persons' busy periods, sorts out the tickets that no longer fit and
 * inserts the rest. The locks must come before both reads, or another user could book a person
 * between the check and the insert. The ids run parallel to the tickets throughout, and the change
 * lines are written only once the unit is stored.
 */
#include "people/StaffBooking.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "log/Log_Batch.h"
#include "util/Util5.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

namespace People {

bool LockForBooking(const QList<qint64>& events, const QList<qint64>& persons, Events::LockedEvents& locked) {
    return Events::LockForTickets({events, persons, {}, true, {Events::TicketKind::Staff}}, locked);
}

bool InsertWhereFree(const QList<Events::NewStaffTicket>& tickets, Log::Batch& lines, QVector<qint64>& ids,
                     const std::function<QString(qint64)>& staffName, const std::function<QString(qint64)>& eventName) {
    // Sized before the first return, so a caller can index ids by ticket even after a failure; 0
    // stays for each ticket that gets no row.
    ids = QVector<qint64>(tickets.size(), 0);
    if (tickets.isEmpty()) return true;
    QList<qint64> events, persons;
    for (const Events::NewStaffTicket& t : tickets) {
        events << t.eventID;
        persons << t.staffID;
    }
    Events::LockedEvents locked;
    if (!LockForBooking(events, persons, locked)) return false;
    const QSet<qint64>& present = locked.persons;
    // The periods of the events as they stand under their locks.
    QHash<qint64, QPair<qint64, qint64>> slotOf;
    // The range starts inverted so that the first event sets both ends: events on days 5 and 3
    // give 3 to 5. When no event is found it stays inverted, but slotOf is then empty and the busy
    // read is skipped.
    qint64 firstDay = std::numeric_limits<qint64>::max(), lastDay = std::numeric_limits<qint64>::min();
    if (!Data::DBSelectIn(QStringLiteral("SELECT EventID, DayOfCamp, PeriodID FROM event WHERE EventID IN (%1)"),
                          QList<qint64>(locked.maxCampers.keyBegin(), locked.maxCampers.keyEnd()),
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) {
                                  const qint64 day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
                                  slotOf.insert(rs.IntegerValue(QStringLiteral("EventID")),
                                                {day, rs.IntegerValue(QStringLiteral("PeriodID"))});
                                  firstDay = std::min(firstDay, day);
                                  lastDay = std::max(lastDay, day);
                              }
                          }))
        return false;
    // Another user's ticket committed before the persons' locks were granted is seen here.
    using Busy = std::tuple<qint64, qint64, qint64>;  // person, day, period
    // The day range is only a coarse filter: for days 3 and 5 the rows of day 4 come along too.
    // They do no harm, as the lookup below compares person, day and period exactly.
    std::set<Busy> busy;
    const QList<qint64> stillThere(present.cbegin(), present.cend());
    if (!slotOf.isEmpty() &&
        !Data::DBSelectIn(QStringLiteral("SELECT DISTINCT stkt.StaffID, event.DayOfCamp, event.PeriodID FROM stkt "
                                         "INNER JOIN event ON stkt.EventID=event.EventID WHERE event.DayOfCamp>=? AND "
                                         "event.DayOfCamp<=? AND stkt.StaffID IN (%1)"),
                          stillThere,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  busy.insert({rs.IntegerValue(QStringLiteral("StaffID")),
                                               rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                               rs.IntegerValue(QStringLiteral("PeriodID"))});
                          },
                          {firstDay, lastDay}))
        return false;
    // Busy by another user's ticket, not by one of this step.
    const std::set<Busy> stored = busy;
    QList<Events::NewStaffTicket> writing;
    // Position in tickets of each entry of writing: if tickets 0 and 2 of three pass, at is {0, 2}
    // and the second new ID goes to ids[2].
    QList<qsizetype> at;
    QStringList gone;
    QSet<qint64> told, toldEvents;
    QStringList booked;
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const Events::NewStaffTicket& t = tickets[i];
        const auto slot = slotOf.constFind(t.eventID);
        // Deleted by another user since the caller read it: named as read then.
        if (slot == slotOf.cend()) {
            if (!toldEvents.contains(t.eventID))
                gone << Events::DeletedEvent(eventName ? eventName(t.eventID) : QString());
            toldEvents.insert(t.eventID);
            continue;
        }
        const QString name = staffName ? staffName(t.staffID) : QString();
        if (!present.contains(t.staffID)) {
            if (!told.contains(t.staffID)) gone << Events::DeletedStaff(name);
            told.insert(t.staffID);
            continue;
        }
        const Busy period{t.staffID, slot->first, slot->second};
        // A person with two tickets for day 3, period 2 passes with the first, which enters busy;
        // the second is then dropped without a message, because the period is not in stored.
        if (busy.count(period) != 0) {
            if (stored.count(period) != 0 && !name.isEmpty()) booked << name;
            continue;
        }
        busy.insert(period);
        writing << t;
        at << i;
    }
    if (staffName) {
        Events::TellDeleted(gone);
        // The message waits for the commit, so no box stays open while the locks are held. The
        // names are captured by copy because the callback runs after this function has returned.
        if (!booked.isEmpty())
            Data::AfterCommit([booked] {
                Util5::MessageBox(Util5::Icon::Caution,
                                  QStringLiteral("Another user has booked these staff members at that time meanwhile, "
                                                 "so they were left out:"),
                                  booked.join(QLatin1Char('\n')));
            });
    }
    QVector<qint64> made;
    if (!Events::InsertStaffTickets(writing, lines, made, staffName, eventName)) return false;
    for (qsizetype i = 0; i < at.size(); ++i) ids[at[i]] = made.value(i);
    return true;
}

bool WriteWhereFree(const QList<Events::NewStaffTicket>& tickets, const Events::StaffTicketStep& names,
                    QVector<qint64>& ids) {
    ids = QVector<qint64>(tickets.size(), 0);
    if (tickets.isEmpty()) return true;
    QList<qint64> events;
    for (const Events::NewStaffTicket& t : tickets) events << t.eventID;
    // Read before the unit, so that an event deleted by the time of the locks can still be named
    // to the user.
    const QHash<qint64, QString> descs = Events::GetEventDescs(events, true);
    Log::Batch lines;
    // A staff run's step: run again whole, from no lines and no tickets, when it met another user's unit.
    const bool stored = Data::RunUnit(QStringLiteral("The staff assignments"), Data::UnitLength::Job, [&] {
        // This body can run more than once, and lines left from an abandoned run would log tickets
        // that were never stored. The ids need no reset here, since InsertWhereFree refills them
        // at its start.
        lines = {};
        return InsertWhereFree(
            tickets, lines, ids, [&names](qint64 id) { return names.Name(id); },
            [&](qint64 id) {
                const QString desc = names.EventDesc(id);
                return desc.isEmpty() ? descs.value(id) : desc;
            });
    });
    if (!stored) return false;
    for (qsizetype i = 0; i < tickets.size(); ++i)
        Events::AddStaffTicketLine(lines, ids[i], names.Name(tickets[i].staffID), descs.value(tickets[i].eventID));
    lines.Write();
    return true;
}

}  // namespace People
