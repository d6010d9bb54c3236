#include "platform/ListBox.h"

#include <QItemSelectionModel>

#include <QHeaderView>
#include <QPixmap>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

// Kept apart from Qt::UserRole, which windows may use for their own data.
constexpr int kRowTagRole = Qt::UserRole + 101;
constexpr int kCellTagRole = Qt::UserRole + 102;
// The check state last seen, so a change of text in a check-box cell is not taken for a tick.
constexpr int kLastCheckRole = Qt::UserRole + 103;

}  // namespace

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    setColumnCount(1);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // A narrow column (a 20-pixel mark) keeps the width it is given: the style's minimum would widen it past the
    // list's edge.
    header()->setMinimumSectionSize(0);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ListBox::SelectionMoved);
    connect(this, &QTreeWidget::itemChanged, this, &ListBox::ItemChanged);
}

void ListBox::SetHeadings(const QStringList& headings) {
    if (headings.size() > columnCount()) setColumnCount(int(headings.size()));
    setHeaderHidden(headings.isEmpty());
    if (!headings.isEmpty()) setHeaderLabels(headings);
    ApplyWidths();
}

QList<int> ListBox::ComputeWidths(const QString& widths, int columns, int total) {
    QList<int> result(columns, 0);
    QList<double> shares(columns, 0);
    const QStringList entries = widths.split(QLatin1Char(','));
    int used = 0;
    double allShares = 0;
    for (int c = 0; c < columns; ++c) {
        const QString entry = c < entries.size() ? entries[c].trimmed() : QString();
        bool ok = false;
        if (entry.isEmpty() || entry.endsWith(QLatin1Char('*'))) {
            const QString weight = entry.chopped(entry.isEmpty() ? 0 : 1).trimmed();
            double share = weight.isEmpty() ? 1 : weight.toDouble(&ok);
            if (!weight.isEmpty() && (!ok || share < 0)) share = 1;
            shares[c] = share;
            allShares += share;
        } else if (entry.endsWith(QLatin1Char('%'))) {
            const double percent = entry.chopped(1).trimmed().toDouble(&ok);
            result[c] = ok ? std::max(0, int(total * percent / 100.0)) : 0;
            used += result[c];
        } else {
            const int pixels = entry.toInt(&ok);
            result[c] = ok ? std::max(0, pixels) : 0;
            used += result[c];
        }
    }
    // What the fixed widths leave goes to the shares; the last shared column takes the rounding remainder.
    const int left = std::max(0, total - used);
    int given = 0;
    int lastShared = -1;
    for (int c = 0; c < columns; ++c) {
        if (shares[c] <= 0) continue;
        result[c] = int(left * shares[c] / allShares);
        given += result[c];
        lastShared = c;
    }
    if (lastShared >= 0) result[lastShared] += left - given;
    return result;
}

void ListBox::SetColumnWidths(const QString& widths) {
    widths_ = widths;
    ApplyWidths();
}

void ListBox::SetUserResizable() {
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        const int total = viewport()->width();
        // Only the user's drags count: the list's own widths, and the header's as columns come, are not kept.
        if (applying_ || !userDragging_ || total <= 0) return;
        userShares_.resize(columnCount());
        for (int c = 0; c < columnCount(); ++c) userShares_[c] = double(columnWidth(c)) / total;
    });
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header()->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                userDragging_ = true;
                break;
            case QEvent::MouseButtonRelease:
                userDragging_ = false;
                break;
            default:
                break;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

void ListBox::ApplyWidths() {
    if (widths_.isEmpty()) return;
    const QScopedValueRollback guard(applying_, true);
    const int total = viewport()->width();
    QList<int> w = ComputeWidths(widths_, columnCount(), total);
    if (userShares_.size() == w.size())
        for (int c = 0; c < w.size(); ++c)
            if (w[c] > 0) w[c] = std::max(1, int(userShares_[c] * total));
    for (int c = 0; c < w.size(); ++c) {
        setColumnHidden(c, w[c] == 0);
        if (w[c] > 0) setColumnWidth(c, w[c]);
    }
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    ApplyWidths();
}

bool ListBox::viewportEvent(QEvent* event) {
    // The widths follow the viewport, which is resized after the list and narrows again when a scroll bar comes:
    // measured from the list's own resize alone they come out too wide, and a horizontal scroll bar comes for
    // nothing. A list without widths shows its one column across, not at the header's default width.
    if (event->type() == QEvent::Resize) {
        if (!widths_.isEmpty())
            ApplyWidths();
        else if (columnCount() == 1)
            setColumnWidth(0, viewport()->width());
    }
    return QTreeWidget::viewportEvent(event);
}

QTreeWidgetItem* ListBox::NewItem(const QStringList& cells, const QVariant& rowTag) {
    if (cells.size() > columnCount()) {
        setColumnCount(int(cells.size()));
        ApplyWidths();
    }
    auto* item = new QTreeWidgetItem(cells);
    item->setData(0, kRowTagRole, rowTag);
    for (int column : std::as_const(checkColumns_)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column, Qt::Unchecked);
        item->setData(column, kLastCheckRole, false);
    }
    return item;
}

