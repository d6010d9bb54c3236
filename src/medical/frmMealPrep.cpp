// The meal planning window: layout, the meal-times and event lists, the switch, the selection helpers, the
// information text, the marking buttons and the meals-by-time report.
#include "medical/frmMealPrep.h"

#include "data/Data_Calendar.h"
#include "medical/MealStore.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "events/Events_MedPrep.h"
#include "output/vlp.h"
#include "platform/KeepOpen.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace {

// Serves as both the opening size and the minimum, so the window cannot shrink below the
// coordinates that Build lays out.
constexpr QSize kDesignSize(670, 400);
constexpr QRgb kPlanned = 0x88FF88;
// Counted in bytes, not characters: 45 plain ASCII letters fit, but only 22 letters of two bytes
// each (44 bytes), because the 23rd would end at byte 46.
constexpr int kPeriodNameBytes = 45;

// The factory ignores the caption it is handed, which is why the word beside the switch is a label
// of its own, Label3.
const ControlKind<SwitchButton> kSwitch{[](QWidget* parent, const QString&) { return new SwitchButton(parent); }};

// Hands each cell's background to the window's paint handler before the cell's text is drawn.
class CellPainter final : public QStyledItemDelegate {
public:
    using Hook = std::function<bool(QPainter&, const QRect&, int, int)>;
    // Takes a callback rather than a window pointer, so the two lists of this window can share the
    // class, each with its own handler. The callback's result is not used: the text is drawn
    // either way.
    CellPainter(Hook hook, QObject* parent) : QStyledItemDelegate(parent), hook_(std::move(hook)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        hook_(*painter, option.rect, index.row(), index.column());
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    Hook hook_;
};

// The name cut to its first 45 bytes of UTF-8, never inside a character.
QString CutName(const QString& name) {
    QByteArray bytes = name.toUtf8();
    if (bytes.size() <= kPeriodNameBytes) return name;
    // bytes.at(end) is the first byte to be dropped. Take 44 ASCII letters followed by a two-byte
    // letter, 46 bytes in all: index 45 holds the continuation byte, so end steps back to 44 and
    // the last letter goes as a whole. Cutting at 45 would leave half a character, which fromUtf8
    // turns into a replacement mark.
    int end = kPeriodNameBytes;
    // A continuation byte (10xxxxxx) at the cut means the character started before it.
    while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80) --end;
    return QString::fromUtf8(bytes.left(end));
}

// Shared by both lists. The tag of the first cell decides for every column of the row, and a row
// outside the list is left unpainted.
bool PaintMarked(ListBox* list, QPainter& g, const QRect& cell, int row) {
    if (row < 0 || row >= list->RowCount()) return true;
    if (list->CellTag(row, 0).toLongLong() > 0) g.fillRect(cell, QColor::fromRgb(kPlanned));
    return true;
}

}  // namespace

void frmMealPrep::ShowWindow() {
    // Must be asked before Instance(), which makes the window when there is none. Event_Open thus
    // runs once for each window made here, before it is first shown, and a later call just brings
    // the window forward.
    const bool made = !Existing();
    frmMealPrep* w = Instance();
    if (made) w->Event_Open();
    w->show();
    w->raise();
    w->activateWindow();
}

frmMealPrep::frmMealPrep(QWidget* parent)
    : Form(parent, {.name = "frmMealPrep",
                    .title = "Special Meals",
                    .size = kDesignSize,
                    .slot = 52,
                    .layoutVersion = 2,
                    .minimum = kDesignSize}) {
    // Build fills the control pointers, which are null until then; ConnectHandlers uses them and
    // has to come second.
    Build();
    ConnectHandlers();
}

frmMealPrep::~frmMealPrep() = default;

