// The windows that write a user's chosen rows one unit each: a row the server refuses is told and the others are
// stored, and the window ends as it does when all are stored. The single forms of a ticket answer "not stored" for
// an event deleted meanwhile, and the editor's load keeps going past a list it could not read.
#include "eventeditor/EventListDialogsFixture.h"

#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/frmEventBatch.h"
#include "eventeditor/frmEventGroup.h"
#include "eventeditor/frmFindTime.h"
#include "mainwindow/FindTime.h"
#include "platform/ChoiceBox.h"
#include "support/FailingRead.h"

#include <QPointer>

#include <functional>

namespace {

class RefusedRowLoopsTest : public EventListDialogsTest {
protected:
    void SetUp() override {
        EventListDialogsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        ui.AnswerAll("Database error refused", 1);
        ui.AnswerAll("Unable to save record", 1);
        // Ungroup and Regroup name a refused event once the others are moved.
        ui.AnswerAll("The event ", 1);
    }
    void TearDown() override {
        DropRefusals();
        EventListDialogsTest::TearDown();
    }
    // The server refuses the rows that condition names (NEW. or OLD. columns of table), as a rule or another
    // user's lock held past every retry would refuse them.
    void Refuse(const QString& table, const QString& change, const QString& condition) {
        const QString name = "refuse_" + table + "_" + change.toLower();
        Exec(QString("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW IF %4 THEN SIGNAL SQLSTATE '45000' SET "
                     "MESSAGE_TEXT = 'refused'; END IF")
                 .arg(name, change, table, condition));
        triggers << name;
    }
    void DropRefusals() {
        for (const QString& t : std::as_const(triggers)) Exec("DROP TRIGGER IF EXISTS " + t);
        triggers.clear();
    }
    // The refusals the doors have told, one box each, as the box's message or, where the loop names the row, as
    // its reason.
    qsizetype RefusalsTold() const {
        qsizetype n = 0;
        for (const Ui::MessageBoxRequest& box : ui.Boxes())
            for (const QString& m : {box.message, box.explanation})
                if (m.startsWith("Database error refused") || m.startsWith("Unable to save record")) {
                    ++n;
                    break;
                }
        return n;
    }
    qint64 GroupOf(qint64 id) { return Count("SELECT GroupID FROM event WHERE EventID=?", {id}); }
    QStringList triggers;
};

// Each loop with the middle one of its three rows refused: the first and the last are stored, the refusal is told
// once, and the window stays open or closes as it does when every row is stored.
TEST_F(RefusedRowLoopsTest, ARefusedRowIsToldAndTheOtherRowsAreStored) {
    const QList<qint64> rows{season.BunkEvent(0, 1, 0), season.BunkEvent(1, 1, 0), season.BunkEvent(2, 1, 0)};
    const qint64 middle = rows[1];
    const QString middleKey = QString::number(middle);
    struct Case {
        const char* name;
        std::function<void()> arrange;  // the rows' state before the loop, and the refusal
        std::function<QWidget*()> run;  // opens the window, chooses the rows, starts the loop
        std::function<void()> check;    // what is stored
        bool closes;                    // the window closes as it does with every row stored
    };
    qint64 group = 0;
    const qint64 p = season.activityPeriod[2];
    const qint64 placesBefore = Count(
        "SELECT COUNT(*) FROM event INNER JOIN btkt ON event.EventID=btkt.EventID WHERE btkt.BunkID=? AND "
        "event.PeriodID=? AND event.DayOfCamp IN (5,6)",
        {season.bunk[3], p});
    const auto grouped = [&] {
        group = Data::AllocItem(RecordCode::EventGroup);
        for (qint64 id : rows) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, id});
        Refuse("event", "UPDATE", "NEW.EventID=" + middleKey + " AND NEW.GroupID<>OLD.GroupID");
    };
    const auto groupWindow = [&](const char* button) {
        frmEventGroup* w = frmEventGroup::Open(group);
        w->lstEvents->selectAll();
        WindowDriver(w).click(button);
        return static_cast<QWidget*>(w);
    };
    const Case cases[] = {
        {"Ungroup", grouped, [&] { return groupWindow("cmdUngroup"); },
         [&] {
             EXPECT_EQ(GroupOf(rows[0]), 0);
             EXPECT_EQ(GroupOf(rows[2]), 0);
             EXPECT_EQ(GroupOf(middle), group);
         },
         false},
        {"Regroup", grouped, [&] { return groupWindow("cmdRegroup"); },
         [&] {
             EXPECT_NE(GroupOf(rows[0]), group);
             EXPECT_NE(GroupOf(rows[0]), 0);
             EXPECT_EQ(GroupOf(rows[2]), GroupOf(rows[0]));
             EXPECT_EQ(GroupOf(middle), group);
         },
         false},
        {"Reset Camper Min/Target/Max",
         [&] {
             for (qint64 id : rows) Exec("UPDATE event SET MaxCampers=99 WHERE EventID=?", {id});
             Refuse("event", "UPDATE", "NEW.EventID=" + middleKey + " AND NEW.MaxCampers<>OLD.MaxCampers");
         },
         [&] {
             frmEventBatch* w = frmEventBatch::Open();
             w->cbxWeekS->setCurrentIndex(1);
             for (int r = 0; r < w->lstEvents->RowCount(); ++r)
                 w->lstEvents->topLevelItem(r)->setSelected(rows.contains(w->lstEvents->Cell(r, 0).toLongLong()));
             ui.ExpectBox(1, "Really reset");
             w->cmdReset->click();
             return static_cast<QWidget*>(w);
         },
         [&] {
             for (qint64 id : {rows[0], rows[2]})
                 EXPECT_EQ(Count("SELECT MaxCampers FROM event WHERE EventID=?", {id}),
                           Count("SELECT act.MaxCampers FROM event INNER JOIN act ON act.ActID=event.ActID WHERE "
                                 "event.EventID=?",
                                 {id}));
             EXPECT_EQ(Count("SELECT MaxCampers FROM event WHERE EventID=?", {middle}), 99);
         },
         false},
        {"Find Time",
         [&] {
             // The new event of the middle slot is refused, however its row is written.
             const QString slot =
                 QString("NEW.DayOfCamp=5 AND NEW.ActLocID=%1 AND NEW.PeriodID=%2").arg(season.actLoc[1]).arg(p);
             Refuse("event", "UPDATE", slot);
             Refuse("event", "INSERT", slot);
         },
         [&] {
             const auto slot = [&](int day, qint64 actLoc) {
                 return FindTime::Slot{"time", "place", QStringLiteral("%1,%2").arg(day).arg(p), actLoc};
             };
             frmFindTime* w =
                 frmFindTime::Open(season.bunk[3], "Free times",
                                   {slot(5, season.actLoc[0]), slot(5, season.actLoc[1]), slot(6, season.actLoc[0])});
             w->lstSelect->selectAll();
             ui.ExpectBox(1, "Really create 3 Events?");
             WindowDriver(w).click("cmdOK");
             return static_cast<QWidget*>(w);
         },
         [&] {
             EXPECT_EQ(Count("SELECT COUNT(*) FROM event INNER JOIN btkt ON event.EventID=btkt.EventID WHERE "
                             "btkt.BunkID=? AND event.PeriodID=? AND event.DayOfCamp IN (5,6)",
                             {season.bunk[3], p}),
                       placesBefore + 2);
             EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=5 AND PeriodID=? AND ActLocID=?",
                             {p, season.actLoc[1]}),
                       Count("SELECT COUNT(*) FROM event WHERE DayOfCamp=5 AND PeriodID=? AND ActLocID=? AND "
                             "EventID IN (SELECT EventID FROM btkt WHERE BunkID<>?)",
                             {p, season.actLoc[1], season.bunk[3]}));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype told = RefusalsTold();
        c.arrange();
        QPointer<QWidget> w = c.run();
        Settle();
        c.check();
        EXPECT_EQ(RefusalsTold(), told + 1);
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.closes);
        if (w) w->close();
        Settle();
        DropRefusals();
    }
}

