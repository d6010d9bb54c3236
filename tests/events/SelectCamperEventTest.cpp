// Choosing a camper's signup event from the grid: what the chooser is filled with, and what its OK writes.
#include "EventsFixture.h"
#include "events/Events.h"
#include "events/CamperPlacement.h"
#include "platform/MySQL.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "util/Debug.h"
#include "controls/SwitchButton.h"
#include "events/frmSelectCamperEvent.h"
#include "mainwindow/SignupChoice.h"
#include "platform/ListBox.h"
#include "support/FailingRead.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Day 2, first period: bunk 0 at its "Activity" event; three bunk-free events of a sub-type of "Activity" there
// (s1 with room for 5, s2 for 10, s3 for none); camper 0 holds a ticket on s1, the event of the clicked cell.
class SelectCamperEventTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        p0 = season.activityPeriod[0];
        camper = season.camper[0];
        subType = Insert(10007, "etype", "ETypeID", {"Name", "Description", "ParentETypeID", "CamperSignup"},
                         {"Choice", "Choice", season.etypeActivity, 1});
        s1 = Signup(2, 5);
        s2 = Signup(3, 10);
        s3 = Signup(1, 0);
        ticket = Ctkt(s1, camper);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = true;
        Data::Session.EventCamperListStale = false;
        EventsTest::TearDown();
    }
    qint64 Signup(int actLocIndex, int max) {
        const qint64 e = NewEvent(actLocIndex, subType, 2, p0);
        Exec("UPDATE event SET MinCampers=1, TargetCampers=?, MaxCampers=? WHERE EventID=?", {max / 2, max, e});
        return e;
    }
    QString Name(qint64 event) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs,
                                   "SELECT act.Name AS A, etype.Name AS T, actloc.Name AS L FROM event INNER JOIN act "
                                   "ON event.ActID=act.ActID INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
                                   "INNER JOIN etype ON event.ETypeID=etype.ETypeID WHERE EventID=?",
                                   {event}));
        return rs.StringValue("A") + " " + rs.StringValue("T") + " " + rs.StringValue("L");
    }
    bool Click(qint64 event = 0) {
        return SignupChoice::Choose(
            {.CamperStaffID = camper, .DayOfCamp = 2, .PeriodID = p0, .EventID = event ? event : s1});
    }
    qint64 Request(qint64 event, int choice) {
        return Insert(10039, "request", "RequestID", {"EventID", "CamperStaffID", "Choice"}, {event, camper, choice});
    }
    // Another user's work, on a connection of its own.
    void AsOther(const std::function<void()>& work) {
        std::unique_ptr<MySQL::Connection> theirs = Other();
        std::swap(TestDb::ProgramConnection(), theirs);
        work();
        std::swap(TestDb::ProgramConnection(), theirs);
    }
    qint64 Tickets(qint64 event) {
        return Count("SELECT COUNT(*) FROM ctkt WHERE Hidden=0 AND EventID=? AND CamperStaffID=?", {event, camper});
    }
    static QList<qint64> Tags(const ListBox* list) {
        QList<qint64> tags;
        for (int r = 0; r < list->RowCount(); ++r) tags << list->RowTag(r).toLongLong();
        return tags;
    }

    qint64 p0 = 0;
    qint64 camper = 0;
    qint64 subType = 0;
    qint64 s1 = 0, s2 = 0, s3 = 0;
    qint64 ticket = 0;
};

}  // namespace

