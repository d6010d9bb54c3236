/*
 * Ranks staff for an event by adding up weighted terms such as skill, department, bunk, unit and a
 * day without free periods. The free function Score does this for one event with fresh selects.
 * Run reads the data for many events at once and scores them from memory. Both paths share Need,
 * SharedDisplayOrder and AddTerms, so a change to those shifts both results. A Run needs Read
 * first. Schedule then updates the in-memory counts that later Score calls use, and Write stores
 * the collected tickets at the end.
 */
#include "people/StaffScore.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "people/People.h"
#include "people/StaffBooking.h"
#include "util/Util5.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace StaffScore {

namespace {

// Persons of these kinds are staff; campers start at 10.
constexpr qint64 kCamperSide = 10;
// Periods of this type are the activity periods a day's free periods are counted in.
constexpr qint64 kActivityPeriodType = 1;

}  // namespace

// Reads from the row the caller has already positioned, so the caller must test AtEnd first. Skill
// and Interest are fractional because they multiply a level; the other weights are whole amounts
// added as they are.
Weights ReadWeights(const MySQL::RowSet& rs) {
    Weights w;
    w.Available = rs.IntegerValue(QStringLiteral("Available"));
    w.NoFree = rs.IntegerValue(QStringLiteral("NoFree"));
    w.Bunk = rs.IntegerValue(QStringLiteral("Bunk"));
    w.Unit = rs.IntegerValue(QStringLiteral("Unit"));
    w.AdjacentUnit = rs.IntegerValue(QStringLiteral("AdjacentUnit"));
    w.EGroup = rs.IntegerValue(QStringLiteral("EGroup"));
    w.BusySecondary = rs.IntegerValue(QStringLiteral("BusySecondary"));
    w.Skill = rs.DoubleValue(QStringLiteral("Skill"));
    w.Dept = rs.IntegerValue(QStringLiteral("Dept"));
    w.Veteran = rs.IntegerValue(QStringLiteral("Veteran"));
    w.XCIT = rs.IntegerValue(QStringLiteral("XCIT"));
    w.Interest = rs.DoubleValue(QStringLiteral("Interest"));
    return w;
}

// Serves both the single event select and the one in ReadAll, so both must return their columns
// under these names. EventStaffCount is an alias for GetStaffCount in the SQL, not a stored
// column.
EventFacts EventFactsOf(const MySQL::RowSet& rs) {
    EventFacts e;
    e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
    e.DeptID = rs.IntegerValue(QStringLiteral("DeptID"));
    e.ActID = rs.IntegerValue(QStringLiteral("ActID"));
    e.EventStaffCount = rs.IntegerValue(QStringLiteral("EventStaffCount"));
    e.MinStaff = rs.IntegerValue(QStringLiteral("MinStaff"));
    e.TargetStaff = rs.IntegerValue(QStringLiteral("TargetStaff"));
    e.MaxStaff = rs.IntegerValue(QStringLiteral("MaxStaff"));
    e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    e.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    return e;
}

// The score starts at the given base amount and the terms are added to it later. Run passes 0 here
// because it sets the real base at scoring time.
Candidate CandidateOf(const MySQL::RowSet& rs, qint64 available) {
    Candidate c;
    c.StaffID = rs.IntegerValue(QStringLiteral("StaffID"));
    c.Score = available;
    c.UnitID = rs.IntegerValue(QStringLiteral("UnitID"));
    c.BunkID = rs.IntegerValue(QStringLiteral("BunkID"));
    c.Dept1ID = rs.IntegerValue(QStringLiteral("Dept1ID"));
    c.Dept2ID = rs.IntegerValue(QStringLiteral("Dept2ID"));
    c.Dept3ID = rs.IntegerValue(QStringLiteral("Dept3ID"));
    c.Veteran = rs.BooleanValue(QStringLiteral("Veteran"));
    c.XCIT = rs.BooleanValue(QStringLiteral("XCIT"));
    c.Level = rs.IntegerValue(QStringLiteral("Level"));
    c.Interest = rs.IntegerValue(QStringLiteral("Interest"));
    return c;
}

// Gives the number of people still missing: with a TargetStaff of 4 and 1 already on the event,
// the need is 3. An overstaffed event gives a negative number. An unknown howMany gives 0, which
// the callers treat like a full event because they test for less than 1.
qint64 Need(const EventFacts& event, int howMany) {
    switch (howMany) {
        case Minimum:
            return event.MinStaff - event.EventStaffCount;
        case Target:
            return event.TargetStaff - event.EventStaffCount;
        case Maximum:
            return event.MaxStaff - event.EventStaffCount;
        default:
            return 0;
    }
}

