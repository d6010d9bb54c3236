#include "EventsFixture.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "options/Globals_Login.h"

#include "support/AutoGroupPerRecord.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"
#include "util/Util5.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

using Partition = QSet<QSet<qint64>>;

class AutoGroupTest : public EventsTest {
protected:
    qint64 Trip(int actLocIndex, int day, const QVector<int>& bunks) {
        const qint64 e = NewEvent(actLocIndex, season.etypeTrip, day, P(0));
        for (int b : bunks) Btkt(e, season.bunk[b]);
        return e;
    }
    qint64 Group(int locked = 0) { return Insert(10026, "egroup", "GroupID", {"Locked"}, {locked}); }
    void Put(qint64 event, qint64 group) { Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, event}); }
    qint64 GroupOf(qint64 event) { return Count("SELECT GroupID FROM event WHERE EventID=?", {event}); }

    // Runs the regrouping to its end; the progress values seen on the way are kept.
    void RunToEnd() {
        progress.clear();
        Events::AutoGroupAll();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                progress << Data::Session.ProgressBarValue;
                return !Events::AutoGroupAllRunning();
            },
            60000));
        progress << Data::Session.ProgressBarValue;
    }

    // The groups as sets of events (GroupID values are new on every run).
    Partition Groups() {
        QMap<qint64, QSet<qint64>> byGroup;
        auto rs = Other()->Run("SELECT EventID, GroupID FROM event WHERE GroupID<>0");
        for (; rs && !rs->AtEnd(); rs->MoveNext()) byGroup[rs->IntegerValue(1)] << rs->IntegerValue(0);
        Partition p;
        for (const QSet<qint64>& members : std::as_const(byGroup)) p << members;
        return p;
    }

    // The season's own events, grouped by activity, event type and their (single or no) bunk; as single-bunk
    // events match by 100 or 0, these are exactly the groups the regrouping must make of them.
    Partition SeasonGroups() {
        QMap<QString, QSet<qint64>> byKey;
        auto rs = Other()->Run(
            "SELECT event.EventID, event.ActID, event.ETypeID, COALESCE(GROUP_CONCAT(btkt.BunkID), '') FROM event "
            "LEFT JOIN btkt ON btkt.EventID=event.EventID GROUP BY event.EventID, event.ActID, event.ETypeID");
        const QSet<qint64> season_(season.bunkEvent.cbegin(), season.bunkEvent.cend());
        const QSet<qint64> meals(season.mealEvent.cbegin(), season.mealEvent.cend());
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            const qint64 id = rs->IntegerValue(0);
            if (!season_.contains(id) && !meals.contains(id)) continue;
            byKey[rs->StringValue(1) + "/" + rs->StringValue(2) + "/" + rs->StringValue(3)] << id;
        }
        Partition p;
        for (const QSet<qint64>& members : std::as_const(byKey))
            if (members.size() >= 2) p << members;
        return p;
    }

    QVector<qint64> progress;
};

