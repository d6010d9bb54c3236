// Two users' writers on one event: whichever two meet, one person holds one ticket of the event and one bunk one
// bunk ticket; a writer that finds the ticket stored by now takes it as done and logs nothing for it. The other user
// works on a connection of its own, between this user's read and write (a forced interleaving).
#include "EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Transaction.h"
#include "events/CamperPlacement.h"
#include "events/EventStore.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "people/StaffBooking.h"
#include "platform/MySQL.h"
#include "support/ScriptedUi.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

namespace EventStore = Events::EventStore;

enum class Kind { Bunk, Staff, Camper };

class OneTicketTest : public EventsTest {
protected:
    // Whether another user's unit gets this locking read of one row (waiting a second at most), ended at once.
    static bool TheyGet(MySQL::Connection& theirs, const char* sql, qint64 key) {
        theirs.Run("SET SESSION innodb_lock_wait_timeout=1");
        try {
            theirs.Run("START TRANSACTION");
            theirs.Run(sql, {key});
            theirs.Rollback();
            return true;
        } catch (const MySQL::DatabaseError& e) {
            theirs.Rollback();
            EXPECT_EQ(e.number, 1205);
            return false;
        }
    }
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        olive = Insert(RecordCode::User, "user", "UserID", {"Fullname"}, {"Olive Other"});
    }

    // Runs what another user does, on a connection of its own.
    void AsOlive(const std::function<void()>& work) {
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        const qint64 me = std::exchange(Data::Session.CurUser, olive);
        work();
        Data::Session.CurUser = me;
        std::swap(TestDb::ProgramConnection(), theirs);
    }

    static const char* Table(Kind k) { return k == Kind::Bunk ? "btkt" : k == Kind::Staff ? "stkt" : "ctkt"; }
    static const char* Column(Kind k) {
        return k == Kind::Bunk ? "BunkID" : k == Kind::Staff ? "StaffID" : "CamperStaffID";
    }
    qint64 Tickets(Kind k, qint64 event, qint64 who) {
        return Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=? AND %2=?").arg(Table(k), Column(k)),
                     {event, who});
    }
    qint64 Who(Kind k) const {
        return k == Kind::Bunk ? season.bunk[2] : k == Kind::Staff ? season.counselor[2] : season.camper[0];
    }

    // One writer: what it reads before the other user works, and its write after.
    struct Writer {
        std::function<void()> read = [] {};
        std::function<void()> write;
    };
    using Make = std::function<Writer(qint64 event, Kind k, qint64 who)>;

    // The event editor: the event loaded, the bunk, staff member or camper added to its list, saved.
    Writer Editor(qint64 event, Kind k, qint64 who) {
        auto base = std::make_shared<Events::EventRecord>();
        auto edit = std::make_shared<Events::EventRecord>();
        Writer w;
        w.read = [=] {
            const std::optional<Events::EventRecord> loaded = EventStore::Load(event);
            ASSERT_TRUE(loaded);
            *base = *loaded;
            *edit = *loaded;
            switch (k) {
                case Kind::Bunk: {
                    Events::BtktRecord b;
                    b.BunkID = who;
                    b.Changed = true;
                    edit->Btkt.append(b);
                    edit->BtktUpdated.append(Clock::Now());
                    edit->Modify.Bunks = true;
                    break;
                }
                case Kind::Staff: {
                    Events::StktRecord s;
                    s.StaffID = who;
                    s.Level = 1;
                    s.Changed = true;
                    edit->Stkt.append(s);
                    edit->StktUpdated.append(Clock::Now());
                    edit->Modify.Staff = true;
                    break;
                }
                case Kind::Camper: {
                    Events::CtktRecord c;
                    c.CamperStaffID = who;
                    c.Choice = 1;
                    c.Changed = true;
                    edit->Ctkt.append(c);
                    edit->CtktUpdated.append(Clock::Now());
                    edit->Modify.Campers = true;
                    break;
                }
            }
        };
        w.write = [=, this] {
            const Data::SaveResult result = EventStore::Save(*edit, *base);
            ASSERT_TRUE(result.Saved()) << result.Message().toStdString();
            // The window's row stands for the stored ticket: a later removal reaches it.
            const qint64 id = k == Kind::Bunk    ? edit->Btkt.last().BtktID
                              : k == Kind::Staff ? edit->Stkt.last().StktID
                                                 : edit->Ctkt.last().CtktID;
            EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM %1 WHERE %2=? AND EventID=?")
                                .arg(Table(k), QString(Table(k)).at(0).toUpper() + QString("tktID")),
                            {id, event}),
                      1);
        };
        return w;
    }
    // A placement step of the camper-scheduling wizard (phases 1 to 4): loaded, placed in memory, written.
    static Writer Placement(qint64 event, Kind, qint64 who) {
        auto step = std::make_shared<Events::CamperPlacement>();
        Writer w;
        w.read = [=] {
            ASSERT_TRUE(step->Load({event}, {who}, false));
            step->Place(event, who, false, 1, Events::TicketOrigin::SchedulingPhase4, false,
                        Events::CamperPlacement::Room::Checked);
        };
        w.write = [=] { ASSERT_TRUE(step->Write()); };
        return w;
    }
    // The single forms that scanning, the Select Event dialog, the cell's event list, the grid's menu and quick
    // assignment, join-event, free-slot and the staff finder call.
    static Writer Single(qint64 event, Kind k, qint64 who) {
        Writer w;
        w.write = [=] {
            switch (k) {
                case Kind::Bunk:
                    EXPECT_TRUE(Events::AddBunkTicket(event, who));
                    break;
                case Kind::Staff:
                    EXPECT_TRUE(Events::AddStaffTicket(event, who, 1, false, true));
                    break;
                case Kind::Camper:
                    EXPECT_TRUE(Events::AddCamperTicket(event, who, false, 1, Events::TicketOrigin::ScannedBarcode));
                    break;
            }
        };
        return w;
    }
    // Automatic staff scheduling, the time-off rebuild and replication write staff as a set step.
    static Writer StaffStep(qint64 event, Kind, qint64 who) {
        Writer w;
        w.write = [=] { ASSERT_TRUE(Events::AddStaffTickets(event, {who}, 1, false, true)); };
        return w;
    }

    // The bunk editor's Copy puts a bunk on many events as one step.
    static Writer BunkCopy(qint64 event, Kind, qint64 who) {
        Writer w;
        w.write = [=] { ASSERT_TRUE(Events::AddBunkTickets({event}, who)); };
        return w;
    }

    qint64 olive = 0;
};

