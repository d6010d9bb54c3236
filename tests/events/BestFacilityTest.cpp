// The best facilities window against the real server: which events and places the candidate query proposes,
// the row texts and order, the area check box, moving and editing, the heading and the update privilege.
#include "EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "events/BestFacilityStore.h"
#include "events/Events_gui.h"
#include "events/frmBestFacility.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kSunday = 1;  // camp day 1 of the season opening on Saturday 6/28/2025
constexpr int kMonday = 2;

}  // namespace

class BestFacilityTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivUpdate = true;
        Data::Session.CurUser = season.admin;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        // Only the events a test makes (and the meals, which have one place only) are in the season.
        Exec("DELETE FROM btkt", {});
        Exec("DELETE FROM event WHERE ActID<>?", {season.diningActivity});
        // Swim's own place: quality 1.
        Exec("UPDATE actloc SET LocationQuality=1, Name='Pool East' WHERE ActLocID=?", {season.actLoc[0]});
        Exec("UPDATE etype SET Name='Lessons' WHERE ETypeID=?", {season.etypeActivity});
        Exec("UPDATE act SET MinCampers=2, MaxCampers=9, TargetCampers=6 WHERE ActID=?", {season.activity[0]});
        Events::SetEventEditorOpener([this](qint64 id) { editors << id; });
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Events::SetEventEditorOpener({});
        EventsTest::TearDown();
    }

    qint64 Location(const QString& name, qint64 area = 0) {
        return Insert(10004, "loc", "LocID", {"Name", "AreaID"}, {name, area});
    }
    // A further place of Swim; a new location of its own unless one is given.
    qint64 SwimPlace(const QString& name, qint64 quality, qint64 locID = 0) {
        if (locID == 0) locID = Location(name);
        return Insert(10011, "actloc", "ActLocID", {"Name", "ActID", "LocID", "LocationQuality"},
                      {name, season.activity[0], locID, quality});
    }
    qint64 LocOf(qint64 actLocID) { return Count("SELECT LocID FROM actloc WHERE ActLocID=?", {actLocID}); }

    frmBestFacility* Open() {
        frmBestFacility* w = frmBestFacility::Open();
        // Offscreen windows are not always activated: the activation is run as the user's return would run it.
        w->Event_Activate();
        return w;
    }
    // Event and target of every row, in list order.
    static QList<std::pair<qint64, qint64>> Rows(frmBestFacility* w) {
        QList<std::pair<qint64, qint64>> rows;
        for (int r = 0; r < w->lstEvents->RowCount(); ++r)
            rows.append({w->lstEvents->Cell(r, 0).toLongLong(), w->lstEvents->Cell(r, 1).toLongLong()});
        return rows;
    }
    static QList<qint64> Targets(frmBestFacility* w) {
        QList<qint64> targets;
        for (const auto& row : Rows(w)) targets << row.second;
        std::sort(targets.begin(), targets.end());
        return targets;
    }
    static void Pick(frmBestFacility* w, qint64 target) {
        for (int r = 0; r < w->lstEvents->RowCount(); ++r)
            if (w->lstEvents->Cell(r, 1).toLongLong() == target) w->lstEvents->SetListIndex(r);
    }
    void FreshLog() {
        Log::CloseLog();
        QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        OpenLog();
    }

    QList<qint64> editors;
};

TEST_F(BestFacilityTest, NoCandidateGivesOneMessageRowThatTheButtonsRefuse) {
    ScriptedUi ui;
    // An event at Swim's only place.
    NewEvent(0, season.etypeActivity, kSunday, P(0));
    frmBestFacility* w = Open();
    ASSERT_EQ(w->lstEvents->RowCount(), 1);
    EXPECT_EQ(w->lstEvents->Cell(0, 2), "(No events should be moved)");
    EXPECT_FALSE(w->lstEvents->topLevelItem(0)->flags() & Qt::ItemIsSelectable);
    w->lstEvents->SetListIndex(0);

    ui.ExpectBox(1, "Select an Event to move");
    w->cmdMoveEvent->click();
    ui.ExpectBox(1, "Select an Event to edit");
    w->cmdEditEvent->click();
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_TRUE(ui.Boxes()[0].explanation.isEmpty());
    EXPECT_TRUE(editors.isEmpty());
}

