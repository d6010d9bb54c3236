#include "facilities/PermissionStore.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Clock.h"

#include <QSet>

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

// The skill row's name in a refusal.
QString RowName(qint64 actID, qint64 staffID) {
    return QStringLiteral("Skill ") + Events::GetActName(actID) + QStringLiteral(" of ") +
           People::GetPersonName(staffID, false, false);
}

// The listed persons among staffIDs who hold a permission for the activity as stored now.
bool QualifiedNow(qint64 actID, const QList<qint64>& staffIDs, QSet<qint64>& qualified) {
    return Data::DBSelectIn(
        QStringLiteral("SELECT `StaffID` FROM skill WHERE `ActID`=? AND `Permission`<>0 AND `StaffID` IN (%1)"),
        staffIDs,
        [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) qualified.insert(rs.IntegerValue(QStringLiteral("StaffID")));
        },
        {actID});
}

// The rows inside the save's unit; False abandons it, with refused set when a refusal is the reason.
bool WriteRows(qint64 actID, PermissionSave& save, const QList<PermissionRow>& rows,
               std::optional<Data::SaveResult>& refused) {
    // Held, not written: the activity's own editor stays free to save it, and a second list of the activity waits
    // here until this one is stored, so its look at who is qualified sees this one's new rows.
    Data::RowSet act;
    if (!Data::DBSelect(act, QStringLiteral("SELECT `ActID` FROM act WHERE `ActID`=? FOR UPDATE"), {actID}))
        return false;
    if (act.AtEnd()) {
        refused.emplace();
        refused->status = Data::SaveResult::Status::Gone;
        return false;
    }
    act.Close();
    QList<qint64> adding;
    for (const PermissionRow& row : rows)
        if (!row.marked && row.skillID == 0) adding << row.staffID;
    QSet<qint64> qualified;
    if (!adding.isEmpty() && !QualifiedNow(actID, adding, qualified)) return false;

    for (int row = 0; row < rows.size(); ++row) {
        qint64& skillID = save.skillIDs[row];
        qint64& seq = save.seqs[row];
        const qint64 staffID = rows[row].staffID;
        if (rows[row].marked) {
            // Added and withdrawn before any save: there is nothing to delete.
            if (skillID == 0) continue;
            // A row another user changed since it was listed (a level raised in the person editor) is not deleted
            // over that change; one already gone is what the user asked for.
            if (std::optional<Data::SaveResult> changed = Data::CheckRow(RecordCode::Skill, skillID, seq, QString())) {
                if (changed->status != Data::SaveResult::Status::Gone) {
                    changed->row = RowName(actID, staffID);
                    refused = std::move(changed);
                    return false;
                }
                save.gone.push_back(row);
                continue;
            }
            if (!People::DeleteSkill(skillID)) return false;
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
            // Qualified by another user since the list was read: what this user asked for holds already.
            if (qualified.contains(staffID)) continue;
            skillID = Data::AllocItem(RecordCode::Skill);
            seq = 0;
            // Nothing was created: nothing to write for this person.
            if (skillID <= 0) {
                skillID = 0;
                save.allWritten = false;
                continue;
            }
        }
        Data::RowSet rs;
        // Locked until the write; a row another user changed or deleted since it was listed refuses the save.
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=? FOR UPDATE"), {skillID}))
            return false;
        if (std::optional<Data::SaveResult> changed = Data::ReadForSave(rs, seq)) {
            changed->row = RowName(actID, staffID);
            changed->rowKey = skillID;
            refused = std::move(changed);
            return false;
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
        rs.SetValue(QStringLiteral("Seq"), seq + 1);
        const bool saved = Data::DBSaveRecord(rs);
        rs.Close();
        if (!saved) {
            save.allWritten = false;
            continue;
        }
        ++seq;
        Log::LogItem(Log::Phase::After, RecordCode::Skill, Log::Action::Update, skillID, text);
    }
    return true;
}

}  // namespace

std::optional<QList<PermissionRow>> PermissionStore::ListCampers(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral("SELECT staff.`StaffID`, skill.`SkillID`, skill.`Seq`, staff.`Firstname`, staff.`Lastname`, "
                           "staff.`UseNickname`, staff.`Nickname`, bunk.`Name` AS BunkName FROM skill "
                           "INNER JOIN staff ON staff.`StaffID`=skill.`StaffID` "
                           "LEFT JOIN bunk ON bunk.`BunkID`=staff.`BunkID` "
                           "WHERE skill.`ActID`=? AND skill.`Permission`<>0 AND staff.`StaffType`>?"),
            {actID, kAboveStaffKinds}))
        return std::nullopt;
    QList<PermissionRow> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows << PermissionRow{rs.IntegerValue(QStringLiteral("StaffID")),
                              rs.IntegerValue(QStringLiteral("SkillID")),
                              CamperName(rs),
                              rs.StringValue(QStringLiteral("BunkName")),
                              false,
                              rs.IntegerValue(QStringLiteral("Seq"))};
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

PermissionSave PermissionStore::Save(qint64 actID, const QList<PermissionRow>& rows) {
    PermissionSave save;
    std::optional<Data::SaveResult> refused;
    // Run again whole after another user's deadlock or lock wait, each run from the rows as listed; a refusal is an
    // answer and is not run again.
    const bool stored = Data::RunUnit(QStringLiteral("The permissions"), [&] {
        save = PermissionSave();
        refused.reset();
        for (const PermissionRow& row : rows) {
            save.skillIDs << row.skillID;
            save.seqs << row.seq;
        }
        return WriteRows(actID, save, rows, refused);
    });
    if (refused)
        save.result = *refused;
    else if (stored)
        save.result.status = Data::SaveResult::Status::Saved;
    return save;
}

std::optional<PermissionRelist> PermissionStore::Relist(qint64 actID, const QList<PermissionRow>& shown) {
    std::optional<QList<PermissionRow>> stored = ListCampers(actID);
    if (!stored) return std::nullopt;
    QSet<qint64> marked;
    for (const PermissionRow& row : shown)
        if (row.marked && row.skillID != 0) marked.insert(row.skillID);
    QSet<qint64> listed;
    PermissionRelist relist;
    for (PermissionRow& row : *stored) {
        // A mark holds on a row still stored; the row is read again with the other user's version.
        row.marked = marked.contains(row.skillID);
        listed.insert(row.staffID);
    }
    relist.stored = std::move(*stored);
    for (const PermissionRow& row : shown)
        if (row.skillID == 0 && !listed.contains(row.staffID)) {
            relist.added << row;
            listed.insert(row.staffID);
        }
    return relist;
}

}  // namespace Facilities
