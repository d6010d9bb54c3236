// The grid's cell map and the reading of the layered query's rows into it.
//
// The map is indexed [camp day][row] over the whole season (days 0 .. Data::Days.MaxDay); a cell outside it (a day
// the hit test or a scrolled column reaches beyond the season, a row beyond the periods) reads as empty.
#pragma once

#include "platform/MySQL.h"

#include <QHash>
#include <QList>
#include <QVector>

#include <optional>
#include <utility>

namespace GridCells {

template <typename T>
using Days = QVector<QVector<T>>;

// The value of a cell, or empty for a cell the map does not hold.
template <typename T>
T At(const Days<T>& map, qint64 day, qint64 row, T empty = T{}) {
    if (day < 0 || day >= map.size()) return empty;
    const QVector<T>& rows = map[day];
    if (row < 0 || row >= rows.size()) return empty;
    return rows[row];
}

// The main window's arrays that one paint fills; groupStatus only while groups are marked.
struct Map {
    Days<qint64>& events;  // 0 empty, an event ID, or minus the number of the record's own events
    Days<bool>& hidden;
    Days<bool>& search;
    Days<bool>& continues;
    Days<qint64>& groupStatus;  // 0 no group, 1 a group, 2 a locked group
};

// Sizes the map to days by rows and empties every cell; the group status only when showGroup is set.
void Reset(Map& map, qint64 days, qint64 rows, bool showGroup);

// What the cell of the first event placed in it shows; lives for one paint.
struct EventDisplay {
    QString text{};           // first line
    QString location{};       // second line
    QString bunks{};          // third line
    bool showsBunks = false;  // the third line is the event's bunk list (GetBunkList), read after the cells
    bool hidden = false;
    std::optional<quint32> colour{};  // none: the normal grid colour
    bool continuedFrom = false;       // top connector
    bool continues = false;           // bottom connector
};
using Displays = QHash<qint64, EventDisplay>;

struct Context {
    QHash<qint64, qint64> periodRow;  // PeriodID -> row of this paint
    QList<std::pair<qint64, qint64>> searchCriteria;
    qint64 itemType = 0;
    qint64 recordID = 0;
    bool showGroup = false;
};

// Reads the rows front to back into the map (the lowest layer wins a cell, own events crowd it) and returns the
// display of each placed event; closes the row set.
Displays Read(MySQL::RowSet& rs, const Context& context, Map& map);

}  // namespace GridCells
