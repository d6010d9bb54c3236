// Two users' units of work that meet on one event, person or bunk: a writer that adds tickets beside one that
// merges bunks or deletes persons and events. One of them is held at a forced point (its locks taken, nothing
// stored: it runs inside a unit this test keeps open) while the other runs in a process of its own; the held
// unit ends once the other waits on a lock or has finished. Whichever comes first, no ticket is doubled and
// none is left on a person, bunk or event that is gone. And a unit the server picks as a deadlock's victim is
// run again and stored once, with one set of change lines.
#include "EventsFixture.h"

#include "app/Data_Connect.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Transaction.h"
#include "events/BestFacilityStore.h"
#include "events/CamperPlacement.h"
#include "events/EventBatch.h"
#include "events/EventStore.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "options/Connections.h"
#include "people/BunkStore.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "people/StaffBooking.h"
#include "platform/MySQL.h"
#include "schema/BackupRestore.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

namespace EventStore = Events::EventStore;

// ---- The writers both users run ----

enum Kind : qint64 { Bunk, Staff, Camper };

// The event editor: the event loaded, the bunk, staff member or camper added to its list, saved.
void EditorAdds(qint64 event, qint64 kind, qint64 who) {
    std::optional<Events::EventRecord> loaded = EventStore::Load(event);
    if (!loaded) return;  // gone already: nothing to save
    Events::EventRecord base = *loaded;
    Events::EventRecord edit = *loaded;
    if (kind == Bunk) {
        Events::BtktRecord b;
        b.BunkID = who;
        b.Changed = true;
        edit.Btkt.append(b);
        edit.BtktUpdated.append(Clock::Now());
        edit.Modify.Bunks = true;
    } else if (kind == Staff) {
        Events::StktRecord s;
        s.StaffID = who;
        s.Level = 1;
        s.Changed = true;
        edit.Stkt.append(s);
        edit.StktUpdated.append(Clock::Now());
        edit.Modify.Staff = true;
    } else {
        Events::CtktRecord c;
        c.CamperStaffID = who;
        c.CamperName(People::GetPersonName(who, false, false));
        c.Choice = 1;
        c.Changed = true;
        edit.Ctkt.append(c);
        edit.CtktUpdated.append(Clock::Now());
        edit.Modify.Campers = true;
    }
    // Each side's rows and boxes are what these tests compare, not its result.
    (void)EventStore::Save(edit, base);
}

// A placement step of the camper-scheduling wizard: loaded, placed in memory, written.
void PlacementAdds(qint64 event, qint64 camper) {
    Events::CamperPlacement step;
    if (!step.Load({event}, {camper}, false)) return;
    step.Place(event, camper, false, 1, Events::TicketOrigin::SchedulingPhase4, false);
    step.Write();
}

// What the other user's process is asked to do, by name: the same writers as this side runs.
void Act(const QString& what, const QList<qint64>& k) {
    if (what == "editor")
        EditorAdds(k[0], k[1], k[2]);
    else if (what == "placement")
        PlacementAdds(k[0], k[1]);
    else if (what == "scan")
        (void)Events::AddCamperTicket(k[0], k[1], false, 1, Events::TicketOrigin::ScannedBarcode);
    else if (what == "merge")
        (void)People::BunkStore::MergeInto(k[0], k[1]);
    else if (what == "deletePerson")
        (void)People::DeletePersons({k[0]});
    else if (what == "deleteEvent")
        (void)Events::DeleteEvents({k[0]});
    else if (what == "bestFacility") {
        const auto moved = Events::BestFacilityStore::Move(false, k[0], k[1], k[2], "the event");
        printf("outcome: %s\n", moved.status == Events::BestFacilityStore::MoveOutcome::Status::Moved
                                    ? "moved"
                                    : ("refused " + moved.why).toUtf8().constData());
    } else
        ADD_FAILURE() << "no such act: " << what.toStdString();
}

class LockOrderTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        olive = Insert(RecordCode::User, "user", "UserID", {"Fullname"}, {"Olive Other"});
        watch = Other();
    }

    // Whether the connection has been waiting on one statement for a second: on this small database, a statement
    // waits that long only for a lock another unit holds. (The server's lock tables need a privilege the test
    // user lacks, and a connection's own threads are listed without it.)
    static bool Waits(MySQL::Connection& look, qint64 connection) {
        auto rs = look.Run(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND COMMAND IN ('Query', 'Execute') AND "
            "TIME_MS>=1000",
            {connection});
        return rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
    }

    // What mine locks before the row that another user holds (holdSql, a locking read of holdKey): while mine
    // waits there, whether a third user gets probeSql's row at once (probeSql a locking read of probeKey, which
    // gets NOWAIT added). Mine's unit waits only a few seconds, so the probe goes as soon as mine waits.
    bool TheyGetWhileMineWaits(const char* holdSql, qint64 holdKey, const char* probeSql, qint64 probeKey,
                               const std::function<void()>& mine) {
        const qint64 connection = [&] {
            Data::RowSet rs;
            EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
            return rs.IntegerValue("ID");
        }();
        std::unique_ptr<MySQL::Connection> holder = Other(), prober = Other();
        holder->Run("START TRANSACTION");
        holder->Run(holdSql, {holdKey});
        std::atomic<bool> waited{false}, got{false};
        std::thread third([&] {
            std::unique_ptr<MySQL::Connection> look = TestDb::Connect(dbName);
            for (int i = 0; i < 1000 && !waited; ++i) {
                try {
                    waited = Waits(*look, connection);
                } catch (const MySQL::DatabaseError&) {
                    // A look that the server could not answer is tried again.
                }
                if (!waited) QThread::msleep(10);
            }
            try {
                prober->Run("START TRANSACTION");
                prober->Run(QString(probeSql) + " NOWAIT", {probeKey});
                got = true;
            } catch (const MySQL::DatabaseError&) {
            }
            prober->Rollback();
            holder->Rollback();
        });
        mine();
        third.join();
        EXPECT_TRUE(waited);
        return got;
    }

    // Runs mine inside a unit held open (the forced point), starts the other user's process with theirs, and ends
    // the unit once that process waits on a lock or has ended; then waits for it. The other user's boxes come back.
    QStringList Beside(const std::function<void()>& mine, const QString& theirs, const QList<qint64>& keys) {
        QStringList numbers;
        for (qint64 k : keys) numbers << QString::number(k);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VT_OTHER_DB", dbName);
        env.insert("VT_OTHER_USER", QString::number(olive));
        env.insert("VT_OTHER_ACT", theirs + ":" + numbers.join(','));
        QProcess other;
        other.setProcessEnvironment(env);
        {
            Data::Transaction hold;
            mine();
            EXPECT_FALSE(hold.Failed());
            other.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_also_run_disabled_tests", "--gtest_filter=OtherUser.DISABLED_Acts"});
            EXPECT_TRUE(other.waitForStarted(10000));
            // The other user's connection, once it is about to run its writer.
            qint64 connection = 0;
            QByteArray out;
            while (connection == 0 && other.state() != QProcess::NotRunning) {
                other.waitForReadyRead(100);
                out += other.readAllStandardOutput();
                const qsizetype at = out.indexOf("connection ");
                const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
                if (end > 0) connection = out.mid(at + 11, end - at - 11).trimmed().toLongLong();
            }
            while (other.state() != QProcess::NotRunning && !Waits(*watch, connection)) other.waitForFinished(20);
            EXPECT_TRUE(hold.Commit());
        }
        if (other.state() != QProcess::NotRunning) {
            EXPECT_TRUE(other.waitForFinished(120000));
        }
        const QString output = QString::fromUtf8(other.readAll());
        EXPECT_EQ(other.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        QStringList boxes;
        for (const QString& line : output.split('\n'))
            if (line.startsWith("box: ")) boxes << line.mid(5);
        return boxes;
    }

    // Starts the other user's process with theirs and, once it is connected and about to run its writer, releases
    // it and runs mine at the same moment; then waits for it. The lines the other process wrote come back.
    QStringList AtOnce(const std::function<void()>& mine, const QString& theirs, const QList<qint64>& keys) {
        QStringList numbers;
        for (qint64 k : keys) numbers << QString::number(k);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VT_OTHER_DB", dbName);
        env.insert("VT_OTHER_USER", QString::number(olive));
        env.insert("VT_OTHER_ACT", theirs + ":" + numbers.join(','));
        env.insert("VT_OTHER_GO", "1");
        QProcess other;
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=OtherUser.DISABLED_Acts"});
        EXPECT_TRUE(other.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("connection ") && other.state() != QProcess::NotRunning) {
            other.waitForReadyRead(100);
            out += other.readAllStandardOutput();
        }
        other.write("go\n");
        other.waitForBytesWritten(1000);
        mine();
        EXPECT_TRUE(other.waitForFinished(120000));
        out += other.readAll();
        EXPECT_EQ(other.exitCode(), 0) << out.toStdString();
        return QString::fromUtf8(out).split('\n');
    }

    qint64 Tickets(const char* table, const char* column, qint64 event, qint64 who) {
        return Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=? AND %2=?").arg(table, column), {event, who});
    }

    qint64 olive = 0;
    std::unique_ptr<MySQL::Connection> watch;
};