void frmMealPrep::Build() {
    using namespace Anchor;
    // The helpers below return a setup function that BuildControls runs on the finished control.
    // They capture by value because the helper's own arguments are gone by the time the setup
    // runs.
    const auto bevel = [](QPixmap picture, const char* caption, bool disabled) {
        return [=](BevelButton* b) {
            if (!picture.isNull()) b->SetPicture(picture);
            b->SetFlat(true);
            b->setText(QString::fromUtf8(caption));
            b->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
            // The buttons that start disabled depend on a selection. The list handlers turn them
            // on once there is something to act on.
            if (disabled) b->setEnabled(false);
        };
    };
    const auto push = [](const char* caption, const char* help) {
        return [=](BevelButton* b) {
            b->setText(QString::fromUtf8(caption));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setToolTip(QString::fromUtf8(help));
        };
    };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto list = [](QAbstractItemView::SelectionMode mode) {
        return [=](ListBox* l) {
            l->SetHeadings({});
            l->setHeaderHidden(true);
            l->setSelectionMode(mode);
        };
    };

    // Each entry gives the member to fill, the kind of control, its name and caption, its
    // rectangle at the design size, the window edges it is anchored to and, where needed, a setup
    // function.
    BuildControls({
        {&frmMealPrep::Label1, Kind::Label, "Label1", "Meal Times:", {20, 20, 100, 20}, LT},
        {&frmMealPrep::Label2, Kind::Label, "Label2", "Events To Prep", {147, 20, 90, 20}, LT, right},
        {&frmMealPrep::swWhichMeals,
         kSwitch,
         "swWhichMeals",
         "",
         {245, 20, 40, 20},
         LT,
         [](SwitchButton* s) { s->SetTwoWay(true); }},
        {&frmMealPrep::Label3, Kind::Label, "Label3", "All", {297, 20, 37, 20}, LT},
        {&frmMealPrep::lblWeeks, Kind::Label, "lblWeeks", "<weeks>", {430, 20, 220, 20}, TR, right},
        {&frmMealPrep::lstMeals,
         Kind::ListBox,
         "lstMeals",
         "",
         {20, 50, 170, 245},
         LTB,
         list(QAbstractItemView::SingleSelection)},
        {&frmMealPrep::lstEvents,
         Kind::ListBox,
         "lstEvents",
         "",
         {206, 50, 198, 208},
         LTRB,
         list(QAbstractItemView::MultiSelection)},
        {&frmMealPrep::cmdSelectAll,
         Kind::Bevel,
         "cmdSelectAll",
         "",
         {206, 270, 80, 22},
         LB,
         push("Select All", "Select all events")},
        {&frmMealPrep::cmdSelectInvert,
         Kind::Bevel,
         "cmdSelectInvert",
         "",
         {324, 270, 80, 22},
         RB,
         push("Invert", "Invert selection")},
        {&frmMealPrep::txtEventInfo,
         Kind::TextArea,
         "txtEventInfo",
         "",
         {20, 306, 384, 62},
         LRB,
         [](QPlainTextEdit* t) { t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }},
        {&frmMealPrep::cmdRefresh,
         Kind::Bevel,
         "cmdRefresh",
         "",
         {430, 50, 220, 38},
         RB,
         bevel(Images::refresh(), "Refresh List", false)},
        {&frmMealPrep::cmdMealPrep,
         Kind::Bevel,
         "cmdMealPrep",
         "",
         {430, 110, 220, 38},
         RB,
         bevel(Images::Check(), "Meals Planned", true)},
        {&frmMealPrep::cmdMealPrepCancel,
         Kind::Bevel,
         "cmdMealPrepCancel",
         "",
         {430, 155, 220, 38},
         RB,
         bevel(Images::undo(), "Cancel Meals Planned", true)},
        {&frmMealPrep::cmdMealsByTime,
         Kind::Bevel,
         "cmdMealsByTime",
         "",
         {430, 230, 220, 38},
         RB,
         bevel(Images::reports1(), "Meals by Time", true)},
        {&frmMealPrep::cmdClose,
         Kind::Bevel,
         "cmdClose",
         "",
         {550, 330, 100, 38},
         RB,
         bevel(QPixmap(), "Close", false)},
        {&frmMealPrep::lblStatus, Kind::Label, "lblStatus", "", {5, 380, 657, 20}, LRB},
    });
}

