/*
 * Builds a window with one wrapping list column and runs a report into it from a kept parameters
 * object. Refresh, the switch, the days button and activation can each lead to Rerun, which
 * empties the list and hands the window to vlp::RunToResultList. A chosen row goes the other way:
 * lstItems_Change reads the record type and ID from the row's tags, and OpenItem picks what to
 * open for them. The constructor and destructor maintain the set behind IsOpen. Events may arrive
 * and the window may close during a run, so running_ turns nested runs away and QPointers guard
 * what follows.
 */
#include "output/frmErrors.h"

#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "output/ResultItems.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize kSize(650, 300);
// Rows of persons whose gender differs from their bunk's open the person editor rather than a grid.
constexpr qint64 kPersonInEditor = 10110;

// An empty caption leaves the picture alone on the button, as for cmdDays; otherwise the text
// stands under it.
void CaptionedPicture(BevelButton* b, const QString& caption, const QPixmap& picture) {
    b->setText(caption);
    b->SetPicture(picture);
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

// A row longer than the list is wide goes on over further lines. Cut at the list's edge, the events of a long
// description looked all alike: their day, period, place and finding come last and were cut off.
class WrappingDelegate : public QStyledItemDelegate {
public:
    // The list is also the delegate's parent, so Qt deletes the delegate with it; setItemDelegate
    // alone takes no ownership.
    explicit WrappingDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
    // Wraps the text at the column's present width and only ever raises the height of the base
    // hint. With a focus margin of 2 and no picture, a column 630 wide leaves 630 - 2 * 3 = 624
    // for text; text 48 high then needs a row of at least 52.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = list_->style();
        int width = list_->columnWidth(index.column()) -
                    2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
        if (cell.features & QStyleOptionViewItem::HasDecoration) width -= cell.decorationSize.width() + 4;
        if (width <= 0 || cell.text.isEmpty()) return size;
        // The huge height leaves the width as the only limit on the wrapping.
        const QRect text = cell.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, cell.text);
        size.setHeight(std::max(size.height(), text.height() + 4));
        return size;
    }

private:
    ListBox* list_;
};

// The result lists not yet deleted.
QSet<const frmErrors*>& OpenLists() {
    static QSet<const frmErrors*> lists;
    return lists;
}

}  // namespace

// Compares the address without reading through it, so a pointer to a list already deleted may be
// passed. Null gives false.
bool frmErrors::IsOpen(const frmErrors* list) {
    return list && OpenLists().contains(list);
}

frmErrors::~frmErrors() {
    OpenLists().remove(this);
}

// The probe holds references, so writing through it changes the live window.
frmErrors::Probe frmErrors::TestProbe() {
    return Probe{Params, Freeze};
}

frmErrors::frmErrors(::Params params, QWidget* parent)
    : Form(parent, {.name = "frmErrors", .size = kSize, .slot = 50, .layoutVersion = 2, .minimum = kSize}),
      Params(std::move(params)) {
    OpenLists().insert(this);
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    // The control pointers are null until this call fills them, so the connections and Event_Open
    // must come after it.
    BuildControls({
        {&frmErrors::cmdDays,
         Kind::Bevel,
         "cmdDays",
         "",
         {10, 8, 50, 50},
         LT,
         [](BevelButton* b) { CaptionedPicture(b, QString(), Images::calendar1()); }},
        {&frmErrors::lblWeeks, Kind::Label, "lblWeeks", "Weeks 0 - 0", {68, 12, 250, 40}, LT},
        {&frmErrors::cmdRefresh,
         Kind::Bevel,
         "cmdRefresh",
         "",
         {380, 8, 70, 50},
         TR,
         [](BevelButton* b) { CaptionedPicture(b, QStringLiteral("Refresh"), Images::refresh()); }},
        {&frmErrors::swAutoRefresh,
         Kind::Custom<SwitchButton>,
         "swAutoRefresh",
         "",
         {462, 22, 44, 22},
         TR,
         [](SwitchButton* s) {
             s->SetTwoWay(false);
             s->SetDrawOvalWhenOff(true);
         }},
        {&frmErrors::lblAutoRefresh, Kind::Label, "lblAutoRefresh", "Automatic Refresh", {512, 24, 128, 18}, TR},
        {&frmErrors::lstItems,
         Kind::ListBox,
         "lstItems",
         "",
         {10, 65, 630, 225},
         LTRB,
         [](ListBox* l) {
             l->setColumnCount(1);
             l->SetHeadings({});
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setWordWrap(true);
             // With uniform heights Qt would give all rows the height of one, and longer wrapped
             // rows would be cut.
             l->setUniformRowHeights(false);
             l->setItemDelegate(new WrappingDelegate(l));
             // The rows' heights follow the list's width.
             QObject::connect(l->header(), &QHeaderView::sectionResized, l, [l] {
                 // Queued, so the layout runs after the header has finished resizing; with l as
                 // context, the call is dropped if the list is deleted first.
                 QMetaObject::invokeMethod(
                     l, [l] { l->doItemsLayout(); }, Qt::QueuedConnection);
             });
         }},
    });
    connect(cmdRefresh, &BevelButton::Action, this, &frmErrors::cmdRefresh_Action);
    connect(swAutoRefresh, &SwitchButton::Action, this, &frmErrors::swAutoRefresh_Action);
    connect(cmdDays, &BevelButton::Action, this, &frmErrors::cmdDays_Action);
    connect(lstItems, &ListBox::Change, this, &frmErrors::lstItems_Change);
    Event_Open();
}

