/*
 * Shows one person's medications as a list with an edit form below it, and adds, changes and
 * deletes them through the medication store. Choosing a person sets PID, SetFormCaption fetches
 * the matching MEK, and UpdateList reads the records with it, so these steps must run in that
 * order. Selecting a row leads through lstMedications_Change to UpdateForm, which loads the record
 * and remembers it for SaveRecord. Modified tells whether the user has edits to lose: loading_
 * keeps the program's own writes to the fields from setting it, and Freeze keeps a refill from
 * asking about it. The medical privilege is tested again in the actions, because the session can
 * change while the window is open.
 */
#include "medical/frmMedication.h"

#include "platform/FocusCheck.h"
#include "util/SaveQuestion.h"

#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "importexport/ImportMedications.h"
#include "medical/MedicationStore.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/SpellArea.h"
#include "platform/Ui.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Asked both when the user leaves a record and when the program is about to end.
const QString kSaveMedication = QStringLiteral("Do you want to save the updated medication?");

constexpr ControlKind<Controls::RoundRect> kRoundRect{[](QWidget* parent, const QString&) -> Controls::RoundRect* {
    return new Controls::RoundRect(QString(), 16, 1, parent);
}};

// The bottom rule is drawn flat, not sunken.
void PlainLine(QFrame* line) {
    Controls::SeparatorLine(line);
    line->setFrameShadow(QFrame::Plain);
}

void Centred(QLineEdit* e) {
    e->setAlignment(Qt::AlignCenter);
}
void RightLabel(QLabel* l) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A box that holds a medication text: shown without the debug window's echo of every box.
qint64 PrivateBox(qint64 icon, const QString& message, const Util5::ButtonSet& buttons) {
    // The request is built by hand and goes straight to the current Ui. The result is compared
    // with the same Util5::Button values as any other message box.
    Ui::MessageBoxRequest request;
    request.icon = icon;
    request.message = message;
    request.caption1 = QLatin1String(buttons.caption1);
    request.caption2 = QLatin1String(buttons.caption2);
    request.caption3 = QLatin1String(buttons.caption3);
    request.defaultButton = buttons.defaultButton;
    return Ui::Current().ShowMessageBox(request);
}

// Characters as the user counts them: an accented letter or an emoji is one.
qint64 Characters(const QString& text) {
    // Counts code points, not UTF-16 units: an emoji outside the basic plane has a QString size of
    // 2 but counts as 1 here.
    return text.toUcs4().size();
}

}  // namespace

