/*
 * Lists the events that one grid cell offers to a bunk or a person and books the chosen one. Open
 * stores what the caller named, then UpdateList picks a search by ItemType and fills the list.
 * Choosing a row puts its id in EventID, which Join and Edit check against the store again before
 * they use it. Joining or making an event closes the window, while editing leaves it open.
 * ItemType and the cell's ids must be set before UpdateList can read anything.
 */
#include "eventeditor/frmJoinEvent.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "events/CellEventStore.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "events/Events_gui.h"
#include "mainwindow/GridDialogs.h"
#include "output/ResultWindows_gui.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

void frmJoinEvent::InstallOpener() {
    GridDialogs::SetJoinEventOpener([](const GridDialogs::JoinEvent& r) {
        Open(r.ItemType, r.RecordID, r.ActID, r.ActLocID, r.DayOfCamp, r.PeriodID);
    });
}

// The window is shown before its fields are set. An activation that arrives that early finds every
// id still 0, so UpdateList returns without reading, and the call at the end does the first real
// fill.
frmJoinEvent* frmJoinEvent::Open(qint64 itemType, qint64 recordID, qint64 actID, qint64 actLocID, qint64 dayOfCamp,
                                 qint64 periodID) {
    QPointer<frmJoinEvent> w = new frmJoinEvent();
    w->show();
    w->raise();
    w->activateWindow();
    w->ItemType = itemType;
    w->RecordID = recordID;
    w->ActID = actID;
    w->ActLocID = actLocID;
    w->DayOfCamp = dayOfCamp;
    w->PeriodID = periodID;
    if (itemType == kFindEvent) w->chInDept->setVisible(true);
    w->UpdateList();
    return w;
}

frmJoinEvent::frmJoinEvent(QWidget* parent)
    : Form(parent, {.name = "frmJoinEvent",
                    .title = "Join Event",
                    // Wide enough that Find Event's column headings ("Min/Target/Max", "Staff Count") read whole.
                    .size = {674, 300},
                    .slot = 40,
                    .layoutVersion = 2,
                    .minimum = {674, 300},
                    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}),
      activation_(std::make_unique<ResultWindows::ActivationFilter>()) {
    using namespace Anchor;
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    // Column 0 has width 0 and holds the event id, out of the user's sight; lstEvents_Change reads
    // it back from there. UpdateList switches to five columns for Find Event.
    const auto list = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetColumnWidths(QStringLiteral("0,*"));
        l->SetHeadings({QString(), QStringLiteral("Event")});
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    };
    const auto readOnly = [](QPlainTextEdit* t) { t->setReadOnly(true); };
    // Ticked before toggled is connected below, so the initial tick starts no UpdateList. Hidden
    // because the tick counts only in Find Event, for which Open shows it.
    const auto inDept = [](QCheckBox* c) {
        c->setChecked(true);
        c->setVisible(false);
    };
    BuildControls({
        {&frmJoinEvent::txtWDP, Kind::Label, "txtWDP", "", {10, 8, 560, 20}, LTR},
        {&frmJoinEvent::lstEvents, Kind::ListBox, "lstEvents", "", {10, 32, 560, 170}, LTRB, list},
        {&frmJoinEvent::txtEventInfo, Kind::TextArea, "txtEventInfo", "", {10, 210, 560, 80}, LRB, readOnly},
        {&frmJoinEvent::cmdJoin, Kind::Button, "cmdJoin", "Join", {580, 32, 84, 22}, TR, off},
        {&frmJoinEvent::cmdEdit, Kind::Button, "cmdEdit", "Edit", {580, 60, 84, 22}, TR, off},
        {&frmJoinEvent::cmdNew, Kind::Button, "cmdNew", "New", {580, 88, 84, 22}, TR, off},
        {&frmJoinEvent::chInDept, Kind::Check, "chInDept", "In Dept", {580, 240, 84, 20}, RB, inDept},
        {&frmJoinEvent::cmdClose, Kind::Button, "cmdClose", "Close", {580, 268, 84, 22}, RB},
    });
    SetDefaultButton(cmdJoin);
    SetEscapeHandler(&frmJoinEvent::cmdClose_Action);
    connect(lstEvents, &ListBox::Change, this, &frmJoinEvent::lstEvents_Change);
    connect(lstEvents, &QTreeWidget::itemDoubleClicked, this, [this] { lstEvents_DoubleClick(); });
    connect(cmdJoin, &QPushButton::clicked, this, &frmJoinEvent::cmdJoin_Action);
    connect(cmdEdit, &QPushButton::clicked, this, &frmJoinEvent::cmdEdit_Action);
    connect(cmdNew, &QPushButton::clicked, this, &frmJoinEvent::cmdNew_Action);
    connect(chInDept, &QCheckBox::toggled, this, &frmJoinEvent::chInDept_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmJoinEvent::cmdClose_Action);
}

