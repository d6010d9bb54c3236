// The automatic run of "Schedule Events" read once and written as one step, against the run event by event that
// reads every event and writes every ticket on its own: the same lists on the way, questions, rows and change lines.
#include "AutoSchedFixture.h"

#include "events/Persons.h"
#include "people/frmAutoSched.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "support/AutoSchedPerRecord.h"
#include "support/JobRecord.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

class AutoSchedRunTest : public AutoSchedTest {
protected:
    void SetUp() override {
        AutoSchedTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = season.days - 1;
    }
    void TearDown() override {
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AutoSchedTest::TearDown();
    }

    // Events of activity-location 2 that meet every term of the score and every turn of the run: two at one time
    // (the first one's staff are busy for the second), days whose tickets use up the free periods as the run goes,
    // bunks of one, two and the last unit, staff already on an event, persons the qualification check refuses.
    void BuildScenario() {
        const QVector<qint64>& c = season.counselor;
        const QVector<qint64>& s = season.specialist;
        const qint64 act = season.activity[2];
        events = {NewEvent(2, 1, 0), NewEvent(2, 1, 0, 1, 1, 1), NewEvent(2, 1, 1, 1, 3, 3),
                  NewEvent(2, 1, 2), NewEvent(2, 1, 3, 2, 4, 4), NewEvent(2, 3, 0, 1, 2, 3),
                  NewEvent(2, 4, 1), NewEvent(2, 5, 2)};
        Btkt(events[0], season.bunk[0]);
        Btkt(events[2], season.bunk[0]);
        Btkt(events[2], season.bunk[1]);
        Btkt(events[4], season.bunk[1]);
        Btkt(events[5], season.bunk[2]);
        Btkt(events[5], season.bunk[2]);
        Stkt(events[3], s[1]);
        // Busy elsewhere at the time of the first two; three counted tickets on day 3.
        // (Bunk events of other activity-locations: the fixture removed those of location 2.)
        Stkt(season.BunkEvent(0, 1, 0), season.unitDefaultStaff[0]);
        Stkt(season.BunkEvent(0, 3, 1), s[0]);
        Stkt(season.BunkEvent(0, 3, 2), s[0]);
        Stkt(season.BunkEvent(1, 3, 3), s[0]);
        Skill(c[0], act, 3, 1);
        Skill(c[1], act, 9, -1);
        Skill(s[0], act, 2, 0);
        Skill(s[1], act, 4, 1);
        Skill(s[1], act, 1, -1);  // a second row: the first stands
        Exec("UPDATE staff SET Veteran=1 WHERE StaffID IN (?,?)", {c[1], season.unitDefaultStaff[2]});
        Exec("UPDATE staff SET XCIT=1 WHERE StaffID=?", {c[2]});
        Exec("UPDATE staff SET Dept2ID=? WHERE StaffID=?", {season.dept[0], s[0]});
        // Arrives on day 4 and leaves after day 4: asked about on days 1 to 3 and on day 5.
        Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(4), c[1]});
        Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {season.openDate.addDays(4), c[0]});
        Exec("UPDATE db SET ParamValue='1' WHERE ParamName='FreePeriods'");
        Weights("Every weight", {.Available = 100,
                                 .NoFree = -40,
                                 .Bunk = 30,
                                 .Unit = 10,
                                 .AdjacentUnit = 5,
                                 .Skill = 2.5,
                                 .Dept = 15,
                                 .Veteran = 5,
                                 .XCIT = -10,
                                 .Interest = 3});
        Data::Session.CurrentParamID = Count("SELECT MAX(ParamID) FROM param");
    }

    // What the window shows once a scoring has selected its candidates.
    QString Shown() const {
        QStringList shot{w->txtEventInfo->toPlainText(), w->radHowMany(1)->text(), w->radHowMany(2)->text(),
                         w->radHowMany(3)->text(), w->lblStaffNeeded->text()};
        for (int i = 0; i < w->lstStaff->RowCount(); ++i)
            shot << w->lstStaff->Cell(i, 0) + " " + w->lstStaff->Cell(i, 1) + " " + w->lstStaff->Cell(i, 2) + " " +
                        w->lstStaff->Cell(i, 3) + (w->lstStaff->topLevelItem(i)->isSelected() ? " *" : "");
        return shot.join('|');
    }

    struct Outcome {
        QStringList shown, questions, rows, lines;
        int statements = 0;
    };
    // One automatic run over the whole list; the persons asked about are scheduled anyway, but on day 3 skipped.
    Outcome RunAll(bool singleForm, int& mark) {
        ScriptedUi ui;
        ui.AnswerAll(Events::GetEventDesc(events[5], 1, true, true), 2);
        ui.AnswerAll("", 1);
        w = frmAutoSched::Open(season.actLoc[2]);
        if (!QTest::qWaitForWindowActive(w)) w->Event_Activate();
        w->chAutoSelect->setChecked(true);
        w->chAutoSched->setChecked(true);
        w->lstEvents->SetListIndex(-1);
        Outcome o;
        // The last selection of each event is what the run schedules.
        QMap<int, QString> shown;
        const QMetaObject::Connection watch = QObject::connect(w->lstStaff, &QTreeWidget::itemSelectionChanged, w,
                                                               [&] { shown[w->lstEvents->ListIndex()] = Shown(); });
        {
            JobRecord::Statements statements;
            if (singleForm)
                AutoSchedPerRecord::RunFrom(w, 0);
            else
                w->lstEvents->SetListIndex(0);
            o.statements = statements.Count();
        }
        QObject::disconnect(watch);
        o.shown = shown.values();
        EXPECT_FALSE(w->Running());
        for (const auto& box : ui.Boxes()) o.questions << box.message + "|" + box.explanation;
        QStringList ids;
        for (qint64 e : events) ids << QString::number(e);
        o.rows = JobRecord::Rows("SELECT EventID, StaffID, Level, Flagged, UpdateBy, Seq FROM stkt WHERE EventID IN (" +
                                 ids.join(',') + ") ORDER BY StktID");
        o.lines = JobRecord::ChangeLines(mark);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return o;
    }

    QList<qint64> events;
    QPointer<frmAutoSched> w;
};

