// Replication of the event as the editor shows it into other weeks: which weeks each button fills, what a copy
// carries (unsaved edits of the window included) and how it is described in the day log.
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "events/EventStore.h"
#include "support/JobRecord.h"
#include "support/ReplicatePerRecord.h"
#include "support/ScriptedUi.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

class EventReplicate : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The open event stands in week 3 on the weekday of day 2.
        weekday = season.WeekdayOf(2);
        Data::Days.MaxWeek = 8;
        Exec("UPDATE event SET Week=3, Day=?, DayOfCamp=? WHERE EventID=?", {weekday, Data::CampDay(3, weekday), swim});
        lastBefore = MaxEventID();
    }
    qint64 MaxEventID() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT MAX(EventID) FROM event"));
        return rs.IntegerValue(0);
    }
    // The copies made since SetUp: event row values by column, in the order they were made.
    QList<QVariantMap> Copies(const QStringList& columns) {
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
        lastBefore = MaxEventID();
        ScriptedUi ui;
        Data::Days.MaxWeek = 8;  // the week list of the window holds the open event's week
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        Data::Days.MaxWeek = c.maxWeek;
        ((*w).*c.button)();
        EXPECT_TRUE(!w || !w->isVisible());
        QList<int> weeks;
        for (const QVariantMap& row : Copies({"Week", "Day", "DayOfCamp", "PeriodID", "Seq", "ChainEventID"})) {
            weeks << row["Week"].toInt();
            // Week 3's copy stands beside the open event, on the same weekday and period.
            EXPECT_EQ(row["Day"].toInt(), weekday);
            EXPECT_EQ(row["DayOfCamp"].toLongLong(), Data::CampDay(row["Week"].toLongLong(), weekday));
            EXPECT_EQ(row["PeriodID"].toLongLong(), P(0));
            EXPECT_EQ(row["Seq"].toInt(), 1);
            EXPECT_EQ(row["ChainEventID"].toInt(), 0);
        }
        EXPECT_EQ(weeks, c.weeks);
    }
}

TEST_F(EventReplicate, CopiesTheWindowsAssignmentsAndFieldsAndDescribesThem) {
    const qint64 removedBunk = season.bunk[1], keptBunk = season.bunk[0];
    Btkt(swim, removedBunk);
    Stkt(swim, season.counselor[0], 2);
    Exec("UPDATE stkt SET Flagged=1 WHERE EventID=?", {swim});
    const qint64 stored = Ctkt(swim, season.camper[0]);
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
    w->chHiddenCamper->setChecked(true);
    w->AddCamper(season.camper[2]);
    PopupTags::SelectTag(w->cbxActLoc, season.actLoc[1]);
    w->TestProbe().ActID = 0;
    w->chHidden->setChecked(true);
    w->txtMinCampers->setText("12.7");
    w->txtMaxCampers->setText("");
    w->txtTargetCampers->setText("5");
    const QString place = w->cbxActLoc->currentText(), type = w->cbxEType->currentText(),
                  day = w->cbxDay->currentText(), period = w->cbxPeriod->currentText();
    w->cmdReplcateOdd_Action();

    const QList<QVariantMap> copies = Copies({"ActLocID", "ActID", "Week", "HiddenEvent", "TempEvent", "MinCampers",
                                              "MaxCampers", "TargetCampers", "GroupID"});
    ASSERT_EQ(copies.size(), 1);
    const QVariantMap& copy = copies[0];
    const qint64 id = copy["EventID"].toLongLong();
    EXPECT_EQ(copy["ActLocID"].toLongLong(), season.actLoc[1]);
    EXPECT_EQ(copy["ActID"].toLongLong(), season.actLocActivity[1]);
    EXPECT_EQ(copy["HiddenEvent"].toInt(), 1);
    EXPECT_EQ(copy["TempEvent"].toInt(), 0);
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
    EXPECT_EQ(
        Rows("SELECT CamperStaffID, Choice, Hidden, NoShow, AutoSched FROM ctkt WHERE EventID=? ORDER BY "
             "CamperStaffID",
             id),
        QStringList({QString("%1 3 0 0 90").arg(season.camper[0]), QString("%1 1 1 0 90").arg(season.camper[2])}));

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

// The day log tells each week's copy in the order it is made: the tickets' lines (bunks, staff, campers), then the
// copy's own lines, week after week; with campers or without, whose lines come from the placement's step.
TEST_F(EventReplicate, EachCopysLinesFollowItsTicketsLinesWeekByWeek) {
    Btkt(swim, season.bunk[0]);
    Stkt(swim, season.counselor[0], 1);
    Data::Days.MaxWeek = 2;
    OpenLog();
    for (const bool campers : {false, true}) {
        SCOPED_TRACE(campers ? "with a camper" : "without campers");
        const qint64 ticket = campers ? Ctkt(swim, season.camper[0]) : 0;
        const int mark = int(LogLines().size());
        ScriptedUi ui;
        ui.AnswerAll(QString(), 1);  // a qualification question: schedule anyway
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        w->cmdReplicateWeekly_Action();
        // Split at each copy's own line: one group of ticket lines before each, none after the last.
        QList<QStringList> weeks{{}};
        for (const QString& line : LogLines().mid(mark)) {
            const QString kind = line.section(' ', 0, 1);
            if (kind == "U 10006")
                weeks.append(QStringList());
            else
                weeks.last() << kind;
        }
        const std::string shown = LogLines().mid(mark).join('\n').toStdString();
        ASSERT_EQ(weeks.size(), 3) << shown;
        EXPECT_TRUE(weeks.last().isEmpty()) << shown;
        const QStringList order{"I 10019", "I 10018", "I 10028"};
        for (int week = 0; week < 2; ++week) {
            QStringList sorted = weeks[week];
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const QString& a, const QString& b) { return order.indexOf(a) < order.indexOf(b); });
            EXPECT_EQ(weeks[week], sorted) << shown;
            EXPECT_TRUE(weeks[week].contains("I 10019") && weeks[week].contains("I 10018")) << shown;
            EXPECT_EQ(weeks[week].contains("I 10028"), campers) << shown;
        }
        if (ticket) Exec("DELETE FROM ctkt WHERE CtktID=?", {ticket});
    }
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
    QTimer::singleShot(0, w, [&] {
        sawIdle = !w->cmdOK->isEnabled() && !w->cmdReplicateWeekly->isEnabled();
        closeRefused = !w->close();
    });
    w->cmdReplicateWeekly_Action();
    EXPECT_TRUE(sawIdle);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(Copies({"Week"}).size(), 8);
}

