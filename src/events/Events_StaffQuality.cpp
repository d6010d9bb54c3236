// The staff schedule check: empty periods, stay dates, clashes, gender, free periods, daily limits and travel.
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "events/Events.h"

namespace Events {

qint64 StaffQuality(qint64 staffID, qint64 dayBegin, qint64 dayEnd) {
    const QString eol = QStringLiteral("\n");
    QualityGrid grid;
    if (!LoadQualityGrid(grid, dayBegin, dayEnd)) return -1;
    QualityInfo.clear();

    // The number at the start of the text, fraction dropped; no number switches the rule off.
    const QString freeText = Data::GetDatabaseParam(QStringLiteral("FreePeriods"), QString()).trimmed();
    qint64 freePeriods = 0;
    {
        int n = 0;
        while (n < freeText.size() && freeText[n].isDigit() && freeText[n].unicode() < 128) ++n;
        freePeriods = freeText.left(n).toLongLong();
    }

    Data::RowSet person;
    if (!Data::DBSelect(person, QStringLiteral("SELECT staff.* FROM staff WHERE StaffID=?"), {staffID}) ||
        person.AtEnd())
        return -1;
    const quint8 gender = NormalGender(person.IntegerValue(QStringLiteral("Gender")) & 0xFF);
    const bool allowHoles = person.BooleanValue(QStringLiteral("AllowHoles"));
    const QDateTime start = person.DateTimeValue(QStringLiteral("StartDate"));
    const QDateTime end = person.DateTimeValue(QStringLiteral("EndDate"));
    const bool hasStart = !StayDateMissing(start);
    const bool hasEnd = !StayDateMissing(end);

    // One statement for the whole range: the person's own events, then the unit's and the camp's default
    // schedules. No join to skill: it adds nothing and would double rows into false clashes.
    const QString part = QStringLiteral(
        "SELECT %1 AS Layer, event.EventID, event.DayOfCamp, event.PeriodID, event.ActID, event.GenderStaff, "
        "actloc.LocID, loc.AreaID, act.CountAsSched, act.MaxPerDayStaff FROM event "
        "INNER JOIN stkt ON stkt.EventID=event.EventID %2 "
        "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID "
        "LEFT JOIN loc ON loc.LocID=actloc.LocID "
        "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");
    const QString sql = LayeredSelect(part, QString(), QStringLiteral("stkt.StaffID=?"),
                                      QStringLiteral("INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
                                                     "INNER JOIN staff ON staff.UnitID=unit.UnitID"),
                                      QStringLiteral("staff.StaffID=?"), DefaultStaffMatch);
    Data::RowSet rows;
    if (!Data::DBSelect(rows, sql, LayeredValues(grid, staffID))) return -1;
    FillQualityGrid(grid, rows, [](EventQualityRecord& cell, const MySQL::RowSet& r) {
        cell.EventID = r.IntegerValue(QStringLiteral("EventID"));
        cell.ActID = r.IntegerValue(QStringLiteral("ActID"));
        cell.LocID = r.IntegerValue(QStringLiteral("LocID"));
        cell.AreaID = r.IntegerValue(QStringLiteral("AreaID"));
        cell.Gender = quint8(r.IntegerValue(QStringLiteral("GenderStaff")) & 0xFF);
        cell.MaxPerDay = quint8(r.IntegerValue(QStringLiteral("MaxPerDayStaff")) & 0xFF);
        cell.CountAsSched = cell.ActID == 0 || r.BooleanValue(QStringLiteral("CountAsSched"));
    });

    bool empty = false, serious = false;
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        int oneEvent = 0, unscheduled = 0;
        const QDate date = Data::CampDate(0, d).date();
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            const auto place = [&] { return Events::DayPeriodInfo(d, grid.PeriodIDs[p], QString()); };
            if (cell.EventID == 0) {
                if (!allowHoles) {
                    QualityInfo += QStringLiteral("No Event ") + place() + eol;
                    empty = true;
                }
                continue;
            }
            if (hasStart && start.date() > date) {
                QualityInfo += QStringLiteral("Event occurs before staff arrives ") + place() + eol;
                serious = true;
            }
            if (hasEnd && end.date() < date) {
                QualityInfo += QStringLiteral("Event occurs after staff departs ") + place() + eol;
                serious = true;
            }
            if (cell.EventID < 0) {
                QualityInfo += QStringLiteral("Multiple Events ") + place() + eol;
                serious = true;
                continue;
            }
            const quint8 rule = NormalGender(cell.Gender);
            if (rule != 0 && rule != gender) {
                QualityInfo +=
                    (rule == 1 ? QStringLiteral("Male staff required ") : QStringLiteral("Female staff required ")) +
                    place() + eol;
                serious = true;
            }
            ++oneEvent;
            if (!cell.CountAsSched) ++unscheduled;
        }
        if (unscheduled < freePeriods && oneEvent == n) {
            QualityInfo += QStringLiteral("Not enough unscheduled periods: ") + Data::DayInfo(d) + eol;
            serious = true;
        }
    }

    if (JudgeDailyLimits(grid, false)) serious = true;
    if (AppendTravel(RecordCode::Person, staffID, dayBegin, dayEnd)) serious = true;
    return serious ? -1 : empty ? 0 : 1;
}

}  // namespace Events
