/*
 * Builds and sets up plain Qt widgets, and measures combo boxes as the style lays them out. What
 * the Make functions return belongs to the parent or host passed in. RoundRect takes its colours
 * from its palette at each paint, and the two combo box functions work from the box's state at the
 * call, keeping nothing but the list's minimum width.
 */
#include "platform/Controls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace Controls {

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (align != Qt::Alignment()) l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLineEdit* MakeField(const QString& name, QWidget* parent, bool masked) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    if (masked) f->setEchoMode(QLineEdit::Password);
    return f;
}

void SeparatorLine(QFrame* line) {
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
}

QButtonGroup* MakeSegments(QWidget* host, const QString& name, const QStringList& captions, int minimumWidth) {
    host->setFocusPolicy(Qt::NoFocus);
    // The layout installs itself on host, so host must not have a layout yet.
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* segments = new QButtonGroup(host);
    segments->setObjectName(name + QStringLiteral("Segments"));
    segments->setExclusive(true);
    int id = 0;
    for (const QString& caption : captions) {
        auto* segment = new QPushButton(caption, host);
        segment->setObjectName(name + caption);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setAutoDefault(false);
        segment->setMinimumWidth(minimumWidth);
        row->addWidget(segment);
        // Without an explicit id the group would hand out negative ones, starting at -2.
        segments->addButton(segment, id++);
    }
    return segments;
}

RoundRect::RoundRect(const QString& name, int cornerSize, int border, QWidget* parent)
    : QFrame(parent), corner_(cornerSize), border_(border) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    // Its own colours from the start: a grey border on the window's background.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    setPalette(p);
}

void RoundRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), border_));
    painter.setBrush(palette().color(QPalette::Window));
    // The pen is centred on the outline, so without the inset half its width would fall outside
    // the widget and be clipped. With border 3 and corner 16 the outline moves in by 1.5 and its
    // radius is 8.
    const qreal inset = border_ / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), corner_ / 2.0, corner_ / 2.0);
}

void FitPopupToRows(QComboBox* combo) {
    QAbstractItemView* view = combo->view();
    int width = view->sizeHintForColumn(combo->modelColumn()) + 2 * view->frameWidth();
    // The vertical scroll bar takes its width from the rows, and is needed only when there are
    // more of them than the list displays at once.
    if (combo->count() > combo->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(width);
}

QString ClosedText(const QComboBox* combo) {
    const QString text = combo->currentText();
    if (combo->isEditable()) return text;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    // Without an icon the option's size stays empty, and the field is not narrowed below.
    if (!combo->itemIcon(combo->currentIndex()).isNull()) option.iconSize = combo->iconSize();
    QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // An icon 16 wide takes 20 pixels from the left: a field 100 wide keeps 80, and the text is
    // cut to fit 78.
    if (!option.iconSize.isEmpty()) field.setLeft(field.left() + option.iconSize.width() + 4);
    // The style draws the label one pixel in from each side of the field.
    return combo->fontMetrics().elidedText(text, Qt::ElideRight, field.width() - 2);
}

}  // namespace Controls
