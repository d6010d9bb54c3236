// The cell's event list: what a click on a crowded cell of a bunk's, person's or activity-location's grid opens.
#include "events/frmMultipleEvents.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "controls/TabStrip.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "events/Events_Report.h"
#include "events/Events_gui.h"
#include "events/frmEvent.h"
#include "mainwindow/frmMain.h"
#include "options/Globals.h"
#include "people/frmFindStaff.h"
#include "output/ResultWindows_gui.h"
#include "output/vlp.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The one statement of a cell's events for each kind of grid; empty for any other kind.
QString CellQuery(qint64 itemType, bool allInDept) {
    // Left joins keep an event that has no matching activity or location row. Every query built on
    // this takes its three parameters in the same order, day, period, then record, and UpdateList
    // binds them in that order, so a new kind of grid must keep it.
    const QString base = QStringLiteral(
        "SELECT event.EventID, event.HiddenEvent FROM event LEFT JOIN act ON event.ActID = act.ActID "
        "LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID LEFT JOIN etype ON event.ETypeID = etype.ETypeID ");
    const QString cell = QStringLiteral("event.DayOfCamp=? AND event.PeriodID=?");
    switch (itemType) {
        case RecordCode::Bunk:
            return base + QStringLiteral("INNER JOIN btkt ON event.EventID = btkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND btkt.BunkID=?");
        case RecordCode::Person:
            return base + QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND stkt.StaffID=?");
        // A camper's hidden ticket keeps the event out of the list. A hidden event is different:
        // no kind of grid filters on HiddenEvent, and UpdateList marks such events instead.
        case RecordCode::Camper:
            return base + QStringLiteral("INNER JOIN ctkt ON event.EventID = ctkt.EventID WHERE ") + cell +
                   QStringLiteral(" AND ctkt.Hidden=0 AND ctkt.CamperStaffID=?");
        case RecordCode::ActivityLocationView:
            // The record is one activity-location, and the subquery widens it to a group. With
            // AllInDept, it goes from the activity-location to its activity's department and
            // matches events of every activity in that department.
            if (allInDept)
                return base + QStringLiteral("WHERE ") + cell +
                       QStringLiteral(
                           " AND act.DeptID = (SELECT a.DeptID FROM act a INNER JOIN actloc al ON "
                           "a.ActID = al.ActID WHERE al.ActLocID=?)");
            // Without AllInDept the match is on the physical location: if activity-locations 7 and
            // 9 both have LocID 3, a click on 7 also lists the events held at 9.
            return base + QStringLiteral("WHERE ") + cell +
                   QStringLiteral(" AND actloc.LocID = (SELECT al.LocID FROM actloc al WHERE al.ActLocID=?)");
        // UpdateList takes the empty text as a sign to leave the window as it is and runs no
        // query.
        default:
            return QString();
    }
}

}  // namespace

// Hands the events code a callback that unpacks the cell into Open's arguments. The window pointer
// that Open returns is dropped here, so nobody on this path holds on to the window.
void frmMultipleEvents::InstallOpener() {
    Events::SetMultipleEventsOpener(
        [](const Events::EventCell& c) { Open(c.ItemType, c.RecordID, c.DayOfCamp, c.PeriodID, c.AllInDept); });
}