frmMedication::frmMedication(QWidget* parent)
    : Form(parent, {.name = "frmMedication",
                    .title = "Medications",
                    .size = {698, 535},
                    .slot = 46,
                    .layoutVersion = 1,
                    .minimum = {698, 475},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmMedication;
    const auto bevel = [](const QPixmap& picture) { return [picture](BevelButton* b) { b->SetPicture(picture); }; };
    BuildControls({
        {&W::lstMedications,
         Kind::ListBox,
         "lstMedications",
         "",
         {20, 14, 658, 196},
         LTRB,
         [](ListBox* l) {
             // The columns are record id, name, dose, start date, end date and a star for notes.
             // The id column has width 0: the user does not see it, but the code finds the record
             // of a row through Cell(row, 0).
             l->setColumnCount(6);
             l->setHeaderHidden(true);
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             // The dose reads as the office types it ("2 tablets with food").
             l->SetColumnWidths(QStringLiteral("0,*,22%,80,80,20"));
         }},
        {&W::StaticText8, Kind::Label, "StaticText8", "Start Date:", {20, 220, 76, 20}, LB},
        {&W::txtStartDate, Kind::Field, "txtStartDate", "", {132, 219, 100, 22}, LB, Centred},
        {&W::StaticText81, Kind::Label, "StaticText81", "End Date:", {457, 221, 76, 20}, RB, RightLabel},
        {&W::txtEndDate, Kind::Field, "txtEndDate", "", {545, 220, 100, 22}, RB, Centred},
        {&W::cmdLastDay,
         Kind::Bevel,
         "cmdLastDay",
         "Set to last day of session",
         {649, 220, 29, 22},
         RB,
         bevel(Images::golast())},
        {&W::Label1, Kind::Label, "Label1", "Medication:", {20, 250, 76, 20}, LB},
        {&W::txtMedication, Kind::Field, "txtMedication", "", {100, 250, 370, 22}, LRB},
        {&W::Label2, Kind::Label, "Label2", "Dose:", {480, 251, 40, 20}, RB, RightLabel},
        {&W::txtDose, Kind::Field, "txtDose", "", {528, 250, 150, 22}, RB},
        {&W::chBreakfast, Kind::Check, "chBreakfast", "Breakfast", {20, 284, 98, 20}, LRB},
        {&W::chLunch, Kind::Check, "chLunch", "Lunch", {141, 284, 76, 20}, LRB},
        {&W::chDinner, Kind::Check, "chDinner", "Dinner", {262, 284, 76, 20}, LRB},
        {&W::chBedtime, Kind::Check, "chBedtime", "Bed Time", {383, 284, 92, 20}, LRB},
        {&W::chPRN, Kind::Check, "chPRN", "PRN:", {20, 317, 56, 20}, LB},
        {&W::txtPRNInfo, Kind::Field, "txtPRNInfo", "", {100, 317, 91, 22}, LB},
        {&W::Label3, Kind::Label, "Label3", "Notes:", {20, 349, 44, 20}, LB},
        {&W::txtNotes,
         Kind::Custom<SpellArea>,
         "txtNotes",
         "",
         {100, 349, 578, 53},
         LRB,
         [](QPlainTextEdit* t) { t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }},
        {&W::cmdSave, Kind::Button, "cmdSave", "Save", {20, 422, 85, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {120, 422, 80, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {215, 422, 80, 22}, LB},
        {&W::RectUpdate, kRoundRect, "RectUpdate", "", {321, 414, 157, 51}, LB},
        {&W::UpdateInfo,
         Kind::Label,
         "UpdateInfo",
         "",
         {327, 423, 145, 34},
         LB,
         [](QLabel* l) {
             l->setAlignment(Qt::AlignCenter);
             l->setWordWrap(true);
         }},
        {&W::rectBottom, Kind::Custom<QFrame>, "rectBottom", "", {20, 477, 655, 1}, LB, PlainLine},
        {&W::cmdSelect, Kind::Button, "cmdSelect", "Select Person", {20, 493, 109, 22}, LB},
        {&W::cmdViewStaff, Kind::Button, "cmdViewStaff", "View or Update Person", {170, 493, 175, 22}, LB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {598, 493, 80, 22}, RB},
        {&W::cmdFirstDay,
         Kind::Bevel,
         "cmdFirstDay",
         "Set to first day of session",
         {100, 220, 29, 22},
         LB,
         bevel(Images::gofirst())},
    });
    // The order matters: the box is raised first and the label after it, otherwise the box would
    // cover the text.
    RectUpdate->raise();
    UpdateInfo->raise();
    SetDefaultButton(cmdSave);
    // Escape takes the same way out as the Close button, so edits are asked about there too.
    SetEscapeHandler(&W::cmdClose_Action);

    connect(lstMedications, &ListBox::Change, this, &W::lstMedications_Change);
    // textChanged and toggled also fire when the program itself fills a field. That is why every
    // load and every clearing has to run with loading_ set.
    for (QLineEdit* e : {txtMedication, txtDose, txtPRNInfo, txtStartDate, txtEndDate})
        connect(e, &QLineEdit::textChanged, this, &W::Edited);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &W::Edited);
    for (QCheckBox* c : {chBreakfast, chLunch, chDinner, chBedtime, chPRN})
        connect(c, &QCheckBox::toggled, this, &W::Edited);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &W::cmdAdd_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &W::cmdDelete_Action);
    connect(cmdFirstDay, &BevelButton::Action, this, &W::cmdFirstDay_Action);
    connect(cmdLastDay, &BevelButton::Action, this, &W::cmdLastDay_Action);
    connect(cmdSelect, &QPushButton::clicked, this, &W::cmdSelect_Action);
    connect(cmdViewStaff, &QPushButton::clicked, this, &W::cmdViewStaff_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    // Comes after the connections, and the clearing still does not count as an edit because
    // EnableForm sets loading_. Adding and viewing depend on a person rather than a record, so
    // EnableForm leaves those two buttons out and they are turned off separately.
    EnableForm(false);
    cmdAdd->setEnabled(false);
    cmdViewStaff->setEnabled(false);
    Event_Open();
}

frmMedication::~frmMedication() {
    EndEdits(this);
    // The listener captures this window. Left registered, it would be called on a destroyed object
    // at the next logout.
    Globals::RemoveLogoutListener(logoutKey_);
}

frmMedication::Probe frmMedication::TestProbe() {
    return Probe{PID, MedID, Seq, MEK, Modified, Freeze};
}

void frmMedication::Event_Open() {
    Util5::AdjustControls(this);
    if (!Data::Session.PrivMedical) {
        // Closed once the opener has shown it: a window closing inside its constructor stays behind.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The decoded texts on screen go with the user who may read them; unsaved edits go too.
    logoutKey_ = Globals::AddLogoutListener([this] {
        Modified = false;
        close();
    });
    if (PID != 0) SetFormCaption();
    Modified = false;
}

void frmMedication::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
    // Without the key, SaveRecord refuses and HasUnsavedEdits answers no, so a closed window can
    // neither store anything nor hold up the end of the program.
    MEK.clear();
}

void frmMedication::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Event_Resizing();
}

void frmMedication::Event_Resizing() {
    // A resize can arrive before the controls are built, hence the test. The line is anchored
    // without stretching, so its width is set here with 20 pixels free on either side: at 698 by
    // 535 it starts at y 475 and is 658 wide.
    if (rectBottom) rectBottom->setGeometry(20, height() - 60, width() - 40, 1);
}

// The limits come from the medication import, so a typed record and an imported one are held to
// the same lengths.
qint64 frmMedication::NameLimit() {
    return MedicationsImport::TextLimit(QStringLiteral("Medication"));
}
qint64 frmMedication::DoseLimit() {
    // PRNInfo has the width of Dose.
    return MedicationsImport::TextLimit(QStringLiteral("Dose"));
}
qint64 frmMedication::NotesLimit() {
    return MedicationsImport::TextLimit(QStringLiteral("Notes"));
}

// ---- The list and the form ----

void frmMedication::SetFormCaption() {
    // Has to be called after every change of PID: title, key and the two person buttons all follow
    // from it. With no person the key is emptied, which makes SaveRecord refuse.
    if (PID != 0) {
        setWindowTitle(QStringLiteral("Medications for ") + People::GetPersonName(PID, true, false));
        MEK = People::GetMEK(PID);
    } else {
        setWindowTitle(QStringLiteral("Medications"));
        MEK.clear();
    }
    cmdViewStaff->setEnabled(PID != 0);
    cmdAdd->setEnabled(PID != 0);
}

// Refills the list and ends with the record selectID loaded, or with an empty form when it is not
// listed. Signals are blocked around each change of rows and lstMedications_Change is called by
// hand instead, so it runs at known moments. Freeze stops it from offering to save in the middle
// of a refill, so callers must have settled the user's edits beforehand.
void frmMedication::UpdateList(qint64 selectID) {
    if (PID == 0 || !Data::Session.PrivMedical) {
        // No rows of a former person stay behind: nothing may be loaded or saved under an empty key.
        Freeze = true;
        {
            const QSignalBlocker quiet(lstMedications);
            lstMedications->DeleteAllRows();
        }
        lstMedications_Change();
        Modified = false;
        Freeze = false;
        return;
    }
    Freeze = true;
    {
        const QSignalBlocker quiet(lstMedications);
        lstMedications->DeleteAllRows();
    }
    // With the rows gone no index is selected, so this call sets MedID to 0 and blanks the form
    // before anything new is read.
    lstMedications_Change();
    QList<Medical::MedicationRecord> records;
    // After a failed read the list stays empty and the form disabled, which leaves nothing to edit
    // under the wrong record.
    if (!Medical::MedicationStore::List(PID, MEK, records)) {
        Freeze = false;
        return;
    }
    int remembered = -1;
    {
        const QSignalBlocker quiet(lstMedications);
        // The placeholder row has id 0, the value this window uses for "no medication": SaveRecord
        // refuses it and cmdDelete_Action asks for a selection.
        if (records.isEmpty())
            lstMedications->AddRow(
                {QStringLiteral("0"), QStringLiteral("No Medications"), QString(), QString(), QString(), QString()});
        for (const Medical::MedicationRecord& r : records) {
            // The star in the last column tells that notes exist without showing their text in the
            // list.
            const int row = lstMedications->AddRow({QString::number(r.id), r.medication, r.dose,
                                                    Util5::ShortDate(r.startDate), Util5::ShortDate(r.endDate),
                                                    r.notes.isEmpty() ? QString() : QStringLiteral("*")});
            if (r.id == selectID) remembered = row;
        }
    }
    Modified = false;
    if (remembered >= 0) {
        {
            const QSignalBlocker quiet(lstMedications);
            lstMedications->SetListIndex(remembered);
        }
        // Loads the reselected record while Freeze is still up, so no save question appears.
        lstMedications_Change();
    } else {
        MedID = 0;
    }
    Freeze = false;
}

// Runs after the selection has moved, while MedID and the fields still belong to the record being
// left. Unsaved edits are settled first: Save stores them and then moves on, a failed save goes
// back to the edited row, and Don't Save falls through to UpdateForm, which overwrites them with
// the chosen record.
void frmMedication::lstMedications_Change() {
    // The row the user chose: the save's refill selects the saved record again.
    const int chosenRow = lstMedications->ListIndex();
    const qint64 chosen = chosenRow < 0 ? 0 : lstMedications->Cell(chosenRow, 0).toLongLong();
    if (Modified && !Freeze &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                          QStringLiteral("Save"), QStringLiteral("Don't Save")) == Util5::Button::First) {
        if (SaveRecord()) {
            // Stored: the one chosen is loaded, as after Don't Save.
            if (chosen == 0 || chosen == MedID) return;
            // The save rebuilt the rows and selected the saved record, so the chosen one is found
            // again by id. Going from record 12 to 15, the refill selects 12, then this loop
            // selects 15, and the change that follows finds Modified false and loads it.
            for (int row = 0; row < lstMedications->RowCount(); ++row)
                if (lstMedications->Cell(row, 0).toLongLong() == chosen) lstMedications->SetListIndex(row);
            return;
        }
        // Not stored: the edited record and its edits stay on show, its row chosen again.
        const QSignalBlocker quiet(lstMedications);
        // MedID was not changed by the refused save, so it still leads back to the row of the
        // edited record.
        int edited = -1;
        for (int row = 0; row < lstMedications->RowCount() && edited < 0; ++row)
            if (lstMedications->Cell(row, 0).toLongLong() == MedID) edited = row;
        lstMedications->SetListIndex(edited);
        return;
    }
    if (lstMedications->ListIndex() < 0) {
        MedID = 0;
        EnableForm(false);
        return;
    }
    UpdateForm();
}

