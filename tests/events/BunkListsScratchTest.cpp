// The bunk lists of many events are grouped in the server's memory: a schedule run reads them in many chunks, and a
// scratch table written to disk for each chunk cost more than the chunk's own work.
#include "EventsFixture.h"
#include "data/Data_Doors.h"
#include "events/Events_Sets.h"

#include "support/ScriptedUi.h"

namespace {

class BunkListsScratch : public EventsTest {
protected:
    static qint64 DiskTables() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SHOW SESSION STATUS LIKE 'Created_tmp_disk_tables'"));
        return rs.AtEnd() ? -1 : rs.IntegerValue("Value");
    }
};

TEST_F(BunkListsScratch, BunkListsOfManyEventsPutNoScratchTableOnDisk) {
    ScriptedUi ui;
    const qint64 shared = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 single = NewEvent(1, season.etypeActivity, 1, P(2));
    Btkt(shared, season.bunk[1]);
    Btkt(shared, season.bunk[0]);
    Btkt(single, season.bunk[0]);

    Events::EventBunkLists byKeys;
    const qint64 before = DiskTables();
    ASSERT_TRUE(byKeys.Read({shared, single}));
    EXPECT_EQ(DiskTables(), before);
    // What the function gives.
    for (const qint64 id : {shared, single}) {
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT GetBunkList(?) AS BunkList", {id}));
        EXPECT_EQ(byKeys.Of(id), rs.StringValue("BunkList"));
    }
    EXPECT_TRUE(byKeys.Of(shared).contains(','));

    // The events of a statement: the same lists.
    Events::EventBunkLists byStatement;
    const qint64 again = DiskTables();
    ASSERT_TRUE(byStatement.Read("SELECT EventID FROM event WHERE DayOfCamp=1", {}));
    EXPECT_EQ(DiskTables(), again);
    EXPECT_EQ(byStatement.Of(shared), byKeys.Of(shared));
    EXPECT_EQ(byStatement.Of(single), byKeys.Of(single));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
