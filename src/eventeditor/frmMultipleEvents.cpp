// The cell's event list: what a click on a crowded cell of a bunk's, person's or activity-location's grid opens.
#include "eventeditor/frmMultipleEvents.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/CellEventStore.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "reports/Events_Report.h"
#include "events/Events_gui.h"
#include "util/MainWindowDoor.h"
#include "options/Globals.h"
#include "output/ResultWindows_gui.h"
#include "output/vlp.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// The pointer that Open returns is dropped here, so the caller of the opener keeps no hold on the
// window.
void frmMultipleEvents::InstallOpener() {
    Events::SetMultipleEventsOpener(
        [](const Events::EventCell& c) { Open(c.ItemType, c.RecordID, c.DayOfCamp, c.PeriodID, c.AllInDept); });
}

// The fields are set and the list is filled before the window is shown, so it appears with its
// rows already in it.
frmMultipleEvents* frmMultipleEvents::Open(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID,
                                           bool allInDept) {
    // UpdateList yields after each row, and the countdown has been running since the constructor,
    // so the window may be gone when the call returns. The tracked pointer is then null, and so is
    // the result.
    QPointer<frmMultipleEvents> w = new frmMultipleEvents();
    w->ItemType = itemType;
    w->RecordID = recordID;
    w->DayOfCamp = dayOfCamp;
    w->PeriodID = periodID;
    w->AllInDept = allInDept;
    w->UpdateList();
    if (!w) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// Builds and connects the controls, then starts the countdown through Event_Open. The opener's
// fields are still 0 here, so what depends on the kind of grid waits for Event_Activate.
frmMultipleEvents::frmMultipleEvents(QWidget* parent)
    : Form(parent, {.name = "frmMultipleEvents",
                    .title = "Multiple Events",
                    .size = {420, 410},
                    .slot = 25,
                    .layoutVersion = 5,
                    .minimum = {420, 410},
                    .flags = Qt::Window}),
      activation_(std::make_unique<ResultWindows::ActivationFilter>()) {
    using namespace Anchor;
    // These buttons stay off until the session's right to update turns them on.
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    // Makes the setup step for one button. Capturing the bare pointer is enough, because the texts
    // passed in are string literals and live as long as the program.
    const auto tip = [](const char* text) {
        return [text](QPushButton* b) { b->setToolTip(QString::fromLatin1(text)); };
    };
    // Column 0, of width 0, carries the event id that lstEvents_Change reads back; the user sees
    // only the description.
    const auto list = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,*"));
    };
    const auto readOnly = [](QPlainTextEdit* t) { t->setReadOnly(true); };
    // The button column ends at 306 + 104 = 410, which leaves a margin of 10 in the 420 wide
    // window and a gap of 8 to the list's right edge at 298. From Edit to Report the tops step by
    // 26: 22 of height and 4 of gap.
    constexpr int bx = 306;
    constexpr int bw = 104;
    BuildControls({
        {&frmMultipleEvents::txtWDP, Kind::Label, "txtWDP", "", {10, 8, 288, 20}, LTR},
        {&frmMultipleEvents::lstEvents, Kind::ListBox, "lstEvents", "", {10, 32, 288, 236}, LTRB, list},
        {&frmMultipleEvents::txtEventInfo, Kind::TextArea, "txtEventInfo", "", {10, 276, 288, 124}, LRB, readOnly},
        {&frmMultipleEvents::cmdEdit, Kind::Button, "cmdEdit", "Edit", {bx, 32, bw, 22}, TR},
        {&frmMultipleEvents::cmdFindStaff, Kind::Button, "cmdFindStaff", "Find Staff", {bx, 58, bw, 22}, TR, off},
        {&frmMultipleEvents::cmdShowActLoc,
         Kind::Button,
         "cmdShowActLoc",
         "Show Activity",
         {bx, 84, bw, 22},
         TR,
         tip("Open a tab for this activity/location")},
        {&frmMultipleEvents::cmdShowStaff,
         Kind::Button,
         "cmdShowStaff",
         "Show Staff",
         {bx, 110, bw, 22},
         TR,
         tip("Open a tab for each staff")},
        {&frmMultipleEvents::cmdShowCampers,
         Kind::Button,
         "cmdShowCampers",
         "Show Campers",
         {bx, 136, bw, 22},
         TR,
         tip("Open a tab for each camper")},
        {&frmMultipleEvents::cmdCopy, Kind::Button, "cmdCopy", "Copy", {bx, 162, bw, 22}, TR},
        {&frmMultipleEvents::cmdHide, Kind::Button, "cmdHide", "Hide", {bx, 188, bw, 22}, TR, off},
        {&frmMultipleEvents::cmdUnHide, Kind::Button, "cmdUnHide", "Un-Hide", {bx, 214, bw, 22}, TR, off},
        {&frmMultipleEvents::cmdUnschedule, Kind::Button, "cmdUnschedule", "Unschedule", {bx, 240, bw, 22}, TR, off},
        {&frmMultipleEvents::cmdDelete, Kind::Button, "cmdDelete", "Delete", {bx, 266, bw, 22}, TR, off},
        {&frmMultipleEvents::cmdReport, Kind::Button, "cmdReport", "Report", {bx, 292, bw, 22}, TR},
        {&frmMultipleEvents::cmdClose, Kind::Button, "cmdClose", "Close", {bx, 378, bw, 22}, RB},
    });
    SetDefaultButton(cmdEdit);
    SetEscapeHandler(&frmMultipleEvents::cmdClose_Action);

    // The window is the timer's parent, so the timer goes with it and cannot fire for a window
    // that is gone.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);

    connect(lstEvents, &ListBox::Change, this, &frmMultipleEvents::lstEvents_Change);
    connect(lstEvents, &QTreeWidget::itemDoubleClicked, this, [this] { lstEvents_DoubleClick(); });
    connect(cmdEdit, &QPushButton::clicked, this, &frmMultipleEvents::cmdEdit_Action);
    connect(cmdFindStaff, &QPushButton::clicked, this, &frmMultipleEvents::cmdFindStaff_Action);
    connect(cmdShowActLoc, &QPushButton::clicked, this, &frmMultipleEvents::cmdShowActLoc_Action);
    connect(cmdShowStaff, &QPushButton::clicked, this, &frmMultipleEvents::cmdShowStaff_Action);
    connect(cmdShowCampers, &QPushButton::clicked, this, &frmMultipleEvents::cmdShowCampers_Action);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMultipleEvents::cmdCopy_Action);
    connect(cmdHide, &QPushButton::clicked, this, &frmMultipleEvents::cmdHide_Action);
    connect(cmdUnHide, &QPushButton::clicked, this, &frmMultipleEvents::cmdUnHide_Action);
    connect(cmdUnschedule, &QPushButton::clicked, this, &frmMultipleEvents::cmdUnschedule_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMultipleEvents::cmdDelete_Action);
    connect(cmdReport, &QPushButton::clicked, this, &frmMultipleEvents::cmdReport_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmMultipleEvents::cmdClose_Action);
    connect(Timer1, &QTimer::timeout, this, &frmMultipleEvents::Timer1_Action);
    // This comes last because it uses both the buttons and the timer made above.
    Event_Open();
}

