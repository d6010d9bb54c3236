/*
 * Lets an administrator edit stored custom rules and runs the selected one into a result list.
 * RecordEditorFrame supplies the shared editing steps. The overrides here extend them to the
 * enabled mark, the record type, the description and the SQL statement, which the frame does not
 * handle itself. A stored row goes into the controls through LoadFields, and RecordFields later
 * compares the controls with a stored row to mark what changed. Edits only raise the shared
 * Modified flag. Running takes its key from the list selection, so it is independent of the values
 * being edited.
 */
#include "events/frmRule.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/RuleStore.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "reports/Reporting.h"
#include "schema/BackupRestore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// One column: the name; the rule's key is the row's tag.
void RuleListStyle(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Compared as the office reads them: a change of letter case alone is not named.
bool SameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

frmRule* frmRule::ShowWindow() {
    frmRule* w = Instance();
    w->Present();
    return w;
}

QString frmRule::StatementItem(const QString& statement) {
    // A statement of exactly 50 characters is shown whole; one of 51 becomes its first 50 plus
    // three dots, 53 in all.
    if (statement.size() <= kLoggedStatement) return statement;
    return statement.left(kLoggedStatement) + QStringLiteral("...");
}

frmRule::frmRule(QWidget* parent)
    : Form(parent, {.name = "frmRule",
                    .title = "Custom Rules",
                    .size = {550, 300},
                    .slot = 60,
                    .layoutVersion = 1,
                    .minimum = {500, 300},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::Rule,
                         .listQuery = Events::RuleStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = Events::RuleStore::RecordQuery(),
                         .inUseQuery = {},
                         .inUseMessage = {},
                         .kindWord = "Custom Rule",
                         .listColumn = {},
                         .adminOnly = true,
                         .keyAsRowTag = true,
                         .addSettlesFirst = true,
                         .addFocusesName = true,
                         .keepOnFailedRead = true},
                        RuleID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmRule;
    // The control members are null until this call creates the widgets and stores them through the
    // member pointers, so everything below that touches a control has to come after it.
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select:", {20, 7, 157, 17}, LT},
        {&W::lstRules, Kind::ListBox, "lstRules", "", {20, 25, 157, 135}, LTB, RuleListStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 7, 100, 17}, LT},
        {&W::txtName, Kind::Field, "txtName", "", {204, 25, 200, 22}, LT},
        {&W::chEnabled, Kind::Check, "chEnabled", "Enabled", {420, 26, 110, 20}, LT},
        {&W::Label3, Kind::Label, "Label3", "Type:", {204, 50, 100, 17}, LT},
        {&W::cbxRecType, Kind::Popup, "cbxRecType", "", {204, 67, 200, 20}, LT},
        {&W::Label2, Kind::Label, "Label2", "Description:", {204, 91, 100, 17}, LT},
        {&W::txtDesc, Kind::Field, "txtDesc", "", {204, 108, 326, 22}, LTR},
        {&W::Label1, Kind::Label, "Label1", "SQL Statement:", {204, 134, 326, 17}, LTR},
        {&W::txtSQL, Kind::TextArea, "txtSQL", "", {204, 151, 326, 111}, LTRB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {20, 270, 80, 22}, LB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {110, 270, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {200, 270, 80, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 234, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 234, 65, 22}, LB},
        {&W::cmdRunRule, Kind::Button, "cmdRunRule", "Run Rule", {450, 270, 80, 22}, RB, StartDisabled},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 172, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 181, 145, 34}, LB, UpdateInfoStyle},
    });
    txtSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The column's own length, so the server never cuts a typed description; the statement's is held at saving.
    if (const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(RecordCode::Rule, QStringLiteral("Description")))
        if (f->FieldSize > 0) txtDesc->setMaxLength(int(f->FieldSize));
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    AttachFrame({lstRules, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // Only the controls that AttachFrame is not given are connected here. Their change signals
    // fire for values set by code too, so filling the fields also runs these handlers and sets
    // Modified; a state that counts as unmodified can be set only after the filling.
    connect(chEnabled, &QCheckBox::toggled, this, &W::chEnabled_Action);
    connect(cbxRecType, &QComboBox::currentIndexChanged, this, &W::cbxRecType_Change);
    connect(txtDesc, &QLineEdit::textChanged, this, &W::txtDesc_TextChange);
    connect(txtSQL, &QPlainTextEdit::textChanged, this, &W::txtSQL_TextChange);
    connect(cmdRunRule, &QPushButton::clicked, this, &W::cmdRunRule_Action);
    // Comes last, when the controls exist and their signals are connected. The base constructors
    // have finished by now, so virtual calls made from here reach this class's overrides.
    Event_Open();
}

// ---- Opening ----

void frmRule::OpenExtra() {
    // The bunk word as the camp calls a bunk when the window opens.
    const struct {
        // What the popup shows, beside the code kept as the entry's data. Loading and saving go by
        // the code, so entries can be reordered or reworded without touching stored rules.
        QString text;
        qint64 code;
    } types[] = {
        {QStringLiteral("(None)"), 0},
        {Data::Days.BunkWord, RecordCode::Bunk},
        {QStringLiteral("Staff"), RecordCode::Person},
        {QStringLiteral("Camper"), RecordCode::Camper},
        {QStringLiteral("Activity"), RecordCode::Activity},
        // The statement's ID is a location's: its rows open as locations.
        {QStringLiteral("Activity/Location"), RecordCode::Location},
        {QStringLiteral("Event"), RecordCode::Event},
    };
    // Adding the first entry to an empty popup selects it, and that would reach cbxRecType_Change
    // and set Modified although nobody chose anything.
    const QSignalBlocker quiet(cbxRecType);
    cbxRecType->clear();
    for (const auto& t : types) cbxRecType->addItem(t.text, t.code);
    // Undoes that automatic selection. Showing no entry is not the same as "(None)": the first
    // makes ChosenType keep the stored type, the second is a real choice of 0.
    cbxRecType->setCurrentIndex(-1);
}

// ---- The form ----

void frmRule::EnableRecordFields(bool enabled) {
    RecordEditorFrame::EnableRecordFields(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{chEnabled, cbxRecType, txtDesc, txtSQL}) w->setEnabled(enabled);
    // Run Rule stays once a rule was loaded: it runs the selected row, and does nothing without one.
    if (enabled) cmdRunRule->setEnabled(true);
}

void frmRule::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    chEnabled->setChecked(false);
    // Covers the popup alone; clearing the check box and the text fields still reports through
    // their handlers when it alters them.
    const QSignalBlocker quiet(cbxRecType);
    cbxRecType->setCurrentIndex(-1);
    txtDesc->clear();
    txtSQL->clear();
}

