// Departments: the one place the department editor's statements are written.
#include "people/DepartmentStore.h"

#include "data/Data_Doors.h"

#include <QStringList>

namespace People::DepartmentStore {

namespace {

// The column of every row, joined; the key bound to every "?".
std::optional<QString> Names(const QString& sql, const QString& column, qint64 deptID, bool locked) {
    Data::RowSet rs;
    QVariantList keys;
    // Binds deptID once for each "?" found in the text: the activities statement has one, the
    // persons statement three, so its list is {deptID, deptID, deptID}. A "?" inside a quoted
    // literal would be counted too.
    for (qsizetype i = sql.count(QLatin1Char('?')); i > 0; --i) keys << deptID;
    // The locking clause goes after ORDER BY, at the very end, so a statement passed in must not
    // end with a semicolon.
    if (!Data::DBSelect(rs, locked ? sql + QStringLiteral(" LOCK IN SHARE MODE") : sql, keys)) return std::nullopt;
    QStringList names;
    for (; !rs.AtEnd(); rs.MoveNext()) names << rs.StringValue(column);
    rs.Close();
    // No rows give an empty string, not nullopt, so callers can tell "nobody holds it" from a
    // failed read.
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString ListQuery() {
    // CONCAT is NULL as soon as one argument is, hence the COALESCE: a department without a
    // description still lists, as "Name - ".
    return QStringLiteral(
        "SELECT DeptID,`Name`,CONCAT(COALESCE(`Name`,''),' - ',COALESCE(`Description`,'')) AS "
        "ListName FROM dept ORDER BY `Name`");
}

QString RecordQuery() {
    return QStringLiteral("SELECT * FROM dept WHERE `DeptID`=?");
}

std::optional<QString> ActivityNames(qint64 deptID, bool locked) {
    return Names(QStringLiteral("SELECT `Name` FROM act WHERE `DeptID`=? ORDER BY ActID"), QStringLiteral("Name"),
                 deptID, locked);
}

std::optional<QString> PersonNames(qint64 deptID, bool locked) {
    // One WHERE with OR yields a person once even when two slots hold the same department.
    return Names(QStringLiteral("SELECT CONCAT(COALESCE(Firstname,''),' ',COALESCE(Lastname,'')) AS FullName FROM "
                                "staff WHERE `Dept1ID`=? OR `Dept2ID`=? OR `Dept3ID`=? ORDER BY StaffID"),
                 QStringLiteral("FullName"), deptID, locked);
}

}  // namespace People::DepartmentStore
