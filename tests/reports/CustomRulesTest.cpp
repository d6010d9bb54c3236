// The custom rules report: the camp's own statements over the report's days, printed or listed, and every
// statement that is not one query with ID and Info refused before it runs.
#include "ReportFixture.h"

#include "calendar/frmSetDays.h"
#include "data/Data_Rules.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Issues.h"
#include "util/Debug.h"
#include "support/IssuesPerRecord.h"
#include "support/JobRecord.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

class CustomRulesTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The result list's days button opens the day-range dialog.
        frmSetDays::InstallChooser();
    }
    void TearDown() override {
        Data::RuleTimeLimit = 30;
        Data::Session.ShowDebugSQL = Data::Session.ShowDebugInfo = false;
        ReportTest::TearDown();
    }

    qint64 AddRule(const QString& name, const QString& sql, bool enabled = true, qint64 type = RecordCode::Event) {
        const qint64 id = Data::AllocItem(RecordCode::Rule);
        EXPECT_NE(id, 0);
        Exec("UPDATE rule SET `Name`=?, SQL_Statement=?, Enabled=?, RuleRecordType=? WHERE RuleID=?",
             {name, sql, enabled ? 1 : 0, type, id});
        return id;
    }
    static Params RuleParams(qint64 dayBegin, qint64 dayEnd, qint64 ruleID = 0) {
        Params p = Make(&Reporting::CustomRules, {{"DayBegin", dayBegin}, {"DayEnd", dayEnd}});
        if (ruleID != 0) p->SetValue(QStringLiteral("RuleID"), ruleID);
        return p;
    }
    QString Tables() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, QStringLiteral("SHOW TABLES")));
        QStringList names;
        for (; !rs.AtEnd(); rs.MoveNext()) names << rs.StringValue(0);
        return names.join(QLatin1Char(','));
    }
};

TEST_F(CustomRulesTest, DayRangeRuleFollowsTheDaysChosenInTheResultList) {
    const qint64 period = season.activityPeriod[0];
    const qint64 day1 = AddActivityEvent(1, period);
    const qint64 day2 = AddActivityEvent(2, period);
    const qint64 day4 = AddActivityEvent(4, period);
    AddRule(QStringLiteral("By day"),
            QStringLiteral("SELECT EventID AS ID, CONCAT('Day ', DayOfCamp) AS Info FROM event WHERE EventID IN "
                           "(%1,%2,%3) AND DayOfCamp BETWEEN %DAYBEGIN% AND %DAYEND% ORDER BY DayOfCamp")
                .arg(day1)
                .arg(day2)
                .arg(day4));
    frmErrors* list = RunList(RuleParams(1, 2));
    EXPECT_EQ(Rows(list), (QList<ListRow>{{QStringLiteral("Day 1"), RecordCode::Event, day1},
                                          {QStringLiteral("Day 2"), RecordCode::Event, day2}}));

    // A presenter of its own: the season set-up's presenter, gone before the test body, took the fixture's
    // modal runner with it.
    ScriptedUi days;
    days.ExpectModal([](QDialog&) {
        Data::Days.ReportDayBegin = 3;
        Data::Days.ReportDayEnd = 6;
        return int(QDialog::Accepted);
    });
    WindowDriver(list).click("cmdDays");
    EXPECT_EQ(Rows(list), (QList<ListRow>{{QStringLiteral("Day 4"), RecordCode::Event, day4}}));
    EXPECT_GE(days.ReadyCursors(), days.WaitCursors());
}

