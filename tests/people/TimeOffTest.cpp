// Rebuilding a person's time off: weekly day off and night off, plans, and what the reset leaves alone.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "platform/Clock.h"
#include "platform/MySQL.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Util5.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Two weeks opening on a Sunday: week 1 is days 0 (Sun) to 6 (Sat), week 2 days 7 to 13.
class TimeOff : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.openDate = QDate(2025, 6, 29);
        size.weeks = 2;
        BuildSeason(size);
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Log::CloseLog();
        ASSERT_TRUE(Log::OpenLog());
        dayOffLoc = season.actLoc[2];
        nitOffLoc = season.actLoc[3];
        Exec("UPDATE act SET Off=1 WHERE ActID=?", {season.activity[2]});
        Param("DayOffActLocID", QString::number(dayOffLoc));
        Param("NitOffActLocID", QString::number(nitOffLoc));
        Param("DayOffPeriodID", QString::number(P(2)));     // Period 2 and Period 3
        Param("DayOffEndPeriodID", QString::number(P(0)));  // Period 1 of the next day
        Param("NitOffPeriodID", QString::number(P(3)));     // Period 3
        Param("TimeOffBegins", "2025-06-29");
        Param("TimeOffEnds", "2025-07-12");
        person = season.specialist[0];
        Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {person});  // Saturday, Tuesday
    }
    void TearDown() override {
        Log::CloseLog();
        SeasonTest::TearDown();
    }
    qint64 P(int i) const { return season.period[i]; }  // 0: Period 1, 1: Lunch, 2: Period 2, 3: Period 3
    void Param(const QString& name, const QString& value) {
        Exec("DELETE FROM db WHERE ParamName=?", {name});
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)", {name, value});
    }
    QString PeriodName(qint64 id) const {
        for (int i = 0; i < season.period.size(); ++i)
            if (season.period[i] == id) return QStringList{"P1", "Lunch", "P2", "P3"}.value(i);
        return QString::number(id);
    }
    // The person's tickets as "day:period:where", where is D (day-off place), N (night-off place) or the
    // activity-location's ID; sorted.
    QStringList Slots(qint64 who) {
        QStringList out;
        auto rs = Other()->Run(
            "SELECT event.DayOfCamp, event.PeriodID, event.ActLocID FROM stkt JOIN event ON "
            "stkt.EventID=event.EventID WHERE stkt.StaffID=? ORDER BY 1, 2, 3",
            {who});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            const qint64 loc = rs->IntegerValue(2);
            out << QString("%1:%2:%3")
                       .arg(rs->IntegerValue(0))
                       .arg(PeriodName(rs->IntegerValue(1)))
                       .arg(loc == dayOffLoc   ? QString("D")
                            : loc == nitOffLoc ? QString("N")
                                               : QString::number(loc));
        }
        out.sort();
        return out;
    }
    // An old time-off ticket on day 3 and a ticket in an ordinary activity on day 4, which every reset keeps.
    void OldTickets(qint64 who) {
        const qint64 dayOff = Events::FindEvent(dayOffLoc, 3, P(0));
        const qint64 ordinary = Events::FindEvent(season.actLoc[0], 4, P(0));
        // No writer gives a ticket to a person who is not there: such a ticket, left from before, is put in here.
        const bool there = Count("SELECT COUNT(*) FROM staff WHERE StaffID=?", {who}) > 0;
        for (qint64 event : {dayOff, ordinary}) {
            if (there) {
                EXPECT_TRUE(Events::AddStaffTicket2(event, who, 1, false));
                continue;
            }
            const qint64 id = Data::AllocItem(RecordCode::StaffTicket);
            Exec("UPDATE stkt SET EventID=?, StaffID=?, Level=1 WHERE StktID=?", {event, who, id});
        }
    }
    QString Ordinary() const { return QString("4:P1:%1").arg(season.actLoc[0]); }

    qint64 dayOffLoc = 0, nitOffLoc = 0, person = 0;
};