TEST_F(BestFacilityTest, ProposesOnlyBetterFreePlacesAndMovesTheFirstEventAlone) {
    ScriptedUi ui;
    const qint64 better2 = SwimPlace("Pool West", 2);
    const qint64 better3 = SwimPlace("Lake", 3);
    const qint64 better4 = SwimPlace("Bay", 4);
    SwimPlace("Creek", 1);  // equal quality
    const qint64 ownLocation = SwimPlace("Pool East Deep", 9, season.location[0]);
    const qint64 takenByHidden = SwimPlace("River", 8);
    const qint64 takenByOther = SwimPlace("Pond", 7);
    // Every event of the day and period takes its location, hidden ones and other activities' alike.
    const qint64 hidden = NewEvent(0, season.etypeActivity, kSunday, P(0));
    Exec("UPDATE event SET HiddenEvent=1, ActLocID=? WHERE EventID=?", {takenByHidden, hidden});
    const qint64 other = NewEvent(1, season.etypeActivity, kSunday, P(0));
    Exec("UPDATE actloc SET LocID=? WHERE ActLocID=?", {LocOf(takenByOther), season.actLoc[1]});
    // A hidden event with free better places is not listed either.
    const qint64 hiddenElsewhere = NewEvent(0, season.etypeActivity, kMonday, P(2));
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenElsewhere});

    const qint64 first = NewEvent(0, season.etypeActivity, kSunday, P(0));
    const qint64 next = NewEvent(0, season.etypeActivity, kSunday, P(2));
    Chain(first, next);
    Btkt(first, season.bunk[0]);
    Btkt(next, season.bunk[0]);

    frmBestFacility* w = Open();
    EXPECT_EQ(Targets(w), (QList<qint64>{better2, better3, better4}));
    for (const auto& row : Rows(w)) EXPECT_EQ(row.first, first);
    (void)other;

    FreshLog();
    Pick(w, better3);
    w->cmdMoveEvent->click();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {first}), better3);
    EXPECT_EQ(Count("SELECT MinCampers*100+TargetCampers*10+MaxCampers FROM event WHERE EventID=?", {first}), 269);
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {next}), season.actLoc[0]);
    // Only what is better than the new place and free stays; the old location is free now.
    EXPECT_EQ(Targets(w), (QList<qint64>{better4, ownLocation}));
    EXPECT_EQ(w->lstEvents->ListIndex(), -1);

    const QStringList lines = LogLines();
    QStringList updates;
    for (const QString& line : lines)
        if (line.contains("Updated Event ")) updates << line;
    ASSERT_EQ(updates.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(updates[0].contains("Activity/Location: ")) << updates[0].toStdString();
    EXPECT_TRUE(updates[0].contains("Lake")) << updates[0].toStdString();
}

TEST_F(BestFacilityTest, RowTextsAndOrderPutTheUntypedEventFirst) {
    ScriptedUi ui;
    SwimPlace("Lake", 3);
    const qint64 typed = NewEvent(0, season.etypeActivity, kSunday, P(0));
    Btkt(typed, season.bunk[0]);
    Btkt(typed, season.bunk[1]);
    const qint64 untyped = NewEvent(0, 0, kMonday, P(2));

    frmBestFacility* w = Open();
    ASSERT_EQ(w->lstEvents->RowCount(), 2);
    EXPECT_EQ(w->lstEvents->Cell(0, 0).toLongLong(), untyped);
    EXPECT_EQ(w->lstEvents->Cell(0, 2), "Swim Pool East   Week 1 Mon 6/30 Period 2     --> Lake");
    EXPECT_EQ(w->lstEvents->Cell(1, 0).toLongLong(), typed);
    EXPECT_EQ(w->lstEvents->Cell(1, 2), "Swim Lessons Pool East   Week 1 Sun 6/29 Period 1   Bunk 1,Bunk 2  --> Lake");
}

TEST_F(BestFacilityTest, AreaBoxKeepsCandidatesToTheEventsAreaAndRebuildsWhenToggled) {
    ScriptedUi ui;
    const qint64 areaA = 51;
    const qint64 areaB = 52;
    Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {areaA, season.location[0]});
    const qint64 sameArea = SwimPlace("Lake", 2, Location("Lake", areaA));
    const qint64 otherArea = SwimPlace("Bay", 3, Location("Bay", areaB));
    const qint64 noLocRow = SwimPlace("Creek", 4);
    Exec("DELETE FROM loc WHERE LocID=?", {LocOf(noLocRow)});
    NewEvent(0, season.etypeActivity, kSunday, P(0));

    frmBestFacility* w = Open();
    EXPECT_TRUE(w->chAreas->isChecked());
    EXPECT_EQ(Targets(w), QList<qint64>{sameArea});
    w->chAreas->click();
    EXPECT_EQ(Targets(w), (QList<qint64>{sameArea, otherArea, noLocRow}));
    w->chAreas->click();
    EXPECT_EQ(Targets(w), QList<qint64>{sameArea});

    // Without a loc row for the event's own location nothing is proposed while the box is ticked.
    Exec("DELETE FROM loc WHERE LocID=?", {season.location[0]});
    w->UpdateList();
    EXPECT_EQ(w->lstEvents->Cell(0, 2), "(No events should be moved)");
}

TEST_F(BestFacilityTest, HeadingNamesTheActiveDayRange) {
    ScriptedUi ui;
    struct Case {
        qint64 begin, end;
        const char* heading;
    };
    const Case cases[] = {
        {1, 1, "Events that can be moved to better facilities (6/29/2025):"},
        {0, 6, "Events that can be moved to better facilities (6/28 - 7/4):"},
    };
    frmBestFacility* w = Open();
    for (const Case& c : cases) {
        Data::Days.DayBegin = c.begin;
        Data::Days.DayEnd = c.end;
        w->Event_Activate();
        EXPECT_EQ(w->lblList->text(), c.heading);
    }
}

