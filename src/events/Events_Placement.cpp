// Putting an event at an activity-location, a camp day and a period, and changing its type and camper numbers.
#include "data/Data_AfterUnit.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Change.h"
#include "data/Data_Records.h"
#include "events/Events.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "platform/Guards.h"
#include "schema/BackupRestore_Images.h"

#include <QSet>

#include <algorithm>

namespace Events {

namespace {

// An event another user deleted since the list it was picked from was shown changes nothing, and says so once the
// unit has ended.
bool ReadEvent(Data::RowSet& rs, qint64 eventID) {
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID})) return false;
    if (!rs.AtEnd()) return true;
    Data::AfterUnit([text = DeletedMeanwhile(DeletedEvent(QString()))] { Util5::MessageBox(Util5::Icon::Stop, text); });
    return false;
}

// A new version too, so an event editor left open cannot write the old activity, day or type back.
void Stamp(Data::RowSet& rs) {
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
}

// A new event placed inside the caller's unit: the day and period first, then the place, when dayFirst (a finder's
// order), else the place first. 0 when it was not made.
qint64 MakeInUnit(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool dayFirst) {
    const qint64 id = Data::AllocItem(RecordCode::Event);
    if (id == 0) return 0;
    const bool placed = dayFirst ? SetEventDP(id, dayOfCamp, periodID) && SetEventActLoc(id, actLocID)
                                 : SetEventActLoc(id, actLocID) && SetEventDP(id, dayOfCamp, periodID);
    return placed ? id : 0;
}

// Where the events stand now, added to places (a plain read; the writer's versioned save meets a move since).
bool AddPlacesOf(const QList<qint64>& eventIDs, QList<qint64>& places) {
    return eventIDs.isEmpty() || Data::DBSelectIn(QStringLiteral("SELECT ActLocID FROM event WHERE EventID IN (%1)"),
                                                  eventIDs, [&](Data::RowSet& rs) {
                                                      for (; !rs.AtEnd(); rs.MoveNext())
                                                          places << rs.IntegerValue(QStringLiteral("ActLocID"));
                                                  });
}

}  // namespace

namespace {

// The rows of these places, ascending, locked in one statement; found: those that are there.
bool LockSlotRows(const QList<qint64>& actLocIDs, QSet<qint64>& found) {
    QSet<qint64> unique(actLocIDs.cbegin(), actLocIDs.cend());
    unique.remove(0);
    QList<qint64> ids(unique.cbegin(), unique.cend());
    std::sort(ids.begin(), ids.end());
    return ids.isEmpty() ||
           Data::DBSelectIn(
               QStringLiteral("SELECT ActLocID FROM actloc WHERE ActLocID IN (%1) ORDER BY ActLocID FOR UPDATE"), ids,
               [&found](Data::RowSet& rs) {
                   for (; !rs.AtEnd(); rs.MoveNext()) found.insert(rs.IntegerValue(QStringLiteral("ActLocID")));
               });
}

// A place another user deleted is locked like one he filled: once its row is locked it is there, or nothing may be
// put into it. The user hears why once the unit has ended.
bool EnteredThere(const QList<qint64>& entered, const QSet<qint64>& found, bool* gone) {
    for (qint64 actLocID : entered) {
        if (actLocID == 0 || found.contains(actLocID)) continue;
        if (gone) *gone = true;
        const QString name = GetActLocName(actLocID, true);
        Data::AfterUnit([text = DeletedMeanwhile(name.isEmpty() ? QStringLiteral("The chosen place") : name)] {
            Util5::MessageBox(Util5::Icon::Stop, text);
        });
        return false;
    }
    return true;
}

}  // namespace

// Held to the end of the unit, before any event's lock: whoever else puts an event there waits, and then reads the
// slot with this unit's event in it.
bool LockSlots(const QList<qint64>& actLocIDs) {
    QSet<qint64> found;
    return LockSlotRows(actLocIDs, found);
}

bool LockSlotsInto(const QList<qint64>& entered, const QList<qint64>& left, bool* gone) {
    QSet<qint64> found;
    return LockSlotRows(entered + left, found) && EnteredThere(entered, found, gone);
}