// Adds factor times weight to the score and cuts the result toward zero: score 10, factor 3 and
// weight 2.5 make 17.5, which becomes 17. Fractions are dropped at each call and not carried to
// the next term.
qint64 AddScaled(qint64 score, qint64 factor, double weight) {
    const double sum = double(factor) * weight + double(score);
    // A weight set could hold any float; the score stays a number rather than overflowing.
    if (!std::isfinite(sum)) return score;
    // The limit lies just under the largest qint64, about 9.22e18, so the cast back from double
    // stays within range.
    constexpr double kLimit = 9.0e18;
    return qint64(std::trunc(std::clamp(sum, -kLimit, kLimit)));
}

qint64 FreePeriodAllowance(const QString& parameter) {
    return Util5::ValInteger(parameter);
}

// True when the day's counted tickets plus the allowance fill the activity periods. With 5 periods
// and an allowance of 1, a person with 4 tickets has no free period left, while one with 3 still
// has.
bool NoFreePeriod(qint64 busyCount, qint64 allowance, qint64 periodCount) {
    return busyCount + allowance >= periodCount;
}

// Gives the one display order that the units share, or -1 once two differ: 3 and 3 give 3, while 3
// and 4 give -1. An empty list gives 0. The -1 sticks, so a later unit cannot bring back a shared
// order. Callers look for neighbours only when the answer is above 0.
qint64 SharedDisplayOrder(const QList<UnitOrder>& units) {
    qint64 order = 0;
    for (const UnitOrder& u : units) {
        if (order == 0)
            order = u.DisplayOrder;
        else if (order != -1 && u.DisplayOrder != order)
            order = -1;
    }
    return order;
}

// Skill and interest go through AddScaled, which cuts toward zero on the running total, so the
// order of the terms can change the result. A term of -0.5 takes 10 down to 9 but leaves 0 at 0.
void AddPersonalTerms(Candidate& c, const Weights& w, qint64 eventDeptID) {
    c.Score = AddScaled(c.Score, c.Level, w.Skill);
    // The department weight is added once, even when more than one of the person's three
    // departments matches.
    if (c.Dept1ID == eventDeptID || c.Dept2ID == eventDeptID || c.Dept3ID == eventDeptID) c.Score += w.Dept;
    if (c.Veteran) c.Score += w.Veteran;
    if (c.XCIT) c.Score += w.XCIT;
    c.Score = AddScaled(c.Score, c.Interest, w.Interest);
}

// Adds the terms to candidates whose Score already holds the base amount, so running it twice on
// one list would count the terms twice. With a base of 100 and a Bunk weight of 20, a person whose
// bunk has two tickets for the event reaches 140 before the other terms.
void AddTerms(QVector<Candidate>& candidates, const Weights& w, qint64 eventDeptID, const Surroundings& s) {
    for (Candidate& c : candidates) {
        // A person without a counted ticket that day has no entry here and never gets the NoFree
        // term, even if the allowance alone would reach the period count.
        const auto busy = s.busyCounts.constFind(c.StaffID);
        if (busy != s.busyCounts.cend() && NoFreePeriod(*busy, s.allowance, s.periodCount)) c.Score += w.NoFree;
    }
    // Each bunk ticket counts, so a bunk ticketed twice counts twice.
    for (qint64 bunkID : s.bunks)
        for (Candidate& c : candidates)
            if (c.BunkID == bunkID) c.Score += w.Bunk;
    // Unlike the bunks, the units arrive without repeats from both callers, so two bunks of one
    // unit still add the Unit weight once.
    for (const UnitOrder& u : s.units)
        for (Candidate& c : candidates)
            if (c.UnitID == u.UnitID) c.Score += w.Unit;
    // A neighbour of 0 means there is none. The tests above 0 keep a person whose UnitID is 0 from
    // matching that missing neighbour.
    for (Candidate& c : candidates)
        if ((s.higherUnit > 0 && c.UnitID == s.higherUnit) || (s.lowerUnit > 0 && c.UnitID == s.lowerUnit))
            c.Score += w.AdjacentUnit;
    // The personal terms come last, so their cutting of fractions works on the total that already
    // holds the surroundings' whole-number terms.
    for (Candidate& c : candidates) AddPersonalTerms(c, w, eventDeptID);
}

