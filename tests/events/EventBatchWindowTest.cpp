// The batch events window on the small season, stretched to three weeks: its boxes, filters, list, selection
// and the four batch operations against the real server.
#include "EventsFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "events/Events_gui.h"
#include "events/frmEventBatch.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/CloseMidRun.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Camp days of week 3 (the season opens on a Saturday, day 14).
constexpr int kMonday3 = 16;
constexpr int kTuesday3 = 17;
constexpr int kWednesday3 = 18;

}  // namespace

class EventBatchWindowTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivUpdate = true;
        Data::Session.CurUser = season.admin;
        // Three weeks in the boxes; the active range is the first day alone, which the list must ignore.
        Data::Days.MaxWeek = 3;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 0;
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

    frmEventBatch* Open() {
        frmEventBatch* w = frmEventBatch::Open();
        EXPECT_TRUE(w->TestProbe().FormReady);
        return w;
    }
    // A user's choice of a row: the box reports it as it does a click.
    static void Choose(ChoiceBox* box, int row) { box->setCurrentIndex(row); }
    static void Choose(ChoiceBox* box, const QString& text) { Choose(box, box->findText(text)); }
    static QList<qint64> Listed(frmEventBatch* w) {
        QList<qint64> ids;
        for (int r = 0; r < w->lstEvents->RowCount(); ++r) ids << w->lstEvents->Cell(r, 0).toLongLong();
        return ids;
    }
    static void Select(frmEventBatch* w, const QList<qint64>& ids) {
        for (int r = 0; r < w->lstEvents->RowCount(); ++r)
            w->lstEvents->topLevelItem(r)->setSelected(ids.contains(w->lstEvents->Cell(r, 0).toLongLong()));
    }
    // Lists the week-3 events and selects the given ones.
    void ListWeek3(frmEventBatch* w, const QList<qint64>& selected) {
        Choose(w->cbxWeekS, 3);
        Select(w, selected);
    }
    static QList<bool> Enabled(frmEventBatch* w) {
        return {w->cmdEdit->isEnabled(), w->cmdChange->isEnabled(), w->cmdCopy->isEnabled(), w->cmdDelete->isEnabled(),
                w->cmdReset->isEnabled()};
    }
    qint64 Column(qint64 id, const QString& column) {
        return Count("SELECT " + column + " FROM event WHERE EventID=?", {id});
    }
    QString Desc(qint64 id) { return Events::GetEventDesc(id, 1, true, true); }
    void Stamp(qint64 id) {
        Exec("UPDATE event SET UpdateBy=0, UpdateDate='2020-01-01 00:00:00' WHERE EventID=?", {id});
    }
    void Evq(qint64 id) { Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {id}); }

    // The day log holds only what this test writes.
    void FreshLog() {
        Log::CloseLog();
        QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        OpenLog();
    }

    QList<qint64> editors;
};

TEST_F(EventBatchWindowTest, OpensWithFilledBoxesAnEmptyListAndOneInstance) {
    ScriptedUi ui;
    frmEventBatch* w = Open();
    EXPECT_EQ(frmEventBatch::Open(), w);
    EXPECT_EQ(w->cbxWeekS->count(), 4);
    EXPECT_EQ(w->cbxWeekC->itemText(0), "(No Change)");
    EXPECT_EQ(w->cbxDayC->count(), 8);
    EXPECT_EQ(w->cbxDayS->itemText(1), "Sun");
    EXPECT_EQ(w->cbxDayS->itemText(7), "Sat");
    for (ChoiceBox* box : {w->cbxETypeS, w->cbxETypeC}) {
        EXPECT_EQ(box->itemText(1), "[Regular Event]");
        EXPECT_EQ(box->itemData(1).toLongLong(), 0);
        EXPECT_EQ(box->itemData(0).toLongLong(), -1);
    }
    EXPECT_EQ(w->cbxActLocS->count(), w->cbxActLocC->count());
    EXPECT_EQ(w->cbxGenderC->itemText(3), "Girls only");
    EXPECT_EQ(w->lblBunks->text(), "Has " + Data::Days.BunkWordPlural + ":");
    EXPECT_EQ(w->cbxBunksS->itemText(2), "No " + Data::Days.BunkWordPlural);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));
    EXPECT_EQ(w->StaticText1.Count(), 6);
}