// The run as one unit against the run group by group: the same groups in the same order, the same rows left, no
// change line, and a number of statements that stays when the groups grow.
TEST_F(AutoGroupTest, OneUnitMakesTheGroupsOfGroupByGroup) {
    ScriptedUi ui;
    for (int day = 0; day < 4; ++day) Trip(0, day, {0, 1, 2, 3});
    Trip(0, 5, {0, 1, 2});
    Trip(1, 1, {0, 1, 2});
    Trip(1, 2, {0, 1, 3});
    Trip(2, 1, {});
    Trip(2, 3, {});
    const qint64 locked = Group(1);
    for (qint64 ev : {season.BunkEvent(0, 0, 0), season.BunkEvent(3, 4, 2)}) Put(ev, locked);
    const qint64 unlocked = Group();
    Put(season.BunkEvent(1, 1, 1), unlocked);
    Put(season.BunkEvent(1, 2, 1), unlocked);
    Group(1);
    Group();
    Put(season.BunkEvent(2, 6, 0), 987654);
    Exec("CREATE TABLE save_event AS SELECT EventID, GroupID, Seq, UpdateBy, UpdateDate FROM event");
    Exec("CREATE TABLE save_egroup AS SELECT * FROM egroup");
    const auto restore = [this] {
        Exec("DELETE FROM egroup");
        Exec("INSERT INTO egroup SELECT * FROM save_egroup");
        Exec(
            "UPDATE event INNER JOIN save_event ON save_event.EventID=event.EventID SET "
            "event.GroupID=save_event.GroupID, event.Seq=save_event.Seq, event.UpdateBy=save_event.UpdateBy, "
            "event.UpdateDate=save_event.UpdateDate");
    };
    // Each event's group by its place among the group rows (new keys differ from run to run), whether it has a new
    // version (the reference form writes a regrouped event twice), and the group rows.
    const auto stored = [] {
        return JobRecord::Rows(
                   "SELECT EventID, IF(GroupID=0, 0, (SELECT COUNT(*) FROM egroup g WHERE g.GroupID<=event.GroupID)), "
                   "GroupID IN (SELECT GroupID FROM egroup), Seq<>0, UpdateBy, UpdateDate FROM event ORDER BY "
                   "EventID") +
               JobRecord::Rows("SELECT Locked, UpdateBy FROM egroup ORDER BY GroupID");
    };
    OpenLog();
    int mark = 0;
    JobRecord::ChangeLines(mark);

    int oneStatements = 0;
    {
        JobRecord::Statements counted;
        ASSERT_TRUE(AutoGroupPerRecord::Run());
        oneStatements = counted.Count();
    }
    const QStringList one = stored();
    const Partition oneGroups = Groups();
    EXPECT_TRUE(JobRecord::ChangeLines(mark).isEmpty());
    restore();

    int setStatements = 0;
    {
        JobRecord::Statements counted;
        RunToEnd();
        setStatements = counted.Count();
    }
    ASSERT_TRUE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(stored(), one);
    EXPECT_EQ(Groups(), oneGroups);
    EXPECT_TRUE(JobRecord::ChangeLines(mark).isEmpty());
    EXPECT_GT(oneGroups.size(), 16);
    EXPECT_GT(oneStatements, 2 * oneGroups.size());
    // One more than the writes: the run reads back what it stored, for the counts it tells.
    EXPECT_LE(setStatements, 13);

    // Twice the trips make more groups, with the same statements.
    for (int day = 0; day < 4; ++day) {
        Trip(0, day, {0, 1});
        Trip(1, day, {2});
    }
    restore();
    {
        JobRecord::Statements counted;
        RunToEnd();
        EXPECT_EQ(counted.Count(), setStatements);
    }
    EXPECT_GT(Groups().size(), oneGroups.size());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(AutoGroupTest, SeasonIsGroupedByActivityTypeAndBunkMatch) {
    ScriptedUi ui;
    Partition expected = SeasonGroups();
    ASSERT_GT(expected.size(), 16);  // every bunk at every activity, and the meals
    // Trips at their own activity-locations, with bunk sets of several bunks.
    const qint64 t75a = Trip(0, 1, {0, 1, 2, 3});
    const qint64 t75b = Trip(0, 2, {0, 1, 2});  // 3 of 4: grouped
    const qint64 t50a = Trip(1, 1, {0, 1, 2});
    Trip(1, 2, {0, 1, 3});  // 2 of 4 with the one before: no group
    const qint64 none1 = Trip(2, 1, {});
    const qint64 none2 = Trip(2, 3, {});  // no bunks on either: grouped
    Trip(2, 4, {1});                      // bunks against none: 0
    Trip(3, 1, {2});                      // alone of its kind: no group
    expected << QSet<qint64>{t75a, t75b} << QSet<qint64>{none1, none2};
    // The bunks of t75a at another activity: never grouped with it.
    const qint64 lone = Trip(3, 5, {0, 1, 2, 3});
    Exec("CREATE TABLE seq_first AS SELECT EventID, Seq FROM event");

    RunToEnd();
    EXPECT_TRUE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(GroupOf(t50a), 0);
    EXPECT_EQ(GroupOf(lone), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), expected.size());
    // Membership is all that changes, with no change log; each grouped event has a new version, so an event editor
    // left open cannot write its old group back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE GroupID<>0 AND Seq=0"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM event WHERE GroupID<>0"), 0);
    // The next version, as one save gives it; an event left out keeps its own.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event JOIN seq_first b ON b.EventID=event.EventID WHERE "
                    "event.Seq<>IF(event.GroupID<>0, b.Seq+1, b.Seq)"),
              0);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // Progress runs forward from 0 to 100, then ends at -1.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), -1);
    progress.removeLast();
    progress.removeAll(-1);
    EXPECT_TRUE(std::is_sorted(progress.cbegin(), progress.cend()));
    EXPECT_GE(progress.first(), 0);
    EXPECT_LE(progress.last(), 100);

    // A second run finds the same groups and keeps their rows.
    QSet<qint64> firstKeys;
    auto rs = Other()->Run("SELECT GroupID FROM egroup");
    for (; rs && !rs->AtEnd(); rs->MoveNext()) firstKeys << rs->IntegerValue(0);
    RunToEnd();
    EXPECT_EQ(Groups(), expected);
    QSet<qint64> secondKeys;
    rs = Other()->Run("SELECT GroupID FROM egroup");
    for (; rs && !rs->AtEnd(); rs->MoveNext()) secondKeys << rs->IntegerValue(0);
    EXPECT_EQ(secondKeys, firstKeys);
}

