/*
 * Edits departments: name, description, head, assistant head, roster spacing and two flags.
 * RecordEditorFrame supplies the shared part of the editor, and the methods here extend it with
 * the department's own fields: LoadFields and ClearRecordFields fill and empty them, and
 * RecordFields turns them into column values with a changed mark. HeadID and AsstHeadID hold the
 * chosen persons while the text fields show their names, so id and text have to change together.
 * Around a save, SaveReading sets relistDue_ and SaveEnded uses it up. A deletion asks NotInUse
 * before questioning the user and passes it on to be asked again.
 */
#include "people/frmDept.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/RecordCodes.h"
#include "options/Globals_Ini.h"
#include "people/DepartmentStore.h"
#include "people/PersonField_gui.h"
#include "platform/BevelButton.h"
#include "platform/FocusCheck.h"
#include "platform/ListBox.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmDept* frmDept::ShowWindow() {
    frmDept* w = Instance();
    w->Present();
    return w;
}

// Hands out copies of the three ids, so the caller can read them but not change the window through
// them.
frmDept::Probe frmDept::TestProbe() {
    return Probe{DeptID, HeadID, AsstHeadID};
}

frmDept::frmDept(QWidget* parent)
    : Form(parent, {.name = "frmDept",
                    .title = "Departments",
                    .size = {485, 342},
                    .slot = 3,
                    .layoutVersion = 1,
                    .minimum = {485, 342},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::Department,
                         .listQuery = People::DepartmentStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = People::DepartmentStore::RecordQuery(),
                         // The deletion names what still belongs to the department itself.
                         .inUseQuery = {},
                         .inUseMessage = {},
                         .kindWord = {},
                         .listColumn = "ListName"},
                        DeptID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmDept;
    BuildControls({
        {&W::StaticText1, Kind::Label, "StaticText1", "Select Department:", {20, 7, 151, 17}, LT},
        {&W::lstDept,
         Kind::ListBox,
         "lstDept",
         "",
         {20, 25, 157, 113},
         LTRB,
         [](ListBox* l) {
             // The general list style goes first, so that the scroll bar policy set after it is
             // the one that stands.
             ListStyle(l);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
         }},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 67, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {276, 20, 189, 22}, TR},
        {&W::StaticText6, Kind::Label, "StaticText6", "Description:", {204, 48, 100, 17}, TR},
        {&W::txtDescription, Kind::Field, "txtDescription", "", {204, 65, 261, 22}, TR},
        {&W::StaticText3, Kind::Label, "StaticText3", "Department Head:", {204, 99, 261, 17}, TR},
        {&W::chPrintDeptRosters,
         Kind::Check,
         "chPrintDeptRosters",
         "Print Department Rosters",
         {204, 245, 261, 20},
         TR},
        {&W::chShowRecurring, Kind::Check, "chShowRecurring", "Show Recurring Bunks", {204, 265, 261, 20}, TR},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 300, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 300, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 300, 80, 22}, RB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {58, 226, 80, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {58, 260, 80, 22}, LB},
        {&W::txtHeadName, Kind::Field, "txtHeadName", "", {204, 116, 209, 22}, TR, PersonField::NameField},
        {&W::StaticText4, Kind::Label, "StaticText4", "Assistant Department Head:", {204, 150, 261, 17}, TR},
        {&W::txtAsstHeadName, Kind::Field, "txtAsstHeadName", "", {204, 167, 209, 22}, TR, PersonField::NameField},
        {&W::txtEventRosterSpacing, Kind::Field, "txtEventRosterSpacing", "", {357, 207, 63, 22}, TR},
        {&W::StaticText7,
         Kind::Label,
         "StaticText7",
         "Event Roster Spacing:\n(0 for no rosters)",
         {204, 207, 147, 32},
         TR},
        {&W::cmdDelDeptHd, Kind::Bevel, "cmdDelDeptHd", "", {417, 116, 22, 22}, TR, PersonField::ClearButton},
        {&W::cmdSelectDeptHd, Kind::Bevel, "cmdSelectDeptHd", "", {438, 116, 27, 22}, TR, PersonField::PickButton},
        {&W::cmdSelectDeptAsst, Kind::Bevel, "cmdSelectDeptAsst", "", {438, 167, 27, 22}, TR, PersonField::PickButton},
        {&W::cmdDelDeptAsst, Kind::Bevel, "cmdDelDeptAsst", "", {417, 167, 22, 22}, TR, PersonField::ClearButton},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 156, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 165, 145, 34}, LB, UpdateInfoStyle},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    // Takes the length limit from the schema, so the field accepts no more than the column is
    // declared to hold. An unknown column or a size of 0 leaves QLineEdit's own limit of 32767
    // characters.
    if (const BackupRestore::FieldInfo* f =
            Data::FindSchemaColumn(RecordCode::Department, QStringLiteral("Description")))
        if (f->FieldSize > 0) txtDescription->setMaxLength(int(f->FieldSize));
    // A pick changes the person's name field, whose change marks the record.
    for (QLineEdit* field : {txtDescription, txtHeadName, txtAsstHeadName, txtEventRosterSpacing})
        connect(field, &QLineEdit::textChanged, this, &W::MarkModified);
    // clicked is not emitted by setChecked, so filling the boxes from a record does not mark it.
    // The textChanged used for the text fields is different: it also fires when LoadFields or
    // ClearRecordFields sets them.
    for (QCheckBox* box : {chPrintDeptRosters, chShowRecurring})
        connect(box, &QCheckBox::clicked, this, &W::MarkModified);
    FocusCheck::Install(txtEventRosterSpacing, [this] { txtEventRosterSpacing_LostFocus(); });
    connect(cmdSelectDeptHd, &BevelButton::Action, this, &W::cmdSelectDeptHd_Action);
    connect(cmdDelDeptHd, &BevelButton::Action, this, &W::cmdDelDeptHd_Action);
    connect(cmdSelectDeptAsst, &BevelButton::Action, this, &W::cmdSelectDeptAsst_Action);
    connect(cmdDelDeptAsst, &BevelButton::Action, this, &W::cmdDelDeptAsst_Action);
    // Has to come after BuildControls, which sets the pointers handed over here.
    AttachFrame({lstDept, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
}

// ---- The form ----

void frmDept::EnableRecordFields(bool enabled) {
    // The frame switches its own controls and the loop adds the department's. The two person name
    // fields are not in the loop; picking and clearing go through the four buttons, which are.
    RecordEditorFrame::EnableRecordFields(enabled);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDescription, txtEventRosterSpacing, chPrintDeptRosters, chShowRecurring,
                                         cmdDelDeptHd, cmdSelectDeptHd, cmdSelectDeptAsst, cmdDelDeptAsst})
        w->setEnabled(enabled);
}

