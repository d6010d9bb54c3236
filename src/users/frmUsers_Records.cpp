// The users window's work on one user row: loading, adding, deleting and saving, and the duplicate-name check.
#include "users/frmUsers.h"

#include "platform/FocusCheck.h"
#include "util/SaveQuestion.h"

#include "data/Data_Display.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "options/Globals_Login.h"
#include "users/UserStore.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

void Stop(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message);
}

// The privilege boxes in the order of the store's privilege columns.
constexpr std::array<QCheckBox * frmUsers::*, Users::kPrivilegeColumns.size()> kPrivilegeBoxes{
    &frmUsers::chAdminPriv,    &frmUsers::chPrintPriv,      &frmUsers::chUpdatePriv, &frmUsers::chStaffPriv,
    &frmUsers::chActivityPriv, &frmUsers::chPermissionPriv, &frmUsers::chBankerPriv, &frmUsers::chMedicalPriv,
    &frmUsers::chSetWeeksPriv, &frmUsers::chMealPrepPriv,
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
    std::optional<Users::UserRecord> record;
    if (!Users::UserStore::Load(UserID, record)) return false;
    if (!record) {
        // Deleted by another program since the list was filled: there is nothing left to edit.
        SetEditControlsEnabled(false);
        cmdAutoLogin->setEnabled(false);
        HashedPassword.clear();
        HashedUsername.clear();
        UserID = 0;
        Modified = false;
        UpdateList();
        return false;
    }
    const Users::UserRecord& r = *record;
    txtUsername->setText(r.username);
    txtFullname->setText(r.fullname);
    HashedPassword = r.pwd;
    HashedUsername = r.username;
    chEnabled->setChecked(r.enabled);

    // Every row is compared, so of two equal tags the later one stays selected; no match selects none.
    cbxDept->setCurrentIndex(-1);
    for (int i = 0; i < cbxDept->count(); ++i)
        if (cbxDept->itemData(i).toLongLong() == r.deptID) cbxDept->setCurrentIndex(i);

    for (size_t i = 0; i < kPrivilegeBoxes.size(); ++i) (this->*kPrivilegeBoxes[i])->setChecked(r.privileges[i]);

    cbxStartScreen->setCurrentIndex(r.startScreen == Globals::kStartMedical   ? 1
                                    : r.startScreen == Globals::kStartCheckIn ? 2
                                                                              : 0);
    UpdateInfo->setText(DispUtil::FormatWhoWhen(r.updateBy, r.updateDate));
    loaded_ = r;
    Seq = r.seq;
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
    if (Modified && AskSave() && !SaveRecord()) return;
    const qint64 id = Users::UserStore::Add();
    if (id <= 0) return;
    UserID = id;
    UpdateList();
    if (SelectListRow(id)) LoadUser(id);
}

void frmUsers::cmdDelete_Action() {
    // Before any user was loaded, and after the shown one was deleted, there is nobody to delete.
    if (UserID == 0 || !txtUsername->isEnabled()) return;
    if (!MayChangeUsers()) return;

    // A single record tagged by the user is enough to refuse.
    bool tagged = false;
    if (!Users::UserStore::IsTagged(UserID, tagged)) return;

    const QString fullname = txtFullname->text();
    if (tagged) {
        Util5::MessageBox(Util5::Icon::Stop, Users::UserStore::TaggedRefusal(fullname),
                          Users::UserStore::kTaggedExplanation, Util5::ButtonSet::OK);
        return;
    }
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really delete ") + fullname + QStringLiteral("?"),
                          QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;

    // The tags are checked again inside the deletion's unit; a refusal is told once it has ended.
    const RecordRemoval::Result result = Users::UserStore::Delete(UserID, fullname);
    if (!result.RecordGone()) return;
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
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(this)) return false;
    if (!MayChangeUsers()) return false;

    if (!chMedicalPriv->isChecked() && SelectedTag(cbxStartScreen) == Globals::kStartMedical) {
        Stop(QStringLiteral("Medical Start Screen is not valid without Medical Privilege"));
        return false;
    }

    Users::UserRecord loaded = loaded_;
    loaded.id = UserID;
    loaded.seq = Seq;
    Users::UserRecord edit = loaded;
    // Blanks around a user name would keep its owner from logging in (the login trims what is typed).
    edit.username = txtUsername->text().trimmed();
    edit.fullname = txtFullname->text();
    edit.enabled = chEnabled->isChecked();
    edit.deptID = SelectedTag(cbxDept);
    edit.deptName = cbxDept->currentIndex() < 0 ? QString() : cbxDept->currentText();
    for (size_t i = 0; i < kPrivilegeBoxes.size(); ++i) edit.privileges[i] = (this->*kPrivilegeBoxes[i])->isChecked();
    edit.startScreen = SelectedTag(cbxStartScreen);

    // The row is read again for the change text; the write itself tests the row version.
    const Users::UserStore::UserSave save =
        Users::UserStore::Save(edit, loaded, txtNewPassword->text(), txtVerifyPassword->text());
    switch (save.refusal) {
        case Users::UserStore::Refusal::PasswordsDiffer:
            Stop(QStringLiteral("Passwords do not match, please re-enter the new password and verification"));
            txtNewPassword->setFocus();
            return false;
        case Users::UserStore::Refusal::RenameWithoutPassword:
            Stop(QStringLiteral("The password must be reset when changing the username"));
            txtNewPassword->setFocus();
            return false;
        case Users::UserStore::Refusal::OldPasswordWrong:
        case Users::UserStore::Refusal::None:
            break;
    }
    // Refused for another user's save: told below, with the list refilled and the duplicates checked.
    const bool savedByAnother = save.result.status == Data::SaveResult::Status::Changed;
    if (!save.written && !savedByAnother) return Data::ReportSave(save.result);

    // Refused or failed: the form keeps everything typed, passwords included, and stays changed.
    const bool result = Data::ReportSave(save.result, Seq);
    if (result) {
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, save.result.updateDate));
        // The signup section carries what is stored now, not what was loaded.
        if (!save.digest.isEmpty()) HashedPassword = save.digest;
        HashedUsername = edit.username;
        txtNewPassword->clear();
        txtVerifyPassword->clear();
        Modified = false;
        // Rights are read at login: a user who changes their own would otherwise wonder why nothing changed.
        if (UserID == Data::Session.CurUser && edit.privileges != loaded.privileges)
            Util5::MessageBox(Util5::Icon::Note,
                              QStringLiteral("The change to your rights takes effect at your next login"),
                              QStringLiteral("Until then the menus and windows keep the rights of this login; "
                                             "File > Login logs in again."));
    }
    if (save.fullnameChanged) UpdateList();
    CheckDups();
    return result;
}

void frmUsers::CheckDups() {
    // The user names are the administrator's business; a window closed by a logout reports none.
    if (!Data::Session.PrivAdmin) return;
    QStringList names;
    if (!Users::UserStore::DuplicateUsernames(names) || names.isEmpty()) return;
    Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("The following Usernames are not unique:"),
                      names.join(QStringLiteral(", ")));
}

// ---- Before the program ends ----

bool frmUsers::HasUnsavedEdits() const {
    return Modified && UserID != 0 && Data::Session.PrivUpdate;
}

bool frmUsers::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(); },
        [this] {
            // The window may stay open: it shows the user as stored.
            Modified = false;
            LoadUser(UserID);
        });
}