void frmErrors::Event_Open() {
    ResultWindows::ShowOpening(lblWeeks, swAutoRefresh);
    // Cleared only after ShowOpening has set the switch, so an Action raised by that setting
    // starts no run.
    Freeze = false;
}

bool frmErrors::event(QEvent* event) {
    const bool result = Form::event(event);
    activation_.Event(event, [this] { Event_Activate(); });
    return result;
}

void frmErrors::Event_Activate() {
    ResultWindows::Activated(swAutoRefresh, cmdRefresh, cmdDays, [this] { Rerun(); });
}

// CanRerun is asked before the rows are deleted, so a refused run leaves the old findings in
// place.
void frmErrors::Rerun() {
    if (running_) return;
    if (!ResultWindows::CanRerun(Params, swAutoRefresh, QString())) return;
    // This copy of the shared pointer keeps the parameters alive if the window, and its member
    // with it, goes away during the run.
    const ::Params params = Params;
    const QPointer<frmErrors> self = this;
    running_ = true;
    struct Done {
        QPointer<frmErrors> window;
        ~Done() {
            if (window) window->running_ = false;
        }
    } done{self};
    // Destroyed before done, so the controls get their state back while running_ still blocks
    // another run.
    const ResultWindows::Busy busy({cmdRefresh, swAutoRefresh, cmdDays});
    lstItems->DeleteAllRows();
    // The window may be gone when this returns, so nothing after it uses a member directly.
    vlp::RunToResultList(params, this);
}

void frmErrors::cmdRefresh_Action() {
    Rerun();
}

void frmErrors::swAutoRefresh_Action() {
    ResultWindows::SwitchChanged(Freeze, swAutoRefresh, [this] { Rerun(); });
}

void frmErrors::cmdDays_Action() {
    if (running_) return;
    if (!ResultWindows::CanRerun(Params, swAutoRefresh, QString())) return;
    const ::Params params = Params;
    const QPointer<frmErrors> self = this;
    // ChooseDays returns nothing, so the rerun follows a Cancel too. The dialog may outlast the
    // window, hence the test of self.
    ResultWindows::ChooseDays(windowTitle(), *params, lblWeeks);
    if (self) Rerun();
}

void frmErrors::lstItems_Change() {
    const int row = lstItems->ListIndex();
    if (row < 0) return;
    OpenItem(lstItems->RowTag(row).toLongLong(), lstItems->CellTag(row, 0).toLongLong());
}

void frmErrors::OpenItem(qint64 itemType, qint64 itemID) {
    switch (itemType) {
        case RecordCode::Activity:
            ResultWindows::OpenActivity(itemID);
            break;
        case RecordCode::Bunk:
            ResultWindows::ShowGridTab(RecordCode::Bunk, itemID);
            break;
        case RecordCode::Person:
        case RecordCode::Camper:
            ResultWindows::ShowGridTab(RecordCode::Person, itemID);
            break;
        // A location is shown through its activity locations, one call each. If 12 and 15 are
        // found, both tabs are called up and 15, the last, ends up current.
        case RecordCode::Location: {
            const std::optional<QList<qint64>> actLocs = ResultWindows::ActivityLocationsAt(itemID);
            if (!actLocs) return;
            for (const qint64 actLocID : *actLocs)
                ResultWindows::ShowGridTab(RecordCode::ActivityLocationView, actLocID);
            break;
        }
        case RecordCode::Event:
            WindowDoors::EditEvent(itemID);
            break;
        case kPersonInEditor:
            ResultWindows::OpenPerson(itemID);
            break;
        // Without this case, choosing such a row would bring the message below.
        case ResultWindows::kNothingFound:
            break;
        default:
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid Rule Type: ") + QString::number(itemType),
                              QStringLiteral("Check the Custom Rules"));
            break;
    }
}
