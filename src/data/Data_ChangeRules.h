// The rules of a structured change, kept by lookup in the structure: the version the doors give an update, the
// refusal of one that leaves a versioned row's version, the report of a delete outside the deletion's door, and the
// change's way to the server. The data module's own (Data_ChangeRules.cpp, beside the rules of a text statement).
#pragma once

#ifndef VELLINOR_DATA_MODULE
#error "The rules of a change are the data module's own: use the change doors of data/Data_Change.h"
#endif

#include "data/Data_Change.h"

#include <QString>
#include <QVariantList>

#include <source_location>

namespace Data::Internal {

// Whether rows of table carry a version an editor holds (a record table with Seq; tickets and temporary tables
// apart).
bool VersionedTable(const QString& table);
// The version the doors give update's rows: none when it keeps its version (KeepVersion, or Seq assigned) or its
// table has none; for an update by one key inside a unit, none when the unit has versioned the row already (the
// row is noted as versioned once the unit is open).
VersionStamp TakeVersion(const Update& update);
// True when update leaves a versioned row's version without an open exception that covers it: reported, the unit
// failed and the user told. sql is the statement as rendered, for the report.
bool RefusedUnversioned(const Update& update, const QString& sql, const std::source_location& where);
// Reports a delete of a record table outside the deletion's door and the listed set jobs (it still runs).
void NoteDelete(const QString& table, const QString& sql, const std::source_location& where);
// Sends one rendered change of table through the execute door: a change outside a unit is reported (unless
// excepted) and runs as a unit of its own; the text checks pass it, as its rules were kept by lookup.
[[nodiscard]] bool SendChange(const QString& sql, const QVariantList& values, const QString& table,
                              const std::source_location& where);
// Whether sql is the statement a structured change is sending now.
bool KeptByStructure(const QString& sql);

// True when a structured change's table is more than one table's bare name (an alias or a database in the string,
// which the lookups would not find as the record table it is): reported, the unit failed and the user told. The
// alias and the database have their own parts (Update's alias, InDatabase).
bool RefusedTableName(const QString& table, const QString& sql, const std::source_location& where);
// The version the doors give the rows an upsert (INSERT ... ON DUPLICATE KEY UPDATE) of a versioned table changes:
// raised as an update's, unless its duplicate part keeps it on purpose under an open exception.
VersionStamp TakeVersion(const Insert& insert);
// True when an upsert assigns Seq by hand without an open exception that covers it: reported and refused as an
// update that leaves its version.
bool RefusedUnversioned(const Insert& insert, const QString& sql, const std::source_location& where);
// True when a row's save sets Seq by hand to no new version of the row as it was read (the same or a lower one):
// reported and refused. A raise is then written only onto the version it was read at (the save's version check).
bool RefusedHandVersion(const RowSet& rs, Update& update, const QString& sql, const std::source_location& where);

// A row's save as an update by its key: the columns set, the row's version kept where an exception covers it.
Update SaveOf(const RowSet& rs, const RowSet::Update& row);
// What the save stored (its new version, when it took one) stands in the row for its readers too.
void ShowVersion(RowSet& rs, const Update& update, const VersionStamp& stamp);

}  // namespace Data::Internal
