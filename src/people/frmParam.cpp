/*
 * Edits named sets of scheduling weights, with one window for the list of sets and the fields of
 * the chosen one. The table kWeights ties each database column to its field and number type, and
 * loading, clearing, enabling, connecting and saving all loop over it. RecordEditorFrame holds the
 * list, the buttons and the record cycle, and the overrides here supply the parts specific to
 * weights. StoredText gives both the text shown on loading and the text compared on saving, so an
 * untouched field counts as unchanged.
 */
#include "people/frmParam.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "people/ParamStore.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

void CentredField(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

}  // namespace

// Column name, field, and whether the column holds a fraction; just Skill and Interest do. The
// column names go into reads and writes as they stand, and the row order is the order in which
// RecordFields appends them. The size 12 must follow the number of rows: with a row too few, the
// last entry would have no field and the loops would still use it.
const std::array<frmParam::Weight, 12> frmParam::kWeights{{
    {"Available", &frmParam::txtAvailable, false},
    {"NoFree", &frmParam::txtNoFree, false},
    {"Bunk", &frmParam::txtBunk, false},
    {"Unit", &frmParam::txtUnit, false},
    {"AdjacentUnit", &frmParam::txtAdjUnit, false},
    {"EGroup", &frmParam::txtEGroup, false},
    {"BusySecondary", &frmParam::txtBusySecondary, false},
    {"Skill", &frmParam::txtSkill, true},
    {"Dept", &frmParam::txtDept, false},
    {"Veteran", &frmParam::txtVeteran, false},
    {"XCIT", &frmParam::txtXCIT, false},
    {"Interest", &frmParam::txtInterest, true},
}};

frmParam* frmParam::ShowWindow() {
    frmParam* w = Instance();
    w->Present();
    return w;
}

frmParam::Probe frmParam::TestProbe() {
    // Holds a reference to the member itself, so a test that writes through it changes the
    // window's current set.
    return Probe{ParamID};
}

