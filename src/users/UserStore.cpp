#include "users/UserStore.h"

#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "log/RecordRemoval.h"
#include "options/Globals_Ini.h"
#include "util/Util4_Password.h"

namespace Users::UserStore {

namespace {

// The record types whose tables may name a user as their last writer.
constexpr qint64 kFirstTaggedCode = RecordCode::Department;
constexpr qint64 kLastTaggedCode = RecordCode::SlackMessage;
const QString kSelectUser = QStringLiteral("SELECT * FROM user WHERE `UserID`=?");

bool SameText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

int StoredBool(bool value) {
    return int(Globals::CBoolByte(value));
}

UserRecord FromRow(const Data::RowSet& rs) {
    UserRecord r;
    r.id = rs.IntegerValue(QStringLiteral("UserID"));
    r.username = rs.StringValue(QStringLiteral("Username"));
    r.fullname = rs.StringValue(QStringLiteral("Fullname"));
    r.pwd = rs.StringValue(QStringLiteral("Pwd"));
    r.pwdMethod = rs.IntegerValue(QStringLiteral("PwdMethod"));
    r.enabled = rs.BooleanValue(QStringLiteral("Enabled"));
    r.deptID = rs.IntegerValue(QStringLiteral("DeptID"));
    for (size_t i = 0; i < kPrivilegeColumns.size(); ++i)
        r.privileges[i] = rs.BooleanValue(QLatin1String(kPrivilegeColumns[i].column));
    r.startScreen = rs.IntegerValue(QStringLiteral("StartScreen"));
    r.updateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    return r;
}

// The row read again just before a save: Gone in result when it is not there any more, false when the door failed.
bool ReadAgain(qint64 userID, UserSave& save, UserRecord& stored) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {userID})) return false;
    if (rs.AtEnd()) {
        save.result.status = Data::SaveResult::Status::Gone;
        return false;
    }
    stored = FromRow(rs);
    rs.Close();
    return true;
}

// Checks a typed new password and its verification; empty both: no new password.
bool CheckNewPassword(const QString& newPassword, const QString& verify, UserSave& save, bool& changed) {
    changed = !newPassword.isEmpty() || !verify.isEmpty();
    if (changed && !SameText(newPassword, verify)) {
        save.refusal = Refusal::PasswordsDiffer;
        return false;
    }
    return true;
}

// Another user's save since the load refuses this one before anything else is checked or journaled: the user
// hears who saved it, not a complaint about a password or name that row may no longer hold.
bool SavedByAnother(const UserRecord& stored, qint64 seq, UserSave& save) {
    if (stored.seq == seq) return false;
    save.result.status = Data::SaveResult::Status::Changed;
    save.result.seq = stored.seq;
    save.result.changedBy = DispUtil::GetUserFullname(stored.updateBy);
    return true;
}

void Write(qint64 userID, qint64 seq, const QString& text, const Data::SaveColumns& columns, UserSave& save) {
    // One unit: a save the write still refuses (another user's save in between) journals no before image.
    Data::Transaction unit;
    Log::LogItem(Log::Phase::Before, RecordCode::User, Log::Action::Update, userID, text);
    save.written = true;
    save.result = Data::SaveVersioned(RecordCode::User, userID, seq, columns);
    if (!save.result.Saved()) return;
    Log::LogItem(Log::Phase::After, RecordCode::User, Log::Action::Update, userID, text);
    if (!unit.Commit()) save.result = {};
}

}  // namespace

QString PasswordDigest(const QString& password, const QString& username) {
    return Util4::HashPassword(kCurrentMethod, password, username);
}

bool List(bool activeOnly, QList<UserListRow>& rows) {
    rows.clear();
    QString sql = QStringLiteral("SELECT UserID, Fullname FROM user ");
    if (activeOnly) sql += QStringLiteral("WHERE Enabled<>0 ");
    sql += QStringLiteral(" ORDER BY Fullname");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows.append({rs.IntegerValue(QStringLiteral("UserID")), rs.StringValue(QStringLiteral("Fullname"))});
    rs.Close();
    return true;
}

bool Load(qint64 userID, std::optional<UserRecord>& record) {
    record.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {userID})) return false;
    if (!rs.AtEnd()) record = FromRow(rs);
    rs.Close();
    return true;
}

QString ChangeText(const UserRecord& edit, const UserRecord& loaded, bool passwordChanged) {
    Data::ChangeText change(loaded.fullname);
    change.AddIf(!SameText(loaded.username, edit.username), QStringLiteral("Username"), edit.username)
        .AddIf(!SameText(loaded.fullname, edit.fullname), QStringLiteral("Full name"), edit.fullname)
        .AddFlagIf(passwordChanged, QStringLiteral("Password Changed"))
        .AddIf(loaded.enabled != edit.enabled, QStringLiteral("Enabled"), Data::ChangeText::TrueFalse(edit.enabled))
        .AddIf(loaded.deptID != edit.deptID, QStringLiteral("Department"), edit.deptName);
    for (size_t i = 0; i < kPrivilegeColumns.size(); ++i)
        change.AddIf(loaded.privileges[i] != edit.privileges[i], QLatin1String(kPrivilegeColumns[i].label),
                     Data::ChangeText::TrueFalse(edit.privileges[i]));
    change.AddIf(loaded.startScreen != edit.startScreen, QStringLiteral("Start Screen"),
                 QString::number(edit.startScreen));
    return change.Finish();
}

