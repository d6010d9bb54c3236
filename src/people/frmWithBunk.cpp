// The "Schedule Counselor with <bunk>" window: its controls, opening and activation, Init, and the rules that keep
// Every Day with the weekday boxes, All Day with the period list, the signup box with the event type, and the level
// word with the slider.
#include "people/frmWithBunk.h"

#include "data/Data_Calendar.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "platform/WindowGeometry.h"
#include "people/People.h"
#include "people/WithBunkStore.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util4.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// These two tags mark the rows that Init adds to the event types itself. cbxEType_Change treats
// only -1 specially; 0 is looked up through SignupType like the tag of a listed type.
constexpr qint64 kAllTypes = -1;
constexpr qint64 kRegularEvent = 0;
// Slot and layout version are used twice, in the form's options and in Init's call to GetGeometry,
// and both places must name the same pair.
constexpr qint64 kGeometrySlot = 44;
constexpr qint64 kLayoutVersion = 1;

void Ticked(QCheckBox* box) {
    box->setChecked(true);
}

void RightAligned(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Hidden from the start, which agrees with the signup box starting unticked; chSignups_Action
// shows and hides it from then on.
void Caution(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setVisible(false);
}

// The three positions match the three cases of UpdateLevelSlider. With tracking on, the value is
// signalled during a drag, so the level word follows the handle and does not wait for its release.
void LevelSlider(QSlider* slider) {
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(1, 3);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setTracking(true);
    slider->setValue(3);
}

// Read-only, yet it takes the focus on a click, so the text can be selected and copied with the
// mouse while the Tab key passes the field by.
void StatusLine(QLineEdit* field) {
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
}

// Column 0 carries the period id at width 0, out of the user's sight, and column 1 shows the name.
// Event_Open fills its rows in that order.
void PeriodColumns(ListBox* list) {
    list->setColumnCount(2);
    list->SetHeadings({});
    list->SetColumnWidths(QStringLiteral("0,*"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

// The order matters: the controls are made and given their starting ticks before the handlers are
// connected, so no rule runs on a half-built window, and Event_Open needs the finished period
// list.
frmWithBunk::frmWithBunk(QWidget* parent)
    : Form(parent, {.name = "frmWithBunk",
                    .title = "Schedule Counselor with <bunk>",
                    .size = {510, 365},
                    .slot = kGeometrySlot,
                    .layoutVersion = kLayoutVersion,
                    .minimum = {510, 366},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    BuildLayout();
    // Cancel is deliberately not on Escape; OK takes Return.
    SetDefaultButton(cmdOK);
    ConnectHandlers();
    Event_Open();
}

void frmWithBunk::BuildLayout() {
    using namespace Anchor;
    using W = frmWithBunk;
    BuildControls({
        {&W::lblStaffName, Kind::Label, "lblStaffName", "<name>", {20, 14, 302, 20}, LT},
        {&W::lblWeeks, Kind::Label, "lblWeeks", "Weeks...", {294, 14, 196, 20}, TR, RightAligned},
        {&W::chEveryDay, Kind::Check, "chEveryDay", "Every Day", {20, 45, 100, 20}, LT, Ticked},
        // The boxes read in camp-week order: box 1 beside Every Day, then pairs left and right.
        {&W::daySet_, 1, Kind::Check, "<xxxday>", {140, 45, 75, 20}, LT, Ticked},
        {&W::daySet_, 2, Kind::Check, "<xxxday>", {50, 70, 75, 20}, LT, Ticked},
        {&W::daySet_, 3, Kind::Check, "<xxxday>", {140, 70, 75, 20}, LT, Ticked},
        {&W::daySet_, 4, Kind::Check, "<xxxday>", {50, 95, 75, 20}, LT, Ticked},
        {&W::daySet_, 5, Kind::Check, "<xxxday>", {140, 95, 75, 20}, LT, Ticked},
        {&W::daySet_, 6, Kind::Check, "<xxxday>", {50, 120, 75, 20}, LT, Ticked},
        {&W::daySet_, 7, Kind::Check, "<xxxday>", {140, 120, 75, 20}, LT, Ticked},
        {&W::StaticText8, Kind::Label, "StaticText8", "Event Type:", {20, 159, 80, 20}, LB},
        {&W::cbxEType, Kind::Popup, "cbxEType", "", {112, 159, 378, 20}, LRB},
        {&W::chSignups, Kind::Check, "chSignups", "Schedule for Signup Event Types", {20, 189, 292, 20}, LB},
        {&W::lblSignupWarning, Kind::Label, "lblSignupWarning", "Caution!", {20, 209, 470, 35}, LRB, Caution},
        {&W::StaticText9, Kind::Label, "StaticText9", "Assignment Level:", {20, 249, 115, 20}, LB},
        {&W::slLevel, Kind::Custom<QSlider>, "slLevel", "", {140, 249, 100, 25}, LB, LevelSlider},
        {&W::lblAssignmentLevel, Kind::Label, "lblAssignmentLevel", "<Assignment Level>", {263, 249, 115, 20}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {65, 284, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {365, 284, 80, 22}, RB},
        {&W::txtStatus1, Kind::Field, "txtStatus1", "", {0, 322, 510, 22}, LRB, StatusLine},
        {&W::txtStatus2, Kind::Field, "txtStatus2", "", {0, 343, 510, 22}, LRB, StatusLine},
        {&W::lblSelect, Kind::Label, "lblSelect", "Period(s):", {273, 45, 127, 17}, LT},
        {&W::lstPeriod, Kind::ListBox, "lstPeriod", "", {273, 63, 217, 77}, LTRB, PeriodColumns},
        {&W::chAllDay, Kind::Check, "chAllDay", "All Day", {412, 42, 78, 20}, LT, Ticked},
    });
    // Index 0 is not filled: the boxes count from 1 to 7, as do the entries of Days used for their
    // captions. The pointers can be taken only after BuildControls has made the boxes.
    for (int i = 1; i <= 7; ++i) chDay[i] = daySet_(i);
    // OK stays off until Init has either found a bunk for the person or been called with -1.
    cmdOK->setEnabled(false);
}

void frmWithBunk::ConnectHandlers() {
    using W = frmWithBunk;
    connect(cbxEType, &QComboBox::currentIndexChanged, this, &W::cbxEType_Change);
    connect(chSignups, &QCheckBox::toggled, this, &W::chSignups_Action);
    connect(slLevel, &QSlider::valueChanged, this, &W::slLevel_ValueChanged);
    connect(chEveryDay, &QCheckBox::toggled, this, &W::chEveryDay_Action);
    // All seven boxes share one handler, which is told the number of the box that changed.
    daySet_.Connect(&QCheckBox::toggled, [this](int index) { chDay_Action(index); });
    // This connects to the selection model the list has at this moment. Giving the list another
    // model would replace the selection model, and the All Day rule would then need connecting
    // again.
    connect(lstPeriod->selectionModel(), &QItemSelectionModel::selectionChanged, this, &W::PeriodSelectionChanged);
    connect(chAllDay, &QCheckBox::toggled, this, &W::chAllDay_Action);
    connect(cmdOK, &QPushButton::clicked, this, &W::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &W::cmdCancel_Action);
}

// ---- Opening, activation, closing ----

void frmWithBunk::Event_Open() {
    Util5::AdjustControls(this);
    // If the periods cannot be read, the list is left without rows.
    const std::optional<std::vector<People::WithBunkStore::Period>> periods = People::WithBunkStore::Periods();
    if (!periods) return;
    // The flag keeps PeriodSelectionChanged from answering while rows are removed and selected.
    // Selecting every row matches All Day, which starts ticked, so neither has to correct the
    // other.
    QScopedValueRollback filling(settingPeriods_, true);
    lstPeriod->DeleteAllRows();
    for (const People::WithBunkStore::Period& p : *periods) lstPeriod->AddRow({QString::number(p.periodID), p.name});
    lstPeriod->selectAll();
}

void frmWithBunk::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    // Qt sends this event when the window loses activation as well as when it gains it; the second
    // test lets only the gain through. The weeks text is thus read afresh each time the user comes
    // back to the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void frmWithBunk::Event_Activate() {
    lblWeeks->setText(Data::DaysInfo(0, 0));
}

bool frmWithBunk::Event_CancelClose() {
    // The run reads the window's controls until it ends.
    return running_;
}

void frmWithBunk::cmdCancel_Action() {
    close();
}

// ---- Init ----

void frmWithBunk::Init(qint64 staffID) {
    // A staffID of -1 means that no single person is named: the name and the second status line
    // are cleared and OK is enabled at once. Any other value is looked up to find the person's
    // bunk.
    StaffID = staffID;
    Globals::GetGeometry(QStringLiteral("frmWithBunk"), kGeometrySlot, kLayoutVersion, this);
    setWindowTitle(QStringLiteral("Schedule Counselor with ") + Data::Days.BunkWord);

    {
        // The event-type rule runs once below, for the row chosen in the end.
        const QSignalBlocker quiet(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, false, 0);
        PopupTags::AddRow(cbxEType, QStringLiteral("[Regular Event]"), kRegularEvent);
        PopupTags::AddRow(cbxEType, QStringLiteral("(All)"), kAllTypes);
        // The row added last, "(All)", becomes the choice. With 5 rows from the list and the 2
        // added here, count is 7 and the index is 6.
        cbxEType->setCurrentIndex(cbxEType->count() - 1);
    }
    // Called directly because the blocked signals announced none of the changes above; for "(All)"
    // it leaves the signup box open to the user.
    cbxEType_Change();

    // The slider got its value of 3 before its handler was connected, so the level word has to be
    // written once here.
    UpdateLevelSlider();
    lblSignupWarning->setText(QStringLiteral("CAUTION! This will schedule counselors with their ") +
                              Data::Days.BunkWordPlural +
                              QStringLiteral(" while campers are participating in individual (signup) activities!"));

    if (StaffID == -1) {
        txtStatus2->clear();
        lblStaffName->clear();
        cmdOK->setEnabled(true);
    } else {
        std::optional<People::WithBunkStore::PersonBunk> bunk;
        // A failed read ends Init before show(), so this call does not bring the window up. A read
        // that finds no staff row is a different case and goes on with bunk 0.
        if (!People::WithBunkStore::BunkOf(StaffID, bunk)) return;
        // A person without a staff row is shown as a person in no bunk.
        BunkID = bunk ? bunk->bunkID : 0;
        const QString bunkName = bunk ? bunk->bunkName : QString();
        const QString name = People::GetPersonName(StaffID, false, false);
        if (BunkID == 0)
            txtStatus2->setText(name + QStringLiteral(" is not in a ") + Data::Days.BunkWord);
        else
            cmdOK->setEnabled(true);
        lblStaffName->setText(name + QStringLiteral(" (") + bunkName + QLatin1Char(')'));
    }

    // Days[i] is the weekday that box i stands for, counted from the camp's first day of the week.
    // Captions are taken through it, so a box's number is its place in the camp week and not a
    // fixed weekday.
    Days = WithBunk::WeekdayOrder(Data::CampFirstDayOfWeek());
    for (int i = 1; i <= 7; ++i) chDay[i]->setText(Util4::GetDayName(Days[i], 1));

    show();
    raise();
    activateWindow();
}

// ---- Event type, signup types, level ----

void frmWithBunk::cbxEType_Change() {
    const int row = cbxEType->currentIndex();
    // A popup with no current row has no tag to read, so the signup box keeps its state.
    if (row < 0) return;
    const qint64 tag = PopupTags::RowTag(cbxEType, row).toLongLong();
    // Across all types the user decides whether signup types are included, so the box is opened.
    // For a single type the answer follows from the type, and the box is set and locked below.
    if (tag == kAllTypes) {
        chSignups->setEnabled(true);
        return;
    }
    std::optional<bool> signups;
    // When the read fails, both the tick and the enabled state stay as the previous choice left
    // them. When it succeeds without a value, the tick stays but the box is still locked.
    if (!People::WithBunkStore::SignupType(tag, signups)) return;
    if (signups) {
        chSignups->setChecked(*signups);
        // The caution follows the box even where no change was signalled.
        chSignups_Action();
    }
    chSignups->setEnabled(false);
}

void frmWithBunk::chSignups_Action() {
    lblSignupWarning->setVisible(chSignups->isChecked());
}

void frmWithBunk::slLevel_ValueChanged() {
    UpdateLevelSlider();
}

void frmWithBunk::UpdateLevelSlider() {
    switch (slLevel->value()) {
        case 1:
            lblAssignmentLevel->setText(Data::Days.StktLevel1Word);
            break;
        case 2:
            lblAssignmentLevel->setText(Data::Days.StktLevel2Word);
            break;
        case 3:
            lblAssignmentLevel->setText(Data::Days.StktLevel3Word);
            break;
        default:
            break;
    }
}

// ---- Every Day and the weekday boxes ----

void frmWithBunk::chEveryDay_Action() {
    // Freeze means that a weekday box is correcting Every Day. Without this return, unticking only
    // box 3 would untick Every Day, and that would in turn untick the other six.
    if (Freeze) return;
    const bool all = chEveryDay->isChecked();
    // Each box's own rule may answer Every Day, always with the value it already has.
    for (int i = 1; i <= 7; ++i) chDay[i]->setChecked(all);
}

void frmWithBunk::chDay_Action(int index) {
    if (index < 1 || index > 7) return;
    // Restored, not cleared: Every Day's own handler may be the one setting this box.
    QScopedValueRollback freeze(Freeze, true);
    // One unticked box is enough to disprove Every Day; a newly ticked box proves it only if the
    // other six are ticked as well, which the loop below checks.
    if (!chDay[index]->isChecked()) {
        chEveryDay->setChecked(false);
        return;
    }
    for (int i = 1; i <= 7; ++i)
        if (!chDay[i]->isChecked()) return;
    chEveryDay->setChecked(true);
}

// ---- All Day and the period list ----

void frmWithBunk::PeriodSelectionChanged(const QItemSelection&, const QItemSelection& deselected) {
    if (settingPeriods_) return;
    // Taking away the last selected period lands here. Selecting the lost rows again signals
    // another change, this time with a selection, and that one goes on to lstPeriod_Change.
    if (lstPeriod->selectedItems().isEmpty() && !deselected.isEmpty()) {
        // Only All Day may leave the list without a period; the selection comes back and this runs again.
        QItemSelectionModel* model = lstPeriod->selectionModel();
        // The indexes cover each column of a row; taking column 0 alone selects each row once.
        for (const QModelIndex& index : deselected.indexes())
            if (index.column() == 0) model->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    lstPeriod_Change();
}

void frmWithBunk::lstPeriod_Change() {
    // Freeze stops chAllDay_Action from answering. Otherwise, going from all periods to two would
    // untick All Day, and its handler would then clear those two.
    QScopedValueRollback freeze(Freeze, true);
    chAllDay->setChecked(lstPeriod->selectedItems().size() >= lstPeriod->RowCount());
}

void frmWithBunk::chAllDay_Action() {
    if (Freeze) return;
    // Set as a whole, so All Day ends with the user's value whether or not each row's change is signalled.
    QScopedValueRollback setting(settingPeriods_, true);
    if (chAllDay->isChecked())
        lstPeriod->selectAll();
    else
        lstPeriod->clearSelection();
}

frmWithBunk::Probe frmWithBunk::TestProbe() {
    return Probe{StaffID, BunkID, Days, Freeze};
}
