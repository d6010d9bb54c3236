/*
 * Lets the user enter a camper's requests, with a choice number and friends to go with, by pop-ups
 * or by scanning into one field. ParseBarcode sorts each scanned code and puts it into the same
 * controls the user works with, so their signals do the rest: filling the choice field updates
 * choice_, and choosing an event row runs the inherited save. That save calls back for the choice,
 * the log texts and the friends, and then for Saved, which keeps the camper. The friends live in
 * the rows of the hidden lstGoWith, and whether a camper is already chosen decides what a scanned
 * person means.
 */
#include "campers/frmRequests.h"

#include "campers/RequestLists.h"
#include "campers/ScanCode.h"
#include "people/People.h"
#include "people/People_Barcode.h"
#include "platform/Canvas.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

void Hidden(QWidget* w) {
    w->setVisible(false);
}

}  // namespace

frmRequests* frmRequests::ShowWindow() {
    return Present(Instance());
}

frmRequests::frmRequests(QWidget* parent) : Form(parent, EntryDesign(QStringLiteral("frmRequests"), 31)) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmRequests;
    // Hidden, but still the only store of the chosen friends: column 0, of width 0, holds the
    // camper ID and column 1 the name.
    const auto goWithList = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,*"));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVisible(false);
    };
    const auto centred = [](QLineEdit* f) { f->setAlignment(Qt::AlignCenter); };
    // In focus order; the labels and the hidden go-with group after.
    BuildControls({
        {Own<W>(&W::cbxEType), Kind::Popup, "cbxEType", "", {132, 14, 250, 20}, LT, EventTypes},
        {Own<W>(&W::lstRequests), Kind::ListBox, "lstRequests", "", {20, 58, 585, 250}, LTRB, RequestList},
        {Own<W>(&W::cbxCamper), Kind::Popup, "cbxCamper", "", {117, 324, 233, 20}},
        {Own<W>(&W::cmdRefreshList), Kind::Button, "cmdRefreshList", "Refresh List", {505, 323, 100, 22}},
        {&W::txtChoice, Kind::Field, "txtChoice", "1", {117, 357, 40, 22}, LT, centred},
        {Own<W>(&W::cbxEvents), Kind::Popup, "cbxEvents", "", {117, 391, 233, 20}},
        {Own<W>(&W::cmdSave), Kind::Button, "cmdSave", "Save", {233, 475, 80, 22}},
        {Own<W>(&W::cmdClose), Kind::Button, "cmdClose", "Close", {525, 475, 80, 22}},
        {Own<W>(&W::cmdNextCamper), Kind::Button, "cmdNextCamper", "Next Camper", {370, 475, 100, 22}},
        {Own<W>(&W::cmdRemoveRequest), Kind::Button, "cmdRemoveRequest", "Remove Request", {377, 323, 120, 22}},
        {Own<W>(&W::cvScan), Kind::Canvas, "cvScan", "", {70, 454, 123, 40}, LT, ScanFrame},
        {Own<W>(&W::chShortList), Kind::Check, "chShortList", "Limit list (for faster updates)", {223, 436, 219, 20}},
        {Own<W>(&W::lblWeeks), Kind::Label, "lblWeeks", "Weeks...", {396, 14, 209, 20}, LT, RightAligned},
        {Own<W>(&W::StaticText1), Kind::Label, "StaticText1", "Event Type:", {20, 14, 100, 20}},
        {&W::lstGoWith, Kind::ListBox, "lstGoWith", "", {669, 290, 228, 60}, LT, goWithList},
        {Own<W>(&W::StaticText3), Kind::Label, "StaticText3", "Camper:", {20, 324, 85, 20}},
        {&W::StaticText4, Kind::Label, "StaticText4", "Go with:", {654, 203, 85, 20}, LT, Hidden},
        {&W::cbxGoWith1, Kind::Popup, "cbxGoWith1", "", {751, 203, 233, 20}, LT, Hidden},
        {&W::cbxGoWith2, Kind::Popup, "cbxGoWith2", "", {751, 233, 233, 20}, LT, Hidden},
        {&W::cmdRemoveGoWith, Kind::Button, "cmdRemoveGoWith", "Remove Go With", {669, 147, 130, 22}, LT, Hidden},
        {&W::StaticText5, Kind::Label, "StaticText5", "Choice:", {20, 357, 85, 20}},
        {Own<W>(&W::RectUpdate), kUpdateBox, "RectUpdate", "", {448, 399, 157, 51}, LB},
        {Own<W>(&W::StaticText6), Kind::Label, "StaticText6", "Scan:", {20, 463, 49, 20}},
        {Own<W>(&W::StaticText2), Kind::Label, "StaticText2", "Event:", {20, 391, 85, 20}},
    });
    // The child's place is measured from the box's corner: 454,407 less 448,399 gives 6,8.
    // kRectUpdate must therefore match the RectUpdate row above. The box has to exist before it
    // can be the parent.
    BuildControls(RectUpdate, {{Own<W>(&W::UpdateInfo), Kind::Label, "UpdateInfo", "",
                                In(kRectUpdate, {454, 407, 145, 34}), LT, ControlStyles::UpdateInfoStyle}});
    // As above: 82,463 less kScan's 70,454 puts the field at 12,9 inside the canvas.
    BuildControls(cvScan, {{Own<W>(&W::txtBarcode), Kind::Field, "txtBarcode", "", In(kScan, {82, 463, 100, 22})}});
    // Only now do all the controls exist, txtBarcode and UpdateInfo included; connecting earlier
    // would use null pointers.
    ConnectShared();
    connect(cbxGoWith1, &QComboBox::currentIndexChanged, this, &W::cbxGoWith1_Change);
    connect(cbxGoWith2, &QComboBox::currentIndexChanged, this, &W::cbxGoWith2_Change);
    connect(cmdRemoveGoWith, &QPushButton::clicked, this, &W::cmdRemoveGoWith_Action);
    connect(txtChoice, &QLineEdit::textChanged, this, &W::txtChoice_TextChange);
    Event_Open();
}

