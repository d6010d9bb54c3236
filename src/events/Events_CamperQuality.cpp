// The camper schedule check: signup periods left open, daily activity limits and travel.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "util/Util4.h"

#include <QMultiHash>
#include <QSet>

#include <functional>

#include <algorithm>

namespace Events {

namespace {

// The visible signup events of a range that bunks are booked into; its first column and the condition on it are
// written before and after.
QString SignupsOf(const QString& who, const QString& from, const QString& in) {
    return QStringLiteral("SELECT ") + who +
           QStringLiteral(
               ", event.EventID, event.DayOfCamp, event.PeriodID, event.Week, event.Day, "
               "act.ActID IS NOT NULL AS HasAct FROM ") +
           from +
           QStringLiteral(
               "INNER JOIN event ON event.EventID=btkt.EventID "
               "INNER JOIN etype ON etype.ETypeID=event.ETypeID "
               "LEFT JOIN act ON act.ActID=event.ActID "
               "WHERE event.HiddenEvent=0 AND etype.CamperSignup=1 AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
               "AND ") +
           in + QStringLiteral(" IN (%1) ORDER BY ") + in + QStringLiteral(", event.EventID");
}

// One camper's signups: the bookings of his bunk.
const QString kSignups =
    SignupsOf(QStringLiteral("staff.StaffID"), QStringLiteral("staff INNER JOIN btkt ON btkt.BunkID=staff.BunkID "),
              QStringLiteral("staff.StaffID"));
// The signups of many campers read by their bunks, each bunk's bookings once: read by camper, every statement of
// a long list walked the whole season's bookings, so the reads grew with the campers times the season.
const QString kBunkSignups =
    SignupsOf(QStringLiteral("btkt.BunkID"), QStringLiteral("btkt "), QStringLiteral("btkt.BunkID"));

// The signups with whether the camper holds a visible event of an activity at the same time, for one camper: so
// the open signup periods are found from this read alone, before the read of the camper's own events.
QString SignupsWithScheduled() {
    QString sql = kSignups;
    sql.replace(QStringLiteral(" AS HasAct FROM staff "),
                QStringLiteral(" AS HasAct, EXISTS (SELECT 1 FROM ctkt INNER JOIN event AS own ON "
                               "own.EventID=ctkt.EventID INNER JOIN act AS ownact ON ownact.ActID=own.ActID WHERE "
                               "ctkt.CamperStaffID=staff.StaffID AND own.HiddenEvent=0 AND "
                               "own.DayOfCamp=event.DayOfCamp AND own.PeriodID=event.PeriodID) AS Scheduled FROM "
                               "staff "));
    return sql;
}

const QString kOwn = QStringLiteral(
    "SELECT ctkt.CamperStaffID, event.DayOfCamp, event.PeriodID, act.Name, act.MaxPerDayCamper "
    "FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID "
    "INNER JOIN act ON act.ActID=event.ActID "
    "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND ctkt.CamperStaffID IN (%1)");

struct Signup {
    qint64 eventID, day, periodID, week, weekday;
    bool hasAct;
    bool scheduled = false;  // read with the signup (one camper's check); else found from the camper's events
};
struct Scheduled {
    QString name;
    qint64 maxPerDay;
};
using Slots = QMultiHash<QPair<qint64, qint64>, Scheduled>;  // (DayOfCamp, PeriodID) → the camper's events there

Signup SignupOf(const Data::RowSet& rs) {
    return {rs.IntegerValue(QStringLiteral("EventID")),  rs.IntegerValue(QStringLiteral("DayOfCamp")),
            rs.IntegerValue(QStringLiteral("PeriodID")), rs.IntegerValue(QStringLiteral("Week")),
            rs.IntegerValue(QStringLiteral("Day")),      rs.BooleanValue(QStringLiteral("HasAct"))};
}

void AddScheduled(Slots& bySlot, const Data::RowSet& rs) {
    bySlot.insert({rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))},
                  {rs.StringValue(QStringLiteral("Name")), rs.IntegerValue(QStringLiteral("MaxPerDayCamper"))});
}

const QString kEol = QStringLiteral("\n");

// The signup periods the camper was left out of, appended to info; whether there was any. scheduled: whether the
// camper holds an event of an activity in the signup's day and period.
void JudgeUnscheduled(const QList<Signup>& signups, const std::function<bool(const Signup&)>& scheduled,
                      const std::function<QString(qint64)>& describe, QString& info, bool& unscheduled) {
    for (const Signup& s : signups) {
        if (s.hasAct && scheduled(s)) continue;
        info += QStringLiteral("Unscheduled ") + describe(s.eventID) + kEol;
        unscheduled = true;
    }
}

