#include "facilities/PermissionStore.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Clock.h"

namespace Facilities {

namespace {

// The list's persons are of the camper side: the CIT and CA kinds and campers.
constexpr qint64 kAboveStaffKinds = 10;

// "Last, First(Nick)"; the nickname is shown whether or not the person goes by it.
QString CamperName(const Data::RowSet& rs) {
    QString name =
        rs.StringValue(QStringLiteral("Lastname")) + QStringLiteral(", ") + rs.StringValue(QStringLiteral("Firstname"));
    const QString nick = rs.StringValue(QStringLiteral("Nickname"));
    if (!nick.isEmpty()) name += QLatin1Char('(') + nick + QLatin1Char(')');
    return name;
}

// The rows inside the save's unit; False abandons it.
bool WriteRows(qint64 actID, PermissionSave& save, const QList<PermissionRow>& rows) {
    for (int row = 0; row < rows.size(); ++row) {
        qint64& skillID = save.skillIDs[row];
        const qint64 staffID = rows[row].staffID;
        if (rows[row].marked) {
            // Added and withdrawn before any save: there is nothing to delete.
            if (skillID == 0) continue;
            People::DeleteSkill(skillID);
            Data::RowSet left;
            if (!Data::DBSelect(left, QStringLiteral("SELECT `SkillID` FROM skill WHERE `SkillID`=?"), {skillID}))
                return false;
            // Still there: the deletion failed (the door has said why) and the row stays marked for another try.
            if (!left.AtEnd()) {
                save.allWritten = false;
                continue;
            }
            save.gone.push_back(row);
            continue;
        }
        if (skillID == 0) {
            skillID = Data::AllocItem(RecordCode::Skill);
            // Nothing was created: nothing to write for this person.
            if (skillID <= 0) {
                skillID = 0;
                save.allWritten = false;
                continue;
            }
        }
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=?"), {skillID})) return false;
        // Deleted by another user meanwhile: nothing is written into another row.
        if (rs.AtEnd()) {
            save.allWritten = false;
            continue;
        }
        const QString text = QStringLiteral("Updated Skill ") + Events::GetActName(actID) + QStringLiteral(" for ") +
                             People::GetPersonName(staffID, false, false) + QStringLiteral("; ") +
                             QStringLiteral("Qualification: ") + People::SkillInterest(0, 1);
        Log::LogItem(Log::Phase::Before, RecordCode::Skill, Log::Action::Update, skillID, text);
        rs.Edit();
        rs.SetValue(QStringLiteral("StaffID"), staffID);
        rs.SetValue(QStringLiteral("ActID"), actID);
        rs.SetValue(QStringLiteral("Permission"), 1);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        const bool saved = Data::DBSaveRecord(rs);
        rs.Close();
        if (!saved) {
            save.allWritten = false;
            continue;
        }
        Log::LogItem(Log::Phase::After, RecordCode::Skill, Log::Action::Update, skillID, text);
    }
    return true;
}

}  // namespace

std::optional<qint64> PermissionStore::ReadSeq(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Seq` FROM act WHERE `ActID`=?"), {actID})) return std::nullopt;
    return rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("Seq"));
}

std::optional<QList<PermissionRow>> PermissionStore::ListCampers(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.`StaffID`, skill.`SkillID`, staff.`Firstname`, staff.`Lastname`, "
                                       "staff.`UseNickname`, staff.`Nickname`, bunk.`Name` AS BunkName FROM skill "
                                       "INNER JOIN staff ON staff.`StaffID`=skill.`StaffID` "
                                       "LEFT JOIN bunk ON bunk.`BunkID`=staff.`BunkID` "
                                       "WHERE skill.`ActID`=? AND skill.`Permission`<>0 AND staff.`StaffType`>?"),
                        {actID, kAboveStaffKinds}))
        return std::nullopt;
    QList<PermissionRow> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows << PermissionRow{rs.IntegerValue(QStringLiteral("StaffID")), rs.IntegerValue(QStringLiteral("SkillID")),
                              CamperName(rs), rs.StringValue(QStringLiteral("BunkName"))};
    return rows;
}

std::optional<PermissionRow> PermissionStore::CamperToAdd(qint64 staffID, qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.`Firstname`, staff.`Lastname`, staff.`UseNickname`, "
                                       "staff.`Nickname`, bunk.`Name` AS BunkName FROM staff "
                                       "LEFT JOIN bunk ON bunk.`BunkID`=staff.`BunkID` WHERE staff.`StaffID`=? "
                                       "AND NOT EXISTS (SELECT 1 FROM skill WHERE skill.`StaffID`=staff.`StaffID` "
                                       "AND skill.`ActID`=? AND skill.`Permission`<>0)"),
                        {staffID, actID}))
        return std::nullopt;
    if (rs.AtEnd()) return std::nullopt;
    return PermissionRow{staffID, 0, CamperName(rs), rs.StringValue(QStringLiteral("BunkName"))};
}

PermissionSave PermissionStore::Save(qint64 actID, qint64 seq, const QList<PermissionRow>& rows) {
    PermissionSave save;
    for (const PermissionRow& row : rows) save.skillIDs << row.skillID;
    save.result =
        Data::SaveWithRows(RecordCode::Activity, actID, seq, {}, [&] { return WriteRows(actID, save, rows); });
    return save;
}

}  // namespace Facilities
