// The users window's work on one user row: loading, adding, deleting and saving, and the duplicate-name check.
#include "users/frmUsers.h"

#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Save.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr qint64 kCurrentMethod = 3;
// The record types whose tables may name a user as their last writer.
constexpr qint64 kFirstTaggedCode = RecordCode::Department;
constexpr qint64 kLastTaggedCode = RecordCode::SlackMessage;
const QString kSelectUser = QStringLiteral("SELECT * FROM user WHERE `UserID`=?");

void Stop(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message);
}

bool SameText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

int StoredBool(bool value) {
    return int(Globals::CBoolByte(value));
}

// The privilege boxes with their columns and change-log labels, in the order the log names them.
struct Privilege {
    QCheckBox* frmUsers::*box;
    const char* column;
    const char* label;
};
constexpr Privilege kPrivileges[] = {
    {&frmUsers::chAdminPriv, "AdminPriv", "Data Administrator"},
    {&frmUsers::chPrintPriv, "PrintPriv", "Print"},
    {&frmUsers::chUpdatePriv, "UpdatePriv", "Update"},
    {&frmUsers::chStaffPriv, "StaffPriv", "Staff"},
    {&frmUsers::chActivityPriv, "ActivityPriv", "Activities"},
    {&frmUsers::chPermissionPriv, "PermissionPriv", "Camper Qualifications"},
    {&frmUsers::chBankerPriv, "BankerPriv", "Banker"},
    {&frmUsers::chMedicalPriv, "MedicalPriv", "Medical"},
    {&frmUsers::chSetWeeksPriv, "SetWeeksPriv", "Set Weeks"},
    {&frmUsers::chMealPrepPriv, "MealPrepPriv", "Meal Prep"},
};

qint64 SelectedTag(const QComboBox* popup) {
    return popup->currentIndex() < 0 ? 0 : popup->currentData().toLongLong();
}

}  // namespace

// ---- Loading ----

void frmUsers::UpdateForm() {
    // With no row selected there is nobody to load; the form keeps what it shows.
    const qint64 id = SelectedListID();
    if (id != 0) LoadUser(id);
}

bool frmUsers::LoadUser(qint64 userID) {
    // The row holds the user's digest: the form keeps what it shows rather than read it without the right.
    if (!MayReadUsers()) return false;
    SetEditControlsEnabled(true);
    UserID = userID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {UserID})) return false;
    if (rs.AtEnd()) {
        // Deleted by another program since the list was filled: there is nothing left to edit.
        rs.Close();
        SetEditControlsEnabled(false);
        cmdAutoLogin->setEnabled(false);
        HashedPassword.clear();
        HashedUsername.clear();
        UserID = 0;
        Modified = false;
        UpdateList();
        return false;
    }
    txtUsername->setText(rs.StringValue(QStringLiteral("Username")));
    txtFullname->setText(rs.StringValue(QStringLiteral("Fullname")));
    HashedPassword = rs.StringValue(QStringLiteral("Pwd"));
    HashedUsername = rs.StringValue(QStringLiteral("Username"));
    chEnabled->setChecked(rs.BooleanValue(QStringLiteral("Enabled")));

    // Every row is compared, so of two equal tags the later one stays selected; no match selects none.
    const qint64 deptID = rs.IntegerValue(QStringLiteral("DeptID"));
    cbxDept->setCurrentIndex(-1);
    for (int i = 0; i < cbxDept->count(); ++i)
        if (cbxDept->itemData(i).toLongLong() == deptID) cbxDept->setCurrentIndex(i);

    for (const Privilege& p : kPrivileges) (this->*p.box)->setChecked(rs.BooleanValue(QLatin1String(p.column)));

    const qint64 startScreen = rs.IntegerValue(QStringLiteral("StartScreen"));
    cbxStartScreen->setCurrentIndex(startScreen == Globals::kStartMedical   ? 1
                                    : startScreen == Globals::kStartCheckIn ? 2
                                                                            : 0);
    UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                rs.DateTimeValue(QStringLiteral("UpdateDate"))));
    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    rs.Close();
    txtNewPassword->clear();
    txtVerifyPassword->clear();
    cmdAutoLogin->setEnabled(true);
    // Filling the fields ran their change handlers; what is shown now is what is stored.
    Modified = false;
    return true;
}

