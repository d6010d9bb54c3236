/*
 * Reads stored database parameters, finds what a season of a given number of weeks would leave
 * outside it, and cuts sessions back to fit. ReadOutsideWeeks only reads, so its result can be
 * shown before anything changes; FitSessions then does the cutting. Both use the same session
 * query, so they agree on which sessions reach too far. Days count from 0 and weeks from 1
 * throughout.
 */
#include "config/ConfigParams.h"

#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "platform/Clock.h"

namespace Config {

bool ReadStoredParams(QHash<QString, QString>& out, const QStringList& keys, bool lock) {
    out.clear();
    QString sql = QStringLiteral("SELECT ParamName, ParamValue FROM db");
    QVariantList values;
    // Without keys the WHERE is left off, since an empty IN list is not valid SQL. Two keys give
    // "IN (?,?)", with the names bound as values.
    if (!keys.isEmpty()) {
        QStringList markers;
        for (const QString& key : keys) {
            markers << QStringLiteral("?");
            values << key;
        }
        sql += QStringLiteral(" WHERE ParamName IN (") + markers.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The first row of a name is the one the program reads, as the parameter reader takes it.
    sql += QStringLiteral(" ORDER BY ID");
    // FOR UPDATE has to follow ORDER BY, so it is added last.
    if (lock) sql += QStringLiteral(" FOR UPDATE");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // Names are folded to lower case, so callers must look them up that way. Rows whose names
        // differ only in case count as one parameter, and the one with the lowest ID wins.
        const QString name = rs.StringValue(QStringLiteral("ParamName")).toLower();
        if (!out.contains(name)) out.insert(name, rs.StringValue(QStringLiteral("ParamValue")));
    }
    return true;
}

qint64 OutsideWeeks::Events() const {
    // Adds up the counts, not the weeks: 3 events in week 9 and 2 in week 10 give 5.
    qint64 n = 0;
    for (const auto& week : eventsByWeek) n += week.second;
    return n;
}

namespace {

const char* const kSessionsOutside =
    "SELECT SessionID, Name, WeekBegin, WeekEnd FROM session WHERE WeekBegin>? OR WeekEnd>? OR DayBegin>? OR "
    "DayEnd>? ORDER BY DisplayOrder, SessionID";

}  // namespace

std::optional<OutsideWeeks> ReadOutsideWeeks(qint64 maxWeek, const QDate& lastDate) {
    // The last day inside the season, counted from 0: 8 weeks give 8 * 7 - 1 = 55. An event on day
    // 56 is the first one outside, and the query puts it in week FLOOR(56/7) + 1 = 9.
    const qint64 lastDay = maxWeek * 7 - 1;
    OutsideWeeks outside;
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT FLOOR(DayOfCamp/7)+1 AS CampWeek, COUNT(*) AS Events FROM event WHERE "
                                       "DayOfCamp>? GROUP BY FLOOR(DayOfCamp/7) ORDER BY CampWeek"),
                        {lastDay}))
        return std::nullopt;
    for (; !rs.AtEnd(); rs.MoveNext())
        outside.eventsByWeek.append(
            {rs.IntegerValue(QStringLiteral("CampWeek")), rs.IntegerValue(QStringLiteral("Events"))});
    // The same row set serves the next query, so it is closed first.
    rs.Close();
    if (!Data::DBSelect(rs, QString::fromLatin1(kSessionsOutside), {maxWeek, maxWeek, lastDay, lastDay}))
        return std::nullopt;
    for (; !rs.AtEnd(); rs.MoveNext())
        outside.sessions.append({rs.IntegerValue(QStringLiteral("SessionID")), rs.StringValue(QStringLiteral("Name")),
                                 rs.IntegerValue(QStringLiteral("WeekBegin")),
                                 rs.IntegerValue(QStringLiteral("WeekEnd"))});
    rs.Close();
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT (SELECT COUNT(*) FROM staff WHERE Active<>0 AND StaffType>=10 AND "
                                       "DATE(EndDate)>?) AS Campers, (SELECT COUNT(*) FROM staff WHERE Active<>0 AND "
                                       "StaffType<10 AND DATE(EndDate)>?) AS Staff, (SELECT COUNT(*) FROM medication "
                                       "WHERE DATE(EndDate)>?) AS Medications"),
                        {lastDate, lastDate, lastDate}))
        return std::nullopt;
    // The three counts are subqueries of one SELECT and arrive together in a single row.
    if (!rs.AtEnd()) {
        outside.campersPast = rs.IntegerValue(QStringLiteral("Campers"));
        outside.staffPast = rs.IntegerValue(QStringLiteral("Staff"));
        outside.medicationsPast = rs.IntegerValue(QStringLiteral("Medications"));
    }
    return outside;
}

bool FitSessions(qint64 maxWeek) {
    const qint64 lastDay = maxWeek * 7 - 1;
    // Read inside the unit: a session another user stretched since the question was asked is cut as well.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QString::fromLatin1(kSessionsOutside) + QStringLiteral(" FOR UPDATE"),
                        {maxWeek, maxWeek, lastDay, lastDay}))
        return false;
    // The two lists run in step: names[i] belongs to ids[i] in both logging loops.
    QList<qint64> ids;
    QList<QString> names;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        ids << rs.IntegerValue(QStringLiteral("SessionID"));
        names << rs.StringValue(QStringLiteral("Name"));
    }
    rs.Close();
    // Nothing reaches past the season, so nothing is logged and KeyIn is not given an empty list.
    if (ids.isEmpty()) return true;
    const QString text = QStringLiteral("; Weeks cut to the camp's %1").arg(maxWeek);
    // The sessions are logged before and after the change, with the update between the two loops.
    // With maxWeek 8, a session of weeks 7 to 10 becomes 7 to 8, and one of weeks 9 to 10 becomes
    // 8 to 8.
    for (qsizetype i = 0; i < ids.size(); ++i)
        Log::LogItem(Log::Phase::Before, RecordCode::Session, Log::Action::Update, ids[i],
                     QStringLiteral("Updated ") + names[i] + text);
    // A day of -1 (none) stays as it is.
    if (!Data::DBChange(Data::Update(QStringLiteral("session"))
                            .SetExpression(QStringLiteral("WeekBegin"), QStringLiteral("LEAST(WeekBegin,?)"), {maxWeek})
                            .SetExpression(QStringLiteral("WeekEnd"), QStringLiteral("LEAST(WeekEnd,?)"), {maxWeek})
                            .SetExpression(QStringLiteral("DayBegin"), QStringLiteral("LEAST(DayBegin,?)"), {lastDay})
                            .SetExpression(QStringLiteral("DayEnd"), QStringLiteral("LEAST(DayEnd,?)"), {lastDay})
                            .KeyIn(QStringLiteral("SessionID"), ids)))
        return false;
    // Reached only when the update succeeded; a failed one returns false with just the Before
    // entries made.
    for (qsizetype i = 0; i < ids.size(); ++i)
        Log::LogItem(Log::Phase::After, RecordCode::Session, Log::Action::Update, ids[i],
                     QStringLiteral("Updated ") + names[i] + text);
    return true;
}

}  // namespace Config