// Pads the digits to four and puts the sign in front of the padding: 37 becomes 0037 and -37
// becomes -0037. Longer numbers are not shortened.
QString ScoreText(qint64 score) {
    const QString digits = QString::number(score < 0 ? -(score + 1) + 1 : score);
    return (score < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(4, QLatin1Char('0'));
}

QString SkillText(qint64 level, qint64 interest) {
    // The interest mark alone: a skill row's permission plays no part here.
    return QString::number(level) + QStringLiteral(" / ") + People::SkillInterest(interest, 0);
}

// The sort is stable, so people with equal scores keep the order in which they were read: by skill
// row, or by StaffID when the whole staff was listed. Both Score functions leave their list
// unsorted.
void SortBestFirst(QVector<Candidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Score > b.Score; });
}

// Outcomes without a message, Scored among them, give an empty text.
QString OutcomeText(Result::Outcome outcome) {
    switch (outcome) {
        case Result::NoWeightSet:
            return QStringLiteral("No parameters selected.");
        case Result::NoEvent:
            return QStringLiteral("No event selected.");
        case Result::NoNeed:
            return QStringLiteral("No staff needed for this event.");
        case Result::NoStaff:
            return QStringLiteral("No staff available.");
        default:
            return QString();
    }
}

namespace {

using Data::RowSet;

// The return value tells only whether the select worked; found tells whether there was a row. The
// inner joins mean that an event whose activity or department row is missing also counts as not
// found, and e is then left untouched.
bool ReadEvent(qint64 eventID, EventFacts& e, bool& found) {
    RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, act.DeptID, event.ActID, GetStaffCount(event.EventID) AS "
                                       "EventStaffCount, event.MinStaff, event.TargetStaff, event.MaxStaff, "
                                       "event.DayOfCamp, event.PeriodID FROM (event INNER JOIN act ON "
                                       "event.ActID=act.ActID) INNER JOIN dept ON act.DeptID=dept.DeptID WHERE "
                                       "event.EventID=?"),
                        {eventID}))
        return false;
    found = !rs.AtEnd();
    if (found) e = EventFactsOf(rs);
    rs.Close();
    return true;
}

// The person's columns of a candidate row.
const QString kPersonColumns = QStringLiteral(
    "staff.StaffID, staff.UnitID, staff.BunkID, staff.Dept1ID, staff.Dept2ID, staff.Dept3ID, staff.Veteran, "
    "staff.XCIT");

// Everybody who holds a staff ticket of any level in an event of the day and period is busy.
const QString kNotBusy = QStringLiteral(
    " AND staff.StaffID NOT IN (SELECT stkt.StaffID FROM stkt INNER JOIN event ON stkt.EventID=event.EventID "
    "WHERE event.DayOfCamp=? AND event.PeriodID=?)");

// Lists the free, active staff who have a skill row for the event's activity. If there are none,
// it lists all free, active staff with level and interest 0. The map takes a StaffID to its index
// in out and serves to spot repeats. The bound values must follow the order of the question marks,
// with those of kNotBusy last.
bool ReadCandidates(const EventFacts& e, qint64 capacity, QVector<Candidate>& out, QHash<qint64, qsizetype>& map,
                    qint64 available) {
    RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ") + kPersonColumns +
                            QStringLiteral(", skill.Level, skill.Interest FROM staff INNER JOIN skill ON "
                                           "staff.StaffID=skill.StaffID WHERE staff.Active<>0 AND staff.StaffType<? "
                                           "AND skill.ActID=?") +
                            kNotBusy + QStringLiteral(" ORDER BY skill.SkillID"),
                        {kCamperSide, e.ActID, e.DayOfCamp, e.PeriodID}))
        return false;
    // Busy people are already filtered out by the select, so the fallback also runs when skilled
    // staff exist but are all booked in that period.
    const bool skilled = !rs.AtEnd();
    if (!skilled) {
        rs.Close();
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT ") + kPersonColumns +
                                QStringLiteral(", 0 AS Level, 0 AS Interest FROM staff WHERE staff.Active<>0 AND "
                                               "staff.StaffType<?") +
                                kNotBusy + QStringLiteral(" ORDER BY staff.StaffID"),
                            {kCamperSide, e.DayOfCamp, e.PeriodID}))
            return false;
    }
    // The capacity only saves reallocations; a wrong number would not change the list.
    out.reserve(qsizetype(std::max<qint64>(capacity, 0)));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const Candidate c = CandidateOf(rs, available);
        // A second skill row for the activity would list a person twice: the first row stands.
        if (map.contains(c.StaffID)) continue;
        map.insert(c.StaffID, out.size());
        out.append(c);
    }
    rs.Close();
    return true;
}

// Returns false only when the select fails. An empty result is a success with value 0, which the
// neighbour lookups rely on to mean that there is no such unit.
bool FirstInteger(const QString& sql, const QVariantList& values, const QString& column, qint64& value) {
    RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    value = rs.AtEnd() ? 0 : rs.IntegerValue(column);
    rs.Close();
    return true;
}

}  // namespace

