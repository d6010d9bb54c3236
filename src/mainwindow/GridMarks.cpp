/*
 * Draws each mark relative to topLeft under a clip, then restores the caller's painter state.
 */
#include "mainwindow/GridMarks.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

namespace GridMarks {

namespace {

void HalfDisc(QPainter& g, const QPointF& topLeft, double ovalTop, const QColor& colour) {
    g.save();
    g.translate(topLeft);
    g.setClipRect(QRectF(0, 0, 30, 15));
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    // The clip shows half the disc: ovalTop -15 centres it on the box's top edge, leaving the
    // lower half; 0 leaves the upper half.
    g.drawEllipse(QRectF(0, ovalTop, 30, 30));
    g.restore();
}

}  // namespace

void TopSmudge(QPainter& g, const QPointF& topLeft, const QColor& colour) {
    HalfDisc(g, topLeft, -15, colour);
}

void BottomSmudge(QPainter& g, const QPointF& topLeft, const QColor& colour) {
    HalfDisc(g, topLeft, 0, colour);
}

void Group(QPainter& g, const QPointF& topLeft, const QColor& colour, bool locked) {
    g.save();
    g.translate(topLeft);
    g.setClipRect(QRectF(0, 0, 15, 30));
    // A 1-pixel outline covers the width given, so each outline is one pixel narrower to QPainter.
    g.setPen(QPen(colour, 1));
    g.setBrush(Qt::NoBrush);
    // The last card starts at 6 and covers 9 pixels, ending at 14, the box's last column.
    for (const int corner : {0, 3, 6}) g.drawRect(corner, corner, 8, 8);
    if (locked) {
        g.fillRect(4, 23, 10, 6, colour);
        g.drawEllipse(5, 17, 7, 9);
    }
    g.restore();
}

}  // namespace GridMarks
