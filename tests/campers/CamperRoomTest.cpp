// Room as it is stored when a placement job writes: campers another user places between the job's read and its
// write count, no event goes over its maximum through a room-checking writer, and the job's log shows only what
// was stored.
#include "events/EventsFixture.h"

#include "campers/RequestLists.h"
#include "campers/frmCamperSched.h"
#include "data/Data_Calendar.h"
#include "events/CamperPlacement.h"
#include "people/People.h"
#include "platform/MySQL.h"
#include "platform/PagePanel.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

class CamperRoomTest : public EventsTest {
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
    // Another user's work, on a connection of its own.
    void AsOther(const std::function<void()>& work) {
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        work();
        std::swap(TestDb::ProgramConnection(), theirs);
    }
    void OlivePlaces(qint64 event, const QList<qint64>& campers) {
        AsOther([&] {
            for (qint64 camper : campers)
                EXPECT_TRUE(Events::AddCamperTicket(event, camper, false, 1, Events::TicketOrigin::Manual));
        });
    }
    qint64 Event(int actLoc, int day, qint64 max) {
        const qint64 e = NewEvent(actLoc, season.etypeSignup, day, P(0));
        Exec("UPDATE event SET MaxCampers=? WHERE EventID=?", {max, e});
        return e;
    }
    qint64 Visible(qint64 event) { return Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND Hidden=0", {event}); }
    static QString Name(qint64 camper) { return People::GetPersonName(camper, false, false); }

    QVector<qint64> c;
};

// A step that placed three campers into three free places while another user placed two: the latest two give way
// when the step checked room, and nothing of them is written or logged; a step that does not check room (the event
// editor) writes what it was asked.
TEST_F(CamperRoomTest, OtherUsersPlacementsBetweenReadAndWriteCount) {
    struct Case {
        const char* name;
        Events::CamperPlacement::Room room;
        qint64 stored;
        QList<bool> leftOut;
    };
    using Room = Events::CamperPlacement::Room;
    const QList<Case> cases = {
        {"room checked", Room::Checked, 3, {false, true, true}},
        {"room not checked", Room::Unchecked, 5, {false, false, false}},
    };
    OpenLog();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 event = Event(3, 2, 3);
        Events::CamperPlacement step;
        ASSERT_TRUE(step.Load({event}, {c[0], c[1], c[2]}, false));
        QList<int> placed;
        for (int i : {0, 1, 2}) {
            ASSERT_LT(step.CamperCount(event), 3);
            placed << step.Place(event, c[i], false, 1, Events::TicketOrigin::SchedulingPhase4, false, k.room);
        }
        OlivePlaces(event, {c[4], c[5]});
        const int lines = int(LogLines().size());
        ASSERT_TRUE(step.Write());
        EXPECT_EQ(Visible(event), k.stored);
        QStringList added;
        for (const QString& line : LogLines().mid(lines))
            if (line.contains(" 10028 ")) added << line;
        QStringList expected;
        for (int i : {0, 1, 2}) {
            EXPECT_EQ(step.LeftOut(placed[i]), k.leftOut[i]) << i;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {event, c[i]}),
                      k.leftOut[i] ? 0 : 1);
            if (!k.leftOut[i]) expected << "I 10028 Add Camper " + step.Name(c[i]) + " to Event " + step.Desc(event);
        }
        EXPECT_EQ(added, expected);
    }
}