// The cell's fields are set after construction and before the first UpdateList, which reads all
// five of them. The constructor must therefore not depend on them. Returns null when the window
// went away while its list was being filled.
frmMultipleEvents* frmMultipleEvents::Open(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID,
                                           bool allInDept) {
    // A guarded pointer, because UpdateList yields between rows and the countdown started by the
    // constructor is already running; a plain pointer could dangle by the time show is called.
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
    // Buttons built with this stay disabled until Event_Open or Event_Activate finds that the user
    // has the update right.
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    const auto tip = [](const char* text) {
        return [text](QPushButton* b) { b->setToolTip(QString::fromLatin1(text)); };
    };
    // Column 0 has no width and carries the EventID as text, which lstEvents_Change reads back;
    // column 1 shows the description. Both must stay in step with the rows UpdateList adds.
    const auto list = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,*"));
    };
    const auto readOnly = [](QPlainTextEdit* t) { t->setReadOnly(true); };
    constexpr int bx = 322;
    constexpr int bw = 88;
    BuildControls({
        {&frmMultipleEvents::txtWDP, Kind::Label, "txtWDP", "", {10, 8, 300, 20}, LTR},
        {&frmMultipleEvents::lstEvents, Kind::ListBox, "lstEvents", "", {10, 32, 300, 236}, LTRB, list},
        {&frmMultipleEvents::txtEventInfo, Kind::TextArea, "txtEventInfo", "", {10, 276, 300, 124}, LRB, readOnly},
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

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot: it fires once after the last RestartCountdown and closes the window.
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
    // Comes last, since it enables buttons and starts Timer1, which must exist by then.
    Event_Open();
}

// Defined here, where ActivationFilter is a complete type, as destroying the unique_ptr that holds
// it requires.
frmMultipleEvents::~frmMultipleEvents() = default;

// Runs inside the constructor, before Open has set ItemType. That is why cmdUnschedule, whose
// state depends on the kind of grid, is left to Event_Activate.
void frmMultipleEvents::Event_Open() {
    if (Data::PrivUpdate)
        for (QPushButton* b : {cmdHide, cmdUnHide, cmdDelete, cmdFindStaff}) b->setEnabled(true);
    RestartCountdown();
}

// The filter is shown each event first and is given Event_Activate as the action to run; the event
// then goes on to the form's usual handling whatever the filter did.
bool frmMultipleEvents::event(QEvent* e) {
    activation_->Event(e, [this] { Event_Activate(); });
    return Form::event(e);
}

// Refills the list so that changes made in other windows show up, without restarting the idle
// countdown.
void frmMultipleEvents::Event_Activate() {
    QPointer<frmMultipleEvents> self = this;
    UpdateList();
    if (!self) return;
    // An activity-location's grid has no ticket that ties the record to the event, so there is
    // nothing for cmdUnschedule_Action to delete there.
    cmdUnschedule->setEnabled(ItemType != RecordCode::ActivityLocationView && Data::PrivUpdate);
}

// Starting a running QTimer begins its interval again, so the time counts from the latest call.
// Button handlers call this when they finish; merely selecting a row does not.
void frmMultipleEvents::RestartCountdown() {
    Timer1->start(kIdleCloseMs);
}

// Rebuilds the list from the database. A failed read returns before anything is cleared, so the
// old rows stay. EventID is not reset here: the pick outlives a refill, and PickedEvent checks it
// again before a button uses it.
void frmMultipleEvents::UpdateList() {
    const QString sql = CellQuery(ItemType, AllInDept);
    if (sql.isEmpty()) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {DayOfCamp, PeriodID, RecordID})) return;
    // The rows are copied out and the row set closed before the loop below, which runs further
    // queries for the descriptions and yields to other handlers.
    QList<std::pair<qint64, bool>> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows.append({rs.IntegerValue(QStringLiteral("EventID")), rs.BooleanValue(QStringLiteral("HiddenEvent"))});
    rs.Close();
    txtEventInfo->clear();
    lstEvents->DeleteAllRows();
    QPointer<frmMultipleEvents> self = this;
    for (const auto& [id, hidden] : rows) {
        QString desc = Events::GetEventDesc(id, 1, false, true);
        if (hidden) desc += QStringLiteral(" (Hidden)");
        lstEvents->AddRow({QString::number(id), desc});
        Yield();
        // The countdown may have closed the window meanwhile.
        if (!self) return;
    }
    // Reached only when every row was added and the window still exists.
    txtWDP->setText(Events::DayPeriodInfo(DayOfCamp, PeriodID, QString()));
}

