// People: counselor lines, person kinds, departments and skill marks.
#include "people/People.h"
#include "people/People_Sets.h"

#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Batch.h"

namespace People {

namespace {

// Upper bound, exclusive, for the StaffType values that CounselorSql lists: kinds 1 to 7 pass,
// while 12, 13 and the camper's 14 do not.
constexpr qint64 kCamperSide = 10;

}  // namespace

namespace {

// Counselors with the same name still come in the same order every time. %1: the condition on the bunk.
QString CounselorSql(const QString& bunks, bool owners) {
    // The text in bunks is pasted directly after "bunk.BunkID", so it must bring its own operator,
    // such as "=?" or " IN (%1)". With owners the bunk's ID comes back as GridOwner and leads the
    // sort. The conditions on staff columns drop the row that the RIGHT JOIN yields for a bunk
    // without staff, so such a bunk returns nothing.
    return QStringLiteral("SELECT ") + (owners ? QStringLiteral("bunk.BunkID AS GridOwner, ") : QString()) +
           QStringLiteral(
               "bunk.`Name` AS BunkName, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, "
               "staff.StaffType FROM staff RIGHT JOIN bunk ON staff.BunkID = bunk.BunkID WHERE staff.Active<>0 AND "
               "staff.StaffType<") +
           QString::number(kCamperSide) + QStringLiteral(" AND bunk.BunkID") + bunks + QStringLiteral(" ORDER BY ") +
           (owners ? QStringLiteral("bunk.BunkID, ") : QString()) +
           QStringLiteral("staff.Lastname, staff.Firstname, staff.StaffID");
}

// One counselor of the row after the names before, each closed by ", " (cut from the last at the end).
void AddCounselor(QString& names, const Data::RowSet& rs) {
    names +=
        rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
    // Both branches must end in the same two characters, because the callers cut exactly two: "Ann
    // Lee (Annie), " or "Ann Lee, ".
    if (rs.BooleanValue(QStringLiteral("UseNickname")))
        names += QStringLiteral(" (") + rs.StringValue(QStringLiteral("Nickname")) + QStringLiteral("), ");
    else
        names += QStringLiteral(", ");
}

}  // namespace

// An empty result means either that the bunk has no counselors or that the read failed; the set
// form below tells the two apart.
QString GetCounselorNames(qint64 bunkID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, CounselorSql(QStringLiteral("=?"), false), {bunkID})) return QString();
    QString names;
    for (; !rs.AtEnd(); rs.MoveNext()) AddCounselor(names, rs);
    // With no rows the text is still empty, and chop leaves it so.
    names.chop(2);
    rs.Close();
    return names;
}

std::optional<QHash<qint64, QString>> GetCounselorNames(const QList<qint64>& bunkIDs) {
    QHash<qint64, QString> names;
    const bool read =
        Data::DBSelectIn(CounselorSql(QStringLiteral(" IN (%1)"), true), bunkIDs, [&names](Data::RowSet& rs) {
            // The index operator creates a bunk's entry at its first row, which is why a bunk
            // without counselors has no key.
            for (; !rs.AtEnd(); rs.MoveNext()) AddCounselor(names[rs.IntegerValue(QStringLiteral("GridOwner"))], rs);
        });
    if (!read) return std::nullopt;
    // Each entry holds at least one counselor by now, so this removes just the closing separator.
    // The loop needs the reference to change the stored texts.
    for (QString& text : names) text.chop(2);
    return names;
}

QString GetPersonTypeName(qint64 staffType) {
    switch (staffType) {
        case 1:
            return Data::Days.BunkWord + QStringLiteral(" Counselor");
        case 2:
            return Data::Days.CAL1Word;
        case 3:
            return Data::Days.UnitWord + QStringLiteral(" Leader");
        case 4:
            return QStringLiteral("Department Head");
        case 5:
            return QStringLiteral("Department Specialist");
        case 6:
            return QStringLiteral("Other");
        case 7:
            return Data::Days.CAL2Word;
        case 12:
            return Data::Days.CITWord;
        case 13:
            return Data::Days.CAWord;
        case 14:
            return QStringLiteral("Camper");
        default:
            return QStringLiteral("Unknown");
    }
}

// Gives 0 for an unknown person and for a failed read alike; GetPersonTypeName turns that into
// "Unknown".
qint64 GetPersonType(qint64 personID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffType FROM staff WHERE StaffID=?"), {personID})) return 0;
    const qint64 kind = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("StaffType"));
    rs.Close();
    return kind;
}

// True when one of the person's three department slots equals deptID. A failed read and a missing
// person both answer false.
bool InDepartment(qint64 personID, qint64 deptID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Dept1ID, Dept2ID, Dept3ID FROM staff WHERE StaffID=?;"), {personID}))
        return false;
    bool found = false;
    if (!rs.AtEnd()) {
        for (const char* slot : {"Dept1ID", "Dept2ID", "Dept3ID"}) {
            if (rs.IntegerValue(QString::fromLatin1(slot)) == deptID) {
                found = true;
                break;
            }
        }
    }
    rs.Close();
    return found;
}

// A permission of 1 outranks the interest: interest -1 with permission 1 gives "Q", not "-". An
// interest outside -1 to 1 gives an empty mark.
QString SkillInterest(qint64 interest, qint64 permission) {
    if (permission == 1) return QStringLiteral("Q");
    switch (interest) {
        case -1:
            return QStringLiteral("-");
        case 0:
            return QStringLiteral("0");
        case 1:
            return QStringLiteral("+");
        default:
            return QString();
    }
}

}  // namespace People
