// Saving: the open event (its ticked elements that differ from the row as stored now, its assignment copies, its
// signup units and its group's lock), and "OK Events" / "Delete Events", which carry the ticked elements to the
// other events of the group in the active days or delete them. The window copies its controls into the event's
// record; Events::EventStore writes it.
#include "eventeditor/frmEvent.h"

#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "events/EventStore.h"
#include "events/Events_Sets.h"
#include "options/Globals.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"
#include "util/Util5.h"
#include "platform/FocusCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <tuple>

namespace {

constexpr qint64 kNotesLimit = 2000;

}  // namespace

// ---- The record the window shows ----

Events::EventRecord frmEvent::EditedRecord() const {
    Events::EventRecord e;
    e.EventID = EventID;
    e.Seq = Seq;
    e.Custom = chCustom->isChecked();
    e.CustomText = txtCustom->text();
    e.ActLocID = PopupTags::SelectedID(cbxActLoc);
    e.ActLocText = cbxActLoc->currentText();
    e.ActID = ActID;
    e.ETypeID = PopupTags::SelectedID(cbxEType);
    e.ETypeText = cbxEType->currentText();
    e.Week = cbxWeek->currentIndex() + 1;
    e.WeekText = cbxWeek->currentText();
    e.Day = cbxDay->currentIndex() + 1;
    e.DayText = cbxDay->currentText();
    e.DayOfCamp = DayOfCamp;
    e.PeriodID = PopupTags::SelectedID(cbxPeriod);
    e.PeriodText = cbxPeriod->currentText();
    e.Continues = chContinues->isChecked();
    e.ChainEventID = ChainEventID;
    e.Hidden = chHidden->isChecked();
    e.Temporary = chTemporary->isChecked();
    e.SecretSignup = chSecretSignup->isChecked();
    e.SignupDescID = cbxSignupDesc->currentIndex() >= 0 ? PopupTags::SelectedID(cbxSignupDesc) : -1;
    e.SignupDescText = cbxSignupDesc->currentText();
    e.MinCampers = txtMinCampers->text();
    e.MaxCampers = txtMaxCampers->text();
    e.TargetCampers = txtTargetCampers->text();
    e.GenderCamper = GetGenderValue();
    e.Notes = txtNotes->toPlainText();
    e.GroupID = GroupID;
    e.Btkt = Btkt.mid(0, LastBtkt + 1);
    e.BtktUpdated = BtktUpdated.mid(0, LastBtkt + 1);
    e.Stkt = Stkt.mid(0, LastStkt + 1);
    e.StktUpdated = StktUpdated.mid(0, LastStkt + 1);
    e.Ctkt = Ctkt.mid(0, LastCtkt + 1);
    e.CtktUpdated = CtktUpdated.mid(0, LastCtkt + 1);
    for (int i = 0; i < lstSignupUnits->RowCount(); ++i)
        e.SignupUnits.append({lstSignupUnits->RowTag(i).toLongLong(), lstSignupUnits->CellTag(i, 0).toLongLong(),
                              lstSignupUnits->Cell(i, 0)});
    Events::EventElements& m = e.Modify;
    m.ActLoc = chModActLoc->isChecked();
    m.EType = chModEType->isChecked();
    m.Week = chModWeek->isChecked();
    m.Day = chModDay->isChecked();
    m.DayOfCamp = chModDayOfCamp->isChecked();
    m.Period = chModPeriod->isChecked();
    m.Continues = chModContinues->isChecked();
    m.Hidden = chModHidden->isChecked();
    m.Temporary = chModTemporary->isChecked();
    m.Bunks = chModBunks->isChecked();
    m.Staff = chModStaff->isChecked();
    m.Campers = chModCampers->isChecked();
    m.Gender = chModGender->isChecked();
    m.MinMaxTarget = chModMinMaxTarget->isChecked();
    m.Locked = chModLocked->isChecked();
    m.SecretSignup = chModSecretSignup->isChecked();
    m.Notes = chModNotes->isChecked();
    return e;
}

// ---- The open event ----

bool frmEvent::SaveEvent() {
    // The save yields between rows; a second one meanwhile would store the rows not yet marked as written.
    if (saving_) return false;
    // The typed value has been checked as leaving its field checks it, once: every way to the save (a press on
    // OK, Apply or OK Events, their keys, Return, the quit's question) settles the field before it comes here.
    saving_ = true;
    const auto done = qScopeGuard([this] { saving_ = false; });
    return SaveEventRows();
}

