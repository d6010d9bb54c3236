#include "users/frmUsers.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Lists_gui.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Login.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

using Controls::MakeButton;
using Controls::MakeField;
using Controls::MakeLabel;

const QString kWindowName = QStringLiteral("frmUsers");
constexpr qint64 kGeometrySlot = 1;
constexpr qint64 kLayoutVersion = 4;
constexpr qint64 kDeptCode = 10001;

QCheckBox* MakeCheck(const QString& caption, const QString& name, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QComboBox* MakePopup(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

QPointer<frmUsers> frmUsers::instance_;

frmUsers* frmUsers::Instance() {
    if (!instance_) instance_ = new frmUsers();
    return instance_;
}

frmUsers* frmUsers::ShowWindow() {
    frmUsers* w = Instance();
    if (w->closedAtOpen_) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool frmUsers::IsOpen() {
    return instance_ && instance_->isVisible();
}

frmUsers* frmUsers::ShowUser(qint64 userID, bool passwordRequired) {
    const bool wasOpen = instance_ != nullptr;
    frmUsers* w = ShowWindow();
    if (!w) return nullptr;
    if (passwordRequired) w->PasswordRequiredFor = userID;
    // A window left open from before may list another database's users.
    if (wasOpen) w->UpdateList();
    w->SelectListRow(userID);
    if (w->LoadUser(userID)) w->txtNewPassword->setFocus();
    return w;
}

frmUsers::frmUsers(QWidget* parent) : QDialog(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Users"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(500, 450);
    setMinimumSize(500, 450);
    setMaximumSize(32000, 32000);

    RectUpdate = new Controls::RoundRect(QStringLiteral("RectUpdate"), 16, 1, this);
    UpdateInfo = MakeLabel(QString(), QStringLiteral("UpdateInfo"), this, Qt::AlignHCenter);
    UpdateInfo->setWordWrap(true);
    StaticText1 = MakeLabel(QStringLiteral("Select User:"), QStringLiteral("StaticText1"), this);
    lstUsers = new QTreeWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    lstUsers->setColumnCount(2);
    lstUsers->setHeaderHidden(true);
    lstUsers->setRootIsDecorated(false);
    lstUsers->setColumnHidden(0, true);
    lstUsers->header()->setStretchLastSection(true);
    lstUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    lstUsers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstUsers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StaticText2 = MakeLabel(QStringLiteral("Username:"), QStringLiteral("StaticText2"), this);
    txtUsername = MakeField(QStringLiteral("txtUsername"), this);
    StaticText6 = MakeLabel(QStringLiteral("Full name:"), QStringLiteral("StaticText6"), this);
    txtFullname = MakeField(QStringLiteral("txtFullname"), this);
    chEnabled = MakeCheck(QStringLiteral("Active (may log in)"), QStringLiteral("chEnabled"), this);
    StaticText4 = MakeLabel(QStringLiteral("New password:"), QStringLiteral("StaticText4"), this);
    txtNewPassword = MakeField(QStringLiteral("txtNewPassword"), this, true);
    StaticText5 = MakeLabel(QStringLiteral("Verify:"), QStringLiteral("StaticText5"), this);
    txtVerifyPassword = MakeField(QStringLiteral("txtVerifyPassword"), this, true);
    StaticText3 = MakeLabel(QStringLiteral("Department Restriction:"), QStringLiteral("StaticText3"), this);
    cbxDept = MakePopup(QStringLiteral("cbxDept"), this);
    chAdminPriv = MakeCheck(QStringLiteral("Data Administrator"), QStringLiteral("chAdminPriv"), this);
    chPrintPriv = MakeCheck(QStringLiteral("Print"), QStringLiteral("chPrintPriv"), this);
    chUpdatePriv = MakeCheck(QStringLiteral("Update"), QStringLiteral("chUpdatePriv"), this);
    chMedicalPriv = MakeCheck(QStringLiteral("Medical"), QStringLiteral("chMedicalPriv"), this);
    chPermissionPriv = MakeCheck(QStringLiteral("Camper Qualifications"), QStringLiteral("chPermissionPriv"), this);
    chActivityPriv = MakeCheck(QStringLiteral("Activities"), QStringLiteral("chActivityPriv"), this);
    chStaffPriv = MakeCheck(QStringLiteral("Staff"), QStringLiteral("chStaffPriv"), this);
    chBankerPriv = MakeCheck(QStringLiteral("Banker"), QStringLiteral("chBankerPriv"), this);
    chSetWeeksPriv = MakeCheck(QStringLiteral("Set Days"), QStringLiteral("chSetWeeksPriv"), this);
    chMealPrepPriv = MakeCheck(QStringLiteral("Meal Planning"), QStringLiteral("chMealPrepPriv"), this);
    StaticText31 = MakeLabel(QStringLiteral("Start Screen:"), QStringLiteral("StaticText31"), this);
    cbxStartScreen = MakePopup(QStringLiteral("cbxStartScreen"), this);
    cmdAdd = MakeButton(QStringLiteral("Add"), QStringLiteral("cmdAdd"), this);
    cmdDelete = MakeButton(QStringLiteral("Delete"), QStringLiteral("cmdDelete"), this);
    cmdAutoLogin = MakeButton(QStringLiteral("Signup AutoLogin"), QStringLiteral("cmdAutoLogin"), this);
    cmdOK = MakeButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdApply = MakeButton(QStringLiteral("Apply"), QStringLiteral("cmdApply"), this);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    lblAll = MakeLabel(QStringLiteral("All"), QStringLiteral("lblAll"), this, Qt::AlignRight);
    swActive = new SwitchButton(this);
    swActive->setObjectName(QStringLiteral("swActive"));
    swActive->SetTwoWay(true);
    swActive->setFocusPolicy(Qt::NoFocus);
    lblActive = MakeLabel(QStringLiteral("Active"), QStringLiteral("lblActive"), this);

    SetEditControlsEnabled(false);
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(false);
    // Nothing to write a signup login for until a user is loaded.
    cmdAutoLogin->setEnabled(false);

    using A = AnchorLayout;
    const A::Anchors topRight = A::Top | A::Right;
    const A::Anchors leftBottom = A::Left | A::Bottom;
    const A::Anchors rightBottom = A::Right | A::Bottom;
    auto* layout = new AnchorLayout(this, QSize(500, 450));
    layout->add(RectUpdate, 20, 275, 157, 51, leftBottom);
    layout->add(UpdateInfo, 26, 284, 145, 34, leftBottom);
    layout->add(StaticText1, 20, 45, 100, 17);
    layout->add(lstUsers, 20, 63, 175, 200, A::Left | A::Top | A::Right | A::Bottom);
    layout->add(StaticText2, 219, 21, 100, 17, topRight);
    layout->add(txtUsername, 219, 39, 261, 22, topRight);
    layout->add(StaticText6, 219, 62, 100, 17, topRight);
    layout->add(txtFullname, 219, 79, 261, 22, topRight);
    layout->add(chEnabled, 219, 108, 261, 17, topRight);
    layout->add(StaticText4, 219, 132, 137, 17, topRight);
    layout->add(txtNewPassword, 219, 150, 120, 22, topRight);
    layout->add(StaticText5, 360, 132, 103, 17, topRight);
    layout->add(txtVerifyPassword, 360, 150, 120, 22, topRight);
    layout->add(StaticText3, 219, 182, 261, 17, topRight);
    layout->add(cbxDept, 219, 200, 261, 20, topRight);
    layout->add(chAdminPriv, 219, 235, 155, 20, topRight);
    layout->add(chPrintPriv, 219, 255, 100, 20, topRight);
    layout->add(chUpdatePriv, 219, 275, 89, 20, topRight);
    layout->add(chMedicalPriv, 219, 295, 89, 20, topRight);
    layout->add(chPermissionPriv, 219, 315, 155, 20, topRight);
    layout->add(chActivityPriv, 375, 235, 100, 20, topRight);
    layout->add(chStaffPriv, 375, 255, 100, 20, topRight);
    layout->add(chBankerPriv, 375, 275, 100, 20, topRight);
    layout->add(chSetWeeksPriv, 375, 295, 105, 20, topRight);
    layout->add(chMealPrepPriv, 375, 315, 105, 20, topRight);
    layout->add(StaticText31, 219, 342, 261, 17, topRight);
    layout->add(cbxStartScreen, 219, 360, 261, 20, topRight);
    layout->add(cmdAdd, 20, 340, 80, 22, leftBottom);
    layout->add(cmdDelete, 115, 340, 80, 22, leftBottom);
    layout->add(cmdAutoLogin, 20, 371, 175, 22, leftBottom);
    layout->add(cmdOK, 106, 408, 80, 22, rightBottom);
    layout->add(cmdApply, 223, 408, 80, 22, rightBottom);
    layout->add(cmdCancel, 340, 408, 80, 22, rightBottom);
    layout->add(lblAll, 20, 20, 45, 20);
    layout->add(swActive, 77, 20, 50, 20);
    layout->add(lblActive, 139, 20, 60, 20);

    QWidget* order[] = {lstUsers,       txtUsername, txtFullname,  chEnabled,      txtNewPassword, txtVerifyPassword,
                        cbxDept,        chAdminPriv, chPrintPriv,  chUpdatePriv,   chMedicalPriv,  chPermissionPriv,
                        chActivityPriv, chStaffPriv, chBankerPriv, chSetWeeksPriv, chMealPrepPriv, cbxStartScreen,
                        cmdAdd,         cmdDelete,   cmdAutoLogin, cmdOK,          cmdApply,       cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(lstUsers, &QTreeWidget::itemSelectionChanged, this, &frmUsers::lstUsers_Change);
    connect(swActive, &SwitchButton::Action, this, &frmUsers::swActive_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmUsers::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &frmUsers::cmdApply_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUsers::cmdCancel_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &frmUsers::cmdAdd_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &frmUsers::cmdDelete_Action);
    connect(cmdAutoLogin, &QPushButton::clicked, this, &frmUsers::cmdAutoLogin_Action);
    connect(txtUsername, &QLineEdit::textChanged, this, &frmUsers::txtUsername_TextChange);
    connect(txtFullname, &QLineEdit::textChanged, this, &frmUsers::txtFullname_TextChange);
    connect(txtNewPassword, &QLineEdit::textChanged, this, &frmUsers::txtNewPassword_TextChange);
    connect(txtVerifyPassword, &QLineEdit::textChanged, this, &frmUsers::txtVerifyPassword_TextChange);
    connect(chEnabled, &QCheckBox::toggled, this, &frmUsers::chEnabled_Action);
    connect(chAdminPriv, &QCheckBox::toggled, this, &frmUsers::chAdminPriv_Action);
    connect(chPrintPriv, &QCheckBox::toggled, this, &frmUsers::chPrintPriv_Action);
    connect(chUpdatePriv, &QCheckBox::toggled, this, &frmUsers::chUpdatePriv_Action);
    connect(chStaffPriv, &QCheckBox::toggled, this, &frmUsers::chStaffPriv_Action);
    connect(chActivityPriv, &QCheckBox::toggled, this, &frmUsers::chActivityPriv_Action);
    connect(chPermissionPriv, &QCheckBox::toggled, this, &frmUsers::chPermissionPriv_Action);
    connect(chBankerPriv, &QCheckBox::toggled, this, &frmUsers::chBankerPriv_Action);
    connect(chMedicalPriv, &QCheckBox::toggled, this, &frmUsers::chMedicalPriv_Action);
    connect(chSetWeeksPriv, &QCheckBox::toggled, this, &frmUsers::chSetWeeksPriv_Action);
    connect(chMealPrepPriv, &QCheckBox::toggled, this, &frmUsers::chMealPrepPriv_Action);
    connect(cbxDept, &QComboBox::currentIndexChanged, this, &frmUsers::cbxDept_Change);
    connect(cbxStartScreen, &QComboBox::currentIndexChanged, this, &frmUsers::cbxStartScreen_Change);

    Modified = false;
    Event_Open();
}

frmUsers::~frmUsers() = default;

std::array<QWidget*, 17> frmUsers::EditControls() const {
    return {txtUsername,  txtFullname,   txtNewPassword, txtVerifyPassword, chEnabled,      cbxDept,
            chAdminPriv,  chPrintPriv,   chUpdatePriv,   chStaffPriv,       chActivityPriv, chPermissionPriv,
            chBankerPriv, chMedicalPriv, chSetWeeksPriv, chMealPrepPriv,    cbxStartScreen};
}

void frmUsers::SetEditControlsEnabled(bool enabled) {
    for (QWidget* c : EditControls()) c->setEnabled(enabled);
}

qint64 frmUsers::SelectedListID() const {
    const QList<QTreeWidgetItem*> selected = lstUsers->selectedItems();
    if (selected.isEmpty()) return 0;
    return selected.first()->text(0).toLongLong();
}

bool frmUsers::SelectListRow(qint64 userID) {
    const bool wasFrozen = Freeze;
    Freeze = true;
    bool found = false;
    for (int i = 0; i < lstUsers->topLevelItemCount() && !found; ++i) {
        QTreeWidgetItem* item = lstUsers->topLevelItem(i);
        if (item->text(0).toLongLong() != userID) continue;
        lstUsers->setCurrentItem(item);
        item->setSelected(true);
        found = true;
    }
    Freeze = wasFrozen;
    return found;
}

bool frmUsers::MayChangeUsers() const {
    if (Data::PrivAdmin && Data::PrivUpdate) return true;
    Util5::MessageBox(2, QStringLiteral("You are not allowed to change users"),
                      QStringLiteral("Changing users needs the Data Administrator and Update privileges."));
    return false;
}

// ---- Opening and closing ----

void frmUsers::Event_Open() {
    if (!Data::PrivAdmin) {
        // Not for this user: the window ends before it is ever seen, keeping only its geometry.
        closedAtOpen_ = true;
        finished_ = true;
        Event_Close();
        if (instance_ == this) instance_ = nullptr;
        deleteLater();
        return;
    }
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    Util5::AdjustControls(this);
    if (Data::PrivUpdate)
        for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(true);
    UpdateList();
    {
        const QSignalBlocker block(cbxDept);
        Lists::UpdateChoice(cbxDept, kDeptCode, true, 0);
        cbxDept->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(cbxStartScreen);
        cbxStartScreen->clear();
        cbxStartScreen->addItem(QStringLiteral("Scheduling"), qint64(0));
        cbxStartScreen->addItem(QStringLiteral("Medical"), Globals::kStartMedical);
        cbxStartScreen->addItem(QStringLiteral("Check In"), Globals::kStartCheckIn);
        cbxStartScreen->setCurrentIndex(-1);
    }
}

void frmUsers::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    // User names are the administrator's business: a window refused at opening reports none.
    if (!closedAtOpen_) CheckDups();
}

bool frmUsers::MissingRequiredPassword() {
    if (PasswordRequiredFor == 0) return false;
    Data::RowSet rs;
    // When the row cannot be read there is nothing this window can do about it; it lets itself be closed.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Pwd FROM user WHERE UserID=?"), {PasswordRequiredFor})) return false;
    const bool missing = !rs.AtEnd() && rs.StringValue(QStringLiteral("Pwd")).isEmpty();
    rs.Close();
    if (!missing) return false;
    Util5::MessageBox(2, QStringLiteral("The Admin account needs a password."),
                      QStringLiteral("Without one nobody can log in to the new database."));
    txtNewPassword->setFocus();
    return true;
}

void frmUsers::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    if (MissingRequiredPassword()) {
        event->ignore();
        return;
    }
    finished_ = true;
    event->accept();
    Event_Close();
    if (instance_ == this) instance_ = nullptr;
    QDialog::done(QDialog::Rejected);
    deleteLater();
}

void frmUsers::reject() {
    // Escape is the Cancel button.
    cmdCancel_Action();
}

// ---- The list ----

void frmUsers::UpdateList() {
    Freeze = true;
    lstUsers->clear();
    QString sql = QStringLiteral("SELECT UserID, Fullname FROM user ");
    if (swActive->Value()) sql += QStringLiteral("WHERE Enabled<>0 ");
    sql += QStringLiteral(" ORDER BY Fullname");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) {
        Freeze = false;
        return;
    }
    QList<QTreeWidgetItem*> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows << new QTreeWidgetItem(QStringList{QString::number(rs.IntegerValue(QStringLiteral("UserID"))),
                                                rs.StringValue(QStringLiteral("Fullname"))});
    rs.Close();
    lstUsers->addTopLevelItems(rows);
    lstUsers->clearSelection();
    Freeze = false;
}

void frmUsers::lstUsers_Change() {
    if (Freeze) return;
    // A click that only cleared the selection names nobody: the form keeps what it shows.
    const qint64 id = SelectedListID();
    if (id == 0) return;
    if (Modified && Data::PrivUpdate) {
        if (Util5::MessageBox(3, QStringLiteral("Do you want to save this record?"), QString(), QStringLiteral("Save"),
                              QString(), QStringLiteral("Cancel"), 1) == 1)
            SaveRecord();
    }
    // A save that changed a full name refilled the list; the chosen user is found again by its ID.
    if (SelectedListID() != id) SelectListRow(id);
    LoadUser(id);
}

void frmUsers::swActive_Action() {
    UpdateList();
}

// ---- OK, Apply, Cancel ----

void frmUsers::cmdOK_Action() {
    if (SaveRecord()) close();
}

void frmUsers::cmdApply_Action() {
    SaveRecord();
}

void frmUsers::cmdCancel_Action() {
    close();
}

// ---- Change handlers: any edit marks the form as changed ----

void frmUsers::txtUsername_TextChange() {
    Modified = true;
}
void frmUsers::txtFullname_TextChange() {
    Modified = true;
}
void frmUsers::txtNewPassword_TextChange() {
    Modified = true;
}
void frmUsers::txtVerifyPassword_TextChange() {
    Modified = true;
}
void frmUsers::chEnabled_Action() {
    Modified = true;
}
void frmUsers::chAdminPriv_Action() {
    Modified = true;
}
void frmUsers::chPrintPriv_Action() {
    Modified = true;
}
void frmUsers::chUpdatePriv_Action() {
    Modified = true;
}
void frmUsers::chStaffPriv_Action() {
    Modified = true;
}
void frmUsers::chActivityPriv_Action() {
    Modified = true;
}
void frmUsers::chPermissionPriv_Action() {
    Modified = true;
}
void frmUsers::chBankerPriv_Action() {
    Modified = true;
}
void frmUsers::chMedicalPriv_Action() {
    Modified = true;
}
void frmUsers::chSetWeeksPriv_Action() {
    Modified = true;
}
void frmUsers::chMealPrepPriv_Action() {
    Modified = true;
}
void frmUsers::cbxDept_Change() {
    Modified = true;
}
void frmUsers::cbxStartScreen_Change() {
    Modified = true;
}
