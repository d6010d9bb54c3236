#include "EventsFixture.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "events/Events_Sets.h"

#include "support/ScriptedUi.h"
#include "data/Data_Transaction.h"

namespace {

// A chain of three Swim events on Sunday 6/29; the middle one has two bunks, three staff, a cached quality
// and notes.
class DescribeTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.StktLevel1Indicator = "";
        Data::Days.StktLevel2Indicator = "+";
        Data::Days.StktLevel3Indicator = "~";
        first = NewEvent(0, season.etypeActivity, 1, P(0));
        middle = NewEvent(0, season.etypeActivity, 1, P(2));
        last = NewEvent(0, season.etypeActivity, 1, P(3));
        Chain(first, middle);
        Chain(middle, last);
        Btkt(middle, season.bunk[1]);
        Btkt(middle, season.bunk[0]);
        Stkt(middle, season.specialist[0], 3);
        Stkt(middle, season.cit[0], 2);
        Stkt(middle, season.counselor[0], 1);
        Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 1, 'Too few staff')", {middle});
        Exec("UPDATE event SET Notes='Bring towels' WHERE EventID=?", {middle});
    }
    qint64 first = 0, middle = 0, last = 0;
};

TEST_F(DescribeTest, EveryLevelWithAndWithoutTimeAndArrows) {
    ScriptedUi ui;
    const QString time = "Week 1 Sun 6/29 Period 2";
    const QString staff = "2 Staff C.Bunk1  C.Trainee+  S.Specialist~";  // the CIT is listed, not counted
    struct Case {
        qint64 detail;
        bool withTime;
        bool arrows;
        QString expected;
    };
    const Case cases[] = {
        {0, true, true, time},
        {0, false, false, time},
        {1, false, true, "Swim Activity Place 1"},
        {1, true, true, "Swim Activity Place 1 " + time},
        {-1, true, true, "Swim Activity Place 1 " + time},
        {2, false, false, "Swim Place 1 Activity  Bunk 1,Bunk 2"},
        {2, false, true, "--> Swim Place 1 Activity  -->  Bunk 1,Bunk 2"},
        {2, true, true, "--> Swim Place 1 Activity " + time + "  -->  Bunk 1,Bunk 2"},
        {3, false, true, "--> Swim Place 1 Activity  -->  Bunk 1,Bunk 2\n" + staff + "\nToo few staff"},
        {4, true, false,
         "Swim Place 1 Activity " + time + "  Bunk 1,Bunk 2\n" + staff + "\nToo few staff\nBring towels"},
        {7, true, false,
         "Swim Place 1 Activity " + time + "  Bunk 1,Bunk 2\n" + staff + "\nToo few staff\nBring towels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Events::GetEventDesc(middle, c.detail, c.withTime, c.arrows), c.expected)
            << c.detail << " " << c.withTime << " " << c.arrows;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DescribeTest, EndsOfAChainBunklessStafflessCustomAndMissingEvents) {
    ScriptedUi ui;
    // The first event only continues, the last is only continued; neither has bunks, staff, quality or notes.
    EXPECT_EQ(Events::GetEventDesc(first, 2, false, true), "Swim Place 1 Activity  -->  ");
    EXPECT_EQ(Events::GetEventDesc(last, 4, false, true), "--> Swim Place 1 Activity  \n0 Staff ");

    // With two events continuing into it, an event gets no arrow in front.
    const qint64 other = NewEvent(1, season.etypeActivity, 1, P(2));
    Chain(other, last);
    EXPECT_EQ(Events::GetEventDesc(last, 2, false, true), "Swim Place 1 Activity  ");

    // A custom description stands for activity, type and location at every level from 1.
    Exec("UPDATE event SET Custom='Lake Day' WHERE EventID=?", {middle});
    EXPECT_EQ(Events::GetEventDesc(middle, 1, true, true), "Lake Day Week 1 Sun 6/29 Period 2");
    EXPECT_EQ(Events::GetEventDesc(middle, 2, false, true), "--> Lake Day  -->  Bunk 1,Bunk 2");

    // An event without type or location keeps the blanks around the missing names.
    Exec("UPDATE event SET ETypeID=0, ActLocID=0 WHERE EventID=?", {last});
    EXPECT_EQ(Events::GetEventDesc(last, 1, false, false), "Swim ");

    for (qint64 detail : {0, 1, 2, 3, 4}) EXPECT_EQ(Events::GetEventDesc(999999, detail, true, true), "") << detail;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DescribeTest, ManyEventsAtOnceReadAsEachAlone) {
    ScriptedUi ui;
    // Two events continue into the last one, which the texts count: it gets no arrow in front.
    const qint64 other = NewEvent(1, season.etypeActivity, 1, P(2));
    Chain(other, last);
    const QList<qint64> ids{first, middle, last, other, 999999};
    for (qint64 detail : {-1, 0, 1, 2, 3, 4})
        for (bool withTime : {false, true})
            for (bool arrows : {false, true}) {
                const QHash<qint64, QString> descs = Events::GetEventDescs(ids, detail, withTime, arrows);
                for (qint64 id : ids)
                    EXPECT_EQ(descs.value(id), Events::GetEventDesc(id, detail, withTime, arrows))
                        << ids.indexOf(id) << " " << detail << " " << withTime << " " << arrows;
                EXPECT_FALSE(descs.contains(999999));
                // The same of the events a statement chooses (a report's own, over its days), from detail 1 on.
                if (detail < 1) continue;
                EXPECT_EQ(
                    Events::GetEventDescs(QStringLiteral("SELECT EventID FROM event WHERE EventID IN (?,?,?,?,?)"),
                                          {first, middle, last, other, 999999}, detail, withTime, arrows),
                    descs)
                    << detail << " " << withTime << " " << arrows;
                // And at detail 2 of the events of days read once (a report's over its days).
                if (detail != 2) continue;
                Events::DaysEvents days;
                ASSERT_TRUE(days.Read(0, 1));
                EXPECT_EQ(Events::GetEventDescs(days, ids, withTime, arrows), descs) << withTime << " " << arrows;
            }
    // The events in one read, their staff and their bunks in one each, however many events.
    WatchSql();
    EXPECT_EQ(Events::GetEventDescs(ids, 3, true, true).size(), 4);
    EXPECT_EQ(SqlSince(), 3);
    WatchSql();
    EXPECT_EQ(Events::GetEventDescs(QStringLiteral("SELECT EventID FROM event"), {}, 3, true, true).size(),
              Count("SELECT COUNT(*) FROM event"));
    EXPECT_EQ(SqlSince(), 3);
    // Over days: the events and their bunk tickets, the names they point at, the chains and the bunks' names.
    WatchSql();
    Events::DaysEvents days;
    ASSERT_TRUE(days.Read(0, season.days - 1));
    EXPECT_EQ(Events::GetEventDescs(days, ids, true, true).size(), 4);
    EXPECT_EQ(SqlSince(), 5);
    // A day range the events do not fall on has none of them.
    ASSERT_TRUE(days.Read(season.days, season.days + 3));
    EXPECT_TRUE(Events::GetEventDescs(days, ids, true, true).isEmpty());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The staff of many events are named and ordered as the single text names them: a nickname used instead of the
// name and sorted by, the others by last and first name.
TEST_F(DescribeTest, StaffOfManyEventsWithNicknamesReadAsEachAlone) {
    ScriptedUi ui;
    Exec("UPDATE staff SET UseNickname=1, Nickname='Aardvark' WHERE StaffID=?", {season.counselor[0]});
    Exec("UPDATE staff SET UseNickname=1, Nickname='Zed' WHERE StaffID=?", {season.specialist[0]});
    Stkt(first, season.specialist[0], 1);
    Stkt(first, season.counselor[0], 1);
    Stkt(first, season.cit[0], 1);
    const QList<qint64> ids{first, middle, last};
    const QHash<qint64, QString> descs = Events::GetEventDescs(ids, 3, false, false);
    for (qint64 id : ids) EXPECT_EQ(descs.value(id), Events::GetEventDesc(id, 3, false, false)) << ids.indexOf(id);
    EXPECT_TRUE(descs.value(first).contains("2 Staff Aardvark  C.Trainee  Zed")) << descs.value(first).toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The texts of many events read the bunk lists apart; each is what the function gives: the names by display order,
// the bunks' times where the activity or its department shows recurring bunks, a list over 255 characters cut
// before a comma.
TEST_F(DescribeTest, BunkListsOfManyEventsAreWhatTheFunctionGives) {
    ScriptedUi ui;
    const qint64 crowded = NewEvent(0, season.etypeActivity, 1, P(1));
    // Twenty more bunks, copies of the first under names of 14 characters, listed in reverse.
    ASSERT_TRUE(Data::DBExecute("CREATE TEMPORARY TABLE b AS SELECT * FROM bunk WHERE BunkID=?", {season.bunk[0]}));
    for (int i = 0; i < 20; ++i) {
        const qint64 bunk = 900000 + i;
        ASSERT_TRUE(Data::DBExecute("UPDATE b SET BunkID=?, `Name`=?, DisplayOrder=?",
                                    {bunk, QStringLiteral("Lakeside Cab%1").arg(i, 2, 10, QChar('0')), 100 - i}));
        ASSERT_TRUE(Data::RunUnit("The bunk", [] { return Data::DBExecute("INSERT INTO bunk SELECT * FROM b"); }));
        Btkt(crowded, bunk);
    }
    // Beside its two bunks the middle event books the first one again, a bunk that is gone, and a bunk whose name
    // is empty (which the function lists).
    Btkt(middle, season.bunk[0]);
    Btkt(middle, 999999);
    ASSERT_TRUE(Data::DBExecute("UPDATE b SET BunkID=?, `Name`='', DisplayOrder=0", {900100}));
    ASSERT_TRUE(Data::RunUnit("The bunk", [] { return Data::DBExecute("INSERT INTO bunk SELECT * FROM b"); }));
    Btkt(middle, 900100);
    const QList<qint64> ids{first, middle, crowded};
    const qint64 act = Count("SELECT ActID FROM event WHERE EventID=?", {middle});
    struct Case {
        bool actShows, deptShows;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        Exec("UPDATE act SET ShowRecurring=? WHERE ActID=?", {int(c.actShows), act});
        Exec("UPDATE dept SET ShowRecurring=? WHERE DeptID=(SELECT DeptID FROM act WHERE ActID=?)",
             {int(c.deptShows), act});
        Events::EventBunkLists lists;
        ASSERT_TRUE(lists.Read(ids));
        for (qint64 id : ids) {
            Data::RowSet rs;
            ASSERT_TRUE(Data::DBSelect(rs, "SELECT GetBunkList(?) AS BunkList", {id}));
            EXPECT_EQ(lists.Of(id), rs.StringValue("BunkList")) << ids.indexOf(id) << c.actShows << c.deptShows;
        }
        if (!c.actShows && !c.deptShows) {
            EXPECT_EQ(lists.Of(middle), ",Bunk 1,Bunk 1,Bunk 2");
            EXPECT_TRUE(lists.Of(crowded).startsWith("Lakeside Cab19,Lakeside Cab18,"));
            EXPECT_EQ(lists.Of(crowded).size(), 254);  // 17 names of 14 and their commas
        }
        const QHash<qint64, QString> descs = Events::GetEventDescs(ids, 2, true, true);
        for (qint64 id : ids) EXPECT_EQ(descs.value(id), Events::GetEventDesc(id, 2, true, true));
        const QHash<qint64, QString> chosen =
            Events::GetEventDescs(QStringLiteral("SELECT EventID FROM event WHERE EventID IN (?,?,?)"),
                                  {first, middle, crowded}, 2, true, true);
        EXPECT_EQ(chosen, descs);
        Events::DaysEvents days;
        ASSERT_TRUE(days.Read(1, 1));
        EXPECT_EQ(Events::GetEventDescs(days, ids, true, true), descs);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
