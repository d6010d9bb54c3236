/*
 * Builds the units editor window and supplies the parts of the shared record editor that are
 * special to units: three linked persons, a display order and the rules for deletion. A loaded row
 * is copied into the form and into LeaderID, AsstID and DefaultID; the button handlers change
 * those ids through SetPerson, which keeps each id in step with the name shown beside it, and mark
 * the form as Modified. On saving, RecordFields compares the form with the stored row and
 * describes each value; it expects the name to be the first entry in the list already. Deletion
 * asks its questions first and checks for bunks again inside the removal itself.
 */
#include "people/frmUnit.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "people/PersonField_gui.h"
#include "people/UnitStore.h"
#include "platform/BevelButton.h"
#include "platform/FocusCheck.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// For the labels whose text runs over several lines: the text wraps to the label's width and
// starts at the top, level with the field beside it.
void Wrapped(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

frmUnit* frmUnit::ShowWindow() {
    frmUnit* w = Instance();
    w->Present();
    return w;
}

frmUnit::Probe frmUnit::TestProbe() {
    return Probe{UnitID, LeaderID, AsstID, DefaultID};
}

// Bases are built before members, so UnitID has not yet received its initial 0 when it is handed
// to the frame here. The control pointers likewise get their values only in the body, from
// BuildControls.
frmUnit::frmUnit(QWidget* parent)
    : Form(parent, {.name = "frmUnit",
                    .size = {485, 400},
                    .slot = 10,
                    .layoutVersion = 2,
                    .minimum = {485, 400},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::Unit,
                         .listQuery = People::UnitStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = People::UnitStore::RecordQuery(),
                         // The deletion asks and refuses in the camp's words itself.
                         .inUseQuery = {},
                         .inUseMessage = {},
                         .kindWord = {}},
                        UnitID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmUnit;
    // The list is anchored on all four sides and takes up any growth, while the right column keeps
    // its width and moves with the right edge: in a window 100 wider the list goes from 157 to
    // 257. In each person row the name, clear and pick controls end at 465 (438 + 27), the same
    // edge as txtName (204 + 261).
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "", {20, 7, 151, 17}, LT},
        {&W::lstUnit,
         Kind::ListBox,
         "lstUnit",
         "",
         {20, 25, 157, 216},
         LTRB,
         [](ListBox* l) {
             ListStyle(l);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
         }},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 100, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {204, 42, 261, 22}, TR},
        {&W::lblLeader, Kind::Label, "lblLeader", "", {204, 75, 261, 17}, TR},
        {&W::txtHeadName, Kind::Field, "txtHeadName", "", {204, 92, 209, 22}, TR, PersonField::NameField},
        {&W::cmdDelLdr, Kind::Bevel, "cmdDelLdr", "", {417, 92, 22, 22}, TR, PersonField::ClearButton},
        {&W::cmdSelectLdr, Kind::Bevel, "cmdSelectLdr", "", {438, 92, 27, 22}, TR, PersonField::PickButton},
        {&W::lblAsst, Kind::Label, "lblAsst", "", {204, 125, 261, 17}, TR},
        {&W::txtAsstName, Kind::Field, "txtAsstName", "", {204, 142, 209, 22}, TR, PersonField::NameField},
        {&W::cmdDelAsst, Kind::Bevel, "cmdDelAsst", "", {417, 142, 22, 22}, TR, PersonField::ClearButton},
        {&W::cmdSelectAsst, Kind::Bevel, "cmdSelectAsst", "", {438, 142, 27, 22}, TR, PersonField::PickButton},
        {&W::lblDefault,
         Kind::Label,
         "lblDefault",
         "Default:\nIf this person is scheduled for an event,\nthe event will appear on all schedules.",
         {204, 175, 261, 55},
         TR,
         Wrapped},
        {&W::txtDefaultName, Kind::Field, "txtDefaultName", "", {204, 235, 209, 22}, TR, PersonField::NameField},
        {&W::cmdDelDefault, Kind::Bevel, "cmdDelDefault", "", {417, 235, 22, 22}, TR, PersonField::ClearButton},
        {&W::cmdSelectDefault, Kind::Bevel, "cmdSelectDefault", "", {438, 235, 27, 22}, TR, PersonField::PickButton},
        {&W::lblLevel, Kind::Label, "lblLevel", "", {204, 275, 201, 75}, TR, Wrapped},
        {&W::txtLevel,
         Kind::Field,
         "txtLevel",
         "",
         {417, 275, 48, 22},
         TR,
         [](QLineEdit* f) { f->setAlignment(Qt::AlignCenter); }},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 358, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 358, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 358, 80, 22}, RB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 324, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 324, 65, 22}, LB},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 254, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 263, 145, 34}, LB, UpdateInfoStyle},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    connect(txtLevel, &QLineEdit::textChanged, this, &W::txtLevel_TextChange);
    FocusCheck::Install(txtLevel, [this] { txtLevel_LostFocus(); });
    connect(cmdSelectLdr, &BevelButton::Action, this, &W::cmdSelectLdr_Action);
    connect(cmdDelLdr, &BevelButton::Action, this, &W::cmdDelLdr_Action);
    connect(cmdSelectAsst, &BevelButton::Action, this, &W::cmdSelectAsst_Action);
    connect(cmdDelAsst, &BevelButton::Action, this, &W::cmdDelAsst_Action);
    connect(cmdSelectDefault, &BevelButton::Action, this, &W::cmdSelectDefault_Action);
    connect(cmdDelDefault, &BevelButton::Action, this, &W::cmdDelDefault_Action);
    // The frame receives the finished controls, and Event_Open comes last, because the overrides
    // in this class write to labels and fields that are null until BuildControls has made them.
    AttachFrame({lstUnit, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
}

// The camp's own word for a unit, as it stands when the window opens.
void frmUnit::OpenExtra() {
    // These captions are left empty in the layout because they depend on the camp's settings. With
    // the unit word "Village" the labels read "Select Village:", "Village Leader:" and "Assistant
    // Village Leader:".
    setWindowTitle(Data::Days.UnitWordPlural);
    lblSelect->setText(QStringLiteral("Select ") + Data::Days.UnitWord + QStringLiteral(":"));
    lblLeader->setText(Data::Days.UnitWord + QStringLiteral(" Leader:"));
    lblAsst->setText(QStringLiteral("Assistant ") + Data::Days.UnitWord + QStringLiteral(" Leader:"));
    lblLevel->setText(QStringLiteral("Display Order:\n(Use a number to have the ") + Data::Days.UnitWordPlural +
                      QStringLiteral(" appear in the order you want.)"));
}

// ---- The form ----

void frmUnit::EnableRecordFields(bool enabled) {
    // The frame was not given txtLevel or the six person buttons in AttachFrame, so they are
    // switched here. A further input control on this form needs a place in this list, or it stays
    // usable while the record fields are disabled.
    RecordEditorFrame::EnableRecordFields(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{txtLevel, cmdDelLdr, cmdSelectLdr, cmdDelAsst, cmdSelectAsst,
                                                      cmdDelDefault, cmdSelectDefault})
        w->setEnabled(enabled);
}

// The ids are reset together with the texts. If only the names were cleared, a save that followed
// would still carry the persons of the unit shown before.
void frmUnit::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    SetPerson(LeaderID, txtHeadName, 0);
    SetPerson(AsstID, txtAsstName, 0);
    SetPerson(DefaultID, txtDefaultName, 0);
    txtLevel->clear();
}

