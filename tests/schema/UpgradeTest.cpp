/*
 * Takes a newly created schedule database back to an older state by hand, runs
 * Data::UpgradeDatabase on it and checks what is left in the tables, in the db parameters and in
 * Data::DBID. The fixture fixes the time of the upgrade, counts how often functions and views are
 * re-created, and plants a marker in Data::DBID that shows whether a new identity was given. Tests
 * lower DBVersion and remove columns, indexes or views that the later steps should bring back. The
 * expected message boxes go into a ScriptedUi before the upgrade starts, in the order in which
 * they should appear.
 */
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "util/Debug.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "schema/SqlObjects.h"
#include "schema/Upgrade.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <initializer_list>
#include <ostream>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QDateTime kCreated(QDate(2024, 7, 1), QTime(9, 0));
// ExpectedIdentity repeats this moment as text, so the two must be changed together. It differs
// from kCreated, so an identity made from the creation time cannot pass for the upgrade's.
const QDateTime kUpgraded(QDate(2024, 7, 2), QTime(10, 30, 5));

const QString kAsk = QStringLiteral("This database needs to be upgraded.");
const QString kReminder = QStringLiteral("Reminder - After this upgrade you need to fix the 'days of camp'.");
const QString kMinutes = QStringLiteral("This part of the database upgrade will take several minutes.");
// The full stop matters: the message after refused statements goes on with ", but" at this place,
// so it does not begin with this text.
const QString kDone = QStringLiteral("Database upgrade is complete.");

// A new schedule database, which each test takes back to an older version as far as it needs; the
// functions and views are re-created for real, and counted.
class Upgrade : public DbTest {
protected:
    // The order counts. The installers are replaced after the database is created, so the counters
    // start at 0 for the upgrade, and the marker in Data::DBID is written last, over whatever
    // creation left there.
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends just that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        InitScheduleDatabase(kCreated);
        if (HasFailure()) return;
        Clock::SetSource([] { return kUpgraded; });
        // The lambda counts and then does the real installation, so tests can check both the
        // number of calls and the resulting objects. It also requires the upgrade to ask for a
        // quiet installation.
        BackupRestore::SetProcedureInstaller([this](bool quiet) {
            ++procedureResets;
            EXPECT_TRUE(quiet);
            BackupRestore::InstallProcedures(quiet);
        });
        BackupRestore::SetViewInstaller([this] {
            ++viewResets;
            BackupRestore::InstallViews(true);
        });
        Data::DBID = QStringLiteral("BEFORE");
    }

    // GoogleTest calls this even when SetUp returned early. The installers hold a pointer to this
    // fixture object, which is destroyed after the test, so they must be taken out here.
    void TearDown() override {
        BackupRestore::SetProcedureInstaller({});
        BackupRestore::SetViewInstaller({});
        Debug::Clear();
        DbTest::TearDown();
    }

    // Changes an existing row and does not insert one, so it has no effect once the DBVersion row
    // is deleted. The version is kept as text, which allows values such as "40.9".
    void SetVersion(const QString& version) {
        Exec("UPDATE db SET ParamValue=? WHERE ParamName='DBVersion'", {version});
    }

    // The first value of a query, "<none>" when it gives no row.
    QString Text(const QString& sql, const QVariantList& values = {}) {
        // A database error becomes a test failure with the server's message and an empty result,
        // so the test goes on to its next check and does not end with an exception.
        try {
            auto rs = Other()->Run(sql, values);
            if (!rs || rs->AtEnd()) return QStringLiteral("<none>");
            return rs->StringValue(0);
        } catch (const MySQL::DatabaseError& e) {
            ADD_FAILURE() << e.message.toStdString();
            return QString();
        }
    }

    // When a name occurs more than once, the row with the lowest ID wins. A duplicate therefore
    // stays unseen here, which is why tests count the DBID rows separately.
    QString Param(const QString& name) {
        return Text("SELECT ParamValue FROM db WHERE ParamName=? ORDER BY ID LIMIT 1", {name});
    }

    // The column right before the named one, "<none>" when the column is missing.
    QString ColumnBefore(const QString& table, const QString& column) {
        return Text(
            "SELECT b.COLUMN_NAME FROM information_schema.COLUMNS a JOIN information_schema.COLUMNS b "
            "ON b.TABLE_SCHEMA=a.TABLE_SCHEMA AND b.TABLE_NAME=a.TABLE_NAME AND "
            "b.ORDINAL_POSITION=a.ORDINAL_POSITION-1 "
            "WHERE a.TABLE_SCHEMA=DATABASE() AND a.TABLE_NAME=? AND a.COLUMN_NAME=?",
            {table, column});
    }

    // Column names are unique within a table, so the count is 0 or 1.
    bool HasColumn(const QString& table, const QString& column) {
        return Count(
                   "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                   "AND TABLE_NAME=? AND COLUMN_NAME=?",
                   {table, column}) == 1;
    }

    // Runs the upgrade, agreeing to it, with the boxes expected in this order (each answered with its
    // first button).
    void RunUpgrade(ScriptedUi& ui, std::initializer_list<QString> boxes) {
        // The boxes are queued first because UpgradeDatabase asks its questions while it runs. An
        // empty list means that no box is expected. The caller owns ui and can look at the boxes
        // shown afterwards.
        for (const QString& prefix : boxes) ui.ExpectBox(1, prefix);
        Data::UpgradeDatabase();
    }

    // GoogleTest builds a new fixture object for each test, so both counters start at 0 without a
    // reset.
    int procedureResets = 0;
    int viewResets = 0;
};

