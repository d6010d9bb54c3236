// The bunk lists the camper windows choose from: one asks for bunks whose session meets the active days, the
// other for bunks whose session covers all of them, against a real server.
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "campers/CamperLists.h"
#include "support/Season.h"

namespace {

class CamperListsTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
    }
    // Puts the bunk into a session of its own over the camp days.
    void Session(int bunk, qint64 dayBegin, qint64 dayEnd) {
        const qint64 session = Data::AllocItem(RecordCode::Session);
        Exec("UPDATE session SET DayBegin=?, DayEnd=? WHERE SessionID=?", {dayBegin, dayEnd, session});
        Exec("UPDATE bunksession SET SessionID=? WHERE BunkID=?", {session, season.bunk[bunk]});
    }
    QList<qint64> Ids(const std::optional<QList<CamperLists::Item>>& items) {
        QList<qint64> ids;
        if (!items) {
            ADD_FAILURE() << "read failed";
            return ids;
        }
        for (const CamperLists::Item& item : *items) ids << item.id;
        return ids;
    }
};

TEST_F(CamperListsTest, BunksMeetingOrCoveringTheDays) {
    // Bunk 0 stays days 0-2, bunk 1 days 3-5, bunk 2 days 0-5, bunk 3 days 20-25.
    Session(0, 0, 2);
    Session(1, 3, 5);
    Session(2, 0, 5);
    Session(3, 20, 25);
    const struct {
        qint64 dayBegin, dayEnd;
        QList<int> meeting, covering;
    } cases[] = {
        {0, 5, {0, 1, 2}, {2}}, {1, 1, {0, 2}, {0, 2}}, {2, 3, {0, 1, 2}, {2}},
        {3, 4, {1, 2}, {1, 2}}, {6, 19, {}, {}},        {21, 22, {3}, {3}},
    };
    for (const auto& c : cases) {
        QList<qint64> meeting, covering;
        for (int b : c.meeting) meeting << season.bunk[b];
        for (int b : c.covering) covering << season.bunk[b];
        EXPECT_EQ(Ids(CamperLists::BunksMeeting(c.dayBegin, c.dayEnd)), meeting) << c.dayBegin << "-" << c.dayEnd;
        EXPECT_EQ(Ids(CamperLists::BunksCovering(c.dayBegin, c.dayEnd)), covering) << c.dayBegin << "-" << c.dayEnd;
    }
}

}  // namespace
