#include "data/Data_ConnectionLost.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "platform/Guards.h"
#include "data/Data_Transaction.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "schema/BackupRestore.h"
#include "support/ForcedConflict.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DataDoors : public DbTest {
protected:
    // These tests are of the doors themselves on a change sent alone, as the places excepted from the rule that a
    // change runs in a unit send theirs (the quality cache).
    Guards::Excepted alone{Guards::Kind::ChangeOutsideUnit, "door-test"};
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE t (id INT UNSIGNED NOT NULL PRIMARY KEY, a VARCHAR(40) NOT NULL, b INT NOT NULL) "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1");
        Exec("INSERT INTO t VALUES (1, 'one', 10), (2, 'two', 20)");
        // The doors reconnect through the full connect, which needs a schedule database to come back to.
        ChooseAsCurrentSchedule();
        Debug::Clear();
    }
    void TearDown() override {
        BackupRestore::SetProcedureInstaller({});
        DbTest::TearDown();
    }
    int DebugLinesEndingWith(const QString& text) {
        int n = 0;
        for (const QString& l : Debug::Lines())
            if (l.endsWith(text)) ++n;
        return n;
    }
};

TEST_F(DataDoors, SelectReadsBoundRowsAndRestoresFreezeDraw) {
    ScriptedUi ui;
    for (bool before : {false, true}) {
        Data::FreezeDraw = before;
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT id, a FROM t WHERE b > ? ORDER BY id", {qint64(15)}));
        EXPECT_EQ(Data::FreezeDraw, before);
        ASSERT_EQ(rs.RowCount(), 1);
        EXPECT_EQ(rs.IntegerValue("ID"), 2);
        EXPECT_EQ(rs.StringValue("A"), "two");
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DataDoors, LostConnectionReconnectsOnceAndRetries) {
    ScriptedUi ui;
    Data::Session.ShowDebugInfo = true;
    KillProgramConnection();
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT a FROM t WHERE id=?", {1}));
    EXPECT_EQ(rs.StringValue("a"), "one");
    EXPECT_EQ(DebugLinesEndingWith(" Sql server reconnecting"), 1);

    KillProgramConnection();
    ASSERT_TRUE(Data::DBExecute("INSERT INTO t VALUES (?, ?, ?)", {3, "three", 30}));
    EXPECT_EQ(DebugLinesEndingWith(" Sql server reconnecting"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE id=3"), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DataDoors, AFailedReconnectIsToldOnceAndTheNextActionTriesAgain) {
    Data::Session.ShowDebugInfo = true;
    const QString select = "SELECT a FROM t";
    const QString insert = "INSERT INTO t VALUES (9, 'nine', 90)";
    // The database is gone, so the reconnect cannot open it: its own box says so, and the door adds none.
    KillProgramConnection();
    TestDb::DropDatabase(dbName);
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Unable to connect to database ");
        Data::RowSet rs;
        EXPECT_FALSE(Data::DBSelect(rs, select));
        EXPECT_FALSE(Data::FreezeDraw);
        EXPECT_EQ(ui.Boxes().size(), 1);
    }
    EXPECT_EQ(DebugLinesEndingWith(" Sql server reconnecting"), 1);
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Unable to connect to database ");
        EXPECT_FALSE(Data::DBExecute(insert));
        EXPECT_EQ(ui.Boxes().size(), 1);
    }
    EXPECT_EQ(DebugLinesEndingWith(" Sql server reconnecting"), 2);
}

TEST_F(DataDoors, MissingFunctionIsRecreatedOnceBySelectOnly) {
    int installs = 0;
    BackupRestore::SetProcedureInstaller([&](bool quiet) {
        EXPECT_TRUE(quiet);
        ++installs;
        EXPECT_TRUE(Data::DBExecute("CREATE FUNCTION vt_answer() RETURNS INT DETERMINISTIC RETURN 42"));
    });
    ScriptedUi ui;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT vt_answer() AS n"));
    EXPECT_EQ(rs.IntegerValue("n"), 42);
    EXPECT_EQ(installs, 1);

    // The execute door treats a missing function like any other error.
    ui.ExpectBox(1, "Database error ");
    EXPECT_FALSE(Data::DBExecute("UPDATE t SET b = vt_missing() WHERE id=1"));
    EXPECT_EQ(installs, 1);
    EXPECT_TRUE(ui.Boxes().last().message.contains("vt_missing"));
}

TEST_F(DataDoors, MissingProgramFunctionIsInstalledAndTheSelectAnswers) {
    ScriptedUi ui;
    Data::RowSet rs;
    // A database without its functions, as after a restore that left them out.
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT DayOrder(?, ?) AS d", {3, 1}));
    EXPECT_FALSE(rs.IsNull("d"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=DATABASE()"), 21);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DataDoors, MissingFunctionStillMissingAfterRecreationFails) {
    int installs = 0;
    BackupRestore::SetProcedureInstaller([&](bool) { ++installs; });
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    Data::RowSet rs;
    EXPECT_FALSE(Data::DBSelect(rs, "SELECT vt_nowhere()"));
    EXPECT_EQ(installs, 1);
}

TEST_F(DataDoors, RefusedStatementShowsTheServerMessageAndStoresNothing) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error Duplicate entry");
    const QString sql = "INSERT INTO t VALUES (?, ?, ?)";
    EXPECT_FALSE(Data::DBExecute(sql, {1, "again", 99}));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(ui.Boxes()[0].explanation, sql);
    EXPECT_GE(ui.ReadyCursors(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='again'"), 0);
    EXPECT_FALSE(Data::FreezeDraw);
}

// A unit that meets another user's (here forced: a deadlock's victim, then a lock wait given up, by turns) is run
// again until its last run: stored when that run meets none, and only when the last one meets one too the user
// hears the one sentence. The wait pointer is on throughout and the status line says why between the runs.
TEST_F(DataDoors, RunUnitRunsAConflictedUnitAgainUpToItsLastRunAndOnlyThenTellsTheUser) {
    Exec(ForcedConflict::Trigger("t", "UPDATE"));
    for (const int conflicts : {Data::kUnitRuns - 1, Data::kUnitRuns}) {
        SCOPED_TRACE(conflicts);
        const bool told = conflicts == Data::kUnitRuns;
        const qint64 before = Count("SELECT b FROM t WHERE id=1");
        ScriptedUi ui;
        if (told) ui.ExpectBox(1, Data::ConflictMessage("The test change"));
        int runs = 0;
        const bool stored = Data::RunUnit("The test change", [&] {
            if (++runs <= conflicts) ForcedConflict::Arm(runs % 2 == 1 ? 1213 : 1205);
            return Data::DBExecute("UPDATE t SET b=b+1 WHERE id=1");
        });
        EXPECT_EQ(stored, !told);
        EXPECT_EQ(runs, Data::kUnitRuns);
        EXPECT_EQ(Data::LastUnitConflicted(), told);
        EXPECT_EQ(Count("SELECT b FROM t WHERE id=1"), before + (told ? 0 : 1));
        EXPECT_EQ(ui.Boxes().size(), told ? 1 : 0);
        EXPECT_EQ(ui.WaitingStatuses(), QStringList({"+" + Data::WaitingForOthersText(), "+"}));
        EXPECT_FALSE(ui.DoorWaitOn());
    }
    Exec(ForcedConflict::kDrop);
}

// A connection lost inside a unit, before its first change or between two: one box in the program's words, with no
// server text and no statement, and nothing of the unit stored.
TEST_F(DataDoors, AConnectionLostInsideAUnitIsToldPlainlyOnce) {
    struct Case {
        bool afterOne, throughSave;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.afterOne << c.throughSave);
        ScriptedUi ui;
        ui.ExpectBox(1, "The connection to the database server was lost, so nothing of this change was stored.");
        const bool stored = Data::RunUnit("The test change", [&] {
            Data::RowSet rs;
            if (c.throughSave && !Data::DBSelect(rs, "SELECT * FROM t WHERE id=2")) return false;
            if (c.afterOne && !Data::DBExecute("UPDATE t SET b=b+1 WHERE id=1")) return false;
            KillProgramConnection();
            if (c.throughSave) {
                rs.Edit();
                rs.SetValue("a", QStringLiteral("lost"));
                return Data::DBSaveRecord(rs);
            }
            return Data::DBExecute("INSERT INTO t (id, a, b) VALUES (3, 'lost', 1)") &&
                   Data::DBExecute("UPDATE t SET b=b+1 WHERE id=2");
        });
        EXPECT_FALSE(stored);
        // A loop over rows ends here, where it goes on past a row refused.
        EXPECT_TRUE(Data::ConnectionLost());
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        const QString said = ui.Boxes()[0].message + ui.Boxes()[0].explanation;
        EXPECT_FALSE(said.contains("INSERT")) << said.toStdString();
        EXPECT_FALSE(said.contains("gone away", Qt::CaseInsensitive)) << said.toStdString();
        EXPECT_TRUE(ui.Boxes()[0].explanation.startsWith("Your edits are still in the window.")) << said.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='lost'"), 0);
        EXPECT_EQ(Count("SELECT b FROM t WHERE id=1"), 10);
        // The next change connects again by itself.
        EXPECT_TRUE(Data::DBExecute("UPDATE t SET a='again' WHERE id=2"));
        EXPECT_FALSE(Data::ConnectionLost());
        EXPECT_FALSE(Data::RunUnit("The refused change", [] { return false; }));
        EXPECT_FALSE(Data::ConnectionLost());
    }
}

// A box shown by a unit's after-commit work (a RunUnit's, and a plain unit's) comes with the normal pointer; a unit
// that work opens shows the wait pointer again, and it is off once everything has ended.
TEST_F(DataDoors, BoxesOfAfterCommitWorkComeWithTheNormalPointer) {
    for (const bool runUnit : {true, false}) {
        SCOPED_TRACE(runUnit);
        ScriptedUi ui;
        QList<bool> pointerAtBox;
        bool pointerInWorkUnit = false;
        ui.ExpectBox(1, "Told after", [&] { pointerAtBox << ui.DoorWaitOn(); });
        const auto work = [&] {
            Data::AfterCommit([&] {
                Util5::MessageBox(Util5::Icon::Stop, "Told after");
                Data::Transaction inner;
                EXPECT_TRUE(Data::DBExecute("UPDATE t SET b=b+1 WHERE id=1"));
                pointerInWorkUnit = ui.DoorWaitOn();
                EXPECT_TRUE(inner.Commit());
            });
            return Data::DBExecute("UPDATE t SET b=b+1 WHERE id=1");
        };
        if (runUnit) {
            EXPECT_TRUE(Data::RunUnit("The test change", work));
        } else {
            Data::Transaction unit;
            EXPECT_TRUE(work());
            EXPECT_TRUE(ui.DoorWaitOn());
            EXPECT_TRUE(unit.Commit());
        }
        EXPECT_EQ(pointerAtBox, QList<bool>{false});
        EXPECT_TRUE(pointerInWorkUnit);
        EXPECT_FALSE(ui.DoorWaitOn());
    }
}

// A job's step waits longer on a row lock than a save; once its unit has ended, however it ended (stored, refused
// by its work, or given up after every run met another user's unit), the session waits a save's few seconds again.
TEST_F(DataDoors, AJobsLongerLockWaitEndsWithItsUnitHoweverItEnds) {
    const auto sessionWait = [] {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT @@session.innodb_lock_wait_timeout AS w"));
        return rs.IntegerValue("w");
    };
    Exec(ForcedConflict::Trigger("t", "UPDATE"));
    enum class End { Stored, Refused, Conflicted };
    for (const End end : {End::Stored, End::Refused, End::Conflicted}) {
        SCOPED_TRACE(int(end));
        ScriptedUi ui;
        if (end == End::Conflicted) ui.ExpectBox(1, Data::ConflictMessage("The test job"));
        qint64 during = 0;
        const bool stored = Data::RunUnit("The test job", Data::UnitLength::Job, [&] {
            during = sessionWait();
            if (end == End::Conflicted) ForcedConflict::Arm(1205);
            return Data::DBExecute("UPDATE t SET b=b+1 WHERE id=1") && end != End::Refused;
        });
        EXPECT_EQ(stored, end == End::Stored);
        EXPECT_EQ(during, Data::kJobLockWaitSeconds);
        EXPECT_EQ(sessionWait(), Data::kLockWaitSeconds);
    }
    Exec(ForcedConflict::kDrop);
}

// A RunUnit inside a caller's unit joins it: a door that fails the joined unit makes the inner RunUnit answer
// false even when its work said true, nothing is run again, and the caller's unit stores none of it.
TEST_F(DataDoors, ANestedRunUnitAnswersFalseWhenItsJoinedUnitFailed) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error Duplicate entry");
    int runs = 0;
    bool inner = true;
    const bool outer = Data::RunUnit("The outer change", [&] {
        EXPECT_TRUE(Data::DBExecute("UPDATE t SET b=99 WHERE id=2"));
        inner = Data::RunUnit("The inner change", [&] {
            ++runs;
            EXPECT_FALSE(Data::DBExecute("INSERT INTO t VALUES (1, 'again', 1)"));  // refused: the unit fails
            return true;
        });
        return true;
    });
    EXPECT_FALSE(inner);
    EXPECT_FALSE(outer);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Count("SELECT b FROM t WHERE id=2"), 20);
}

TEST_F(DataDoors, StatementWithoutRowsThroughSelectKeepsTheCallersRowSet) {
    ScriptedUi ui;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT id FROM t ORDER BY id"));
    ui.ExpectBox(1, "Database error: Nil Rowset");
    EXPECT_FALSE(Data::DBSelect(rs, "SET @vellinor_no_rows = 1"));
    EXPECT_EQ(ui.Boxes()[0].message, "Database error: Nil Rowset");
    EXPECT_EQ(ui.Boxes()[0].explanation, "SET @vellinor_no_rows = 1");
    EXPECT_EQ(rs.RowCount(), 2);
}

TEST_F(DataDoors, SaveRecordWritesOnlyTheColumnsSet) {
    ScriptedUi ui;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT id, a, b FROM t WHERE id=?", {1}));
    // Another user changes b after our read; our save of a must not undo it.
    Exec("UPDATE t SET b=11 WHERE id=1");
    rs.Edit();
    rs.SetValue("A", "uno");
    ASSERT_TRUE(Data::DBSaveRecord(rs));
    auto row = Other()->Run("SELECT a, b FROM t WHERE id=1");
    EXPECT_EQ(row->StringValue("a"), "uno");
    EXPECT_EQ(row->IntegerValue("b"), 11);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='two' AND b=20"), 1);
}

TEST_F(DataDoors, RefusedSaveShowsUnableToSaveRecord) {
    Exec(
        "CREATE TRIGGER t_locked BEFORE UPDATE ON t FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Row is locked'");
    ScriptedUi ui;
    ui.ExpectBox(1, "Unable to save record");
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT id, a FROM t WHERE id=1"));
    rs.Edit();
    rs.SetValue("a", "changed");
    EXPECT_FALSE(Data::DBSaveRecord(rs));
    EXPECT_EQ(ui.Boxes()[0].explanation, "Row is locked");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='one'"), 1);
}

TEST_F(DataDoors, RowWithoutKeyCannotBeSaved) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Unable to save record");
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT a FROM t WHERE id=1"));
    rs.Edit();
    rs.SetValue("a", "changed");
    EXPECT_FALSE(Data::DBSaveRecord(rs));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='changed'"), 0);
}

