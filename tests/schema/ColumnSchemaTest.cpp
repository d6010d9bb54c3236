/*
 * Checks the column table that InitDBInfo builds in the global Data::Fields, where a record code
 * minus 10000 picks the row and columns count from slot 1. Small helpers read that table, and the
 * tests compare it with known column counts, types and defaults, or file single entries with
 * InitDBInfoItem and look at what changed. Since the table is shared state, the fixture builds it
 * anew before and after each test. The build-date defaults come from Clock at the moment of
 * building, so a test that sets the clock must build again to see it.
 */
#include "app/App.h"
#include "data/Data_Schema.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using Data::FieldInfo;

// The reference points into the live table: code 10014 reads row 14, and a reference kept across a
// later filing shows the new values.
const FieldInfo& Entry(qint64 code, qint64 slot) {
    const Data::FieldTable& fields = Data::Fields;
    return fields(code - 10000, slot);
}

// Starts at slot 0 although columns begin at 1, so an entry filed there by mistake shows up in the
// result.
QList<qint64> InUseSlots(qint64 code) {
    QList<qint64> used;
    for (qint64 slot = 0; slot < Data::FieldTable::kSlots; ++slot)
        if (Entry(code, slot).InUse) used << slot;
    return used;
}

// Gives -1 when no used slot has the name, so a result above 0 means the column was found.
qint64 SlotOf(qint64 code, const QString& name) {
    for (qint64 slot = 1; slot < Data::FieldTable::kSlots; ++slot)
        if (Entry(code, slot).InUse && Entry(code, slot).FieldName == name) return slot;
    return -1;
}

bool Same(const FieldInfo& a, const FieldInfo& b) {
    return a.FieldName == b.FieldName && a.FieldType == b.FieldType && a.FieldSize == b.FieldSize &&
           a.IsKey == b.IsKey && a.IsIndexed == b.IsIndexed && a.InUse == b.InUse && a.DefaultValue == b.DefaultValue &&
           a.ForeignKeyTable == b.ForeignKeyTable;
}

struct TableCount {
    qint64 code;
    const char* name;
    qint64 columns;
};

// Column counts of every record table as the schema's own table headings give them.
const TableCount kTables[] = {
    {10001, "dept", 8},         {10002, "staff", 43},      {10003, "act", 54},        {10004, "loc", 7},
    {10005, "bunk", 9},         {10006, "event", 36},      {10007, "etype", 13},      {10011, "actloc", 10},
    {10012, "skill", 7},        {10014, "area", 2},        {10015, "unit", 6},        {10017, "period", 12},
    {10018, "stkt", 5},         {10019, "btkt", 3},        {10020, "param", 14},      {10022, "travel", 5},
    {10025, "user", 20},        {10026, "egroup", 2},      {10028, "ctkt", 7},        {10037, "outofcamp", 8},
    {10039, "request", 4},      {10040, "gowith", 4},      {10041, "category", 2},    {10042, "timeoffplan", 2},
    {10043, "timeoffentry", 7}, {10044, "rule", 6},        {10046, "medication", 14}, {10047, "missingperson", 11},
    {10048, "session", 7},      {10049, "bunksession", 3}, {10050, "livecheck", 3},   {10051, "medprep", 3},
    {10052, "mealprep", 3},     {10053, "signupdesc", 3},  {10054, "signupunit", 3},  {10055, "slackmsg", 10},
    {11045, "etypeset", 3},
};

class ColumnSchema : public ::testing::Test {
protected:
    void SetUp() override { BackupRestore::InitDBInfo(); }
    void TearDown() override {
        // Cleared before the rebuild: a source set by a test may refer to a local of that test,
        // which is gone by now.
        Clock::SetSource({});
        BackupRestore::InitDBInfo();
    }
};