// A Qt message handler is a plain function pointer and cannot capture a local list, so the lines
// are kept in a static one. It outlives a test and has to be cleared before use.
QStringList& systemLog() {
    static QStringList lines;
    return lines;
}

// Keeps the info messages and drops other types. Nothing is passed on to the earlier handler, so
// this one should be installed just around the call being watched.
void CatchSystemLog(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtInfoMsg) systemLog() << message;
}

// The two parts are joined without a separator, and the digest is compared as upper-case hex, 32
// characters long.
QString ExpectedIdentity() {
    // MD5 of the database title followed by the upgrade's start in SQL form.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("[New]2024-07-02 10:30:05"), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
}

TEST_F(Upgrade, CurrentOrNewerVersionChangesNothing) {
    const QString created = Param("DBID");
    struct Case {
        QString version;
        QString box;  // empty: none
    };
    // As text, "117.5" sorts before "41", so that case would start an upgrade if versions were
    // compared as strings and not as numbers.
    const Case cases[] = {
        {"41", ""},
        {"42", "The database you have connected to has been updated with a newer version of Vellinor."},
        {"117.5", "The database you have connected to has been updated with a newer version of Vellinor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        SetVersion(c.version);
        {
            ScriptedUi ui;
            if (!c.box.isEmpty()) ui.ExpectBox(1, c.box);
            Data::UpgradeDatabase();
            if (!c.box.isEmpty()) {
                ASSERT_EQ(ui.Boxes().size(), 1);
                EXPECT_EQ(ui.Boxes()[0].icon, 1);
                EXPECT_EQ(ui.Boxes()[0].explanation, "This version of Vellinor may not function correctly.");
            }
        }
        EXPECT_EQ(Param("DBVersion"), c.version);
        EXPECT_EQ(Param("DBID"), created);  // the new database's own identity stays
        EXPECT_EQ(Data::DBID, "BEFORE");
    }
    // The counters never go down, so a sum of 0 proves that both are 0.
    EXPECT_EQ(procedureResets + viewResets, 0);
}

TEST_F(Upgrade, CurrentVersionWithoutItsIndexesGetsThemQuietly) {
    SetVersion("41");
    // The version stays at 41 while the indexes go, so the repair has to look at the schema itself
    // and cannot rely on the version number.
    Exec("ALTER TABLE event DROP INDEX LocationSlot");
    Exec("ALTER TABLE ctkt DROP INDEX EventHidden");
    {
        ScriptedUi ui;  // no question, no box
        Data::UpgradeDatabase();
        Data::UpgradeDatabase();  // and nothing more once it is there
    }
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
                   "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='event' AND INDEX_NAME='LocationSlot'"),
              "ActLocID,Week,Day,PeriodID");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
                   "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='ctkt' AND INDEX_NAME='EventHidden'"),
              "EventID,Hidden");
    EXPECT_EQ(Param("DBVersion"), "41");
    EXPECT_EQ(Data::DBID, "BEFORE");
}

