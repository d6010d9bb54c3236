// The two shapes nearly every store's read takes: all rows of a select as a list, or its first row as one item.
// Both go through the select door, so a failure has been told to the user and the caller only stops.
#pragma once

#include "data/Data_Doors.h"

#include <optional>
#include <utility>
#include <vector>

namespace Data {

// The rows of sql, each made into an item by take(rs) (rs standing on the row), in a List (std::vector unless
// named: ReadRows<QList>(...)); nullopt when the door failed.
template <template <typename...> class List = std::vector, typename Take>
auto ReadRows(const QString& sql, const QVariantList& values, Take take)
    -> std::optional<List<decltype(take(std::declval<RowSet&>()))>> {
    RowSet rs;
    if (!DBSelect(rs, sql, values)) return std::nullopt;
    List<decltype(take(rs))> items;
    for (; !rs.AtEnd(); rs.MoveNext()) items.push_back(take(rs));
    rs.Close();
    return items;
}

// The first row of sql made into item by take(rs); item is empty when there is no row. False when the door
// failed (item is then empty too).
template <typename Item, typename Take>
bool ReadFirst(const QString& sql, const QVariantList& values, std::optional<Item>& item, Take take) {
    item.reset();
    RowSet rs;
    if (!DBSelect(rs, sql, values)) return false;
    if (!rs.AtEnd()) item = take(rs);
    rs.Close();
    return true;
}

}  // namespace Data