frmParam::frmParam(QWidget* parent)
    : Form(parent, {.name = "frmParam",
                    .title = "Scheduling Parameters",
                    .size = {485, 417},
                    .slot = 16,
                    .layoutVersion = 1,
                    .minimum = {485, 417},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::ParamSet,
                         .listQuery = People::ParamStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = People::ParamStore::RecordQuery(),
                         .inUseQuery = "",
                         .inUseMessage = "",
                         .kindWord = "Scheduling Parameter",
                         .listColumn = ""},
                        ParamID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmParam;
    // The weight captions get no anchors, while their fields are tied to the top right.
    const AnchorLayout::Anchors none{};
    // The twelve weight rows stand 25 apart, from 60 to 60 + 11 * 25 = 335. Captions with a word
    // in angle brackets are only fillers until OpenExtra writes the camp's words.
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Parameter Set:", {20, 7, 151, 17}, LT},
        {&W::lstParam, Kind::ListBox, "lstParam", "", {20, 25, 157, 233}, LTRB, ListStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 54, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {264, 25, 201, 22}, TR},
        {&W::StaticText1, Kind::Label, "StaticText1", "Available:", {204, 60, 168, 20}, none},
        {&W::txtAvailable, Kind::Field, "txtAvailable", "", {384, 60, 81, 22}, TR, CentredField},
        {&W::StaticText3, Kind::Label, "StaticText3", "No Free:", {204, 85, 168, 20}, none},
        {&W::txtNoFree, Kind::Field, "txtNoFree", "", {384, 85, 81, 22}, TR, CentredField},
        {&W::lblBunk, Kind::Label, "lblBunk", "<bunk>", {204, 110, 168, 20}, none},
        {&W::txtBunk, Kind::Field, "txtBunk", "", {384, 110, 81, 22}, TR, CentredField},
        {&W::lblUnit, Kind::Label, "lblUnit", "<unit>:", {204, 135, 168, 20}, none},
        {&W::txtUnit, Kind::Field, "txtUnit", "", {384, 135, 81, 22}, TR, CentredField},
        {&W::lblAdjUnit, Kind::Label, "lblAdjUnit", "Adjacent <unit>:", {204, 160, 168, 20}, none},
        {&W::txtAdjUnit, Kind::Field, "txtAdjUnit", "", {384, 160, 81, 22}, TR, CentredField},
        {&W::StaticText7, Kind::Label, "StaticText7", "Event Group:", {204, 185, 168, 20}, none},
        {&W::txtEGroup, Kind::Field, "txtEGroup", "", {384, 185, 81, 22}, TR, CentredField},
        {&W::StaticText8, Kind::Label, "StaticText8", "Busy Secondary:", {204, 210, 168, 20}, none},
        {&W::txtBusySecondary, Kind::Field, "txtBusySecondary", "", {384, 210, 81, 22}, TR, CentredField},
        {&W::StaticText9, Kind::Label, "StaticText9", "Skill Multiplier:", {204, 235, 168, 20}, none},
        {&W::txtSkill, Kind::Field, "txtSkill", "", {384, 235, 81, 22}, TR, CentredField},
        {&W::StaticText10, Kind::Label, "StaticText10", "Department:", {204, 260, 168, 20}, none},
        {&W::txtDept, Kind::Field, "txtDept", "", {384, 260, 81, 22}, TR, CentredField},
        {&W::StaticText11, Kind::Label, "StaticText11", "Veteran:", {204, 285, 168, 20}, none},
        {&W::txtVeteran, Kind::Field, "txtVeteran", "", {384, 285, 81, 22}, TR, CentredField},
        {&W::lblFormerCIT, Kind::Label, "lblFormerCIT", "Former <cit>", {204, 310, 168, 20}, none},
        {&W::txtXCIT, Kind::Field, "txtXCIT", "", {384, 310, 81, 22}, TR, CentredField},
        {&W::StaticText13, Kind::Label, "StaticText13", "Interest:", {204, 335, 168, 20}, none},
        {&W::txtInterest, Kind::Field, "txtInterest", "", {384, 335, 81, 22}, TR, CentredField},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 375, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 375, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 375, 80, 22}, RB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 341, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 341, 65, 22}, LB},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 271, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 280, 145, 34}, LB, UpdateInfoStyle},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    // Must follow BuildControls, because the control pointers passed here are null until then.
    AttachFrame({lstParam, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // One handler serves all the weights, so a new row in kWeights needs no connection of its own.
    for (const Weight& weight : kWeights)
        connect(this->*weight.field, &QLineEdit::textChanged, this, &W::txtWeight_TextChange);
    Event_Open();
}

// The camp words are read when the window opens; an open window keeps the words it opened with.
void frmParam::OpenExtra() {
    // Captions take a colon here; ChangeLabel builds the same words without one, and reads them
    // afresh at each call.
    lblBunk->setText(Data::Days.BunkWord + QStringLiteral(":"));
    lblUnit->setText(Data::Days.UnitWord + QStringLiteral(":"));
    lblAdjUnit->setText(QStringLiteral("Adjacent ") + Data::Days.UnitWord + QStringLiteral(":"));
    lblFormerCIT->setText(QStringLiteral("Former ") + Data::Days.CITWord + QStringLiteral(":"));
}

// ---- The record fields ----

void frmParam::EnableRecordFields(bool enabled) {
    txtName->setEnabled(enabled);
    // The pointer to member in each row picks this window's own field.
    for (const Weight& weight : kWeights) (this->*weight.field)->setEnabled(enabled);
}

void frmParam::ClearRecordFields() {
    txtName->clear();
    for (const Weight& weight : kWeights) (this->*weight.field)->clear();
}

void frmParam::LoadFields(const Data::RowSet& rs) {
    txtName->setText(rs.StringValue(QStringLiteral("Name")));
    // The texts must come from StoredText, which RecordFields compares with later; another format
    // here would make untouched weights look changed.
    for (const Weight& weight : kWeights) (this->*weight.field)->setText(StoredText(rs, weight));
}

void frmParam::txtWeight_TextChange() {
    // QLineEdit sends textChanged for setText and clear as well as for typing, so filling the
    // fields from code can also lead here.
    Modified = true;
}

// ---- Values ----

// Seven significant digits are what a single-precision column holds, so a stored 1.1 reads back as "1.1".
QString frmParam::FloatText(double value) {
    // The 'g' format drops trailing zeros and turns to an exponent once the whole part needs more
    // than seven digits: 2.50 gives "2.5" and 12345678 gives "1.234568e+07".
    return QString::number(value, 'g', 7);
}

qint64 frmParam::WholeWeight(const QString& text) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double value = std::round(Util5::Val(text));
    // Out of the range of qint64 a cast is undefined; the server refuses what does not fit its column anyway.
    constexpr double limit = 9223372036854775807.0;
    // Needs its own test, since NaN compares false with both limits and would otherwise reach the
    // cast.
    if (std::isnan(value)) return 0;
    // As a double the limit is rounded up to 2^63, one more than qint64 can hold, so equality must
    // be caught here too.
    if (value >= limit) return std::numeric_limits<qint64>::max();
    // The negated limit is exactly -2^63, the smallest qint64, so equality loses nothing on this
    // side.
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return qint64(value);
}

