#include "app/frmDBConnect.h"

#include "app/App.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Connect.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "platform/WidgetUi.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Controls::MakeButton;
using Controls::MakeLabel;

const QString kWindowName = QStringLiteral("frmDBConnect");
constexpr qint64 kGeometrySlot = 4;
constexpr qint64 kLayoutVersion = 2;

// The list is the user's own work: keep it in the options file at once, even on a first run before any main
// window has opened, so that a failed first login does not lose what was typed.
void WriteConnectionsNow() {
    const bool was = Data::AppInitComplete;
    Data::AppInitComplete = true;
    Globals::WriteIni(false);
    Data::AppInitComplete = was;
}

// The settings of the open (or last used) database, the seed of a new entry.
App::ConnectionValues ValuesOfDb(const QString& name) {
    MySQL::ConnectionSettings s;
    if (Data::db) s = Data::db->Settings();
    return {
        name,      s.host.isEmpty() ? QStringLiteral("localhost") : s.host, QString::number(s.port), s.user, s.password,
        s.database};
}

}  // namespace

QPointer<frmDBConnect> frmDBConnect::instance_;

frmDBConnect* frmDBConnect::Instance() {
    if (!instance_) instance_ = new frmDBConnect();
    return instance_;
}

int frmDBConnect::ShowModal() {
    QPointer<frmDBConnect> w = Instance();
    const int result = Ui::RunModal(*w);
    // A window answered without closing (or closed by its handlers) is discarded here either way.
    if (w) {
        w->done(result);
        delete w;
    }
    return result;
}

frmDBConnect::frmDBConnect(QWidget* parent) : ConnectionForm(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Vellinor Database Connection"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Start-up decides itself when the program ends; this window closing never does.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(697, 329);

    StaticText8 = MakeLabel(QStringLiteral("Select connection:"), QStringLiteral("StaticText8"), this);
    cbxDB = new QComboBox(this);
    cbxDB->setObjectName(QStringLiteral("cbxDB"));
    cmdAdd = MakeButton(QStringLiteral("Add"), QStringLiteral("cmdAdd"), this);
    cmdImport = MakeButton(QStringLiteral("Import"), QStringLiteral("cmdImport"), this);
    cmdDelete = MakeButton(QStringLiteral("Delete"), QStringLiteral("cmdDelete"), this);
    MakeConnectionFields(QStringLiteral("If you're not sure, contact your database administrator."));
    cmdExport = MakeButton(QStringLiteral("Export"), QStringLiteral("cmdExport"), this);
    cmdExport->setToolTip(QStringLiteral("Save a database configuration file you can send to someone else to import."));
    cmdOK = MakeButton(QStringLiteral("Connect"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);

    auto* layout = new AnchorLayout(this, QSize(697, 329));
    layout->add(StaticText8, 20, 3, 277, 20);
    layout->add(cbxDB, 20, 23, 277, 22);
    layout->add(cmdAdd, 20, 55, 80, 22);
    layout->add(cmdImport, 119, 55, 80, 22);
    layout->add(cmdDelete, 217, 55, 80, 22);
    PlaceConnectionFields(layout, 474, 216);
    layout->add(cmdExport, 352, 298, 100, 22);
    layout->add(cmdOK, 471, 298, 100, 22);
    layout->add(cmdCancel, 590, 298, 100, 22);

    QWidget* order[] = {cbxDB,       cmdAdd,      cmdImport, cmdDelete, txtName, txtHost,  txtPort,
                        txtUsername, txtPassword, txtDBName, cmdExport, cmdOK,   cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cbxDB, &QComboBox::currentIndexChanged, this, [this] { cbxDB_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Action(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Action(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Action(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Action(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Action(); });
    connect(txtName, &QLineEdit::textChanged, this, [this] { txtName_TextChange(); });
    connect(txtHost, &QLineEdit::textChanged, this, [this] { txtHost_TextChange(); });
    connect(txtPort, &QLineEdit::textChanged, this, [this] { txtPort_TextChange(); });
    connect(txtUsername, &QLineEdit::textChanged, this, [this] { txtUsername_TextChange(); });
    connect(txtPassword, &QLineEdit::textChanged, this, [this] { txtPassword_TextChange(); });
    connect(txtDBName, &QLineEdit::textChanged, this, [this] { txtDBName_TextChange(); });

    Event_Open();
}

frmDBConnect::~frmDBConnect() = default;

void frmDBConnect::Event_Open() {
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    Util5::AdjustControls(this);
    UpdateList(App::DatabaseConnectionIndex);
    Modified = false;
}

void frmDBConnect::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
}

void frmDBConnect::done(int result) {
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
    QDialog::done(result);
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
    App::DatabaseConnection[size_t(slot)] =
        App::StoreConnection({txtName->text(), txtHost->text(), txtPort->text(), txtUsername->text(),
                              txtPassword->text(), txtDBName->text()});
    Modified = false;
    WriteConnectionsNow();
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
    txtName->setText(values->Name);
    txtHost->setText(values->Host);
    txtPort->setText(values->Port);
    txtUsername->setText(values->User);
    txtPassword->setText(values->Password);
    txtDBName->setText(values->Database);
    Modified = true;
}

void frmDBConnect::ShowValues(const QString& stored) {
    const App::ConnectionValues v = App::ReadConnection(stored).value_or(App::ConnectionValues{});
    txtName->setText(v.Name.isEmpty() ? App::ConnectionName(stored) : v.Name);
    txtHost->setText(v.Host);
    txtPort->setText(v.Port);
    txtUsername->setText(v.User);
    txtPassword->setText(v.Password);
    txtDBName->setText(v.Database);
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
    WriteConnectionsNow();
}

void frmDBConnect::cmdExport_Action() {
    App::ExportConnectionFile({txtName->text(), txtHost->text(), txtPort->text(), txtUsername->text(),
                               txtPassword->text(), txtDBName->text()});
}

void frmDBConnect::cmdOK_Action() {
    const App::ConnectionValues values{txtName->text(),     txtHost->text(),     txtPort->text(),
                                       txtUsername->text(), txtPassword->text(), txtDBName->text()};
    if (values.Name.isEmpty() || values.Host.isEmpty() || values.Port.isEmpty() || values.User.isEmpty() ||
        values.Password.isEmpty() || values.Database.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Required data is missing."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    // The saved text has no escaping: a comma would shift the values after it and spoil the entry for good.
    const QString withComma = App::ValueWithComma(values);
    if (!withComma.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("A connection value cannot contain a comma."),
                          QStringLiteral("Remove the comma from the ") + withComma + QStringLiteral(" and try again."),
                          Util5::ButtonSet::OK);
        return;
    }
    if (Modified) Save(dbIndex);
    App::DatabaseConnectionIndex = dbIndex;
    bool loggedOut = false;
    if (Data::DatabaseConnected) {
        const QString loggedInTo = Data::DBID;
        Data::db->Close();
        Data::DatabaseConnected = false;
        // Rights belong to the database the user logged in to; another database asks for a new login.
        if (Data::ConnectToData() && Data::CurUser != 0 && Data::DBID != loggedInTo) {
            Globals::Logout();
            loggedOut = true;
        }
    }
    done(QDialog::Accepted);
    if (loggedOut) Globals::ShowLogin(false);
}

void frmDBConnect::cmdCancel_Action() {
    done(QDialog::Rejected);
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
