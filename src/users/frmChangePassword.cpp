#include "users/frmChangePassword.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Display.h"
#include "log/Log.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "platform/Clock.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Controls::MakeButton;
using Controls::MakeField;
using Controls::MakeLabel;

const QString kWindowName = QStringLiteral("frmChangePassword");
constexpr qint64 kGeometrySlot = 42;
constexpr qint64 kLayoutVersion = 2;
constexpr qint64 kUserCode = 10025;
constexpr qint64 kCurrentMethod = 3;
const QString kSelectUser = QStringLiteral("SELECT * FROM user WHERE `UserID`=?");

void Stop(const QString& message) {
    Util5::MessageBox(2, message);
}

}  // namespace

QPointer<frmChangePassword> frmChangePassword::instance_;

frmChangePassword* frmChangePassword::Instance() {
    if (!instance_) instance_ = new frmChangePassword();
    return instance_;
}

frmChangePassword* frmChangePassword::ShowWindow() {
    frmChangePassword* w = Instance();
    if (w->closedAtOpen_) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmChangePassword::frmChangePassword(QWidget* parent) : QDialog(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Change Password"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(400, 242);
    setMinimumSize(400, 242);
    setMaximumSize(32000, 32000);

    StaticText2 = MakeLabel(QStringLiteral("Username:"), QStringLiteral("StaticText2"), this);
    Username = MakeField(QStringLiteral("Username"), this, false);
    StaticText3 = MakeLabel(QStringLiteral("Full name:"), QStringLiteral("StaticText3"), this);
    FullName = MakeField(QStringLiteral("FullName"), this, false);
    StaticText6 = MakeLabel(QStringLiteral("Old Password:"), QStringLiteral("StaticText6"), this);
    OldPassword = MakeField(QStringLiteral("OldPassword"), this, true);
    StaticText4 = MakeLabel(QStringLiteral("New password:"), QStringLiteral("StaticText4"), this);
    NewPassword = MakeField(QStringLiteral("NewPassword"), this, true);
    StaticText5 = MakeLabel(QStringLiteral("Verify new password:"), QStringLiteral("StaticText5"), this);
    VerifyPassword = MakeField(QStringLiteral("VerifyPassword"), this, true);
    for (QLineEdit* f : {Username, FullName}) {
        f->setReadOnly(true);
        f->setEnabled(false);
    }
    cmdOK = MakeButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);

    using A = AnchorLayout;
    const A::Anchors wide = A::Left | A::Top | A::Right;
    auto* layout = new AnchorLayout(this, QSize(400, 242));
    layout->add(StaticText2, 20, 15, 100, 17);
    layout->add(Username, 204, 15, 176, 22, wide);
    layout->add(StaticText3, 20, 50, 100, 17);
    layout->add(FullName, 204, 50, 176, 22, wide);
    layout->add(StaticText6, 20, 85, 100, 17);
    layout->add(OldPassword, 204, 85, 176, 22, wide);
    layout->add(StaticText4, 20, 120, 100, 17);
    layout->add(NewPassword, 204, 120, 176, 22, wide);
    layout->add(StaticText5, 20, 155, 155, 17);
    layout->add(VerifyPassword, 204, 155, 176, 22, wide);
    layout->add(cmdOK, 70, 200, 80, 22, A::Left | A::Bottom);
    layout->add(cmdCancel, 250, 200, 80, 22, A::Right | A::Bottom);

    setTabOrder(OldPassword, NewPassword);
    setTabOrder(NewPassword, VerifyPassword);
    setTabOrder(VerifyPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, Username);
    setTabOrder(Username, FullName);

    connect(Username, &QLineEdit::textChanged, this, &frmChangePassword::Username_TextChange);
    connect(FullName, &QLineEdit::textChanged, this, &frmChangePassword::FullName_TextChange);
    connect(OldPassword, &QLineEdit::textChanged, this, &frmChangePassword::OldPassword_TextChange);
    connect(NewPassword, &QLineEdit::textChanged, this, &frmChangePassword::NewPassword_TextChange);
    connect(VerifyPassword, &QLineEdit::textChanged, this, &frmChangePassword::VerifyPassword_TextChange);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePassword::cmdCancel_Action);

    Event_Open();
    OldPassword->setFocus();
}