UserSave Save(const UserRecord& edit, const UserRecord& loaded, const QString& newPassword, const QString& verify) {
    UserSave save;
    UserRecord stored;
    if (!ReadAgain(loaded.id, save, stored)) return save;
    save.fullnameChanged = !SameText(stored.fullname, edit.fullname);
    if (SavedByAnother(stored, loaded.seq, save)) return save;
    bool passwordChanged = false;
    if (!CheckNewPassword(newPassword, verify, save, passwordChanged)) return save;
    if (passwordChanged) save.digest = PasswordDigest(newPassword, edit.username);
    // The digest is salted with the user name, so a stored password never survives a new name: whoever is
    // renamed gets a new password, active or not. A change of letter case only keeps the salt.
    if (!SameText(stored.username, edit.username) && !passwordChanged) {
        save.refusal = Refusal::RenameWithoutPassword;
        return save;
    }
    // Against the row as read now, which is the loaded one (another user's save refused the save above).
    const QString text = ChangeText(edit, stored, passwordChanged);
    Data::SaveColumns columns = {{QStringLiteral("Username"), edit.username},
                                 {QStringLiteral("Fullname"), edit.fullname},
                                 {QStringLiteral("Enabled"), StoredBool(edit.enabled)},
                                 {QStringLiteral("DeptID"), edit.deptID}};
    for (size_t i = 0; i < kPrivilegeColumns.size(); ++i)
        columns.append({QLatin1String(kPrivilegeColumns[i].column), StoredBool(edit.privileges[i])});
    columns.append({QStringLiteral("StartScreen"), edit.startScreen});
    if (passwordChanged) {
        columns.append({QStringLiteral("PwdMethod"), kCurrentMethod});
        columns.append({QStringLiteral("Pwd"), save.digest});
    }
    Write(loaded.id, loaded.seq, text, columns, save);
    return save;
}

UserSave SavePassword(const UserRecord& loaded, const QString& oldPassword, const QString& newPassword,
                      const QString& verify) {
    UserSave save;
    UserRecord stored;
    if (!ReadAgain(loaded.id, save, stored)) return save;
    if (SavedByAnother(stored, loaded.seq, save)) return save;
    // An account whose password was never set has no old password to give.
    const QString oldDigest = Util4::HashPassword(stored.pwdMethod, oldPassword, loaded.username);
    if (stored.pwd.isEmpty() || !SameText(oldDigest, stored.pwd)) {
        save.refusal = Refusal::OldPasswordWrong;
        return save;
    }
    bool changed = false;
    if (!CheckNewPassword(newPassword, verify, save, changed)) return save;
    Data::SaveColumns columns;
    if (changed) {
        save.digest = PasswordDigest(newPassword, loaded.username);
        columns = {{QStringLiteral("PwdMethod"), kCurrentMethod}, {QStringLiteral("Pwd"), save.digest}};
    }
    const QString text =
        Data::ChangeText(stored.fullname).AddFlagIf(changed, QStringLiteral("Password Changed")).Finish();
    Write(loaded.id, loaded.seq, text, columns, save);
    return save;
}

qint64 Add() {
    return Data::AllocItem(RecordCode::User);
}

bool IsTagged(qint64 userID, bool& tagged) {
    // One probe per table that names a last writer; a single tagged row is enough.
    QStringList parts;
    QVariantList values;
    for (qint64 code = kFirstTaggedCode; code <= kLastTaggedCode; ++code) {
        const QString table = Data::GetTableName(code);
        if (table.startsWith(QLatin1Char('<'))) continue;
        parts << QStringLiteral("(SELECT UpdateBy FROM ") + table + QStringLiteral(" WHERE UpdateBy=? LIMIT 1)");
        values << userID;
    }
    parts << QStringLiteral("(SELECT SentByUserID FROM slackmsg WHERE SentByUserID=? LIMIT 1)");
    values << userID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, parts.join(QStringLiteral(" UNION ALL ")), values)) return false;
    tagged = !rs.AtEnd();
    rs.Close();
    return true;
}

RecordRemoval::Result Delete(qint64 userID, const QString& fullname) {
    RecordRemoval::Request removal;
    removal.code = RecordCode::User;
    removal.key = userID;
    removal.logText = fullname + QStringLiteral(" Deleted");
    // Checked again under the user's lock: a record another user's save tagged with this user while the question
    // was up refuses the deletion.
    removal.beforeRemoving = [userID, fullname] {
        bool tagged = false;
        if (!IsTagged(userID, tagged)) return false;
        if (tagged) RecordRemoval::Refuse(TaggedRefusal(fullname), kTaggedExplanation);
        return !tagged;
    };
    return RecordRemoval::Remove(removal);
}

bool PasswordMissing(qint64 userID, bool& missing) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Pwd FROM user WHERE UserID=?"), {userID})) return false;
    missing = !rs.AtEnd() && rs.StringValue(QStringLiteral("Pwd")).isEmpty();
    rs.Close();
    return true;
}

bool DuplicateUsernames(QStringList& names) {
    names.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Username, COUNT(*) c FROM user GROUP BY Username HAVING c > 1")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) names << rs.StringValue(QStringLiteral("Username"));
    rs.Close();
    return true;
}

QString StatusLine() {
    // Nothing can be read for the line then, and a user who sees it is told why the next action may wait.
    if (Data::ReconnectPending)
        return QStringLiteral("Not connected to the database server: the next action connects again");
    if (Data::Session.CurUser == 0) return QStringLiteral("Not logged in");
    const MySQL::ConnectionSettings settings = Data::ConnectionSettings();
    return DispUtil::GetUserFullname(Data::Session.CurUser) + QStringLiteral(" logged in to ") +
           Data::GetDatabaseParam(QStringLiteral("DatabaseTitle"), QString()) + QStringLiteral(" (") +
           settings.database + QStringLiteral(" on ") + settings.host + QLatin1Char(')');
}

}  // namespace Users::UserStore