// The other user's side: the act named in the environment, on a connection of its own to the test's database.
TEST(OtherUser, DISABLED_Acts) {
    const QString db = qEnvironmentVariable("VT_OTHER_DB");
    const QStringList act = qEnvironmentVariable("VT_OTHER_ACT").split(':');
    ASSERT_FALSE(db.isEmpty());
    ASSERT_EQ(act.size(), 2);
    const MySQL::ConnectionSettings settings = TestDb::Settings(db);
    App::DatabaseConnection[1] = App::StoreConnection(
        {"Test", settings.host, QString::number(settings.port), settings.user, settings.password, settings.database});
    App::DatabaseConnectionIndex = 1;
    App::DatabaseCAFile = settings.caFile;
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    // The schema catalogue the program loads at start-up: the allocations take their columns' defaults from it.
    BackupRestore::InitDBInfo();
    ASSERT_TRUE(Data::ConnectToData());
    Data::DatabaseConnected = true;
    Data::Session.CurUser = qEnvironmentVariable("VT_OTHER_USER").toLongLong();
    Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivStaff = Data::Session.PrivActivity = true;
    Data::Session.PrivMedical = true;
    Data::Session.CurUserDeptID = 0;
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    QList<qint64> keys;
    for (const QString& k : act[1].split(',')) keys << k.toLongLong();
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
    printf("connection %lld\n", rs.IntegerValue("ID"));
    fflush(stdout);
    // Released with the test's own writer: the act waits for its line.
    if (qEnvironmentVariableIsSet("VT_OTHER_GO")) {
        char go[8] = {};
        (void)fgets(go, sizeof go, stdin);
    }
    Act(act[0], keys);
    for (const QString& m : ui.Messages()) printf("box: %s\n", m.toUtf8().constData());
    fflush(stdout);
}

// A bunk merge beside an editor that adds the merge's target to an event holding the merged bunk, either first:
// the event ends with one ticket of the target and none of the merged bunk.
TEST_F(LockOrderTest, BunkMergeBesideAnEditorSaveLeavesOneTicket) {
    for (const bool editorFirst : {true, false}) {
        SCOPED_TRACE(editorFirst ? "the editor holds the event" : "the merge holds its locks");
        const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
        const qint64 merged = season.bunk[1], target = season.bunk[2];
        Btkt(event, merged);
        if (editorFirst)
            Beside([&] { EditorAdds(event, Bunk, target); }, "merge", {merged, target});
        else
            Beside([&] { ASSERT_TRUE(People::BunkStore::MergeInto(merged, target)); }, "editor", {event, Bunk, target});
        EXPECT_EQ(Tickets("btkt", "BunkID", event, target), 1);
        EXPECT_EQ(Tickets("btkt", "BunkID", event, merged), 0);
        // The next round merges other bunks.
        Exec("UPDATE btkt SET BunkID=? WHERE BunkID=?", {season.bunk[3], target});
    }
}