// What another user did between a step's read and its write makes the camper busy at the placement's time: booked
// into another visible event of that time (phase 3's rule leaves him out whatever either event's type; phase 1's
// lets nothing clash with an overlay event), or an event he held at the read moved into that day and period.
TEST_F(CamperRoomTest, ACamperBusyAtTheWriteIsJudgedByThePhasesOwnRule) {
    using Busy = Events::CamperPlacement::Busy;
    struct Case {
        const char* name;
        Busy busy;
        bool overlay;  // the placement's event of an overlay type
        bool moved;    // the camper's own ticket moved into the time, rather than a new booking
        bool refused;
    };
    const QList<Case> cases = {
        {"phase 3, overlay event, booked meanwhile", Busy::VisibleEvent, true, false, true},
        {"phase 1, overlay event, booked meanwhile", Busy::AnyEvent, true, false, false},
        {"phase 3, an event held moved into the time", Busy::VisibleEvent, false, true, true},
        {"phase 1, an event held moved into the time", Busy::AnyEvent, false, true, true},
    };
    // A signup type of its own that overlays.
    const qint64 outing = Insert(10007, "etype", "ETypeID", {"Name", "Description", "ParentETypeID", "Overlay"},
                                 {"Outing", "Outing", season.etypeSignup, 1});
    int round = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Exec("DELETE FROM ctkt");
        const qint64 event = NewEvent(2 + round++ % 2, k.overlay ? outing : season.etypeSignup, 1, P(0));
        const qint64 other = NewEvent(1, season.etypeActivity, k.moved ? 2 : 1, P(0));
        if (k.moved) {
            ASSERT_TRUE(Events::AddCamperTicket(other, c[0], false, 1, Events::TicketOrigin::Manual));
        }
        Events::CamperPlacement step;
        ASSERT_TRUE(step.Load({event}, {c[0]}, false));
        ASSERT_TRUE(step.Qualified(c[0], event, k.busy == Busy::VisibleEvent)) << Events::QualityInfo.toStdString();
        ASSERT_FALSE(step.BusyInVisibleEvent(c[0], 1, P(0)));
        const int placed = step.Place(event, c[0], false, 1, Events::TicketOrigin::SchedulingPhase3, false,
                                      Events::CamperPlacement::Room::Unchecked, k.busy);
        if (k.moved)
            AsOther([&] { Exec("UPDATE event SET DayOfCamp=1, Seq=Seq+1 WHERE EventID=?", {other}); });
        else
            OlivePlaces(other, {c[0]});
        ASSERT_TRUE(step.Write());
        EXPECT_EQ(step.Refused(placed), k.refused ? "Camper is already scheduled at this time\n" : "");
        EXPECT_EQ(Visible(event), k.refused ? 0 : 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {other, c[0]}), 1);
    }
}

class CamperRoomWizardTest : public CamperRoomTest {
protected:
    void Request(qint64 event, qint64 camper, int choice) {
        Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    frmCamperSched* Open(const QString& type = "Signup") {
        frmCamperSched* w = frmCamperSched::ShowWizard();
        driver = std::make_unique<WindowDriver>(w);
        w->cbxEType->setFocus();
        w->cbxEType->setEditText(type);
        return w;
    }
    // Once the run has shown its first line (it has read what it places from), another user places campers.
    void Meanwhile(QPlainTextEdit* log, qint64 event, const QList<qint64>& campers) {
        auto* timer = new QTimer(log);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, log, [=, this] {
            if (log->toPlainText().isEmpty()) return;
            timer->stop();
            OlivePlaces(event, campers);
        });
        timer->start();
    }
    // Phase 4's hole: bunk[0]'s event of a "Block" type (the wizard is opened for it; its sub-type is the signup
    // type) in the second activity period of day 1, bunk[0] keeping its campers only.
    qint64 SignupHole() {
        const qint64 block =
            Insert(10007, "etype", "ETypeID", {"Name", "Description", "CamperSignup"}, {"Block", "Block", 0});
        Exec("UPDATE etype SET ParentETypeID=? WHERE ETypeID=?", {block, season.etypeSignup});
        Exec("UPDATE staff SET BunkID=? WHERE BunkID=? AND StaffType=12", {season.bunk[1], season.bunk[0]});
        const qint64 hole = NewEvent(3, block, 1, P(2));
        Btkt(hole, season.bunk[0]);
        return hole;
    }
    ScriptedUi ui;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(CamperRoomWizardTest, Phase3LeavesOutWhatNoLongerFitsAndLogsOnlyWhatIsStored) {
    const qint64 event = Event(2, 1, 2);
    Request(event, c[0], 1);
    Request(event, c[1], 2);
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    frmCamperSched* w = Open();
    w->tabCamperSched->SetValue(2);
    Meanwhile(w->txtLog3, event, {c[5]});
    ui.ExpectBox(1, "Phase 3 Scheduling Complete");
    driver->click("cmdPhase3");
    EXPECT_EQ(Visible(event), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {event, c[5]}), 1);
    EXPECT_EQ(w->txtLog3->toPlainText(),
              "\n" + Events::GetEventDesc(event, 1, true, true) + "\n    " + Name(c[0]) + ": 1st Choice Scheduled");
}