frmChangePassword::~frmChangePassword() = default;

void frmChangePassword::Event_Open() {
    if (Data::CurUser == 0) {
        // Nobody to change a password for: the window ends before it is ever seen.
        closedAtOpen_ = true;
        finished_ = true;
        if (instance_ == this) instance_ = nullptr;
        deleteLater();
        return;
    }
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {Data::CurUser})) return;
    if (!rs.AtEnd()) {
        Username->setText(rs.StringValue(QStringLiteral("Username")));
        FullName->setText(rs.StringValue(QStringLiteral("Fullname")));
        Seq = rs.IntegerValue(QStringLiteral("Seq"));
    }
    rs.Close();
    NewPassword->clear();
    VerifyPassword->clear();
    Modified = false;
}

bool frmChangePassword::SaveRecord() {
    if (!Modified) return true;

    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelectUser, {Data::CurUser})) return false;
    if (rs.AtEnd()) {
        // Deleted by an administrator while this user was logged in: there is no row left to change.
        Stop(QStringLiteral("Cannot save this record because it no longer exists"));
        Modified = false;
        return false;
    }
    if (rs.IntegerValue(QStringLiteral("Seq")) != Seq) {
        const qint64 by = rs.IntegerValue(QStringLiteral("UpdateBy"));
        rs.Close();
        Stop(QStringLiteral("Cannot save this record because it has been changed by ") + DispUtil::GetUserFullname(by));
        Modified = false;
        return false;
    }

    const QString stored = rs.StringValue(QStringLiteral("Pwd"));
    const QString oldDigest =
        Util4::HashPassword(rs.IntegerValue(QStringLiteral("PwdMethod")), OldPassword->text(), Username->text());
    // An account whose password was never set has no old password to give.
    if (stored.isEmpty() || QString::compare(oldDigest, stored, Qt::CaseInsensitive) != 0) {
        rs.Close();
        Stop(QStringLiteral("Old password is not correct"));
        OldPassword->setFocus();
        return false;
    }

    bool changed = false;
    QString newDigest;
    if (!NewPassword->text().isEmpty() || !VerifyPassword->text().isEmpty()) {
        if (QString::compare(NewPassword->text(), VerifyPassword->text(), Qt::CaseInsensitive) != 0) {
            rs.Close();
            Stop(QStringLiteral("Passwords do not match, please re-enter the new password and verification"));
            NewPassword->setFocus();
            return false;
        }
        newDigest = Util4::HashPassword(kCurrentMethod, NewPassword->text(), Username->text());
        NewPassword->clear();
        VerifyPassword->clear();
        changed = true;
    }

    QString text = QStringLiteral("Updated ") + rs.StringValue(QStringLiteral("Fullname")) + QStringLiteral("; ");
    if (changed) text += QStringLiteral("Password Changed; ");
    text.chop(2);

    Log::LogItem(1, kUserCode, QStringLiteral("U"), Data::CurUser, text);
    rs.Edit();
    if (changed) {
        rs.SetValue(QStringLiteral("PwdMethod"), kCurrentMethod);
        rs.SetValue(QStringLiteral("Pwd"), newDigest);
    }
    ++Seq;
    rs.SetValue(QStringLiteral("Seq"), Seq);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    bool result = false;
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(2, kUserCode, QStringLiteral("U"), Data::CurUser, text);
        result = true;
    } else {
        --Seq;
    }
    rs.Close();
    Modified = false;
    return result;
}

void frmChangePassword::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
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
    if (SaveRecord()) close();
}

void frmChangePassword::cmdCancel_Action() {
    close();
}

void frmChangePassword::reject() {
    // Escape is the Cancel button.
    cmdCancel_Action();
}

void frmChangePassword::closeEvent(QCloseEvent* event) {
    event->accept();
    if (finished_) return;
    finished_ = true;
    Event_Close();
    if (instance_ == this) instance_ = nullptr;
    QDialog::done(QDialog::Rejected);
    deleteLater();
}
