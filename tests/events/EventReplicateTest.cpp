// Replication of the event as the editor shows it into other weeks: which weeks each button fills, what a copy
// carries (unsaved edits of the window included) and how it is described in the day log.
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "events/EventStore.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixture with the swim event open in week 3. A test opens the window with Edit, calls one of its
// replicate actions, then reads the new rows back through Copies, which tells them from older
// events by lastBefore.
class EventReplicate : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        // The base SetUp can skip or fail, and a return there does not stop this override, so the
        // season must not be used before this check.
        if (IsSkipped() || HasFatalFailure()) return;
        // The open event stands in week 3 on the weekday of day 2.
        weekday = season.WeekdayOf(2);
        Data::Days.MaxWeek = 8;
        // Week, Day and DayOfCamp describe one date, so the three are moved together.
        Exec("UPDATE event SET Week=3, Day=?, DayOfCamp=? WHERE EventID=?", {weekday, Data::CampDay(3, weekday), swim});
        // Whatever gets a higher EventID counts as a copy. A test that inserts events of its own,
        // or replicates more than once, has to take this mark again.
        lastBefore = MaxEventID();
    }
    qint64 MaxEventID() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT MAX(EventID) FROM event"));
        return rs.IntegerValue(0);
    }
    // The copies made since SetUp: event row values by column, in the order they were made.
    QList<QVariantMap> Copies(const QStringList& columns) {
        // EventID is put in front of the requested columns, so callers can look up a copy's
        // tickets without asking for the key.
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(
            rs, "SELECT EventID, " + columns.join(',') + " FROM event WHERE EventID>? ORDER BY EventID", {lastBefore}));
        QList<QVariantMap> rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QVariantMap row;
            row["EventID"] = rs.IntegerValue("EventID");
            for (const QString& c : columns) row[c] = rs.Value(c);
            rows << row;
        }
        return rows;
    }
    // The statement needs exactly one placeholder, for the event. Fields are joined by a space, so
    // a row of StaffID 7, Level 2 and Flagged 1 reads "7 2 1".
    QStringList Rows(const QString& sql, qint64 eventID) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, {eventID}));
        QStringList rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.ColumnCount(); ++i) fields << rs.StringValue(i);
            rows << fields.join(' ');
        }
        return rows;
    }

    int weekday = 0;
    qint64 lastBefore = 0;
};

TEST_F(EventReplicate, EachButtonFillsItsWeeksUpToTheLastWeekAndClosesTheWindow) {
    // The expected weeks depend on maxWeek alone, not on the open event's week: with 8 the odd
    // button also fills week 3, and with 0 no button tried makes a copy.
    struct Case {
        qint64 maxWeek;
        void (frmEvent::*button)();
        QList<int> weeks;
    };
    const QList<Case> cases = {
        {0, &frmEvent::cmdReplicateWeekly_Action, {}},
        {0, &frmEvent::cmdReplcateOdd_Action, {}},
        {1, &frmEvent::cmdReplicateWeekly_Action, {1}},
        {1, &frmEvent::cmdReplcateOdd_Action, {1}},
        {1, &frmEvent::cmdReplicateEven_Action, {}},
        {8, &frmEvent::cmdReplcateOdd_Action, {1, 3, 5, 7}},
        {8, &frmEvent::cmdReplicateEven_Action, {2, 4, 6, 8}},
        {8, &frmEvent::cmdReplicateWeekly_Action, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWeek);
        // Copies of the earlier cases stay in the table, so the mark moves past them before the
        // next button is tried.
        lastBefore = MaxEventID();
        ScriptedUi ui;
        Data::Days.MaxWeek = 8;  // the week list of the window holds the open event's week
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        // Lowered only after the window has opened, so the button meets the case's limit while the
        // window still shows week 3.
        Data::Days.MaxWeek = c.maxWeek;
        ((*w).*c.button)();
        // Closing may hide the window or delete it, and in the second case the QPointer is null.
        // Either counts as closed.
        EXPECT_TRUE(!w || !w->isVisible());
        QList<int> weeks;
        for (const QVariantMap& row : Copies({"Week", "Day", "DayOfCamp", "PeriodID", "Seq", "ChainEventID"})) {
            weeks << row["Week"].toInt();
            // Week 3's copy stands beside the open event, on the same weekday and period.
            EXPECT_EQ(row["Day"].toInt(), weekday);
            EXPECT_EQ(row["DayOfCamp"].toLongLong(), Data::CampDay(row["Week"].toLongLong(), weekday));
            EXPECT_EQ(row["PeriodID"].toLongLong(), P(0));
            // A copy starts at version 1 and is chained to no event, whatever the open event has
            // been through.
            EXPECT_EQ(row["Seq"].toInt(), 1);
            EXPECT_EQ(row["ChainEventID"].toInt(), 0);
        }
        // The lists are compared in order, so the weeks must also be written from the lowest to
        // the highest.
        EXPECT_EQ(weeks, c.weeks);
    }
}

