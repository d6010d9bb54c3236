// The bunk schedule check: empty periods, clashes, gender, adjacent periods, daily limits, travel, crowded
// locations and events with more bunks than their activity takes.
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "data/Data_Calendar.h"
#include "data/Data_Batch.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "schema/SqlObjects.h"

#include <QSet>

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

// The events of one layer of bunk schedules: %1 the layer, %2 the joins, %3 the condition, %4 the owning bunk.
const QString kLayerPart = QStringLiteral(
    "SELECT %1 AS Layer, %4 AS Owner, event.EventID, event.GenderCamper, event.DayOfCamp, event.PeriodID, "
    "event.ActID, actloc.LocID, loc.AreaID, act.MaxPerDayBunk, act.ConsecutiveBunk FROM event %2 "
    "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID "
    "LEFT JOIN loc ON loc.LocID=actloc.LocID "
    "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");
const QString kUnitJoins = QStringLiteral(
    "INNER JOIN stkt ON stkt.EventID=event.EventID INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
    "INNER JOIN bunk ON bunk.UnitID=unit.UnitID");

void FillCell(EventQualityRecord& cell, const MySQL::RowSet& r) {
    cell.EventID = r.IntegerValue(QStringLiteral("EventID"));
    cell.ActID = r.IntegerValue(QStringLiteral("ActID"));
    cell.LocID = r.IntegerValue(QStringLiteral("LocID"));
    cell.AreaID = r.IntegerValue(QStringLiteral("AreaID"));
    cell.Gender = quint8(r.IntegerValue(QStringLiteral("GenderCamper")) & 0xFF);
    cell.MaxPerDay = quint8(r.IntegerValue(QStringLiteral("MaxPerDayBunk")) & 0xFF);
    cell.Consecutive = r.BooleanValue(QStringLiteral("ConsecutiveBunk"));
}

// The bunk's events (%1 the bunks' condition on btkt.BunkID) that share their location slot with another event
// that needs staff. The same question as the overloaded-location views ask, asked only of the bunk's own events:
// each one counts the events in its location slot that need staff. The views group every event of the season,
// which costs a second per bunk on a big season. The join order and the index are fixed: the optimiser's row
// estimates for a season filled in one go can be far off, and a plan that starts from the locations instead of
// the bunk's tickets takes minutes. Binds the bunks, then the range twice.
QString OverloadedSql(const QString& bunks) {
    const QString slotIndex =
        HasLocationSlotIndex()
            ? QStringLiteral("FORCE INDEX (`%1`) ").arg(QLatin1String(BackupRestore::kLocationSlotIndex))
            : QString();
    return QStringLiteral(
               "SELECT STRAIGHT_JOIN btkt.BunkID, event.EventID FROM btkt INNER JOIN event ON "
               "event.EventID=btkt.EventID "
               "INNER JOIN actloc ON actloc.ActLocID=event.ActLocID "
               "WHERE ") +
           bunks +
           QStringLiteral(
               " AND event.HiddenEvent=0 "
               "AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
               "AND (SELECT COUNT(*) FROM actloc AS a2 "
               "INNER JOIN event AS e2 ") +
           slotIndex +
           QStringLiteral(
               "ON e2.ActLocID=a2.ActLocID AND e2.Week=event.Week "
               "AND e2.Day=event.Day AND e2.PeriodID=event.PeriodID "
               "INNER JOIN loc AS l2 ON l2.LocID=a2.LocID "
               "INNER JOIN etype AS t2 ON t2.ETypeID=e2.ETypeID "
               "WHERE a2.LocID=actloc.LocID AND e2.HiddenEvent=0 AND l2.MultipleEvents=0 "
               "AND t2.NoStaffRequired=0 AND e2.DayOfCamp>=? AND e2.DayOfCamp<=?)>1 "
               "ORDER BY btkt.BunkID, event.EventID");
}

// The bunk's events (%1 as above) with more bunks than their activity takes, hidden ones too, in the order given
// (the server's plan from the bunk's tickets gave them by event on a season in use). Binds the bunks, then the
// range.
QString CrowdedSql(const QString& bunks, const QString& order) {
    return QStringLiteral(
               "SELECT btkt.BunkID, event.EventID FROM act INNER JOIN event ON event.ActID=act.ActID "
               "INNER JOIN btkt ON btkt.EventID=event.EventID WHERE ") +
           bunks +
           QStringLiteral(
               " AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
               "AND (SELECT COUNT(*) FROM btkt AS b WHERE b.EventID=event.EventID)>act.MaxBunks") +
           order;
}