// At this version with nothing missing, a connection only looks: no statement changes the schema. A repair the
// account cannot make (here the index's column is gone, as an account without the right to alter tables is
// refused) shows no box at every connection.
TEST_F(Upgrade, CurrentVersionSendsNoSchemaChangeAndAFailedRepairShowsNoBox) {
    SetVersion("41");
    QStringList sent;
    // The sink writes to the local list sent, so it must be removed before the test ends.
    // Statements are recognised by the five characters "Sql: ", which mid(5) cuts off again.
    Debug::SetLogSink([&](const QString& text) {
        if (text.startsWith("Sql: ")) sent << text.mid(5);
    });
    Data::Session.ShowDebugSQL = true;
    {
        ScriptedUi ui;
        Data::UpgradeDatabase();
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
    // Without this check the loop below would pass on an empty list, for example when no statement
    // is logged.
    ASSERT_FALSE(sent.isEmpty());
    for (const QString& sql : sent) EXPECT_TRUE(sql.startsWith("SELECT")) << sql.toStdString();

    // With Week renamed, an index over ActLocID, Week, Day and PeriodID cannot be built, so the
    // repair is bound to be refused by the server.
    Exec("ALTER TABLE event DROP INDEX LocationSlot, CHANGE COLUMN Week WeekAway int NOT NULL DEFAULT 0");
    sent.clear();
    {
        ScriptedUi ui;  // no box
        Data::UpgradeDatabase();
        Data::UpgradeDatabase();
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
    // One attempt for each of the two calls: a refused repair is tried again at the next
    // connection.
    EXPECT_EQ(sent.filter("ALTER TABLE `event`").size(), 2);
    Data::Session.ShowDebugSQL = false;
    Debug::SetLogSink({});
    EXPECT_EQ(Param("DBVersion"), "41");
    EXPECT_EQ(Data::DBID, "BEFORE");
}

TEST_F(Upgrade, NarrowMedicationColumnsAreWidenedAtThisVersionQuietlyAndByAnUpgrade) {
    const auto widths = [this] {
        return Text(
            "SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, '=', CHARACTER_MAXIMUM_LENGTH) ORDER BY ORDINAL_POSITION) FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='medication' AND COLUMN_NAME IN "
            "('Medication', 'Dose', 'PRNInfo', 'Notes')");
    };
    const QString wide = "Medication=532,Dose=108,PRNInfo=108,Notes=1360";
    // A new database has them wide already.
    EXPECT_EQ(widths(), wide);
    // The same narrow columns are tested on two paths: at version 41 they are widened without a
    // box, and from version 40 the usual question and closing message appear.
    const struct {
        const char* version;
        std::initializer_list<QString> boxes;
    } cases[] = {{"41", {}}, {"40", {kAsk, kDone}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SetVersion(c.version);
        // Narrowed again in each round, because the round before has widened the columns.
        Exec(
            "ALTER TABLE medication MODIFY COLUMN Medication varchar(100) NOT NULL, MODIFY COLUMN Dose varchar(20) "
            "NOT NULL, MODIFY COLUMN PRNInfo varchar(20) NOT NULL, MODIFY COLUMN Notes varchar(255) NOT NULL");
        ScriptedUi ui;
        RunUpgrade(ui, c.boxes);
        EXPECT_EQ(ui.Boxes().size(), c.boxes.size());
        EXPECT_EQ(widths(), wide);
        EXPECT_EQ(Param("DBVersion"), "41");
    }
}

TEST_F(Upgrade, RefusalLeavesIdentityAndVersion) {
    SetVersion("30");
    // A known old identity and a missing column make it visible if a refused upgrade still writes
    // something. SecretSignup coming back would mean that a step had run.
    Exec("UPDATE db SET ParamValue='OLDID' WHERE ParamName='DBID'");
    Exec("ALTER TABLE event DROP COLUMN SecretSignup");
    // Cancel, and the question closed without a button.
    for (const qint64 answer : {2, 0}) {
        SCOPED_TRACE(answer);
        ScriptedUi ui;
        // The second answer can be tested on the same database because the first refusal leaves
        // the version at 30, so the question comes up again.
        ui.ExpectBox(answer, kAsk);
        ui.ExpectBox(1,
                     "The database you have connected to needs to be upgraded, but you did not authorize the "
                     "upgrade.");
        Data::UpgradeDatabase();
        ASSERT_EQ(ui.Boxes().size(), 2);
        const Ui::MessageBoxRequest& ask = ui.Boxes()[0];
        EXPECT_EQ(ask.icon, 3);
        EXPECT_EQ(ask.explanation, "OK to upgrade?");
        EXPECT_EQ(ask.caption1, "Upgrade");
        EXPECT_EQ(ask.caption2, "Cancel");
        EXPECT_EQ(ask.caption3, "");
        EXPECT_EQ(ask.defaultButton, 1);
        EXPECT_EQ(ui.Boxes()[1].explanation, "Vellinor may not function correctly with this database.");
    }
    EXPECT_EQ(Param("DBVersion"), "30");
    EXPECT_EQ(Param("DBID"), "OLDID");
    EXPECT_EQ(Data::DBID, "BEFORE");
    EXPECT_FALSE(HasColumn("event", "SecretSignup"));
}

TEST_F(Upgrade, Version40RunsOnlyStep41) {
    // A fraction is cut off: 40.9 is version 40.
    SetVersion("40.9");
    Exec("ALTER TABLE staff DROP COLUMN Diet");
    // MySQL drops an index together with its last column, so ExternalID goes as well. Finding it
    // again below shows that the step creates the index and not just the column.
    Exec("ALTER TABLE medication DROP COLUMN ExternalMedID");
    Exec("ALTER TABLE event DROP INDEX LocationSlot");
    ScriptedUi ui;
    RunUpgrade(ui, {kAsk, kDone});

    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(ui.Boxes().last().icon, 0);
    EXPECT_EQ(Param("DBVersion"), "41");
    EXPECT_EQ(ColumnBefore("staff", "Diet"), "SlackID");
    EXPECT_EQ(ColumnBefore("medication", "ExternalMedID"), "StaffID");
    EXPECT_EQ(Text("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA=DATABASE() "
                   "AND TABLE_NAME='medication' AND INDEX_NAME='ExternalID'"),
              "ExternalMedID");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
                   "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='event' AND INDEX_NAME='LocationSlot'"),
              "ActLocID,Week,Day,PeriodID");
    // Step 40 did not run: it would have written the Slack token parameter.
    EXPECT_EQ(Param("SlackAuthToken"), "<none>");
    EXPECT_EQ(procedureResets, 0);
    EXPECT_EQ(viewResets, 0);

    // The new identity must reach both the db table and the running program. The count after it
    // shows that the old row was replaced and no second one added.
    EXPECT_EQ(Param("DBID"), ExpectedIdentity());
    EXPECT_EQ(Data::DBID, ExpectedIdentity());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db WHERE ParamName='DBID'"), 1);
}

TEST_F(Upgrade, Version39RecreatesViewsButNotFunctions) {
    SetVersion("39");
    Exec("ALTER TABLE staff DROP COLUMN Diet, DROP COLUMN SlackID");
    // Takes whichever view is defined first, so the test does not depend on a name. As it is
    // dropped before the upgrade, finding it afterwards proves that the views were really created
    // again.
    const QString view = BackupRestore::ViewTexts().first().name;
    Exec(QStringLiteral("DROP VIEW `%1`").arg(view));
    ScriptedUi ui;
    RunUpgrade(ui, {kAsk, kDone});

    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(viewResets, 1);
    EXPECT_EQ(procedureResets, 0);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=?", {view}),
        1);
    // Diet belongs directly after SlackID, and both are missing here, so SlackID has to be added
    // first for the two to end up in this order.
    EXPECT_EQ(ColumnBefore("staff", "SlackID"), "YearsOfService");
    EXPECT_EQ(ColumnBefore("staff", "Diet"), "SlackID");
    EXPECT_EQ(Param("SlackAuthToken"), "");
    EXPECT_EQ(Param("DBVersion"), "41");
}