// textChanged also fires for setText, so a scanned choice and the reset in Saved update choice_
// just as typing does. EntryChanged lets the same event be saved again under another choice.
void frmRequests::txtChoice_TextChange() {
    choice_ = Util5::ValInteger(txtChoice->text());
    EntryChanged();
}

// ---- The lists ----

void frmRequests::UpdateCamperList() {
    // All three are emptied before anything is read, so a failed read leaves an empty pop-up and
    // not old campers.
    for (QComboBox* c : {cbxCamper, cbxGoWith1, cbxGoWith2}) {
        const QSignalBlocker block(c);
        c->clear();
    }
    QList<RequestLists::Choice> rows;
    if (!RequestLists::Campers(false, rows)) return;
    for (QComboBox* c : {cbxCamper, cbxGoWith1}) {
        // Adding the first row makes it current. Unblocked, cbxGoWith1 would then add that camper
        // as a friend nobody chose.
        const QSignalBlocker block(c);
        for (const RequestLists::Choice& row : rows) PopupTags::AddRow(c, row.text, row.tag);
        c->setCurrentIndex(-1);
    }
    // The second go-with pop-up has a list of its own. If this read fails, the two filled above
    // stay usable.
    if (!RequestLists::Campers(true, rows)) return;
    const QSignalBlocker block(cbxGoWith2);
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxGoWith2, row.text, row.tag);
    cbxGoWith2->setCurrentIndex(-1);
}

// Called by cbxEvents_Change before it saves. Reading the field again makes the stored choice the
// one on screen, even if its text has not changed since the window opened.
void frmRequests::EventChosen() {
    choice_ = Util5::ValInteger(txtChoice->text());
}

// ---- Go-with friends ----

void frmRequests::AddGoWithCamper(qint64 camperID) {
    // GoWith reads column 0 back as the ID and FormatGoWith reads column 1 as the name, so the
    // order of the two cells matters.
    lstGoWith->AddRow({QString::number(camperID), People::GetPersonName(camperID, false, false)});
    EntryChanged();
}

QString frmRequests::FormatGoWith() const {
    QStringList names;
    for (int i = 0; i < lstGoWith->RowCount(); ++i) names << lstGoWith->Cell(i, 1);
    return names.join(QStringLiteral(", "));
}

