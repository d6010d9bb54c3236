// Phases 1 and 3 of the camper-scheduling wizard placed from set reads and written as one step, against the
// same runs camper by camper through the single ticket operations (the reference beside the tests): the same
// tickets, cache drops, change-log lines, images and wizard logs, on a season with groups, continuations, bunk
// attendance, precedence and refusals.
#include "events/EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/frmCamperSched.h"
#include "platform/PagePanel.h"
#include "platform/Paths.h"
#include "support/JobRecord.h"
#include "support/PlacementPerRecord.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class CamperPlacementSetTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        Data::Session.PrivUpdate = true;
        c = season.camper;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        EventsTest::TearDown();
    }
    qint64 Event(int actLoc, int day, int period, qint64 max, qint64 etype = 0) {
        const qint64 e = NewEvent(actLoc, etype ? etype : season.etypeSignup, day, P(period));
        Exec("UPDATE event SET MaxCampers=? WHERE EventID=?", {max, e});
        return e;
    }
    void Request(qint64 event, qint64 camper, int choice) {
        Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }

    // What a run leaves: the tickets in the order they were numbered, the cache, and the wizard's logs.
    struct Outcome {
        QStringList tickets;
        QStringList cache;
        QStringList lines;
        QString log1, log3, trip;
    };
    static QStringList Rows(const QString& sql) { return JobRecord::Rows(sql); }
    static QStringList ChangeLines(int& mark) { return JobRecord::ChangeLines(mark); }

    Outcome Run(bool oneByOne, int& statements) {
        Outcome o;
        ScriptedUi ui;
        frmCamperSched* w = frmCamperSched::ShowWizard();
        WindowDriver driver(w);
        // The wizard's buttons, or the same runs camper by camper.
        const auto phase1 = [&] { oneByOne ? PlacementPerRecord::Phase1(w) : driver.click("cmdPhase1"); };
        const auto phase3 = [&] { oneByOne ? PlacementPerRecord::Phase3(w) : driver.click("cmdPhase3"); };
        w->cbxEType->setFocus();
        w->cbxEType->setEditText("Signup");
        WatchSql();
        ui.ExpectBox(1, "Phase 1 Scheduling Complete");
        phase1();
        w->tabCamperSched->SetValue(2);
        ui.ExpectBox(1, "Phase 3 Scheduling Complete");
        phase3();
        statements = SqlSince();
        o.log1 = w->txtLog1->toPlainText();
        o.log3 = w->txtLog3->toPlainText();
        // The trip takes precedence: the camper's tickets at that time go, along their continuations.
        w->tabCamperSched->SetValue(0);
        w->cbxEType->setEditText("Trip");
        ui.ExpectBox(1, "Phase 1 Scheduling Complete");
        phase1();
        o.trip = w->txtLog1->toPlainText();
        Data::Session.ShowDebugSQL = false;
        EXPECT_EQ(ui.Boxes().size(), 3);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        o.tickets = Rows(
            "SELECT EventID, CamperStaffID, Choice, Hidden, AutoSched, UpdateBy, Seq FROM ctkt ORDER BY "
            "CtktID");
        o.cache = Rows("SELECT EventID FROM evq ORDER BY EventID");
        return o;
    }

    QVector<qint64> c;
};