TEST_F(Upgrade, Version38RedefinesKeysAndRecreatesBoth) {
    SetVersion("38");
    // medprep's key takes event numbers and has no AUTO_INCREMENT of its own yet; a row keyed 0 must keep it.
    auto other = Other();
    // Without strict mode MySQL fills in columns that an INSERT leaves out even if they have no
    // default. The setting holds for one session, so the inserts here and further down go through
    // the same connection.
    other->Run("SET SESSION sql_mode=''");
    other->Run(
        "INSERT INTO medprep (EventID, MedPrepDate, UpdateDate) VALUES (0, '2024-07-01', '2024-07-01'), "
        "(7, '2024-07-01', '2024-07-01')");
    // AllocItem gives the ID of a new row, in this case in act. The test stops if there is none,
    // as the UPDATE below would then change nothing.
    const qint64 actID = Data::AllocItem(10003);
    ASSERT_GT(actID, 0);
    Exec("UPDATE act SET Name='Archery' WHERE ActID=?", {actID});
    Exec("ALTER TABLE act DROP COLUMN NameOnSchedules");
    // Each table's line goes to the system's debug log, with the debug options off.
    Data::Session.ShowDebugInfo = false;
    systemLog().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CatchSystemLog);

    ScriptedUi ui;
    RunUpgrade(ui, {kAsk, kMinutes, kDone});
    // Put back before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // keep the handler installed for later tests.
    qInstallMessageHandler(previous);

    const Ui::MessageBoxRequest& minutes = ui.Boxes()[1];
    EXPECT_EQ(minutes.icon, 1);
    EXPECT_EQ(minutes.explanation, "Do not interrupt the upgrade, let it finish.");
    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(procedureResets, 1);
    EXPECT_EQ(viewResets, 1);

    QStringList upgrading;
    // For "Upgrading act" the part before the separator is empty and section 1 is "act".
    for (const QString& line : systemLog())
        if (line.startsWith("Upgrading ")) upgrading << line.section("Upgrading ", 1);
    // An ASSERT, because first() and last() need a list that is not empty. The number has to
    // follow when tables are added to or taken from this step.
    ASSERT_EQ(upgrading.size(), 36);
    EXPECT_EQ(upgrading.first(), "act");
    EXPECT_EQ(upgrading.last(), "signupunit");

    EXPECT_EQ(Text("SELECT EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                   "AND TABLE_NAME='medprep' AND COLUMN_NAME='EventID'"),
              "auto_increment");
    // MySQL normally gives a 0 in an AUTO_INCREMENT column the next free number, also while ALTER
    // TABLE converts the column. Had that happened, only row 7 would be found and the count would
    // be 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM medprep WHERE EventID IN (0, 7)"), 2);
    other->Run("INSERT INTO medprep (MedPrepDate, UpdateDate) VALUES ('2024-07-02', '2024-07-02')");
    // The highest key is 7, so numbering goes on with 8.
    EXPECT_EQ(other->LastInsertID(), 8);

    // The column was dropped while the row already had its Name, so this value can only come from
    // the upgrade copying Name into it.
    EXPECT_EQ(Text("SELECT NameOnSchedules FROM act WHERE ActID=?", {actID}), "Archery");
    EXPECT_EQ(Text("SELECT IS_NULLABLE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                   "AND TABLE_NAME='act' AND COLUMN_NAME='NameOnSchedules'"),
              "NO");
    EXPECT_EQ(Param("DBVersion"), "41");
}

TEST_F(Upgrade, Version35ReachesCurrent) {
    SetVersion("35");
    Exec("ALTER TABLE timeoffentry DROP COLUMN DayOfCamp");

    ScriptedUi ui;
    // From version 35 the reminder is shown once, while an upgrade from 14 shows it twice, so a
    // step between those versions brings it up too.
    RunUpgrade(ui, {kAsk, kReminder, kMinutes, kDone});

    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(ColumnBefore("timeoffentry", "DayOfCamp"), "ActLocID");
    EXPECT_EQ(procedureResets, 1);
    EXPECT_EQ(viewResets, 1);
    EXPECT_EQ(Param("DBVersion"), "41");
}

TEST_F(Upgrade, Version14ReachesCurrentWithFirstSession) {
    SetVersion("14");
    Exec("UPDATE db SET ParamValue='Cabin' WHERE ParamName='BunkWord'");
    // MaxWeek returns below as the last week of the session that the upgrade creates.
    Exec("UPDATE db SET ParamValue='8' WHERE ParamName='MaxWeek'");
    const qint64 bunk1 = Data::AllocItem(10005);
    const qint64 bunk2 = Data::AllocItem(10005);
    ASSERT_GT(bunk1, 0);
    ASSERT_GT(bunk2, 0);
    const qint64 ruleID = Data::AllocItem(10044);
    ASSERT_GT(ruleID, 0);
    Exec("UPDATE `rule` SET SQL_Statement='SELECT 1' WHERE RuleID=?", {ruleID});
    // Gives the table its older form: the statement sits under its former column name and Enabled
    // does not exist yet. The text 'SELECT 1' stored above must survive the renaming back.
    Exec("ALTER TABLE `rule` CHANGE COLUMN SQL_Statement `SQL` VARCHAR(2048) NOT NULL, DROP COLUMN Enabled");

    ScriptedUi ui;
    RunUpgrade(ui, {kAsk, kReminder, kReminder, kMinutes, kDone});

    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(Param("DBVersion"), "41");
    EXPECT_EQ(Param("BunkWordPlural"), "Cabins");
    EXPECT_EQ(Param("UnitWordPlural"), "Units");
    EXPECT_EQ(Text("SELECT CONCAT(Name, '|', WeekBegin, '|', WeekEnd) FROM `session`"), "Full Summer|1|8");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM `session`"), 1);
    // The join drops links to a session that does not exist, so both bunks appear only if they
    // were attached to the new session. The bunks were allocated in this order, which matches the
    // ascending list.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(b.BunkID ORDER BY b.BunkID) FROM bunksession b JOIN `session` s "
                   "ON s.SessionID=b.SessionID"),
              QStringLiteral("%1,%2").arg(bunk1).arg(bunk2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db WHERE ParamName='DBID'"), 1);
    // The renamed column keeps its values.
    EXPECT_EQ(Text("SELECT SQL_Statement FROM `rule` WHERE RuleID=?", {ruleID}), "SELECT 1");
    EXPECT_EQ(ColumnBefore("rule", "Enabled"), "Name");
    EXPECT_EQ(procedureResets, 1);
    EXPECT_EQ(viewResets, 1);
}

TEST_F(Upgrade, RunAgainOverDoneChangesKeepsData) {
    // No DBVersion at all reads as version 0: every step runs over a schema that already holds its changes,
    // as after an upgrade that was interrupted before its closing.
    Exec("DELETE FROM db WHERE ParamName='DBVersion'");
    // Texts of the test's own, so a step that writes its default over an existing parameter is
    // noticed.
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('SlackAuthToken', 'kept'), ('MealPrepWarning', 'Ours')");
    // A session already exists, so the step that creates a first one for older databases must
    // leave it at that. The other rows stand in tables whose contents are checked after the run.
    const qint64 session = Data::AllocItem(10048);
    const qint64 act = Data::AllocItem(10003);
    const qint64 travel = Data::AllocItem(10022);
    const qint64 bunk = Data::AllocItem(10005);
    const qint64 desc = Data::AllocItem(10053);
    ASSERT_TRUE(session > 0 && act > 0 && travel > 0 && bunk > 0 && desc > 0);
    // Four different digits, so a column that is reset or exchanged with another changes the
    // joined text "3254" checked below.
    Exec("UPDATE act SET MaxBunks=3, MinSkilledStaff=2, StaffRatio=5, Spare=4 WHERE ActID=?", {act});
    Exec("UPDATE travel SET Enabled=1 WHERE TravelID=?", {travel});
    Exec("UPDATE bunk SET ExternalName='Pines' WHERE BunkID=?", {bunk});
    Exec("INSERT INTO log (LogInfo, Journal, LogData) VALUES ('kept', 1, '')");

    ScriptedUi ui;
    RunUpgrade(ui, {kAsk, kReminder, kReminder, kMinutes, kDone});

    EXPECT_EQ(ui.Boxes().last().message, kDone);
    EXPECT_EQ(Param("DBVersion"), "41");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db WHERE ParamName='DBID'"), 1);
    EXPECT_EQ(Param("DBID"), ExpectedIdentity());
    EXPECT_EQ(Param("SlackAuthToken"), "kept");
    EXPECT_EQ(Param("MealPrepWarning"), "Ours");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM `session`"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupdesc WHERE SignupDescID=?", {desc}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM log"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM autosched"), 8);
    EXPECT_EQ(Text("SELECT CONCAT(MaxBunks, MinSkilledStaff, StaffRatio, Spare) FROM act WHERE ActID=?", {act}),
              "3254");
    // Count returns the first value of the query, here Enabled itself and not a number of rows.
    EXPECT_EQ(Count("SELECT Enabled FROM travel WHERE TravelID=?", {travel}), 1);
    EXPECT_EQ(Text("SELECT ExternalName FROM bunk WHERE BunkID=?", {bunk}), "Pines");
    // Columns of older forms that later steps rename or drop do not come back.
    EXPECT_FALSE(HasColumn("act", "PermissionSet"));
    EXPECT_FALSE(HasColumn("travel", "ToPeriodID"));
}