frmMultipleEvents::~frmMultipleEvents() = default;

// cmdUnschedule is left out because it also depends on ItemType, which Open sets only after the
// constructor; Event_Activate handles it.
void frmMultipleEvents::Event_Open() {
    if (Data::Session.PrivUpdate)
        for (QPushButton* b : {cmdHide, cmdUnHide, cmdDelete, cmdFindStaff}) b->setEnabled(true);
    RestartCountdown();
}

bool frmMultipleEvents::event(QEvent* e) {
    activation_->Event(e, [this] { Event_Activate(); });
    return Form::event(e);
}

// The refill yields, so the window must be checked before another control is touched.
void frmMultipleEvents::Event_Activate() {
    QPointer<frmMultipleEvents> self = this;
    UpdateList();
    if (!self) return;
    // An activity-location's grid names no bunk or person whose ticket could be removed, so the
    // button stays off there even with the right to update.
    cmdUnschedule->setEnabled(ItemType != RecordCode::ActivityLocationView && Data::Session.PrivUpdate);
}

// Starting a running timer begins the full time again: a use after 100 seconds moves the close to
// 220 seconds after the first start.
void frmMultipleEvents::RestartCountdown() {
    Timer1->start(kIdleCloseMs);
}

// Leaves EventID alone while it empties the list and the info text, so an event picked before the
// refill can still be acted on. Each row yields, so a caller that uses the window afterwards must
// first check that it still exists.
void frmMultipleEvents::UpdateList() {
    // Another kind of grid has no cell list: the window stays as it is.
    if (!Events::CellEventStore::HasCellList(ItemType)) return;
    const std::optional<QList<Events::CellEvent>> rows =
        Events::CellEventStore::CellEvents(ItemType, RecordID, DayOfCamp, PeriodID, AllInDept);
    // After a failed read nothing has been cleared yet, so the user keeps the former list.
    if (!rows) return;
    txtEventInfo->clear();
    lstEvents->DeleteAllRows();
    // The countdown's close meanwhile waits for the list.
    const KeepOpen hold(this);
    QPointer<frmMultipleEvents> self = this;
    // The rows belong to this call, so handlers run by the yield cannot change the list being
    // walked.
    for (const Events::CellEvent& row : *rows) {
        const qint64 id = row.EventID;
        QString desc = Events::GetEventDesc(id, 1, false, true);
        if (row.Hidden) desc += QStringLiteral(" (Hidden)");
        lstEvents->AddRow({QString::number(id), desc});
        Yield();
        // The countdown may have closed the window meanwhile.
        if (!self) return;
    }
    txtWDP->setText(Events::DayPeriodInfo(DayOfCamp, PeriodID, QString()));
}

