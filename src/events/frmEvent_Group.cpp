// The Group page: the members of the event's group in every week, the commands that move events into and out of
// groups (written at once through the event data layer), and the group's lock, which the event's save writes with
// the group row's own version check.
#include "events/frmEvent.h"

#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "events/Events_gui.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

// Lists the members of the event's group and runs the group commands on them. UpdateFormGroup
// fills the list and gives each row its event ID as tag, which the selection handler, Ungroup and
// Regroup read back. Ungroup, Regroup, New Group and Auto Group act at once through the Events
// calls and then reload, so the page shows what is stored. The lock takes a slower path: the
// switch only ticks chModLocked, and SaveGroup writes the value later, provided the row's Seq
// still equals SeqGroup. UpdateFormGroup sets SeqGroup, so it has to run before SaveGroup.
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

// The callers take 0 to mean that no row was made, and stop before any event is moved.
qint64 frmEvent::NewGroupRow() {
    return Data::AllocItem(RecordCode::EventGroup);
}

void frmEvent::UpdateFormGroup() {
    // These commands need both a group to act on and the Update privilege, whereas New Group and
    // Auto Group below also work for an event without a group.
    const bool groupCommands = GroupID != 0 && Data::PrivUpdate;
    for (QWidget* c :
         std::initializer_list<QWidget*>{cmdOKGroup, cmdDeleteEventGroup, swGroupLocked, cmdUngroup, cmdRegroup})
        c->setEnabled(groupCommands);
    // Both make a group row: changing data needs the Update privilege.
    cmdNewGroup->setEnabled(Data::PrivUpdate);
    cmdAutoGroup->setEnabled(Data::PrivUpdate);
    // Cleared before the read, so a failed read shows an empty list and not the members of an
    // earlier group.
    lstGroup->DeleteAllRows();

    if (GroupID > 0) {
        Data::RowSet rs;
        // The left join keeps events without a type, while the inner joins drop those lacking an
        // activity, a period or a group row. Each result row repeats the Locked and Seq of the one
        // group row.
        if (!Data::DBSelect(
                rs, QStringLiteral("SELECT event.EventID, event.GroupID, event.HiddenEvent, egroup.Locked, egroup.Seq "
                                   "AS SeqGroup FROM ((event INNER JOIN act ON event.ActID = act.ActID) LEFT JOIN "
                                   "etype ON event.ETypeID = etype.ETypeID)  INNER JOIN period ON event.PeriodID = "
                                   "period.PeriodID  INNER JOIN egroup ON event.GroupID = egroup.GroupID  WHERE "
                                   "event.GroupID=") +
                        QString::number(GroupID) +
                        QStringLiteral(" ORDER BY act.Name, etype.Name, event.DayOfCamp, period.DisplayOrder")))
            return;
        if (!rs.AtEnd()) {
            // All rows belong to the same group, so the first one is enough for the lock and its
            // version.
            swGroupLocked->SetValue(rs.BooleanValue(QStringLiteral("Locked")));
            O_Locked = rs.BooleanValue(QStringLiteral("Locked"));
            SeqGroup = rs.IntegerValue(QStringLiteral("SeqGroup"));
        } else {
            // No member passes the joins (a custom event has no activity): the lock still stands in the group row.
            Data::RowSet group;
            if (!Data::DBSelect(group, QStringLiteral("SELECT Locked, Seq FROM egroup WHERE `GroupID`=?"), {GroupID}))
                return;
            // If the group row itself is missing, the lock shows as off and SeqGroup becomes 0.
            // SaveGroup then finds no row either and writes nothing.
            const bool found = !group.AtEnd();
            swGroupLocked->SetValue(found && group.BooleanValue(QStringLiteral("Locked")));
            O_Locked = swGroupLocked->Value();
            SeqGroup = found ? group.IntegerValue(QStringLiteral("Seq")) : 0;
        }
        // After the fallback read above, rs is still at its end, so this loop adds nothing.
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 member = rs.IntegerValue(QStringLiteral("EventID"));
            QString text = Events::GetEventDesc(member, 1, true, true);
            if (rs.BooleanValue(QStringLiteral("HiddenEvent"))) text += QStringLiteral(" (Hidden)");
            // The tag carries the event ID, because the text is only a description and cannot lead
            // back to the event.
            lstGroup->AddRow({text}, QVariant(member));
        }
        rs.Close();
        SetPageCaption(PageGroup, QStringLiteral("Group"), true);
    } else {
        SeqGroup = 0;
        SetPageCaption(PageGroup, QStringLiteral("Group"), false);
    }
    // Setting the switch ticked the box; a lock just read is no change.
    chModLocked->setChecked(false);
}

