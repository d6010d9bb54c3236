// The time-off run of many persons from set reads, written step by step, against the same run person by person
// through the single ticket helpers: the same rows, change lines with their images, and questions; and a run
// stopped or refused part way leaves each step whole or untouched.
#include "TimeOffFixture.h"
#include "support/JobRecord.h"
#include "support/TimeOffPerRecord.h"

#include "events/Events.h"
#include "people/People_Sets.h"
#include "util/Debug.h"
#include "people/frmTimeOff.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QLabel>

#include <algorithm>
#include <functional>

namespace {

class TimeOffSet : public TimeOffWindowTest {
protected:
    static inline const int kPerStep = People::TimeOffPersonsPerStep;  // as the program runs
    void SetUp() override {
        TimeOffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Param("DayOffPeriodID", QString::number(season.period[2]));     // Period 2 and Period 3
        Param("DayOffEndPeriodID", QString::number(season.period[0]));  // Period 1 of the next day
        persons = {season.counselor[0],  season.counselor[1], season.counselor[2],
                   season.counselor[3],  season.cit[0],       season.specialist[0],
                   season.specialist[1], season.camper[0],    season.unitDefaultStaff[0]};
        Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID IN (?,?)", {season.counselor[0], season.specialist[1]});
        // Arrives on day 7: the slots of the first week are asked about.
        Exec("UPDATE staff SET DayOff=2, NitOff=5, StartDate='2025-07-06' WHERE StaffID=?", {season.counselor[1]});
        // A plan (which the weekly day off gives way to), and a departure on day 9 that quietly drops a later entry.
        const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
        for (auto [loc, day, period] :
             {std::tuple{season.actLoc[1], 1, season.period[0]}, std::tuple{season.actLoc[1], 12, season.period[3]},
              std::tuple{dayOffLoc, 5, season.period[2]}})
            Exec("UPDATE timeoffentry SET TimeOffPlanID=?, ActLocID=?, DayOfCamp=?, PeriodID=? WHERE TimeOffEntryID=?",
                 {plan, loc, day, period, Data::AllocItem(RecordCode::TimeOffEntry)});
        Exec("UPDATE staff SET TimeOffPlanID=?, DayOff=4, EndDate='2025-07-08' WHERE StaffID=?",
             {plan, season.counselor[2]});
        Exec("UPDATE staff SET SpecialOff=1, DayOff=1 WHERE StaffID=?", {season.counselor[3]});
        Exec("UPDATE staff SET Active=0, DayOff=6 WHERE StaffID=?", {season.cit[0]});
        Exec("UPDATE staff SET DayOff=7 WHERE StaffID=?", {season.camper[0]});
        // Everybody's earlier time off and an ordinary ticket, which every run keeps; the season's own events at
        // the two time-off places go, so the runs make the events of most slots.
        Exec("DELETE btkt FROM btkt JOIN event ON btkt.EventID=event.EventID WHERE event.ActLocID IN (?,?)",
             {dayOffLoc, nitOffLoc});
        Exec("DELETE FROM event WHERE ActLocID IN (?,?)", {dayOffLoc, nitOffLoc});
        for (qint64 who : persons) {
            for (auto [loc, day, period] :
                 {std::tuple{dayOffLoc, 3, season.period[0]}, std::tuple{nitOffLoc, 9, season.period[3]},
                  std::tuple{dayOffLoc, 6, season.period[2]}, std::tuple{season.actLoc[0], 4, season.period[0]}})
                EXPECT_TRUE(Events::AddStaffTicket2(Events::FindEvent(loc, day, period), who, 1, false));
        }
        // A cached quality for every event, which a changed event loses.
        Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
        nightDesc = Events::GetEventDesc(Events::FindEvent(nitOffLoc, 9, season.period[3]), 1, false, true);
        for (const char* table : {"stkt", "event", "evq"})
            Exec(QString("CREATE TABLE saved_%1 AS SELECT * FROM %1").arg(table));
    }
    // No event at the time-off places at all, and that is what Restore goes back to: every slot's event is made.
    void WithoutTimeOffEvents() {
        Exec("DELETE stkt FROM stkt JOIN event ON stkt.EventID=event.EventID WHERE event.ActLocID IN (?,?)",
             {dayOffLoc, nitOffLoc});
        Exec("DELETE evq FROM evq JOIN event ON evq.EventID=event.EventID WHERE event.ActLocID IN (?,?)",
             {dayOffLoc, nitOffLoc});
        Exec("DELETE FROM event WHERE ActLocID IN (?,?)", {dayOffLoc, nitOffLoc});
        for (const char* table : {"stkt", "event", "evq"}) {
            Exec(QString("DELETE FROM saved_%1").arg(table));
            Exec(QString("INSERT INTO saved_%1 SELECT * FROM %1").arg(table));
        }
    }
    void TearDown() override {
        if (frmTimeOff* w = frmTimeOff::Existing()) TestSupport::DeleteDroppingEdits(w);
        People::TimeOffPersonsPerStep = kPerStep;
        TimeOffWindowTest::TearDown();
    }

