/*
 * Lets BackupRestore::InitDatabase build a whole scheduling database and reads the result back
 * through SQL. The fixture freezes the clock and puts recorders in place of the view and procedure
 * installers, so that dates, the identity and the moment of each call can be compared exactly. The
 * tests cover what a fresh build holds, the order of its statements, a second build over a used
 * database, and builds in which a table is refused or lost. The two table lists carry names and
 * building order alike. The last test uses no database and checks the box of InitViews.
 */
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "util/Debug.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "schema/Upgrade.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>

namespace {

// Thirty-seven names in the order the build makes them. The statement-order test walks this list
// as it stands, so sorting it would break that test. With the six support tables they give the 43
// in "views:43".
const QStringList kRecordTables = {
    "act",       "actloc",    "area",       "btkt",          "bunk",    "ctkt",        "dept",        "etype",
    "event",     "egroup",    "loc",        "param",         "period",  "skill",       "staff",       "stkt",
    "travel",    "unit",      "user",       "request",       "gowith",  "category",    "timeoffplan", "timeoffentry",
    "rule",      "etypeset",  "medication", "missingperson", "session", "bunksession", "medprep",     "mealprep",
    "livecheck", "outofcamp", "signupdesc", "signupunit",    "slackmsg"};
// Built before the record tables. Of these, none, db and autosched start with rows, while log,
// login and evq start empty.
const QStringList kSupportTables = {"none", "db", "log", "login", "autosched", "evq"};

class NewDatabase : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure inside DbTest::SetUp only returns from that function, so this
        // one must stop by itself before it works on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Two seconds before midnight: the opening and time-off dates below must read 2024-06-30,
        // from this clock and not from the machine's.
        Clock::SetSource([] { return QDateTime(QDate(2024, 6, 30), QTime(23, 59, 58)); });
        BackupRestore::InitDBInfo();
        // Views and functions are installed by their own owners; here we only see when and how they are asked.
        BackupRestore::SetViewInstaller([this] { calls << "views:" + QString::number(TableCount()); });
        BackupRestore::SetProcedureInstaller([this](bool quiet) {
            // The rows of db are counted at the moment of the call, so "procedures:1:0" means
            // asked quietly and with no parameter written yet.
            calls << QStringLiteral("procedures:%1:%2").arg(quiet).arg(Count("SELECT COUNT(*) FROM db"));
        });
    }
    // gtest runs this after a skipped SetUp too. Both recorders hold this, so they are removed
    // before the fixture object goes; a later build would otherwise call into a dead one.
    void TearDown() override {
        BackupRestore::SetViewInstaller({});
        BackupRestore::SetProcedureInstaller({});
        DbTest::TearDown();
    }
    // information_schema.TABLES lists views as well as tables. The recorder creates no view, so
    // during a build this is the number of tables.
    qint64 TableCount() {
        return Count("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=?", {dbName});
    }
    // One text per row, the cells joined by a bar, so a whole result compares in one EXPECT_EQ. A
    // query without a result set gives an empty list, which shows as a mismatch and not as a
    // crash.
    QStringList Rows(const QString& sql) {
        QStringList rows;
        auto rs = Other()->Run(sql);
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->ColumnCount(); ++i) cells << rs->StringValue(i);
            rows << cells.join('|');
        }
        return rows;
    }

    QStringList calls;
};

