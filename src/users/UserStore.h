// The user rows: read, saved, added and deleted for the users window and the password window, with the checks
// that go with them (a user name used twice, a user who tagged records, a password never set), and the line that
// names who is logged in where.
#pragma once

#include "data/Data_Save.h"
#include "log/RecordRemoval.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace Users {

// The privilege columns with their change-log labels, in the order the log names them.
struct PrivilegeColumn {
    const char* column;
    const char* label;
};
inline constexpr std::array<PrivilegeColumn, 10> kPrivilegeColumns{{
    {"AdminPriv", "Data Administrator"},
    {"PrintPriv", "Print"},
    {"UpdatePriv", "Update"},
    {"StaffPriv", "Staff"},
    {"ActivityPriv", "Activities"},
    {"PermissionPriv", "Camper Qualifications"},
    {"BankerPriv", "Banker"},
    {"MedicalPriv", "Medical"},
    {"SetWeeksPriv", "Set Weeks"},
    {"MealPrepPriv", "Meal Prep"},
}};

struct UserRecord {
    qint64 id = 0;
    QString username;
    QString fullname;
    QString pwd;  // the stored digest (a secret)
    qint64 pwdMethod = 0;
    bool enabled = false;
    qint64 deptID = 0;
    QString deptName;  // the department as the editor names it in the change log (edit side only)
    std::array<bool, kPrivilegeColumns.size()> privileges{};
    qint64 startScreen = 0;
    qint64 updateBy = 0;
    QDateTime updateDate;
    qint64 seq = 0;
};

struct UserListRow {
    qint64 id = 0;
    QString fullname;
};

namespace UserStore {

// The digest method new passwords are stored with.
inline constexpr qint64 kCurrentMethod = 3;
// A new password's digest, salted with the user name it is stored for.
QString PasswordDigest(const QString& password, const QString& username);

// The users by full name, only the enabled ones when activeOnly. False when the door failed (it has told the user).
bool List(bool activeOnly, QList<UserListRow>& rows);
// One user; record stays empty when the row is gone. False when the door failed.
bool Load(qint64 userID, std::optional<UserRecord>& record);

// Why a save was refused before anything was written; the caller tells the user.
enum class Refusal {
    None,
    PasswordsDiffer,        // new password and its verification differ
    RenameWithoutPassword,  // a new user name needs a new password
    OldPasswordWrong,       // the password window: the old password does not match (or none was ever set)
};
struct UserSave {
    Data::SaveResult result;  // Gone when the row went; Failed when refused (see refusal) or a door failed
    Refusal refusal = Refusal::None;
    bool written = false;          // the versioned save was tried (whatever it gave)
    bool fullnameChanged = false;  // against the row as read for the save
    QString digest;                // the new password's digest when one was set
};

// The change-log text of the users window's save; passwordChanged: a new password is set.
QString ChangeText(const UserRecord& edit, const UserRecord& loaded, bool passwordChanged);
// The users window's save of edit over the user loaded as loaded (its id and Seq). The row is read again first
// (gone: nothing else happens), then newPassword and verify are checked; a password is set when either is typed.
// Logged before and after.
[[nodiscard]] UserSave Save(const UserRecord& edit, const UserRecord& loaded, const QString& newPassword,
                            const QString& verify);
// The password window's save for the user loaded as loaded (id, Seq and the user name shown): the old password
// must match the stored digest, then newPassword and verify are checked as above.
[[nodiscard]] UserSave SavePassword(const UserRecord& loaded, const QString& oldPassword, const QString& newPassword,
                                    const QString& verify);
// A new empty user row; its id, or 0 or less when none was made.
qint64 Add();
// Whether any record names the user as its last writer, or any Slack message as its sender. False when the door
// failed.
bool IsTagged(qint64 userID, bool& tagged);
// Why a user cannot be deleted while records are tagged by it.
inline QString TaggedRefusal(const QString& fullname) {
    return fullname + QStringLiteral(" cannot be deleted");
}
inline const QString kTaggedExplanation = QStringLiteral("There are records tagged by this user.");
// Deletes the user row, logged with the full name, as one unit through the deletion's door: refused (and told)
// when a record is tagged by the user by then.
RecordRemoval::Result Delete(qint64 userID, const QString& fullname);
// Whether the user's row exists with no password set. False when the door failed.
bool PasswordMissing(qint64 userID, bool& missing);
// The user names held by more than one row. False when the door failed.
bool DuplicateUsernames(QStringList& names);

// The status line of both main windows: who is logged in to which database on which host, that nobody is, or that
// the schedule's connection is down.
QString StatusLine();

}  // namespace UserStore

}  // namespace Users
