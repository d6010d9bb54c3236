// The batch events jobs as one step against the same job event by event: the same rows, change lines, images and
// cached qualities, with a number of statements that does not follow the number of events.
#include "EventsFixture.h"

#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "events/EventBatch.h"
#include "events/Events_Sets.h"
#include "support/EventBatchPerRecord.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"

namespace {

using Events::EventBatch::Changes;
using Events::EventBatch::Choice;

class EventBatchSetTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Days.MaxWeek = 3;
    }
    // The events of week 3 at the first activity-locations, each with a cached quality and an old stamp.
    QList<qint64> MakeEvents(int n) {
        QList<qint64> ids;
        for (int i = 0; i < n; ++i) {
            const qint64 id = NewEvent(i % 3, season.etypeActivity, 16 + i / 3, P(i % 2 == 0 ? 0 : 2));
            Exec("UPDATE event SET UpdateBy=0, UpdateDate='2020-01-01 00:00:00', Seq=4 WHERE EventID=?", {id});
            Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {id});
            ids << id;
        }
        return ids;
    }
    static QStringList EventRows(const QList<qint64>& ids) {
        QStringList rows;
        for (qint64 id : ids)
            rows << JobRecord::Rows(
                "SELECT ActLocID, ETypeID, Week, Day, DayOfCamp, PeriodID, HiddenEvent, "
                "SecretSignup, GenderCamper, ChainEventID, UpdateBy, Seq, "
                "(SELECT COUNT(*) FROM evq WHERE evq.EventID=event.EventID) FROM event "
                "WHERE EventID=?",
                {id});
        return rows;
    }
    void Remove(const QList<qint64>& ids) {
        for (qint64 id : ids) {
            Exec("DELETE FROM event WHERE EventID=?", {id});
            Exec("DELETE FROM evq WHERE EventID=?", {id});
        }
    }
};

TEST_F(EventBatchSetTest, ChangeAsOneStepWritesWhatEventByEventWrites) {
    Changes moveAndHide;
    moveAndHide.week = Choice{2, -1, "2"};
    moveAndHide.hidden = Choice{1, 1, "Yes"};
    moveAndHide.gender = Choice{2, 1, "Boys"};
    Changes period;  // no day moved: no day-of-camp lines
    period.period = Choice{3, P(3), "Period 3"};
    const std::pair<const char*, Changes> cases[] = {
        {"week, hidden, gender", moveAndHide}, {"period", period}, {"nothing chosen", Changes{}}};
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        const QList<qint64> one = MakeEvents(4);
        for (qint64 id : one) EventBatchPerRecord::ChangeEvent(id, changes);
        const QStringList oneRows = EventRows(one);
        const QStringList oneLines = JobRecord::ChangeLines(mark);
        EXPECT_GE(oneLines.size(), 4);  // one per event, and one more for a moved day
        Remove(one);

        const QList<qint64> set = MakeEvents(4);
        int statements = 0;
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(Events::EventBatch::ChangeEvents(set, changes));
            statements = counted.Count();
        }
        EXPECT_EQ(EventRows(set), oneRows);
        EXPECT_EQ(JobRecord::ChangeLines(mark), oneLines);
        // The change raises Seq, so an editor holding the event finds it changed.
        for (const QString& row : oneRows) EXPECT_TRUE(row.contains(",5,0")) << row.toStdString();
        Remove(set);

        // Three times the events, the same statements.
        const QList<qint64> more = MakeEvents(12);
        {
            JobRecord::Statements counted;
            EXPECT_TRUE(Events::EventBatch::ChangeEvents(more, changes));
            EXPECT_EQ(counted.Count(), statements);
        }
        JobRecord::ChangeLines(mark);
        Remove(more);
    }
}

