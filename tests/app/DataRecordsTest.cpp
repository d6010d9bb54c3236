/*
 * Runs the record layer of Data and Events against a test database: catalogue lookups by record
 * code, named parameters, allocating, mass-updating and copying rows, and removing an event type
 * set member. The catalogue tests need no database; they read the schema filled by InitDBInfo and
 * the camp words in Data::Days. The database tests create the tables they need, call the function
 * under test, and read the result back, often through a second connection. Data::Session, Clock
 * and the Debug lines are shared state, so a test sets the user, the time and the SQL echo before
 * the call that depends on them. ScriptedUi collects message boxes, and an expected box is
 * announced before the call that raises it.
 */
#include "events/Events.h"
#include "data/Data_Schema.h"
#include "app/App.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "data/Data_Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// ---- Record-type catalogue ----

struct CatalogueCase {
    qint64 code;
    const char* table;  // nullptr: the lookup answers its marker
    const char* name;
    // Set even for 10107 and 10111, which have no table or name: the key lookup answers codes that
    // the other lookups reject.
    const char* key;
    // A nullptr stands for the marker here too, so a type without a fixed list order is expected
    // to answer the marker text and not an empty string.
    const char* order;
};

// The camp calls its bunks Cabin and its units Village.
const CatalogueCase kCatalogue[] = {
    {10001, "dept", "Department", "DeptID", "`Name`"},
    {10002, "staff", "Person (Staff or Camper)", "StaffID", nullptr},
    {10003, "act", "Activity", "ActID", "`Name`"},
    {10004, "loc", "Location", "LocID", "`Name`"},
    {10005, "bunk", "Cabin", "BunkID", "`DisplayOrder`"},
    {10006, "event", "Event", "EventID", nullptr},
    {10007, "etype", "Event Type", "ETypeID", "`Name`"},
    {10011, "actloc", "Activity/Location", "ActLocID", "`Name`"},
    {10012, "skill", "Skill", "SkillID", nullptr},
    {10014, "area", "Area", "AreaID", "`Name`"},
    {10015, "unit", "Village", "UnitID", "`DisplayOrder`"},
    {10017, "period", "Period", "PeriodID", "`DisplayOrder`"},
    {10018, "stkt", "Staff Assignment to Event", "StktID", nullptr},
    {10019, "btkt", "Cabin Assignment to Event", "BtktID", nullptr},
    {10020, "param", "Automatic Scheduling Parameter Set", "ParamID", "`Name`"},
    {10022, "travel", "Travel Rule", "TravelID", "`Name`"},
    {10025, "user", "User", "UserID", nullptr},
    {10026, "egroup", "Event Group", "GroupID", nullptr},
    {10028, "ctkt", "Camper Assignment to Event", "CtktID", nullptr},
    {10037, "outofcamp", "Out of Camp", "ID", nullptr},
    {10039, "request", "Camper Request", "RequestID", nullptr},
    {10040, "gowith", "Camper Request Go With", "GoWithID", nullptr},
    {10041, "category", "Activity Category", "CategoryID", "`Name`"},
    {10042, "timeoffplan", "Time Off Plan", "TimeOffPlanID", "`Name`"},
    {10043, "timeoffentry", "Time Off Plan Entry", "TimeOffEntryID", nullptr},
    {10044, "rule", "Rule", "RuleID", nullptr},
    {10046, "medication", "Medication", "MedID", nullptr},
    {10047, "missingperson", "Missing Person", "MPID", nullptr},
    {10048, "session", "Session", "SessionID", "`DisplayOrder`"},
    {10049, "bunksession", "Session", "BSID", nullptr},
    {10050, "livecheck", "Live Check", "EventID", nullptr},
    {10051, "medprep", "Medication Preparation", "EventID", nullptr},
    {10052, "mealprep", "Meal Preparation", "EventID", nullptr},
    {10053, "signupdesc", "Signup Description", "SignupDescID", "`Name`"},
    {10054, "signupunit", "Signup Unit", "SignupUnitID", nullptr},
    {10055, "slackmsg", "Slack Message", "MessageID", nullptr},
    {10107, nullptr, nullptr, "ActLocID", nullptr},
    {10108, "bunk", "Cabin", "BunkID", "`DisplayOrder`"},
    {10109, "actactloc", "Activity/Location", "ActLocID", "`Name`"},
    {10111, nullptr, nullptr, "ActID", nullptr},
    {11045, "etypeset", "Event Type Set", "ETypeSetID", nullptr},
};

// Lets one table row describe both outcomes: a text in the row is the expected answer, a nullptr
// means the lookup must give its marker. The texts are read as Latin-1, so kCatalogue has to stay
// within that character set.
QString Or(const char* text, const QString& marker) {
    return text ? QString::fromLatin1(text) : marker;
}

