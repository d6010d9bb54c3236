/*
 * Takes one person through a check-out: find them, stamp the time, give a reason, store the
 * record. The picker and the scan field both end by setting PID and calling UpdateForm, which
 * fixes OutDate, asks the store whether the person is already away and enables OK when they are
 * not. A clicked reason or typed notes set Modified, which cmdSave_Action demands before
 * SaveRecord hands the form to CheckInStore::CheckOut. PID, OutDate, Modified and the enabled
 * state of cmdSave together decide whether there is something to save, so a change to one has to
 * keep the save and quit paths in step.
 */
#include "people/frmCheckOut.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "campers/ScanCode.h"
#include "options/Globals_Login.h"
#include "people/CheckInStore.h"
#include "people/People.h"
#include "people/People_Barcode.h"
#include "people/People_gui.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/ControlStyles.h"
#include "platform/Ui.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// The reasons: caption, the notes they write, and whether the person stays in camp.
struct Reason {
    // Labels the radio button with the same index, so a further reason also needs a further radio
    // row in the constructor.
    const char* caption;
    // Replaces the whole text of txtNotes when the reason is clicked; the last entry ends in a
    // colon and a space for the user to type on.
    const char* notes;
    // The state chInCamp takes with the reason. The user can still change the box, and SaveRecord
    // reads the box, not this value.
    bool inCamp;
};
constexpr std::array<Reason, 4> kReasons{{
    {"Medical - Examination or Resting", "Medical - Examination or Resting", true},
    {"Medical - Admitted", "Medical - Admitted", true},
    {"Medical - Out of camp for treatment", "Medical - Out of camp for treatment", false},
    {"Other", "Out of camp: ", false},
}};

// A person kind that offers staff and campers with every kind filter.
constexpr qint64 kAllPersons = 2;

}  // namespace