// A run over a schedule unchanged since the last run writes no event row and no group row, and tells the same
// counts. Once one event no longer matches its group, only that group's members are written: the rest of the group
// gets a new row, the event is freed, and every other group keeps its row and its members their versions.
TEST_F(AutoGroupTest, ARunOverAnUnchangedScheduleWritesNoEventRow) {
    ScriptedUi ui;
    const qint64 locked = Group(1);
    Put(Trip(0, 0, {0}), locked);
    Put(Trip(0, 1, {0}), locked);
    const auto runTold = [] {
        std::optional<Events::AutoGroupOutcome> outcome;
        Events::AutoGroupAll([&outcome](const Events::AutoGroupOutcome& o) { outcome = o; });
        EXPECT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
        EXPECT_TRUE(outcome && outcome->end == Events::AutoGroupOutcome::End::Stored);
        return outcome.value_or(Events::AutoGroupOutcome{});
    };
    const auto rows = [this] {
        return (Rows("SELECT EventID, GroupID, Seq, UpdateBy, UpdateDate FROM event ORDER BY EventID") +
                Rows("SELECT GroupID, Locked, UpdateBy, UpdateDate FROM egroup ORDER BY GroupID"))
            .join('\n')
            .toStdString();
    };
    int firstStatements = 0;
    Events::AutoGroupOutcome first;
    {
        JobRecord::Statements counted;
        first = runTold();
        firstStatements = counted.Count();
    }
    const Partition groups = Groups();
    ASSERT_GT(groups.size(), 16);
    const std::string before = rows();

    QStringList sent;
    Debug::SetLogSink([&sent](const QString& line) {
        if (line.contains("Sql: ")) sent << line;
    });
    {
        JobRecord::Statements counted;
        const Events::AutoGroupOutcome second = runTold();
        EXPECT_EQ(second.groups, first.groups);
        EXPECT_EQ(second.grouped, first.grouped);
        EXPECT_LT(counted.Count(), firstStatements);
        // The four reads (groups, placed activity-locations, events, bunks), the read-back of the counts told and
        // the removal of unused rows, with the unit around them.
        EXPECT_LE(counted.Count(), 8);
    }
    Debug::SetLogSink({});
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(sent.filter("UPDATE ").isEmpty()) << sent.filter("UPDATE ").join('\n').toStdString();
    EXPECT_TRUE(sent.filter("INSERT ").isEmpty()) << sent.filter("INSERT ").join('\n').toStdString();
    EXPECT_EQ(Groups(), groups);

    // The last member of a group of three or more loses its bunk, and with it its match. The group is one matched by
    // its bunk: the meals, one a day, make a group without any, which the removal would leave as it is.
    QSet<qint64> changed;
    for (const QSet<qint64>& g : groups)
        if (g.size() >= 3 &&
            Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {*std::max_element(g.cbegin(), g.cend())}) > 0)
            changed = g;
    ASSERT_FALSE(changed.isEmpty());
    const qint64 dropped = *std::max_element(changed.cbegin(), changed.cend());
    Exec("DELETE FROM btkt WHERE EventID=?", {dropped});
    Exec("CREATE TABLE seq_before AS SELECT EventID, GroupID, Seq FROM event");
    const Events::AutoGroupOutcome third = runTold();
    EXPECT_EQ(third.groups, first.groups);
    EXPECT_EQ(third.grouped, first.grouped - 1);
    Partition expected = groups;
    expected.remove(changed);
    QSet<qint64> rest = changed;
    rest.remove(dropped);
    expected << rest;
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(GroupOf(dropped), 0);
    QSet<qint64> versioned;
    auto rs = Other()->Run(
        "SELECT event.EventID FROM event JOIN seq_before b ON b.EventID=event.EventID WHERE event.Seq<>b.Seq");
    for (; rs && !rs->AtEnd(); rs->MoveNext()) versioned << rs->IntegerValue(0);
    EXPECT_EQ(versioned, changed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event JOIN seq_before b ON b.EventID=event.EventID WHERE "
                    "event.GroupID<>b.GroupID AND event.Seq=b.Seq"),
              0);
    // A written row's version is the next one: one save, as an editor holding the row counts it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event JOIN seq_before b ON b.EventID=event.EventID WHERE "
                    "event.Seq NOT IN (b.Seq, b.Seq+1)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup LEFT JOIN event ON event.GroupID=egroup.GroupID WHERE "
                    "event.EventID IS NULL"),
              0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(AutoGroupTest, LockedGroupsKeepTheirMembersAndEmptyRowsGo) {
    ScriptedUi ui;
    // Two events of bunk 0 at one activity, plus a stranger, in a locked group.
    const qint64 first = season.BunkEvent(0, 0, 0);
    qint64 second = 0;
    for (qint64 ev : season.bunkEvent)
        if (ev != first && Count("SELECT COUNT(*) FROM event a JOIN event b ON a.ActID=b.ActID JOIN btkt x ON "
                                 "x.EventID=a.EventID JOIN btkt y ON y.EventID=b.EventID AND y.BunkID=x.BunkID "
                                 "WHERE a.EventID=? AND b.EventID=?",
                                 {first, ev}) > 0) {
            second = ev;
            break;
        }
    ASSERT_NE(second, 0);
    const qint64 stranger = season.BunkEvent(3, 4, 2);
    const qint64 locked = Group(1);
    for (qint64 ev : {first, second, stranger}) Put(ev, locked);
    const qint64 unlocked = Group();
    Put(season.BunkEvent(1, 1, 1), unlocked);
    Put(season.BunkEvent(1, 2, 1), unlocked);
    const qint64 emptyLocked = Group(1);
    const qint64 emptyUnlocked = Group();
    const qint64 dangling = season.BunkEvent(2, 6, 0);
    Put(dangling, 987654);  // names no group row: neither free nor touched

    RunToEnd();
    EXPECT_TRUE(Events::AutoGroupAllSucceeded());
    Partition expected;
    for (QSet<qint64> g : SeasonGroups()) {
        g.remove(first);
        g.remove(second);
        g.remove(stranger);
        g.remove(dangling);
        if (g.size() >= 2) expected << g;
    }
    expected << QSet<qint64>{first, second, stranger} << QSet<qint64>{dangling};
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(GroupOf(first), locked);
    EXPECT_EQ(GroupOf(dangling), 987654);
    for (qint64 gone : {unlocked, emptyLocked, emptyUnlocked})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {gone}), 0) << gone;
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {locked}), 1);
}