bool LockEventSlots(const QList<qint64>& eventIDs, const QList<qint64>& actLocIDs) {
    QList<qint64> places = actLocIDs;
    return AddPlacesOf(eventIDs, places) && LockSlotsInto(actLocIDs, places);
}

bool LockLocationSlots(const QList<qint64>& actLocIDs, const QList<qint64>& eventIDs) {
    return LockLocationSlots(actLocIDs, eventIDs, nullptr);
}

bool LockLocationSlots(const QList<qint64>& actLocIDs, const QList<qint64>& eventIDs, bool* gone) {
    QList<qint64> places = actLocIDs;
    if (!actLocIDs.isEmpty() &&
        !Data::DBSelectIn(QStringLiteral("SELECT others.ActLocID FROM actloc INNER JOIN actloc AS others ON "
                                         "actloc.LocID=others.LocID WHERE actloc.LocID<>0 AND actloc.ActLocID IN (%1)"),
                          actLocIDs, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) places << rs.IntegerValue(QStringLiteral("ActLocID"));
                          }))
        return false;
    return AddPlacesOf(eventIDs, places) && LockSlotsInto(actLocIDs, places, gone);
}

qint64 FindEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    qint64 id = 0;
    // Found or made in one unit (the caller's when it has one), under the slot's lock: a second finder of the
    // slot waits, and then finds this one's event.
    const bool stored = Data::RunUnit(QStringLiteral("The new event"), [&] {
        id = 0;
        if (!LockSlotsInto({actLocID})) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT EventID FROM event WHERE ActLocID=? AND DayOfCamp=? AND PeriodID=? "
                                           "ORDER BY EventID LIMIT 1"),
                            {actLocID, dayOfCamp, periodID}))
            return false;
        if (!rs.AtEnd()) {
            id = rs.IntegerValue(QStringLiteral("EventID"));
            return true;
        }
        rs.Close();
        id = MakeInUnit(actLocID, dayOfCamp, periodID, true);
        return id != 0;
    });
    return stored ? id : 0;
}

qint64 MakeEvent(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    qint64 id = 0;
    // A half-placed event would stand in the schedule with the defaults' day and place. Under the slot's lock, so
    // that a finder of the slot meanwhile waits and then finds this event.
    const bool stored = Data::RunUnit(QStringLiteral("The new event"), [&] {
        id = 0;
        if (!LockSlotsInto({actLocID})) return false;
        id = MakeInUnit(actLocID, dayOfCamp, periodID, false);
        return id != 0;
    });
    return stored ? id : 0;
}

SlotEvents MakeEventIfEmpty(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool visibleOnly, bool dayFirst) {
    SlotEvents slot;
    slot.stored = Data::RunUnit(QStringLiteral("The new event"), [&] {
        slot.events.clear();
        slot.made = 0;
        if (!LockSlotsInto({actLocID})) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT EventID FROM event WHERE ") +
                                (visibleOnly ? QStringLiteral("HiddenEvent=0 AND ") : QString()) +
                                QStringLiteral("DayOfCamp=? AND PeriodID=? AND ActLocID=? ORDER BY EventID"),
                            {dayOfCamp, periodID, actLocID}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) slot.events << rs.IntegerValue(QStringLiteral("EventID"));
        rs.Close();
        if (!slot.events.isEmpty()) return true;
        slot.made = MakeInUnit(actLocID, dayOfCamp, periodID, dayFirst);
        return slot.made != 0;
    });
    if (!slot.stored) {
        slot.events.clear();
        slot.made = 0;
    }
    return slot;
}

