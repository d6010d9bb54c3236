#include "app/frmDBConnect.h"

#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/Data_Connect.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The settings of the open (or last used) database, the seed of a new entry.
App::ConnectionValues ValuesOfDb(const QString& name) {
    const MySQL::ConnectionSettings s = Data::ConnectionSettings();
    return {
        name,      s.host.isEmpty() ? QStringLiteral("localhost") : s.host, QString::number(s.port), s.user, s.password,
        s.database};
}

}  // namespace

int frmDBConnect::ShowModal() {
    QPointer<frmDBConnect> w = Instance();
    const int result = w->Form::ShowModal();
    // Every opening starts afresh: whatever the run left behind (a window answered without closing, or closed and
    // not yet deleted) goes now.
    delete w.data();
    return result;
}

void frmDBConnect::InstallOpener() {
    WindowDoors::SetConnectionsOpener([](WindowDoors::ConnectionsShow how) {
        if (how == WindowDoors::ConnectionsShow::Modeless) {
            frmDBConnect* w = Instance();
            w->show();
            w->raise();
            w->activateWindow();
            return 0;
        }
        if (how == WindowDoors::ConnectionsShow::ModalAfterModeless)
            if (QPointer<frmDBConnect> open = Instance(); open && open->isVisible()) open->hide();
        return ShowModal();
    });
}

frmDBConnect::frmDBConnect(QWidget* parent)
    : ConnectionForm(parent, {.name = "frmDBConnect",
                              .title = "Vellinor Database Connection",
                              .size = {697, 329},
                              .slot = 4,
                              .layoutVersion = 2,
                              .fixedSize = true,
                              .flags = kWindowButtons}) {
    const auto exportTip = [](QPushButton* b) {
        b->setToolTip("Save a database configuration file you can send to someone else to import.");
    };
    BuildControls({
        {&frmDBConnect::StaticText8, Kind::Label, "StaticText8", "Select connection:", {20, 3, 277, 20}},
        {&frmDBConnect::cbxDB, Kind::Popup, "cbxDB", "", {20, 23, 277, 22}},
        {&frmDBConnect::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 55, 80, 22}},
        {&frmDBConnect::cmdImport, Kind::Button, "cmdImport", "Import", {119, 55, 80, 22}},
        {&frmDBConnect::cmdDelete, Kind::Button, "cmdDelete", "Delete", {217, 55, 80, 22}},
    });
    BuildConnectionFields("If you're not sure, contact your database administrator.", {474, 215, 216, 22});
    BuildControls({
        {&frmDBConnect::cmdExport, Kind::Button, "cmdExport", "Export", {352, 298, 100, 22}, Anchor::LT, exportTip},
        {&frmDBConnect::cmdOK, Kind::Button, "cmdOK", "Connect", {471, 298, 100, 22}},
        {&frmDBConnect::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {590, 298, 100, 22}},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmDBConnect::cmdCancel_Action);

    connect(cbxDB, &QComboBox::currentIndexChanged, this, &frmDBConnect::cbxDB_Change);
    connect(cmdAdd, &QPushButton::clicked, this, &frmDBConnect::cmdAdd_Action);
    connect(cmdImport, &QPushButton::clicked, this, &frmDBConnect::cmdImport_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDBConnect::cmdDelete_Action);
    connect(cmdExport, &QPushButton::clicked, this, &frmDBConnect::cmdExport_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmDBConnect::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBConnect::cmdCancel_Action);
    connect(txtName, &QLineEdit::textChanged, this, &frmDBConnect::txtName_TextChange);
    connect(txtHost, &QLineEdit::textChanged, this, &frmDBConnect::txtHost_TextChange);
    connect(txtPort, &QLineEdit::textChanged, this, &frmDBConnect::txtPort_TextChange);
    connect(txtUsername, &QLineEdit::textChanged, this, &frmDBConnect::txtUsername_TextChange);
    connect(txtPassword, &QLineEdit::textChanged, this, &frmDBConnect::txtPassword_TextChange);
    connect(txtDBName, &QLineEdit::textChanged, this, &frmDBConnect::txtDBName_TextChange);

    Event_Open();
}

frmDBConnect::Probe frmDBConnect::TestProbe() {
    return Probe{Modified, dbIndex};
}

void frmDBConnect::Event_Open() {
    Util5::AdjustControls(this);
    UpdateList(App::DatabaseConnectionIndex);
    Modified = false;
}

void frmDBConnect::UpdateList(qint64 slot) {
    if (App::DatabaseConnection[1].isEmpty()) {
        App::DatabaseConnection[1] = App::StoreConnection(ValuesOfDb(QStringLiteral("My Connection")));
        App::DatabaseConnectionIndex = 1;
        dbIndex = 1;
        slot = 1;
        Import();
    }
    {
        const QSignalBlocker block(cbxDB);
        cbxDB->clear();
        for (qint64 i = 1; i <= App::MaxConnections; ++i) {
            const QString& stored = App::DatabaseConnection[size_t(i)];
            if (stored.isEmpty()) break;
            cbxDB->addItem(App::ConnectionName(stored), i);
        }
        cbxDB->setCurrentIndex(-1);
    }
    if (slot > 0) {
        const int row = cbxDB->findData(slot);
        if (row >= 0) cbxDB->setCurrentIndex(row);
    }
}