TEST_F(CustomRulesTest, EnabledRulesRunInOrderAndOneRuleRunsByItsIdEvenDisabled) {
    AddRule(QStringLiteral("First"), QStringLiteral("SELECT 11 AS ID, 'first' AS Info"));
    const qint64 off = AddRule(QStringLiteral("Off"), QStringLiteral("SELECT 12 AS ID, 'off' AS Info"), false);
    // Columns are found whatever their letter case.
    AddRule(QStringLiteral("Last"), QStringLiteral("SELECT 13 AS id, 'last' AS INFO UNION ALL SELECT 11, 'again'"),
            true, RecordCode::Activity);
    EXPECT_EQ(Rows(RunList(RuleParams(0, 6))), (QList<ListRow>{{QStringLiteral("first"), RecordCode::Event, 11},
                                                               {QStringLiteral("last"), RecordCode::Activity, 13},
                                                               {QStringLiteral("again"), RecordCode::Activity, 11}}));
    EXPECT_EQ(Rows(RunList(RuleParams(0, 6, off))), (QList<ListRow>{{QStringLiteral("off"), RecordCode::Event, 12}}));

    // A rule deleted before its run, or no enabled rule at all: the note and an empty list.
    Exec("DELETE FROM rule WHERE RuleID=?", {off});
    ui.ExpectBox(1, QStringLiteral("No Custom Rules are enabled"));
    EXPECT_TRUE(Rows(RunList(RuleParams(0, 6, off))).isEmpty());
    Exec("UPDATE rule SET Enabled=0");
    ui.ExpectBox(1, QStringLiteral("No Custom Rules are enabled"));
    const QString text = RunText(RuleParams(0, 6));
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    for (const Ui::MessageBoxRequest& box : ui.Boxes()) {
        EXPECT_EQ(box.icon, Util5::Icon::Note);
        EXPECT_EQ(box.message, QStringLiteral("No Custom Rules are enabled"));
        EXPECT_TRUE(box.explanation.isEmpty());
    }
}

TEST_F(CustomRulesTest, FailingRuleEndsTheReportKeepingEarlierRows) {
    struct Case {
        const char* sql;
        const char* explanationHas;
    };
    const Case cases[] = {
        {"SELECT 7 AS ID", "no Info column"},
        {"SELECT 'x' AS Info", "no ID column"},
        {"SELECT 7 AS Identity, 'x' AS Information", "no ID and no Info column"},
        {"SELECT ID, Info FROM no_such_table", "doesn't exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Exec("DELETE FROM rule");
        AddRule(QStringLiteral("Early"), QStringLiteral("SELECT 1 AS ID, 'early' AS Info"));
        AddRule(QStringLiteral("Broken"), QString::fromLatin1(c.sql));
        AddRule(QStringLiteral("Late"), QStringLiteral("SELECT 3 AS ID, 'late' AS Info"));

        const int boxes = int(ui.Boxes().size());
        ui.ExpectBox(1, QStringLiteral("Error in Rule Broken"));
        EXPECT_EQ(Rows(RunList(RuleParams(0, 6))), (QList<ListRow>{{QStringLiteral("early"), RecordCode::Event, 1}}));
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Stop);
        EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("Error in Rule Broken"));
        EXPECT_TRUE(ui.Boxes().last().explanation.contains(QString::fromLatin1(c.explanationHas)))
            << ui.Boxes().last().explanation.toStdString();

        ui.ExpectBox(1, QStringLiteral("Error in Rule Broken"));
        const QString text = RunText(RuleParams(0, 6));
        EXPECT_TRUE(text.contains(QStringLiteral("early"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("late"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Printed"))) << text.toStdString();
        EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());
    }
}

TEST_F(CustomRulesTest, StatementsThatAreNotOneQueryNeverRun) {
    const char* const statements[] = {
        "DELETE FROM staff",
        "DROP TABLE area",
        "UPDATE event SET HiddenEvent=1",
        "SELECT 1 AS ID, 'x' AS Info; DELETE FROM act",
        "CREATE TABLE ruled AS SELECT 1 AS ID, 'x' AS Info",
        "INSERT INTO act (`Name`) SELECT 'x'",
        "CALL no_such_procedure()",
        "SELECT 1 AS ID, 'x' AS Info) AS r; DELETE FROM act; SELECT * FROM (SELECT 1",
        "SELECT 1 AS ID, 'x' AS Info;; DELETE FROM act;",
        "DELETE FROM act RETURNING ActID AS ID, `Name` AS Info",
        "/*! DELETE FROM act RETURNING ActID AS ID, `Name` AS Info */",
        "/*M! DELETE FROM act RETURNING ActID AS ID, `Name` AS Info */",
        "WITH s AS (SELECT 1 AS ID) DELETE FROM act",
        "SELECT 1, 'x' INTO @vt_id, @vt_info",
        "SELECT 1 AS ID, 'x' AS Info INTO OUTFILE '/tmp/vt_rule_out.txt'",
        "ANALYZE DELETE FROM act",
        "SET @vt_x = (SELECT 1)",
    };
    const QString count = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM staff) + 1000 * (SELECT COUNT(*) FROM act) + "
        "1000000 * (SELECT COUNT(*) FROM event WHERE HiddenEvent<>0)");
    const qint64 rowsBefore = Count(count);
    const QString tablesBefore = Tables();
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        Exec("DELETE FROM rule");
        AddRule(QStringLiteral("Harm"), QString::fromLatin1(sql));
        ui.ExpectBox(1, QStringLiteral("Error in Rule Harm"));
        EXPECT_TRUE(Rows(RunList(RuleParams(0, 6))).isEmpty());
        EXPECT_EQ(Count(count), rowsBefore);
        EXPECT_EQ(Tables(), tablesBefore);
    }
}

