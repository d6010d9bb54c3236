/*
 * Edits the bunk records: a list to choose from, the chosen bunk's fields and the sessions it
 * belongs to. RecordEditorFrame carries the common loading and saving, and the overrides here add
 * the bunk's own fields, its session list and the relisting after a save. Edits of fields set
 * Modified, while edits of the session list set SessionsModified, which SaveRecord turns into
 * Modified so that both are saved together. sessionsRead_ records whether the session list was
 * really read for the loaded bunk; while it is false that list is neither editable nor written.
 * RecordFields compares the controls with the stored row and notes whether the bunk list must be
 * refilled, and SaveEnded acts on that note.
 */
#include "people/frmBunk.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "people/BunkStore.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "schema/BackupRestore.h"
#include "util/Util4.h"
#include "util/Util4_gui.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"
#include "platform/FocusCheck.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The field holds what its column holds, so the server never cuts or refuses what was typed.
void FitToColumn(QLineEdit* field, const char* column) {
    // A column the schema does not know, or one with a size of 0, leaves the field's length limit
    // as it was. The name passed in therefore has to match the schema's, or the limit is silently
    // not set.
    if (const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(RecordCode::Bunk, QString::fromLatin1(column)))
        if (f->FieldSize > 0) field->setMaxLength(int(f->FieldSize));
}

}  // namespace

frmBunk* frmBunk::ShowWindow() {
    frmBunk* w = Instance();
    w->Present();
    return w;
}

frmBunk::Probe frmBunk::TestProbe() {
    return Probe{BunkID, CopyBunkID, SessionsModified};
}

