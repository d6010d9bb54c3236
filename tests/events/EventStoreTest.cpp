// The event editor's store without its window: what a loading reads, and the saves another user's change or a
// deletion refuses without writing anything.
#include "EventsFixture.h"

#include "data/Data_Display.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <utility>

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
    const qint64 seq = loaded->Seq;

    const Data::SaveResult result = EventStore::Save(edit, *loaded);
    ASSERT_TRUE(result.Saved());
    EXPECT_EQ(result.seq, seq + 1);
    EXPECT_EQ(edit.Seq, result.seq);
    EXPECT_EQ(Stored("SELECT Seq FROM event WHERE EventID=?", swim), result.seq);
    ASSERT_EQ(edit.Ctkt.size(), 1);
    EXPECT_FALSE(edit.Ctkt[0].Changed);
    EXPECT_EQ(edit.Ctkt[0].CtktID,
              Count("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[0]}));
    // The reading now holds the row as written: an element changed and saved here, then changed again, is this
    // user's own change, no other's.
    EXPECT_EQ(loaded->Seq, result.seq);
    for (const char* notes : {"first", "second"}) {
        edit.Notes = notes;
        edit.Modify.Notes = true;
        const Data::SaveResult again = EventStore::Save(edit, *loaded);
        ASSERT_TRUE(again.Saved()) << again.Message().toStdString();
        EXPECT_EQ(Rows("SELECT Notes FROM event WHERE EventID=?", {swim}), QStringList{notes});
    }
    EXPECT_EQ(Stored("SELECT Seq FROM event WHERE EventID=?", swim), result.seq + 2);
}

// A timer that comes due while the event is saved (an autosave, a stepped job) runs after the save's unit, not
// inside it: a unit of its own that is refused there would refuse the user's save with it, without a word.
TEST_F(EventStoreTest, ATimerDueDuringTheSaveRunsAfterItsUnitAndItsRefusalLeavesTheSaveStored) {
    std::optional<EventRecord> loaded = EventStore::Load(swim);
    ASSERT_TRUE(loaded);
    EventRecord edit = *loaded;
    edit.Modify.Staff = true;
    for (qint64 staff : {season.counselor[0], season.counselor[1]}) {
        Events::StktRecord added;
        added.StaffID = staff;
        added.Level = 1;
        added.Changed = true;
        edit.Stkt.append(added);
        edit.StktUpdated.append(Clock::Now());
    }
    edit.SignupUnits.append({season.unit[0], Events::SignupUnitRow::kNotStored, QString()});
    bool ran = false;
    bool timerStored = true;
    QTimer::singleShot(0, [&] {
        ran = true;
        timerStored = Data::RunUnit(QStringLiteral("The timer's unit"), [] { return false; });
    });

    const Data::SaveResult result = EventStore::Save(edit, *loaded);
    EXPECT_TRUE(result.Saved()) << result.Message().toStdString();
    EXPECT_FALSE(ran);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {swim}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=?", {swim}), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(timerStored);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {swim}), 2);
}

// Two users who read the same event, each saving from a computer of their own: the first through a second
// connection, the second through the test's own.
class EventStoreTwoUsers : public EventStoreTest {
protected:
    void SetUp() override {
        EventStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        olive = Insert(RecordCode::User, "user", "UserID", {"Fullname"}, {"Olive Other"});
    }
    Data::SaveResult SaveAsOlive(EventRecord& edit, EventRecord& base) {
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        const qint64 me = std::exchange(Data::Session.CurUser, olive);
        const Data::SaveResult result = EventStore::Save(edit, base);
        Data::Session.CurUser = me;
        std::swap(TestDb::ProgramConnection(), theirs);
        return result;
    }
    QString Stored(const QString& column, qint64 id) {
        return Rows("SELECT " + column + " FROM event WHERE EventID=?", {id}).value(0);
    }

    // One element as a user changes it in the record read from the store, to its first or second value, and the
    // column as it then reads.
    struct Edit {
        QString element;  // as a refusal names it
        QString column;
        int values;  // 2: the two users can change it to different values
        std::function<void(EventRecord&, int)> set;
        std::function<QString(int)> stored;
    };
    QList<Edit> Edits() const {
        const QVector<qint64> periods = season.activityPeriod;
        const auto text = [](const char* a, const char* b) {
            return [a, b](int v) { return QString(v == 0 ? a : b); };
        };
        return {
            {"Notes", "Notes", 2,
             [](EventRecord& e, int v) {
                 e.Notes = v == 0 ? "bring towels" : "no towels";
                 e.Modify.Notes = true;
             },
             text("bring towels", "no towels")},
            {"Period", "PeriodID", 2,
             [periods](EventRecord& e, int v) {
                 e.PeriodID = periods[1 + v];
                 e.Modify.Period = true;
             },
             [periods](int v) { return QString::number(periods[1 + v]); }},
            {"Hidden", "HiddenEvent", 1,
             [](EventRecord& e, int) {
                 e.Hidden = true;
                 e.Modify.Hidden = true;
             },
             text("1", "1")},
            // No box: the gender counts as changed when the window holds another one than it read.
            {"Camper Gender", "GenderCamper", 2, [](EventRecord& e, int v) { e.GenderCamper = 1 + v; }, text("1", "2")},
            {"Min Campers", "MinCampers", 2,
             [](EventRecord& e, int v) {
                 e.MinCampers = v == 0 ? "6" : "7";
                 e.Modify.MinMaxTarget = true;
             },
             text("6", "7")},
        };
    }

    qint64 olive = 0;
};

TEST_F(EventStoreTwoUsers, ChangesToDifferentElementsAreBothStoredAndTheVersionOnlyGoesOn) {
    for (const Edit& theirs : Edits())
        for (const Edit& mine : Edits()) {
            if (theirs.column == mine.column) continue;
            SCOPED_TRACE(("Olive: " + theirs.element + ", here: " + mine.element).toStdString());
            const qint64 id = NewEvent(0, season.etypeActivity, 0, season.activityPeriod[0]);
            std::optional<EventRecord> oliveRead = EventStore::Load(id);
            std::optional<EventRecord> myRead = EventStore::Load(id);
            ASSERT_TRUE(oliveRead && myRead);
            const qint64 seq = myRead->Seq;

            EventRecord oliveEdit = *oliveRead;
            theirs.set(oliveEdit, 0);
            ASSERT_TRUE(SaveAsOlive(oliveEdit, *oliveRead).Saved());
            // Olive saves once more from her window: the version is two ahead of this reading.
            ASSERT_TRUE(SaveAsOlive(oliveEdit, *oliveRead).Saved());
            ASSERT_EQ(Stored("Seq", id).toLongLong(), seq + 2);

            EventRecord myEdit = *myRead;
            mine.set(myEdit, 1);
            const Data::SaveResult result = EventStore::Save(myEdit, *myRead);
            ASSERT_TRUE(result.Saved()) << result.Message().toStdString();
            EXPECT_EQ(Stored(theirs.column, id), theirs.stored(0));
            EXPECT_EQ(Stored(mine.column, id), mine.stored(1));
            EXPECT_EQ(result.seq, seq + 3);
            EXPECT_EQ(Stored("Seq", id).toLongLong(), seq + 3);
            EXPECT_EQ(Stored("UpdateBy", id).toLongLong(), Data::Session.CurUser);
            // The reading is now the row as stored, Olive's change with it.
            EXPECT_EQ(myRead->Seq, seq + 3);
        }
}

TEST_F(EventStoreTwoUsers, TheSameElementChangedByBothRefusesTheSecondNamingTheUserAndStoresNothingOfIt) {
    for (const Edit& e : Edits()) {
        if (e.values < 2) continue;
        SCOPED_TRACE(e.element.toStdString());
        const qint64 id = NewEvent(0, season.etypeActivity, 0, season.activityPeriod[0]);
        std::optional<EventRecord> oliveRead = EventStore::Load(id);
        std::optional<EventRecord> myRead = EventStore::Load(id);
        ASSERT_TRUE(oliveRead && myRead);
        const qint64 seq = myRead->Seq;

        EventRecord oliveEdit = *oliveRead;
        e.set(oliveEdit, 0);
        ASSERT_TRUE(SaveAsOlive(oliveEdit, *oliveRead).Saved());

        // Here the other value, another element that alone would be stored, and a new camper.
        EventRecord myEdit = *myRead;
        e.set(myEdit, 1);
        myEdit.Temporary = true;
        myEdit.Modify.Temporary = true;
        myEdit.Modify.Campers = true;
        Events::CtktRecord added;
        added.CamperStaffID = season.camper[0];
        added.Choice = 1;
        added.Changed = true;
        myEdit.Ctkt.append(added);
        myEdit.CtktUpdated.append(Clock::Now());
        const QStringList event = Rows("SELECT * FROM event WHERE EventID=?", {id});
        const QStringList tickets = Rows("SELECT * FROM ctkt WHERE EventID=?", {id});

        const Data::SaveResult result = EventStore::Save(myEdit, *myRead);
        EXPECT_EQ(result.status, Data::SaveResult::Status::Changed);
        EXPECT_EQ(result.changedBy, "Olive Other");
        EXPECT_EQ(result.Message(),
                  "Cannot save this record because it has been changed by Olive Other (" + e.element + ")");
        EXPECT_EQ(Rows("SELECT * FROM event WHERE EventID=?", {id}), event);
        EXPECT_EQ(Rows("SELECT * FROM ctkt WHERE EventID=?", {id}), tickets);
        EXPECT_EQ(Stored(e.column, id), e.stored(0));
        // The edits stay as they were, and so does the reading.
        ASSERT_EQ(myEdit.Ctkt.size(), 1);
        EXPECT_TRUE(myEdit.Ctkt[0].Changed);
        EXPECT_EQ(myEdit.Ctkt[0].CtktID, 0);
        EXPECT_EQ(myEdit.Seq, seq);
        EXPECT_EQ(myRead->Seq, seq);
    }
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