void frmMealPrep::ConnectHandlers() {
    connect(swWhichMeals, &SwitchButton::Action, this, &frmMealPrep::swWhichMeals_Action);
    connect(lstMeals, &ListBox::Change, this, &frmMealPrep::lstMeals_Change);
    // Change tells only the first selected row; a multiple selection changes without moving it.
    connect(lstEvents, &QTreeWidget::itemSelectionChanged, this, &frmMealPrep::lstEvents_Change);
    connect(cmdRefresh, &BevelButton::Action, this, &frmMealPrep::cmdRefresh_Action);
    connect(cmdSelectAll, &BevelButton::Action, this, &frmMealPrep::cmdSelectAll_Action);
    connect(cmdSelectInvert, &BevelButton::Action, this, &frmMealPrep::cmdSelectInvert_Action);
    connect(cmdClose, &BevelButton::Action, this, &frmMealPrep::cmdClose_Action);
    connect(cmdMealPrep, &BevelButton::Action, this, &frmMealPrep::cmdMealPrep_Action);
    connect(cmdMealPrepCancel, &BevelButton::Action, this, &frmMealPrep::cmdMealPrepCancel_Action);
    connect(cmdMealsByTime, &BevelButton::Action, this, &frmMealPrep::cmdMealsByTime_Action);
    // The list does not own its delegate, so it is also passed as the parent and frees the painter
    // with itself.
    lstMeals->setItemDelegate(
        new CellPainter([this](QPainter& g, const QRect& cell, int row,
                               int column) { return lstMeals_CellBackgroundPaint(g, cell, row, column); },
                        lstMeals));
    lstEvents->setItemDelegate(
        new CellPainter([this](QPainter& g, const QRect& cell, int row,
                               int column) { return lstEvents_CellBackgroundPaint(g, cell, row, column); },
                        lstEvents));
}

// ---- Life cycle ----

void frmMealPrep::Event_Open() {
    Util5::AdjustControls(this);
}

// The label doubles as the memory of which days were last listed. It starts as "<weeks>", so the
// first activation fills the meal times. Coming back with the same days returns early and leaves
// the lists and the user's selection alone.
void frmMealPrep::Event_Activate() {
    const QString days = Data::DaysInfo(0, 0);
    if (lblWeeks->text() == days) return;
    lblWeeks->setText(days);
    UpdateMealsList();
}

bool frmMealPrep::event(QEvent* event) {
    // The base class handles the event first and its result is what gets returned. The activation
    // filter looks at the event afterwards and calls Event_Activate when it sees fit.
    const bool result = QWidget::event(event);
    activation_.Event(event, [this] { Event_Activate(); });
    return result;
}

void frmMealPrep::cmdClose_Action() {
    close();
}

// ---- The meal times ----

void frmMealPrep::ClearForm() {
    // Rows and mealTimes_ are cleared together: the row number is the index into mealTimes_, and a
    // leftover entry would shift every later row to the wrong meal.
    lstMeals->DeleteAllRows();
    mealTimes_.clear();
}

void frmMealPrep::UpdateMealsList() {
    if (Freeze) return;
    // Deleting and adding rows can raise lstMeals_Change. With Freeze up, the event refill it asks
    // for returns at once instead of running on a half-built list.
    const WindowFlag<frmMealPrep> frozen(this, &frmMealPrep::Freeze);
    cmdMealsByTime->setEnabled(false);
    ClearForm();
    // The chosen meal time goes with the old rows, so the events listed under it go too.
    lstEvents->DeleteAllRows();

    // The array takes the rows as they come: a period added meanwhile cannot outgrow a count read before.
    MealPeriods.clear();
    QList<Medical::MealPeriodRecord> periods;
    // On a failed read both lists and the period array stay empty, so nothing from the former days
    // can be chosen.
    if (!Medical::MealStore::MealPeriods(periods)) return;
    for (const Medical::MealPeriodRecord& p : periods) MealPeriods.append({p.periodID, CutName(p.name)});

    // One row for each period of each day, last day included. With days 10 to 12 and three periods
    // that makes nine rows: rows 0 to 2 are day 10, and row 4 is the second period of day 11.
    for (qint64 day = Data::Days.DayBegin; day <= Data::Days.DayEnd; ++day) {
        for (const PeriodInfo& p : MealPeriods) {
            lstMeals->AddRow({Events::DayPeriodInfo(day, 0, p.PeriodName)});
            // Appended right after its row, which keeps index and row number equal. MealTimeAt
            // relies on that.
            mealTimes_.append({day, p.PeriodID});
        }
    }
}

frmMealPrep::MealTime frmMealPrep::MealTimeAt(int row) const {
    // ListIndex gives -1 when nothing is selected. That and any other row outside the list return
    // the default MealTime, whose day of -1 is what callers test for.
    if (row < 0 || row >= mealTimes_.size()) return {};
    return mealTimes_.at(row);
}

QString frmMealPrep::Condition(const MealTime& meal) {
    return Medical::MealStore::MealTimeCondition(meal.day, meal.periodID);
}

void frmMealPrep::lstMeals_Change() {
    // Held across the refill, which lets events run: the buttons set after it must still exist.
    const KeepOpen hold(this);
    UpdateEventList(0);
    // The refill drops the event selection without EventListChanged running, since Freeze is up.
    // The two marking buttons are therefore turned off by hand.
    cmdMealPrep->setEnabled(false);
    cmdMealPrepCancel->setEnabled(false);
    // The report covers a whole meal time, so it needs a chosen time but no selected event.
    cmdMealsByTime->setEnabled(lstMeals->ListIndex() >= 0);
}

