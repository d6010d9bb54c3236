#include "people/StaffScore.h"

#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "people/People.h"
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

qint64 AddScaled(qint64 score, qint64 factor, double weight) {
    const double sum = double(factor) * weight + double(score);
    // A weight set could hold any float; the score stays a number rather than overflowing.
    if (!std::isfinite(sum)) return score;
    constexpr double kLimit = 9.0e18;
    return qint64(std::trunc(std::clamp(sum, -kLimit, kLimit)));
}

qint64 FreePeriodAllowance(const QString& parameter) {
    return Util5::ValInteger(parameter);
}

bool NoFreePeriod(qint64 busyCount, qint64 allowance, qint64 periodCount) {
    return busyCount + allowance >= periodCount;
}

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

void AddPersonalTerms(Candidate& c, const Weights& w, qint64 eventDeptID) {
    c.Score = AddScaled(c.Score, c.Level, w.Skill);
    if (c.Dept1ID == eventDeptID || c.Dept2ID == eventDeptID || c.Dept3ID == eventDeptID) c.Score += w.Dept;
    if (c.Veteran) c.Score += w.Veteran;
    if (c.XCIT) c.Score += w.XCIT;
    c.Score = AddScaled(c.Score, c.Interest, w.Interest);
}

QString ScoreText(qint64 score) {
    const QString digits = QString::number(score < 0 ? -(score + 1) + 1 : score);
    return (score < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(4, QLatin1Char('0'));
}

QString SkillText(qint64 level, qint64 interest) {
    // The interest mark alone: a skill row's permission plays no part here.
    return QString::number(level) + QStringLiteral(" / ") + People::SkillInterest(interest, 0);
}

void SortBestFirst(QVector<Candidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Score > b.Score; });
}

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
    if (found) {
        e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        e.DeptID = rs.IntegerValue(QStringLiteral("DeptID"));
        e.ActID = rs.IntegerValue(QStringLiteral("ActID"));
        e.EventStaffCount = rs.IntegerValue(QStringLiteral("EventStaffCount"));
        e.MinStaff = rs.IntegerValue(QStringLiteral("MinStaff"));
        e.TargetStaff = rs.IntegerValue(QStringLiteral("TargetStaff"));
        e.MaxStaff = rs.IntegerValue(QStringLiteral("MaxStaff"));
        e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
        e.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    }
    rs.Close();
    return true;
}

// Everybody who holds a staff ticket of any level in an event of the day and period is busy.
const QString kNotBusy = QStringLiteral(
    " AND staff.StaffID NOT IN (SELECT stkt.StaffID FROM stkt INNER JOIN event ON stkt.EventID=event.EventID "
    "WHERE event.DayOfCamp=? AND event.PeriodID=?)");

bool ReadCandidates(const EventFacts& e, qint64 capacity, QVector<Candidate>& out, QHash<qint64, qsizetype>& map,
                    qint64 available) {
    RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.StaffID, staff.UnitID, staff.BunkID, staff.Dept1ID, "
                                       "staff.Dept2ID, staff.Dept3ID, staff.Veteran, staff.XCIT, skill.Level, "
                                       "skill.Interest FROM staff INNER JOIN skill ON staff.StaffID=skill.StaffID "
                                       "WHERE staff.Active<>0 AND staff.StaffType<? AND skill.ActID=?") +
                            kNotBusy,
                        {kCamperSide, e.ActID, e.DayOfCamp, e.PeriodID}))
        return false;
    const bool skilled = !rs.AtEnd();
    if (!skilled) {
        rs.Close();
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT staff.StaffID, staff.UnitID, staff.BunkID, staff.Dept1ID, "
                                           "staff.Dept2ID, staff.Dept3ID, staff.Veteran, staff.XCIT, 0 AS Level, 0 AS "
                                           "Interest FROM staff WHERE staff.Active<>0 AND staff.StaffType<?") +
                                kNotBusy,
                            {kCamperSide, e.DayOfCamp, e.PeriodID}))
            return false;
    }
    out.reserve(qsizetype(std::max<qint64>(capacity, 0)));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        Candidate c;
        c.StaffID = rs.IntegerValue(QStringLiteral("StaffID"));
        // A second skill row for the activity would list a person twice: the first row stands.
        if (map.contains(c.StaffID)) continue;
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
        map.insert(c.StaffID, out.size());
        out.append(c);
    }
    rs.Close();
    return true;
}

