#include "platform/FitLabel_gui.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// The smallest the text is drawn, as a part of the label's font size.
constexpr double kLeastScale = 0.85;
constexpr double kStepPoints = 0.25;

}  // namespace

FitLabel::FitLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QFont FitLabel::FittedFont() const {
    QFont f = font();
    const int room = contentsRect().width();
    // Asked the way the text is then drawn: a rounded advance can be a fraction short of what eliding measures.
    const auto fits = [&](const QFont& font) {
        return QFontMetrics(font).elidedText(text(), Qt::ElideMiddle, room) == text();
    };
    if (fits(f) || f.pointSizeF() <= 0) return f;
    const double size = f.pointSizeF();
    for (double points = size - kStepPoints; points >= size * kLeastScale; points -= kStepPoints) {
        f.setPointSizeF(points);
        if (fits(f)) return f;
    }
    f.setPointSizeF(size * kLeastScale);
    return f;
}

QString FitLabel::ShownText() const {
    return QFontMetrics(FittedFont()).elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool FitLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !Whole()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont fitted = FittedFont();
    painter.setFont(fitted);
    const QRect room = contentsRect();
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}
