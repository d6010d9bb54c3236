// Rebuilding time off (weekly day off and night off, or a time-off plan) over a range of camp days, for one person
// or for many: a run reads what it needs in a few set statements, decides person by person in memory (asking
// what the single helpers ask), and writes each step of persons in one transaction.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "people/People_TimeOff.h"
#include "people/StaffBooking.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace People {

namespace {

const QString kLaterPeriods = QStringLiteral(
    "SELECT PeriodID FROM period WHERE DisplayOrder>=(SELECT DisplayOrder FROM period WHERE PeriodID=?)");
const QString kEarlierPeriods = QStringLiteral(
    "SELECT PeriodID FROM period WHERE DisplayOrder<=(SELECT DisplayOrder FROM period WHERE PeriodID=?)");

// The camp day of a stored time-off date; false (and today) when the text is no date.
bool TimeOffDate(const QString& name, qint64& day) {
    const QDate today = Clock::Now().date();
    const QString text = Data::GetDatabaseParam(name, today.toString(Qt::ISODate));
    QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    const bool read = date.isValid();
    if (!read) date = today;
    day = Data::CampDay(0, 0, QDateTime(date, QTime(0, 0)));
    return read;
}

void TellUnreadDate(const QString& what) {
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot read time off ") + what +
                                             QStringLiteral(" date, it may be in the wrong format. It has been "
                                                            "reset to today."));
}

// The number in an activity-location parameter; false when the text is none.
bool ActLocNumber(const QString& text, qint64& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

// The number cannot be bound otherwise, so a bad value is reported as the failed request it stands for, before
// anything is removed.
void TellBadActLoc(const QString& name, const QString& text) {
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error ") + QStringLiteral("The database parameter ") +
                                             name + QStringLiteral(" is not a whole number: \"") + text +
                                             QStringLiteral("\""));
}

// A place or period parameter that names a record: a new database holds "0" until one is chosen.
bool Chosen(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok && id > 0;
}

// The periods a list query returns for a period parameter; false when the query failed.
bool ReadPeriods(const QString& sql, const QString& periodParam, QList<qint64>& out) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {periodParam})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) out << rs.IntegerValue(QStringLiteral("PeriodID"));
    return true;
}

// The events a step is to make, checked before its unit under the keys given them in keys: each one's camp date
// and its description as the made event will read. False when the read failed (the user has been told).
bool ExpectMade(Events::StaffTicketStep& tickets, const QList<Events::EventSlots::Slot>& toMake,
                const QHash<Events::EventSlots::Slot, qint64>& keys) {
    if (toMake.isEmpty()) return true;
    const QHash<Events::EventSlots::Slot, QString> descs = Events::DescribeSlotEvents(toMake);
    if (descs.isEmpty()) return false;
    for (const Events::EventSlots::Slot& s : toMake)
        tickets.Expect(keys.value(s), Data::CampDate(0, s.dayOfCamp).date(), descs.value(s));
    return true;
}

}  // namespace

TimeOffRun::TimeOffRun(qint64 firstDay, qint64 lastDay)
    : firstDay_(firstDay),
      lastDay_(lastDay),
      from_(std::max<qint64>(firstDay, 0)),
      to_(std::min<qint64>(lastDay, Data::LastCampDay())) {}

void TimeOffRun::ReadSettings() {
    // A place that is missing is one not chosen yet (databases made before the new ones had these settings).
    dayOffActLocText_ = Data::GetDatabaseParam(QStringLiteral("DayOffActLocID"), QStringLiteral("0"));
    nitOffActLocText_ = Data::GetDatabaseParam(QStringLiteral("NitOffActLocID"), QStringLiteral("0"));
    dayOffPeriod_ = Data::GetDatabaseParam(QStringLiteral("DayOffPeriodID"), QString());
    dayOffEndPeriod_ = Data::GetDatabaseParam(QStringLiteral("DayOffEndPeriodID"), QString());
    nitOffPeriod_ = Data::GetDatabaseParam(QStringLiteral("NitOffPeriodID"), QString());
    beginsRead_ = TimeOffDate(QStringLiteral("TimeOffBegins"), offBegins_);
    endsRead_ = TimeOffDate(QStringLiteral("TimeOffEnds"), offEnds_);
    dayOffActLocRead_ = ActLocNumber(dayOffActLocText_, dayOffActLoc_);
    nitOffActLocRead_ = ActLocNumber(nitOffActLocText_, nitOffActLoc_);
}