void frmDept::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    txtDescription->clear();
    // The ids are reset along with their name fields. Left behind, they would be stored for the
    // next record under an empty name.
    HeadID = 0;
    AsstHeadID = 0;
    txtHeadName->clear();
    txtAsstHeadName->clear();
    txtEventRosterSpacing->clear();
    chPrintDeptRosters->setChecked(false);
    chShowRecurring->setChecked(false);
}

void frmDept::LoadFields(const Data::RowSet& rs) {
    RecordEditorFrame::LoadFields(rs);
    txtDescription->setText(rs.StringValue(QStringLiteral("Description")));
    // The id is what RecordFields later compares and stores; the name shown from it is for the
    // user and the change log.
    HeadID = rs.IntegerValue(QStringLiteral("HeadStaffID"));
    PersonField::Show(txtHeadName, HeadID);
    AsstHeadID = rs.IntegerValue(QStringLiteral("AsstHeadStaffID"));
    PersonField::Show(txtAsstHeadName, AsstHeadID);
    // Written as a plain number, so a stored 3 shows as "3". RecordFields builds the same text
    // from the stored value to see whether the user changed it.
    txtEventRosterSpacing->setText(QString::number(rs.IntegerValue(QStringLiteral("EventRosterSpacing"))));
    // Any value other than 0 ticks the box, and RecordFields compares by the same rule.
    chPrintDeptRosters->setChecked(rs.IntegerValue(QStringLiteral("PrintDeptRosters")) != 0);
    chShowRecurring->setChecked(rs.IntegerValue(QStringLiteral("ShowRecurring")) != 0);
}

