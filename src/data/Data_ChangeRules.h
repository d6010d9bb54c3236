// The rules of a structured change, kept by lookup in the structure: the version the doors give an update, the
// refusal of one that leaves a versioned row's version, and the change's way to the server. Inside the Data module.
#pragma once

#include "data/Data_Change.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <source_location>

namespace Data {

// Whether rows of table carry a version an editor holds (a record table with Seq; tickets and temporary tables
// apart).
bool VersionedTable(const QString& table);
// The version the doors give update's rows: none when it keeps its version or its table has none; for an update by
// one key inside a unit, none when the unit has versioned the row already (the row is noted as versioned).
VersionStamp TakeVersion(const Update& update, const std::source_location& where);
// True when update leaves a versioned row's version without an open exception that covers it: reported, the unit
// failed and the user told.
bool RefusedUnversioned(const Update& update, const std::source_location& where);
// Reports a delete of a record table outside the deletion's door and the listed set jobs (it still runs).
void NoteDelete(const QString& table, const QString& sql, const std::source_location& where);
// Sends one rendered change of tables through the doors.
[[nodiscard]] bool SendChange(const QString& sql, const QVariantList& values, const QStringList& tables,
                              const std::source_location& where);

}  // namespace Data
