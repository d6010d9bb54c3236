#include "campers/frmRequestsSimple.h"

#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/Lists_gui.h"
#include "app/RecordCodes.h"
#include "campers/RequestLists.h"
#include "campers/ScanCode.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "options/Globals_Login.h"
#include "people/People_Barcode.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Columns of lstRequests.
enum RequestColumn : int { kRequestID = 0, kCamper = 1, kActivity = 3 };

// Every request saved here is a first choice.
constexpr qint64 kFirstChoice = 1;

// A rectangle the design gives in window coordinates, measured inside a box that stands at origin.
constexpr QRect In(QPoint origin, QRect windowRect) {
    return windowRect.translated(-origin);
}
constexpr QPoint kRectUpdate{448, 399};
constexpr QPoint kScan{70, 454};

constexpr ControlKind<Controls::RoundRect> kUpdateBox{[](QWidget* parent, const QString&) {
    auto* box = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    return box;
}};

const QString kInvalidCode = QStringLiteral("Unrecognized or invalid barcode");

// The scan field's Return and Enter, handed to the window's handler.
class ScanKeys : public QObject {
public:
    explicit ScanKeys(frmRequestsSimple* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return w_->txtBarcode_KeyDown(static_cast<QKeyEvent*>(e)->key());
        return QObject::eventFilter(watched, e);
    }

private:
    frmRequestsSimple* w_;
};

}  // namespace