frmCheckOut* frmCheckOut::Open() {
    frmCheckOut* w = Instance();
    // The window may still hold the person of its last use. ClearForm leaves PID alone, so it is
    // reset here.
    w->PID = 0;
    w->ClearForm();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmCheckOut::frmCheckOut(QWidget* parent)
    : Form(parent, {.name = "frmCheckOut",
                    .title = "Leave Camp or Activities",
                    .size = {450, 395},
                    .slot = 53,
                    .layoutVersion = 1,
                    .minimum = {450, 395},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmCheckOut;
    const auto readOnly = [](QLineEdit* e) { e->setReadOnly(true); };
    BuildControls({
        {&W::Label8,
         Kind::Label,
         "Label8",
         "Staff or camper leaving camp or entering medical. Notify Scheduling if this person is leaving camp "
         "permanently.",
         {20, 20, 410, 37},
         LTR,
         ControlStyles::Wrapped},
        {&W::cmdSelectPerson, Kind::Button, "cmdSelectPerson", "Select Person", {20, 60, 100, 22}, LT},
        {&W::cmdScanID, Kind::Button, "cmdScanID", "Scan", {145, 60, 80, 22}, LT},
        {&W::cvScan, Kind::Canvas, "cvScan", "", {237, 52, 193, 38}, LT},
        {&W::lblName, Kind::Label, "lblName", "Name:", {20, 95, 76, 20}, LT},
        {&W::txtName, Kind::Field, "txtName", "", {145, 95, 285, 22}, LTR, readOnly},
        {&W::Label5, Kind::Label, "Label5", "Date/Time Out:", {20, 120, 115, 20}, LT},
        {&W::txtOutDate,
         Kind::Field,
         "txtOutDate",
         "",
         {145, 120, 285, 22},
         LTR,
         [](QLineEdit* e) {
             e->setReadOnly(true);
             e->setAlignment(Qt::AlignCenter);
         }},
        {&W::Label1, Kind::Label, "Label1", "By:", {20, 145, 31, 20}, LT},
        {&W::txtOutBy, Kind::Field, "txtOutBy", "", {145, 145, 285, 22}, LTR, readOnly},
        {&W::Label4, Kind::Label, "Label4", "Reason:", {20, 175, 44, 20}, LT},
        {&W::optReason, 0, Kind::Radio, kReasons[0].caption, {145, 175, 285, 20}, LTR},
        {&W::optReason, 1, Kind::Radio, kReasons[1].caption, {145, 195, 285, 20}, LTR},
        {&W::optReason, 2, Kind::Radio, kReasons[2].caption, {145, 215, 285, 20}, LTR},
        {&W::optReason, 3, Kind::Radio, kReasons[3].caption, {145, 235, 285, 20}, LTR},
        {&W::Label3,
         Kind::Label,
         "Label3",
         "Notes and Expected Return if known:",
         {20, 265, 113, 49},
         LT,
         ControlStyles::Wrapped},
        {&W::txtNotes, Kind::TextArea, "txtNotes", "", {145, 265, 283, 50}, LTRB, People::OutOfCampNotesArea},
        {&W::chInCamp, Kind::Check, "chInCamp", "In camp but not at <bunk> or activities", {145, 320, 284, 20}, LB},
        {&W::cmdSave, Kind::Button, "cmdSave", "OK", {20, 352, 80, 22}, LB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Cancel", {130, 352, 80, 22}, LB},
    });
    // Positions are relative to cvScan: {8, 8} inside a canvas at {237, 52} puts the field at 245,
    // 60, level with the Scan button. Hiding the canvas hides both controls.
    BuildControls(cvScan, {
                              {&W::txtScanID, Kind::Field, "txtScanID", "", {8, 8, 80, 22}, LT},
                              {&W::StaticText10, Kind::Label, "StaticText10", "Ready to Scan", {97, 9, 91, 20}, LT},
                          });
    cvScan->hide();
    // The scan area is light whatever the system's appearance.
    cvScan->Paint = [this](QPainter& g) {
        g.fillRect(0, 0, cvScan->width(), cvScan->height(), QColor::fromRgb(Data::Display.GridColorSmudge & 0xFFFFFF));
    };
    SetEscapeHandler(&W::cmdClose_Action);

    // The filter sees Enter and the loss of focus in the scan field. It can be installed once
    // BuildControls has made the field.
    txtScanID->installEventFilter(this);
    connect(cmdSelectPerson, &QPushButton::clicked, this, &W::cmdSelectPerson_Action);
    connect(cmdScanID, &QPushButton::clicked, this, &W::cmdScanID_Action);
    optReason.Connect(&QRadioButton::clicked, [this](int index) { optReason_Action(index); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &W::txtNotes_TextChange);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    // No person is loaded yet, so whatever edits or saves a record stays off until UpdateForm
    // turns it on.
    EnableForm(false);
    Event_Open();
}

frmCheckOut::~frmCheckOut() {
    EndEdits(this);
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmCheckOut::Event_Open() {
    Util5::AdjustControls(this);
    // A logout closes the window directly, without the question cmdClose_Action asks. The callback
    // captures this, so the listener must be removed before the window is gone.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Modified = false;
    // Replaces the marker in the constructor's caption with the configured word. It is read once,
    // so a later change of BunkWord does not reach an open window.
    chInCamp->setText(QStringLiteral("In camp but not at ") + Data::Days.BunkWord + QStringLiteral(" or activities"));
}

void frmCheckOut::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    // Zeroed so that the destructor, which removes the listener too, does not present a key
    // already given up.
    logoutKey_ = 0;
}

// Switches what needs a person. The picker and Scan are left out, because they are the way to get
// one.
void frmCheckOut::EnableForm(bool on) {
    txtNotes->setEnabled(on);
    for (int i = 0; i < optReason.Count(); ++i) optReason(i)->setEnabled(on);
    chInCamp->setEnabled(on);
    cmdSave->setEnabled(on);
}

void frmCheckOut::ClearForm() {
    EnableForm(false);
    txtName->clear();
    txtOutDate->clear();
    txtOutBy->clear();
    // A null QDateTime is invalid, which cmdSave_Action and HasUnsavedEdits both take as nothing
    // to save.
    OutDate = QDateTime();
    Seq = 0;
    Modified = false;
}

// ---- Finding the person ----

void frmCheckOut::cmdSelectPerson_Action() {
    const qint64 picked = People::SelectStaff(false, kAllPersons, false);
    // A cancelled picker keeps the person on the form.
    if (picked == 0) return;
    PID = picked;
    UpdateForm();
}

void frmCheckOut::cmdScanID_Action() {
    // Shown first, because Qt does not give the focus to a field that is still hidden.
    cvScan->show();
    txtScanID->setFocus(Qt::OtherFocusReason);
}

void frmCheckOut::txtScanID_LostFocus() {
    cvScan->hide();
}

bool frmCheckOut::eventFilter(QObject* watched, QEvent* event) {
    // At once, not after the focus change: a press of Scan takes the focus from the field and shows the area
    // again right after.
    if (watched == txtScanID && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as the field's context menu, keeps
        // the scan area, since the focus returns afterwards. A move to another control hides it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtScanID_LostFocus();
    }
    if (watched == txtScanID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ParseBarcode();
            // True ends the event here, so Enter does not travel on as an ordinary key press.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// A comma decides the order: "Smith, Ann" gives last name Smith and first name Ann, and "Ann
// Smith" gives the same pair. A single word without a comma returns 0 and the store is not asked.
qint64 frmCheckOut::FindByName(const QString& text) {
    QString first;
    QString last;
    if (text.contains(QLatin1Char(','))) {
        // The comma guarantees at least two pieces, so pieces[1] exists even for "Smith,", where
        // the first name is empty.
        const QStringList pieces = text.split(QLatin1Char(','));
        last = pieces[0].trimmed();
        first = pieces[1].trimmed();
    } else {
        const QStringList pieces = text.split(QLatin1Char(' '));
        if (pieces.size() < 2) return 0;
        first = pieces[0].trimmed();
        last = pieces[1].trimmed();
    }
    return People::CheckInStore::FindActive(first, last);
}

// Tries the entry as a card first and as a name second. A hit loads the person, a miss beeps three
// times and empties the field for the next try.
void frmCheckOut::ParseBarcode() {
    const QString typed = txtScanID->text();
    qint64 found = 0;
    const ScanCode::Code code = ScanCode::Read(typed);
    const bool card = code.kind == ScanCode::Kind::Person || code.kind == ScanCode::Kind::CheckOut;
    // Barcode 0 is everybody without a card: it names nobody.
    if (card && code.number > 0) found = People::LookupBarcode(code.number);
    // What the reader refuses, and a card that matched nobody, may still be a typed name.
    if (found == 0) {
        found = FindByName(typed);
        if (found < 0) return;  // the door has told the user; the entry stays
    }
    if (found > 0) {
        PID = found;
        txtScanID->clear();
        // The focus moves before the area is hidden, so Qt does not pick the next control itself.
        // The explicit hide is still needed: in an inactive window setFocus sends no FocusOut to
        // do it.
        cmdScanID->setFocus(Qt::OtherFocusReason);
        cvScan->hide();
        UpdateForm();
        return;
    }
    for (int i = 0; i < 3; ++i) Ui::Current().Beep();
    txtScanID->clear();
}

// ---- The form ----

void frmCheckOut::UpdateForm() {
    EnableForm(true);
    txtName->setText(People::GetPersonName(PID, true, false) + QLatin1Char(' ') +
                     People::GetPersonTypeName(People::GetPersonType(PID)));
    // Kept to the minute the field shows: what is shown is what is stored.
    const QDateTime now = Clock::Now();
    // For example, 14:37:52 becomes 14:37:00, as a QTime made from hour and minute has zero
    // seconds.
    OutDate = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), now.timeSpec());
    txtOutDate->setText(Util5::ShortDateTime(OutDate));
    txtOutBy->setText(DispUtil::GetUserFullname(Data::Session.CurUser));
    Seq = 0;
    // EnableForm has just turned OK on. It goes off before the store is asked, so that both a
    // missing answer and a person already away leave it off.
    cmdSave->setEnabled(false);
    const std::optional<bool> away = People::CheckInStore::IsAway(PID);
    if (!away) return;
    if (!*away)
        cmdSave->setEnabled(true);
    else
        Util5::MessageBox(Util5::Icon::Caution, txtName->text() + QStringLiteral(" is already checked out"));
    Modified = false;
}

void frmCheckOut::optReason_Action(int index) {
    if (index < 0 || index >= int(kReasons.size())) return;
    // Typed notes are overwritten here. Reason 1, for example, writes "Medical - Admitted" and
    // ticks the box, while reason 3 writes "Out of camp: " and unticks it.
    txtNotes->setPlainText(QString::fromLatin1(kReasons[size_t(index)].notes));
    Modified = true;
    chInCamp->setChecked(kReasons[size_t(index)].inCamp);
}

// Runs for typing and also for the text optReason_Action sets, as textChanged does not tell them
// apart.
void frmCheckOut::txtNotes_TextChange() {
    Modified = true;
}

// ---- Saving and closing ----

void frmCheckOut::cmdSave_Action() {
    if (Data::Session.CurUser == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Nobody is logged in"),
                          QStringLiteral("Log in to check a person out."));
        return;
    }
    if (PID == 0 || !OutDate.isValid()) return;
    // Modified stands in for a chosen reason: a click on one sets it, and so does typing in the
    // notes.
    if (!Modified) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select the reason"));
        return;
    }
    // True means either stored or already checked out elsewhere. The state of OK, which SaveRecord
    // turns off in the second case, tells them apart below.
    const bool stored = SaveRecord();
    // Checked out meanwhile: the window stays, with nothing left to save.
    if (stored && cmdSave->isEnabled()) close();
}

bool frmCheckOut::SaveRecord() {
    People::OutOfCampRecord edit;
    edit.personID = PID;
    edit.seq = Seq;
    edit.outDate = OutDate;
    edit.inCamp = chInCamp->isChecked();
    edit.notes = txtNotes->toPlainText();
    // Checked before anything is allocated, so a refusal leaves no empty record behind.
    if (!People::CheckInStore::CheckNotes(edit.notes)) return false;
    bool alreadyOut = false;
    const Data::SaveResult saved = People::CheckInStore::CheckOut(edit, alreadyOut);
    if (alreadyOut) {
        // Checked out meanwhile on another computer: there is nothing left to save here.
        Util5::MessageBox(Util5::Icon::Caution, txtName->text() + QStringLiteral(" is already checked out"));
        // The disabled button also makes cmdSave_Action keep the window open and HasUnsavedEdits
        // answer false.
        cmdSave->setEnabled(false);
        Modified = false;
        return true;
    }
    // Refused or failed: the window stays open with its input for another try.
    if (!Data::ReportSave(saved)) return false;
    Modified = false;
    return true;
}

bool frmCheckOut::HasUnsavedEdits() const {
    // Edits count when OK could act on them, so these conditions follow the guards in
    // cmdSave_Action. Notes changed for a person who is already out raise no question, because OK
    // is disabled then.
    return Modified && PID != 0 && OutDate.isValid() && cmdSave->isEnabled() && Data::Session.CurUser != 0;
}

bool frmCheckOut::SettleUnsavedEdits() {
    // The first callback stores, the second drops the edits; clearing Modified is enough for
    // HasUnsavedEdits to answer false.
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(); },
        [this] { Modified = false; });
}

void frmCheckOut::cmdClose_Action() {
    if (Modified) {
        // "Save" goes back to the window: only OK saves.
        if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                              Util5::ButtonSet::SaveCancel) == Util5::Button::First)
            return;
    }
    close();
}