bool frmMealPrep::lstMeals_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    return PaintMarked(lstMeals, g, cell, row);
}

// ---- The events of a meal time ----

void frmMealPrep::UpdateEventList(qint64 eventID) {
    // The loop below yields to other events, so another request to fill can arrive in the middle.
    // It is dropped here rather than allowed to clear the rows being added.
    if (Freeze) return;
    const MealTime meal = MealTimeAt(lstMeals->ListIndex());
    // With no meal time chosen there is nothing to ask the store for, and the list stays as it is.
    if (meal.day < 0) return;
    // Closes asked for while the list fills wait for it (the list's own signal started some fills).
    const KeepOpen hold(this);
    const QPointer<frmMealPrep> self = this;
    const WindowFlag<frmMealPrep> frozen(this, &frmMealPrep::Freeze);
    // Read once, so that turning the switch during a yield cannot mix marked and unmarked rows in
    // one fill.
    const bool all = swWhichMeals->Value();

    QList<Medical::MealEventRecord> events;
    // Read before the old rows are deleted: if it fails, the former list remains on show.
    if (!Medical::MealStore::MealEvents(meal.day, meal.periodID, all, events)) return;

    lstEvents->DeleteAllRows();
    lblStatus->setText(QStringLiteral("Updating list ..."));
    // Paints immediately instead of waiting for the event loop, so the cleared list and the status
    // text are visible before the loop starts.
    repaint();

    int select = -1;
    const bool any = !events.isEmpty();
    for (const Medical::MealEventRecord& e : events) {
        const qint64 id = e.eventID;
        const int row = lstEvents->AddRow({Events::GetEventDesc(id, 1, true, false)});
        // When the switch is on the other view, the tag stays unset and RowMark gives 0, so the
        // row counts as not planned.
        if (all) lstEvents->SetCellTag(row, 0, e.planMarkBy);
        lstEvents->SetRowTag(row, id);
        if (id == eventID) select = row;
        Yield();
        // Yield may have let the window be destroyed; after that neither the list nor the label
        // may be touched.
        if (!self) return;
    }

    if (!any) {
        const int row = lstEvents->AddRow(
            {all ? QStringLiteral("No Special Meals scheduled") : QStringLiteral("All meals prepared")});
        // The placeholder carries no event: it can be neither selected nor marked.
        if (QTreeWidgetItem* item = lstEvents->topLevelItem(row)) item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    } else if (select >= 0) {
        lstEvents->SetListIndex(select);
    }
    lblStatus->setText(QStringLiteral("Special Meals list refreshed ") + Util5::ShortDateTime(Clock::Now()));
}

// Rebuilds the information text from all selected events, one block for each, and enables the
// marking buttons when the user has the privilege and at least one row is selected. Does nothing
// while Freeze is up, so whoever changes the selection under Freeze has to call it afterwards.
void frmMealPrep::EventListChanged() {
    if (Freeze) return;
    txtEventInfo->clear();
    QString text;
    bool selected = false;
    // Walks the rows instead of asking the tree for its selected items, so that the text follows
    // the order of the list.
    for (int row = 0; row < lstEvents->RowCount(); ++row) {
        const QTreeWidgetItem* item = lstEvents->topLevelItem(row);
        if (!item || !item->isSelected()) continue;
        selected = true;
        const qint64 id = lstEvents->RowTag(row).toLongLong();
        const qint64 campers = Events::GetEventCamperCount(id);
        text += Util5::E8(Events::GetEventDesc(id, 2, false, false) + QLatin1Char('\n') +
                          QString::number(Events::GetEventStaffCount(id)) + QStringLiteral(" Staff\n") +
                          QString::number(campers) + QLatin1Char(' ') +
                          Util5::Plural(QStringLiteral("Camper"), campers) + QStringLiteral("\n\n"));
    }
    txtEventInfo->setPlainText(text);
    const bool enable = Data::Session.PrivMealPrep && selected;
    cmdMealPrep->setEnabled(enable);
    cmdMealPrepCancel->setEnabled(enable);
}

void frmMealPrep::lstEvents_Change() {
    // Selecting in bulk raises this signal again and again. Those calls end here, and SelectRows
    // reports the final state once.
    if (Freeze) return;
    EventListChanged();
}

