#include "campers/frmRequests.h"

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
#include "people/People.h"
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

void Hidden(QWidget* w) {
    w->setVisible(false);
}

// The scan field's Return and Enter, handed to the window's handler.
class ScanKeys : public QObject {
public:
    explicit ScanKeys(frmRequests* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return w_->txtBarcode_KeyDown(static_cast<QKeyEvent*>(e)->key());
        return QObject::eventFilter(watched, e);
    }

private:
    frmRequests* w_;
};

}  // namespace

frmRequests* frmRequests::ShowWindow() {
    frmRequests* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmRequests::frmRequests(QWidget* parent)
    : Form(parent, {.name = "frmRequests",
                    .title = "Enter Camper Requests",
                    .size = {625, 510},
                    .slot = 31,
                    .layoutVersion = 1,
                    .minimum = {625, 510},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmRequests;
    const auto requestList = [](ListBox* l) {
        l->setColumnCount(5);
        l->SetHeadings({QStringLiteral("ID"), QStringLiteral("Camper"), QStringLiteral("Choice"),
                        QStringLiteral("Activity"), QStringLiteral("Time")});
        l->SetColumnWidths(QStringLiteral("0,*,50,*,*"));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    };
    const auto goWithList = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,*"));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVisible(false);
    };
    const auto etypes = [](QComboBox* c) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto centred = [](QLineEdit* f) { f->setAlignment(Qt::AlignCenter); };
    const auto scanFrame = [](Canvas* c) { c->setFocusPolicy(Qt::NoFocus); };
    // In focus order; the labels and the hidden go-with group after.
    BuildControls({
        {&W::cbxEType, Kind::Popup, "cbxEType", "", {132, 14, 170, 20}, LT, etypes},
        {&W::lstRequests, Kind::ListBox, "lstRequests", "", {20, 58, 585, 250}, LTRB, requestList},
        {&W::cbxCamper, Kind::Popup, "cbxCamper", "", {117, 324, 233, 20}},
        {&W::cmdRefreshList, Kind::Button, "cmdRefreshList", "Refresh List", {505, 323, 100, 22}},
        {&W::txtChoice, Kind::Field, "txtChoice", "1", {117, 357, 40, 22}, LT, centred},
        {&W::cbxEvents, Kind::Popup, "cbxEvents", "", {117, 391, 233, 20}},
        {&W::cmdSave, Kind::Button, "cmdSave", "Save", {233, 475, 80, 22}},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {525, 475, 80, 22}},
        {&W::cmdNextCamper, Kind::Button, "cmdNextCamper", "Next Camper", {370, 475, 100, 22}},
        {&W::cmdRemoveRequest, Kind::Button, "cmdRemoveRequest", "Remove Request", {377, 323, 120, 22}},
        {&W::cvScan, Kind::Canvas, "cvScan", "", {70, 454, 123, 40}, LT, scanFrame},
        {&W::chShortList, Kind::Check, "chShortList", "Limit list (for faster updates)", {223, 436, 219, 20}},
        {&W::lblWeeks, Kind::Label, "lblWeeks", "Weeks...", {396, 14, 209, 20}, LT, right},
        {&W::StaticText1, Kind::Label, "StaticText1", "Event Type:", {20, 14, 100, 20}},
        {&W::lstGoWith, Kind::ListBox, "lstGoWith", "", {669, 290, 228, 60}, LT, goWithList},
        {&W::StaticText3, Kind::Label, "StaticText3", "Camper:", {20, 324, 85, 20}},
        {&W::StaticText4, Kind::Label, "StaticText4", "Go with:", {654, 203, 85, 20}, LT, Hidden},
        {&W::cbxGoWith1, Kind::Popup, "cbxGoWith1", "", {751, 203, 233, 20}, LT, Hidden},
        {&W::cbxGoWith2, Kind::Popup, "cbxGoWith2", "", {751, 233, 233, 20}, LT, Hidden},
        {&W::cmdRemoveGoWith, Kind::Button, "cmdRemoveGoWith", "Remove Go With", {669, 147, 130, 22}, LT, Hidden},
        {&W::StaticText5, Kind::Label, "StaticText5", "Choice:", {20, 357, 85, 20}},
        {&W::RectUpdate, kUpdateBox, "RectUpdate", "", {448, 399, 157, 51}, LB},
        {&W::StaticText6, Kind::Label, "StaticText6", "Scan:", {20, 463, 49, 20}},
        {&W::StaticText2, Kind::Label, "StaticText2", "Event:", {20, 391, 85, 20}},
    });
    BuildControls(RectUpdate, {{&W::UpdateInfo, Kind::Label, "UpdateInfo", "", In(kRectUpdate, {454, 407, 145, 34}), LT,
                                ControlStyles::UpdateInfoStyle}});
    BuildControls(cvScan, {{&W::txtBarcode, Kind::Field, "txtBarcode", "", In(kScan, {82, 463, 100, 22})}});
    chShortList->setChecked(true);

    connect(cbxEType, &QComboBox::currentTextChanged, this, &W::cbxEType_TextChanged);
    connect(cmdRefreshList, &QPushButton::clicked, this, &W::cmdRefreshList_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    connect(cbxEvents, &QComboBox::currentIndexChanged, this, &W::cbxEvents_Change);
    connect(cbxGoWith1, &QComboBox::currentIndexChanged, this, &W::cbxGoWith1_Change);
    connect(cbxGoWith2, &QComboBox::currentIndexChanged, this, &W::cbxGoWith2_Change);
    connect(cmdRemoveGoWith, &QPushButton::clicked, this, &W::cmdRemoveGoWith_Action);
    connect(txtChoice, &QLineEdit::textChanged, this, &W::txtChoice_TextChange);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdNextCamper, &QPushButton::clicked, this, &W::cmdNextCamper_Action);
    connect(cmdRemoveRequest, &QPushButton::clicked, this, &W::cmdRemoveRequest_Action);
    connect(chShortList, &QCheckBox::clicked, this, &W::chShortList_Action);
    cvScan->Paint = [this](QPainter& g) { cvScan_Paint(g); };
    txtBarcode->installEventFilter(new ScanKeys(this));
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Event_Open();
}

