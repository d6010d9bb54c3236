// The event editor's store without its window: what a loading reads, and the saves another user's change or a
// deletion refuses without writing anything.
#include "EventsFixture.h"

#include "data/Data_Display.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"

#include <functional>

namespace {

using Events::EventRecord;
namespace EventStore = Events::EventStore;

class EventStoreTest : public EventsTest {
public:
    // Another user's statement.
    void Meanwhile(const QString& sql, const QVariantList& values) { Exec(sql, values); }

protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        // Event 0: Swim (Waterfront) with bunk 0 on day 0 in the first activity period.
        swim = season.BunkEvent(0, 0, 0);
    }
    qint64 Stored(const QString& sql, qint64 id) { return Count(sql, {id}); }

    qint64 swim = 0;
};

TEST_F(EventStoreTest, ALoadingReadsTheRowTheAssignmentsTheGroupAndTheSignupUnits) {
    const qint64 group = Data::AllocItem(RecordCode::EventGroup);
    Exec("UPDATE egroup SET Locked=1 WHERE GroupID=?", {group});
    Exec("UPDATE event SET GroupID=?, Notes='bring towels', MinCampers=4, HiddenEvent=1 WHERE EventID=?",
         {group, swim});
    const qint64 stkt = Stkt(swim, season.counselor[1], 2);
    const qint64 ctkt = Ctkt(swim, season.camper[4], 1);
    const qint64 unit =
        Insert(RecordCode::SignupUnit, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {swim, season.unit[1]});

    const std::optional<EventRecord> e = EventStore::Load(swim);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->EventID, swim);
    EXPECT_EQ(e->Seq, Stored("SELECT Seq FROM event WHERE EventID=?", swim));
    EXPECT_EQ(e->ActLocID, season.actLoc[0]);
    EXPECT_EQ(e->ActID, season.activity[0]);
    EXPECT_FALSE(e->Custom);
    EXPECT_EQ(e->DayOfCamp, 0);
    EXPECT_EQ(e->PeriodID, season.activityPeriod[0]);
    EXPECT_TRUE(e->Hidden);
    EXPECT_EQ(e->MinCampers, "4");
    EXPECT_EQ(e->Notes, "bring towels");
    // Swim carries its own limits: the defaults come from the activity row.
    EXPECT_TRUE(e->Defaults.Found);
    EXPECT_EQ(e->Defaults.Name, "Swim");
    EXPECT_EQ(e->GroupID, group);
    EXPECT_TRUE(e->Group.Locked);
    EXPECT_EQ(e->Group.Seq, Stored("SELECT Seq FROM egroup WHERE GroupID=?", group));
    ASSERT_EQ(e->Group.Members.size(), 1);
    EXPECT_EQ(e->Group.Members[0].first, swim);
    EXPECT_TRUE(e->Group.Members[0].second);

    ASSERT_EQ(e->Btkt.size(), 1);
    EXPECT_EQ(e->Btkt[0].BunkID, season.bunk[0]);
    EXPECT_EQ(e->BtktUpdated.size(), e->Btkt.size());
    ASSERT_EQ(e->Stkt.size(), 1);
    EXPECT_EQ(e->Stkt[0].StktID, stkt);
    EXPECT_EQ(e->Stkt[0].Level, 2);
    ASSERT_EQ(e->Ctkt.size(), 1);
    EXPECT_EQ(e->Ctkt[0].CtktID, ctkt);
    EXPECT_TRUE(e->Ctkt[0].Hidden);
    EXPECT_FALSE(e->Ctkt[0].Changed);
    ASSERT_EQ(e->SignupUnits.size(), 1);
    EXPECT_EQ(e->SignupUnits[0].SignupUnitID, unit);
    EXPECT_EQ(e->SignupUnits[0].UnitID, season.unit[1]);
}

TEST_F(EventStoreTest, AnEventGoneIsNoRecordAndSaysSo) {
    bool gone = false;
    EXPECT_FALSE(EventStore::Load(987654, &gone));
    EXPECT_TRUE(gone);
    EXPECT_TRUE(EventStore::Load(swim, &gone));
    EXPECT_FALSE(gone);
}

// What another user does between the loading and the save, and what the save then answers. Nothing of the refused
// save may reach the tables, and the copies stay as the user left them so the next save writes them again.
struct Refusal {
    const char* name;
    std::function<void(EventStoreTest&, qint64)> meanwhile;
    Data::SaveResult::Status status;
    bool named;  // the result names who saved the row
};