// The copies' camper tickets written as one step, against AddCamperTicket camper by camper: the same tickets, cache
// and change lines, and the statements do not grow with the campers.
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
    JobRecord::ChangeLines(mark);
    struct Outcome {
        QStringList tickets, cache, lines;
        int statements = 0;
    };
    const auto replicate = [&](bool oneByOne) {
        ScriptedUi ui;
        QPointer<frmEvent> w = Edit(swim);
        EXPECT_TRUE(w);
        Outcome o;
        if (!w) return o;
        WatchSql();
        if (oneByOne)
            ReplicatePerRecord::ReplicateWeeks(*w);
        else
            w->cmdReplicateWeekly_Action();
        o.statements = SqlSince();
        Data::Session.ShowDebugSQL = false;
        o.lines = JobRecord::ChangeLines(mark);
        o.tickets = JobRecord::Rows(
            "SELECT event.Week, ctkt.CamperStaffID, ctkt.Choice, ctkt.Hidden, ctkt.AutoSched, ctkt.UpdateBy, ctkt.Seq "
            "FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE ctkt.EventID>? ORDER BY ctkt.CtktID",
            {lastBefore});
        o.cache = JobRecord::Rows("SELECT EventID FROM evq WHERE EventID<=? ORDER BY EventID", {lastBefore});
        // The copies go again for the next run.
        Exec("DELETE FROM ctkt WHERE EventID>?", {lastBefore});
        Exec("DELETE FROM event WHERE EventID>?", {lastBefore});
        Exec("DELETE FROM evq");
        Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");
        return o;
    };
    const Outcome one = replicate(true);
    const Outcome set = replicate(false);
    EXPECT_EQ(set.tickets.join('\n'), one.tickets.join('\n'));
    EXPECT_EQ(set.cache, one.cache);
    EXPECT_EQ(set.lines.join('\n'), one.lines.join('\n'));
    EXPECT_EQ(one.tickets.size(), 5) << qPrintable(one.tickets.join('\n'));
    EXPECT_EQ(one.lines.filter("I 10028 after Add Camper").size(), 5) << qPrintable(one.lines.join('\n'));

    for (int i = 3; i < 9; ++i) ticket(i, 0, 1);
    const Outcome more = replicate(false);
    EXPECT_EQ(more.tickets.size(), 17);
    EXPECT_EQ(more.statements, set.statements) << "single form: " << one.statements;
    EXPECT_LT(set.statements, one.statements);
}

