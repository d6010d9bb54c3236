#include "campers/frmScan.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "events/Events.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "people/People_Barcode.h"
#include "platform/Controls.h"
#include "platform/Ui.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ScanSheet {

namespace {

const QString kInvalid = QStringLiteral("Unrecognized or invalid barcode");
const QString kComplete = QStringLiteral("Signup Sheet complete");

Outcome Refuse(const State& state, const QString& info) {
    Outcome out;
    out.next = state;
    out.setInfo = true;
    out.info = info;
    out.beeps = kErrorBeeps;
    return out;
}

Outcome Say(const State& next, const QString& info) {
    Outcome out;
    out.next = next;
    out.setInfo = true;
    out.info = info;
    return out;
}

Outcome Unchanged(const State& state) {
    Outcome out;
    out.next = state;
    return out;
}

Outcome FromIdle(const State& state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    if (code.kind == Kind::Sheet) {
        if (code.number <= 0) return Unchanged(state);
        if (!facts.eventRead) return Unchanged(state);
        // A sheet of no event could check none of its campers.
        if (!facts.eventFound) return Refuse(state, kInvalid);
        State next = state;
        next.EventID = code.number;
        next.ScheduleForGroup = facts.eventGroup;
        next.ScanMode = SheetOpen;
        return Say(next, QStringLiteral("Signup Sheet ") + facts.eventDesc);
    }
    if (code.kind == Kind::Person && !facts.plainNumber) {
        State next = state;
        next.StaffID = facts.person;
        next.ScanMode = CamperSelected;
        return Say(next, facts.name);
    }
    return Refuse(state, kInvalid);
}

Outcome FromSheet(State state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    state.StaffID = 0;
    if (code.kind == Kind::Sheet) {
        if (code.number != 0) return Refuse(state, QStringLiteral("Complete one signup sheet before starting another"));
        state.ScanMode = Idle;
        return Say(state, kComplete);
    }
    if (code.kind != Kind::Person) return Refuse(state, kInvalid);
    // A number nobody carries keeps the sheet open: closing it would send the sheet's later labels, and maybe
    // the next header, to the idle state unheard.
    if (facts.person == 0) return Refuse(state, kInvalid);
    state.StaffID = facts.person;
    if (!facts.mayUpdate) return Refuse(state, QStringLiteral("You are not allowed to change the schedule"));
    if (!facts.qualified) return Refuse(state, facts.name + QStringLiteral(": ") + facts.reasons);
    Outcome out = Say(state, QStringLiteral("Added Camper ") + facts.name);
    out.write = state.ScheduleForGroup ? Write::TicketGroup : Write::Ticket;
    return out;
}

Outcome FromCamper(State state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    switch (code.kind) {
        case Kind::Permission: {
            if (state.StaffID == 0) return Refuse(state, QStringLiteral("No camper selected!"));
            if (!facts.mayUpdate || !facts.mayPermission)
                return Refuse(state, QStringLiteral("You are not allowed to change camper qualifications"));
            const QString failed = QStringLiteral("Error adding permission for ") + facts.actDesc;
            // An activity that is not there would get a permission row of its own.
            if (!facts.actFound) return Say(state, failed);
            if (facts.hasPermission) return Say(state, QStringLiteral("Already has Permission for ") + facts.actDesc);
            Outcome out = Say(state, QStringLiteral("Added Permission for ") + facts.actDesc);
            out.write = Write::Permission;
            out.actID = code.number;
            out.failedInfo = failed;
            return out;
        }
        case Kind::Person:
            if (facts.plainNumber) return Unchanged(state);
            state.StaffID = facts.person;
            return Say(state, facts.name);
        case Kind::NextOrClear:
            state.ScanMode = Idle;
            state.StaffID = 0;
            return Say(state, QStringLiteral("Next camper"));
        case Kind::Invalid:
            return Refuse(state, kInvalid);
        case Kind::Sheet:
            // A header here would be lost, and its sheet's labels read as camper cards.
            if (code.number > 0) return Refuse(state, kInvalid);
            return Unchanged(state);
        default:
            return Unchanged(state);
    }
}

}  // namespace