TEST_F(DataDoors, BoundValuesRoundTrip) {
    Exec(
        "CREATE TABLE v (id INT UNSIGNED NOT NULL PRIMARY KEY, big BIGINT NOT NULL, d DOUBLE NOT NULL, "
        "dt DATETIME NOT NULL, flag TINYINT UNSIGNED NOT NULL, txt VARCHAR(100) NOT NULL) DEFAULT CHARSET=latin1");
    const qint64 big = 5'000'000'123LL;
    const double d = 0.1 + 0.2;
    const QDateTime dt(QDate(2024, 2, 29), QTime(13, 45, 10));
    const QString txt = QString::fromUtf8("O'Neil \\ é € Müller'); DROP TABLE v; --");
    ScriptedUi ui;
    ASSERT_TRUE(Data::DBExecute("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?)", {1, big, d, dt, true, txt}));
    // Once through a prepared statement (with a value) and once through the text protocol.
    for (bool prepared : {true, false}) {
        Data::RowSet rs;
        ASSERT_TRUE(prepared ? Data::DBSelect(rs, "SELECT * FROM v WHERE id=?", {1})
                             : Data::DBSelect(rs, "SELECT * FROM v WHERE id=1"));
        ASSERT_FALSE(rs.AtEnd());
        EXPECT_EQ(rs.IntegerValue("big"), big);
        EXPECT_EQ(rs.DoubleValue("d"), d);
        EXPECT_EQ(rs.DateTimeValue("dt"), dt);
        EXPECT_TRUE(rs.BooleanValue("flag"));
        EXPECT_EQ(rs.StringValue("txt"), txt);
    }
    // Stored as latin1 bytes, as the signup application reads them.
    auto hex = Other()->Run("SELECT HEX(txt) FROM v WHERE id=1");
    EXPECT_TRUE(hex->StringValue(0).contains("4DFC6C6C6572")) << hex->StringValue(0).toStdString();
    EXPECT_TRUE(hex->StringValue(0).contains("80"));  // the euro sign of cp1252
}

