// The event quality cache beside units of work and other users: a value is never older than the last commit, no
// cache statement waits inside a unit, and a unit's log lines are written only when it is stored.
#include "events/EventsFixture.h"

#include "data/Data_Transaction.h"
#include "events/CamperPlacement.h"
#include "events/EventStore.h"
#include "events/Events_Sets.h"
#include "options/Connections.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

class QualityCache : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reader = Other();
        // One staff member for every camper, so the info names the camper count.
        Exec(
            "UPDATE act SET MinStaff=1, StaffRatio=1, MaxCampersHardLimit=0, SkillReq=0, MinSkilledStaff=0, "
            "SameGenderStaff=0, MaxBunks=5, MinGenderMixedCampers=0");
        Exec("DELETE FROM evq");
    }

    // The quality info as another user's grid reads it: from the cache when it holds the event.
    QString InfoSeenByOther(qint64 eventID) {
        auto rs = reader->Run("SELECT GetEventQualityInfo(?)", {eventID});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(no row)");
    }
    // The same computed from the rows as they stand, without the cache.
    QString FreshInfo(qint64 eventID) {
        auto scratch = Other();
        scratch->Run("DELETE FROM evq WHERE EventID=?", {eventID});
        auto rs = scratch->Run("SELECT GetEventQualityInfo(?)", {eventID});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(no row)");
    }

    // Bunk 0's event in the last activity period of day 0, held by its counselor, and the signup event its
    // campers are placed in then.
    qint64 BunkEvent() const {
        const int periods = season.size.activityPeriods;
        return season.bunkEvent[(periods - 1) * season.size.bunks];
    }

    std::unique_ptr<MySQL::Connection> reader;
};

// A season with signup events, where a bunk's event counts only the campers placed nowhere else then.
class CamperCounts : public QualityCache {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.signupEvents = 1;
        BuildSeason(size);
        Events::ClearCaches();
        reader = Other();
        Exec(
            "UPDATE act SET MinStaff=1, StaffRatio=1, MaxCampersHardLimit=0, SkillReq=0, MinSkilledStaff=0, "
            "SameGenderStaff=0, MaxBunks=5, MinGenderMixedCampers=0");
        bunkEvent = BunkEvent();
        signup = season.signupEvent[0];
        Stkt(bunkEvent, season.counselor[0], 1);
        // Bunk 0's campers leave the signup event of day 0, so its bunk event counts all three.
        for (int i = 0; i < season.size.campersPerBunk; ++i)
            Exec("DELETE FROM ctkt WHERE EventID=? AND CamperStaffID=?", {signup, season.camper[i]});
    }
    qint64 bunkEvent = 0;
    qint64 signup = 0;
};

