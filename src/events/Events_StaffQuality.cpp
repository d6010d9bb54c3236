// The staff schedule check: empty periods, stay dates, clashes, gender, free periods, daily limits and travel.
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Batch.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"

#include <QHash>
#include <QPair>
#include <QSet>

namespace Events {

namespace {

// What the check reads of the person.
struct StaffRules {
    // Held after NormalGender, the same mapping applied to a cell's gender before the two are
    // compared.
    quint8 gender;
    bool allowHoles;
    // Either may be missing, and a missing date switches off only its own end of the stay check.
    QDateTime start, end;
};

// The number at the start of the text, fraction dropped; no number switches the rule off.
qint64 FreePeriods() {
    const QString freeText = Data::GetDatabaseParam(QStringLiteral("FreePeriods"), QString()).trimmed();
    // Counts the leading digits only, so "2.5" gives 2 while "-1" and "none" give 0. The test
    // below 128 is needed because isDigit also accepts the digits of other scripts.
    int n = 0;
    while (n < freeText.size() && freeText[n].isDigit() && freeText[n].unicode() < 128) ++n;
    // An empty text or a number too large for qint64 converts to 0, and with 0 the free period
    // finding can't arise, as no count of unscheduled periods is below it.
    return freeText.left(n).toLongLong();
}

// Reads the columns by name from the current row. The single check selects staff.*, but the check
// of many persons lists its columns, so a field added here must be added to that list too.
StaffRules RulesOf(const Data::RowSet& person) {
    return {NormalGender(person.IntegerValue(QStringLiteral("Gender")) & 0xFF),
            person.BooleanValue(QStringLiteral("AllowHoles")), person.DateTimeValue(QStringLiteral("StartDate")),
            person.DateTimeValue(QStringLiteral("EndDate"))};
}

// Serves both the single check and the check of many persons, so a column read here has to be in
// both SELECT texts. The event's place in the grid is not set here.
void FillCell(EventQualityRecord& cell, const MySQL::RowSet& r) {
    cell.EventID = r.IntegerValue(QStringLiteral("EventID"));
    cell.ActID = r.IntegerValue(QStringLiteral("ActID"));
    cell.LocID = r.IntegerValue(QStringLiteral("LocID"));
    cell.AreaID = r.IntegerValue(QStringLiteral("AreaID"));
    cell.Gender = quint8(r.IntegerValue(QStringLiteral("GenderStaff")) & 0xFF);
    cell.MaxPerDay = quint8(r.IntegerValue(QStringLiteral("MaxPerDayStaff")) & 0xFF);
    // An event without an activity finds no act row in the LEFT JOIN, so it is taken as scheduled
    // and never helps to fill the free periods.
    cell.CountAsSched = cell.ActID == 0 || r.BooleanValue(QStringLiteral("CountAsSched"));
}

// The text of a day and period as the findings name it; many persons' findings name the same few, so a check of
// many persons words each once.
using Places = QHash<QPair<qint64, qint64>, QString>;

// The findings of the filled grid: empty periods, stay dates, clashes, gender and free periods, written to info.
void JudgeStaffCells(const QualityGrid& grid, const StaffRules& person, qint64 freePeriods, QString& info, bool& empty,
                     bool& serious, Places& places) {
    const QString eol = QStringLiteral("\n");
    const quint8 gender = person.gender;
    const bool allowHoles = person.allowHoles;
    const QDateTime& start = person.start;
    const QDateTime& end = person.end;
    const bool hasStart = !StayDateMissing(start);
    const bool hasEnd = !StayDateMissing(end);
    const int n = grid.Periods;
    for (qint64 d = grid.First; d <= grid.Last; ++d) {
        // Both counts start again each day, because the free period rule is judged day by day.
        int oneEvent = 0, unscheduled = 0;
        const QDate date = Data::CampDate(0, d).date();
        for (int p = 1; p <= n; ++p) {
            const EventQualityRecord& cell = grid.At(d, p);
            // Worded only when a finding needs it, so a period without findings costs no lookup.
            // The reference points into the hash and is meant to be used at once, before a further
            // insert can move the entries.
            const auto place = [&]() -> const QString& {
                const QPair<qint64, qint64> key{d, grid.PeriodIDs[p]};
                auto known = places.find(key);
                if (known == places.end()) known = places.insert(key, Events::DayPeriodInfo(d, key.second, QString()));
                return *known;
            };
            // An empty period is not counted in oneEvent, so a day with a hole never reaches the
            // free period finding, even where holes are allowed.
            if (cell.EventID == 0) {
                if (!allowHoles) {
                    info += QStringLiteral("No Event ") + place() + eol;
                    empty = true;
                }
                continue;
            }
            // Only the dates are compared, so the day of arrival itself is allowed: with an
            // arrival on the 5th at 14:00, a morning event on the 5th passes and one on the 4th is
            // reported. There is no continue, so the same cell can get further findings.
            if (hasStart && start.date() > date) {
                info += QStringLiteral("Event occurs before staff arrives ") + place() + eol;
                serious = true;
            }
            if (hasEnd && end.date() < date) {
                info += QStringLiteral("Event occurs after staff departs ") + place() + eol;
                serious = true;
            }
            // A negative EventID marks a clash. This comes after the stay dates, so those are
            // still reported, but before the gender rule and the counts, which need a single
            // event. A day with a clash is therefore not judged for free periods.
            if (cell.EventID < 0) {
                info += QStringLiteral("Multiple Events ") + place() + eol;
                serious = true;
                continue;
            }
            const quint8 rule = NormalGender(cell.Gender);
            // A rule of 0 accepts everyone. A person whose own gender is 0 fails both other rules.
            if (rule != 0 && rule != gender) {
                info +=
                    (rule == 1 ? QStringLiteral("Male staff required ") : QStringLiteral("Female staff required ")) +
                    place() + eol;
                serious = true;
            }
            ++oneEvent;
            if (!cell.CountAsSched) ++unscheduled;
        }
        // Judged only when each period holds exactly one event. With 6 periods and 2 free periods
        // asked, a full day with one unscheduled event is reported (1 < 2), and one with two
        // passes.
        if (unscheduled < freePeriods && oneEvent == n) {
            info += QStringLiteral("Not enough unscheduled periods: ") + Data::DayInfo(d) + eol;
            serious = true;
        }
    }
}

// The events of one layer of staff schedules: %1 the layer, %2 the joins, %3 the condition, %4 the owning person.
const QString kLayerPart = QStringLiteral(
    "SELECT %1 AS Layer, %4 AS Owner, event.EventID, event.DayOfCamp, event.PeriodID, event.ActID, "
    "event.GenderStaff, actloc.LocID, loc.AreaID, act.CountAsSched, act.MaxPerDayStaff FROM event %2 "
    "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID "
    "LEFT JOIN loc ON loc.LocID=actloc.LocID "
    "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");

}  // namespace

// Answers -1 for a serious finding or when something can't be read, 0 when empty periods are the
// worst finding, and 1 otherwise. The wording is left in QualityInfo.
qint64 StaffQuality(qint64 staffID, qint64 dayBegin, qint64 dayEnd) {
    QualityGrid grid;
    if (!LoadQualityGrid(grid, dayBegin, dayEnd)) return -1;
    // Must come before the judging, which appends to this text.
    QualityInfo.clear();

    const qint64 freePeriods = FreePeriods();
    Data::RowSet person;
    if (!Data::DBSelect(person, QStringLiteral("SELECT staff.* FROM staff WHERE StaffID=?"), {staffID}) ||
        person.AtEnd())
        return -1;
    const StaffRules rules = RulesOf(person);

    // One statement for the whole range: the person's own events, then the unit's and the camp's default
    // schedules. No join to skill: it adds nothing and would double rows into false clashes.
    const QString part = QStringLiteral(
        "SELECT %1 AS Layer, event.EventID, event.DayOfCamp, event.PeriodID, event.ActID, event.GenderStaff, "
        "actloc.LocID, loc.AreaID, act.CountAsSched, act.MaxPerDayStaff FROM event "
        "INNER JOIN stkt ON stkt.EventID=event.EventID %2 "
        "LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID "
        "LEFT JOIN loc ON loc.LocID=actloc.LocID "
        "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");
    // The arguments go in pairs of join and condition: none and the person's own tickets, then the
    // unit's default schedule reached through the person's unit, then the camp default.
    const QString sql = LayeredSelect(part, QString(), QStringLiteral("stkt.StaffID=?"),
                                      QStringLiteral("INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
                                                     "INNER JOIN staff ON staff.UnitID=unit.UnitID"),
                                      QStringLiteral("staff.StaffID=?"), DefaultStaffMatch);
    Data::RowSet rows;
    if (!Data::DBSelect(rows, sql, LayeredValues(grid, staffID))) return -1;
    FillQualityGrid(grid, rows, &FillCell);

    bool empty = false, serious = false;
    Places places;
    JudgeStaffCells(grid, rules, freePeriods, QualityInfo, empty, serious, places);

    // The limits and the travel check run even when the result is already serious, so that their
    // findings are in the text as well.
    if (JudgeDailyLimits(grid, false)) serious = true;
    if (AppendTravel(RecordCode::Person, staffID, dayBegin, dayEnd)) serious = true;
    return serious ? -1 : empty ? 0 : 1;
}

// Every ID asked for gets an entry, duplicates one between them. All early returns come before the
// judging loop, so after a failed read the entries are still as default-constructed. A person not
// found in staff keeps such an entry too, where the single check answers -1.
QHash<qint64, StaffQualityResult> StaffQualities(const QList<qint64>& staffIDs, qint64 dayBegin, qint64 dayEnd) {
    QHash<qint64, StaffQualityResult> results;
    QList<qint64> ids;
    for (qint64 id : staffIDs)
        if (!results.contains(id)) {
            results.insert(id, {});
            ids << id;
        }
    // Loaded once and copied for each person, so the camp's days and periods are not read again
    // per person.
    QualityGrid blank;
    if (ids.isEmpty() || !LoadQualityGrid(blank, dayBegin, dayEnd)) return results;
    const qint64 freePeriods = FreePeriods();

    QHash<qint64, StaffRules> persons;
    if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID, Gender, AllowHoles, StartDate, EndDate FROM staff WHERE "
                                         "StaffID IN (%1)"),
                          ids, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  persons.insert(rs.IntegerValue(QStringLiteral("StaffID")), RulesOf(rs));
                          }))
        return results;

    // Each person's grid filled as the single form fills it: their own layer, their unit's, then the camp's (read
    // once, the same for all).
    QHash<qint64, QualityGrid> grids;
    // A grid exists only for persons whose rules were read, and the judging loop relies on this
    // when it looks up the rules by ID.
    for (qint64 id : std::as_const(ids))
        if (persons.contains(id)) grids.insert(id, blank);
    const QVariantList range{blank.First, blank.Last};
    for (const QList<qint64>& chunk : Data::Chunks(ids)) {
        const QString in = Data::Placeholders(chunk.size());
        const QVariantList keys = Data::KeyValues(chunk);
        // In the unit's half the owner is the member from staff, not the StaffID on the ticket,
        // which is the unit's default person. One ticket thus yields a row for each member asked
        // for. The sort puts a person's own rows before the unit's.
        const QString sql =
            QString(kLayerPart)
                .arg(QStringLiteral("1"), QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID"),
                     QStringLiteral("stkt.StaffID IN (%1)").arg(in), QStringLiteral("stkt.StaffID")) +
            QStringLiteral("\nUNION ALL\n") +
            QString(kLayerPart)
                .arg(QStringLiteral("2"),
                     QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID INNER JOIN unit ON "
                                    "unit.DefaultStaffID=stkt.StaffID INNER JOIN staff ON staff.UnitID=unit.UnitID"),
                     QStringLiteral("staff.StaffID IN (%1)").arg(in), QStringLiteral("staff.StaffID")) +
            QStringLiteral("\nORDER BY Layer");
        Data::RowSet rows;
        // The values follow the placeholders of both halves: for days 1 to 5 and persons 7 and 9
        // they are 1, 5, 7, 9, 1, 5, 7, 9.
        if (!Data::DBSelect(rows, sql, range + keys + range + keys)) return results;
        PourQualityRows(grids, rows, false, &FillCell);
    }
    // Comes after all chunks, so that each grid already holds its own and its unit's layers when
    // the camp's is added.
    if (!PourDefaultStaffLayer(grids, kLayerPart, range, &FillCell)) return results;

    QHash<qint64, QString> actNames;
    // Read once for all grids, so the daily limits can name activities from this hash.
    if (!QualityGridActNames(grids, actNames)) return results;
    const QHash<qint64, QString> travel = CheckTravels(RecordCode::Person, ids, dayBegin, dayEnd);

    Places places;
    for (qint64 id : std::as_const(ids)) {
        const auto grid = grids.constFind(id);
        if (grid == grids.cend()) continue;
        // The reference stays valid because the entry was inserted at the start and nothing is
        // added to results in this loop.
        StaffQualityResult& r = results[id];
        bool empty = false, serious = false;
        JudgeStaffCells(*grid, persons.value(id), freePeriods, r.info, empty, serious, places);
        // The limits write to QualityInfo, as the single form's do; the text is taken from there.
        QualityInfo.clear();
        if (JudgeDailyLimits(*grid, false, [&](qint64 act) { return actNames.value(act); })) serious = true;
        r.info += QualityInfo;
        // Cleared again so that the last person's limits don't stay behind in the shared text.
        QualityInfo.clear();
        const QString lines = travel.value(id);
        r.info += lines;
        // Any travel text counts as serious, and a person without an entry gives an empty string.
        if (!lines.isEmpty()) serious = true;
        r.quality = serious ? -1 : empty ? 0 : 1;
    }
    return results;
}

}  // namespace Events