TEST_F(NewDatabase, EmptyDatabaseGetsEveryTableTheParametersAndTheAdministrator) {
    ScriptedUi ui;
    // The value returned is the UserID of the administrator just made, or 0 when there is none.
    const qint64 admin = BackupRestore::InitDatabase();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ASSERT_GT(admin, 0);

    // Tables first, then views and functions quietly, and only then the parameters.
    EXPECT_EQ(calls, QStringList({"views:43", "procedures:1:0"}));

    QStringList expectedTables = kRecordTables + kSupportTables;
    // The server sorts by its collation and Qt by character code; the names are all lower-case
    // letters, so both orders agree.
    expectedTables.sort();
    EXPECT_EQ(Rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() ORDER BY 1"),
              expectedTables);
    // The query asks only for exceptions: a table on InnoDB with the latin1 collation drops out,
    // and evq alone may remain.
    EXPECT_EQ(Rows("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
                   "WHERE TABLE_SCHEMA=DATABASE() AND (ENGINE<>'InnoDB' OR TABLE_COLLATION<>'latin1_swedish_ci')"),
              QStringList{"evq|MEMORY|utf8mb3_general_ci"});

    // Sorted by ID, so the order in which the parameters are written is checked too. These are the
    // 41 rows that later tests count; the 41 beside DBVersion is a value and not that count. The
    // DBID can be predicted because the clock stands still between the build and this call of
    // NewIdentity.
    EXPECT_EQ(Rows("SELECT ParamName, ParamValue FROM db ORDER BY ID"),
              QStringList({"DBVersion|41",
                           "MaxWeek|1",
                           "PublishWeekBegin|1",
                           "PublishWeekEnd|1",
                           "DefaultStaff|0",
                           "CurParam|0",
                           "DayOffBegins|1",
                           "NitOffBegins|1",
                           "FreePeriods|0",
                           "MaxSkillLevel|99",
                           "SchedMeals|0",
                           "ShowHidden|0",
                           "CampName|[New]",
                           "DatabaseTitle|[New]",
                           "OpenDate|2024-06-30",
                           "TimeOffBegins|2024-06-30",
                           "TimeOffEnds|2024-06-30",
                           "UnitWord|Unit",
                           "UnitWordPlural|Units",
                           "BunkWord|Bunk",
                           "BunkWordPlural|Bunks",
                           "CITWord|CIT",
                           "CAWord|CA",
                           "CALWord|Counselor at Large",
                           "CAL2Word|",
                           "StktLevel1Word|Primary",
                           "StktLevel1Indicator|",
                           "StktLevel2Word|Secondary",
                           "StktLevel2Indicator|",
                           "StktLevel3Word|Assist",
                           "StktLevel3Indicator|",
                           "STktFlaggedWord|Flagged",
                           "LoginBanner|[New Scheduling Database]",
                           "SkillSources|",
                           "MagicNumber|147",
                           "DayOffActLocID|0",
                           "NitOffActLocID|0",
                           "DayOffPeriodID|0",
                           "NitOffPeriodID|0",
                           "DayOffEndPeriodID|0",
                           "DBID|" + Data::UpgradeSteps::NewIdentity(Clock::Now())}));
    // The identity that every day-log line carries: 32 hexadecimal digits, never the not-found text.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(Data::GetDatabaseParam("DBID", QString())).hasMatch());
    // Readers spell the flagged word differently; the name compares without regard to case.
    EXPECT_EQ(Data::GetDatabaseParam("StktFlaggedWord", QString()), "Flagged");

    EXPECT_EQ(Rows("SELECT * FROM `none`"), QStringList{"0|(None)|(None)|0"});
    EXPECT_EQ(Rows("SELECT ID, Method FROM autosched ORDER BY ID"),
              QStringList({"60|Event Group", "70|Event continues", "80|Scanned Camper Barcode", "90|Replicate Event",
                           "101|Phase 1", "102|Phase 2", "103|Phase 3", "104|Phase 4"}));

    // UserID must be the value InitDatabase returned. The empty cell after the 3 is Pwd: the row
    // names a password method but stores no password.
    EXPECT_EQ(Rows("SELECT UserID, Username, Fullname, Enabled, AdminPriv, PrintPriv, UpdatePriv, PwdMethod, Pwd, "
                   "DeptID, WeekBegin, WeekEnd, StartScreen, Seq FROM `user`"),
              QStringList{QString::number(admin) + "|Admin|Database Administrator|1|1|1|1|3||0|0|0|0|0"});
    // Of these tables only user starts with a row, the administrator's. The support tables db,
    // none and autosched are left out because the build fills them.
    for (const QString& table : kRecordTables + QStringList{"log", "login", "evq"})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM `" + table + "`"), table == "user" ? 1 : 0) << table.toStdString();

    // The indexes made by statements of their own rather than by the table builder.
    EXPECT_EQ(Rows("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                   "WHERE TABLE_SCHEMA=DATABASE() AND INDEX_NAME IN ('ParamName', 'UpdateDate', 'LocationSlot', "
                   "'EventHidden') ORDER BY 1, SEQ_IN_INDEX"),
              QStringList({"ctkt|EventHidden|EventID", "ctkt|EventHidden|Hidden", "db|ParamName|ParamName",
                           "event|LocationSlot|ActLocID", "event|LocationSlot|Week", "event|LocationSlot|Day",
                           "event|LocationSlot|PeriodID", "request|UpdateDate|UpdateDate"}));
    // COLUMN_TYPE is compared as the server prints it, display width included; a server that
    // leaves widths out would answer "int unsigned" here.
    EXPECT_EQ(Rows("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
                   "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='login' ORDER BY ORDINAL_POSITION"),
              QStringList({"UserID|int(10) unsigned|NO", "Login|datetime|NO", "Disconnect|datetime|YES",
                           "IP|varchar(45)|NO", "ComputerName|varchar(45)|NO"}));
}

TEST_F(NewDatabase, TablesAreMadeInTheirOrderEachDropBeforeItsCreate) {
    ScriptedUi ui;
    // Clearing the log and raising the flag just before the build keeps the fixture's own
    // statements out of the list.
    Debug::Clear();
    Data::Session.ShowDebugSQL = true;
    ASSERT_GT(BackupRestore::InitDatabase(), 0);
    Data::Session.ShowDebugSQL = false;

    QStringList order;
    // The first capture is the kind of statement, later cut to its first word, and the second is
    // the table, with or without backticks: "Sql: DROP TABLE IF EXISTS `act`" becomes "DROP act".
    const QRegularExpression statement("Sql: (DROP TABLE IF EXISTS|CREATE TABLE|ALTER TABLE) `?(\\w+)`?");
    for (const QString& line : Debug::Lines()) {
        const auto m = statement.match(line);
        if (m.hasMatch()) order << m.captured(1).section(' ', 0, 0) + " " + m.captured(2);
    }
    // Two statements for each of the 43 tables and four ALTERs make 90 entries. The indexes of db
    // and request follow their own table at once.
    QStringList expected;
    for (const QString& table : kSupportTables) {
        expected << "DROP " + table << "CREATE " + table;
        if (table == "db") expected << "ALTER db";
    }
    for (const QString& table : kRecordTables) {
        expected << "DROP " + table << "CREATE " + table;
        if (table == "request") expected << "ALTER request";
    }
    // The location-slot and camper-ticket indexes, once every record table is there.
    expected << "ALTER event"
             << "ALTER ctkt";
    EXPECT_EQ(order, expected);
}

TEST_F(NewDatabase, AnExistingScheduleIsMadeAnewAndOtherTablesAreLeftAlone) {
    ScriptedUi ui;
    ASSERT_GT(BackupRestore::InitDatabase(), 0);
    // Rows are left behind between the two builds; without them the zero counts below would hold
    // even if the second build dropped nothing.
    ASSERT_GT(Data::AllocItem(10003), 0);
    Exec("INSERT INTO login (UserID, Login, IP, ComputerName) VALUES (1, NOW(), '', '')");
    // Stands in neither table list, so both the table and its row must outlive the second build.
    Exec("CREATE TABLE keepme (n INT NOT NULL) ENGINE=InnoDB");
    Exec("INSERT INTO keepme VALUES (7)");

    const qint64 admin = BackupRestore::InitDatabase();
    ASSERT_GT(admin, 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM act"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM login"), 0);
    // The first administrator must not stay beside the second: one row, under the key the second
    // call returned.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM `user`"), 1);
    EXPECT_EQ(Count("SELECT UserID FROM `user`"), admin);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db"), 41);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM `none`"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM autosched"), 8);
    EXPECT_EQ(Count("SELECT n FROM keepme"), 7);
}