TEST_F(ColumnSchema, EveryTableFillsItsSlotsFromOneWithItsKeyFirst) {
    qint64 total = 0;
    for (const TableCount& t : kTables) {
        SCOPED_TRACE(t.name);
        QList<qint64> expected;
        for (qint64 slot = 1; slot <= t.columns; ++slot) expected << slot;
        EXPECT_EQ(InUseSlots(t.code), expected);
        total += t.columns;
        for (qint64 slot = 1; slot <= t.columns; ++slot) {
            const FieldInfo& e = Entry(t.code, slot);
            EXPECT_EQ(e.IsKey, slot == 1) << "slot " << slot;
            EXPECT_TRUE(QList<qint64>({0, 1, 2, 3, 8, 32, 33}).contains(e.FieldType)) << "slot " << slot;
            // Type 33, the self-numbering key, may stand only in slot 1, and type 0, text, is the
            // only one with a size.
            EXPECT_TRUE(e.FieldType != 33 || slot == 1) << "slot " << slot;
            EXPECT_EQ(e.FieldType == 0, e.FieldSize > 0) << "slot " << slot;
            EXPECT_TRUE(e.ForeignKeyTable.isEmpty());
        }
    }
    EXPECT_EQ(total, 359);
    // act is the widest table here and fills slot 54, the last one that a filing accepts.
    EXPECT_EQ(Entry(10003, 54).FieldName, "MinGenderMixedCampers");
    // Event-keyed tables share the event's ID instead of numbering their own rows.
    for (const qint64 code : {10050, 10051, 10052}) {
        EXPECT_EQ(Entry(code, 1).FieldName, "EventID");
        EXPECT_EQ(Entry(code, 1).FieldType, 32);
    }
}

TEST_F(ColumnSchema, CodesWithoutTablesHaveNoColumns) {
    for (const qint64 code : {10000, 10008, 10013, 10107, 10108, 10109, 10111, 11044, 20055})
        EXPECT_TRUE(InUseSlots(code).isEmpty()) << code;
}

TEST_F(ColumnSchema, SignedDayColumnsStartAtMinusOne) {
    const struct {
        qint64 code;
        const char* column;
    } cases[] = {{10006, "DayOfCamp"}, {10048, "DayBegin"}, {10048, "DayEnd"}};
    for (const auto& c : cases) {
        const qint64 slot = SlotOf(c.code, c.column);
        ASSERT_GT(slot, 0) << c.column;
        // Type 3 is the signed integer, so these columns can hold -1; the unsigned types could
        // not.
        EXPECT_EQ(Entry(c.code, slot).FieldType, 3) << c.column;
        EXPECT_EQ(Entry(c.code, slot).DefaultValue, "-1") << c.column;
    }
}

TEST_F(ColumnSchema, BuildDateColumnsTakeTheLocalDateOfTheBuild) {
    QDateTime now(QDate(2024, 3, 5), QTime(23, 59, 30));
    // The lambda holds now by reference, so assigning now moves the clock. From 23:59:30 on 5
    // March to 00:00:05 on 6 March is 35 seconds, yet the default changes only with the rebuild at
    // the end.
    Clock::SetSource([&now] { return now; });
    BackupRestore::InitDBInfo();
    // A later day of the same run changes nothing until the schema is built again.
    now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5));

    const struct {
        qint64 code;
        const char* column;
        const char* defaultValue;
    } cases[] = {
        // A birth date nobody gave is the fixed no-birth-date placeholder, never the day of the build.
        {10002, "BirthDate", "1900-1-1"}, {10046, "StartDate", "2024-03-05"}, {10046, "EndDate", "2024-03-05"},
        {10002, "StartDate", "2000-1-1"}, {10002, "EndDate", "2000-1-1"},     {10055, "SentDate", "2000-01-01"},
    };
    for (const auto& c : cases) {
        const qint64 slot = SlotOf(c.code, c.column);
        ASSERT_GT(slot, 0) << c.column;
        EXPECT_EQ(Entry(c.code, slot).FieldType, 1) << c.column;
        EXPECT_EQ(Entry(c.code, slot).DefaultValue, c.defaultValue) << c.code << " " << c.column;
    }

    BackupRestore::InitDBInfo();
    EXPECT_EQ(Entry(10046, SlotOf(10046, "StartDate")).DefaultValue, "2024-03-06");
}