TEST_F(TimeOff, WeeklyDayOffAndNightOffReplaceTheOldTicketsOverAllDays) {
    OldTickets(person);
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    // Saturday's day off runs into Sunday, the first day of the next camp week; the last one would fall after
    // the season and is not made.
    EXPECT_EQ(Slots(person), QStringList({"13:P2:D", "13:P3:D", "2:P3:N", "4:P1:" + QString::number(season.actLoc[0]),
                                          "6:P2:D", "6:P3:D", "7:P1:D", "9:P3:N"}));
    // A second run changes nothing.
    const QStringList once = Slots(person);
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    EXPECT_EQ(Slots(person), once);
}

TEST_F(TimeOff, WhoGetsNewTicketsAndWhoOnlyLosesThem) {
    struct Case {
        const char* name;
        std::function<qint64()> setup;  // returns the person
        bool removes;
    };
    const qint64 nobody = 999999;
    const Case cases[] = {
        {"special time off", [&] { return Exec("UPDATE staff SET SpecialOff=1 WHERE StaffID=?", {person}), person; },
         false},
        {"inactive", [&] { return Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {person}), person; }, true},
        {"inactive with special time off",
         [&] { return Exec("UPDATE staff SET Active=0, SpecialOff=1 WHERE StaffID=?", {person}), person; }, true},
        {"camper",
         [&] {
             return Exec("UPDATE staff SET DayOff=7, NitOff=3 WHERE StaffID=?", {season.camper[0]}), season.camper[0];
         },
         true},
        {"no row", [&] { return nobody; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE staff SET Active=1, SpecialOff=0 WHERE StaffID=?", {person});
        Exec("DELETE FROM stkt");
        const qint64 who = c.setup();
        OldTickets(who);
        const QStringList before = Slots(who);
        ASSERT_EQ(before.size(), 2);
        EXPECT_TRUE(People::ResetTimeOff(who, 0, Data::Days.MaxDay));
        EXPECT_EQ(Slots(who), c.removes ? QStringList({Ordinary()}) : before);
    }
}

TEST_F(TimeOff, APlanReplacesTheWeeklySlotsAndIgnoresTheTimeOffDates) {
    const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
    ASSERT_GT(plan, 0);
    for (auto [day, period] : {std::pair{1, P(0)}, std::pair{12, P(3)}}) {
        const qint64 entry = Data::AllocItem(RecordCode::TimeOffEntry);
        Exec("UPDATE timeoffentry SET TimeOffPlanID=?, ActLocID=?, DayOfCamp=?, PeriodID=? WHERE TimeOffEntryID=?",
             {plan, season.actLoc[1], day, period, entry});
    }
    Exec("UPDATE staff SET TimeOffPlanID=? WHERE StaffID=?", {plan, person});
    Param("TimeOffEnds", "2025-07-01");  // day 2: the weekly slots would stop there, the plan's do not
    OldTickets(person);
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    const QString loc = QString::number(season.actLoc[1]);
    EXPECT_EQ(Slots(person), QStringList({"12:P3:" + loc, "1:P1:" + loc, Ordinary()}));
}

TEST_F(TimeOff, PeriodAndDateParametersShapeTheWeeklySlots) {
    struct Case {
        const char* name;
        QString dayOffPeriod, endPeriod, begins, ends;
        qint64 first, last;
        QStringList expected;
    };
    const QString p1 = QString::number(P(0)), p2 = QString::number(P(2)), p3 = QString::number(P(3));
    const Case cases[] = {
        {"day off ends with its first day",
         p2,
         "0",
         "2025-06-29",
         "2025-07-12",
         0,
         13,
         {"13:P2:D", "13:P3:D", "2:P3:N", "6:P2:D", "6:P3:D", "9:P3:N"}},
        {"day-off period names no period",
         "999999",
         p1,
         "2025-06-29",
         "2025-07-12",
         0,
         13,
         {"2:P3:N", "7:P1:D", "9:P3:N"}},
        {"time-off dates cover the first week only",
         p3,
         p1,
         "2025-06-29",
         "2025-07-05",
         0,
         13,
         {"2:P3:N", "6:P3:D", "7:P1:D"}},
        {"begins after ends: nothing made", p2, p1, "2025-07-10", "2025-07-01", 0, 13, {}},
        // The day off of day 6 began before the range; its second part, inside it, is rebuilt.
        {"second week only", p3, p1, "2025-06-29", "2025-07-12", 7, 13, {"13:P3:D", "7:P1:D", "9:P3:N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM stkt");
        Param("DayOffPeriodID", c.dayOffPeriod);
        Param("DayOffEndPeriodID", c.endPeriod);
        Param("TimeOffBegins", c.begins);
        Param("TimeOffEnds", c.ends);
        EXPECT_TRUE(People::ResetTimeOff(person, c.first, c.last));
        EXPECT_EQ(Slots(person), c.expected);
    }
}

TEST_F(TimeOff, AnUnreadableDateIsTodayAfterABox) {
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 5), QTime(9, 0)); });  // day 6
    Param("TimeOffBegins", "next week");
    ScriptedUi ui;
    ui.ExpectBox(Util5::Button::First,
                 "Cannot read time off begins date, it may be in the wrong format. It has been reset to today.");
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Slots(person), QStringList({"13:P2:D", "13:P3:D", "6:P2:D", "6:P3:D", "7:P1:D", "9:P3:N"}));
    Clock::SetSource({});
}