frmJoinEvent::~frmJoinEvent() = default;

// The filter sees the event first and calls back on an activation; the base class still handles
// the event afterwards.
bool frmJoinEvent::event(QEvent* e) {
    activation_->Event(e, [this] { Event_Activate(); });
    return Form::event(e);
}

// Events may have changed in another window, such as the editor that Edit opens, so the list is
// read again when the user returns.
void frmJoinEvent::Event_Activate() {
    UpdateList();
}

void frmJoinEvent::UpdateList() {
    // A new event needs an activity-location to be made at. This comes before the early returns,
    // so the button is right even when no list is read.
    cmdNew->setEnabled(ActLocID != 0);
    std::optional<QList<Events::CellEvent>> rows;
    const bool find = ItemType == kFindEvent;
    // A bunk gets the events of the whole activity, a person only those at one activity-location,
    // and Find Event passes RecordID and the tick box to the store. A missing ActID or ActLocID
    // ends the call with the list untouched.
    if (ItemType == RecordCode::Bunk) {
        if (ActID == 0) return;
        rows = Events::CellEventStore::EventsAtActivity(ActID, DayOfCamp, PeriodID);
    } else if (ItemType == RecordCode::Person) {
        if (ActLocID == 0) return;
        rows = Events::CellEventStore::EventsAtActLoc(ActLocID, DayOfCamp, PeriodID);
    } else if (find) {
        rows = Events::CellEventStore::FindEvents(RecordID, DayOfCamp, PeriodID, chInDept->isChecked());
    } else {
        return;
    }
    // No value is a failed read, unlike an empty list, which is a valid answer. The old rows stay,
    // since they are deleted only further down.
    if (!rows) return;
    if (find) {
        lstEvents->setColumnCount(5);
        lstEvents->SetColumnWidths(QStringLiteral("0,45%,15%,25%,15%"));
        lstEvents->SetHeadings({QString(), QStringLiteral("Event"), QStringLiteral("Skill"),
                                QStringLiteral("Min/Target/Max"), QStringLiteral("Staff Count")});
    } else {
        lstEvents->setColumnCount(2);
        lstEvents->SetColumnWidths(QStringLiteral("0,*"));
        lstEvents->SetHeadings({QString(), QStringLiteral("Event")});
    }
    lstEvents->DeleteAllRows();
    const auto number = [](qint64 value) { return QString::number(value); };
    for (const Events::CellEvent& row : *rows) {
        const qint64 id = row.EventID;
        QString desc = Events::GetEventDesc(id, 1, false, true);
        if (find) {
            // The cells must follow the order of the five headings. With MinStaff 2, TargetStaff 3
            // and MaxStaff 5 the fourth cell reads 2/3/5.
            lstEvents->AddRow({number(id), desc,
                               number(row.Level) + QStringLiteral("/") + People::SkillInterest(row.Interest, 0),
                               number(row.MinStaff) + QStringLiteral("/") + number(row.TargetStaff) +
                                   QStringLiteral("/") + number(row.MaxStaff),
                               number(row.StaffCount)});
        } else {
            if (row.Hidden) desc += QStringLiteral(" (Hidden)");
            lstEvents->AddRow({number(id), desc});
        }
    }
    txtWDP->setText(Events::DayPeriodInfo(DayOfCamp, PeriodID, QString()));
    // A refill goes back to the first row; a choice further down is not kept.
    if (lstEvents->RowCount() > 0) {
        lstEvents->SetListIndex(0);
    } else {
        // Nothing left to join: what was selected before is no longer on show.
        EventID = 0;
        txtEventInfo->clear();
        cmdJoin->setEnabled(false);
        cmdEdit->setEnabled(false);
    }
}