TEST_F(AutoGroupTest, ProgressEndsAtMinusOneWithFewOrNoFreeEvents) {
    ScriptedUi ui;
    const qint64 keep = season.bunkEvent[0];
    Exec("DELETE FROM event WHERE EventID<>?", {keep});
    RunToEnd();
    EXPECT_EQ(progress.last(), -1);
    EXPECT_EQ(GroupOf(keep), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), 0);

    Exec("DELETE FROM event");
    RunToEnd();
    EXPECT_EQ(progress.last(), -1);
    EXPECT_TRUE(Events::AutoGroupAllSucceeded());
}

TEST_F(AutoGroupTest, ASecondStartWhileRunningIsRefused) {
    ScriptedUi ui;
    const Partition expected = SeasonGroups();
    WatchSql();
    Events::AutoGroupAll();
    EXPECT_TRUE(Events::AutoGroupAllRunning());
    EXPECT_EQ(Data::Session.ProgressBarValue, 0);
    Events::AutoGroupAll();
    // Also once the first run is under way: asked from inside it, as it gathers its first member (a small
    // season can be grouped within one slice, before a test could ask between slices).
    bool asked = false;
    qsizetype written = 0;
    Debug::SetLogSink([&](const QString& line) {
        if (!asked && line.contains("AutoGroupAll: Add Event ID")) {
            asked = true;
            Events::AutoGroupAll();
        }
        written += line.contains("Sql: UPDATE event AS t ");
    });
    Data::Session.ShowDebugInfo = true;
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    EXPECT_TRUE(asked);
    // One run wrote: its members set once.
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), expected.size());
    EXPECT_EQ(Data::Session.ProgressBarValue, -1);
}