TEST(RecordCatalogue, EveryCodeAnswersItsTableNameKeyAndOrder) {
    BackupRestore::InitDBInfo();
    // The names expected for 10005, 10015, 10019 and 10108 contain these two words. They are
    // global, so without setting them the result would depend on what an earlier test left behind.
    Data::Days.BunkWord = "Cabin";
    Data::Days.UnitWord = "Village";
    for (const CatalogueCase& c : kCatalogue) {
        SCOPED_TRACE(c.code);
        const QString code = QString::number(c.code);
        EXPECT_EQ(Data::GetTableName(c.code), Or(c.table, "<<GetTableName: Unknown ItemType " + code + ">>"));
        EXPECT_EQ(Data::GetRecordName(c.code), Or(c.name, "<<GetRecordName: Unknown ItemType " + code + ">>"));
        EXPECT_EQ(Data::GetKeyFieldName(c.code), Or(c.key, "<<Can't find key field for record type " + code + ">>"));
        // This marker carries no code number, unlike the other three.
        EXPECT_EQ(Data::GetListOrderBy(c.code), Or(c.order, "<<GetListOrderBy: Unknown ItemType>>"));
    }
}

TEST(RecordCatalogue, CodesOutsideTheCatalogueGetMarkersWithoutFailing) {
    BackupRestore::InitDBInfo();
    // Zero is a special case for the name alone: it reads as "(None)", while the table lookup
    // still treats it as unknown.
    EXPECT_EQ(Data::GetRecordName(0), "(None)");
    EXPECT_EQ(Data::GetTableName(0), "<<GetTableName: Unknown ItemType 0>>");
    // A camper lives in staff, but the code has no schema columns of its own.
    EXPECT_EQ(Data::GetKeyFieldName(10013), "<<Can't find key field for record type 10013>>");
    EXPECT_EQ(Data::GetTableName(10013), "<<GetTableName: Unknown ItemType 10013>>");
    EXPECT_EQ(Data::GetListOrderBy(10013), "<<GetListOrderBy: Unknown ItemType>>");
    EXPECT_EQ(Data::GetTableName(-5), "<<GetTableName: Unknown ItemType -5>>");
    EXPECT_EQ(Data::GetRecordName(-5), "<<GetRecordName: Unknown ItemType -5>>");
    // Codes beyond the schema's rows, on either side.
    for (qint64 code : {qint64(-5), qint64(5), qint64(9999), qint64(20056), qint64(99999999999)}) {
        SCOPED_TRACE(code);
        // Taking 10000 off a code to get its schema row, as Columns does below, turns 5 into -9995
        // and 20056 into 10056, so the lookup has to check both ends before it indexes.
        // 99999999999 does not fit in 32 bits; a lookup that narrowed the code would show a
        // different number in its marker.
        EXPECT_EQ(Data::GetKeyFieldName(code),
                  "<<Can't find key field for record type " + QString::number(code) + ">>");
    }
}

TEST(RecordCatalogue, CampWordsAreReadAtEachCall) {
    Data::Days.BunkWord = "Cabin";
    Data::Days.UnitWord = "Village";
    EXPECT_EQ(Data::GetRecordName(10019), "Cabin Assignment to Event");
    EXPECT_EQ(Data::GetRecordName(10015), "Village");
    // Nothing is reinitialised between the two halves, so a name built once and kept would still
    // say Cabin below. Codes 10005 and 10108 both name the bunk and must follow the word together.
    Data::Days.BunkWord = "Tent";
    Data::Days.UnitWord = "Camp";
    EXPECT_EQ(Data::GetRecordName(10005), "Tent");
    EXPECT_EQ(Data::GetRecordName(10108), "Tent");
    EXPECT_EQ(Data::GetRecordName(10019), "Tent Assignment to Event");
    EXPECT_EQ(Data::GetRecordName(10015), "Camp");
}

// A catalogue row added for a new record type has to agree with the column schema: a record table without
// schema columns can be neither created nor allocated, and a choice list whose first column is not the key
// reads every row's ID as 0.
TEST(RecordCatalogue, RecordTablesAndChoiceListsAgreeWithTheSchema) {
    BackupRestore::InitDBInfo();
    for (const RecordCode::Entry& e : RecordCode::Catalogue()) {
        SCOPED_TRACE(e.code);
        if (RecordCode::IsRecordTable(e.code)) {
            EXPECT_FALSE(BackupRestore::CreateTableStatements(e.code).isEmpty());
            // Goes from the catalogue's key name back to the schema column. The null check has to
            // be an ASSERT, because the next line reads through the pointer.
            const Data::FieldInfo* key = Data::FindSchemaColumn(e.code, Data::GetKeyFieldName(e.code));
            ASSERT_NE(key, nullptr);
            EXPECT_TRUE(key->IsKey);
            // Compared by address: the table name must lead back to this very entry. Two
            // record-table entries with the same table name could not both pass, which is why
            // 10005 and 10108, both on bunk, cannot both count as record tables.
            EXPECT_EQ(RecordCode::FindTable(Data::GetTableName(e.code)), &e);
        }
        if (e.listFields) {
            // Takes the text before the first comma and strips backquotes and spaces, so a list
            // starting "`DeptID`, `Name`" yields DeptID.
            EXPECT_EQ(QString::fromLatin1(e.listFields).section(',', 0, 0).remove('`').trimmed(),
                      Data::GetKeyFieldName(e.code));
            // A type that offers a choice list must also say how to sort it.
            EXPECT_NE(e.listOrder, nullptr);
        }
    }
}

// ---- Database fixtures ----