frmBunk::frmBunk(QWidget* parent)
    : Form(parent, {.name = "frmBunk",
                    .size = {600, 400},
                    .slot = 11,
                    .layoutVersion = 4,
                    .minimum = {600, 400},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::Bunk,
                         .listQuery = People::BunkStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = People::BunkStore::RecordQuery(),
                         // The deletion asks and refuses in the camp's words itself.
                         .inUseQuery = {},
                         .inUseMessage = {},
                         .kindWord = {},
                         .moreListColumns = {"Description"}},
                        BunkID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmBunk;
    // The button ids serve as the stored Gender values: LoadFields looks up the button whose id is
    // the stored number, and GetGenderValue returns the checked id. A caption that changed its id
    // would give existing bunks another gender.
    const auto genderSegments = [this](QWidget* host) {
        segGenderSegments =
            Controls::MakeSegments(host, QStringLiteral("segGender"),
                                   {QStringLiteral("Mixed"), QStringLiteral("Boys"), QStringLiteral("Girls")}, 55);
    };
    const auto pencil = [](BevelButton* b) { b->SetPicture(Images::pencil_24()); };
    BuildControls({
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 259, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 268, 145, 34}, LB, UpdateInfoStyle},
        {&W::lblSelect, Kind::Label, "lblSelect", "", {20, 7, 151, 17}, LT},
        {&W::lstBunk,
         Kind::ListBox,
         "lstBunk",
         "",
         {20, 25, 250, 219},
         LTRB,
         [](ListBox* l) {
             ListStyle(l);
             l->setColumnCount(3);
             // The first column has no width and stays hidden; the visible two take a quarter and
             // three quarters of the list.
             l->SetColumnWidths(QStringLiteral("0,25%,75%"));
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
         }},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {300, 25, 75, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {402, 25, 178, 22}, TR},
        {&W::StaticText21, Kind::Label, "StaticText21", "Description:", {300, 55, 100, 17}, TR},
        {&W::txtDescription, Kind::Field, "txtDescription", "", {402, 55, 178, 22}, TR},
        {&W::Label1, Kind::Label, "Label1", "External Name:", {300, 85, 100, 17}, TR},
        {&W::txtExternalName, Kind::Field, "txtExternalName", "", {402, 85, 178, 22}, TR},
        {&W::Label2, Kind::Label, "Label2", "Gender:", {300, 115, 100, 17}, TR},
        {&W::segGender, Kind::Custom<QWidget>, "segGender", "", {402, 114, 178, 24}, LT, genderSegments},
        {&W::lblUnit, Kind::Label, "lblUnit", "", {300, 145, 100, 17}, TR},
        {&W::cbxUnit, Kind::Popup, "cbxUnit", "", {402, 145, 140, 20}, TR},
        {&W::cmdEditUnit, Kind::Bevel, "cmdEditUnit", "", {550, 141, 30, 30}, TR, pencil},
        {&W::lblLevel, Kind::Label, "lblLevel", "Display Order:", {300, 175, 100, 21}, TR},
        {&W::txtDisplayOrder,
         Kind::Field,
         "txtDisplayOrder",
         "",
         {402, 175, 60, 22},
         TR,
         [](QLineEdit* f) { f->setAlignment(Qt::AlignCenter); }},
        {&W::lblUnit1, Kind::Label, "lblUnit1", "Trainees:", {300, 205, 72, 17}, TR},
        {&W::cbxTrainees, Kind::Popup, "cbxTrainees", "", {402, 205, 178, 20}, TR},
        {&W::lblUnit11, Kind::Label, "lblUnit11", "Sessions:", {300, 235, 72, 17}, TR},
        {&W::lstSessions,
         Kind::ListBox,
         "lstSessions",
         "",
         {402, 235, 178, 65},
         TRB,
         [](ListBox* l) {
             ListStyle(l);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
         }},
        {&W::cmdRemoveSession, Kind::Button, "cmdRemoveSession", "Remove", {310, 278, 80, 22}, RB},
        {&W::lblUnit111, Kind::Label, "lblUnit111", "Add Session:", {300, 310, 100, 17}, RB},
        {&W::cbxAddSession, Kind::Popup, "cbxAddSession", "", {402, 310, 139, 22}, RB},
        {&W::cmdEditSession, Kind::Bevel, "cmdEditSession", "Edit Sessions", {550, 307, 30, 30}, RB, pencil},
        {&W::cmdCopy, Kind::Button, "cmdCopy", "Copy", {200, 255, 70, 22}, LB, StartDisabled},
        {&W::cmdMerge, Kind::Button, "cmdMerge", "Merge", {200, 285, 70, 22}, RB, StartDisabled},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 320, 80, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {189, 320, 80, 22}, RB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {300, 360, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {400, 360, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {500, 360, 80, 22}, RB},
        {&W::txtCopying,
         Kind::Field,
         "txtCopying",
         "",
         {20, 360, 249, 22},
         RB,
         [](QLineEdit* f) {
             f->setReadOnly(true);
             f->setVisible(false);
         }},
    });
    FitToColumn(txtDescription, "Description");
    FitToColumn(txtExternalName, "ExternalName");
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    connect(txtDescription, &QLineEdit::textChanged, this, &W::txtDescription_TextChange);
    connect(txtExternalName, &QLineEdit::textChanged, this, &W::txtExternalName_TextChange);
    connect(txtDisplayOrder, &QLineEdit::textChanged, this, &W::txtDisplayOrder_TextChange);
    // The number is checked when the field is left, not at each keystroke, so a half-typed or
    // emptied field brings no complaint while the user is still typing.
    FocusCheck::Install(txtDisplayOrder, [this] { txtDisplayOrder_LostFocus(); });
    connect(cbxUnit, &QComboBox::currentIndexChanged, this, &W::cbxUnit_Change);
    connect(cbxTrainees, &QComboBox::currentIndexChanged, this, &W::cbxTrainees_Change);
    // idClicked comes only from a click, so LoadFields can check a segment without marking the
    // bunk as changed. The textChanged and currentIndexChanged signals connected above also fire
    // when code fills their controls.
    connect(segGenderSegments, &QButtonGroup::idClicked, this, [this](int id) { segGender_Pressed(id); });
    connect(cbxAddSession, &QComboBox::currentIndexChanged, this, &W::cbxAddSession_Change);
    connect(cmdRemoveSession, &QPushButton::clicked, this, &W::cmdRemoveSession_Action);
    connect(cmdEditUnit, &BevelButton::Action, this, &W::cmdEditUnit_Pressed);
    connect(cmdEditSession, &BevelButton::Action, this, &W::cmdEditSession_Pressed);
    connect(cmdCopy, &QPushButton::clicked, this, &W::cmdCopy_Action);
    connect(cmdMerge, &QPushButton::clicked, this, &W::cmdMerge_Action);
    // The frame is handed controls that BuildControls has just made, so this cannot move up.
    // Event_Open follows when the frame has its controls and the handlers are connected.
    AttachFrame({lstBunk, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
}

// The camp's own words, as they stand when the window opens; then the popups.
void frmBunk::OpenExtra() {
    setWindowTitle(Data::Days.BunkWordPlural);
    lblSelect->setText(QStringLiteral("Select ") + Data::Days.BunkWord + QStringLiteral(":"));
    lblUnit->setText(Data::Days.UnitWord + QStringLiteral(":"));
    cmdEditUnit->setToolTip(QStringLiteral("Edit ") + Data::Days.UnitWordPlural);
    // Both buttons are built disabled and become usable only for a login with the update
    // privilege.
    cmdCopy->setEnabled(Data::Session.PrivUpdate);
    cmdMerge->setEnabled(Data::Session.PrivUpdate);
    // The unit popup gets a row for no unit, because a bunk may have none. The session popup gets
    // no such row: choosing there means adding a session, and no session cannot be added.
    for (auto [menu, code, withNone] :
         {std::tuple{cbxUnit, RecordCode::Unit, true}, std::tuple{cbxAddSession, RecordCode::Session, false}}) {
        Lists::UpdateChoice(menu, code, withNone, 0);
        // Without the blocker, taking the choice away from cbxUnit would run cbxUnit_Change and
        // set Modified although nobody has edited anything.
        const QSignalBlocker quiet(menu);
        menu->setCurrentIndex(-1);
    }
    const QSignalBlocker quiet(cbxTrainees);
    cbxTrainees->clear();
    // The row number is the stored Trainee value: 0 for "N/A", 1 for CITWord, 2 for CAWord.
    // LoadFields selects the row by that number and RecordFields stores the row, so the order is
    // part of the data.
    cbxTrainees->addItems({QStringLiteral("N/A"), Data::Days.CITWord, Data::Days.CAWord});
    cbxTrainees->setCurrentIndex(-1);
}

// ---- The form ----

void frmBunk::EnableRecordFields(bool enabled) {
    RecordEditorFrame::EnableRecordFields(enabled);
    // The three session controls are also set by LoadDone, which disables them when the bunk's
    // sessions could not be read.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescription, txtExternalName, cbxUnit, txtDisplayOrder,
                                                      cbxTrainees, lstSessions, cmdRemoveSession, cbxAddSession})
        w->setEnabled(enabled);
}