// The activities the camper holds more often on a day than they allow, appended to info; whether there was any.
void JudgeTooMany(const QList<Signup>& signups, const Slots& bySlot, QString& info, bool& serious) {
    // Per week, day and activity name (names compare without regard to case, as the server groups them), each
    // pairing of a signup event with one of the camper's events counts once.
    struct DayCount {
        qint64 week, day;
        QString name;
        qint64 maxPerDay, count;
    };
    QList<DayCount> counts;
    for (const Signup& s : signups) {
        const QPair<qint64, qint64> slot{s.day, s.periodID};
        if (!s.hasAct) continue;
        for (auto it = bySlot.constFind(slot); it != bySlot.cend() && it.key() == slot; ++it) {
            auto same = std::find_if(counts.begin(), counts.end(), [&](const DayCount& c) {
                return c.week == s.week && c.day == s.weekday && c.name.compare(it->name, Qt::CaseInsensitive) == 0;
            });
            if (same == counts.end())
                counts.append({s.week, s.weekday, it->name, it->maxPerDay, 1});
            else
                ++same->count;
        }
    }
    std::sort(counts.begin(), counts.end(), [](const DayCount& a, const DayCount& b) {
        if (a.week != b.week) return a.week < b.week;
        if (a.day != b.day) return a.day < b.day;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const DayCount& c : counts) {
        if (c.count <= c.maxPerDay) continue;
        info += QStringLiteral("Too many ") + c.name + QStringLiteral("  (") + QString::number(c.count) +
                QLatin1Char('/') + QString::number(c.maxPerDay) + QStringLiteral(") ") + QString::number(c.week) +
                QLatin1Char(' ') + Util4::GetDayName(c.day, 1) + kEol;
        serious = true;
    }
}

// Both findings of one camper's signup periods from the camper's own events.
void Judge(const QList<Signup>& signups, const Slots& bySlot, const std::function<QString(qint64)>& describe,
           QString& info, bool& unscheduled, bool& serious) {
    JudgeUnscheduled(
        signups,
        [&bySlot](const Signup& s) {
            return bySlot.contains({s.day, s.periodID});
        },
        describe, info, unscheduled);
    JudgeTooMany(signups, bySlot, info, serious);
}

}  // namespace

qint64 CamperQuality(qint64 camperID, qint64 dayBegin, qint64 dayEnd) {
    QualityInfo.clear();

    Data::RowSet camper;
    if (!Data::DBSelect(camper, QStringLiteral("SELECT staff.* FROM staff WHERE StaffID=?"), {camperID}) ||
        camper.AtEnd())
        return -1;

    // Both findings compare the bunk's signup events with the camper's own events in the same day and period;
    // each side is read once for the range and paired here (the camperscheduledevents view pairs every ticket of
    // the camper with every event of the bunk on the server, which is slow on a big season).
    // The open signup periods come first and stay when the read for the daily limits fails.
    Data::RowSet signups;
    if (!Data::DBSelect(signups, SignupsWithScheduled().arg(QStringLiteral("?")), {dayBegin, dayEnd, camperID}))
        return -1;
    QList<Signup> list;
    for (; !signups.AtEnd(); signups.MoveNext()) {
        list.append(SignupOf(signups));
        list.last().scheduled = signups.BooleanValue(QStringLiteral("Scheduled"));
    }
    bool unscheduled = false, serious = false;
    JudgeUnscheduled(
        list, [](const Signup& s) { return s.scheduled; },
        [](qint64 event) { return GetEventDesc(event, 1, true, true); }, QualityInfo, unscheduled);

    Data::RowSet own;
    if (!Data::DBSelect(own, QString(kOwn).arg(QStringLiteral("?")), {dayBegin, dayEnd, camperID})) return -1;
    Slots bySlot;
    for (; !own.AtEnd(); own.MoveNext()) AddScheduled(bySlot, own);
    JudgeTooMany(list, bySlot, QualityInfo, serious);

    if (AppendTravel(RecordCode::Camper, camperID, dayBegin, dayEnd)) serious = true;
    return serious ? -1 : unscheduled ? 0 : 1;
}

QHash<qint64, CamperQualityResult> CamperQualities(const QList<qint64>& camperIDs, qint64 dayBegin, qint64 dayEnd) {
    QHash<qint64, CamperQualityResult> results;
    QHash<qint64, qint64> bunkOf;  // the campers there, with their bunks
    QSet<qint64> bunks;
    if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID, BunkID FROM staff WHERE StaffID IN (%1)"), camperIDs,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) {
                                  const qint64 bunk = rs.IntegerValue(QStringLiteral("BunkID"));
                                  bunkOf.insert(rs.IntegerValue(QStringLiteral("StaffID")), bunk);
                                  bunks.insert(bunk);
                              }
                          }))
        return results;
    QHash<qint64, QList<Signup>> bunkSignups;
    QHash<qint64, Slots> bySlot;
    QSet<qint64> events;
    const QVariantList range{dayBegin, dayEnd};
    if (!Data::DBSelectIn(
            kBunkSignups, QList<qint64>(bunks.cbegin(), bunks.cend()),
            [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    bunkSignups[rs.IntegerValue(QStringLiteral("BunkID"))].append(SignupOf(rs));
                    events.insert(rs.IntegerValue(QStringLiteral("EventID")));
                }
            },
            range) ||
        !Data::DBSelectIn(
            kOwn, camperIDs,
            [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    AddScheduled(bySlot[rs.IntegerValue(QStringLiteral("CamperStaffID"))], rs);
            },
            range))
        return results;
    // The descriptions of the open signup periods only are ever shown; reading them for all is one read still.
    QHash<qint64, QString> descs;
    bool described = false;
    const auto describe = [&](qint64 event) {
        if (!described) {
            descs = GetEventDescs(QList<qint64>(events.cbegin(), events.cend()), true);
            described = true;
        }
        return descs.value(event);
    };
    const QHash<qint64, QString> travel = CheckTravels(RecordCode::Camper, camperIDs, dayBegin, dayEnd);
    for (qint64 id : camperIDs) {
        CamperQualityResult& r = results[id];
        const auto bunk = bunkOf.constFind(id);
        if (bunk == bunkOf.cend()) continue;
        bool unscheduled = false, serious = false;
        Judge(bunkSignups.value(*bunk), bySlot.value(id), describe, r.info, unscheduled, serious);
        const QString lines = travel.value(id);
        r.info += lines;
        if (!lines.isEmpty()) serious = true;
        r.quality = serious ? -1 : unscheduled ? 0 : 1;
    }
    return results;
}

}  // namespace Events