// Another user books a camper into another event of the period between the run's read and its write: the camper
// keeps that one booking, the run's log gives him the wizard's line for a busy camper, and the run counts him among
// the refused, not the placed.
TEST_F(CamperRoomWizardTest, CamperBookedMeanwhileIsLeftOutAsBusy) {
    struct Case {
        const char* name;
        int tab;
        const char* button;
        const char* box;
        QPlainTextEdit* frmCamperSched::*log;
        QString busyLine, placedLine;
        QString explanation;
    };
    const QString busy = "Camper is already scheduled at this time";
    const QList<Case> cases = {
        {"phase 1", 0, "cmdPhase1", "Phase 1 Scheduling Complete", &frmCamperSched::txtLog1, ": " + busy, QString(),
         "No request could be placed.\nEvery camper of the events with room was refused: the reasons are in the log."},
        {"phase 3", 2, "cmdPhase3", "Phase 3 Scheduling Complete", &frmCamperSched::txtLog3, ": 1st Choice " + busy,
         ": 2nd Choice Scheduled", QString()},
    };
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    int actLoc = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 event = Event(actLoc++, 1, 5);
        const qint64 other = NewEvent(1, season.etypeActivity, 1, P(0));
        Exec("DELETE FROM request");
        Request(event, c[0], 1);
        // Phase 3 places a second camper beside him; phase 1 has him alone, so its closing word shows the count.
        if (!k.placedLine.isEmpty()) Request(event, c[1], 2);
        frmCamperSched* w = Open();
        w->tabCamperSched->SetValue(k.tab);
        Events::CamperPlacement::BeforeWrite = [&] { OlivePlaces(other, {c[0]}); };
        ui.ExpectBox(1, k.box);
        driver->click(k.button);
        Events::CamperPlacement::BeforeWrite = nullptr;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE "
                        "ctkt.CamperStaffID=? AND ctkt.Hidden=0 AND event.DayOfCamp=1 AND event.PeriodID=?",
                        {c[0], P(0)}),
                  1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {other, c[0]}), 1);
        EXPECT_EQ(Visible(event), k.placedLine.isEmpty() ? 0 : 1);
        QString expected = "\n" + Events::GetEventDesc(event, 1, true, true) + "\n    " + Name(c[0]) + k.busyLine;
        if (!k.placedLine.isEmpty()) expected += "\n    " + Name(c[1]) + k.placedLine;
        EXPECT_EQ((w->*k.log)->toPlainText().toStdString(), expected.toStdString());
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().explanation, k.explanation);
        Exec("DELETE FROM ctkt");
        w->close();
    }
}