frmRequests::~frmRequests() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// ---- Opening and closing ----

void frmRequests::Event_Open() {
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

void frmRequests::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

// ---- Event types and events ----

qint64 frmRequests::SelectedEType() const {
    const QString typed = cbxEType->currentText();
    if (typed.isEmpty()) return 0;
    const int row = cbxEType->findText(typed, Qt::MatchFixedString);
    return row < 0 ? 0 : cbxEType->itemData(row).toLongLong();
}

void frmRequests::cbxEType_Change() {
    UpdateEvents();
    UpdateList();
}

void frmRequests::cbxEType_TextChanged() {
    cbxEType_Change();
}

void frmRequests::UpdateEvents() {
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

void frmRequests::cmdRefreshList_Action() {
    UpdateList();
}

void frmRequests::chShortList_Action() {
    UpdateList();
}

void frmRequests::cmdClose_Action() {
    close();
}

void frmRequests::txtChoice_TextChange() {
    Choice = Util5::ValInteger(txtChoice->text());
}

void frmRequests::cmdSave_Action() {
    SaveRecord();
}

void frmRequests::cmdNextCamper_Action() {
    cbxCamper->setCurrentIndex(-1);
    txtBarcode->setFocus();
}

// ---- The lists ----

void frmRequests::UpdateList() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    QList<RequestLists::Request> rows;
    if (!RequestLists::Requests(etype, chShortList->isChecked(), rows)) return;
    lstRequests->DeleteAllRows();
    for (const RequestLists::Request& r : rows)
        lstRequests->AddRow({QString::number(r.requestID), r.camper, r.choice, r.activity, r.time});
}

void frmRequests::UpdateCamperList() {
    for (QComboBox* c : {cbxCamper, cbxGoWith1, cbxGoWith2}) {
        const QSignalBlocker block(c);
        c->clear();
    }
    QList<RequestLists::Choice> rows;
    if (!RequestLists::Campers(false, rows)) return;
    for (QComboBox* c : {cbxCamper, cbxGoWith1}) {
        const QSignalBlocker block(c);
        for (const RequestLists::Choice& row : rows) PopupTags::AddRow(c, row.text, row.tag);
        c->setCurrentIndex(-1);
    }
    if (!RequestLists::Campers(true, rows)) return;
    const QSignalBlocker block(cbxGoWith2);
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxGoWith2, row.text, row.tag);
    cbxGoWith2->setCurrentIndex(-1);
}