// The checks run in a fixed order: weight set, event, need, then staff, and the first that fails
// names the outcome. When a select fails, the function returns without setting an outcome, so the
// caller sees the one Result was built with.
Result Score(qint64 eventID, qint64 paramID, int howMany) {
    Result result;
    RowSet param;
    if (!Data::DBSelect(param, QStringLiteral("SELECT * FROM param WHERE `ParamID`=?"), {paramID})) return result;
    if (param.AtEnd()) {
        result.outcome = Result::NoWeightSet;
        return result;
    }
    const Weights w = ReadWeights(param);
    param.Close();

    qint64 capacity = 0;
    if (!FirstInteger(QStringLiteral("SELECT Count(*) AS `StaffCount` FROM staff WHERE `Active`<>0 AND `StaffType`<?"),
                      {kCamperSide}, QStringLiteral("StaffCount"), capacity))
        return result;

    EventFacts e;
    bool found = false;
    if (!ReadEvent(eventID, e, found)) return result;
    if (!found) {
        result.outcome = Result::NoEvent;
        return result;
    }
    // The need is stored before the test, so a NoNeed result still carries it, for instance -1 for
    // an event with one person too many.
    result.need = Need(e, howMany);
    if (result.need < 1) {
        result.outcome = Result::NoNeed;
        return result;
    }

    QVector<Candidate>& table = result.candidates;
    QHash<qint64, qsizetype> map;
    if (!ReadCandidates(e, capacity, table, map, w.Available)) return result;
    if (table.isEmpty()) {
        result.outcome = Result::NoStaff;
        return result;
    }

    // No free period left that day.
    Surroundings around;
    if (!FirstInteger(QStringLiteral("SELECT Count(*) AS `PeriodCount` FROM period WHERE `PeriodType`=?"),
                      {kActivityPeriodType}, QStringLiteral("PeriodCount"), around.periodCount))
        return result;
    around.allowance = FreePeriodAllowance(Data::GetDatabaseParam(QStringLiteral("FreePeriods"), QString()));
    {
        RowSet rs;
        // Counts a person's tickets over the whole day, not just this period. Hidden events, other
        // period types and activities not marked CountAsSched are left out. Two tickets in the
        // same period count as two.
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT stkt.StaffID, Count(*) AS BusyCount FROM ((stkt INNER JOIN event ON "
                                           "stkt.EventID=event.EventID) INNER JOIN period ON "
                                           "event.PeriodID=period.PeriodID) INNER JOIN act ON event.ActID=act.ActID "
                                           "WHERE event.DayOfCamp=? AND event.HiddenEvent=0 AND period.PeriodType=? "
                                           "AND act.CountAsSched<>0 GROUP BY stkt.StaffID"),
                            {e.DayOfCamp, kActivityPeriodType}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext())
            around.busyCounts.insert(rs.IntegerValue(QStringLiteral("StaffID")),
                                     rs.IntegerValue(QStringLiteral("BusyCount")));
        rs.Close();
    }

    // The event's bunks.
    {
        RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `BunkID` FROM btkt WHERE `EventID`=?"), {e.EventID}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext()) around.bunks << rs.IntegerValue(QStringLiteral("BunkID"));
        rs.Close();
    }

    // The units of the event's bunks, then their neighbours when all share one display order.
    {
        RowSet rs;
        // DISTINCT keeps a unit from appearing twice when several of its bunks are ticketed. Bunks
        // without a unit drop out here but still count in the bunk list above.
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT DISTINCT unit.UnitID, unit.DisplayOrder FROM (btkt INNER JOIN bunk "
                                           "ON btkt.BunkID=bunk.BunkID) INNER JOIN unit ON bunk.UnitID=unit.UnitID "
                                           "WHERE btkt.EventID=?"),
                            {e.EventID}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext())
            around.units.append(
                {rs.IntegerValue(QStringLiteral("UnitID")), rs.IntegerValue(QStringLiteral("DisplayOrder"))});
        rs.Close();
    }
    const qint64 order = SharedDisplayOrder(around.units);
    // Leaves out both 0, when the event has no units, and -1, when its units differ in display
    // order. In those cases the neighbours stay unset and no one gets the AdjacentUnit weight on
    // their account.
    if (order > 0) {
        if (!FirstInteger(QStringLiteral("SELECT `UnitID` FROM unit WHERE `DisplayOrder`>? ORDER BY `DisplayOrder` "
                                         "LIMIT 1"),
                          {order}, QStringLiteral("UnitID"), around.higherUnit) ||
            !FirstInteger(QStringLiteral("SELECT `UnitID` FROM unit WHERE `DisplayOrder`<? ORDER BY `DisplayOrder` "
                                         "DESC LIMIT 1"),
                          {order}, QStringLiteral("UnitID"), around.lowerUnit))
            return result;
    }

    AddTerms(table, w, e.DeptID, around);
    result.outcome = Result::Scored;
    return result;
}