// The record query has to deliver the four columns read here. A stored order of 0 is shown as "0",
// not as an empty field, and RecordFields formats the stored number in the same way when it looks
// for a change.
void frmUnit::LoadFields(const Data::RowSet& rs) {
    RecordEditorFrame::LoadFields(rs);
    SetPerson(LeaderID, txtHeadName, rs.IntegerValue(QStringLiteral("LeaderStaffID")));
    SetPerson(AsstID, txtAsstName, rs.IntegerValue(QStringLiteral("AsstLeaderStaffID")));
    SetPerson(DefaultID, txtDefaultName, rs.IntegerValue(QStringLiteral("DefaultStaffID")));
    txtLevel->setText(QString::number(rs.IntegerValue(QStringLiteral("DisplayOrder"))));
}

// The id is taken by reference, so one method serves all three persons; 0 stands for nobody. Id
// and text must change together, because RecordFields passes on the id as the value and the
// field's text as its wording.
void frmUnit::SetPerson(qint64& id, QLineEdit* field, qint64 personID) {
    id = personID;
    PersonField::Show(field, personID);
}

// Qt signals textChanged for setText and clear as well as for typing, so filling the field from
// code can set Modified too.
void frmUnit::txtLevel_TextChange() {
    Modified = true;
}

// Checked when the field is left and not at each key, so a number still being typed is not judged.
// The limits are 0 and 99.
void frmUnit::txtLevel_LostFocus() {
    CheckNumber(txtLevel, Data::Days.UnitWord + QStringLiteral(" Display Order"), 0, 99);
}

// Modified is set without a look at the former id. Picking the same person again therefore marks
// the form as changed, but RecordFields still reports that person as unchanged.
void frmUnit::cmdSelectLdr_Action() {
    SetPerson(LeaderID, txtHeadName, PersonField::Pick());
    Modified = true;
}

// Clears the leader on the form only; the stored row keeps its leader until the record is saved.
void frmUnit::cmdDelLdr_Action() {
    SetPerson(LeaderID, txtHeadName, 0);
    Modified = true;
}