TEST_F(EventBatchWindowTest, FiltersListTheMatchingEventsOfTheWholeSeason) {
    // Week 3 is outside the active range (day 0) and holds only these events.
    const qint64 monday3 = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 tuesday3 = NewEvent(1, season.etypeActivity, kTuesday3, P(0));
    const qint64 regular = NewEvent(2, 0, kTuesday3, P(2));
    const qint64 hiddenOnly = NewEvent(3, season.etypeActivity, kWednesday3, P(0));
    Ctkt(hiddenOnly, season.camper[0], 1);
    const qint64 withCampers = NewEvent(0, season.etypeActivity, kWednesday3, P(2));
    Ctkt(withCampers, season.camper[1], 1);
    Ctkt(withCampers, season.camper[2], 0);
    const qint64 bare = NewEvent(1, season.etypeActivity, kWednesday3, P(3));

    struct Case {
        const char* name;
        std::function<void(frmEventBatch*)> choose;
        QList<qint64> listed;  // in list order when it matters; sorted otherwise
        bool ordered;
    };
    const Case cases[] = {
        {"week 3 and Monday",
         [](frmEventBatch* w) {
             Choose(w->cbxWeekS, 3);
             Choose(w->cbxDayS, 2);
         },
         {monday3},
         true},
        {"regular event", [](frmEventBatch* w) { Choose(w->cbxETypeS, "[Regular Event]"); }, {regular}, true},
        {"no campers in week 3",
         [](frmEventBatch* w) {
             Choose(w->cbxWeekS, 3);
             Choose(w->cbxCampersS, 2);
         },
         {monday3, tuesday3, regular, hiddenOnly, bare},
         false},
        {"has campers in week 3",
         [](frmEventBatch* w) {
             Choose(w->cbxWeekS, 3);
             Choose(w->cbxCampersS, 1);
         },
         {withCampers},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        frmEventBatch* w = Open();
        c.choose(w);
        QList<qint64> got = Listed(w);
        QList<qint64> want = c.listed;
        if (!c.ordered) {
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(w->lblStatus->text(), Events::EventBatch::StatusText(int(want.size()), 0));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EventBatchWindowTest, AllFiltersOnAnyRunNoQuery) {
    ScriptedUi ui;
    frmEventBatch* w = Open();
    Choose(w->cbxWeekS, 1);
    ASSERT_GT(w->lstEvents->RowCount(), 0);
    WatchSql();
    Choose(w->cbxWeekS, 0);
    EXPECT_EQ(SqlSince(), 0);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    // Not "0 Events": the season has events, the list waits for a filter.
    EXPECT_EQ(w->lblStatus->text(), "Choose a filter to list events");
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));
}

TEST_F(EventBatchWindowTest, CustomNamedEventSortsByItsActivity) {
    // activity[1] "Climbing" sorts before activity[0] "Swim", although "[Campfire]" sorts after "Swim" as text.
    const qint64 swim = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 campfire = NewEvent(1, season.etypeActivity, kMonday3, P(2));
    Exec("UPDATE event SET Custom='Campfire' WHERE EventID=?", {campfire});
    ScriptedUi ui;
    frmEventBatch* w = Open();
    Choose(w->cbxWeekS, 3);
    EXPECT_EQ(Listed(w), (QList<qint64>{campfire, swim}));
    EXPECT_EQ(w->lstEvents->Cell(0, 1), "[Campfire]  3 Mon Period 2  ");
}

// Typed text that leaves a filter with no row chosen empties the list at once, with the focus still in the box, so
// no button (nor its Alt shortcut) acts on a list the boxes no longer describe; leaving the box changes nothing more.
TEST_F(EventBatchWindowTest, TypedFilterTextEmptiesTheListAtOnce) {
    ScriptedUi ui;
    frmEventBatch* w = Open();
    Choose(w->cbxWeekS, 1);
    const QList<qint64> week1 = Listed(w);
    ASSERT_FALSE(week1.isEmpty());
    Choose(w->cbxDayS, 2);
    const int mondays = w->lstEvents->RowCount();
    ASSERT_LT(mondays, week1.size());
    w->cmdSelectAll->click();
    ASSERT_TRUE(w->cmdChange->isEnabled());

    w->cbxDayS->setEditText("Mo?");
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));
    // Leaving for another window, or for another control, leaves it so.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w->cbxDayS, &away);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w->cbxDayS, &out);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));

    // The day box has no row chosen now: only the week filters.
    w->cmdUpdateList->click();
    EXPECT_EQ(Listed(w), week1);

    // A box whose text is its row's, in other letters, is no typed text.
    w->cbxWeekS->setEditText("1");
    Choose(w->cbxDayS, 2);
    w->cbxDayS->setEditText("MON");
    QCoreApplication::sendEvent(w->cbxDayS, &out);
    EXPECT_EQ(w->lstEvents->RowCount(), mondays);
}

