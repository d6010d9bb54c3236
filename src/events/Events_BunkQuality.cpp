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

#include <algorithm>
#include <optional>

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

// The grid's own findings (empty periods, clashes, gender) appended to info. places, where given, keeps the texts
// of the days and periods named, as the findings of many bunks name the same few.
void JudgeCells(const QualityGrid& grid, quint8 gender, QString& info, bool& empty, bool& serious,
                QHash<QPair<qint64, qint64>, QString>* places = nullptr) {
    const QString eol = QStringLiteral("\n");
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            const auto place = [&]() -> QString {
                const QPair<qint64, qint64> key{d, grid.PeriodIDs[p]};
                if (!places) return Events::DayPeriodInfo(d, key.second, QString());
                auto known = places->constFind(key);
                if (known == places->cend())
                    known = places->insert(key, Events::DayPeriodInfo(d, key.second, QString()));
                return *known;
            };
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

namespace {

// What the many bunks' check reads of the season, each table in one plain read and joined here by key. Joined on
// the server, every ticket of the range looked its event, activity and location up one at a time, which cost many
// times the reads themselves.
struct ActRow {
    QString name;
    quint8 maxPerDay = 0;
    bool consecutive = false;
    qint64 maxBunks = 0;
};
// An activity-location with its location's area and whether it takes several events at once (null: no location).
struct ActLocRow {
    qint64 locID = 0;
    QString name;
    qint64 areaID = 0;
    std::optional<bool> multipleEvents;
};
struct ETypeRow {
    QString name;
    bool noStaffRequired = false;
};
struct RangeEvent {
    qint64 id = 0, day = 0, week = 0, weekDay = 0, periodID = 0, actID = 0, actLocID = 0, etypeID = 0;
    quint8 gender = 0;
    bool hidden = false;
    QString custom;
    qint64 bunks = 0;  // its bunk tickets, of every bunk
};
// A location slot: the location, week, day and period events share.
struct Slot {
    qint64 locID, week, day, periodID;
    bool operator==(const Slot&) const = default;
};
size_t qHash(const Slot& s, size_t seed = 0) {
    return qHashMulti(seed, s.locID, s.week, s.day, s.periodID);
}
// What names an event: its own text, else its activity, type and activity-location.
struct Named {
    qint64 actID, etypeID, actLocID;
    QString custom;
    bool operator==(const Named&) const = default;
};
size_t qHash(const Named& n, size_t seed = 0) {
    return qHashMulti(seed, n.actID, n.etypeID, n.actLocID, n.custom);
}

struct SeasonRows {
    QHash<qint64, ActRow> acts;
    QHash<qint64, ActLocRow> actLocs;
    QHash<qint64, ETypeRow> etypes;
    QHash<qint64, QString> periods;
    QList<RangeEvent> events;  // every event of the range, hidden ones too
    // Each listed bunk's events of the range (their places in events), a ticket each, by event.
    QHash<qint64, QList<qsizetype>> tickets;
    QHash<Slot, int> slotEvents;  // the events needing staff in each slot without room for several
    // The events' times, each made once: a season has a few hundred.
    mutable QHash<QPair<qint64, qint64>, QString> times;
    // What an event is called, by its own text, activity, type and activity-location: made once for the many
    // events of each.
    mutable QHash<Named, QString> whats;

    bool Read(const QHash<qint64, QualityGrid>& bunks, qint64 dayBegin, qint64 dayEnd);

    // The slot of an event that is not hidden and has a location; false otherwise.
    bool SlotOf(const RangeEvent& e, Slot& slot) const {
        const auto actLoc = actLocs.constFind(e.actLocID);
        if (e.hidden || actLoc == actLocs.cend()) return false;
        slot = {actLoc->locID, e.week, e.weekDay, e.periodID};
        return true;
    }
    // The line of a finding: head, GetEventDesc's text of the event at detail 1 with its time, and a line end.
    void AppendLine(QString& info, const QString& head, const RangeEvent& e) const {
        auto time = times.constFind({e.day, e.periodID});
        if (time == times.cend())
            time = times.insert({e.day, e.periodID}, DayPeriodInfo(e.day, 0, periods.value(e.periodID)));
        const Named key{e.actID, e.etypeID, e.actLocID, e.custom};
        auto what = whats.constFind(key);
        if (what == whats.cend()) {
            const auto act = acts.constFind(e.actID);
            const auto etype = etypes.constFind(e.etypeID);
            const auto actLoc = actLocs.constFind(e.actLocID);
            what = whats.insert(key, DescribeEvent(e.custom, act != acts.cend() ? act->name : QString(),
                                                   etype != etypes.cend() ? etype->name : QString(),
                                                   actLoc != actLocs.cend() ? actLoc->name : QString(), std::nullopt));
        }
        info += head;
        info += *what;
        info += QLatin1Char(' ');
        info += *time;
        info += QLatin1Char('\n');
    }
};

// Runs the program's own statement and hands every row to take; false when it failed (the user has been told).
bool ReadAll(const QString& sql, const QVariantList& values, const std::function<void(const Data::RowSet&)>& take,
             const std::function<void(int)>& sized = {}) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    if (sized) sized(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) take(rs);
    return true;
}

bool SeasonRows::Read(const QHash<qint64, QualityGrid>& bunks, qint64 dayBegin, qint64 dayEnd) {
    const bool small =
        ReadAll(QStringLiteral("SELECT ActID, `Name`, MaxPerDayBunk, ConsecutiveBunk, MaxBunks FROM act"), {},
                [&](const Data::RowSet& r) {
                    acts.insert(r.IntegerValue(0), {r.StringValue(1), quint8(r.IntegerValue(2) & 0xFF),
                                                    r.IntegerValue(3) != 0, r.IntegerValue(4)});
                }) &&
        ReadAll(QStringLiteral("SELECT actloc.ActLocID, actloc.LocID, actloc.`Name`, loc.AreaID, loc.MultipleEvents "
                               "FROM actloc LEFT JOIN loc ON loc.LocID=actloc.LocID"),
                {},
                [&](const Data::RowSet& r) {
                    actLocs.insert(r.IntegerValue(0),
                                   {r.IntegerValue(1), r.StringValue(2), r.IntegerValue(3),
                                    r.Value(4).isNull() ? std::nullopt : std::optional<bool>(r.IntegerValue(4) != 0)});
                }) &&
        ReadAll(QStringLiteral("SELECT ETypeID, `Name`, NoStaffRequired FROM etype"), {},
                [&](const Data::RowSet& r) {
                    etypes.insert(r.IntegerValue(0), {r.StringValue(1), r.IntegerValue(2) != 0});
                }) &&
        ReadAll(QStringLiteral("SELECT PeriodID, `Name` FROM period"), {},
                [&](const Data::RowSet& r) { periods.insert(r.IntegerValue(0), r.StringValue(1)); });
    if (!small) return false;
    QHash<qint64, qsizetype> place;
    if (!ReadAll(
            QStringLiteral("SELECT EventID, DayOfCamp, Week, Day, PeriodID, ActID, ActLocID, ETypeID, GenderCamper, "
                           "HiddenEvent, Custom FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? ORDER BY EventID"),
            {dayBegin, dayEnd},
            [&](const Data::RowSet& r) {
                RangeEvent& e = events.emplace_back();
                e.id = r.IntegerValue(0);
                e.day = r.IntegerValue(1);
                e.week = r.IntegerValue(2);
                e.weekDay = r.IntegerValue(3);
                e.periodID = r.IntegerValue(4);
                e.actID = r.IntegerValue(5);
                e.actLocID = r.IntegerValue(6);
                e.etypeID = r.IntegerValue(7);
                e.gender = quint8(r.IntegerValue(8) & 0xFF);
                e.hidden = r.IntegerValue(9) != 0;
                e.custom = r.StringValue(10);
                place.insert(e.id, events.size() - 1);
            },
            [&](int rows) {
                events.reserve(rows);
                place.reserve(rows);
            }))
        return false;
    // Every bunk ticket: the events' counts, and the listed bunks' own events.
    if (!ReadAll(QStringLiteral("SELECT BunkID, EventID FROM btkt"), {}, [&](const Data::RowSet& r) {
            const auto at = place.constFind(r.IntegerValue(1));
            if (at == place.cend()) return;
            ++events[*at].bunks;
            const qint64 bunk = r.IntegerValue(0);
            if (bunks.contains(bunk)) tickets[bunk] << *at;
        }))
        return false;
    // The events are in key order, so their places sort as their keys do.
    for (QList<qsizetype>& own : tickets) std::sort(own.begin(), own.end());
    // The slots two events that need staff share, where the location takes only one.
    for (const RangeEvent& e : std::as_const(events)) {
        Slot slot;
        if (!SlotOf(e, slot)) continue;
        const std::optional<bool> several = actLocs.constFind(e.actLocID)->multipleEvents;
        const auto etype = etypes.constFind(e.etypeID);
        if (several.value_or(true) || etype == etypes.cend() || etype->noStaffRequired) continue;
        ++slotEvents[slot];
    }
    return true;
}

}  // namespace

