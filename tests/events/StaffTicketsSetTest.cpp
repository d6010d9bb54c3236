// Staff tickets for several persons on one event written as one step, against the same tickets added one by one:
// the same checks and questions, rows, change-log lines and images.
#include "EventsFixture.h"

#include "app/Data_Doors.h"
#include "events/Events_Sets.h"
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
    // Asked about the specialists, the camper and the person who is not there: the first is scheduled anyway.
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
            for (qint64 id : staff) Events::AddStaffTicket(e, id, 2, true, false);
        const int statements = SqlSince();
        Data::ShowDebugSQL = false;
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
    // Persons, the event, its description; then the step: start, cache, insert, read back, images, commit.
    EXPECT_EQ(setStatements, 9) << "one by one: " << singleStatements;

    // Quiet: the ones who fail are left out without a question.
    Exec("DELETE FROM stkt WHERE EventID=?", {e});
    ScriptedUi ui;
    EXPECT_TRUE(Events::AddStaffTickets(e, staff, 1, false, true));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Rows(e).size(), 2);
}

}  // namespace