TEST_F(EventBatchWindowTest, SelectionDrivesStatusAndButtons) {
    const qint64 only = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 second = NewEvent(1, season.etypeActivity, kMonday3, P(2));
    const qint64 third = NewEvent(2, season.etypeActivity, kMonday3, P(3));
    ScriptedUi ui;
    frmEventBatch* w = Open();
    // Select All on an empty list changes nothing.
    w->cmdSelectAll->click();
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));

    Choose(w->cbxWeekS, 3);
    Choose(w->cbxPeriodS, w->cbxPeriodS->findData(P(0)));
    ASSERT_EQ(Listed(w), QList<qint64>{only});
    Select(w, {only});
    EXPECT_EQ(w->lblStatus->text(), "1 Event, 1 Selected");
    EXPECT_EQ(Enabled(w), QList<bool>(5, true));
    w->cmdEdit->click();
    EXPECT_EQ(editors, QList<qint64>{only});
    EXPECT_EQ(w->lstEvents->selectedItems().size(), 1);

    Choose(w->cbxPeriodS, 0);
    EXPECT_EQ(w->lstEvents->RowCount(), 3);
    EXPECT_EQ(Enabled(w), QList<bool>(5, false));
    Select(w, {only, third});
    EXPECT_EQ(w->lblStatus->text(), "3 Events, 2 Selected");
    EXPECT_EQ(Enabled(w), (QList<bool>{false, true, true, true, true}));
    w->cmdInvertSelection->click();
    EXPECT_EQ(w->lblStatus->text(), "3 Events, 1 Selected");
    EXPECT_TRUE(w->cmdEdit->isEnabled());
    EXPECT_TRUE(w->lstEvents->topLevelItem(int(Listed(w).indexOf(second)))->isSelected());
    w->cmdInvertSelection->click();
    EXPECT_EQ(w->lblStatus->text(), "3 Events, 2 Selected");
    EXPECT_FALSE(w->lstEvents->topLevelItem(int(Listed(w).indexOf(second)))->isSelected());
    w->cmdSelectAll->click();
    EXPECT_EQ(w->lblStatus->text(), "3 Events, 3 Selected");
}