// ---- Adding and deleting ----

bool frmUsers::AskSave() {
    return Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                             Util5::ButtonSet::SaveCancel) == Util5::Button::First;
}

void frmUsers::cmdAdd_Action() {
    if (!MayChangeUsers()) return;
    // Leaving a changed record asks first, as a change of the selected user does.
    if (Modified && AskSave()) SaveRecord();
    const qint64 id = Data::AllocItem(RecordCode::User);
    if (id <= 0) return;
    UserID = id;
    UpdateList();
    if (SelectListRow(id)) LoadUser(id);
}

void frmUsers::cmdDelete_Action() {
    // Before any user was loaded, and after the shown one was deleted, there is nobody to delete.
    if (UserID == 0 || !txtUsername->isEnabled()) return;
    if (!MayChangeUsers()) return;

    // One probe per table that names a last writer; a single tagged row is enough to refuse.
    QStringList parts;
    QVariantList values;
    for (qint64 code = kFirstTaggedCode; code <= kLastTaggedCode; ++code) {
        const QString table = Data::GetTableName(code);
        if (table.startsWith(QLatin1Char('<'))) continue;
        parts << QStringLiteral("(SELECT UpdateBy FROM ") + table + QStringLiteral(" WHERE UpdateBy=? LIMIT 1)");
        values << UserID;
    }
    parts << QStringLiteral("(SELECT SentByUserID FROM slackmsg WHERE SentByUserID=? LIMIT 1)");
    values << UserID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, parts.join(QStringLiteral(" UNION ALL ")), values)) return;
    const bool tagged = !rs.AtEnd();
    rs.Close();

    const QString fullname = txtFullname->text();
    if (tagged) {
        Util5::MessageBox(Util5::Icon::Stop, fullname + QStringLiteral(" cannot be deleted"),
                          QStringLiteral("There are records tagged by this user."), Util5::ButtonSet::OK);
        return;
    }
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really delete ") + fullname + QStringLiteral("?"),
                          QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;

    Log::LogItem(Log::Phase::Delete, RecordCode::User, Log::Action::Delete, UserID,
                 fullname + QStringLiteral(" Deleted"));
    if (!Data::DBExecute(QStringLiteral("DELETE FROM user WHERE `UserID`=?"), {UserID})) return;
    Modified = false;
    UpdateList();
    SetEditControlsEnabled(false);
    cmdAutoLogin->setEnabled(false);
    HashedPassword.clear();
    HashedUsername.clear();
}

// ---- Saving ----