TEST_F(DataDoors, TextOutsideLatin1IsRefusedAndNothingStored) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    EXPECT_FALSE(Data::DBExecute("INSERT INTO t VALUES (?, ?, ?)", {5, QString::fromUtf8("Łukasz"), 1}));
    EXPECT_TRUE(ui.Boxes()[0].message.contains("Incorrect string value")) << ui.Boxes()[0].message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE id=5"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() "
                    "AND table_name='t' AND table_collation LIKE 'latin1%'"),
              1);
}

TEST_F(DataDoors, NullsReadAsEmptyValues) {
    ScriptedUi ui;
    Data::RowSet rs;
    ASSERT_TRUE(
        Data::DBSelect(rs, "SELECT NULL AS n, NULL AS s, CAST(NULL AS DATETIME) AS d, ? AS bound", {QVariant()}));
    EXPECT_EQ(rs.IntegerValue("n"), 0);
    EXPECT_EQ(rs.StringValue("s"), "");
    EXPECT_FALSE(rs.DateTimeValue("d").isValid());
    EXPECT_FALSE(rs.BooleanValue("bound"));
    EXPECT_TRUE(rs.IsNull("bound"));
}

TEST_F(DataDoors, StatementListStopsAtTheFirstFailure) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    EXPECT_FALSE(
        Data::DBExecuteAll({"DROP TABLE IF EXISTS x1", "CREATE TABLE x1 (n INT NOT NULL)",
                            "INSERT INTO x1 VALUES ('not a number at all')", "CREATE TABLE x2 (n INT NOT NULL)"}));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND table_name='x1'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND table_name='x2'"),
              0);
}