// Keeps GroupEventID on the one selected member. With no row or several rows selected it is 0,
// which cmdEdit_Action takes as nothing to open.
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
    // The row numbers stay valid through the loop because the list is refilled only after it, by
    // UpdateForm.
    for (int row : rows) {
        const qint64 member = lstGroup->RowTag(row).toLongLong();
        // A user whose department is 0 skips this check. For others a member of another department
        // is passed over and the loop goes on: with three selected and one of them foreign, two
        // are ungrouped.
        if (Data::CurUserDeptID != 0 && OtherDepartmentEvent(Events::GetDeptID(member, RecordCode::Event))) continue;
        Events::UngroupEvent(member);
    }
    // Reloads the whole form and not just this page, since the form's own event can be among the
    // members removed.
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
    // Without a new row there is no group to move to; nobody is given group 0 instead.
    const qint64 groupID = NewGroupRow();
    if (groupID == 0) return;
    // One new row serves the whole selection, so the members moved stay together in a single
    // group.
    for (int row : rows) {
        const qint64 member = lstGroup->RowTag(row).toLongLong();
        if (Data::CurUserDeptID != 0 && OtherDepartmentEvent(Events::GetDeptID(member, RecordCode::Event))) continue;
        Events::RegroupEvent(member, groupID);
    }
    UpdateForm();
}

void frmEvent::cmdNewGroup_Action() {
    if (!MayChangeEvent()) return;
    const qint64 groupID = NewGroupRow();
    if (groupID == 0) return;
    // Moves the form's own event, whatever is selected in the list.
    Events::RegroupEvent(EventID, groupID);
    UpdateForm();
}

void frmEvent::cmdAutoGroup_Action() {
    if (!MayChangeEvent()) return;
    lstGroup->DeleteAllRows();
    Globals::WaitCursor();
    // An event already in a group keeps it and gathers others into it; a new row is made only when
    // there is none.
    if (GroupID == 0) {
        const qint64 groupID = NewGroupRow();
        if (groupID == 0) {
            // This early exit has to restore the cursor too, and it refreshes the page because the
            // list was cleared above.
            Globals::ReadyCursor();
            UpdateFormGroup();
            return;
        }
        // The form takes the new ID before the grouping runs, so UpdateFormGroup afterwards reads
        // the members of that group.
        GroupID = groupID;
    }
    Events::AutoGroupEvent(EventID, GroupID, AutoGroupBunkMatch, true);
    Globals::ReadyCursor();
    UpdateFormGroup();
}

void frmEvent::slAutoGroupBunks_ValueChanged() {
    UpdateAutoGroupBunkHandling();
}

void frmEvent::swGroupLocked_Action() {
    chModLocked->setChecked(true);
}

// Reads the group row again at the time of saving, so the version compared is the stored one and
// not the one shown.
void frmEvent::SaveGroup() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM egroup WHERE `GroupID`=?"), {GroupID})) return;
    // The group row is gone: there is no lock left to write.
    if (rs.AtEnd()) return;
    // If the page read Seq 4 and another save has since made it 5, the two differ: the user is
    // told who changed the row, and nothing is written.
    if (rs.IntegerValue(QStringLiteral("Seq")) != SeqGroup) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save Group record because it has been changed by ") +
                              DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy"))),
                          QString(), Util5::ButtonSet::OK);
        rs.Close();
        return;
    }
    const bool locked = swGroupLocked->Value();
    Data::ChangeText change(QStringLiteral("Event Group"));
    // The log text names the lock only if it differs from the stored value.
    change.AddIf(locked != rs.BooleanValue(QStringLiteral("Locked")), QStringLiteral("Locked"), Globals::YesNo(locked));
    const QString text = change.Finish();
    // Logged before the write, with a matching After entry only when the save succeeds. A Before
    // entry without its After therefore marks a save that did not go through.
    Log::LogItem(Log::Phase::Before, RecordCode::EventGroup, Log::Action::Update, GroupID, text);
    rs.Edit();
    rs.SetValue(QStringLiteral("Locked"), Globals::CBoolByte(locked));
    // Raises the version with each save: 4 becomes 5 both here and in the row, so the same form
    // can save again. If the save fails, the count is taken back to match the row as it was read.
    ++SeqGroup;
    rs.SetValue(QStringLiteral("Seq"), SeqGroup);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (Data::DBSaveRecord(rs))
        Log::LogItem(Log::Phase::After, RecordCode::EventGroup, Log::Action::Update, GroupID, text);
    else
        --SeqGroup;
    rs.Close();
}
