// The bunk schedule check: empty periods, clashes, gender, adjacent periods, daily limits, travel, crowded
// locations and events with more bunks than their activity takes.
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "schema/SqlObjects.h"

namespace Events {

namespace {

// Asked once per connection: a database made before the index existed, whose user could not add it when it
// connected, is still checked, only more slowly.
bool HasLocationSlotIndex() {
    if (nameCache.LocationSlotIndex < 0) {
        Data::RowSet rs;
        nameCache.LocationSlotIndex =
            Data::DBSelect(rs,
                           QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.STATISTICS WHERE "
                                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='event' AND INDEX_NAME=?"),
                           {QLatin1String(BackupRestore::kLocationSlotIndex)}) &&
                    !rs.AtEnd() && rs.IntegerValue(QStringLiteral("n")) > 0
                ? 1
                : 0;
    }
    return nameCache.LocationSlotIndex == 1;
}

}  // namespace

qint64 BunkQuality(qint64 bunkID, qint64 dayBegin, qint64 dayEnd) {
    const QString eol = QStringLiteral("\n");
    QualityGrid grid;
    if (!LoadQualityGrid(grid, dayBegin, dayEnd)) return -1;
    QualityInfo.clear();

    Data::RowSet bunk;
    if (!Data::DBSelect(bunk, QStringLiteral("SELECT Gender FROM bunk WHERE BunkID=?"), {bunkID}) || bunk.AtEnd())
        return -1;
    const quint8 gender = NormalGender(bunk.IntegerValue(QStringLiteral("Gender")) & 0xFF);

    const QString part = QStringLiteral(
        "SELECT %1 AS Layer, event.EventID, event.GenderCamper, event.DayOfCamp, event.PeriodID, event.ActID, "
        "actloc.LocID, loc.AreaID, act.MaxPerDayBunk, act.ConsecutiveBunk FROM event %2 "
        "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID "
        "LEFT JOIN loc ON loc.LocID=actloc.LocID "
        "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");
    const QString sql = LayeredSelect(
        part, QStringLiteral("INNER JOIN btkt ON btkt.EventID=event.EventID"), QStringLiteral("btkt.BunkID=?"),
        QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID "
                       "INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
                       "INNER JOIN bunk ON bunk.UnitID=unit.UnitID"),
        QStringLiteral("bunk.BunkID=?"),
        QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID ") + DefaultStaffMatch);
    Data::RowSet rows;
    if (!Data::DBSelect(rows, sql, LayeredValues(grid, bunkID))) return -1;
    FillQualityGrid(grid, rows, [](EventQualityRecord& cell, const MySQL::RowSet& r) {
        cell.EventID = r.IntegerValue(QStringLiteral("EventID"));
        cell.ActID = r.IntegerValue(QStringLiteral("ActID"));
        cell.LocID = r.IntegerValue(QStringLiteral("LocID"));
        cell.AreaID = r.IntegerValue(QStringLiteral("AreaID"));
        cell.Gender = quint8(r.IntegerValue(QStringLiteral("GenderCamper")) & 0xFF);
        cell.MaxPerDay = quint8(r.IntegerValue(QStringLiteral("MaxPerDayBunk")) & 0xFF);
        cell.Consecutive = r.BooleanValue(QStringLiteral("ConsecutiveBunk"));
    });

    bool empty = false, serious = false;
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            const auto place = [&] { return Events::DayPeriodInfo(d, grid.PeriodIDs[p], QString()); };
            if (cell.EventID == 0) {
                QualityInfo += QStringLiteral("No Event ") + place() + eol;
                empty = true;
            } else if (cell.EventID < 0) {
                QualityInfo += QStringLiteral("Multiple Events ") + place() + eol;
                serious = true;
            } else {
                const quint8 rule = NormalGender(cell.Gender);
                if (rule != 0 && rule != gender) {
                    QualityInfo +=
                        (rule == 1 ? QStringLiteral("Event for boys only ") : QStringLiteral("Event for girls only ")) +
                        place() + eol;
                    serious = true;
                }
            }
        }
    }

    if (JudgeDailyLimits(grid, true)) serious = true;
    if (AppendTravel(RecordCode::Bunk, bunkID, dayBegin, dayEnd)) serious = true;

    // The same question as the overloaded-location views ask, asked only of the bunk's own events: each one
    // counts the events in its location slot that need staff. The views group every event of the season, which
    // costs a second per bunk on a big season. The join order and the index are fixed: the optimiser's row
    // estimates for a season filled in one go can be far off, and a plan that starts from the locations instead
    // of the bunk's tickets takes minutes.
    const QString slotIndex =
        HasLocationSlotIndex()
            ? QStringLiteral("FORCE INDEX (`%1`) ").arg(QLatin1String(BackupRestore::kLocationSlotIndex))
            : QString();
    Data::RowSet overloaded;
    if (!Data::DBSelect(overloaded,
                        QStringLiteral("SELECT STRAIGHT_JOIN event.EventID FROM btkt "
                                       "INNER JOIN event ON event.EventID=btkt.EventID "
                                       "INNER JOIN actloc ON actloc.ActLocID=event.ActLocID "
                                       "WHERE btkt.BunkID=? AND event.HiddenEvent=0 "
                                       "AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                       "AND (SELECT COUNT(*) FROM actloc AS a2 "
                                       "INNER JOIN event AS e2 ") +
                            slotIndex +
                            QStringLiteral("ON e2.ActLocID=a2.ActLocID AND e2.Week=event.Week "
                                           "AND e2.Day=event.Day AND e2.PeriodID=event.PeriodID "
                                           "INNER JOIN loc AS l2 ON l2.LocID=a2.LocID "
                                           "INNER JOIN etype AS t2 ON t2.ETypeID=e2.ETypeID "
                                           "WHERE a2.LocID=actloc.LocID AND e2.HiddenEvent=0 AND l2.MultipleEvents=0 "
                                           "AND t2.NoStaffRequired=0 AND e2.DayOfCamp>=? AND e2.DayOfCamp<=?)>1 "
                                           "ORDER BY event.EventID"),
                        {bunkID, dayBegin, dayEnd, dayBegin, dayEnd}))
        return -1;
    for (; !overloaded.AtEnd(); overloaded.MoveNext()) {
        QualityInfo += QStringLiteral("Multiple Events on the same location: ") +
                       GetEventDesc(overloaded.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
        serious = true;
    }

    Data::RowSet crowded;
    if (!Data::DBSelect(crowded,
                        QStringLiteral("SELECT event.EventID FROM act INNER JOIN event ON event.ActID=act.ActID "
                                       "INNER JOIN btkt ON btkt.EventID=event.EventID "
                                       "WHERE btkt.BunkID=? AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                       "AND (SELECT COUNT(*) FROM btkt AS b WHERE b.EventID=event.EventID)"
                                       ">act.MaxBunks"),
                        {bunkID, dayBegin, dayEnd}))
        return -1;
    for (; !crowded.AtEnd(); crowded.MoveNext()) {
        QualityInfo += QStringLiteral("Too many ") + Data::Days.BunkWordPlural + QStringLiteral(": ") +
                       GetEventDesc(crowded.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
        serious = true;
    }
    return serious ? -1 : empty ? 0 : 1;
}

}  // namespace Events