    // Back to the state SetUp saved, keys to come included.
    void Restore() {
        for (const char* table : {"stkt", "event", "evq"}) {
            Exec(QString("DELETE FROM %1").arg(table));
            Exec(QString("INSERT INTO %1 SELECT * FROM saved_%1").arg(table));
        }
        Exec("ALTER TABLE stkt AUTO_INCREMENT=1");
        Exec("ALTER TABLE event AUTO_INCREMENT=1");
        Events::ClearCaches();
    }

    struct Outcome {
        QStringList rows, ticketLines, otherLines, questions;
    };
    // The set form run a step of perStep persons at a time writes and asks what the one-by-one run did.
    void ExpectSetsAsSingle(const Outcome& single, qint64 first, qint64 last) {
        for (int perStep : {25, 2}) {
            SCOPED_TRACE(perStep);
            const Outcome sets = Run(false, perStep, first, last);
            EXPECT_EQ(sets.questions, single.questions);
            EXPECT_EQ(sets.rows, single.rows);
            EXPECT_EQ(sets.ticketLines, single.ticketLines);
            EXPECT_EQ(sets.otherLines, single.otherLines);
        }
    }
    // Everything a run writes, seen after it.
    Outcome Run(bool oneByOne, int perStep, qint64 first, qint64 last) {
        Restore();
        People::TimeOffPersonsPerStep = perStep;
        ScriptedUi ui;
        // Night-off slots before arrival are scheduled anyway, the others skipped.
        ui.AnswerAll(nightDesc + " ", Util5::Button::First);
        ui.AnswerAll("", Util5::Button::Second);
        const Mark mark = Now();
        frmTimeOff* w = frmTimeOff::ShowWindow();
        w->TestProbe().StaffIDs = persons;
        if (oneByOne)
            TimeOffPerRecord::SetTimeOff(w, first, last);
        else
            w->SetTimeOff(first, last);
        EXPECT_EQ(w->lblStatus->text(), "Complete");
        Outcome o;
        // An event's version aside: the one-by-one form makes each event and then sets its place and time through
        // the single operations, each of which gives the row a new version; the set form writes it whole once.
        for (const char* table : {"stkt", "event"})
            o.rows += Rows(QString("SELECT * FROM %1 ORDER BY 1").arg(table), QStringLiteral("Seq"));
        o.rows += Rows("SELECT EventID FROM evq ORDER BY 1");
        Lines(mark, o.ticketLines, o.otherLines);
        for (const auto& box : ui.Boxes()) o.questions << box.message + " / " + box.explanation;
        return o;
    }
    QStringList Rows(const QString& sql, const QString& unread = QString()) {
        QStringList rows;
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql));
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.ColumnCount(); ++i)
                if (rs.Columns()[i].name.compare(unread, Qt::CaseInsensitive) != 0) cells << rs.StringValue(i);
            rows << cells.join(',');
        }
        return rows;
    }

    // Where the day log and its journals end.
    struct Mark {
        qsizetype lines;
        qint64 bi, ai;
    };
    static QByteArray Read(const QString& ext) {
        QFile f(DayFile(ext));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static Mark Now() { return {Read(".log").count('\n'), Read(".bij").size(), Read(".aij").size()}; }
    // The change lines since the mark, staff-ticket lines apart from the others (the events made on the way),
    // each with its text and the record image it points at: a deletion's before image, an insertion's or
    // update's after image, and an update's before image too.
    static void Lines(const Mark& mark, QStringList& tickets, QStringList& others) {
        const QList<QByteArray> all = Read(".log").split('\n').mid(mark.lines);
        const QByteArray bi = Read(".bij"), ai = Read(".aij");
        QList<qint64> biStarts{bi.size()}, aiStarts{ai.size()};
        QList<QStringList> lines;
        for (const QByteArray& raw : all) {
            const QStringList f = QString::fromUtf8(raw).split('|');
            if (f.size() < 9 || f[2] != "1") continue;
            lines << f;
            if (f[5].toLongLong() >= mark.bi) biStarts << f[5].toLongLong();
            if (f[6].toLongLong() >= mark.ai) aiStarts << f[6].toLongLong();
        }
        std::sort(biStarts.begin(), biStarts.end());
        std::sort(aiStarts.begin(), aiStarts.end());
        const auto image = [](const QByteArray& journal, const QList<qint64>& starts, qint64 at) {
            const auto next = std::upper_bound(starts.cbegin(), starts.cend(), at);
            return at < 0 || next == starts.cend() ? QString("none")
                                                   : QString::fromLatin1(journal.mid(at, *next - at).toHex());
        };
        for (const QStringList& f : std::as_const(lines)) {
            const bool deletion = f[3] == "D";
            QString line = f[3] + " " + f[4] + " " + f.mid(8).join('|') + " | " +
                           (deletion ? image(bi, biStarts, f[5].toLongLong()) : image(ai, aiStarts, f[6].toLongLong()));
            if (f[3] == "U") line += " | " + image(bi, biStarts, f[5].toLongLong());
            (f[4] == QString::number(RecordCode::StaffTicket) ? tickets : others) << line;
        }
    }

    // The person's tickets as "activity-location,day,period", sorted.
    QStringList Slots(qint64 who) {
        QStringList found =
            Rows(QString("SELECT event.ActLocID, event.DayOfCamp, event.PeriodID FROM stkt JOIN event ON "
                         "stkt.EventID=event.EventID WHERE stkt.StaffID=%1")
                     .arg(who));
        found.sort();
        return found;
    }

    QList<qint64> persons;
    QString nightDesc;
};

