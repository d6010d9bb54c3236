#include "controls/SwitchButton.h"
#include "platform/FocusCheck.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOnTrack(46, 230, 30);
const QColor kOffTrack(255, 255, 255);
const QColor kOffGrey(208, 208, 208);
const QColor kTwoWayTrack(30, 130, 230);
const QColor kKnob(255, 255, 255);
constexpr qreal kCornerArc = 20;

}  // namespace

SwitchButton::SwitchButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Windows mostly make it take no focus, yet it acts on a click: a field typed in just before is settled first.
    FocusCheck::ActsOnClick(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

SwitchButton::~SwitchButton() = default;

void SwitchButton::SetValue(bool value) {
    mON = value;
    update();
    emit Action();
}

void SwitchButton::SetTwoWay(bool twoWay) {
    mTwoWay = twoWay;
    update();
}

void SwitchButton::SetDrawOvalWhenOff(bool draw) {
    mDrawOvalWhenOff = draw;
    update();
}

QSize SwitchButton::sizeHint() const {
    return QSize(50, 20);
}

void SwitchButton::Toggle() {
    mON = !mON;
    update();
    emit Action();
}

void SwitchButton::mousePressEvent(QMouseEvent* event) {
    // A contextual click never arms the switch; the press is claimed either way.
    if (event->button() == Qt::LeftButton) mClicked = true;
    event->accept();
}

void SwitchButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A press dragged off the switch and let go outside is a change of mind, so it disarms the switch too.
    const bool armed = mClicked;
    mClicked = false;
    const QPointF p = event->position();
    if (armed && p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height()) Toggle();
    event->accept();
}

void SwitchButton::keyPressEvent(QKeyEvent* event) {
    // Keyboard users flip a focused switch with the space bar, as they would a check box.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        Toggle();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SwitchButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = width();
    const qreal h = height();
    QPainterPath track;
    track.addRoundedRect(QRectF(0, 0, w, h), kCornerArc / 2, kCornerArc / 2);
    g.setPen(Qt::NoPen);
    if (mON) {
        g.fillPath(track, kOnTrack);
        g.setBrush(kKnob);
        g.drawEllipse(QRectF(w - h + 1, 2, h - 3, h - 3));
    } else if (mTwoWay) {
        g.fillPath(track, kTwoWayTrack);
        g.setBrush(kKnob);
        g.drawEllipse(QRectF(2, 1, h - 2, h - 2));
    } else {
        g.fillPath(track, kOffTrack);
        g.setPen(QPen(kOffGrey, 1));
        g.setBrush(Qt::NoBrush);
        g.drawPath(track);
        g.setPen(Qt::NoPen);
        g.setBrush(kOffGrey);
        g.drawEllipse(QRectF(2, 1, h - 2, h - 2));
    }
}
