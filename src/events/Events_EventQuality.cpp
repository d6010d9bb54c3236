// The staffing quality of many events at once: the quality function's rules over counts read for a chunk of events
// in a few statements, where the function runs a dozen statements for each event.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"

#include <optional>

namespace Events {

namespace {

// A column as the function's variable holds it: NULL stays NULL, so that a comparison with it is not true.
std::optional<qint64> Nullable(const Data::RowSet& rs, const QString& column) {
    if (rs.IsNull(column)) return std::nullopt;
    return rs.IntegerValue(column);
}

// The events with what the first rules read: a few settings of their activity and event type, and their bunk
// count. Everything read through the activity is NULL for an event without one, as the function's INNER JOIN finds
// no row.
const char* const kEvents =
    "SELECT e.EventID, a.ActID IS NOT NULL AS HasAct, a.MaxBunks, a.MinStaff,"
    " IFNULL(et.NoStaffRequired, 0) AS NoStaffRequired, IFNULL(et.CamperSignup, 0) AS CamperSignup,"
    " (SELECT COUNT(*) FROM btkt t WHERE t.EventID = e.EventID) AS BunkCount"
    " FROM event e LEFT JOIN act a ON a.ActID = e.ActID LEFT JOIN etype et ON et.ETypeID = e.ETypeID"
    " WHERE e.EventID IN (%1)";

// The rest of the settings of the events that the first rules leave open, and their ticket counts, each a pass over
// the chunk's tickets grouped by event. Each pass walks from the chunk's events to their tickets (STRAIGHT_JOIN):
// left to itself the server read every camper ticket of the season through the persons for each chunk.
const char* const kCounts =
    "SELECT e.EventID, a.SameGenderStaff, e.GenderCamper, e.MaxCampers, a.MaxCampersHardLimit,"
    " a.MinSkilledStaff, a.StaffRatio, a.SkillReq, a.MinGenderMixedCampers AS ActMinGender,"
    " et.MinGenderMixedCampers AS ETypeMinGender, IFNULL(bk.WrongBunks, 0) AS WrongBunks,"
    " IFNULL(bk.MaleBunks, 0) AS MaleBunks, IFNULL(bk.FemaleBunks, 0) AS FemaleBunks,"
    " IFNULL(bk.UnspecifiedBunks, 0) AS UnspecifiedBunks,"
    " IFNULL(sf.StaffCount, 0) AS StaffCount, IFNULL(sf.MaleStaff, 0) AS MaleStaff,"
    " IFNULL(sf.FemaleStaff, 0) AS FemaleStaff, IFNULL(sf.Skilled, 0) AS Skilled,"
    " IFNULL(sf.SkilledAlt, 0) AS SkilledAlt,"
    " IFNULL(cp.WrongCampers, 0) AS WrongCampers, IFNULL(cp.Male, 0) AS Male, IFNULL(cp.Female, 0) AS Female,"
    " IFNULL(cp.Unspecified, 0) AS Unspecified"
    " FROM event e LEFT JOIN act a ON a.ActID = e.ActID LEFT JOIN etype et ON et.ETypeID = e.ETypeID"
    // Bunk tickets: those of a bunk of the other gender, and the bunks' genders.
    " LEFT JOIN (SELECT ev.EventID, SUM(b.Gender <> ev.GenderCamper) AS WrongBunks,"
    " SUM(b.Gender = 1) AS MaleBunks, SUM(b.Gender = 2) AS FemaleBunks, SUM(b.Gender = 0) AS UnspecifiedBunks"
    " FROM event ev STRAIGHT_JOIN btkt t ON t.EventID = ev.EventID LEFT JOIN bunk b ON b.BunkID = t.BunkID"
    " WHERE ev.EventID IN (%1) GROUP BY ev.EventID) AS bk ON bk.EventID = e.EventID"
    // Staff tickets of staff (not camper-side persons): the count, an active man or woman among them, and those
    // skilled enough in the activity or its alternate.
    " LEFT JOIN (SELECT ev.EventID, SUM(s.StaffType < 10) AS StaffCount,"
    " MAX(s.Active <> 0 AND s.Gender = 1 AND s.StaffType < 10) AS MaleStaff,"
    " MAX(s.Active <> 0 AND s.Gender = 2 AND s.StaffType < 10) AS FemaleStaff,"
    " SUM(s.StaffType < 10 AND EXISTS (SELECT 1 FROM skill sk WHERE sk.StaffID = s.StaffID"
    " AND sk.ActID = ax.ActID AND sk.Level >= ax.SkillReq)) AS Skilled,"
    " SUM(s.StaffType < 10 AND EXISTS (SELECT 1 FROM skill sk WHERE sk.StaffID = s.StaffID"
    " AND sk.ActID = ax.AltSkillActID AND sk.Level >= ax.SkillReq)) AS SkilledAlt"
    " FROM event ev STRAIGHT_JOIN stkt k ON k.EventID = ev.EventID STRAIGHT_JOIN staff s ON s.StaffID = k.StaffID"
    " LEFT JOIN act ax ON ax.ActID = ev.ActID WHERE ev.EventID IN (%1) GROUP BY ev.EventID) AS sf"
    " ON sf.EventID = e.EventID"
    // Camper tickets: any of a person of the other gender (hidden ones too), and the visible tickets of active
    // campers by gender, for the camper gender and the counts of boys and girls.
    " LEFT JOIN (SELECT ev.EventID, SUM(s.Gender <> ev.GenderCamper) AS WrongCampers,"
    " SUM(c.Hidden = 0 AND s.Active <> 0 AND s.StaffType >= 10 AND s.Gender = 1) AS Male,"
    " SUM(c.Hidden = 0 AND s.Active <> 0 AND s.StaffType >= 10 AND s.Gender = 2) AS Female,"
    " SUM(c.Hidden = 0 AND s.Active <> 0 AND s.StaffType >= 10 AND s.Gender = 0) AS Unspecified"
    " FROM event ev STRAIGHT_JOIN ctkt c ON c.EventID = ev.EventID STRAIGHT_JOIN staff s ON s.StaffID = c.CamperStaffID"
    " WHERE ev.EventID IN (%1) GROUP BY ev.EventID) AS cp ON cp.EventID = e.EventID"
    " WHERE e.EventID IN (%1)";

struct Counts {
    bool hasAct = false;
    std::optional<qint64> sameGenderStaff, eventGender, maxCampers, hardLimit, maxBunks, minStaff, minSkilled,
        staffRatio, minSkillLevel, actMinGender, etypeMinGender, noStaffRequired, camperSignup, bunkCount;
    qint64 staffCount = 0, wrongCampers = 0, wrongBunks = 0, male = 0, female = 0, unspecified = 0, maleBunks = 0,
           femaleBunks = 0, unspecifiedBunks = 0, skilled = 0, skilledAlt = 0;
    bool maleStaff = false, femaleStaff = false;
};

// SQL's truth of a comparison with a NULL operand is not true: each test below holds only with both values there.
bool Greater(const std::optional<qint64>& a, const std::optional<qint64>& b) {
    return a && b && *a > *b;
}
bool Is(const std::optional<qint64>& a, qint64 value) {
    return a && *a == value;
}
bool Not(const std::optional<qint64>& a, qint64 value) {
    return a && *a != value;
}

// GetEventCamperGender from the counts: -1 unspecified, 1 boys only, 2 girls only, 3 mixed or none.
qint64 CamperGender(const Counts& c) {
    if (c.unspecified + c.unspecifiedBunks > 0) return -1;
    const qint64 male = c.male + c.maleBunks, female = c.female + c.femaleBunks;
    if (male > 0 && female == 0) return 1;
    if (female > 0 && male == 0) return 2;
    return 3;
}

// Stand-in levels of the two rules whose texts name bunks: the function names them with the camp's words of the
// day it was made, so their text is asked of it, once per rule (it holds no number of the event), and the quality it
// gives with it. A text that is not the rule's (a row another connection stored for the event asked) is not copied:
// then each of the rule's events is asked of the function.
constexpr qint64 kTooManyBunks = -1, kNoBunks = -2;
struct BunkRule {
    qint64 standIn, level;
    const char *prefix, *suffix;
};
constexpr BunkRule kBunkRules[] = {{kTooManyBunks, 0, "Too many ", " for Activity"},
                                   {kNoBunks, 2, "No ", " and not a signup"}};

// The function's rules in their order; the first that fires gives the quality and its text. The first rules read
// no ticket but the bunk count: the tickets are read only for the events that they leave open.
std::optional<EventQualityResult> FirstRules(const Counts& c) {
    if (!c.hasAct) return EventQualityResult{2, {}};
    if (Greater(c.bunkCount, c.maxBunks)) return EventQualityResult{kTooManyBunks, {}};
    if (Not(c.noStaffRequired, 0)) return EventQualityResult{2, QStringLiteral("No staff required for Event Type")};
    if (Is(c.minStaff, 0)) return EventQualityResult{2, QStringLiteral("No staff required for Activity")};
    if (Is(c.bunkCount, 0) && Is(c.camperSignup, 0)) return EventQualityResult{kNoBunks, {}};
    return std::nullopt;
}

EventQualityResult LaterRules(const Counts& c, qint64 camperCount) {
    const auto n = [](qint64 v) { return QString::number(v); };
    const auto nn = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    if (c.minStaff && c.staffCount < *c.minStaff)
        return {0, QStringLiteral("Requires ") + nn(c.minStaff) + QStringLiteral(" staff, found ") + n(c.staffCount)};
    if (Not(c.eventGender, 0) && (c.wrongCampers > 0 || c.wrongBunks > 0))
        return {0, QStringLiteral("Camper(s) incorrect gender for event")};
    if (Not(c.sameGenderStaff, 0)) {
        const qint64 gender = CamperGender(c);
        if (gender == -1) return {0, QStringLiteral("Camper(s) gender not specified")};
        if ((gender == 1 || gender == 3) && !c.maleStaff) return {0, QStringLiteral("At least 1 male staff required")};
        if ((gender == 2 || gender == 3) && !c.femaleStaff)
            return {0, QStringLiteral("At least 1 female staff required")};
    }
    if (Not(c.hardLimit, 0) && c.maxCampers && camperCount > *c.maxCampers)
        return {0, QStringLiteral("Too many campers ") + n(camperCount) + QLatin1Char('/') + nn(c.maxCampers)};
    if (Is(c.eventGender, 0) || Is(c.eventGender, 3)) {
        for (const std::optional<qint64>& minimum : {c.actMinGender, c.etypeMinGender}) {
            if (!minimum || *minimum <= 1 || c.male <= 0 || c.female <= 0) continue;
            if (*minimum > c.male) return {1, QStringLiteral("Not enough boys")};
            if (*minimum > c.female) return {1, QStringLiteral("Not enough girls")};
        }
    }
    if (Greater(c.minSkillLevel, 0) && c.minSkilled && c.skilled + c.skilledAlt < *c.minSkilled)
        return {0, nn(c.minSkilled) + QStringLiteral(" skilled staff required, found ") + n(c.skilled) +
                       QStringLiteral(" and ") + n(c.skilledAlt) + QStringLiteral(" alternate skill")};
    if (c.staffRatio && c.staffCount * *c.staffRatio < camperCount)
        return {1, QStringLiteral("Staff/camper ratio is 1/") + nn(c.staffRatio) + QStringLiteral(", found ") +
                       n(c.staffCount) + QStringLiteral(" staff for ") + n(camperCount) + QStringLiteral(" campers")};
    return {2, {}};
}

// The function's answers for the events, as it stores them itself.
bool AskFunction(const QList<qint64>& eventIDs, QHash<qint64, EventQualityResult>& results) {
    return Data::DBSelectIn(QStringLiteral("SELECT EventID, GetEventQuality(EventID) AS EventQuality, "
                                           "GetEventQualityInfo(EventID) AS EventQualityInfo FROM event "
                                           "WHERE EventID IN (%1)"),
                            eventIDs, [&results](Data::RowSet& worked) {
                                for (; !worked.AtEnd(); worked.MoveNext())
                                    results.insert(worked.IntegerValue(QStringLiteral("EventID")),
                                                   {worked.IntegerValue(QStringLiteral("EventQuality")),
                                                    worked.StringValue(QStringLiteral("EventQualityInfo"))});
                            });
}

}  // namespace

bool WorkOutEventQualities(const QList<qint64>& eventIDs, QHash<qint64, EventQualityResult>& results) {
    if (eventIDs.isEmpty()) return true;
    QHash<qint64, Counts> counts;
    for (const QList<qint64>& chunk : Data::Chunks(eventIDs)) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QString::fromLatin1(kEvents).arg(Data::Placeholders(chunk.size())),
                            Data::KeyValues(chunk)))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            Counts c;
            c.hasAct = rs.IntegerValue(QStringLiteral("HasAct")) != 0;
            if (c.hasAct) {
                c.maxBunks = Nullable(rs, QStringLiteral("MaxBunks"));
                c.minStaff = Nullable(rs, QStringLiteral("MinStaff"));
                c.noStaffRequired = Nullable(rs, QStringLiteral("NoStaffRequired"));
                c.camperSignup = Nullable(rs, QStringLiteral("CamperSignup"));
                c.bunkCount = Nullable(rs, QStringLiteral("BunkCount"));
            }
            counts.insert(rs.IntegerValue(QStringLiteral("EventID")), c);
        }
    }
    // An event that is not there is judged as the function judges it: nothing found, no issue.
    QHash<qint64, EventQualityResult> decided;
    QList<qint64> open;
    for (const qint64 id : eventIDs) {
        if (results.contains(id) || decided.contains(id)) continue;
        if (const std::optional<EventQualityResult> r = FirstRules(counts.value(id)))
            decided.insert(id, *r);
        else
            open << id;
    }
    std::sort(open.begin(), open.end());
    open.erase(std::unique(open.begin(), open.end()), open.end());
    for (const QList<qint64>& chunk : Data::Chunks(open)) {
        Data::RowSet rs;
        const QVariantList keys = Data::KeyValues(chunk);
        if (!Data::DBSelect(rs, QString::fromLatin1(kCounts).arg(Data::Placeholders(chunk.size())),
                            keys + keys + keys + keys))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            Counts& c = counts[rs.IntegerValue(QStringLiteral("EventID"))];
            c.sameGenderStaff = Nullable(rs, QStringLiteral("SameGenderStaff"));
            c.eventGender = Nullable(rs, QStringLiteral("GenderCamper"));
            c.maxCampers = Nullable(rs, QStringLiteral("MaxCampers"));
            c.hardLimit = Nullable(rs, QStringLiteral("MaxCampersHardLimit"));
            c.minSkilled = Nullable(rs, QStringLiteral("MinSkilledStaff"));
            c.staffRatio = Nullable(rs, QStringLiteral("StaffRatio"));
            c.minSkillLevel = Nullable(rs, QStringLiteral("SkillReq"));
            c.actMinGender = Nullable(rs, QStringLiteral("ActMinGender"));
            c.etypeMinGender = Nullable(rs, QStringLiteral("ETypeMinGender"));
            c.staffCount = rs.IntegerValue(QStringLiteral("StaffCount"));
            c.wrongCampers = rs.IntegerValue(QStringLiteral("WrongCampers"));
            c.wrongBunks = rs.IntegerValue(QStringLiteral("WrongBunks"));
            c.male = rs.IntegerValue(QStringLiteral("Male"));
            c.female = rs.IntegerValue(QStringLiteral("Female"));
            c.unspecified = rs.IntegerValue(QStringLiteral("Unspecified"));
            c.maleBunks = rs.IntegerValue(QStringLiteral("MaleBunks"));
            c.femaleBunks = rs.IntegerValue(QStringLiteral("FemaleBunks"));
            c.unspecifiedBunks = rs.IntegerValue(QStringLiteral("UnspecifiedBunks"));
            c.maleStaff = rs.IntegerValue(QStringLiteral("MaleStaff")) != 0;
            c.femaleStaff = rs.IntegerValue(QStringLiteral("FemaleStaff")) != 0;
            c.skilled = rs.IntegerValue(QStringLiteral("Skilled"));
            c.skilledAlt = rs.IntegerValue(QStringLiteral("SkilledAlt"));
        }
    }
    // The camper count only for the events left open: for the others no rule reads it.
    const QHash<qint64, qint64> campers = GetEventCamperCounts(open);
    // The count read gives every event it found a row: none at all is a failed read, and nothing may be cached.
    if (!open.isEmpty() && campers.isEmpty()) return false;
    for (const qint64 id : std::as_const(open)) decided.insert(id, LaterRules(counts.value(id), campers.value(id)));

    QList<QVariantList> rows;
    QHash<qint64, QList<qint64>> named;  // stand-in level -> its events, in the callers' order
    for (const qint64 id : eventIDs) {
        if (!decided.contains(id)) continue;
        const EventQualityResult r = decided.take(id);
        if (r.level < 0) {
            named[r.level] << id;
            continue;
        }
        results.insert(id, r);
        rows.append({id, r.level, r.info.isEmpty() ? QVariant() : QVariant(r.info.left(100))});
    }
    for (const BunkRule& rule : kBunkRules) {
        QList<qint64> ids = named.value(rule.standIn);
        if (ids.isEmpty()) continue;
        // The function works out the first and stores it itself.
        const qint64 first = ids.takeFirst();
        if (!AskFunction({first}, results)) return false;
        const EventQualityResult answer = results.value(first);
        const bool ruleText = answer.level == rule.level && answer.info.startsWith(QLatin1String(rule.prefix)) &&
                              answer.info.endsWith(QLatin1String(rule.suffix));
        if (!ruleText) {
            if (!ids.isEmpty() && !AskFunction(ids, results)) return false;
            continue;
        }
        for (const qint64 id : std::as_const(ids)) {
            results.insert(id, answer);
            rows.append({id, answer.level, answer.info});
        }
    }
    // Stored as the function stores it: a row another connection stored meanwhile is kept. One unit for all of
    // them: a commit per statement would cost more than the rules.
    constexpr qsizetype kRowsPerInsert = 1000;
    Data::Transaction unit;
    for (const QList<QVariantList>& part : Data::Chunks(rows, kRowsPerInsert)) {
        QStringList tuples;
        QVariantList values;
        for (const QVariantList& row : part) {
            tuples << QStringLiteral("(?,?,?)");
            values << row;
        }
        if (!Data::DBExecute(QStringLiteral("INSERT IGNORE INTO evq (EventID, EvQuality, Info) VALUES ") +
                                 tuples.join(QLatin1Char(',')),
                             values))
            return false;
    }
    return unit.Commit();
}

}  // namespace Events