void frmBunk::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    txtDescription->clear();
    txtExternalName->clear();
    // With no segment checked the group's checkedId is -1, which GetGenderValue turns into 0.
    Util4::DeselectAllSegments(segGenderSegments);
    cbxUnit->setCurrentIndex(-1);
    txtDisplayOrder->clear();
    cbxTrainees->setCurrentIndex(-1);
    lstSessions->DeleteAllRows();
}

void frmBunk::LoadFields(const Data::RowSet& rs) {
    RecordEditorFrame::LoadFields(rs);
    txtDescription->setText(rs.StringValue(QStringLiteral("Description")));
    txtExternalName->setText(rs.StringValue(QStringLiteral("ExternalName")));
    // Cleared first, so a stored number that has no segment shows none instead of the previous
    // bunk's gender; button() returns null for such a number.
    Util4::DeselectAllSegments(segGenderSegments);
    if (QAbstractButton* segment = segGenderSegments->button(int(rs.IntegerValue(QStringLiteral("Gender")))))
        segment->setChecked(true);
    // A unit the popup does not hold leaves no row selected.
    cbxUnit->setCurrentIndex(-1);
    cbxUnit->setCurrentIndex(cbxUnit->findData(rs.IntegerValue(QStringLiteral("UnitID"))));
    txtDisplayOrder->setText(QString::number(rs.IntegerValue(QStringLiteral("DisplayOrder"))));
    const qint64 trainee = rs.IntegerValue(QStringLiteral("Trainee"));
    // A number outside the popup's rows, such as 3 when there are rows 0 to 2, selects nothing.
    // RecordFields then keeps the stored number instead of overwriting it.
    cbxTrainees->setCurrentIndex(trainee >= 0 && trainee < cbxTrainees->count() ? int(trainee) : -1);
}

// The bunk's sessions, in the sessions' order, then nothing of the session list counts as changed.
void frmBunk::LoadDone() {
    lstSessions->DeleteAllRows();
    // The rows that follow come from the store, so a change made to the previous bunk's list must
    // not count against this one.
    SessionsModified = false;
    const std::optional<std::vector<People::BunkStore::BunkSession>> sessions = People::BunkStore::LoadSessions(BunkID);
    // A list that cannot be read is not the bunk's: saved, it would delete every session the bunk is in. Until the
    // bunk loads again its sessions can neither be changed nor saved.
    sessionsRead_ = sessions.has_value();
    for (QWidget* w : std::initializer_list<QWidget*>{lstSessions, cmdRemoveSession, cbxAddSession})
        w->setEnabled(sessionsRead_);
    // The list stays empty here instead of showing the previous bunk's sessions. SaveRows and
    // RowsModified both ask sessionsRead_, so this empty list is never written as if the user had
    // removed everything.
    if (!sessions) return;
    for (const People::BunkStore::BunkSession& session : *sessions)
        lstSessions->AddRow({QString::number(session.sessionID), session.name});
}