TEST_F(EventReplicate, CopiesTheWindowsAssignmentsAndFieldsAndDescribesThem) {
    const qint64 removedBunk = season.bunk[1], keptBunk = season.bunk[0];
    Btkt(swim, removedBunk);
    Stkt(swim, season.counselor[0], 2);
    // Flagged is set only in the database, to show that the copy carries it along with the level.
    Exec("UPDATE stkt SET Flagged=1 WHERE EventID=?", {swim});
    const qint64 stored = Ctkt(swim, season.camper[0]);
    // Three values that a fresh ticket would not have: the copy is expected to keep Choice 3, but
    // to drop NoShow to 0 and to carry 90 in AutoSched instead of 101.
    Exec("UPDATE ctkt SET NoShow=1, Choice=3, AutoSched=101 WHERE CtktID=?", {stored});
    Ctkt(swim, season.camper[1]);
    Data::Days.MaxWeek = 1;
    OpenLog();
    ScriptedUi ui;
    QPointer<frmEvent> w = Edit(swim);
    ASSERT_TRUE(w);
    const qint64 swimGroup = 0;
    // Unsaved edits: one bunk and one camper marked for removal, one camper added; another place, its activity
    // still to be looked up; new counts and marks.
    for (qint64 i = 0; i <= w->TestProbe().LastBtkt; ++i)
        if (w->TestProbe().Btkt[i].BunkID == removedBunk) w->TestProbe().Btkt[i].Deleted = true;
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i)
        if (w->TestProbe().Ctkt[i].CamperStaffID == season.camper[1]) w->TestProbe().Ctkt[i].Deleted = true;
    // Ticked before AddCamper, because the added camper is expected with Hidden 1 while the stored
    // camper[0] keeps 0.
    w->chHiddenCamper->setChecked(true);
    w->AddCamper(season.camper[2]);
    PopupTags::SelectTag(w->cbxActLoc, season.actLoc[1]);
    w->TestProbe().ActID = 0;
    w->chHidden->setChecked(true);
    w->txtMinCampers->setText("12.7");
    w->txtMaxCampers->setText("");
    w->txtTargetCampers->setText("5");
    // The texts are read before the button is pressed, since the window may be gone once it has
    // closed.
    const QString place = w->cbxActLoc->currentText(), type = w->cbxEType->currentText(),
                  day = w->cbxDay->currentText(), period = w->cbxPeriod->currentText();
    w->cmdReplcateOdd_Action();

    const QList<QVariantMap> copies = Copies({"ActLocID", "ActID", "Week", "HiddenEvent", "TempEvent", "MinCampers",
                                              "MaxCampers", "TargetCampers", "GroupID"});
    ASSERT_EQ(copies.size(), 1);
    const QVariantMap& copy = copies[0];
    const qint64 id = copy["EventID"].toLongLong();
    EXPECT_EQ(copy["ActLocID"].toLongLong(), season.actLoc[1]);
    // ActID was cleared in the window, so this value can only come from looking up the activity of
    // the newly chosen place.
    EXPECT_EQ(copy["ActID"].toLongLong(), season.actLocActivity[1]);
    EXPECT_EQ(copy["HiddenEvent"].toInt(), 1);
    EXPECT_EQ(copy["TempEvent"].toInt(), 0);
    // The row takes whole numbers: "12.7" is cut to 12 and the empty maximum becomes 0. The log
    // line below keeps the text as typed.
    EXPECT_EQ(copy["MinCampers"].toInt(), 12);
    EXPECT_EQ(copy["MaxCampers"].toInt(), 0);
    EXPECT_EQ(copy["TargetCampers"].toInt(), 5);
    EXPECT_EQ(copy["GroupID"].toLongLong(), swimGroup);

    // The bunk the event held in the database and the one removed in the window: only the first is copied.
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT BunkID FROM btkt WHERE EventID=? ORDER BY BunkID", {id}));
    QList<qint64> bunks;
    for (; !rs.AtEnd(); rs.MoveNext()) bunks << rs.IntegerValue(0);
    EXPECT_EQ(bunks, QList<qint64>({keptBunk}));
    EXPECT_EQ(Rows("SELECT StaffID, Level, Flagged FROM stkt WHERE EventID=?", id),
              QStringList({QString("%1 2 1").arg(season.counselor[0])}));
    // camper[1], marked as deleted, is missing here although the database still holds that ticket
    // for the open event.
    EXPECT_EQ(
        Rows("SELECT CamperStaffID, Choice, Hidden, NoShow, AutoSched FROM ctkt WHERE EventID=? ORDER BY "
             "CamperStaffID",
             id),
        QStringList({QString("%1 3 0 0 90").arg(season.camper[0]), QString("%1 1 1 0 90").arg(season.camper[2])}));

    // The week is the copy's own, 1, while day and period are the texts shown in the window.
    const QString expected = "U 10006 New Replicated Event; Activity/Location: " + place + "; Event Type: " + type +
                             "; Week: 1; Day: " + day + "; Period: " + period +
                             "; Event is Hidden; Event is not Temporary; Min Campers: 12.7; Max Campers: ; "
                             "Target Campers: 5";
    EXPECT_TRUE(LogLines().contains(expected)) << LogLines().join('\n').toStdString();
    // The open event itself is untouched.
    Data::RowSet open;
    ASSERT_TRUE(Data::DBSelect(open, "SELECT ActLocID, HiddenEvent FROM event WHERE EventID=?", {swim}));
    EXPECT_EQ(open.IntegerValue(0), season.actLoc[0]);
    EXPECT_EQ(open.IntegerValue(1), 0);
}