class Records : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        // Zero means nobody is logged in, and new rows are then stamped with UpdateBy 0. Tests
        // that check the stamp set their own user afterwards.
        Data::Session.CurUser = 0;
        Debug::Clear();
    }

    // Creates just the tables a test names. The local ScriptedUi is gone when the helper returns,
    // so boxes from table creation never mix with those the test counts. A failed ASSERT leaves
    // this helper but not the calling test.
    void CreateTables(std::initializer_list<qint64> codes) {
        ScriptedUi quiet;
        for (qint64 code : codes) BackupRestore::CreateTable(code, true);
        ASSERT_TRUE(quiet.Boxes().isEmpty()) << quiet.Messages().join("\n").toStdString();
    }

    // The parameter table has no code in kCatalogue, so it is created by hand. The 100 characters
    // of ParamValue are the limit that the failure test below exceeds by one.
    void CreateParamTable() {
        Exec(
            "CREATE TABLE `db` (`ID` int(10) unsigned NOT NULL auto_increment, `ParamName` varchar(50) NOT NULL, "
            "`ParamValue` varchar(100) NOT NULL, PRIMARY KEY (`ID`)) ENGINE=InnoDB DEFAULT CHARSET=latin1");
        // The index is deliberately not unique: two rows may carry the same name, and a test below
        // depends on inserting such a pair.
        Exec("ALTER TABLE db ADD INDEX ParamName(ParamName)");
    }

    // The row as another computer sees it.
    MySQL::RowSet Row(const QString& sql, const QVariantList& values = {}) {
        // A statement that fails yields an empty row set instead of a null dereference, so tests
        // assert on AtEnd before they trust the fields of a row.
        auto rs = Other()->Run(sql, values);
        return rs ? *rs : MySQL::RowSet();
    }

    // Returns the echoed statements in order, without the text in front of them: a line ending "
    // Sql: COMMIT" gives "COMMIT", the marker being six characters long. Lines without the marker
    // are dropped. The list covers what was echoed since the last Debug::Clear, and an empty list
    // proves something only while ShowDebugSQL is on.
    QStringList SqlLines() {
        QStringList out;
        for (const QString& l : Debug::Lines()) {
            const qsizetype at = l.indexOf(" Sql: ");
            if (at >= 0) out << l.mid(at + 6);
        }
        return out;
    }

    // Lists the schema columns in use for a code, in slot order. The schema row is the code less
    // 10000, so 10006 reads row 6 and 11045 reads row 1045. The pointers lead into Data::Fields
    // and own nothing. InsertSource relies on the key coming first.
    static QList<const Data::FieldInfo*> Columns(qint64 code) {
        QList<const Data::FieldInfo*> out;
        const Data::FieldTable& fields = Data::Fields;
        for (qint64 slot = 1; slot <= 54; ++slot)
            if (fields(code - 10000, slot).InUse) out << &fields(code - 10000, slot);
        return out;
    }
};

// ---- Database parameters ----

TEST_F(Records, ParameterReadGivesStoredValueDefaultOrErrorText) {
    CreateParamTable();
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('STktFlaggedWord', 'Flagged'), ('CampName', '')");
    ScriptedUi ui;
    // A missing name falls back to the caller's default, but an empty default counts as none
    // given, so the next call gets the error text as its value. Neither case shows a box.
    EXPECT_EQ(Data::GetDatabaseParam("dbColor", "&cffffff"), "&cffffff");
    EXPECT_EQ(Data::GetDatabaseParam("MaxWeek", ""), "ERROR: Database parameter 'MaxWeek' not found");
    // Names compare as the table does, without regard to case.
    EXPECT_EQ(Data::GetDatabaseParam("StktFlaggedWord", ""), "Flagged");
    EXPECT_EQ(Data::GetDatabaseParam("stktflaggedword", "x"), "Flagged");
    // A stored empty value is a value: the default does not replace it.
    EXPECT_EQ(Data::GetDatabaseParam("CampName", "Camp"), "");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, ParameterSetCreatesOnceThenUpdatesTheSameRow) {
    CreateParamTable();
    ScriptedUi ui;
    EXPECT_TRUE(Data::SetDatabaseParam("CampName", "Camp Lake"));
    const qint64 id = Count("SELECT ID FROM db WHERE ParamName='CampName'");
    // Mixes single quotes, double quotes and backslashes, one of them right before a quote, so
    // that escaping too little or too often changes the value read back.
    const QString tricky = "O'Brien's \\ \"trip\" \\'";
    // The different spelling must find the existing row and update it. The checks below confirm
    // one row, the same ID, and the name still spelled as it was first stored.
    EXPECT_TRUE(Data::SetDatabaseParam("campname", tricky));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db"), 1);
    EXPECT_EQ(Count("SELECT ID FROM db WHERE ParamName='CampName'"), id);
    EXPECT_EQ(Data::GetDatabaseParam("CampName", ""), tricky);
    EXPECT_EQ(Row("SELECT ParamName FROM db").StringValue("ParamName"), "CampName");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, ParameterWithDuplicateRowsUsesTheOldestRowOnly) {
    CreateParamTable();
    // Row 7 is inserted before row 3, so "oldest" here means the lowest ID and not the first one
    // inserted. Read and write must agree on that row: otherwise the 5 stored below would land in
    // one row and be read from the other.
    Exec("INSERT INTO db (ID, ParamName, ParamValue) VALUES (7, 'MaxWeek', '8'), (3, 'MaxWeek', '4')");
    ScriptedUi ui;
    EXPECT_EQ(Data::GetDatabaseParam("MaxWeek", ""), "4");
    EXPECT_TRUE(Data::SetDatabaseParam("MaxWeek", "5"));
    EXPECT_EQ(Data::GetDatabaseParam("MaxWeek", ""), "5");
    EXPECT_EQ(Row("SELECT ParamValue FROM db WHERE ID=7").StringValue("ParamValue"), "8");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db"), 2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, ParameterFailuresAreToldAndHideTheSlackToken) {
    CreateParamTable();
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('SlackAuthToken', 'old')");
    // One character more than ParamValue holds, so the server refuses the value.
    const QString tooLong(101, QLatin1Char('x'));
    ScriptedUi ui;
    // A new name fails at the insert, an existing one at the write-back; both end in the caution box.
    ui.ExpectBox(1, "Database error ");
    ui.ExpectBox(1, "Unable to set Database Parameter LoginBanner = " + tooLong);
    EXPECT_FALSE(Data::SetDatabaseParam("LoginBanner", tooLong));
    ui.ExpectBox(1, "Unable to save record");
    ui.ExpectBox(1, "Unable to set Database Parameter ");
    EXPECT_FALSE(Data::SetDatabaseParam("SlackAuthToken", tooLong));
    ASSERT_EQ(ui.Boxes().size(), 4);
    EXPECT_EQ(ui.Boxes()[1].icon, 1);
    // Compared in full, where the announcement above gives only the start of the message. For
    // LoginBanner the text goes on with "= " and the value; for the token it must end after the
    // name, so the secret is not shown on screen.
    EXPECT_EQ(ui.Boxes()[3].message, "Unable to set Database Parameter SlackAuthToken");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM db WHERE ParamName='LoginBanner'"), 0);
    EXPECT_EQ(Data::GetDatabaseParam("SlackAuthToken", ""), "old");
}