TEST_F(NewDatabase, ARefusedTableIsReportedAndTheBuildGoesOn) {
    // A view named like a record table cannot be dropped as a table nor replaced by one.
    Exec("CREATE VIEW loc AS SELECT 1 AS LocID");
    ScriptedUi ui;
    // How many statements fail on loc is left open, so each database error is answered instead of
    // a fixed number being expected.
    ui.AnswerAll("Database error ", 1);
    const qint64 admin = BackupRestore::InitDatabase();
    EXPECT_GE(ui.Boxes().size(), 1);
    // A box that names another table would mean that the refusal had spread to the rest of the
    // build.
    for (const auto& box : ui.Boxes()) EXPECT_TRUE(box.explanation.contains("`loc`")) << box.explanation.toStdString();
    ASSERT_GT(admin, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM `user` WHERE UserID=? AND Username='Admin'", {admin}), 1);
    // The view does not count as a BASE TABLE, so loc is missing and 37 + 6 - 1 = 42 tables are
    // expected.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=? AND TABLE_TYPE='BASE TABLE'",
                    {dbName}),
              kRecordTables.size() + kSupportTables.size() - 1);
}

// The procedure installer is called after the tables are made and before the administrator is, so
// replacing the recorder from SetUp gives a place to take a table away in mid-build.
TEST_F(NewDatabase, NoUserRowMeansNoAdministrator) {
    // The user table is gone by the time the administrator is allocated.
    BackupRestore::SetProcedureInstaller([this](bool) { Exec("DROP TABLE `user`"); });
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    EXPECT_EQ(BackupRestore::InitDatabase(), 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    // The lost table costs the administrator only; the parameters are complete all the same.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db"), 41);
}

TEST(ViewInstaller, InitViewsShowsItsBoxOnlyWhenNotQuietAndSomethingWasReset) {
    ScriptedUi ui;
    int runs = 0;
    BackupRestore::SetViewInstaller([&runs] { ++runs; });
    // Run before any box is announced, and the count of one below shows that this quiet call added
    // none.
    BackupRestore::InitViews(true);
    ui.ExpectBox(1, "Database Views Reset");
    BackupRestore::InitViews(false);
    // The installer refers to the local counter, so it must be gone before the test returns.
    BackupRestore::SetViewInstaller({});
    // Being quiet silences the box and not the work: the installer ran in both calls.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(ui.Boxes()[0].message, "Database Views Reset");
    EXPECT_TRUE(ui.Boxes()[0].explanation.isEmpty());
}

}  // namespace