TEST_F(CamperPlacementSetTest, SetFormWritesWhatTheSingleFormsWrite) {
    // Seats for all first choices; refusals: out of camp, boys only, permission, already busy.
    const qint64 open = Event(2, 1, 0, 8);
    const qint64 openNext = Event(2, 1, 2, 8);
    Chain(open, openNext);
    for (int i : {0, 1, 2, 3}) Request(open, c[i], 1);
    Exec("UPDATE staff SET StartDate='2030-01-01' WHERE StaffID=?", {c[2]});
    Exec("UPDATE staff SET Gender=2 WHERE StaffID=?", {c[3]});
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {open});
    Request(open, c[4], 2);
    const qint64 climbing = Event(1, 2, 0, 6);
    Request(climbing, c[5], 1);
    Request(climbing, 999999, 1);
    // A group placed as one.
    Exec("UPDATE etype SET SchedCampersForGroup=1 WHERE ETypeID=?", {season.etypeSignup});
    const qint64 g1 = Event(3, 3, 0, 5);
    const qint64 g2 = Event(3, 4, 0, 5);
    Exec("UPDATE event SET GroupID=9 WHERE EventID IN (?,?)", {g1, g2});
    Request(g1, c[6], 1);
    Request(g1, c[7], 1);
    Ctkt(NewEvent(1, season.etypeActivity, 4, P(0)), c[7]);  // busy on the group's second day
    // Bunk attendance: bunk[3]'s campers count on two events of one time until one of them is placed.
    const qint64 b1 = Event(2, 5, 0, 5);
    const qint64 b2 = Event(3, 5, 0, 4);
    Btkt(b1, season.bunk[3]);
    Btkt(b2, season.bunk[3]);
    Request(b1, c[9], 2);
    Request(b1, c[0], 1);
    Request(b1, c[1], 3);
    Request(b2, c[10], 1);
    Request(b2, c[4], 1);
    Request(b2, c[5], 2);
    // Too many first choices for phase 1; phase 3 fills by choice.
    const qint64 tight = Event(2, 6, 0, 2);
    for (int i : {8, 7, 6}) Request(tight, c[i], i - 5);
    // The trip at the time of "open", with a continuation of its own.
    const qint64 trip = Event(3, 1, 0, 4, season.etypeTrip);
    Request(trip, c[1], 1);
    Request(trip, c[0], 1);
    Exec("INSERT INTO evq (EventID, EvQuality) SELECT EventID, 1 FROM event");

    Exec("CREATE TABLE keep_ctkt AS SELECT * FROM ctkt");
    Exec("CREATE TABLE keep_evq AS SELECT * FROM evq");
    OpenLog();
    int mark = 0;
    ChangeLines(mark);
    int single = 0;
    const Outcome one = Run(true, single);
    const QStringList oneLines = ChangeLines(mark);

    Exec("DELETE FROM ctkt");
    Exec("INSERT INTO ctkt SELECT * FROM keep_ctkt");
    Exec("DELETE FROM evq");
    Exec("INSERT INTO evq SELECT * FROM keep_evq");
    int set = 0;
    const Outcome sets = Run(false, set);
    const QStringList setLines = ChangeLines(mark);

    EXPECT_EQ(sets.log1, one.log1);
    EXPECT_EQ(sets.log3, one.log3);
    EXPECT_EQ(sets.trip, one.trip);
    EXPECT_EQ(sets.tickets, one.tickets);
    EXPECT_EQ(sets.cache, one.cache);
    EXPECT_EQ(setLines, oneLines);
    // The run did place, refuse and remove.
    EXPECT_TRUE(one.log1.contains("Scheduled"));
    EXPECT_TRUE(one.log1.contains("Event is for boys only"));
    EXPECT_TRUE(one.log1.contains("Camper is not qualified"));
    EXPECT_TRUE(one.log3.contains("Choice Scheduled"));
    EXPECT_TRUE(oneLines.filter(QRegularExpression("^D 10028 before Removed Camper")).size() >= 2)
        << qPrintable(oneLines.join('\n'));
    EXPECT_GE(oneLines.filter(QRegularExpression("^I 10028 after Add Camper")).size(), 10)
        << qPrintable(oneLines.join('\n'));
    // Both phases of the set form read and write in a fixed number of statements, however many campers they place
    // (each step reading its campers' bunks' events in one, and at its write locking its events, then its campers,
    // and reading their tickets, their requests, the events' and campers' rows, the campers' permissions, their
    // bunks' signup periods, their tickets at other events and the counts as stored then in twelve), and after each
    // step one look at whether the quality cache holds anything its changes could touch.
    EXPECT_LT(set, single);
    EXPECT_EQ(set, 66) << "single form: " << single;
}

TEST_F(CamperPlacementSetTest, AStepThatFailsWritesNothingOfIt) {
    const qint64 open = Event(2, 1, 0, 8);
    for (int i : {0, 1, 2}) Request(open, c[i], 1);
    // The server refuses the third camper's ticket: the step fails on its insert, after the rows before it.
    Exec(QString("CREATE TRIGGER ctkt_refused BEFORE INSERT ON ctkt FOR EACH ROW BEGIN IF NEW.CamperStaffID=%1 "
                 "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END")
             .arg(c[2]));
    OpenLog();
    int mark = 0;
    ChangeLines(mark);
    ScriptedUi ui;
    frmCamperSched* w = frmCamperSched::ShowWizard();
    WindowDriver driver(w);
    w->cbxEType->setFocus();
    w->cbxEType->setEditText("Signup");
    ui.ExpectBox(1, "Database error");
    driver.click("cmdPhase1");
    ASSERT_EQ(ui.Boxes().size(), 1);  // no "Phase 1 Scheduling Complete"
    EXPECT_TRUE(Rows("SELECT CtktID FROM ctkt WHERE EventID=" + QString::number(open)).isEmpty());
    EXPECT_TRUE(ChangeLines(mark).isEmpty());
    EXPECT_TRUE(w->cmdPhase1->isEnabled());
    Exec("DROP TRIGGER ctkt_refused");
}

}  // namespace
