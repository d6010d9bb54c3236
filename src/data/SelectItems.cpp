/*
 * Reads the id and text of the rows a selection window offers, using one of three queries: the
 * caller's own SQL, the bunks tied to the active days, or the record type's general list.
 * Whichever query ran, one shared loop turns its rows into items, looking the columns up by name,
 * so each query must deliver the key column and the text column.
 */
#include "data/SelectItems.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Lists.h"
#include "data/RecordCodes.h"

namespace Util5 {

std::optional<SelectItems> ReadSelectItems(qint64 itemType, const QString& sql, const QVariantList& values) {
    SelectItems items;
    Data::RowSet rs;
    bool ok = false;
    // The caller's query wins even for bunks. On this path usingSelectWithAll keeps its default of
    // false, so the loop does not ask for a column the query may not have.
    if (!sql.isEmpty()) {
        ok = Data::DBSelect(rs, sql, values);
    } else if (itemType == RecordCode::Bunk) {
        // Bunks made one after another share a display order; among those the name orders them.
        ok = Data::DBSelect(rs,
                            QStringLiteral("SELECT DISTINCT bunk.BunkID, bunk.Name, bunk.DisplayOrder FROM (bunk INNER "
                                           "JOIN bunksession ON bunk.BunkID = bunksession.BunkID) INNER JOIN session "
                                           "ON bunksession.SessionID = session.SessionID WHERE session.DayBegin<=? AND "
                                           "session.DayEnd>=? ORDER BY bunk.DisplayOrder, bunk.Name"),
                            {Data::Days.DayEnd, Data::Days.DayBegin});
    } else {
        // Activities, and activity-locations through their activity, say whether Select All takes them; the
        // plain actloc table has no such column.
        items.usingSelectWithAll = itemType == RecordCode::Activity || itemType == RecordCode::ActivityLocationView;
        // The flag column is put after the list fields only for the types that have it. The same
        // boolean later decides whether the loop reads it, so query and loop cannot disagree.
        const QString from =
            items.usingSelectWithAll ? QStringLiteral(", SelectWithAll FROM ") : QStringLiteral(" FROM ");
        ok = Data::DBSelect(rs, QStringLiteral("SELECT ") + Lists::GetListFields(itemType) + from +
                                    Data::GetTableName(itemType) + QStringLiteral(" ORDER BY ") +
                                    Data::GetListOrderBy(itemType));
    }
    // Only a failed read gives nullopt. A query that finds nothing goes on and returns a result
    // with empty rows.
    if (!ok) return std::nullopt;
    const QString key = Data::GetKeyFieldName(itemType);
    const QString textColumn =
        itemType == RecordCode::Department ? QStringLiteral("Description") : QStringLiteral("Name");
    for (; !rs.AtEnd(); rs.MoveNext()) {
        SelectItem item{rs.IntegerValue(key), rs.StringValue(textColumn), 0};
        if (items.usingSelectWithAll) item.selectWithAll = rs.IntegerValue(QStringLiteral("SelectWithAll"));
        items.rows << item;
    }
    return items;
}

}  // namespace Util5