// A ticket's single form on an event another user deleted meanwhile stores nothing, says so, and answers "not
// stored" to its caller.
TEST_F(RefusedRowLoopsTest, ATicketOnAnEventDeletedMeanwhileIsNotStoredAndTold) {
    const qint64 gone = NewEvent(2, season.etypeActivity, 3, period);
    Exec("DELETE FROM event WHERE EventID=?", {gone});
    const struct {
        const char* name;
        std::function<bool()> add;
        const char* table;
    } cases[] = {
        {"staff", [&] { return Events::AddStaffTicket2(gone, season.counselor[0], 1, false); }, "stkt"},
        {"bunk", [&] { return Events::AddBunkTicket(gone, season.bunk[0]); }, "btkt"},
        {"camper", [&] { return Events::AddCamperTicket(gone, season.camper[0], false, 1, 0); }, "ctkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ExpectBox(1, "An event has been deleted by another user, so nothing was stored for it.");
        EXPECT_FALSE(c.add());
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=?").arg(c.table), {gone}), 0);
    }
    // A person deleted meanwhile is told the same way.
    const qint64 person = season.counselor[1];
    Exec("DELETE FROM staff WHERE StaffID=?", {person});
    ui.ExpectBox(1, "The staff member has been deleted by another user, so nothing was stored for it.");
    EXPECT_FALSE(Events::AddStaffTicket2(swim, person, 1, false));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=?", {person}), 0);
}

// A list of the event whose read fails stays empty; the event and its other lists still load.
TEST_F(RefusedRowLoopsTest, TheEditorsLoadGoesOnPastAListItCouldNotRead) {
    const qint64 event = swim;
    ASSERT_TRUE(Events::AddStaffTicket2(event, season.counselor[0], 1, false));
    ASSERT_TRUE(Events::AddCamperTicket(event, season.camper[0], false, 1, 0));
    const qint64 unit = Data::AllocItem(RecordCode::SignupUnit);
    Exec("UPDATE signupunit SET EventID=?, UnitID=? WHERE SignupUnitID=?", {event, season.unit[0], unit});
    const qint64 group = Data::AllocItem(RecordCode::EventGroup);
    Exec("UPDATE event SET GroupID=? WHERE EventID IN (?, ?)", {group, event, season.BunkEvent(1, 0, 0)});
    const struct {
        const char* table;
        const char* marker;
        std::function<qsizetype(const Events::EventRecord&)> listed;
    } cases[] = {
        {"stkt", "FROM stkt", [](const Events::EventRecord& e) { return e.Stkt.size(); }},
        {"ctkt", "FROM (ctkt INNER JOIN staff", [](const Events::EventRecord& e) { return e.Ctkt.size(); }},
        {"signupunit", "FROM signupunit", [](const Events::EventRecord& e) { return e.SignupUnits.size(); }},
        {"egroup", "egroup.Seq AS SeqGroup", [](const Events::EventRecord& e) { return e.Group.Members.size(); }},
    };
    const std::optional<Events::EventRecord> whole = Events::EventStore::Load(event);
    ASSERT_TRUE(whole);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_GT(c.listed(*whole), 0);
        ui.ExpectBox(1, "Database error ");
        std::optional<Events::EventRecord> loaded;
        {
            FailingRead failing(dbName, c.table, c.marker);
            loaded = Events::EventStore::Load(event);
            EXPECT_EQ(failing.Failed(), 1);
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.listed(*loaded), 0);
        EXPECT_EQ(loaded->EventID, event);
        EXPECT_EQ(loaded->Btkt.size(), whole->Btkt.size());
        for (const auto& other : cases)
            if (other.table != c.table) {
                EXPECT_EQ(other.listed(*loaded), other.listed(*whole)) << other.table;
            }
    }
}

}  // namespace
