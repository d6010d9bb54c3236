#include "users/frmLogin.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "options/Globals_Login.h"
#include "platform/FitLabel_gui.h"
#include "users/StartScreens_gui.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The information labels over the picture's right edge are centred; the title also larger, the database's own
// title bold and its banner italic.
void Centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}
void TitleStyle(QLabel* label) {
    Centred(label);
    QFont font = label->font();
    font.setPointSize(20);
    label->setFont(font);
}
void BoldStyle(QLabel* label) {
    Centred(label);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}
void ItalicStyle(QLabel* label) {
    Centred(label);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
}
void CautionStyle(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
void PictureStyle(QLabel* label) {
    label->setPixmap(Images::Lodge360());
    label->setEnabled(false);
    // Last in the focus order but behind the title, which reaches over its edge.
    label->lower();
}

}  // namespace

// Closing the login window leaves the decision to its caller, so it does not quit the program on closing; only
// Globals::ShowLogin(false) makes it the program's window.
frmLogin::frmLogin(QWidget* parent)
    : Form(parent, {.name = "frmLogin",
                    .title = "Login",
                    .size = {670, 270},
                    .slot = 2,
                    .layoutVersion = 2,
                    .fixedSize = true,
                    .flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint}) {
    using namespace Anchor;
    const QString caution = "CAUTION: Do not use Remember Me on a shared or public computer!";
    BuildControls({
        {&frmLogin::lblTitle, Kind::Label, "lblTitle", "Vellinor", {359, 0, 291, 31}, LT, TitleStyle},
        {&frmLogin::DatabaseTitle, Kind::Label, "DatabaseTitle", "", {359, 32, 291, 17}, LT, BoldStyle},
        {&frmLogin::Banner, Kind::Label, "Banner", "", {359, 52, 291, 17}, LT, ItalicStyle},
        {&frmLogin::DBInfo, Kind::Custom<FitLabel>, "DBInfo", "", {359, 77, 291, 17}, LT, Centred},
        {&frmLogin::StaticText2, Kind::Label, "StaticText2", "Username:", {383, 107, 76, 17}},
        {&frmLogin::Username, Kind::Field, "Username", "", {471, 107, 120, 22}},
        {&frmLogin::StaticText1, Kind::Label, "StaticText1", "Password:", {383, 137, 76, 17}},
        {&frmLogin::Password, Kind::Password, "Password", "", {471, 137, 120, 22}},
        {&frmLogin::chRememberME, Kind::Check, "chRememberME", "Remember Me", {383, 167, 154, 20}},
        {&frmLogin::Label1, Kind::Label, "Label1", caution, {403, 187, 247, 40}, LT, CautionStyle},
        {&frmLogin::cmdOK, Kind::Button, "cmdOK", "OK", {403, 231, 80, 22}},
        {&frmLogin::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {538, 231, 80, 22}},
        {&frmLogin::ImageWell1, Kind::Label, "ImageWell1", "", {0, 0, 360, 270}, LT, PictureStyle},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmLogin::cmdCancel_Action);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Action);

    Event_Open();
    Username->setFocus();
}

void frmLogin::InstallOpener() {
    WindowDoors::SetLoginOpener([](bool modal) {
        frmLogin* w = Instance();
        if (modal) {
            w->ShowModal();
        } else {
            // Shown on its own, after start-up, it is the program's window: closing it without logging in ends
            // the program, and while it is open nothing else does.
            w->setAttribute(Qt::WA_QuitOnClose, true);
            w->show();
            w->raise();
            w->activateWindow();
        }
    });
}

void frmLogin::Event_Open() {
    // Without a database there is nothing to look up and no database to name.
    if (!Data::DatabaseConnected) return;
    DatabaseTitle->setText(Data::GetDatabaseParam(QStringLiteral("DatabaseTitle"), QString()));
    Banner->setText(Data::GetDatabaseParam(QStringLiteral("LoginBanner"), QString()));
    const MySQL::ConnectionSettings settings = Data::ConnectionSettings();
    const QString& database = settings.database;
    const QString& host = settings.host;
    DBInfo->setText(QStringLiteral("Login to ") + database + QStringLiteral(" on ") + host);
}

void frmLogin::cmdOK_Action() {
    const qint64 result = Globals::LoginUser(Globals::kTypedLogin, Username->text(), Password->text());
    if (result == Globals::kLoginRefused) {
        Username->setFocus();
        return;
    }
    if (result == Globals::kLoginRetry) {
        Password->setFocus();
        return;
    }
    // The user query failed; its door has said why.
    if (Data::Session.CurUser == 0) return;

    if (chRememberME->isChecked())
        Globals::RememberLogin(Username->text(), Password->text());
    else
        Globals::ForgetLogin();
    Close(QDialog::Accepted);
}

void frmLogin::cmdCancel_Action() {
    const qint64 choice =
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("What would you like to do?"),
                          QStringLiteral("You can quit Vellinor, set up a new database, or try your login again?"),
                          Util5::ButtonSet::QuitNewDatabaseTryAgain);
    if (choice == Util5::Button::First) {
        Close(QDialog::Rejected);
        StartScreens::Quit();
    } else if (choice == Util5::Button::Second) {
        WindowDoors::ShowNewDatabase();
        Close(QDialog::Rejected);
    } else {
        Username->setFocus();
    }
}
