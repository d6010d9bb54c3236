// Saving and deleting event types, and the edits of a type's event set.
#include "events/frmEType.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_gui.h"
#include "app/RecordCodes.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "log/Log.h"
#include "mainwindow/frmMain.h"
#include "options/Globals_Ini.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/frmSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

// ---- Saving ----

void frmEType::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    // Each entry holds the column, its label, the value to store, the text for the log and whether
    // it differs from the stored record. The last argument marks a field whose change also affects
    // the type list, which here is only the description.
    const auto text = [&](const QString& column, const QString& label, const QLineEdit* field, bool relist) {
        const QString value = field->text();
        fields.append({column, label, value, value, !SameText(value, stored.StringValue(column)), relist});
    };
    // The box is turned into its stored byte first and compared in that form, while the log gets
    // the yes or no wording.
    const auto flag = [&](const QString& column, const QString& label, const QCheckBox* box) {
        const qint64 byte = Globals::CBoolByte(box->isChecked());
        fields.append({column, label, byte, Globals::YesNo(box->isChecked()), byte != stored.IntegerValue(column)});
    };
    text(QStringLiteral("NameOnBunkSched"), QStringLiteral("Name on ") + Data::BunkWord + QStringLiteral(" Schedules"),
         txtNameOnBunkSched, false);
    text(QStringLiteral("Description"), QStringLiteral("Description"), txtDesc, true);
    flag(QStringLiteral("SchedCampersForGroup"), QStringLiteral("Schedule campers for event group"),
         chSchedCampersForGroup);
    flag(QStringLiteral("CamperSignup"), QStringLiteral("Campers signup for events"), chCamperSignup);
    flag(QStringLiteral("Overlay"), QStringLiteral("Overlay"), chOverlay);
    flag(QStringLiteral("NoStaffRequired"), QStringLiteral("Staff not required"), chNoStaff);

    // The comparison is made on numbers, not on text, so another way of typing the stored number
    // does not count as a change. The log shows the text as typed.
    const QString minGender = txtMinGenderMixedCampers->text();
    fields.append({QStringLiteral("MinGenderMixedCampers"), QStringLiteral("Minimum Same Gender in Mixed Events"),
                   Util5::ValInteger(minGender), minGender,
                   Util5::Val(minGender) != double(stored.IntegerValue(QStringLiteral("MinGenderMixedCampers")))});
    // Every save makes the type its own parent; the hidden popup only decides whether that is logged.
    const qint64 parent = SelectedTag(cbxParent);
    // With type 12 stored under parent 5, a popup still on 5 writes 12 and logs nothing; a popup
    // on 7 writes 12 as well but counts as a change. An empty popup gives -1 and is never a
    // change.
    fields.append({QStringLiteral("ParentETypeID"), QStringLiteral("Sub-type"), ETypeID, Events::GetETypeName(ETypeID),
                   parent >= 0 && parent != stored.IntegerValue(QStringLiteral("ParentETypeID"))});
    // Written, never logged; with no row chosen the stored style stays.
    const qint64 style = SelectedTag(cbxSignupStyle);
    fields.append({QStringLiteral("SignupStyle"), QStringLiteral("Signup Style"),
                   style >= 0 ? style : stored.IntegerValue(QStringLiteral("SignupStyle")), QString(), false});
    text(QStringLiteral("SignupDescription"), QStringLiteral("Signup Description"), txtSignupDesc, false);
    const double order = Util5::Val(txtSignupDisplayOrder->text());
    fields.append({QStringLiteral("SignupDisplayOrder"), QStringLiteral("Signup Display Order"), qint64(order),
                   QString::number(order, 'g', 15),
                   order != double(stored.IntegerValue(QStringLiteral("SignupDisplayOrder")))});
}

// Returns -1 when no row is chosen, which callers tell apart by testing for zero or more, so the
// tags in these menus must not be negative.
qint64 frmEType::SelectedTag(const QComboBox* menu) {
    return menu->currentIndex() < 0 ? -1 : menu->currentData().toLongLong();
}

// Takes a copy of the members now and returns a function that puts it back. SaveSet clears Changed
// as it goes, so a save that is not kept needs this to have its members written again next time.
// LastSet needs no copy because SaveRows neither adds nor drops entries. The function holds this
// window and must not outlive it.
std::function<void()> frmEType::KeepRows() {
    return [this, members = Set] { Set = members; };
}

// LastSet is the highest index in use, -1 for an empty set, so the loop then does nothing. Of the
// changed members, those not marked for deletion are written, and those marked are deleted if they
// have a stored ID.
bool frmEType::SaveRows() {
    for (qint64 i = 0; i <= LastSet; ++i) {
        const SetRecord& member = Set[size_t(i)];
        if (!member.Changed) continue;
        if (!member.Delete)
            SaveSet(i);
        else if (member.ETypeSetID != 0)
            Events::DeleteETypeSet(member.ETypeSetID);
        // Added and removed again before any save: it was never stored.
    }
    return true;
}

void frmEType::SaveEnded(bool relisted) {
    // Refused or failed: the typed fields and the set marks stay; the members were stored with the type or not
    // at all.
    if (Modified) return;
    UpdateSetList();
    SetListModified = false;
    // The saved type stays the loaded record when a rename refilled the list.
    if (relisted) {
        // The former value is put back instead of simply clearing Freeze, so a caller that had
        // already frozen the form finds it still frozen.
        const bool wasFrozen = Freeze;
        Freeze = true;
        for (int row = 0; row < lstEType->RowCount(); ++row)
            if (lstEType->Cell(row, 0).toLongLong() == ETypeID) lstEType->SetListIndex(row);
        Freeze = wasFrozen;
    }
    FillParent();
    UpdateForm();
    // The database's event quality reads the type's settings.
    Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID IN (SELECT EventID FROM event WHERE ETypeID=?);"),
                    {ETypeID});
}