qint64 MakeEventIfFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool& taken, const QList<qint64>& own,
                       bool* gone) {
    qint64 id = 0;
    bool placeGone = false;
    // The caller's own events made one pick earlier do not take the place from the next one.
    QString others;
    QVariantList values{actLocID, dayOfCamp, periodID};
    if (!own.isEmpty()) {
        QStringList marks;
        for (qint64 event : own) {
            marks << QStringLiteral("?");
            values << event;
        }
        others = QStringLiteral(" AND event.EventID NOT IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    const bool stored = Data::RunUnit(QStringLiteral("The new event"), [&] {
        id = 0;
        taken = false;
        placeGone = false;
        if (!LockLocationSlots({actLocID}, {}, &placeGone)) return false;
        // Free as the list of free places judged it: a location that takes several events at once, or one
        // without a visible event at that time.
        Data::RowSet rs;
        if (!Data::DBSelect(
                rs,
                QStringLiteral("SELECT COUNT(*) AS Busy FROM actloc INNER JOIN loc ON actloc.LocID=loc.LocID "
                               "WHERE actloc.ActLocID=? AND loc.MultipleEvents=0 AND loc.LocID IN (SELECT "
                               "taken.LocID FROM event INNER JOIN actloc AS taken ON "
                               "event.ActLocID=taken.ActLocID WHERE event.HiddenEvent=0 AND "
                               "event.DayOfCamp=? AND event.PeriodID=?") +
                    others + QLatin1Char(')'),
                values) ||
            rs.AtEnd())
            return false;
        taken = rs.IntegerValue(QStringLiteral("Busy")) > 0;
        rs.Close();
        if (taken) return true;
        id = MakeInUnit(actLocID, dayOfCamp, periodID, false);
        return id != 0;
    });
    if (!stored) taken = false;
    if (gone) *gone = placeGone;
    return stored ? id : 0;
}

qint64 MakeEventIfFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID, bool& taken) {
    return MakeEventIfFree(actLocID, dayOfCamp, periodID, taken, {}, nullptr);
}

QString NoLongerFree(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return GetActLocName(actLocID, true) + QStringLiteral(" is no longer free at ") +
           DayPeriodInfo(dayOfCamp, periodID, QString()) + QStringLiteral(", so no event was made there.");
}

bool EventSlots::Read(const QList<qint64>& actLocIDs, qint64 firstDay, qint64 lastDay) {
    // The lowest EventID of a slot stands for it, so the same event is found every time.
    return Data::DBSelectIn(QStringLiteral("SELECT EventID, ActLocID, DayOfCamp, PeriodID FROM event WHERE "
                                           "DayOfCamp>=? AND DayOfCamp<=? AND ActLocID IN (%1) ORDER BY EventID"),
                            actLocIDs,
                            [this](Data::RowSet& rs) {
                                for (; !rs.AtEnd(); rs.MoveNext()) {
                                    const Slot slot{rs.IntegerValue(QStringLiteral("ActLocID")),
                                                    rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                                    rs.IntegerValue(QStringLiteral("PeriodID"))};
                                    if (!events_.contains(slot))
                                        events_.insert(slot, rs.IntegerValue(QStringLiteral("EventID")));
                                }
                            },
                            {firstDay, lastDay});
}

qint64 EventSlots::Find(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    const Slot slot{actLocID, dayOfCamp, periodID};
    const auto known = events_.constFind(slot);
    if (known != events_.cend()) return known.value();
    const qint64 id = FindEvent(actLocID, dayOfCamp, periodID);
    if (id > 0) events_.insert(slot, id);
    return id;
}

