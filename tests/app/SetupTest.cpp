/*
 * Runs Setup::MakeLocalDatabase against the test server and judges it by what it leaves behind:
 * the objects in the database, the options file, the lines it says and how often it asks for a
 * password. The fixture tests work through process-wide state, namely the program's connection,
 * Data::DatabaseConnected and the saved connections, so they drop the connection before setup
 * runs, and TearDown clears up. To check what was saved, they empty memory and read the file
 * again. The last test starts the setup command as a process of its own.
 */
#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/Data_Connect.h"
#include "app/Setup.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What makes a schedule database: its tables, views and stored functions, with the parameter rows.
QStringList Objects(const QString& database) {
    QStringList names;
    auto c = TestDb::Connect(QString());
    // The name is bound twice, once for each half of the UNION. The type stands before the name,
    // so a table and a view of the same name count as different objects.
    auto rs = c->Run(QStringLiteral("SELECT CONCAT(TABLE_TYPE, ' ', TABLE_NAME) FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA=? UNION ALL SELECT CONCAT(ROUTINE_TYPE, ' ', ROUTINE_NAME) "
                                    "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=?"),
                     {database, database});
    for (; rs && !rs->AtEnd(); rs->MoveNext()) names << rs->StringValue(0);
    auto params = c->Run(QStringLiteral("SELECT ParamName FROM `%1`.db ORDER BY ParamName").arg(database), {});
    for (; params && !params->AtEnd(); params->MoveNext()) names << QStringLiteral("param ") + params->StringValue(0);
    // The first query asks for no order, so the list is sorted to let two databases be compared
    // entry by entry.
    names.sort();
    return names;
}