// The gate the button handlers go through before acting on the pick. Gives 0 when nothing is
// picked, when the read fails or when the event no longer exists. After a failed read EventID is
// kept, so a later click can try again.
qint64 frmMultipleEvents::PickedEvent() {
    if (EventID == 0) return 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {EventID})) return 0;
    if (rs.AtEnd()) {
        // Deleted here or by another user: no button may act on it any more.
        EventID = 0;
        txtEventInfo->clear();
    }
    return EventID;
}

// Makes the selected row the pick. With no rows or no current row it returns early and the earlier
// pick stays, which is what lets a pick survive the clearing of the list in UpdateList.
void frmMultipleEvents::lstEvents_Change() {
    const int row = lstEvents->ListIndex();
    if (lstEvents->RowCount() == 0 || row < 0) return;
    EventID = lstEvents->Cell(row, 0).toLongLong();
    const qint64 campers = Events::GetEventCamperCount(EventID);
    txtEventInfo->setPlainText(Events::GetEventDesc(EventID, 4, false, true) + QStringLiteral("\n") +
                               QString::number(campers) + QStringLiteral(" ") +
                               Util5::Plural(QStringLiteral("Camper"), campers));
}

void frmMultipleEvents::lstEvents_DoubleClick() {
    if (const qint64 id = PickedEvent()) Events::EditEvent(id);
}

void frmMultipleEvents::cmdEdit_Action() {
    QPointer<frmMultipleEvents> self = this;
    if (const qint64 id = PickedEvent()) {
        Events::EditEvent(id);
        // Checked twice: the window may be gone once the editor call returns, and again after
        // UpdateList, which yields.
        if (!self) return;
        UpdateList();
        if (!self) return;
    }
    RestartCountdown();
}

void frmMultipleEvents::cmdFindStaff_Action() {
    if (const qint64 id = PickedEvent()) {
        // The editor holds the staff finder's seam; reading it puts it straight back.
        const frmEvent::StaffFinder finder = frmEvent::SetStaffFinder({});
        // Put back before the finder is called, so that the editor's own finder is in place again
        // while the search runs.
        frmEvent::SetStaffFinder(finder);
        if (finder)
            finder(id);
        else
            frmFindStaff::Open(id);
    }
    RestartCountdown();
}

// Finds a main window tab for each person the query returns and makes the last one current: for
// people 4, 9 and 12 in that order, 12 ends up in front. Binds EventID itself, so callers must
// have had a nonzero PickedEvent first. False means only that the read failed.
bool frmMultipleEvents::ShowPeople(const QString& sql, const QString& column) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {EventID})) return false;
    QList<qint64> people;
    for (; !rs.AtEnd(); rs.MoveNext()) people << rs.IntegerValue(column);
    rs.Close();
    frmMain* main = frmMain::Instance();
    // Only the main window is guarded, because the loop and what follows it touch nothing of this
    // window; the callers check their own window afterwards.
    QPointer<frmMain> guard = main;
    TabButton* last = nullptr;
    for (qint64 person : people) {
        last = main->FindTab(RecordCode::Person, person);
        Yield();
        // True although not every tab was reached: the result reports the read, not the tabs.
        if (!guard) return true;
    }
    // No tickets: the main window is left with no current tab.
    main->tabMain->SetCurrentButton(last);
    return true;
}

void frmMultipleEvents::cmdShowCampers_Action() {
    if (PickedEvent() == 0) return;
    QPointer<frmMultipleEvents> self = this;
    // Hidden tickets are left out, as they are in the camper's own cell query.
    const bool found = ShowPeople(QStringLiteral("SELECT CamperStaffID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=?"),
                                  QStringLiteral("CamperStaffID"));
    if (found && self) RestartCountdown();
}