// A person deleted beside a writer that adds the person to an event, either first: no ticket of the person
// stays, and the person is gone.
TEST_F(LockOrderTest, PersonDeleteBesideATicketWriterLeavesNoTicket) {
    struct Case {
        const char* name;
        const char* writer;  // the act that adds the person
        qint64 kind;
    };
    const QList<Case> cases = {
        {"editor, camper", "editor", Camper},
        {"editor, staff", "editor", Staff},
        {"placement", "placement", Camper},
        {"scan", "scan", Camper},
    };
    int next = 0;
    for (const Case& c : cases)
        for (const bool writerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (writerFirst ? ", the writer holds" : ", the delete holds"));
            const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
            Exec("UPDATE event SET MaxCampers=10 WHERE EventID=?", {event});
            const qint64 who = c.kind == Staff ? season.counselor[next % season.counselor.size()]
                                               : season.camper[next % season.camper.size()];
            ++next;
            const QString writer = c.writer;
            const QList<qint64> keys =
                writer == "editor" ? QList<qint64>{event, c.kind, who} : QList<qint64>{event, who};
            if (writerFirst) {
                Beside([&] { Act(writer, keys); }, "deletePerson", {who});
            } else {
                const QStringList boxes = Beside([&] { (void)People::DeletePersons({who}); }, writer, keys);
                // The writer says the person is gone.
                EXPECT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
                EXPECT_TRUE(boxes.value(0).contains("has been deleted by another user"))
                    << boxes.join('\n').toStdString();
                // A camper the writer read is named.
                if (c.kind == Camper && writer != "scan") {
                    EXPECT_TRUE(boxes.value(0).startsWith("Camper " + People::GetPersonName(who, false, false)))
                        << boxes.join('\n').toStdString();
                }
            }
            const char* column = c.kind == Staff ? "StaffID" : "CamperStaffID";
            EXPECT_EQ(
                Count(QString("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(c.kind == Staff ? "stkt" : "ctkt", column),
                      {who}),
                0);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {who}), 0);
        }
}

// An event deleted beside a writer that adds to it, either first: no ticket stays on it, and it is gone.
TEST_F(LockOrderTest, EventDeleteBesideATicketWriterLeavesNoTicket) {
    struct Case {
        const char* name;
        const char* writer;
        qint64 kind;
    };
    const QList<Case> cases = {
        {"editor, bunk", "editor", Bunk},
        {"editor, camper", "editor", Camper},
        {"placement", "placement", Camper},
    };
    for (const Case& c : cases)
        for (const bool writerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (writerFirst ? ", the writer holds" : ", the delete holds"));
            const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
            Exec("UPDATE event SET MaxCampers=10 WHERE EventID=?", {event});
            const qint64 who = c.kind == Bunk ? season.bunk[2] : season.camper[1];
            const QString writer = c.writer;
            const QList<qint64> keys =
                writer == "editor" ? QList<qint64>{event, c.kind, who} : QList<qint64>{event, who};
            if (writerFirst)
                Beside([&] { Act(writer, keys); }, "deleteEvent", {event});
            else
                Beside([&] { ASSERT_TRUE(Events::DeleteEvents({event})); }, writer, keys);
            for (const char* table : {"btkt", "stkt", "ctkt"})
                EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=?").arg(table), {event}), 0) << table;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {event}), 0);
        }
}

// A scan beside a placement step that holds the event with the same camper's new ticket: the scan waits and
// finds the ticket, so the camper holds one.
TEST_F(LockOrderTest, ScanBesideAHeldPlacementStoresTheTicketOnce) {
    const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
    Exec("UPDATE event SET MaxCampers=10 WHERE EventID=?", {event});
    const qint64 camper = season.camper[2];
    Beside([&] { PlacementAdds(event, camper); }, "scan", {event, camper});
    EXPECT_EQ(Tickets("ctkt", "CamperStaffID", event, camper), 1);
}

// Locks taken as spans (Auto-Group's): one statement for the keys, every event between them held as well, and only
// the events asked for read as there.
TEST_F(LockOrderTest, SpansLockEveryEventBetweenTheirKeysInOneStatement) {
    const qint64 first = NewEvent(3, season.etypeTrip, 2, P(0));
    const qint64 between = NewEvent(2, season.etypeTrip, 2, P(0));
    const qint64 last = NewEvent(1, season.etypeTrip, 2, P(0));
    ASSERT_LT(first, between);
    ASSERT_LT(between, last);
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("SET SESSION innodb_lock_wait_timeout=1");
    Data::Transaction unit;
    Events::LockedEvents locked;
    int statements = 0;
    {
        const JobRecord::Statements counted;
        ASSERT_TRUE(Events::LockForTickets({{last, first, last}, {}, {}, false, {}, true}, locked));
        statements = counted.Count();
    }
    EXPECT_EQ(statements, 1);
    EXPECT_TRUE(locked.EventThere(first));
    EXPECT_TRUE(locked.EventThere(last));
    EXPECT_FALSE(locked.EventThere(between));
    EXPECT_THROW(theirs->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {between}), MySQL::DatabaseError);
}