frmRequestsSimple* frmRequestsSimple::ShowWindow() {
    frmRequestsSimple* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmRequestsSimple::frmRequestsSimple(QWidget* parent)
    : Form(parent, {.name = "frmRequestsSimple",
                    .title = "Enter Camper Requests",
                    .size = {625, 510},
                    .slot = 45,
                    .layoutVersion = 1,
                    .minimum = {625, 510},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmRequestsSimple;
    const auto requestList = [](ListBox* l) {
        l->setColumnCount(5);
        l->SetHeadings({QStringLiteral("ID"), QStringLiteral("Camper"), QStringLiteral("Choice"),
                        QStringLiteral("Activity"), QStringLiteral("Time")});
        l->SetColumnWidths(QStringLiteral("0,*,50,*,*"));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    };
    const auto etypes = [](QComboBox* c) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto scanFrame = [](Canvas* c) { c->setFocusPolicy(Qt::NoFocus); };
    BuildControls({
        {&W::lblWeeks, Kind::Label, "lblWeeks", "Weeks...", {396, 14, 209, 20}, TR, right},
        {&W::StaticText1, Kind::Label, "StaticText1", "Event Type:", {20, 14, 100, 20}},
        {&W::cbxEType, Kind::Popup, "cbxEType", "", {132, 14, 170, 20}, LT, etypes},
        {&W::StaticText2, Kind::Label, "StaticText2", "Event:", {20, 46, 85, 20}},
        {&W::cbxEvents, Kind::Popup, "cbxEvents", "", {132, 46, 473, 20}, LTR},
        {&W::lstRequests, Kind::ListBox, "lstRequests", "", {20, 103, 585, 235}, LTRB, requestList},
        {&W::StaticText3, Kind::Label, "StaticText3", "Camper:", {20, 358, 85, 20}, LB},
        {&W::cbxCamper, Kind::Popup, "cbxCamper", "", {110, 358, 233, 20}, LB},
        {&W::cmdRemoveRequest, Kind::Button, "cmdRemoveRequest", "Remove Request", {365, 357, 130, 22}, LB},
        {&W::cmdRefreshList, Kind::Button, "cmdRefreshList", "Refresh List", {505, 357, 100, 22}, LB},
        {&W::RectUpdate, kUpdateBox, "RectUpdate", "", {448, 399, 157, 51}, RB},
        {&W::chShortList, Kind::Check, "chShortList", "Limit list (for faster updates)", {223, 436, 195, 20}, LB},
        {&W::StaticText6, Kind::Label, "StaticText6", "Scan:", {20, 463, 49, 20}, LB},
        {&W::cvScan, Kind::Canvas, "cvScan", "", {70, 454, 123, 40}, LB, scanFrame},
        {&W::cmdSave, Kind::Button, "cmdSave", "Save", {233, 475, 80, 22}, LB},
        {&W::cmdNextCamper, Kind::Button, "cmdNextCamper", "Next Camper", {370, 475, 100, 22}, RB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {525, 475, 80, 22}, RB},
    });
    BuildControls(RectUpdate, {{&W::UpdateInfo, Kind::Label, "UpdateInfo", "", In(kRectUpdate, {454, 408, 145, 34}), LT,
                                ControlStyles::UpdateInfoStyle}});
    BuildControls(cvScan, {{&W::txtBarcode, Kind::Field, "txtBarcode", "", In(kScan, {82, 463, 100, 22})}});
    chShortList->setChecked(true);

    connect(cbxEType, &QComboBox::currentTextChanged, this, &W::cbxEType_TextChanged);
    connect(cbxEvents, &QComboBox::currentIndexChanged, this, &W::cbxEvents_Change);
    connect(cmdRemoveRequest, &QPushButton::clicked, this, &W::cmdRemoveRequest_Action);
    connect(cmdRefreshList, &QPushButton::clicked, this, &W::cmdRefreshList_Action);
    connect(chShortList, &QCheckBox::clicked, this, &W::chShortList_Action);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdNextCamper, &QPushButton::clicked, this, &W::cmdNextCamper_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    cvScan->Paint = [this](QPainter& g) { cvScan_Paint(g); };
    txtBarcode->installEventFilter(new ScanKeys(this));
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Event_Open();
}

frmRequestsSimple::~frmRequestsSimple() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// ---- Opening and closing ----

void frmRequestsSimple::Event_Open() {
    Util5::AdjustControls(this);
    lblWeeks->setText(Data::DaysInfo(0, 0));
    {
        const QSignalBlocker block(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, false, 0, QStringLiteral("Description"));
        // The refill leaves Qt's first row current; no type is chosen until the user chooses one.
        cbxEType->setCurrentIndex(-1);
        cbxEType->clearEditText();
    }
    UpdateCamperList();
}

void frmRequestsSimple::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

// ---- Event types, events, campers and the list ----

qint64 frmRequestsSimple::SelectedEType() const {
    const QString typed = cbxEType->currentText();
    if (typed.isEmpty()) return 0;
    const int row = cbxEType->findText(typed, Qt::MatchFixedString);
    return row < 0 ? 0 : cbxEType->itemData(row).toLongLong();
}

void frmRequestsSimple::cbxEType_Change() {
    UpdateEvents();
    UpdateList();
}

void frmRequestsSimple::cbxEType_TextChanged() {
    cbxEType_Change();
}

void frmRequestsSimple::UpdateEvents() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    const QSignalBlocker block(cbxEvents);
    cbxEvents->clear();
    Globals::WaitCursor();
    QList<RequestLists::Choice> rows;
    const bool read = RequestLists::Events(etype, rows);
    Globals::ReadyCursor();
    if (!read) return;
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxEvents, row.text, row.tag);
    cbxEvents->setCurrentIndex(-1);
}

void frmRequestsSimple::UpdateCamperList() {
    const QSignalBlocker block(cbxCamper);
    cbxCamper->clear();
    QList<RequestLists::Choice> rows;
    if (!RequestLists::Campers(false, rows)) return;
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxCamper, row.text, row.tag);
    cbxCamper->setCurrentIndex(-1);
}

void frmRequestsSimple::UpdateList() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    QList<RequestLists::Request> rows;
    if (!RequestLists::Requests(etype, chShortList->isChecked(), rows)) return;
    lstRequests->DeleteAllRows();
    for (const RequestLists::Request& r : rows)
        lstRequests->AddRow({QString::number(r.requestID), r.camper, r.choice, r.activity, r.time});
}

