#include "app/frmDBNew.h"

#include "app/App.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Connect.h"
#include "log/Debug.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "schema/BackupRestore.h"
#include "users/frmUsers.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

using Controls::MakeButton;
using Controls::MakeLabel;

const QString kWindowName = QStringLiteral("frmDBNew");
constexpr qint64 kGeometrySlot = 54;
constexpr qint64 kLayoutVersion = 1;

// The new database's administrator has no password yet, so no login can let them in: for this session they get
// the rights of the Admin row, which the users window needs to set that password.
void GrantAdministratorRights(qint64 adminID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM user WHERE UserID=?"), {adminID})) return;
    if (rs.AtEnd()) return;
    Globals::TakeUser(rs);
    rs.Close();
}

// Shows the users window on the Admin row, which stays open until the password is set. When it closes, the
// rights given without a password end and the administrator logs in like anybody else.
void SetAdminPassword(qint64 adminID) {
    GrantAdministratorRights(adminID);
    frmUsers* users = frmUsers::ShowUser(adminID, true);
    if (!users) return;
    // The new-database window closes next; from here on the users window is the window the user works in.
    users->setAttribute(Qt::WA_QuitOnClose, true);
    QObject::connect(users, &QDialog::finished, users, [] {
        Globals::Logout();
        Globals::ShowLogin(false);
    });
}

}  // namespace

QPointer<frmDBNew> frmDBNew::instance_;

frmDBNew* frmDBNew::Instance() {
    if (!instance_) instance_ = new frmDBNew();
    return instance_;
}

frmDBNew::frmDBNew(QWidget* parent) : ConnectionForm(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Create New Vellinor Database"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(697, 329);

    Label1 = MakeLabel(QStringLiteral("This sets up a new database.\nFirst, create the MySQL database on your server.\n"
                                      "CAUTION! This destroys existing data in the database!"),
                       QStringLiteral("Label1"), this);
    Label1->setAlignment(Qt::AlignCenter);
    // Wrapped inside its column, clear of the window's edge and of the connection fields.
    Label1->setWordWrap(true);
    MakeConnectionFields(QStringLiteral("If you're not sure, you probably shouldn't be doing this."));
    cmdOK = MakeButton(QStringLiteral("Create New"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);

    auto* layout = new AnchorLayout(this, QSize(697, 329));
    layout->add(Label1, 10, 10, 308, 76);
    PlaceConnectionFields(layout, 473, 217);
    layout->add(cmdOK, 471, 298, 100, 22);
    layout->add(cmdCancel, 590, 298, 100, 22);
    QWidget* order[] = {txtName, txtHost, txtPort, txtUsername, txtPassword, txtDBName, cmdOK, cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Action(); });

    Event_Open();
}

frmDBNew::~frmDBNew() = default;

void frmDBNew::Event_Open() {
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    Util5::AdjustControls(this);
}

void frmDBNew::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
}

void frmDBNew::done(int result) {
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
    const bool wasShown = isVisible();
    QDialog::done(result);
    // A window that was never shown gets no close event, so it is discarded here.
    if (!isVisible()) deleteLater();
    // Opened from the login window at a first run: without a new database (or after a failed one) the user goes
    // back there, where they can try again or quit, instead of the program ending with the window.
    if (wasShown && Data::CurUser == 0 && !frmUsers::IsOpen()) Globals::ShowLogin(false);
}

void frmDBNew::cmdCancel_Action() {
    done(QDialog::Rejected);
}