// Switches the fields and the Save and Delete buttons together. Disabling also empties the form,
// so no text of a former record stays readable in greyed fields.
void frmMedication::EnableForm(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartDate, txtEndDate, cmdFirstDay, cmdLastDay, txtMedication,
                                                      txtDose, chBreakfast, chLunch, chDinner, chBedtime, chPRN,
                                                      txtPRNInfo, txtNotes, cmdSave, cmdDelete})
        w->setEnabled(enabled);
    // Enabling returns before loading_ is touched. UpdateForm calls this with loading_ already set
    // and fills the fields afterwards; if the flag were reset here, that filling would count as
    // the user's edit.
    if (enabled) return;
    loading_ = true;
    for (QLineEdit* e : {txtStartDate, txtEndDate, txtMedication, txtDose}) e->clear();
    for (QCheckBox* c : {chBreakfast, chLunch, chDinner, chBedtime, chPRN}) c->setChecked(false);
    txtPRNInfo->clear();
    txtNotes->clear();
    UpdateInfo->clear();
    loading_ = false;
}

// Takes the record id from the hidden first column and loads that record afresh from the store,
// using the person's key. The texts in the list row are not used, as they lack the notes, the
// times and Seq.
void frmMedication::UpdateForm() {
    if (!Data::Session.PrivMedical) return;
    const int row = lstMedications->ListIndex();
    MedID = row < 0 ? 0 : lstMedications->Cell(row, 0).toLongLong();
    std::optional<Medical::MedicationRecord> record;
    if (!Medical::MedicationStore::Load(MedID, MEK, record)) return;
    if (record) {
        const Medical::MedicationRecord& r = *record;
        loading_ = true;
        EnableForm(true);
        txtMedication->setText(r.medication);
        txtDose->setText(r.dose);
        txtStartDate->setText(Util5::ShortDate(r.startDate));
        txtEndDate->setText(Util5::ShortDate(r.endDate));
        chBreakfast->setChecked(r.breakfast);
        chLunch->setChecked(r.lunch);
        chDinner->setChecked(r.dinner);
        chBedtime->setChecked(r.bedtime);
        chPRN->setChecked(r.prn);
        txtPRNInfo->setText(r.prnInfo);
        txtNotes->setPlainText(r.notes);
        UpdateInfo->setText(DispUtil::FormatWhoWhen(r.updateBy, r.updateDate));
        // The record as read, together with its Seq, is kept as the state the edit starts from.
        // SaveRecord hands both back to the store along with the changed values.
        loaded_ = r;
        Seq = r.seq;
        loading_ = false;
    }
    Modified = false;
}