// The editor's group save after Auto-Group has taken a member out of the group: the member is not given the
// group's assignments, and the save says another user changed its group.
TEST_F(LockOrderTest, GroupSaveAfterAutoGroupLeavesAFormerMemberAlone) {
    const qint64 open = NewEvent(3, season.etypeTrip, 2, P(0));
    const qint64 member = NewEvent(2, season.etypeTrip, 2, P(0));
    const qint64 group = Insert(10026, "egroup", "GroupID", {"Locked"}, {0});
    for (qint64 e : {open, member}) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, e});
    // Different activities and bunks: Auto-Group dissolves the group and leaves the two apart.
    Btkt(open, season.bunk[0]);
    Btkt(member, season.bunk[1]);
    // The editor adds a bunk and saves the open event; its group's members are read.
    std::optional<Events::EventRecord> loaded = EventStore::Load(open);
    ASSERT_TRUE(loaded);
    Events::EventRecord base = *loaded, edit = *loaded;
    Events::BtktRecord b;
    b.BunkID = season.bunk[3];
    b.Changed = true;
    edit.Btkt.append(b);
    edit.BtktUpdated.append(Clock::Now());
    edit.Modify.Bunks = true;
    ASSERT_TRUE(EventStore::Save(edit, base).Saved());
    QList<qint64> members;
    ASSERT_TRUE(EventStore::GroupEventsInDays(open, group, true, members));
    ASSERT_EQ(members, QList<qint64>{member});
    // Meanwhile another user regroups everything.
    {
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        Events::AutoGroupAll();
        ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
        std::swap(TestDb::ProgramConnection(), theirs);
        ASSERT_TRUE(Events::AutoGroupAllSucceeded());
    }
    ASSERT_NE(Count("SELECT GroupID FROM event WHERE EventID=?", {member}), group);
    Events::EventRecord forMember = edit;
    const Data::SaveResult result = EventStore::SaveGroupMember(forMember, member);
    EXPECT_EQ(result.status, Data::SaveResult::Status::Changed);
    EXPECT_TRUE(result.Message().contains("(Group)")) << result.Message().toStdString();
    EXPECT_EQ(Tickets("btkt", "BunkID", member, season.bunk[3]), 0);
    EXPECT_EQ(Tickets("btkt", "BunkID", member, season.bunk[1]), 1);
}

// A unit the server picks as a deadlock's victim once: run again after the other unit has gone, stored whole,
// its change lines written once, and the user hears nothing of it. The other user's unit holds the second event
// with much written (so the server gives up this lighter unit), and asks for the first once this unit waits.
TEST_F(LockOrderTest, ADeadlockVictimIsRunAgainAndStoredOnce) {
    const qint64 first = NewEvent(3, season.etypeSignup, 2, P(0));
    const qint64 second = NewEvent(2, season.etypeSignup, 2, P(0));
    ASSERT_LT(first, second);
    const qint64 btkt = Btkt(first, season.bunk[2]);
    Exec("CREATE TABLE heavy (n INT PRIMARY KEY) ENGINE=InnoDB");
    std::unique_ptr<MySQL::Connection> theirs = Other();
    const qint64 mine = [&] {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
        return rs.IntegerValue("ID");
    }();
    theirs->Run("START TRANSACTION");
    theirs->Run(
        "INSERT INTO heavy (n) WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c WHERE n<500) SELECT n "
        "FROM c");
    theirs->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {second});
    std::atomic<bool> deadlocked{false};
    std::thread other([&] {
        std::unique_ptr<MySQL::Connection> look = TestDb::Connect(dbName);
        const auto waits = [&] { return Waits(*look, mine); };
        for (int i = 0; i < 3000 && !waits(); ++i) QThread::msleep(10);
        try {
            theirs->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {first});
        } catch (const MySQL::DatabaseError& e) {
            ADD_FAILURE() << "the other unit was the victim: " << e.message.toStdString();
        }
        deadlocked = true;
        theirs->Rollback();
    });
    OpenLog();
    ScriptedUi ui;
    const bool deleted = Events::DeleteEvents({first, second});
    other.join();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(deadlocked);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?, ?)", {first, second}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {btkt}), 0);
    // One line for the ticket and one for each event.
    int ticketLines = 0, eventLines = 0;
    for (const QString& line : LogLines()) {
        ticketLines += line.contains(" 10019 ") ? 1 : 0;
        eventLines += line.contains("Deleted Event") ? 1 : 0;
    }
    EXPECT_EQ(ticketLines, 1);
    EXPECT_EQ(eventLines, 2);
}

