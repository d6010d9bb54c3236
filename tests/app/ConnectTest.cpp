/*
 * Runs Data::ConnectToData and the reconnects behind the database doors against a MySQL test
 * database, and checks what they leave in global state such as Data::Days, Data::DBID,
 * Data::DatabaseConnected and Data::Session. The fixture builds a small schedule database and
 * makes it the chosen connection but does not connect, so a test can first change rows or the
 * choice and then connect. A ScriptedUi stands in for the user: the answer to a box has to be
 * scripted before the call that shows it. The later tests break an open connection, by killing it
 * or through a Relay between program and server, and look at what the next door does. That state
 * outlives a single connect, so several tests plant old values first to see them replaced, and put
 * back what they changed at the end.
 */
#include "app/App.h"
#include "data/Data_Records.h"
#include "data/Data_Schema.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "app/Data_Connect.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "output/vlp.h"
#include "platform/Clock.h"
#include "app/frmDBConnect.h"
#include "options/Globals_Login.h"
#include "support/Relay.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "users/UserStore.h"
#include "util/WindowDoors.h"
#include "support/EndWindows.h"
#include "util/Yield.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

// A schedule database as far as connecting reads it, chosen in slot 1 of the saved connections.
class Connect : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, not from this
        // one. Without this check the statements below would run with no test database behind
        // them.
        if (IsSkipped() || HasFatalFailure()) return;
        // The key on ParamName is not unique, so the table itself would accept two rows for one
        // parameter; SetParam is what keeps it to one.
        Exec(
            "CREATE TABLE db (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, ParamName VARCHAR(50) NOT NULL, "
            "ParamValue VARCHAR(100) NOT NULL, KEY ParamName (ParamName)) ENGINE=InnoDB DEFAULT CHARSET=latin1");
        // Holds just the DayEnd column, which is what computing a missing MaxDay reads. It starts
        // empty, so tests can also count its rows to see whether a change was stored.
        Exec(
            "CREATE TABLE session (SessionID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, DayEnd INT NOT NULL) "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1");
        // CAL2Word is left out on purpose, to show what a missing word loads as. The flagged
        // word's name is spelled with a capital T; the default latin1 collation compares without
        // regard to case, so a lookup in either spelling finds the row.
        const std::pair<const char*, const char*> params[] = {
            {"MagicNumber", "147"},
            {"DBVersion", "41"},
            {"BunkWord", "Cabin"},
            {"BunkWordPlural", "Cabins"},
            {"UnitWord", "Village"},
            {"UnitWordPlural", "Villages"},
            {"CALWord", "Floater"},
            {"CAWord", "CA"},
            {"CITWord", "LIT"},
            {"STktFlaggedWord", "Flag"},
            {"StktLevel1Word", "Lead"},
            {"StktLevel1Indicator", "*"},
            {"StktLevel2Word", "Assist"},
            {"StktLevel2Indicator", "+"},
            {"StktLevel3Word", "Shadow"},
            {"StktLevel3Indicator", "~"},
            {"dbColor", "&c336699"},
            {"OpenDate", "2024-06-30"},
            {"MaxWeek", "8"},
            {"MaxDay", "52"},
            {"PublishDateBegin", "2024-07-07"},
            {"PublishDateEnd", "2024-07-20 00:00:00"},
            {"DBID", "0123456789ABCDEF0123456789ABCDEF"},
            {"DatabaseTitle", "Camp Test 2024"},
        };
        for (const auto& [name, value] : params) SetParam(name, value);
        settings = TestDb::Settings(dbName);
        Choose(settings);
        App::DatabaseCAFile = settings.caFile;
    }

    // Deletes before inserting, so one row per name remains whether or not the parameter was
    // there. This also lets a test bring back a parameter that an earlier pass of its loop
    // deleted.
    void SetParam(const QString& name, const QString& value) {
        Exec("DELETE FROM db WHERE ParamName=?", {name});
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)", {name, value});
    }
    // Reads the table itself through the fixture's Other() connection, not the values the program
    // has loaded. "(none)" stands for a missing row, which keeps it apart from a row that holds an
    // empty value; a failed query gives "(none)" too.
    QString StoredParam(const QString& name) {
        auto rs = Other()->Run("SELECT ParamValue FROM db WHERE ParamName=?", {name});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
    // Makes the given settings the current choice without connecting; they take effect at the next
    // ConnectToData. The six values are a display name, host, port, user, password and database,
    // in that order, and a saved text with another number of values is refused as damaged.
    static void Choose(const MySQL::ConnectionSettings& s) {
        App::DatabaseConnection[1] =
            App::StoreConnection({"Test", s.host, QString::number(s.port), s.user, s.password, s.database});
        // Slots count from 1; an index of 0 means that no connection is chosen.
        App::DatabaseConnectionIndex = 1;
    }
    QString UnableToConnect() const {
        return QStringLiteral("Unable to connect to database %1 on %2 port %3")
            .arg(settings.database, settings.host)
            .arg(settings.port);
    }

    // The real server settings, filled in at the end of SetUp. Tests that need a wrong password,
    // another host name or a relay port change a copy, so this one stays right for comparing.
    MySQL::ConnectionSettings settings;
};