bool FirstInteger(const QString& sql, const QVariantList& values, const QString& column, qint64& value) {
    RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    value = rs.AtEnd() ? 0 : rs.IntegerValue(column);
    rs.Close();
    return true;
}

}  // namespace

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
    qint64 periodCount = 0;
    if (!FirstInteger(QStringLiteral("SELECT Count(*) AS `PeriodCount` FROM period WHERE `PeriodType`=?"),
                      {kActivityPeriodType}, QStringLiteral("PeriodCount"), periodCount))
        return result;
    const qint64 allowance = FreePeriodAllowance(Data::GetDatabaseParam(QStringLiteral("FreePeriods"), QString()));
    {
        RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT stkt.StaffID, Count(*) AS BusyCount FROM ((stkt INNER JOIN event ON "
                                           "stkt.EventID=event.EventID) INNER JOIN period ON "
                                           "event.PeriodID=period.PeriodID) INNER JOIN act ON event.ActID=act.ActID "
                                           "WHERE event.DayOfCamp=? AND event.HiddenEvent=0 AND period.PeriodType=? "
                                           "AND act.CountAsSched<>0 GROUP BY stkt.StaffID"),
                            {e.DayOfCamp, kActivityPeriodType}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const auto at = map.constFind(rs.IntegerValue(QStringLiteral("StaffID")));
            if (at == map.cend()) continue;
            if (NoFreePeriod(rs.IntegerValue(QStringLiteral("BusyCount")), allowance, periodCount))
                table[*at].Score += w.NoFree;
        }
        rs.Close();
    }

    // The event's bunks.
    {
        RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `BunkID` FROM btkt WHERE `EventID`=?"), {e.EventID}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 bunkID = rs.IntegerValue(QStringLiteral("BunkID"));
            for (Candidate& c : table)
                if (c.BunkID == bunkID) c.Score += w.Bunk;
        }
        rs.Close();
    }

    // The units of the event's bunks, then their neighbours when all share one display order.
    QList<UnitOrder> units;
    {
        RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT DISTINCT unit.UnitID, unit.DisplayOrder FROM (btkt INNER JOIN bunk "
                                           "ON btkt.BunkID=bunk.BunkID) INNER JOIN unit ON bunk.UnitID=unit.UnitID "
                                           "WHERE btkt.EventID=?"),
                            {e.EventID}))
            return result;
        for (; !rs.AtEnd(); rs.MoveNext())
            units.append({rs.IntegerValue(QStringLiteral("UnitID")), rs.IntegerValue(QStringLiteral("DisplayOrder"))});
        rs.Close();
    }
    for (const UnitOrder& u : units)
        for (Candidate& c : table)
            if (c.UnitID == u.UnitID) c.Score += w.Unit;
    const qint64 order = SharedDisplayOrder(units);
    if (order > 0) {
        qint64 higher = 0;
        qint64 lower = 0;
        if (!FirstInteger(QStringLiteral("SELECT `UnitID` FROM unit WHERE `DisplayOrder`>? ORDER BY `DisplayOrder` "
                                         "LIMIT 1"),
                          {order}, QStringLiteral("UnitID"), higher) ||
            !FirstInteger(QStringLiteral("SELECT `UnitID` FROM unit WHERE `DisplayOrder`<? ORDER BY `DisplayOrder` "
                                         "DESC LIMIT 1"),
                          {order}, QStringLiteral("UnitID"), lower))
            return result;
        for (Candidate& c : table)
            if ((higher > 0 && c.UnitID == higher) || (lower > 0 && c.UnitID == lower)) c.Score += w.AdjacentUnit;
    }

    for (Candidate& c : table) AddPersonalTerms(c, w, e.DeptID);
    result.outcome = Result::Scored;
    return result;
}

bool ReadStaffNames(const QVector<qint64>& staffIDs, QHash<qint64, QString>& names) {
    if (staffIDs.isEmpty()) return true;
    QStringList marks;
    QVariantList values;
    for (qint64 id : staffIDs) {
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
