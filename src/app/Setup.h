// The local installation's set-up: a ready schedule database on the private server, chosen as the current
// connection in the options file, with a password on its Admin account. Run by the set-up command before the
// program starts; a second run finds everything in place and changes nothing.
#pragma once

#include "platform/MySQL.h"

#include <QString>

#include <functional>
#include <optional>

namespace Setup {

// The friendly name the local installation's connection is saved under.
inline const QString kConnectionName = QStringLiteral("Local");
// The schedule database the local installation uses.
inline const QString kDatabaseName = QStringLiteral("vellinor");

enum class Outcome {
    AlreadyReady,  // database and connection were in place; nothing was changed
    Made,          // a new schedule database was made (and/or the connection saved)
    Failed,        // nothing usable was made; the reason was reported
};

// The server as the local server script prints it (VT_DB_HOST, VT_DB_PORT, VT_DB_USER, VT_DB_PASSWORD,
// VT_DB_CA); nothing when the port or the user is missing, with the reason in problem.
std::optional<MySQL::ConnectionSettings> ServerFromEnvironment(QString& problem);

// Makes the schedule database named database on the server (whose settings carry no database) unless it is
// already a schedule database, and saves it as the current connection "Local" with the server's CA file.
// adminPassword is asked only when a database has to be made; nothing from it means nothing is made.
// Messages go through report.
Outcome MakeLocalDatabase(const MySQL::ConnectionSettings& server, const QString& database,
                          const std::function<std::optional<QString>()>& adminPassword,
                          const std::function<void(const QString&)>& report);

// A new database's administrator has no password yet, so no login can let them in: for this session they get the
// rights of their user row, which setting that password needs. Nothing when the row is not there or the read
// failed (the door has told the user).
void GrantAdministratorRights(qint64 adminID);

}  // namespace Setup