void frmDept::MarkModified() {
    Modified = true;
}

void frmDept::txtEventRosterSpacing_LostFocus() {
    // Takes 0 to 5, and 0 is a real choice: the label gives it the meaning of no rosters.
    CheckNumber(txtEventRosterSpacing, QStringLiteral("Event Roster Spacing"), 0, 5);
}

void frmDept::cmdSelectDeptHd_Action() {
    HeadID = PersonField::Pick();
    // Shows the id just picked, so the name on the form and the id to be stored stay a pair.
    PersonField::Show(txtHeadName, HeadID);
}

void frmDept::cmdDelDeptHd_Action() {
    // 0 stands for no head, the same value ClearRecordFields leaves.
    HeadID = 0;
    txtHeadName->clear();
    // Set by hand because clear() on a field that is already empty emits no textChanged, and the
    // id may have changed all the same.
    Modified = true;
}

void frmDept::cmdSelectDeptAsst_Action() {
    AsstHeadID = PersonField::Pick();
    PersonField::Show(txtAsstHeadName, AsstHeadID);
}

void frmDept::cmdDelDeptAsst_Action() {
    AsstHeadID = 0;
    txtAsstHeadName->clear();
    // Needed for the same reason as in cmdDelDeptHd_Action.
    Modified = true;
}

// ---- Saving ----

QString frmDept::ChangeName(const Data::RowSet& stored) const {
    // Built from the stored row, not from the form, so after a rename the change still carries the
    // name the department had before. Name "Arts" with description "Crafts" gives "Arts (Crafts)".
    return stored.StringValue(QStringLiteral("Name")) + QStringLiteral(" (") +
           stored.StringValue(QStringLiteral("Description")) + QStringLiteral(")");
}

void frmDept::SaveReading(const Data::RowSet& stored) {
    // The comparison needs the row as it was before the write; afterwards the form and the row
    // would agree and no change would show. Without a stored row the result is false, and no
    // column is read.
    relistDue_ = !stored.AtEnd() && (DiffersFromStored(txtName, stored, "Name") ||
                                     DiffersFromStored(txtDescription, stored, "Description"));
}

// Refills the list when the name or description differed and the list has not been refilled
// already, which relisted reports.
void frmDept::SaveEnded(bool relisted) {
    // A refused or failed save refills the list as a stored one does, so it shows the names as they are stored.
    if (!relisted && relistDue_) UpdateList();
    // Cleared on every path, so the answer of this save cannot cause a refill after the next one.
    relistDue_ = false;
}

bool frmDept::DiffersFromStored(const QLineEdit* field, const Data::RowSet& stored, const char* column) {
    // Ignores letter case: "arts" against a stored "Arts" is no difference, while an added space
    // is one. SaveReading and RecordFields both use it, so the list and the log go by one rule.
    return field->text().compare(stored.StringValue(QString::fromLatin1(column)), Qt::CaseInsensitive) != 0;
}