TEST_F(OneTicketTest, TwoWritersOfOneTicketStoreItOnce) {
    struct Case {
        const char* name;
        Kind kind;
        Make mine, theirs;  // mine reads, then the other user writes, then mine writes
    };
    const Make editor = [this](qint64 e, Kind k, qint64 w) { return Editor(e, k, w); };
    const Make placement = &OneTicketTest::Placement;
    const Make single = &OneTicketTest::Single;
    const Make staffStep = &OneTicketTest::StaffStep;
    const Make bunkCopy = &OneTicketTest::BunkCopy;
    const QList<Case> cases = {
        {"editor x editor, bunk", Kind::Bunk, editor, editor},
        {"editor x editor, staff", Kind::Staff, editor, editor},
        {"editor x editor, camper", Kind::Camper, editor, editor},
        {"placement step after an editor's save", Kind::Camper, placement, editor},
        {"editor after a placement step", Kind::Camper, editor, placement},
        {"placement step x placement step", Kind::Camper, placement, placement},
        {"placement step after a scan", Kind::Camper, placement, single},
        {"scan after a placement step", Kind::Camper, single, placement},
        {"editor after quick assignment, bunk", Kind::Bunk, editor, single},
        {"editor after quick assignment, staff", Kind::Staff, editor, single},
        {"quick assignment after an editor, bunk", Kind::Bunk, single, editor},
        {"quick assignment after an editor, staff", Kind::Staff, single, editor},
        {"quick assignment twice, bunk", Kind::Bunk, single, single},
        {"editor after automatic staff scheduling", Kind::Staff, editor, staffStep},
        {"automatic staff scheduling after an editor", Kind::Staff, staffStep, editor},
        {"bunk copy after an editor", Kind::Bunk, bunkCopy, editor},
        {"editor after a bunk copy", Kind::Bunk, editor, bunkCopy},
    };
    OpenLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
        Exec("UPDATE event SET MaxCampers=10 WHERE EventID=?", {event});
        const qint64 who = Who(c.kind);
        Writer mine = c.mine(event, c.kind, who);
        Writer theirs = c.theirs(event, c.kind, who);
        mine.read();
        AsOlive([&] {
            theirs.read();
            theirs.write();
        });
        ASSERT_EQ(Tickets(c.kind, event, who), 1);
        const int lines = int(LogLines().size());
        mine.write();
        EXPECT_EQ(Tickets(c.kind, event, who), 1);
        // Nothing stored, nothing logged of the ticket.
        for (const QString& line : LogLines().mid(lines))
            for (const char* code : {" 10018 ", " 10019 ", " 10028 "})
                EXPECT_FALSE(line.contains(code)) << line.toStdString();
    }
}

