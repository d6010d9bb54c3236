// Travel rules: days on which a schedule visits a forbidden sequence of areas.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "events/Events_Sets.h"

namespace Events {

namespace {

// Both messages travel in the same string as violation lines: CheckTravel returns one of them in
// place of anything it has collected so far, and CheckTravels stores that text under the id
// concerned.
const QString kDbError = QStringLiteral("Database Error in CheckTravel");
const QString kInvalid = QStringLiteral("Invalid call to CheckTravel");

// The area list as the day's sequence would spell it: ",1,2,".
QString AreaSequence(const QList<qint64>& areas) {
    QStringList parts;
    for (qint64 a : areas) parts << QString::number(a);
    return QLatin1Char(',') + parts.join(QLatin1Char(',')) + QLatin1Char(',');
}

// Reads the row set from its current position to the end, so the rows are used up afterwards. Each
// row becomes one line ending in a newline, and no rows give an empty string, which lets callers
// append the result without a check.
QString Lines(Data::RowSet& rs, const QString& prefix) {
    QString out;
    for (; !rs.AtEnd(); rs.MoveNext())
        out += prefix + Data::DayInfo(rs.IntegerValue(QStringLiteral("DayOfCamp"))) + QLatin1Char('\n');
    return out;
}

}  // namespace

// Returns an empty string when no rule is broken, otherwise one line per violation. Rules with a
// period list are tested one at a time first, then the '*' rules are tested together over whole
// days. Both day bounds are inclusive.
QString CheckTravel(qint64 itemType, qint64 id, qint64 dayBegin, qint64 dayEnd) {
    const bool person = itemType == RecordCode::Person || itemType == RecordCode::Camper;
    const bool bunk = itemType == RecordCode::Bunk;
    QString result;

    Data::RowSet rules;
    // Rules with PeriodIDs '*' are left out here because they need the layered day built further
    // down.
    if (!Data::DBSelect(rules, QStringLiteral("SELECT Name, PeriodIDs, AreaIDs FROM travel "
                                              "WHERE Enabled<>0 AND PeriodIDs<>'*'")))
        return kDbError;
    for (; !rules.AtEnd(); rules.MoveNext()) {
        // The type is checked inside the loop, so an unsupported type is reported only once there
        // is a rule to test. With no enabled rules the result is empty for such a type too.
        if (!person && !bunk) return kInvalid;
        // Typed lists reach the statement only as integers; a rule left without periods or areas tests nothing.
        const QList<qint64> periods = NormalIDList(rules.StringValue(QStringLiteral("PeriodIDs")));
        const QList<qint64> areas = NormalIDList(rules.StringValue(QStringLiteral("AreaIDs")));
        if (periods.isEmpty() || areas.isEmpty()) continue;
        QStringList inList;
        for (qint64 p : periods) inList << QString::number(p);
        // This text is spliced into the day query, so its placeholders fall between the day bounds
        // and the sequence. The person form has three of them and the bunk form has one.
        const QString events =
            person ? QStringLiteral(
                         "SELECT EventID FROM ctkt WHERE CamperStaffID=? AND Hidden=0 "
                         "UNION SELECT EventID FROM stkt WHERE StaffID=? "
                         "UNION SELECT btkt.EventID FROM btkt INNER JOIN staff ON staff.BunkID=btkt.BunkID "
                         "WHERE staff.StaffID=? AND staff.StaffType>=10")
                   : QStringLiteral("SELECT EventID FROM btkt WHERE BunkID=?");
        // The order must follow the placeholders in the finished statement: first day, last day,
        // the id once for a bunk or three times for a person, then the sequence.
        QVariantList values{dayBegin, dayEnd, id};
        if (person) values << id << id;
        values << AreaSequence(areas);
        Data::RowSet days;
        // The areas visited in the rule's periods, put in DisplayOrder, must equal the rule's
        // sequence exactly. For areas 1,2 a day of 1 then 2 matches, while 1,3,2 does not. The
        // inner joins drop events that lead to no area, so 1, no area, 2 still reads ",1,2," and
        // matches.
        if (!Data::DBSelect(days,
                            QStringLiteral("SELECT event.DayOfCamp FROM event "
                                           "INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
                                           "INNER JOIN loc ON actloc.LocID=loc.LocID "
                                           "INNER JOIN area ON loc.AreaID=area.AreaID "
                                           "INNER JOIN period ON event.PeriodID=period.PeriodID "
                                           "WHERE event.HiddenEvent=0 AND event.PeriodID IN (%1) "
                                           "AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                           "AND event.EventID IN (%2) "
                                           "GROUP BY event.DayOfCamp "
                                           "HAVING CONCAT(',', GROUP_CONCAT(area.AreaID ORDER BY period.DisplayOrder "
                                           "SEPARATOR ','), ',')=?")
                                .arg(inList.join(QLatin1Char(',')), events),
                            values))
            return kDbError;
        result += Lines(days, QStringLiteral("Travel rule violation: ") + rules.StringValue(QStringLiteral("Name")) +
                                  QLatin1Char(' '));
    }

    Data::RowSet anyRules;
    if (!Data::DBSelect(anyRules, QStringLiteral("SELECT AreaIDs FROM travel WHERE Enabled<>0 AND PeriodIDs='*'")))
        return kDbError;
    // Conditions and patterns grow in step, one placeholder to one pattern, so that all '*' rules
    // can be tested by a single query.
    QStringList conditions;
    QVariantList patterns;
    for (; !anyRules.AtEnd(); anyRules.MoveNext()) {
        const QList<qint64> areas = NormalIDList(anyRules.StringValue(QStringLiteral("AreaIDs")));
        if (areas.isEmpty()) continue;
        conditions << QStringLiteral("Seq LIKE ?");
        patterns << QLatin1Char('%') + AreaSequence(areas) + QLatin1Char('%');
    }
    // Leaving here avoids building the temporary table for nothing, and the last query would have
    // an empty HAVING clause without at least one condition.
    if (conditions.isEmpty()) return result;
    if (!person && !bunk) return kInvalid;

    // One event per day and period, the lowest layer first; the unique index drops the rest.
    if (!Data::DBExecuteAll({QStringLiteral("DROP TEMPORARY TABLE IF EXISTS travelevents"),
                             QStringLiteral("CREATE TEMPORARY TABLE travelevents (EventID INT NOT NULL, "
                                            "DayOfCamp INT NOT NULL, PeriodID INT NOT NULL, "
                                            "UNIQUE INDEX `Time` (DayOfCamp ASC, PeriodID ASC)) ENGINE=MEMORY")}))
        return kDbError;
    // One layer's SELECT: %1 is its rank, %2 its extra joins and %3 its filter. The day bounds
    // come before %3, so a placeholder belongs in the filter; one in the joins would shift the
    // bound values.
    const QString layer = QStringLiteral(
        "SELECT %1 AS Layer, event.EventID, event.DayOfCamp, event.PeriodID FROM event "
        "INNER JOIN period ON event.PeriodID=period.PeriodID %2 "
        "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND %3");
    QStringList parts;
    QVariantList values;
    // Adds a layer's text and its values together, which keeps the values in placeholder order
    // once the parts are joined.
    const auto add = [&](int n, const QString& joins, const QString& where, const QVariantList& extra) {
        parts << layer.arg(QString::number(n), joins, where);
        values << dayBegin << dayEnd << extra;
    };
    // This layer does not depend on the id: the join alone picks the events, so it is added with
    // the filter 1=1 and no extra values.
    const QString defaultStaff = QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID ") + DefaultStaffMatch;
    if (person) {
        // The person's own events rank first. If one of them and a bunk event share day 3 and
        // period 2, the own event takes the slot and the bunk event is dropped.
        add(1, QString(),
            QStringLiteral("event.EventID IN (SELECT EventID FROM ctkt WHERE CamperStaffID=? AND Hidden=0 "
                           "UNION SELECT EventID FROM stkt WHERE StaffID=?)"),
            {id, id});
        add(2,
            QStringLiteral("INNER JOIN btkt ON btkt.EventID=event.EventID "
                           "INNER JOIN staff ON staff.BunkID=btkt.BunkID"),
            QStringLiteral("staff.StaffID=? AND staff.StaffType>=10"), {id});
        // Events of the default staff member of the person's unit fill slots that the first two
        // layers left free.
        add(3,
            QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID "
                           "INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
                           "INNER JOIN staff ON staff.UnitID=unit.UnitID"),
            QStringLiteral("staff.StaffID=?"), {id});
        add(4, defaultStaff, QStringLiteral("1=1"), {});
    } else {
        // A bunk has no personal layer, so its own events come first, then those of its unit's
        // default staff member, then the general default layer.
        add(1, QStringLiteral("INNER JOIN btkt ON btkt.EventID=event.EventID"), QStringLiteral("btkt.BunkID=?"), {id});
        add(2,
            QStringLiteral("INNER JOIN stkt ON stkt.EventID=event.EventID "
                           "INNER JOIN unit ON unit.DefaultStaffID=stkt.StaffID "
                           "INNER JOIN bunk ON bunk.UnitID=unit.UnitID"),
            QStringLiteral("bunk.BunkID=?"), {id});
        add(3, defaultStaff, QStringLiteral("1=1"), {});
    }
    // INSERT IGNORE keeps the first row to arrive for a day and period, so ORDER BY Layer is what
    // gives lower layers precedence. UNION ALL may pass on duplicates because the unique index
    // discards them.
    if (!Data::DBExecute(QStringLiteral("INSERT IGNORE INTO travelevents (EventID, DayOfCamp, PeriodID) "
                                        "SELECT EventID, DayOfCamp, PeriodID FROM (") +
                             parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral(") AS layers ORDER BY Layer"),
                         values))
        return kDbError;