// Picking a name adds the friend at once, with no further button. A row of -1 means the pick was
// cleared and adds nobody.
void frmRequests::cbxGoWith1_Change() {
    const int row = cbxGoWith1->currentIndex();
    if (row >= 0) AddGoWithCamper(PopupTags::RowTag(cbxGoWith1, row).toLongLong());
}

void frmRequests::cbxGoWith2_Change() {
    const int row = cbxGoWith2->currentIndex();
    if (row >= 0) AddGoWithCamper(PopupTags::RowTag(cbxGoWith2, row).toLongLong());
}

void frmRequests::cmdRemoveGoWith_Action() {
    const int row = lstGoWith->ListIndex();
    if (row < 0) return;
    lstGoWith->RemoveRow(row);
    EntryChanged();
}

// ---- Saving ----

qint64 frmRequests::RequestChoice() const {
    return choice_;
}

// The log gets the text as typed, while RequestChoice gives the number read from it.
QString frmRequests::ChoiceText() const {
    return txtChoice->text();
}

// The shared log line ends in "Go with:" without a blank, so it is added here; with no friends the
// blank is all that follows.
QString frmRequests::GoWithText() const {
    return QLatin1Char(' ') + FormatGoWith();
}

QList<qint64> frmRequests::GoWith() const {
    QList<qint64> goWith;
    for (int i = 0; i < lstGoWith->RowCount(); ++i) goWith << lstGoWith->Cell(i, 0).toLongLong();
    return goWith;
}

// Runs inside SaveRecord after a successful store. The camper stays chosen so that further events
// can be added, which also means that the next person scanned is taken as a friend until Next
// Camper clears the camper. eventID_ keeps its value.
void frmRequests::Saved() {
    txtChoice->setText(QStringLiteral("1"));
    cbxEvents->setCurrentIndex(-1);
    lstGoWith->DeleteAllRows();
}

// ---- Scanning ----

void frmRequests::ParseBarcode() {
    const ScanCode::Code code = ScanCode::Read(txtBarcode->text(), ScanCode::Reader::RequestEntry);
    switch (code.kind) {
        case ScanCode::Kind::Person:
            PersonScan(code.number);
            break;
        case ScanCode::Kind::Event:
            EventScan(code.number);
            break;
        case ScanCode::Kind::ChoiceEvent:
            // The choice goes in before the event because EventScan may save at once: choice 2
            // with event 57 sets choice_ to 2 and then stores event 57 with it. A choice of 0
            // leaves the field as it is.
            if (code.choice > 0) txtChoice->setText(QString::number(code.choice));
            EventScan(code.number);
            break;
        case ScanCode::Kind::Choice:
            // Only fills the field; the number is used by the next save.
            if (code.number > 0) txtChoice->setText(QString::number(code.number));
            break;
        case ScanCode::Kind::Save:
            SaveRecord();
            break;
        case ScanCode::Kind::NextCamper:
            cbxCamper->setCurrentIndex(-1);
            txtBarcode->setFocus();
            break;
        default:
            // An empty Enter, a malformed code or a code of another scanning window: passed over without a word.
            break;
    }
    // Emptied after every code, whether it was used or not, so the next scan does not run on from
    // this one.
    txtBarcode->clear();
}

// The first person scanned becomes the camper and later ones become friends. Nothing is saved
// here; that waits for an event or a save code.
void frmRequests::PersonScan(qint64 barcode) {
    const qint64 person = People::LookupBarcode(barcode);
    if (cbxCamper->currentIndex() >= 0) {
        // A number nobody carries is no friend: it would store a go-with row for person 0.
        if (person > 0) AddGoWithCamper(person);
        return;
    }
    const int row = PopupTags::IndexOfTag(cbxCamper, person);
    // A person who is not in the camper list gives no row, and the scan changes nothing.
    if (row >= 0) cbxCamper->setCurrentIndex(row);
}

void frmRequests::EventScan(qint64 eventID) {
    // Set even when the event is not among the rows of the pop-up: it then waits in eventID_ for
    // Save, which checks that it exists. EntryChanged is called here because in that case no row
    // change would do it.
    eventID_ = eventID;
    EntryChanged();
    const int row = PopupTags::IndexOfTag(cbxEvents, eventID);
    // Choosing the row saves, as a user's choice does.
    if (row >= 0) cbxEvents->setCurrentIndex(row);
}