// Another user changes a row that qualified the camper between the run's read and its write: nothing is stored for
// him, the log gives him the wizard's reasons as the single form finds them now, and the closing word counts him
// among the refused. An event another user hid, gave another type or moved meanwhile is passed over as the run passes
// over an event it would not have chosen.
TEST_F(CamperRoomWizardTest, ACamperNoLongerQualifiedAtTheWriteIsRefusedWithTheWizardsReasons) {
    struct Case {
        const char* name;
        std::function<void(qint64 event)> change, undo;
        bool refused;
    };
    const QDateTime departs = Data::CampDate(0, 6);
    const QList<Case> cases = {
        {"the camper departs before the event",
         [&](qint64) {
             Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {Data::CampDate(0, 0), c[0]});
         },
         [&](qint64) {
             Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {departs, c[0]});
         },
         true},
        {"the activity asks for a permission",
         [&](qint64 e) {
             Exec(
                 "UPDATE act INNER JOIN event ON event.ActID=act.ActID SET act.PermissionRequired=1 WHERE "
                 "event.EventID=?",
                 {e});
         },
         [&](qint64 e) {
             Exec(
                 "UPDATE act INNER JOIN event ON event.ActID=act.ActID SET act.PermissionRequired=0 WHERE "
                 "event.EventID=?",
                 {e});
         },
         true},
        {"the event is hidden", [&](qint64 e) { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {e}); }, nullptr,
         false},
        {"the event gets another type",
         [&](qint64 e) {
             Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeActivity, e});
         },
         nullptr, false},
        {"the event moves to another period",
         [&](qint64 e) {
             Exec("UPDATE event SET PeriodID=? WHERE EventID=?", {P(2), e});
         },
         nullptr, false},
        {"the bunk's signup period is taken away",
         [&](qint64) {
             Exec(
                 "DELETE btkt FROM btkt INNER JOIN event ON event.EventID=btkt.EventID INNER JOIN staff ON "
                 "staff.BunkID=btkt.BunkID WHERE staff.StaffID=? AND event.DayOfCamp=1 AND event.PeriodID=?",
                 {c[0], P(0)});
         },
         nullptr, true},
    };
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    int actLoc = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 event = Event(actLoc++ % 4, 1, 5);
        Exec("DELETE FROM request");
        Request(event, c[0], 1);
        frmCamperSched* w = Open();
        w->tabCamperSched->SetValue(0);
        const QString desc = Events::GetEventDesc(event, 1, true, true);
        Events::CamperPlacement::BeforeWrite = [&] { AsOther([&] { k.change(event); }); };
        ui.ExpectBox(1, "Phase 1 Scheduling Complete");
        driver->click("cmdPhase1");
        Events::CamperPlacement::BeforeWrite = nullptr;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?", {c[0]}), 0);
        QString expected = "\n" + desc;
        if (k.refused) {
            Events::ClearCaches();
            ASSERT_FALSE(Events::CamperQualified(c[0], event, true));
            QString reasons = Events::QualityInfo;
            reasons.chop(1);
            ASSERT_FALSE(reasons.isEmpty());
            expected += "\n    " + Name(c[0]) + ": " + reasons;
        }
        EXPECT_EQ(w->txtLog1->toPlainText().toStdString(), expected.toStdString());
        ASSERT_FALSE(ui.Boxes().isEmpty());
        const QString explanation = ui.Boxes().last().explanation;
        EXPECT_TRUE(explanation.startsWith("No request could be placed.")) << explanation.toStdString();
        EXPECT_EQ(explanation.contains("Every camper of the events with room was refused"), k.refused)
            << explanation.toStdString();
        if (k.undo) k.undo(event);
        w->close();
    }
}

TEST_F(CamperRoomWizardTest, Phase4CountsOtherUsersPlacementsAndShowsNoArrowForWhatWasNotStored) {
    // The hole: the bunk's signup period; the camper asks for an event at that time with one place.
    SignupHole();
    const qint64 wanted = NewEvent(2, season.etypeActivity, 1, P(2));
    Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {wanted});
    Request(wanted, c[0], 1);
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(3);
    const auto run = [&](const char* box) {
        ui.ExpectBox(1, box);
        driver->click("cmdPhase4");
    };
    // A write the server refuses: nothing stored, and the log says so instead of an arrow.
    Exec(
        "CREATE TRIGGER ctkt_refused BEFORE INSERT ON ctkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='refused'");
    run("Database error");
    Exec("DROP TRIGGER ctkt_refused");
    QString log = w->txtLog4->toPlainText();
    EXPECT_FALSE(log.contains("-->")) << log.toStdString();
    EXPECT_TRUE(log.contains("not placed:  " + Events::GetEventDesc(wanted, 1, true, true) + " (1)"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Nothing of this run was stored")) << log.toStdString();
    EXPECT_EQ(Visible(wanted), 0);

    // Another user takes the last place while the run goes: the event stays at its maximum, no arrow.
    Events::CamperPlacement::BeforeWrite = [&] { OlivePlaces(wanted, {c[5]}); };
    run("Scheduling Complete");
    Events::CamperPlacement::BeforeWrite = nullptr;
    log = w->txtLog4->toPlainText();
    EXPECT_FALSE(log.contains("-->")) << log.toStdString();
    EXPECT_EQ(Visible(wanted), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {wanted, c[0]}), 0);
}

