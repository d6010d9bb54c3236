/*
 * Shows the users in a list beside a form for one of them, for data administrators only. The
 * constructor builds and connects the controls, then Event_Open checks the privilege, registers
 * for logout and fills the list and the two choice boxes. Choosing a row runs lstUsers_Change,
 * which first settles unsaved edits and then loads the user. Two flags steer this: Modified is set
 * by the change handlers, and Freeze makes the list handler ignore changes the code makes itself.
 * PasswordRequiredFor names a user without whose password the window refuses to close.
 */
#include "users/frmUsers.h"

#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Login.h"
#include "platform/WindowGeometry.h"
#include "platform/Controls.h"
#include "users/UserStore.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// The frame around the last change's who and when.
constexpr ControlKind<Controls::RoundRect> kRoundRect{
    [](QWidget* parent, const QString&) { return new Controls::RoundRect(QString(), 16, 1, parent); }};

void UpdateInfoStyle(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
}
void AllStyle(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
// Column 0 holds the hidden UserID, column 1 the full name.
void UserListStyle(QTreeWidget* list) {
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setColumnHidden(0, true);
    list->header()->setStretchLastSection(true);
    // SelectedListID relies on this: with at most one row selected, the first is the only one.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
void SwitchStyle(SwitchButton* button) {
    button->SetTwoWay(true);
    // Keeps the switch out of the tab order, and a click on it leaves the keyboard focus where it
    // was.
    button->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

frmUsers* frmUsers::ShowWindow() {
    frmUsers* w = Instance();
    // The constructor runs Event_Open, so a user without the administrator privilege gets a window
    // that is already closed; callers must expect nullptr.
    if (w->closedAtOpen_) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool frmUsers::IsOpen() {
    // Asks for an existing window without making one. A window that exists but is hidden does not
    // count as open.
    return Existing() && Existing()->isVisible();
}

frmUsers* frmUsers::ShowUser(qint64 userID, bool passwordRequired) {
    // Has to be read before ShowWindow, which makes the window when there is none.
    const bool wasOpen = Existing() != nullptr;
    frmUsers* w = ShowWindow();
    if (!w) return nullptr;
    // Set only when asked for: a call with false leaves an earlier requirement in force.
    if (passwordRequired) w->PasswordRequiredFor = userID;
    // A window left open from before may list another database's users.
    if (wasOpen) w->UpdateList();
    w->SelectListRow(userID);
    // SelectListRow works under Freeze, so selecting the row loads nobody and the load is made
    // here. It also runs when the user has no row in the list, such as a disabled user while only
    // active ones are listed.
    if (w->LoadUser(userID)) w->txtNewPassword->setFocus();
    return w;
}

frmUsers::Probe frmUsers::TestProbe() {
    return Probe{UserID, Seq, Modified, Freeze, HashedPassword, HashedUsername, PasswordRequiredFor};
}

frmUsers::frmUsers(QWidget* parent)
    : Form(parent, {.name = "frmUsers",
                    .title = "Users",
                    .size = {500, 450},
                    .slot = 1,
                    .layoutVersion = 4,
                    .minimum = {500, 450},
                    .flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    const QString department = "Department Restriction:";
    const QString permission = "Camper Qualifications";
    BuildControls({
        {&frmUsers::RectUpdate, kRoundRect, "RectUpdate", "", {20, 275, 157, 51}, LB},
        {&frmUsers::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 284, 145, 34}, LB, UpdateInfoStyle},
        {&frmUsers::StaticText1, Kind::Label, "StaticText1", "Select User:", {20, 45, 100, 17}},
        {&frmUsers::lstUsers, Kind::Tree, "lstUsers", "", {20, 63, 175, 200}, LTRB, UserListStyle},
        {&frmUsers::StaticText2, Kind::Label, "StaticText2", "Username:", {219, 21, 100, 17}, TR},
        {&frmUsers::txtUsername, Kind::Field, "txtUsername", "", {219, 39, 261, 22}, TR},
        {&frmUsers::StaticText6, Kind::Label, "StaticText6", "Full name:", {219, 62, 100, 17}, TR},
        {&frmUsers::txtFullname, Kind::Field, "txtFullname", "", {219, 79, 261, 22}, TR},
        {&frmUsers::chEnabled, Kind::Check, "chEnabled", "Active (may log in)", {219, 108, 261, 17}, TR},
        {&frmUsers::StaticText4, Kind::Label, "StaticText4", "New password:", {219, 132, 137, 17}, TR},
        {&frmUsers::txtNewPassword, Kind::Password, "txtNewPassword", "", {219, 150, 120, 22}, TR},
        {&frmUsers::StaticText5, Kind::Label, "StaticText5", "Verify:", {360, 132, 103, 17}, TR},
        {&frmUsers::txtVerifyPassword, Kind::Password, "txtVerifyPassword", "", {360, 150, 120, 22}, TR},
        {&frmUsers::StaticText3, Kind::Label, "StaticText3", department, {219, 182, 261, 17}, TR},
        {&frmUsers::cbxDept, Kind::Popup, "cbxDept", "", {219, 200, 261, 20}, TR},
        {&frmUsers::chAdminPriv, Kind::Check, "chAdminPriv", "Data Administrator", {219, 235, 155, 20}, TR},
        {&frmUsers::chPrintPriv, Kind::Check, "chPrintPriv", "Print", {219, 255, 100, 20}, TR},
        {&frmUsers::chUpdatePriv, Kind::Check, "chUpdatePriv", "Update", {219, 275, 89, 20}, TR},
        {&frmUsers::chMedicalPriv, Kind::Check, "chMedicalPriv", "Medical", {219, 295, 89, 20}, TR},
        {&frmUsers::chPermissionPriv, Kind::Check, "chPermissionPriv", permission, {219, 315, 158, 20}, TR},
        {&frmUsers::chActivityPriv, Kind::Check, "chActivityPriv", "Activities", {380, 235, 110, 20}, TR},
        {&frmUsers::chStaffPriv, Kind::Check, "chStaffPriv", "Staff", {380, 255, 110, 20}, TR},
        {&frmUsers::chBankerPriv, Kind::Check, "chBankerPriv", "Banker", {380, 275, 110, 20}, TR},
        {&frmUsers::chSetWeeksPriv, Kind::Check, "chSetWeeksPriv", "Set Days", {380, 295, 110, 20}, TR},
        {&frmUsers::chMealPrepPriv, Kind::Check, "chMealPrepPriv", "Meal Planning", {380, 315, 110, 20}, TR},
        {&frmUsers::StaticText31, Kind::Label, "StaticText31", "Start Screen:", {219, 342, 261, 17}, TR},
        {&frmUsers::cbxStartScreen, Kind::Popup, "cbxStartScreen", "", {219, 360, 261, 20}, TR},
        {&frmUsers::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 340, 80, 22}, LB},
        {&frmUsers::cmdDelete, Kind::Button, "cmdDelete", "Delete", {115, 340, 80, 22}, LB},
        {&frmUsers::cmdAutoLogin, Kind::Button, "cmdAutoLogin", "Signup AutoLogin", {20, 371, 175, 22}, LB},
        {&frmUsers::cmdOK, Kind::Button, "cmdOK", "OK", {106, 408, 80, 22}, RB},
        {&frmUsers::cmdApply, Kind::Button, "cmdApply", "Apply", {223, 408, 80, 22}, RB},
        {&frmUsers::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {340, 408, 80, 22}, RB},
        {&frmUsers::lblAll, Kind::Label, "lblAll", "All", {20, 20, 45, 20}, LT, AllStyle},
        {&frmUsers::swActive, Kind::Custom<SwitchButton>, "swActive", "", {77, 20, 50, 20}, LT, SwitchStyle},
        {&frmUsers::lblActive, Kind::Label, "lblActive", "Active", {139, 20, 60, 20}},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmUsers::cmdCancel_Action);

    // Opening loads no user, so the form starts switched off.
    SetEditControlsEnabled(false);
    // Off for everyone at first; Event_Open turns these four on again only for a user with the
    // Update privilege. Without it an administrator can still look at users and leave with Cancel.
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(false);
    // Nothing to write a signup login for until a user is loaded.
    cmdAutoLogin->setEnabled(false);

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

    // Cleared before Event_Open, which fills the choice boxes with their signals blocked and so
    // leaves it false.
    Modified = false;
    Event_Open();
}

// The one list of controls that are switched on and off together. A new edit control must be added
// here and the 17 in the return type raised with it. With 18 in the type and only 17 names listed,
// the last entry would be a null pointer and SetEditControlsEnabled would call through it.
std::array<QWidget*, 17> frmUsers::EditControls() const {
    return {txtUsername,  txtFullname,   txtNewPassword, txtVerifyPassword, chEnabled,      cbxDept,
            chAdminPriv,  chPrintPriv,   chUpdatePriv,   chStaffPriv,       chActivityPriv, chPermissionPriv,
            chBankerPriv, chMedicalPriv, chSetWeeksPriv, chMealPrepPriv,    cbxStartScreen};
}

void frmUsers::SetEditControlsEnabled(bool enabled) {
    for (QWidget* c : EditControls()) c->setEnabled(enabled);
}

// Reads the ID back from the hidden column. 0 means that no row is selected, and callers treat it
// as nobody.
qint64 frmUsers::SelectedListID() const {
    const QList<QTreeWidgetItem*> selected = lstUsers->selectedItems();
    if (selected.isEmpty()) return 0;
    return selected.first()->text(0).toLongLong();
}

// Points the list back at the user on the form after a refused change of user. If that user has no
// row, the selection is cleared instead, so that no other user's row looks like the one being
// edited.
void frmUsers::StayOnUser() {
    if (SelectListRow(UserID)) return;
    const bool wasFrozen = Freeze;
    Freeze = true;
    lstUsers->clearSelection();
    Freeze = wasFrozen;
}

// Selects the row whose hidden ID matches and returns whether there was one; without a match the
// selection stays as it was. No user is loaded, because lstUsers_Change returns at once while
// Freeze is set.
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
    // Puts back the earlier value instead of false, so a caller that had already frozen the list
    // stays frozen after this call.
    Freeze = wasFrozen;
    return found;
}

// Tells the user when the answer is no, so a caller only has to stop.
bool frmUsers::MayReadUsers() const {
    if (Data::Session.PrivAdmin) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to see users"),
                      QStringLiteral("Seeing users and their logins needs the Data Administrator privilege."));
    return false;
}

bool frmUsers::MayChangeUsers() const {
    // Both privileges are needed: with PrivAdmin true and PrivUpdate false a user passes
    // MayReadUsers but is refused here.
    if (Data::Session.PrivAdmin && Data::Session.PrivUpdate) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change users"),
                      QStringLiteral("Changing users needs the Data Administrator and Update privileges."));
    return false;
}

// ---- Opening and closing ----

void frmUsers::Event_Open() {
    if (!Data::Session.PrivAdmin) {
        // Not for this user: the window ends before it is ever seen.
        closedAtOpen_ = true;
        // closedAtOpen_ goes up before this call because Event_Close tests it; otherwise the
        // closing would go on to CheckDups.
        close();
        return;
    }
    // The listener captures this, so it must be removed before the window is gone; logoutKey_ is
    // kept for that. A window refused above never registers one.
    logoutKey_ = Globals::AddLogoutListener([this] { CloseAtLogout(); });
    Util5::AdjustControls(this);
    if (Data::Session.PrivUpdate)
        for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(true);
    UpdateList();
    {
        // The box is already connected to cbxDept_Change, so filling it unblocked would mark the
        // form as changed before a user is loaded.
        const QSignalBlocker block(cbxDept);
        Lists::UpdateChoice(cbxDept, RecordCode::Department, true, 0);
        // Index -1 shows no choice at all, as no user is loaded yet.
        cbxDept->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(cbxStartScreen);
        cbxStartScreen->clear();
        // Each entry carries its start screen code as item data. Scheduling has 0, which is also
        // the value a new UserRecord starts with.
        cbxStartScreen->addItem(QStringLiteral("Scheduling"), qint64(0));
        cbxStartScreen->addItem(QStringLiteral("Medical"), Globals::kStartMedical);
        cbxStartScreen->addItem(QStringLiteral("Check In"), Globals::kStartCheckIn);
        cbxStartScreen->setCurrentIndex(-1);
    }
}

// Returning true keeps the window open. That happens only when a password is required, the row
// could be read and it has none.
bool frmUsers::Event_CancelClose() {
    if (PasswordRequiredFor == 0) return false;
    // When the row cannot be read there is nothing this window can do about it; it lets itself be closed.
    bool missing = false;
    if (!Users::UserStore::PasswordMissing(PasswordRequiredFor, missing)) return false;
    // The stored row decides, not the text fields: a password typed but not yet saved still counts
    // as missing. A user whose row is gone is not reported as missing, so the window can close
    // then too.
    if (!missing) return false;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("The Admin account needs a password."),
                      QStringLiteral("Without one nobody can log in to the new database."));
    txtNewPassword->setFocus();
    return true;
}

