#include "EventsFixture.h"

#include "data/Data_Transaction.h"
#include "support/CommitWhenWaited.h"
#include "support/ScriptedUi.h"

#include <QSet>

namespace {

class GroupsTest : public EventsTest {
protected:
    // A trip (a type no season event has) at activity-location 0 with the given bunks, by index.
    qint64 Trip(int day, int period, const QVector<int>& bunks, qint64 etype = 0) {
        const qint64 e = NewEvent(0, etype != 0 ? etype : season.etypeTrip, day, P(period));
        for (int b : bunks) Btkt(e, season.bunk[b]);
        return e;
    }
    qint64 Group(int locked = 0) { return Insert(10026, "egroup", "GroupID", {"Locked"}, {locked}); }
    void Put(qint64 event, qint64 group) { Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, event}); }
    qint64 GroupOf(qint64 event) { return Count("SELECT GroupID FROM event WHERE EventID=?", {event}); }
    QSet<qint64> Members(qint64 group) {
        QSet<qint64> ids;
        auto rs = Other()->Run("SELECT EventID FROM event WHERE GroupID=?", {group});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) ids << rs->IntegerValue(0);
        return ids;
    }
    QString Stamp(qint64 event) {
        auto rs = Other()->Run("SELECT Seq, UpdateBy, UpdateDate FROM event WHERE EventID=?", {event});
        return rs && !rs->AtEnd() ? rs->StringValue(0) + "|" + rs->StringValue(1) + "|" + rs->StringValue(2)
                                  : QString();
    }
};

TEST_F(GroupsTest, UngroupAndRegroupAlwaysWriteAndLog) {
    ScriptedUi ui;
    const qint64 e = season.bunkEvent[0];
    const qint64 locked = Group(1);
    Exec("UPDATE event SET UpdateBy=0, Seq=4 WHERE EventID=?", {e});
    const QString desc = Events::GetEventDesc(e, 1, true, true);
    OpenLog();

    EXPECT_TRUE(Events::UngroupEvent(e));  // in no group: written all the same
    EXPECT_EQ(GroupOf(e), 0);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {e}), 5);
    EXPECT_EQ(Count("SELECT UpdateBy FROM event WHERE EventID=?", {e}), season.admin);

    // Any key is taken as it is: one without a row, and a locked group's.
    EXPECT_TRUE(Events::RegroupEvent(e, 987654));
    EXPECT_EQ(GroupOf(e), 987654);
    EXPECT_TRUE(Events::RegroupEvent(e, locked));
    EXPECT_TRUE(Events::RegroupEvent(e, locked));
    EXPECT_EQ(GroupOf(e), locked);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {e}), 8);

    // An event without a row: nothing written, nothing logged.
    EXPECT_TRUE(Events::UngroupEvent(555555));
    EXPECT_TRUE(Events::RegroupEvent(555555, locked));

    EXPECT_EQ(LogLines(), QStringList({"U 10006 Ungroup Event " + desc, "U 10006 Regroup Event " + desc,
                                       "U 10006 Regroup Event " + desc, "U 10006 Regroup Event " + desc}));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(GroupsTest, BunkMatchOfBunkSetsFollowsTheEventRule) {
    struct Case {
        QVector<int> a, b;
    };
    const Case cases[] = {
        {{0, 1}, {1, 0}}, {{0, 1}, {0}}, {{0, 1, 2}, {0, 1}}, {{0, 1, 2, 3}, {0, 1, 2}}, {{0}, {1}},
        {{}, {}},         {{0}, {}},     {{0}, {0, 2, 2}},    {{3, 3, 1}, {1, 2, 3}},    {{2}, {2, 2}}};
    for (const Case& c : cases) {
        const qint64 e1 = Trip(3, 0, c.a);
        const qint64 e2 = Trip(3, 2, c.b);
        QVector<qint64> a, b;
        for (int i : c.a) a << season.bunk[i];
        for (int i : c.b) b << season.bunk[i];
        EXPECT_EQ(Events::BunkMatch(a, b), Events::EventsSameBunks(e1, e2)) << c.a.size() << "/" << c.b.size();
        EXPECT_EQ(Events::BunkMatch(b, a), Events::EventsSameBunks(e1, e2));
    }
    Data::Session.ShowDebugInfo = true;
    const qsizetype before = Debug::Lines().size();
    EXPECT_EQ(Events::BunkMatch({1, 2, 3}, {1, 2}), 66);
    ASSERT_EQ(Debug::Lines().size(), before + 1);
    EXPECT_TRUE(Debug::Lines().last().endsWith("        MatchCount=2  BunkCount=3  Value=66"));
}