// ---- The automatic run ----

namespace {

// The units next above and below a shared display order in a list sorted by display order, as the single form's
// two selects give them.
void Neighbours(const QList<UnitOrder>& sorted, qint64 order, qint64& higher, qint64& lower) {
    higher = 0;
    lower = 0;
    for (const UnitOrder& u : sorted) {
        if (u.DisplayOrder < order) lower = u.UnitID;
        if (u.DisplayOrder > order) {
            higher = u.UnitID;
            break;
        }
    }
}

// A QSet has no fixed order, so sorting gives the selects the same list of values each time.
QList<qint64> Keys(const QSet<qint64>& set) {
    QList<qint64> keys(set.cbegin(), set.cend());
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// Must come before the other methods, and once per Run, because ReadAll appends to its lists
// without emptying them. On failure the events are dropped, so a half-read run cannot be used.
bool Run::Read(const QList<qint64>& eventIDs, qint64 paramID) {
    paramID_ = paramID;
    given_ = QSet<qint64>(eventIDs.cbegin(), eventIDs.cend());
    failed_ = !ReadAll(eventIDs);
    if (failed_) events_.clear();
    return !failed_;
}

// The events are read early because the activities and days gathered from them limit the later
// selects. It returns false as soon as one select fails and leaves the cleaning up to Read.
bool Run::ReadAll(const QList<qint64>& eventIDs) {
    {
        RowSet param;
        if (!Data::DBSelect(param, QStringLiteral("SELECT * FROM param WHERE `ParamID`=?"), {paramID_})) return false;
        // A missing weight set is not a read failure. It is remembered here, and Score reports it
        // as NoWeightSet.
        weightSet_ = !param.AtEnd();
        if (weightSet_) weights_ = ReadWeights(param);
    }
    if (!FirstInteger(QStringLiteral("SELECT Count(*) AS `PeriodCount` FROM period WHERE `PeriodType`=?"),
                      {kActivityPeriodType}, QStringLiteral("PeriodCount"), periodCount_))
        return false;
    allowance_ = FreePeriodAllowance(Data::GetDatabaseParam(QStringLiteral("FreePeriods"), QString()));

    // The events with their activity, department and period.
    QSet<qint64> acts, days;
    // The left joins keep events whose activity, department or period is missing, so that
    // descriptions still work for them. The flags set below then tell what each event can be used
    // for.
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT event.EventID, act.DeptID, event.ActID, GetStaffCount(event.EventID) AS "
                           "EventStaffCount, event.MinStaff, event.TargetStaff, event.MaxStaff, event.DayOfCamp, "
                           "event.PeriodID, event.HiddenEvent, act.ActID AS ActRow, act.MinStaff AS ActMinStaff, "
                           "act.CountAsSched, dept.DeptID AS DeptRow, period.PeriodType FROM ((event LEFT JOIN act ON "
                           "event.ActID=act.ActID) LEFT JOIN dept ON act.DeptID=dept.DeptID) LEFT JOIN period ON "
                           "event.PeriodID=period.PeriodID WHERE event.EventID IN (%1)"),
            eventIDs, [&](RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    Event e;
                    e.facts = EventFactsOf(rs);
                    // Staff numbers need only the activity row, while scoring also needs the
                    // department row, as the inner joins of ReadEvent demand. An event can
                    // therefore give Numbers and still be NoEvent to Score.
                    e.numbers = rs.IntegerValue(QStringLiteral("ActRow")) != 0;
                    e.scored = e.numbers && rs.IntegerValue(QStringLiteral("DeptRow")) != 0;
                    // Repeats the conditions of the BusyCount select. The two must stay alike, or
                    // Schedule would raise the day's counts for tickets that a fresh read would
                    // not count.
                    e.counted = e.numbers && rs.IntegerValue(QStringLiteral("HiddenEvent")) == 0 &&
                                rs.IntegerValue(QStringLiteral("PeriodType")) == kActivityPeriodType &&
                                rs.IntegerValue(QStringLiteral("CountAsSched")) != 0;
                    e.staffNumbers = {e.facts.MinStaff, e.facts.TargetStaff, e.facts.MaxStaff,
                                      rs.IntegerValue(QStringLiteral("ActMinStaff"))};
                    acts.insert(e.facts.ActID);
                    days.insert(e.facts.DayOfCamp);
                    events_.insert(e.facts.EventID, e);
                }
            }))
        return false;
    // Finding none of the events is a success; Score then answers NoEvent for them.
    if (events_.isEmpty()) return true;

    const QHash<qint64, QString> descriptions = Events::GetEventDescs(eventIDs, 3, true, true);
    if (descriptions.isEmpty()) return false;
    const QHash<qint64, QString> logDescriptions = Events::GetEventDescs(eventIDs, true);
    for (auto e = events_.begin(); e != events_.end(); ++e) {
        e->description = descriptions.value(e.key());
        e->logDescription = logDescriptions.value(e.key());
    }

    // Candidates: the skilled of the events' activities in skill-row order, and every active staff member.
    if (!Data::DBSelectIn(QStringLiteral("SELECT skill.ActID, ") + kPersonColumns +
                              QStringLiteral(", skill.Level, skill.Interest FROM staff INNER JOIN skill ON "
                                             "staff.StaffID=skill.StaffID WHERE staff.Active<>0 AND staff.StaffType<? "
                                             "AND skill.ActID IN (%1) ORDER BY skill.SkillID"),
                          Keys(acts),
                          [&](RowSet& rs) {
                              // Appending keeps the SkillID order within each activity. Score
                              // relies on it when it lets a person's first skill row stand.
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  skilled_[rs.IntegerValue(QStringLiteral("ActID"))] << CandidateOf(rs, 0);
                          },
                          {kCamperSide}))
        return false;
    {
        RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT ") + kPersonColumns +
                                QStringLiteral(", 0 AS Level, 0 AS Interest, staff.StaffType, staff.StartDate, "
                                               "staff.EndDate, staff.Firstname, staff.Lastname, staff.UseNickname, "
                                               "staff.Nickname FROM staff WHERE staff.Active<>0 AND "
                                               "staff.StaffType<? ORDER BY staff.StaffID"),
                            {kCamperSide}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            // Busy people stay in these lists, unlike in ReadCandidates, because who is busy
            // changes during the run. Score filters them out each time.
            staff_ << CandidateOf(rs, 0);
            persons_.insert(
                staff_.last().StaffID,
                {rs.IntegerValue(QStringLiteral("StaffType")), rs.DateTimeValue(QStringLiteral("StartDate")),
                 rs.DateTimeValue(QStringLiteral("EndDate")), People::PersonDisplayName(rs)});
        }
    }

    // Who is busy in each period of the events' days, and how many counted tickets each holds that day.
    const QList<qint64> dayList = Keys(days);
    // Busy here means holding any ticket in that day and period, hidden events and uncounted
    // activities included. The counts read next are narrower and serve the free-period term only.
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT DISTINCT event.DayOfCamp, event.PeriodID, stkt.StaffID FROM stkt "
                           "INNER JOIN event ON stkt.EventID=event.EventID WHERE event.DayOfCamp IN (%1)"),
            dayList, [&](RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    busy_[{rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))}]
                        .insert(rs.IntegerValue(QStringLiteral("StaffID")));
            }))
        return false;
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT event.DayOfCamp, stkt.StaffID, Count(*) AS BusyCount FROM ((stkt INNER JOIN event "
                           "ON stkt.EventID=event.EventID) INNER JOIN period ON event.PeriodID=period.PeriodID) INNER "
                           "JOIN act ON event.ActID=act.ActID WHERE event.HiddenEvent=0 AND period.PeriodType=? AND "
                           "act.CountAsSched<>0 AND event.DayOfCamp IN (%1) GROUP BY event.DayOfCamp, stkt.StaffID"),
            dayList,
            [&](RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    busyCounts_[rs.IntegerValue(QStringLiteral("DayOfCamp"))].insert(
                        rs.IntegerValue(QStringLiteral("StaffID")), rs.IntegerValue(QStringLiteral("BusyCount")));
            },
            {kActivityPeriodType}))
        return false;

    // The events' own staff, their bunk tickets with the bunks' units, and every unit by display order.
    const QList<qint64> eventKeys = events_.keys();
    if (!Data::DBSelectIn(QStringLiteral("SELECT EventID, StaffID FROM stkt WHERE EventID IN (%1)"), eventKeys,
                          [&](RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  events_[rs.IntegerValue(QStringLiteral("EventID"))].holders.insert(
                                      rs.IntegerValue(QStringLiteral("StaffID")));
                          }))
        return false;
    // The left joins keep a ticket whose bunk has no unit: its bunk still earns the Bunk weight,
    // and the null test below skips only the unit.
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT btkt.EventID, btkt.BunkID, unit.UnitID, unit.DisplayOrder FROM (btkt LEFT JOIN bunk "
                           "ON btkt.BunkID=bunk.BunkID) LEFT JOIN unit ON bunk.UnitID=unit.UnitID WHERE btkt.EventID "
                           "IN (%1) ORDER BY btkt.BtktID"),
            eventKeys, [&](RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    Event& e = events_[rs.IntegerValue(QStringLiteral("EventID"))];
                    e.bunks << rs.IntegerValue(QStringLiteral("BunkID"));
                    if (rs.IsNull(QStringLiteral("UnitID"))) continue;
                    const UnitOrder u{rs.IntegerValue(QStringLiteral("UnitID")),
                                      rs.IntegerValue(QStringLiteral("DisplayOrder"))};
                    // Does the work of DISTINCT in the single event's select, since here the rows
                    // come one per bunk ticket.
                    const bool seen = std::any_of(e.units.cbegin(), e.units.cend(), [&](const UnitOrder& o) {
                        return o.UnitID == u.UnitID && o.DisplayOrder == u.DisplayOrder;
                    });
                    if (!seen) e.units << u;
                }
            }))
        return false;
    RowSet units;
    // Neighbours depends on this sort by display order. The UnitID settles the order of units that
    // share one.
    if (!Data::DBSelect(units, QStringLiteral("SELECT UnitID, DisplayOrder FROM unit ORDER BY DisplayOrder, UnitID")))
        return false;
    for (; !units.AtEnd(); units.MoveNext())
        allUnits_.append(
            {units.IntegerValue(QStringLiteral("UnitID")), units.IntegerValue(QStringLiteral("DisplayOrder"))});
    return true;
}