TEST_F(EventReplicate, CopiesLeaveTheGroupOnlyWhenTypeOrPlaceChanged) {
    const qint64 group = NewGroup();
    Group(swim, group);
    Data::Days.MaxWeek = 1;
    struct Case {
        const char* box;
        qint64 groupID;
    };
    for (const Case& c : {Case{"", group}, Case{"chModEType", 0}, Case{"chModActLoc", 0}}) {
        SCOPED_TRACE(c.box);
        lastBefore = MaxEventID();
        ScriptedUi ui;
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        // No other type or place is picked, so the tick by itself is enough to take the copy out
        // of the group.
        if (*c.box) WindowDriver(w).control<QCheckBox>(c.box)->setChecked(true);
        w->cmdReplicateWeekly_Action();
        const QList<QVariantMap> copies = Copies({"GroupID"});
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(copies[0]["GroupID"].toLongLong(), c.groupID);
    }
}

TEST_F(EventReplicate, ButtonsAreIdleAndTheWindowStaysWhileTheWeeksAreWritten) {
    ScriptedUi ui;
    QPointer<frmEvent> w = Edit(swim);
    ASSERT_TRUE(w);
    // A close arriving while the loop yields is refused, and no button answers until the loop is done.
    bool sawIdle = false, closeRefused = false;
    // A zero timer fires only when events are processed, which here has to happen inside the
    // action. The window is its context object, so it is dropped if the window is deleted first.
    QTimer::singleShot(0, w, [&] {
        sawIdle = !w->cmdOK->isEnabled() && !w->cmdReplicateWeekly->isEnabled();
        closeRefused = !w->close();
    });
    w->cmdReplicateWeekly_Action();
    EXPECT_TRUE(sawIdle);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(!w || !w->isVisible());
    // SetUp allows 8 weeks, and all are there: the refused close did not cut the loop short.
    EXPECT_EQ(Copies({"Week"}).size(), 8);
}

