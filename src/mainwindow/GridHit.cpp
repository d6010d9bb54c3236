#include "mainwindow/GridHit.h"

namespace GridHit {

Hit Locate(const Geometry& geometry, qint64 x, qint64 y, Cell& cell) {
    Hit hit;
    if (x <= geometry.margin || y <= geometry.heading) return hit;

    // Both offsets are positive here, so whole-number division cuts toward the cell's own column and row.
    if (geometry.column > 0) {
        const qint64 day = geometry.col1Day + (x - geometry.margin) / geometry.column;
        if (day < geometry.seasonDays) {
            hit.dayIn = true;
            if (day != cell.day) {
                cell.day = day;
                hit.changed = true;
            }
        }
    }
    if (geometry.row > 0) {
        const qint64 row = (y - geometry.heading) / geometry.row;
        if (row < geometry.rows) {
            hit.rowIn = true;
            if (row != cell.row) {
                cell.row = row;
                hit.changed = true;
            }
        }
    }
    return hit;
}

}  // namespace GridHit