TEST_F(Connect, ConnectsOverTlsAndLoadsTheSchedule) {
    ScriptedUi ui;
    // A day range as remembered from earlier use, set before connecting because the connect trims
    // it to the new season. 40 lies inside the season and has to survive; 90 lies beyond it.
    Data::Days.DayBegin = 40;
    Data::Days.DayEnd = 90;
    ASSERT_TRUE(Data::ConnectToData());
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(Data::DatabaseConnected);
    // The cipher name is empty on a connection without TLS, so this is the proof that the link is
    // encrypted.
    EXPECT_FALSE(TestDb::ProgramConnection()->Cipher().isEmpty());

    EXPECT_EQ(Data::Days.BunkWord, "Cabin");
    EXPECT_EQ(Data::Days.UnitWordPlural, "Villages");
    EXPECT_EQ(Data::Days.CAL1Word, "Floater");
    // A missing word does not stop the connect: the error text takes the word's place, where it
    // will be seen on screen.
    EXPECT_EQ(Data::Days.CAL2Word, "ERROR: Database parameter 'CAL2Word' not found");
    EXPECT_EQ(Data::Days.CITWord, "LIT");
    EXPECT_EQ(Data::Days.StktFlaggedWord, "Flag");
    EXPECT_EQ(Data::Days.StktLevel3Indicator, "~");
    // The stored colour is hexadecimal behind a "&c" prefix: "&c336699" loads as 0x336699.
    EXPECT_EQ(Data::dbColor, 0x336699u);

    EXPECT_EQ(Data::Days.OpenDate, QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
    EXPECT_EQ(Data::Days.MaxWeek, 8);
    EXPECT_EQ(Data::Days.MaxDay, 52);
    // Days count from 0 at the opening date, so the end is OpenDate plus MaxDay: 30 June plus 52
    // days is 21 August. The published dates go the other way, 7 July being day 7 and 20 July day
    // 20.
    EXPECT_EQ(Data::Days.EndDate, QDateTime(QDate(2024, 8, 21), QTime(0, 0)));
    EXPECT_EQ(Data::Days.PublishDayBegin, 7);
    EXPECT_EQ(Data::Days.PublishDayEnd, 20);
    EXPECT_EQ(Data::DBID, "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(vlp::page.ReportTitle, "Camp Test 2024");
    // The remembered range is held to the last day of the last week, not to the last camp day.
    EXPECT_EQ(Data::Days.DayBegin, 40);
    // Eight weeks of seven days are days 0 to 55, so 90 becomes 55 although MaxDay is 52. The
    // weeks follow from the days as day / 7 + 1 in whole numbers: 40 gives week 6 and 55 gives
    // week 8.
    EXPECT_EQ(Data::Days.DayEnd, 55);
    EXPECT_EQ(Data::Days.WeekBegin, 6);
    EXPECT_EQ(Data::Days.WeekEnd, 8);

    // New persons default to the season.
    const Data::FieldInfo& start = Data::Fields(2, 30);
    // These defaults are written into the field table by the connect, so they follow the season of
    // the schedule now open: the opening date and the computed end date.
    const Data::FieldInfo& end = Data::Fields(2, 31);
    EXPECT_EQ(start.FieldName, "StartDate");
    EXPECT_EQ(start.DefaultValue, "2024-06-30");
    EXPECT_EQ(end.FieldName, "EndDate");
    EXPECT_EQ(end.DefaultValue, "2024-08-21");
    EXPECT_TRUE(start.InUse && start.IsIndexed && !start.IsKey && start.FieldType == 1);

    // The session settings are in force on the program's connection.
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT @@session.group_concat_max_len AS len, @@session.sql_mode AS mode"));
    // The server's own default is 1024, so 4096 shows that the setting was made after connecting.
    // Longer GROUP_CONCAT results would otherwise be cut off.
    EXPECT_EQ(rs.IntegerValue("len"), 4096);
    EXPECT_FALSE(rs.StringValue("mode").contains("ONLY_FULL_GROUP_BY"));
    // A row lock held by another user is waited on a few seconds, in this session only, again after a reconnect.
    const auto lockWaits = [](const char* scope) {
        Data::RowSet waits;
        EXPECT_TRUE(Data::DBSelect(waits, QString("SELECT @@%1.innodb_lock_wait_timeout AS w").arg(scope)));
        return waits.IntegerValue("w");
    };
    EXPECT_EQ(lockWaits("session"), Data::kLockWaitSeconds);
    // If the wait had been set for the whole server, the global value would equal the session's
    // and this would fail.
    EXPECT_GT(lockWaits("global"), Data::kLockWaitSeconds);
    // A reconnect opens a new server session, which starts from the global values. The short wait
    // is back afterwards only if the settings are applied on each new connection, not once per
    // ConnectToData.
    TestDb::ProgramConnection()->Reconnect();
    EXPECT_EQ(lockWaits("session"), Data::kLockWaitSeconds);
}

TEST_F(Connect, LocalhostGoesOverTcpWithTls) {
    ScriptedUi ui;
    MySQL::ConnectionSettings local = settings;
    // MySQL client libraries on Unix take the name "localhost" to mean the local socket file, not
    // TCP. The process list shows a port behind the host for TCP connections only, which is what
    // the check below relies on.
    local.host = "localhost";
    Choose(local);
    ASSERT_TRUE(Data::ConnectToData());
    EXPECT_FALSE(TestDb::ProgramConnection()->Cipher().isEmpty());
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT HOST FROM information_schema.PROCESSLIST WHERE ID=CONNECTION_ID()"));
    EXPECT_TRUE(rs.StringValue("HOST").contains(':')) << rs.StringValue("HOST").toStdString();  // host:port
}

TEST_F(Connect, ADatabaseThatIsNoScheduleIsRefused) {
    // The empty entry stands for a missing row: the row is deleted in that pass, and the SetParam
    // of the next pass puts one back. A wrong number, no number and a text that is no number must
    // all be refused alike.
    for (const char* magic : {"146", "", "ERROR"}) {
        if (*magic)
            SetParam("MagicNumber", magic);
        else
            Exec("DELETE FROM db WHERE ParamName='MagicNumber'");
        ScriptedUi ui;
        ui.ExpectBox(1, "Database '");
        // Set to true beforehand, so that false afterwards shows the refused connect cleared it
        // and did not merely leave it alone.
        Data::DatabaseConnected = true;
        EXPECT_FALSE(Data::ConnectToData()) << magic;
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 1);
        EXPECT_EQ(ui.Boxes()[0].message, "Database '" + dbName + "' is not a valid Vellinor database");
        EXPECT_EQ(ui.Boxes()[0].explanation, "");
        EXPECT_FALSE(Data::DatabaseConnected);
        EXPECT_FALSE(TestDb::ProgramConnection()->IsConnected());  // nothing runs against it
        // The connection is closed but keeps its settings, so the name of the refused database can
        // still be shown.
        EXPECT_EQ(TestDb::ProgramConnection()->Settings().database, dbName);
    }
}

TEST_F(Connect, ADatabaseWithoutParametersShowsTheDoorsBoxFirst) {
    Exec("DROP TABLE db");
    ScriptedUi ui;
    // The boxes come in this order: reading the magic number fails on the missing table and
    // reports a database error, and the connect then treats the number as absent and refuses the
    // database.
    ui.ExpectBox(1, "Database error ");
    ui.ExpectBox(1, "Database '" + dbName + "' is not a valid Vellinor database");
    EXPECT_FALSE(Data::ConnectToData());
    EXPECT_FALSE(Data::DatabaseConnected);
}

TEST_F(Connect, AWrongPasswordIsReportedWithoutShowingIt) {
    // Both debug switches are on so that the connect writes as much as it can; with them off, the
    // search for the password in the debug lines would prove little.
    Data::Session.ShowDebugInfo = true;
    Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    MySQL::ConnectionSettings wrong = settings;
    wrong.password += "-wrong";
    Choose(wrong);
    ScriptedUi ui;
    ui.ExpectBox(1, UnableToConnect());
    EXPECT_FALSE(Data::ConnectToData());
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    EXPECT_EQ(ui.Boxes()[0].message, UnableToConnect());
    EXPECT_TRUE(ui.Boxes()[0].explanation.contains("Access denied")) << ui.Boxes()[0].explanation.toStdString();
    EXPECT_FALSE(ui.Boxes()[0].explanation.contains(wrong.password));
    EXPECT_FALSE(Data::DatabaseConnected);
    // The connection keeps what it was given, for the connection window to show again.
    EXPECT_EQ(TestDb::ProgramConnection()->Settings().host, settings.host);
    EXPECT_EQ(TestDb::ProgramConnection()->Settings().database, dbName);
    EXPECT_EQ(Debug::Lines().filter("Connecting to database " + dbName + " on server " + settings.host).size(), 1);
    // The wrong password is the right one with "-wrong" added, so looking for the right one finds
    // either. The test account needs a password that is not empty, since every text contains the
    // empty one.
    for (const QString& line : Debug::Lines()) EXPECT_FALSE(line.contains(settings.password)) << line.toStdString();
}

TEST_F(Connect, SecretsNeverReachTheDebugWindow) {
    Data::Session.ShowDebugInfo = true;
    Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    // Guards the loop below, which would pass without checking anything if no line had been
    // written.
    ASSERT_FALSE(Debug::Lines().isEmpty());
    // The saved connection is only Base64, so whoever sees it can read the password. The loop
    // therefore looks for three forms: the password alone, the saved text and the decoded text.
    const QString connectionText = QString::fromUtf8(QByteArray::fromBase64(App::DatabaseConnection[1].toLatin1()));
    for (const QString& line : Debug::Lines()) {
        EXPECT_FALSE(line.contains(settings.password)) << line.toStdString();
        EXPECT_FALSE(line.contains(App::DatabaseConnection[1])) << line.toStdString();
        EXPECT_FALSE(line.contains(connectionText)) << line.toStdString();
    }
}

TEST_F(Connect, AnUnreadableOpeningDateLeavesNoCalendarInUse) {
    ScriptedUi ui;
    // The first connect loads a good calendar. The zeros and invalid dates checked after the
    // second one can then only come from clearing it, not from a fresh start.
    ASSERT_TRUE(Data::ConnectToData());
    SetParam("OpenDate", "next summer");
    SetParam("DBID", "FEDCBA9876543210FEDCBA9876543210");
    SetParam("DatabaseTitle", "Another Camp");
    SetParam("BunkWord", "Tent");

    const QString message =
        "Cannot read camp opening date, it may be in the wrong format.  Contact your data administrator.";
    ui.ExpectBox(1, message);
    EXPECT_FALSE(Data::ConnectToData());
    EXPECT_EQ(ui.Boxes().last().message, message);
    EXPECT_EQ(ui.Boxes().last().icon, 2);
    // ConnectToData returns false, yet the connection stays open and the words, DBID and title are
    // those of the new database. Only the calendar is unusable, so callers can't take a false
    // result to mean that there is no connection.
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Days.BunkWord, "Tent");
    EXPECT_FALSE(Data::Days.OpenDate.isValid());
    EXPECT_FALSE(Data::Days.EndDate.isValid());
    EXPECT_EQ(Data::Days.MaxWeek, 0);
    EXPECT_EQ(Data::Days.MaxDay, 0);
    EXPECT_EQ(Data::Days.PublishDayBegin, 0);
    EXPECT_EQ(Data::Days.PublishDayEnd, 0);
    // Changes made now are filed under this database, never the one before.
    EXPECT_EQ(Data::DBID, "FEDCBA9876543210FEDCBA9876543210");
    EXPECT_EQ(vlp::page.ReportTitle, "Another Camp");
    // With no opening date the field default falls back to a fixed date, not to the start of the
    // season loaded before. The calendar functions below must likewise give 0 or empty text
    // instead of counting from an invalid date.
    EXPECT_EQ(Data::Fields(2, 30).DefaultValue, "2000-1-1");
    EXPECT_EQ(Data::CampDay(0, 0, QDateTime(QDate(2024, 7, 7), QTime(0, 0))), 0);
    EXPECT_EQ(Data::DaysInfo(3, 9), "");
    EXPECT_EQ(Data::DayInfo(3), "");
}

