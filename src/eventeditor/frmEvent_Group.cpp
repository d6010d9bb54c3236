// The Group page: the members of the event's group in every week, the commands that move events into and out of
// groups (written at once through the event data layer), and the group's lock, which the event's save writes with
// the group row's own version check.
#include "eventeditor/frmEvent.h"

#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "events/EventStore.h"
#include "events/Events_gui.h"
#include "events/GroupMoves.h"
#include "options/Globals.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

void frmEvent::ConnectGroupHandlers() {
    connect(lstGroup, &QTreeWidget::itemSelectionChanged, this, &frmEvent::lstGroup_Change);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEvent::cmdEdit_Action);
    connect(cmdGroup, &QPushButton::clicked, this, &frmEvent::cmdGroup_Action);
    connect(cmdUngroup, &QPushButton::clicked, this, &frmEvent::cmdUngroup_Action);
    connect(cmdRegroup, &QPushButton::clicked, this, &frmEvent::cmdRegroup_Action);
    connect(cmdNewGroup, &QPushButton::clicked, this, &frmEvent::cmdNewGroup_Action);
    connect(cmdAutoGroup, &QPushButton::clicked, this, &frmEvent::cmdAutoGroup_Action);
    connect(slAutoGroupBunks, &QSlider::valueChanged, this, &frmEvent::slAutoGroupBunks_ValueChanged);
    connect(swGroupLocked, &SwitchButton::Action, this, &frmEvent::swGroupLocked_Action);
    connect(cmdOKGroup, &QPushButton::clicked, this, &frmEvent::cmdOKGroup_Action);
    connect(cmdDeleteEventGroup, &QPushButton::clicked, this, &frmEvent::cmdDeleteEventGroup_Action);
}

qint64 frmEvent::NewGroupRow() {
    return Events::EventStore::NewGroup();
}

void frmEvent::UpdateFormGroup() {
    Events::EventGroupView group;
    // A failed read leaves the page as it was.
    if (!Events::EventStore::LoadGroup(GroupID, group)) return;
    ShowGroup(group);
}

void frmEvent::ShowGroup(const Events::EventGroupView& group) {
    const bool groupCommands = GroupID != 0 && Data::Session.PrivUpdate;
    for (QWidget* c :
         std::initializer_list<QWidget*>{cmdOKGroup, cmdDeleteEventGroup, swGroupLocked, cmdUngroup, cmdRegroup})
        c->setEnabled(groupCommands);
    // Both make a group row: changing data needs the Update privilege.
    cmdNewGroup->setEnabled(Data::Session.PrivUpdate);
    cmdAutoGroup->setEnabled(Data::Session.PrivUpdate);
    lstGroup->DeleteAllRows();

    if (GroupID > 0) {
        swGroupLocked->SetValue(group.Locked);
        O_Locked = swGroupLocked->Value();
        SeqGroup = group.Seq;
        for (const auto& [member, hidden] : std::as_const(group.Members)) {
            QString text = Events::GetEventDesc(member, 1, true, true);
            if (hidden) text += QStringLiteral(" (Hidden)");
            lstGroup->AddRow({text}, QVariant(member));
        }
        SetPageCaption(PageGroup, QStringLiteral("Group"), true);
    } else {
        SeqGroup = 0;
        SetPageCaption(PageGroup, QStringLiteral("Group"), false);
    }
    // Setting the switch ticked the box; a lock just read is no change.
    chModLocked->setChecked(false);
}

void frmEvent::lstGroup_Change() {
    const QList<int> rows = SelectedRows(lstGroup);
    if (rows.size() == 1) {
        GroupEventID = lstGroup->RowTag(rows.first()).toLongLong();
        txtGroupEventInfo->setPlainText(Events::GetEventDesc(GroupEventID, 3, false, true));
        cmdEdit->setEnabled(true);
    } else {
        GroupEventID = 0;
        txtGroupEventInfo->clear();
        cmdEdit->setEnabled(false);
    }
}

void frmEvent::cmdEdit_Action() {
    if (GroupEventID != 0) Events::EditEvent(GroupEventID);
}

