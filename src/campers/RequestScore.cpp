/*
 * Builds the scored list of campers who can be put into an event, from the requests stored for it
 * or, in the any-time list, for its whole activity. ReadEvent runs first, and its EventInfo then
 * steers the steps of BuildList. BuildList selects the requests, reads names, counts and
 * permissions for all requesters in a few set-wide queries, and joins these in memory by camper
 * ID. PassesAge drops campers who are too young, and Score turns the gathered facts into one
 * number. Functions that read return false only when a read failed, so an empty result still
 * counts as success.
 */
#include "campers/RequestScore.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "people/People.h"

#include <QSet>

#include <cmath>

namespace RequestScore {

namespace {

// Persons of this kind and above are campers; their names carry their bunk.
constexpr qint64 kCamperSide = 10;

// The campers a list may show, as a subquery with one bound value: everyone who requested the event, or in the
// any-time list any event of its activity.
struct Requesters {
    // Holds exactly one placeholder and brings its own parentheses, so it can follow IN directly.
    // Whoever splices it in must bind value at the matching position among the other values.
    QString sql;
    QVariant value;
};
Requesters RequestersOf(const EventInfo& event, const ListOptions& options) {
    if (options.anyTime)
        return {QStringLiteral("(SELECT request.CamperStaffID FROM request INNER JOIN event AS asked ON "
                               "request.EventID=asked.EventID WHERE asked.ActID=?)"),
                event.ActID};
    return {QStringLiteral("(SELECT CamperStaffID FROM request WHERE EventID=?)"), event.EventID};
}

// One count per camper, for every requester of the event at once.
bool CountPerCamper(const QString& sql, const QVariantList& values, QHash<qint64, qint64>& counts) {
    // The statement must return the columns CamperStaffID and N. Campers without a matching row
    // get no entry, and the later lookup with value() gives 0 for them.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        counts.insert(rs.IntegerValue(QStringLiteral("CamperStaffID")), rs.IntegerValue(QStringLiteral("N")));
    return true;
}

// Counts earlier ctkt rows per requester: across the event's whole category when it has one,
// otherwise for the same activity only. Values are appended in step with the text, so the order is
// category or activity, then the cutoff day if used, then the requesters' value.
bool CountTrips(const EventInfo& event, const ListOptions& options, const Requesters& who,
                QHash<qint64, qint64>& trips) {
    QString sql = QStringLiteral(
        "SELECT ctkt.CamperStaffID, COUNT(*) AS N FROM ctkt INNER JOIN event ON ctkt.EventID=event.EventID ");
    QVariantList values;
    if (event.CategoryID != 0) {
        sql += QStringLiteral("INNER JOIN act ON event.ActID=act.ActID WHERE act.CategoryID=? ");
        values << event.CategoryID;
    } else {
        sql += QStringLiteral("WHERE event.ActID=? ");
        values << event.ActID;
    }
    // Under this policy hidden rows, hidden events and days before the cutoff do not count; the
    // cutoff day itself does. Any other policy counts them all.
    if (options.trips == TripPolicy::VisibleSinceCutoff) {
        sql += QStringLiteral("AND ctkt.Hidden=0 AND event.HiddenEvent=0 AND event.DayOfCamp>=? ");
        values << options.cutoffDay;
    }
    sql += QStringLiteral("AND ctkt.CamperStaffID IN ") + who.sql + QStringLiteral(" GROUP BY ctkt.CamperStaffID");
    values << who.value;
    return CountPerCamper(sql, values, trips);
}

struct Person {
    QString name;
    QDate birth;
};

// The LEFT JOIN keeps persons without a bunk; an inner join would leave them with no name and no
// birth date in the list.
bool ReadPersons(const Requesters& who, QHash<qint64, Person>& persons) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT StaffID, Firstname, Lastname, UseNickname, Nickname, StaffType, "
                                       "BirthDate, bunk.`Name` AS BunkName FROM staff LEFT JOIN bunk ON "
                                       "staff.BunkID=bunk.BunkID WHERE StaffID IN ") +
                            who.sql,
                        {who.value}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // The same text as People::GetPersonName with both of its options off.
        QString name = People::PersonDisplayName(rs);
        if (rs.IntegerValue(QStringLiteral("StaffType")) >= kCamperSide)
            name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
        persons.insert(rs.IntegerValue(QStringLiteral("StaffID")), {name, rs.DateValue(QStringLiteral("BirthDate"))});
    }
    return true;
}