bool EventSlots::Make(const QList<Slot>& wanted, Log::Batch& lines) {
    // Each slot once, in the order they are asked for: the order FindEvent would make them.
    QList<Slot> asked;
    QSet<Slot> seen;
    QList<qint64> actLocs;
    qint64 firstDay = 0, lastDay = -1;
    for (const Slot& s : wanted) {
        if (seen.contains(s)) continue;
        seen.insert(s);
        asked << s;
        if (!actLocs.contains(s.actLocID)) actLocs << s.actLocID;
        if (firstDay > lastDay) firstDay = lastDay = s.dayOfCamp;
        firstDay = std::min(firstDay, s.dayOfCamp);
        lastDay = std::max(lastDay, s.dayOfCamp);
    }
    if (asked.isEmpty()) return true;
    // Decided under the slots' locks from what is stored then, not from the read before: an event another user
    // made meanwhile in a slot is the slot's, and one deleted meanwhile is made again.
    QHash<Slot, qint64> stored;
    QList<Slot> missing;
    QList<qint64> ids;
    Log::Batch made;
    const bool written = Data::RunUnit(QStringLiteral("The new events"), [&] {
        stored.clear();
        missing.clear();
        made = {};
        if (!LockSlotsInto(actLocs)) return false;
        if (!Data::DBSelectIn(QStringLiteral("SELECT EventID, ActLocID, DayOfCamp, PeriodID FROM event WHERE "
                                             "DayOfCamp>=? AND DayOfCamp<=? AND ActLocID IN (%1) ORDER BY EventID"),
                              actLocs,
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext()) {
                                      const Slot slot{rs.IntegerValue(QStringLiteral("ActLocID")),
                                                      rs.IntegerValue(QStringLiteral("DayOfCamp")),
                                                      rs.IntegerValue(QStringLiteral("PeriodID"))};
                                      if (!stored.contains(slot))
                                          stored.insert(slot, rs.IntegerValue(QStringLiteral("EventID")));
                                  }
                              },
                              {firstDay, lastDay}))
            return false;
        for (const Slot& s : std::as_const(asked))
            if (!stored.contains(s)) missing << s;
        return MakeEach(missing, made, ids);
    });
    if (!written) return false;
    for (const Slot& s : std::as_const(asked)) {
        const auto there = stored.constFind(s);
        if (there != stored.cend()) events_.insert(s, there.value());
    }
    for (qsizetype i = 0; i < missing.size(); ++i) {
        events_.insert(missing[i], ids[i]);
        made_ << missing[i];
    }
    lines.AddLines(std::move(made));
    return true;
}

qint64 EventSlots::Known(const Slot& slot) const {
    return events_.value(slot, 0);
}