void frmDBNew::cmdOK_Action() {
    const App::ConnectionValues typed{txtName->text(),     txtHost->text(),     txtPort->text(),
                                      txtUsername->text(), txtPassword->text(), txtDBName->text()};
    if (typed.Name.isEmpty() || typed.Host.isEmpty() || typed.Port.isEmpty() || typed.User.isEmpty() ||
        typed.Password.isEmpty() || typed.Database.isEmpty()) {
        Util5::MessageBox(2, QStringLiteral("Required data is missing."), QString(), QStringLiteral("OK"));
        return;
    }
    if (Util5::MessageBox(3, QStringLiteral("Are you sure?"),
                          QStringLiteral("This process will overwrite and destroy existing data in your database!"),
                          QStringLiteral("Initialize Data"), QStringLiteral("Cancel"), QString(), 2) != 1)
        return;
    // Another attempt at the same database (same name, server, port and database) keeps its one saved connection.
    qint64 slot = 0;
    for (qint64 i = 1; i <= App::MaxConnections && slot == 0; ++i) {
        const auto saved = App::ReadConnection(App::DatabaseConnection[size_t(i)]);
        if (saved && saved->Name == typed.Name && saved->Host == typed.Host && saved->Port == typed.Port &&
            saved->Database == typed.Database)
            slot = i;
    }
    for (qint64 i = 1; i <= App::MaxConnections && slot == 0; ++i)
        if (App::DatabaseConnection[size_t(i)].isEmpty()) slot = i;
    if (slot == 0) {
        Util5::MessageBox(2, QStringLiteral("Exceeded maximum of 25 connections"), QString(), QStringLiteral("OK"));
        return;
    }
    App::DatabaseConnectionIndex = slot;
    dbIndex = slot;
    App::DatabaseConnection[size_t(slot)] = App::StoreConnection(typed);
    // Kept in the options file at once, as the connection window keeps its edits: a first run whose main window
    // never opens must not lose the connection of the database it just built.
    {
        const bool was = Data::AppInitComplete;
        Data::AppInitComplete = true;
        Globals::WriteIni(false);
        Data::AppInitComplete = was;
    }

    if (!Data::db) Data::db = std::make_unique<MySQL::Connection>();
    if (Data::DatabaseConnected) Data::db->Close();
    Data::DatabaseConnected = false;

    // Read back as stored: a comma inside a field moves the later values, and the attempt shows it.
    const QStringList fields =
        QString::fromUtf8(QByteArray::fromBase64(App::DatabaseConnection[size_t(dbIndex)].toLatin1()))
            .split(QLatin1Char(','));
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    MySQL::ConnectionSettings settings = Data::db->Settings();
    settings.host = field(1);
    settings.port = unsigned(std::clamp<qint64>(Util5::ValInteger(field(2)), 0, 65535));
    settings.user = field(3);
    settings.password = field(4);
    settings.database = field(5);
    settings.caFile = App::DatabaseCAFile;

    if (Data::ShowDebugInfo)
        Debug::Print(QStringLiteral("Initializing database ") + settings.database + QStringLiteral(" on server ") +
                     settings.host);
    try {
        Data::db->Connect(settings);
    } catch (const MySQL::DatabaseError& e) {
        Data::db->Close();
        Util5::MessageBox(1,
                          QStringLiteral("Unable to connect to database ") + settings.database +
                              QStringLiteral(" on ") + settings.host + QStringLiteral(" port ") +
                              QString::number(settings.port),
                          e.message, QStringLiteral("OK"));
        return;
    }
    // The builder runs through the doors, which need to see the connection as open.
    Data::DatabaseConnected = true;
    const qint64 adminID = BackupRestore::InitDatabase();
    Data::db->Close();
    Data::DatabaseConnected = false;

    if (adminID > 0) {
        Data::ConnectToData();
        Data::CurUser = adminID;
        Util5::MessageBox(0,
                          QStringLiteral("Database initialization complete.  Please set a password on the Admin "
                                         "account."),
                          QString(), QStringLiteral("OK"));
        if (Data::DatabaseConnected) SetAdminPassword(adminID);
    } else {
        Util5::MessageBox(2, QStringLiteral("Database initialization failed."), QString(), QStringLiteral("OK"));
    }
    done(QDialog::Accepted);
}