TEST_F(EventBatchWindowTest, CheckFormRefusesTypedChangeListsBeforeAsking) {
    const qint64 e = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    Stamp(e);
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {e});
    w->cbxWeekC->setEditText("9");
    w->cbxDayC->setEditText("Someday");
    for (QPushButton* b : {w->cmdChange, w->cmdCopy}) {
        ui.ExpectBox(1, "Change or Copy, Select from the list: Week, Day,");
        b->click();
    }
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[0].message, "Change or Copy, Select from the list: Week, Day,");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(Column(e, "UpdateBy"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE Week=3"), 1);
}

TEST_F(EventBatchWindowTest, EveryBatchAsksOnceAndCancelChangesNothing) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 b = NewEvent(1, season.etypeActivity, kMonday3, P(2));
    Stamp(a);
    Stamp(b);
    struct Case {
        QPushButton* frmEventBatch::*button;
        const char* question;
        const char* confirm;
    };
    const Case cases[] = {
        {&frmEventBatch::cmdChange, "Really change all the selected events?", "Change Events"},
        {&frmEventBatch::cmdCopy, "Really copy/change the selected events?", "Copy/Change Events"},
        {&frmEventBatch::cmdDelete, "Really delete all the selected events?", "Delete"},
        {&frmEventBatch::cmdReset, "Really reset Minimum, Target and Maximum campers on all the selected events?",
         "Reset"},
    };
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a, b});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm);
        ui.ExpectBox(3, c.question);
        (w->*c.button)->click();
        const Ui::MessageBoxRequest box = ui.Boxes().last();
        EXPECT_EQ(box.icon, 3);
        EXPECT_EQ(box.caption1, c.confirm);
        EXPECT_EQ(box.caption3, "Cancel");
        EXPECT_TRUE(box.caption2.isEmpty());
        // The selection survives: the list was not refilled.
        EXPECT_EQ(w->lstEvents->selectedItems().size(), 2);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE Week=3 AND UpdateBy=0"), 2);
}