QString frmParam::StoredText(const Data::RowSet& rs, const Weight& weight) {
    const QString column = QString::fromLatin1(weight.column);
    // Whole weights are read as integers and never pass through the seven-digit format, which
    // would shorten long ones.
    return weight.isFloat ? FloatText(rs.DoubleValue(column)) : QString::number(rs.IntegerValue(column));
}

QString frmParam::ChangeLabel(const QString& column) {
    // Maps a column to the label used for a logged change. Columns not listed are their own label,
    // so a new weight needs a line here only if its column name does not read well.
    if (column == QStringLiteral("Bunk")) return Data::Days.BunkWord;
    if (column == QStringLiteral("Unit")) return Data::Days.UnitWord;
    if (column == QStringLiteral("AdjacentUnit")) return QStringLiteral("Adjacent ") + Data::Days.UnitWord;
    if (column == QStringLiteral("EGroup")) return QStringLiteral("Event Group");
    if (column == QStringLiteral("BusySecondary")) return QStringLiteral("Busy Secondary");
    if (column == QStringLiteral("Dept")) return QStringLiteral("Department");
    if (column == QStringLiteral("Veteran")) return QStringLiteral("Camp Veteran");
    if (column == QStringLiteral("XCIT")) return QStringLiteral("Former ") + Data::Days.CITWord;
    return column;  // Available, NoFree, Skill, Interest
}

// ---- Saving ----

void frmParam::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    // Weight sets compare their texts without regard to letter case: a name changed only in case is stored but
    // neither logged nor relisted.
    Field& name = fields.first();
    // The list must arrive with the name as its first entry, whose changed mark is replaced here.
    // The reference has to be finished with before the loop, because append may move the list's
    // storage and leave it dangling.
    name.changed = txtName->text().compare(stored.StringValue(QStringLiteral("Name")), Qt::CaseInsensitive) != 0;
    for (const Weight& weight : kWeights) {
        const QString column = QString::fromLatin1(weight.column);
        const QString text = (this->*weight.field)->text();
        // Whole weights are rounded here, so what is stored does not hang on the server's own conversion.
        const QVariant value = weight.isFloat ? QVariant(Util5::Val(text)) : QVariant(WholeWeight(text));
        // Change is judged by text and not by number, so "3.0" against a stored "3" counts as
        // changed although both save as 3. Ignoring case matters for exponents: "1E+07" equals
        // "1e+07".
        fields.append({column, ChangeLabel(column), value, text,
                       text.compare(StoredText(stored, weight), Qt::CaseInsensitive) != 0});
    }
}