// The action handlers ask the store anew at each use, since the list may be minutes old. They must
// take 0 as nothing to act on.
qint64 frmMultipleEvents::PickedEvent() {
    bool gone = false;
    const qint64 id = Events::CellEventStore::Pick(EventID, gone);
    // Deleted here or by another user: no button may act on it any more.
    if (gone) txtEventInfo->clear();
    return id;
}

// An empty list or no current row leaves the pick and its text as they were. Otherwise the row's
// hidden id becomes the pick, and the camper count is read separately and put on its own line
// below the description.
void frmMultipleEvents::lstEvents_Change() {
    const int row = lstEvents->ListIndex();
    if (lstEvents->RowCount() == 0 || row < 0) return;
    EventID = lstEvents->Cell(row, 0).toLongLong();
    const qint64 campers = Events::GetEventCamperCount(EventID);
    txtEventInfo->setPlainText(Events::GetEventDesc(EventID, 4, false, true) + QStringLiteral("\n") +
                               QString::number(campers) + QStringLiteral(" ") +
                               Util5::Plural(QStringLiteral("Camper"), campers));
}

// Nothing of the window is used after EditEvent, so no check is needed that it still exists.
void frmMultipleEvents::lstEvents_DoubleClick() {
    if (const qint64 id = PickedEvent()) Events::EditEvent(id);
}

// The window can go while the event is edited and again during the refill, so each is followed by
// a check. Without a pick the click still counts as use and restarts the countdown.
void frmMultipleEvents::cmdEdit_Action() {
    QPointer<frmMultipleEvents> self = this;
    if (const qint64 id = PickedEvent()) {
        Events::EditEvent(id);
        if (!self) return;
        UpdateList();
        if (!self) return;
    }
    RestartCountdown();
}

void frmMultipleEvents::cmdFindStaff_Action() {
    if (const qint64 id = PickedEvent()) Events::FindEventStaff(id);
    RestartCountdown();
}

// Uses no member, so the window may go while the tabs open; the callers check for that themselves.
// An empty list is still a success and returns true.
bool frmMultipleEvents::ShowPeople(const std::optional<QList<qint64>>& people) {
    if (!people) return false;
    // No tickets: the main window is left with no current tab.
    MainWindowDoor::ShowGridTabs(RecordCode::Person, *people, true);
    return true;
}

// The countdown restarts only after a good read, and only if the window outlived the opening of
// the tabs. A failed read leaves it running from its last start.
void frmMultipleEvents::cmdShowCampers_Action() {
    if (PickedEvent() == 0) return;
    QPointer<frmMultipleEvents> self = this;
    const bool found = ShowPeople(Events::CellEventStore::EventCampers(EventID));
    if (found && self) RestartCountdown();
}

void frmMultipleEvents::cmdShowStaff_Action() {
    if (PickedEvent() == 0) return;
    QPointer<frmMultipleEvents> self = this;
    const bool found = ShowPeople(Events::CellEventStore::EventStaff(EventID));
    if (found && self) RestartCountdown();
}

