/*
 * Runs the common steps of entering a camper's request: a chosen event type fills the event pop-up
 * and the request list, and picking an event tries to store the request at once. Event picks and
 * the Save button meet in SaveRecord, which checks the entry, stores it, has the window reset
 * itself through Saved and reads the list again. eventID_ carries the event to store, and
 * entryStored_ keeps an unchanged entry from being stored twice until EntryChanged clears it. A
 * derived window must build its controls first, then call ConnectShared and then Event_Open.
 */
#include "campers/frmRequestEntry.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "campers/RequestLists.h"
#include "campers/RequestStore.h"
#include "campers/ScanKeys.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "options/Globals_Login.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Columns of lstRequests.
enum RequestColumn : int { kRequestID = 0, kCamper = 1, kActivity = 3 };

}  // namespace

// Makes the box with its own text and background colours, so it does not take these two from its
// parent's palette. The text argument is ignored.
const ControlKind<Controls::RoundRect> frmRequestEntry::kUpdateBox{[](QWidget* parent, const QString&) {
    auto* box = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    return box;
}};

frmRequestEntry::frmRequestEntry(QWidget* parent) : QWidget(parent) {}

// The listener holds a bare this: left registered, a later logout would call close() on a
// destroyed window.
frmRequestEntry::~frmRequestEntry() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// Column 0 has width 0: the request ID is out of sight, but cmdRemoveRequest_Action reads it back
// from there. The column order must match RequestColumn and the rows UpdateList adds.
void frmRequestEntry::RequestList(ListBox* l) {
    l->setColumnCount(5);
    l->SetHeadings({QStringLiteral("ID"), QStringLiteral("Camper"), QStringLiteral("Choice"),
                    QStringLiteral("Activity"), QStringLiteral("Time")});
    l->SetColumnWidths(QStringLiteral("0,*,50,*,*"));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
}

// setEditable must come first, since Qt gives a combo box a completer only once it is editable.
// NoInsert keeps typed text from becoming a row that has no event type ID behind it.
void frmRequestEntry::EventTypes(QComboBox* c) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void frmRequestEntry::RightAligned(QLabel* l) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A click on the frame must not take the keyboard focus away from the scan field inside it.
void frmRequestEntry::ScanFrame(Canvas* c) {
    c->setFocusPolicy(Qt::NoFocus);
}

FormDesign frmRequestEntry::EntryDesign(const QString& name, qint64 slot) {
    return {.name = name,
            .title = QStringLiteral("Enter Camper Requests"),
            .size = {625, 510},
            .slot = slot,
            .layoutVersion = 1,
            .minimum = {625, 510},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                     Qt::WindowCloseButtonHint};
}

void frmRequestEntry::ConnectShared() {
    using W = frmRequestEntry;
    chShortList->setChecked(true);
    // Follows the text rather than the row, so typing a type's name works as well as picking it.
    // The handler runs at each change of the text.
    connect(cbxEType, &QComboBox::currentTextChanged, this, &W::cbxEType_TextChanged);
    connect(cbxEvents, &QComboBox::currentIndexChanged, this, &W::cbxEvents_Change);
    connect(cbxCamper, &QComboBox::currentIndexChanged, this, &W::EntryChanged);
    connect(cmdRemoveRequest, &QPushButton::clicked, this, &W::cmdRemoveRequest_Action);
    connect(cmdRefreshList, &QPushButton::clicked, this, &W::cmdRefreshList_Action);
    connect(chShortList, &QCheckBox::clicked, this, &W::chShortList_Action);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdNextCamper, &QPushButton::clicked, this, &W::cmdNextCamper_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    cvScan->Paint = [this](QPainter& g) { cvScan_Paint(g); };
    txtBarcode->installEventFilter(new ScanKeys(this, [this](int key) { return txtBarcode_KeyDown(key); }));
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
}

// Zeroing the key keeps the destructor from removing the same key a second time.
void frmRequestEntry::StopLogoutListener() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

// ---- Opening ----

void frmRequestEntry::Event_Open() {
    Util5::AdjustControls(this);
    lblWeeks->setText(Data::DaysInfo(0, 0));
    {
        // Without the block the refill would emit text changes, and the events and requests of a
        // type nobody chose would be read.
        const QSignalBlocker block(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, false, 0, QStringLiteral("Description"));
        // The refill leaves Qt's first row current; no type is chosen until the user chooses one.
        cbxEType->setCurrentIndex(-1);
        // SelectedEType goes by the text and not by the row, so the text has to be empty too.
        cbxEType->clearEditText();
    }
    // Pure virtual in this class, so Event_Open may run from the derived window's constructor body
    // but not from this class's constructor.
    UpdateCamperList();
}

// ---- Event types, events and the list ----

qint64 frmRequestEntry::SelectedEType() const {
    const QString typed = cbxEType->currentText();
    if (typed.isEmpty()) return 0;
    // The whole text must match: "archery" finds a row "Archery", "arch" alone finds none. Among
    // rows with equal text the first is taken.
    const int row = cbxEType->findText(typed, Qt::MatchFixedString);
    return row < 0 ? 0 : cbxEType->itemData(row).toLongLong();
}

// While the text names no type, both calls return early and leave their lists as they were;
// SaveRecord stores nothing in that state.
void frmRequestEntry::cbxEType_Change() {
    UpdateEvents();
    UpdateList();
}

void frmRequestEntry::cbxEType_TextChanged() {
    cbxEType_Change();
}