// Gives each requester one text of what they asked for in the event's day and period, such as "1
// Swim, 2 Golf". Hidden events and requests without a positive choice number are left out.
bool ReadRequestsAtTime(const EventInfo& event, const Requesters& who, QHash<qint64, QString>& texts) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT request.CamperStaffID, request.Choice, act.Abbrev FROM request "
                                       "INNER JOIN event ON request.EventID=event.EventID INNER JOIN act ON "
                                       "event.ActID=act.ActID WHERE request.Choice>0 AND event.HiddenEvent=0 AND "
                                       "event.DayOfCamp=? AND event.PeriodID=? AND request.CamperStaffID IN ") +
                            who.sql + QStringLiteral(" ORDER BY request.CamperStaffID, request.Choice"),
                        {event.DayOfCamp, event.PeriodID, who.value}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // operator[] creates an empty text at a camper's first row. The ORDER BY makes the pieces
        // join in choice order.
        QString& text = texts[rs.IntegerValue(QStringLiteral("CamperStaffID"))];
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += QString::number(rs.IntegerValue(QStringLiteral("Choice"))) + QLatin1Char(' ') +
                rs.StringValue(QStringLiteral("Abbrev"));
    }
    return true;
}

// People::CheckPermission for every requester at once: everyone for an activity that needs no permission, else
// the requesters holding a skill row that grants it. all is set for the first case.
bool ReadPermissions(const EventInfo& event, const Requesters& who, bool& all, QSet<qint64>& permitted) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PermissionRequired FROM act WHERE ActID=?"), {event.ActID}))
        return false;
    // An activity that is not found counts as needing permission, so only skill rows can then
    // grant it.
    all = !rs.AtEnd() && !rs.BooleanValue(QStringLiteral("PermissionRequired"));
    rs.Close();
    // permitted stays empty here, so callers must test all before looking into the set.
    if (all) return true;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT DISTINCT StaffID FROM skill WHERE ActID=? AND Permission>0 AND "
                                       "StaffID IN ") +
                            who.sql,
                        {event.ActID, who.value}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) permitted.insert(rs.IntegerValue(QStringLiteral("StaffID")));
    return true;
}

}  // namespace

bool PassesAge(const QDate& birthDate, qint64 minAge, const QDate& eventDate) {
    // An unknown birth date never excludes a camper.
    if (!birthDate.isValid()) return true;
    // The birthday itself counts: born 10 July 2012 with a minimum of 12 passes for an event on 10
    // July 2024, but not on 9 July. A minimum of 0 passes anyone born by the event date.
    return birthDate.addYears(int(minAge)) <= eventDate;
}

qint64 Score(const CamperScoreParams::Weights& weights, const Facts& facts) {
    qint64 score = weights.BaseScore;
    score += facts.trips * weights.PreviousTrip;
    score += facts.noShows * weights.NoShow;
    if (facts.permission) score += weights.Permission;
    // The range check guards the array index; a choice of 0 or above 9 adds nothing.
    if (facts.choice >= 1 && facts.choice <= 9) score += weights.ScoreChoice[size_t(facts.choice)];
    if (facts.birthDate.isValid() && facts.eventDate.isValid()) {
        // This is the difference of calendar years, whatever the month: December 2013 to July 2024
        // gives 11.
        const qint64 years = facts.eventDate.year() - facts.birthDate.year();
        // The fraction is cut from the running total, toward zero: 130 plus 11 years at 0.5 is
        // 135.5 and becomes 135. First choices are added after this step as whole numbers, so
        // moving terms across it can change results when the total changes sign.
        score = qint64(std::trunc(double(score) + double(years) * weights.AgeFactor));
    }
    score += facts.firstChoices * weights.FirstChoices;
    return score;
}