void frmMealPrep::swWhichMeals_Action() {
    const KeepOpen hold(this);
    UpdateEventList(0);
    // The refill removed the selection while signals were being ignored. Without this call the
    // text and the buttons would still speak of events no longer selected.
    EventListChanged();
}

void frmMealPrep::cmdRefresh_Action() {
    UpdateEventList(0);
}

void frmMealPrep::SelectRows(bool invert) {
    {
        // The inner block ends the freeze before EventListChanged is called; with Freeze still up,
        // that call would return without doing anything.
        const WindowFlag<frmMealPrep> frozen(this, &frmMealPrep::Freeze);
        for (int row = 0; row < lstEvents->RowCount(); ++row) {
            QTreeWidgetItem* item = lstEvents->topLevelItem(row);
            // The "nothing to list" row is not selectable and is passed over, so selecting all on
            // an empty list leaves the marking buttons off.
            if (!item || !(item->flags() & Qt::ItemIsSelectable)) continue;
            // Inverting four rows of which 0 and 2 are selected leaves 1 and 3 selected.
            item->setSelected(invert ? !item->isSelected() : true);
        }
    }
    EventListChanged();
}

void frmMealPrep::cmdSelectAll_Action() {
    SelectRows(false);
}

void frmMealPrep::cmdSelectInvert_Action() {
    SelectRows(true);
}

qint64 frmMealPrep::RowMark(int row) const {
    return lstEvents->CellTag(row, 0).toLongLong();
}

bool frmMealPrep::lstEvents_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    return PaintMarked(lstEvents, g, cell, row);
}

// ---- Marking and the report ----

void frmMealPrep::MarkSelected(bool plan) {
    // Re-tested here: the window may outlive the login that enabled its buttons.
    if (!Data::Session.PrivMealPrep) return;
    // The rows are noted before the first write, so the loop works through the selection as it
    // stood when the button was pressed.
    QList<int> rows;
    for (int row = 0; row < lstEvents->RowCount(); ++row) {
        const QTreeWidgetItem* item = lstEvents->topLevelItem(row);
        if (item && item->isSelected()) rows << row;
    }
    if (rows.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least 1 event"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    const QPointer<frmMealPrep> self = this;
    for (const int row : rows) {
        const qint64 id = lstEvents->RowTag(row).toLongLong();
        if (id <= 0) continue;  // the placeholder: no event to mark
        const bool planned = RowMark(row) != 0;
        // Rows already in the wanted state are skipped. With three rows selected and one of them
        // marked, planning writes two events and cancelling writes one.
        if (plan == planned) continue;
        // Stored or not, the row is read again below.
        (void)(plan ? Events::MealPrep(id) : Events::MealPrepCancel(id));
        // The write may have let the window go; the row can be updated only while it still exists.
        if (!self) return;
        // The row shows what the database holds now, so a refused write does not pass for done.
        qint64 mark = 0;
        // If the mark cannot be read back, the row keeps its former tag and the loop goes on with
        // the next one.
        if (!Medical::MealStore::PlanMark(id, mark)) continue;
        if (!self) return;
        lstEvents->SetCellTag(row, 0, mark);
    }
    // The background is painted from the tags, so one repaint after the loop shows all the new
    // marks.
    lstEvents->viewport()->update();
}

void frmMealPrep::cmdMealPrep_Action() {
    MarkSelected(true);
}

void frmMealPrep::cmdMealPrepCancel_Action() {
    MarkSelected(false);
}

void frmMealPrep::cmdMealsByTime_Action() {
    const MealTime meal = MealTimeAt(lstMeals->ListIndex());
    // Covers the case of no selected row, for which MealTimeAt returns day -1. Without the test
    // that day would end up in the report's condition.
    if (meal.day < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a time"), QString(), Util5::ButtonSet::OK);
        return;
    }
    Params params = ReportLaunch::NewParams(QStringLiteral("SpecialMealsByTime"));
    // The report receives a finished statement, limited to the chosen day and period. Neither the
    // selected events nor the switch narrows or widens it.
    params->SetValue(QStringLiteral("sql"), Medical::MealStore::SpecialMealsSql(Condition(meal)));
    params->SetValue(QStringLiteral("Heading"), QStringLiteral("Special Meals ") + Data::WeeksInfo(0, 0));
    ReportLaunch::Launch(QStringLiteral("Special Meals"), vlp::Orientation::Portrait, false, params);
}