// A camper another user deleted before the placement could read him is named as its caller shows him.
TEST_F(LockOrderTest, ACamperDeletedBeforeThePlacementReadIsNamedAsTheCallerShowsHim) {
    const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
    const qint64 camper = season.camper[6];
    const QString name = People::GetPersonName(camper, false, false);
    Exec("DELETE FROM staff WHERE StaffID=?", {camper});
    ScriptedUi ui;
    ui.ExpectBox(1, "Camper ");
    Events::CamperPlacement step;
    step.Named(camper, name);
    ASSERT_TRUE(step.Load({event}, {camper}, false));
    step.Place(event, camper, false, 1, Events::TicketOrigin::Manual, false);
    ASSERT_TRUE(step.Write());
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message,
              "Camper " + name + " has been deleted by another user, so nothing was stored for it.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?", {camper}), 0);
}

// Events of a staff step or of a bunk's assignments that another user deleted after the step read them are named
// each in the one box that follows the step, by the descriptions read before.
TEST_F(LockOrderTest, EventsOfAStepDeletedMeanwhileAreNamedEach) {
    const qint64 person = season.counselor[0];
    const qint64 bunk = season.bunk[2];
    struct Case {
        const char* name;
        std::function<bool(qint64 first, qint64 second, const QHash<qint64, QString>& descs)> write;
        QString tickets;
    };
    const QList<Case> cases = {
        {"staff step",
         [&](qint64 first, qint64 second, const QHash<qint64, QString>&) {
             Events::StaffTicketStep step;
             if (!step.Read({person}, {first, second})) return false;
             step.Add(first, person, 1, false);
             step.Add(second, person, 1, false);
             Exec("DELETE FROM event WHERE EventID IN (?, ?)", {first, second});
             return step.Write();
         },
         "stkt"},
        {"staff booking",
         [&](qint64 first, qint64 second, const QHash<qint64, QString>&) {
             Events::StaffTicketStep names;
             if (!names.Read({person}, {first, second})) return false;
             Exec("DELETE FROM event WHERE EventID IN (?, ?)", {first, second});
             QVector<qint64> ids;
             return People::WriteWhereFree({{first, person, 1, false}, {second, person, 1, false}}, names, ids);
         },
         "stkt"},
        {"staff run's tickets",
         [&](qint64 first, qint64 second, const QHash<qint64, QString>& descs) {
             Exec("DELETE FROM event WHERE EventID IN (?, ?)", {first, second});
             return Data::RunUnit("The test step", [&] {
                 Log::Batch lines;
                 QVector<qint64> ids;
                 return People::InsertWhereFree(
                     {{first, person, 1, false}, {second, person, 1, false}}, lines, ids,
                     [](qint64) { return QString("Ann Smith"); }, [&descs](qint64 id) { return descs.value(id); });
             });
         },
         "stkt"},
        {"bunk tickets",
         [&](qint64 first, qint64 second, const QHash<qint64, QString>& descs) {
             Exec("DELETE FROM event WHERE EventID IN (?, ?)", {first, second});
             return Data::RunUnit("The test step", [&] {
                 Log::Batch lines;
                 QVector<qint64> ids;
                 return Events::InsertBunkTickets(
                     {{first, bunk}, {second, bunk}}, lines, ids, [](qint64) { return QString("Eagles"); },
                     [&descs](qint64 id) { return descs.value(id); });
             });
         },
         "btkt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 first = NewEvent(3, season.etypeSignup, 2, P(0));
        const qint64 second = NewEvent(3, season.etypeSignup, 3, P(1));
        const QHash<qint64, QString> descs = Events::GetEventDescs({first, second}, true);
        ScriptedUi ui;
        ui.ExpectBox(1, "2 records have been deleted by another user");
        ASSERT_TRUE(c.write(first, second, descs));
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].explanation.toStdString(),
                  ("Event " + descs.value(first) + "\nEvent " + descs.value(second)).toStdString());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM " + c.tickets + " WHERE EventID IN (?, ?)", {first, second}), 0);
    }
}