qint64 frmBunk::GetGenderValue() const {
    // checkedId is -1 while no segment is chosen; that counts as 0, the same value as the segment
    // with id 0.
    const int id = segGenderSegments->checkedId();
    return id < 0 ? 0 : id;
}

// The change handlers from here on only mark the record. The values themselves are read from the
// controls when RecordFields compares them with the stored row.
void frmBunk::txtDescription_TextChange() {
    Modified = true;
}

void frmBunk::txtExternalName_TextChange() {
    Modified = true;
}

void frmBunk::txtDisplayOrder_TextChange() {
    Modified = true;
}

void frmBunk::cbxUnit_Change() {
    Modified = true;
}

void frmBunk::cbxTrainees_Change() {
    Modified = true;
}

void frmBunk::segGender_Pressed(qint64 index) {
    // The id is not needed here, because GetGenderValue asks the button group for it when the bunk
    // is saved.
    Q_UNUSED(index);
    Modified = true;
}

void frmBunk::txtDisplayOrder_LostFocus() {
    CheckNumber(txtDisplayOrder, Data::Days.BunkWord + QStringLiteral(" Display Order"), 0, 9999);
}

// ---- The session list ----

void frmBunk::cbxAddSession_Change() {
    const int row = cbxAddSession->currentIndex();
    // The popup reports -1 when its choice is taken away, which is no session to add.
    if (row < 0) return;
    const qint64 id = cbxAddSession->itemData(row).toLongLong();
    // A session already listed is not added a second time, and choosing it again does not count as
    // a change. The comparison is by ID, so two sessions with the same name can both be listed.
    for (int i = 0; i < lstSessions->RowCount(); ++i)
        if (lstSessions->Cell(i, 0).toLongLong() == id) return;
    // A popup row shows the name as stored ("&" is no mnemonic in a popup's rows): listed as it is.
    lstSessions->AddRow({QString::number(id), cbxAddSession->itemText(row)});
    {
        // Back to no choice, so the next choice of any session is a change again.
        const QSignalBlocker quiet(cbxAddSession);
        cbxAddSession->setCurrentIndex(-1);
    }
    SessionsModified = true;
}