    Data::RowSet days;
    // Unlike the period query, the left joins keep events without an area and write them as 0, so
    // they break up a run: 1, no area, 2 reads ",1,0,2," and does not match "%,1,2,%". The
    // sequence may sit anywhere in the day.
    if (!Data::DBSelect(days,
                        QStringLiteral("SELECT event.DayOfCamp, CONCAT(',', GROUP_CONCAT(IFNULL(area.AreaID, 0) "
                                       "ORDER BY period.DisplayOrder SEPARATOR ','), ',') AS Seq "
                                       "FROM travelevents INNER JOIN event ON event.EventID=travelevents.EventID "
                                       "INNER JOIN period ON event.PeriodID=period.PeriodID "
                                       "LEFT JOIN actloc ON event.ActLocID=actloc.ActLocID "
                                       "LEFT JOIN loc ON actloc.LocID=loc.LocID "
                                       "LEFT JOIN area ON loc.AreaID=area.AreaID "
                                       "GROUP BY event.DayOfCamp HAVING ") +
                            conditions.join(QStringLiteral(" OR ")),
                        patterns))
        return kDbError;
    // No rule name is given, since the conditions are joined with OR and a row does not tell which
    // one matched. A day that breaks several '*' rules gives one line.
    result += Lines(days, QStringLiteral("Travel rule violation: "));
    return result;
}