// Another user deletes the event that a replication or a batch copy copies, and commits while the copy waits for
// the event's lock: nothing is copied from it, and the user hears so once, the event named.
TEST_F(LockOrderTest, ACopyOfAnEventDeletedMeanwhileCopiesNothingAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<void(qint64 source, qint64 kept)> copy;
        qint64 made;  // events made besides
    };
    const QList<Case> cases = {
        {"replication",
         [](qint64 source, qint64) {
             std::optional<Events::EventRecord> edit = EventStore::Load(source);
             ASSERT_TRUE(edit);
             (void)EventStore::ReplicateWeeks(*edit, {2, 3}, [] { return true; });
         },
         0},
        {"batch copy",
         [](qint64 source, qint64 kept) {
             (void)Events::EventBatch::CopyAndChangeEvents({source, kept}, {});
         },
         1},
    };
    const qint64 mine = [&] {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
        return rs.IntegerValue("ID");
    }();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 source = NewEvent(3, season.etypeSignup, 2, P(0));
        const qint64 kept = NewEvent(2, season.etypeSignup, 3, P(0));
        Btkt(source, season.bunk[2]);
        const QString desc = Events::GetEventDesc(source, 1, true, true);
        const qint64 events = Count("SELECT COUNT(*) FROM event");
        const qint64 btkts = Count("SELECT COUNT(*) FROM btkt");
        std::unique_ptr<MySQL::Connection> theirs = Other();
        theirs->Run("START TRANSACTION");
        theirs->Run("DELETE FROM btkt WHERE EventID=?", {source});
        theirs->Run("DELETE FROM event WHERE EventID=?", {source});
        std::thread other([&] {
            std::unique_ptr<MySQL::Connection> look = TestDb::Connect(dbName);
            for (int i = 0; i < 3000 && !Waits(*look, mine); ++i) QThread::msleep(10);
            theirs->Commit();
        });
        ScriptedUi ui;
        ui.ExpectBox(1, "Event ");
        k.copy(source, kept);
        other.join();
        ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(ui.Boxes()[0].message,
                  "Event " + desc + " has been deleted by another user, so nothing was stored for it.");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events - 1 + k.made);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), btkts - 1);
    }
}

// Every writer locks events in ascending order, chunk after chunk, whatever order it names them in: one that waits
// on the last event of a second chunk holds the first event already, so two writers of the same events in
// opposite orders never hold one each.
TEST_F(LockOrderTest, EventsAreLockedInAscendingOrderAcrossChunks) {
    ScriptedUi ui;
    QVector<qint64> made;
    ASSERT_TRUE(Data::AllocItems(RecordCode::Event, {}, QList<QVariantList>(Data::kKeysPerStatement + 1), made));
    QList<qint64> ascending(made.cbegin(), made.cend());
    std::sort(ascending.begin(), ascending.end());
    QList<qint64> descending(ascending.crbegin(), ascending.crend());
    for (const QList<qint64>& order : {ascending, descending}) {
        SCOPED_TRACE(order.first() < order.last() ? "ascending" : "descending");
        const char* lock = "SELECT EventID FROM event WHERE EventID=? FOR UPDATE";
        const auto lockAll = [&] {
            Data::Transaction unit;
            Events::LockedEvents locked;
            EXPECT_TRUE(Events::LockEvents(order, locked));
            EXPECT_TRUE(unit.Commit());
        };
        EXPECT_FALSE(TheyGetWhileMineWaits(lock, ascending.last(), lock, ascending.first(), lockAll));
    }
}

