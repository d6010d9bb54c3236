// The "Schedule Events" window: its controls, opening, activation and the handlers of the weight set, the event
// type, the staff selection, Auto Select, "Parameters..." and "Close".
#include "people/frmAutoSched.h"

#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "people/People_gui.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// This tag marks the "(All Event Types)" row. UpdateEventList compares the chosen tag with a
// constant of its own that has the same value and then asks for events of no particular type, so
// the two constants have to stay equal.
constexpr qint64 kAllEventTypes = -1;

void ReadOnlyLine(QLineEdit* field) {
    field->setReadOnly(true);
}

void ReadOnlyText(QPlainTextEdit* text) {
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Column 0 has no width because it holds the event's ID: lstEvents_Change and EventsFromChosen
// read it back from there, so it has to stay first.
void EventColumns(ListBox* list) {
    list->setColumnCount(4);
    list->SetColumnWidths(QStringLiteral("0,33%,33%,*"));
}

// The hidden column 0 holds the staff ID that ScheduleSelected collects. ListCandidates sets the
// same four headings again for each scoring, so a change of columns belongs in both places.
void StaffColumns(ListBox* list) {
    list->setColumnCount(4);
    list->SetHeadings({QString(), QStringLiteral("Name"), QStringLiteral("Score"), QStringLiteral("Skill")});
    list->SetColumnWidths(QStringLiteral("0,50%,30%,20%"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
}

// Starts the box disabled. Of the boxes built with this, chAutoSched is enabled later, by
// EnableScheduling or chAutoSelect_Action, once Auto Select is on and the login may update.
void Unused(QCheckBox* box) {
    box->setEnabled(false);
}

}  // namespace

frmAutoSched* frmAutoSched::Open(qint64 actLocID) {
    frmAutoSched* w = Instance();
    // Stored before the window is shown and activated, because Event_Activate reads it to name the
    // location and list its events. Set afterwards, a first opening could list the events of
    // location 0.
    w->ActLocID = actLocID;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmAutoSched::Probe frmAutoSched::TestProbe() {
    return Probe{ActLocID};
}

frmAutoSched::frmAutoSched(QWidget* parent)
    : Form(parent, {.name = "frmAutoSched",
                    .title = "Schedule Events",
                    .size = {869, 443},
                    .slot = 39,
                    .layoutVersion = 1,
                    .minimum = {600, 350},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(9999, 9999);
    BuildLayout();
    SetEscapeHandler(&frmAutoSched::cmdCancel_Action);
    // Connecting needs the controls BuildLayout made, and Event_Open needs them too, since it
    // fills cbxEType and reads chAutoSelect.
    ConnectHandlers();
    Event_Open();
}

void frmAutoSched::BuildLayout() {
    using namespace Anchor;
    using W = frmAutoSched;
    // The left column keeps its width so that the event text and the candidates, which take the window's growth,
    // never slide under it.
    BuildControls({
        {&W::txtActLoc, Kind::Field, "txtActLoc", "", {20, 22, 184, 22}, LT, ReadOnlyLine},
        {&W::lblParameters, Kind::Label, "lblParameters", "Parameters:", {20, 45, 100, 20}, LT},
        {&W::cbxParam, Kind::Custom<ChoiceBox>, "cbxParam", "", {20, 65, 184, 20}, LT},
        {&W::Label1, Kind::Label, "Label1", "Event Type:", {20, 90, 118, 20}, LT},
        {&W::cbxEType, Kind::Custom<ChoiceBox>, "cbxEType", "", {20, 110, 184, 20}, LT},
        {&W::Label2, Kind::Label, "Label2", "Event:", {20, 140, 118, 20}, LT},
        {&W::lstEvents, Kind::ListBox, "lstEvents", "", {20, 160, 184, 263}, LTB, EventColumns},
        {&W::txtEventInfo, Kind::TextArea, "txtEventInfo", "", {227, 22, 275, 126}, LTR, ReadOnlyText},
        {&W::grpHowMany, Kind::Group, "grpHowMany", "How Many", {514, 22, 142, 93}, TR},
    });
    // A second call, because the buttons' parent grpHowMany exists only after the first; their
    // positions count from the group's corner. The indices 1 to 3 are the values ListCandidates
    // tries from StaffScore::Minimum to StaffScore::Maximum.
    BuildControls(grpHowMany, {
                                  {&W::radHowMany, 1, Kind::Radio, "Minimum", {11, 20, 115, 20}, LT},
                                  {&W::radHowMany, 2, Kind::Radio, "Target", {11, 45, 115, 20}, LT},
                                  {&W::radHowMany, 3, Kind::Radio, "Maximum", {11, 70, 115, 20}, LT},
                              });
    BuildControls({
        {&W::chSchedGroup, Kind::Check, "chSchedGroup", "Schedule Group", {670, 22, 148, 20}, TR, Unused},
        {&W::chSchedContinue, Kind::Check, "chSchedContinue", "Schedule Continued", {670, 45, 179, 20}, TR, Unused},
        {&W::chAutoSelect, Kind::Check, "chAutoSelect", "Auto Select", {670, 68, 148, 20}, TR},
        {&W::chAutoSched, Kind::Check, "chAutoSched", "Auto Schedule", {670, 91, 148, 20}, TR, Unused},
        {&W::cmdNextEvent, Kind::Button, "cmdNextEvent", "Next Event", {530, 126, 100, 22}, TR},
        {&W::cmdSchedule, Kind::Button, "cmdSchedule", "Schedule", {657, 126, 100, 22}, TR},
        {&W::lstStaff, Kind::ListBox, "lstStaff", "", {227, 165, 622, 225}, LTRB, StaffColumns},
        {&W::lblStaffNeeded, Kind::Label, "lblStaffNeeded", "", {227, 403, 336, 20}, LB},
        {&W::cmdParameters, Kind::Button, "cmdParameters", "Parameters...", {618, 401, 100, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Close", {769, 401, 80, 22}, RB},
    });
    // One button is chosen from the start, so ListCandidates finds a number to aim for instead of
    // passing NoChoice. It reads the buttons at the moment it scores.
    radHowMany(2)->setChecked(true);
}

void frmAutoSched::ConnectHandlers() {
    using W = frmAutoSched;
    connect(cbxParam, &ChoiceBox::SelectionChanged, this, &W::cbxParam_Change);
    connect(cbxParam, &ChoiceBox::TextChanged, this, &W::cbxParam_TextChanged);
    connect(cbxEType, &ChoiceBox::SelectionChanged, this, &W::cbxEType_Change);
    connect(cbxEType, &ChoiceBox::TextChanged, this, &W::cbxEType_TextChanged);
    connect(lstEvents, &ListBox::Change, this, &W::lstEvents_Change);
    // Every change of a multiple selection, not only of its first row.
    connect(lstStaff, &QTreeWidget::itemSelectionChanged, this, &W::lstStaff_Change);
    connect(chAutoSelect, &QCheckBox::toggled, this, &W::chAutoSelect_Action);
    connect(cmdNextEvent, &QPushButton::clicked, this, &W::cmdNextEvent_Action);
    connect(cmdSchedule, &QPushButton::clicked, this, &W::cmdSchedule_Action);
    connect(cmdParameters, &QPushButton::clicked, this, &W::cmdParameters_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &W::cmdCancel_Action);
}

// ---- Opening and activation ----

void frmAutoSched::Event_Open() {
    Util5::AdjustControls(this);
    EnableScheduling();
    Lists::UpdateChoice(cbxEType, RecordCode::EventType, true, 0, QStringLiteral("Description"));
    PopupTags::AddRow(cbxEType, QStringLiteral("(All Event Types)"), kAllEventTypes);
    // The row for all types was added last, so it sits at count() - 1, and the window begins with
    // no limit on the event type.
    cbxEType->SetListIndex(cbxEType->count() - 1);
}

void frmAutoSched::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        // Only a loss during the refresh is remembered. When the user merely goes to another
        // window activating_ is false, so the return refreshes the list. When a box opens inside
        // Event_Activate the flag is set, and the activation that follows its closing clears it
        // and stops there.
        if (activating_) lostActivation_ = true;
        return;
    }
    // A box shown while the activation refreshed gives the activation back when it closes: no second refresh.
    if (lostActivation_) {
        lostActivation_ = false;
        return;
    }
    if (activating_) return;
    activating_ = true;
    Event_Activate();
    activating_ = false;
}

void frmAutoSched::Event_Activate() {
    // A box of the run (a person the qualification check refused) hands the activation back when it closes;
    // listing the events again then would start a second run inside the first.
    if (running_) return;
    txtActLoc->setText(Events::GetActLocName(ActLocID, true));
    Lists::UpdateChoice(cbxParam, RecordCode::ParamSet, false, 0, QStringLiteral("Name"));
    // Puts back the weight set the session last used; with none stored (0) no row is chosen and
    // ListCandidates lists nobody. This has to precede UpdateEventList, whose scoring reads the
    // choice.
    cbxParam->SetListIndex(
        Data::Session.CurrentParamID > 0 ? PopupTags::IndexOfTag(cbxParam, Data::Session.CurrentParamID) : -1);
    // Asked again on each refresh, since the window can stay open while the login, and with it the
    // update privilege, changes.
    EnableScheduling();
    UpdateEventList();
}

// This can switch "Schedule" off but never on: lstStaff_Change enables it once a candidate is
// selected.
void frmAutoSched::EnableScheduling() {
    chAutoSched->setEnabled(Data::Session.PrivUpdate && chAutoSelect->isChecked());
    if (!Data::Session.PrivUpdate) cmdSchedule->setEnabled(false);
}

// ---- Handlers ----

void frmAutoSched::cbxParam_Change() {
    const QVariant tag = cbxParam->SelectedTag();
    // Without a valid tag 0 is stored, which Event_Activate later shows as no choice. The
    // candidates on screen are not scored again here; the new set counts from the next scoring.
    Data::Session.CurrentParamID = tag.isValid() ? tag.toLongLong() : 0;
}

void frmAutoSched::cbxParam_TextChanged() {
    cbxParam_Change();
}

void frmAutoSched::cbxEType_Change() {
    // A run walks down the rows of lstEvents. Refilling the list under it would put the choice
    // back on row 0 and change the events it still has to visit.
    if (running_) return;
    UpdateEventList();
}

void frmAutoSched::cbxEType_TextChanged() {
    cbxEType_Change();
}

void frmAutoSched::lstStaff_Change() {
    // ListCandidates also calls this directly after Auto Select has marked its rows.
    cmdSchedule->setEnabled(Data::Session.PrivUpdate && !lstStaff->selectedItems().isEmpty());
}

void frmAutoSched::chAutoSelect_Action() {
    // Clearing Auto Select disables Auto Schedule but leaves its check mark. That mark starts no
    // run by itself, because UpdateStaffList asks for both boxes.
    chAutoSched->setEnabled(Data::Session.PrivUpdate && chAutoSelect->isChecked());
}

void frmAutoSched::cmdNextEvent_Action() {
    // Moves one row down, and the list's Change signal then loads and scores that event. On the
    // last row nothing happens, nor in an empty list, where a row of -1 equals RowCount() - 1.
    SelectNextEvent();
}

void frmAutoSched::cmdSchedule_Action() {
    ScheduleSelected();
}

void frmAutoSched::cmdParameters_Action() {
    // The weight sets are read again when this window is activated next.
    People::ShowSchedulingParameters();
}

void frmAutoSched::cmdCancel_Action() {
    close();
}
