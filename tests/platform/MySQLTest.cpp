#include "platform/MySQL.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class MySQLConnection : public DbTest {};

TEST_F(MySQLConnection, EveryConnectionIsEncryptedAlsoForLocalhost) {
    auto settings = TestDb::Settings(dbName);
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        settings.host = host;
        MySQL::Connection c;
        ASSERT_NO_THROW(c.Connect(settings)) << host.toStdString();
        EXPECT_FALSE(c.Cipher().isEmpty()) << host.toStdString();
    }
}

TEST_F(MySQLConnection, WithoutACaFileTheConnectionIsStillEncrypted) {
    // The test user is refused over plain text, so only a connection that asked for TLS gets in.
    auto settings = TestDb::Settings(dbName);
    settings.caFile.clear();
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        settings.host = host;
        MySQL::Connection c;
        ASSERT_NO_THROW(c.Connect(settings)) << host.toStdString();
        EXPECT_FALSE(c.Cipher().isEmpty()) << host.toStdString();
    }
}

TEST_F(MySQLConnection, ServerCertificateIsVerifiedAgainstTheConfiguredAuthority) {
    const QString ca = qEnvironmentVariable("VT_DB_CA");
    if (ca.isEmpty()) GTEST_SKIP() << "The test server has no certificate authority";
    // The server's own certificate is no authority: verification must fail.
    auto settings = TestDb::Settings(dbName);
    settings.caFile = QFileInfo(ca).dir().filePath("server-cert.pem");
    MySQL::Connection c;
    EXPECT_THROW(c.Connect(settings), MySQL::DatabaseError);
    EXPECT_FALSE(c.IsConnected());
}

TEST_F(MySQLConnection, WrongPasswordIsADatabaseErrorNotACrash) {
    auto settings = TestDb::Settings(dbName);
    settings.password += "x";
    MySQL::Connection c;
    try {
        c.Connect(settings);
        FAIL() << "connected with a wrong password";
    } catch (const MySQL::DatabaseError& e) {
        EXPECT_EQ(e.number, 1045);
    }
    // A closed connection reports our own "not connected" number, which counts as a lost connection.
    try {
        c.Run("SELECT 1");
        FAIL();
    } catch (const MySQL::DatabaseError& e) {
        EXPECT_EQ(e.number, MySQL::NotConnected);
        EXPECT_TRUE(MySQL::IsConnectionLost(e.number));
    }
}

TEST_F(MySQLConnection, LostConnectionNumbers) {
    for (int n : {2006, 2013, 2026, 2055, -1}) EXPECT_TRUE(MySQL::IsConnectionLost(n)) << n;
    for (int n : {0, 1045, 1062, 1305, 2002}) EXPECT_FALSE(MySQL::IsConnectionLost(n)) << n;
    // Killed from outside: the first call fails with one of them.
    auto c = TestDb::Connect(dbName);
    Other()->Run(QStringLiteral("KILL CONNECTION %1").arg(c->ThreadId()));
    try {
        c->Run("SELECT 1");
        FAIL();
    } catch (const MySQL::DatabaseError& e) {
        EXPECT_TRUE(MySQL::IsConnectionLost(e.number)) << e.number;
    }
}

TEST_F(MySQLConnection, RowSetReadsColumnsByNameAndLongTexts) {
    auto c = TestDb::Connect(dbName);
    c->Run(
        "CREATE TABLE w (id INT UNSIGNED NOT NULL PRIMARY KEY, body MEDIUMTEXT NOT NULL, amount DECIMAL(8,2) NOT "
        "NULL)");
    const QString body(70000, QLatin1Char('x'));
    c->Run("INSERT INTO w VALUES (?, ?, ?)", {1, body, 12.5});
    auto rs = c->Run("SELECT id AS Ident, body, amount FROM w WHERE id=?", {1});
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->IntegerValue("IDENT"), 1);
    EXPECT_EQ(rs->StringValue("Body").size(), body.size());
    EXPECT_EQ(rs->DoubleValue("amount"), 12.5);
    EXPECT_EQ(rs->IntegerValue("amount"), 12);
    EXPECT_THROW(rs->Value("nosuch"), std::out_of_range);
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEnd());
    EXPECT_THROW(rs->Value("id"), std::out_of_range);
    // Placeholders and values must agree.
    EXPECT_THROW(c->Run("SELECT ? + ?", {1}), MySQL::DatabaseError);
    // Rows taken as they arrive, in both forms: a value longer than what a fetch takes in place, between short ones
    // and the rows after it, each read whole and as stored.
    const QString shortBody = QStringLiteral("short");
    c->Run("INSERT INTO w VALUES (?, ?, ?), (?, ?, ?)", {2, shortBody, 1, 3, shortBody + body, 2});
    for (const bool prepared : {true, false}) {
        auto all = prepared ? c->Run("SELECT id, body FROM w WHERE id>? ORDER BY id DESC", {0})
                            : c->Run("SELECT id, body FROM w ORDER BY id DESC");
        ASSERT_TRUE(all.has_value());
        ASSERT_EQ(all->RowCount(), 3) << prepared;
        for (const QString& expected : {shortBody + body, shortBody, body}) {
            EXPECT_EQ(all->StringValue("body"), expected) << prepared << " row " << all->IntegerValue("id");
            all->MoveNext();
        }
        // A statement that fails after its first rows were sent fails whole, with the server's number (which tells
        // a retry or a reconnect what happened); the connection goes on.
        try {
            prepared ? c->Run("SELECT id, (SELECT 1 FROM w x WHERE x.id<=w.id) FROM w WHERE id>? ORDER BY id", {0})
                     : c->Run("SELECT id, (SELECT 1 FROM w x WHERE x.id<=w.id) FROM w ORDER BY id");
            ADD_FAILURE() << prepared;
        } catch (const MySQL::DatabaseError& e) {
            EXPECT_EQ(e.number, 1242) << prepared << " " << e.message.toStdString();
        }
        EXPECT_EQ(c->Run("SELECT 7 AS n")->IntegerValue("n"), 7);
    }
}