TEST_F(AutoGroupTest, AnInterruptedRunIsCompletedByTheNext) {
    ScriptedUi ui;
    ui.AnswerAll("Database error", 1);
    const Partition expected = SeasonGroups();
    // The event table disappears after thirty group members have been chosen, so the run stops at its next
    // write, half done.
    int added = 0;
    Debug::SetLogSink([&](const QString& line) {
        if (line.contains("AutoGroupAll: Add Event ID") && ++added == 30) Exec("RENAME TABLE event TO event_away");
    });
    Data::Session.ShowDebugInfo = true;
    RunToEnd();
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(progress.last(), -1);
    EXPECT_FALSE(ui.Boxes().isEmpty());
    Exec("RENAME TABLE event_away TO event");
    EXPECT_NE(Groups(), expected);

    RunToEnd();
    EXPECT_TRUE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), expected.size());  // the row made before the stop is gone
}

TEST_F(AutoGroupTest, AnEventGroupedWhileTheRunIsUnderWayKeepsItsGroup) {
    ScriptedUi ui;
    // A locked group with a member of its own survives the run's start.
    const qint64 locked = Group(1);
    Put(Trip(0, 0, {0}), locked);
    // While the members of the first new group are being gathered, another of them is put into the locked group.
    QSet<qint64> firstGroup;
    for (const QSet<qint64>& g : SeasonGroups())
        if (firstGroup.isEmpty() ||
            *std::min_element(g.cbegin(), g.cend()) < *std::min_element(firstGroup.cbegin(), firstGroup.cend()))
            firstGroup = g;
    ASSERT_GE(firstGroup.size(), 2);
    QList<qint64> members = firstGroup.values();
    std::sort(members.begin(), members.end());
    const qint64 moved = members.last();
    bool done = false;
    Debug::SetLogSink([&](const QString& line) {
        if (!done && line.contains("AutoGroupAll: Add Event ID")) {
            done = true;
            Exec("UPDATE event SET GroupID=? WHERE EventID=?", {locked, moved});
        }
    });
    Data::Session.ShowDebugInfo = true;
    RunToEnd();
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    ASSERT_TRUE(done);
    EXPECT_EQ(GroupOf(moved), locked);
    EXPECT_NE(GroupOf(members.first()), locked);
    EXPECT_NE(GroupOf(members.first()), 0);
}