Outcome Step(const State& state, const ScanCode::Code& code, const Facts& facts) {
    switch (state.ScanMode) {
        case SheetOpen:
            return FromSheet(state, code, facts);
        case CamperSelected:
            return FromCamper(state, code, facts);
        default:
            return FromIdle(state, code, facts);
    }
}

Facts Gather(const State& state, const ScanCode::Code& code, bool plainNumber) {
    Facts f;
    f.plainNumber = plainNumber;
    f.mayUpdate = Data::PrivUpdate;
    f.mayPermission = Data::PrivPermission;
    using ScanCode::Kind;
    const qint64 mode = state.ScanMode;
    if (code.kind == Kind::Person && (mode == SheetOpen || !plainNumber)) {
        f.person = People::LookupBarcode(code.number);
        if (f.person != 0) f.name = People::GetPersonName(f.person, false, false);
        if (mode == SheetOpen && f.person != 0 && f.mayUpdate) {
            f.qualified = Events::CamperQualified(f.person, state.EventID, true);
            if (!f.qualified) f.reasons = Events::QualityInfo;
        }
    } else if (code.kind == Kind::Sheet && mode == Idle && code.number > 0) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT event.EventID, etype.SchedCampersForGroup FROM event LEFT JOIN "
                                           "etype ON event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                            {code.number}))
            return f;
        f.eventRead = true;
        f.eventFound = !rs.AtEnd();
        if (f.eventFound) {
            f.eventGroup = rs.BooleanValue(QStringLiteral("SchedCampersForGroup"));
            rs.Close();
            f.eventDesc = Events::GetEventDesc(code.number, 1, true, true);
        }
    } else if (code.kind == Kind::Permission && mode == CamperSelected && state.StaffID != 0 && f.mayUpdate &&
               f.mayPermission) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT ActID FROM act WHERE ActID=?"), {code.number})) return f;
        f.actFound = !rs.AtEnd();
        rs.Close();
        f.actDesc = Events::GetActDesc(code.number);
        if (f.actFound) f.hasPermission = People::CheckPermission(state.StaffID, code.number);
    }
    return f;
}

}  // namespace ScanSheet

namespace {

// A scanned camper's ticket is a first choice.
constexpr quint8 kFirstChoice = 1;

// The field's Return and Enter, handed to the window's handler.
class ScanKeys : public QObject {
public:
    explicit ScanKeys(frmScan* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return w_->txtBarcode_KeyDown(static_cast<QKeyEvent*>(e)->key());
        return QObject::eventFilter(watched, e);
    }

private:
    frmScan* w_;
};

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
    txtBarcode->installEventFilter(new ScanKeys(this));
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
}

frmScan::~frmScan() {
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmScan::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

void frmScan::cmdDone_Action() {
    close();
}

bool frmScan::txtBarcode_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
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
    const bool plain = !text.isEmpty() && text.at(0).isDigit();
    const Outcome out = Step(state, code, Gather(state, code, plain));
    state = out.next;
    QString info = out.info;
    switch (out.write) {
        case Write::Ticket:
            Events::AddCamperTicket(state.EventID, state.StaffID, false, kFirstChoice,
                                    Events::TicketOrigin::ScannedBarcode);
            break;
        case Write::TicketGroup:
            Events::AddCamperTicketGroup(state.EventID, state.StaffID, false, kFirstChoice,
                                         Events::TicketOrigin::ScannedBarcode);
            break;
        case Write::Permission:
            if (!People::AddPermission(state.StaffID, out.actID)) info = out.failedInfo;
            break;
        case Write::None:
            break;
    }
    if (out.setInfo) lblInfo->setText(info);
    for (int i = 0; i < out.beeps; ++i) Ui::Current().Beep();
}