void frmRequestEntry::UpdateEvents() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    // Qt makes the first row added to an empty combo box current. Unblocked, that would reach
    // cbxEvents_Change and try to save a request for an event nobody picked.
    const QSignalBlocker block(cbxEvents);
    cbxEvents->clear();
    Globals::WaitCursor();
    QList<RequestLists::Choice> rows;
    const bool read = RequestLists::Events(etype, rows);
    Globals::ReadyCursor();
    if (!read) return;
    for (const RequestLists::Choice& row : rows) PopupTags::AddRow(cbxEvents, row.text, row.tag);
    // With no row current, picking the first event is a change as well and emits the signal that
    // saves.
    cbxEvents->setCurrentIndex(-1);
}

void frmRequestEntry::UpdateList() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    QList<RequestLists::Request> rows;
    // The rows are read before the old ones are deleted, so a failed read leaves the list on
    // screen as it was.
    if (!RequestLists::Requests(etype, chShortList->isChecked(), rows)) return;
    lstRequests->DeleteAllRows();
    for (const RequestLists::Request& r : rows)
        lstRequests->AddRow({QString::number(r.requestID), r.camper, r.choice, r.activity, r.time});
}

void frmRequestEntry::cbxEvents_Change() {
    const int row = cbxEvents->currentIndex();
    // Saved resets the pop-up to -1 from inside SaveRecord, which leads back here; returning at
    // once keeps that reset from starting another save.
    if (row < 0) return;
    EventChosen();
    eventID_ = PopupTags::RowTag(cbxEvents, row).toLongLong();
    // Must precede SaveRecord, which would otherwise return at once if the previous entry was
    // stored.
    EntryChanged();
    SaveRecord();
}

void frmRequestEntry::cmdNextCamper_Action() {
    cbxCamper->setCurrentIndex(-1);
    txtBarcode->setFocus();
}

void frmRequestEntry::cmdRefreshList_Action() {
    UpdateList();
}

void frmRequestEntry::chShortList_Action() {
    UpdateList();
}

void frmRequestEntry::cmdClose_Action() {
    close();
}

void frmRequestEntry::cmdSave_Action() {
    SaveRecord();
}

void frmRequestEntry::cmdRemoveRequest_Action() {
    const int row = lstRequests->ListIndex();
    if (row < 0) return;
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really remove this Request?"), QString(),
                          QStringLiteral("Remove"), QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    // The rights that opened the window may have gone since.
    if (!Data::Session.PrivUpdate) return;
    // Not removed: the door has told the user, and the request stays in the list as it is stored.
    if (!RequestLists::Remove(lstRequests->Cell(row, kRequestID).toLongLong(), lstRequests->Cell(row, kCamper),
                              lstRequests->Cell(row, kActivity)))
        return;
    lstRequests->RemoveRow(row);
}

// ---- Saving ----

void frmRequestEntry::SaveRecord() {
    // These first tests end without a message: already stored, no right to update, no type or
    // camper, unknown event. Only a camper who does not qualify brings up a box here.
    if (entryStored_) return;
    if (!Data::Session.PrivUpdate) return;
    if (SelectedEType() == 0 || cbxCamper->currentIndex() < 0) return;
    const qint64 camper = PopupTags::SelectedID(cbxCamper);
    // An event number that names nothing (a stray scan) would only bring up an empty refusal.
    const std::optional<bool> exists = RequestStore::EventExists(eventID_);
    if (!exists || !*exists) return;
    if (!Events::CamperQualified(camper, eventID_, true)) {
        Util5::MessageBox(Util5::Icon::Stop, Events::QualityInfo, QString(), Util5::ButtonSet::OK);
        txtBarcode->setFocus();
        return;
    }
    const QString camperText = cbxCamper->currentText();
    // Built before the save because Saved resets the choice, the event and the friends that it
    // names.
    const QString text = QStringLiteral("Added/Updated ") + camperText + QStringLiteral("; Camper: ") + camperText +
                         QStringLiteral("; Choice: ") + ChoiceText() + QStringLiteral("; Activity: ") +
                         cbxEvents->currentText() + QStringLiteral("; Go with:") + GoWithText();
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Adding request for ") + Events::GetEventDesc(eventID_, 1, true, true));

    // Refused or failed: the door or the save has said why, and the entry stays as it is for another try. The
    // same request stored before (by another user, or before the window last opened) is not stored again.
    const RequestLists::Added added = RequestLists::Add(camper, eventID_, RequestChoice(), GoWith(), text);
    if (added.requestID == 0) return;
    seq_ = added.seq;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(added.updateBy, added.updateDate));
    // Must come before the flag is set: in frmRequests, putting the choice back from 2 to 1 fires
    // textChanged, whose EntryChanged would clear a flag set earlier.
    Saved();
    // What the reset leaves (the camper, the event, choice 1 and no friends) is no new entry of the user's.
    entryStored_ = true;
    UpdateList();
}

// ---- Scanning ----

void frmRequestEntry::cvScan_Paint(QPainter& g) {
    // The colour is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    const quint32 c = Data::Display.GridColorSmudge;
    g.fillRect(0, 0, cvScan->width(), cvScan->height(), QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

bool frmRequestEntry::txtBarcode_KeyDown(int key) {
    // False leaves other keys to the field. Enter gives true even while a scan is still running,
    // and is then dropped.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (scanning_) return true;
    scanning_ = true;
    ParseBarcode();
    scanning_ = false;
    return true;
}
