// Every writer that may meet another user's unit runs again whole when the server picks it as a deadlock's victim
// or gives up its wait on a lock: stored on the second run, with the change lines of one run, and no box. The
// conflict is forced by a trigger that fails the writer's first statement of one kind once, with the server's
// number for the conflict, on the program's own connection.
#include "EventsFixture.h"

#include "app/Data_Connect.h"
#include "data/Data_Transaction.h"
#include "events/CamperPlacement.h"
#include "events/EventBatch.h"
#include "events/Events_Sets.h"
#include "people/PersonStore.h"
#include "people/StaffBooking.h"
#include "people/frmBunk.h"
#include "platform/ListBox.h"
#include "support/EndWindows.h"
#include "support/ForcedConflict.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QTest>
#include <QTreeWidgetItem>

#include <functional>

namespace {

using ConflictRerunTest = EventsTest;

// A writer: what it writes at round r (each round on rows of its own), and whether round r is stored.
struct Writer {
    const char* name;
    const char* table;
    const char* statement;
    std::function<bool(int round)> act;
    std::function<bool(int round)> stored;
    std::function<void(int round)> prepare = {};  // rows the round needs, made before the conflict is armed
};

TEST_F(ConflictRerunTest, EachWriterIsRunAgainAfterADeadlockOrALockTimeoutAndStoredOnce) {
    Events::EventBatch::Changes toPeriod3;
    toPeriod3.period = Events::EventBatch::Choice{3, P(3), "Period 3"};
    QHash<int, qint64> source;  // the event of each round (a signup event: the season has none of its own)
    const auto eventOf = [&](int round) {
        if (!source.contains(round)) source.insert(round, NewEvent(round, season.etypeSignup, 2 + round, P(0)));
        return source.value(round);
    };
    const qint64 person = season.specialist[0];
    const auto staffTickets = [&](int round) {
        return Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {eventOf(round), person});
    };
    const auto atPeriod3 = [&](int round) {
        return Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND DayOfCamp=? AND PeriodID=? AND ETypeID=?",
                     {season.actLoc[round], 2 + round, P(3), season.etypeSignup});
    };
    QHash<int, qint64> bunkSeq;  // each round's bunk's version before its save
    const Writer writers[] = {
        {"batch change", "event", "UPDATE",
         [&](int r) { return Events::EventBatch::ChangeEvents({eventOf(r)}, toPeriod3); },
         [&](int r) { return atPeriod3(r) == 1; }},
        {"batch copy and change", "event", "INSERT",
         [&](int r) { return Events::EventBatch::CopyAndChangeEvents({eventOf(r)}, toPeriod3); },
         [&](int r) { return atPeriod3(r) == 1; }},
        {"paste of a copied event", "btkt", "INSERT", [&](int r) { return Events::CopyEvent(eventOf(r)) > 0; },
         [&](int r) {
             return Count(
                        "SELECT COUNT(*) FROM btkt JOIN event ON btkt.EventID=event.EventID WHERE "
                        "event.ActLocID=? AND event.DayOfCamp=? AND event.ETypeID=? AND btkt.BunkID=?",
                        {season.actLoc[r], 2 + r, season.etypeSignup, season.bunk[r]}) == 2;
         },
         // A bunk to copy, and a chain link the copy drops with a line.
         [&](int r) {
             Btkt(eventOf(r), season.bunk[r]);
             Chain(eventOf(r), eventOf((r + 1) % 3));
         }},
        {"staff run's write", "stkt", "INSERT",
         [&](int r) {
             Events::StaffTicketStep names;
             QVector<qint64> ids;
             return names.Read({person}, {eventOf(r)}) &&
                    People::WriteWhereFree({{eventOf(r), person, 1, false}}, names, ids) && ids.value(0) > 0;
         },
         [&](int r) { return staffTickets(r) == 1; }},
        {"staff changes", "stkt", "INSERT",
         [&](int r) {
             Events::StaffTicketStep step;
             if (!step.Read({person}, {eventOf(r)})) return false;
             step.Add(eventOf(r), person, 1, false);
             return step.Write();
         },
         [&](int r) { return staffTickets(r) == 1; }},
        {"placement", "ctkt", "INSERT",
         [&](int r) {
             Events::CamperPlacement step;
             if (!step.Load({eventOf(r)}, {season.camper[r]}, false)) return false;
             step.Place(eventOf(r), season.camper[r], false, 1, Events::TicketOrigin::SchedulingPhase4, false);
             return step.Write();
         },
         [&](int r) {
             return Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?",
                          {eventOf(r), season.camper[r]}) == 1;
         }},
        {"hiding", "event", "UPDATE", [&](int r) { return Events::HideEvents({eventOf(r)}, true); },
         [&](int r) { return Count("SELECT HiddenEvent FROM event WHERE EventID=?", {eventOf(r)}) == 1; }},
        // The conflict comes after the bunk's own version step, at its first session row: the run again starts
        // from the version and the session list as the user left them.
        {"bunk editor's save with its sessions", "bunksession", "DELETE",
         [&](int r) {
             frmBunk* w = frmBunk::ShowWindow();
             WindowDriver driver(w);
             auto* bunks = driver.control<ListBox>("lstBunk");
             for (int row = 0; row < bunks->RowCount(); ++row) {
                 if (bunks->Cell(row, 0).toLongLong() != season.bunk[r]) continue;
                 QTreeWidgetItem* item = bunks->topLevelItem(row);
                 bunks->scrollToItem(item);
                 QTest::mouseClick(bunks->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   bunks->visualItemRect(item).center());
             }
             w->lstSessions->SetListIndex(0);
             driver.click("cmdRemoveSession");
             driver.click("cmdApply");
             const bool saved = !w->IsModified() && !w->TestProbe().SessionsModified;
             TestSupport::DeleteDroppingEdits(w);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return saved;
         },
         [&](int r) {
             return Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {season.bunk[r]}) == 0 &&
                    Count("SELECT Seq FROM bunk WHERE BunkID=?", {season.bunk[r]}) == bunkSeq.value(r) + 1;
         },
         [&](int r) { bunkSeq.insert(r, Count("SELECT Seq FROM bunk WHERE BunkID=?", {season.bunk[r]})); }},
        {"person's save", "staff", "UPDATE",
         [&](int r) {
             const auto loaded = People::PersonStore::Load(season.counselor[r]);
             if (!loaded) return false;
             People::PersonRecord edit = *loaded;
             edit.nickname = QString("Round %1").arg(r);
             return People::PersonStore::Save(edit, *loaded, false, {}).Saved();
         },
         [&](int r) {
             return Count("SELECT COUNT(*) FROM staff WHERE StaffID=? AND Nickname=?",
                          {season.counselor[r], QString("Round %1").arg(r)}) == 1;
         }},
    };
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // What an earlier writer made goes first.
        source.clear();
        for (const char* table : {"btkt", "stkt", "ctkt"})
            Exec(QString("DELETE FROM %1 WHERE EventID IN (SELECT EventID FROM event WHERE ETypeID=?)").arg(table),
                 {season.etypeSignup});
        Exec("DELETE FROM event WHERE ETypeID=?", {season.etypeSignup});
        ScriptedUi ui;
        // Round 0 meets no conflict: the lines of one run.
        for (int round = 0; round < 3; ++round) {
            eventOf(round);
            if (w.prepare) w.prepare(round);
        }
        JobRecord::ChangeLines(mark);
        ASSERT_TRUE(w.act(0));
        ASSERT_TRUE(w.stored(0));
        const qsizetype lines = JobRecord::ChangeLines(mark).size();
        EXPECT_GT(lines, 0);
        Exec(ForcedConflict::Trigger(w.table, w.statement));
        for (const int number : {1213, 1205}) {
            SCOPED_TRACE(number);
            const int round = number == 1213 ? 1 : 2;
            ForcedConflict::Arm(number);
            EXPECT_TRUE(w.act(round));
            EXPECT_EQ(ForcedConflict::Armed(), 0);  // the conflict came
            EXPECT_TRUE(w.stored(round));
            EXPECT_EQ(JobRecord::ChangeLines(mark).size(), lines);
        }
        Exec(ForcedConflict::kDrop);
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        EXPECT_FALSE(ui.DoorWaitOn());
    }
}