void frmBunk::cmdRemoveSession_Action() {
    const int row = lstSessions->ListIndex();
    if (row < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a session to remove"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    // Only the list on screen changes here; the store learns of it when SaveSessions writes the
    // remaining rows.
    lstSessions->RemoveRow(row);
    SessionsModified = true;
}

// Modeless and on their own; what is added or renamed there is offered here at once.
void frmBunk::cmdEditUnit_Pressed() {
    People::ShowUnits(this, [this] { Lists::RefillChoice(cbxUnit, RecordCode::Unit, true); });
}

void frmBunk::cmdEditSession_Pressed() {
    WindowDoors::ShowSessions(this, [this] { SessionsChanged(); });
}

// Brings the names in the bunk's list up to date after sessions were edited. SessionsModified
// stays as it is, because SaveSessions writes IDs only and a new name changes nothing in the bunk.
void frmBunk::SessionsChanged() {
    Lists::RefillChoice(cbxAddSession, RecordCode::Session, false);
    for (int i = 0; i < lstSessions->RowCount(); ++i) {
        const int row = cbxAddSession->findData(lstSessions->Cell(i, 0).toLongLong());
        // A listed session the popup no longer offers gives row -1 and keeps the name it had.
        if (row >= 0) lstSessions->SetCell(i, 1, cbxAddSession->itemText(row));
    }
}

// ---- Saving ----

bool frmBunk::SaveRecord() {
    // The session list is stored with the bunk's row, under its version: a changed list is a changed bunk.
    if (RowsModified() && RecordLoaded()) {
        // Adding or removing a session sets SessionsModified but not Modified, so the question
        // whether the bunk may be changed is asked here for such an edit. A refusal ends the save
        // before anything is marked or written.
        if (!MayChange()) return false;
        Modified = true;
    }
    return RecordEditorFrame::SaveRecord();
}

bool frmBunk::SaveRows() {
    // True also means there was nothing to write: the list is unchanged, or it was never read.
    // With SessionsModified set and sessionsRead_ false, for example, nothing is stored and the
    // save still goes on. Only a failed SaveSessions gives false.
    return !SessionsModified || !sessionsRead_ || SaveSessions();
}

bool frmBunk::RowsModified() const {
    // The same two conditions as in SaveRows, so a list reported as changed is one that SaveRows
    // will write.
    return SessionsModified && sessionsRead_;
}

std::function<void()> frmBunk::KeepRows() {
    // The flag is copied now and put back when the returned function is called. SaveSessions
    // clears it on success, so a caller whose save fails after that step can make the list count
    // as changed again. The function refers to this window and must not outlive it.
    return [this, changed = SessionsModified] { SessionsModified = changed; };
}

bool frmBunk::SaveSessions() {
    QList<qint64> sessions;
    // The whole list is passed on, not the single additions and removals, so what is stored
    // depends on the rows being complete. An empty list takes the bunk out of its sessions.
    for (int i = 0; i < lstSessions->RowCount(); ++i) sessions << lstSessions->Cell(i, 0).toLongLong();
    // On failure SessionsModified stays set, so the next save tries the list again.
    if (!People::BunkStore::SaveSessions(BunkID, txtName->text(), sessions)) return false;
    SessionsModified = false;
    return true;
}

void frmBunk::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    const auto differs = [&](const QString& typed, const char* column) {
        // Letter case is ignored: "oak" typed over a stored "Oak" compares as 0 and gives false.
        return typed.compare(stored.StringValue(QString::fromLatin1(column)), Qt::CaseInsensitive) != 0;
    };
    // A text changed in letter case alone is stored without being logged or relisted.
    fields.first().changed = differs(txtName->text(), "Name");
    // The typed text goes in twice, as the value to store and as the wording for the log. The last
    // argument says whether a change makes the bunk list out of date: it does for Description,
    // which the list shows, and not for ExternalName.
    const auto text = [&](const char* column, const char* label, const QLineEdit* field, bool relist) {
        fields.append({QString::fromLatin1(column), QString::fromLatin1(label), field->text(), field->text(),
                       differs(field->text(), column), relist});
    };
    text("Description", "Description", txtDescription, true);
    text("ExternalName", "ExternalName", txtExternalName, false);
    const qint64 gender = GetGenderValue();
    fields.append({QStringLiteral("Gender"), QStringLiteral("Gender"), gender, Util4::GenderDescription(gender, true),
                   gender != stored.IntegerValue(QStringLiteral("Gender"))});
    // With no unit row chosen (a unit the popup does not hold) the stored unit stays and no change is named.
    const int unitRow = cbxUnit->currentIndex();
    // With a stored UnitID of 12 that the popup lacks, the row is -1, the unit stays 12 and the
    // comparison below finds no change. Reading the item data of row -1 instead would give 0 and
    // take the bunk out of its unit.
    const qint64 unit =
        unitRow < 0 ? stored.IntegerValue(QStringLiteral("UnitID")) : cbxUnit->itemData(unitRow).toLongLong();
    fields.append({QStringLiteral("UnitID"), Data::Days.UnitWord, unit, cbxUnit->currentText(),
                   unit != stored.IntegerValue(QStringLiteral("UnitID"))});
    // "05" for a stored 5 is logged as typed; the number it begins with is stored.
    const QString order = txtDisplayOrder->text();
    fields.append({QStringLiteral("DisplayOrder"), QStringLiteral("Order"), Util5::ValInteger(order), order,
                   order != QString::number(stored.IntegerValue(QStringLiteral("DisplayOrder"))), true});
    const int traineeRow = cbxTrainees->currentIndex();
    // Here the row is itself the value, unlike the unit, whose ID lies in the row's item data. No
    // row again means the stored number is kept.
    const qint64 trainee = traineeRow < 0 ? stored.IntegerValue(QStringLiteral("Trainee")) : traineeRow;
    fields.append({QStringLiteral("Trainee"), QStringLiteral("Trainees"), trainee, cbxTrainees->currentText(),
                   trainee != stored.IntegerValue(QStringLiteral("Trainee"))});
    // Remembered for SaveEnded, which runs after the store. An entry has to be both changed and
    // marked for relisting: a new external name alone leaves this false, while a new description
    // or display order sets it.
    relistDue_ = std::any_of(fields.cbegin(), fields.cend(), [](const Field& f) { return f.changed && f.relist; });
}

void frmBunk::SaveEnded(bool relisted) {
    // A failed store refills the list as a stored one does, so it shows the names and the order as they are stored.
    if (!relisted && relistDue_) UpdateList();
    // Cleared even when the list was already refilled, so a later save that ends before
    // RecordFields runs does not refill it for an old change.
    relistDue_ = false;
}