TEST_F(SelectCamperEventTest, TheClickFillsTheChooserWithTheSignupEventsAndRequests) {
    // Not offered: hidden, held by a bunk, another period.
    const qint64 hidden = Signup(0, 5);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Btkt(Signup(0, 5), season.bunk[2]);
    NewEvent(0, subType, 2, season.activityPeriod[1]);
    // Requests: choice 0, another period and a hidden event are not listed.
    Request(s2, 2);
    Request(s3, 1);
    Request(s1, 0);
    Request(hidden, 1);

    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Select Event");
    EXPECT_EQ(w->lblEvents->text(), "Activity   " + Events::DayPeriodInfo(2, p0, QString()));
    // By type, activity and activity-location name: the same type, so by activity.
    QList<std::pair<QString, qint64>> expected{{Name(s1), s1}, {Name(s2), s2}, {Name(s3), s3}};
    std::sort(expected.begin(), expected.end());
    QList<qint64> order;
    for (const auto& e : expected) order << e.second;
    EXPECT_EQ(Tags(w->lstEvents), order);
    const int r1 = int(order.indexOf(s1));
    const int r3 = int(order.indexOf(s3));
    EXPECT_EQ(w->lstEvents->Cell(r1, 0), Name(s1));
    EXPECT_EQ(w->lstEvents->Cell(r1, 1), "1/2/5");
    EXPECT_EQ(w->lstEvents->Cell(r1, 2), "1/5");
    EXPECT_EQ(w->lstEvents->Cell(r3, 2), "0/0");
    // Room: bold; no room (a maximum of 0): normal.
    EXPECT_TRUE(w->lstEvents->topLevelItem(r1)->font(0).bold());
    EXPECT_FALSE(w->lstEvents->topLevelItem(r3)->font(0).bold());
    EXPECT_FALSE(w->lstEvents->topLevelItem(r1)->font(1).bold());
    EXPECT_EQ(w->Camper(), camper);
    EXPECT_EQ(w->TicketToDelete(), ticket);
    EXPECT_EQ(Tags(w->lstRequests), (QList<qint64>{s3, s2}));
    EXPECT_EQ(w->lstRequests->Cell(0, 0), "1");
    EXPECT_EQ(w->lstRequests->Cell(0, 1), Name(s3));

    // A request selects its event in the list.
    w->lstRequests->SetListIndex(1);
    EXPECT_EQ(w->lstEvents->ListIndex(), int(order.indexOf(s2)));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SelectCamperEventTest, WithoutABunkEventThereIsAMessageForEveryUser) {
    Exec("DELETE FROM btkt WHERE EventID=?", {season.BunkEvent(0, 2, 0)});
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update);
        Data::Session.PrivUpdate = update;
        ScriptedUi ui;
        ui.ExpectBox(1);
        EXPECT_TRUE(Click());
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].message, Data::Days.BunkWord + " does not have a signup event in this Period");
        EXPECT_EQ(ui.Boxes()[0].icon, 1);
        EXPECT_FALSE(frmSelectCamperEvent::Existing());
    }
}

TEST_F(SelectCamperEventTest, WithoutTheUpdatePrivilegeNothingIsShown) {
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    EXPECT_TRUE(Click());
    EXPECT_FALSE(frmSelectCamperEvent::Existing());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SelectCamperEventTest, NoCandidateSaysSo) {
    Exec("UPDATE event SET HiddenEvent=1 WHERE ETypeID=?", {subType});
    ScriptedUi ui;
    ui.ExpectBox(1, "No events found");
    EXPECT_TRUE(Click());
    EXPECT_FALSE(frmSelectCamperEvent::Existing());
}

TEST_F(SelectCamperEventTest, OnlyExactlyOneVisibleTicketIsToBeDeleted) {
    ScriptedUi ui;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool expectTicket;
    };
    const QList<Case> cases{
        {"one", [] {}, true},
        {"a hidden one beside it", [&] { Ctkt(s1, camper, 1); }, true},
        {"two visible", [&] { Ctkt(s1, camper); }, false},
        {"none", [&] { Exec("DELETE FROM ctkt WHERE EventID=?", {s1}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ASSERT_TRUE(Click());
        EXPECT_EQ(frmSelectCamperEvent::Existing()->TicketToDelete(), c.expectTicket ? ticket : 0);
    }
}

TEST_F(SelectCamperEventTest, OKPlacesTheCamperAndRemovesTheOldTicket) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    WindowDriver d(w);
    ui.ExpectBox(1);
    d.click("cmdOK");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Select an Event");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);

    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
    w->radChoice(2)->setChecked(true);
    d.click("cmdOK");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSelectCamperEvent::Existing());
    EXPECT_EQ(Count("SELECT Choice FROM ctkt WHERE Hidden=0 AND EventID=? AND CamperStaffID=?", {s2, camper}), 2);
    EXPECT_EQ(Count("SELECT AutoSched FROM ctkt WHERE Hidden=0 AND EventID=? AND CamperStaffID=?", {s2, camper}), 0);
    EXPECT_EQ(Tickets(s1), 0);
    EXPECT_TRUE(Data::Session.EventCamperListStale);
}