// A placement run again starts from the step as it stood before its unit, not from what the failed run decided:
// the conflict comes after the step's first write (its new ticket is in memory with its key), and between the runs
// the other user takes back the ticket that made the first run leave a camper out, so the second run places him.
TEST_F(ConflictRerunTest, APlacementRunAgainDecidesFromTheStepAsItStoodBeforeItsUnit) {
    ScriptedUi ui;
    const qint64 event = NewEvent(3, season.etypeSignup, 2, P(0));
    const qint64 ann = season.camper[0], bob = season.camper[1], cal = season.camper[2];
    const qint64 calsTicket = Ctkt(event, cal);
    Events::CamperPlacement step;
    ASSERT_TRUE(step.Load({event}, {ann, bob, cal}, false));
    step.Place(event, ann, false, 1, Events::TicketOrigin::SchedulingPhase4, false);
    step.Place(event, bob, false, 1, Events::TicketOrigin::SchedulingPhase4, false);
    step.Remove(calsTicket);
    // Another user books Ann there between the step's read and its write, and deletes that booking again while the
    // unit waits to be run again.
    qint64 theirs = 0;
    Events::CamperPlacement::BeforeWrite = [&] { theirs = Ctkt(event, ann); };
    Data::DoorHooks hooks;
    hooks.waitingStatus = [&](const QString& text) {
        if (!text.isEmpty()) Exec("DELETE FROM ctkt WHERE CtktID=?", {theirs});
    };
    Data::SetDoorHooks(hooks);
    Exec(ForcedConflict::Trigger("ctkt", "DELETE"));
    ForcedConflict::Arm(1213);
    const bool written = step.Write();
    Exec(ForcedConflict::kDrop);
    Events::CamperPlacement::BeforeWrite = {};
    Data::InstallDoorHooks();
    EXPECT_TRUE(written);
    EXPECT_EQ(ForcedConflict::Armed(), 0);
    const auto tickets = [&](qint64 camper) {
        return Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {event, camper});
    };
    EXPECT_EQ(tickets(ann), 1);
    EXPECT_EQ(tickets(bob), 1);
    EXPECT_EQ(tickets(cal), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