TEST_F(AutoSchedRunTest, OneReadAndOneStepDoWhatEventByEventDoes) {
    BuildScenario();
    ASSERT_TRUE(Log::OpenLog());
    int mark = 0;
    JobRecord::ChangeLines(mark);
    const qint64 lastTicket = Count("SELECT MAX(StktID) FROM stkt");

    const Outcome single = RunAll(true, mark);
    Exec("DELETE FROM stkt WHERE StktID>?", {lastTicket});
    const Outcome sets = RunAll(false, mark);

    // Every event was scored on the way, the ones asked about were, and the run wrote tickets for most of them.
    EXPECT_EQ(single.shown.size(), events.size());
    EXPECT_GE(single.questions.size(), 3);
    EXPECT_GE(single.rows.size(), 10);
    EXPECT_EQ(sets.shown, single.shown);
    EXPECT_EQ(sets.questions, single.questions);
    EXPECT_EQ(sets.rows, single.rows);
    EXPECT_EQ(sets.lines, single.lines);
    // A fixed number however many events the run goes through: the first event chosen as before (4), the run's
    // reads (15) and its one step of tickets: the events locked with their staff, the persons locked, the events'
    // periods and the persons' busy periods as stored then (5), and the insert, which locks the events and the
    // persons again and reads (3).
    EXPECT_EQ(sets.statements, 33) << "event by event: " << single.statements;
}