void frmMedication::Edited() {
    if (!loading_) Modified = true;
}

void frmMedication::cmdSelect_Action() {
    if (!Data::Session.PrivMedical) return;
    // Edits are settled while PID and MEK still belong to the record on the form. Once another
    // person is chosen they could not be stored any more.
    if (!SaveBeforeLeaving()) return;
    PID = 0;
    EnableForm(false);
    Modified = false;
    SelectPerson();
}

void frmMedication::SelectPerson() {
    PID = People::SelectStaff(false, 2, false);
    // Must come before UpdateList: it fetches the key of the new person, with which the list is
    // read. If no person was chosen and PID is 0, it empties the key and UpdateList clears the
    // rows.
    SetFormCaption();
    UpdateList(0);
}

void frmMedication::cmdViewStaff_Action() {
    if (Data::Session.PrivMedical && PID != 0) People::OpenStaff(PID);
}

bool frmMedication::SaveBeforeLeaving() {
    // True means the caller may go on. Without edits that is answered at once and no question
    // appears.
    if (!Modified) return true;
    return SaveQuestion::SaveBeforeGoingOn(this, kSaveMedication, [this] { return SaveRecord(); });
}

void frmMedication::cmdClose_Action() {
    // A save that did not store keeps the window open on the edits.
    if (!SaveBeforeLeaving()) return;
    // By now the edits are either stored or given up, so they no longer count as unsaved.
    Modified = false;
    close();
}