// Between OK's read and its write another user makes the chosen activity ask for a permission he lacks, or the
// server refuses the write: the camper keeps what he holds (the clicked cell's ticket too), is told why (the
// chooser's words for a refusal, the door's for a failed write), the chosen event gets nothing, and the dialog
// closes, as it does after a write that stored.
TEST_F(SelectCamperEventTest, ARefusalAtTheWriteIsToldWritesNothingAndClosesTheDialog) {
    const auto permission = [this](int required) {
        return [this, required] {
            Exec(
                "UPDATE act INNER JOIN event ON event.ActID=act.ActID SET act.PermissionRequired=? WHERE "
                "event.EventID=?",
                {required, s2});
        };
    };
    struct Case {
        const char* name;
        std::function<void()> change, undo;
        const char* box;
    };
    const QList<Case> cases = {
        {"a permission asked for meanwhile", [&] { AsOther(permission(1)); }, permission(0),
         "Camper is not qualified\n"},
        {"a write the server refuses",
         [this] {
             Exec(
                 "CREATE TRIGGER ctkt_refused BEFORE INSERT ON ctkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                 "MESSAGE_TEXT='refused'");
         },
         [this] { Exec("DROP TRIGGER ctkt_refused"); }, "Database error refused"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedUi ui;
        ASSERT_TRUE(Click());
        QPointer<frmSelectCamperEvent> w = frmSelectCamperEvent::Existing();
        ASSERT_TRUE(w);
        WindowDriver d(w);
        w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
        Events::CamperPlacement::BeforeWrite = [&] { k.change(); };
        ui.ExpectBox(1, k.box);
        d.click("cmdOK");
        Events::CamperPlacement::BeforeWrite = nullptr;
        k.undo();
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        EXPECT_EQ(ui.Boxes()[0].message.toStdString(), k.box);
        EXPECT_EQ(Tickets(s2), 0);
        EXPECT_EQ(Tickets(s1), 1);
        EXPECT_EQ(Tickets(s3), 0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_FALSE(frmSelectCamperEvent::Existing());
    }
}

// A read of OK's that fails (the clicked cell's ticket, or the rows the placement is judged from) has been told by
// its door: nothing is written, the camper keeps his ticket, and the dialog closes as after a failed write.
TEST_F(SelectCamperEventTest, AReadThatFailsWritesNothingAndClosesTheDialog) {
    struct Case {
        const char* name;
        const char* table;
        const char* marker;
    };
    const Case cases[] = {
        {"the clicked cell's ticket", "ctkt", "SELECT EventID FROM ctkt WHERE CtktID"},
        {"the placement's rows", "btkt", "SELECT DISTINCT btkt.EventID, staff.StaffID FROM btkt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ASSERT_TRUE(Click());
        QPointer<frmSelectCamperEvent> w = frmSelectCamperEvent::Existing();
        ASSERT_TRUE(w);
        w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
        ui.ExpectBox(1);
        {
            FailingRead failing(dbName, c.table, c.marker);
            WindowDriver(w).click("cmdOK");
            EXPECT_EQ(failing.Failed(), 1);
        }
        EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(Tickets(s2), 0);
        EXPECT_EQ(Tickets(s1), 1);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_FALSE(frmSelectCamperEvent::Existing());
        Exec("DELETE FROM ctkt WHERE EventID=?", {s2});  // the next case starts from the same tickets
    }
}

// The chooser's own rule lets another ticket at that time stand, so one another user gave the camper between OK's
// read and its write refuses nothing: the chosen event gets him, the clicked cell's ticket goes, the other stays.
TEST_F(SelectCamperEventTest, AnotherUsersBookingAtThatTimeMeanwhileRefusesNothing) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    WindowDriver d(w);
    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
    Events::CamperPlacement::BeforeWrite = [&] {
        AsOther([this] { EXPECT_TRUE(Events::AddCamperTicket(s3, camper, false, 1, Events::TicketOrigin::Manual)); });
    };
    d.click("cmdOK");
    Events::CamperPlacement::BeforeWrite = nullptr;
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Boxes().first().message.toStdString();
    EXPECT_EQ(Tickets(s2), 1);
    EXPECT_EQ(Tickets(s1), 0);
    EXPECT_EQ(Tickets(s3), 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSelectCamperEvent::Existing());
}

// The chooser is one click: its write waits on other users' units as a save does, not for a long job's while.
TEST_F(SelectCamperEventTest, TheWriteWaitsOnOthersAsASaveDoes) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
    bool writing = false;
    QList<qint64> waits;
    Events::CamperPlacement::BeforeWrite = [&] { writing = true; };
    Debug::SetListener([&](const QString& line) {
        if (!writing || !line.contains("Sql: ")) return;
        writing = false;
        auto rs = TestDb::ProgramConnection()->Run("SELECT @@session.innodb_lock_wait_timeout");
        waits << (rs && !rs->AtEnd() ? rs->IntegerValue(0) : -1);
    });
    Data::Session.ShowDebugSQL = true;
    WindowDriver(w).click("cmdOK");
    Data::Session.ShowDebugSQL = false;
    Debug::SetListener(nullptr);
    Events::CamperPlacement::BeforeWrite = nullptr;
    EXPECT_EQ(waits, QList<qint64>{Data::kLockWaitSeconds});
    EXPECT_EQ(Tickets(s2), 1);
}

TEST_F(SelectCamperEventTest, ADoubleClickBelowTheRowsWithNothingSelectedAsksForAnEvent) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    ASSERT_TRUE(w);
    QWidget* area = w->lstEvents->viewport();
    const QPoint empty(5, area->height() - 3);
    ASSERT_EQ(w->lstEvents->itemAt(empty), nullptr);
    ui.ExpectBox(1);
    QTest::mouseDClick(area, Qt::LeftButton, {}, empty);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Select an Event");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmSelectCamperEvent::Existing());
    EXPECT_EQ(Tickets(s1), 1);
}

TEST_F(SelectCamperEventTest, ChoosingTheClickedEventKeepsItsTicket) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s1)));
    w->cmdOK_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=? AND Hidden=0", {ticket}), 1);
    EXPECT_EQ(Tickets(s1), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SelectCamperEventTest, AnOverlayChoiceDeletesNothingTwice) {
    // The sub-type takes precedence: the add itself removes the camper's ticket on s1 (a type without it).
    const qint64 trip = Insert(10007, "etype", "ETypeID", {"Name", "Description", "ParentETypeID", "Overlay"},
                               {"Outing", "Outing", season.etypeActivity, 1});
    const qint64 outing = NewEvent(0, trip, 2, p0);
    Exec("UPDATE event SET MinCampers=0, TargetCampers=5, MaxCampers=10 WHERE EventID=?", {outing});
    // A second visible ticket of another camper on s1 must survive.
    const qint64 other = Ctkt(s1, season.camper[1]);
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(outing)));
    w->cmdOK_Action();
    EXPECT_EQ(Tickets(outing), 1);
    EXPECT_EQ(Tickets(s1), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {other}), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SelectCamperEventTest, ANotQualifiedCamperIsToldWhyAndNothingIsWritten) {
    // Another event of the camper's bunk at the same time is fine (overlaps are allowed); a camper out of camp
    // that day is not.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(5), camper});
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    w->lstEvents->SetListIndex(int(Tags(w->lstEvents).indexOf(s2)));
    ui.ExpectBox(1);
    w->cmdOK_Action();
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_FALSE(ui.Boxes()[0].message.isEmpty());
    EXPECT_EQ(Tickets(s2), 0);
    EXPECT_EQ(Tickets(s1), 1);
    EXPECT_TRUE(w->isVisible());

    // Cancel writes nothing either.
    w->cmdCancel_Action();
    EXPECT_EQ(Tickets(s1), 1);
    EXPECT_FALSE(Data::Session.EventCamperListStale);
}

TEST_F(SelectCamperEventTest, ARefillKeepsTheChoiceAndTheGroupSwitch) {
    ScriptedUi ui;
    ASSERT_TRUE(Click());
    frmSelectCamperEvent* w = frmSelectCamperEvent::Existing();
    EXPECT_TRUE(w->radChoice(1)->isChecked());
    EXPECT_FALSE(w->swGroup->Value());
    w->radChoice(3)->setChecked(true);
    w->swGroup->SetValue(true);
    w->lstEvents->SetListIndex(0);
    ASSERT_TRUE(Click(s1));
    EXPECT_EQ(frmSelectCamperEvent::Existing(), w);
    EXPECT_TRUE(w->radChoice(3)->isChecked());
    EXPECT_TRUE(w->swGroup->Value());
    EXPECT_EQ(w->lstEvents->ListIndex(), -1);
}