// A bunk's deletion and a merge lock the events of the bunks' tickets before the bunks, as every writer of bunk
// tickets does: while one waits on such an event, the bunks are still free.
TEST_F(LockOrderTest, BunkDeleteAndMergeLockTheirEventsBeforeTheirBunks) {
    ScriptedUi ui;
    struct Case {
        const char* name;
        std::function<bool(qint64 bunk, qint64 other)> act;
    };
    const Case cases[] = {
        {"delete", [](qint64 bunk, qint64) { return People::BunkStore::DeleteTickets(bunk); }},
        {"merge", [](qint64 bunk, qint64 other) { return People::BunkStore::MergeInto(bunk, other); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 bunk = season.bunk[2 * round], other = season.bunk[2 * round + 1];
        const qint64 event = NewEvent(3, season.etypeSignup, 2 + round, P(0));
        Btkt(event, bunk);
        bool done = false;
        EXPECT_TRUE(TheyGetWhileMineWaits("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", event,
                                          "SELECT BunkID FROM bunk WHERE BunkID=? FOR UPDATE", bunk,
                                          [&] { done = c.act(bunk, other); }));
        EXPECT_TRUE(done);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, bunk}), 0);
        ++round;
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A room-checked placement into a trip that another user fills meanwhile is left out whole: the camper keeps the
// ticket of the same period that the trip would have replaced, and is not placed on the trip.
TEST_F(LockOrderTest, ALeftOutPlacementGivesBackItsRemovals) {
    const qint64 held = NewEvent(3, season.etypeActivity, 2, P(0));
    const qint64 trip = NewEvent(2, season.etypeTrip, 2, P(0));
    Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {trip});
    const qint64 camper = season.camper[4];
    const qint64 ticket = Ctkt(held, camper);
    Events::CamperPlacement step;
    ASSERT_TRUE(step.Load({trip, held}, {camper}, false));
    const int placed = step.Place(trip, camper, false, 1, Events::TicketOrigin::SchedulingPhase4, false,
                                  Events::CamperPlacement::Room::Checked);
    // Another user takes the trip's one place before the write.
    Ctkt(trip, season.camper[5]);
    OpenLog();
    const qsizetype lines = LogLines().size();
    ASSERT_TRUE(step.Write());
    EXPECT_TRUE(step.LeftOut(placed));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {ticket}), 1);
    EXPECT_EQ(Tickets("ctkt", "CamperStaffID", trip, camper), 0);
    EXPECT_TRUE(LogLines().mid(lines).isEmpty()) << LogLines().mid(lines).join('\n').toStdString();
}

}  // namespace

// Two users move two events into one free and better place at the same moment, each judged on the list as read:
// one event is moved there and the other user is told the place is taken, whichever of them comes first.
TEST_F(LockOrderTest, TwoBestFacilityMovesIntoOneFreePlaceMoveOneEvent) {
    const auto place = [&](const QString& name, qint64 quality) {
        const qint64 loc = Insert(10004, "loc", "LocID", {"Name"}, {name});
        return Insert(10011, "actloc", "ActLocID", {"Name", "ActID", "LocID", "LocationQuality"},
                      {name, season.actLocActivity[0], loc, quality});
    };
    Exec("UPDATE actloc SET LocationQuality=1 WHERE ActLocID=?", {season.actLoc[0]});
    const qint64 west = place("Pool West", 1), lake = place("Lake", 5);
    const QString taken = " is no longer a free and better place for Event ";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const qint64 mine = NewEvent(0, season.etypeActivity, 2, P(2));
        const qint64 theirs = NewEvent(0, season.etypeActivity, 2, P(2));
        Exec("UPDATE event SET ActLocID=? WHERE EventID=?", {west, theirs});
        const auto seq = [&](qint64 e) { return Count("SELECT Seq FROM event WHERE EventID=?", {e}); };
        ScriptedUi ui;
        Events::BestFacilityStore::MoveOutcome outcome;
        const QStringList out =
            AtOnce([&] { outcome = Events::BestFacilityStore::Move(false, mine, seq(mine), lake, "the event"); },
                   "bestFacility", {theirs, seq(theirs), lake});
        QString their;
        for (const QString& line : out)
            if (line.startsWith("outcome: ")) their = line.mid(9);
        const bool iMoved = outcome.status == Events::BestFacilityStore::MoveOutcome::Status::Moved;
        const bool theyMoved = their == "moved";
        EXPECT_NE(iMoved, theyMoved) << their.toStdString();
        if (iMoved) {
            EXPECT_TRUE(their.startsWith("refused ") && their.contains(taken)) << their.toStdString();
        }
        if (theyMoved) {
            EXPECT_TRUE(outcome.why.contains(taken)) << outcome.why.toStdString();
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND DayOfCamp=2 AND PeriodID=?", {lake, P(2)}), 1);
        EXPECT_TRUE(ui.Boxes().isEmpty());
        Exec("DELETE FROM event WHERE EventID IN (?, ?)", {mine, theirs});
    }
}
