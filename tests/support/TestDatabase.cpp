/*
 * Gives each database test a new MySQL database and removes it at the end. SetUp creates it and
 * points the program's own connection at it, while the helpers Exec, Count and Other open separate
 * connections, so a test can prepare and inspect data apart from the program. TearDown closes the
 * program's connection first, then compares the cached event quality with freshly computed values,
 * and drops the database last. The program's connection, clock, session flags and saved
 * connections are shared by the whole process, so what one test sets there would reach the next
 * unless it is reset.
 */
#include "support/TestDatabase.h"

#include "app/App.h"
#include "data/Data_Connection.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "support/QualityCheck.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

namespace TestDb {

// The port alone decides whether database tests run; a variable that is set but empty counts as
// not set.
bool Available() {
    return !qEnvironmentVariableIsEmpty("VT_DB_PORT");
}

// Only the host has a default. The creating and dropping of a database call this without a name,
// since the database they act on may not exist.
MySQL::ConnectionSettings Settings(const QString& database) {
    MySQL::ConnectionSettings s;
    s.host = qEnvironmentVariable("VT_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("VT_DB_PORT").toUInt();
    s.user = qEnvironmentVariable("VT_DB_USER");
    s.password = qEnvironmentVariable("VT_DB_PASSWORD");
    s.caFile = qEnvironmentVariable("VT_DB_CA");
    s.database = database;
    return s;
}

QString CreateDatabase() {
    // "vt_" and 20 of the 32 hex digits make a 23 character name, well within MySQL's limit of 64.
    // The Id128 form has no braces or hyphens.
    const QString name = QStringLiteral("vt_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    MySQL::Connection c;
    c.Connect(Settings());
    c.Run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1").arg(name));
    return name;
}

// An error is recorded but not thrown on, so the end of a test can finish. A database the test has
// already dropped is no error.
void DropDatabase(const QString& name) {
    try {
        MySQL::Connection c;
        c.Connect(Settings());
        c.Run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    } catch (const MySQL::DatabaseError& e) {
        ADD_FAILURE() << "Could not drop " << name.toStdString() << ": " << e.message.toStdString();
    }
}

std::unique_ptr<MySQL::Connection> Connect(const QString& database) {
    auto c = std::make_unique<MySQL::Connection>();
    c->Connect(Settings(database));
    return c;
}

// The reference is to the owning pointer itself, so assigning to it or resetting it changes the
// connection the program uses.
std::unique_ptr<MySQL::Connection>& ProgramConnection() {
    return Data::db;
}

}  // namespace TestDb

namespace {

// A test that writes cache rows of its own (markers whose drop it watches, or values another connection stored) has
// no computed cache to compare at its end.
bool plantedQuality = false;

// Matches a statement that starts with one of the three verbs and names evq as a whole word before
// any semicolon: "UPDATE evq SET EvQuality=1" counts, "DELETE FROM evq" does not, as a removed row
// leaves nothing to be stale.
void NotePlanted(const QString& sql) {
    static const QRegularExpression writes(QStringLiteral("^\\s*(INSERT|REPLACE|UPDATE)\\b[^;]*\\bevq\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (writes.match(sql).hasMatch()) plantedQuality = true;
}

}  // namespace

// GTEST_SKIP and FAIL both return from here, so the flags below are set only once the connection
// stands. GoogleTest still runs TearDown after either.
void DbTest::SetUp() {
    plantedQuality = false;
    if (!TestDb::Available()) GTEST_SKIP() << "No test database server (VT_DB_PORT is not set)";
    try {
        dbName = TestDb::CreateDatabase();
        // The program's own connection, with the lock wait it sets at connect.
        MySQL::ConnectionSettings settings = TestDb::Settings(dbName);
        settings.lockWaitSeconds = Data::kLockWaitSeconds;
        TestDb::ProgramConnection() = std::make_unique<MySQL::Connection>();
        TestDb::ProgramConnection()->Connect(settings);
    } catch (const MySQL::DatabaseError& e) {
        FAIL() << "Test database: " << e.message.toStdString();
    }
    // The fixture's connection is the program's open database, as after a successful connect.
    Data::DatabaseConnected = true;
    Data::Session.ShowDebugInfo = false;
    Data::Session.ShowDebugSQL = false;
    Data::Session.ShowDebugLog = false;
    Data::FreezeDraw = false;
}

namespace TestDb {

// Returns one line for each event whose cached quality differs from a new computation, and an
// empty list when there is nothing to compare. It empties evq on the way, so it belongs after the
// test's last use of the database.
QStringList StaleQuality(const QString& database) {
    QStringList stale;
    try {
        const std::unique_ptr<MySQL::Connection> c = TestDb::Connect(database);
        // Both tables and both functions must be there, so each count must be 2; a test that never
        // built a schedule ends here with no complaint.
        auto found = c->Run(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
            "TABLE_NAME IN ('evq','event')) AS Tables, (SELECT COUNT(*) FROM information_schema.ROUTINES WHERE "
            "ROUTINE_SCHEMA=DATABASE() AND ROUTINE_NAME IN ('GetEventQuality','GetEventQualityInfo')) AS Routines"));
        if (!found || found->AtEnd() || found->IntegerValue(0) != 2 || found->IntegerValue(1) != 2) return {};
        // Only the events that still exist: a deleted event's row is shown nowhere.
        auto cached =
            c->Run(QStringLiteral("SELECT q.EventID, q.EvQuality, q.Info FROM evq q INNER JOIN event e ON "
                                  "e.EventID=q.EventID ORDER BY q.EventID"));
        QMap<qint64, QPair<qint64, QVariant>> before;
        for (; cached && !cached->AtEnd(); cached->MoveNext())
            before.insert(cached->IntegerValue(0), {cached->IntegerValue(1), cached->Value(2)});
        if (before.isEmpty()) return {};
        // The cached values are in the map by now. With the rows gone, the functions cannot answer
        // from them.
        c->Run(QStringLiteral("DELETE FROM evq"));
        QStringList ids;
        for (auto i = before.cbegin(); i != before.cend(); ++i) ids << QString::number(i.key());
        // The list in IN (...) is never empty here, because an empty map has returned above.
        auto fresh = c->Run(QStringLiteral("SELECT EventID, GetEventQuality(EventID), GetEventQualityInfo(EventID) "
                                           "FROM event WHERE EventID IN (%1) ORDER BY EventID")
                                .arg(ids.join(QLatin1Char(','))));
        const auto shown = [](qint64 quality, const QVariant& info) {
            return QString::number(quality) + QStringLiteral(" \"") +
                   (info.isNull() ? QStringLiteral("(none)") : info.toString()) + QLatin1Char('"');
        };
        for (; fresh && !fresh->AtEnd(); fresh->MoveNext()) {
            const auto was = before.value(fresh->IntegerValue(0));
            const qint64 quality = fresh->IntegerValue(1);
            const QVariant info = fresh->Value(2);
            // Null is compared apart from the text, since a null and an empty Info both turn into
            // an empty string.
            if (was.first == quality && was.second.isNull() == info.isNull() &&
                was.second.toString() == info.toString())
                continue;
            // The last arg takes both texts at once, so a percent sign and digit inside an Info
            // text are not taken for a place to fill.
            stale << QStringLiteral("event %1: cached %2, computed now %3")
                         .arg(fresh->IntegerValue(0))
                         .arg(shown(was.first, was.second), shown(quality, info));
        }
    } catch (const MySQL::DatabaseError&) {
        // A database a test left without its tables or functions has no cache to compare.
    }
    return stale;
}

}  // namespace TestDb

// Also runs after a skipped or failed SetUp, when dbName may be empty; the shared state is reset
// even then.
void DbTest::TearDown() {
    TestDb::ProgramConnection().reset();
    Data::DatabaseConnected = false;
    Clock::SetSource({});
    if (dbName.isEmpty()) return;
    if (const QStringList stale = plantedQuality ? QStringList() : TestDb::StaleQuality(dbName); !stale.isEmpty())
        ADD_FAILURE() << "The event quality cache is stale at the test's end: a change of what the quality reads "
                         "did not drop what it touched.\n"
                      << stale.join(QLatin1Char('\n')).toStdString();
    TestDb::DropDatabase(dbName);
}

std::unique_ptr<MySQL::Connection> DbTest::Other() {
    return TestDb::Connect(dbName);
}

// The id is read before the kill, while the connection can still tell it. The wait lasts at most
// about 500 times 10 ms, 5 seconds. A failed count gives -1, which ends the loop and then fails
// the assertion.
void DbTest::KillProgramConnection() {
    const qint64 id = TestDb::ProgramConnection()->ThreadId();
    Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    const QString alive = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=?");
    for (int i = 0; i < 500 && Count(alive, {id}) > 0; ++i) QThread::msleep(10);
    ASSERT_EQ(Count(alive, {id}), 0);
}

// Each call has its own connection, so a session variable, temporary table or open transaction
// does not last to the next call. A failing statement marks the test failed but lets it run on.
void DbTest::Exec(const QString& sql, const QVariantList& values) {
    NotePlanted(sql);
    try {
        Other()->Run(sql, values);
    } catch (const MySQL::DatabaseError& e) {
        ADD_FAILURE() << "Test setup statement failed: " << e.message.toStdString() << "\n" << sql.toStdString();
    }
}

// A result without rows gives -1 with no failure recorded, and a failing query gives -1 with one;
// 0 is a real count.
qint64 DbTest::Count(const QString& sql, const QVariantList& values) {
    try {
        auto rs = Other()->Run(sql, values);
        if (!rs || rs->AtEnd()) return -1;
        return rs->IntegerValue(0);
    } catch (const MySQL::DatabaseError& e) {
        ADD_FAILURE() << "Test query failed: " << e.message.toStdString();
        return -1;
    }
}

void DbTest::ChooseAsCurrentSchedule() {
    Exec(
        "CREATE TABLE IF NOT EXISTS db (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
        "ParamName VARCHAR(50) NOT NULL, ParamValue VARCHAR(100) NOT NULL, KEY ParamName (ParamName)) "
        "ENGINE=InnoDB DEFAULT CHARSET=latin1");
    for (const auto& [name, value] : {std::pair<QString, QString>{"MagicNumber", "147"},
                                      {"DBVersion", "41"},
                                      {"OpenDate", "2024-06-30"},
                                      {"MaxWeek", "8"},
                                      {"MaxDay", "55"}}) {
        // ParamName has a plain index, not a unique one, so without the delete a second call would
        // leave two rows for each name.
        Exec("DELETE FROM db WHERE ParamName=?", {name});
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)", {name, value});
    }
    const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
    App::DatabaseConnection[1] =
        App::StoreConnection({"Test", s.host, QString::number(s.port), s.user, s.password, s.database});
    // Must name the slot filled just above. The CA file is kept apart from the stored connection
    // string.
    App::DatabaseConnectionIndex = 1;
    App::DatabaseCAFile = s.caFile;
}

// The clock stays fixed after this returns, until TearDown clears its source. The checks do not
// stop the test, so the caller may receive an id that is not above 0.
qint64 DbTest::InitScheduleDatabase(const QDateTime& now) {
    Clock::SetSource([now] { return now; });
    BackupRestore::InitDBInfo();
    ScriptedUi ui;
    // A routine keeps the SQL mode it was created under, and a new database gets its functions before the
    // connect step relaxes ONLY_FULL_GROUP_BY.
    EXPECT_TRUE(
        Data::DBExecute("SET SESSION sql_mode = 'ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
                        "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    const qint64 admin = BackupRestore::InitDatabase();
    EXPECT_GT(admin, 0);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    return admin;
}

void DbTest::TypeConnection(WindowDriver& window, const QString& friendlyName) {
    const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
    window.type("txtName", friendlyName);
    window.type("txtHost", s.host);
    window.type("txtPort", QString::number(s.port));
    window.type("txtUsername", s.user);
    window.type("txtPassword", s.password);
    window.type("txtDBName", dbName);
}

void DbTest::ForgetConnections() {
    // fill keeps the number of slots and empties each, so slot 1 can be assigned again later.
    App::DatabaseConnection.fill(QString());
    App::DatabaseConnectionIndex = 0;
    App::DatabaseCAFile.clear();
}