TEST_F(TimeOffSet, StepsWriteWhatOnePersonAfterTheOtherWrites) {
    struct Case {
        const char* name;
        qint64 first, last;
        std::function<void()> setup;
        qsizetype boxes;
        bool writes = true;
    };
    const Case cases[] = {
        // The late arrival's first week: Monday's two periods, Tuesday morning and Thursday night.
        {"all days", 0, Data::Days.MaxDay, [] {}, 4},
        {"second week", 7, 13, [] {}, 0},
        // Day offs on both edges: the one of day 2 has its second part inside, the one of day 9 outside.
        {"days 3 to 9", 3, 9, [] {}, 1},
        // Today (day 0) for both dates: two boxes a person, no weekly slot, the plan's slots all the same.
        {"unreadable dates", 0, Data::Days.MaxDay,
         [&] {
             Param("TimeOffBegins", "soon");
             Param("TimeOffEnds", "");
         },
         18},
        // A box for every person who does not keep hand-made time off, and nobody loses anything.
        {"night-off place not a number", 0, Data::Days.MaxDay, [&] { Param("NitOffActLocID", "Lake"); }, 8, false},
        // Not chosen yet: the three day-off questions of the late arrival, and one box for the whole run.
        {"night-off place not chosen", 0, Data::Days.MaxDay, [&] { Param("NitOffActLocID", "0"); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        const Outcome single = Run(true, 1, c.first, c.last);
        EXPECT_EQ(single.questions.size(), c.boxes) << single.questions.join('\n').toStdString();
        // Tickets removed and made, and events made on the way, unless the run stops at its box.
        EXPECT_EQ(single.ticketLines.isEmpty(), !c.writes);
        EXPECT_EQ(single.otherLines.isEmpty(), !c.writes);
        ExpectSetsAsSingle(single, c.first, c.last);
        Param("TimeOffBegins", "2025-06-29");
        Param("TimeOffEnds", "2025-07-12");
        Param("NitOffActLocID", QString::number(nitOffLoc));
    }
}

TEST_F(TimeOffSet, AStoppedOrRefusedStepStoresNothingOfItAndTheOthersStayWhole) {
    QHash<qint64, QStringList> before, rebuilt;
    for (qint64 who : persons) before[who] = Slots(who);
    Run(false, 25, 0, Data::Days.MaxDay);
    for (qint64 who : persons) rebuilt[who] = Slots(who);
    Restore();

    // Steps of two persons: the server refuses a ticket of the second step, and the run is stopped at the fourth.
    People::TimeOffPersonsPerStep = 2;
    Exec(QString("CREATE TRIGGER refuse BEFORE INSERT ON stkt FOR EACH ROW BEGIN IF NEW.StaffID=%1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END")
             .arg(persons[2]));
    ScriptedUi ui;
    ui.AnswerAll(nightDesc + " ", Util5::Button::First);
    ui.AnswerAll("", Util5::Button::Second);
    QList<qint64> turns;
    // A step was refused before the stop: the run says it did not store everything.
    EXPECT_FALSE(People::ResetTimeOffAll(persons, 0, Data::Days.MaxDay, [&](qint64 who) {
        turns << who;
        return who != persons[6];
    }));
    EXPECT_EQ(turns, persons.mid(0, 7));
    QStringList errors;
    for (const auto& box : ui.Boxes())
        if (box.message.startsWith("Database error")) errors << box.message;
    EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    for (int i = 0; i < persons.size(); ++i) {
        SCOPED_TRACE(i);
        const bool written = i < 2 || i == 4 || i == 5;
        EXPECT_EQ(Slots(persons[i]), written ? rebuilt[persons[i]] : before[persons[i]]);
    }
    // The refused step had tickets to remove and to make.
    EXPECT_NE(rebuilt[persons[2]], before[persons[2]]);
    EXPECT_NE(rebuilt[persons[6]], before[persons[6]]);
}

TEST_F(TimeOffSet, ARebuildReadsAndWritesInAFewStatements) {
    Run(false, 25, 0, Data::Days.MaxDay);  // makes the events the slots need
    ScriptedUi ui;
    ui.AnswerAll("", Util5::Button::First);
    int statements = 0;
    Debug::SetListener([&statements](const QString& line) {
        if (line.contains("Sql: ")) ++statements;
    });
    Data::Session.ShowDebugSQL = true;
    EXPECT_TRUE(People::ResetTimeOffAll(persons, 0, Data::Days.MaxDay));
    Data::Session.ShowDebugSQL = false;
    Debug::SetListener(nullptr);
    // Seven parameters; the persons, their plan's entries, the three period lists, the old tickets, the events;
    // the step's persons, events and their descriptions; then the step: start, the slots' places locked and their
    // events read again, the events locked and their staff read, the persons locked, their time-off tickets as
    // stored now, the persons and events read again under the locks (with the events' descriptions) to judge on
    // what is stored then; every ticket stands but the one scheduled
    // anyway before the person's arrival, which is asked about again and made again, and those the first run was
    // told to skip: the removal (its event locked, the ticket read, its image, the events it touches for the cache,
    // the removal, its event's description), the events locked again with their staff and the persons again, the
    // insert, its read back, the new images, commit; then the caches of the events it changed, once it is stored.
    EXPECT_EQ(statements, 7 + 7 + 3 + 2 + 5 + 3 + 6 + 7 + 1) << "tickets: " << Count("SELECT COUNT(*) FROM stkt");
}

// A rebuild does not keep a ticket whose slot needs a question (the night off scheduled anyway before the person's
// arrival) without asking again: answered "schedule anyway" the ticket stands as before, answered "skip" it goes.
TEST_F(TimeOffSet, ARebuildAsksAgainAboutATicketThatNeedsAQuestion) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "scheduled anyway" : "skipped");
        Run(false, 25, 0, Data::Days.MaxDay);
        QHash<qint64, QStringList> before;
        for (qint64 who : persons) before.insert(who, Slots(who));
        ScriptedUi ui;
        ui.AnswerAll(nightDesc + " ", keep ? Util5::Button::First : Util5::Button::Second);
        ui.AnswerAll("", Util5::Button::Second);
        EXPECT_TRUE(People::ResetTimeOffAll(persons, 0, Data::Days.MaxDay));
        QStringList asked;
        for (const auto& box : ui.Boxes())
            if (box.message.startsWith(nightDesc + " ")) asked << box.message;
        ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
        qsizetype lost = 0;
        for (qint64 who : persons) {
            const QStringList now = Slots(who);
            if (keep) {
                EXPECT_EQ(now, before.value(who)) << who;
            }
            lost += before.value(who).size() - now.size();
        }
        EXPECT_EQ(lost, keep ? 0 : 1);
    }
}