bool DatabaseExists(const QString& database) {
    auto rs = TestDb::Connect(QString())->Run(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=?"), {database});
    return rs && rs->IntegerValue(0) > 0;
}

class SetupTest : public DbTest {
protected:
    // The options file goes too, because a later test expects that none exists when setup fails.
    // The base class comes last, after the clean-up that belongs to this fixture.
    void TearDown() override {
        if (!made.isEmpty()) TestDb::DropDatabase(made);
        ForgetConnections();
        Globals::Logout();
        QFile::remove(Globals::OptionsFile());
        DbTest::TearDown();
    }

    // Runs setup with a password ready. The counter and the list are the caller's and are added
    // to, not reset, so a test can tell over several runs whether setup asked again.
    Setup::Outcome Run(int& asked, QStringList& said) {
        MySQL::ConnectionSettings server = TestDb::Settings();
        return Setup::MakeLocalDatabase(
            server, made,
            [&asked]() -> std::optional<QString> {
                ++asked;
                return QStringLiteral("Camp 2026!");
            },
            [&said](const QString& line) { said << line; });
    }

    // The options file as the program writes it, with what the connections hold now.
    static bool WriteOptions() {
        // The flag is up for the write alone and comes down whether or not the write succeeds, so
        // a setup run that follows doesn't meet it raised.
        Data::Session.AppInitComplete = true;
        const bool written = Globals::WriteIni(true);
        Data::Session.AppInitComplete = false;
        return written;
    }

    // Id128 gives hex digits without braces or hyphens, so the name needs no special characters: 9
    // characters of prefix and 12 digits make 21. gtest builds a new fixture for each test, so
    // each gets a database name of its own.
    QString made = QStringLiteral("vt_setup_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
};

}  // namespace

TEST_F(SetupTest, MakesTheDatabaseTheNewDatabaseWindowMakesChoosesItAndChangesNothingTheSecondTime) {
    InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));  // the new-database window's routine
    const QStringList reference = Objects(dbName);
    // Admin's row version before setup stores a password; the row setup leaves must be exactly one
    // higher.
    const qint64 referenceSeq = Count(QStringLiteral("SELECT Seq FROM user WHERE Username='Admin'"));
    TestDb::ProgramConnection().reset();
    Data::DatabaseConnected = false;

    ScriptedUi ui;
    int asked = 0;
    QStringList said;
    ASSERT_EQ(Run(asked, said), Setup::Outcome::Made) << said.join('\n').toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Objects(made), reference);

    // The options file names it as the current connection, verified with the server's CA file.
    ForgetConnections();
    Globals::ReadIni();
    const auto current = App::CurrentConnection();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->Name, "Local");
    EXPECT_EQ(current->Database, made);
    EXPECT_EQ(App::DatabaseCAFile, TestDb::Settings().caFile);
    EXPECT_FALSE(Data::Session.FirstTimeRun);
    const QByteArray options = ReadAll(Globals::OptionsFile());
    EXPECT_FALSE(options.contains(TestDb::Settings().password.toUtf8()));  // enciphered as the program writes it

    // The program connects to it, and Admin logs in with the password, stored as the users window stores one.
    ASSERT_TRUE(Data::ConnectToData());
    int startScreens = 0;
    // Counts the start screen instead of opening it. The opener holds a reference to a local
    // variable, so it has to be replaced before the test returns.
    Globals::SetStartScreenOpener([&startScreens](qint64) { ++startScreens; });
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, QStringLiteral("Admin"), QStringLiteral("Camp 2026!")),
              Globals::kLoginDone);
    Globals::SetStartScreenOpener({});
    EXPECT_EQ(startScreens, 1);
    const qint64 admin = Data::Session.CurUser;
    EXPECT_GT(admin, 0);
    auto row =
        TestDb::Connect(made)->Run(QStringLiteral("SELECT PwdMethod, Seq, UpdateBy FROM user WHERE UserID=?"), {admin});
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->IntegerValue(0), 3);
    // Storing the password is one change of the row: a reference Seq of 1 would make 2 here.
    EXPECT_EQ(row->IntegerValue(1), referenceSeq + 1);
    EXPECT_EQ(row->IntegerValue(2), admin);
    const QString dayLog = Paths::PreferencesFolder() + QLatin1Char('/') +
                           Clock::Now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    EXPECT_TRUE(ReadAll(dayLog).contains("Password Changed"));

    // A second run finds everything in place.
    Globals::Logout();
    TestDb::ProgramConnection().reset();
    Data::DatabaseConnected = false;
    said.clear();
    EXPECT_EQ(Run(asked, said), Setup::Outcome::AlreadyReady);
    // The counter still stands at 1 from the first run, so the second asked for no password.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_EQ(ReadAll(Globals::OptionsFile()), options);
    EXPECT_EQ(Count(QStringLiteral("SELECT Seq FROM `%1`.user WHERE UserID=?").arg(made), {admin}), referenceSeq + 1);
}

