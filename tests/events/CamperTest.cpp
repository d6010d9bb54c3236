#include "EventsFixture.h"
#include "data/Data_Calendar.h"
#include "events/Events_Sets.h"

#include "support/ScriptedUi.h"

namespace {

// On Tuesday 7/1: a chain of three Swim events in periods 1, 2 and 3, and a Trip (with precedence) in period 2.
class CamperTicketTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        a1 = NewEvent(0, season.etypeActivity, 3, P(0));
        a2 = NewEvent(0, season.etypeActivity, 3, P(2));
        a3 = NewEvent(0, season.etypeActivity, 3, P(3));
        Chain(a1, a2);
        Chain(a2, a3);
        trip = NewEvent(1, season.etypeTrip, 3, P(2));
        camper = season.camper[0];
    }
    // "event:hidden:choice:origin" of the camper's tickets, by event.
    QStringList Tickets() {
        QStringList list;
        auto rs = Other()->Run(
            "SELECT EventID, Hidden, Choice, AutoSched FROM ctkt WHERE CamperStaffID=? ORDER BY "
            "EventID, CtktID",
            {camper});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            const qint64 ev = rs->IntegerValue(0);
            const QString name = ev == a1     ? "a1"
                                 : ev == a2   ? "a2"
                                 : ev == a3   ? "a3"
                                 : ev == trip ? "trip"
                                              : QString::number(ev);
            list << QString("%1:%2:%3:%4")
                        .arg(name)
                        .arg(rs->IntegerValue(1))
                        .arg(rs->IntegerValue(2))
                        .arg(rs->IntegerValue(3));
        }
        return list;
    }
    qint64 a1 = 0, a2 = 0, a3 = 0, trip = 0, camper = 0;
};

TEST_F(CamperTicketTest, AChainOfThreeGetsTicketsWithTheContinuationOrigin) {
    ScriptedUi ui;
    OpenLog();
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 2, ''), (?, 2, '')", {a1, a3});
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 2, 101));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:2:101", "a2:0:2:70", "a3:0:2:70"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 0);
    const QString add = "I 10028 Add Camper Camper1 Bunk1 (Bunk 1) to Event Swim Activity Place 1 Week 1 Tue 7/1 ";
    EXPECT_EQ(LogLines(), QStringList({add + "Period 1", add + "Period 2", add + "Period 3"}));

    // Holding a visible ticket already: nothing changes, on the event or after it.
    Exec("DELETE FROM ctkt WHERE EventID=?", {a3});
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:2:101", "a2:0:2:70"}));

    // A hidden ticket does not count as holding one.
    Exec("UPDATE ctkt SET Hidden=1 WHERE EventID=?", {a2});
    EXPECT_TRUE(Events::AddCamperTicket(a2, camper, true, 3, 0));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:2:101", "a2:1:2:70", "a2:1:3:0", "a3:1:3:70"}));
}

TEST_F(CamperTicketTest, PrecedenceStopsTheChainAtTheTripsSlot) {
    ScriptedUi ui;
    Ctkt(trip, camper);
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 1, 101));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:1:101", "trip:0:1:0"}));

    // A hidden ticket on the trip, or a visible one on a hidden trip, takes no precedence.
    Exec("DELETE FROM ctkt WHERE EventID=?", {a1});
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {trip});
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 1, 101));
    EXPECT_EQ(Tickets().size(), 4);
}

TEST_F(CamperTicketTest, PrecedenceClearsTheSlotAndTheChainsAfterIt) {
    ScriptedUi ui;
    OpenLog();
    const qint64 other = NewEvent(2, season.etypeActivity, 3, P(2));
    const qint64 hiddenEvent = NewEvent(3, season.etypeActivity, 3, P(2));
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenEvent});
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 1, 0));
    Ctkt(other, camper, 1);
    Ctkt(hiddenEvent, camper);
    const QStringList kept = {QString("%1:1:1:0").arg(other), QString("%1:0:1:0").arg(hiddenEvent)};

    // Even a hidden ticket with precedence clears the slot; the ticket before the slot stays.
    EXPECT_TRUE(Events::AddCamperTicket(trip, camper, true, 4, 80));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:1:0", "trip:1:4:80"}) + kept);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], "D 10028 Removed Camper C.Bunk1 from Event Swim Activity Place 1");
    EXPECT_TRUE(lines[5].startsWith("I 10028 Add Camper Camper1 Bunk1 (Bunk 1) to Event Climbing Trip Place 2 Week 1"));
}