// The server runs what stands in an executable comment as part of the statement: a rule that begins with one is
// refused before the server sees it, whatever valid query follows. The quality cache keeps its rows outside
// transactions, so a deletion that ran would show there even after the rule's rollback.
TEST_F(CustomRulesTest, ExecutableCommentsBeforeAValidQueryAreRefusedBeforeTheyRun) {
    const char* const statements[] = {
        "/*! DELETE FROM evq WHERE (EventID, EvQuality) NOT IN */ (SELECT 1 AS ID, 'x' AS Info)",
        "/*!50000 DELETE FROM evq WHERE (EventID, EvQuality) NOT IN */ (SELECT 1 AS ID, 'x' AS Info)",
        "/*M! DELETE FROM evq WHERE (EventID, EvQuality) NOT IN */ (SELECT 1 AS ID, 'x' AS Info)",
        "/*!50000 UPDATE event SET HiddenEvent=1 */ SELECT 1 AS ID, 'x' AS Info",
        " ( /*M!100000 DELETE FROM act */ SELECT 1 AS ID, 'x' AS Info)",
    };
    Exec("INSERT INTO evq (EventID, EvQuality) VALUES (101, 5), (102, 7)");
    const QString count = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM evq) + 1000 * (SELECT COUNT(*) FROM act) + "
        "1000000 * (SELECT COUNT(*) FROM event WHERE HiddenEvent<>0)");
    const qint64 rowsBefore = Count(count);
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        Exec("DELETE FROM rule");
        AddRule(QStringLiteral("Harm"), QString::fromLatin1(sql));
        ui.ExpectBox(1, QStringLiteral("Error in Rule Harm"));
        EXPECT_TRUE(Rows(RunList(RuleParams(0, 6))).isEmpty());
        ASSERT_FALSE(ui.Boxes().isEmpty());
        // Refused by its first word, not by the server's parser.
        EXPECT_TRUE(ui.Boxes().last().explanation.contains(
            QStringLiteral("A rule must be one query whose result has the columns ID and Info")))
            << ui.Boxes().last().explanation.toStdString();
        EXPECT_FALSE(ui.Boxes().last().explanation.contains(QStringLiteral("The server says")))
            << ui.Boxes().last().explanation.toStdString();
        EXPECT_EQ(Count(count), rowsBefore);
    }
}