TEST_F(TimeOff, ABadParameterOrAFailedReadKeepsTheOldTickets) {
    OldTickets(person);
    const QStringList before = Slots(person);
    {
        Param("NitOffActLocID", "Lake");
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First, "Database error ");
        EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_TRUE(ui.Boxes()[0].message.contains("NitOffActLocID"));
        EXPECT_EQ(Slots(person), before);
        Param("NitOffActLocID", QString::number(nitOffLoc));
    }
    {
        Exec("ALTER TABLE period RENAME TO period_gone");
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First, "Database error ");
        EXPECT_FALSE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
        Exec("ALTER TABLE period_gone RENAME TO period");
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Slots(person), before);
    }
}

// A new database has no time-off place or period chosen; a database made before it had these settings lacks them.
// What can be made is made, and one box, before the work, names what is missing.
TEST_F(TimeOff, APlaceOrPeriodNotChosenLeavesItsPartOutAndSaysSoOnce) {
    struct Case {
        const char* name;
        const char* param;
        const char* value;  // nullptr: no such setting
        QStringList expected;
        QString notSet;
    };
    const Case cases[] = {
        {"night-off place 0",
         "NitOffActLocID",
         "0",
         {"13:P2:D", "13:P3:D", "6:P2:D", "6:P3:D", "7:P1:D"},
         "Night Off Activity/Location"},
        {"night-off place missing",
         "NitOffActLocID",
         nullptr,
         {"13:P2:D", "13:P3:D", "6:P2:D", "6:P3:D", "7:P1:D"},
         "Night Off Activity/Location"},
        {"day-off place 0", "DayOffActLocID", "0", {"2:P3:N", "9:P3:N"}, "Day Off Activity/Location"},
        {"night-off period 0",
         "NitOffPeriodID",
         "0",
         {"13:P2:D", "13:P3:D", "6:P2:D", "6:P3:D", "7:P1:D"},
         "Nights Off Begin this Period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM stkt");
        Param("DayOffActLocID", QString::number(dayOffLoc));
        Param("NitOffActLocID", QString::number(nitOffLoc));
        Param("NitOffPeriodID", QString::number(P(3)));
        if (c.value)
            Param(c.param, c.value);
        else
            Exec("DELETE FROM db WHERE ParamName=?", {c.param});
        OldTickets(person);
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First, "Some time off will not be made");
        // The box comes before the run's work: before the first person's turn.
        qsizetype boxesAtFirstTurn = -1;
        EXPECT_TRUE(People::ResetTimeOffAll({person}, 0, Data::Days.MaxDay, [&](qint64) {
            if (boxesAtFirstTurn < 0) boxesAtFirstTurn = ui.Boxes().size();
            return true;
        }));
        EXPECT_EQ(boxesAtFirstTurn, 1);
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].message,
                  "Some time off will not be made, as these settings are not chosen: " + c.notSet);
        EXPECT_TRUE(ui.Boxes()[0].explanation.contains("\"Time Off\" tab")) << ui.Boxes()[0].explanation.toStdString();
        // The old time off went; the ordinary ticket stays.
        QStringList expected = QStringList(c.expected) << Ordinary();
        expected.sort();
        EXPECT_EQ(Slots(person), expected);
        // No event at a place that is none.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=0"), 0);
    }
    // Nobody needs what is not chosen: nothing to say.
    Exec("UPDATE staff SET NitOff=0 WHERE StaffID=?", {person});
    Param("NitOffActLocID", "0");
    ScriptedUi ui;
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TimeOff, ASlotBeforeArrivalAsksAndSkipLeavesItOut) {
    Exec("UPDATE staff SET StartDate='2025-07-06' WHERE StaffID=?", {person});  // arrives on day 7
    ScriptedUi ui;
    // Tuesday night and Saturday's day off of week 1 come before arrival.
    ui.AnswerAll("", Util5::Button::Second);
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    EXPECT_EQ(ui.Boxes().size(), 3);
    for (const auto& box : ui.Boxes()) EXPECT_EQ(box.explanation, "Do you want to schedule anyway?");
    EXPECT_EQ(Slots(person), QStringList({"13:P2:D", "13:P3:D", "7:P1:D", "9:P3:N"}));
}

}  // namespace

