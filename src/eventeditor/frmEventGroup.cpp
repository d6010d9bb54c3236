/*
 * Shows one event group in a window of its own: its member events, a description of the one
 * selected, and the group's lock. Open makes the window visible, then sets GroupID and calls
 * UpdateForm, which reads the group row into loaded_ and fills the list. Ungroup and Regroup go
 * through MoveSelected, which does not wait for Save and loads the form again afterwards. A
 * changed lock only sets Modified, and SaveRecord stores it later against loaded_. Filling and
 * moving yield between events, so both hold the window open and test a QPointer before touching it
 * again.
 */
#include "eventeditor/frmEventGroup.h"

#include "data/Data_Display.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "events/EventGroupStore.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "events/GroupMoves.h"
#include "events/Events_gui.h"
#include "platform/KeepOpen.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"
#include "platform/FocusCheck.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// BuildControls passes a text to each maker; this one ignores it and makes the rectangle with an
// empty string.
constexpr ControlKind<Controls::RoundRect> kRoundRect{
    [](QWidget* parent, const QString&) { return new Controls::RoundRect(QString(), 16, 1, parent); }};

}  // namespace

void frmEventGroup::InstallOpener() {
    Events::SetEventGroupOpener([](qint64 groupID) { Open(groupID); });
}

// The window is shown first and filled second, so GroupID must be set before UpdateForm reads it.
// UpdateForm yields, and the QPointer turns the result into null if the window was destroyed by
// then.
frmEventGroup* frmEventGroup::Open(qint64 groupID) {
    QPointer<frmEventGroup> w = new frmEventGroup();
    w->show();
    w->raise();
    w->activateWindow();
    w->GroupID = groupID;
    w->UpdateForm();
    return w;
}

frmEventGroup::frmEventGroup(QWidget* parent)
    : Form(parent, {.name = "frmEventGroup",
                    .title = "Event Group",
                    .size = {411, 423},
                    .slot = 26,
                    .layoutVersion = 1,
                    .minimum = {411, 423},
                    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    using namespace Anchor;
    // Buttons made with off or tip start disabled; Event_Open enables them for a user with the
    // update right.
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    const auto tip = [](const char* text) {
        return [text](QPushButton* b) {
            b->setEnabled(false);
            b->setToolTip(QString::fromLatin1(text));
        };
    };
    // Column 0 has width 0 and carries the event ID out of sight; SelectedEvents reads it back
    // from there. Extended selection lets several members be moved in one go.
    const auto list = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,*"));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    };
    const auto info = [](QPlainTextEdit* t) {
        t->setReadOnly(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, Qt::white);
        t->setPalette(p);
    };
    const auto updateInfo = [](QLabel* l) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    };
    BuildControls({
        {&frmEventGroup::StaticText2, Kind::Label, "StaticText2", "Member Events (all weeks):", {10, 8, 280, 20}},
        {&frmEventGroup::lstEvents, Kind::ListBox, "lstEvents", "", {10, 30, 291, 160}, LTRB, list},
        {&frmEventGroup::cmdUngroup,
         Kind::Button,
         "cmdUngroup",
         "Ungroup",
         {311, 30, 90, 22},
         TR,
         tip("Remove selected events from this group")},
        {&frmEventGroup::cmdRegroup,
         Kind::Button,
         "cmdRegroup",
         "Regroup",
         {311, 58, 90, 22},
         TR,
         tip("Move selected events to a new group")},
        {&frmEventGroup::cmdEdit, Kind::Button, "cmdEdit", "Edit Event", {311, 86, 90, 22}, TR},
        {&frmEventGroup::txtEventInfo, Kind::TextArea, "txtEventInfo", "", {10, 198, 291, 90}, LRB, info},
        {&frmEventGroup::cmdClose, Kind::Button, "cmdClose", "Close", {311, 266, 90, 22}, RB},
        {&frmEventGroup::Separator1,
         Kind::Custom<QFrame>,
         "Separator1",
         "",
         {10, 296, 391, 4},
         LRB,
         Controls::SeparatorLine},
        {&frmEventGroup::StaticText3,
         Kind::Label,
         "StaticText3",
         "Characteristics of this Event Group:",
         {10, 304, 280, 20},
         LB},
        {&frmEventGroup::swLocked, Kind::Custom<SwitchButton>, "swLocked", "", {10, 330, 50, 20}, LB},
        {&frmEventGroup::StaticText1, Kind::Label, "StaticText1", "Locked", {66, 330, 80, 20}, LB},
        {&frmEventGroup::Label1,
         Kind::Label,
         "Label1",
         "(Autogroup will not regroup members of this group)",
         {10, 356, 391, 20},
         LB},
        {&frmEventGroup::RectUpdate, kRoundRect, "RectUpdate", "", {10, 380, 180, 38}, LB},
        {&frmEventGroup::UpdateInfo, Kind::Label, "UpdateInfo", "", {14, 382, 172, 34}, LB, updateInfo},
        {&frmEventGroup::cmdSave, Kind::Button, "cmdSave", "Save", {311, 392, 90, 22}, RB, off},
    });
    swLocked->SetTwoWay(false);
    SetDefaultButton(cmdClose);
    SetEscapeHandler(&frmEventGroup::cmdClose_Action);
    connect(lstEvents, &QTreeWidget::itemSelectionChanged, this, &frmEventGroup::lstEvents_Change);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEventGroup::cmdEdit_Action);
    connect(cmdUngroup, &QPushButton::clicked, this, &frmEventGroup::cmdUngroup_Action);
    connect(cmdRegroup, &QPushButton::clicked, this, &frmEventGroup::cmdRegroup_Action);
    connect(cmdSave, &QPushButton::clicked, this, &frmEventGroup::cmdSave_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmEventGroup::cmdClose_Action);
    connect(swLocked, &SwitchButton::Action, this, &frmEventGroup::swLocked_Action);
    // Runs last because it works on the buttons that BuildControls has just made.
    Event_Open();
}