bool frmUsers::SaveRecord() {
    if (!Modified || UserID == 0) return true;
    if (!MayChangeUsers()) return false;

    if (!chMedicalPriv->isChecked() && SelectedTag(cbxStartScreen) == Globals::kStartMedical) {
        Stop(QStringLiteral("Medical Start Screen is not valid without Medical Privilege"));
        return false;
    }

    // Read for the change text; the write itself tests the row version.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {UserID})) return false;
    if (rs.AtEnd()) {
        Data::SaveResult gone;
        gone.status = Data::SaveResult::Status::Gone;
        return Data::ReportSave(gone);
    }

    // Blanks around a user name would keep its owner from logging in (the login trims what is typed).
    const QString username = txtUsername->text().trimmed();
    const QString fullname = txtFullname->text();
    const bool usernameChanged = !SameText(rs.StringValue(QStringLiteral("Username")), username);
    const bool fullnameChanged = !SameText(rs.StringValue(QStringLiteral("Fullname")), fullname);

    QString digest;
    const bool passwordChanged = !txtNewPassword->text().isEmpty() || !txtVerifyPassword->text().isEmpty();
    if (passwordChanged) {
        if (!SameText(txtNewPassword->text(), txtVerifyPassword->text())) {
            Stop(QStringLiteral("Passwords do not match, please re-enter the new password and verification"));
            txtNewPassword->setFocus();
            return false;
        }
        digest = Util4::HashPassword(kCurrentMethod, txtNewPassword->text(), username);
    }
    // The digest is salted with the user name, so a stored password never survives a new name: whoever is
    // renamed gets a new password, active or not. A change of letter case only keeps the salt.
    if (usernameChanged && !passwordChanged) {
        Stop(QStringLiteral("The password must be reset when changing the username"));
        txtNewPassword->setFocus();
        return false;
    }

    const qint64 deptID = SelectedTag(cbxDept);
    const qint64 startScreen = SelectedTag(cbxStartScreen);
    Data::ChangeText change(rs.StringValue(QStringLiteral("Fullname")));
    change.AddIf(usernameChanged, QStringLiteral("Username"), username)
        .AddIf(fullnameChanged, QStringLiteral("Full name"), fullname)
        .AddFlagIf(passwordChanged, QStringLiteral("Password Changed"))
        .AddIf(rs.BooleanValue(QStringLiteral("Enabled")) != chEnabled->isChecked(), QStringLiteral("Enabled"),
               Data::ChangeText::TrueFalse(chEnabled->isChecked()))
        .AddIf(rs.IntegerValue(QStringLiteral("DeptID")) != deptID, QStringLiteral("Department"),
               cbxDept->currentIndex() < 0 ? QString() : cbxDept->currentText());
    Data::SaveColumns columns = {{QStringLiteral("Username"), username},
                                 {QStringLiteral("Fullname"), fullname},
                                 {QStringLiteral("Enabled"), StoredBool(chEnabled->isChecked())},
                                 {QStringLiteral("DeptID"), deptID}};
    for (const Privilege& p : kPrivileges) {
        const bool on = (this->*p.box)->isChecked();
        change.AddIf(rs.BooleanValue(QLatin1String(p.column)) != on, QLatin1String(p.label),
                     Data::ChangeText::TrueFalse(on));
        columns.append({QLatin1String(p.column), StoredBool(on)});
    }
    change.AddIf(rs.IntegerValue(QStringLiteral("StartScreen")) != startScreen, QStringLiteral("Start Screen"),
                 QString::number(startScreen));
    columns.append({QStringLiteral("StartScreen"), startScreen});
    if (passwordChanged) {
        columns.append({QStringLiteral("PwdMethod"), kCurrentMethod});
        columns.append({QStringLiteral("Pwd"), digest});
    }
    rs.Close();
    const QString text = change.Finish();

    Log::LogItem(Log::Phase::Before, RecordCode::User, Log::Action::Update, UserID, text);
    const Data::SaveResult saved = Data::SaveVersioned(RecordCode::User, UserID, Seq, columns);
    // Refused or failed: the form keeps everything typed, passwords included, and stays changed.
    const bool result = Data::ReportSave(saved);
    if (result) {
        Seq = saved.seq;
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, saved.updateDate));
        // The signup section carries what is stored now, not what was loaded.
        if (passwordChanged) HashedPassword = digest;
        HashedUsername = username;
        txtNewPassword->clear();
        txtVerifyPassword->clear();
        Modified = false;
        Log::LogItem(Log::Phase::After, RecordCode::User, Log::Action::Update, UserID, text);
    }
    if (fullnameChanged) UpdateList();
    CheckDups();
    return result;
}

void frmUsers::CheckDups() {
    // The user names are the administrator's business; a window closed by a logout reports none.
    if (!Data::PrivAdmin) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Username, COUNT(*) c FROM user GROUP BY Username HAVING c > 1")))
        return;
    if (rs.AtEnd()) {
        rs.Close();
        return;
    }
    QStringList names;
    for (; !rs.AtEnd(); rs.MoveNext()) names << rs.StringValue(QStringLiteral("Username"));
    rs.Close();
    Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("The following Usernames are not unique:"),
                      names.join(QStringLiteral(", ")));
}