// Closed while a batch runs (it yields per event, and the list fills again after it): the close waits for the batch,
// which goes over every selected event and refills the list, and the window closes after it.
TEST_F(EventBatchWindowTest, AClosePutOffWhileABatchRunsRunsOnceTheListIsFilledAgain) {
    const struct {
        QPushButton* frmEventBatch::*button;
        const char* question;
        qsizetype listed;
    } cases[] = {
        {&frmEventBatch::cmdReset, "Really reset", 2},
        {&frmEventBatch::cmdCopy, "Really copy/change", 4},
        {&frmEventBatch::cmdDelete, "Really delete", 0},
    };
    ScriptedUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        Exec("DELETE FROM event WHERE Week=3");
        const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(0));
        const qint64 b = NewEvent(1, season.etypeActivity, kTuesday3, P(2));
        frmEventBatch* w = Open();
        ListWeek3(w, {a, b});
        ui.ExpectBox(1, c.question);
        CloseMidRun close(w);
        (w->*c.button)->click();
        ASSERT_TRUE(close.StillOpen());
        EXPECT_EQ(Listed(w).size(), c.listed);
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(EventBatchWindowTest, ChangeWithNothingChosenStampsTheEventsAndDropsTheirQuality) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 b = NewEvent(1, season.etypeActivity, kMonday3, P(2));
    for (qint64 id : {a, b}) {
        Stamp(id);
        Evq(id);
    }
    const QString descA = Desc(a);
    FreshLog();
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a, b});
    ui.ExpectBox(1, "Really change all the selected events?");
    w->cmdChange->click();
    for (qint64 id : {a, b}) {
        EXPECT_EQ(Column(id, "UpdateBy"), season.admin);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND UpdateDate>'2020-01-02'", {id}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {id}), 0);
    }
    // Nothing else of the event moved.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=? AND ActLocID=? AND PeriodID=? AND Week=3 AND Day=2 "
                    "AND DayOfCamp=? AND ChainEventID=0",
                    {a, season.actLoc[0], P(0), kMonday3}),
              1);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.contains("U 10006 Updated Event " + descA)) << lines.join('\n').toStdString();
    // The list is refilled afterwards, with nothing selected.
    EXPECT_EQ(Listed(w).size(), 2);
    EXPECT_EQ(w->lblStatus->text(), "2 Events, 0 Selected");
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(EventBatchWindowTest, ChangeWritesTheChosenColumns) {
    const qint64 week1 = season.BunkEvent(0, 0, 0);
    const qint64 periodOnly = NewEvent(1, season.etypeActivity, kMonday3, P(0));
    const qint64 flags = NewEvent(2, season.etypeActivity, kMonday3, P(2));
    const qint64 moved = NewEvent(0, season.etypeActivity, kTuesday3, P(3));
    Exec("UPDATE event SET MinCampers=5, TargetCampers=6, MaxCampers=7, ETypeID=? WHERE EventID=?",
         {season.etypeTrip, moved});
    const qint64 otherActLoc = season.actLoc[3];

    struct Case {
        const char* name;
        qint64 event;
        std::function<void(frmEventBatch*)> choose;
        QString logTail;
        QStringList columns;
        QList<qint64> values;
    };
    const qint64 wednesdayOfWeek3 = Data::CampDay(3, 4);
    const Case cases[] = {
        {"week and day",
         week1,
         [](frmEventBatch* w) {
             Choose(w->cbxWeekC, 3);
             Choose(w->cbxDayC, 4);
         },
         "; Week: 3; Day: Wed",
         {"Week", "Day", "DayOfCamp"},
         {3, 4, wednesdayOfWeek3}},
        {"period alone",
         periodOnly,
         [this](frmEventBatch* w) { Choose(w->cbxPeriodC, w->cbxPeriodC->findData(P(3))); },
         "; PeriodID: Period 3",
         {"PeriodID", "DayOfCamp"},
         {P(3), kMonday3}},
        {"hidden and girls",
         flags,
         [](frmEventBatch* w) {
             Choose(w->cbxHiddenC, "Hidden");
             Choose(w->cbxGenderC, "Girls only");
         },
         "; Hidden Event: Yes; Camper Gender: Girls",
         {"HiddenEvent", "GenderCamper"},
         {1, 2}},
        {"activity-location and regular",
         moved,
         [otherActLoc](frmEventBatch* w) {
             Choose(w->cbxActLocC, w->cbxActLocC->findData(otherActLoc));
             Choose(w->cbxETypeC, "[Regular Event]");
         },
         "",
         {"ActLocID", "ActID", "ETypeID", "MinCampers", "TargetCampers", "MaxCampers"},
         {otherActLoc, season.actLocActivity[3], 0, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshLog();
        const QString desc = Desc(c.event);
        ScriptedUi ui;
        frmEventBatch* w = Open();
        Choose(w->cbxActLocS, w->cbxActLocS->findData(Count("SELECT ActLocID FROM event WHERE EventID=?", {c.event})));
        Choose(w->cbxWeekS, int(Column(c.event, "Week")));
        Select(w, {c.event});
        ASSERT_EQ(w->lstEvents->selectedItems().size(), 1);
        c.choose(w);
        ui.ExpectBox(1, "Really change");
        w->cmdChange->click();
        for (qsizetype i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(Column(c.event, c.columns[i]), c.values[i]) << c.columns[i].toStdString();
        const QStringList lines = LogLines();
        ASSERT_FALSE(lines.isEmpty());
        if (!c.logTail.isEmpty())
            EXPECT_EQ(lines[0], "U 10006 Updated Event " + desc + c.logTail);
        else
            EXPECT_TRUE(lines[0].startsWith("U 10006 Updated Event " + desc + "; Activity/Location: "));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The day follows the week and weekday on its own line after the change.
    EXPECT_EQ(Column(week1, "Week"), 3);
}

TEST_F(EventBatchWindowTest, ContinueWithANewPeriodLooksFromTheOldPeriod) {
    const qint64 e = NewEvent(0, season.etypeActivity, kMonday3, P(2));
    const qint64 next = NewEvent(0, season.etypeActivity, kMonday3, P(3));
    const qint64 unlinked = NewEvent(1, season.etypeActivity, kTuesday3, P(2));
    const qint64 gone = NewEvent(2, season.etypeActivity, kTuesday3, P(3));
    Chain(unlinked, gone + 1000);  // links to an event that no longer exists
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {e, unlinked});
    Choose(w->cbxContinueC, "Continue to next period");
    Choose(w->cbxPeriodC, w->cbxPeriodC->findData(P(3)));
    ui.ExpectBox(1, "Really change");
    w->cmdChange->click();
    EXPECT_EQ(Column(e, "ChainEventID"), next);
    EXPECT_EQ(Column(e, "PeriodID"), P(3));
    EXPECT_EQ(Column(unlinked, "ChainEventID"), 0);
}

TEST_F(EventBatchWindowTest, CopyDuplicatesEachEventWithItsTicketsAndNoLink) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(2));
    const qint64 next = NewEvent(0, season.etypeActivity, kMonday3, P(3));
    Chain(a, next);
    Btkt(a, season.bunk[0]);
    Stkt(a, season.counselor[0], 1);
    Ctkt(a, season.camper[0]);
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a});
    ui.ExpectBox(1, "Really copy/change");
    w->cmdCopy->click();
    const qint64 copy = Count("SELECT MAX(EventID) FROM event");
    ASSERT_NE(copy, next);
    for (const char* column : {"ActLocID", "Week", "Day", "PeriodID", "DayOfCamp", "ETypeID"})
        EXPECT_EQ(Column(copy, column), Column(a, column)) << column;
    EXPECT_EQ(Column(copy, "ChainEventID"), 0);
    EXPECT_EQ(Column(a, "ChainEventID"), next);
    for (const char* table : {"btkt", "stkt", "ctkt"})
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM %1 WHERE EventID=?").arg(table), {copy}), 1) << table;
    EXPECT_EQ(Listed(w).size(), 3);
}

