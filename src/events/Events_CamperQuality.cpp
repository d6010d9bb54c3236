// The camper schedule check: signup periods left open, daily activity limits and travel.
#include "app/Data_Doors.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "util/Util4.h"

#include <QMultiHash>

#include <algorithm>

namespace Events {

qint64 CamperQuality(qint64 camperID, qint64 dayBegin, qint64 dayEnd) {
    const QString eol = QStringLiteral("\n");
    QualityInfo.clear();

    Data::RowSet camper;
    if (!Data::DBSelect(camper, QStringLiteral("SELECT staff.* FROM staff WHERE StaffID=?"), {camperID}) ||
        camper.AtEnd())
        return -1;

    // Both findings compare the bunk's signup events with the camper's own events in the same day and period;
    // each side is read once for the range and paired here (the camperscheduledevents view pairs every ticket of
    // the camper with every event of the bunk on the server, which is slow on a big season).
    Data::RowSet signups;
    if (!Data::DBSelect(signups,
                        QStringLiteral("SELECT event.EventID, event.DayOfCamp, event.PeriodID, event.Week, event.Day, "
                                       "act.ActID IS NOT NULL AS HasAct FROM staff "
                                       "INNER JOIN btkt ON btkt.BunkID=staff.BunkID "
                                       "INNER JOIN event ON event.EventID=btkt.EventID "
                                       "INNER JOIN etype ON etype.ETypeID=event.ETypeID "
                                       "LEFT JOIN act ON act.ActID=event.ActID "
                                       "WHERE staff.StaffID=? AND event.HiddenEvent=0 AND etype.CamperSignup=1 "
                                       "AND event.DayOfCamp>=? AND event.DayOfCamp<=? ORDER BY event.EventID"),
                        {camperID, dayBegin, dayEnd}))
        return -1;
    Data::RowSet own;
    if (!Data::DBSelect(own,
                        QStringLiteral("SELECT event.DayOfCamp, event.PeriodID, act.Name, act.MaxPerDayCamper "
                                       "FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID "
                                       "INNER JOIN act ON act.ActID=event.ActID "
                                       "WHERE ctkt.CamperStaffID=? AND event.HiddenEvent=0 "
                                       "AND event.DayOfCamp>=? AND event.DayOfCamp<=?"),
                        {camperID, dayBegin, dayEnd}))
        return -1;

    struct Scheduled {
        QString name;
        qint64 maxPerDay;
    };
    QMultiHash<QPair<qint64, qint64>, Scheduled> bySlot;  // (DayOfCamp, PeriodID) → the camper's events there
    for (; !own.AtEnd(); own.MoveNext())
        bySlot.insert({own.IntegerValue(QStringLiteral("DayOfCamp")), own.IntegerValue(QStringLiteral("PeriodID"))},
                      {own.StringValue(QStringLiteral("Name")), own.IntegerValue(QStringLiteral("MaxPerDayCamper"))});

    // Per week, day and activity name (names compare without regard to case, as the server groups them), each
    // pairing of a signup event with one of the camper's events counts once.
    struct DayCount {
        qint64 week, day;
        QString name;
        qint64 maxPerDay, count;
    };
    QList<DayCount> counts;
    bool unscheduled = false, serious = false;
    for (; !signups.AtEnd(); signups.MoveNext()) {
        const QPair<qint64, qint64> slot{signups.IntegerValue(QStringLiteral("DayOfCamp")),
                                         signups.IntegerValue(QStringLiteral("PeriodID"))};
        const bool hasAct = signups.BooleanValue(QStringLiteral("HasAct"));
        if (!hasAct || !bySlot.contains(slot)) {
            QualityInfo += QStringLiteral("Unscheduled ") +
                           GetEventDesc(signups.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
            unscheduled = true;
            continue;
        }
        const qint64 week = signups.IntegerValue(QStringLiteral("Week"));
        const qint64 day = signups.IntegerValue(QStringLiteral("Day"));
        for (auto it = bySlot.constFind(slot); it != bySlot.cend() && it.key() == slot; ++it) {
            auto same = std::find_if(counts.begin(), counts.end(), [&](const DayCount& c) {
                return c.week == week && c.day == day && c.name.compare(it->name, Qt::CaseInsensitive) == 0;
            });
            if (same == counts.end())
                counts.append({week, day, it->name, it->maxPerDay, 1});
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
        QualityInfo += QStringLiteral("Too many ") + c.name + QStringLiteral("  (") + QString::number(c.count) +
                       QLatin1Char('/') + QString::number(c.maxPerDay) + QStringLiteral(") ") +
                       QString::number(c.week) + QLatin1Char(' ') + Util4::GetDayName(c.day, 1) + eol;
        serious = true;
    }

    if (AppendTravel(RecordCode::Camper, camperID, dayBegin, dayEnd)) serious = true;
    return serious ? -1 : unscheduled ? 0 : 1;
}

}  // namespace Events