// ---- Adding, saving and deleting ----

bool frmMedication::SaveRecord() {
    // Nothing to save counts as success, so callers can go on. After this point, false means that
    // nothing was stored and the edits are still on the form.
    if (!Modified) return true;
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(this)) return false;
    // The window may outlive the login that opened it.
    if (!Data::Session.PrivMedical || MEK.isEmpty() || MedID == 0) return false;
    // A date typed wrong or left empty is refused in words, never stored as the moment of the save.
    const std::pair<QLineEdit*, const char*> dates[] = {{txtStartDate, "Start Date"}, {txtEndDate, "End Date"}};
    // Stops at the first bad date with a message of its own. The checks further down compare the
    // two dates and need both to be valid.
    for (const auto& [field, label] : dates) {
        const QString text = field->text().trimmed();
        if (text.isEmpty()) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Medication record cannot be saved:"),
                              QString::fromLatin1(label) + QStringLiteral(" is empty"));
            return false;
        }
        if (!Util5::ValidateDate(text, QString::fromLatin1(label), false) ||
            !Data::CheckDateFit(Util5::GetDate(text).date(), QString::fromLatin1(label)))
            return false;
    }
    // Starts from the record as loaded, so values that have no field on this form are carried
    // through the save unchanged.
    Medical::MedicationRecord edit = loaded_;
    edit.id = MedID;
    edit.staffID = PID;
    edit.medication = txtMedication->text();
    edit.dose = txtDose->text();
    edit.prnInfo = txtPRNInfo->text();
    edit.notes = txtNotes->toPlainText();
    edit.startDate = Util5::GetDate(txtStartDate->text());
    edit.endDate = Util5::GetDate(txtEndDate->text());
    edit.breakfast = chBreakfast->isChecked();
    edit.lunch = chLunch->isChecked();
    edit.dinner = chDinner->isChecked();
    edit.bedtime = chBedtime->isChecked();
    edit.prn = chPRN->isChecked();
    const QString& name = edit.medication;
    const QString& dose = edit.dose;
    const QString& prnInfo = edit.prnInfo;
    const QString& notes = edit.notes;
    const QDateTime& start = edit.startDate;
    const QDateTime& end = edit.endDate;

    // The columns hold the enciphered form of the widest text within these bounds.
    QString problems;
    // From here on the problems are collected and shown in one box, so the user can correct them
    // all before trying again.
    if (Characters(name) > NameLimit())
        problems += QStringLiteral("Medication name exceeds %1 characters\n").arg(NameLimit());
    if (Characters(dose) > DoseLimit())
        problems += QStringLiteral("Dose information exceeds %1 characters\n").arg(DoseLimit());
    if (Characters(prnInfo) > DoseLimit())
        problems += QStringLiteral("PRN information exceeds %1 characters\n").arg(DoseLimit());
    if (Characters(notes) > NotesLimit()) problems += QStringLiteral("Notes exceeds %1 characters\n").arg(NotesLimit());
    // Compares calendar days and ignores the time of day. From 3 June to 3 June is refused, from 3
    // June to 4 June is accepted.
    if (start.date() == end.date())
        problems += QStringLiteral("Start and End date are the same\n");
    else if (end.date() < start.date())
        problems += QStringLiteral("End date is before the start date\n");
    // PRN counts as a choice of its own: a medication with just that box ticked can be saved.
    if (!edit.breakfast && !edit.lunch && !edit.dinner && !edit.bedtime && !edit.prn)
        problems += QStringLiteral("No time has been selected\n");
    if (!problems.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Medication record cannot be saved:"), problems);
        return false;
    }

    Medical::MedicationRecord loaded = loaded_;
    loaded.id = MedID;
    loaded.seq = Seq;
    const Data::SaveResult saved = Medical::MedicationStore::Save(edit, loaded, MEK);
    // Gone, saved by another user, refused or failed: the edits stay on the form, still modified.
    if (!Data::ReportSave(saved, Seq)) return false;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
    Modified = false;
    // Name, dose or dates in the row may have changed, so the list is read again. Selecting the
    // same record also renews loaded_ and Seq, on which the next save is based.
    UpdateList(MedID);
    return true;
}