// Phase 4 as phases 1 and 3: another user books the camper into another event of the hole's period between the
// run's read and its write; he keeps that one booking, the log gives him the wizard's line for a busy camper, and
// the run fills no hole.
TEST_F(CamperRoomWizardTest, Phase4LeavesOutACamperBookedMeanwhileAsBusy) {
    SignupHole();
    const qint64 wanted = NewEvent(2, season.etypeActivity, 1, P(2));
    const qint64 other = NewEvent(1, season.etypeActivity, 1, P(2));
    Exec("UPDATE event SET MaxCampers=5 WHERE EventID=?", {wanted});
    Request(wanted, c[0], 1);
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    frmCamperSched* w = Open("Block");
    w->tabCamperSched->SetValue(3);
    Events::CamperPlacement::BeforeWrite = [&] { OlivePlaces(other, {c[0]}); };
    ui.ExpectBox(1, "Scheduling Complete");
    driver->click("cmdPhase4");
    Events::CamperPlacement::BeforeWrite = nullptr;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE "
                    "ctkt.CamperStaffID=? AND ctkt.Hidden=0 AND event.DayOfCamp=1 AND event.PeriodID=?",
                    {c[0], P(2)}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {other, c[0]}), 1);
    EXPECT_EQ(Visible(wanted), 0);
    const QString log = w->txtLog4->toPlainText();
    EXPECT_FALSE(log.contains("-->")) << log.toStdString();
    EXPECT_TRUE(log.contains(
        "     Camper is already scheduled at this time\n: " + Events::GetEventDesc(wanted, 1, true, true) + "\n"))
        << log.toStdString();
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_TRUE(ui.Boxes().last().explanation.startsWith("No empty signup period was filled."))
        << ui.Boxes().last().explanation.toStdString();
}

