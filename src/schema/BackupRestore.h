// Schema objects of a schedule database: the column schema, tables, views, stored SQL functions, a new
// database's contents, and the record images of the change log.
#pragma once

#include "data/Data_Schema.h"

#include <QDataStream>
#include <QString>
#include <QStringList>

#include <functional>

namespace BackupRestore {

// The column schema's entry lives with the data layer, which checks records against it.
using FieldInfo = Data::FieldInfo;

// ---- Column schema ----
void InitDBInfo();
void InitDBInfoItem(qint64 code, qint64 slot, const QString& name, qint64 type, qint64 size, qint64 key, qint64 indexed,
                    const QString& defaultValue);

// ---- Tables, views, functions, new database ----
// The DROP + CREATE text of a record table; with execute it is run through the execute door.
QString CreateTable(qint64 code, bool execute);
// The same as the list of statements it is run as: the DROP, then the CREATE (one statement when a column
// type is unknown, so that the server refuses it whole). Empty for a code that has no schema columns or no
// table: nothing is run for it.
QStringList CreateTableStatements(qint64 code);
// Drops and re-creates every view; unless quiet it then shows "Database Views Reset".
void InitViews(bool quiet);
// Drops and re-creates every stored SQL function; quiet leaves out the closing box.
void InitProcedures(bool quiet);
// Builds a new schedule database in the connected, empty database; returns the administrator's UserID or 0.
qint64 InitDatabase();

// Tests that watch when a new database asks for its functions and views put an installer of their own here;
// an empty one returns to the program's own installers.
void SetProcedureInstaller(std::function<void(bool quiet)> installer);
// This installer drops and re-creates the views; InitViews shows the closing box itself.
void SetViewInstaller(std::function<void()> installer);

// ---- Record images (little-endian streams) ----
bool BackupItem(QDataStream& stream, qint64 code, qint64 id);
// Writes the record an image holds back, in one unit (or the caller's); False when nothing was stored (refused in
// words, or a door has told why).
[[nodiscard]] bool RestoreItem(QDataStream& stream, qint64 code, bool insert);

}  // namespace BackupRestore