QString Run::Description(qint64 eventID) const {
    return events_.value(eventID).description;
}

// Returns false and leaves out untouched for an unknown event or one without its activity row.
bool Run::Numbers(qint64 eventID, StaffNumbers& out) const {
    const auto e = events_.constFind(eventID);
    if (e == events_.cend() || !e->numbers) return false;
    out = e->staffNumbers;
    return true;
}

// Gives the answer of the free Score without touching the database, and counts what Schedule has
// added since Read. Calling it again after Schedule can therefore give a smaller need and fewer
// candidates.
Result Run::Score(qint64 eventID, int howMany) const {
    Result result;
    if (failed_) return result;
    if (!weightSet_) {
        result.outcome = Result::NoWeightSet;
        return result;
    }
    const auto at = events_.constFind(eventID);
    if (at == events_.cend() || !at->scored) {
        result.outcome = Result::NoEvent;
        return result;
    }
    const Event& e = *at;
    result.need = Need(e.facts, howMany);
    if (result.need < 1) {
        result.outcome = Result::NoNeed;
        return result;
    }

    const QSet<qint64> busy = busy_.value({e.facts.DayOfCamp, e.facts.PeriodID});
    QSet<qint64> listed;
    // Skips people busy in the event's period and people already listed, so a second skill row for
    // the same activity adds no one twice. The base score is set here because the pools were read
    // with 0.
    const auto take = [&](const QVector<Candidate>& pool) {
        for (const Candidate& c : pool) {
            if (busy.contains(c.StaffID) || listed.contains(c.StaffID)) continue;
            listed.insert(c.StaffID);
            result.candidates << c;
            result.candidates.last().Score = weights_.Available;
        }
    };
    take(skilled_.value(e.facts.ActID));
    // Everyone active is considered only when no skilled person is free. If an activity has three
    // skilled people and all three are booked in this period, the whole free staff is listed with
    // level 0.
    if (result.candidates.isEmpty()) take(staff_);
    if (result.candidates.isEmpty()) {
        result.outcome = Result::NoStaff;
        return result;
    }

    Surroundings around;
    around.periodCount = periodCount_;
    around.allowance = allowance_;
    around.busyCounts = busyCounts_.value(e.facts.DayOfCamp);
    around.bunks = e.bunks;
    around.units = e.units;
    const qint64 order = SharedDisplayOrder(e.units);
    if (order > 0) Neighbours(allUnits_, order, around.higherUnit, around.lowerUnit);
    AddTerms(result.candidates, weights_, e.facts.DeptID, around);
    result.outcome = Result::Scored;
    return result;
}