// Called from the body of this destructor, while the window's own members still exist.
frmEventGroup::~frmEventGroup() {
    EndEdits(this);
}

void frmEventGroup::Event_Open() {
    // The geometry slot is restored by the window kit when the window is made.
    Util5::AdjustControls(this);
    // Without the right the three buttons stay as the constructor left them, disabled. Edit and
    // Close do not depend on it.
    if (Data::Session.PrivUpdate)
        for (QPushButton* b : {cmdUngroup, cmdRegroup, cmdSave}) b->setEnabled(true);
}

void frmEventGroup::UpdateForm() {
    // The member list yields as it fills: a close asked for meanwhile waits for it.
    const KeepOpen hold(this);
    // An empty result ends the refresh before anything is changed: the controls, loaded_ and
    // Modified keep what they had.
    const std::optional<Events::EventGroupRecord> group = Events::EventGroupStore::Load(GroupID);
    if (!group) return;
    // A group row deleted meanwhile shows as an unlocked group nobody changed; its members are still listed.
    loaded_ = *group;
    swLocked->SetValue(loaded_.Locked);
    UpdateInfo->setText(loaded_.Found ? DispUtil::FormatWhoWhen(loaded_.UpdateBy, loaded_.UpdateDate) : QString());
    Modified = false;
    // Emptied before the two exits below, so a group ID of 0 or less, or a member read that fails,
    // leaves an empty list and not the members shown before.
    lstEvents->DeleteAllRows();
    if (GroupID <= 0) return;
    const std::optional<QList<Events::EventGroupMember>> members = Events::EventGroupStore::Members(GroupID);
    if (!members) return;
    QPointer<frmEventGroup> self = this;
    // One row per member: event 812, if hidden, gets "812" in the first cell and its description
    // followed by " (Hidden)" in the second.
    for (const Events::EventGroupMember& member : *members) {
        const qint64 id = member.EventID;
        QString line = Events::GetEventDesc(id, 1, true, true);
        if (member.Hidden) line += QStringLiteral(" (Hidden)");
        lstEvents->AddRow({QString::number(id), line});
        // Other handlers can run in here, so self is tested before the next round touches
        // lstEvents.
        Yield();
        if (!self) return;
    }
}

// Gives event IDs and not row numbers, because IDs stay valid when the list is emptied and filled
// again.
QList<qint64> frmEventGroup::SelectedEvents() const {
    QList<qint64> ids;
    for (int row = 0; row < lstEvents->RowCount(); ++row)
        if (lstEvents->topLevelItem(row)->isSelected()) ids << lstEvents->Cell(row, 0).toLongLong();
    return ids;
}

// EventID follows the selection only while it is a single row. With 812 selected it is 812; adding
// 815 to the selection sets it back to 0, clears the description and disables Edit.
void frmEventGroup::lstEvents_Change() {
    const QList<qint64> selected = SelectedEvents();
    if (selected.size() == 1) {
        EventID = selected.first();
        txtEventInfo->setPlainText(Events::GetEventDesc(EventID, 3, false, true));
        cmdEdit->setEnabled(true);
    } else {
        EventID = 0;
        txtEventInfo->clear();
        cmdEdit->setEnabled(false);
    }
}