QStringList TimeOffRun::NotSet() const {
    QStringList out;
    if (dayOffNeeded_ && dayOffActLoc_ <= 0) out << QStringLiteral("Day Off Activity/Location");
    if (dayOffNeeded_ && !Chosen(dayOffPeriod_)) out << QStringLiteral("Days Off Begin this Period");
    if (nitOffNeeded_ && nitOffActLoc_ <= 0) out << QStringLiteral("Night Off Activity/Location");
    if (nitOffNeeded_ && !Chosen(nitOffPeriod_)) out << QStringLiteral("Nights Off Begin this Period");
    return out;
}

bool TimeOffRun::Begin(qint64 person) const {
    if (!beginsRead_) TellUnreadDate(QStringLiteral("begins"));
    if (!endsRead_) TellUnreadDate(QStringLiteral("ends"));
    if (Of(person).special) return false;
    if (!dayOffActLocRead_) {
        TellBadActLoc(QStringLiteral("DayOffActLocID"), dayOffActLocText_);
        return false;
    }
    if (!nitOffActLocRead_) {
        TellBadActLoc(QStringLiteral("NitOffActLocID"), nitOffActLocText_);
        return false;
    }
    return true;
}

bool TimeOffRun::Read(const QList<qint64>& persons) {
    ReadSettings();
    QHash<qint64, Staff> staff;
    if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID, Active, StaffType, DayOff, NitOff, TimeOffPlanID, "
                                         "SpecialOff FROM staff WHERE StaffID IN (%1)"),
                          persons, [&](Data::RowSet& rs) {
                              // Only active staff keep time off; anybody else just loses what the range holds.
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  if (rs.BooleanValue(QStringLiteral("Active")) &&
                                      rs.IntegerValue(QStringLiteral("StaffType")) < 10)
                                      staff.insert(rs.IntegerValue(QStringLiteral("StaffID")),
                                                   {rs.IntegerValue(QStringLiteral("DayOff")),
                                                    rs.IntegerValue(QStringLiteral("NitOff")),
                                                    rs.IntegerValue(QStringLiteral("TimeOffPlanID")),
                                                    rs.BooleanValue(QStringLiteral("SpecialOff"))});
                          }))
        return false;
    for (qint64 person : persons) turns_[person].special = staff.value(person).special;
    // A bad activity-location parameter stops every reset before its removal: nothing more is needed.
    if (!dayOffActLocRead_ || !nitOffActLocRead_) return true;

    QList<qint64> plans, removing;
    bool dayOff = false, nitOff = false;
    for (qint64 person : persons) {
        const Staff s = staff.value(person);
        if (s.special) continue;
        removing << person;
        if (s.planID > 0) {
            if (!plans.contains(s.planID)) plans << s.planID;
        } else {
            dayOff = dayOff || s.dayOff > 0;
            nitOff = nitOff || s.nitOff > 0;
        }
    }
    QHash<qint64, QList<Slot>> planned;
    if (!Data::DBSelectIn(QStringLiteral("SELECT TimeOffPlanID, ActLocID, DayOfCamp, PeriodID FROM timeoffentry "
                                         "WHERE DayOfCamp>=? AND DayOfCamp<=? AND TimeOffPlanID IN (%1) ORDER BY "
                                         "TimeOffPlanID, TimeOffEntryID"),
                          plans,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  planned[rs.IntegerValue(QStringLiteral("TimeOffPlanID"))].append(
                                      {rs.IntegerValue(QStringLiteral("ActLocID")),
                                       rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                       rs.IntegerValue(QStringLiteral("PeriodID")), true});
                          },
                          {from_, to_}))
        return false;
    dayOffNeeded_ = dayOff;
    nitOffNeeded_ = nitOff;
    // Without its place a weekly slot has no event to go into: that part is left out, and told once.
    dayOff = dayOff && dayOffActLoc_ > 0;
    nitOff = nitOff && nitOffActLoc_ > 0;
    QList<qint64> firstPart, secondPart, night;
    if (dayOff) {
        if (!ReadPeriods(kLaterPeriods, dayOffPeriod_, firstPart)) return false;
        if (dayOffEndPeriod_ != QStringLiteral("0") && !ReadPeriods(kEarlierPeriods, dayOffEndPeriod_, secondPart))
            return false;
    }
    if (nitOff && !ReadPeriods(kLaterPeriods, nitOffPeriod_, night)) return false;
    QHash<qint64, QList<Held>> held;
    if (!ReadHeld(removing, held)) return false;
    for (auto h = held.cbegin(); h != held.cend(); ++h) turns_[h.key()].old = h.value();

    for (qint64 person : std::as_const(removing)) {
        const Staff s = staff.value(person);
        QList<Slot>& newSlots = turns_[person].newSlots;
        if (s.planID > 0) {
            // A plan replaces the weekly slots, and its entries are not limited to the time-off dates.
            newSlots = planned.value(s.planID);
        } else {
            if (s.dayOff > 0 && dayOffActLoc_ > 0) {
                Weekly(firstPart, s.dayOff, dayOffActLoc_, false, newSlots);
                Weekly(secondPart, s.dayOff, dayOffActLoc_, true, newSlots);
            }
            if (s.nitOff > 0 && nitOffActLoc_ > 0) Weekly(night, s.nitOff, nitOffActLoc_, false, newSlots);
        }
        newSlots.removeIf([](const Slot& slot) { return slot.day < 0 || slot.day > Data::LastCampDay(); });
        for (const Slot& slot : std::as_const(newSlots)) {
            actLocs_.insert(slot.actLoc);
            if (firstSlotDay_ > lastSlotDay_) firstSlotDay_ = lastSlotDay_ = slot.day;
            firstSlotDay_ = std::min(firstSlotDay_, slot.day);
            lastSlotDay_ = std::max(lastSlotDay_, slot.day);
        }
    }
    return true;
}

