/*
 * Lists the requests for one event and turns the ticked rows into tickets or takes their tickets
 * away. ShowFor sets the event and calls UpdateRequestList, which reads the weights and the event,
 * builds the scored rows and fills the list. The list then serves as the working data:
 * cmdSchedule_Action and cmdUnschedule_Action read the camper, event and ticket back from its
 * cells and build it again at the end. Both walks yield between rows, so running_ keeps a second
 * one from starting and a QPointer tells whether the window outlived the yield.
 */
#include "campers/frmCamperSchedEvent.h"

#include "data/Data_Session.h"
#include "data/Data_ConnectionLost.h"
#include "campers/RequestScore.h"
#include "campers/frmCamperSched_Run.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "options/Globals.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

frmCamperSchedEvent::frmCamperSchedEvent(QWidget* parent)
    : Form(parent,
           {.name = "frmCamperSchedEvent",
            .title = "Requests",
            .size = {550, 350},
            .slot = 50,
            .layoutVersion = 2,
            .minimum = {550, 200},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint}) {
    using namespace Anchor;
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto twoWay = [](SwitchButton* s) { s->SetTwoWay(true); };
    BuildControls({
        {&frmCamperSchedEvent::lblRequests, Kind::Label, "lblRequests", "Requests:", {20, 15, 254, 20}, LTR},
        {&frmCamperSchedEvent::lblInfo, Kind::Label, "lblInfo", "0 Selected", {296, 15, 237, 20}, TR, right},
        {&frmCamperSchedEvent::lstRequests,
         Kind::ListBox,
         "lstRequests",
         "",
         {20, 40, 513, 198},
         LTRB,
         [](ListBox* l) {
             l->SetColumnWidths(QStringLiteral("70,0,0,0,0,0,40,50,40,140,30,*"));
             l->setSelectionMode(QAbstractItemView::SingleSelection);
         }},
        {&frmCamperSchedEvent::lblEventTime, Kind::Label, "lblEventTime", "This Event", {21, 250, 157, 20}, LB, right},
        {&frmCamperSchedEvent::swAnyTime, Kind::Custom<SwitchButton>, "swAnyTime", "", {190, 250, 50, 20}, LB, twoWay},
        {&frmCamperSchedEvent::Label5, Kind::Label, "Label5", "Any Time but not scheduled", {250, 250, 250, 20}, LB},
        {&frmCamperSchedEvent::Label2, Kind::Label, "Label2", "Only Unscheduled", {21, 275, 157, 20}, LB, right},
        {&frmCamperSchedEvent::swAll, Kind::Custom<SwitchButton>, "swAll", "", {190, 275, 50, 20}, LB, twoWay},
        {&frmCamperSchedEvent::Label3, Kind::Label, "Label3", "All Campers", {250, 275, 108, 20}, LB},
        {&frmCamperSchedEvent::cmdSchedule, Kind::Button, "cmdSchedule", "Schedule", {21, 308, 90, 22}, LB},
        {&frmCamperSchedEvent::cmdUnschedule, Kind::Button, "cmdUnschedule", "Unschedule", {123, 308, 100, 22}, LB},
        {&frmCamperSchedEvent::cmdRefresh, Kind::Button, "cmdRefresh", "Refresh", {351, 308, 80, 22}, RB},
        {&frmCamperSchedEvent::cmdClose, Kind::Button, "cmdClose", "Close", {450, 308, 80, 22}, RB},
    });
    // Sorting by a column asks this callback, which hands the comparison to
    // RequestScore::CompareListRows.
    lstRequests->SetCompareRows(
        [this](int a, int b, int column, int& result) { return lstRequests_CompareRows(a, b, column, result); });

    connect(cmdSchedule, &QPushButton::clicked, this, &frmCamperSchedEvent::cmdSchedule_Action);
    connect(cmdUnschedule, &QPushButton::clicked, this, &frmCamperSchedEvent::cmdUnschedule_Action);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmCamperSchedEvent::cmdRefresh_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmCamperSchedEvent::cmdClose_Action);
    connect(swAll, &SwitchButton::Action, this, &frmCamperSchedEvent::swAll_Action);
    connect(swAnyTime, &SwitchButton::Action, this, &frmCamperSchedEvent::swAnyTime_Action);
    connect(lstRequests, &ListBox::CellAction, this, &frmCamperSchedEvent::lstRequests_CellAction);
}

