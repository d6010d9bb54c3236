/*
 * Edits one period at a time by extending the shared record editing of RecordEditorFrame.
 * LoadRecord spreads a stored row over the controls, the change handlers set Modified, and
 * CompareRecord hands the stored row and the form to PeriodChanges::Compare and turns the answer
 * into the frame's field list. The index of the type button and the row of the medication time are
 * themselves the stored codes, so loading and comparing both depend on their order. Periods may
 * share a display order; CheckDups only warns of it, on opening and from SaveEnded.
 */
#include "calendar/frmPeriod.h"

#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "calendar/PeriodChanges.h"
#include "calendar/PeriodStore.h"
#include "events/Events.h"
#include "platform/ListBox.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "platform/FocusCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

// The button of type 0: switched on by code so that neither visible button shows on; never shown or enabled.
void Hidden(QRadioButton* button) {
    button->setVisible(false);
    button->setEnabled(false);
}

void Wrapped(QLabel* label) {
    label->setWordWrap(true);
}

}  // namespace

frmPeriod* frmPeriod::ShowWindow() {
    frmPeriod* w = Instance();
    w->Present();
    return w;
}

frmPeriod::Probe frmPeriod::TestProbe() {
    return Probe{PeriodID};
}

// The frame is handed this window while it is still being built. Bases are constructed in the
// order the class lists them, so Form has to stay first for the window part to exist by then.
frmPeriod::frmPeriod(QWidget* parent)
    : Form(parent, {.name = "frmPeriod",
                    .title = "Periods",
                    .size = {485, 429},
                    .slot = 17,
                    .layoutVersion = 1,
                    .minimum = {485, 429},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(
          this,
          WithTable(
              {.code = RecordCode::Period,
               .nameColumn = "Name",
               .inUseMessage = "This Period cannot be deleted because there are Events and/or Time Off Plans on it.",
               .kindWord = "Period"},
              Calendar::PeriodStore::Table()),
          PeriodID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmPeriod;
    // The indexes of radType are the stored PeriodType codes, 1 Activity and 2 Meal, and a row of
    // cbxMedTime is the stored MedicationTime. Reordering either would give existing records
    // another meaning.
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Period:", {20, 7, 151, 17}, LT},
        {&W::lstPeriod, Kind::ListBox, "lstPeriod", "", {20, 25, 157, 245}, LTRB, ListStyle},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 283, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 292, 145, 34}, LB, UpdateInfoStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 7, 100, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {204, 25, 261, 22}, TR},
        {&W::lblLevel,
         Kind::Label,
         "lblLevel",
         "Order:\n(Use a number to keep the periods in proper order.)",
         {204, 60, 201, 55},
         TR,
         Wrapped},
        {&W::txtDisplayOrder, Kind::Field, "txtDisplayOrder", "", {417, 60, 48, 22}, TR, Centred},
        {&W::radType, 1, Kind::Radio, "Activity", {309, 127, 82, 20}, TR},
        {&W::radType, 2, Kind::Radio, "Meal", {403, 127, 62, 20}, TR},
        {&W::radType, 0, Kind::Radio, "Unknown", {215, 127, 82, 20}, TR, Hidden},
        {&W::StaticText21, Kind::Label, "StaticText21", "Medication Time:", {204, 162, 125, 17}, TR},
        {&W::cbxMedTime, Kind::Popup, "cbxMedTime", PeriodChanges::MedTimeNames().join('\n'), {355, 159, 110, 22}, TR},
        {&W::lblLeader, Kind::Label, "lblLeader", "Header Line 1:", {204, 204, 100, 17}, TR},
        {&W::txtHeader1, Kind::Field, "txtHeader1", "", {309, 201, 156, 22}, TR},
        {&W::lblLeader1, Kind::Label, "lblLeader1", "Header Line 2:", {204, 233, 100, 17}, TR},
        {&W::txtHeader2, Kind::Field, "txtHeader2", "", {309, 231, 156, 22}, TR},
        {&W::lblLeader11, Kind::Label, "lblLeader11", "Header Line 3:", {204, 261, 100, 17}, TR},
        {&W::txtHeader3, Kind::Field, "txtHeader3", "", {309, 261, 156, 22}, TR},
        {&W::lblLeader111, Kind::Label, "lblLeader111", "Header Line 4:", {204, 291, 100, 17}, TR},
        {&W::txtHeader4, Kind::Field, "txtHeader4", "", {309, 291, 156, 22}, TR},
        {&W::lblLeader1111, Kind::Label, "lblLeader1111", "Header Line 5:", {204, 321, 100, 17}, TR},
        {&W::txtHeader5, Kind::Field, "txtHeader5", "", {309, 321, 156, 22}, TR},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 353, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 353, 65, 22}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 387, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 387, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 387, 80, 22}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::EscapeKey);
    // The header fields hold what their columns hold, so the server never cuts a typed header.
    for (int i = 0; i < 5; ++i)
        if (const BackupRestore::FieldInfo* f =
                Data::FindSchemaColumn(RecordCode::Period, QStringLiteral("Header%1").arg(i + 1)))
            if (f->FieldSize > 0) Headers()[i]->setMaxLength(int(f->FieldSize));

    // textChanged is sent for text set by code too, not only for typing, so filling or clearing
    // the form reaches these handlers unless signals are blocked.
    connect(txtDisplayOrder, &QLineEdit::textChanged, this, [this] { txtDisplayOrder_TextChange(); });
    for (QLineEdit* header : Headers())
        connect(header, &QLineEdit::textChanged, this, [this] { txtHeader_TextChange(); });
    radType.Connect(&QRadioButton::toggled, [this](int index) { radType_Action(index); });
    connect(cbxMedTime, &QComboBox::currentIndexChanged, this, [this] { cbxMedTime_Change(); });
    FocusCheck::Install(txtDisplayOrder, [this] { txtDisplayOrder_LostFocus(); });

    // The frame gets its controls after BuildControls has made them and before Event_Open.
    // CheckDups comes last, so merely opening the window can bring up its message.
    AttachFrame({lstPeriod, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
    CheckDups();
}

// Escape is Cancel. Bound through a method of this class: a member pointer to the frame's handler, called on this
// window, is flagged by the undefined-behaviour sanitizer.
void frmPeriod::EscapeKey() {
    cmdCancel_Action();
}

std::array<QLineEdit*, 5> frmPeriod::Headers() const {
    // Entry i belongs to column Header(i + 1): txtHeader1 is entry 0. Loading, comparing and the
    // length limits count on this order, and before BuildControls the entries are null.
    return {txtHeader1, txtHeader2, txtHeader3, txtHeader4, txtHeader5};
}

// ---- The form ----

void frmPeriod::EnableRecordFields(bool enabled) {
    RecordEditorFrame::EnableRecordFields(enabled);
    txtDisplayOrder->setEnabled(enabled);
    // Button 0 is left out, so it stays disabled as Hidden made it.
    radType(1)->setEnabled(enabled);
    radType(2)->setEnabled(enabled);
    cbxMedTime->setEnabled(enabled);
    for (QLineEdit* header : Headers()) header->setEnabled(enabled);
}

void frmPeriod::ClearRecordFields() {
    RecordEditorFrame::ClearRecordFields();
    txtDisplayOrder->clear();
    // -1 is no type, so all three buttons go off, the hidden one included.
    ShowType(-1);
    cbxMedTime->setCurrentIndex(-1);
    for (QLineEdit* header : Headers()) header->clear();
}

void frmPeriod::ShowType(qint64 type) {
    // Type 0 switches on the hidden button, which puts both visible ones off; type 7 or -1 leaves
    // all three off. CheckedType tells the two cases apart as 0 and -1. The range is tested on the
    // 64-bit value before the cast to int.
    if (type >= 0 && type <= 2) {
        radType(int(type))->setChecked(true);
        return;
    }
    // With auto-exclusion on, Qt keeps one button of the set on.
    for (int i = 0; i <= 2; ++i) {
        // Exclusion is lifted only around the change and put back at once, so that a later click
        // still switches the other buttons off.
        radType(i)->setAutoExclusive(false);
        radType(i)->setChecked(false);
        radType(i)->setAutoExclusive(true);
    }
}

int frmPeriod::CheckedType() const {
    for (int i = 0; i <= 2; ++i)
        if (radType(i)->isChecked()) return i;
    return -1;
}

void frmPeriod::LoadRecord(const Data::StoredRow& row) {
    RecordEditorFrame::LoadRecord(row);
    txtDisplayOrder->setText(QString::number(row.IntegerValue(QStringLiteral("DisplayOrder"))));
    ShowType(row.IntegerValue(QStringLiteral("PeriodType")));
    // A stored time without a row shows none chosen and is kept until the user chooses one.
    const qint64 medTime = row.IntegerValue(QStringLiteral("MedicationTime"));
    // Tested as a 64-bit value first: cast straight to int, 4294967296 would become row 0.
    cbxMedTime->setCurrentIndex(medTime >= 0 && medTime < cbxMedTime->count() ? int(medTime) : -1);
    for (int i = 0; i < 5; ++i) Headers()[i]->setText(row.StringValue(QStringLiteral("Header%1").arg(i + 1)));
}

void frmPeriod::txtDisplayOrder_TextChange() {
    Modified = true;
}

void frmPeriod::txtHeader_TextChange() {
    Modified = true;
}

// Going from Activity to Meal sends toggled twice, for 1 going off and 2 coming on, and the second
// sets Modified. ShowType(-1) only switches buttons off and so does not set Modified through here.
void frmPeriod::radType_Action(int index) {
    // Switching one button on switches another off: only the one switched on counts.
    if (radType(index) && radType(index)->isChecked()) Modified = true;
}

void frmPeriod::cbxMedTime_Change() {
    Modified = true;
}

void frmPeriod::txtDisplayOrder_LostFocus() {
    // A closed window, or a field that has the focus back already, has nothing left to check.
    if (!isVisible() || txtDisplayOrder->hasFocus()) return;
    // The focus goes back to the field when the text is refused, as 250 would be against the
    // bounds 0 and 99.
    if (!Data::ValidateInteger(txtDisplayOrder->text(), QStringLiteral("Period Order"), 0, 99))
        txtDisplayOrder->setFocus(Qt::OtherFocusReason);
}

// ---- Saving and deleting ----

void frmPeriod::CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) {
    PeriodChanges::Stored s;
    s.name = stored.StringValue(QStringLiteral("Name"));
    s.order = stored.IntegerValue(QStringLiteral("DisplayOrder"));
    s.type = stored.IntegerValue(QStringLiteral("PeriodType"));
    s.medTime = stored.IntegerValue(QStringLiteral("MedicationTime"));
    // The order stays text on the form's side, so reading it as a number is left to Compare; type
    // and medTime are -1 where nothing is chosen.
    PeriodChanges::Form f;
    f.name = txtName->text();
    f.order = txtDisplayOrder->text();
    f.type = CheckedType();
    f.medTime = cbxMedTime->currentIndex();
    for (int i = 0; i < 5; ++i) {
        s.headers[i] = stored.StringValue(QStringLiteral("Header%1").arg(i + 1));
        f.headers[i] = Headers()[i]->text();
    }
    // The name is compared here too, without regard to letter case, so the name's entry is replaced.
    fields.clear();
    // columns is named directly on the returned temporary, which keeps that temporary alive for
    // the whole loop; reached through a function call it might not be. Field is filled by
    // position, so the order of the six values matters.
    for (const PeriodChanges::Column& c : PeriodChanges::Compare(s, f).columns)
        fields.append({c.column, c.label, c.value, c.logged, c.changed, c.relist});
}

void frmPeriod::SaveEnded(bool) {
    // A save may have changed an order, so the check runs again, whatever the argument says.
    CheckDups();
}

void frmPeriod::DeleteEnded(bool removed) {
    if (removed) return;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot delete this record because it no longer exists"),
                      QString(), Util5::ButtonSet::OK);
}

void frmPeriod::CheckDups() {
    // Nothing is blocked or corrected here. Both tests below are needed: an optional holding false
    // counts as true by itself, and an empty one, where no answer came, must not be dereferenced.
    const std::optional<bool> shared = Calendar::PeriodStore::OrdersShared();
    if (shared && *shared)
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("Period Orders are not unique, more than one period has the same Order.  "
                                         "This can cause unpredictable results."),
                          QString(), Util5::ButtonSet::OK);
}
