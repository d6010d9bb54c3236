// What a statement the doors send does to stored rows, read from its text: whether it changes rows, which tables it
// changes, and which of the tables an UPDATE changes it gives a new version. The doors keep their rules with it.
// Part of the Data module.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Data {

// INSERT, UPDATE, DELETE or REPLACE (by its first word, as the server reads it).
bool IsChangeStatement(const QString& sql);

// The tables a change writes (the table named after INSERT INTO, REPLACE INTO, UPDATE or DELETE FROM, and every
// table of a multi-table UPDATE or DELETE), without their database; empty for a statement that changes nothing.
QStringList ChangedTables(const QString& sql);

// The tables an UPDATE changes whose SET leaves `Seq` alone, of those versioned() says carry one: each changed
// table that gets an assignment (qualified by its name or alias, or bare in a single-table UPDATE) but none to its
// Seq. Empty for every other statement.
QStringList TablesLeftUnversioned(const QString& sql, const std::function<bool(const QString& table)>& versioned);

}  // namespace Data
