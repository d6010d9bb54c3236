// The record editors' table reads on their own: the row a load keeps, and each store's test for rows that keep a
// record from being deleted.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "calendar/PeriodStore.h"
#include "calendar/SessionStore.h"
#include "facilities/LocationStore.h"
#include "facilities/NamedRecordStore.h"
#include "data/RecordTable.h"
#include "support/TestDatabase.h"

#include <QDateTime>

namespace {

class RecordTable : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }
    void TearDown() override {
        Data::Session.CurUser = 0;
        DbTest::TearDown();
    }
};

// The kept row reads as the read does: names in any letter case, the first of two columns with one name, NULL as
// nothing; a column the row lacks reads as nothing too.
TEST_F(RecordTable, AStoredRowReadsItsColumnsAsTheReadDoes) {
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT 7 AS Seq, 'first' AS Name, 'second' AS name, NULL AS Gone, 1 AS Flag"));
    ASSERT_FALSE(rs.AtEnd());
    const Data::StoredRow row(rs);
    EXPECT_EQ(row.IntegerValue("SEQ"), 7);
    EXPECT_EQ(row.StringValue("name"), "first");
    EXPECT_EQ(row.StringValue("Gone"), "");
    EXPECT_EQ(row.IntegerValue("Gone"), 0);
    EXPECT_TRUE(row.BooleanValue("flag"));
    EXPECT_FALSE(row.Value("Missing").isValid());
    EXPECT_EQ(row.StringValue("Missing"), "");
}

// Each table's in-use read finds the row that refers to the record, through every place its query names, and
// nothing before that row exists.
TEST_F(RecordTable, EachStoreFindsTheRowsThatKeepItsRecord) {
    struct Case {
        const char* name;
        Data::RecordTable table;
        qint64 code;        // the record's type
        qint64 referrer;    // the referring row's type
        QString reference;  // points the referring row at the record
    };
    // A location name counts only while its activity exists.
    const qint64 activity = Data::AllocItem(RecordCode::Activity);
    ASSERT_GT(activity, 0);
    const Case cases[] = {
        {"area by a location", Facilities::AreaStore().Table(), RecordCode::Area, RecordCode::Location,
         "UPDATE loc SET AreaID=? WHERE LocID=?"},
        {"category by an activity", Facilities::CategoryStore().Table(), RecordCode::ActivityCategory,
         RecordCode::Activity, "UPDATE act SET CategoryID=? WHERE ActID=?"},
        {"location by a location name", Facilities::LocationStore::Table(), RecordCode::Location,
         RecordCode::ActivityLocation,
         "UPDATE actloc SET LocID=?, ActID=" + QString::number(activity) + " WHERE ActLocID=?"},
        {"period by an event", Calendar::PeriodStore::Table(), RecordCode::Period, RecordCode::Event,
         "UPDATE event SET PeriodID=? WHERE EventID=?"},
        {"period by a time-off entry", Calendar::PeriodStore::Table(), RecordCode::Period, RecordCode::TimeOffEntry,
         "UPDATE timeoffentry SET PeriodID=? WHERE TimeOffEntryID=?"},
        {"session by a bunk's session", Calendar::SessionStore::Table(), RecordCode::Session, RecordCode::BunkSession,
         "UPDATE bunksession SET SessionID=? WHERE BSID=?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 key = Data::AllocItem(c.code);
        ASSERT_GT(key, 0);
        Data::RowSet record;
        ASSERT_TRUE(Data::ReadRecord(c.table.recordQuery, key, record));
        EXPECT_FALSE(record.AtEnd());

        Data::RowSet used;
        ASSERT_TRUE(Data::ReadInUse(c.table.inUseQuery, key, used));
        EXPECT_TRUE(used.AtEnd());
        used.Close();

        const qint64 referrer = Data::AllocItem(c.referrer);
        ASSERT_GT(referrer, 0);
        Exec(c.reference, {key, referrer});
        ASSERT_TRUE(Data::ReadInUse(c.table.inUseQuery, key, used));
        EXPECT_FALSE(used.AtEnd());
    }
}

}  // namespace