// The whole job as one step against week by week, ticket by ticket: the same copies, tickets, questions and change
// lines in the same order, for copies whose staff are asked about in some weeks, whose type takes precedence over
// the campers' other events at that time, and custom copies.
class EventReplicateForms : public EventReplicate {
protected:
    struct Outcome {
        QStringList events, tickets, others, questions, lines;
    };
    // Runs the job in one form on the window prepared by edit; everything made after mark goes again afterwards.
    Outcome Run(bool oneByOne, const std::function<void(frmEvent&)>& edit,
                const std::function<void(ScriptedUi&)>& answer, qint64 mark, int& lineMark) {
        Outcome o;
        {
            ScriptedUi ui;
            answer(ui);
            QPointer<frmEvent> w = Edit(swim);
            EXPECT_TRUE(w);
            if (w) {
                edit(*w);
                if (oneByOne)
                    ReplicatePerRecord::ReplicateWeeks(*w);
                else
                    w->cmdReplicateWeekly_Action();
            }
            o.questions = ui.Messages();
        }
        o.lines = JobRecord::ChangeLines(lineMark);
        o.events = JobRecord::Rows(
            "SELECT Week, Day, DayOfCamp, Custom, ActLocID, ActID, ETypeID, PeriodID, GroupID, HiddenEvent, "
            "MinCampers, MaxCampers, TargetCampers, Seq, UpdateBy FROM event WHERE EventID>? ORDER BY EventID",
            {mark});
        o.tickets = JobRecord::Rows(
            "SELECT 'b', e.Week, t.BunkID, t.Seq FROM btkt t INNER JOIN event e ON e.EventID=t.EventID WHERE "
            "t.EventID>? UNION ALL SELECT 's', e.Week, t.StaffID, t.Level * 10 + t.Flagged FROM stkt t INNER JOIN "
            "event e ON e.EventID=t.EventID WHERE t.EventID>? UNION ALL SELECT 'c', e.Week, t.CamperStaffID, "
            "CONCAT(t.Choice, t.Hidden, t.AutoSched) FROM ctkt t INNER JOIN event e ON e.EventID=t.EventID WHERE "
            "t.EventID>? ORDER BY 1, 2, 3, 4",
            {mark, mark, mark});
        o.others = JobRecord::Rows(
            "SELECT EventID, CamperStaffID, Hidden FROM ctkt WHERE EventID<=? ORDER BY EventID, CamperStaffID", {mark});
        for (const char* table : {"btkt", "stkt", "ctkt"})
            Exec(QString("DELETE FROM %1 WHERE EventID>?").arg(table), {mark});
        Exec("DELETE FROM event WHERE EventID>?", {mark});
        return o;
    }
};