void frmRequests::cbxEvents_Change() {
    const int row = cbxEvents->currentIndex();
    if (row < 0) return;
    Choice = Util5::ValInteger(txtChoice->text());
    EventID = PopupTags::RowTag(cbxEvents, row).toLongLong();
    SaveRecord();
}

void frmRequests::cmdRemoveRequest_Action() {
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

// ---- Go-with friends ----

void frmRequests::AddGoWithCamper(qint64 camperID) {
    lstGoWith->AddRow({QString::number(camperID), People::GetPersonName(camperID, false, false)});
}

QString frmRequests::FormatGoWith() const {
    QStringList names;
    for (int i = 0; i < lstGoWith->RowCount(); ++i) names << lstGoWith->Cell(i, 1);
    return names.join(QStringLiteral(", "));
}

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
    if (row >= 0) lstGoWith->RemoveRow(row);
}

// ---- Saving ----

void frmRequests::SaveRecord() {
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
    const QString text = QStringLiteral("Added/Updated ") + cbxCamper->currentText() + QStringLiteral("; Camper: ") +
                         cbxCamper->currentText() + QStringLiteral("; Choice: ") + txtChoice->text() +
                         QStringLiteral("; Activity: ") + cbxEvents->currentText() + QStringLiteral("; Go with: ") +
                         FormatGoWith();
    if (Data::ShowDebugInfo)
        Debug::Print(QStringLiteral("Adding request for ") + Events::GetEventDesc(EventID, 1, true, true));

    QList<qint64> goWith;
    for (int i = 0; i < lstGoWith->RowCount(); ++i) goWith << lstGoWith->Cell(i, 0).toLongLong();
    // Refused or failed: the door or the save has said why, and the entry stays as it is for another try.
    if (RequestLists::Add(camper, EventID, Choice, goWith, text) == 0) return;
    // A new request's first version.
    Seq = 1;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));

    txtChoice->setText(QStringLiteral("1"));
    cbxEvents->setCurrentIndex(-1);
    lstGoWith->DeleteAllRows();
    UpdateList();
}

// ---- Scanning ----

void frmRequests::cvScan_Paint(QPainter& g) {
    const quint32 c = Data::GridColorSmudge;
    g.fillRect(0, 0, cvScan->width(), cvScan->height(), QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

bool frmRequests::txtBarcode_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (scanning_) return true;
    scanning_ = true;
    ParseBarcode();
    scanning_ = false;
    return true;
}

void frmRequests::ParseBarcode() {
    const ScanCode::Code code = ScanCode::Read(txtBarcode->text(), ScanCode::Reader::RequestEntry);
    switch (code.kind) {
        case ScanCode::Kind::Invalid:
            UpdateInfo->setText(kInvalidCode);
            break;
        case ScanCode::Kind::Person:
            PersonScan(code.number);
            break;
        case ScanCode::Kind::Event:
            EventScan(code.number);
            break;
        case ScanCode::Kind::ChoiceEvent:
            if (code.choice > 0) txtChoice->setText(QString::number(code.choice));
            EventScan(code.number);
            break;
        case ScanCode::Kind::Choice:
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
            // An empty Enter, or a code of another scanning window.
            break;
    }
    txtBarcode->clear();
}

void frmRequests::PersonScan(qint64 barcode) {
    const qint64 person = People::LookupBarcode(barcode);
    if (cbxCamper->currentIndex() >= 0) {
        // A number nobody carries is no friend: it would store a go-with row for person 0.
        if (person > 0) AddGoWithCamper(person);
        return;
    }
    const int row = PopupTags::IndexOfTag(cbxCamper, person);
    if (row >= 0) cbxCamper->setCurrentIndex(row);
}

void frmRequests::EventScan(qint64 eventID) {
    EventID = eventID;
    const int row = PopupTags::IndexOfTag(cbxEvents, eventID);
    // Choosing the row saves, as a user's choice does.
    if (row >= 0) cbxEvents->setCurrentIndex(row);
}