bool TimeOffRun::ReadHeld(const QList<qint64>& persons, QHash<qint64, QList<Held>>& out) const {
    return Data::DBSelectIn(
        QStringLiteral("SELECT stkt.StaffID, stkt.StktID, stkt.EventID, stkt.Level, stkt.Flagged "
                       "FROM stkt JOIN event ON stkt.EventID=event.EventID LEFT JOIN act ON "
                       "event.ActID=act.ActID WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND "
                       "(event.ActLocID=? OR event.ActLocID=? OR act.Off<>0) AND stkt.StaffID IN "
                       "(%1) ORDER BY stkt.StaffID, stkt.StktID"),
        persons,
        [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext())
                out[rs.IntegerValue(QStringLiteral("StaffID"))].append(
                    {rs.IntegerValue(QStringLiteral("StktID")), rs.IntegerValue(QStringLiteral("EventID")),
                     rs.IntegerValue(QStringLiteral("Level")), rs.BooleanValue(QStringLiteral("Flagged"))});
        },
        {firstDay_, lastDay_, dayOffActLoc_, nitOffActLoc_});
}

QList<qint64> TimeOffRun::Kept(const QList<Held>& held, const QList<qint64>& slotEvents, const QList<bool>& keepable) {
    QList<qint64> kept(slotEvents.size(), 0);
    QSet<qint64> taken;
    for (qsizetype i = 0; i < slotEvents.size(); ++i) {
        if (slotEvents[i] <= 0 || !keepable.value(i)) continue;
        // A new ticket is level 1 and not flagged: one that stands otherwise is made again.
        for (const Held& h : held)
            if (h.eventID == slotEvents[i] && h.level == 1 && !h.flagged && !taken.contains(h.id)) {
                taken.insert(h.id);
                kept[i] = h.id;
                break;
            }
    }
    return kept;
}

