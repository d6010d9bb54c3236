// Saving and deleting event types, and the edits of a type's event set.
#include "eventeditor/frmEType.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "events/EventTypeStore.h"
#include "events/Events.h"
#include "log/Log.h"
#include "util/MainWindowDoor.h"
#include "options/Globals_Ini.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

// ---- Saving ----

void frmEType::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    const Events::EventTypeRecord was = Events::EventTypeStore::FromRow(stored);
    const auto text = [&](const QString& column, const QString& label, const QLineEdit* field, const QString& before,
                          bool relist) {
        const QString value = field->text();
        fields.append({column, label, value, value, !SameText(value, before), relist});
    };
    const auto flag = [&](const QString& column, const QString& label, const QCheckBox* box, qint64 before) {
        const qint64 byte = Globals::CBoolByte(box->isChecked());
        fields.append({column, label, byte, Globals::YesNo(box->isChecked()), byte != before});
    };
    text(QStringLiteral("NameOnBunkSched"),
         QStringLiteral("Name on ") + Data::Days.BunkWord + QStringLiteral(" Schedules"), txtNameOnBunkSched,
         was.NameOnBunkSched, false);
    text(QStringLiteral("Description"), QStringLiteral("Description"), txtDesc, was.Description, true);
    flag(QStringLiteral("SchedCampersForGroup"), QStringLiteral("Schedule campers for event group"),
         chSchedCampersForGroup, was.SchedCampersForGroup);
    flag(QStringLiteral("CamperSignup"), QStringLiteral("Campers signup for events"), chCamperSignup, was.CamperSignup);
    flag(QStringLiteral("Overlay"), QStringLiteral("Overlay"), chOverlay, was.Overlay);
    flag(QStringLiteral("NoStaffRequired"), QStringLiteral("Staff not required"), chNoStaff, was.NoStaffRequired);

    const QString minGender = txtMinGenderMixedCampers->text();
    fields.append({QStringLiteral("MinGenderMixedCampers"), QStringLiteral("Minimum Same Gender in Mixed Events"),
                   Util5::ValInteger(minGender), minGender,
                   Util5::Val(minGender) != double(was.MinGenderMixedCampers)});
    // Every save makes the type its own parent; the hidden popup only decides whether that is logged.
    const qint64 parent = SelectedTag(cbxParent);
    fields.append({QStringLiteral("ParentETypeID"), QStringLiteral("Sub-type"), ETypeID, Events::GetETypeName(ETypeID),
                   parent >= 0 && parent != was.ParentETypeID});
    // Written, never logged; with no row chosen the stored style stays.
    const qint64 style = SelectedTag(cbxSignupStyle);
    fields.append({QStringLiteral("SignupStyle"), QStringLiteral("Signup Style"), style >= 0 ? style : was.SignupStyle,
                   QString(), false});
    text(QStringLiteral("SignupDescription"), QStringLiteral("Signup Description"), txtSignupDesc,
         was.SignupDescription, false);
    const double order = Util5::Val(txtSignupDisplayOrder->text());
    fields.append({QStringLiteral("SignupDisplayOrder"), QStringLiteral("Signup Display Order"), qint64(order),
                   QString::number(order, 'g', 15), order != double(was.SignupDisplayOrder)});
}

qint64 frmEType::SelectedTag(const QComboBox* menu) {
    return menu->currentIndex() < 0 ? -1 : menu->currentData().toLongLong();
}

std::function<void()> frmEType::KeepRows() {
    return [this, members = Set] { Set = members; };
}

bool frmEType::SaveRows() {
    for (qint64 i = 0; i <= LastSet; ++i) {
        const SetRecord& member = Set[size_t(i)];
        if (!member.Changed) continue;
        // A member not stored abandons the save: the type's unit stores all of its members or none.
        if (!member.Delete) {
            if (!SaveSet(i)) return false;
        } else if (member.ETypeSetID != 0) {
            if (!Events::EventTypeStore::DeleteSetMember(member.ETypeSetID)) return false;
        }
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
        const bool wasFrozen = Freeze;
        Freeze = true;
        for (int row = 0; row < lstEType->RowCount(); ++row)
            if (lstEType->Cell(row, 0).toLongLong() == ETypeID) lstEType->SetListIndex(row);
        Freeze = wasFrozen;
    }
    FillParent();
    UpdateForm();
}

bool frmEType::SaveSet(qint64 index) {
    if (index < 0 || index > LastSet) return true;
    SetRecord& member = Set[size_t(index)];
    ETypeSetID = member.ETypeSetID;
    // Nothing was made, or nothing written: the member stays to be written. One another user removed meanwhile
    // stays removed (the store tells the user once the type is stored), and the rest of the set is stored.
    if (Events::EventTypeStore::SaveSetMember(ETypeID, member.ActLocID, ETypeSetID) ==
        Events::EventTypeStore::MemberSave::Failed)
        return false;
    member.Changed = false;
    return true;
}

// ---- Deleting ----

bool frmEType::DeleteStarting() {
    // The members go first, so each line still names its type.
    return Events::EventTypeStore::DeleteSet(ETypeID);
}

// ---- The set ----

void frmEType::cmdAddToSet_Action() {
    if (Data::SelectItem(RecordCode::ActivityLocationView, true) == 0) return;
    const QList<qint64> chosen = Data::ChosenIDs().value_or(QList<qint64>());
    for (qint64 id : chosen) {
        bool member = false;
        for (qint64 i = 0; i <= LastSet && !member; ++i) member = Set[size_t(i)].ActLocID == id;
        if (member) continue;
        SetRecord added;
        added.ActLocID = id;
        added.SetActLocName(Events::GetActLocName(id, true));
        added.Changed = true;
        Set.resize(size_t(LastSet + 1));
        Set.push_back(added);
        ++LastSet;
    }
    UpdateSetList();
    Modified = true;
    SetListModified = true;
}

void frmEType::cmdRemoveFromSet_Action() {
    const int row = lstEventSet->selectedItems().isEmpty() ? -1 : lstEventSet->currentRow();
    if (row < 0 || row > LastSet) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an entry in the list"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    Modified = true;
    SetListModified = true;
    Set[size_t(row)].Changed = true;
    Set[size_t(row)].Delete = true;
    UpdateSetList();
}

void frmEType::cmdShowSet_Action() {
    QList<qint64> actLocs;
    for (qint64 i = 0; i <= LastSet; ++i) {
        const SetRecord& member = Set[size_t(i)];
        if (!member.Delete) actLocs << member.ActLocID;
    }
    // No members: the main window is not even opened.
    if (!actLocs.isEmpty()) MainWindowDoor::ShowGridTabs(RecordCode::ActivityLocationView, actLocs, false);
}
