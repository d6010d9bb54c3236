// Staff tickets for several persons on one event written as one step, and many tickets removed as one step, against
// the same tickets added or removed one by one: the same checks and questions, rows, caches, change-log lines and
// images.
#include "EventsFixture.h"

#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"

namespace {

class StaffTicketsSetTest : public EventsTest {
protected:
    static QStringList Rows(qint64 event) {
        return JobRecord::Rows(
            "SELECT EventID, StaffID, Level, Flagged, UpdateBy, Seq FROM stkt WHERE EventID=? ORDER BY StktID",
            {event});
    }
    static QStringList Lines(int& mark) { return JobRecord::ChangeLines(mark); }
};

TEST_F(StaffTicketsSetTest, OneStepWritesWhatOneByOneWrites) {
    const qint64 e = NewEvent(1, season.etypeActivity, 2, P(0));
    Exec("UPDATE staff SET StartDate='2030-01-01' WHERE StaffID IN (?,?)",
         {season.specialist[0], season.specialist[1]});
    const QList<qint64> staff{season.counselor[0], season.specialist[0], season.specialist[1], season.camper[0], 999999,
                              season.cit[0]};
    // Asked about the specialists and the camper, told about the person who is not there: the first is scheduled
    // anyway.
    const QList<qint64> answers{1, 2, 2, 2};
    OpenLog();
    int mark = 0;
    Lines(mark);

    struct Outcome {
        QStringList rows, lines, questions;
    };
    const auto run = [&](bool oneStep) {
        ScriptedUi ui;
        for (qint64 a : answers) ui.ExpectBox(a);
        WatchSql();
        if (oneStep)
            EXPECT_TRUE(Events::AddStaffTickets(e, staff, 2, true, false));
        else
            // The person who is not there answers that nothing was stored.
            for (qint64 id : staff) EXPECT_EQ(Events::AddStaffTicket(e, id, 2, true, false), id != 999999);
        const int statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        Outcome o{Rows(e), Lines(mark), {}};
        for (const auto& box : ui.Boxes()) o.questions << box.message + "|" + box.explanation;
        return std::pair{o, statements};
    };
    const auto [single, singleStatements] = run(false);
    Exec("DELETE FROM stkt WHERE EventID=?", {e});
    const auto [sets, setStatements] = run(true);
    EXPECT_EQ(sets.questions, single.questions);
    EXPECT_EQ(sets.rows, single.rows);
    EXPECT_EQ(sets.lines, single.lines);
    EXPECT_EQ(sets.rows.size(), 3);
    // Persons, the event, its description; then the step: start, the event locked, its persons locked and its
    // staff read, cache, insert, read back, images, commit.
    EXPECT_EQ(setStatements, 12) << "one by one: " << singleStatements;

    // Quiet: the ones who fail are left out without a question.
    Exec("DELETE FROM stkt WHERE EventID=?", {e});
    ScriptedUi ui;
    EXPECT_TRUE(Events::AddStaffTickets(e, staff, 1, false, true));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Rows(e).size(), 2);
}

TEST_F(StaffTicketsSetTest, OneStepRemovesWhatOneByOneRemoves) {
    const qint64 e1 = NewEvent(1, season.etypeActivity, 2, P(0));
    const qint64 e2 = NewEvent(2, season.etypeActivity, 3, P(2));
    const qint64 untouched = NewEvent(3, season.etypeActivity, 4, P(2));
    // A person no longer there is removed under an empty name.
    Exec("DELETE FROM staff WHERE StaffID=?", {season.specialist[1]});
    OpenLog();
    int mark = 0;
    Lines(mark);

    struct Outcome {
        QStringList rows, lines, caches;
    };
    const auto run = [&](bool oneStep) {
        Exec("DELETE FROM stkt WHERE EventID IN (?,?)", {e1, e2});
        const qint64 first = Stkt(e1, season.counselor[0], 1);
        // A ticket that is not there, and one named twice: each removed once, and only once logged.
        const QList<qint64> ids{first, Stkt(e2, season.specialist[1], 2), 999999, Stkt(e1, season.cit[0], 3), first};
        Stkt(e2, season.counselor[1], 1);  // kept
        Exec("DELETE FROM evq");
        Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?,1),(?,1),(?,1)", {e1, e2, untouched});
        Lines(mark);
        WatchSql();
        if (oneStep)
            EXPECT_TRUE(Events::DeleteStaffTickets(ids));
        else
            // A ticket removed already (one named twice, one never there) answers that nothing was removed.
            for (qint64 id : ids) {
                bool gone = false;
                EXPECT_NE(Events::DeleteStaffTicket(id, &gone), gone);
            }
        const int statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        Outcome o{Rows(e1) + Rows(e2), Lines(mark), {}};
        for (qint64 e : {e1, e2, untouched})
            o.caches << QString::number(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {e}));
        return std::pair{o, statements};
    };
    const auto [single, singleStatements] = run(false);
    const auto [sets, setStatements] = run(true);
    EXPECT_EQ(sets.rows, single.rows);
    EXPECT_EQ(sets.lines, single.lines);
    EXPECT_EQ(sets.caches, single.caches);
    EXPECT_EQ(sets.lines.size(), 3);
    EXPECT_EQ(sets.caches, QStringList({"0", "0", "1"}));
    // The step: start, caches, the tickets read, their events locked, their images, the events the removal
    // touches (for the cache), the removal, their events' descriptions, commit.
    EXPECT_EQ(setStatements, 9) << "one by one: " << singleStatements;
}

