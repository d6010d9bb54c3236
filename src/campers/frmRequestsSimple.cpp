/*
 * Builds a window that records camper requests for events, each as a first choice without go-with
 * friends. The constructor creates the controls, connects them through the shared base and then
 * opens the entry. A scan in txtBarcode is decoded and turned into the steps a user would take by
 * hand: picking a camper or an event, saving, or moving on to the next camper. SaveRecord comes
 * from the base, and the small overrides here supply the choice, its text and the go-with text.
 */
#include "campers/frmRequestsSimple.h"

#include "campers/RequestLists.h"
#include "campers/ScanCode.h"
#include "people/People_Barcode.h"
#include "platform/Canvas.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Every request saved here is a first choice.
constexpr qint64 kFirstChoice = 1;

}  // namespace

frmRequestsSimple* frmRequestsSimple::ShowWindow() {
    return Present(Instance());
}

frmRequestsSimple::frmRequestsSimple(QWidget* parent)
    : Form(parent, EntryDesign(QStringLiteral("frmRequestsSimple"), 45)) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmRequestsSimple;
    // This class declares no controls of its own: these pointers are inherited from
    // frmRequestEntry, so code in the base finds the controls under the same names.
    BuildControls({
        {Own<W>(&W::lblWeeks), Kind::Label, "lblWeeks", "Weeks...", {396, 14, 209, 20}, TR, RightAligned},
        {Own<W>(&W::StaticText1), Kind::Label, "StaticText1", "Event Type:", {20, 14, 100, 20}},
        {Own<W>(&W::cbxEType), Kind::Popup, "cbxEType", "", {132, 14, 250, 20}, LT, EventTypes},
        {Own<W>(&W::StaticText2), Kind::Label, "StaticText2", "Event:", {20, 46, 85, 20}},
        {Own<W>(&W::cbxEvents), Kind::Popup, "cbxEvents", "", {132, 46, 473, 20}, LTR},
        {Own<W>(&W::lstRequests), Kind::ListBox, "lstRequests", "", {20, 103, 585, 235}, LTRB, RequestList},
        {Own<W>(&W::StaticText3), Kind::Label, "StaticText3", "Camper:", {20, 358, 85, 20}, LB},
        {Own<W>(&W::cbxCamper), Kind::Popup, "cbxCamper", "", {110, 358, 233, 20}, LB},
        {Own<W>(&W::cmdRemoveRequest), Kind::Button, "cmdRemoveRequest", "Remove Request", {365, 357, 130, 22}, LB},
        {Own<W>(&W::cmdRefreshList), Kind::Button, "cmdRefreshList", "Refresh List", {505, 357, 100, 22}, LB},
        {Own<W>(&W::RectUpdate), kUpdateBox, "RectUpdate", "", {448, 399, 157, 51}, RB},
        {Own<W>(&W::chShortList),
         Kind::Check,
         "chShortList",
         "Limit list (for faster updates)",
         {223, 436, 195, 20},
         LB},
        {Own<W>(&W::StaticText6), Kind::Label, "StaticText6", "Scan:", {20, 463, 49, 20}, LB},
        {Own<W>(&W::cvScan), Kind::Canvas, "cvScan", "", {70, 454, 123, 40}, LB, ScanFrame},
        {Own<W>(&W::cmdSave), Kind::Button, "cmdSave", "Save", {233, 475, 80, 22}, LB},
        {Own<W>(&W::cmdNextCamper), Kind::Button, "cmdNextCamper", "Next Camper", {370, 475, 100, 22}, RB},
        {Own<W>(&W::cmdClose), Kind::Button, "cmdClose", "Close", {525, 475, 80, 22}, RB},
    });
    // RectUpdate is the parent here and cvScan in the next call, so both must already be built.
    // The rectangle is written in window coordinates: 454, 408 lies 6 right of and 9 below the
    // box's corner at 448, 399.
    BuildControls(RectUpdate, {{Own<W>(&W::UpdateInfo), Kind::Label, "UpdateInfo", "",
                                In(kRectUpdate, {454, 408, 145, 34}), LT, ControlStyles::UpdateInfoStyle}});
    BuildControls(cvScan, {{Own<W>(&W::txtBarcode), Kind::Field, "txtBarcode", "", In(kScan, {82, 463, 100, 22})}});
    ConnectShared();
    Event_Open();
}

void frmRequestsSimple::UpdateCamperList() {
    // Clearing and filling the popup changes its current row, which would otherwise look like the
    // user picking campers.
    const QSignalBlocker block(cbxCamper);
    cbxCamper->clear();
    QList<RequestLists::Choice> rows;
    // The popup has been cleared by now, so a failed read leaves it empty rather than showing old
    // campers.
    if (!RequestLists::Campers(false, rows)) return;
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxCamper, row.text, row.tag);
    // A combo box makes the first row added to it current; -1 undoes that, so no camper is chosen
    // until somebody picks one.
    cbxCamper->setCurrentIndex(-1);
}

// ---- Saving ----

qint64 frmRequestsSimple::RequestChoice() const {
    return kFirstChoice;
}

QString frmRequestsSimple::ChoiceText() const {
    return QString::number(kFirstChoice);
}

QString frmRequestsSimple::GoWithText() const {
    return QString();
}

void frmRequestsSimple::Saved() {
    // The event stays in force for the next camper; only the popup lets go of it.
    const QSignalBlocker block(cbxEvents);
    cbxEvents->setCurrentIndex(-1);
}

// ---- Scanning ----

void frmRequestsSimple::ParseBarcode() {
    const ScanCode::Code code = ScanCode::Read(txtBarcode->text(), ScanCode::Reader::RequestEntry);
    switch (code.kind) {
        case ScanCode::Kind::Person: {
            // A number nobody carries, or a person not offered, picks nobody.
            const int row = PopupTags::IndexOfTag(cbxCamper, People::LookupBarcode(code.number));
            if (row < 0) break;
            // The camper is put in the popup before the save, so that the save finds the scanned
            // person on the form.
            cbxCamper->setCurrentIndex(row);
            SaveRecord();
            break;
        }
        case ScanCode::Kind::Event: {
            // The event is taken before the popup is searched, so it is in force even when the
            // popup has no row for it; in that case this scan chooses nothing there.
            eventID_ = code.number;
            EntryChanged();
            const int row = PopupTags::IndexOfTag(cbxEvents, code.number);
            if (row < 0) break;
            // Choosing the row saves, as a user's choice does; the row already chosen saves too.
            if (row == cbxEvents->currentIndex())
                cbxEvents_Change();
            else
                cbxEvents->setCurrentIndex(row);
            break;
        }
        case ScanCode::Kind::Save:
            SaveRecord();
            break;
        case ScanCode::Kind::NextCamper:
            cmdNextCamper_Action();
            break;
        default:
            // "V" and "H" choice codes, an empty Enter, a malformed code or a code of another scanning window:
            // passed over without a word.
            break;
    }
    // Known, unknown and failed codes all end here, so the next scan starts in an empty field.
    txtBarcode->clear();
}