void frmUsers::CloseAtLogout() {
    // Dropped before close(), since Event_CancelClose would otherwise keep the window open through
    // the logout while the password is still missing.
    PasswordRequiredFor = 0;
    close();
}

frmUsers::~frmUsers() {
    EndEdits(this);
    // Event_Close has usually removed the listener by now. This covers a window destroyed without
    // being closed, whose callback would otherwise be left with a dangling pointer.
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmUsers::Event_Close() {
    // Closed and gone: a later logout has nothing left to close here. The new database's closing handler logs
    // out right after this.
    Globals::RemoveLogoutListener(logoutKey_);
    // Forgets the used key, so the destructor does not hand it in a second time.
    logoutKey_ = 0;
    // A window refused at opening was never seen, so the kit keeps no place for it; its slot is still claimed.
    // User names are the administrator's business: such a window reports none.
    if (closedAtOpen_) {
        Globals::SaveGeometry(Design().name, Design().slot, Design().layoutVersion, this);
        return;
    }
    CheckDups();
}

// ---- The list ----

void frmUsers::UpdateList() {
    // Users are listed for an administrator only; without the right the list keeps what it shows.
    if (!Data::Session.PrivAdmin) return;
    // Emptying and refilling the list can change the selection, and lstUsers_Change must not take
    // that for a user's choice.
    Freeze = true;
    lstUsers->clear();
    QList<Users::UserListRow> users;
    // With the switch on, only enabled users are read. A failed read leaves the list empty, and
    // Freeze has to be released on this path too, or later clicks would be ignored.
    if (!Users::UserStore::List(swActive->Value(), users)) {
        Freeze = false;
        return;
    }
    QList<QTreeWidgetItem*> rows;
    for (const Users::UserListRow& u : users)
        rows << new QTreeWidgetItem(QStringList{QString::number(u.id), u.fullname});
    // The tree takes ownership of the items. They are gathered first so that all rows go in with
    // one call.
    lstUsers->addTopLevelItems(rows);
    // No row is selected afterwards, even if the user on the form is listed; a caller that wants
    // that row marked calls SelectListRow.
    lstUsers->clearSelection();
    // Set to false outright, not to an earlier value, so a freeze begun by a caller ends here.
    Freeze = false;
}

// Runs for each selection change, but acts only on those not made under Freeze. The form changes
// to the chosen user only after its edits have been saved or given up.
void frmUsers::lstUsers_Change() {
    if (Freeze) return;
    // A click that only cleared the selection names nobody: the form keeps what it shows.
    const qint64 id = SelectedListID();
    if (id == 0) return;
    // The tests run left to right and stop early. Without edits, or without the Update privilege,
    // nothing is asked and the new user is loaded; when AskSave returns false the edits are given
    // up. Only a save that was wanted and did not succeed keeps the old user on the form.
    if (Modified && Data::Session.PrivUpdate && AskSave() && !SaveRecord()) {
        // Not stored: the user and the edits stay on show, their row chosen again.
        StayOnUser();
        return;
    }
    // A save that changed a full name refilled the list; the chosen user is found again by its ID.
    if (SelectedListID() != id) SelectListRow(id);
    LoadUser(id);
}

void frmUsers::swActive_Action() {
    // Only the list changes; the user on the form and any edits stay, even when that user is no
    // longer listed.
    UpdateList();
}

// ---- OK, Apply, Cancel ----

void frmUsers::cmdOK_Action() {
    // The window stays open when the save did not succeed, so the edits can be corrected.
    if (SaveRecord()) close();
}

void frmUsers::cmdApply_Action() {
    // The result is not needed, because the window stays open either way.
    SaveRecord();
}

void frmUsers::cmdCancel_Action() {
    // Edits are not asked about here, but Event_CancelClose can still refuse while a required
    // password is missing.
    close();
}

// ---- Change handlers: any edit marks the form as changed ----

void frmUsers::txtUsername_TextChange() {
    // As in the handlers below, Freeze is not tested. textChanged is also emitted when code sets
    // the text, so whatever fills the form must clear Modified afterwards.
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
    // toggled reports changes made by setChecked as well as clicks, but only when the state really
    // changes.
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
    // Setting the index from code arrives here as well unless signals are blocked, as Event_Open
    // does while filling the box.
    Modified = true;
}
void frmUsers::cbxStartScreen_Change() {
    Modified = true;
}