TEST_F(CustomRulesTest, RuleOverTheTimeLimitStopsAndTheConnectionServesTheNextRun) {
    Data::RuleTimeLimit = 1;
    AddRule(QStringLiteral("Slow"), QStringLiteral("SELECT SLEEP(4) AS ID, 'slow' AS Info"));
    ui.ExpectBox(1, QStringLiteral("Error in Rule Slow"));
    EXPECT_TRUE(Rows(RunList(RuleParams(0, 6))).isEmpty());

    const qint64 quick = AddRule(QStringLiteral("Quick"), QStringLiteral("SELECT 5 AS ID, 'quick' AS Info"), false);
    EXPECT_EQ(Rows(RunList(RuleParams(0, 6, quick))),
              (QList<ListRow>{{QStringLiteral("quick"), RecordCode::Event, 5}}));
}

// A rule may call a function that writes: the rule lists its rows and what the function wrote is rolled back; a
// named lock it takes is released, and a query the time limit stops is an error however it begins and whatever
// the function stopped does.
TEST_F(CustomRulesTest, RuleWritesNothingKeepsNoLocksAndStopsAtTheLimitInEveryForm) {
    ASSERT_TRUE(Data::DBExecute(QStringLiteral(
        "CREATE FUNCTION vt_rule_writes() RETURNS INT MODIFIES SQL DATA BEGIN UPDATE event SET HiddenEvent=1; "
        "RETURN 1; END")));
    AddActivityEvent(1, season.activityPeriod[0]);
    const QString hidden = QStringLiteral("SELECT COUNT(*) FROM event WHERE HiddenEvent<>0");
    ASSERT_EQ(Count(hidden), 0);
    // A function that writes is refused by the read-only unit, and its rule fails.
    AddRule(QStringLiteral("Writer"), QStringLiteral("SELECT vt_rule_writes() AS ID, 'wrote' AS Info"));
    ui.ExpectBox(1, QStringLiteral("Error in Rule Writer"));
    EXPECT_TRUE(Rows(RunList(RuleParams(0, 6))).isEmpty());
    EXPECT_EQ(Count(hidden), 0);

    Exec("DELETE FROM rule");
    AddRule(QStringLiteral("Lock"), QStringLiteral("SELECT GET_LOCK('vt_rule_lock', 0) AS ID, 'locked' AS Info"));
    EXPECT_EQ(Rows(RunList(RuleParams(0, 6))), (QList<ListRow>{{QStringLiteral("locked"), RecordCode::Event, 1}}));
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_USED_LOCK('vt_rule_lock') IS NULL")), 1);

    Data::RuleTimeLimit = 1;
    const char* const slow[] = {
        // BENCHMARK gives up quietly when stopped and the query ends with a row of 0.
        "SELECT BENCHMARK(3000000000, 1) AS ID, 'bench' AS Info",
        "WITH s AS (SELECT SLEEP(4) AS ID, 'with' AS Info) SELECT * FROM s",
        "(SELECT SLEEP(4) AS ID, 'bracket' AS Info)",
    };
    for (const char* sql : slow) {
        SCOPED_TRACE(sql);
        Exec("DELETE FROM rule");
        AddRule(QStringLiteral("Slow"), QString::fromLatin1(sql));
        ui.ExpectBox(1, QStringLiteral("Error in Rule Slow"));
        EXPECT_TRUE(Rows(RunList(RuleParams(0, 6))).isEmpty());
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("Error in Rule Slow"));
    }
    // The connection is left as it was: no transaction open, no limit, the next statement writes.
    Data::RuleTimeLimit = 30;
    Exec("UPDATE event SET HiddenEvent=0");
    EXPECT_EQ(Count(QStringLiteral("SELECT @@in_transaction")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT @@max_statement_time")), 0);
}

// The staff-issues report's own statement, with an ID and an Info column put in front, ending in a semicolon and
// blanks, runs as a rule: the quality functions fill their cache, and the rule lists the report's events. The
// other columns, one of them named ID again, are ignored.
TEST_F(CustomRulesTest, StaffIssuesStatementRunsAsARuleWithTheReportsRows) {
    Exec("UPDATE event SET HiddenEvent=1");
    const qint64 first = AddActivityEvent(1, season.activityPeriod[0]);
    const qint64 second = AddActivityEvent(2, season.activityPeriod[1]);
    Exec("UPDATE event SET MinStaff=3 WHERE EventID IN (?,?)", {first, second});
    Exec("UPDATE etype SET NoStaffRequired=0");
    AddBunk(first, season.bunk[0]);
    AddBunk(second, season.bunk[0]);
    Exec("DELETE FROM evq");
    // The staff issues as the quality functions give them row by row, which the report's rows equal.
    QString statement = IssuesPerRecord::EventStaffIssuesSql(1, 2);
    ASSERT_TRUE(statement.startsWith(QStringLiteral("SELECT EventID,")));
    statement.replace(0, int(qstrlen("SELECT EventID,")),
                      QStringLiteral("SELECT EventID AS ID, GetEventQualityInfo(event.Eventid) AS Info, EventID AS "
                                     "ID,"));
    AddRule(QStringLiteral("Staffing"), statement + QStringLiteral(" ;  \n "));

    const QList<ListRow> rule = Rows(RunList(RuleParams(1, 2)));
    const QList<ListRow> report =
        Rows(RunList(Make(&Reporting::EventStaffIssues, {{"sql", ReportQueries::EventStaffIssues(1, 2)}})));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << (ui.Boxes().isEmpty() ? std::string()
                                                               : ui.Boxes().last().explanation.toStdString());
    ASSERT_EQ(report.size(), 2);
    ASSERT_EQ(rule.size(), report.size());
    for (int i = 0; i < rule.size(); ++i) {
        EXPECT_EQ(rule[i].id, report[i].id);
        EXPECT_FALSE(rule[i].text.isEmpty());
        EXPECT_TRUE(report[i].text.endsWith(rule[i].text)) << report[i].text.toStdString();
    }
    EXPECT_EQ(rule[0].id, first);
    EXPECT_EQ(rule[1].id, second);
}

// Everything a rule can change that a rollback does not take back lives in a table outside transactions, and a
// rule, being one SELECT, changes tables only through the schema's functions. The schema has one such table, the
// event quality cache, and only the quality function writes to it.
TEST_F(CustomRulesTest, OnlyTheQualityCacheLivesOutsideTransactions) {
    const QStringList outside = JobRecord::Rows(QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND TABLE_TYPE<>'VIEW' AND "
        "(TABLE_TYPE<>'BASE TABLE' OR ENGINE IS NULL OR ENGINE<>'InnoDB') ORDER BY TABLE_NAME"));
    EXPECT_EQ(outside, QStringList{QStringLiteral("evq")});
    for (const QString& table : outside) {
        const QStringList writers = JobRecord::Rows(
            QStringLiteral("SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=DATABASE() AND "
                           "ROUTINE_DEFINITION REGEXP ? ORDER BY ROUTINE_NAME"),
            {QStringLiteral("(INSERT|REPLACE|UPDATE|DELETE|TRUNCATE|ALTER|DROP)[^;]*\\b%1\\b").arg(table)});
        EXPECT_EQ(writers, QStringList{QStringLiteral("GetEventQuality")}) << table.toStdString();
    }
}

