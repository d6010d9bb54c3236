#include "events/frmSelectCamperEvent.h"

#include "events/CamperPlacement.h"
#include "events/CellEventStore.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>

namespace {

// The list reports double-clicks on rows only; this one reports those on its empty part.
class EmptyPartDoubleClick : public QObject {
public:
    EmptyPartDoubleClick(QTreeWidget* list, std::function<void()> action)
        : QObject(list), list_(list), action_(std::move(action)) {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick &&
            !list_->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            action_();
        return false;
    }

private:
    QTreeWidget* list_;
    std::function<void()> action_;
};

}  // namespace

frmSelectCamperEvent::frmSelectCamperEvent(QWidget* parent)
    : Form(parent,
           {.name = "frmSelectCamperEvent",
            .title = "Select Event",
            .size = {315, 400},
            .slot = 38,
            .layoutVersion = 2,
            .minimum = {315, 350},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint}) {
    setMaximumSize(9999, 9999);
    using namespace Anchor;
    const auto list = [](const QString& widths) {
        return [widths](ListBox* l) {
            l->SetColumnWidths(widths);
            l->SetHeadings({});
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        };
    };
    BuildControls({
        {&frmSelectCamperEvent::lblEvents,
         Kind::Label,
         "lblEvents",
         "Untitled",
         {20, 10, 275, 20},
         LTR,
         [](QLabel* l) { l->setAlignment(Qt::AlignCenter); }},
        {&frmSelectCamperEvent::lblEvents1, Kind::Label, "lblEvents1", "Requests:", {20, 30, 275, 20}, LTR},
        {&frmSelectCamperEvent::lstRequests,
         Kind::ListBox,
         "lstRequests",
         "",
         {20, 50, 275, 55},
         LTR,
         list(QStringLiteral("5%,95%"))},
        {&frmSelectCamperEvent::lblEvents2, Kind::Label, "lblEvents2", "Events:", {20, 110, 275, 20}, LTR},
        {&frmSelectCamperEvent::lstEvents,
         Kind::ListBox,
         "lstEvents",
         "",
         {20, 130, 275, 150},
         LTRB,
         list(QStringLiteral("50%,30%,20%"))},
        {&frmSelectCamperEvent::StaticText1, Kind::Label, "StaticText1", "Choice:", {20, 290, 63, 20}, LB},
        {&frmSelectCamperEvent::radChoice,
         1,
         Kind::Radio,
         "1st",
         {95, 290, 60, 20},
         LB,
         [](QRadioButton* r) { r->setChecked(true); }},
        {&frmSelectCamperEvent::radChoice, 2, Kind::Radio, "2nd", {160, 290, 60, 20}, LB},
        {&frmSelectCamperEvent::radChoice, 3, Kind::Radio, "3rd", {225, 290, 60, 20}, LB},
        {&frmSelectCamperEvent::swGroup, Kind::Custom<SwitchButton>, "swGroup", "", {20, 320, 50, 20}, LB},
        {&frmSelectCamperEvent::Label1, Kind::Label, "Label1", "Schedule Group", {80, 320, 200, 20}, LB},
        {&frmSelectCamperEvent::cmdOK, Kind::Button, "cmdOK", "OK", {60, 359, 80, 22}, LB},
        {&frmSelectCamperEvent::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {178, 359, 80, 22}, LB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmSelectCamperEvent::cmdCancel_Action);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelectCamperEvent::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectCamperEvent::cmdCancel_Action);
    connect(lstEvents, &QTreeWidget::itemDoubleClicked, this, &frmSelectCamperEvent::lstEvents_DoubleClick);
    new EmptyPartDoubleClick(lstEvents, [this] { lstEvents_DoubleClick(); });
    connect(lstRequests, &ListBox::Change, this, &frmSelectCamperEvent::lstRequests_Change);
}

frmSelectCamperEvent* frmSelectCamperEvent::Open(const Offer& offer) {
    frmSelectCamperEvent* w = Instance();
    w->lblEvents->setText(offer.heading);
    w->lstEvents->DeleteAllRows();
    for (const Offer::Event& e : offer.events) w->AddEventRow(e.eventID, e.name, e.limits, e.count, e.room);
    w->CamperStaffID = offer.camperStaffID;
    w->CtktToDelete = offer.ctktToDelete;
    w->lstRequests->DeleteAllRows();
    for (const auto& [event, cells] : offer.requests) w->lstRequests->AddRow(cells, event);
    w->show();
    w->raise();
    return w;
}

void frmSelectCamperEvent::AddEventRow(qint64 eventID, const QString& name, const QString& limits, const QString& count,
                                       bool room) {
    const int row = lstEvents->AddRow({name, limits, count}, eventID);
    lstEvents->SetCellTag(row, 1, room);
    lstEvents_CellTextPaint(row);
}

void frmSelectCamperEvent::lstEvents_CellTextPaint(int row) {
    QTreeWidgetItem* item = lstEvents->topLevelItem(row);
    if (!item) return;
    QFont font = lstEvents->font();
    font.setBold(lstEvents->CellTag(row, 1).toBool());
    item->setFont(0, font);
}

void frmSelectCamperEvent::OK() {
    if (lstEvents->selectedItems().size() != 1) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event"));
        return;
    }
    const qint64 event = lstEvents->RowTag(lstEvents->ListIndex()).toLongLong();
    quint8 choice = 0;
    for (quint8 i = 1; i <= 3; ++i)
        if (radChoice(i)->isChecked()) {
            choice = i;
            break;
        }
    // The same rules as the single forms, decided once more at the write: a camper whom the rows as stored then no
    // longer qualify is told why and nothing is written. Another ticket at that time does not disqualify here.
    // A read that failed has been told by its door; nothing is written and the dialog closes as after a failed
    // write. The clicked cell's ticket gone meanwhile (0) leaves nothing to remove.
    std::optional<qint64> dropEvent = 0;
    if (CtktToDelete != 0) dropEvent = Events::CellEventStore::CamperTicketEvent(CtktToDelete);
    if (!dropEvent) {
        close();
        return;
    }
    const bool group = swGroup->Value();
    QList<qint64> events{event};
    if (*dropEvent != 0) events << *dropEvent;
    Events::CamperPlacement step;
    if (!step.Load(events, {CamperStaffID}, group)) {
        close();
        return;
    }
    if (!step.Qualified(CamperStaffID, event, true)) {
        Util5::MessageBox(Util5::Icon::Stop, Events::QualityInfo);
        return;
    }
    const int placed = step.Place(event, CamperStaffID, false, choice, 0, group,
                                  Events::CamperPlacement::Room::Unchecked, Events::CamperPlacement::Busy::Allowed);
    // The ticket to remove, as long as it is not the chosen event's own: the add keeps a ticket the camper
    // already holds there, and removing it would take the camper out of the event just chosen. The overlay rule of
    // the add may have removed it already.
    if (*dropEvent != 0 && *dropEvent != event) step.Remove(CtktToDelete, placed, true);
    // From here the dialog closes whatever the write did: a failure has been told by the door, a refusal at the
    // write is told here.
    if (step.Write(nullptr, Data::UnitLength::Save)) {
        if (const QString refused = step.Refused(placed); !refused.isEmpty())
            Util5::MessageBox(Util5::Icon::Stop, refused);
        // Open event editors refresh their camper lists; the grid redraws when the main window is activated.
        Data::Session.EventCamperListStale = true;
    }
    close();
}

void frmSelectCamperEvent::cmdOK_Action() {
    OK();
}

void frmSelectCamperEvent::cmdCancel_Action() {
    close();
}

void frmSelectCamperEvent::lstEvents_DoubleClick() {
    OK();
}

void frmSelectCamperEvent::lstRequests_Change() {
    const int selected = lstRequests->ListIndex();
    if (selected < 0) return;
    const qint64 event = lstRequests->RowTag(selected).toLongLong();
    for (int row = 0; row < lstEvents->RowCount(); ++row) {
        if (lstEvents->RowTag(row).toLongLong() != event) continue;
        lstEvents->SetListIndex(row);
        return;
    }
}