// Another user makes a group while the run matches (over a connection of its own, as the run gathers its first
// member): that group, its members and an empty group just made stay as they are; the groups that stood when the
// run read the season are dissolved.
TEST_F(AutoGroupTest, AGroupAnotherUserMakesDuringTheRunIsNotTheRuns) {
    ScriptedUi ui;
    const qint64 standing = Group();
    Put(season.bunkEvent[0], standing);
    // Two events the run groups with others, and one it leaves alone.
    QList<qint64> grouped;
    for (const QSet<qint64>& g : SeasonGroups())
        if (grouped.isEmpty()) grouped = g.values();
    ASSERT_GE(grouped.size(), 2);
    std::sort(grouped.begin(), grouped.end());
    const qint64 lone = Trip(3, 5, {0, 1, 2, 3});
    const QList<qint64> theirs = {grouped.last(), lone};
    qint64 made = 0, empty = 0;
    Debug::SetLogSink([&](const QString& line) {
        if (made == 0 && line.contains("AutoGroupAll: Add Event ID")) {
            Exec("INSERT INTO egroup (Locked, UpdateBy, UpdateDate, Seq) VALUES (0, 1, NOW(), 0)");
            made = Count("SELECT MAX(GroupID) FROM egroup");
            for (qint64 e : theirs) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {made, e});
            Exec("INSERT INTO egroup (Locked, UpdateBy, UpdateDate, Seq) VALUES (0, 1, NOW(), 0)");
            empty = Count("SELECT MAX(GroupID) FROM egroup");
        }
    });
    Data::Session.ShowDebugInfo = true;
    RunToEnd();
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    ASSERT_GT(made, 0);
    EXPECT_TRUE(Events::AutoGroupAllSucceeded());
    for (qint64 e : theirs) EXPECT_EQ(GroupOf(e), made) << e;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID IN (?, ?)", {made, empty}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup WHERE GroupID=?", {standing}), 0);
    // The rest of the run's group was grouped without the event taken from it.
    EXPECT_NE(GroupOf(grouped.first()), 0);
    EXPECT_NE(GroupOf(grouped.first()), made);
}

// Another user puts every member of the run's first group into a locked group of theirs while the run matches: the
// run's new row for that group takes no member and goes, and the counts the run tells are of the rows it stored.
TEST_F(AutoGroupTest, TheCountsToldAreOfTheRowsStoredAndANewGroupLeftEmptyGoes) {
    ScriptedUi ui;
    const Partition planned = SeasonGroups();
    QSet<qint64> firstGroup;
    for (const QSet<qint64>& g : planned)
        if (firstGroup.isEmpty() ||
            *std::min_element(g.cbegin(), g.cend()) < *std::min_element(firstGroup.cbegin(), firstGroup.cend()))
            firstGroup = g;
    ASSERT_GE(planned.size(), 2);
    qint64 theirs = 0;
    Debug::SetLogSink([&](const QString& line) {
        if (theirs == 0 && line.contains("AutoGroupAll: Add Event ID")) {
            theirs = Group(1);
            for (qint64 e : firstGroup) Put(e, theirs);
        }
    });
    std::optional<Events::AutoGroupOutcome> outcome;
    Data::Session.ShowDebugInfo = true;
    Events::AutoGroupAll([&outcome](const Events::AutoGroupOutcome& o) { outcome = o; });
    EXPECT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    ASSERT_GT(theirs, 0);
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->end, Events::AutoGroupOutcome::End::Stored);
    for (qint64 e : firstGroup) EXPECT_EQ(GroupOf(e), theirs) << e;
    EXPECT_EQ(outcome->groups, planned.size() - 1);
    EXPECT_EQ(outcome->groups,
              Count("SELECT COUNT(DISTINCT GroupID) FROM event WHERE GroupID NOT IN (0, ?)", {theirs}));
    EXPECT_EQ(outcome->grouped, Count("SELECT COUNT(*) FROM event WHERE GroupID NOT IN (0, ?)", {theirs}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup LEFT JOIN event ON event.GroupID=egroup.GroupID WHERE "
                    "event.EventID IS NULL"),
              0);
}