// The lambda holds no window, so this can be registered before one exists; ShowFor finds or makes
// it at the call.
void frmCamperSchedEvent::InstallOpener() {
    Events::SetCamperRequestsOpener([](qint64 eventID) { ShowFor(eventID); });
}

frmCamperSchedEvent* frmCamperSchedEvent::ShowFor(qint64 eventID) {
    // Asked before Instance(), which makes the window when there is none; afterwards the answer
    // would be lost and Event_Open would not run for a new one.
    const bool fresh = Existing() == nullptr;
    frmCamperSchedEvent* w = Instance();
    if (fresh) w->Event_Open();
    // Set before the list is built, because UpdateRequestList takes the event from here. A window
    // already open drops its old rows and changes over to the new event, with its switches left as
    // they were.
    w->eventID_ = eventID;
    w->UpdateRequestList();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmCamperSchedEvent::Event_Open() {
    // The geometry slot is restored by the window kit when the window is made.
    Util5::AdjustControls(this);
}

// True holds the close back while a walk is going on, since the loop still reads the list between
// yields. The wish is kept in closeAfterRun_, which RunScopeOf can reach as a friend.
bool frmCamperSchedEvent::Event_CancelClose() {
    if (!running_) return false;
    closeAfterRun_ = true;
    return true;
}

void frmCamperSchedEvent::GetParams() {
    // Read must be given a place for the cutoff, but this window drops the value and keeps the
    // weights alone.
    qint64 noCutoff = 0;
    CamperScoreParams::Read(CamperScoreParams::Policy::PerEvent, weights_, noCutoff);
}

// Builds the whole list again from stored data, so ticks set by the user are lost. The weights are
// read first, which lets a changed scoring option take effect at the next refresh or switch.
void frmCamperSchedEvent::UpdateRequestList() {
    GetParams();
    const QString time = Events::GetEventDesc(eventID_, 0, false, true);
    lblEventTime->setText(time);
    lblRequests->setText(swAnyTime->Value() ? QStringLiteral("Requests for any time")
                                            : QStringLiteral("Requests for ") + time);
    {
        // Without the block, a signal sent while rows are being removed could run UpdateInfo on a
        // half-emptied list.
        const QSignalBlocker block(lstRequests);
        lstRequests->DeleteAllRows();
    }
    RequestScore::EventInfo event;
    // A failed read and an event that is not found both end here with an empty list, before the
    // wait cursor is set.
    if (!RequestScore::ReadEvent(eventID_, event) || !event.found) return;
    // Both ways out below have to call ReadyCursor to match this.
    Globals::WaitCursor();
    categoryID_ = event.CategoryID;
    RequestScore::SetListHeadings(lstRequests);
    scheduledCount_ = 0;
    const bool anyTime = swAnyTime->Value();
    QList<RequestScore::Row> rows;
    if (!RequestScore::BuildList(event, weights_,
                                 {.allChoices = true,
                                  .trips = RequestScore::TripPolicy::AllTickets,
                                  .busyToo = swAll->Value(),
                                  .anyTime = anyTime},
                                 rows)) {
        Globals::ReadyCursor();
        return;
    }
    {
        const QSignalBlocker block(lstRequests);
        for (const RequestScore::Row& r : std::as_const(rows)) {
            // Here any ticket of the event counts as scheduled, hidden or not.
            const bool scheduled = r.CtktID != 0;
            // The ticket text decides what Unschedule can do: it skips a ticket that reads as 0,
            // and an empty text converts to 0 as well. With CtktID 812 the text is "812" for this
            // event's list but "0" in the any-time list, where the row is still counted as
            // scheduled.
            const QString ticket = anyTime ? QStringLiteral("0") : (scheduled ? QString::number(r.CtktID) : QString());
            RequestScore::AddListRow(lstRequests, r, scheduled, ticket);
            if (scheduled) ++scheduledCount_;
        }
        // Sorted once after all rows are in, still under the signal block, with the best score on
        // top.
        lstRequests->Sort(kScore, Qt::DescendingOrder);
    }
    UpdateInfo();
    Globals::ReadyCursor();
}

// Joins two counts of different age: scheduledCount_ dates from the last build, while the ticks
// are counted now. Three ticket holders and two ticked rows give "3 scheduled, 2 Selected".
void frmCamperSchedEvent::UpdateInfo() {
    lblInfo->setText(QString::number(scheduledCount_) + QStringLiteral(" scheduled, ") +
                     QString::number(RequestScore::TickedRows(lstRequests)) + QStringLiteral(" Selected"));
}

void frmCamperSchedEvent::cmdSchedule_Action() {
    // Yield below lets waiting clicks through, so a second press can arrive in the middle of a
    // walk; running_ turns it away.
    if (!Data::Session.PrivUpdate || running_) return;
    const QPointer<frmCamperSchedEvent> self(this);
    {
        // The inner block ends the run before the list is built again below.
        const RunScopeOf<frmCamperSchedEvent> run(this);
        for (int i = 0; i < lstRequests->RowCount(); ++i) {
            if (!lstRequests->CellCheck(i, kSelect)) continue;
            const qint64 camper = lstRequests->Cell(i, kCamperID).toLongLong();
            // The event is taken from the row and not from eventID_, as the wizard's own "Schedule
            // Selected" does.
            const qint64 event = lstRequests->Cell(i, kEventToSchedule).toLongLong();
            if (Events::CamperQualified(camper, event, true)) {
                // One not stored has been told by its door and the others still go; a lost connection ends the run.
                if (Events::AddCamperTicket(event, camper, false, 1, Events::TicketOrigin::SchedulingPhase2))
                    // An open event editor reloads its camper list when it is next activated.
                    Data::Session.EventCamperListStale = true;
                else if (Data::ConnectionLost())
                    break;
            } else {
                // QualityInfo is shared by the whole Events namespace, so the reasons are taken
                // before Yield lets other code run another check.
                Util5::MessageBox(Util5::Icon::Caution, Util5::E8(Events::QualityInfo));
            }
            Yield();
            // The window may have been deleted during the yield; the next pass would read its
            // list.
            if (!self) return;
        }
    }
    // Asked once more because the window can also go when the run ends. The rebuild happens after
    // a broken-off run too, so the list shows what was really stored.
    if (self) UpdateRequestList();
}

void frmCamperSchedEvent::cmdUnschedule_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    const QPointer<frmCamperSchedEvent> self(this);
    {
        const RunScopeOf<frmCamperSchedEvent> run(this);
        for (int i = 0; i < lstRequests->RowCount(); ++i) {
            // Rows are addressed by index, which holds because the walk itself neither removes nor
            // sorts any; the rebuild waits until the end.
            if (!lstRequests->CellCheck(i, kSelect)) continue;
            // A camper without a ticket here has nothing to take out.
            const qint64 ticket = lstRequests->Cell(i, kCtktID).toLongLong();
            if (ticket == 0) continue;
            // One not removed has been told by its door and the others still go; a lost connection ends the run.
            if (Events::DeleteCamperTicket(ticket, true))
                Data::Session.EventCamperListStale = true;
            else if (Data::ConnectionLost())
                break;
            Yield();
            if (!self) return;
        }
    }
    if (self) UpdateRequestList();
}

void frmCamperSchedEvent::cmdRefresh_Action() {
    UpdateRequestList();
}

void frmCamperSchedEvent::swAll_Action() {
    UpdateRequestList();
}

void frmCamperSchedEvent::swAnyTime_Action() {
    UpdateRequestList();
}

// A tick changes the selected count alone, so the list is not built again and the cell's position
// is not needed.
void frmCamperSchedEvent::lstRequests_CellAction(int, int) {
    UpdateInfo();
}

bool frmCamperSchedEvent::lstRequests_CompareRows(int row1, int row2, int column, int& result) {
    return RequestScore::CompareListRows(lstRequests, row1, row2, column, result);
}

void frmCamperSchedEvent::cmdClose_Action() {
    close();
}