// The copies' camper tickets written as one step per week, against AddCamperTicket camper by camper: the same
// tickets, cache and change lines, and the statements of a week do not grow with its campers.
TEST_F(EventReplicate, CampersAsOneStepWriteWhatTheSingleFormWrites) {
    Data::Days.MaxWeek = 2;
    const QVector<qint64>& c = season.camper;
    // In week 1 a trip at the copy's time takes precedence for c[1]: neither form gives c[1] that week's copy.
    const qint64 trip =
        Insert(10006, "event", "EventID", {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"},
               {season.actLocActivity[2], season.actLoc[2], season.etypeTrip, Data::CampDay(1, weekday), 1, weekday,
                season.activityPeriod[0]});
    Ctkt(trip, c[1]);
    lastBefore = MaxEventID();
    // One cache row for each existing event, so that the rows a replication removes show up as
    // gaps.
    Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
    const auto ticket = [&](int i, int hidden, int choice) {
        const qint64 id = Ctkt(swim, c[i], hidden);
        Exec("UPDATE ctkt SET Choice=? WHERE CtktID=?", {choice, id});
    };
    ticket(0, 0, 1);
    ticket(1, 0, 2);
    ticket(2, 1, 3);
    OpenLog();
    int mark = 0;
    // Called only to move the mark past the lines written so far; the result is dropped.
    JobRecord::ChangeLines(mark);
    struct Outcome {
        QStringList tickets, cache, lines;
        int statements = 0;
    };
    const auto replicate = [&](bool oneByOne) {
        Events::EventStore::ReplicateCampersOneByOne = oneByOne;
        ScriptedUi ui;
        QPointer<frmEvent> w = Edit(swim);
        // EXPECT and a return of the empty outcome, since ASSERT cannot be used in a lambda that
        // returns a value.
        EXPECT_TRUE(w);
        Outcome o;
        if (!w) return o;
        // Counting starts after the window has loaded and ends before the checking queries, so the
        // number covers the replication alone.
        WatchSql();
        w->cmdReplicateWeekly_Action();
        o.statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        Events::EventStore::ReplicateCampersOneByOne = false;
        o.lines = JobRecord::ChangeLines(mark);
        // The new EventIDs and CtktIDs differ between runs and are left out of the columns. CtktID
        // serves only for the order, which makes the order of writing part of the comparison.
        o.tickets = JobRecord::Rows(
            "SELECT event.Week, ctkt.CamperStaffID, ctkt.Choice, ctkt.Hidden, ctkt.AutoSched, ctkt.UpdateBy, ctkt.Seq "
            "FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE ctkt.EventID>? ORDER BY ctkt.CtktID",
            {lastBefore});
        o.cache = JobRecord::Rows("SELECT EventID FROM evq WHERE EventID<=? ORDER BY EventID", {lastBefore});
        // The copies go again for the next run.
        Exec("DELETE FROM ctkt WHERE EventID>?", {lastBefore});
        Exec("DELETE FROM event WHERE EventID>?", {lastBefore});
        // The cache is rebuilt in full so that the second run starts from the same state as the
        // first.
        Exec("DELETE FROM evq");
        Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
        return o;
    };
    const Outcome one = replicate(true);
    const Outcome set = replicate(false);
    EXPECT_EQ(set.tickets.join('\n'), one.tickets.join('\n'));
    EXPECT_EQ(set.cache, one.cache);
    EXPECT_EQ(set.lines.join('\n'), one.lines.join('\n'));
    // Three campers in two weeks make 6 tickets, less the one the trip prevents for c[1] in week
    // 1.
    EXPECT_EQ(one.tickets.size(), 5) << qPrintable(one.tickets.join('\n'));
    EXPECT_EQ(one.lines.filter("I 10028 after Add Camper").size(), 5) << qPrintable(one.lines.join('\n'));

    // Six more campers make nine: 9 times 2, less the same one, gives the 17 tickets below, and
    // the statement count must stay that of three campers.
    for (int i = 3; i < 9; ++i) ticket(i, 0, 1);
    const Outcome more = replicate(false);
    EXPECT_EQ(more.tickets.size(), 17);
    EXPECT_EQ(more.statements, set.statements) << "single form: " << one.statements;
    EXPECT_LT(set.statements, one.statements);
}

}  // namespace