// Waited for, the run ends at once and is told; stopped, it stores nothing and its end says so.
TEST_F(AutoGroupTest, WaitingCompletesTheRunAndStoppingStoresNothing) {
    ScriptedUi ui;
    const Partition expected = SeasonGroups();
    const qint64 standing = Group();
    Put(season.bunkEvent[0], standing);
    QList<Events::AutoGroupOutcome::End> ends;
    const auto heard = [&ends](const Events::AutoGroupOutcome& o) { ends << o.end; };

    // Not running: nothing is asked.
    EXPECT_TRUE(Events::SettleAutoGroupAll());
    Events::AutoGroupAll(heard);
    ui.ExpectBox(Util5::Button::Third, "Auto-Group all Events is still running.");
    EXPECT_FALSE(Events::SettleAutoGroupAll());
    EXPECT_TRUE(Events::AutoGroupAllRunning());
    ui.ExpectBox(Util5::Button::Second, "Auto-Group all Events is still running.");
    EXPECT_TRUE(Events::SettleAutoGroupAll());
    EXPECT_FALSE(Events::AutoGroupAllRunning());
    EXPECT_EQ(ends, QList<Events::AutoGroupOutcome::End>{Events::AutoGroupOutcome::End::Stopped});
    EXPECT_EQ(GroupOf(season.bunkEvent[0]), standing);
    EXPECT_EQ(Data::Session.ProgressBarValue, -1);
    // A step left over from the stopped run does not start anything.
    QTest::qWait(50);
    EXPECT_EQ(GroupOf(season.bunkEvent[0]), standing);

    ends.clear();
    qsizetype groups = 0, grouped = 0;
    Events::AutoGroupAll([&](const Events::AutoGroupOutcome& o) {
        ends << o.end;
        groups = o.groups;
        grouped = o.grouped;
    });
    ui.ExpectBox(Util5::Button::First, "Auto-Group all Events is still running.");
    EXPECT_TRUE(Events::SettleAutoGroupAll());
    EXPECT_FALSE(Events::AutoGroupAllRunning());
    EXPECT_EQ(ends, QList<Events::AutoGroupOutcome::End>{Events::AutoGroupOutcome::End::Stored});
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(groups, expected.size());
    EXPECT_EQ(grouped, Count("SELECT COUNT(*) FROM event WHERE GroupID<>0"));
}

TEST_F(AutoGroupTest, ARunEndsWhenAnotherScheduleIsOpened) {
    ScriptedUi ui;
    const QString dbid = Data::DBID;
    std::optional<Events::AutoGroupOutcome::End> end;
    Events::AutoGroupAll([&end](const Events::AutoGroupOutcome& o) { end = o.end; });
    Data::DBID = "another schedule";
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::DBID = dbid;
    EXPECT_EQ(end, Events::AutoGroupOutcome::End::OtherSchedule);
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(Data::Session.ProgressBarValue, -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), 0);
}

TEST_F(AutoGroupTest, ARunEndsAtALogout) {
    // Logged out before the run reads anything, and while it gathers its first group: nothing is written after.
    ScriptedUi ui;
    const qint64 user = Data::Session.CurUser;
    std::optional<Events::AutoGroupOutcome::End> end;
    Events::AutoGroupAll([&end](const Events::AutoGroupOutcome& o) { end = o.end; });
    Globals::Logout();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(end, Events::AutoGroupOutcome::End::LoggedOut);
    EXPECT_EQ(Data::Session.ProgressBarValue, -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), 0);

    Data::Session.CurUser = user;
    qint64 groupsAtLogout = -1;
    Debug::SetLogSink([&](const QString& line) {
        if (groupsAtLogout < 0 && line.contains("AutoGroupAll: Add Event ID")) {
            groupsAtLogout = Count("SELECT COUNT(*) FROM egroup");
            Globals::Logout();
        }
    });
    Data::Session.ShowDebugInfo = true;
    Events::AutoGroupAll();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    Data::Session.CurUser = user;
    ASSERT_GE(groupsAtLogout, 0);
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    // Not even the group being gathered when the logout came is written.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), groupsAtLogout);
}