TEST_F(BestFacilityTest, DayRangeLimitsTheEventsListed) {
    ScriptedUi ui;
    const qint64 lake = SwimPlace("Lake", 3);
    const qint64 sunday = NewEvent(0, season.etypeActivity, kSunday, P(0));
    NewEvent(0, season.etypeActivity, kMonday, P(0));
    Data::Days.DayBegin = kSunday;
    Data::Days.DayEnd = kSunday;
    frmBestFacility* w = Open();
    EXPECT_EQ(Rows(w), (QList<std::pair<qint64, qint64>>{{sunday, lake}}));
}

TEST_F(BestFacilityTest, WithoutTheUpdatePrivilegeTheListAndEditWorkButNoMove) {
    ScriptedUi ui;
    const qint64 lake = SwimPlace("Lake", 3);
    const qint64 ev = NewEvent(0, season.etypeActivity, kSunday, P(0));
    Data::Session.PrivUpdate = false;
    frmBestFacility* w = Open();
    EXPECT_FALSE(w->cmdMoveEvent->isEnabled());
    ASSERT_EQ(Rows(w), (QList<std::pair<qint64, qint64>>{{ev, lake}}));
    w->lstEvents->SetListIndex(0);
    w->cmdEditEvent->click();
    EXPECT_EQ(editors, QList<qint64>{ev});
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {ev}), season.actLoc[0]);

    // A fresh window reads the privilege again and ticks the box again.
    w->chAreas->setChecked(false);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Data::Session.PrivUpdate = true;
    w = Open();
    EXPECT_TRUE(w->chAreas->isChecked());
    EXPECT_TRUE(w->cmdMoveEvent->isEnabled());

    // The privilege taken while the window is open: the move is refused when pressed.
    Data::Session.PrivUpdate = false;
    w->lstEvents->SetListIndex(0);
    w->cmdMoveEvent_Action();
    EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {ev}), season.actLoc[0]);
    EXPECT_FALSE(w->cmdMoveEvent->isEnabled());
}

// What another user changed after the list was read is decided at the move, under the event's lock: a change of
// the event itself is kept (its new version too), a place booked meanwhile is not booked twice, and a deleted
// event gets nothing. Each is told in a box, and the list is read again.
TEST_F(BestFacilityTest, MoveDecidesFromWhatIsStoredWhenPressed) {
    struct Case {
        const char* what;
        std::function<void(qint64 event, qint64 lake)> meanwhile;
        QString told;  // %1 the event's description as listed, %2 as stored now, %3 as its row shows it
        bool kept;     // the other user's place stays
    };
    const QString lakeTaken = "Swim Lake is no longer a free and better place for Event %1, so it was not moved.";
    const Case cases[] = {
        {"the event given another activity",
         [this](qint64 event, qint64) {
             Exec("UPDATE event SET ActID=?, ActLocID=?, Seq=Seq+1, UpdateBy=? WHERE EventID=?",
                  {season.activity[1], season.actLoc[1], season.admin, event});
         },
         "Event %2 has been changed by " + DispUtil::GetUserFullname(season.admin) +
             " since the list was read, so it was not moved.",
         true},
        {"the place booked by another event",
         [this](qint64, qint64 lake) {
             const qint64 other = NewEvent(1, season.etypeActivity, kSunday, P(0));
             Exec("UPDATE event SET ActLocID=? WHERE EventID=?", {lake, other});
         },
         lakeTaken, false},
        {"the event deleted", [this](qint64 event, qint64) { Exec("DELETE FROM event WHERE EventID=?", {event}); },
         "Event %3 has been deleted by another user, so nothing was stored for it.", false},
    };
    const qint64 lake = SwimPlace("Lake", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM event WHERE ActID<>?", {season.diningActivity});
        ScriptedUi ui;
        const qint64 ev = NewEvent(0, season.etypeActivity, kSunday, P(0));
        frmBestFacility* w = Open();
        ASSERT_EQ(Rows(w), (QList<std::pair<qint64, qint64>>{{ev, lake}}));
        const QString listed = Events::GetEventDesc(ev, 1, true, true);
        const QString row = Events::BestFacilityStore::ListedEvent(w->lstEvents->Cell(0, 2));
        c.meanwhile(ev, lake);
        const qint64 seq = Count("SELECT Seq FROM event WHERE EventID=?", {ev});
        const QString now = Events::GetEventDesc(ev, 1, true, true);
        w->lstEvents->SetListIndex(0);
        ui.ExpectBox(1, QString(c.told).replace("%1", listed).replace("%2", now).replace("%3", row));
        w->cmdMoveEvent->click();
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE ActLocID=? AND EventID=?", {lake, ev}), 0);
        EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {ev}), seq);
        if (Count("SELECT COUNT(*) FROM event WHERE EventID=?", {ev}) > 0) {
            EXPECT_EQ(Count("SELECT ActLocID FROM event WHERE EventID=?", {ev}),
                      c.kept ? season.actLoc[1] : season.actLoc[0]);
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
