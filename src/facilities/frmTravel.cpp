/*
 * Builds the travel rule window and gives RecordEditorFrame the steps that are particular to this
 * kind of record: enabling, clearing, loading and comparing its fields. Typed ID lists pass
 * through CleanList into their stored form, and Description then turns them into names or a
 * complaint for the read-only text area. The description is never loaded or compared as a field of
 * its own; it is worked out from the two lists. Modified is shared by the change handlers, which
 * set it, and CleanIDs, which undoes what its own rewriting sets.
 */
#include "facilities/frmTravel.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "facilities/TravelStore.h"
#include "options/Globals_Ini.h"
#include "platform/FocusCheck.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace {

void Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

// Read-only stops the user's typing only: setPlainText still works and still emits textChanged,
// which UpdateDesc relies on to mark an edit.
void DescriptionStyle(QPlainTextEdit* area) {
    area->setReadOnly(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The entries of a list in stored form; the empty text has none.
QStringList Entries(const QString& list) {
    // QString::split on an empty text gives one empty entry, so without this test an empty list
    // would count as one period or area.
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

}  // namespace

frmTravel* frmTravel::ShowWindow() {
    frmTravel* w = Instance();
    w->Present();
    return w;
}

// Base constructors run before member initialisers, so TravelID gets its 0 only after the frame is
// constructed; nothing in the bases' constructors may depend on its value.
frmTravel::frmTravel(QWidget* parent)
    : Form(parent, {.name = "frmTravel",
                    .title = "Travel Rules",
                    .size = {485, 351},
                    .slot = 15,
                    .layoutVersion = 1,
                    .minimum = {485, 351},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(
          this,
          WithTable(
              {.code = RecordCode::TravelRule, .nameColumn = "Name", .inUseMessage = "", .kindWord = "Travel Rule"},
              Facilities::TravelStore::Table()),
          TravelID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmTravel;
    // Only the text at construction, with <bunks> as a literal; OpenExtra replaces it with the
    // plural word from Data::Days.
    const QString info = "These moves will show as errors for <bunks> staff and campers.";
    BuildControls({
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 205, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 214, 145, 34}, LB, UpdateInfoStyle},
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Rule:", {20, 7, 151, 17}, LT},
        {&W::lstTravel, Kind::ListBox, "lstTravel", "", {20, 25, 157, 167}, LTRB, ListStyle},
        {&W::lblInfo, Kind::Label, "lblInfo", info, {204, 7, 261, 41}, AnchorLayout::Anchors{}, Centred},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 55, 100, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {204, 73, 261, 22}, TR},
        {&W::lblArea1, Kind::Label, "lblArea1", "Period IDs or * for any:", {204, 105, 138, 17}, TR},
        {&W::txtPeriodIDs, Kind::Field, "txtPeriodIDs", "", {204, 123, 112, 22}, TR},
        {&W::lblArea2, Kind::Label, "lblArea2", "Area IDs:", {353, 105, 84, 17}, TR},
        {&W::txtAreaIDs, Kind::Field, "txtAreaIDs", "", {353, 123, 112, 22}, TR},
        {&W::cmdUpdateDesc, Kind::Button, "cmdUpdateDesc", "Update Description", {264, 191, 140, 22}, LT},
        {&W::txtDescription, Kind::TextArea, "txtDescription", "", {204, 222, 261, 75}, TRB, DescriptionStyle},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 275, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 275, 65, 22}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 309, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 309, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 309, 80, 22}, RB},
        {&W::chEnabled, Kind::Check, "chEnabled", "Enabled (use this rule)", {204, 156, 261, 20}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    // The control pointers are null until BuildControls has run, so this and the connections must
    // follow it. The five buttons share one type: a swapped pair would still compile.
    AttachFrame({lstTravel, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // textChanged and toggled also fire for changes made by code, so filling or clearing the
    // fields sets Modified just as typing does.
    connect(txtPeriodIDs, &QLineEdit::textChanged, this, &W::txtPeriodIDs_TextChange);
    connect(txtAreaIDs, &QLineEdit::textChanged, this, &W::txtAreaIDs_TextChange);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &W::txtDescription_TextChange);
    connect(chEnabled, &QCheckBox::toggled, this, &W::chEnabled_Action);
    connect(cmdUpdateDesc, &QPushButton::clicked, this, &W::cmdUpdateDesc_Action);
    FocusCheck::Install(txtPeriodIDs, [this] { txtPeriodIDs_LostFocus(); });
    FocusCheck::Install(txtAreaIDs, [this] { txtAreaIDs_LostFocus(); });
    // Last, so that the controls, the frame and the handlers are in place when opening starts to
    // use them.
    Event_Open();
}

void frmTravel::OpenExtra() {
    lblInfo->setText(QStringLiteral("These moves will show as errors for ") + Data::Days.BunkWordPlural +
                     QStringLiteral(", Staff and Campers."));
}

// ---- The record fields ----

void frmTravel::EnableRecordFields(bool enabled) {
    // The element type is spelled out because the pointers have different classes. The description
    // is left out, since the user cannot edit it anyway.
    for (QWidget* field : std::initializer_list<QWidget*>{txtName, txtPeriodIDs, txtAreaIDs, chEnabled})
        field->setEnabled(enabled);
}

void frmTravel::ClearRecordFields() {
    txtName->clear();
    txtPeriodIDs->clear();
    txtAreaIDs->clear();
    chEnabled->setChecked(false);
    txtDescription->clear();
}

// Sets no description: LoadDone derives it, once both lists are in their fields.
void frmTravel::LoadRecord(const Data::StoredRow& row) {
    txtName->setText(row.StringValue(QStringLiteral("Name")));
    txtPeriodIDs->setText(row.StringValue(QStringLiteral("PeriodIDs")));
    txtAreaIDs->setText(row.StringValue(QStringLiteral("AreaIDs")));
    chEnabled->setChecked(row.BooleanValue(QStringLiteral("Enabled")));
}

void frmTravel::LoadDone() {
    UpdateDesc();
}

void frmTravel::txtPeriodIDs_TextChange() {
    Modified = true;
}

void frmTravel::txtAreaIDs_TextChange() {
    Modified = true;
}

void frmTravel::txtDescription_TextChange() {
    Modified = true;
}

void frmTravel::chEnabled_Action() {
    Modified = true;
}

// ---- The ID lists and the description ----

QString frmTravel::CleanList(const QString& text, bool periods) {
    // Only the exact text "*" is the wildcard, and only for periods; an area list gets no such
    // exemption.
    if (periods && text == QStringLiteral("*")) return text;
    QStringList kept;
    // Empty pieces and zeros drop out, so "3,,0,5" becomes "3,5". If nothing is left the result is
    // the empty text.
    for (const QString& piece : text.split(QLatin1Char(',')))
        if (periods ? Util5::Val(piece) != 0 : Util5::ValInteger(piece) != 0) kept << piece;
    return kept.join(QLatin1Char(','));
}

void frmTravel::CleanIDs() {
    // setText fires the change handlers when cleaning alters a list, which would turn mere tidying
    // into an edit. The flag is only ever put back to false, so a real edit made before is kept.
    const bool wasModified = Modified;
    txtPeriodIDs->setText(CleanList(txtPeriodIDs->text(), true));
    txtAreaIDs->setText(CleanList(txtAreaIDs->text(), false));
    if (!wasModified) Modified = false;
}

// Expects lists already cleaned. A complaint about the lists is a valid description and returns
// true; on false, description is left untouched.
bool frmTravel::Description(const QString& periodIDs, const QString& areaIDs, QString& description) {
    const bool anyPeriod = periodIDs == QStringLiteral("*");
    const QStringList periods = Entries(periodIDs);
    const QStringList areas = Entries(areaIDs);
    // Tested before the counts are compared: periods "1" with areas "4,5" reads as missing, while
    // "1,2,3" with "4,5" reads as a mismatch. "*" splits into a single entry, so it is exempted
    // from both tests; with it, two or more areas are enough.
    if ((!anyPeriod && periods.size() < 2) || areas.size() < 2) {
        description = QStringLiteral("Missing periods and/or areas");
        return true;
    }
    if (!anyPeriod && periods.size() != areas.size()) {
        description = QStringLiteral("Number of periods and areas don't match");
        return true;
    }
    QString periodLine = QStringLiteral("Any Periods");
    if (!anyPeriod) {
        QString names;
        if (!Facilities::TravelStore::LookUpNames(periods, true, names)) return false;
        periodLine = names.isEmpty() ? QStringLiteral("(Invalid Periods)") : QStringLiteral("Periods: ") + names;
    }
    QString names;
    if (!Facilities::TravelStore::LookUpNames(areas, false, names)) return false;
    const QString areaLine = names.isEmpty() ? QStringLiteral("(Invalid Areas)") : QStringLiteral("Areas: ") + names;
    description = Util5::E8(periodLine + QLatin1Char('\n') + areaLine);
    return true;
}

void frmTravel::UpdateDesc() {
    CleanIDs();
    QString description;
    // After a failed lookup the previous description stays on the form, though the lists have
    // already been cleaned.
    if (!Description(txtPeriodIDs->text(), txtAreaIDs->text(), description)) return;
    // Only a description that really changes counts as an edit.
    if (txtDescription->toPlainText() != description) txtDescription->setPlainText(description);
}

void frmTravel::txtPeriodIDs_LostFocus() {
    UpdateDesc();
}

void frmTravel::txtAreaIDs_LostFocus() {
    UpdateDesc();
}

void frmTravel::cmdUpdateDesc_Action() {
    UpdateDesc();
}

// ---- Saving ----

void frmTravel::PrepareSave() {
    // Enter can trigger the default button while a list field still has the focus, so the cleaning
    // on lost focus cannot be counted on here. The names are not needed for saving, hence no
    // UpdateDesc and no lookup.
    CleanIDs();
}

// Each entry ends with whether the field differs from the stored row. The name is not among them;
// its column is given to the frame in the constructor.
void frmTravel::CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) {
    const QString periods = txtPeriodIDs->text();
    const QString areas = txtAreaIDs->text();
    const bool enabled = chEnabled->isChecked();
    fields.append({QStringLiteral("PeriodIDs"), QStringLiteral("PeriodIDs"), periods, periods,
                   !SameText(periods, stored.StringValue(QStringLiteral("PeriodIDs")))});
    fields.append({QStringLiteral("AreaIDs"), QStringLiteral("AreaIDs"), areas, areas,
                   !SameText(areas, stored.StringValue(QStringLiteral("AreaIDs")))});
    // The mask reduces the stored number to one byte, so a -1 compares as 255 and the same byte
    // read as signed does not look like a change.
    const qint64 storedByte = stored.IntegerValue(QStringLiteral("Enabled")) & 0xFF;
    fields.append({QStringLiteral("Enabled"), QStringLiteral("Enabled"), qint64(Globals::CBoolByte(enabled)),
                   Globals::YesNo(enabled), qint64(Globals::CBoolByte(enabled)) != storedByte});
}

frmTravel::Probe frmTravel::TestProbe() {
    return Probe{TravelID};
}