// With no current row only the buttons go off; EventID and the info text are left as they were.
void frmJoinEvent::lstEvents_Change() {
    const int row = lstEvents->ListIndex();
    if (row < 0) {
        cmdJoin->setEnabled(false);
        cmdEdit->setEnabled(false);
        return;
    }
    EventID = lstEvents->Cell(row, 0).toLongLong();
    txtEventInfo->setPlainText(Util5::E8(Events::GetEventDesc(EventID, 3, false, true)));
    // A row can be current without being selected, so the buttons follow the selection count.
    const bool one = lstEvents->selectedItems().size() == 1;
    cmdJoin->setEnabled(one);
    cmdEdit->setEnabled(one);
}

// The event may have been deleted since its row was chosen, so the store is asked again. A return
// of 0 has two readings, which gone tells apart: true for a deleted event, false for no selection
// or a failed read.
qint64 frmJoinEvent::SelectedEvent(bool& gone) {
    gone = false;
    if (EventID == 0) return 0;
    const qint64 id = Events::CellEventStore::Pick(EventID, gone);
    if (gone) txtEventInfo->clear();
    return id;
}

// Has three outcomes. An event the user may change gets the ticket and the window closes; a
// refusal by rights keeps it open; an id of 0 closes it without a ticket, with a message only when
// gone is set.
void frmJoinEvent::JoinEvent() {
    bool gone = false;
    if (const qint64 id = SelectedEvent(gone)) {
        // A refusal by rights leaves the window for an event the user may change.
        if (!EventRights::MayChange(RecordCode::Event, id)) return;
        // The window closes whether or not the ticket was stored: a failure has been told by the door.
        if (ItemType == RecordCode::Bunk)
            (void)Events::AddBunkTicket(id, RecordID);
        else
            (void)Events::AddStaffTicket(id, RecordID, 1, false, false);
    } else if (gone) {
        // Nothing was joined, and the window closes as after any join; the user hears why (a failed read has been
        // told by its door).
        Util5::MessageBox(Util5::Icon::Stop, Events::DeletedMeanwhile(Events::DeletedEvent(QString())));
    }
    close();
}

// Without an event a double click does nothing, whereas JoinEvent itself would close the window.
void frmJoinEvent::lstEvents_DoubleClick() {
    if (EventID != 0) JoinEvent();
}

void frmJoinEvent::cmdJoin_Action() {
    JoinEvent();
}

// The window stays open and is not refilled here; Event_Activate does that once it is active
// again.
void frmJoinEvent::cmdEdit_Action() {
    bool gone = false;
    if (const qint64 id = SelectedEvent(gone)) Events::EditEvent(id);
}

void frmJoinEvent::cmdNew_Action() {
    if (ActLocID == 0) return;
    // The right is asked for on the activity-location, since there is no event yet to ask about.
    if (!EventRights::MayChange(RecordCode::ActivityLocation, ActLocID)) return;
    // The event is stored first because the ticket needs its id. In Find Event mode neither branch
    // below applies, so the event is made with nobody on it.
    const qint64 event = Events::CellEventStore::NewEvent(ActLocID, DayOfCamp, PeriodID);
    // Nothing was made (the door has said why): nothing may be written for event 0.
    if (event == 0) return;
    // The new event stands either way; a ticket not stored has been told by the door.
    if (ItemType == RecordCode::Bunk)
        (void)Events::AddBunkTicket(event, RecordID);
    else if (ItemType == RecordCode::Person)
        (void)Events::AddStaffTicket(event, RecordID, 1, false, false);
    close();
}

void frmJoinEvent::chInDept_Action() {
    UpdateList();
}

void frmJoinEvent::cmdClose_Action() {
    close();
}

// The reference is bound to the member, so a probe taken once also shows later changes of EventID.
frmJoinEvent::Probe frmJoinEvent::TestProbe() {
    return Probe{EventID};
}