void frmDBConnect::Save(qint64 slot) {
    // Slot 0 is never a connection: edits made while none is current belong to no entry.
    if (slot < 1 || slot > App::MaxConnections) return;
    App::DatabaseConnection[size_t(slot)] = App::StoreConnection(Typed());
    Modified = false;
    ConnectionFields::KeepSavedConnections();
}

bool frmDBConnect::AddConnection() {
    if (Modified) Save(dbIndex);
    qint64 slot = 0;
    for (qint64 i = 1; i <= App::MaxConnections && slot == 0; ++i)
        if (App::DatabaseConnection[size_t(i)].isEmpty()) slot = i;
    if (slot == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Exceeded maximum of 25 connections"), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    App::DatabaseConnectionIndex = slot;
    dbIndex = slot;
    App::DatabaseConnection[size_t(slot)] = App::StoreConnection(ValuesOfDb(QStringLiteral("New Connection")));
    // A new row must always count as a change of selection, so the change is forced from no selection.
    {
        const QSignalBlocker block(cbxDB);
        cbxDB->addItem(QStringLiteral("New Connection"), slot);
        cbxDB->setCurrentIndex(-1);
    }
    cbxDB->setCurrentIndex(cbxDB->count() - 1);
    Modified = false;
    return true;
}

void frmDBConnect::Import() {
    const std::optional<App::ConnectionValues> values = App::ImportConnectionFile();
    if (!values) return;
    ShowConnection(*values);
    Modified = true;
}

void frmDBConnect::ShowValues(const QString& stored) {
    App::ConnectionValues v = App::ReadConnection(stored).value_or(App::ConnectionValues{});
    if (v.Name.isEmpty()) v.Name = App::ConnectionName(stored);
    ShowConnection(v);
}

void frmDBConnect::ClearFields() {
    for (QLineEdit* f : {txtName, txtHost, txtPort, txtUsername, txtPassword, txtDBName}) f->clear();
}

void frmDBConnect::cbxDB_Change() {
    const int row = cbxDB->currentIndex();
    if (row < 0) return;
    if (Modified) Save(dbIndex);
    dbIndex = cbxDB->itemData(row).toLongLong();
    App::DatabaseConnectionIndex = dbIndex;
    ShowValues(App::DatabaseConnection[size_t(qBound<qint64>(0, dbIndex, App::MaxConnections))]);
    Modified = true;
}

void frmDBConnect::cmdAdd_Action() {
    AddConnection();
}

void frmDBConnect::cmdImport_Action() {
    if (AddConnection()) Import();
}

void frmDBConnect::cmdDelete_Action() {
    const qint64 current = App::DatabaseConnectionIndex;
    if (current >= 1 && current <= App::MaxConnections) {
        for (qint64 i = current; i < App::MaxConnections; ++i)
            App::DatabaseConnection[size_t(i)] = App::DatabaseConnection[size_t(i + 1)];
        App::DatabaseConnection[size_t(App::MaxConnections)].clear();
    }
    App::DatabaseConnectionIndex = 0;
    dbIndex = 0;
    // Edits to the deleted entry must not be saved into whatever slot the rebuilt list shows.
    Modified = false;
    UpdateList(0);
    ClearFields();
    Modified = false;
    ConnectionFields::KeepSavedConnections();
}

void frmDBConnect::cmdExport_Action() {
    App::ExportConnectionFile(Typed());
}

void frmDBConnect::cmdOK_Action() {
    if (AnyFieldEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Required data is missing."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    // The saved text has no escaping: a comma would shift the values after it and spoil the entry for good.
    const QString withComma = App::ValueWithComma(Typed());
    if (!withComma.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("A connection value cannot contain a comma."),
                          QStringLiteral("Remove the comma from the ") + withComma + QStringLiteral(" and try again."),
                          Util5::ButtonSet::OK);
        return;
    }
    if (Modified) Save(dbIndex);
    // The schedule open now is left first: a user who stays there keeps it, and the connection chosen for it.
    if (Data::DatabaseConnected && !Data::LeaveSchedule()) {
        Close(QDialog::Rejected);
        return;
    }
    App::DatabaseConnectionIndex = dbIndex;
    bool loggedOut = false;
    if (Data::DatabaseConnected) {
        const QString loggedInTo = Data::DBID;
        Data::CloseSchedule();
        // Rights belong to the database the user logged in to; another database asks for a new login.
        if (Data::ConnectToData() && Data::Session.CurUser != 0 && Data::DBID != loggedInTo) {
            Globals::Logout();
            loggedOut = true;
        }
    }
    Close(QDialog::Accepted);
    if (loggedOut) Globals::ShowLogin(false);
}

void frmDBConnect::cmdCancel_Action() {
    Close(QDialog::Rejected);
}

void frmDBConnect::txtName_TextChange() {
    Modified = true;
}
void frmDBConnect::txtHost_TextChange() {
    Modified = true;
}
void frmDBConnect::txtPort_TextChange() {
    Modified = true;
}
void frmDBConnect::txtUsername_TextChange() {
    Modified = true;
}
void frmDBConnect::txtPassword_TextChange() {
    Modified = true;
}
void frmDBConnect::txtDBName_TextChange() {
    Modified = true;
}