bool EventSlots::MakeEach(const QList<Slot>& missing, Log::Batch& lines, QList<qint64>& ids, qint64 eTypeID) {
    ids.clear();
    if (missing.isEmpty()) return true;
    QList<qint64> actLocs;
    QList<qint64> periods;
    for (const Slot& s : missing) {
        if (!actLocs.contains(s.actLocID)) actLocs << s.actLocID;
        if (!periods.contains(s.periodID)) periods << s.periodID;
    }

    // The rows are written once, with their final values. Their lines are those of the states FindEvent leaves
    // them in (allocated, placed, given their activity, then their type), each with the images and texts of that
    // state, made from the values: the rows are never read back.
    struct Act {
        qint64 actID, minC, maxC, target;
        QString actName, actLocName;
    };
    QHash<qint64, Act> acts;
    QHash<qint64, QString> periodNames;
    QString eTypeName;
    Log::Batch made;
    const bool stored = Data::RunUnit(QStringLiteral("The new events"), [&] {
        ids.clear();
        made = {};
        acts.clear();
        periodNames.clear();
        // An activity-location without its activity leaves the event placed but untouched.
        if (!Data::DBSelectIn(
                QStringLiteral("SELECT actloc.ActLocID, actloc.`Name` AS ActLocName, act.ActID, act.`Name` "
                               "AS ActName, act.MinCampers, act.MaxCampers, act.TargetCampers FROM actloc "
                               "INNER JOIN act ON actloc.ActID=act.ActID WHERE actloc.ActLocID IN (%1)"),
                actLocs,
                [&](Data::RowSet& rs) {
                    for (; !rs.AtEnd(); rs.MoveNext())
                        acts.insert(
                            rs.IntegerValue(QStringLiteral("ActLocID")),
                            {rs.IntegerValue(QStringLiteral("ActID")), rs.IntegerValue(QStringLiteral("MinCampers")),
                             rs.IntegerValue(QStringLiteral("MaxCampers")),
                             rs.IntegerValue(QStringLiteral("TargetCampers")),
                             rs.StringValue(QStringLiteral("ActName")), rs.StringValue(QStringLiteral("ActLocName"))});
                }) ||
            !Data::DBSelectIn(QStringLiteral("SELECT PeriodID, `Name` FROM period WHERE PeriodID IN (%1)"), periods,
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      periodNames.insert(rs.IntegerValue(QStringLiteral("PeriodID")),
                                                         rs.StringValue(QStringLiteral("Name")));
                              }))
            return false;
        if (eTypeID != 0) eTypeName = GetETypeName(eTypeID);

        // Every state's values, row by row; the last is what is written.
        const QStringList placing{QStringLiteral("Week"), QStringLiteral("Day"), QStringLiteral("DayOfCamp"),
                                  QStringLiteral("PeriodID")};
        const QStringList giving{QStringLiteral("ActID"), QStringLiteral("ActLocID"), QStringLiteral("MinCampers"),
                                 QStringLiteral("MaxCampers"), QStringLiteral("TargetCampers")};
        QStringList columns = placing + giving;
        if (eTypeID != 0) columns << QStringLiteral("ETypeID");
        QList<QVariantList> rows;
        QList<QVariantHash> placed, given;
        for (const Slot& s : missing) {
            const qint64 week = Data::CampWeek(s.dayOfCamp);
            const qint64 weekday = Data::CampDate(0, s.dayOfCamp).date().dayOfWeek() % 7 + 1;
            QVariantHash v{
                {placing[0], week}, {placing[1], weekday}, {placing[2], s.dayOfCamp}, {placing[3], s.periodID}};
            placed << v;
            if (const auto act = acts.constFind(s.actLocID); act != acts.cend()) {
                v.insert(giving[0], act->actID);
                v.insert(giving[1], s.actLocID);
                v.insert(giving[2], act->minC);
                v.insert(giving[3], act->maxC);
                v.insert(giving[4], act->target);
            }
            given << v;
            if (eTypeID != 0) v.insert(QStringLiteral("ETypeID"), eTypeID);
            QVariantList row;
            for (const QString& c : std::as_const(columns))
                row << (v.contains(c) ? v.value(c) : Data::ColumnDefault(RecordCode::Event, c));
            rows << row;
        }
        QVector<qint64> keys;
        const QDateTime now = Clock::Now();
        if (!Data::AllocItems(RecordCode::Event, columns, rows, keys)) return false;
        ids = QList<qint64>(keys.cbegin(), keys.cend());

        // The lines, event by event, as the states follow each other.
        const qint64 code = RecordCode::Event;
        const QString key = Data::GetKeyFieldName(code);
        const QVariantHash stamp{{QStringLiteral("UpdateBy"), Data::Session.CurUser},
                                 {QStringLiteral("UpdateDate"), now}};
        // Each event's states, images made for all of them at once: blank, placed, given, typed.
        QList<QVariantHash> states;
        for (qsizetype i = 0; i < missing.size(); ++i) {
            QVariantHash typed = given[i];
            if (eTypeID != 0) typed.insert(QStringLiteral("ETypeID"), eTypeID);
            for (QVariantHash v : {QVariantHash(), placed[i], given[i], typed}) {
                v.insert(stamp);
                v.insert(key, ids[i]);
                states << v;
            }
        }
        const QList<QByteArray> images = BackupRestore::ImagesOfValues(code, states);
        enum State { Blank, Placed, Given, Typed };
        const auto image = [&images](qsizetype i, State state) { return images.value(4 * i + state); };
        const QString custom = Data::ColumnDefault(code, QStringLiteral("Custom")).toString();
        const QString blankDesc = DescribeEvent(
            custom, QString(), QString(), QString(),
            DayPeriodInfo(Data::ColumnDefault(code, QStringLiteral("DayOfCamp")).toLongLong(), 0, QString()));
        for (qsizetype i = 0; i < missing.size(); ++i) {
            const Slot& s = missing[i];
            const qint64 id = ids[i];
            const QVariantHash& p = placed[i];
            const QString placeText = QStringLiteral("Updated Event ") + blankDesc + QStringLiteral("; Week: ") +
                                      QString::number(p.value(placing[0]).toLongLong()) + QStringLiteral("; Day: ") +
                                      Util4::GetDayName(p.value(placing[1]).toLongLong(), 1) +
                                      QStringLiteral("; Day of Camp: ") + QString::number(s.dayOfCamp) +
                                      QStringLiteral("; Period: ") + GetPeriodName(s.periodID) + QStringLiteral("; ");
            made.Add(Log::Phase::Before, code, Log::Action::Update, id, placeText, image(i, Blank));
            made.Add(Log::Phase::After, code, Log::Action::Update, id, placeText, image(i, Placed));
            const auto act = acts.constFind(s.actLocID);
            const QString when = DayPeriodInfo(s.dayOfCamp, 0, periodNames.value(s.periodID));
            if (act != acts.cend()) {
                made.Add(Log::Phase::Before, code, Log::Action::Update, id, QString(), image(i, Placed));
                made.Add(Log::Phase::After, code, Log::Action::Update, id,
                         QStringLiteral("Updated Event ") +
                             DescribeEvent(custom, act->actName, QString(), act->actLocName, when) +
                             QStringLiteral("; Activity/Location: ") + act->actName + QLatin1Char(' ') +
                             act->actLocName + QStringLiteral("; Min Campers: ") + QString::number(act->minC) +
                             QStringLiteral("; Max Campers: ") + QString::number(act->maxC) +
                             QStringLiteral("; Target Campers: ") + QString::number(act->target),
                         image(i, Given));
            }
            if (eTypeID == 0) continue;
            made.Add(Log::Phase::Before, code, Log::Action::Update, id, QString(), image(i, Given));
            made.Add(Log::Phase::After, code, Log::Action::Update, id,
                     QStringLiteral("Updated Event ") +
                         DescribeEvent(custom, act != acts.cend() ? act->actName : QString(), eTypeName,
                                       act != acts.cend() ? act->actLocName : QString(), when) +
                         QStringLiteral("; Event Type: ") + eTypeName + QStringLiteral("; "),
                     image(i, Typed));
        }
        return true;
    });
    if (!stored) return false;
    lines.AddLines(std::move(made));
    return true;
}