void frmRequestsSimple::cbxEvents_Change() {
    const int row = cbxEvents->currentIndex();
    if (row < 0) return;
    EventID = PopupTags::RowTag(cbxEvents, row).toLongLong();
    SaveRecord();
}

void frmRequestsSimple::cmdNextCamper_Action() {
    cbxCamper->setCurrentIndex(-1);
    txtBarcode->setFocus();
}

void frmRequestsSimple::cmdRefreshList_Action() {
    UpdateList();
}

void frmRequestsSimple::chShortList_Action() {
    UpdateList();
}

void frmRequestsSimple::cmdClose_Action() {
    close();
}

void frmRequestsSimple::cmdSave_Action() {
    SaveRecord();
}

void frmRequestsSimple::cmdRemoveRequest_Action() {
    const int row = lstRequests->ListIndex();
    if (row < 0) return;
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really remove this Request?"), QString(),
                          QStringLiteral("Remove"), QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    // The rights that opened the window may have gone since.
    if (!Data::PrivUpdate) return;
    RequestLists::Remove(lstRequests->Cell(row, kRequestID).toLongLong(), lstRequests->Cell(row, kCamper),
                         lstRequests->Cell(row, kActivity));
    lstRequests->RemoveRow(row);
}

// ---- Saving ----

void frmRequestsSimple::SaveRecord() {
    if (!Data::PrivUpdate) return;
    if (SelectedEType() == 0 || cbxCamper->currentIndex() < 0) return;
    const qint64 camper = PopupTags::SelectedID(cbxCamper);
    {
        // An event number that names nothing (a stray scan) would only bring up an empty refusal.
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {EventID})) return;
        if (rs.AtEnd()) return;
    }
    if (!Events::CamperQualified(camper, EventID, true)) {
        Util5::MessageBox(Util5::Icon::Stop, Events::QualityInfo, QString(), Util5::ButtonSet::OK);
        txtBarcode->setFocus();
        return;
    }
    const QString camperText = cbxCamper->currentText();
    const QString text = QStringLiteral("Added/Updated ") + camperText + QStringLiteral("; Camper: ") + camperText +
                         QStringLiteral("; Choice: 1; Activity: ") + cbxEvents->currentText() +
                         QStringLiteral("; Go with:");
    if (Data::ShowDebugInfo)
        Debug::Print(QStringLiteral("Adding request for ") + Events::GetEventDesc(EventID, 1, true, true));

    // Refused or failed: the door or the save has said why, and the entry stays as it is for another try.
    if (RequestLists::Add(camper, EventID, kFirstChoice, {}, text) == 0) return;
    // A new request's first version.
    Seq = 1;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
    {
        // The event stays in force for the next camper; only the popup lets go of it.
        const QSignalBlocker block(cbxEvents);
        cbxEvents->setCurrentIndex(-1);
    }
    UpdateList();
}

// ---- Scanning ----

void frmRequestsSimple::cvScan_Paint(QPainter& g) {
    const quint32 c = Data::GridColorSmudge;
    g.fillRect(0, 0, cvScan->width(), cvScan->height(), QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

bool frmRequestsSimple::txtBarcode_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (scanning_) return true;
    scanning_ = true;
    ParseBarcode();
    scanning_ = false;
    return true;
}

void frmRequestsSimple::ParseBarcode() {
    const ScanCode::Code code = ScanCode::Read(txtBarcode->text(), ScanCode::Reader::RequestEntry);
    switch (code.kind) {
        case ScanCode::Kind::Invalid:
            UpdateInfo->setText(kInvalidCode);
            break;
        case ScanCode::Kind::Person: {
            // A number nobody carries, or a person not offered, picks nobody.
            const int row = PopupTags::IndexOfTag(cbxCamper, People::LookupBarcode(code.number));
            if (row < 0) break;
            cbxCamper->setCurrentIndex(row);
            SaveRecord();
            break;
        }
        case ScanCode::Kind::Event: {
            EventID = code.number;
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
            // "V" and "H" choice codes, an empty Enter, or a code of another scanning window.
            break;
    }
    txtBarcode->clear();
}