TEST_F(EventBatchSetTest, EachEventsChainLineComesBeforeItsOwnLinesEventByEvent) {
    Changes unlink;
    unlink.continues = Choice{2, 0, "Do not continue"};
    unlink.week = Choice{2, -1, "2"};
    // Three events continuing into one event of a later period.
    const auto linked = [this] {
        const QList<qint64> ids = MakeEvents(3);
        const qint64 next = NewEvent(0, season.etypeActivity, 16, P(3));
        for (qint64 id : ids) Chain(id, next);
        return ids + QList<qint64>{next};
    };
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    const QList<qint64> one = linked();
    for (qint64 id : one.mid(0, 3)) EventBatchPerRecord::ChangeEvent(id, unlink);
    const QStringList oneLines = JobRecord::ChangeLines(mark);
    // Per event: its chain line, its change, its day of camp.
    ASSERT_EQ(oneLines.size(), 9) << oneLines.join('\n').toStdString();
    for (int i = 0; i < 9; i += 3) {
        EXPECT_TRUE(oneLines[i].contains("Event does not Continue")) << oneLines[i].toStdString();
        EXPECT_TRUE(oneLines[i + 1].contains("Updated Event ")) << oneLines[i + 1].toStdString();
    }
    Remove(one);

    const QList<qint64> set = linked();
    EXPECT_TRUE(Events::EventBatch::ChangeEvents(set.mid(0, 3), unlink));
    EXPECT_EQ(JobRecord::ChangeLines(mark).join('\n').toStdString(), oneLines.join('\n').toStdString());
    Remove(set);
}

TEST_F(EventBatchSetTest, AFailedChangeStoresNoneOfTheStepAndLogsNothing) {
    const QList<qint64> ids = MakeEvents(3);
    Exec(QString("CREATE TRIGGER refuse_one BEFORE UPDATE ON event FOR EACH ROW BEGIN IF OLD.EventID = %1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
             .arg(ids[1]));
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    // The rows without their cache column: a unit that rolls back drops the cached quality of what it changed too,
    // as a value read inside it may stand in the cache.
    const auto stored = [&] {
        QStringList rows = EventRows(ids);
        for (QString& row : rows) row = row.section(',', 0, -2);
        return rows;
    };
    const QStringList before = stored();
    Changes week;
    week.week = Choice{1, -1, "1"};
    ScriptedUi ui;
    ui.ExpectBox(1, "Database error");
    EXPECT_FALSE(Events::EventBatch::ChangeEvents(ids, week));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(JobRecord::ChangeLines(mark).isEmpty());
    Exec("DROP TRIGGER refuse_one");
}

// Two chained events to delete with every kind of row that refers to them, and an event that continues the first and
// stays: the first is deleted after the second, so one by one it loses its link before it goes.
struct Doomed {
    QList<qint64> deleted;
    qint64 stays;
};

class EventDeleteSetTest : public EventBatchSetTest {
protected:
    Doomed Make(int campers) {
        const qint64 first = NewEvent(0, season.etypeActivity, 16, P(0));
        const qint64 second = NewEvent(0, season.etypeActivity, 16, P(2));
        const qint64 stays = NewEvent(1, season.etypeActivity, 16, P(0), first);
        Chain(first, second);
        for (qint64 e : {first, second}) {
            Btkt(e, season.bunk[0]);
            Stkt(e, season.counselor[0], 1);
            for (int i = 0; i < campers; ++i) Ctkt(e, season.camper[i]);
            Insert(RecordCode::CamperRequest, "request", "RequestID", {"EventID", "CamperStaffID"},
                   {e, season.camper[0]});
            Insert(RecordCode::MissingPerson, "missingperson", "MPID", {"EventID", "StaffID"}, {e, season.camper[1]});
            Insert(RecordCode::SignupUnit, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {e, season.unit[0]});
            Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {e});
        }
        Exec("UPDATE event SET UpdateBy=0, Seq=2 WHERE EventID=?", {stays});
        return {{second, first}, stays};
    }
    QStringList Left(const Doomed& d) {
        QStringList out;
        for (const char* t : {"request", "missingperson", "btkt", "stkt", "ctkt", "signupunit", "evq", "event"})
            for (qint64 e : d.deleted)
                out << QString("%1:%2").arg(t).arg(
                    Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=?").arg(t), {e}));
        out << JobRecord::Rows("SELECT ChainEventID, UpdateBy FROM event WHERE EventID=?", {d.stays});
        return out;
    }
};

TEST_F(EventDeleteSetTest, DeleteAsOneStepWritesWhatEventByEventWrites) {
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    const Doomed one = Make(3);
    for (qint64 id : one.deleted) EXPECT_TRUE(Events::DeleteEvent(id));
    const QStringList oneLeft = Left(one);
    const QStringList oneLines = JobRecord::ChangeLines(mark);
    Exec("DELETE FROM event WHERE EventID=?", {one.stays});

    const Doomed set = Make(3);
    int statements = 0;
    {
        JobRecord::Statements counted;
        EXPECT_TRUE(Events::DeleteEvents(set.deleted));
        statements = counted.Count();
    }
    EXPECT_EQ(Left(set), oneLeft);
    EXPECT_EQ(JobRecord::ChangeLines(mark), oneLines);
    EXPECT_EQ(oneLines.size(), 2 * (1 + 1 + 1 + 1 + 3 + 1 + 1 + 1)) << oneLines.join('\n').toStdString();
    // The link cleared as one step also raises the Seq of the event that stays, which one by one leaves as it was.
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {set.stays}), 3);
    Exec("DELETE FROM event WHERE EventID=?", {set.stays});

    // Three times the campers, the same statements.
    const Doomed more = Make(9);
    {
        JobRecord::Statements counted;
        EXPECT_TRUE(Events::DeleteEvents(more.deleted));
        EXPECT_EQ(counted.Count(), statements);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID IN (?,?)", {more.deleted[0], more.deleted[1]}), 0);
}

