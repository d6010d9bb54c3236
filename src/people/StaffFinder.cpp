// The staff finder's candidate query.
#include "people/StaffFinder.h"

#include "events/Events.h"

namespace StaffFinder {

// Reads an optional sign and the digits after it and ignores the rest: " 12abc" gives 12, "-3"
// gives -3, and "abc" or a lone "+" gives 0.
qint64 LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    // Start of the digits after a sign. At most 18 are taken, which always fits a qint64, so a
    // longer run is cut instead of overflowing.
    const int digits = end;
    while (end < t.size() && t[end].isDigit() && end - digits < 18) ++end;
    return end > digits ? t.left(end).toLongLong() : 0;
}

void BuildQuery(const Filter& f, QString& sql, QVariantList& values) {
    // Interest alone also needs the skills join; with minLevel 0 the level condition then passes
    // any level from 0 up.
    const bool skillFilter = f.minLevel > 0 || f.interest;
    const bool deptFilter = f.inDept && f.deptID != 0;
    // Without the join, constants fill these columns, so both halves of the union keep the same
    // shape and the final ordering still finds Level and Interest.
    const QString skillColumns = skillFilter ? QStringLiteral("skills.Level, skills.Interest, skills.AltSkillActAbbrev")
                                             : QStringLiteral("0 AS Level, 0 AS Interest, '' AS AltSkillActAbbrev");
    const QString person = QStringLiteral(
        "staff.StaffID, staff.Lastname AS LastName, staff.Firstname AS FirstName, staff.UnitID, "
        "COALESCE(unit.Name, '') AS UnitName, staff.StaffType, ");
    const QString skillJoin =
        skillFilter ? QStringLiteral(" INNER JOIN skills ON skills.StaffID=staff.StaffID") : QString();
    // The conditions both selections share, with their values.
    QString common;
    // Placeholders are positional: each value is added in the same order as its question mark in
    // common, so the department's ID goes in three times.
    QVariantList commonValues;
    if (skillFilter) {
        common += QStringLiteral(" AND skills.ActID=? AND skills.Level>=?");
        commonValues << f.actID << f.minLevel;
        if (f.interest) common += QStringLiteral(" AND skills.Interest=1");
    }
    if (deptFilter) {
        common += QStringLiteral(" AND (staff.Dept1ID=? OR staff.Dept2ID=? OR staff.Dept3ID=?)");
        commonValues << f.deptID << f.deptID << f.deptID;
    }

    const QString freeStaff = QStringLiteral("SELECT ") + person +
                              QStringLiteral("0 AS EventID, '' AS ActName, '' AS ActLocName, '' AS ETypeName, ") +
                              skillColumns + QStringLiteral(" FROM staff LEFT JOIN unit ON unit.UnitID=staff.UnitID") +
                              skillJoin +
                              QStringLiteral(
                                  " WHERE staff.StaffID NOT IN (SELECT StaffID FROM eventstaff WHERE HiddenEvent=0 AND "
                                  "DayOfCamp=? AND PeriodID=?) AND staff.StaffType<10 AND staff.Active<>0 AND ") +
                              Events::StaySqlCondition() + common;
    // Follows the text of freeStaff: day and period for the subquery, the date twice for the stay
    // condition, then the shared conditions.
    QVariantList freeValues{f.dayOfCamp, f.periodID, f.date, f.date};
    freeValues << commonValues;

    values.clear();
    if (f.available) {
        sql = freeStaff;
    } else {
        // The busy half asks for neither Active, StaffType nor the stay in camp: a ticket in a
        // visible event at that time is enough. Its columns must match freeStaff in number and
        // order, because a union pairs them by position.
        sql = QStringLiteral("SELECT ") + person +
              QStringLiteral(
                  "event.EventID, COALESCE(act.Name, '') AS ActName, COALESCE(actloc.Name, '') AS "
                  "ActLocName, COALESCE(etype.Name, '') AS ETypeName, ") +
              skillColumns +
              QStringLiteral(
                  " FROM stkt INNER JOIN event ON event.EventID=stkt.EventID INNER JOIN staff ON "
                  "staff.StaffID=stkt.StaffID LEFT JOIN unit ON unit.UnitID=staff.UnitID LEFT JOIN act ON "
                  "act.ActID=event.ActID LEFT JOIN actloc ON actloc.ActLocID=event.ActLocID LEFT JOIN "
                  "etype ON etype.ETypeID=event.ETypeID") +
              skillJoin + QStringLiteral(" WHERE event.HiddenEvent=0 AND event.DayOfCamp=? AND event.PeriodID=?") +
              common + QStringLiteral(" UNION ALL ") + freeStaff;
        // The busy half comes first in the text, so its values go before those of the free half;
        // commonValues is bound once per half.
        values << f.dayOfCamp << f.periodID << commonValues;
    }
    values << freeValues;
    // Placed after the union, this sorts busy and free staff together, by the column aliases both
    // halves share.
    sql += QStringLiteral(" ORDER BY Level DESC, Interest DESC, LastName, FirstName");
}

}  // namespace StaffFinder