// A name read again finds its column again: the first of equal names, in any case, in every row, and a result put
// in the place of another finds the name where the new result has it.
TEST_F(MySQLConnection, RowSetFindsTheFirstColumnOfANameEveryTime) {
    auto c = TestDb::Connect(dbName);
    const QString id = QStringLiteral("ID");
    std::optional<MySQL::RowSet> rs = c->Run("SELECT 1 AS Other, 2 AS id, 3 AS Id UNION ALL SELECT 4, 5, 6");
    ASSERT_TRUE(rs.has_value());
    for (int row : {0, 1}) {
        EXPECT_EQ(rs->IntegerValue(id), row == 0 ? 2 : 5);
        EXPECT_EQ(rs->IntegerValue(QStringLiteral("iD")), row == 0 ? 2 : 5);
        EXPECT_EQ(rs->IntegerValue(id), row == 0 ? 2 : 5);
        rs->MoveNext();
    }
    rs = c->Run("SELECT 7 AS id, 8 AS Other");
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->IntegerValue(id), 7);
    // A name whose text took the place of another's, at the same address: found by its own spelling.
    QString reused = QString::fromLatin1("other");
    const void* at = reused.constData();
    EXPECT_EQ(rs->IntegerValue(reused), 8);
    reused.replace(0, 5, QStringLiteral("id   "));
    reused.chop(3);
    ASSERT_EQ(reused.constData(), at);
    EXPECT_EQ(rs->IntegerValue(reused), 7);
    EXPECT_THROW(rs->Value(reused + QStringLiteral("x")), std::out_of_range);
}

// Without a CA file, as the settings below have none, a server that offers no TLS is refused all the same.
TEST(MySQLServer, ServerWithoutTlsIsRefused) {
    const QString scripts = qEnvironmentVariable("VELLINOR_SCRIPTS_DIR");
    if (scripts.isEmpty()) GTEST_SKIP() << "VELLINOR_SCRIPTS_DIR is not set";
    QTemporaryDir dir(QDir::tempPath() + "/vt-notls-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString localDb = scripts + "/local-db";
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(localDb, args);
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAll()));
    };
    const QString folder = dir.filePath("db");
    auto init = run({"init", folder, "--no-tls"});
    ASSERT_EQ(init.first, 0) << init.second.toStdString();
    // Stopped whatever happens below, so a failed check leaves no server behind.
    struct Stopper {
        std::function<void()> stop;
        ~Stopper() { stop(); }
    } stopper{[&] { run({"stop", folder}); }};
    auto start = run({"start", folder});
    ASSERT_EQ(start.first, 0) << start.second.toStdString();
    auto env = run({"env", folder});
    MySQL::ConnectionSettings s;
    s.host = "127.0.0.1";
    for (const QString& line : env.second.split('\n')) {
        const QString l = QString(line).remove("export ");
        const QString value = l.section('=', 1);
        if (l.startsWith("VT_DB_PORT=")) s.port = value.toUInt();
        if (l.startsWith("VT_DB_USER=")) s.user = value;
        if (l.startsWith("VT_DB_PASSWORD=")) s.password = value;
    }
    MySQL::Connection c;
    bool refused = false;
    try {
        c.Connect(s);
    } catch (const MySQL::DatabaseError&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(c.IsConnected());
}

}  // namespace