// True with found still false means that the event, its activity or its type does not exist, so
// callers must check found as well. A missing category does not hide the event.
bool ReadEvent(qint64 eventID, EventInfo& event) {
    event = EventInfo{};
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.DayOfCamp, event.PeriodID, event.MaxCampers, event.MinAgeCamper "
                                       "AS EventMinAge, act.MinAgeCamper AS ActMinAge, event.ActID, "
                                       "category.CategoryID, etype.Overlay FROM event INNER JOIN act ON "
                                       "event.ActID=act.ActID LEFT JOIN category ON "
                                       "act.CategoryID=category.CategoryID INNER JOIN etype ON "
                                       "event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                        {eventID}))
        return false;
    if (rs.AtEnd()) return true;
    event.found = true;
    event.EventID = eventID;
    event.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    event.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    event.MaxCampers = rs.IntegerValue(QStringLiteral("MaxCampers"));
    event.MinAge = rs.IntegerValue(QStringLiteral("EventMinAge"));
    // The event's own minimum age wins, and 0 means that it sets none: event 0 with activity 12
    // gives 12.
    if (event.MinAge == 0) event.MinAge = rs.IntegerValue(QStringLiteral("ActMinAge"));
    event.ActID = rs.IntegerValue(QStringLiteral("ActID"));
    event.CategoryID = rs.IntegerValue(QStringLiteral("CategoryID"));
    event.Overlay = rs.BooleanValue(QStringLiteral("Overlay"));
    event.date = Data::CampDate(0, event.DayOfCamp).date();
    return true;
}

