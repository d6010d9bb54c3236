// Bringing a schedule database's schema up to the program's version.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <initializer_list>
#include <optional>

namespace Data {

// The schema version of the databases this program creates and works with.
inline constexpr qint64 SchemaVersion = 41;

// Runs when a schedule database is connected: warns about a newer schema, and with the user's consent brings an
// older one up to SchemaVersion under a new database identity. It never fails the connect.
void UpgradeDatabase();

// What the version steps share; nothing outside the upgrade uses them.
namespace UpgradeSteps {

struct Run {
    qint64 storedVersion = 0;
    QDateTime start;  // every identity one upgrade makes comes from this moment
    bool resetProcedures = false;
    bool resetViews = false;
    qint64 failed = 0;  // refused statements, apart from changes that were already there
};

struct NewColumn {
    const char* name;
    const char* definition;
    const char* after;
};

// The identity an upgrade started at start gives the database.
QString NewIdentity(const QDateTime& start);

void StepsUpTo20(Run& run);
void StepsUpTo41(Run& run);

// Each action runs its statement through the execute door only when its change is not there yet (a re-run
// after an interrupted upgrade, or a table that an earlier step made from the current schema), so the server
// is never asked for what it would refuse as already done. Each returns True when its statement ran and
// succeeded; a refused statement, or a look-up that failed, counts in run.failed.
bool Execute(Run& run, const QString& sql);
bool AddColumns(Run& run, const char* table, std::initializer_list<NewColumn> columns);
bool AddIndex(Run& run, const char* table, const char* index, const char* column);
bool AddIndex(Run& run, const char* table, const char* index, std::initializer_list<const char*> columns);
// The event table's location-slot index, which the schedule checks need to be fast.
bool AddLocationSlotIndex(Run& run);
// The camper tickets' event-and-visibility index, which the camper counts need to be fast.
bool AddCamperTicketEventIndex(Run& run);
// The medication texts' columns as wide as the column schema has them, so the enciphered form of the longest
// texts the medication window and import take fits; a column already that wide is left alone.
bool WidenMedicationTexts(Run& run);
bool RenameColumn(Run& run, const char* table, const char* from, const char* to, const char* definition);
bool ModifyColumn(Run& run, const char* table, const char* column, const char* definition);
bool DropColumns(Run& run, const char* table, std::initializer_list<const char*> columns);
// A record table from the column schema, made only when there is no table of that name.
bool CreateRecordTable(Run& run, qint64 code);
// A table by its own statement, made only when there is no table of that name.
bool CreateTableText(Run& run, const char* table, const QString& sql);
// Whether the table or column is there; nothing when the look-up failed (counted).
std::optional<bool> HasTable(Run& run, const char* table);
std::optional<bool> HasColumn(Run& run, const char* table, const char* column);
// A parameter that a step introduces: a value already there (from an earlier, interrupted run) is kept.
void WriteNewParam(Run& run, const QString& name, const QString& value);
// Whether a count query gives more than zero; nothing when it failed (counted).
std::optional<bool> Any(Run& run, const QString& sql, const QVariantList& values = {});

}  // namespace UpgradeSteps

}  // namespace Data
