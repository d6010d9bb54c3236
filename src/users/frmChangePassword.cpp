/*
 * Fills the logged-in user's name and full name for reference, takes the old password and a new
 * one typed twice, and hands them to UserStore::SavePassword. The constructor connects the
 * handlers and then runs Event_Open, which reads the row and keeps its version in Seq for the
 * later save. Each text change sets Modified, SaveRecord does nothing without it, and both clear
 * it again as their last step. OK closes only after SaveRecord returns true, while Cancel closes
 * without looking at Modified.
 */
#include "users/frmChangePassword.h"

#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "users/UserStore.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Stop(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message);
}

// The user name and full name are shown for reference only.
void ReferenceOnly(QLineEdit* field) {
    field->setReadOnly(true);
    field->setEnabled(false);
}

}  // namespace

frmChangePassword* frmChangePassword::ShowWindow() {
    frmChangePassword* w = Instance();
    // With nobody logged in, the constructor has already closed the window through Event_Open, so
    // it must not be shown again here.
    if (w->closedAtOpen_) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmChangePassword::Probe frmChangePassword::TestProbe() {
    // Probe holds references, so a test reads and writes the live members, not copies.
    return Probe{Modified, Seq};
}

frmChangePassword::frmChangePassword(QWidget* parent)
    : Form(parent, {.name = "frmChangePassword",
                    .title = "Change Password",
                    .size = {400, 242},
                    .slot = 42,
                    .layoutVersion = 2,
                    .minimum = {400, 242},
                    .flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    BuildControls({
        {&frmChangePassword::StaticText6, Kind::Label, "StaticText6", "Old Password:", {20, 85, 100, 17}},
        {&frmChangePassword::OldPassword, Kind::Password, "OldPassword", "", {204, 85, 176, 22}, LTR},
        {&frmChangePassword::StaticText4, Kind::Label, "StaticText4", "New password:", {20, 120, 100, 17}},
        {&frmChangePassword::NewPassword, Kind::Password, "NewPassword", "", {204, 120, 176, 22}, LTR},
        {&frmChangePassword::StaticText5, Kind::Label, "StaticText5", "Verify new password:", {20, 155, 155, 17}},
        {&frmChangePassword::VerifyPassword, Kind::Password, "VerifyPassword", "", {204, 155, 176, 22}, LTR},
        {&frmChangePassword::cmdOK, Kind::Button, "cmdOK", "OK", {70, 200, 80, 22}, LB},
        {&frmChangePassword::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {250, 200, 80, 22}, RB},
        {&frmChangePassword::StaticText2, Kind::Label, "StaticText2", "Username:", {20, 15, 100, 17}},
        {&frmChangePassword::Username, Kind::Field, "Username", "", {204, 15, 176, 22}, LTR, ReferenceOnly},
        {&frmChangePassword::StaticText3, Kind::Label, "StaticText3", "Full name:", {20, 50, 100, 17}},
        {&frmChangePassword::FullName, Kind::Field, "FullName", "", {204, 50, 176, 22}, LTR, ReferenceOnly},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmChangePassword::cmdCancel_Action);

    connect(Username, &QLineEdit::textChanged, this, &frmChangePassword::Username_TextChange);
    connect(FullName, &QLineEdit::textChanged, this, &frmChangePassword::FullName_TextChange);
    connect(OldPassword, &QLineEdit::textChanged, this, &frmChangePassword::OldPassword_TextChange);
    connect(NewPassword, &QLineEdit::textChanged, this, &frmChangePassword::NewPassword_TextChange);
    connect(VerifyPassword, &QLineEdit::textChanged, this, &frmChangePassword::VerifyPassword_TextChange);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePassword::cmdCancel_Action);

    // This comes after the connects, so filling the fields already fires the change handlers;
    // Event_Open clears Modified at its end for that reason.
    Event_Open();
    OldPassword->setFocus();
}

void frmChangePassword::Event_Open() {
    if (Data::Session.CurUser == 0) {
        // Nobody to change a password for: the window ends before it is ever seen.
        closedAtOpen_ = true;
        close();
        return;
    }
    std::optional<Users::UserRecord> record;
    // After a failed read the window still opens, with both reference fields empty. Modified is
    // still false then, because no text was set.
    if (!Users::UserStore::Load(Data::Session.CurUser, record)) return;
    if (record) {
        Username->setText(record->username);
        FullName->setText(record->fullname);
        Seq = record->seq;
    }
    NewPassword->clear();
    VerifyPassword->clear();
    // Must stay last: setText and clear above emit textChanged, whose handlers set Modified, and
    // an untouched window would then count as edited.
    Modified = false;
}

// True means the window may close: the save succeeded, or there was nothing to save. On false the
// window stays open with what was typed.
bool frmChangePassword::SaveRecord() {
    if (!Modified) return true;

    // The row is read again for the old password's check and the change text; the write tests the row version.
    Users::UserRecord loaded;
    loaded.id = Data::Session.CurUser;
    loaded.seq = Seq;
    // The field is read-only, so this is still the user name read at opening, not something typed.
    loaded.username = Username->text();
    const Users::UserStore::UserSave save =
        Users::UserStore::SavePassword(loaded, OldPassword->text(), NewPassword->text(), VerifyPassword->text());
    switch (save.refusal) {
        case Users::UserStore::Refusal::OldPasswordWrong:
            Stop(QStringLiteral("Old password is not correct"));
            OldPassword->setFocus();
            return false;
        case Users::UserStore::Refusal::PasswordsDiffer:
            Stop(QStringLiteral("Passwords do not match, please re-enter the new password and verification"));
            NewPassword->setFocus();
            return false;
        // These two get no message or focus change here; the result goes on to ReportSave, which
        // decides whether the save counts as done.
        case Users::UserStore::Refusal::RenameWithoutPassword:
        case Users::UserStore::Refusal::None:
            break;
    }
    // Gone (deleted by an administrator while this user was logged in), refused or failed: everything typed stays
    // for another try or for Cancel.
    if (!Data::ReportSave(save.result, Seq)) return false;
    NewPassword->clear();
    VerifyPassword->clear();
    // Reset after the two clears, because emptying a filled field runs its change handler and sets
    // Modified again.
    Modified = false;
    return true;
}

void frmChangePassword::Username_TextChange() {
    Modified = true;
}

void frmChangePassword::FullName_TextChange() {
    Modified = true;
}

void frmChangePassword::OldPassword_TextChange() {
    Modified = true;
}

void frmChangePassword::NewPassword_TextChange() {
    Modified = true;
}

void frmChangePassword::VerifyPassword_TextChange() {
    Modified = true;
}

void frmChangePassword::cmdOK_Action() {
    // A refused or failed save leaves the window open, with the focus already moved when a
    // password was at fault.
    if (SaveRecord()) close();
}

void frmChangePassword::cmdCancel_Action() {
    close();
}

bool frmChangePassword::HasUnsavedEdits() const {
    // Once nobody is logged in there is no account to save a password for, so leftover text no
    // longer counts as an edit.
    return Modified && Data::Session.CurUser != 0;
}

bool frmChangePassword::SettleUnsavedEdits() {
    // Settle gets two callbacks: the first saves and reports whether that worked, the second drops
    // the edit. Dropping only clears Modified; the typed text stays in the fields but
    // HasUnsavedEdits no longer reports it.
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save the new password?"), [this] { return SaveRecord(); },
        [this] { Modified = false; });
}

frmChangePassword::~frmChangePassword() {
    // Called from this class's own destructor, where the overrides of HasUnsavedEdits and
    // SettleUnsavedEdits can still be reached; in a base destructor virtual calls no longer get
    // here.
    EndEdits(this);
}