TEST_F(TimeOffSet, AFirstRunMakesTheEventsAsFindEventInAFewStatements) {
    WithoutTimeOffEvents();
    const QStringList saved = Rows("SELECT * FROM event ORDER BY 1");
    struct Case {
        const char* name;
        qint64 first, last;
        bool standing;  // a plan's entry falls where an event stands already (activity-location 1, days 1 and 12)
    };
    const Case cases[] = {
        {"all days", 0, Data::Days.MaxDay, true}, {"second week", 7, 13, true}, {"days 3 to 9", 3, 9, false}};
    QList<int> statements, standing;
    QList<qsizetype> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome single = Run(true, 1, c.first, c.last);
        EXPECT_FALSE(single.otherLines.isEmpty());
        ExpectSetsAsSingle(single, c.first, c.last);

        // One step: however many events the range needs, the same statements.
        Restore();
        People::TimeOffPersonsPerStep = 25;
        ScriptedUi ui;
        ui.AnswerAll("", Util5::Button::First);
        JobRecord::Statements counted;
        EXPECT_TRUE(People::ResetTimeOffAll(persons, c.first, c.last));
        statements << counted.Count();
        standing << (c.standing ? 1 : 0);
        made << JobRecord::Rows("SELECT EventID FROM event").size() - saved.size();
    }
    EXPECT_GT(made[0], made[1]);
    EXPECT_GT(made[1], 0);
    // As a rebuild reads (seven parameters; the persons, their plan's entries, the three period lists, the old
    // tickets, the events); before the step, for its questions: the step's persons, the events that stand already
    // and their descriptions (where one stands), the places of the events to make and the period names (the
    // caches were cleared); then the step: start; the slots' places locked and their events read again; the
    // activities and the periods of the events to make, the events' insert with their final values and its read
    // back (their lines' images and descriptions made from the values); the events locked and their staff
    // read, the persons locked, their time-off tickets as stored now; the persons, events and descriptions read
    // again under the locks; nothing to remove, so the events locked again with their staff and the persons
    // again, the tickets' insert, its read back, their images, commit; then the caches of every event it made or
    // changed, once it is stored.
    for (qsizetype i = 0; i < statements.size(); ++i)
        EXPECT_EQ(statements[i], 7 + 7 + 1 + 2 * standing[i] + 2 + 1 + 2 + 4 + 4 + 3 + 4 + 1 + 2 + 1);
}