TEST_F(Records, ParameterWithoutTableReadsEmptyAndWritesNothing) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error ");
    // The query itself failed, so the caller's default is not used: the answer is empty, not
    // "Camp".
    EXPECT_EQ(Data::GetDatabaseParam("CampName", "Camp"), "");
    ui.ExpectBox(1, "Database error ");
    // One box per call here: the write stops at the first error and adds no "Unable to set" box of
    // its own, unlike the refused values in the test above.
    EXPECT_FALSE(Data::SetDatabaseParam("CampName", "Camp"));
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// ---- Allocation ----

TEST_F(Records, AllocatingAnAreaSendsTheDefaultsRowAndReturnsItsKey) {
    CreateTables({10014});
    ScriptedUi ui;
    // A fixed clock makes the UpdateDate in the expected statement predictable.
    Clock::SetSource([] { return QDateTime(QDate(2026, 6, 20), QTime(14, 5, 9)); });
    Data::Session.CurUser = 3;
    // Switched on after CreateTables, so the statements that made the table stay out of the list
    // compared below. That list is compared whole: one extra statement or a changed order fails
    // the test.
    Data::Session.ShowDebugSQL = true;
    const qint64 first = Data::AllocItem(10014);
    // A unit of its own: the row and the key read back together.
    EXPECT_EQ(SqlLines(), QStringList({"SET autocommit=0",
                                       "INSERT INTO `area` (Name,UpdateBy,UpdateDate,Seq) VALUE "
                                       "('[New]',3,'2026-06-20 14:05:09',0)",
                                       "SELECT LAST_INSERT_ID() AS ID;", "COMMIT"}));
    ASSERT_GT(first, 0);
    const qint64 second = Data::AllocItem(10014);
    EXPECT_EQ(second, first + 1);
    MySQL::RowSet rs = Row("SELECT * FROM area WHERE AreaID=?", {first});
    ASSERT_FALSE(rs.AtEnd());
    EXPECT_EQ(rs.StringValue("Name"), "[New]");
    EXPECT_EQ(rs.IntegerValue("UpdateBy"), 3);
    // Allocation stamps the time of day as well as the date, whereas CopyItem, tested further
    // down, stamps midnight.
    EXPECT_EQ(rs.DateTimeValue("UpdateDate"), QDateTime(QDate(2026, 6, 20), QTime(14, 5, 9)));
    EXPECT_EQ(rs.IntegerValue("Seq"), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, AllocationTakesOnlyASchemaColumnFromTheCaller) {
    CreateTables({11045});
    ScriptedUi ui;
    struct Case {
        const char* column;
        qint64 value;
        qint64 eTypeID;  // what the new row holds
    };
    // Column names match without regard to case. A name that matches no column is dropped and the
    // row is still created, with ETypeID left at 0. "ETypeID=1,ActLocID" would set two columns if
    // it were pasted into the statement; taken as one name it matches nothing, so both columns
    // stay 0.
    const Case cases[] = {
        {"ETypeID", 7, 7},       {"etypeid", 8, 8}, {"", 9, 0}, {"NoSuchColumn", 7, 0}, {"ETypeID=1,ActLocID", 7, 0},
        {"ETypeSetID", 5000, 0},  // the key is never written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const qint64 id = Data::AllocItem(11045, c.column, c.value);
        ASSERT_GT(id, 0);
        // Had the caller's 5000 been written to the key, the new ID would not be below it.
        EXPECT_LT(id, 5000);
        MySQL::RowSet rs = Row("SELECT * FROM etypeset WHERE ETypeSetID=?", {id});
        ASSERT_FALSE(rs.AtEnd());
        EXPECT_EQ(rs.IntegerValue("ETypeID"), c.eTypeID);
        EXPECT_EQ(rs.IntegerValue("ActLocID"), 0);
        EXPECT_EQ(rs.IntegerValue("UpdateBy"), 0);  // nobody is logged in
    }
    // Six cases, six rows: an ignored column does not prevent the allocation.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset"), 6);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, AllocationWritesEveryDefaultKindThatTheServerReadsBack) {
    CreateTables({10002, 10006});
    ScriptedUi ui;
    const qint64 person = Data::AllocItem(10002);
    MySQL::RowSet rs = Row("SELECT * FROM staff WHERE StaffID=?", {person});
    ASSERT_FALSE(rs.AtEnd());
    // Checked by reading back, because the default is sent as text and the server turns it into a
    // date.
    EXPECT_EQ(rs.DateTimeValue("StartDate"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));  // "2000-1-1" as text
    EXPECT_EQ(rs.IntegerValue("Active"), 1);
    EXPECT_EQ(rs.StringValue("Firstname"), "[First]");
    EXPECT_EQ(rs.StringValue("Notes"), "");
    // The caller's value takes the place of the default for PeriodID, while the other columns keep
    // theirs.
    const qint64 event = Data::AllocItem(10006, "PeriodID", 4);
    rs = Row("SELECT * FROM event WHERE EventID=?", {event});
    ASSERT_FALSE(rs.AtEnd());
    EXPECT_EQ(rs.IntegerValue("DayOfCamp"), -1);
    EXPECT_EQ(rs.IntegerValue("PeriodID"), 4);
    EXPECT_EQ(rs.DoubleValue("Cost"), 0.0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, EveryAllocatableTableGetsARow) {
    // These are the codes of kCatalogue without the three tables keyed by EventID (10050 to 10052)
    // and the lookup codes 10107, 10108, 10109 and 10111. A new allocatable record type has to be
    // added here by hand.
    const qint64 codes[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10011, 10012, 10014, 10015, 10017,
                            10018, 10019, 10020, 10022, 10025, 10026, 10028, 10037, 10039, 10040, 10041, 10042,
                            10043, 10044, 10046, 10047, 10048, 10049, 10053, 10054, 10055, 11045};
    ScriptedUi ui;
    for (qint64 code : codes) {
        SCOPED_TRACE(code);
        BackupRestore::CreateTable(code, true);
        // The table is new, so its first key is 1. A key left over from the table allocated just
        // before would also be 1, hence the row count that follows.
        EXPECT_EQ(Data::AllocItem(code), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM `" + Data::GetTableName(code) + "`"), 1);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join("\n").toStdString();
}

// A job's update of many rows: as many rows to a statement as its bound values and bytes allow, every row changed.
TEST_F(Records, AnUpdateOfManyRowsTakesThemInAFewStatementsByTheirValuesAndBytes) {
    CreateTables({RecordCode::Skill, RecordCode::Event});
    ScriptedUi ui;
    Data::Session.CurUser = 3;
    // Runs one mass update in a unit and returns how many UPDATE statements it took. Clearing the
    // lines first and echoing only during the run keeps the inserts that prepare the rows out of
    // the count.
    const auto update = [&](qint64 code, const QStringList& columns, const QList<QVariantList>& rows) {
        Debug::Clear();
        Data::Session.ShowDebugSQL = true;
        EXPECT_TRUE(Data::RunUnit("The rows", [&] { return Data::UpdateRows(code, columns, rows); }));
        Data::Session.ShowDebugSQL = false;
        return SqlLines().filter(QRegularExpression("^UPDATE ")).size();
    };
    // 7,000 skill rows bind three values each: two statements.
    QList<QVariantList> rows;
    // The new table numbers these rows from 1, and the update below relies on it by addressing
    // keys 1 to 7000.
    for (int i = 0; i < 7000; ++i) rows << QVariantList{i};
    ASSERT_TRUE(Data::RunUnit("The rows",
                              [&] { return Data::InsertRows(RecordCode::Skill, {QStringLiteral("StaffID")}, rows); }));
    rows.clear();
    // A row for UpdateRows starts with its key, followed by the values in the order of the column
    // names. Level depends on the key, so a value written to the wrong row shows: key 7 gets 1,
    // key 8 gets 2.
    for (int k = 1; k <= 7000; ++k) rows << QVariantList{k, k % 7 + 1, -1};
    EXPECT_EQ(update(RecordCode::Skill, {QStringLiteral("Level"), QStringLiteral("Interest")}, rows), 2);
    // Repeats the Level formula in SQL. Seq=1 also shows that no row was updated twice when the
    // work was split over two statements.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE Level=SkillID MOD 7 + 1 AND Interest=-1 AND Seq=1 AND "
                    "UpdateBy=3"),
              7000);
    // 600 event notes of 2,000 characters: the bytes end the first statement.
    rows.clear();
    for (int i = 0; i < 600; ++i) rows << QVariantList{QString()};
    ASSERT_TRUE(Data::RunUnit("The rows",
                              [&] { return Data::InsertRows(RecordCode::Event, {QStringLiteral("Notes")}, rows); }));
    rows.clear();
    // These rows bind two values each, 1,200 in all, far fewer than the 21,000 above, but carry
    // 1,200,000 bytes of text. The split therefore comes from size and not from the number of
    // values. Key 1 is filled with 'b' and key 26 with 'a', matching the CHAR(97 + ...) in the
    // check.
    for (int k = 1; k <= 600; ++k) rows << QVariantList{k, QString(2000, QLatin1Char('a' + k % 26))};
    EXPECT_EQ(update(RecordCode::Event, {QStringLiteral("Notes")}, rows), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE LENGTH(Notes)=2000 AND LEFT(Notes,1)=CHAR(97 + EventID MOD 26)"),
              600);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join("\n").toStdString();
}

TEST_F(Records, AllocationRefusesEventKeyedTablesAndLookupCodesWithoutAStatement) {
    CreateTables({10050, 10051, 10052, 10005});
    ScriptedUi ui;
    Data::Session.ShowDebugSQL = true;
    for (qint64 code : {10050, 10051, 10052, 10108, 10109}) {
        SCOPED_TRACE(code);
        // Refused even though the caller supplies EventID, the key of the first three tables.
        // Answer 0 is the only sign, as no box is shown.
        EXPECT_EQ(Data::AllocItem(code, "EventID", 12), 0);
    }
    EXPECT_TRUE(SqlLines().isEmpty());
    // Adds up four tables, so a single zero shows that none of them gained a row; bunk is included
    // because code 10108 looks up its name.
    EXPECT_EQ(Count("SELECT (SELECT COUNT(*) FROM livecheck) + (SELECT COUNT(*) FROM medprep) + "
                    "(SELECT COUNT(*) FROM mealprep) + (SELECT COUNT(*) FROM bunk)"),
              0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Records, AllocatingAnUnknownCodeFailsAtTheDoor) {
    ScriptedUi ui;
    for (qint64 code : {qint64(10013), qint64(5), qint64(-1), qint64(99999)}) {
        SCOPED_TRACE(code);
        // Unlike the codes refused above, these do reach the server, which rejects the statement.
        // Each call needs its own announcement because each raises a box.
        ui.ExpectBox(1, "Database error ");
        EXPECT_EQ(Data::AllocItem(code, "Name", 1), 0);
    }
    EXPECT_EQ(ui.Boxes().size(), 4);
}

// ---- Copying ----

// A source row with a distinct, awkward value in every schema column.
QVariantList SourceValues(const QList<const Data::FieldInfo*>& columns) {
    // Returns one value per column, in the order of the list. The slot counts positions in that
    // list from 1, so unused schema slots leave no gaps.
    QVariantList values;
    for (const Data::FieldInfo* f : columns) {
        const qint64 slot = values.size() + 1;
        switch (f->FieldType) {
            case 0:
                // Cut to the column's size so that the source insert is accepted: a size of 10
                // leaves "O'Brien's " and loses the number. Short text columns can therefore hold
                // equal values.
                values << QString("O'Brien's \\ trip %1").arg(slot).left(int(f->FieldSize));
                break;
            case 1:
                values << QDateTime(QDate(2025, 7, 2).addDays(slot), QTime(10, 11, 12));
                break;
            case 2:
                // A quarter is exact in binary, so the copy can be compared for equality without a
                // tolerance.
                values << slot + 0.25;
                break;
            case 3:
                values << -slot;
                break;
            case 8:
                values << 1;
                break;
            default:
                // Slot 1 gives 111 and slot 2 gives 122, so a value copied into the neighbouring
                // column is noticed.
                values << slot * 11 + 100;
                break;
        }
    }
    return values;
}

class Copies : public Records {
protected:
    // Inserts the source row; returns its key.
    qint64 InsertSource(qint64 code, const QVariantList& overrides = {}) {
        const auto columns = Columns(code);
        QVariantList values = SourceValues(columns);
        // The overrides are a flat list of name, value, name, value. A last name without a value
        // is skipped, and a name that matches no column exactly, case included, is ignored without
        // a word.
        for (int i = 0; i + 1 < overrides.size(); i += 2) {
            for (int c = 0; c < columns.size(); ++c)
                if (columns[c]->FieldName == overrides[i].toString()) values[c] = overrides[i + 1];
        }
        QStringList names;
        QStringList marks;
        for (const auto* f : columns) {
            names << "`" + f->FieldName + "`";
            marks << "?";
        }
        // Set after the overrides, so they cannot change the key. As the key is fixed, a second
        // source in the same table would be refused as a duplicate.
        values[0] = 77;  // the key
        // The user, date and Seq differ from what the tests expect on a copy, so stamps carried
        // over from the source are noticed.
        Exec(QString("INSERT INTO `%1` (%2,UpdateBy,UpdateDate,Seq) VALUES (%3,9,'2024-01-01 01:02:03',5)")
                 .arg(Data::GetTableName(code), names.join(","), marks.join(",")),
             values);
        return 77;
    }

    // Every schema column of the copy but the key equals the source's.
    void ExpectSameColumns(qint64 code, qint64 source, qint64 copy, const QStringList& except = {}) {
        const QString table = Data::GetTableName(code);
        const QString key = Data::GetKeyFieldName(code);
        MySQL::RowSet a = Row(QString("SELECT * FROM `%1` WHERE `%2`=?").arg(table, key), {source});
        MySQL::RowSet b = Row(QString("SELECT * FROM `%1` WHERE `%2`=?").arg(table, key), {copy});
        ASSERT_FALSE(a.AtEnd());
        ASSERT_FALSE(b.AtEnd());
        EXPECT_EQ(b.IntegerValue(key), copy);
        for (const auto* f : Columns(code)) {
            // The key must differ, and the caller names the columns it reassigned. UpdateBy,
            // UpdateDate and Seq are not schema columns, so this loop does not compare them.
            if (f->IsKey || except.contains(f->FieldName)) continue;
            SCOPED_TRACE(f->FieldName.toStdString());
            EXPECT_EQ(b.Value(f->FieldName), a.Value(f->FieldName));
        }
    }

    qint64 Rows(qint64 code) { return Count("SELECT COUNT(*) FROM `" + Data::GetTableName(code) + "`"); }
};

TEST_F(Copies, CopyHoldsEverySchemaValueWithNewStamps) {
    CreateTables({10006, 10002});
    ScriptedUi ui;
    Clock::SetSource([] { return QDateTime(QDate(2026, 7, 3), QTime(16, 40, 0)); });
    Data::Session.CurUser = 4;
    for (qint64 code : {10006, 10002}) {
        SCOPED_TRACE(code);
        const qint64 source = InsertSource(code);
        const qint64 copy = Data::CopyItem(code, source);
        ASSERT_GT(copy, 0);
        EXPECT_NE(copy, source);
        ExpectSameColumns(code, source, copy);
        MySQL::RowSet rs = Row(QString("SELECT UpdateBy, UpdateDate, Seq FROM `%1` WHERE `%2`=?")
                                   .arg(Data::GetTableName(code), Data::GetKeyFieldName(code)),
                               {copy});
        EXPECT_EQ(rs.IntegerValue("UpdateBy"), 4);
        // The clock stands at 16:40, yet the copy is stamped with the day alone.
        EXPECT_EQ(rs.DateTimeValue("UpdateDate"), QDateTime(QDate(2026, 7, 3), QTime(0, 0)));
        EXPECT_EQ(rs.IntegerValue("Seq"), 0);
    }
    // The source is row 77, so the condition picks the copy. The expected text shows that quote
    // and backslash came through unchanged and were not escaped twice.
    EXPECT_EQ(Row("SELECT Notes FROM event WHERE EventID<>77").StringValue("Notes"), "O'Brien's \\ trip 36");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Copies, AssignmentsRepointTheCopy) {
    CreateTables({10028});
    ScriptedUi ui;
    const qint64 source = InsertSource(10028);
    const qint64 copy = Data::CopyItem(10028, source, "EventID=31");
    ASSERT_GT(copy, 0);
    ExpectSameColumns(10028, source, copy, {"EventID"});
    EXPECT_EQ(Count("SELECT EventID FROM ctkt WHERE CtktID=?", {copy}), 31);

    // Spaces around names and values, lower-case names and several assignments in one list are all
    // accepted.
    const qint64 second = Data::CopyItem(10028, source, " eventid = 32 , Choice=3");
    ASSERT_GT(second, 0);
    ExpectSameColumns(10028, source, second, {"EventID", "Choice"});
    MySQL::RowSet rs = Row("SELECT EventID, Choice FROM ctkt WHERE CtktID=?", {second});
    EXPECT_EQ(rs.IntegerValue("EventID"), 32);
    EXPECT_EQ(rs.IntegerValue("Choice"), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Copies, AssignmentsOutsideTheSchemaAreRefusedBeforeAnythingIsWritten) {
    CreateTables({10028});
    const qint64 source = InsertSource(10028);
    ScriptedUi ui;
    Data::Session.ShowDebugSQL = true;
    // One bad item refuses the whole list, as in "EventID=1,", where the first assignment alone
    // would be valid. Quoted values, subqueries, backquoted names and the key column are refused
    // like an unknown column.
    for (const char* list : {"NoSuch=1", "EventID=1; DROP TABLE ctkt", "EventID='1'", "EventID", "CtktID=500",
                             "EventID=1,", "EventID=(SELECT 1)", "`EventID`=1"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(Data::CopyItem(10028, source, list), 0);
    }
    // With the echo on, an empty list shows that the check comes before any statement, even before
    // the source is read.
    EXPECT_TRUE(SqlLines().isEmpty());
    EXPECT_EQ(Rows(10028), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Copies, FailedCopyRemovesTheRowItMade) {
    CreateTables({10028});
    const qint64 source = InsertSource(10028, {"CamperStaffID", 4242});
    // The server refuses the copy's values for one camper, and any ticket moved to event 999.
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON ctkt FOR EACH ROW "
        "IF NEW.CamperStaffID = 4242 OR NEW.EventID = 999 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error refused");
    // The trigger fires on UPDATE and not on INSERT. The copy's new row is thus already in the
    // table when its values are refused, and the count below shows that it was taken out again.
    EXPECT_EQ(Data::CopyItem(10028, source), 0);
    EXPECT_EQ(Rows(10028), 1);

    // Takes the source off the refused camper, so that the next copy can fail only because of the
    // event it is moved to.
    Exec("UPDATE ctkt SET CamperStaffID=5 WHERE CtktID=?", {source});
    ui.ExpectBox(1, "Database error refused");
    EXPECT_EQ(Data::CopyItem(10028, source, "EventID=999"), 0);
    EXPECT_EQ(Rows(10028), 1);
    EXPECT_EQ(Count("SELECT EventID FROM ctkt"), Count("SELECT EventID FROM ctkt WHERE CtktID=?", {source}));
}

TEST_F(Copies, MissingSourceOrUnknownCodeGivesNoCopy) {
    CreateTables({10028});
    ScriptedUi ui;
    // The table exists but holds no such row: the answer is 0, without a box and without an empty
    // row left behind.
    EXPECT_EQ(Data::CopyItem(10028, 12345), 0);
    EXPECT_EQ(Rows(10028), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // Neither table was created, so a statement sent for these codes would have raised a box.
    for (qint64 code : {10050, 10108}) EXPECT_EQ(Data::CopyItem(code, 1), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(1, "Database error ");
    EXPECT_EQ(Data::CopyItem(10013, 1), 0);
}

// ---- Event-type set members ----

class ETypeSets : public Records {
protected:
    void SetUp() override {
        Records::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(prefs.isValid());
        // Has to come before OpenLog, so that the log files land in the temporary directory where
        // DayFile looks for them.
        qputenv("XDG_CONFIG_HOME", prefs.path().toUtf8());
        // Fixes the day in the log file names that DayFile builds, and the time in the logged
        // line.
        Clock::SetSource([] { return QDateTime(QDate(2026, 6, 21), QTime(10, 0, 0)); });
        CreateTables({10003, 10007, 10011, 11045});
        ScriptedUi quiet;
        ASSERT_TRUE(Log::OpenLog());
        Data::DBID = "db1";
        // Swim Lesson holds the Waterfront of Swimming.
        const qint64 act = Data::AllocItem(10003);
        Exec("UPDATE act SET Name='Swimming' WHERE ActID=?", {act});
        const qint64 actLoc = Data::AllocItem(10011, "ActID", act);
        Exec("UPDATE actloc SET Name='Waterfront' WHERE ActLocID=?", {actLoc});
        const qint64 eType = Data::AllocItem(10007);
        Exec("UPDATE etype SET Name='Swim Lesson' WHERE ETypeID=?", {eType});
        // Both members belong to the same event type, but only this one gets an activity location.
        // A removal that went by event type instead of by its own key would take the other one
        // too.
        member = Data::AllocItem(11045, "ETypeID", eType);
        Exec("UPDATE etypeset SET ActLocID=? WHERE ETypeSetID=?", {actLoc, member});
        other = Data::AllocItem(11045, "ETypeID", eType);
        ASSERT_TRUE(quiet.Boxes().isEmpty());
    }
    void TearDown() override {
        // Closed before the base class tears down and before prefs deletes the directory. The
        // tests close the log themselves in order to read it, so this is often a second call.
        Log::CloseLog();
        Records::TearDown();
    }
    // Returns the content of the day's log file with this extension. A missing file and an empty
    // one both give an empty result, so the tests for "nothing logged" accept either.
    QByteArray DayFile(const char* extension) {
        QFile f(prefs.path() + "/Vellinor/20260621" + extension);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir prefs;
    qint64 member = 0;
    qint64 other = 0;
};

TEST_F(ETypeSets, RemovalLogsTheMemberWhileItExistsThenDeletesIt) {
    ScriptedUi ui;
    EXPECT_TRUE(Events::DeleteETypeSet(member));
    Log::CloseLog();
    // The names come from three other tables: Swim Lesson through the member's ETypeID, Waterfront
    // through its ActLocID, and Swimming through that location's ActID. They can be looked up only
    // from a member that is still known, hence logging before deleting.
    EXPECT_EQ(QString::fromUtf8(DayFile(".log")),
              "db1|2026-06-21 10:00:00|1|D|11045|0|0|Event Type Set|Swim Lesson Deleted Swimming Waterfront from "
              "Event Set\n");
    // The before image could only be taken while the row was there.
    EXPECT_FALSE(DayFile(".bij").isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeSetID=?", {member}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeSetID=?", {other}), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ETypeSets, MemberAlreadyGoneLogsAndRemovesNothing) {
    Exec("DELETE FROM etypeset WHERE ETypeSetID=?", {member});
    ScriptedUi ui;
    // Removing what is already gone counts as success, and so does key 0; the empty log files show
    // that no deletion is recorded for either.
    EXPECT_TRUE(Events::DeleteETypeSet(member));
    EXPECT_TRUE(Events::DeleteETypeSet(0));
    Log::CloseLog();
    EXPECT_TRUE(DayFile(".log").isEmpty());
    EXPECT_TRUE(DayFile(".bij").isEmpty());
    // The row left is the other member, which neither call may touch.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset"), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