// The read has three answers. No value is a failure and ends the handler; 0 means no
// activity-location, so no tab opens but the click still counts as use; another id opens its tab.
void frmMultipleEvents::cmdShowActLoc_Action() {
    if (PickedEvent() == 0) return;
    const std::optional<qint64> actLoc = Events::CellEventStore::EventActLoc(EventID);
    if (!actLoc) return;
    if (*actLoc != 0) {
        ResultWindows::ShowGridTab(RecordCode::ActivityLocationView, *actLoc);
    }
    RestartCountdown();
}

// CopyEvent is called even without a pick and then receives 0.
void frmMultipleEvents::cmdCopy_Action() {
    MainWindowDoor::CopyEvent(PickedEvent());
    RestartCountdown();
}

// HideEvent is reached only with a pick and the right to change it, and only its failure skips the
// refill. With no pick, after a refusal and after a success the list is read again, which also
// brings the " (Hidden)" endings up to date.
void frmMultipleEvents::HideOrShow(bool hide) {
    const qint64 id = PickedEvent();
    // A change not stored has been told; the list shows what is stored either way.
    if (id != 0 && EventRights::MayChange(RecordCode::Event, id) && !Events::HideEvent(id, hide)) {
        RestartCountdown();
        return;
    }
    QPointer<frmMultipleEvents> self = this;
    UpdateList();
    if (self) RestartCountdown();
}

void frmMultipleEvents::cmdHide_Action() {
    HideOrShow(true);
}

void frmMultipleEvents::cmdUnHide_Action() {
    HideOrShow(false);
}

void frmMultipleEvents::cmdDelete_Action() {
    // The delete yields: the countdown's close meanwhile waits for the handler to end.
    const KeepOpen hold(this);
    const qint64 id = PickedEvent();
    if (id != 0 && EventRights::MayChange(RecordCode::Event, id)) {
        // The cursor calls enclose only the delete, so the ready cursor is back before the result
        // is looked at, whichever it is.
        Globals::WaitCursor();
        const bool deleted = Events::DeleteEvent(id);
        Globals::ReadyCursor();
        // The pick is gone with the event; one not deleted stays picked (the door has told the user).
        if (deleted) {
            // Cleared by hand, because UpdateList does not touch the pick and would leave it
            // naming a deleted event.
            EventID = 0;
            UpdateList();
        }
    }
    RestartCountdown();
}

// Removes the grid's bunk or person from the event, not the event itself. A failed ticket lookup
// stops here, while a ticket of 0 means there is nothing to remove and only the list is read
// again.
void frmMultipleEvents::cmdUnschedule_Action() {
    const qint64 id = PickedEvent();
    if (id == 0 || !EventRights::MayChange(RecordCode::Event, id)) return;
    const std::optional<qint64> ticket = Events::CellEventStore::TicketOf(ItemType, id, RecordID);
    if (!ticket) return;
    if (*ticket != 0) {
        // Each kind of grid has its own kind of ticket. What is neither a bunk nor a person of
        // this record kind is taken as a camper.
        const bool removed = ItemType == RecordCode::Bunk     ? Events::DeleteBunkTicket(*ticket)
                             : ItemType == RecordCode::Person ? Events::DeleteStaffTicket(*ticket)
                                                              : Events::DeleteCamperTicket(*ticket, true);
        // Not removed: the door has told the user, and the list stays as it is.
        if (!removed) return;
    }
    UpdateList();
}

void frmMultipleEvents::cmdReport_Action() {
    if (const qint64 id = PickedEvent()) {
        Params params = MakeParams(&Events::ReportEvent);
        // The id travels to the report under this name, so it must match the name the report
        // reads.
        params->SetValue(QStringLiteral("EventID"), id);
        QPointer<frmMultipleEvents> self = this;
        // A report that did not run ends the handler with the countdown as it was. After one that
        // ran, the window may be gone, hence the check that follows.
        if (!vlp::RunReport(QStringLiteral("Event Report"), vlp::Orientation::Portrait, false, params, true)) return;
        if (!self) return;
    }
    RestartCountdown();
}

// Runs for the Close button and for Escape alike.
void frmMultipleEvents::cmdClose_Action() {
    close();
}

// This is an ordinary close, so the KeepOpen of a running refill or delete can hold it back.
void frmMultipleEvents::Timer1_Action() {
    close();
}

frmMultipleEvents::Probe frmMultipleEvents::TestProbe() {
    return Probe{EventID};
}