// The grid's own findings (empty periods, clashes, gender) appended to info.
void JudgeCells(const QualityGrid& grid, quint8 gender, QString& info, bool& empty, bool& serious) {
    const QString eol = QStringLiteral("\n");
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            const auto place = [&] { return Events::DayPeriodInfo(d, grid.PeriodIDs[p], QString()); };
            if (cell.EventID == 0) {
                info += QStringLiteral("No Event ") + place() + eol;
                empty = true;
            } else if (cell.EventID < 0) {
                info += QStringLiteral("Multiple Events ") + place() + eol;
                serious = true;
            } else {
                const quint8 rule = NormalGender(cell.Gender);
                if (rule != 0 && rule != gender) {
                    info +=
                        (rule == 1 ? QStringLiteral("Event for boys only ") : QStringLiteral("Event for girls only ")) +
                        place() + eol;
                    serious = true;
                }
            }
        }
    }
}

// The many bunks' form of the question above: the range's crowded location slots grouped once (a few per
// season), then the bunks' events in them through the slot index. Counting per event cost a lookup for each of
// the season's tickets. Binds the range, the bunks, then the range.
QString OverloadedSlotsSql(const QString& bunks) {
    return QStringLiteral(
               "SELECT STRAIGHT_JOIN btkt.BunkID, event.EventID FROM (SELECT a2.LocID, e2.Week, e2.Day, e2.PeriodID "
               "FROM event AS e2 INNER JOIN actloc AS a2 ON a2.ActLocID=e2.ActLocID "
               "INNER JOIN loc AS l2 ON l2.LocID=a2.LocID INNER JOIN etype AS t2 ON t2.ETypeID=e2.ETypeID "
               "WHERE e2.HiddenEvent=0 AND l2.MultipleEvents=0 AND t2.NoStaffRequired=0 "
               "AND e2.DayOfCamp>=? AND e2.DayOfCamp<=? GROUP BY a2.LocID, e2.Week, e2.Day, e2.PeriodID "
               "HAVING COUNT(*)>1) AS slot INNER JOIN actloc ON actloc.LocID=slot.LocID "
               "INNER JOIN event ON event.ActLocID=actloc.ActLocID AND event.Week=slot.Week "
               "AND event.Day=slot.Day AND event.PeriodID=slot.PeriodID "
               "INNER JOIN btkt ON btkt.EventID=event.EventID WHERE ") +
           bunks +
           QStringLiteral(
               " AND event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
               "ORDER BY btkt.BunkID, event.EventID");
}