TEST_F(CamperCounts, PlacingACamperDropsTheCacheOfTheBunksEventInThatPeriodInBothForms) {
    ScriptedUi ui;
    // The campers the bunk's event counts, as its quality info names them.
    const auto counted = [&] {
        const QString info = InfoSeenByOther(bunkEvent);
        const QString tail = info.section("found 1 staff for ", 1);
        return tail.isEmpty() ? -1 : tail.section(' ', 0, 0).toInt();
    };
    const int before = counted();
    ASSERT_GE(before, 3) << InfoSeenByOther(bunkEvent).toStdString();

    // One camper at a time: the camper now counts in the signup event, not in the bunk's.
    EXPECT_TRUE(Events::AddCamperTicket(signup, season.camper[0], false, 1, 101));
    EXPECT_EQ(counted(), before - 1);

    // As a job: the placement's one step drops the same events.
    Events::CamperPlacement placement;
    ASSERT_TRUE(placement.Load({signup}, {season.camper[1]}, false));
    placement.Place(signup, season.camper[1], false, 1, 101, false);
    ASSERT_TRUE(placement.Write());
    EXPECT_EQ(counted(), before - 2);

    // Taking a camper out again counts the camper in the bunk's event once more.
    const QStringList ticket =
        Rows("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=?", {signup, season.camper[0]});
    ASSERT_EQ(ticket.size(), 1);
    EXPECT_TRUE(Events::DeleteCamperTicket(ticket[0].toLongLong(), false));
    EXPECT_EQ(counted(), before - 1);
    EXPECT_EQ(InfoSeenByOther(bunkEvent).toStdString(), FreshInfo(bunkEvent).toStdString());
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(QualityCache, AValueReadWhileAUnitIsOpenIsDroppedOnceTheUnitIsStored) {
    ScriptedUi ui;
    const qint64 event = BunkEvent();
    const QString none = "Requires 1 staff, found 0";
    ASSERT_EQ(InfoSeenByOther(event).toStdString(), none.toStdString());
    {
        Data::Transaction unit;
        EXPECT_TRUE(Events::AddStaffTicket2(event, season.counselor[0], 1, false));
        // Another user reads meanwhile: the ticket is not stored yet, so the old value is right for now, and it
        // is what the cache keeps until the unit ends.
        EXPECT_EQ(InfoSeenByOther(event), none);
        ASSERT_TRUE(unit.Commit());
    }
    EXPECT_NE(InfoSeenByOther(event), none);
    EXPECT_EQ(InfoSeenByOther(event).toStdString(), FreshInfo(event).toStdString());

    // A unit that rolls back leaves what was read inside it behind neither.
    {
        Data::Transaction unit;
        Exec("DELETE FROM evq");
        EXPECT_TRUE(Events::DeleteStaffTickets(
            {Rows("SELECT StktID FROM stkt WHERE EventID=?", {event}).value(0).toLongLong()}));
        auto inside = TestDb::ProgramConnection()->Run("SELECT GetEventQualityInfo(?)", {event});
        ASSERT_TRUE(inside && !inside->AtEnd());
        EXPECT_EQ(inside->StringValue(0), none);
        unit.Fail();
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM stkt WHERE EventID=?", {event}), QStringList{"1"});
    EXPECT_NE(InfoSeenByOther(event), none);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(QualityCache, AUnitIsStoredWhileAnotherUserHoldsTheCache) {
    ScriptedUi ui;
    const qint64 event = BunkEvent();
    // Another user's long grid read holds the cache table; a unit that touched the cache inside itself would
    // wait there holding its ticket rows.
    auto holder = Other();
    holder->Run("LOCK TABLES evq WRITE");
    std::atomic<bool> storedWhileHeld{false};
    std::thread watcher([&] {
        auto watch = Other();
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            auto rs = watch->Run("SELECT COUNT(*) FROM stkt WHERE EventID=?", {event});
            if (rs && !rs->AtEnd() && rs->IntegerValue(0) > 0) {
                storedWhileHeld = true;
                break;
            }
            QThread::msleep(20);
        }
        holder->Run("UNLOCK TABLES");
    });
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.counselor[0], 1, false));
    watcher.join();
    EXPECT_TRUE(storedWhileHeld);
    EXPECT_EQ(InfoSeenByOther(event).toStdString(), FreshInfo(event).toStdString());
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(QualityCache, LoadingAnEventWhoseCacheRowGoesMeanwhileStillFindsIt) {
    ScriptedUi ui;
    const qint64 event = BunkEvent();
    auto other = Other();
    // Another user's save drops the event's cache row just as the editor's read goes out.
    Debug::SetListener([&](const QString& line) {
        if (line.contains("Sql: ") && line.contains("livecheck")) other->Run("DELETE FROM evq");
    });
    Data::Session.ShowDebugSQL = true;
    bool gone = true;
    const std::optional<Events::EventRecord> loaded = Events::EventStore::Load(event, &gone);
    Debug::SetListener({});
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(gone);
    EXPECT_EQ(loaded->EvQualInfo.toStdString(), "Requires 1 staff, found 0");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(QualityCache, AFailedTicketChangeLeavesNoLogLine) {
    OpenLog();
    const qint64 event = BunkEvent();
    const qint64 kept = Stkt(event, season.counselor[0], 1);
    Exec(
        "CREATE TRIGGER refuse_stkt BEFORE DELETE ON stkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT="
        "'refused'");
    Exec(
        "CREATE TRIGGER refuse_btkt BEFORE INSERT ON btkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT="
        "'refused'");
    {
        ScriptedUi ui;
        ui.AnswerAll("Database error ", 1);
        EXPECT_FALSE(Events::DeleteStaffTicket(kept));
        EXPECT_FALSE(Events::AddBunkTicket(event, season.bunk[1]));
        EXPECT_EQ(ui.Boxes().size(), 2);
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM stkt WHERE StktID=?", {kept}), QStringList{"1"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM btkt WHERE EventID=?", {event}), QStringList{"1"});
    EXPECT_EQ(LogLines(), QStringList());
    Exec("DROP TRIGGER refuse_stkt");
    Exec("DROP TRIGGER refuse_btkt");

    ScriptedUi ui;
    EXPECT_TRUE(Events::DeleteStaffTicket(kept));
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].startsWith("D 10018 Removed Staff ")) << LogLines()[0].toStdString();
}

// The connection is lost right after a unit's commit, before the cache drop that follows it: the change is stored
// and reported as stored, without a box, and the event's stale cache row goes at the next chance — the next unit on
// a new connection, or first thing when the doors connect again.
TEST_F(QualityCache, ADropLostAfterTheCommitSaysNothingAndGoesAtTheNextChance) {
    const qint64 event = BunkEvent();
    const auto cached = [&] { return Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {event}); };
    const auto killProgramConnection = [&] {
        const qint64 id = TestDb::ProgramConnection()->ThreadId();
        Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
        for (int i = 0; i < 500 && Count("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=?", {id}) > 0;
             ++i)
            QThread::msleep(10);
    };
    for (const bool byReconnect : {false, true}) {
        SCOPED_TRACE(byReconnect ? "the doors' reconnect" : "the next unit");
        const int limit = byReconnect ? 8 : 7;
        // No connection to come back to yet: the drop cannot be made up for at once.
        App::DatabaseConnectionIndex = 0;
        InfoSeenByOther(event);
        ASSERT_EQ(cached(), 1);
        ScriptedUi ui;
        {
            Data::Transaction unit;
            ASSERT_TRUE(Data::DBExecute("UPDATE event SET MaxCampers=?, Seq=Seq+1 WHERE EventID=?", {limit, event}));
            Data::AfterCommit(killProgramConnection);
            EXPECT_TRUE(unit.Commit());
        }
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND MaxCampers=?", {event, limit}), 1);
        EXPECT_EQ(cached(), 1);

        if (byReconnect) {
            const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
            App::DatabaseConnection[1] =
                App::StoreConnection({"Test", s.host, QString::number(s.port), s.user, s.password, s.database});
            App::DatabaseConnectionIndex = 1;
            App::DatabaseCAFile = s.caFile;
            Data::RowSet rs;
            EXPECT_TRUE(Data::DBSelect(rs, "SELECT COUNT(*) FROM event"));
        } else {
            TestDb::ProgramConnection() = TestDb::Connect(dbName);
            Data::Transaction next;
            ASSERT_TRUE(
                Data::DBExecute("UPDATE event SET Notes='next', Seq=Seq+1 WHERE EventID=?", {season.bunkEvent[0]}));
            EXPECT_TRUE(next.Commit());
        }
        EXPECT_EQ(cached(), 0);
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
    App::DatabaseConnectionIndex = 0;
}

}  // namespace