// A camper freed by the delete counts again on the event their bunk holds in the same slot: that event's cached
// count goes too, as it goes one by one (the slot is found through the deleted event, so before it is gone).
TEST_F(EventDeleteSetTest, DeleteDropsTheCountOfTheBunkEventInTheSameSlot) {
    for (const bool asOneStep : {false, true}) {
        SCOPED_TRACE(asOneStep ? "as one step" : "event by event");
        const Doomed d = Make(1);
        const qint64 bunkEvent = NewEvent(2, season.etypeActivity, 16, P(0));
        Btkt(bunkEvent, season.camperBunk[0]);
        const qint64 elsewhere = NewEvent(2, season.etypeActivity, 17, P(0));
        Btkt(elsewhere, season.camperBunk[0]);
        Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0), (?, 0)", {bunkEvent, elsewhere});
        if (asOneStep)
            EXPECT_TRUE(Events::DeleteEvents(d.deleted));
        else
            for (qint64 id : d.deleted) EXPECT_TRUE(Events::DeleteEvent(id));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {bunkEvent}), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {elsewhere}), 1);
        for (qint64 e : {d.stays, bunkEvent, elsewhere}) Exec("DELETE FROM event WHERE EventID=?", {e});
        Exec("DELETE FROM btkt WHERE EventID IN (?,?)", {bunkEvent, elsewhere});
        Exec("DELETE FROM evq");
    }
}

