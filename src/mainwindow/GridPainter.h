// Painting the schedule grid into its picture: the frame (background, day columns with their headings, period
// rows with their names) and the cells (meal and search backgrounds, marks, texts and crowded-cell counts).
//
// Pure drawing: the caller gathers the data (periods, cell map, event displays) and hands it over, so a test can
// paint a grid of its own and read pixels back.
#pragma once

#include "mainwindow/GridCells.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QFontMetricsF;
class QPainter;

namespace GridPainter {

// A stored grid colour (0xRRGGBB) as a colour to draw with.
QColor Colour(quint32 rgb);

// The grid's line height: the height of "A" laid out at a wrap width of 100 in the painter's upright font.
qint64 LineHeight(const QPainter& g);

// Text with its baseline at y. Condensed: one line, shortened with an ellipsis to the wrap width; otherwise
// wrapped at the wrap width.
void DrawText(QPainter& g, const QString& text, double x, double y, double wrapWidth, bool condense);

// Where the columns and rows lie, in whole pixels; columns and rows are those drawn.
struct Layout {
    qint64 margin = 0;
    qint64 column = 0;
    qint64 heading = 0;
    qint64 row = 0;
    qint64 lineHeight = 0;
    qint64 columns = 0;
    qint64 rows = 0;
    qint64 XLast() const { return margin + columns * column; }
    qint64 YEnd() const { return heading + rows * row; }
};

// The whole picture in the activity background.
void Background(QPainter& g, const QSize& size);
// The margin line, one heading and right-hand line per column (todayColumn, counted from 0, marked yellow with
// black text; -1 for none) and the line under the headings.
void Columns(QPainter& g, const Layout& layout, const QStringList& headings, int todayColumn);
// A period name as lines of at most width: broken between words only, at most maxLines of them (what more there
// is ends the last line with an ellipsis), and a word wider than width cut with an ellipsis.
QStringList PeriodLines(const QFontMetricsF& metrics, const QString& name, double width, int maxLines);
// The line closing row r at the bottom and the period's name in the margin.
void PeriodRow(QPainter& g, const Layout& layout, qint64 r, const QString& name);

struct CellSource {
    qint64 col1Day = 0;
    QVector<qint64> rowTypes;  // PeriodType per row; 2 is a meal
    bool showGroup = false;
    const GridCells::Displays* displays = nullptr;
};

// Paints every drawn cell column by column, top down, and writes whether each single-event cell continues.
void Cells(QPainter& g, const Layout& layout, const CellSource& source, GridCells::Map& map);

}  // namespace GridPainter
