// The batch events window: its controls and frames, its opening, the filters and the event list.
#include "events/frmEventBatch.h"

#include "data/Data_Calendar.h"
#include "options/Globals.h"
#include "platform/KeepOpen.h"
#include "platform/Canvas.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util4.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"

#include <QItemSelection>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

// Fills the filter and change boxes once, then turns the filters into a list of events whose
// selected rows the operation buttons act on. A filter choice leads to UpdateList, which passes
// ReadFilters through FilterCondition to ListEvents and puts each row into lstEvents, with the
// event ID in column 0 and the text in column 1. SelectedIDs later reads the IDs back from that
// list, so nothing else records which events are shown or chosen. FormReady ties the steps
// together: it stays false until Event_Open has run to its end, and UpdateList returns at once
// until then. The fill yields, so the window can be gone partway through it, which a QPointer
// detects.
constexpr qint64 kFirstRowTag = -1;
// An event's row names its activity, location and type, then its week, day and period ("Canoeing Canoeing at Lake
// Dock Afternoon  1 Tue Afternoon"): the list is this much wider than the filters beside it need.
constexpr int kWiderList = 250;
// Filling thousands of rows yields now and then, not after each row: every yield repaints the growing list.
constexpr int kRowsPerYield = 200;

// Column 0 gets no width because it carries the event ID that SelectedIDs reads back, while column
// 1 takes the remaining space and is what the user reads. Extended selection lets Ctrl and Shift
// gather many rows for one batch.
void EventColumns(ListBox* list) {
    list->setColumnCount(2);
    list->SetHeadings({});
    list->SetColumnWidths(QStringLiteral("0,*"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
}

// Serves as a setup step in the control tables. No row is selected at the start, so the operation
// buttons begin disabled, and lstEvents_SelectionChanged enables them later.
void Disabled(QPushButton* button) {
    button->setEnabled(false);
}

// A table entry takes one setup function, so this one sets the tip and the disabled start
// together.
void ResetTip(QPushButton* button) {
    Disabled(button);
    button->setToolTip(QStringLiteral("Reset Minimum, Target and Maximum number of campers"));
}

// One outline over the canvas, so its group reads as boxed.
void Outline(Canvas* canvas) {
    // The canvas holds this function itself, so the captured pointer is valid whenever it is
    // called. The colour is read at each painting and so follows a changed palette.
    canvas->Paint = [canvas](QPainter& g) {
        g.setPen(canvas->palette().color(QPalette::WindowText));
        g.setBrush(Qt::NoBrush);
        // A one pixel pen draws a rectangle one pixel wider and higher than the size given. For a
        // canvas of 460 by 180 the size is 459 by 179, which keeps the right and bottom edges
        // inside.
        g.drawRect(0, 0, canvas->width() - 1, canvas->height() - 1);
    };
}

// Empties the boxes and gives each its first row, signals held back so nothing reacts to the filling.
void Start(std::initializer_list<std::pair<ChoiceBox*, const char*>> boxes) {
    for (const auto& [box, first] : boxes) {
        const QSignalBlocker quiet(box);
        box->clear();
        // The first row's tag is -1 because 0 is a real tag in several boxes, such as "[Regular
        // Event]" or "Not Hidden".
        PopupTags::AddRow(box, QString::fromLatin1(first), kFirstRowTag);
    }
}

// Adds the same row to every box given, so a filter box and its change box keep equal row
// positions. Without a tag a row is known by its position alone, as the weeks, days and "Has"/"No"
// rows are.
void AddRow(std::initializer_list<ChoiceBox*> boxes, const QString& text, const QVariant& tag = QVariant()) {
    for (ChoiceBox* box : boxes) {
        const QSignalBlocker quiet(box);
        PopupTags::AddRow(box, text, tag);
    }
}

void SelectFirst(std::initializer_list<ChoiceBox*> boxes) {
    // Signals are not held back here. A change reported during the opening gets as far as
    // UpdateList, which returns because FormReady is still false.
    for (ChoiceBox* box : boxes) box->SetListIndex(0);
}

// The rows read, as text and tag, into both boxes; False when the read failed (the door said so).
bool AddRows(ChoiceBox* filter, ChoiceBox* change, const std::optional<QList<Events::EventBatch::ListRow>>& rows) {
    if (!rows) return false;
    for (const Events::EventBatch::ListRow& row : *rows) AddRow({filter, change}, row.text, row.id);
    return true;
}

// Gives position, tag and text together, since some boxes are told apart by tag and others by
// position. Week 3 reads as {3, -1, "3"}: "(Any)" takes row 0, so the position equals the week,
// and a missing tag becomes -1. "[Regular Event]" reads as row 1 with tag 0. With no row chosen
// both numbers are -1 and the text is empty.
Events::EventBatch::Choice Read(const ChoiceBox* box) {
    const int row = box->ListIndex();
    if (row < 0) return {-1, -1, QString()};
    const QVariant tag = box->itemData(row);
    return {row, tag.isValid() ? tag.toLongLong() : -1, box->itemText(row)};
}

}  // namespace

// Showing a window that is already open does not bring it forward, so it is also raised and
// activated.
frmEventBatch* frmEventBatch::Open() {
    frmEventBatch* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmEventBatch::frmEventBatch(QWidget* parent)
    : Form(parent, {.name = "frmEventBatch",
                    .title = "Events",
                    .size = {771 + kWiderList, 634},
                    .slot = 29,
                    .layoutVersion = 3,
                    .minimum = {771 + kWiderList, 634},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                    .geometryName = "frmBatchEvents"}) {
    // Lifts the upper size limit, so the window can grow from its minimum of 1021 by 634. The list
    // is anchored on all four sides and takes up the added space.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    BuildLayout();
    ConnectHandlers();
    Event_Open();
}

void frmEventBatch::BuildLayout() {
    using namespace Anchor;
    using W = frmEventBatch;
    const auto choice = Kind::Custom<ChoiceBox>;
    // The list and the status line grow by the same kWiderList as the window. Their right edge
    // lies at 506 + 245 + 250 = 1001, which leaves 20 pixels in a window 1021 wide; change these
    // widths together.
    BuildControls({
        {&W::StaticText2, Kind::Label, "StaticText2", "Select Events:", {20, 8, 200, 20}},
        {&W::cvSelect, Kind::Canvas, "cvSelect", "", {20, 28, 460, 180}, LT, Outline},
        {&W::cmdUpdateList, Kind::Button, "cmdUpdateList", "Update List", {370, 212, 110, 24}},
        {&W::StaticText3, Kind::Label, "StaticText3", "Change or Copy  to:", {20, 228, 200, 20}},
        {&W::cvChange, Kind::Canvas, "cvChange", "", {20, 248, 460, 210}, LT, Outline},
        {&W::cmdSelectAll, Kind::Button, "cmdSelectAll", "Select All", {20, 478, 130, 24}},
        {&W::cmdInvertSelection, Kind::Button, "cmdInvertSelection", "Invert Selection", {20, 508, 130, 24}},
        {&W::cmdEdit, Kind::Button, "cmdEdit", "Edit Event", {20, 538, 130, 24}, LT, Disabled},
        {&W::StaticText5, Kind::Label, "StaticText5", "Selected Events:", {164, 468, 200, 20}},
        {&W::cvButtons, Kind::Canvas, "cvButtons", "", {164, 488, 265, 109}, LT, Outline},
        {&W::StaticText4, Kind::Label, "StaticText4", "Events:", {506, 8, 200, 20}},
        {&W::lstEvents, Kind::ListBox, "lstEvents", "", {506, 28, 245 + kWiderList, 543}, LTRB, EventColumns},
        {&W::lblStatus, Kind::Label, "lblStatus", "", {506, 578, 245 + kWiderList, 20}, LRB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {20, 590, 100, 24}},
    });
    // The canvases must exist before this call, as they are the parents of the controls in the
    // three tables that follow. Positions count from the canvas corner: cbxActLocS at 10, 26
    // inside cvSelect at 20, 28 appears at 30, 54 in the window.
    BuildControls(cvSelect, {
                                {&W::StaticText1, 0, Kind::Label, "Activity & Location:", {10, 6, 188, 20}},
                                {&W::StaticText1, 1, Kind::Label, "Event Type:", {250, 6, 200, 20}},
                                {&W::cbxActLocS, choice, "cbxActLocS", "", {10, 26, 230, 24}},
                                {&W::cbxETypeS, choice, "cbxETypeS", "", {250, 26, 200, 24}},
                                {&W::StaticText1, 2, Kind::Label, "Week, Day, Period:", {10, 61, 115, 20}},
                                {&W::cbxWeekS, choice, "cbxWeekS", "", {130, 59, 104, 24}},
                                {&W::cbxDayS, choice, "cbxDayS", "", {239, 59, 104, 24}},
                                {&W::cbxPeriodS, choice, "cbxPeriodS", "", {348, 59, 102, 24}},
                                {&W::lblBunks, Kind::Label, "lblBunks", "<bunks>", {10, 92, 125, 20}},
                                {&W::cbxBunksS, choice, "cbxBunksS", "", {140, 90, 200, 24}},
                                {&W::lblStaff, Kind::Label, "lblStaff", "Has Staff:", {10, 121, 125, 20}},
                                {&W::cbxStaffS, choice, "cbxStaffS", "", {140, 119, 200, 24}},
                                {&W::lblCampers, Kind::Label, "lblCampers", "Has Campers:", {10, 150, 125, 20}},
                                {&W::cbxCampersS, choice, "cbxCampersS", "", {140, 148, 200, 24}},
                            });
    BuildControls(cvChange, {
                                {&W::StaticText1, 4, Kind::Label, "Activity & Location:", {10, 6, 188, 20}},
                                {&W::StaticText1, 5, Kind::Label, "Event Type:", {250, 6, 200, 20}},
                                {&W::cbxActLocC, choice, "cbxActLocC", "", {10, 26, 230, 24}},
                                {&W::cbxETypeC, choice, "cbxETypeC", "", {250, 26, 200, 24}},
                                {&W::StaticText1, 3, Kind::Label, "Week, Day, Period:", {10, 61, 115, 20}},
                                {&W::cbxWeekC, choice, "cbxWeekC", "", {130, 59, 104, 24}},
                                {&W::cbxDayC, choice, "cbxDayC", "", {239, 59, 104, 24}},
                                {&W::cbxPeriodC, choice, "cbxPeriodC", "", {348, 59, 102, 24}},
                                {&W::Label1, Kind::Label, "Label1", "Hidden:", {10, 92, 125, 20}},
                                {&W::cbxHiddenC, choice, "cbxHiddenC", "", {140, 90, 249, 24}},
                                {&W::Label2, Kind::Label, "Label2", "Continue:", {10, 121, 125, 20}},
                                {&W::cbxContinueC, choice, "cbxContinueC", "", {140, 119, 249, 24}},
                                {&W::Label3, Kind::Label, "Label3", "Signup:", {10, 150, 125, 20}},
                                {&W::cbxSignupC, choice, "cbxSignupC", "", {140, 148, 249, 24}},
                                {&W::Label4, Kind::Label, "Label4", "Gender:", {10, 179, 125, 20}},
                                {&W::cbxGenderC, choice, "cbxGenderC", "", {140, 177, 249, 24}},
                            });
    BuildControls(
        cvButtons,
        {
            {&W::cmdChange, Kind::Button, "cmdChange", "Change", {12, 12, 116, 24}, LT, Disabled},
            {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {137, 12, 116, 24}, LT, Disabled},
            {&W::cmdCopy, Kind::Button, "cmdCopy", "Copy", {12, 42, 116, 24}, LT, Disabled},
            {&W::cmdReset, Kind::Button, "cmdReset", "Reset Camper Min/Target/Max", {12, 72, 241, 24}, LT, ResetTip},
        });
}

void frmEventBatch::ConnectHandlers() {
    using W = frmEventBatch;
    // Each lambda copies its own box pointer, so the shared handlers know which filter spoke. The
    // change boxes are not connected: their rows matter only when Change or Copy reads them.
    for (ChoiceBox* box : {cbxActLocS, cbxETypeS, cbxWeekS, cbxDayS, cbxPeriodS, cbxBunksS, cbxStaffS, cbxCampersS}) {
        connect(box, &ChoiceBox::SelectionChanged, this, [this, box] { FilterSelectionChanged(box); });
        connect(box, &ChoiceBox::FocusLost, this, [this, box] { FilterFocusLost(box); });
    }
    // Every change of the selection, by the user or by code, not only of its first row.
    connect(lstEvents, &QTreeWidget::itemSelectionChanged, this, &W::lstEvents_SelectionChanged);
    connect(cmdUpdateList, &QPushButton::clicked, this, &W::cmdUpdateList_Pressed);
    connect(cmdSelectAll, &QPushButton::clicked, this, &W::cmdSelectAll_Pressed);
    connect(cmdInvertSelection, &QPushButton::clicked, this, &W::cmdInvertSelection_Pressed);
    connect(cmdEdit, &QPushButton::clicked, this, &W::cmdEdit_Pressed);
    connect(cmdChange, &QPushButton::clicked, this, &W::cmdChange_Pressed);
    connect(cmdCopy, &QPushButton::clicked, this, &W::cmdCopy_Pressed);
    connect(cmdDelete, &QPushButton::clicked, this, &W::cmdDelete_Pressed);
    connect(cmdReset, &QPushButton::clicked, this, &W::cmdReset_Pressed);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Pressed);
}

// ---- Opening ----

void frmEventBatch::Event_Open() {
    Util5::AdjustControls(this);

    Start({{cbxActLocS, "(Any)"}, {cbxActLocC, "(No Change)"}});
    // A failed read ends the opening here with FormReady still false, so later calls of UpdateList
    // list nothing. The same holds for the two other reads below.
    if (!AddRows(cbxActLocS, cbxActLocC, Events::EventBatch::ActLocRows())) return;
    SelectFirst({cbxActLocS, cbxActLocC});

    Start({{cbxETypeS, "(Any)"}, {cbxETypeC, "(No Change)"}});
    // Tag 0 is a choice of its own, for events without a type, and must stay distinct from the
    // first row's -1.
    AddRow({cbxETypeS, cbxETypeC}, QStringLiteral("[Regular Event]"), 0);
    if (!AddRows(cbxETypeS, cbxETypeC, Events::EventBatch::ETypeRows())) return;
    SelectFirst({cbxETypeS, cbxETypeC});

    Start({{cbxWeekS, "(Any)"}, {cbxWeekC, "(No Change)"}});
    // The rows carry no tag, so they must start at 1 and run without gaps to keep row number and
    // week number equal. With a MaxWeek of 0 the boxes keep just their first row.
    for (qint64 n = 1; n <= Data::Days.MaxWeek; ++n) AddRow({cbxWeekS, cbxWeekC}, QString::number(n));
    SelectFirst({cbxWeekS, cbxWeekC});

    Start({{cbxDayS, "(Any)"}, {cbxDayC, "(No Change)"}});
    // As with the weeks, the row position is the day number, from 1 to 7; the name is only for
    // display.
    for (qint64 d = 1; d <= 7; ++d) AddRow({cbxDayS, cbxDayC}, Util4::GetDayName(d, 1));
    SelectFirst({cbxDayS, cbxDayC});

    Start({{cbxPeriodS, "(Any)"}, {cbxPeriodC, "(No Change)"}});
    if (!AddRows(cbxPeriodS, cbxPeriodC, Events::EventBatch::PeriodRows())) return;
    SelectFirst({cbxPeriodS, cbxPeriodC});

    // Here the tag, not the position, carries the value: "Not Hidden" is row 2 with tag 0, and
    // "Mixed" is row 1 with tag 0. Reordering the rows is harmless as long as each text keeps its
    // tag.
    const std::pair<ChoiceBox*, QList<std::pair<const char*, qint64>>> changeRows[] = {
        {cbxHiddenC, {{"Hidden", 1}, {"Not Hidden", 0}}},
        {cbxContinueC, {{"Continue to next period", 1}, {"Do not continue", 0}}},
        {cbxSignupC, {{"Secret", 1}, {"Publish", 0}}},
        {cbxGenderC, {{"Mixed", 0}, {"Boys only", 1}, {"Girls only", 2}}},
    };
    for (const auto& [box, rows] : changeRows) {
        Start({{box, "(No Change)"}});
        for (const auto& [text, tag] : rows) AddRow({box}, QString::fromLatin1(text), tag);
        SelectFirst({box});
    }

    // Replaces the text from the layout table with the camp's own word for bunks, which is known
    // only at run time.
    lblBunks->setText(QStringLiteral("Has ") + Data::Days.BunkWordPlural + QLatin1Char(':'));
    const std::pair<ChoiceBox*, std::array<QString, 2>> presence[] = {
        {cbxBunksS,
         {QStringLiteral("Has ") + Data::Days.BunkWordPlural, QStringLiteral("No ") + Data::Days.BunkWordPlural}},
        {cbxStaffS, {QStringLiteral("Has Staff"), QStringLiteral("No Staff")}},
        {cbxCampersS, {QStringLiteral("Has Campers"), QStringLiteral("No Campers")}},
    };
    // These rows have no tags, so their order is their meaning: row 1 is "Has", row 2 is "No".
    for (const auto& [box, rows] : presence) {
        Start({{box, "(Any)"}});
        for (const QString& text : rows) AddRow({box}, text);
        SelectFirst({box});
    }

    // Set last, and without a call of UpdateList after it, so the list stays empty until the user
    // picks a filter or presses Update List.
    FormReady = true;
}

// ---- Filters and list ----

Events::EventBatch::Filters frmEventBatch::ReadFilters() const {
    // The values fill the fields of Filters by position. All of them are of type Choice, so two
    // swapped entries would still compile and filter by the wrong box.
    return {Read(cbxActLocS), Read(cbxETypeS), Read(cbxWeekS),  Read(cbxDayS),
            Read(cbxPeriodS), Read(cbxBunksS), Read(cbxStaffS), Read(cbxCampersS)};
}

Events::EventBatch::Changes frmEventBatch::ReadChanges() const {
    // Filled by position like ReadFilters, so the order here must follow the fields of Changes.
    // CheckForm reads the choices before the question is asked, and the job of Change or Copy
    // reads them again when it runs.
    return {Read(cbxActLocC), Read(cbxETypeC),    Read(cbxWeekC),   Read(cbxDayC),   Read(cbxPeriodC),
            Read(cbxHiddenC), Read(cbxContinueC), Read(cbxSignupC), Read(cbxGenderC)};
}

void frmEventBatch::FilterSelectionChanged(ChoiceBox* box) {
    // Row 0, "(Any)", counts as a choice too, so going back to it refreshes the list.
    if (box->ListIndex() >= 0) {
        UpdateList();
        return;
    }
    // Typing that leaves no row chosen is no choice, so nothing is listed for it; but the list no longer shows what
    // the boxes say, and an Alt shortcut acts with the focus still in the box: it is emptied at once.
    FilterFocusLost(box);
}

void frmEventBatch::FilterFocusLost(ChoiceBox* box) {
    // The list no longer shows what the boxes say; the next refresh reads their chosen rows.
    if (box->ListIndex() >= 0) return;
    lstEvents->DeleteAllRows();
    lstEvents_SelectionChanged();
}

void frmEventBatch::UpdateList() {
    if (!FormReady) return;
    // The list yields as it fills: a close asked for meanwhile waits for it.
    const KeepOpen hold(this);
    // The boxes are read once, before anything yields, so the whole fill follows one set of
    // choices.
    const Events::EventBatch::Condition condition = Events::EventBatch::FilterCondition(ReadFilters());
    lstEvents->DeleteAllRows();
    // Clearing need not report a selection change: no operation button may outlive the rows it stood for.
    lstEvents_SelectionChanged();
    if (condition.text.isEmpty()) {
        // Every filter on "(Any)" lists nothing by design: "0 Events" would read as a schedule without events.
        lblStatus->setText(QStringLiteral("Choose a filter to list events"));
        // This exit comes before the wait cursor is set; each later exit has to restore the cursor
        // itself.
        return;
    }
    Globals::WaitCursor();
    // All rows are read into memory before the first is shown, so no query stays open while the
    // fill yields.
    const std::optional<QList<Events::EventBatch::ListRow>> rows = Events::EventBatch::ListEvents(condition);
    // The old rows are already gone, so after a failed read the list stays empty and the status
    // line is brought into step with that.
    if (!rows) {
        UpdateStatus();
        Globals::ReadyCursor();
        return;
    }
    QPointer<frmEventBatch> self(this);
    int added = 0;
    for (const Events::EventBatch::ListRow& row : *rows) {
        const int at = lstEvents->AddRow({QString::number(row.id), row.text});
        // A row longer than the list (a long list of bunks) is whole in its tip.
        if (QTreeWidgetItem* item = lstEvents->topLevelItem(at)) item->setToolTip(1, row.text);
        // With 450 rows this yields after row 200 and after row 400. Once the window is gone no
        // member may be touched, but the cursor belongs to the application and is still restored.
        if (++added % kRowsPerYield == 0) {
            Yield();
            if (!self) {
                Globals::ReadyCursor();
                return;
            }
        }
    }
    // Adding rows need not report a selection change, so the new row count has to be shown from
    // here.
    UpdateStatus();
    Globals::ReadyCursor();
}

void frmEventBatch::UpdateStatus() {
    // selectedItems holds one item per row, not one per column, so its size is the number of
    // selected events.
    lblStatus->setText(Events::EventBatch::StatusText(lstEvents->RowCount(), int(lstEvents->selectedItems().size())));
}

// Edit needs exactly one row, the other four at least one. With no row selected all five are off,
// with one all are on, and with three only Edit is off.
void frmEventBatch::lstEvents_SelectionChanged() {
    UpdateStatus();
    const qsizetype selected = lstEvents->selectedItems().size();
    cmdEdit->setEnabled(selected == 1);
    for (QPushButton* b : {cmdChange, cmdCopy, cmdDelete, cmdReset}) b->setEnabled(selected >= 1);
}

// Reads the filters afresh even if none has changed, which brings in events stored since the last
// fill.
void frmEventBatch::cmdUpdateList_Pressed() {
    UpdateList();
}

void frmEventBatch::cmdSelectAll_Pressed() {
    lstEvents->selectAll();
}

void frmEventBatch::cmdInvertSelection_Pressed() {
    const int rows = lstEvents->RowCount();
    // An empty list has no first or last row from which to build the range below.
    if (rows == 0) return;
    // One flip of every row: the selection reports its change once, not once per row.
    QAbstractItemModel* model = lstEvents->model();
    // The range covers every row in both columns. With five rows of which the second and fourth
    // are selected, the toggle leaves the first, third and fifth selected.
    const QItemSelection all(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1));
    lstEvents->selectionModel()->select(all, QItemSelectionModel::Toggle);
}

// Walks the rows instead of asking for selectedItems, so the IDs come in the order shown. Each ID
// is parsed back from the column 0 text that UpdateList wrote.
QList<qint64> frmEventBatch::SelectedIDs() const {
    QList<qint64> ids;
    for (int row = 0; row < lstEvents->RowCount(); ++row)
        if (lstEvents->topLevelItem(row)->isSelected()) ids << lstEvents->Cell(row, 0).toLongLong();
    return ids;
}

void frmEventBatch::cmdClose_Pressed() {
    close();
}

frmEventBatch::Probe frmEventBatch::TestProbe() {
    return Probe{FormReady};
}