namespace {

// While the step asks, it holds no row: another user who waits at most 1 s for a lock locks the events of the time-off
// places and changes the person's row. What that user changed meanwhile is judged again at the write: a departure
// moved before the second week's last day leaves that day's slots out (nobody was asked about them), and the event
// the other user made in a slot meanwhile is the one the ticket goes on.
TEST_F(TimeOff, TheQuestionsHoldNoRowAndWhatChangedMeanwhileIsJudgedAtTheWrite) {
    Exec("UPDATE staff SET StartDate='2025-07-06' WHERE StaffID=?", {person});  // arrives on day 7
    // Another user's event, which that user moves into a night-off slot that has none meanwhile.
    Exec(
        "DELETE stkt FROM stkt JOIN event ON stkt.EventID=event.EventID WHERE event.ActLocID=? AND "
        "event.DayOfCamp=9 AND event.PeriodID=?",
        {nitOffLoc, P(3)});
    Exec("DELETE FROM event WHERE ActLocID=? AND DayOfCamp=9 AND PeriodID=?", {nitOffLoc, P(3)});
    const qint64 their = Events::MakeEvent(nitOffLoc, 0, P(1));
    ASSERT_GT(their, 0);
    ScriptedUi ui;
    QString otherError;
    ui.ExpectBox(Util5::Button::Second, "", [&] {
        try {
            std::unique_ptr<MySQL::Connection> theirs = Other();
            theirs->Run("SET SESSION innodb_lock_wait_timeout=1");
            theirs->Run("START TRANSACTION");
            theirs->Run("SELECT EventID FROM event WHERE ActLocID IN (?, ?) FOR UPDATE", {dayOffLoc, nitOffLoc});
            theirs->Run("UPDATE staff SET EndDate='2025-07-11', Seq=Seq+1 WHERE StaffID=?", {person});  // day 12
            theirs->Run("UPDATE event SET DayOfCamp=9, PeriodID=?, Seq=Seq+1 WHERE EventID=?", {P(3), their});
            theirs->Run("COMMIT");
        } catch (const MySQL::DatabaseError& e) {
            otherError = QString::number(e.number) + " " + e.message;
        }
    });
    // The other two slots before the arrival.
    ui.ExpectBox(Util5::Button::Second);
    ui.ExpectBox(Util5::Button::Second);
    EXPECT_TRUE(People::ResetTimeOff(person, 0, Data::Days.MaxDay));
    EXPECT_EQ(otherError.toStdString(), "");
    EXPECT_EQ(Slots(person), QStringList({"7:P1:D", "9:P3:N"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND DayOfCamp=9 AND PeriodID=?", {nitOffLoc, P(3)}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {their, person}), 1);
}

}  // namespace