// A job step that names one person twice on one event (two slots falling on the same event, a list picked twice)
// writes one ticket and one image; the second mention, like a person who holds a ticket there already or one
// deleted meanwhile, reads 0.
TEST_F(StaffTicketsSetTest, APersonNamedTwiceOnAnEventInOneStepGetsOneTicket) {
    const qint64 e1 = NewEvent(1, season.etypeActivity, 2, P(0));
    const qint64 e2 = NewEvent(2, season.etypeActivity, 3, P(2));
    Stkt(e2, season.counselor[1], 1);
    const qint64 a = season.counselor[0], b = season.counselor[1];
    // A person another user deleted after the step read them: no ticket is written for them.
    const qint64 gone = season.cit[0];
    Exec("DELETE FROM staff WHERE StaffID=?", {gone});
    struct Case {
        const char* name;
        QList<Events::NewStaffTicket> tickets;
        QVector<bool> written;
    };
    const Case cases[] = {
        {"twice in a row", {{e1, a, 1, false}, {e1, a, 1, false}}, {true, false}},
        {"apart, with another level", {{e1, a, 1, false}, {e2, a, 1, false}, {e1, a, 2, true}}, {true, true, false}},
        {"beside one held already",
         {{e2, b, 1, false}, {e1, b, 1, false}, {e2, b, 1, false}, {e1, b, 3, false}},
         {false, true, false, false}},
        {"beside a person deleted meanwhile", {{e1, gone, 1, false}, {e1, a, 1, false}}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM stkt WHERE EventID=? OR (EventID=? AND StaffID<>?)", {e1, e2, b});
        ScriptedUi ui;
        // The deleted person is named once the unit has ended.
        const bool told = c.tickets.first().staffID == gone;
        if (told) ui.ExpectBox(1, "");
        Log::Batch lines;
        QVector<qint64> ids;
        {
            Data::Transaction unit;
            ASSERT_TRUE(Events::InsertStaffTickets(c.tickets, lines, ids));
            ASSERT_TRUE(unit.Commit());
        }
        ASSERT_EQ(ids.size(), c.tickets.size());
        for (qsizetype i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i] != 0, c.written[i]) << i;
        for (qint64 e : {e1, e2})
            for (qint64 who : {a, b})
                EXPECT_LE(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {e, who}), 1)
                    << e << " " << who;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID IN (?,?)", {e1, e2}),
                  std::count(c.written.cbegin(), c.written.cend(), true) + 1);
        EXPECT_EQ(ui.Boxes().size(), told ? 1 : 0);
        if (told && !ui.Boxes().isEmpty()) {
            EXPECT_TRUE(ui.Boxes()[0].message.contains("deleted by another user"));
        }
    }
    // The one-event step of the staff lists, given a person twice.
    Exec("DELETE FROM stkt WHERE EventID=?", {e1});
    ScriptedUi ui;
    EXPECT_TRUE(Events::AddStaffTickets(e1, {a, b, a}, 1, false, true));
    EXPECT_EQ(Rows(e1).size(), 2);
}

}  // namespace