TEST_F(Connect, OpeningDateFormsThatRead) {
    // Single-digit months and days, blanks around the text and a time of day are accepted, and the
    // time is kept in OpenDate, not cut to midnight.
    const std::pair<const char*, QDateTime> cases[] = {
        {"2024-06-30", QDateTime(QDate(2024, 6, 30), QTime(0, 0))},
        {"2024-6-3", QDateTime(QDate(2024, 6, 3), QTime(0, 0))},
        {" 2024-06-30 08:15:00 ", QDateTime(QDate(2024, 6, 30), QTime(8, 15))},
    };
    ScriptedUi ui;
    for (const auto& [text, date] : cases) {
        SetParam("OpenDate", text);
        EXPECT_TRUE(Data::ConnectToData()) << text;
        EXPECT_EQ(Data::Days.OpenDate, date) << text;
    }
    // A day that does not exist, the zero date, another order of the parts and an empty value are
    // each refused. Every pass connects anew, so its box has to be scripted anew.
    for (const char* text : {"2024-02-30", "0000-00-00", "6/30/2024", ""}) {
        SetParam("OpenDate", text);
        ui.ExpectBox(1, "Cannot read camp opening date");
        EXPECT_FALSE(Data::ConnectToData()) << text;
    }
}

TEST_F(Connect, AMissingLastDayIsComputedFromTheSessionsAndStored) {
    // The highest DayEnd wins, whatever the order of the rows: 20 and 34 give a MaxDay of 34, and
    // 30 June plus 34 days is 3 August.
    Exec("INSERT INTO session (DayEnd) VALUES (20), (34)");
    ScriptedUi ui;
    // A missing row and a negative number both count as not set. The first pass leaves 34 stored,
    // so the second has to write -1 over it for the day to be computed again.
    for (const char* maxDay : {"", "-1"}) {
        if (*maxDay)
            SetParam("MaxDay", maxDay);
        else
            Exec("DELETE FROM db WHERE ParamName='MaxDay'");
        ASSERT_TRUE(Data::ConnectToData());
        EXPECT_EQ(Data::Days.MaxDay, 34);
        EXPECT_EQ(Data::Days.EndDate, QDateTime(QDate(2024, 8, 3), QTime(0, 0)));
        EXPECT_EQ(StoredParam("MaxDay"), "34");
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Connect, UnreadablePublishedDatesBecomeToday) {
    Clock::SetSource([] { return QDateTime(QDate(2024, 7, 10), QTime(14, 0)); });
    ScriptedUi ui;
    // Only the end is unreadable, but the begin date, which reads well as day 7, is replaced too:
    // both become 10, the camp day of 10 July. A single bad date never leaves a range that is half
    // stored and half today.
    SetParam("PublishDateEnd", "soon");
    ASSERT_TRUE(Data::ConnectToData());
    EXPECT_EQ(Data::Days.PublishDayBegin, 10);
    EXPECT_EQ(Data::Days.PublishDayEnd, 10);

    Exec("DELETE FROM db WHERE ParamName LIKE 'PublishDate%'");
    // Tests the count across the turn of the year: from 28 December to 2 January is 5 days. A
    // count by day of the year would go wrong here.
    SetParam("OpenDate", "2024-12-28");  // a winter season that runs into the next year
    Clock::SetSource([] { return QDateTime(QDate(2025, 1, 2), QTime(9, 0)); });
    ASSERT_TRUE(Data::ConnectToData());
    EXPECT_EQ(Data::Days.PublishDayBegin, 5);
    EXPECT_EQ(Data::Days.PublishDayEnd, 5);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Connect, EveryConnectForgetsWhatBelongedToTheLastDatabase) {
    Data::Session.SlackAuthToken = "xoxb-old";
    Data::Session.MedPrepWarning = "old med warning";
    Data::Session.MealPrepWarning = "old meal warning";
    Events::nameCache.FirstPeriodID = 3;
    Events::nameCache.LastPeriodID = 9;
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    EXPECT_EQ(Data::Session.SlackAuthToken, "");
    EXPECT_EQ(Data::Session.MedPrepWarning, "");
    EXPECT_EQ(Data::Session.MealPrepWarning, "");
    EXPECT_EQ(Events::nameCache.FirstPeriodID, 0);
    EXPECT_EQ(Events::nameCache.LastPeriodID, 0);
}

TEST_F(Connect, NoOrADamagedChoiceConnectsNothing) {
    ScriptedUi ui;
    Data::DatabaseConnected = true;
    // No choice at all is an ordinary state: the connect fails without a box, unlike the damaged
    // choices below. The flag was set to true first, to show that it is cleared here as well.
    App::DatabaseConnectionIndex = 0;
    EXPECT_FALSE(Data::ConnectToData());
    EXPECT_FALSE(Data::DatabaseConnected);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    App::DatabaseConnectionIndex = 1;
    const QString port = QString::number(settings.port);
    // The text is encoded by hand to get forms with a wrong number of values: five because the
    // database is missing, seven because the comma in the name "Camp, 2025" splits it in two, and
    // none.
    const QString texts[] = {
        "Test," + settings.host + "," + port + "," + settings.user + "," + settings.password,  // five values
        "Camp, 2025," + settings.host + "," + port + "," + settings.user + "," + settings.password + "," + dbName,
        "",
    };
    for (const QString& text : texts) {
        App::DatabaseConnection[1] = QString::fromLatin1(text.toUtf8().toBase64());
        ui.ExpectBox(1, "The chosen database connection is incomplete or damaged.");
        EXPECT_FALSE(Data::ConnectToData());
    }
    // A current index may point outside the saved connections or at a slot with nothing in it,
    // since the fixture fills slot 1 alone. Each gets the same box as a damaged text.
    for (qint64 index : {26, -1, 2}) {
        App::DatabaseConnectionIndex = index;
        ui.ExpectBox(1, "The chosen database connection is incomplete or damaged.");
        EXPECT_FALSE(Data::ConnectToData()) << index;
    }
    for (const Ui::MessageBoxRequest& box : ui.Boxes()) EXPECT_FALSE(box.explanation.contains(settings.password));
}

TEST_F(Connect, SchemaVersionOtherThanTheProgramsWarnsAndGoesOn) {
    // A newer database only warns; an older one asks, and a refusal warns and leaves the version as it was.
    struct Case {
        const char* version;
        // The boxes in the order they must appear; answers[i] is given to boxes[i]. Answer 2 to
        // the upgrade question refuses it, and 1 closes a plain warning.
        QStringList boxes;
        QList<qint64> answers;
    };
    // The fixture stores version 41 and connects without a box, so 42 counts as newer and 30 as
    // older. A missing version is handled like an old one.
    const Case cases[] = {
        {"42", {"The database you have connected to has been updated with a newer version of Vellinor."}, {1}},
        {"30",
         {"This database needs to be upgraded.",
          "The database you have connected to needs to be upgraded, but you did not authorize the upgrade."},
         {2, 1}},
        {"",
         {"This database needs to be upgraded.",
          "The database you have connected to needs to be upgraded, but you did not authorize the upgrade."},
         {2, 1}},
    };
    for (const Case& c : cases) {
        if (*c.version)
            SetParam("DBVersion", c.version);
        else
            Exec("DELETE FROM db WHERE ParamName='DBVersion'");
        ScriptedUi ui;
        for (int i = 0; i < c.boxes.size(); ++i) ui.ExpectBox(c.answers[i], c.boxes[i]);
        EXPECT_TRUE(Data::ConnectToData()) << c.version;
        ASSERT_EQ(ui.Boxes().size(), c.boxes.size()) << c.version;
        EXPECT_EQ(ui.Boxes().last().icon, 1);
        // Read from the table to show that refusing wrote nothing: an old version stays 30, and a
        // missing row is not created.
        EXPECT_EQ(StoredParam("DBVersion"), *c.version ? c.version : "(none)");
    }
}

TEST_F(Connect, TheDoorsReconnectThroughTheFullConnect) {
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    // Changed in the table only, while the program still holds "Cabin". Finding "Yurt" after the
    // killed connection shows that the door's reconnect loaded the whole schedule again and did
    // not just reopen the link.
    SetParam("BunkWord", "Yurt");
    Exec(QStringLiteral("KILL CONNECTION %1").arg(TestDb::ProgramConnection()->ThreadId()));
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT COUNT(*) AS n FROM db"));
    EXPECT_GT(rs.IntegerValue("n"), 0);
    EXPECT_EQ(Data::Days.BunkWord, "Yurt");
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A schedule picked in the connection window is current even when the window is cancelled, and the next connect
// takes it; the connection open now is not that connect. A lost connection comes back to the schedule open.
TEST_F(Connect, AReconnectReturnsToTheOpenScheduleWhateverTheConnectionWindowLeftCurrent) {
    // A second valid schedule on the same server, so that going to it by mistake would succeed
    // without a box. Its DBID is what tells the two apart.
    const QString other = TestDb::CreateDatabase();
    {
        auto o = TestDb::Connect(other);
        o->Run(
            "CREATE TABLE db (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, ParamName VARCHAR(50) NOT NULL, "
            "ParamValue VARCHAR(100) NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=latin1");
        o->Run(
            "INSERT INTO db (ParamName, ParamValue) VALUES ('MagicNumber','147'), ('DBVersion','41'), "
            "('OpenDate','2024-06-30'), ('MaxWeek','8'), ('MaxDay','52'), ('DBID','the-other-schedule')");
    }
    const MySQL::ConnectionSettings otherSettings = TestDb::Settings(other);
    struct Case {
        const char* what;
        std::function<void(WindowDriver&)> act;
        qint64 currentAfter;
    };
    // Row 1 of the list is the second entry, slot 2. Deleting the open schedule's entry leaves
    // index 0, no choice at all, and the reconnect must still find its way back without the saved
    // entry.
    const Case cases[] = {
        {"another schedule picked", [](WindowDriver& w) { w.choose("cbxDB", 1); }, 2},
        {"the open schedule deleted", [](WindowDriver& w) { w.click("cmdDelete"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each pass: the window may have moved the current index or deleted slot 1, and
        // this writes both again.
        Choose(settings);
        App::DatabaseConnection[2] =
            App::StoreConnection({"Other", otherSettings.host, QString::number(otherSettings.port), otherSettings.user,
                                  otherSettings.password, otherSettings.database});
        ScriptedUi ui;
        ASSERT_TRUE(Data::ConnectToData());
        Data::Session.CurUser = 5;
        {
            // A QPointer turns null by itself if the window is deleted while it closes, so the
            // clean-up below can't be handed a dangling pointer.
            QPointer<frmDBConnect> w = frmDBConnect::Instance();
            WindowDriver window(w);
            c.act(window);
            window.click("cmdCancel");
            TestSupport::DeleteDroppingEdits(w.data());
        }
        // Confirms that the window really did leave another choice current; otherwise the
        // reconnect below would prove nothing.
        EXPECT_EQ(App::DatabaseConnectionIndex, c.currentAfter);
        KillProgramConnection();
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT ParamValue FROM db WHERE ParamName='DBID'"));
        EXPECT_EQ(rs.StringValue("ParamValue"), "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_EQ(TestDb::ProgramConnection()->Settings().database, dbName);
        EXPECT_EQ(Data::DBID, "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_EQ(Data::Session.CurUser, 5);
        EXPECT_TRUE(Data::DatabaseConnected);
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
    Data::Session.CurUser = 0;
    ForgetConnections();
    TestDb::DropDatabase(other);
}

// Under the same name the server now holds another database (restored over it, say): the windows hold the open
// schedule's keys and the user its rights, so nothing is stored there and the program leaves the schedule.
TEST_F(Connect, AReconnectThatReachesAnotherDatabaseRefusesAndLeavesTheSchedule) {
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    Data::Session.CurUser = 5;
    int logins = 0;
    // Replaces the opening of the login window by a counter, so the way out can be counted without
    // a real window. The former opener is kept and put back at the end, since the replacement
    // refers to a local variable.
    const WindowDoors::LoginOpener before = WindowDoors::SetLoginOpener([&logins](bool) { ++logins; });
    // Host, port and database name stay the same, so the DBID is the only sign that this is
    // another database. The changed BunkWord shows later whether anything was loaded before the
    // DBID was compared.
    SetParam("DBID", "restored-over-it");
    SetParam("BunkWord", "Yurt");
    KillProgramConnection();

    ui.ExpectBox(1,
                 "The database server answered with another database than the schedule that was open, so "
                 "nothing was stored and the program leaves this schedule.");
    const bool stored = Data::RunUnit(QStringLiteral("The test change"),
                                      [] { return Data::DBExecute("INSERT INTO session (DayEnd) VALUES (9)"); });
    EXPECT_FALSE(stored);
    // Counted in the table, since a false result alone would not rule out that the row was written
    // before the refusal.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM session"), 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    // Nothing of the other database was taken in.
    EXPECT_EQ(Data::Days.BunkWord, "Cabin");
    EXPECT_EQ(Data::DBID, "0123456789ABCDEF0123456789ABCDEF");
    // A door before the way out has come is refused without a second box, and the way out comes once.
    Data::RowSet rs;
    EXPECT_FALSE(Data::DBSelect(rs, "SELECT COUNT(*) FROM session"));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Users::UserStore::StatusLine(), "Not connected to the database server: the next action connects again");

    // The way out waits for the event loop, so the loop runs it, up to 100 rounds of at most 10
    // ms. The extra processEvents after it gives a second way out the chance to run, which is what
    // makes the count of 1 mean once.
    for (int i = 0; i < 100 && logins == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(Data::DatabaseConnected);
    EXPECT_FALSE(Data::ReconnectPending);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    WindowDoors::SetLoginOpener(before);
}

// The way out is posted from inside a handler: a Yield of that handler (or its box) does not run it, so no record
// window is closed under the handler; it runs once the handler is back at the event loop.
TEST_F(Connect, TheWayOutOfAnUnreachedScheduleWaitsForTheHandlerToReturn) {
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    Data::Session.CurUser = 5;
    int logins = 0;
    const WindowDoors::LoginOpener before = WindowDoors::SetLoginOpener([&logins](bool) { ++logins; });
    SetParam("DBID", "restored-over-it");
    KillProgramConnection();
    ui.AnswerAll("", 1);
    // The handler: its action meets the other database, then it yields as a long loop does.
    {
        Data::RowSet rs;
        EXPECT_FALSE(Data::DBSelect(rs, "SELECT COUNT(*) FROM session"));
        // Twenty rounds of at least 10 ms give a posted way out ample time to run if Yield let it
        // through. The login count and the user must be unchanged after them.
        for (int i = 0; i < 20; ++i) {
            Yield();
            QThread::msleep(10);
        }
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(Data::Session.CurUser, 5);
    }
    // From here the test acts as the event loop to which the handler has returned. It calls
    // processEvents directly, not Yield, and now the way out has to run.
    for (int i = 0; i < 100 && logins == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Data::Session.CurUser, 0);
    WindowDoors::SetLoginOpener(before);
}

// The server stopped while the program was idle and started again: the action in between fails, the status line
// says why, and the next one connects the same schedule again for the same user and stores.
TEST_F(Connect, TheNextActionAfterAFailedReconnectConnectsTheSameScheduleAgain) {
    // Stands between program and server, so the test can cut the program's link without stopping
    // the server. Only the chosen connection gets the relay's port; settings keeps the real one.
    Relay relay(settings.host, settings.port);
    MySQL::ConnectionSettings relayed = settings;
    relayed.port = relay.Port();
    Choose(relayed);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Data::ConnectToData());
    }
    Data::Session.CurUser = 5;
    relay.Stop();
    {
        ScriptedUi ui;
        // AnswerAll is used because the number of boxes is not fixed here: the failed connect, the
        // failed query and the failed parameter may each report. Only the first box is pinned, as
        // it names the cause.
        ui.AnswerAll("Unable to connect to database " + settings.database, 1);
        ui.AnswerAll("Database error ", 1);
        ui.AnswerAll("Unable to set Database Parameter Probe", 1);
        EXPECT_FALSE(Data::SetDatabaseParam("Probe", "while stopped"));
        EXPECT_GE(ui.Boxes().size(), 1);
        EXPECT_TRUE(ui.Boxes()[0].message.startsWith("Unable to connect to database "));
    }
    // DatabaseConnected stays true while the link is down: it says that a schedule is open, not
    // that the server answers. ReconnectPending carries the other half, and together they let the
    // next action go back to the same schedule and user.
    EXPECT_TRUE(Data::ReconnectPending);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Session.CurUser, 5);
    EXPECT_EQ(Users::UserStore::StatusLine(), "Not connected to the database server: the next action connects again");
    relay.Start();
    {
        ScriptedUi ui;
        EXPECT_TRUE(Data::SetDatabaseParam("Probe", "after the start"));
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
    EXPECT_EQ(StoredParam("Probe"), "after the start");
    EXPECT_FALSE(Data::ReconnectPending);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::DBID, "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(TestDb::ProgramConnection()->Settings().database, dbName);
    EXPECT_EQ(Data::Session.CurUser, 5);
    Data::Session.CurUser = 0;
    // Drops the program's connection while the relay it runs through still exists; the relay is a
    // local and ends with the test.
    TestDb::ProgramConnection().reset();
}

// The connection went, and the reconnect loses it again at its first read of the schedule's settings: one box, the
// schedule stays the one to go back to, and the next action connects it again for the same user and stores.
TEST_F(Connect, AReconnectLostAgainWhileTheScheduleLoadsIsTriedAgainAtTheNextAction) {
    Relay relay(settings.host, settings.port);
    MySQL::ConnectionSettings relayed = settings;
    relayed.port = relay.Port();
    Choose(relayed);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Data::ConnectToData());
    }
    Data::Session.CurUser = 5;
    KillProgramConnection();
    // The first read of the settings table after the connection is made again loses its reply.
    bool dropped = false;
    // Uses the debug output as a trigger: the logged statement tells when the reconnect starts to
    // read the settings, and the relay then drops the next reply. The flag makes it happen once,
    // or later reads would lose their replies too.
    Debug::SetListener([&](const QString& line) {
        if (dropped || !line.contains("Sql: ") || !line.contains("FROM db WHERE ParamName")) return;
        dropped = true;
        relay.DropNextReply();
    });
    // The listener needs the SQL lines, so they are switched on here. Doing so after the first
    // connect keeps that connect's own reads from setting off the drop.
    Data::Session.ShowDebugSQL = true;
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Unable to connect to database " + settings.database);
        Data::RowSet rs;
        EXPECT_FALSE(Data::DBSelect(rs, "SELECT COUNT(*) AS n FROM session"));
        EXPECT_EQ(ui.Boxes().size(), 1);
    }
    Data::Session.ShowDebugSQL = false;
    // The listener holds references to the relay and the flag, both locals, so it has to go before
    // they do.
    Debug::SetListener(nullptr);
    // Makes sure the failure came from the planned place, one lost reply while loading, and not
    // from the killed connection alone.
    EXPECT_TRUE(dropped);
    EXPECT_EQ(relay.RepliesDropped(), 1);
    EXPECT_TRUE(Data::ReconnectPending);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Users::UserStore::StatusLine(), "Not connected to the database server: the next action connects again");
    {
        ScriptedUi ui;
        EXPECT_TRUE(Data::SetDatabaseParam("Probe", "stored"));
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
    EXPECT_EQ(StoredParam("Probe"), "stored");
    EXPECT_FALSE(Data::ReconnectPending);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::DBID, "0123456789ABCDEF0123456789ABCDEF");
    // The reconnect that broke off had reached the settings, so this checks that the next one
    // loads them in full and leaves no half-loaded schedule.
    EXPECT_EQ(Data::Days.BunkWord, "Cabin");
    EXPECT_EQ(Data::Session.CurUser, 5);
    Data::Session.CurUser = 0;
    TestDb::ProgramConnection().reset();
}

// The server was stopped and started again, and still refuses the first connect: the reconnect waits a moment and
// tries once more, and the action is stored with no box.
TEST_F(Connect, AReconnectRefusedWhileTheServerStartsTriesOnceMore) {
    Relay relay(settings.host, settings.port);
    MySQL::ConnectionSettings relayed = settings;
    relayed.port = relay.Port();
    Choose(relayed);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Data::ConnectToData());
    }
    Data::Session.CurUser = 5;
    // Stopping and starting cuts the open connection, so the next door must reconnect. The refusal
    // is set after the start and covers one attempt, so the second gets through.
    relay.Stop();
    relay.Start();
    relay.RefuseNext(1);
    {
        ScriptedUi ui;
        EXPECT_TRUE(Data::SetDatabaseParam("Probe", "after the start"));
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
    // Exactly one refusal shows that the first attempt did fail. With the stored value and no box,
    // it proves that the retry happened inside the same action.
    EXPECT_EQ(relay.ConnectionsRefused(), 1);
    EXPECT_EQ(StoredParam("Probe"), "after the start");
    EXPECT_FALSE(Data::ReconnectPending);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::Session.CurUser, 5);
    Data::Session.CurUser = 0;
    TestDb::ProgramConnection().reset();
}

}  // namespace
