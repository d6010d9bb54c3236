/*
 * Checks how BackupRestore turns the schema in Data::Fields into MySQL statements, first as text
 * and then on a real server. CreateTable builds a DROP and a CREATE for one record code and sends
 * them only when its second argument is true; CreateTableStatements gives the same SQL as a list,
 * empty for a code without columns. The text tests also file odd entries by hand, and the server
 * tests read information_schema back and compare it with the schema. Both fixtures rebuild the
 * shared column table before and after each test.
 */
#include "app/App.h"
#include "data/Data_Schema.h"
#include "data/Data_Records.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Every record type of the schema.
const qint64 kRecordTypes[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10011, 10012, 10014,
                               10015, 10017, 10018, 10019, 10020, 10022, 10025, 10026, 10028, 10037,
                               10039, 10040, 10041, 10042, 10043, 10044, 10046, 10047, 10048, 10049,
                               10050, 10051, 10052, 10053, 10054, 10055, 11045};

// Compared character for character. Index lines follow directly after their column, and UpdateBy,
// UpdateDate and Seq close the table without being slots of the schema.
const char* const kAreaText =
    "DROP TABLE IF EXISTS `area`;\n"
    "CREATE TABLE `area` (\n"
    "`AreaID` int(10) unsigned NOT NULL auto_increment,\n"
    "PRIMARY KEY (`AreaID`),\n"
    "`Name` varchar(45) NOT NULL,\n"
    "KEY `Name` (`Name`),\n"
    "`UpdateBy` int(10) unsigned NOT NULL,\n"
    "`UpdateDate` datetime NOT NULL,\n"
    "`Seq` int(10) unsigned NOT NULL\n"
    ") ENGINE=InnoDB DEFAULT CHARSET=latin1;";

class CreateTableText : public ::testing::Test {
protected:
    void SetUp() override { BackupRestore::InitDBInfo(); }
    void TearDown() override {
        Data::Fields(14, 2).ForeignKeyTable.clear();
        BackupRestore::InitDBInfo();
    }
};

TEST_F(CreateTableText, AreaGivesTheExactTextAndRunsAsDropThenCreate) {
    EXPECT_EQ(BackupRestore::CreateTable(10014, false), kAreaText);
    const QStringList statements = BackupRestore::CreateTableStatements(10014);
    // Each statement keeps its semicolon, so joining them with a line break gives back the very
    // text of CreateTable.
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0], "DROP TABLE IF EXISTS `area`;");
    EXPECT_EQ(statements.join('\n'), kAreaText);
}

TEST_F(CreateTableText, EventKeyedTablesHaveAPlainUnsignedKey) {
    for (const qint64 code : {10050, 10051, 10052}) {
        const QString text = BackupRestore::CreateTable(code, false);
        // Type 32 with the key flag gives a key without auto_increment, since the number is the
        // event's own.
        EXPECT_TRUE(text.contains("\n`EventID` int(10) unsigned NOT NULL,\nPRIMARY KEY (`EventID`),\n")) << code;
        EXPECT_FALSE(text.contains("auto_increment")) << code;
    }
    // Every other table numbers its own rows.
    EXPECT_TRUE(
        BackupRestore::CreateTable(10006, false).contains("`EventID` int(10) unsigned NOT NULL auto_increment,"));
}

TEST_F(CreateTableText, ColumnLinesFollowTheSchema) {
    const QString act = BackupRestore::CreateTable(10003, false);
    // 54 schema columns plus the three closing ones, each with one NOT NULL; index lines carry
    // none.
    EXPECT_EQ(act.count(" NOT NULL"), 54 + 3);
    EXPECT_TRUE(act.contains("\n`SignupDescription` varchar(2048) NOT NULL,\n"));
    EXPECT_TRUE(act.contains("\n`Cost` float NOT NULL,\n"));
    EXPECT_TRUE(act.contains("\n`MinGenderMixedCampers` int(10) unsigned NOT NULL,\n`UpdateBy`"));
    EXPECT_TRUE(BackupRestore::CreateTable(10006, false)
                    .contains("\n`DayOfCamp` int(11) NOT NULL,\nKEY `DayOfCamp` (`DayOfCamp`),\n"));
    EXPECT_TRUE(BackupRestore::CreateTable(10002, false)
                    .contains("\n`Active` tinyint(3) unsigned NOT NULL,\nKEY `Active` (`Active`),\n"));
    EXPECT_TRUE(BackupRestore::CreateTable(10002, false).contains("\n`BirthDate` datetime NOT NULL,\n`UpdateIn`"));
}

