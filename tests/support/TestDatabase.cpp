#include "support/TestDatabase.h"

#include "app/Data.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QUuid>

namespace TestDb {

bool Available() {
    return !qEnvironmentVariableIsEmpty("VT_DB_PORT");
}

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
    const QString name = QStringLiteral("vt_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    MySQL::Connection c;
    c.Connect(Settings());
    c.Run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1").arg(name));
    return name;
}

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

}  // namespace TestDb

void DbTest::SetUp() {
    if (!TestDb::Available()) GTEST_SKIP() << "No test database server (VT_DB_PORT is not set)";
    try {
        dbName = TestDb::CreateDatabase();
        Data::db = TestDb::Connect(dbName);
    } catch (const MySQL::DatabaseError& e) {
        FAIL() << "Test database: " << e.message.toStdString();
    }
    Data::ShowDebugInfo = false;
    Data::ShowDebugSQL = false;
    Data::ShowDebugLog = false;
    Data::FreezeDraw = false;
}

void DbTest::TearDown() {
    Data::db.reset();
    Clock::SetSource({});
    if (!dbName.isEmpty()) TestDb::DropDatabase(dbName);
}

std::unique_ptr<MySQL::Connection> DbTest::Other() {
    return TestDb::Connect(dbName);
}

void DbTest::Exec(const QString& sql, const QVariantList& values) {
    try {
        Other()->Run(sql, values);
    } catch (const MySQL::DatabaseError& e) {
        ADD_FAILURE() << "Test setup statement failed: " << e.message.toStdString() << "\n" << sql.toStdString();
    }
}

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