void frmEventGroup::cmdEdit_Action() {
    // Edit is not disabled when the window is made, so a click before any selection arrives here
    // with EventID still 0 and does nothing.
    if (EventID != 0) Events::EditEvent(EventID);
}

void frmEventGroup::cmdUngroup_Action() {
    const QList<qint64> selected = SelectedEvents();
    if (selected.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least 1 event to remove from this group"),
                          QString(), Util5::ButtonSet::OK);
        return;
    }
    // The button was enabled once, when the window was made; the right is asked for again at the
    // moment of the change.
    if (!EventRights::MayUpdate()) return;
    MoveSelected(selected, 0);
}

void frmEventGroup::cmdRegroup_Action() {
    const QList<qint64> selected = SelectedEvents();
    if (selected.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least 1 event to move to move to a new group"),
                          QString(), Util5::ButtonSet::OK);
        return;
    }
    if (!EventRights::MayUpdate()) return;
    // Made only after the selection and the right have passed, so a refused click creates no new
    // group.
    const qint64 group = Events::EventGroupStore::NewGroup();
    // No group was made (the door has said why): moving the events to group 0 would take them out of any group.
    if (group == 0) return;
    MoveSelected(selected, group);
}

void frmEventGroup::MoveSelected(const QList<qint64>& selected, qint64 group) {
    const KeepOpen hold(this);
    QPointer<frmEventGroup> self = this;
    // A refused event is told once the others have gone, unless the connection is gone.
    Events::GroupMoves moves(group);
    for (qint64 id : selected) {
        // False ends the run: the events already moved stay moved and the remaining ones are not
        // tried.
        if (!moves.Move(id)) break;
        Yield();
        if (!self) break;
    }
    // Needs no window, since moves is local to this call; the result is told even if the window
    // went during a yield. Only the refresh below depends on self.
    moves.Tell();
    if (self) UpdateForm();
}

// Without the update right a flip of the switch is not recorded as a change, so closing asks
// nothing and SaveRecord has nothing to store.
void frmEventGroup::swLocked_Action() {
    if (Data::Session.PrivUpdate) Modified = true;
}

bool frmEventGroup::SaveRecord() {
    if (!Modified) return true;
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(this)) return false;
    if (!EventRights::MayUpdate()) return false;
    // The new lock goes into a copy. loaded_ keeps the row as last read, which Save needs beside
    // the edit and which must survive a refused save.
    Events::EventGroupRecord edit = loaded_;
    edit.Locked = swLocked->Value();
    const Data::SaveResult saved = Events::EventGroupStore::Save(edit, loaded_);
    // Refused for another user's save: the next one goes over it, the lock as this user set it.
    if (!Data::ReportSave(saved, loaded_.Seq)) return false;
    // The copy takes over the sequence, user and date of this save before it becomes loaded_, so
    // that a second save from the same window starts from the row as it now stands.
    edit.Seq = saved.seq;
    edit.UpdateBy = Data::Session.CurUser;
    edit.UpdateDate = saved.updateDate;
    loaded_ = edit;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
    Modified = false;
    return true;
}

void frmEventGroup::cmdSave_Action() {
    SaveRecord();
}

// With nothing changed it answers True without a question, so callers need not test Modified
// themselves.
bool frmEventGroup::AskToSave() {
    if (!Modified) return true;
    return SaveQuestion::SaveBeforeGoingOn(this, QStringLiteral("Do you want to save this record?"),
                                           [this] { return SaveRecord(); });
}

void frmEventGroup::cmdClose_Action() {
    // A successful save clears Modified, so when Event_CancelClose calls AskToSave again it
    // returns at once.
    if (!AskToSave()) return;
    close();
}

// The answer is turned round: True here stops the close, while True from AskToSave lets it go on.
bool frmEventGroup::Event_CancelClose() {
    // A Cancel leaves the change unsaved and the window goes; a save that did not store keeps it open on the
    // change.
    return !AskToSave();
}

frmEventGroup::Probe frmEventGroup::TestProbe() {
    return Probe{GroupID, EventID, Modified};
}

bool frmEventGroup::HasUnsavedEdits() const {
    return Modified && Data::Session.PrivUpdate;
}

bool frmEventGroup::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(); },
        [this] {
            // The window may stay open (a logout): it shows the group as stored.
            Modified = false;
            // Modified is cleared separately above because UpdateForm leaves it alone when the
            // group cannot be loaded.
            UpdateForm();
        });
}