// A later run keeps the schedule the user chose meanwhile as the current connection: it neither changes the options
// file nor chooses "Local" again, also when it has to bring the saved "Local" up to date.
TEST_F(SetupTest, ALaterRunKeepsTheConnectionTheUserChose) {
    TestDb::ProgramConnection().reset();
    Data::DatabaseConnected = false;
    ScriptedUi ui;
    int asked = 0;
    QStringList said;
    ASSERT_EQ(Run(asked, said), Setup::Outcome::Made) << said.join('\n').toStdString();
    const qint64 local = App::DatabaseConnectionIndex;
    const qint64 other = App::AddConnection(
        App::StoreConnection({QStringLiteral("Office"), QStringLiteral("db.example.org"), QStringLiteral("3306"),
                              QStringLiteral("office"), QStringLiteral("secret"), QStringLiteral("camp")}));
    ASSERT_GT(other, 0);
    App::DatabaseConnectionIndex = other;
    App::DatabaseCAFile = QStringLiteral("/etc/office-ca.pem");
    ASSERT_TRUE(WriteOptions());
    const QByteArray chosen = ReadAll(Globals::OptionsFile());

    // Stands for a restart of the program: the saved connections come from the file again.
    const auto reread = [] {
        ForgetConnections();
        Globals::ReadIni();
    };
    reread();
    said.clear();
    EXPECT_EQ(Run(asked, said), Setup::Outcome::AlreadyReady) << said.join('\n').toStdString();
    EXPECT_EQ(ReadAll(Globals::OptionsFile()), chosen);

    // The saved "Local" with another password: brought up to date, the chosen connection and its CA file kept.
    const QString kept = App::DatabaseConnection[size_t(local)];
    auto stale = App::ReadConnection(kept);
    ASSERT_TRUE(stale.has_value());
    stale->Password = QStringLiteral("old");
    App::DatabaseConnection[size_t(local)] = App::StoreConnection(*stale);
    ASSERT_TRUE(WriteOptions());
    reread();
    said.clear();
    // The database was complete already; bringing the saved connection up to date is enough for
    // Made instead of AlreadyReady.
    EXPECT_EQ(Run(asked, said), Setup::Outcome::Made);
    EXPECT_EQ(said, QStringList{QStringLiteral("Saved the connection \"Local\" in ") + Globals::OptionsFile() +
                                QStringLiteral("; the chosen connection stays the current one.")});
    reread();
    EXPECT_EQ(App::DatabaseConnectionIndex, other);
    EXPECT_EQ(App::CurrentConnection()->Name, "Office");
    EXPECT_EQ(App::DatabaseCAFile, "/etc/office-ca.pem");
    EXPECT_EQ(App::DatabaseConnection[size_t(local)], kept);
    // One question over three runs: repairing the connection needs no new Admin password.
    EXPECT_EQ(asked, 1);
}

TEST_F(SetupTest, NoPasswordMakesNothingAndAForeignDatabaseIsLeftAlone) {
    TestDb::ProgramConnection().reset();
    Data::DatabaseConnected = false;
    QStringList said;
    const auto refuse = []() -> std::optional<QString> { return std::nullopt; };
    const auto say = [&said](const QString& line) { said << line; };
    EXPECT_EQ(Setup::MakeLocalDatabase(TestDb::Settings(), made, refuse, say), Setup::Outcome::Failed);
    EXPECT_FALSE(DatabaseExists(made));
    EXPECT_FALSE(QFile::exists(Globals::OptionsFile()));

    // The fixture's database holds a table of somebody else's: never overwritten.
    Exec(QStringLiteral("CREATE TABLE other (id INT)"));
    int asked = 0;
    const auto give = [&asked]() -> std::optional<QString> {
        ++asked;
        return QStringLiteral("pw");
    };
    EXPECT_EQ(Setup::MakeLocalDatabase(TestDb::Settings(), dbName, give, say), Setup::Outcome::Failed);
    // The refusal comes before the password is asked for, so nobody types one for a database that
    // can't be used.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(said.last().contains(QStringLiteral("not a valid Vellinor database"))) << said.last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=?"), {dbName}),
              1);
}

TEST(SetupCommandTest, WithoutATerminalOrThePasswordVariableItStopsWithItsMessage) {
    if (!TestDb::Available()) GTEST_SKIP() << "No test database server";
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable may be set where the tests run, and the child would inherit it.
    env.remove(QStringLiteral("VELLINOR_ADMIN_PASSWORD"));
    // Sends the child's settings to a temporary folder, removed with its object, so that the run
    // keeps away from the user's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.setStandardInputFile(QProcess::nullDevice());  // no terminal
    setup.start(QStringLiteral(VELLINOR_SETUP_EXE), {});
    ASSERT_TRUE(setup.waitForFinished(60000));
    EXPECT_EQ(setup.exitCode(), 1);
    EXPECT_TRUE(setup.readAllStandardError().contains("VELLINOR_ADMIN_PASSWORD"));
    // Looks for the fixed name, not a name made for this test, so the server must not hold such a
    // database beforehand.
    EXPECT_FALSE(DatabaseExists(Setup::kDatabaseName));
    EXPECT_TRUE(QDir(config.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name).isEmpty());
    // The listing above doesn't go into subfolders, so the options file in its own folder needs
    // this check.
    EXPECT_FALSE(QFile::exists(config.path() + QStringLiteral("/Vellinor/Options.ini")));
}
