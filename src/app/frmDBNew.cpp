#include "app/frmDBNew.h"

#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/Data_Connect.h"
#include "app/Setup.h"
#include "util/Debug.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "schema/BackupRestore.h"
#include "users/Users_gui.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Shows the users window on the Admin row, which stays open until the password is set. When it closes, the
// rights given without a password end and the administrator logs in like anybody else.
void SetAdminPassword(qint64 adminID) {
    Setup::GrantAdministratorRights(adminID);
    QDialog* users = Users::ShowUser(adminID, true);
    if (!users) return;
    // The new-database window closes next; from here on the users window is the window the user works in.
    users->setAttribute(Qt::WA_QuitOnClose, true);
    QObject::connect(users, &QDialog::finished, users, [] {
        Globals::Logout();
        Globals::ShowLogin(false);
    });
}

}  // namespace

void frmDBNew::InstallOpener() {
    WindowDoors::SetNewDatabaseOpener([] {
        frmDBNew* w = Instance();
        w->show();
        w->raise();
        w->activateWindow();
    });
}

frmDBNew::frmDBNew(QWidget* parent)
    : ConnectionForm(parent, {.name = "frmDBNew",
                              .title = "Create New Vellinor Database",
                              .size = {697, 329},
                              .slot = 54,
                              .layoutVersion = 1,
                              .fixedSize = true,
                              .flags = kWindowButtons,
                              // At a first run it is the only window the program has.
                              .quitOnClose = true}) {
    const QString caution =
        "This sets up a new database.\nFirst, create the MySQL database on your server.\n"
        "CAUTION! This destroys existing data in the database!";
    // Wrapped inside its column, clear of the window's edge and of the connection fields.
    const auto centredWrapped = [](QLabel* l) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    };
    BuildControls({{&frmDBNew::Label1, Kind::Label, "Label1", caution, {10, 10, 308, 76}, Anchor::LT, centredWrapped}});
    BuildConnectionFields("If you're not sure, you probably shouldn't be doing this.", {473, 215, 217, 22});
    BuildControls({
        {&frmDBNew::cmdOK, Kind::Button, "cmdOK", "Create New", {471, 298, 100, 22}},
        {&frmDBNew::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {590, 298, 100, 22}},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmDBNew::cmdCancel_Action);

    connect(cmdOK, &QPushButton::clicked, this, &frmDBNew::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBNew::cmdCancel_Action);

    Event_Open();
}

void frmDBNew::Event_Open() {
    Util5::AdjustControls(this);
}

void frmDBNew::Event_Close() {
    // Opened from the login window at a first run: without a new database (or after a failed one) the user goes
    // back there, where they can try again or quit, instead of the program ending with the window.
    if (isVisible() && Data::Session.CurUser == 0 && !Users::UsersOpen()) Globals::ShowLogin(false);
}

void frmDBNew::cmdCancel_Action() {
    Close(QDialog::Rejected);
}

void frmDBNew::cmdOK_Action() {
    if (AnyFieldEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Required data is missing."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Are you sure?"),
                          QStringLiteral("This process will overwrite and destroy existing data in your database!"),
                          Util5::ButtonSet::InitializeCancel) != Util5::Button::First)
        return;
    const App::ConnectionValues typed = Typed();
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
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Exceeded maximum of 25 connections"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    // The schedule open now is left through its one way out; a user who stays there keeps it.
    if (Data::DatabaseConnected && !Data::LeaveSchedule()) return;
    App::DatabaseConnectionIndex = slot;
    dbIndex = slot;
    App::DatabaseConnection[size_t(slot)] = App::StoreConnection(typed);
    // Kept in the options file at once, as the connection window keeps its edits: a first run whose main window
    // never opens must not lose the connection of the database it just built.
    ConnectionFields::KeepSavedConnections();

    if (!Data::HasConnection()) Data::NewConnection();
    Data::CloseSchedule();

    // Read back as stored: a comma inside a field moves the later values, and the attempt shows it.
    const QStringList fields =
        QString::fromUtf8(QByteArray::fromBase64(App::DatabaseConnection[size_t(dbIndex)].toLatin1()))
            .split(QLatin1Char(','));
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    MySQL::ConnectionSettings settings = Data::ConnectionSettings();
    settings.host = field(1);
    settings.port = unsigned(std::clamp<qint64>(Util5::ValInteger(field(2)), 0, 65535));
    settings.user = field(3);
    settings.password = field(4);
    settings.database = field(5);
    settings.caFile = App::DatabaseCAFile;

    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Initializing database ") + settings.database + QStringLiteral(" on server ") +
                     settings.host);
    try {
        Data::OpenConnection(settings);
    } catch (const MySQL::DatabaseError& e) {
        Data::CloseConnection();
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("Unable to connect to database ") + settings.database +
                              QStringLiteral(" on ") + settings.host + QStringLiteral(" port ") +
                              QString::number(settings.port),
                          e.message, Util5::ButtonSet::OK);
        return;
    }
    // The builder runs through the doors, which need to see the connection as open.
    Data::DatabaseConnected = true;
    const qint64 adminID = BackupRestore::InitDatabase();
    Data::CloseSchedule();

    if (adminID > 0) {
        Data::ConnectToData();
        Data::Session.CurUser = adminID;
        Util5::MessageBox(Util5::Icon::Note,
                          QStringLiteral("Database initialization complete.  Please set a password on the Admin "
                                         "account."),
                          QString(), Util5::ButtonSet::OK);
        if (Data::DatabaseConnected) SetAdminPassword(adminID);
    } else {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database initialization failed."), QString(),
                          Util5::ButtonSet::OK);
    }
    Close(QDialog::Accepted);
}