TEST_F(EventReplicateForms, OneStepWritesWhatWeekByWeekWrites) {
    Data::Days.MaxWeek = 4;
    const QVector<qint64>& c = season.camper;
    // The swim holds bunk 0 already.
    Btkt(swim, season.bunk[1]);
    // The first counselor leaves after the second week: weeks 3 and 4 ask about her; the second stays on.
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(12), season.counselor[0]});
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(100), season.counselor[1]});
    Stkt(swim, season.counselor[0], 1);
    const qint64 flagged = Stkt(swim, season.counselor[1], 2);
    Exec("UPDATE stkt SET Flagged=1 WHERE StktID=?", {flagged});
    // In week 2 c[0] holds an activity at the copies' time, and in week 3 the open event itself holds the visible
    // campers then: a copy of a type with precedence takes both over.
    const qint64 other =
        Insert(10006, "event", "EventID", {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"},
               {season.actLocActivity[3], season.actLoc[3], season.etypeActivity, Data::CampDay(2, weekday), 2, weekday,
                P(0)});
    const qint64 mark = MaxEventID();
    OpenLog();
    int lineMark = 0;
    JobRecord::ChangeLines(lineMark);

    struct Case {
        const char* name;
        std::function<void(frmEvent&)> edit;
    };
    const QList<Case> cases = {
        {"activity", [](frmEvent&) {}},
        {"trip", [&](frmEvent& w) { PopupTags::SelectTag(w.cbxEType, season.etypeTrip); }},
        {"custom",
         [](frmEvent& w) {
             w.chCustom->setChecked(true);
             w.txtCustom->setText("Lake day");
         }},
    };
    // Week 3 skips her, week 4 schedules her anyway.
    const auto answer = [](ScriptedUi& ui) {
        ui.ExpectBox(Util5::Button::Second, "");
        ui.ExpectBox(Util5::Button::First, "");
    };
    const auto campers = [&] {
        Exec("DELETE FROM ctkt WHERE EventID IN (?,?)", {swim, other});
        for (int i = 0; i < 3; ++i) Ctkt(swim, c[i], i == 2 ? 1 : 0);
        Ctkt(other, c[0]);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        campers();
        const Outcome one = Run(true, k.edit, answer, mark, lineMark);
        campers();
        const Outcome set = Run(false, k.edit, answer, mark, lineMark);

        EXPECT_EQ(set.events.join('\n').toStdString(), one.events.join('\n').toStdString());
        EXPECT_EQ(set.tickets.join('\n').toStdString(), one.tickets.join('\n').toStdString());
        EXPECT_EQ(set.others, one.others);
        EXPECT_EQ(set.questions.join('\n').toStdString(), one.questions.join('\n').toStdString());
        EXPECT_EQ(set.lines.join('\n').toStdString(), one.lines.join('\n').toStdString());
        // What the comparison rests on: four copies, two bunks each, the counselor left out of week 3 only.
        EXPECT_EQ(one.events.size(), 4);
        EXPECT_EQ(one.tickets.filter(QRegularExpression("^b,")).size(), 8);
        EXPECT_EQ(one.tickets.filter(QRegularExpression("^s,")).size(), 7) << qPrintable(one.tickets.join('\n'));
        EXPECT_EQ(one.questions.size(), 2);
        EXPECT_EQ(one.lines.filter(QRegularExpression("^D 10028 ")).size(), QString(k.name) == "trip" ? 3 : 0)
            << qPrintable(one.lines.join('\n'));
    }
}

// The statements of the job do not grow with the weeks it fills.
TEST_F(EventReplicateForms, StatementsDoNotGrowWithTheWeeks) {
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(100), season.counselor[1]});
    Stkt(swim, season.counselor[1], 1);
    for (int i = 0; i < 4; ++i) Ctkt(swim, season.camper[i]);
    const qint64 mark = MaxEventID();
    OpenLog();
    int lineMark = 0;
    QList<int> counted;
    for (const qint64 weeks : {2, 8}) {
        SCOPED_TRACE(weeks);
        Data::Days.MaxWeek = 8;
        ScriptedUi ui;
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        Data::Days.MaxWeek = weeks;
        {
            JobRecord::Statements statements;
            w->cmdReplicateWeekly_Action();
            counted << statements.Count();
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID>?", {mark}), 4 * weeks);
        EXPECT_EQ(JobRecord::ChangeLines(lineMark).size(), (1 + 1 + 1 + 4) * weeks);
        for (const char* table : {"btkt", "stkt", "ctkt"})
            Exec(QString("DELETE FROM %1 WHERE EventID>?").arg(table), {mark});
        Exec("DELETE FROM event WHERE EventID>?", {mark});
    }
    EXPECT_EQ(counted[1], counted[0]);
}

// What the campers' other events hold is read once the questions are answered: another user's trip placed meanwhile
// at a copy's time keeps that camper out of that copy, as the week by week copies, which read as they write, do.
TEST_F(EventReplicate, AnotherUsersTicketMadeWhileTheStaffAreAskedAboutIsHonoured) {
    Data::Days.MaxWeek = 3;
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(3), season.counselor[0]});
    Stkt(swim, season.counselor[0], 1);
    for (int i = 0; i < 2; ++i) Ctkt(swim, season.camper[i]);
    ScriptedUi ui;
    ui.AnswerAll("", Util5::Button::First);
    QPointer<frmEvent> w = Edit(swim);
    ASSERT_TRUE(w);
    // The trip stands at week 2's time already; the other user's ticket on it comes while the job runs.
    const qint64 trip = Insert(
        10006, "event", "EventID", {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"},
        {season.actLocActivity[2], season.actLoc[2], season.etypeTrip, Data::CampDay(2, weekday), 2, weekday, P(0)});
    bool placed = false;
    QTimer::singleShot(0, [&] {
        Exec(
            "INSERT INTO ctkt (EventID, CamperStaffID, Hidden, Choice, NoShow, AutoSched, UpdateBy, UpdateDate, Seq) "
            "VALUES (?,?,0,1,0,0,?,NOW(),0)",
            {trip, season.camper[1], season.admin});
        placed = true;
    });
    w->cmdReplicateWeekly_Action();
    ASSERT_TRUE(placed);
    EXPECT_EQ(ui.Messages().filter("after staff departs").size(), 2);
    EXPECT_EQ(
        JobRecord::Rows("SELECT e.Week, t.CamperStaffID FROM ctkt t INNER JOIN event e ON e.EventID=t.EventID WHERE "
                        "t.EventID>? AND e.ActLocID=? ORDER BY e.Week, t.CamperStaffID",
                        {lastBefore, season.actLoc[0]}),
        QStringList({QString("1,%1").arg(season.camper[0]), QString("1,%1").arg(season.camper[1]),
                     QString("2,%1").arg(season.camper[0]), QString("3,%1").arg(season.camper[0]),
                     QString("3,%1").arg(season.camper[1])}));
}

