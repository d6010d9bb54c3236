// The database doors and the connection they run on: every SQL statement of the program passes through them.
#pragma once

#include "platform/MySQL.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>

namespace Data {

using MySQL::RowSet;

// ---- Connection and database identity ----
// The connection itself is the data module's own (Data_Connection.h); the program above it has these doors.
// Whether there is a connection at all, connected or not.
bool HasConnection();
// Whether the connection is open now.
bool ConnectionOpen();
// The values the connection was last opened with (default ones when there is none).
MySQL::ConnectionSettings ConnectionSettings();
// A new connection, not connected, in place of the one there was (which closes).
void NewConnection();
// Opens the connection on settings, making one when there is none; a refusal throws MySQL::DatabaseError.
void OpenConnection(const MySQL::ConnectionSettings& settings);
// Closes the connection when there is one.
void CloseConnection(std::source_location where = std::source_location::current());
// The rows the last statement changed (0 when there is no connection): read inside the statement's unit.
qint64 AffectedRows();
// The db table's MagicNumber and DBID rows, read past the doors: on a reconnect a lost connection or a missing
// table is an answer (MySQL::DatabaseError thrown), not a box.
std::optional<RowSet> ReadIdentityRows();
inline bool DatabaseConnected = false;
// The schedule is still open but its connection is down, and the last reconnect did not bring it back: the next
// door tries again. What the windows show must not be read meanwhile.
inline bool ReconnectPending = false;
inline QString DBID;
inline quint32 dbColor = 0xFFFFFF;
inline bool FreezeDraw = false;

// ---- What the doors need of the program above them ----

// Installed once at start-up by the program's wiring (Data::InstallDoorHooks), as the doors sit below the modules
// that know how to connect a schedule database, install its stored functions and put the cursor back. A hook not
// set does nothing: a lost connection is then not made again and a missing function stays missing.
// What a reconnect came to. Refused: the server answered with another database than the schedule open, or the
// schedule could not be reached or loaded again (it stays the one to go back to, at the next action); the reconnect
// has told the user, so the door fails without a box of its own. Failed: there was no schedule to go back to.
enum class Reconnected { Connected, Failed, Refused };
struct DoorHooks {
    std::function<Reconnected()> reconnect;  // connects the open schedule again and loads its settings
    std::function<void()> installFunctions;  // installs the stored SQL functions again, without a closing box
    std::function<void()> readyCursor;       // the normal cursor, before an error box
    std::function<void(bool)> waiting;       // the wait pointer while a statement may wait on another user
    std::function<void(const QString&)> waitingStatus;  // the status line between runs of a unit (empty: as before)
};
void SetDoorHooks(DoorHooks hooks);

// ---- Database doors ----

// Every change of stored rows (INSERT, UPDATE, DELETE, REPLACE) belongs in a unit (Data::RunUnit): one sent outside
// a unit is a broken rule (platform/Guards.h), and runs as a unit of its own, so that it still gets the unit's re-run
// of a conflict and the wait pointer (the connection's AffectedRows then no longer tells its rows: read them inside
// a unit). A session's own temporary tables are no stored rows. An UPDATE of a table that carries `Seq` (the column
// schema says which) whose SET does not raise it is a broken rule too. where names the caller in the report.

// Runs a statement that returns rows; on success rs holds them. On failure the user has been told and
// rs keeps what the caller passed in. The door reads only: a change (INSERT, UPDATE, DELETE, REPLACE, TRUNCATE) sent
// through it is a broken rule and is refused, the unit failed; a read that locks its rows (FOR UPDATE) is a read.
[[nodiscard]] bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values = {},
                            std::source_location where = std::source_location::current());
// Runs a statement that changes data or settings and commits it.
[[nodiscard]] bool DBExecute(const QString& sql, const QVariantList& values = {},
                             std::source_location where = std::source_location::current());
// Writes the edited current row of rs back to its table (only the columns set) and commits. A row of a table that
// carries `Seq` gets a new version with it (UpdateBy, UpdateDate and Seq raised, unless the caller set them), so an
// editor holding the row is refused instead of writing its old form back; a place that writes a row unversioned on
// purpose says so with a Guards::Excepted marker of kind UnversionedUpdate.
[[nodiscard]] bool DBSaveRecord(RowSet& rs, std::source_location where = std::source_location::current());
// Runs the program's own statement lists (a table's drop and create, say) in order through the execute
// door, stopping at the first failure as the server would.
[[nodiscard]] bool DBExecuteAll(const QStringList& statements,
                                std::source_location where = std::source_location::current());

// While one lives, a door that fails returns false without its box (a line goes to the debug window when debug
// information is on): for work the program does on its own account, which the user did not ask for and could not
// mend, such as a missing index that an account without the ALTER right cannot add.
class QuietFailures {
public:
    QuietFailures();
    ~QuietFailures();
    QuietFailures(const QuietFailures&) = delete;
    QuietFailures& operator=(const QuietFailures&) = delete;
};

// ---- Text helpers ----
QString EscapeQuotes(const QString& text);
QString QuoteString(const QString& text);

}  // namespace Data