// Another user removes a camper's request between the run's read and its write, or enters it again otherwise: a
// camper whose request no longer asks for the event is passed over as one who never asked (no line for him, no
// ticket, what his placement would have removed stays), while the step's other campers are placed. A request
// removed and entered again as it was still stands.
TEST_F(CamperRoomWizardTest, ACamperWhoseRequestIsGoneAtTheWriteIsPassedOver) {
    enum class Change { Removed, OtherEvent, SecondChoice, AsItWas };
    struct Case {
        const char* name;
        int phase;
        Change change;
        bool placed;
    };
    const QList<Case> cases = {
        {"phase 1, removed", 1, Change::Removed, false},
        {"phase 1, entered again for another event", 1, Change::OtherEvent, false},
        {"phase 1, entered again as a second choice", 1, Change::SecondChoice, false},
        {"phase 1, entered again as it was", 1, Change::AsItWas, true},
        {"phase 3, removed", 3, Change::Removed, false},
        {"phase 3, entered again for another event", 3, Change::OtherEvent, false},
        {"phase 4, removed", 4, Change::Removed, false},
        {"phase 4, entered again for another event", 4, Change::OtherEvent, false},
    };
    // Phase 4's hole: bunk[0]'s signup period in the second activity period, its campers c[0] to c[2] only.
    const qint64 hole = SignupHole();
    const QString holeLine = Events::GetEventDesc(hole, 1, true, true) + " ";
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    OpenLog();
    int actLoc = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Exec("DELETE FROM request");
        Exec("DELETE FROM ctkt");
        // Phase 1 places onto a trip, which takes the campers out of their activity at that time; phase 3 into a
        // signup event; phase 4 into an activity at the hole's time.
        qint64 event = 0;
        if (k.phase == 1) {
            event = NewEvent(actLoc++ % 2 + 2, season.etypeTrip, 1, P(0));
            Exec("UPDATE event SET MaxCampers=5 WHERE EventID=?", {event});
            const qint64 activity = NewEvent(1, season.etypeActivity, 1, P(0));
            for (int i : {0, 1}) Ctkt(activity, c[i]);
        } else if (k.phase == 3) {
            event = Event(actLoc++ % 2 + 2, 1, 5);
        } else {
            event = NewEvent(actLoc++ % 2 + 2, season.etypeActivity, 1, P(2));
            Exec("UPDATE event SET MaxCampers=5 WHERE EventID=?", {event});
        }
        const qint64 elsewhere = NewEvent(2, season.etypeSignup, 1, P(3));
        const qint64 asked =
            Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, c[0], 1});
        Request(event, c[1], 1);
        const QString others =
            QString(
                "SELECT CtktID, EventID, CamperStaffID, Hidden, Choice FROM ctkt WHERE CamperStaffID<>%1 "
                "ORDER BY CtktID")
                .arg(c[1]);
        const QStringList before = Rows(others);
        const QStringList camperBefore = Rows("SELECT CtktID, EventID FROM ctkt WHERE CamperStaffID=?", {c[0]});

        frmCamperSched* w = Open(k.phase == 1 ? "Trip" : k.phase == 3 ? "Signup" : "Block");
        w->tabCamperSched->SetValue(k.phase - 1);
        Events::CamperPlacement::BeforeWrite = [&] {
            AsOther([&] {
                ASSERT_TRUE(RequestLists::Remove(asked, Name(c[0]), "the event"));
                const qint64 to = k.change == Change::OtherEvent ? elsewhere : event;
                const qint64 choice = k.change == Change::SecondChoice ? 2 : 1;
                if (k.change != Change::Removed) {
                    ASSERT_NE(RequestLists::Add(c[0], to, choice, {}, "Added/Updated").requestID, 0);
                }
            });
        };
        const int lines = int(LogLines().size());
        ui.ExpectBox(1, k.phase == 1   ? "Phase 1 Scheduling Complete"
                        : k.phase == 3 ? "Phase 3 Scheduling Complete"
                                       : "Scheduling Complete");
        driver->click(k.phase == 1 ? "cmdPhase1" : k.phase == 3 ? "cmdPhase3" : "cmdPhase4");
        Events::CamperPlacement::BeforeWrite = nullptr;

        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {event, c[1]}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE EventID=? AND CamperStaffID=?", {event, c[0]}),
                  k.placed ? 1 : 0);
        if (!k.placed) {
            EXPECT_EQ(Rows(others).join('\n').toStdString(), before.join('\n').toStdString());
            EXPECT_EQ(Rows("SELECT CtktID, EventID FROM ctkt WHERE CamperStaffID=?", {c[0]}).join('\n').toStdString(),
                      camperBefore.join('\n').toStdString());
        }
        QStringList added;
        for (const QString& line : LogLines().mid(lines))
            if (line.contains(" 10028 ") && line.contains("Add Camper")) added << line;
        EXPECT_EQ(added.size(), k.placed ? 2 : 1) << added.join('\n').toStdString();

        const QString log = (k.phase == 1 ? w->txtLog1 : k.phase == 3 ? w->txtLog3 : w->txtLog4)->toPlainText();
        if (k.phase == 4) {
            const QString arrow = "\n     -->  " + Events::GetEventDesc(event, 1, true, true) + " (1)\n";
            EXPECT_EQ(log.count("-->"), k.placed ? 2 : 1) << log.toStdString();
            EXPECT_TRUE(log.contains(holeLine + Name(c[1]) + arrow)) << log.toStdString();
            EXPECT_EQ(log.contains(holeLine + Name(c[0]) + arrow), k.placed) << log.toStdString();
        } else {
            const QString scheduled = k.phase == 1 ? ": Scheduled" : ": 1st Choice Scheduled";
            QString expected = "\n" + Events::GetEventDesc(event, 1, true, true);
            if (k.placed) expected += "\n    " + Name(c[0]) + scheduled;
            expected += "\n    " + Name(c[1]) + scheduled;
            EXPECT_EQ(log.toStdString(), expected.toStdString());
        }
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_TRUE(ui.Boxes().last().explanation.isEmpty()) << ui.Boxes().last().explanation.toStdString();
        w->close();
    }
}

}  // namespace