TEST_F(GroupsTest, RebuildKeepsAndAddsByTheMinimumMatch) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0, 1, 2, 3});
    const qint64 a = Trip(2, 0, {0, 1, 2});                               // 75
    const qint64 b = Trip(3, 2, {3, 2, 1, 0});                            // 100
    const qint64 c = Trip(4, 0, {3});                                     // 25
    const qint64 f = Trip(6, 3, {0, 1, 2, 3});                            // 100, hidden
    const qint64 other = Trip(5, 0, {0, 1, 2, 3}, season.etypeActivity);  // another event type
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {f});
    const qint64 g = Group();
    Put(e, g);
    Put(other, g);

    struct Step {
        qint64 minimum;
        QSet<qint64> members;
    };
    // Each step starts from the group the one before left: members drop out and come back.
    const Step steps[] = {{0, {e, a, b, c, f}}, {100, {e, b, f}}, {75, {e, a, b, f}}, {75, {e, a, b, f}}};
    for (const Step& s : steps) {
        Events::AutoGroupEvent(e, g, s.minimum, false);
        EXPECT_EQ(Members(g), s.members) << s.minimum;
    }
    EXPECT_EQ(GroupOf(other), 0);  // another type: out in the first pass, never a candidate
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(GroupsTest, RebuildRespectsOtherGroupsLocks) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0, 1});
    const qint64 moved = Trip(2, 0, {0, 1});
    const qint64 keptLocked = Trip(3, 0, {0, 1});
    const qint64 g = Group();
    const qint64 unlocked = Group();
    const qint64 locked = Group(1);
    Put(e, g);
    Put(moved, unlocked);
    Put(keptLocked, locked);
    Events::AutoGroupEvent(e, g, 75, false);
    EXPECT_EQ(Members(g), QSet<qint64>({e, moved}));
    EXPECT_EQ(GroupOf(keptLocked), locked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {unlocked}), 1);  // emptied, not deleted

    // E inside another, locked group stays there and is no member of the rebuilt one.
    const qint64 h = Group();
    const qint64 e2 = Trip(4, 0, {2});
    const qint64 partner = Trip(5, 0, {2});
    Put(e2, locked);
    Events::AutoGroupEvent(e2, h, 100, false);
    EXPECT_EQ(GroupOf(e2), locked);
    EXPECT_EQ(Members(h), QSet<qint64>({partner}));
}

TEST_F(GroupsTest, RebuildOfALockedGroupDropsMisfitsAndStillAdds) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0, 1});
    const qint64 stays = Trip(2, 0, {0, 1});
    const qint64 misfit = Trip(3, 0, {2});
    const qint64 joins = Trip(4, 0, {1, 0});
    const qint64 g = Group(1);
    Put(e, g);
    Put(stays, g);
    Put(misfit, g);
    Events::AutoGroupEvent(e, g, 100, false);
    EXPECT_EQ(Members(g), QSet<qint64>({e, stays, joins}));
}

TEST_F(GroupsTest, LoggingDecidesHowAChangeIsWritten) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0});
    const qint64 in = Trip(2, 0, {0});
    const qint64 out = Trip(3, 0, {1});
    const qint64 g = Group();
    Put(e, g);
    Put(out, g);
    Exec("UPDATE event SET Seq=2, UpdateBy=0, UpdateDate='2020-01-01 10:00:00'");
    const QString inStamp = Stamp(in);
    const QString outStamp = Stamp(out);
    OpenLog();
    Events::AutoGroupEvent(e, g, 100, false);
    EXPECT_EQ(Members(g), QSet<qint64>({e, in}));
    // Unlogged, but each a new version, so an event editor left open cannot write its old group back.
    EXPECT_NE(Stamp(in), inStamp);
    EXPECT_NE(Stamp(out), outStamp);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {in}), 3);
    EXPECT_TRUE(LogLines().isEmpty());

    // The same rebuild with logging, from the same start: each change is a logged update of its own.
    Put(in, 0);
    Put(out, g);
    Events::AutoGroupEvent(e, g, 100, true);
    EXPECT_EQ(Members(g), QSet<qint64>({e, in}));
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {in}), 4);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {e}), 2);  // already in: not written
    EXPECT_EQ(LogLines(), QStringList({"U 10006 Ungroup Event " + Events::GetEventDesc(out, 1, true, true),
                                       "U 10006 Regroup Event " + Events::GetEventDesc(in, 1, true, true)}));
}