// Another user shortens a staff member's stay while the copies wait to be written: the check that passed him
// without a question is made again under his lock, the weeks he is gone by get no ticket, and the user hears it.
TEST_F(EventReplicate, AStayShortenedMeanwhileKeepsTheStaffMemberOffTheLaterWeeks) {
    Data::Days.MaxWeek = 3;
    const qint64 counselor = season.counselor[0];
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?",
         {season.openDate.addDays(-1), season.openDate.addDays(60), counselor});
    Stkt(swim, counselor, 1);
    ScriptedUi ui;
    QPointer<frmEvent> w = Edit(swim);
    ASSERT_TRUE(w);
    bool shortened = false;
    QTimer::singleShot(0, [&] {
        Exec("UPDATE staff SET EndDate=?, Seq=Seq+1 WHERE StaffID=?", {season.openDate.addDays(3), counselor});
        shortened = true;
    });
    ui.ExpectBox(1, "Another user has changed these staff members meanwhile, so they were not scheduled:");
    w->cmdReplicateWeekly_Action();
    ASSERT_TRUE(shortened);
    ASSERT_EQ(ui.Boxes().size(), 1);
    const QStringList left = ui.Boxes()[0].explanation.split('\n');
    ASSERT_EQ(left.size(), 2);
    for (const QString& line : left)
        EXPECT_TRUE(line.endsWith(": Event occurs after staff departs")) << line.toStdString();
    EXPECT_EQ(JobRecord::Rows("SELECT e.Week FROM stkt t INNER JOIN event e ON e.EventID=t.EventID WHERE t.EventID>? "
                              "AND t.StaffID=? ORDER BY e.Week",
                              {lastBefore, counselor}),
              QStringList{"1"});
}

// A write refused part way, by the copies' rows or by any kind of ticket, stores no week of the job and logs
// nothing; the user has been told.
TEST_F(EventReplicate, AWriteRefusedPartWayStoresNoWeekAndLogsNothing) {
    Data::Days.MaxWeek = 4;
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(100), season.counselor[1]});
    Stkt(swim, season.counselor[1], 1);
    Ctkt(swim, season.camper[0]);
    Ctkt(swim, season.camper[1]);
    struct Case {
        QString trigger;
    };
    const QList<Case> cases = {
        {"BEFORE UPDATE ON event FOR EACH ROW IF NEW.Week = 3 AND NEW.Seq = 1"},
        {"BEFORE INSERT ON btkt FOR EACH ROW IF NEW.EventID > 0"},
        {"BEFORE INSERT ON stkt FOR EACH ROW IF NEW.EventID > 0"},
        {"BEFORE INSERT ON ctkt FOR EACH ROW IF NEW.CamperStaffID = " + QString::number(season.camper[1])},
    };
    OpenLog();
    int lineMark = 0;
    JobRecord::ChangeLines(lineMark);
    const QString tickets =
        "SELECT (SELECT COUNT(*) FROM btkt) + (SELECT COUNT(*) FROM stkt) + (SELECT COUNT(*) FROM ctkt)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger.toStdString());
        const qint64 events = Count("SELECT COUNT(*) FROM event"), before = Count(tickets);
        Exec(QString("CREATE TRIGGER refuse %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
                 .arg(c.trigger));
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First, "Database error");
        QPointer<frmEvent> w = Edit(swim);
        ASSERT_TRUE(w);
        w->cmdReplicateWeekly_Action();
        Exec("DROP TRIGGER refuse");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
        EXPECT_EQ(Count(tickets), before);
        EXPECT_TRUE(JobRecord::ChangeLines(lineMark).isEmpty());
    }
}

}  // namespace
