// The record editors' table reads on their own: the row a load keeps, and each store's test for rows that keep a
// record from being deleted.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "calendar/PeriodStore.h"
#include "calendar/SessionStore.h"
#include "facilities/LocationStore.h"
#include "facilities/NamedRecordStore.h"
#include "data/RecordTable.h"
#include "log/RecordRemoval.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <chrono>
#include <thread>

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

// The deletion's in-use check reads under share locks: a row another user is changing this moment to use the record
// is waited for, and once that change is stored it keeps the record. A plain read would not see it (each session
// reads what is committed) and the record would be removed under the row that uses it.
TEST_F(RecordTable, TheDeletionsInUseCheckWaitsForAnotherUsersOpenChange) {
    const Data::RecordTable table = Facilities::AreaStore().Table();
    const qint64 area = Data::AllocItem(RecordCode::Area);
    const qint64 location = Data::AllocItem(RecordCode::Location);
    ASSERT_GT(area, 0);
    ASSERT_GT(location, 0);
    std::unique_ptr<MySQL::Connection> other = Other();
    other->Run("START TRANSACTION");
    other->Run("UPDATE loc SET AreaID=? WHERE LocID=?", {area, location});
    // The other user stores the change while the deletion waits for its row.
    std::thread storing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        other->Commit();
    });
    ScriptedUi ui;
    ui.ExpectBox(1, "The area is in use");
    RecordRemoval::Request request;
    request.code = RecordCode::Area;
    request.key = area;
    request.logText = QStringLiteral("Area Deleted");
    request.recordQuery = table.recordQuery;
    request.inUseQuery = table.inUseQuery;
    request.inUseMessage = QStringLiteral("The area is in use");
    const RecordRemoval::Result result = RecordRemoval::Remove(request);
    storing.join();
    EXPECT_EQ(result.outcome, RecordRemoval::Result::Outcome::Refused);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM area WHERE AreaID=?", {area}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loc WHERE AreaID=?", {area}), 1);
}

// An in-use check of several parts binds each part's own keys; read in one go the parts are one union, read under
// locks each part is read alone, and a record a later part keeps is kept.
TEST_F(RecordTable, EachInUsePartBindsItsOwnKeysAndIsLockedAlone) {
    const qint64 period = Data::AllocItem(RecordCode::Period);
    const qint64 entry = Data::AllocItem(RecordCode::TimeOffEntry);
    ASSERT_GT(period, 0);
    ASSERT_GT(entry, 0);
    Exec("UPDATE timeoffentry SET PeriodID=? WHERE TimeOffEntryID=?", {period, entry});
    const Data::InUseQuery parts{
        {QStringLiteral("SELECT EventID AS ID FROM event WHERE PeriodID=?")},
        {QStringLiteral("SELECT TimeOffEntryID FROM timeoffentry WHERE PeriodID=? AND ?>0"), 2}};
    ASSERT_EQ(parts.Parts().size(), 2);
    Data::RowSet used;
    ASSERT_TRUE(Data::ReadInUse(parts, period, used));
    ASSERT_FALSE(used.AtEnd());
    EXPECT_EQ(used.IntegerValue("ID"), entry);
    used.Close();
    ASSERT_TRUE(Data::RunUnit("The check", [&] {
        if (!Data::ReadInUseLocked(parts, period, used)) return false;
        EXPECT_FALSE(used.AtEnd());
        if (!used.AtEnd()) {
            EXPECT_EQ(used.IntegerValue("TimeOffEntryID"), entry);
        }
        used.Close();
        return Data::ReadInUseLocked(parts, period + 1000, used);
    }));
    EXPECT_TRUE(used.AtEnd());
    EXPECT_TRUE(Data::InUseQuery("").isEmpty());
    EXPECT_EQ(Data::InUseQuery("SELECT 1 FROM event WHERE EventID=?").Parts().size(), 1);
}

}  // namespace