TEST_F(GroupsTest, RebuildReportsEachDecisionInTheDebugWindow) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0});
    const qint64 in = Trip(2, 0, {0});
    const qint64 out = Trip(3, 0, {1});
    const qint64 g = Group();
    Put(e, g);
    Put(out, g);
    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    Events::AutoGroupEvent(e, g, 100, false);
    QStringList lines;
    for (const QString& line : Debug::Lines())
        if (line.contains("AutoGroupEvent: ")) lines << line.mid(line.indexOf("AutoGroupEvent: "));
    const auto d = [](qint64 id) { return Events::GetEventDesc(id, 1, true, true); };
    const QString n = QString::number(in);
    EXPECT_EQ(lines, QStringList({"AutoGroupEvent: EventID=" + QString::number(e) + ", GroupID=" + QString::number(g),
                                  "AutoGroupEvent: Already in group: " + d(e),
                                  "AutoGroupEvent: Removing from group: " + d(out),
                                  "AutoGroupEvent: Event ID " + QString::number(e) + " already in group: " + d(e),
                                  "AutoGroupEvent: Adding EventID " + n + " " + d(in)}));

    // An event without a row: only the first line.
    Debug::Clear();
    Events::AutoGroupEvent(555555, g, 100, false);
    EXPECT_EQ(Debug::Lines().size(), 1);
}

}  // namespace

// Another user puts an event that does not match into the group while the rebuild runs, and stores it while the
// rebuild waits for that event: the rebuild reads the group again under its locks and takes the misfit out.
TEST_F(GroupsTest, RebuildDecidesFromWhatAnotherUserStoredWhileItWaited) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0, 1});
    const qint64 partner = Trip(2, 0, {0, 1});
    const qint64 misfit = Trip(3, 0, {3});
    const qint64 g = Group();
    Put(e, g);
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    theirs->Run("UPDATE event SET GroupID=?, Seq=Seq+1 WHERE EventID=?", {g, misfit});
    CommitWhenWaited other(std::move(theirs), dbName);
    Events::AutoGroupEvent(e, g, 75, true);
    EXPECT_TRUE(other.Join());
    EXPECT_EQ(Members(g), QSet<qint64>({e, partner}));
    EXPECT_EQ(GroupOf(misfit), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

namespace {

// Another user gives an event the group's activity and type, puts it into the group and stores that while the
// rebuild waits for a member that user holds: the rebuild reads the group's events again under the locks it took
// and locks the newcomer too, though it writes nothing to it, so nobody changes it under the rebuild's decision.
TEST_F(GroupsTest, RebuildLocksAnEventThatJoinedTheGroupWhileItWaited) {
    ScriptedUi ui;
    const qint64 e = Trip(1, 0, {0, 1});
    const qint64 partner = Trip(2, 0, {0, 1});
    const qint64 newcomer = NewEvent(1, season.etypeActivity, 3, P(0));
    Btkt(newcomer, season.bunk[0]);
    Btkt(newcomer, season.bunk[1]);
    const qint64 g = Group();
    Put(e, g);
    Put(partner, g);
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    theirs->Run("UPDATE event SET Notes='held', Seq=Seq+1 WHERE EventID=?", {partner});
    theirs->Run("UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, GroupID=?, Seq=Seq+1 WHERE EventID=?",
                {season.actLocActivity[0], season.actLoc[0], season.etypeTrip, g, newcomer});
    CommitWhenWaited other(std::move(theirs), dbName);
    Data::Transaction unit(QStringLiteral("The caller's unit"));
    ASSERT_TRUE(Events::AutoGroupEvent(e, g, 75, true));
    EXPECT_TRUE(other.Join());
    EXPECT_EQ(Members(g), QSet<qint64>({e, partner, newcomer}));
    bool locked = false;
    try {
        Other()->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE NOWAIT", {newcomer});
    } catch (const MySQL::DatabaseError&) {
        locked = true;
    }
    EXPECT_TRUE(locked);
    EXPECT_TRUE(unit.Commit());
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