// The group's other members take the open event's assignments as stored when the editor saves: copies that batch
// copy or replication made meanwhile, holding the bunk and staff member already, keep one ticket each.
TEST_F(OneTicketTest, GroupSaveAfterBatchCopyOrReplicationStoresEachTicketOnce) {
    for (const bool replicate : {false, true}) {
        SCOPED_TRACE(replicate ? "replication" : "batch copy");
        const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
        const qint64 group = Data::AllocItem(RecordCode::EventGroup);
        Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, event});
        const qint64 bunk = season.bunk[2], staff = season.counselor[2];
        // In camp in every week the copies go to.
        Exec("UPDATE staff SET StartDate='2000-01-01', EndDate='2100-01-01' WHERE StaffID=?", {staff});
        // Here: the editor adds both and saves for the whole group.
        Writer bunks = Editor(event, Kind::Bunk, bunk);
        bunks.read();
        // Olive adds them too and copies the event into another week.
        qint64 copy = 0;
        AsOlive([&] {
            Writer hers = Editor(event, Kind::Bunk, bunk);
            hers.read();
            hers.write();
            EXPECT_TRUE(Events::AddStaffTicket(event, staff, 1, false, true));
            if (replicate) {
                std::optional<Events::EventRecord> edit = EventStore::Load(event);
                ASSERT_TRUE(edit);
                ASSERT_TRUE(EventStore::ReplicateWeeks(*edit, {2}, [] { return true; }));
                copy = Count("SELECT MAX(EventID) FROM event WHERE GroupID=? AND Week=2", {group});
            } else {
                const QList<qint64> copies = Events::CopyEvents({event});
                ASSERT_EQ(copies.size(), 1);
                copy = copies[0];
                Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, copy});
            }
        });
        ASSERT_NE(copy, 0);
        bunks.write();
        Writer staffing = Editor(event, Kind::Staff, staff);
        staffing.read();
        staffing.write();
        std::optional<Events::EventRecord> saved = EventStore::Load(event);
        ASSERT_TRUE(saved);
        saved->Modify.Bunks = saved->Modify.Staff = true;
        ASSERT_TRUE(EventStore::SaveGroupMember(*saved, copy).Saved());
        for (const qint64 e : {event, copy}) {
            EXPECT_EQ(Tickets(Kind::Bunk, e, bunk), 1) << e;
            EXPECT_EQ(Tickets(Kind::Staff, e, staff), 1) << e;
        }
    }
}

// A writer holds the event's row from its lock to its commit: another user's writer of that event waits for it
// (here: gives up after a second) instead of reading what is about to change.
TEST_F(OneTicketTest, TheLockHoldsTheEventUntilTheUnitEnds) {
    const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
    std::unique_ptr<MySQL::Connection> theirs = Other();
    const auto theirLock = [&] {
        return TheyGet(*theirs, "SELECT EventID FROM event WHERE EventID=? FOR UPDATE", event);
    };
    {
        Data::Transaction unit;
        Events::LockedEvents locked;
        ASSERT_TRUE(Events::LockTicketEvents(Events::TicketKind::Bunk, {event}, locked));
        EXPECT_TRUE(locked.maxCampers.contains(event));
        EXPECT_FALSE(theirLock());
        ASSERT_TRUE(unit.Commit());
    }
    EXPECT_TRUE(theirLock());
}

// The staff runs and the time-off rebuild decide from a person's busy periods, so their lock holds the person's row
// exclusively: another user's writer of that person's tickets, which takes it shared, waits for the unit's end.
TEST_F(OneTicketTest, BookingHoldsThePersonsRowExclusivelyUntilTheUnitEnds) {
    const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
    const qint64 person = season.specialist[0];
    std::unique_ptr<MySQL::Connection> theirs = Other();
    const auto theirShare = [&] {
        return TheyGet(*theirs, "SELECT StaffID FROM staff WHERE StaffID=? LOCK IN SHARE MODE", person);
    };
    {
        Data::Transaction unit;
        Events::LockedEvents locked;
        ASSERT_TRUE(People::LockForBooking({event}, {person}, locked));
        EXPECT_TRUE(locked.persons.contains(person));
        EXPECT_FALSE(theirShare());
        ASSERT_TRUE(unit.Commit());
    }
    EXPECT_TRUE(theirShare());
}

// One step asks for a person in two events of one day and period: the first is written, the second is left out
// (its key reads 0), as a person booked there already would be.
TEST_F(OneTicketTest, AStepWritesAPersonOncePerPeriod) {
    const qint64 first = NewEvent(2, season.etypeSignup, 3, P(0));
    const qint64 second = NewEvent(3, season.etypeSignup, 3, P(0));
    const qint64 later = NewEvent(3, season.etypeSignup, 3, P(2));
    const qint64 person = season.specialist[0];
    QVector<qint64> ids;
    {
        Data::Transaction unit;
        Log::Batch lines;
        ASSERT_TRUE(People::InsertWhereFree(
            {{first, person, 1, false}, {second, person, 1, false}, {later, person, 1, false}}, lines, ids));
        ASSERT_TRUE(unit.Commit());
    }
    ASSERT_EQ(ids.size(), 3);
    EXPECT_GT(ids[0], 0);
    EXPECT_EQ(ids[1], 0);
    EXPECT_GT(ids[2], 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=? AND EventID IN (?, ?)", {person, first, second}), 1);
}

}  // namespace
