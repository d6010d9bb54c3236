// The camper schedule check: signup periods left open, daily activity limits and travel.
#include "app/Data.h"
#include "events/Events.h"
#include "util/Util4.h"

namespace Events {

qint64 CamperQuality(qint64 camperID, qint64 dayBegin, qint64 dayEnd) {
    const QString eol = QStringLiteral("\n");
    QualityInfo.clear();

    Data::RowSet camper;
    if (!Data::DBSelect(camper, QStringLiteral("SELECT staff.* FROM staff WHERE StaffID=?"), {camperID}) ||
        camper.AtEnd())
        return -1;

    bool unscheduled = false, serious = false;
    Data::RowSet open;
    if (!Data::DBSelect(open,
                        QStringLiteral("SELECT event.EventID FROM staff "
                                       "INNER JOIN btkt ON btkt.BunkID=staff.BunkID "
                                       "INNER JOIN event ON event.EventID=btkt.EventID "
                                       "INNER JOIN etype ON etype.ETypeID=event.ETypeID "
                                       "WHERE staff.StaffID=? AND event.HiddenEvent=0 AND etype.CamperSignup=1 "
                                       "AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                       "AND event.EventID NOT IN (SELECT SignupEventID FROM camperscheduledevents "
                                       "WHERE CamperStaffID=?)"),
                        {camperID, dayBegin, dayEnd, camperID}))
        return -1;
    for (; !open.AtEnd(); open.MoveNext()) {
        QualityInfo += QStringLiteral("Unscheduled ") +
                       GetEventDesc(open.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
        unscheduled = true;
    }

    Data::RowSet perDay;
    if (!Data::DBSelect(perDay,
                        QStringLiteral("SELECT cse.Week, cse.Day, act.MaxPerDayCamper, cse.ScheduledActName, "
                                       "COUNT(*) AS Cnt FROM camperscheduledevents AS cse "
                                       "INNER JOIN act ON act.ActID=cse.ScheduledActID "
                                       "WHERE cse.CamperStaffID=? AND cse.DayOfCamp>=? AND cse.DayOfCamp<=? "
                                       "GROUP BY cse.CamperStaffID, cse.Week, cse.Day, cse.ScheduledActName"),
                        {camperID, dayBegin, dayEnd}))
        return -1;
    for (; !perDay.AtEnd(); perDay.MoveNext()) {
        const qint64 count = perDay.IntegerValue(QStringLiteral("Cnt"));
        const qint64 max = perDay.IntegerValue(QStringLiteral("MaxPerDayCamper"));
        if (count <= max) continue;
        QualityInfo += QStringLiteral("Too many ") + perDay.StringValue(QStringLiteral("ScheduledActName")) +
                       QStringLiteral("  (") + QString::number(count) + QLatin1Char('/') + QString::number(max) +
                       QStringLiteral(") ") + QString::number(perDay.IntegerValue(QStringLiteral("Week"))) +
                       QLatin1Char(' ') + Util4::GetDayName(perDay.IntegerValue(QStringLiteral("Day")), 1) + eol;
        serious = true;
    }

    const QString travel = CheckTravel(10013, camperID, dayBegin, dayEnd);
    if (!travel.isEmpty()) {
        QualityInfo += travel;
        serious = true;
    }
    return serious ? -1 : unscheduled ? 0 : 1;
}

}  // namespace Events