// The slots of a weekly day off or night off: period by period, and within a period week by week. One week
// earlier than the range as well: a day off that begins the day before the range has its second part inside it,
// and the removal takes that part.
void TimeOffRun::Weekly(const QList<qint64>& periods, qint64 weekday, qint64 actLoc, bool second,
                        QList<Slot>& out) const {
    const qint64 firstWeek = Data::CampWeek(std::max<qint64>(from_ - 1, 0));
    const qint64 lastWeek = Data::CampWeek(to_);
    for (qint64 period : periods)
        for (qint64 w = firstWeek; w <= lastWeek; ++w) {
            const qint64 d = Data::CampDay(w, weekday);
            if (d < offBegins_ || d > offEnds_) continue;
            if (second) {
                if (d >= from_ - 1 && d <= to_ && d + 1 >= 0 && d + 1 <= Data::LastCampDay())
                    out << Slot{actLoc, d + 1, period, false};
            } else if (d >= from_ && d <= to_) {
                out << Slot{actLoc, d, period, false};
            }
        }
}

void TellTimeOffNotSet(const QStringList& settings) {
    if (settings.isEmpty()) return;
    Util5::MessageBox(Util5::Icon::Caution,
                      QStringLiteral("Some time off will not be made, as these settings are not chosen: ") +
                          settings.join(QStringLiteral(", ")),
                      QStringLiteral("Choose them on the \"Time Off\" tab of Supporting Data > Configure, then "
                                     "update the time off again."));
}

bool ResetTimeOff(qint64 personID, qint64 firstDay, qint64 lastDay) {
    return ResetTimeOffAll({personID}, firstDay, lastDay);
}

