// Best facilities: for the active day range, the first events of chains (and single events) that a free
// activity-location of their own activity with a strictly higher location quality could take.
#include "events/frmBestFacility.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "events/BestFacilityStore.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "options/Globals.h"
#include "output/ResultWindows_gui.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Both ID columns have zero width in the list, so a row carries its event and its target
// activity-location out of sight beside the visible text in the third column.
constexpr int kEventColumn = 0;
constexpr int kTargetColumn = 1;

}  // namespace

// The constructor does not fill the list. Activating the window raises the activation change that
// leads through changeEvent to Event_Activate, which sets the heading and runs the query; this
// also refreshes a window that was already open behind others.
frmBestFacility* frmBestFacility::Open() {
    frmBestFacility* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmBestFacility::frmBestFacility(QWidget* parent)
    : Form(parent, {.name = "frmBestFacility",
                    .title = "Best Facilities",
                    .size = {505, 300},
                    .slot = 35,
                    .layoutVersion = 1,
                    .minimum = {400, 160},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}),
      activation_(std::make_unique<ResultWindows::ActivationFilter>()) {
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    using namespace Anchor;
    // The widths hide the two ID columns and give the whole row to the text. Column order must
    // match kEventColumn, kTargetColumn and the rows UpdateList adds.
    const auto list = [](ListBox* l) {
        l->setColumnCount(3);
        l->SetHeadings({});
        l->SetColumnWidths(QStringLiteral("0,0,*"));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    };
    // The tick is set while the controls are built, before toggled is connected, so it does not
    // run the query.
    const auto ticked = [](QCheckBox* c) { c->setChecked(true); };
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    BuildControls({
        {&frmBestFacility::lblList,
         Kind::Label,
         "lblList",
         "Events that can be moved to better facilities:",
         {10, 8, 485, 20},
         LTR},
        {&frmBestFacility::lstEvents, Kind::ListBox, "lstEvents", "", {10, 32, 485, 196}, LTRB, list},
        {&frmBestFacility::chAreas,
         Kind::Check,
         "chAreas",
         "Don't recommend facilities in different Areas",
         {10, 236, 485, 20},
         LRB,
         ticked},
        {&frmBestFacility::cmdMoveEvent, Kind::Button, "cmdMoveEvent", "Move Event", {10, 266, 100, 24}, LB, off},
        {&frmBestFacility::cmdEditEvent, Kind::Button, "cmdEditEvent", "Edit Event", {118, 266, 100, 24}, LB},
        {&frmBestFacility::cmdClose, Kind::Button, "cmdClose", "Close", {395, 266, 100, 24}, RB},
    });

    // A double click on a row does nothing.
    connect(chAreas, &QCheckBox::toggled, this, &frmBestFacility::chAreas_Action);
    connect(cmdMoveEvent, &QPushButton::clicked, this, &frmBestFacility::cmdMoveEvent_Action);
    connect(cmdEditEvent, &QPushButton::clicked, this, &frmBestFacility::cmdEditEvent_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmBestFacility::cmdClose_Action);
    // Runs last because it needs the built cmdMoveEvent, which starts disabled and is enabled only
    // with the update privilege.
    Event_Open();
}

frmBestFacility::~frmBestFacility() = default;

void frmBestFacility::Event_Open() {
    Util5::AdjustControls(this);
    cmdMoveEvent->setEnabled(Data::Session.PrivUpdate);
}

void frmBestFacility::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // The filter refreshes once per activation by the user, never when a box of the refresh gives it back.
    QEvent activation(isActiveWindow() ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    // Qt sends ActivationChange both when the window gains and when it loses activation, so
    // isActiveWindow picks which of the two events the filter is given.
    activation_->Event(&activation, [this] { Event_Activate(); });
}

void frmBestFacility::Event_Activate() {
    lblList->setText(QStringLiteral("Events that can be moved to better facilities (") + Data::DaysInfo(0, 0) +
                     QStringLiteral("):"));
    UpdateList();
}

// Clears the list before the query, so old rows can never be acted on after a failed or empty
// result. The outcome is a blank list, the message row, or one row per candidate move.
void frmBestFacility::UpdateList() {
    Globals::WaitCursor();
    lstEvents->DeleteAllRows();
    const std::optional<QList<Events::FacilityMove>> moves =
        Events::BestFacilityStore::Candidates(chAreas->isChecked(), Data::Days.DayBegin, Data::Days.DayEnd);
    // No result is kept apart from an empty result: the list stays blank instead of claiming that
    // no event should be moved, and the cursor is restored before leaving.
    if (!moves) {
        Globals::ReadyCursor();
        return;
    }
    if (moves->isEmpty()) {
        const int row =
            lstEvents->AddRow({QStringLiteral("0"), QString(), QStringLiteral("(No events should be moved)")});
        // It stands for no event: the buttons must never act on it.
        QTreeWidgetItem* item = lstEvents->topLevelItem(row);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
    for (const Events::FacilityMove& move : *moves)
        lstEvents->AddRow({QString::number(move.EventID), QString::number(move.MoveToActLocID),
                           Events::BestFacilityStore::RowText(move)});
    Globals::ReadyCursor();
}

// Both buttons go through this check. A row with cells "42" and "7" gives its index; the message
// row with "0" and an empty target gives -1, as does no selection.
int frmBestFacility::SelectedRow() const {
    const int row = lstEvents->ListIndex();
    if (row < 0) return -1;
    // The message row carries event 0 and no target.
    if (lstEvents->Cell(row, kEventColumn).toLongLong() == 0 || lstEvents->Cell(row, kTargetColumn).isEmpty())
        return -1;
    return row;
}

void frmBestFacility::chAreas_Action() {
    UpdateList();
}

void frmBestFacility::cmdMoveEvent_Action() {
    // The privilege may have been taken since the window opened.
    if (!Data::Session.PrivUpdate) {
        cmdMoveEvent->setEnabled(false);
        return;
    }
    const int row = SelectedRow();
    if (row < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event to move"));
        return;
    }
    // Both IDs are copied out of the row before the move, since the rows may be rebuilt while it
    // runs.
    const qint64 eventID = lstEvents->Cell(row, kEventColumn).toLongLong();
    const qint64 actLocID = lstEvents->Cell(row, kTargetColumn).toLongLong();
    // The move can show boxes, and the window may be destroyed while one is open. The guarded
    // pointer then turns null and the list is not touched.
    QPointer<frmBestFacility> self = this;
    // Not moved: the door has told the user, and the list stays as it is.
    if (!Events::SetEventActLoc(eventID, actLocID)) return;
    if (self) UpdateList();
}

// Needs only a real row, not the update privilege tested for a move. The list is not rebuilt here;
// that happens when the window is next activated.
void frmBestFacility::cmdEditEvent_Action() {
    const int row = SelectedRow();
    if (row < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event to edit"));
        return;
    }
    Events::EditEvent(lstEvents->Cell(row, kEventColumn).toLongLong());
}

void frmBestFacility::cmdClose_Action() {
    close();
}
