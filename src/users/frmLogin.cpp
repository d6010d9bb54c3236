#include "users/frmLogin.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Records.h"
#include "controls/Images.h"
#include "options/Globals_Login.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "users/StartScreens_gui.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Controls::MakeButton;
using Controls::MakeLabel;

const QString kWindowName = QStringLiteral("frmLogin");
constexpr qint64 kGeometrySlot = 2;
constexpr qint64 kLayoutVersion = 2;
constexpr int kWidth = 670;
constexpr int kHeight = 270;

}  // namespace

QPointer<frmLogin> frmLogin::instance_;

frmLogin* frmLogin::Instance() {
    if (!instance_) instance_ = new frmLogin();
    return instance_;
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Closing the login window leaves the decision to its caller; it must never end the program by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);

    lblTitle = MakeLabel(QStringLiteral("Vellinor"), QStringLiteral("lblTitle"), this, Qt::AlignHCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(20);
    lblTitle->setFont(titleFont);
    DatabaseTitle = MakeLabel(QString(), QStringLiteral("DatabaseTitle"), this, Qt::AlignHCenter);
    QFont bold = DatabaseTitle->font();
    bold.setBold(true);
    DatabaseTitle->setFont(bold);
    Banner = MakeLabel(QString(), QStringLiteral("Banner"), this, Qt::AlignHCenter);
    QFont italic = Banner->font();
    italic.setItalic(true);
    Banner->setFont(italic);
    DBInfo = MakeLabel(QString(), QStringLiteral("DBInfo"), this, Qt::AlignHCenter);
    StaticText2 = MakeLabel(QStringLiteral("Username:"), QStringLiteral("StaticText2"), this);
    Username = new QLineEdit(this);
    Username->setObjectName(QStringLiteral("Username"));
    StaticText1 = MakeLabel(QStringLiteral("Password:"), QStringLiteral("StaticText1"), this);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    chRememberME = new QCheckBox(QStringLiteral("Remember Me"), this);
    chRememberME->setObjectName(QStringLiteral("chRememberME"));
    Label1 = new QLabel(QStringLiteral("CAUTION: Do not use Remember Me on a shared or public computer!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = MakeButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setPixmap(Images::Lodge360());
    ImageWell1->setEnabled(false);

    auto* layout = new AnchorLayout(this, QSize(kWidth, kHeight));
    layout->add(ImageWell1, 0, 0, 360, 270);
    layout->add(lblTitle, 359, 0, 291, 31);
    layout->add(DatabaseTitle, 359, 32, 291, 17);
    layout->add(Banner, 359, 52, 291, 17);
    layout->add(DBInfo, 359, 77, 291, 17);
    layout->add(StaticText2, 383, 107, 76, 17);
    layout->add(Username, 471, 107, 120, 22);
    layout->add(StaticText1, 383, 137, 76, 17);
    layout->add(Password, 471, 137, 120, 22);
    layout->add(chRememberME, 383, 167, 154, 20);
    layout->add(Label1, 403, 187, 247, 40);
    layout->add(cmdOK, 403, 231, 80, 22);
    layout->add(cmdCancel, 538, 231, 80, 22);

    setTabOrder(Username, Password);
    setTabOrder(Password, chRememberME);
    setTabOrder(chRememberME, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Action);

    Event_Open();
    Username->setFocus();
}

frmLogin::~frmLogin() = default;

void frmLogin::Event_Open() {
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    // Without a database there is nothing to look up and no database to name.
    if (!Data::DatabaseConnected) return;
    DatabaseTitle->setText(Data::GetDatabaseParam(QStringLiteral("DatabaseTitle"), QString()));
    Banner->setText(Data::GetDatabaseParam(QStringLiteral("LoginBanner"), QString()));
    QString database;
    QString host;
    if (Data::db) {
        database = Data::db->Settings().database;
        host = Data::db->Settings().host;
    }
    DBInfo->setText(QStringLiteral("Login to ") + database + QStringLiteral(" on ") + host);
}

void frmLogin::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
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
    if (Data::CurUser == 0) return;

    if (chRememberME->isChecked())
        Globals::RememberLogin(Username->text(), Password->text());
    else
        Globals::ForgetLogin();
    Finish(QDialog::Accepted);
}

void frmLogin::cmdCancel_Action() {
    const qint64 choice =
        Util5::MessageBox(3, QStringLiteral("What would you like to do?"),
                          QStringLiteral("You can quit Vellinor, set up a new database, or try your login again?"),
                          QStringLiteral("Quit"), QStringLiteral("New Database"), QStringLiteral("Try Again"), 1);
    if (choice == 1) {
        Finish(QDialog::Rejected);
        StartScreens::Quit();
    } else if (choice == 2) {
        StartScreens::Show(StartScreens::NewDatabase);
        Finish(QDialog::Rejected);
    } else {
        Username->setFocus();
    }
}

void frmLogin::reject() {
    // Escape is the Cancel button.
    cmdCancel_Action();
}

void frmLogin::closeEvent(QCloseEvent* event) {
    // The close box only closes: nobody is logged in and the caller carries on.
    Finish(QDialog::Rejected);
    event->accept();
}

void frmLogin::Finish(int result) {
    if (finished_) return;
    finished_ = true;
    Event_Close();
    if (instance_ == this) instance_ = nullptr;
    QDialog::done(result);
    deleteLater();
}
