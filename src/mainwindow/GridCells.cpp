#include "mainwindow/GridCells.h"

#include "data/Data_Display.h"
#include "data/RecordCodes.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

namespace GridCells {

namespace {

template <typename T>
void Size(Days<T>& map, qint64 days, qint64 rows) {
    map = Days<T>(qMax<qint64>(days, 0), QVector<T>(qMax<qint64>(rows, 0), T{}));
}

// The grid colour code of an event's texts; none leaves the normal colour.
std::optional<qint64> ColourCode(qint64 layer, qint64 quality) {
    if (layer == 3) return 205;
    if (layer == 4) return 206;
    switch (quality) {
        case 0:
            return 206;
        case 1:
            return 204;
        case 2:
            return 200;
        default:
            return std::nullopt;
    }
}

// A comma-separated ID list framed by commas, so that ",id," finds one whole entry; the grid's own entry is
// taken out when the grid shows a record of the list's kind, so its own tab never marks its own grid.
bool ListHas(const QString& list, qint64 id, bool dropOwn, qint64 ownID) {
    QString framed = QLatin1Char(',') + list + QLatin1Char(',');
    if (dropOwn) framed.replace(QLatin1Char(',') + QString::number(ownID) + QLatin1Char(','), QStringLiteral(","));
    return framed.contains(QLatin1Char(',') + QString::number(id) + QLatin1Char(','));
}

bool SearchHit(const MySQL::RowSet& rs, const Context& c) {
    for (const auto& [type, id] : c.searchCriteria) {
        bool hit = false;
        switch (type) {
            case RecordCode::Bunk:
                hit = ListHas(rs.StringValue(QStringLiteral("BunkIDList")), id, c.itemType == RecordCode::Bunk,
                              c.recordID);
                break;
            case RecordCode::Person: {
                const bool own = c.itemType == RecordCode::Person;
                hit = ListHas(rs.StringValue(QStringLiteral("StaffIDList")), id, own, c.recordID) ||
                      ListHas(rs.StringValue(QStringLiteral("CamperIDList")), id, own, c.recordID);
                break;
            }
            case RecordCode::ActivityLocationView: {
                const qint64 actLoc = rs.IntegerValue(QStringLiteral("ActLocID"));
                hit = actLoc == id && !(c.itemType == RecordCode::ActivityLocationView && c.recordID == actLoc);
                break;
            }
            default:
                break;
        }
        if (hit) return true;
    }
    return false;
}

}  // namespace

void Reset(Map& map, qint64 days, qint64 rows, bool showGroup) {
    Size(map.events, days, rows);
    Size(map.hidden, days, rows);
    Size(map.search, days, rows);
    Size(map.continues, days, rows);
    if (showGroup) Size(map.groupStatus, days, rows);
}

Displays Read(MySQL::RowSet& rs, const Context& c, Map& map) {
    Displays displays;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
        const qint64 row = c.periodRow.value(rs.IntegerValue(QStringLiteral("PeriodID")), -1);
        // A period the grid does not show, or a day outside the season's map: nothing to place or mark.
        if (row < 0 || day < 0 || day >= map.events.size() || row >= map.events[day].size()) continue;

        qint64& cell = map.events[day][row];
        const qint64 layer = rs.IntegerValue(QStringLiteral("Layer"));
        if (cell == 0) {
            const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
            cell = id;
            EventDisplay& shown = displays[id];
            const QString custom = rs.StringValue(QStringLiteral("Custom"));
            if (custom.isEmpty()) {
                shown.text = Util5::ActivityWithType(rs.StringValue(QStringLiteral("ActName")),
                                                     rs.StringValue(QStringLiteral("ETypeName"))) +
                             Util5::GetSTktLevelIndicator(rs.IntegerValue(QStringLiteral("Level")));
                shown.location = rs.StringValue(QStringLiteral("ActLocName"));
                shown.showsBunks = true;
                shown.continuedFrom = rs.IntegerValue(QStringLiteral("ChainCount")) == 1;
                shown.continues = rs.IntegerValue(QStringLiteral("ChainEventID")) > 0;
            } else {
                // A custom text stands alone: no location, no bunks and no connectors, even in a chain.
                shown.text = custom;
            }
            shown.hidden = rs.BooleanValue(QStringLiteral("HiddenEvent"));
            map.hidden[day][row] = shown.hidden;
            if (const auto code = ColourCode(layer, rs.IntegerValue(QStringLiteral("EventQuality"))))
                shown.colour = Data::GetColor(*code);
            if (c.showGroup && rs.IntegerValue(QStringLiteral("GroupID")) > 0 && day < map.groupStatus.size() &&
                row < map.groupStatus[day].size())
                map.groupStatus[day][row] = rs.IntegerValue(QStringLiteral("GroupLocked")) != 0 ? 2 : 1;
        } else if (layer == 1) {
            // Only the record's own events crowd a cell; other layers yield to whatever took it.
            cell = cell < 0 ? cell - 1 : -2;
            map.hidden[day][row] = false;
        }

        if (!c.searchCriteria.isEmpty() && SearchHit(rs, c)) map.search[day][row] = true;
    }
    rs.Close();
    return displays;
}

}  // namespace GridCells