TEST_F(EventBatchWindowTest, DeleteKeepsTheContinuingEvent) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(2));
    const qint64 next = NewEvent(0, season.etypeActivity, kMonday3, P(3));
    const qint64 b = NewEvent(1, season.etypeActivity, kTuesday3, P(2));
    Chain(a, next);
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a, b});
    ui.ExpectBox(1, "Really delete all the selected events?");
    w->cmdDelete->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?, ?)", {a, b}), 0);
    EXPECT_EQ(Listed(w), QList<qint64>{next});
}

TEST_F(EventBatchWindowTest, AFailedChangeShowsItsBoxOnceAndStoresNoneOfTheStep) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    const qint64 refused = NewEvent(1, season.etypeActivity, kMonday3, P(2));
    const qint64 c = NewEvent(2, season.etypeActivity, kMonday3, P(3));
    for (qint64 id : {a, refused, c}) Stamp(id);
    Exec(QString("CREATE TRIGGER refuse_one BEFORE UPDATE ON event FOR EACH ROW BEGIN IF OLD.EventID = %1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
             .arg(refused));
    FreshLog();
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a, refused, c});
    ui.ExpectBox(1, "Really change");
    ui.ExpectBox(1, "Database error");
    w->cmdChange->click();
    // The change is one step: the refusal of one event keeps every event as it was, with no line.
    for (qint64 id : {a, refused, c}) EXPECT_EQ(Column(id, "UpdateBy"), 0);
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('\n').toStdString();
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(EventBatchWindowTest, BatchButtonsRetestTheUpdatePrivilege) {
    const qint64 a = NewEvent(0, season.etypeActivity, kMonday3, P(0));
    ScriptedUi ui;
    frmEventBatch* w = Open();
    ListWeek3(w, {a});
    Data::Session.PrivUpdate = false;
    for (QPushButton* b : {w->cmdChange, w->cmdCopy, w->cmdDelete, w->cmdReset}) {
        ui.ExpectBox(1, "You are not allowed to change events");
        b->click();
    }
    EXPECT_EQ(ui.Boxes().size(), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {a}), 1);
}
