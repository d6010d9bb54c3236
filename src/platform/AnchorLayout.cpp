#include "platform/AnchorLayout.h"

#include <QWidget>
#include <QtGlobal>

#include <algorithm>

AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize) : QLayout(parent), m_designSize(designSize) {
    // Design rectangles are absolute window coordinates, so nothing may shift them.
    setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout() {
    // The items are ours; the widgets belong to their parent window.
    for (const Entry& entry : std::as_const(m_entries)) delete entry.item;
}

void AnchorLayout::add(QWidget* w, const QRect& designRect, Anchors anchors) {
    if (!w) return;
    const int index = entryOf(w);
    if (index >= 0) {
        // A control added twice just gets its new place, never a second item.
        m_entries[index].design = designRect;
        m_entries[index].anchors = anchors;
        place(m_entries[index], currentArea());
        return;
    }
    addChildWidget(w);
    m_entries.append(Entry{new QWidgetItem(w), designRect, anchors});
    // Placed now, so a window built in its constructor is right before the first layout pass.
    place(m_entries.constLast(), currentArea());
    invalidate();
}

void AnchorLayout::add(QWidget* w, int left, int top, int width, int height, Anchors anchors) {
    add(w, QRect(left, top, width, height), anchors);
}

void AnchorLayout::setDesignRect(QWidget* w, const QRect& designRect) {
    const int index = entryOf(w);
    if (index < 0) {
        qWarning("AnchorLayout::setDesignRect: widget is not in this layout");
        return;
    }
    m_entries[index].design = designRect;
    place(m_entries[index], currentArea());
}

QRect AnchorLayout::designRect(QWidget* w) const {
    const int index = entryOf(w);
    return index < 0 ? QRect() : m_entries[index].design;
}

void AnchorLayout::setAnchors(QWidget* w, Anchors anchors) {
    const int index = entryOf(w);
    if (index < 0) {
        qWarning("AnchorLayout::setAnchors: widget is not in this layout");
        return;
    }
    m_entries[index].anchors = anchors;
    place(m_entries[index], currentArea());
}

QSize AnchorLayout::designSize() const {
    return m_designSize;
}

void AnchorLayout::addItem(QLayoutItem* item) {
    // Reached through QLayout::addWidget and friends: the item stays where it is now, pinned to the top left.
    if (!item) return;
    const QRect design = item->widget() ? item->widget()->geometry() : item->geometry();
    m_entries.append(Entry{item, design, Anchors(Left | Top)});
    invalidate();
}

int AnchorLayout::count() const {
    return int(m_entries.size());
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
    // QLayout comes through here when a child widget is deleted, so the entry goes with its item.
    if (index < 0 || index >= m_entries.size()) return nullptr;
    QLayoutItem* item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

QSize AnchorLayout::sizeHint() const {
    return m_designSize;
}

QSize AnchorLayout::minimumSize() const {
    // The window sets its own minimum; the layout must not force the design size on it.
    return QSize(0, 0);
}

void AnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    m_laidOut = true;
    const QRect area = currentArea();
    for (const Entry& entry : std::as_const(m_entries)) place(entry, area);
}

Qt::Orientations AnchorLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

int AnchorLayout::entryOf(const QWidget* w) const {
    // QLayout::indexOf(nullptr) would match a spacer item.
    return w ? indexOf(w) : -1;
}

QRect AnchorLayout::currentArea() const {
    // Until the first layout pass the window is taken to be at its design size; that pass corrects everything.
    return m_laidOut ? contentsRect() : QRect(QPoint(0, 0), m_designSize);
}

void AnchorLayout::place(const Entry& entry, const QRect& area) const {
    const int dw = area.width() - m_designSize.width();
    const int dh = area.height() - m_designSize.height();
    int x = entry.design.x();
    int y = entry.design.y();
    int width = entry.design.width();
    int height = entry.design.height();
    if (entry.anchors.testFlag(Right)) {
        if (entry.anchors.testFlag(Left))
            width += dw;
        else
            x += dw;
    }
    if (entry.anchors.testFlag(Bottom)) {
        if (entry.anchors.testFlag(Top))
            height += dh;
        else
            y += dh;
    }
    const QRect r(area.x() + x, area.y() + y, std::max(0, width), std::max(0, height));
    // QWidgetItem skips hidden widgets; ours are placed anyway so showing one later puts it right.
    if (QWidget* w = entry.item->widget())
        w->setGeometry(r);
    else
        entry.item->setGeometry(r);
}