class EventStoreRefusal : public EventStoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EventStoreRefusal, TheSaveWritesNothingAndLeavesTheCopies) {
    std::optional<EventRecord> loaded = EventStore::Load(swim);
    ASSERT_TRUE(loaded);
    EventRecord edit = *loaded;
    edit.Notes = "changed here";
    edit.Modify.Notes = true;
    edit.Modify.Campers = true;
    Events::CtktRecord added;
    added.CamperStaffID = season.camper[0];
    added.Choice = 1;
    added.Changed = true;
    edit.Ctkt.append(added);
    edit.CtktUpdated.append(Clock::Now());
    const QStringList tickets = Rows("SELECT * FROM ctkt ORDER BY CtktID");

    GetParam().meanwhile(*this, swim);
    const QStringList events = Rows("SELECT * FROM event WHERE EventID=?", {swim});
    const Data::SaveResult result = EventStore::Save(edit, *loaded);

    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(!result.changedBy.isEmpty(), GetParam().named) << result.changedBy.toStdString();
    EXPECT_EQ(Rows("SELECT * FROM ctkt ORDER BY CtktID"), tickets);
    EXPECT_EQ(Rows("SELECT * FROM event WHERE EventID=?", {swim}), events);
    ASSERT_EQ(edit.Ctkt.size(), 1);
    EXPECT_TRUE(edit.Ctkt[0].Changed);
    EXPECT_EQ(edit.Ctkt[0].CtktID, 0);
    EXPECT_EQ(edit.Seq, loaded->Seq);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, EventStoreRefusal,
    ::testing::Values(Refusal{"SavedByAnother",
                              [](EventStoreTest& other, qint64 id) {
                                  other.Meanwhile(
                                      "UPDATE event SET Seq=Seq+1, UpdateBy=?, Notes='theirs' WHERE EventID=?",
                                      {Data::Session.CurUser, id});
                              },
                              Data::SaveResult::Status::Changed, true},
                      Refusal{"Deleted",
                              [](EventStoreTest& other, qint64 id) {
                                  other.Meanwhile("DELETE FROM event WHERE EventID=?", {id});
                              },
                              Data::SaveResult::Status::Gone, false}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(EventStoreTest, ASavedEventTakesItsNewVersionAndItsCopiesTheirKeys) {
    std::optional<EventRecord> loaded = EventStore::Load(swim);
    ASSERT_TRUE(loaded);
    EventRecord edit = *loaded;
    edit.Modify.Campers = true;
    Events::CtktRecord added;
    added.CamperStaffID = season.camper[0];
    added.Choice = 1;
    added.Changed = true;
    edit.Ctkt.append(added);
    edit.CtktUpdated.append(Clock::Now());

    const Data::SaveResult result = EventStore::Save(edit, *loaded);
    ASSERT_TRUE(result.Saved());
    EXPECT_EQ(result.seq, loaded->Seq + 1);
    EXPECT_EQ(edit.Seq, result.seq);
    EXPECT_EQ(Stored("SELECT Seq FROM event WHERE EventID=?", swim), result.seq);
    ASSERT_EQ(edit.Ctkt.size(), 1);
    EXPECT_FALSE(edit.Ctkt[0].Changed);
    EXPECT_EQ(edit.Ctkt[0].CtktID,
              Count("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[0]}));
    // Saved again from the same loading: the version moved on, so the second save is refused.
    EXPECT_EQ(EventStore::Save(edit, *loaded).status, Data::SaveResult::Status::Changed);
}

// The group's lock: written on the version read with the page, refused when another user saved the row since.
TEST_F(EventStoreTest, TheLockIsWrittenOnItsOwnVersionOnly) {
    const qint64 group = Data::AllocItem(RecordCode::EventGroup);
    const qint64 seq = Stored("SELECT Seq FROM egroup WHERE GroupID=?", group);

    const Data::SaveResult saved = EventStore::SaveGroupLock(group, seq, true);
    ASSERT_TRUE(saved.Saved());
    EXPECT_EQ(saved.seq, seq + 1);
    EXPECT_EQ(Rows("SELECT Locked, Seq FROM egroup WHERE GroupID=?", {group}),
              QStringList{QString("1,%1").arg(seq + 1)});

    // The page's version is the old one now.
    const Data::SaveResult stale = EventStore::SaveGroupLock(group, seq, false);
    EXPECT_EQ(stale.status, Data::SaveResult::Status::Changed);
    EXPECT_EQ(stale.changedBy, DispUtil::GetUserFullname(Data::Session.CurUser));
    EXPECT_EQ(Rows("SELECT Locked FROM egroup WHERE GroupID=?", {group}), QStringList{"1"});

    Exec("DELETE FROM egroup WHERE GroupID=?", {group});
    EXPECT_EQ(EventStore::SaveGroupLock(group, seq + 1, false).status, Data::SaveResult::Status::Gone);
}

}  // namespace
