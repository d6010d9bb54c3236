// The marks of a grid cell, drawn alike in the schedule grid and in the Options window's colour preview.
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace GridMarks {

// The connector of a continued event: a disc of diameter 30 across the line between two periods, drawn as two
// halves in 30 x 15 boxes. The top half hangs below the line from the box at topLeft (the later cell's share);
// the bottom half rises to the line from its box (the earlier cell's share).
void TopSmudge(QPainter& g, const QPointF& topLeft, const QColor& colour);
void BottomSmudge(QPainter& g, const QPointF& topLeft, const QColor& colour);

// The group mark in a 15 x 30 box: a stack of three 9 x 9 cards, and with a locked group a padlock under it.
void Group(QPainter& g, const QPointF& topLeft, const QColor& colour, bool locked);

}  // namespace GridMarks