bool ResetTimeOffAll(const QList<qint64>& personIDs, qint64 firstDay, qint64 lastDay,
                     const std::function<bool(qint64)>& progress) {
    // A person named twice is rebuilt once, at the first place.
    QList<qint64> persons;
    QSet<qint64> seen;
    for (qint64 id : personIDs)
        if (!seen.contains(id)) {
            seen.insert(id);
            persons << id;
        }
    if (persons.isEmpty()) return true;
    TimeOffRun run(firstDay, lastDay);
    if (!run.Read(persons)) return false;
    // What the settings leave out is known from the first read: the user hears it before the run's work, not after.
    TellTimeOffNotSet(run.NotSet());
    Events::EventSlots events;
    if (!events.Read(run.ActLocs(), run.FirstSlotDay(), run.LastSlotDay())) return false;

    bool storedAll = true;
    const qsizetype perStep = std::max(1, TimeOffPersonsPerStep);
    for (qsizetype first = 0; first < persons.size(); first += perStep) {
        const QList<qint64> step = persons.mid(first, perStep);
        QList<Events::EventSlots::Slot> wanted;
        bool removes = false;
        for (qint64 person : step) {
            removes = removes || !run.Of(person).old.isEmpty();
            for (const TimeOffRun::Slot& s : run.Of(person).newSlots) wanted.append({s.actLoc, s.day, s.period});
        }
        const bool writes = removes || !wanted.isEmpty();

        // Every progress, box and question of the step comes before its unit, so no other user waits on an answer:
        // on the events as read before, a slot without one checked under a key of its own (below 0) as the event
        // the unit makes there.
        QHash<Events::EventSlots::Slot, qint64> slotKeys;
        QList<qint64> stepPersons, readEvents;
        QList<Events::EventSlots::Slot> toMake;
        for (qint64 person : step) {
            const QList<TimeOffRun::Slot>& newSlots = run.Of(person).newSlots;
            if (!newSlots.isEmpty()) stepPersons << person;
            for (const TimeOffRun::Slot& s : newSlots) {
                const Events::EventSlots::Slot slot{s.actLoc, s.day, s.period};
                if (slotKeys.contains(slot)) continue;
                const qint64 id = events.Known(slot);
                if (id == 0) toMake << slot;
                slotKeys.insert(slot, id > 0 ? id : -1 - qint64(toMake.size()));
                if (id > 0) readEvents << id;
            }
        }
        Events::StaffTicketStep tickets;
        if (!tickets.Read(stepPersons, readEvents) || !ExpectMade(tickets, toMake, slotKeys)) {
            storedAll = false;
            continue;
        }
        struct Decided {
            qint64 person;
            QList<bool> qualified, wanted;
        };
        QList<Decided> decided;
        QList<qint64> locking;
        bool stopped = false;
        for (qint64 person : step) {
            if (progress && !progress(person)) {  // the step so far is not written
                stopped = true;
                break;
            }
            if (!run.Begin(person)) continue;
            const TimeOffRun::Turn& turn = run.Of(person);
            Decided d{person, {}, {}};
            // Whether a slot is wanted does not depend on what is stored: only a slot the person may take without
            // asking keeps a ticket.
            for (const TimeOffRun::Slot& s : turn.newSlots) {
                const qint64 key = slotKeys.value({s.actLoc, s.day, s.period});
                const bool qualified = tickets.Check(key, person, true);
                d.qualified << qualified;
                d.wanted << (qualified || tickets.Check(key, person, s.quiet));
            }
            for (const TimeOffRun::Held& h : turn.old) locking << h.eventID;
            decided << d;
        }
        if (stopped) return storedAll;
        if (!writes) continue;

        // A step that met another user's unit is run again whole, from the events as read before it (those it
        // made are forgotten with its rollback), on the answers given before it.
        bool ranBefore = false;
        Log::Batch lines;
        const auto runStep = [&]() -> bool {
            if (std::exchange(ranBefore, true)) events.Settle(false);
            lines = {};
            if (!events.Make(wanted, lines)) return false;
            QHash<qint64, QList<qint64>> eventOf;
            QList<qint64> stepEvents;
            QList<qint64> deciding;
            for (const Decided& d : std::as_const(decided)) {
                deciding << d.person;
                for (const TimeOffRun::Slot& s : run.Of(d.person).newSlots) {
                    const qint64 id = events.Find(s.actLoc, s.day, s.period);
                    eventOf[d.person] << id;
                    if (id > 0) stepEvents << id;
                }
            }
            // The one order of locks: the events of every ticket removed or made, then the persons; then the
            // time-off tickets as stored now, so that what another user changed meanwhile counts.
            Events::LockedEvents locked;
            QHash<qint64, QList<TimeOffRun::Held>> held;
            if (!LockForBooking(stepEvents + locking, deciding, locked) || !run.ReadHeld(deciding, held)) return false;
            // Judged again on the persons and events as they stand under the locks: a slot that failed the check
            // keeps the user's answer; one that passed before and fails now was asked about by nobody, so it gets
            // no ticket.
            if (!tickets.ReadAgain(deciding, stepEvents)) return false;
            for (const Decided& d : std::as_const(decided)) {
                const TimeOffRun::Turn& turn = run.Of(d.person);
                const QList<qint64> ids = eventOf.value(d.person);
                QList<bool> qualified, wantedNow;
                for (qsizetype i = 0; i < ids.size(); ++i) {
                    qualified << (ids[i] > 0 && tickets.Check(ids[i], d.person, true));
                    wantedNow << (qualified[i] || (!d.qualified[i] && d.wanted[i]));
                }
                // A ticket that came on an event this step did not lock is another user's, made since the run
                // began.
                QList<TimeOffRun::Held> stored = held.value(d.person);
                stored.removeIf([&](const TimeOffRun::Held& h) { return !locked.maxCampers.contains(h.eventID); });
                const QList<qint64> kept = TimeOffRun::Kept(stored, ids, qualified);
                for (const TimeOffRun::Held& h : std::as_const(stored))
                    if (!kept.contains(h.id)) tickets.Remove(h.id);
                // Nothing is written onto a person or event deleted meanwhile.
                if (!locked.persons.contains(d.person)) continue;
                for (qsizetype i = 0; i < turn.newSlots.size(); ++i)
                    if (wantedNow[i] && kept[i] == 0 && locked.maxCampers.contains(ids[i]))
                        tickets.Add(ids[i], d.person, 1, false);
            }
            return tickets.Write(&lines);
        };
        // The step's missing events are made with its tickets in one unit, so a step that is not stored leaves
        // none of them; the change lines are written once it is.
        const bool stored = Data::RunUnit(QStringLiteral("The time off"), Data::UnitLength::Job, runStep);
        events.Settle(stored);
        storedAll = storedAll && stored;
        if (stored) lines.Write();
    }
    return storedAll;
}

}  // namespace People
