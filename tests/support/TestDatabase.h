// Test databases on the private server that the test script starts. Each test gets its own database,
// dropped afterwards, so tests can run in parallel.
#pragma once

#include "platform/MySQL.h"

#include <gtest/gtest.h>

#include <memory>

class WindowDriver;

namespace TestDb {

// The test server's settings come from the environment the test script sets.
bool Available();
MySQL::ConnectionSettings Settings(const QString& database = QString());
// A fresh, uniquely named, empty latin1 database; returns its name.
QString CreateDatabase();
void DropDatabase(const QString& name);
std::unique_ptr<MySQL::Connection> Connect(const QString& database);
// The program's own connection, the one the doors run on: a test swaps in another user's connection, drops it or
// plants a fault on it the doors cannot make. The program itself reaches it only inside data/.
std::unique_ptr<MySQL::Connection>& ProgramConnection();

}  // namespace TestDb

// A fixture that connects the program's connection to a new database of its own and resets the program-wide state.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A second connection to the same database, as another user's computer would hold.
    std::unique_ptr<MySQL::Connection> Other();
    // Runs a statement on a connection of its own, outside the doors.
    void Exec(const QString& sql, const QVariantList& values = {});
    qint64 Count(const QString& sql, const QVariantList& values = {});
    // Ends the program's connection from outside, as a server restart, its idle timeout or a network drop would.
    // Waits until the server has let the connection go, as it would have long before the user's next step; only
    // then is the close there for the doors to find before they send.
    void KillProgramConnection();
    // Makes the test database the current saved connection, with the least parameters a schedule needs,
    // so that the full connect (and the doors' reconnect) accepts it.
    void ChooseAsCurrentSchedule();
    // Builds a whole new schedule database in the test database, as the new-database window does, with the
    // clock fixed at now. The session runs under MySQL 8.0's default SQL mode, the strictest the program meets.
    // Returns the administrator's UserID; a box on the way fails the test.
    qint64 InitScheduleDatabase(const QDateTime& now);
    // Types the test server's settings for the test database into a connection window's six fields.
    void TypeConnection(WindowDriver& window, const QString& friendlyName);
    // No saved connection, none chosen, no CA file: the program's state before any options file.
    static void ForgetConnections();

    QString dbName;
};