TEST_F(Upgrade, RefusedStatementsAreCountedAndVersionStillWritten) {
    {
        // One refused: medication stands as a view with its column, and a view takes no index.
        SetVersion("40");
        // IF EXISTS for an index inside ALTER TABLE is MariaDB syntax, so this line needs a server
        // that accepts it.
        Exec("ALTER TABLE medication DROP INDEX IF EXISTS ExternalID");
        Exec("RENAME TABLE medication TO vt_medication");
        Exec("CREATE VIEW medication AS SELECT * FROM vt_medication");
        ScriptedUi ui;
        // A refused statement shows its own error box and the upgrade goes on. The last text stops
        // before the number, which the next check compares in full, including the singular
        // "statement".
        RunUpgrade(ui, {kAsk, "Database error ", "Database upgrade is complete, but"});
        EXPECT_EQ(ui.Boxes().last().message, "Database upgrade is complete, but 1 statement failed.");
        // The view has to go first, as it holds the name that the table gets back.
        Exec("DROP VIEW medication");
        Exec("RENAME TABLE vt_medication TO medication");
    }
    SetVersion("40");
    Exec("ALTER TABLE staff DROP COLUMN Diet");
    Exec("DROP TABLE medication");
    ScriptedUi ui;
    // Step 41 cannot add medication's column nor its index.
    RunUpgrade(ui, {kAsk, "Database error ", "Database error ", "Database upgrade is complete, but"});

    EXPECT_EQ(ui.Boxes().last().message, "Database upgrade is complete, but 2 statements failed.");
    EXPECT_EQ(ui.Boxes().last().icon, 1);
    // Diet is still added although the statements for medication fail, so a refusal does not stop
    // the rest of the step.
    EXPECT_EQ(ColumnBefore("staff", "Diet"), "SlackID");
    // The version is raised despite the failures, so the next connection does not ask for the
    // upgrade again.
    EXPECT_EQ(Param("DBVersion"), "41");
}

}  // namespace