void EventSlots::Settle(bool stored) {
    if (!stored)
        for (const Slot& s : std::as_const(made_)) events_.remove(s);
    made_.clear();
}

namespace {

bool SetEventActLocInUnit(qint64 eventID, qint64 actLocID) {
    Data::RowSet rs;
    if (!ReadEvent(rs, eventID)) return false;
    // The old place and the new, as every writer into a place holds them (a move since meets the version).
    if (!LockSlotsInto({actLocID}, {rs.IntegerValue(QStringLiteral("ActLocID"))})) return false;
    Data::RowSet al;
    if (!Data::DBSelect(al, QStringLiteral("SELECT ActID FROM actloc WHERE ActLocID=?"), {actLocID}) || al.AtEnd())
        return false;
    const qint64 actID = al.IntegerValue(QStringLiteral("ActID"));
    Data::RowSet act;
    // Without its activity the event would get made-up camper numbers: leave it untouched.
    if (!Data::DBSelect(act, QStringLiteral("SELECT * FROM act WHERE ActID=?"), {actID}) || act.AtEnd()) return false;
    const qint64 minC = act.IntegerValue(QStringLiteral("MinCampers"));
    const qint64 maxC = act.IntegerValue(QStringLiteral("MaxCampers"));
    const qint64 target = act.IntegerValue(QStringLiteral("TargetCampers"));
    rs.Edit();
    rs.SetValue(QStringLiteral("ActID"), actID);
    rs.SetValue(QStringLiteral("ActLocID"), actLocID);
    rs.SetValue(QStringLiteral("MinCampers"), minC);
    rs.SetValue(QStringLiteral("MaxCampers"), maxC);
    rs.SetValue(QStringLiteral("TargetCampers"), target);
    Stamp(rs);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, QString());
    if (!Data::DBSaveRecord(rs)) return false;
    const QString text = QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) +
                         QStringLiteral("; Activity/Location: ") + GetActLocName(actLocID, true) +
                         QStringLiteral("; Min Campers: ") + QString::number(minC) + QStringLiteral("; Max Campers: ") +
                         QString::number(maxC) + QStringLiteral("; Target Campers: ") + QString::number(target);
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
    return true;
}

}  // namespace

bool SetEventActLoc(qint64 eventID, qint64 actLocID) {
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's change"), [&] { return SetEventActLocInUnit(eventID, actLocID); });
}