// The MySQL form of the limit does not depend on how the rule begins.
TEST_F(CustomRulesTest, TimeLimitOnBothServerKinds) {
    const QString with = QStringLiteral("WITH s AS (SELECT 1 AS ID, 'x' AS Info) SELECT * FROM s");
    const Data::RuleStatements mysql = Data::LimitedRule(with, false, 7);
    EXPECT_EQ(mysql.before, QStringLiteral("SET SESSION MAX_EXECUTION_TIME=7000"));
    EXPECT_EQ(mysql.statement, with);
    EXPECT_EQ(mysql.after, QStringLiteral("SET SESSION MAX_EXECUTION_TIME=DEFAULT"));
    EXPECT_EQ(mysql.stoppedStatus, QStringLiteral("Max_execution_time_exceeded"));
    const Data::RuleStatements maria = Data::LimitedRule(with, true, 7);
    EXPECT_EQ(maria.statement, QStringLiteral("SET STATEMENT max_statement_time=7 FOR ") + with);
    EXPECT_TRUE(maria.before.isEmpty());
}

// Whoever runs a rule, the password digests and the Slack token read as empty however the rule reaches them; the
// stored values stay.
TEST_F(CustomRulesTest, SecretColumnsReadEmptyAndStayStored) {
    Exec("UPDATE user SET Pwd='digest-of-a-password'");
    ASSERT_TRUE(Data::SetDatabaseParam(QStringLiteral("SlackAuthToken"), QStringLiteral("xoxb-secret-token")));
    Data::Session.PrivAdmin = false;
    const QString database = TestDb::ProgramConnection()->Settings().database;
    const QString rules[] = {
        QStringLiteral("SELECT UserID AS ID, CONCAT('pwd:', Pwd) AS Info FROM user"),
        QStringLiteral("SELECT 1 AS ID, CONCAT('pwd:', (SELECT GROUP_CONCAT(Pwd) FROM `%1`.`user`)) AS Info")
            .arg(database),
        QStringLiteral("SELECT ID, CONCAT('token:', ParamValue) AS Info FROM db WHERE ParamName='SlackAuthToken'"),
    };
    for (const QString& sql : rules) {
        SCOPED_TRACE(sql.toStdString());
        Exec("DELETE FROM rule");
        AddRule(QStringLiteral("Secret"), sql);
        const QList<ListRow> rows = Rows(RunList(RuleParams(0, 6)));
        ASSERT_FALSE(rows.isEmpty());
        for (const ListRow& row : rows) {
            EXPECT_FALSE(row.text.contains(QStringLiteral("digest"))) << row.text.toStdString();
            EXPECT_FALSE(row.text.contains(QStringLiteral("secret"))) << row.text.toStdString();
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM user WHERE Pwd='digest-of-a-password'")),
              Count(QStringLiteral("SELECT COUNT(*) FROM user")));
    EXPECT_EQ(Data::GetDatabaseParam(QStringLiteral("SlackAuthToken"), QString()), QStringLiteral("xoxb-secret-token"));
}

// A view reads the stored tables, not the blanked copies: a rule that reads a view over the digests or the token,
// directly or through another view, or a function that reads them, is refused before it runs; a view over other
// tables runs.
TEST_F(CustomRulesTest, RulesOverViewsOrFunctionsThatReadTheSecretsAreRefused) {
    Exec("UPDATE user SET Pwd='digest-of-a-password'");
    Exec("CREATE VIEW vt_pwd AS SELECT UserID, Pwd FROM user");
    Exec("CREATE VIEW vt_pwd2 AS SELECT * FROM vt_pwd");
    Exec("CREATE VIEW vt_params AS SELECT ID, ParamName, ParamValue FROM db");
    Exec(
        "CREATE FUNCTION vt_token() RETURNS TEXT READS SQL DATA RETURN (SELECT ParamValue FROM db WHERE "
        "ParamName='SlackAuthToken' LIMIT 1)");
    Exec("CREATE VIEW vt_events AS SELECT EventID FROM event");
    const struct {
        QString sql;
        bool refused;
    } cases[] = {
        {"SELECT UserID AS ID, Pwd AS Info FROM vt_pwd", true},
        {"SELECT UserID AS ID, Pwd AS Info FROM `vt_pwd2`", true},
        {"SELECT ID, ParamValue AS Info FROM vt_params", true},
        {"SELECT 1 AS ID, vt_token() AS Info", true},
        {"SELECT EventID AS ID, '' AS Info FROM vt_events", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            MySQL::RowSet rs = Data::RunRule(c.sql);
            EXPECT_FALSE(c.refused);
        } catch (const MySQL::DatabaseError& e) {
            EXPECT_TRUE(c.refused) << e.message.toStdString();
            EXPECT_TRUE(e.message.startsWith("A rule may not read ")) << e.message.toStdString();
        }
    }
    // A table outside transactions takes no write from a rule's function either, and the quality cache stays as
    // stored while the quality functions still answer.
    Exec("CREATE TABLE vt_kept (n INT) ENGINE=MyISAM");
    Exec("CREATE FUNCTION vt_keep() RETURNS INT MODIFIES SQL DATA BEGIN INSERT INTO vt_kept VALUES (1); RETURN 1; END");
    EXPECT_THROW(Data::RunRule(QStringLiteral("SELECT vt_keep() AS ID, 'kept' AS Info")), MySQL::DatabaseError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM vt_kept")), 0);
    AddActivityEvent(1, season.activityPeriod[0]);
    Exec("DELETE FROM evq");
    MySQL::RowSet quality =
        Data::RunRule(QStringLiteral("SELECT EventID AS ID, GetEventQualityInfo(EventID) AS Info FROM event"));
    EXPECT_FALSE(quality.AtEnd());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM evq")), 0);
    for (const char* drop : {"VIEW vt_pwd2", "VIEW vt_pwd", "VIEW vt_params", "FUNCTION vt_token", "VIEW vt_events",
                             "FUNCTION vt_keep", "TABLE vt_kept"})
        Exec(QStringLiteral("DROP %1").arg(drop));
}

TEST_F(CustomRulesTest, RowOfAnUntypedRuleOpensNothing) {
    AddRule(QStringLiteral("Plain"), QStringLiteral("SELECT 42 AS ID, 'untyped' AS Info"), true, 0);
    frmErrors* list = RunList(RuleParams(0, 6));
    ASSERT_EQ(Rows(list), (QList<ListRow>{{QStringLiteral("untyped"), 0, 42}}));
    ui.ExpectBox(1, QStringLiteral("Invalid Rule Type: 0"));
    WindowDriver(list).choose("lstItems", 0);
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("Invalid Rule Type: 0"));
    EXPECT_EQ(ui.Boxes().last().explanation, QStringLiteral("Check the Custom Rules"));
}

// The printed report: each rule's lines, then one blank line; placeholders replaced as written and only those.
TEST_F(CustomRulesTest, PrintedRulesWithEmptyInfoAndNoRuleTextInTheDebugWindow) {
    Data::Session.ShowDebugSQL = Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    AddRule(QStringLiteral("Days"),
            QStringLiteral("SELECT 1 AS ID, '%DAYBEGIN%-%DAYEND% %DayBegin% %dayend%' AS Info UNION ALL "
                           "SELECT 2, '' UNION ALL SELECT 3, NULL"));
    AddRule(QStringLiteral("Nothing"), QStringLiteral("SELECT 4 AS ID, 'never' AS Info FROM act WHERE 1=0"));
    AddRule(QStringLiteral("Last"), QStringLiteral("SELECT 5 AS ID, '  kept as is ' AS Info"));

    const auto centred = [](const QString& t) { return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t; };
    EXPECT_EQ(RunText(RuleParams(2, 5)),
              QStringLiteral("\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n\n") +
                  centred(QStringLiteral("Test Season")) + QStringLiteral("\n") +
                  centred(QStringLiteral("Custom Rules")) +
                  QStringLiteral("\n\n2-5 %DayBegin% %dayend%\n\n\n\n\n  kept as is \n\n\n\n") +
                  QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM"));
    for (const QString& line : Debug::Lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("UNION"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("kept as is"))) << line.toStdString();
    }
    EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());
}

}  // namespace