// Adds one entry per column: column name, label for the log, value to store, text to log, and
// whether it changed. The changed mark is worked out against the stored row, not taken from
// Modified.
void frmDept::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    // Letter case alone is stored without being logged or relisted.
    const auto differs = [&](const QLineEdit* field, const char* column) {
        return DiffersFromStored(field, stored, column);
    };
    // The list must arrive with the name's entry in first place, as first() is not valid on an
    // empty list. Here just its changed mark is replaced.
    fields.first().changed = differs(txtName, "Name");
    const QString description = txtDescription->text();
    fields.append({QStringLiteral("Description"), QStringLiteral("Description"), description, description,
                   differs(txtDescription, "Description"), true});
    const auto person = [&](const char* column, const QString& label, qint64 id, const QLineEdit* field) {
        // The change is judged by id, so two persons with the same name still count as different,
        // while the log gets the readable name.
        fields.append({QString::fromLatin1(column), label, id, field->text(),
                       id != stored.IntegerValue(QString::fromLatin1(column))});
    };
    person("HeadStaffID", QStringLiteral("Department Head"), HeadID, txtHeadName);
    person("AsstHeadStaffID", QStringLiteral("Assistant Department Head"), AsstHeadID, txtAsstHeadName);
    // "03" for a stored 3 is logged as typed; the number it begins with is stored.
    const QString spacing = txtEventRosterSpacing->text();
    // The change is judged on the text, so "03" against a stored 3 counts as changed although the
    // same number is stored, and so does an emptied field against a stored 0.
    fields.append({QStringLiteral("EventRosterSpacing"), QStringLiteral("Event Roster Spacing"),
                   Util5::ValInteger(spacing), spacing,
                   spacing != QString::number(stored.IntegerValue(QStringLiteral("EventRosterSpacing")))});
    const auto flag = [&](const char* column, const QString& label, const QCheckBox* box) {
        // Both sides are compared as yes or no, so a ticked box equals any stored value other than
        // 0 and is not reported as a change.
        fields.append({QString::fromLatin1(column), label, qint64(Globals::CBoolByte(box->isChecked())),
                       Data::ChangeText::TrueFalse(box->isChecked()),
                       box->isChecked() != (stored.IntegerValue(QString::fromLatin1(column)) != 0)});
    };
    flag("PrintDeptRosters", QStringLiteral("Print Department Rosters"), chPrintDeptRosters);
    flag("ShowRecurring", QStringLiteral("Show Recurring"), chShowRecurring);
}

// ---- Deleting ----

QString frmDept::CutList(const QString& joined, int limit) {
    // Keeps a long list of names from swelling the message. With a limit of 50, a text of 60
    // characters becomes its first 50 plus three dots, and one of exactly 50 stays whole. The cut
    // may fall inside a name.
    return joined.size() > limit ? joined.left(limit) + QStringLiteral("...") : joined;
}

// True means both lookups succeeded and came back empty. A lookup without an answer returns false
// just as a used department does, so a failed read blocks the deletion instead of letting it
// through.
bool frmDept::NotInUse() {
    std::optional<QString> joined = People::DepartmentStore::ActivityNames(DeptID, Removing());
    if (!joined) return false;
    if (!joined->isEmpty()) {
        RefuseRemoval(QStringLiteral("This Department cannot be deleted because there Activities are in it: ") +
                      CutList(*joined, 50));
        return false;
    }
    // Reached when no activity is in the way, so a department with both activities and people
    // reports the activities first.
    joined = People::DepartmentStore::PersonNames(DeptID, Removing());
    if (!joined) return false;
    if (!joined->isEmpty()) {
        RefuseRemoval(QStringLiteral("This Department cannot be deleted because these people are in it: ") +
                      CutList(*joined, 75));
        return false;
    }
    return true;
}

void frmDept::cmdDelete_Action() {
    // Before any load, after a failed one and after a delete there is no department to delete.
    if (!RecordLoaded()) return;
    // The right to change and the use of the department are settled before the question, so the
    // user is not asked to confirm a deletion that would then be refused.
    if (!MayChange()) return;
    if (!NotInUse()) return;
    const QString named = txtName->text() + QStringLiteral(" (") + txtDescription->text() + QStringLiteral(")");
    // Button::First is the delete choice; any other result leaves the department as it is.
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really delete ") + named + QStringLiteral(" ?"),
                          QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    // Asked again inside the unit: another user may have put an activity or a person into it meanwhile.
    RemoveRecord(named + QStringLiteral(" Deleted"), [this] { return NotInUse(); });
}

void frmDept::DeleteEnded(bool removed) {
    Q_UNUSED(removed);
    // Nothing later can aim at a department that is gone.
    DeptID = 0;
}