TEST_F(CreateTableText, HandFiledEntriesShapeTheText) {
    // A slot out of use leaves no trace, a key can carry an index too, and a foreign-key table adds a constraint.
    Data::Fields(14, 2).InUse = false;
    // Slot 3 stays unused in between, so gaps must be skipped too. Both flags are 1, which yields
    // a PRIMARY KEY line and a KEY line for LocID; the text is only compared, since a server takes
    // one primary key per table.
    BackupRestore::InitDBInfoItem(10014, 4, "LocID", 32, 0, 1, 1, "0");
    Data::Fields(14, 4).ForeignKeyTable = "loc";
    EXPECT_EQ(
        BackupRestore::CreateTable(10014, false),
        "DROP TABLE IF EXISTS `area`;\n"
        "CREATE TABLE `area` (\n"
        "`AreaID` int(10) unsigned NOT NULL auto_increment,\n"
        "PRIMARY KEY (`AreaID`),\n"
        "`LocID` int(10) unsigned NOT NULL,\n"
        "PRIMARY KEY (`LocID`),\n"
        "KEY `LocID` (`LocID`),\n"
        "CONSTRAINT `LocID` FOREIGN KEY (`LocID`) REFERENCES `loc` (`LocID`) ON DELETE CASCADE ON UPDATE CASCADE,\n"
        "`UpdateBy` int(10) unsigned NOT NULL,\n"
        "`UpdateDate` datetime NOT NULL,\n"
        "`Seq` int(10) unsigned NOT NULL\n"
        ") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
    // Slot 4 is not one of area's own and TearDown clears only slot 2, so the foreign key is
    // removed here.
    Data::Fields(14, 4).ForeignKeyTable.clear();
}

TEST_F(CreateTableText, UnknownColumnTypeReplacesTheTextBuiltSoFar) {
    BackupRestore::InitDBInfoItem(10014, 2, "Name", 5, 45, 0, 1, "[New]");
    // The marker takes the place of everything before it, the DROP included, and the lines after
    // it are still appended. What remains is one unusable statement, so running it can't drop the
    // table first.
    const QString expected =
        "<<Can't handle data type 5>> \n"
        "KEY `Name` (`Name`),\n"
        "`UpdateBy` int(10) unsigned NOT NULL,\n"
        "`UpdateDate` datetime NOT NULL,\n"
        "`Seq` int(10) unsigned NOT NULL\n"
        ") ENGINE=InnoDB DEFAULT CHARSET=latin1;";
    EXPECT_EQ(BackupRestore::CreateTable(10014, false), expected);
    EXPECT_EQ(BackupRestore::CreateTableStatements(10014), QStringList{expected});
}

TEST_F(CreateTableText, CodesWithoutATableGiveMarkersAndNoStatements) {
    // Codes inside the table without columns, codes far outside it, and the nearest ones on either
    // side. None may throw, and the name in the text is whatever GetTableName returns, even if
    // that is a marker.
    for (const qint64 code : {10013, 10109, 10008, 5, 9999, 20056, 30000}) {
        QString text;
        EXPECT_NO_THROW(text = BackupRestore::CreateTable(code, false)) << code;
        EXPECT_TRUE(text.startsWith("DROP TABLE IF EXISTS `" + Data::GetTableName(code) + "`;\n")) << code;
        EXPECT_TRUE(text.endsWith("CREATE TABLE `" + Data::GetTableName(code) +
                                  "` (\n`UpdateBy` int(10) unsigned NOT NULL,\n`UpdateDate` datetime NOT NULL,\n"
                                  "`Seq` int(10) unsigned NOT NULL\n) ENGINE=InnoDB DEFAULT CHARSET=latin1;"))
            << code;
        // No columns means nothing to run, although the text above still holds a DROP.
        EXPECT_TRUE(BackupRestore::CreateTableStatements(code).isEmpty()) << code;
    }
    EXPECT_TRUE(BackupRestore::CreateTable(10013, false).contains("`<<GetTableName: Unknown ItemType 10013>>`"));
}

class CreateTableRun : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        BackupRestore::InitDBInfo();
    }
    void TearDown() override {
        BackupRestore::InitDBInfo();
        DbTest::TearDown();
    }
    QStringList Tables() {
        QStringList names;
        // Reads the server's own catalogue, sorted by name; a null result set gives an empty list.
        auto rs =
            Other()->Run("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=? ORDER BY 1", {dbName});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) names << rs->StringValue(0);
        return names;
    }
};

QString ExpectedColumnType(const Data::FieldInfo& e) {
    switch (e.FieldType) {
        case 0:
            return QStringLiteral("varchar(%1)").arg(e.FieldSize);
        case 1:
            return "datetime";
        case 2:
            return "float";
        case 3:
            return "int(11)";
        case 8:
            return "tinyint(3) unsigned";
        // 32 and 33 share this column type; the self-numbering of 33 shows up under EXTRA instead.
        default:
            return "int(10) unsigned";
    }
}

