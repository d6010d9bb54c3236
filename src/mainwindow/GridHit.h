// The grid's hit test: which cell of the schedule grid a position on its canvas lies on, told as a change of the
// cell found last, so that resting on one cell is noticed once.
#pragma once

#include <QtGlobal>

namespace GridHit {

// The drawing's geometry, in canvas pixels, and the days the grid may show.
struct Geometry {
    qint64 margin = 0;      // the period names' column left of the first day
    qint64 heading = 0;     // the day headings' band above the first row
    qint64 column = 0;      // one day's width
    qint64 row = 0;         // one period's height; 0 until the grid is first drawn
    qint64 col1Day = 0;     // camp day of the first day column
    qint64 seasonDays = 0;  // days 0 .. seasonDays - 1 lie within the season
    qint64 rows = 0;        // the periods the last drawing showed
};

// The cell found last: each part keeps its value while a position lies outside it.
struct Cell {
    qint64 day = 0;
    qint64 row = 0;
};

struct Hit {
    bool dayIn = false;    // the column lies within the season: Cell::day is its day
    bool rowIn = false;    // the row lies on the grid: Cell::row is its row
    bool changed = false;  // a new day or a new row was stored
    bool Valid() const { return dayIn && rowIn; }
};

// Moves cell to the position (x, y). The margin and the heading band (their last pixel included) hit nothing; a
// grid not yet drawn (no row height) has no row.
Hit Locate(const Geometry& geometry, qint64 x, qint64 y, Cell& cell);

}  // namespace GridHit