int ListBox::AddRow(const QStringList& cells, const QVariant& rowTag) {
    QTreeWidgetItem* item = NewItem(cells, rowTag);
    ++settingCheck_;
    addTopLevelItem(item);
    --settingCheck_;
    return topLevelItemCount() - 1;
}

int ListBox::AddRows(const QList<NewRow>& rows) {
    const int first = topLevelItemCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const NewRow& row : rows) {
        QTreeWidgetItem* item = NewItem(row.cells, row.rowTag);
        if (row.firstCellTag.isValid()) item->setData(0, kCellTagRole, row.firstCellTag);
        items << item;
    }
    ++settingCheck_;
    insertTopLevelItems(first, items);
    --settingCheck_;
    return first;
}

void ListBox::RemoveRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    const bool wasSelected = item->isSelected();
    removing_ = true;
    delete item;
    removing_ = false;
    // Rows after the removed one move up: their selection is the same row, not a change.
    lastIndex_ = ListIndex();
    if (wasSelected) emit Change();
}

void ListBox::DeleteAllRows() {
    clear();
    // A list emptied with its signals blocked must still report the next selection as a change.
    lastIndex_ = -1;
}

QString ListBox::Cell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && column >= 0 ? item->text(column) : QString();
}

void ListBox::SetCell(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row); item && column >= 0 && column < columnCount())
        item->setText(column, text);
}

QVariant ListBox::RowTag(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kRowTagRole) : QVariant();
}

void ListBox::SetRowTag(int row, const QVariant& tag) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(0, kRowTagRole, tag);
}

QVariant ListBox::CellTag(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && column >= 0 && column < columnCount() ? item->data(column, kCellTagRole) : QVariant();
}

void ListBox::SetCellTag(int row, int column, const QVariant& tag) {
    if (QTreeWidgetItem* item = topLevelItem(row); item && column >= 0 && column < columnCount())
        item->setData(column, kCellTagRole, tag);
}

int ListBox::ListIndex() const {
    // The first row of each range of the selection, as selectedItems() counts rows (shown, selectable and enabled):
    // finding each selected item's row walked the list once per item, a type-ahead selecting hundreds of them.
    int first = -1;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent().isValid()) continue;
        for (int row = range.top(); row <= range.bottom() && (first < 0 || row < first); ++row) {
            const QTreeWidgetItem* item = topLevelItem(row);
            const Qt::ItemFlags flags = item ? item->flags() : Qt::ItemFlags();
            if (item && !item->isHidden() && flags.testFlag(Qt::ItemIsSelectable) &&
                flags.testFlag(Qt::ItemIsEnabled)) {
                first = row;
                break;
            }
        }
    }
    return first;
}

void ListBox::SetListIndex(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The selection change may have refilled the list (a save in its handler relists), so item may be gone:
    // the row current now is the one to show.
    if (QTreeWidgetItem* now = currentItem()) scrollToItem(now);
}

void ListBox::SelectionMoved() {
    if (removing_) return;
    const int now = ListIndex();
    if (now == lastIndex_) return;
    lastIndex_ = now;
    emit Change();
}

void ListBox::SetCheckColumn(int column) {
    if (column < 0 || checkColumns_.contains(column)) return;
    checkColumns_ << column;
    if (column >= columnCount()) setColumnCount(column + 1);
    for (int row = 0; row < RowCount(); ++row) SetCellCheck(row, column, false);
}

bool ListBox::CellCheck(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && IsCheckColumn(column) && item->checkState(column) == Qt::Checked;
}

void ListBox::SetCellCheck(int row, int column, bool checked) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || !IsCheckColumn(column)) return;
    ++settingCheck_;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(column, kLastCheckRole, checked);
    --settingCheck_;
}

void ListBox::ItemChanged(QTreeWidgetItem* item, int column) {
    if (settingCheck_ > 0 || !IsCheckColumn(column)) return;
    const bool checked = item->checkState(column) == Qt::Checked;
    if (item->data(column, kLastCheckRole).toBool() == checked) return;
    item->setData(column, kLastCheckRole, checked);
    emit CellAction(indexOfTopLevelItem(item), column);
}

void ListBox::SetRowPicture(int row, const QPixmap& picture) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setIcon(0, picture.isNull() ? QIcon() : QIcon(picture));
}

bool ListBox::HasRowPicture(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && !item->icon(0).isNull();
}

void ListBox::Sort(int column, Qt::SortOrder order) {
    const int count = RowCount();
    QList<int> rows(count);
    for (int r = 0; r < count; ++r) rows[r] = r;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        int result = 0;
        if (!compare_ || !compare_(a, b, column, result)) result = Cell(a, column).compare(Cell(b, column));
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });
    QList<QTreeWidgetItem*> items;
    for (int r : std::as_const(rows)) items << topLevelItem(r);
    // Moving the rows is no change of the selected row as far as the user is concerned.
    const bool blocked = blockSignals(true);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    while (topLevelItemCount() > 0) takeTopLevelItem(0);
    addTopLevelItems(items);
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
    blockSignals(blocked);
    lastIndex_ = ListIndex();
}