TEST_F(DataDoors, DebugEchoShowsStatementsButNeverValues) {
    ScriptedUi ui;
    Data::Session.ShowDebugSQL = true;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT id FROM t WHERE a=?", {"secret-password"}));
    ASSERT_FALSE(Debug::Lines().isEmpty());
    EXPECT_TRUE(Debug::Lines().last().endsWith(" Sql: SELECT id FROM t WHERE a=?"));
    for (const QString& l : Debug::Lines()) EXPECT_FALSE(l.contains("secret-password"));
}

TEST(DataText, QuoteHelpers) {
    struct Case {
        QString in, sql;
    };
    const Case cases[] = {
        {"O'Neil", "'O''Neil'"},
        {"ends\\", "'ends\\\\'"},
        {"", "''"},
        {"Smith", "'Smith'"},
        {"Smith Jr", "'Smith Jr'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {"Abc123", "'Abc123'"},
        {QString::fromUtf8("José"), QString::fromUtf8("'José'")},
        {"\"lead", "'\"lead'"},
        {"trail\"", "'trail\"'"},
        {"\"\"", "'\"\"'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Data::QuoteString(c.in), c.sql) << c.in.toStdString();
    EXPECT_EQ(Data::EscapeQuotes("it's a \\ test'"), "it''s a \\ test''");
}

TEST_F(DataDoors, QuotedLiteralReadsBackExactly) {
    ScriptedUi ui;
    for (const QString& s : {QString("O'Neil"), QString("ends\\"), QString("a\\'b"), QString("")}) {
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT " + Data::QuoteString(s) + " AS v"));
        EXPECT_EQ(rs.StringValue("v"), s);
    }
}

}  // namespace