class EventCopySetTest : public EventBatchSetTest {
protected:
    // Two events with tickets, the first continuing in a third event.
    QList<qint64> Sources(int campers) {
        const qint64 next = NewEvent(0, season.etypeActivity, 16, P(2));
        QList<qint64> ids;
        for (int i = 0; i < 2; ++i) {
            const qint64 e = NewEvent(i, season.etypeActivity, 16, P(0), i == 0 ? next : 0);
            Btkt(e, season.bunk[i]);
            Stkt(e, season.counselor[i], 1);
            for (int c = 0; c < campers; ++c) Ctkt(e, season.camper[c], c % 2);
            ids << e;
        }
        return ids;
    }
    // The copies with their tickets, and nothing of their keys.
    QStringList Copies(const QList<qint64>& copies) {
        QStringList out = EventRows(copies);
        for (qint64 c : copies) {
            out << JobRecord::Rows("SELECT BunkID, UpdateBy, UpdateDate, Seq FROM btkt WHERE EventID=? ORDER BY BtktID",
                                   {c});
            out << JobRecord::Rows(
                "SELECT StaffID, Level, UpdateBy, UpdateDate, Seq FROM stkt WHERE EventID=? ORDER BY StktID", {c});
            out << JobRecord::Rows(
                "SELECT CamperStaffID, Hidden, Choice, UpdateBy, UpdateDate, Seq FROM ctkt WHERE EventID=? ORDER BY "
                "CtktID",
                {c});
        }
        return out;
    }
    QList<qint64> NewCopies(const QList<qint64>& known) {
        QList<qint64> out;
        for (const QString& id : JobRecord::Rows("SELECT EventID FROM event ORDER BY EventID"))
            if (!known.contains(id.toLongLong())) out << id.toLongLong();
        return out;
    }
    QList<qint64> AllEvents() { return NewCopies({}); }
    void RemoveWithTickets(const QList<qint64>& ids) {
        for (const char* t : {"btkt", "stkt", "ctkt", "event"})
            for (qint64 id : ids) Exec(QString("DELETE FROM %1 WHERE EventID=?").arg(t), {id});
    }
};

TEST_F(EventCopySetTest, CopyAsOneStepWritesWhatEventByEventWrites) {
    Changes week;
    week.week = Choice{2, -1, "2"};
    const QList<qint64> sources = Sources(3);
    const QList<qint64> before = AllEvents();
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    QList<qint64> one;
    for (qint64 id : sources) {
        one << Events::CopyEvent(id);
        EventBatchPerRecord::ChangeEvent(one.last(), week);
    }
    const QStringList oneRows = Copies(one);
    const QStringList oneLines = JobRecord::ChangeLines(mark);
    RemoveWithTickets(one);

    int statements = 0;
    {
        JobRecord::Statements counted;
        EXPECT_TRUE(Events::EventBatch::CopyAndChangeEvents(sources, week));
        statements = counted.Count();
    }
    const QList<qint64> set = NewCopies(before);
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(Copies(set), oneRows);
    EXPECT_EQ(JobRecord::ChangeLines(mark), oneLines);
    // The link line of the first copy, then per copy its change and its day of camp.
    EXPECT_EQ(oneLines.size(), 1 + 2 * 2) << oneLines.join('\n').toStdString();
    RemoveWithTickets(set);

    // Three times the campers and twice the events, the same statements.
    const QList<qint64> more = Sources(9) + Sources(9);
    {
        JobRecord::Statements counted;
        EXPECT_TRUE(Events::EventBatch::CopyAndChangeEvents(more, week));
        EXPECT_EQ(counted.Count(), statements);
    }
}

TEST_F(EventCopySetTest, EachCopysLinkLineComesBeforeTheLinesOfItsChange) {
    Changes week;
    week.week = Choice{2, -1, "2"};
    // Both sources continue into an event, so each copy has its link cleared.
    const auto linked = [this] {
        const QList<qint64> sources = Sources(1);
        Chain(sources[1], sources[0]);
        return sources;
    };
    const QList<qint64> sources = linked();
    const QList<qint64> before = AllEvents();
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    QList<qint64> one;
    for (qint64 id : sources) {
        one << Events::CopyEvent(id);
        EventBatchPerRecord::ChangeEvent(one.last(), week);
    }
    const QStringList oneLines = JobRecord::ChangeLines(mark);
    ASSERT_EQ(oneLines.size(), 6) << oneLines.join('\n').toStdString();
    EXPECT_TRUE(oneLines[3].contains("Event does not Continue")) << oneLines[3].toStdString();
    RemoveWithTickets(one);

    EXPECT_TRUE(Events::EventBatch::CopyAndChangeEvents(sources, week));
    ASSERT_EQ(NewCopies(before).size(), 2);
    EXPECT_EQ(JobRecord::ChangeLines(mark).join('\n').toStdString(), oneLines.join('\n').toStdString());
}

}  // namespace