TEST_F(CreateTableRun, EveryRecordTableIsCreatedAsTheSchemaDescribesIt) {
    ScriptedUi ui;
    for (const qint64 code : kRecordTypes) BackupRestore::CreateTable(code, true);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // Each CREATE is preceded by a DROP of the same name, so two codes sharing a table name would
    // leave fewer tables than codes.
    ASSERT_EQ(Tables().size(), std::size(kRecordTypes));

    auto other = Other();
    auto tables = other->Run(
        "SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
        "WHERE TABLE_SCHEMA=?",
        {dbName});
    for (; !tables->AtEnd(); tables->MoveNext()) {
        EXPECT_EQ(tables->StringValue("ENGINE"), "InnoDB") << tables->StringValue(0).toStdString();
        EXPECT_EQ(tables->StringValue("TABLE_COLLATION"), "latin1_swedish_ci");
    }

    const Data::FieldTable& fields = Data::Fields;
    for (const qint64 code : kRecordTypes) {
        const QString table = Data::GetTableName(code);
        SCOPED_TRACE(table.toStdString());
        QStringList expected;
        QStringList expectedIndexes;
        for (qint64 slot = 1; slot <= 54; ++slot) {
            const auto& e = fields(code - 10000, slot);
            if (!e.InUse) continue;
            // Written as the server reports it; the key of area becomes "AreaID int(10) unsigned
            // PRI auto_increment".
            expected << e.FieldName + " " + ExpectedColumnType(e) + (e.IsKey ? " PRI" : "") +
                            (e.FieldType == 33 ? " auto_increment" : "");
            // MySQL calls the primary index PRIMARY whatever its column is, while the others bear
            // the column's name: area gives "PRIMARY:AreaID" and "Name:Name".
            if (e.IsKey) expectedIndexes << "PRIMARY:" + e.FieldName;
            if (e.IsIndexed) expectedIndexes << e.FieldName + ":" + e.FieldName;
        }
        expected << "UpdateBy int(10) unsigned"
                 << "UpdateDate datetime"
                 << "Seq int(10) unsigned";

        QStringList actual;
        auto columns = other->Run(
            "SELECT COLUMN_NAME, COLUMN_TYPE, COLUMN_KEY, EXTRA, IS_NULLABLE, COLUMN_DEFAULT, CHARACTER_SET_NAME "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=? AND TABLE_NAME=? ORDER BY ORDINAL_POSITION",
            {dbName, table});
        for (; !columns->AtEnd(); columns->MoveNext()) {
            QString c = columns->StringValue("COLUMN_NAME") + " " + columns->StringValue("COLUMN_TYPE");
            if (columns->StringValue("COLUMN_KEY") == "PRI") c += " PRI";
            if (!columns->StringValue("EXTRA").isEmpty()) c += " " + columns->StringValue("EXTRA");
            actual << c;
            EXPECT_EQ(columns->StringValue("IS_NULLABLE"), "NO");
            // The schema's DefaultValue is not written into the table, so the server must know no
            // default.
            EXPECT_TRUE(columns->IsNull("COLUMN_DEFAULT"));
            // Null for numbers and dates, which have no character set.
            if (!columns->IsNull("CHARACTER_SET_NAME")) {
                EXPECT_EQ(columns->StringValue("CHARACTER_SET_NAME"), "latin1");
            }
        }
        EXPECT_EQ(actual, expected);

        QStringList indexes;
        auto stats = other->Run(
            "SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA=? AND TABLE_NAME=?",
            {dbName, table});
        for (; !stats->AtEnd(); stats->MoveNext()) indexes << stats->StringValue(0) + ":" + stats->StringValue(1);
        // The query sets no order, so both lists are sorted before they are compared.
        indexes.sort();
        expectedIndexes.sort();
        EXPECT_EQ(indexes, expectedIndexes);
    }
}

TEST_F(CreateTableRun, CreatingAgainEmptiesTheTableAndWithoutExecuteNothingIsSent) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10014, true);
    Exec("INSERT INTO area (Name, UpdateBy, UpdateDate, Seq) VALUES ('North', 0, NOW(), 0)");
    // The DROP that comes first takes the row with it, so creating again also empties the table.
    EXPECT_EQ(BackupRestore::CreateTable(10014, true), kAreaText);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM area"), 0);

    // 10004 is only built as text, so its table must be absent from the list below.
    EXPECT_EQ(BackupRestore::CreateTable(10004, false), BackupRestore::CreateTable(10004, false));
    EXPECT_EQ(Tables(), QStringList{"area"});
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(CreateTableRun, UnknownColumnTypeIsRefusedWholeAndTheTableStays) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10014, true);
    Exec("INSERT INTO area (Name, UpdateBy, UpdateDate, Seq) VALUES ('North', 0, NOW(), 0)");
    BackupRestore::InitDBInfoItem(10014, 2, "Name", 5, 45, 0, 1, "[New]");
    ui.ExpectBox(1, "Database error ");
    const QString text = BackupRestore::CreateTable(10014, true);
    EXPECT_TRUE(text.startsWith("<<Can't handle data type 5>> "));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, text);
    // The DROP was swallowed by the marker, so the row inserted above must still be there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM area"), 1);
}

TEST_F(CreateTableRun, CodesWithoutColumnsCreateNothingAndLeaveNamesakesAlone) {
    ScriptedUi ui;
    BackupRestore::CreateTable(10005, true);
    // Puts one row into bunk; the count of 1 at the end shows that 10108 didn't recreate the
    // table.
    ASSERT_GT(Data::AllocItem(10005), 0);
    // 10108 names the bunk table too, but has no columns of its own: it must not replace the bunks.
    for (const qint64 code : {10108, 10109, 10013, 10008, 30000}) BackupRestore::CreateTable(code, true);
    EXPECT_EQ(Tables(), QStringList{"bunk"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk"), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