// A person another user books, on a connection of their own, into the event's period between the run's read and
// its write is left out at the write, as the scoring leaves out a busy person: no ticket and no line. The others
// are written.
TEST_F(AutoSchedRunTest, APersonBookedMeanwhileIntoThePeriodIsLeftOutAndNamed) {
    const QVector<qint64>& c = season.counselor;
    const qint64 e = NewEvent(2, 1, 0, 1, 2, 3);
    const qint64 elsewhere = season.BunkEvent(0, 1, 0);
    const qint64 param = Weights("Available only", {.Available = 100});
    ASSERT_TRUE(Log::OpenLog());
    int mark = 0;
    JobRecord::ChangeLines(mark);
    StaffScore::Run run;
    ASSERT_TRUE(run.Read({e}, param));
    ScriptedUi ui;
    ui.ExpectBox(1, "Another user has booked");
    run.Schedule(e, {c[0], c[1]});
    Exec(
        "INSERT INTO stkt (EventID, StaffID, Level, Flagged, UpdateBy, UpdateDate, Seq) VALUES (?, ?, 1, 0, 0, NOW(), "
        "0)",
        {elsewhere, c[0]});
    ASSERT_TRUE(run.Write());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {e, c[0]}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {e, c[1]}), 1);
    const QStringList lines = JobRecord::ChangeLines(mark);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("I 10018 after Add Staff " + People::GetPersonName(c[1], false, false)))
        << lines[0].toStdString();
    // The run names the person it left out, once.
    ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(ui.Boxes()[0].explanation, People::GetPersonName(c[0], false, false));
}

// One scoring as text: outcome, need, and every candidate in table order.
QString Text(const StaffScore::Result& r) {
    QStringList parts{QString::number(r.outcome), QString::number(r.need)};
    for (const StaffScore::Candidate& c : r.candidates)
        parts << QString("%1:%2:%3:%4").arg(c.StaffID).arg(c.Score).arg(c.Level).arg(c.Interest);
    return parts.join(' ');
}

TEST_F(AutoSchedRunTest, TheRunScoresAsTheStoredTicketsWould) {
    BuildScenario();
    const qint64 param = Data::Session.CurrentParamID;
    const qint64 orphan = NewEvent(2, 2, 0);  // its activity is gone: "No event selected."
    Exec("UPDATE event SET ActID=99999 WHERE EventID=?", {orphan});
    const QList<qint64> all = QList<qint64>(events) << orphan;
    StaffScore::Run run;
    ASSERT_TRUE(run.Read(all, param));
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    const auto compare = [&](qint64 e, const char* when) {
        for (int how = StaffScore::NoChoice; how <= StaffScore::Maximum; ++how)
            EXPECT_EQ(Text(run.Score(e, how)), Text(StaffScore::Score(e, param, how)))
                << "event " << all.indexOf(e) << " " << when << ", how many " << how;
    };
    // Each event is compared before and after its chosen staff are added: in the run in memory, for the single
    // form as stored tickets.
    for (qint64 e : all) {
        compare(e, "before");
        StaffScore::Result r = run.Score(e, StaffScore::Target);
        if (r.outcome != StaffScore::Result::Scored) continue;
        StaffScore::SortBestFirst(r.candidates);
        QList<qint64> chosen;
        for (qsizetype i = 0; i < std::min<qsizetype>(r.need, r.candidates.size()); ++i)
            chosen << r.candidates[i].StaffID;
        run.Schedule(e, chosen);
        for (qint64 id : chosen) Stkt(e, id);
        compare(e, "after");
    }
    EXPECT_EQ(run.Score(orphan, StaffScore::Target).outcome, StaffScore::Result::NoEvent);
    StaffScore::Run::StaffNumbers numbers;
    EXPECT_FALSE(run.Numbers(orphan, numbers));
    ASSERT_TRUE(run.Numbers(events[4], numbers));
    EXPECT_EQ(numbers.TargetStaff, 4);

    StaffScore::Run gone;
    ASSERT_TRUE(gone.Read(events, param + 1000));
    EXPECT_EQ(gone.Score(events[0], StaffScore::Target).outcome, StaffScore::Result::NoWeightSet);
}

}  // namespace