QHash<qint64, BunkQualityResult> BunkQualities(const QList<qint64>& bunkIDs, qint64 dayBegin, qint64 dayEnd) {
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
    QHash<qint64, QualityGrid> grids;
    for (qint64 id : ids)
        if (genders.contains(id)) grids.insert(id, blank);
    SeasonRows season;
    if (!season.Read(grids, dayBegin, dayEnd)) return results;

    // Each bunk's grid filled as the single form fills it: its own layer (the events not hidden), its unit's, then
    // the camp's (read once, the same for all).
    for (auto grid = grids.begin(); grid != grids.end(); ++grid)
        for (qsizetype at : season.tickets.value(grid.key())) {
            const RangeEvent& e = season.events.at(at);
            if (e.hidden) continue;
            PourQualityEvent(*grid, e.day, e.periodID, true, [&](EventQualityRecord& cell) {
                cell.EventID = e.id;
                cell.ActID = e.actID;
                cell.Gender = e.gender;
                if (const auto actLoc = season.actLocs.constFind(e.actLocID); actLoc != season.actLocs.cend()) {
                    cell.LocID = actLoc->locID;
                    cell.AreaID = actLoc->areaID;
                }
                if (const auto act = season.acts.constFind(e.actID); act != season.acts.cend()) {
                    cell.MaxPerDay = act->maxPerDay;
                    cell.Consecutive = act->consecutive;
                }
            });
        }
    const QVariantList range{blank.First, blank.Last};
    if (!Data::DBSelectIn(
            QString(kLayerPart)
                .arg(QStringLiteral("2"), kUnitJoins, QStringLiteral("bunk.BunkID IN (%1)"),
                     QStringLiteral("bunk.BunkID")),
            ids, [&](Data::RowSet& rows) { PourQualityRows(grids, rows, false, &FillCell); }, range) ||
        !PourDefaultStaffLayer(grids, kLayerPart, range, &FillCell))
        return results;

    const QHash<qint64, QString> travel = CheckTravels(RecordCode::Bunk, ids, dayBegin, dayEnd);
    const auto actName = [&](qint64 act) { return season.acts.value(act).name; };
    const QString tooMany = QStringLiteral("Too many ") + Data::Days.BunkWordPlural + QStringLiteral(": ");
    QHash<QPair<qint64, qint64>, QString> places;
    for (qint64 id : std::as_const(ids)) {
        const auto grid = grids.constFind(id);
        if (grid == grids.cend()) continue;
        BunkQualityResult& r = results[id];
        bool empty = false, serious = false;
        JudgeCells(*grid, genders.value(id), r.info, empty, serious, &places);
        // The limits write to QualityInfo, as the single form's do; the text is taken from there.
        QualityInfo.clear();
        if (JudgeDailyLimits(*grid, true, actName)) serious = true;
        r.info += QualityInfo;
        QualityInfo.clear();
        const QString lines = travel.value(id);
        r.info += lines;
        if (!lines.isEmpty()) serious = true;
        const QList<qsizetype> own = season.tickets.value(id);
        // The bunk's events sharing a slot with another that needs staff, then those with more bunks than their
        // activity takes (hidden ones too).
        for (qsizetype at : own) {
            Slot slot;
            if (!season.SlotOf(season.events.at(at), slot) || season.slotEvents.value(slot) < 2) continue;
            season.AppendLine(r.info, kOverloadedLine, season.events.at(at));
            serious = true;
        }
        for (qsizetype at : own) {
            const RangeEvent& e = season.events.at(at);
            const auto act = season.acts.constFind(e.actID);
            if (act == season.acts.cend() || e.bunks <= act->maxBunks) continue;
            season.AppendLine(r.info, tooMany, e);
            serious = true;
        }
        r.quality = serious ? -1 : empty ? 0 : 1;
    }
    return results;
}

}  // namespace Events