TEST_F(CamperTicketTest, RemovingFollowsTheChainForwardToTheFirstGap) {
    ScriptedUi ui;
    const auto ticketOn = [&](qint64 ev) {
        return Count("SELECT MIN(CtktID) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {ev, camper});
    };
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, false, 1, 0));
    EXPECT_TRUE(Events::DeleteCamperTicket(ticketOn(a2), false));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:1:0", "a3:0:1:70"}));

    Ctkt(a2, camper);
    EXPECT_TRUE(Events::DeleteCamperTicket(ticketOn(a2), true));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:1:0"}));

    // A hidden ticket named by the caller goes; a hidden one further on stops the walk.
    Exec("DELETE FROM ctkt");
    Ctkt(a1, camper, 1);
    Ctkt(a2, camper, 1);
    Ctkt(a3, camper);
    EXPECT_TRUE(Events::DeleteCamperTicket(ticketOn(a1), true));
    EXPECT_EQ(Tickets(), QStringList({"a2:1:1:0", "a3:0:1:0"}));

    // A ticket whose camper is gone is still removed; one already gone changes nothing.
    const qint64 orphan = Ctkt(a1, 999999);
    EXPECT_TRUE(Events::DeleteCamperTicket(orphan, true));
    EXPECT_TRUE(Events::DeleteCamperTicket(orphan, true));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {orphan}), 0);
}

TEST_F(CamperTicketTest, AStoredCycleOfContinuationsEndsTheWalk) {
    ScriptedUi ui;
    Chain(a3, a1);
    EXPECT_TRUE(Events::AddCamperTicket(a2, camper, false, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"a1:0:1:70", "a2:0:1:0", "a3:0:1:70"}));
    EXPECT_TRUE(Events::DeleteCamperTicket(Count("SELECT CtktID FROM ctkt WHERE EventID=?", {a3}), true));
    EXPECT_TRUE(Tickets().isEmpty());

    // Hidden tickets never stop the walk by themselves, so only the cycle's end does.
    EXPECT_TRUE(Events::AddCamperTicket(a1, camper, true, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"a1:1:1:0", "a2:1:1:70", "a3:1:1:70"}));
}

TEST_F(CamperTicketTest, AnEventWithoutTypeHasNoPrecedence) {
    ScriptedUi ui;
    Exec("UPDATE event SET ETypeID=0 WHERE EventID=?", {a2});
    EXPECT_TRUE(Events::AddCamperTicket(a2, camper, false, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"a2:0:1:0", "a3:0:1:70"}));
    EXPECT_TRUE(Events::AddCamperTicket(trip, camper, false, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"trip:0:1:0"}));
    // No such event: nothing is stored, and the caller hears so.
    ui.ExpectBox(1, "An event has been deleted by another user, so nothing was stored for it.");
    EXPECT_FALSE(Events::AddCamperTicket(999999, camper, false, 1, 0));
    EXPECT_EQ(Tickets(), QStringList({"trip:0:1:0"}));
}

TEST_F(CamperTicketTest, GroupTicketsGoToTheGroupsEventsInTheDayRange) {
    ScriptedUi ui;
    QVector<qint64> group;
    for (int day : {1, 2, 4, 6}) group << NewEvent(2, season.etypeSignup, day, P(3));
    for (qint64 ev : group) Exec("UPDATE event SET GroupID=77 WHERE EventID=?", {ev});
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 5;
    EXPECT_TRUE(Events::AddCamperTicketGroup(group[3], camper, false, 2, 102));
    EXPECT_EQ(Tickets(), QStringList({QString("%1:0:2:102").arg(group[0]), QString("%1:0:2:60").arg(group[1]),
                                      QString("%1:0:2:60").arg(group[2])}));

    Exec("DELETE FROM ctkt");
    EXPECT_TRUE(Events::AddCamperTicketGroup(a2, camper, false, 1, 104));
    EXPECT_EQ(Tickets(), QStringList({"a2:0:1:104", "a3:0:1:70"}));
}

