// Person names and the activity permission check, which the event code needs below the people module.
#include "events/Persons.h"

#include "data/Data_Batch.h"
#include "data/Data_Placeholders.h"
#include "data/Data_Doors.h"
#include "util/Util5.h"

namespace People {

namespace {

constexpr qint64 kCamperSide = 10;

}  // namespace

QString GetPersonName(qint64 personID, bool withBirthDate, bool withNotesMark) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT Firstname, Lastname, UseNickname, Nickname, StaffType, BirthDate, "
                                       "bunk.`Name` AS BunkName, Notes FROM staff LEFT JOIN bunk ON "
                                       "staff.BunkID=bunk.BunkID WHERE StaffID=?"),
                        {personID}))
        return QString();
    if (rs.AtEnd()) return QString();

    QString name = PersonDisplayName(rs);
    if (rs.IntegerValue(QStringLiteral("StaffType")) >= kCamperSide)
        name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
    if (withBirthDate) {
        // A birth date the row cannot give as a date adds nothing rather than a stray pair of blanks.
        const QDate born = Data::GivenBirthDate(rs.DateValue(QStringLiteral("BirthDate")));
        if (born.isValid()) name += QStringLiteral("  ") + Util5::ShortDate(born);
    }
    if (withNotesMark && !rs.StringValue(QStringLiteral("Notes")).isEmpty()) name += QStringLiteral("  *");
    rs.Close();
    return name;
}

QHash<qint64, QString> GetPersonNames(const QList<qint64>& personIDs) {
    QHash<qint64, QString> names;
    // A read that failed has been told by its door; part of the names is no answer.
    const bool read = Data::DBSelectIn(
        QStringLiteral("SELECT staff.StaffID, Firstname, Lastname, UseNickname, Nickname, StaffType, "
                       "bunk.`Name` AS BunkName FROM staff LEFT JOIN bunk ON staff.BunkID=bunk.BunkID "
                       "WHERE staff.StaffID IN (%1)"),
        personIDs, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                QString name = PersonDisplayName(rs);
                if (rs.IntegerValue(QStringLiteral("StaffType")) >= kCamperSide)
                    name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
                names.insert(rs.IntegerValue(QStringLiteral("StaffID")), name);
            }
        });
    return read ? names : QHash<qint64, QString>();
}

QString PersonDisplayName(const Data::RowSet& rs) {
    const QString fullName =
        rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
    return rs.BooleanValue(QStringLiteral("UseNickname"))
               ? rs.StringValue(QStringLiteral("Nickname")) + QStringLiteral(" (") + fullName + QLatin1Char(')')
               : fullName;
}

bool CheckPermission(qint64 personID, qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PermissionRequired FROM act WHERE ActID=?"), {actID})) return false;
    // Nothing can be admitted to an activity that is not there.
    if (rs.AtEnd()) return false;
    const bool required = rs.BooleanValue(QStringLiteral("PermissionRequired"));
    rs.Close();
    if (!required) return true;

    // A person may hold several skill rows for one activity (adding a permission never looks for an old row):
    // the one that grants most decides, so a permission once added is always seen.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT Permission FROM act INNER JOIN skill ON act.ActID=skill.ActID WHERE "
                                       "skill.StaffID=? AND act.ActID=? ORDER BY skill.Permission DESC, "
                                       "skill.SkillID"),
                        {personID, actID}))
        return false;
    const bool permitted = !rs.AtEnd() && rs.IntegerValue(QStringLiteral("Permission")) > 0;
    rs.Close();
    return permitted;
}

}  // namespace People