// Expects an event that ReadEvent has found. Rows come in the order the database returns them, not
// by score. busyToo and allChoices have no effect on the any-time list.
bool BuildList(const EventInfo& event, const CamperScoreParams::Weights& weights, const ListOptions& options,
               QList<Row>& rows) {
    rows.clear();
    const Requesters who = RequestersOf(event, options);
    QString sql;
    QVariantList values;
    if (options.anyTime) {
        // Distinct over camper and choice: a camper who asked with several choice numbers shows once for each.
        sql = QStringLiteral(
            "SELECT DISTINCT request.CamperStaffID, request.Choice FROM request INNER JOIN event AS asked ON "
            "request.EventID=asked.EventID INNER JOIN staff ON request.CamperStaffID=staff.StaffID WHERE "
            "asked.ActID=? AND staff.StartDate<=? AND staff.EndDate>=? AND request.CamperStaffID NOT IN (SELECT "
            "ctkt.CamperStaffID FROM ctkt INNER JOIN event AS held ON ctkt.EventID=held.EventID WHERE held.ActID=?)");
        // The list takes campers whose stay covers the event's date and who hold no ctkt row,
        // hidden or not, for any event of the activity. The date is bound twice, for the start and
        // the end of the stay.
        values << event.ActID << event.date << event.date << event.ActID;
    } else {
        sql = QStringLiteral(
            "SELECT request.RequestID, request.CamperStaffID, request.EventID, request.Choice, ctkt.CtktID, "
            "ctkt.Hidden FROM request INNER JOIN staff ON request.CamperStaffID=staff.StaffID LEFT JOIN ctkt ON "
            "ctkt.EventID=request.EventID AND ctkt.CamperStaffID=request.CamperStaffID WHERE request.EventID=?");
        values << event.EventID;
        // Leaves out campers with a visible ctkt row in another event of the same day and period.
        // The event itself is exempt, so campers already scheduled into it stay listed. Overlay
        // events skip this test.
        if (!event.Overlay && !options.busyToo) {
            sql += QStringLiteral(
                " AND request.CamperStaffID NOT IN (SELECT busy.CamperStaffID FROM ctkt AS busy INNER JOIN event AS "
                "other ON busy.EventID=other.EventID WHERE busy.Hidden=0 AND other.EventID<>? AND other.DayOfCamp=? "
                "AND other.PeriodID=?)");
            values << event.EventID << event.DayOfCamp << event.PeriodID;
        }
        if (!options.allChoices) sql += QStringLiteral(" AND request.Choice=1");
    }

    Data::RowSet requests;
    if (!Data::DBSelect(requests, sql, values)) return false;
    if (requests.AtEnd()) return true;

    QHash<qint64, Person> persons;
    QHash<qint64, qint64> trips, noShows, firstChoices;
    QHash<qint64, QString> atTime;
    // These reads cover all requesters, a superset of the campers selected above, so each listed
    // camper's counts are available. The first failure stops the chain, with rows still empty.
    if (!ReadPersons(who, persons) || !CountTrips(event, options, who, trips) ||
        !CountPerCamper(QStringLiteral("SELECT CamperStaffID, COUNT(*) AS N FROM ctkt WHERE NoShow<>0 AND "
                                       "CamperStaffID IN ") +
                            who.sql + QStringLiteral(" GROUP BY CamperStaffID"),
                        {who.value}, noShows) ||
        !CountPerCamper(QStringLiteral("SELECT CamperStaffID, COUNT(*) AS N FROM ctkt WHERE Choice=1 AND "
                                       "AutoSched>100 AND CamperStaffID IN ") +
                            who.sql + QStringLiteral(" GROUP BY CamperStaffID"),
                        {who.value}, firstChoices) ||
        (!options.anyTime && !ReadRequestsAtTime(event, who, atTime)))
        return false;
    bool everyonePermitted = false;
    QSet<qint64> permitted;
    if (!ReadPermissions(event, who, everyonePermitted, permitted)) return false;

    for (; !requests.AtEnd(); requests.MoveNext()) {
        Row row;
        row.CamperStaffID = requests.IntegerValue(QStringLiteral("CamperStaffID"));
        // A camper missing from the hash yields an empty name and an invalid birth date, which
        // passes the age test.
        const Person person = persons.value(row.CamperStaffID);
        if (!PassesAge(person.birth, event.MinAge, event.date)) continue;
        // The any-time query selects no RequestID, because DISTINCT merges several requests into
        // one row.
        row.RequestID = options.anyTime ? 0 : requests.IntegerValue(QStringLiteral("RequestID"));
        // The any-time rows schedule into the listed event.
        row.EventID = options.anyTime ? event.EventID : requests.IntegerValue(QStringLiteral("EventID"));
        row.Choice = requests.IntegerValue(QStringLiteral("Choice"));
        if (!options.anyTime) {
            row.CtktID = requests.IntegerValue(QStringLiteral("CtktID"));
            // A hidden ctkt row still hands over its CtktID, but the camper does not count as
            // scheduled.
            row.Scheduled = row.CtktID != 0 && !requests.BooleanValue(QStringLiteral("Hidden"));
        }
        Facts facts;
        facts.eventDate = event.date;
        facts.birthDate = person.birth;
        facts.choice = row.Choice;
        facts.trips = trips.value(row.CamperStaffID);
        facts.noShows = noShows.value(row.CamperStaffID);
        facts.permission = everyonePermitted || permitted.contains(row.CamperStaffID);
        facts.firstChoices = firstChoices.value(row.CamperStaffID);
        row.Score = Score(weights, facts);
        row.Trips = facts.trips;
        row.Name = person.name;
        // Empty in the any-time list, where the requests at that time are not read.
        row.Requests = atTime.value(row.CamperStaffID);
        rows << row;
    }
    return true;
}

}  // namespace RequestScore