void frmMedication::cmdSave_Action() {
    if (!Data::Session.PrivMedical) return;
    if (Modified) SaveRecord();
}

void frmMedication::cmdAdd_Action() {
    if (!Data::Session.PrivMedical || PID == 0) return;
    if (!SaveBeforeLeaving()) return;
    // The record is created in the store before the user types anything, and is then loaded like
    // any other. Leaving it without saving keeps it there as Add made it.
    const qint64 id = Medical::MedicationStore::Add(PID);
    MedID = id;
    if (id <= 0) return;
    Modified = false;
    UpdateList(id);
}

void frmMedication::cmdDelete_Action() {
    if (!Data::Session.PrivMedical) return;
    if (MedID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a medication"));
        return;
    }
    // The question contains the name of the medication, so it goes through PrivateBox. Any answer
    // but the first button leaves the record alone.
    if (PrivateBox(Util5::Icon::Question,
                   QStringLiteral("Really delete ") + txtMedication->text() + QStringLiteral("?"),
                   Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    const Data::SaveResult deleted = Medical::MedicationStore::Delete(MedID);
    // Gone already (another user deleted it): told so, and the list no longer shows it either.
    if (!Data::ReportSave(deleted) && deleted.status != Data::SaveResult::Status::Gone) return;
    // Edits to a deleted record have nowhere to go. The refill then selects no row and leaves the
    // form blank.
    Modified = false;
    UpdateList(0);
}

// Copies one date of the person's stay into a date field, where column names the date to read. If
// the store has no valid date, the text already in the field stays.
void frmMedication::TakeStayDate(const QString& column, QLineEdit* field) {
    if (!Data::Session.PrivMedical) return;
    Modified = true;
    const QDateTime date = Medical::MedicationStore::StayDate(PID, column);
    if (date.isValid()) field->setText(Util5::ShortDate(date));
}

void frmMedication::cmdFirstDay_Action() {
    TakeStayDate(QStringLiteral("StartDate"), txtStartDate);
}

void frmMedication::cmdLastDay_Action() {
    TakeStayDate(QStringLiteral("EndDate"), txtEndDate);
}

// ---- Before the program ends ----

bool frmMedication::HasUnsavedEdits() const {
    // Matches the conditions under which SaveRecord refuses outright, so the user is not asked
    // about edits that could not be stored anyway.
    return Modified && MedID != 0 && !MEK.isEmpty() && Data::Session.PrivMedical;
}

bool frmMedication::SettleUnsavedEdits() {
    // Gets two ways to settle the edits: store them with SaveRecord, or drop them and reload the
    // record.
    return SaveQuestion::Settle(
        kSaveMedication, [this] { return SaveRecord(); },
        [this] {
            // The window may stay open: it shows the medication as stored.
            Modified = false;
            UpdateForm();
        });
}
