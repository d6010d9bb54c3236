/*
 * Handles one barcode at a time, scanned or typed, and turns it into a camper ticket, a group of
 * tickets or an activity permission. Enter in the field starts ParseBarcode, which decodes the
 * text, gathers what the step needs and lets Step choose the next state, the write, the message
 * and the beeps. The window carries out that write and keeps the state between scans, so the
 * meaning of a code can depend on those before it.
 */
#include "campers/frmScan.h"

#include "campers/ScanKeys.h"
#include "events/Events.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "platform/Controls.h"
#include "platform/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A scanned camper's ticket is a first choice.
constexpr quint8 kFirstChoice = 1;

}  // namespace

frmScan* frmScan::ShowWindow() {
    frmScan* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmScan::frmScan(QWidget* parent)
    : Form(parent, {.name = "frmScan",
                    .title = "Scan Barcodes",
                    .size = {300, 197},
                    .slot = 33,
                    .layoutVersion = 1,
                    .minimum = {300, 197},
                    .fixedSize = true,
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    using W = frmScan;
    const auto wrapped = [](QLabel* l) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
    };
    BuildControls({
        {&W::txtBarcode, Kind::Field, "txtBarcode", "", {100, 87, 100, 22}},
        {&W::cmdDone, Kind::Button, "cmdDone", "Done", {200, 155, 80, 22}},
        {&W::StaticText1,
         Kind::Label,
         "StaticText1",
         "Scan barcode\nOr type barcode data below, then press Enter",
         {20, 14, 260, 55},
         Anchor::LT,
         wrapped},
        {&W::lblInfo, Kind::Label, "lblInfo", "", {20, 107, 260, 36}, Anchor::LT, wrapped},
    });
    connect(cmdDone, &QPushButton::clicked, this, &W::cmdDone_Action);
    txtBarcode->installEventFilter(new ScanKeys(this, [this](int key) { return txtBarcode_KeyDown(key); }));
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
}

frmScan::~frmScan() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// The listener is dropped on closing and its key zeroed. The destructor removes it as well, for a
// window destroyed without having been closed.
void frmScan::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

void frmScan::cmdDone_Action() {
    close();
}

bool frmScan::txtBarcode_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // An Enter that arrives while a scan is still being handled, for example while a message about
    // a failed write is open, is swallowed, so the same text is not processed twice.
    if (scanning_) return true;
    scanning_ = true;
    ParseBarcode();
    txtBarcode->clear();
    scanning_ = false;
    return true;
}

void frmScan::ParseBarcode() {
    using namespace ScanSheet;
    const QString text = txtBarcode->text();
    const ScanCode::Code code = ScanCode::Read(text, ScanCode::Reader::SignupSheet);
    // True when the text starts with a digit: "1234" is plain, "A1234" is not. The empty test
    // comes first because at(0) needs a character.
    const bool plain = !text.isEmpty() && text.at(0).isDigit();
    const Outcome out = Step(state_, code, Gather(state_, code, plain));
    // The new state is stored before the write, because the ticket calls below take their event
    // and staff IDs from state_.
    state_ = out.next;
    QString info = out.info;
    switch (out.write) {
        // Not stored: the door has told the user, and the line does not say the camper was added.
        case Write::Ticket:
            if (!Events::AddCamperTicket(state_.EventID, state_.StaffID, false, kFirstChoice,
                                         Events::TicketOrigin::ScannedBarcode))
                info.clear();
            break;
        case Write::TicketGroup:
            if (!Events::AddCamperTicketGroup(state_.EventID, state_.StaffID, false, kFirstChoice,
                                              Events::TicketOrigin::ScannedBarcode))
                info.clear();
            break;
        case Write::Permission:
            // A permission that was not stored replaces the success text with the step's own
            // failure text.
            if (!People::AddPermission(state_.StaffID, out.actID)) info = out.failedInfo;
            break;
        case Write::None:
            break;
    }
    // Without setInfo the line from the previous scan stays on show.
    if (out.setInfo) lblInfo->setText(info);
    for (int i = 0; i < out.beeps; ++i) Ui::Current().Beep();
}
