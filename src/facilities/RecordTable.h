// The reads and the removal the record editors' frame sends for one record table: the list, one record by its key,
// the rows that refer to it, and its row's deletion. Each table's store names its own queries.
#pragma once

#include "app/Data_Doors.h"

#include <QString>
#include <QtGlobal>

namespace Facilities {

struct RecordTable {
    QString listQuery;    // fills the list: the key column first, then the shown name
    QString recordQuery;  // reads one record by its key (loading, the save's and the delete's re-read)
    QString inUseQuery;   // finds rows that refer to the record, its key bound to every "?"; empty: none do
};

// Each read leaves rs positioned on its first row; False when the door failed (it has told the user).
bool ReadList(const QString& listQuery, Data::RowSet& rs);
bool ReadRecord(const QString& recordQuery, qint64 key, Data::RowSet& rs);
bool ReadInUse(const QString& inUseQuery, qint64 key, Data::RowSet& rs);
// Deletes the record's row from the table the record-type code names.
bool RemoveRow(qint64 code, qint64 key);

}  // namespace Facilities