// The user closes the program while a step waits in a box (here the step's debug line stands for it) and answers
// Stop: the step ends the run once the box has closed, and nothing is written.
TEST_F(AutoGroupTest, AStopAnsweredInsideAStepsBoxStoresNothing) {
    ScriptedUi ui;
    std::optional<Events::AutoGroupOutcome::End> end;
    bool asked = false;
    Debug::SetLogSink([&](const QString& line) {
        if (asked || !line.contains("AutoGroupAll: Add Event ID")) return;
        asked = true;
        ui.ExpectBox(Util5::Button::Second, "Auto-Group all Events is still running.");
        EXPECT_TRUE(Events::SettleAutoGroupAll());
    });
    Data::Session.ShowDebugInfo = true;
    Events::AutoGroupAll([&end](const Events::AutoGroupOutcome& o) { end = o.end; });
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
    EXPECT_TRUE(asked);
    EXPECT_EQ(end, Events::AutoGroupOutcome::End::Stopped);
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE GroupID<>0"), 0);
}

// The members' new groups are written twenty thousand to a statement: a group larger than one statement's share
// has every member written, across the boundary.
TEST_F(AutoGroupTest, AGroupLargerThanOneWriteHasEveryMember) {
    ScriptedUi ui;
    const Partition seasonGroups = SeasonGroups();
    constexpr int kTrips = 20001;
    QList<QVariantList> rows;
    for (int i = 0; i < kTrips; ++i) {
        const int day = i % 5;
        rows << QVariantList{season.actLocActivity[2],
                             season.actLoc[2],
                             season.etypeTrip,
                             day,
                             season.WeekOf(day),
                             season.WeekdayOf(day),
                             P(0)};
    }
    QVector<qint64> ids;
    ASSERT_TRUE(
        Data::AllocItems(10006, {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"}, rows, ids));
    ASSERT_EQ(ids.size(), kTrips);
    const QSet<qint64> trips(ids.cbegin(), ids.cend());
    RunToEnd();
    ASSERT_TRUE(Events::AutoGroupAllSucceeded());
    Partition expected = seasonGroups;
    expected << trips;
    const Partition groups = Groups();
    EXPECT_EQ(groups.size(), expected.size());
    EXPECT_TRUE(groups.contains(trips));
    EXPECT_EQ(groups, expected);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The run is a background job: while it is under way the debug lines go to the debug log only, and once it has
// ended, however, they reach the debug window again.
TEST_F(AutoGroupTest, DebugLinesReachOnlyTheLogWhileARunIsUnderWay) {
    ScriptedUi ui;
    QStringList logged;
    Debug::SetLogSink([&](const QString& text) { logged << text; });
    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    EXPECT_EQ(Data::Session.ActiveThreadCount, 0);
    Events::AutoGroupAll();
    Events::AutoGroupAll();  // refused: still one job
    EXPECT_EQ(Data::Session.ActiveThreadCount, 1);
    Debug::Print("while running");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    EXPECT_EQ(Data::Session.ActiveThreadCount, 0);
    EXPECT_TRUE(logged.contains("while running"));
    EXPECT_FALSE(logged.filter("AutoGroupAll: Add Event ID").isEmpty());
    EXPECT_TRUE(Debug::Lines().isEmpty()) << Debug::Lines().join('\n').toStdString();
    Debug::Print("after the run");
    ASSERT_EQ(Debug::Lines().size(), 1);
    EXPECT_TRUE(Debug::Lines()[0].endsWith(" after the run"));

    // A run that ends early ends the job as well.
    const QString dbid = Data::DBID;
    Events::AutoGroupAll();
    Data::DBID = "another schedule";
    ASSERT_TRUE(QTest::qWaitFor([] { return !Events::AutoGroupAllRunning(); }, 60000));
    Data::DBID = dbid;
    EXPECT_FALSE(Events::AutoGroupAllSucceeded());
    EXPECT_EQ(Data::Session.ActiveThreadCount, 0);
    Data::Session.ShowDebugInfo = false;
    Debug::SetLogSink({});
}

}  // namespace