// Books people in memory only; the tickets wait in a list until Write. Someone who already holds a
// ticket for the event is passed over, so a repeated ID adds nothing. An event that was not read
// is ignored.
void Run::Schedule(qint64 eventID, const QList<qint64>& staffIDs) {
    const auto at = events_.find(eventID);
    if (at == events_.end()) return;
    Event& e = *at;
    const QDate day = Data::CampDate(0, e.facts.DayOfCamp).date();
    for (qint64 staffID : staffIDs) {
        if (e.holders.contains(staffID)) continue;
        const auto p = persons_.constFind(staffID);
        const bool qualified = p != persons_.cend() && Events::StaffQualifiedOn(p->staffType, p->start, p->end, day);
        // An unknown person skips the qualification check, so the shared QualityInfo would still
        // hold the text of an earlier one. Clearing it keeps that text out of the question below.
        if (p == persons_.cend()) Events::QualityInfo.clear();
        if (!qualified) {
            const QString message = e.logDescription + QStringLiteral("   ") + persons_.value(staffID).name +
                                    QStringLiteral(": ") + Events::QualityInfo;
            // Any answer other than the first button skips this person and goes on with the next.
            if (Util5::MessageBox(Util5::Icon::Question, message, QStringLiteral("Do you want to schedule anyway?"),
                                  Util5::ButtonSet::ScheduleSkip) != Util5::Button::First)
                continue;
        }
        // From here on the person counts as the ticket would make them count.
        e.holders.insert(staffID);
        // The person is now busy for other events in the same day and period, whether or not the
        // event counts toward the day's total.
        busy_[{e.facts.DayOfCamp, e.facts.PeriodID}].insert(staffID);
        // A person without an entry starts at 0. With 5 periods and an allowance of 1, going from
        // 3 to 4 counted tickets makes the NoFree weight apply from the next scoring on.
        if (e.counted) ++busyCounts_[e.facts.DayOfCamp][staffID];
        // Lowers the need that Score works out next: with a minimum of 2 and 1 person present, one
        // more booking brings the need from 1 to 0, and the event then gives NoNeed.
        if (persons_.value(staffID).staffType < kCamperSide) ++e.facts.EventStaffCount;
        tickets_.append({eventID, staffID});
    }
}