TEST_F(ColumnSchema, BuildingAgainRestoresTheSameTable) {
    // Saved row by row, slot by slot; the second walk advances i in the same order, so before[i]
    // is the earlier state of the slot it reads.
    QList<FieldInfo> before;
    for (qint64 row = 0; row < Data::FieldTable::kRows; ++row)
        for (qint64 slot = 0; slot < Data::FieldTable::kSlots; ++slot) before << Entry(row + 10000, slot);

    // What a connection files, plus a stray entry where no table has columns.
    BackupRestore::InitDBInfoItem(10002, 30, "StartDate", 1, 0, 0, 1, "2024-06-23");
    BackupRestore::InitDBInfoItem(10013, 3, "Stray", 32, 0, 0, 0, "0");
    EXPECT_EQ(Entry(10002, 30).DefaultValue, "2024-06-23");
    BackupRestore::InitDBInfo();

    qint64 i = 0;
    qint64 differences = 0;
    for (qint64 row = 0; row < Data::FieldTable::kRows; ++row)
        for (qint64 slot = 0; slot < Data::FieldTable::kSlots; ++slot, ++i) {
            const FieldInfo& now = Entry(row + 10000, slot);
            // The stray slot keeps its other fields; only its in-use flag says it holds no column.
            if (row == 13 && slot == 3) {
                EXPECT_FALSE(now.InUse);
                // The loop header still advances i on continue, which keeps before[i] in step.
                continue;
            }
            if (!Same(now, before[i])) ++differences;
        }
    EXPECT_EQ(differences, 0);
}

TEST_F(ColumnSchema, FilingAnEntryReplacesAllButItsForeignKeyTable) {
    // Set directly, because InitDBInfoItem has no argument for it and leaves it alone.
    Data::Fields(14, 2).ForeignKeyTable = "loc";
    BackupRestore::InitDBInfoItem(10014, 2, "Label", 3, 7, 2, 1, "x");
    const FieldInfo& e = Entry(10014, 2);
    EXPECT_EQ(e.FieldName, "Label");
    EXPECT_EQ(e.FieldType, 3);
    EXPECT_EQ(e.FieldSize, 7);
    EXPECT_FALSE(e.IsKey);  // only a flag of exactly 1 sets it
    EXPECT_TRUE(e.IsIndexed);
    EXPECT_TRUE(e.InUse);
    EXPECT_EQ(e.DefaultValue, "x");
    EXPECT_EQ(e.ForeignKeyTable, "loc");

    // Names and defaults are fixed 32-character fields.
    BackupRestore::InitDBInfoItem(10014, 2, QString(40, 'n'), 0, 45, 0, 1, QString(33, 'd'));
    // e still refers to the same slot, so it shows the second filing: 40 and 33 characters are
    // both cut to 32.
    EXPECT_EQ(e.FieldName, QString(32, 'n'));
    EXPECT_EQ(e.DefaultValue, QString(32, 'd'));
    Data::Fields(14, 2).ForeignKeyTable.clear();
}

TEST_F(ColumnSchema, FilingOutsideTheTableIsIgnored) {
    const struct {
        // Codes just below and above the table, row 0, and slots before 1 and after 54. Row 0 can
        // be read but not filed, and the two checks at the end show that rows 0 and 14 kept their
        // columns.
        qint64 code;
        qint64 slot;
    } outside[] = {{9999, 1}, {10000, 1}, {20056, 1}, {10014, 0}, {10014, 55}, {10014, -1}};
    for (const auto& o : outside) EXPECT_NO_THROW(BackupRestore::InitDBInfoItem(o.code, o.slot, "X", 32, 0, 1, 0, "0"));
    EXPECT_TRUE(InUseSlots(10000).isEmpty());
    EXPECT_EQ(InUseSlots(10014), QList<qint64>({1, 2}));
}

}  // namespace