TEST_F(TimeOffSet, ARefusedStepLeavesNoneOfTheEventsItMade) {
    WithoutTimeOffEvents();
    const QStringList saved = Rows("SELECT * FROM event ORDER BY 1");
    QHash<qint64, QStringList> rebuilt;
    Run(false, 1, 0, Data::Days.MaxDay);
    for (qint64 who : persons) rebuilt[who] = Slots(who);
    Restore();

    // The first step's tickets are refused: the events it made go with them, and the next steps make them again.
    Exec(QString("CREATE TRIGGER refuse BEFORE INSERT ON stkt FOR EACH ROW BEGIN IF NEW.StaffID=%1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END")
             .arg(persons[0]));
    People::TimeOffPersonsPerStep = 1;
    ScriptedUi ui;
    ui.AnswerAll(nightDesc + " ", Util5::Button::First);
    ui.AnswerAll("", Util5::Button::Second);
    EXPECT_FALSE(People::ResetTimeOffAll(persons.mid(0, 1), 0, Data::Days.MaxDay));
    EXPECT_EQ(Rows("SELECT * FROM event ORDER BY 1"), saved);
    EXPECT_FALSE(People::ResetTimeOffAll(persons, 0, Data::Days.MaxDay));
    EXPECT_EQ(Slots(persons[0]), QStringList{QString("%1,4,%2").arg(season.actLoc[0]).arg(season.period[0])});
    for (int i = 1; i < persons.size(); ++i) EXPECT_EQ(Slots(persons[i]), rebuilt[persons[i]]) << i;
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM stkt LEFT JOIN event ON stkt.EventID=event.EventID WHERE event.EventID IS "
                   "NULL"),
              QStringList{"0"});
}