// Stores the tickets that Schedule collected. With none waiting it succeeds without opening a
// unit. On failure the list is kept, so the tickets are still there for another call.
bool Run::Write() {
    if (tickets_.isEmpty()) return true;
    constexpr qint64 kPrimaryStaff = 1;
    // The busy periods were read when the run began: a person booked meanwhile into an event's period is left out
    // at the write, as the scoring leaves out a person busy then.
    QList<Events::NewStaffTicket> adding;
    // Built in the order of tickets_, because the loop after the unit matches ids to tickets by
    // index.
    for (const auto& [eventID, staffID] : std::as_const(tickets_))
        adding.append({eventID, staffID, kPrimaryStaff, false});
    Log::Batch log;
    QVector<qint64> ids;
    // Run again whole, from no lines and no tickets, when it met another user's unit.
    if (!Data::RunUnit(QStringLiteral("The staff assignments"), Data::UnitLength::Job, [&] {
            log = {};
            return People::InsertWhereFree(
                adding, log, ids, [this](qint64 id) { return persons_.value(id).name; },
                [this](qint64 id) { return events_.value(id).logDescription; });
        }))
        return false;
    // Runs after the unit has succeeded, so these lines are added once even if the unit had to be
    // repeated. Entry i of ids must belong to ticket i.
    for (int i = 0; i < tickets_.size(); ++i)
        Events::AddStaffTicketLine(log, ids[i], persons_.value(tickets_[i].second).name,
                                   events_.value(tickets_[i].first).logDescription);
    // Cleared once the log lines have been built from it, so a second Write does not add the same
    // tickets again.
    tickets_.clear();
    log.Write();
    return true;
}

// Adds the display names to the map and keeps entries already there for other people. An ID
// without a staff row gets no entry, so callers must expect gaps. Inactive people are found too,
// as the select has no such filter.
bool ReadStaffNames(const QVector<qint64>& staffIDs, QHash<qint64, QString>& names) {
    // An empty list would produce IN () with nothing inside, which MySQL rejects.
    if (staffIDs.isEmpty()) return true;
    QStringList marks;
    QVariantList values;
    for (qint64 id : staffIDs) {
        // One question mark goes in for each value, so the two lists stay equal in length: three
        // IDs give ?,?,? and three bound values.
        marks << QStringLiteral("?");
        values << id;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT StaffID, Firstname, Lastname, UseNickname, Nickname FROM staff WHERE "
                                       "StaffID IN (") +
                            marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        values))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        names.insert(rs.IntegerValue(QStringLiteral("StaffID")), People::PersonDisplayName(rs));
    rs.Close();
    return true;
}

}  // namespace StaffScore