void frmMultipleEvents::cmdShowStaff_Action() {
    if (PickedEvent() == 0) return;
    QPointer<frmMultipleEvents> self = this;
    const bool found =
        ShowPeople(QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"), QStringLiteral("StaffID"));
    if (found && self) RestartCountdown();
}

void frmMultipleEvents::cmdShowActLoc_Action() {
    if (PickedEvent() == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ActLocID FROM event WHERE EventID=?"), {EventID})) return;
    // Stays 0 when the event vanished since PickedEvent looked; no tab is opened then, but the
    // countdown still restarts.
    const qint64 actLoc = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("ActLocID"));
    rs.Close();
    if (actLoc != 0) {
        frmMain* main = frmMain::Instance();
        main->tabMain->SetCurrentButton(main->FindTab(RecordCode::ActivityLocationView, actLoc));
    }
    RestartCountdown();
}

void frmMultipleEvents::cmdCopy_Action() {
    frmMain* main = frmMain::Instance();
    // With no valid pick this stores 0, which also drops an event copied earlier.
    main->CopyEventID = PickedEvent();
    // A pending cut is cancelled, so the copy and the cut are not both set.
    main->CutEventID = 0;
    RestartCountdown();
}

// The rights are asked for only when there is a pick. The list is refilled even if nothing was
// changed; an event just hidden stays in it, with " (Hidden)" after its description.
void frmMultipleEvents::HideOrShow(bool hide) {
    const qint64 id = PickedEvent();
    if (id != 0 && EventRights::MayChange(RecordCode::Event, id)) Events::HideEvent(id, hide);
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
    QPointer<frmMultipleEvents> self = this;
    const qint64 id = PickedEvent();
    if (id != 0 && EventRights::MayChange(RecordCode::Event, id)) {
        Globals::WaitCursor();
        Events::DeleteEvent(id);
        Globals::ReadyCursor();
        // The pick is gone with the event.
        EventID = 0;
        UpdateList();
        if (!self) return;
    }
    RestartCountdown();
}

// Takes the event off this grid's record only, by deleting the ticket that joins the two. If event
// 50 has bunks 3 and 4 and the window was opened for bunk 3, only bunk 3's ticket goes; the event
// and bunk 4's ticket stay. The right is checked on the event, not on the ticket.
void frmMultipleEvents::cmdUnschedule_Action() {
    const qint64 id = PickedEvent();
    if (id == 0 || !EventRights::MayChange(RecordCode::Event, id)) return;
    Data::RowSet rs;
    switch (ItemType) {
        case RecordCode::Bunk:
            if (!Data::DBSelect(rs, QStringLiteral("SELECT BtktID FROM btkt WHERE EventID=? AND BunkID=?"),
                                {id, RecordID}))
                return;
            // No ticket found means it is already gone, and the refill below brings the list up to
            // date. At most one ticket is deleted per click.
            if (!rs.AtEnd()) Events::DeleteBunkTicket(rs.IntegerValue(QStringLiteral("BtktID")));
            break;
        case RecordCode::Person:
            if (!Data::DBSelect(rs, QStringLiteral("SELECT StktID FROM stkt WHERE EventID=? AND StaffID=?"),
                                {id, RecordID}))
                return;
            if (!rs.AtEnd()) Events::DeleteStaffTicket(rs.IntegerValue(QStringLiteral("StktID")));
            break;
        case RecordCode::Camper:
            if (!Data::DBSelect(rs, QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=?"),
                                {id, RecordID}))
                return;
            if (!rs.AtEnd()) Events::DeleteCamperTicket(rs.IntegerValue(QStringLiteral("CtktID")), true);
            break;
        default:
            break;
    }
    rs.Close();
    // The last step, so nothing touches the window after the yields and no guard is needed.
    UpdateList();
}

void frmMultipleEvents::cmdReport_Action() {
    if (const qint64 id = PickedEvent()) {
        Params params = MakeParams(&Events::ReportEvent);
        params->SetValue(QStringLiteral("EventID"), id);
        QPointer<frmMultipleEvents> self = this;
        // A report that did not run leaves the countdown as it was.
        if (!vlp::RunReport(QStringLiteral("Event Report"), vlp::Orientation::Portrait, false, params, true)) return;
        if (!self) return;
    }
    RestartCountdown();
}

void frmMultipleEvents::cmdClose_Action() {
    close();
}

// Can run inside any Yield of this window's own methods, which is why they check a guarded pointer
// after calls that yield.
void frmMultipleEvents::Timer1_Action() {
    close();
}