const QString kOverloadedLine = QStringLiteral("Multiple Events on the same location: ");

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

    const QString part = QString(kLayerPart).replace(QStringLiteral("%4"), QStringLiteral("0"));
    const QString sql =
        LayeredSelect(part, QStringLiteral("INNER JOIN btkt ON btkt.EventID=event.EventID"),
                      QStringLiteral("btkt.BunkID=?"), kUnitJoins, QStringLiteral("bunk.BunkID=?"),
                      QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID ") + DefaultStaffMatch);
    Data::RowSet rows;
    if (!Data::DBSelect(rows, sql, LayeredValues(grid, bunkID))) return -1;
    FillQualityGrid(grid, rows, &FillCell);

    bool empty = false, serious = false;
    JudgeCells(grid, gender, QualityInfo, empty, serious);

    if (JudgeDailyLimits(grid, true)) serious = true;
    if (AppendTravel(RecordCode::Bunk, bunkID, dayBegin, dayEnd)) serious = true;

    Data::RowSet overloaded;
    if (!Data::DBSelect(overloaded, OverloadedSql(QStringLiteral("btkt.BunkID=?")),
                        {bunkID, dayBegin, dayEnd, dayBegin, dayEnd}))
        return -1;
    for (; !overloaded.AtEnd(); overloaded.MoveNext()) {
        QualityInfo +=
            kOverloadedLine + GetEventDesc(overloaded.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
        serious = true;
    }

    Data::RowSet crowded;
    if (!Data::DBSelect(crowded, CrowdedSql(QStringLiteral("btkt.BunkID=?"), QStringLiteral(" ORDER BY event.EventID")),
                        {bunkID, dayBegin, dayEnd}))
        return -1;
    for (; !crowded.AtEnd(); crowded.MoveNext()) {
        QualityInfo += QStringLiteral("Too many ") + Data::Days.BunkWordPlural + QStringLiteral(": ") +
                       GetEventDesc(crowded.IntegerValue(QStringLiteral("EventID")), 1, true, true) + eol;
        serious = true;
    }
    return serious ? -1 : empty ? 0 : 1;
}

QHash<qint64, BunkQualityResult> BunkQualities(const QList<qint64>& bunkIDs, qint64 dayBegin, qint64 dayEnd) {
    const QString eol = QStringLiteral("\n");
    QHash<qint64, BunkQualityResult> results;
    QList<qint64> ids;
    for (qint64 id : bunkIDs)
        if (!results.contains(id)) {
            results.insert(id, {});
            ids << id;
        }
    QualityGrid blank;
    if (ids.isEmpty() || !LoadQualityGrid(blank, dayBegin, dayEnd)) return results;

    QHash<qint64, quint8> genders;
    if (!Data::DBSelectIn(QStringLiteral("SELECT BunkID, Gender FROM bunk WHERE BunkID IN (%1)"), ids,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  genders.insert(rs.IntegerValue(QStringLiteral("BunkID")),
                                                 NormalGender(rs.IntegerValue(QStringLiteral("Gender")) & 0xFF));
                          }))
        return results;

    // Each bunk's grid filled as the single form fills it: its own layer, its unit's, then the camp's (read once,
    // the same for all).
    QHash<qint64, QualityGrid> grids;
    for (qint64 id : ids)
        if (genders.contains(id)) grids.insert(id, blank);
    const QVariantList range{blank.First, blank.Last};
    for (const QList<qint64>& chunk : Data::Chunks(ids)) {
        const QString in = Data::Placeholders(chunk.size());
        const QVariantList keys = Data::KeyValues(chunk);
        const QString sql =
            QString(kLayerPart)
                .arg(QStringLiteral("1"), QStringLiteral("INNER JOIN btkt ON btkt.EventID=event.EventID"),
                     QStringLiteral("btkt.BunkID IN (%1)").arg(in), QStringLiteral("btkt.BunkID")) +
            QStringLiteral("\nUNION ALL\n") +
            QString(kLayerPart)
                .arg(QStringLiteral("2"), kUnitJoins, QStringLiteral("bunk.BunkID IN (%1)").arg(in),
                     QStringLiteral("bunk.BunkID")) +
            QStringLiteral("\nORDER BY Layer");
        Data::RowSet rows;
        if (!Data::DBSelect(rows, sql, range + keys + range + keys)) return results;
        PourQualityRows(grids, rows, false, &FillCell);
    }
    if (!PourDefaultStaffLayer(grids, kLayerPart, range, &FillCell)) return results;

    // The names of the activities the grids hold, and the events the last two steps find, each in one read.
    QHash<qint64, QString> actNames;
    if (!QualityGridActNames(grids, actNames)) return results;
    const auto found = [&](const QString& sql, QHash<qint64, QList<qint64>>& byBunk, const QVariantList& before,
                           const QVariantList& after) {
        return Data::DBSelectIn(
            sql, ids,
            [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    byBunk[rs.IntegerValue(QStringLiteral("BunkID"))] << rs.IntegerValue(QStringLiteral("EventID"));
            },
            before, after);
    };
    QHash<qint64, QList<qint64>> overloaded, crowded;
    if (!found(OverloadedSlotsSql(QStringLiteral("btkt.BunkID IN (%1)")), overloaded, {dayBegin, dayEnd},
               {dayBegin, dayEnd}) ||
        !found(
            CrowdedSql(QStringLiteral("btkt.BunkID IN (%1)"), QStringLiteral(" ORDER BY btkt.BunkID, event.EventID")),
            crowded, {}, {dayBegin, dayEnd}))
        return results;
    // An event of several bunks is described once.
    QSet<qint64> described;
    for (const QList<qint64>& events : std::as_const(overloaded))
        for (qint64 event : events) described.insert(event);
    for (const QList<qint64>& events : std::as_const(crowded))
        for (qint64 event : events) described.insert(event);
    const QHash<qint64, QString> descs = GetEventDescs(described.values(), 1, true, true);
    const QHash<qint64, QString> travel = CheckTravels(RecordCode::Bunk, ids, dayBegin, dayEnd);

    for (qint64 id : std::as_const(ids)) {
        const auto grid = grids.constFind(id);
        if (grid == grids.cend()) continue;
        BunkQualityResult& r = results[id];
        bool empty = false, serious = false;
        JudgeCells(*grid, genders.value(id), r.info, empty, serious);
        // The limits write to QualityInfo, as the single form's do; the text is taken from there.
        QualityInfo.clear();
        if (JudgeDailyLimits(*grid, true, [&](qint64 act) { return actNames.value(act); })) serious = true;
        r.info += QualityInfo;
        QualityInfo.clear();
        const QString lines = travel.value(id);
        r.info += lines;
        if (!lines.isEmpty()) serious = true;
        for (qint64 event : overloaded.value(id)) {
            r.info += kOverloadedLine + descs.value(event) + eol;
            serious = true;
        }
        for (qint64 event : crowded.value(id)) {
            r.info += QStringLiteral("Too many ") + Data::Days.BunkWordPlural + QStringLiteral(": ") +
                      descs.value(event) + eol;
            serious = true;
        }
        r.quality = serious ? -1 : empty ? 0 : 1;
    }
    return results;
}

}  // namespace Events
