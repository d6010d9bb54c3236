/*
 * Turns a select into a list of IDs and display names for a chooser. The bunk and event type
 * functions hand their SQL, bound values and two column names to one shared reader; the camper
 * list loops by itself, since its name is put together from two columns. A select without rows
 * gives an empty list, which callers must tell apart from nullopt. Nothing is kept between calls.
 */
#include "campers/CamperLists.h"

#include "data/Data_Doors.h"

namespace CamperLists {

namespace {

std::optional<QList<Item>> Items(const QString& sql, const QVariantList& values, const QString& idColumn,
                                 const QString& nameColumn) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return std::nullopt;
    QList<Item> items;
    for (; !rs.AtEnd(); rs.MoveNext()) items.append({rs.IntegerValue(idColumn), rs.StringValue(nameColumn)});
    return items;
}

}  // namespace

// The days are bound crosswise, last day first: two ranges meet when each begins no later than the
// other ends. For days 5 to 10, a session of days 8 to 14 passes, as 8<=10 and 14>=5.
std::optional<QList<Item>> BunksMeeting(qint64 dayBegin, qint64 dayEnd) {
    return Items(QStringLiteral("SELECT DISTINCT bunk.BunkID, bunk.Name AS BunkName, bunk.DisplayOrder FROM bunk "
                                "INNER JOIN bunksession ON bunk.BunkID = bunksession.BunkID "
                                "INNER JOIN session ON bunksession.SessionID = session.SessionID "
                                "WHERE session.DayBegin<=? AND session.DayEnd>=? ORDER BY bunk.DisplayOrder"),
                 {dayEnd, dayBegin}, QStringLiteral("BunkID"), QStringLiteral("BunkName"));
}

// The same test as in BunksMeeting with the days bound straight, so one session must span the
// range: for days 5 to 10, sessions of 1 to 7 and 8 to 14 do not add up.
std::optional<QList<Item>> BunksCovering(qint64 dayBegin, qint64 dayEnd) {
    return Items(QStringLiteral("SELECT DISTINCT bunk.BunkID, bunk.Name, bunk.DisplayOrder FROM (bunk "
                                "INNER JOIN bunksession ON bunk.BunkID = bunksession.BunkID) INNER JOIN "
                                "session ON bunksession.SessionID = session.SessionID WHERE "
                                "session.DayBegin<=? AND session.DayEnd>=? ORDER BY bunk.DisplayOrder"),
                 {dayBegin, dayEnd}, QStringLiteral("BunkID"), QStringLiteral("Name"));
}

std::optional<QList<Item>> CampersOfBunk(qint64 bunkID, const QDate& first, const QDate& last) {
    Data::RowSet rs;
    // Crosswise again: last goes against StartDate and first against EndDate, so part of a stay is
    // enough.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.StaffID, staff.Lastname, staff.Firstname FROM staff "
                                       "WHERE staff.Active<>0 AND staff.StaffType>=10 AND staff.BunkID=? "
                                       "AND staff.StartDate<=? AND staff.EndDate>=? "
                                       "ORDER BY StaffType, Lastname, Firstname"),
                        {bunkID, last, first}))
        return std::nullopt;
    QList<Item> campers;
    for (; !rs.AtEnd(); rs.MoveNext())
        campers.append({rs.IntegerValue(QStringLiteral("StaffID")), rs.StringValue(QStringLiteral("Firstname")) +
                                                                        QLatin1Char(' ') +
                                                                        rs.StringValue(QStringLiteral("Lastname"))});
    return campers;
}

std::optional<QList<Item>> EventTypes() {
    return Items(QStringLiteral("SELECT ETypeID, `Description` FROM etype ORDER BY `Description`"), {},
                 QStringLiteral("ETypeID"), QStringLiteral("Description"));
}

}  // namespace CamperLists