void frmUnit::cmdSelectAsst_Action() {
    SetPerson(AsstID, txtAsstName, PersonField::Pick());
    Modified = true;
}

void frmUnit::cmdDelAsst_Action() {
    SetPerson(AsstID, txtAsstName, 0);
    Modified = true;
}

void frmUnit::cmdSelectDefault_Action() {
    SetPerson(DefaultID, txtDefaultName, PersonField::Pick());
    Modified = true;
}

void frmUnit::cmdDelDefault_Action() {
    SetPerson(DefaultID, txtDefaultName, 0);
    Modified = true;
}

// ---- Saving ----

void frmUnit::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    // A name changed in letter case alone is stored without being logged or relisted.
    fields.first().changed =
        txtName->text().compare(stored.StringValue(QStringLiteral("Name")), Qt::CaseInsensitive) != 0;
    // The id alone decides whether a person has changed, not the name: a stored 12 cleared to 0 is
    // a change, while the same id under a different name is not.
    const auto person = [&](const char* column, const QString& label, qint64 id, const QLineEdit* field) {
        fields.append({QString::fromLatin1(column), label, id, field->text(),
                       id != stored.IntegerValue(QString::fromLatin1(column))});
    };
    person("LeaderStaffID", Data::Days.UnitWord + QStringLiteral(" Leader"), LeaderID, txtHeadName);
    person("AsstLeaderStaffID", QStringLiteral("Assistant ") + Data::Days.UnitWord + QStringLiteral(" Leader"), AsstID,
           txtAsstName);
    person("DefaultStaffID", QStringLiteral("Default Staff"), DefaultID, txtDefaultName);
    // "05" for a stored 5 is logged as typed; the number it begins with is stored.
    const QString level = txtLevel->text();
    // The texts are compared, not the numbers, so an emptied field counts as changed even when the
    // stored order is 0: "" differs from "0".
    fields.append({QStringLiteral("DisplayOrder"), QStringLiteral("Display Order"), Util5::ValInteger(level), level,
                   level != QString::number(stored.IntegerValue(QStringLiteral("DisplayOrder"))), true});
}

// ---- Deleting ----

bool frmUnit::NoBunksIn() {
    // There are three outcomes: no value means the read failed, true means bunks were found, and
    // false means there are none. Only the last lets a deletion go on, so a failed read never
    // passes for an empty unit.
    const std::optional<bool> bunks = People::UnitStore::HasBunks(UnitID, Removing());
    if (!bunks) return false;
    if (*bunks)
        RefuseRemoval(QStringLiteral("This ") + Data::Days.UnitWord +
                      QStringLiteral(" cannot be deleted because there are ") + Data::Days.BunkWordPlural +
                      QStringLiteral(" in it."));
    return !*bunks;
}

// Each step can end the deletion before anything has been changed: first the state of the form and
// the user's rights, then the bunks, then the questions. Only RemoveRecord at the end alters data.
void frmUnit::cmdDelete_Action() {
    // Before any load, after a failed one and after a delete there is no unit to delete.
    if (!RecordLoaded()) return;
    if (!MayChange()) return;
    if (!NoBunksIn()) return;
    // Taken from the field, so the question and the closing message show the name as it stands on
    // the form, including an edit not yet saved. The copy does not depend on the field keeping its
    // text during the removal.
    const QString name = txtName->text();
    if (Util5::MessageBox(
            Util5::Icon::Question,
            QStringLiteral("Really delete ") + Data::Days.UnitWord + QLatin1Char(' ') + name + QStringLiteral("?"),
            QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    const std::optional<bool> signedUp = People::UnitStore::HasSignups(UnitID);
    if (!signedUp) return;
    // The second question appears only when signups exist; any answer but the first button keeps
    // both the unit and its signups.
    if (*signedUp &&
        Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("This ") + Data::Days.UnitWord +
                              QStringLiteral(" will be also be removed from event signups."),
                          QStringLiteral("Delete this ") + Data::Days.UnitWord + QStringLiteral(" anyway?"),
                          Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    // The callback answers false when a bunk has turned up, when that read failed or when the
    // signups could not be deleted. It reads UnitID at the time it runs, so the id must stay set
    // until then; DeleteEnded resets it.
    RemoveRecord(name + QStringLiteral(" Deleted"), [this] {
        // Another user may have put a bunk into the unit, or signed it up, while the questions were open.
        if (!NoBunksIn()) return false;
        return People::UnitStore::DeleteSignups(UnitID);
    });
}

void frmUnit::DeleteEnded(bool removed) {
    Q_UNUSED(removed);
    // Nothing later can aim at a unit that is gone.
    UnitID = 0;
}