// Writes one member as an update. A new one, with ID 0, first gets a row from AllocItem and then
// takes the same path as a stored one. Every early return leaves Changed set, so the member still
// counts as unwritten.
void frmEType::SaveSet(qint64 index) {
    if (index < 0 || index > LastSet) return;
    SetRecord& member = Set[size_t(index)];
    ETypeSetID = member.ETypeSetID;
    if (ETypeSetID == 0) ETypeSetID = Data::AllocItem(RecordCode::EventTypeSet);
    // Nothing was made: the member stays to be written.
    if (ETypeSetID == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=?"), {ETypeSetID})) return;
    if (rs.AtEnd()) return;
    // Kept in a local because the row set is closed before the comparison below.
    const qint64 storedActLoc = rs.IntegerValue(QStringLiteral("ActLocID"));
    QString text = QStringLiteral("Updated EType Set ") +
                   Events::GetETypeName(rs.IntegerValue(QStringLiteral("ETypeID"))) + QStringLiteral(": ") +
                   Events::GetActLocName(storedActLoc, true) + QStringLiteral("; ");
    rs.Close();
    if (member.ActLocID != storedActLoc)
        text += QStringLiteral("Activity: ") + Events::GetActLocName(member.ActLocID, true) + QStringLiteral("; ");
    // Both forms of the text end in "; ", and this drops those two characters: "A: B; Activity: C;
    // " becomes "A: B; Activity: C".
    text.chop(2);
    Log::LogItem(Log::Phase::Before, RecordCode::EventTypeSet, Log::Action::Update, ETypeSetID, text);
    // The type is written along with the activity-location, which is what ties a newly allocated
    // row to this type.
    if (!Data::DBExecute(QStringLiteral("UPDATE etypeset SET ETypeID=?, ActLocID=? WHERE ETypeSetID=?"),
                         {ETypeID, member.ActLocID, ETypeSetID}))
        return;
    // Reached only when the update succeeded, so an After line stands for a stored change.
    Log::LogItem(Log::Phase::After, RecordCode::EventTypeSet, Log::Action::Update, ETypeSetID, text);
    member.Changed = false;
}

// ---- Deleting ----

void frmEType::DeleteStarting() {
    // The members go first, so each line still names its type.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ETypeSetID FROM etypeset WHERE ETypeID=? ORDER BY ETypeSetID"),
                        {ETypeID}))
        return;
    // The IDs are collected and the row set closed before the first deletion, so no read of
    // etypeset is open while its rows go.
    QList<qint64> members;
    for (; !rs.AtEnd(); rs.MoveNext()) members << rs.IntegerValue(0);
    rs.Close();
    for (qint64 id : members) Events::DeleteETypeSet(id);
}

// ---- The set ----

void frmEType::cmdAddToSet_Action() {
    if (Data::SelectItem(RecordCode::ActivityLocationView, true) == 0) return;
    // A copy, so the loop does not depend on the selection window keeping its list.
    const QList<qint64> chosen = frmSelect::Instance()->SelectedIDs;
    for (qint64 id : chosen) {
        bool member = false;
        // LastSet grows as members are added, so an ID that occurs twice in the selection is added
        // only once.
        for (qint64 i = 0; i <= LastSet && !member; ++i) member = Set[size_t(i)].ActLocID == id;
        if (member) continue;
        SetRecord added;
        added.ActLocID = id;
        added.SetActLocName(Events::GetActLocName(id, true));
        added.Changed = true;
        // Trims or extends Set to exactly the entries in use, so the new member lands at LastSet +
        // 1. With LastSet at 2 the size becomes 3 and the member gets index 3; with -1 it gets
        // index 0.
        Set.resize(size_t(LastSet + 1));
        Set.push_back(added);
        ++LastSet;
    }
    UpdateSetList();
    Modified = true;
    SetListModified = true;
}

void frmEType::cmdRemoveFromSet_Action() {
    // The list can have a current row with nothing selected, so the selection is tested first. The
    // row number is used directly as an index into Set, so the list must stay in step with it.
    const int row = lstEventSet->selectedItems().isEmpty() ? -1 : lstEventSet->currentRow();
    if (row < 0 || row > LastSet) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an entry in the list"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    Modified = true;
    SetListModified = true;
    // Only marks the member; the stored row goes when SaveRows runs. Changed must be set too,
    // because SaveRows skips members without it.
    Set[size_t(row)].Changed = true;
    Set[size_t(row)].Delete = true;
    UpdateSetList();
}

// Asks the main window for the tab of each member not marked for deletion and brings the last one
// to the front. The main window is fetched only once such a member is found, so an empty set does
// nothing.
void frmEType::cmdShowSet_Action() {
    frmMain* main = nullptr;
    TabButton* last = nullptr;
    for (qint64 i = 0; i <= LastSet; ++i) {
        const SetRecord& member = Set[size_t(i)];
        if (member.Delete) continue;
        if (!main) main = frmMain::Instance();
        last = main->FindTab(RecordCode::ActivityLocationView, member.ActLocID);
    }
    if (main && last) main->tabMain->SetCurrentButton(last);
}