bool frmEvent::SaveEventRows() {
    if (!WarningMsg.isEmpty() &&
        Util5::MessageBox(Util5::Icon::Caution, WarningMsg, QStringLiteral("Do you want to save this Event?"),
                          Util5::ButtonSet::SaveCancel) != Util5::Button::First)
        return false;

    const bool custom = chCustom->isChecked();
    if (custom && txtCustom->text().trimmed().isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Custom event description cannot be blank"), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    QString missing;
    if (!custom && cbxActLoc->currentIndex() < 0) missing += QStringLiteral("Activity and Location, ");
    if (!custom && cbxEType->currentIndex() < 0) missing += QStringLiteral("Event Type, ");
    if (cbxWeek->currentIndex() < 0) missing += QStringLiteral("Week, ");
    if (cbxDay->currentIndex() < 0) missing += QStringLiteral("Day, ");
    if (cbxPeriod->currentIndex() < 0) missing += QStringLiteral("Period, ");
    if (!missing.isEmpty()) {
        // Only the closing blank goes: the message ends with a comma.
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select from the list: ") + missing.chopped(1), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    // The Notes column holds no more; the server would cut or refuse the rest.
    if (NotesLength() > kNotesLimit) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Notes cannot be longer than 2000 characters."), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    // Nor a control character a paste brought in (tabs and line breaks are text), a character the latin1 table
    // cannot hold, or a count its column cannot: each named with its field's caption before anything is written.
    QList<Data::FitField> fields;
    if (custom) fields.append({QStringLiteral("Custom"), txtCustom->text(), QStringLiteral("Custom Event")});
    fields.append({QStringLiteral("Notes"), txtNotes->toPlainText(), QStringLiteral("Notes")});
    for (const auto& [column, field, label] : {std::tuple{"MinCampers", txtMinCampers, "Min Campers"},
                                               {"MaxCampers", txtMaxCampers, "Max Campers"},
                                               {"TargetCampers", txtTargetCampers, "Target Campers"}})
        fields.append({QString::fromLatin1(column), Util5::ValInteger(field->text()), QString::fromLatin1(label)});
    if (!Data::CheckFieldsFit(RecordCode::Event, fields)) return false;

    // The event's row, its rows and its columns as one unit: another user's change to an element this save writes
    // refuses all of it, and a save that is not stored leaves the window's copies as the user left them, so the next
    // OK writes all of them again.
    Events::EventRecord edit = EditedRecord();
    bool reachedRows = false;
    // The group's lock goes in the event's unit; after a failed write (the lock is a row of its own, with its own
    // version) in a unit of its own, but not after a refusal or a failure before the writing began.
    std::optional<Events::EventStore::GroupLock> lock;
    if (GroupID != 0 && chModLocked->isChecked() && swGroupLocked->Value() != O_Locked)
        lock = Events::EventStore::GroupLock{GroupID, SeqGroup, swGroupLocked->Value()};
    Data::SaveResult lockSaved;
    const Data::SaveResult saved = Events::EventStore::Save(edit, storedRow_, &reachedRows, lock, &lockSaved);
    ActID = edit.ActID;
    if (saved.Saved()) {
        Seq = saved.seq;
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
        // The copies as written: entries past the saved ones (none while the save runs) stay as they are.
        for (qint64 i = 0; i < edit.Btkt.size() && i <= LastBtkt; ++i) Btkt[i] = edit.Btkt[i];
        for (qint64 i = 0; i < edit.Stkt.size() && i <= LastStkt; ++i) Stkt[i] = edit.Stkt[i];
        for (qint64 i = 0; i < edit.Ctkt.size() && i <= LastCtkt; ++i) Ctkt[i] = edit.Ctkt[i];
        for (int i = 0; i < lstSignupUnits->RowCount() && i < edit.SignupUnits.size(); ++i)
            lstSignupUnits->SetCellTag(i, 0, QVariant(edit.SignupUnits[i].SignupUnitID));
    } else {
        Data::ReportSaveOver(saved);
        // Refused for another user's change of an element this save writes, now shown: the row as that user stored
        // it becomes the one the next save is compared with, so it writes what this user set over the change.
        if (saved.status == Data::SaveResult::Status::Changed) RereadStoredRow();
    }

    if (lock && saved.Saved())
        TakeGroupLock(lockSaved, true);
    else if (lock && reachedRows)
        SaveGroup();
    return saved.Saved();
}

// ---- The other events of the group ----

bool frmEvent::OtherDepartmentEvent(qint64 deptID) {
    return Data::Session.CurUserDeptID != 0 && deptID != Data::Session.CurUserDeptID;
}

void frmEvent::cmdOKGroup_Action() {
    if (saving_ || !MayChangeEvent()) return;
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    if (!SaveEvent()) return;
    if (GroupID != 0) {
        QList<qint64> members;
        if (!Events::EventStore::GroupEventsInDays(EventID, GroupID, true, members)) return;
        saving_ = true;
        const auto done = qScopeGuard([this] { saving_ = false; });
        Events::EventRecord edit = EditedRecord();
        const Data::SaveResult saved = Events::EventStore::SaveGroupMembers(edit, members);
        ActID = edit.ActID;
        // All members or none: one not stored keeps the window open with the user's edits, to be sent again.
        if (!Data::ReportSave(saved)) return;
    }
    Globals::ReadyCursor();
    close();
}

void frmEvent::cmdDeleteEventGroup_Action() {
    if (saving_ || !MayChangeEvent()) return;
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    if (GroupID != 0) {
        QList<qint64> events;
        if (!Events::EventStore::GroupEventsInDays(EventID, GroupID, false, events)) return;
        // The members go as one unit: one the database refuses keeps them all, and the window stays with them.
        if (!Events::DeleteEvents(events)) return;
    }
    Globals::ReadyCursor();
    close();
}