// Gives the results of CheckTravel for a list of ids, keyed by id, with an empty string where
// nothing is broken. Rules with period lists are run for many people per query; other cases go
// through CheckTravel id by id.
QHash<qint64, QString> CheckTravels(qint64 itemType, const QList<qint64>& ids, qint64 dayBegin, qint64 dayEnd) {
    QHash<qint64, QString> results;
    const bool person = itemType == RecordCode::Person || itemType == RecordCode::Camper;
    // The fallback can be taken at any point, even after some rules have added lines, because
    // insert replaces the value stored under an id. A failed query is thus retried per id, and
    // CheckTravel supplies the error text if it fails again.
    const auto oneByOne = [&] {
        for (qint64 id : ids) results.insert(id, CheckTravel(itemType, id, dayBegin, dayEnd));
        return results;
    };
    Data::RowSet rules;
    if (!Data::DBSelect(rules, QStringLiteral("SELECT Name, PeriodIDs, AreaIDs FROM travel WHERE Enabled<>0")))
        return oneByOne();
    struct Rule {
        QString name;
        QList<qint64> periods, areas;
    };
    QList<Rule> byPeriods;
    for (; !rules.AtEnd(); rules.MoveNext()) {
        const QList<qint64> areas = NormalIDList(rules.StringValue(QStringLiteral("AreaIDs")));
        const bool anyTime = rules.StringValue(QStringLiteral("PeriodIDs")) == QStringLiteral("*");
        // A rule over whole days layers each person's events on the server: those are checked person by person.
        if (anyTime && !areas.isEmpty()) return oneByOne();
        // A '*' rule that gets this far has no areas and tests nothing, just as in CheckTravel.
        if (anyTime) continue;
        const QList<qint64> periods = NormalIDList(rules.StringValue(QStringLiteral("PeriodIDs")));
        if (periods.isEmpty() || areas.isEmpty()) continue;
        // The batch query below selects by person columns only, so bunks, and types that
        // CheckTravel rejects, are handed to it.
        if (!person) return oneByOne();
        byPeriods.append({rules.StringValue(QStringLiteral("Name")), periods, areas});
    }
    // Entering the ids up front gives people without violations, or a run without usable rules, an
    // entry as well.
    for (qint64 id : ids) results.insert(id, QString());
    // With rules in the outer loop, a person's lines are grouped rule by rule, as CheckTravel
    // groups them.
    for (const Rule& rule : std::as_const(byPeriods)) {
        QStringList inList;
        for (qint64 p : rule.periods) inList << QString::number(p);
        for (const QList<qint64>& chunk : Data::Chunks(ids)) {
            const QString list = Data::Placeholders(chunk.size());
            // The id list stands three times in the statement, once per UNION branch, so the keys
            // are bound three times, ahead of the day bounds and the sequence. A chunk of 2 ids
            // binds 6 + 2 + 1 = 9 values; the period ids are written into the text instead.
            const QVariantList keys = Data::KeyValues(chunk);
            Data::RowSet days;
            // The same days as CheckTravel finds for each person, for all of them at once.
            if (!Data::DBSelect(
                    days,
                    QStringLiteral("SELECT mine.PersonID, event.DayOfCamp FROM event "
                                   "INNER JOIN (SELECT CamperStaffID AS PersonID, EventID FROM ctkt WHERE Hidden=0 AND "
                                   "CamperStaffID IN (%2) UNION SELECT StaffID AS PersonID, EventID FROM stkt WHERE "
                                   "StaffID IN (%2) UNION SELECT staff.StaffID AS PersonID, btkt.EventID FROM btkt "
                                   "INNER JOIN staff ON staff.BunkID=btkt.BunkID WHERE staff.StaffType>=10 AND "
                                   "staff.StaffID IN (%2)) AS mine ON mine.EventID=event.EventID "
                                   "INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
                                   "INNER JOIN loc ON actloc.LocID=loc.LocID "
                                   "INNER JOIN area ON loc.AreaID=area.AreaID "
                                   "INNER JOIN period ON event.PeriodID=period.PeriodID "
                                   "WHERE event.HiddenEvent=0 AND event.PeriodID IN (%1) "
                                   "AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                   "GROUP BY mine.PersonID, event.DayOfCamp "
                                   "HAVING CONCAT(',', GROUP_CONCAT(area.AreaID ORDER BY period.DisplayOrder "
                                   "SEPARATOR ','), ',')=? ORDER BY mine.PersonID, event.DayOfCamp")
                        .arg(inList.join(QLatin1Char(',')), list),
                    keys + keys + keys + QVariantList{dayBegin, dayEnd, AreaSequence(rule.areas)}))
                return oneByOne();
            // Lines are appended, not assigned, because earlier rules or earlier days may already
            // have added text for the same person.
            for (; !days.AtEnd(); days.MoveNext())
                results[days.IntegerValue(QStringLiteral("PersonID"))] +=
                    QStringLiteral("Travel rule violation: ") + rule.name + QLatin1Char(' ') +
                    Data::DayInfo(days.IntegerValue(QStringLiteral("DayOfCamp"))) + QLatin1Char('\n');
        }
    }
    return results;
}

}  // namespace Events