namespace {

bool SetEventDPInUnit(qint64 eventID, qint64 dayOfCamp, qint64 periodID) {
    Data::RowSet rs;
    if (!ReadEvent(rs, eventID)) return false;
    // The event's place, whose slots it leaves and enters, as every writer into a place holds it.
    if (!LockSlots({rs.IntegerValue(QStringLiteral("ActLocID"))})) return false;
    const QDateTime date = Data::CampDate(0, dayOfCamp);
    QString text = QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) + QStringLiteral("; ");
    rs.Edit();
    const qint64 week = Data::CampWeek(dayOfCamp);
    rs.SetValue(QStringLiteral("Week"), week);
    text += QStringLiteral("Week: ") + QString::number(week) + QStringLiteral("; ");
    const qint64 weekday = date.date().dayOfWeek() % 7 + 1;
    rs.SetValue(QStringLiteral("Day"), weekday);
    text += QStringLiteral("Day: ") + Util4::GetDayName(weekday, 1) + QStringLiteral("; ");
    rs.SetValue(QStringLiteral("DayOfCamp"), dayOfCamp);
    text += QStringLiteral("Day of Camp: ") + QString::number(dayOfCamp) + QStringLiteral("; ");
    rs.SetValue(QStringLiteral("PeriodID"), periodID);
    text += QStringLiteral("Period: ") + GetPeriodName(periodID) + QStringLiteral("; ");
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    Stamp(rs);
    if (!Data::DBSaveRecord(rs)) return false;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
    return true;
}

}  // namespace

bool SetEventDP(qint64 eventID, qint64 dayOfCamp, qint64 periodID) {
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's change"),
                         [&] { return SetEventDPInUnit(eventID, dayOfCamp, periodID); });
}

namespace {

bool SetEventTypeInUnit(qint64 eventID, qint64 eTypeID) {
    Data::RowSet rs;
    if (!ReadEvent(rs, eventID)) return false;
    rs.Edit();
    rs.SetValue(QStringLiteral("ETypeID"), eTypeID);
    Stamp(rs);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, QString());
    if (!Data::DBSaveRecord(rs)) return false;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID,
                 QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) +
                     QStringLiteral("; Event Type: ") + GetETypeName(eTypeID) + QStringLiteral("; "));
    return true;
}

}  // namespace

bool SetEventType(qint64 eventID, qint64 eTypeID) {
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's change"), [&] { return SetEventTypeInUnit(eventID, eTypeID); });
}

bool ResetEventMinMax(qint64 eventID) {
    const QString text = QStringLiteral("Reset Min, Target, Max");
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's camper numbers"), [&] {
        Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
        // The doors give the row its new version.
        if (!Data::DBChange(Data::Update(QStringLiteral("event"), QStringLiteral("e"))
                                .Join(QStringLiteral("INNER JOIN act ON e.ActID=act.ActID"))
                                .SetExpression(QStringLiteral("MinCampers"), QStringLiteral("act.MinCampers"))
                                .SetExpression(QStringLiteral("MaxCampers"), QStringLiteral("act.MaxCampers"))
                                .SetExpression(QStringLiteral("TargetCampers"), QStringLiteral("act.TargetCampers"))
                                .Key(QStringLiteral("EventID"), eventID)))
            return false;
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
        return true;
    });
}

namespace {

bool SetEventDayOfCampInUnit(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, DayOfCamp, Week, Day FROM event WHERE EventID=?"),
                        {eventID}))
        return false;
    if (rs.AtEnd()) return true;
    const qint64 expected =
        Data::CampDay(rs.IntegerValue(QStringLiteral("Week")), rs.IntegerValue(QStringLiteral("Day")));
    if (rs.IntegerValue(QStringLiteral("DayOfCamp")) == expected) return true;
    const QString text = QStringLiteral("Updated Event DayOfCamp ") + GetEventDesc(eventID, 1, false, true);
    if (Data::Session.ShowDebugInfo) Debug::Print(text);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    // Derived from week and weekday, which the editors hold; no editor holds the derived column.
    const Guards::Excepted derived(Guards::Kind::UnversionedUpdate, "day-of-camp");
    if (!Data::DBChange(Data::Update(QStringLiteral("event"))
                            .Set(QStringLiteral("DayOfCamp"), expected)
                            .Key(QStringLiteral("EventID"), eventID)
                            .KeepVersion()))
        return false;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
    return true;
}

}  // namespace

bool SetEventDayOfCamp(qint64 eventID) {
    // The row and its lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The event's day of camp"), [&] { return SetEventDayOfCampInUnit(eventID); });
}

}  // namespace Events