// A step the server refuses stores none of its rows, so the day log names none of them; the same step stored
// writes its lines.
TEST_F(TimeOffSet, ARefusedStepLeavesNoDayLogLine) {
    Exec(QString("CREATE TRIGGER refuse BEFORE INSERT ON stkt FOR EACH ROW BEGIN IF NEW.StaffID=%1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END")
             .arg(persons[0]));
    People::TimeOffPersonsPerStep = 1;
    ScriptedUi ui;
    ui.AnswerAll(nightDesc + " ", Util5::Button::First);
    ui.AnswerAll("", Util5::Button::Second);
    const QStringList before = Changes();
    const QStringList held = Slots(persons[0]);
    EXPECT_FALSE(People::ResetTimeOffAll(persons.mid(0, 1), 0, Data::Days.MaxDay));
    EXPECT_TRUE(std::any_of(ui.Boxes().cbegin(), ui.Boxes().cend(),
                            [](const auto& box) { return box.message.startsWith("Database error"); }));
    EXPECT_EQ(Slots(persons[0]), held);
    EXPECT_EQ(Changes(), before);
    // The same step, no longer refused, is stored and logged.
    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(People::ResetTimeOffAll(persons.mid(0, 1), 0, Data::Days.MaxDay));
    EXPECT_NE(Slots(persons[0]), held);
    EXPECT_GT(Changes().size(), before.size());
}

// The difference a rebuild writes: a slot keeps a stored ticket only where one stands as the slot would make it (on
// its event, level 1, not flagged), each stored ticket for one slot at most; a slot the person may not take without
// asking, or with no event, keeps none.
TEST(TimeOffKept, ASlotKeepsOnlyATicketAsItWouldMakeIt) {
    using Held = People::TimeOffRun::Held;
    const QList<Held> held = {
        {1, 10, 2, false}, {2, 11, 1, true}, {3, 12, 1, false}, {4, 12, 1, false}, {5, 14, 1, false}};
    const QList<qint64> slotEvents = {10, 11, 12, 12, 12, 13, 14, 0};
    const QList<bool> keepable = {true, true, true, true, true, true, false, true};
    EXPECT_EQ(People::TimeOffRun::Kept(held, slotEvents, keepable), QList<qint64>({0, 0, 3, 4, 0, 0, 0, 0}));
}

}  // namespace

TEST_F(TimeOffSet, AllTheStaffOfACampGoInOneStepReadingTheirEventsOnce) {
    Run(false, kPerStep, 0, Data::Days.MaxDay);  // makes the events the slots need
    ScriptedUi ui;
    ui.AnswerAll("", Util5::Button::First);
    QList<int> statements;
    for (const QList<qint64>& who : {persons.mid(0, 3), persons}) {
        const JobRecord::Statements counted;
        EXPECT_TRUE(People::ResetTimeOffAll(who, 0, Data::Days.MaxDay));
        statements << counted.Count();
    }
    // Three times the persons and their tickets, the same statements: one lock and one read of the events.
    EXPECT_EQ(statements[1], statements[0]);
    EXPECT_GE(kPerStep, 500);
}