// ---- Attendance ----

class AttendanceTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        event = season.BunkEvent(0, 3, 0);  // bunk 1 on Tuesday 7/1, period 1
        other = season.BunkEvent(1, 3, 0);  // bunk 2, same slot
        Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {other});
        Ctkt(other, season.camper[0]);     // a visible ticket elsewhere in the slot, even on a hidden event
        Ctkt(other, season.camper[1], 1);  // a hidden ticket elsewhere keeps the bunk's event
        Ctkt(event, season.camper[2], 1);  // a hidden ticket here: attends through the bunk only
        Ctkt(event, season.camper[3]);     // bunk 2's camper, through the ticket
        Ctkt(event, season.camper[4]);     // inactive and without a bunk, through the ticket
        Exec("UPDATE staff SET Active=0, BunkID=0 WHERE StaffID=?", {season.camper[4]});
        Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[5]});
    }
    qint64 event = 0, other = 0;
};

TEST_F(AttendanceTest, ACamperTicketOverridesTheBunksEvent) {
    ScriptedUi ui;
    // The CIT lives in bunk 1 and is of the camper side; the counselor there is not.
    EXPECT_EQ(Events::GetEventCamperCount(event), 5);
    const QString ids = QStringList({QString::number(season.cit[0]), QString::number(season.camper[1]),
                                     QString::number(season.camper[2]), QString::number(season.camper[3]),
                                     QString::number(season.camper[4])})
                            .join(',');
    EXPECT_EQ(Events::GetEventCamperID(event, ","), ids);
    EXPECT_EQ(Events::GetEventCamperID(event, " ; "), QString(ids).replace(",", " ; "));
    EXPECT_EQ(Events::GetEventCamperID(event, ""), QString(ids).remove(','));
    EXPECT_EQ(Events::GetEventCamperList(event, "|"),
              "Camper2 Bunk2|Camper2 Bunk1 (Bunk 1)|Camper3 Bunk1 (Bunk 1)|Cit1 Trainee (Bunk 1)|"
              "Camper1 Bunk2 (Bunk 2)");
    EXPECT_EQ(Events::CamperInEvent(event, season.camper[2]), 0);
    EXPECT_NE(Events::CamperInEvent(event, season.camper[3]), 0);

    // The slot's other event: its visible ticket and bunk 2's CIT; bunk 2's campers are inactive or elsewhere.
    EXPECT_EQ(Events::GetEventCamperCount(other), 2);

    const qint64 empty = NewEvent(0, season.etypeActivity, 3, P(2));
    for (qint64 ev : {empty, qint64(999999)}) {
        EXPECT_EQ(Events::GetEventCamperCount(ev), 0);
        EXPECT_EQ(Events::GetEventCamperID(ev, ","), "");
        EXPECT_EQ(Events::GetEventCamperList(ev, ","), "");
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(AttendanceTest, StayDatesAtTheEdgesCompareCalendarDays) {
    ScriptedUi ui;
    struct Case {
        const char* start;
        const char* end;
        bool attends;
    };
    const Case cases[] = {
        {"2025-07-01 00:00:00", "2025-07-01 00:00:00", true},
        {"2025-07-01 10:00:00", "2025-07-05 00:00:00", true},  // arrives that morning
        {"2025-06-28 00:00:00", "2025-06-30 23:59:00", false},
        {"2025-07-02 00:00:00", "2025-07-05 00:00:00", false},
        {"0000-00-00 00:00:00", "0000-00-00 00:00:00", true},  // no dates: no bounds
        {"0000-00-00 00:00:00", "2025-06-30 00:00:00", false},
    };
    for (const Case& c : cases) {
        auto db = Other();
        db->Run("SET SESSION sql_mode=''");
        db->Run("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {c.start, c.end, season.camper[1]});
        EXPECT_EQ(Events::GetEventCamperCount(event), c.attends ? 5 : 4) << c.start << " " << c.end;
        EXPECT_EQ(Events::GetEventCamperID(event, ",").split(',').contains(QString::number(season.camper[1])),
                  c.attends)
            << c.start << " " << c.end;
        EXPECT_EQ(Events::GetEventCamperCounts({event}).value(event), c.attends ? 5 : 4) << c.start << " " << c.end;
    }
}

TEST_F(AttendanceTest, ManyEventsCountedAtOnceAsEachAlone) {
    ScriptedUi ui;
    // A second bunk booked twice on the event, one of its campers elsewhere in the slot and one arriving later: the
    // stay is judged by each event's own day.
    Ctkt(season.BunkEvent(2, 3, 0), season.camper[6]);
    Btkt(event, season.bunk[2]);
    Btkt(event, season.bunk[2]);
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(2), season.camper[7]});
    // Busy in the next period of the same day only: still with the bunk in the first.
    Ctkt(season.BunkEvent(0, 3, 1), season.camper[7]);
    // An event with neither tickets nor bunks still has its count: the quality check takes none for a failed read.
    const qint64 empty = NewEvent(0, season.etypeActivity, 3, P(2));
    QList<qint64> ids{999999};
    auto rs = Other()->Run("SELECT EventID FROM event ORDER BY EventID");
    for (; rs && !rs->AtEnd(); rs->MoveNext()) ids << rs->IntegerValue(0);
    QHash<qint64, qint64> counts;
    {
        const JobRecord::Statements statements;
        counts = Events::GetEventCamperCounts(ids);
        // the events' slots, tickets and bunks, the bunks' campers, who is busy in which slot
        EXPECT_EQ(statements.Count(), 3);
    }
    int attended = 0;
    for (qint64 id : ids) {
        EXPECT_EQ(counts.value(id), Events::GetEventCamperCount(id)) << id;
        attended += counts.value(id) > 0;
    }
    EXPECT_GT(attended, 10);
    EXPECT_FALSE(counts.contains(999999));
    EXPECT_EQ(counts.size(), ids.size() - 1);
    EXPECT_TRUE(counts.contains(empty));
    // The same of the events a statement chooses (a report's own, over its days), in as many reads.
    {
        const JobRecord::Statements statements;
        const QHash<qint64, qint64> chosen =
            Events::GetEventCamperCounts(QStringLiteral("SELECT EventID FROM event WHERE EventID<>?"), {ids[1]});
        EXPECT_EQ(statements.Count(), 3);
        QHash<qint64, qint64> expected = counts;
        expected.remove(ids[1]);
        EXPECT_EQ(chosen, expected);
    }
    // The same of the events of days read once with their bunk tickets: the bunks' campers, their camper tickets.
    // An event of another day is not among them.
    {
        Events::DaysEvents days;
        ASSERT_TRUE(days.Read(0, season.days - 1));
        const JobRecord::Statements statements;
        EXPECT_EQ(Events::GetEventCamperCounts(days, ids), counts);
        EXPECT_EQ(statements.Count(), 2);
        ASSERT_TRUE(days.Read(3, 3));
        const QHash<qint64, qint64> third = Events::GetEventCamperCounts(days, ids);
        EXPECT_FALSE(third.isEmpty());
        for (auto it = third.cbegin(); it != third.cend(); ++it) {
            EXPECT_EQ(*it, counts.value(it.key())) << it.key();
            EXPECT_EQ(Count("SELECT DayOfCamp FROM event WHERE EventID=?", {it.key()}), 3);
        }
    }
    EXPECT_TRUE(Events::GetEventCamperCounts({}).isEmpty());
    // Events that hold no bunk (the signup events most lists are of) are counted by their tickets alone.
    const qint64 unbooked = season.BunkEvent(2, 3, 0);
    Exec("DELETE FROM btkt WHERE EventID=?", {unbooked});
    {
        const JobRecord::Statements statements;
        counts = Events::GetEventCamperCounts({unbooked, 999999});
        EXPECT_EQ(statements.Count(), 1);
    }
    EXPECT_EQ(counts.value(unbooked), 1);
    EXPECT_EQ(counts.value(unbooked), Events::GetEventCamperCount(unbooked));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
