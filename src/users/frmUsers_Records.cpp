// The users window's work on one user row: loading, adding, deleting and saving, and the duplicate-name check.
#include "users/frmUsers.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Display.h"
#include "app/Data_Records.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr qint64 kUserCode = 10025;
constexpr qint64 kCurrentMethod = 3;
constexpr qint64 kFirstTaggedCode = 10001;
constexpr qint64 kLastTaggedCode = 10055;
const QString kSelectUser = QStringLiteral("SELECT * FROM user WHERE `UserID`=?");

void Stop(const QString& message) {
    Util5::MessageBox(2, message);
}

bool SameText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString TrueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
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

void frmUsers::cmdAdd_Action() {
    if (!MayChangeUsers()) return;
    // Leaving a changed record asks first, as a change of the selected user does.
    if (Modified && Util5::MessageBox(3, QStringLiteral("Do you want to save this record?"), QString(),
                                      QStringLiteral("Save"), QString(), QStringLiteral("Cancel"), 1) == 1)
        SaveRecord();
    const qint64 id = Data::AllocItem(kUserCode);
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
        Util5::MessageBox(2, fullname + QStringLiteral(" cannot be deleted"),
                          QStringLiteral("There are records tagged by this user."), QStringLiteral("OK"));
        return;
    }
    if (Util5::MessageBox(3, QStringLiteral("Really delete ") + fullname + QStringLiteral("?"), QString(),
                          QStringLiteral("Delete"), QString(), QStringLiteral("Cancel"), 1) != 1)
        return;

    Log::LogItem(11, kUserCode, QStringLiteral("D"), UserID, fullname + QStringLiteral(" Deleted"));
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

    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {UserID})) return false;
    if (rs.AtEnd()) {
        Stop(QStringLiteral("Cannot save this record because it no longer exists"));
        return false;
    }

    // Blanks around a user name would keep its owner from logging in (the login trims what is typed).
    const QString username = txtUsername->text().trimmed();
    const QString fullname = txtFullname->text();
    const QString storedFullname = rs.StringValue(QStringLiteral("Fullname"));
    const bool usernameChanged = !SameText(rs.StringValue(QStringLiteral("Username")), username);
    const bool fullnameChanged = !SameText(storedFullname, fullname);

    bool result = false;
    if (rs.IntegerValue(QStringLiteral("Seq")) != Seq) {
        Stop(QStringLiteral("Cannot save this record because it has been changed by ") +
             DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy"))));
    } else {
        QString digest;
        bool passwordChanged = false;
        if (!txtNewPassword->text().isEmpty() || !txtVerifyPassword->text().isEmpty()) {
            if (!SameText(txtNewPassword->text(), txtVerifyPassword->text())) {
                rs.Close();
                Stop(QStringLiteral("Passwords do not match, please re-enter the new password and verification"));
                txtNewPassword->setFocus();
                return false;
            }
            digest = Util4::HashPassword(kCurrentMethod, txtNewPassword->text(), username);
            txtNewPassword->clear();
            txtVerifyPassword->clear();
            passwordChanged = true;
        }
        // The digest is salted with the user name, so a stored password never survives a new name: whoever is
        // renamed gets a new password, active or not. A change of letter case only keeps the salt.
        if (usernameChanged && !passwordChanged) {
            rs.Close();
            Stop(QStringLiteral("The password must be reset when changing the username"));
            txtNewPassword->setFocus();
            return false;
        }

        QString text = QStringLiteral("Updated ") + storedFullname + QStringLiteral("; ");
        if (usernameChanged) text += QStringLiteral("Username: ") + username + QStringLiteral("; ");
        if (fullnameChanged) text += QStringLiteral("Full name: ") + fullname + QStringLiteral("; ");
        if (passwordChanged) text += QStringLiteral("Password Changed; ");
        if (rs.BooleanValue(QStringLiteral("Enabled")) != chEnabled->isChecked())
            text += QStringLiteral("Enabled: ") + TrueFalse(chEnabled->isChecked()) + QStringLiteral("; ");
        const qint64 deptID = SelectedTag(cbxDept);
        if (rs.IntegerValue(QStringLiteral("DeptID")) != deptID)
            text += QStringLiteral("Department: ") +
                    (cbxDept->currentIndex() < 0 ? QString() : cbxDept->currentText()) + QStringLiteral("; ");
        for (const Privilege& p : kPrivileges) {
            const bool on = (this->*p.box)->isChecked();
            if (rs.BooleanValue(QLatin1String(p.column)) != on)
                text += QLatin1String(p.label) + QStringLiteral(": ") + TrueFalse(on) + QStringLiteral("; ");
        }
        const qint64 startScreen = SelectedTag(cbxStartScreen);
        if (rs.IntegerValue(QStringLiteral("StartScreen")) != startScreen)
            text += QStringLiteral("Start Screen: ") + QString::number(startScreen) + QStringLiteral("; ");
        text.chop(2);

        Log::LogItem(1, kUserCode, QStringLiteral("U"), UserID, text);
        rs.Edit();
        rs.SetValue(QStringLiteral("Username"), username);
        rs.SetValue(QStringLiteral("Fullname"), fullname);
        rs.SetValue(QStringLiteral("Enabled"), int(Globals::CBoolByte(chEnabled->isChecked())));
        rs.SetValue(QStringLiteral("DeptID"), deptID);
        for (const Privilege& p : kPrivileges)
            rs.SetValue(QLatin1String(p.column), int(Globals::CBoolByte((this->*p.box)->isChecked())));
        rs.SetValue(QStringLiteral("StartScreen"), startScreen);
        ++Seq;
        rs.SetValue(QStringLiteral("Seq"), Seq);
        if (passwordChanged) {
            rs.SetValue(QStringLiteral("PwdMethod"), kCurrentMethod);
            rs.SetValue(QStringLiteral("Pwd"), digest);
        }
        const QDateTime now = Clock::Now();
        rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), now);
        if (Data::DBSaveRecord(rs)) {
            UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, now));
            result = true;
            Modified = false;
            // The signup section carries what is stored now, not what was loaded.
            if (passwordChanged) HashedPassword = digest;
            HashedUsername = username;
            Log::LogItem(2, kUserCode, QStringLiteral("U"), UserID, text);
        } else {
            --Seq;
        }
    }
    rs.Close();
    if (fullnameChanged) UpdateList();
    CheckDups();
    return result;
}

void frmUsers::CheckDups() {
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
    Util5::MessageBox(1, QStringLiteral("The following Usernames are not unique:"), names.join(QStringLiteral(", ")));
}