void frmRule::LoadFields(const Data::RowSet& rs) {
    RecordEditorFrame::LoadFields(rs);
    const Events::RuleRecord rule = Events::RuleStore::FromRow(rs);
    chEnabled->setChecked(rule.Enabled);
    // A type no entry carries leaves the popup showing what it showed.
    const int row = cbxRecType->findData(rule.RuleRecordType);
    if (row >= 0) cbxRecType->setCurrentIndex(row);
    txtDesc->setText(rule.Description);
    txtSQL->setPlainText(rule.SQL_Statement);
}

qint64 frmRule::ChosenType(qint64 stored) const {
    // With no entry showing, the stored type comes back, RecordFields finds it equal and the field
    // stays unchanged. With "(None)" showing, the result is 0, which counts as a change unless 0
    // was stored.
    return cbxRecType->currentIndex() < 0 ? stored : cbxRecType->currentData().toLongLong();
}

void frmRule::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    const Events::RuleRecord was = Events::RuleStore::FromRow(stored);
    // The list must arrive with the name's entry already first. This reference is used before the
    // appends below, since an append may move the list's elements and leave it dangling.
    Field& name = fields.first();
    name.changed = !SameIgnoringCase(txtName->text(), was.Name);

    const bool enabled = chEnabled->isChecked();
    fields.append({QStringLiteral("Enabled"), QStringLiteral("Enabled"), enabled ? 1 : 0,
                   Data::ChangeText::TrueFalse(enabled), enabled != was.Enabled});

    // The stored type serves both as the fallback and as the value compared. The change text gets
    // the record's name instead of the bare code.
    const qint64 type = ChosenType(was.RuleRecordType);
    fields.append({QStringLiteral("RuleRecordType"), QStringLiteral("Rule type"), type, Data::GetRecordName(type),
                   type != was.RuleRecordType});

    const QString desc = txtDesc->text();
    fields.append({QStringLiteral("Description"), QStringLiteral("Description"), desc, desc,
                   !SameIgnoringCase(desc, was.Description)});

    // The full text is the value; only the change text is shortened. A statement of 120 characters
    // keeps all 120 in the value and is shown as 50 plus dots.
    const QString sql = txtSQL->toPlainText();
    fields.append({QStringLiteral("SQL_Statement"), QStringLiteral("SQL"), sql, StatementItem(sql),
                   !SameIgnoringCase(sql, was.SQL_Statement)});
}

// ---- Change tracking ----

void frmRule::txtDesc_TextChange() {
    // Raised by any edit, even one typed back to the old text. Whether a field really differs is
    // decided in RecordFields by comparison.
    Modified = true;
}

void frmRule::txtSQL_TextChange() {
    Modified = true;
}

void frmRule::cbxRecType_Change() {
    Modified = true;
}

void frmRule::chEnabled_Action() {
    Modified = true;
}

// ---- Run Rule ----

void frmRule::cmdRunRule_Action() {
    const int row = lstRules->ListIndex();
    if (row < 0) return;
    // The rule as stored, by its key: what the form holds is neither saved nor run.
    const Params params = MakeParams(&Reporting::CustomRules);
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    // Rows carry the rule's key as their tag, so the selected row decides what runs, not the
    // form's RuleID.
    params->SetValue(QStringLiteral("RuleID"), lstRules->RowTag(row).toLongLong());
    // Holds Data::Session.PrintTo at the result list for the run and puts it back however the run ends.
    vlp::RunGuard guard(vlp::Destination::ResultList);
    frmErrors* list = nullptr;
    // The list has to be opened before the run, which is handed the same pointer, still null up to
    // here.
    vlp::OpenItemList(list, QStringLiteral("Custom Rules"), params, true);
    Surface g;
    Reporting::CustomRules(g, *params, list);
    // Closes while the guard still holds the result list as destination; the guard lets go only
    // when the method returns.
    vlp::CloseOutput();
}

frmRule::Probe frmRule::TestProbe() {
    return Probe{RuleID};
}