void frmEvent::cmdGroup_Action() {
    Events::ShowEventGroup(EventID);
}

void frmEvent::cmdUngroup_Action() {
    if (!MayChangeEvent()) return;
    const QList<int> rows = SelectedRows(lstGroup);
    if (rows.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least 1 event to remove from this group"),
                          QString(), Util5::ButtonSet::OK);
        return;
    }
    // The reload after the change would drop the edits on the form: they are settled first.
    if (!SettleBeforeReload()) return;
    MoveGroupRows(rows, 0);
}

void frmEvent::MoveGroupRows(const QList<int>& rows, qint64 groupID) {
    // A refused event is told once the others have gone, unless the connection is gone.
    Events::GroupMoves moves(groupID);
    for (int row : rows) {
        const qint64 member = lstGroup->RowTag(row).toLongLong();
        if (Data::Session.CurUserDeptID != 0 && OtherDepartmentEvent(Events::GetDeptID(member, RecordCode::Event)))
            continue;
        if (!moves.Move(member)) break;
    }
    moves.Tell();
    UpdateForm();
}

void frmEvent::cmdRegroup_Action() {
    if (!MayChangeEvent()) return;
    const QList<int> rows = SelectedRows(lstGroup);
    if (rows.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least 1 event to move to move to a new group"),
                          QString(), Util5::ButtonSet::OK);
        return;
    }
    if (!SettleBeforeReload()) return;
    // Without a new row there is no group to move to; nobody is given group 0 instead.
    const qint64 groupID = NewGroupRow();
    if (groupID == 0) return;
    MoveGroupRows(rows, groupID);
}

void frmEvent::cmdNewGroup_Action() {
    if (!MayChangeEvent()) return;
    if (!SettleBeforeReload()) return;
    const qint64 groupID = NewGroupRow();
    if (groupID == 0) return;
    // Refused, the new group stays empty, and the form shows the event where it is.
    (void)Events::RegroupEvent(EventID, groupID);
    UpdateForm();
}

bool frmEvent::SettleBeforeReload() {
    return !HasUnsavedEdits() || SettleUnsavedEdits();
}

void frmEvent::cmdAutoGroup_Action() {
    if (!MayChangeEvent()) return;
    lstGroup->DeleteAllRows();
    Globals::WaitCursor();
    if (GroupID == 0) {
        const qint64 groupID = NewGroupRow();
        if (groupID == 0) {
            Globals::ReadyCursor();
            UpdateFormGroup();
            return;
        }
        GroupID = groupID;
    }
    // Stored or not (a door has told the user), the list shows the group as it is stored.
    (void)Events::AutoGroupEvent(EventID, GroupID, AutoGroupBunkMatch, true);
    Globals::ReadyCursor();
    UpdateFormGroup();
}

void frmEvent::slAutoGroupBunks_ValueChanged() {
    UpdateAutoGroupBunkHandling();
}

void frmEvent::swGroupLocked_Action() {
    chModLocked->setChecked(true);
}

void frmEvent::SaveGroup() {
    // Called after the event's own row write failed: the save keeps the window open.
    TakeGroupLock(Events::EventStore::SaveGroupLock(GroupID, SeqGroup, swGroupLocked->Value()), false);
}

void frmEvent::TakeGroupLock(const Data::SaveResult& saved, bool eventSaved) {
    if (saved.Saved()) {
        SeqGroup = saved.seq;
    } else if (saved.status == Data::SaveResult::Status::Changed) {
        // A saved event closes the window or reloads it with the stored lock; otherwise the edits stay on show.
        const QString explanation =
            eventSaved ? QStringLiteral("The event was saved; the group keeps %1's lock.").arg(saved.changedBy)
                       : Data::SaveOverExplanation(saved.changedBy);
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save Group record because it has been changed by ") + saved.changedBy,
                          explanation, Util5::ButtonSet::OK);
        // Seen now, with the edits kept: the next save writes the lock over that change.
        if (!eventSaved) SeqGroup = saved.seq;
    }
    // The group row gone: there is no lock left to write.
}
