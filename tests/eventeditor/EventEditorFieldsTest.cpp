// The event editor's placement, flag, name, limit and gender fields: which change box each change ticks, the
// camp-day arithmetic of the week, day and date controls, and the activity's defaults.
#include "EventEditorFixture.h"

#include "calendar/frmCalendar.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util4_gui.h"
#include "util/Util5.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

using Step = std::function<void(frmEvent&, WindowDriver&)>;

// Replaces the camp dates in the shared Data::Days for the length of a test and hands each test
// one activity event, saturday. Its limits 5, 7 and 15 all differ from Swim's own 4, 8 and 12, so
// a number in a field tells whether it came from the event or from the activity.
class EventEditorFields : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that call alone, so it is asked for again
        // here. Returning before saved_ is filled also tells TearDown that there are no dates to
        // put back.
        if (IsSkipped() || HasFatalFailure()) return;
        // Data::Days outlives the test, so its three values are kept before the lines below
        // overwrite them.
        saved_ = {Data::Days.OpenDate, Data::Days.EndDate, Data::Days.MaxWeek};
        // The season's rows seen from a camp that opens on Wednesday 25 June 2025 and runs two weeks; the editor
        // works from the calendar alone.
        Data::Days.OpenDate = QDateTime(QDate(2025, 6, 25), QTime(0, 0));
        Data::Days.MaxWeek = 2;
        // Two weeks counted from day 0 end on day 13: 25 June plus 13 days is 8 July.
        Data::Days.EndDate = Data::Days.OpenDate.addDays(13);
        // Camp day 3, Saturday 28 June, in the first activity period, at Swim's place.
        saturday = NewEvent(0, season.etypeActivity, 0, P(0));
        // Camp day, week and weekday are stored side by side and have to agree: day 3 lies within
        // days 0 to 6, which is week 1, and weekdays count from Sunday as 1, so Saturday is 7.
        Exec(
            "UPDATE event SET DayOfCamp=3, Week=1, Day=7, MinCampers=5, TargetCampers=7, MaxCampers=15 WHERE "
            "EventID=?",
            {saturday});
    }
    void TearDown() override {
        // The order of the three names must match the order in which SetUp stored them.
        if (saved_) std::tie(Data::Days.OpenDate, Data::Days.EndDate, Data::Days.MaxWeek) = *saved_;
        EventEditorTest::TearDown();
    }

    // Chooses the popup's row tagged with the ID, as a user chooses it by its text.
    static void ChooseTag(WindowDriver& drv, const QString& name, qint64 tag) {
        // The row is looked up by its ID; the check after the choice reports a missed row here
        // rather than as a puzzling tick later in the test.
        drv.choose(name, PopupTags::IndexOfTag(drv.control<QComboBox>(name), QVariant(tag)));
        EXPECT_EQ(PopupTags::SelectedID(drv.control<QComboBox>(name)), tag);
    }
    // Types into a field on the page and leaves it as a user does, so its lost-focus check runs.
    static void Leave(frmEvent& w, WindowDriver& drv, const QString& field, const QString& text) {
        // The limit fields sit on the campers page, which has to be in front before a field can
        // take focus and keys.
        w.tabEvent->SetValue(frmEvent::PageCampers);
        drv.type(field, text);
        // Tab takes the focus out of the field, and that loss makes the editor read the text.
        // Focus moves within the active window, so callers open the editor with EditActive.
        drv.pressTab();
        QCoreApplication::processEvents();
    }
    // Waits until the new window is active, because Qt gives the keyboard focus to the active
    // window. Returns nullptr when no editor stayed open; a window that does not become active is
    // reported as a failure but still returned.
    frmEvent* EditActive(qint64 id) {
        frmEvent* w = Edit(id);
        if (!w) return nullptr;
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Background of a limit field as #rrggbb. The tests expect white where the number equals the
    // activity's own limit and black where it departs from it.
    static QString Base(const QLineEdit* field) { return field->palette().color(QPalette::Base).name(); }

    qint64 saturday = 0;

private:
    std::optional<std::tuple<QDateTime, QDateTime, qint64>> saved_;
};

// Each case opens a fresh editor on the same stored event and none of them saves, so every case
// starts from the same loaded values and its ticks come from its own change.
TEST_F(EventEditorFields, EachChangeTicksItsOwnBoxAndAChangeBackUnticksIt) {
    const qint64 next = NewEvent(2, season.etypeActivity, 0, P(2));
    // The link makes chContinues load ticked, which the case that unticks it depends on.
    Chain(saturday, next);
    // A second place for Swim at another location, so that the place can change while the activity
    // stays the same.
    const qint64 deepEnd = Insert(10011, "actloc", "ActLocID", {"Name", "ActID", "LocID"},
                                  {"Deep End", season.activity[0], season.location[1]});
    struct Case {
        const char* what;
        Step change;
        // Names in the order ModifyBoxes gives them, since the lists are compared element by
        // element.
        QStringList ticked;
    };
    // Saturday of week 2 is camp day 7 + 3 = 10 instead of 3, so week and camp day differ from the
    // loaded ones while the weekday does not.
    const Step week2 = [](frmEvent&, WindowDriver& drv) { drv.choose("cbxWeek", "2"); };
    const Case cases[] = {
        {"another week", week2, {"chModWeek", "chModDayOfCamp"}},
        {"the loaded week again",
         [&](frmEvent& w, WindowDriver& drv) {
             week2(w, drv);
             drv.choose("cbxWeek", "1");
         },
         {}},
        {"another weekday",
         [](frmEvent&, WindowDriver& drv) { drv.choose("cbxDay", "Sun"); },
         {"chModDay", "chModDayOfCamp"}},
        {"another type",
         [&](frmEvent&, WindowDriver& drv) { ChooseTag(drv, "cbxEType", season.etypeTrip); },
         {"chModEType"}},
        {"the loaded type again",
         [&](frmEvent&, WindowDriver& drv) {
             // A box shows a difference from the loaded value, not that the control was touched,
             // so trip and back to activity leaves nothing ticked.
             ChooseTag(drv, "cbxEType", season.etypeTrip);
             ChooseTag(drv, "cbxEType", season.etypeActivity);
         },
         {}},
        {"another period", [&](frmEvent&, WindowDriver& drv) { ChooseTag(drv, "cbxPeriod", P(2)); }, {"chModPeriod"}},
        {"another place of the same activity",
         [&](frmEvent&, WindowDriver& drv) { ChooseTag(drv, "cbxActLoc", deepEnd); },
         {"chModActLoc", "chModMinMaxTarget"}},
        {"the loaded place again: the limits stay the activity's",
         [&](frmEvent&, WindowDriver& drv) {
             // The first place chosen replaces 5, 7 and 15 with Swim's 4, 8 and 12. Going back to
             // the loaded place clears the place's box but does not bring the event's own limits
             // back, so the limits' box stays ticked.
             ChooseTag(drv, "cbxActLoc", deepEnd);
             ChooseTag(drv, "cbxActLoc", season.actLoc[0]);
         },
         {"chModMinMaxTarget"}},
        {"hidden", [](frmEvent&, WindowDriver& drv) { drv.check("chHidden"); }, {"chModHidden"}},
        {"hidden and back, whatever the box meanwhile",
         [](frmEvent&, WindowDriver& drv) {
             drv.check("chHidden");
             drv.uncheck("chModHidden");
             drv.check("chModHidden");
             // The box was last ticked by hand, yet it must clear now, because the flag is back at
             // its loaded value.
             drv.uncheck("chHidden");
         },
         {}},
        {"temporary", [](frmEvent&, WindowDriver& drv) { drv.check("chTemporary"); }, {"chModTemporary"}},
        {"no longer continuing", [](frmEvent&, WindowDriver& drv) { drv.uncheck("chContinues"); }, {"chModContinues"}},
        {"custom without a text yet", [](frmEvent&, WindowDriver& drv) { drv.check("chCustom"); }, {}},
        {"custom with a text",
         [](frmEvent&, WindowDriver& drv) {
             drv.check("chCustom");
             // A custom text has no box of its own and counts as a change of place. Ticking
             // chCustom alone is no change yet, as the text is still the loaded empty one.
             drv.type("txtCustom", "Campfire");
         },
         {"chModActLoc"}},
        {"girls",
         [](frmEvent& w, WindowDriver& drv) {
             // The gender segments are on the campers page, so it has to be shown before they can
             // be clicked.
             w.tabEvent->SetValue(frmEvent::PageCampers);
             drv.click("segGenderGirls");
         },
         {"chModGender"}},
        {"girls and back to mixed",
         [](frmEvent& w, WindowDriver& drv) {
             w.tabEvent->SetValue(frmEvent::PageCampers);
             drv.click("segGenderGirls");
             drv.click("segGenderMixed");
         },
         {}},
        {"a limit with a fraction",
         [](frmEvent& w, WindowDriver& drv) { Leave(w, drv, "txtTargetCampers", "7.9"); },
         {"chModMinMaxTarget"}},
        {"a limit typed back to its loaded value",
         [](frmEvent& w, WindowDriver& drv) {
             // Leaving 12 ticks the limits' box and leaving 15 does not untick it, unlike the
             // flags and lists. One box stands for all three limits, so a single field back at its
             // loaded value says nothing about the other two.
             Leave(w, drv, "txtMaxCampers", "12");
             Leave(w, drv, "txtMaxCampers", "15");
         },
         {"chModMinMaxTarget"}},
        {"a limit left as loaded", [](frmEvent& w, WindowDriver& drv) { Leave(w, drv, "txtMinCampers", "5"); }, {}},
        {"secret signup", [](frmEvent&, WindowDriver& drv) { drv.check("chSecretSignup"); }, {"chModSecretSignup"}},
        {"notes",
         [](frmEvent& w, WindowDriver& drv) {
             w.tabEvent->SetValue(frmEvent::PageNotes);
             drv.type("txtNotes", "x");
         },
         {"chModNotes"}},
    };
    // Checked once after the loop: neither the changes nor closing a window with unsaved ticks may
    // put up a message.
    ScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmEvent* w = EditActive(saturday);
        ASSERT_TRUE(w);
        WindowDriver drv(w);
        c.change(*w, drv);
        EXPECT_EQ(TickedBoxes(*w), c.ticked);
        w->close();
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Types a limit and acts at once, so the field has not been left when the action begins and its
// text is still pending. Each action must take that text in and store it. The nine rounds work on
// the one event, and nothing is reset between them.
TEST_F(EventEditorFields, ACamperLimitTypedJustBeforeTheActionIsStored) {
    struct Action {
        const char* what;
        Step run;
        bool closes;
    };
    const Action actions[] = {
        {"a click on OK", [](frmEvent&, WindowDriver& drv) { drv.click("cmdOK"); }, true},
        {"a click on Apply", [](frmEvent&, WindowDriver& drv) { drv.click("cmdApply"); }, false},
        {"Return", [](frmEvent&, WindowDriver& drv) { drv.pressReturn(); }, true},
    };
    struct Limit {
        const char* field;
        const char* column;
        int first;  // the value typed for the first action; each next action types one more
    };
    // Over the three actions the minimum gets 1, 2 and 3, the target 8, 9 and 10, the maximum 16,
    // 17 and 18. Each number is new against the stored one, so there is something to save every
    // time, and the three limits stay in ascending order.
    const Limit limits[] = {{"txtMinCampers", "MinCampers", 1},
                            {"txtTargetCampers", "TargetCampers", 8},
                            {"txtMaxCampers", "MaxCampers", 16}};
    ScriptedUi ui;
    int step = 0;
    for (const Action& a : actions) {
        for (const Limit& l : limits) {
            SCOPED_TRACE(std::string(a.what) + " " + l.field);
            frmEvent* w = EditActive(saturday);
            ASSERT_TRUE(w);
            // OK and Return may destroy the window. The QPointer turns null by itself then, so
            // after the action the window is reached through it and no longer through w.
            QPointer<frmEvent> open(w);
            WindowDriver drv(w);
            w->tabEvent->SetValue(frmEvent::PageCampers);
            const qint64 value = l.first + step;
            // Read just before the action: the counter must rise by exactly one, which shows that
            // the pending text and the action went into one save and not two.
            const qint64 seq = Count("SELECT Seq FROM event WHERE EventID=?", {saturday});
            // The focus stays in the field for the action.
            drv.type(l.field, QString::number(value));
            a.run(*w, drv);
            QCoreApplication::processEvents();
            EXPECT_EQ(Count(QString("SELECT %1 FROM event WHERE EventID=?").arg(l.column), {saturday}), value);
            EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {saturday}), seq + 1);
            // A closed window may be hidden or already deleted; either counts as closed.
            EXPECT_EQ(open.isNull() || !open->isVisible(), a.closes);
            if (open) open->close();
            // processEvents leaves deferred deletions waiting, so they are sent here before the
            // next round opens another editor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ++step;
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Uses a camp that opens midweek: its weeks run from Wednesday to Tuesday, so the Sunday of week 1
// comes after that week's Wednesday and not before it.
TEST_F(EventEditorFields, WeekAndDayCountFromTheOpeningWeekdayAndTheLabelShowsTheListsDate) {
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    EXPECT_EQ(drv.text("lblEventDate"), Util5::LongDate(QDate(2025, 6, 28)));
    struct Case {
        QString week, day;
        qint64 dayOfCamp;
        QDate date;
    };
    // The camp day is (week - 1) * 7 plus the days since the opening weekday. Tuesday is 6 days
    // after Wednesday; Sunday of week 2 is 7 + 4 = 11, and 25 June plus 11 days is 6 July.
    const Case cases[] = {
        {"1", "Wed", 0, {2025, 6, 25}},
        {"1", "Tue", 6, {2025, 7, 1}},
        {"1", "Sun", 4, {2025, 6, 29}},
        {"2", "Sun", 11, {2025, 7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.week + " " + c.day).toStdString());
        // One window goes through all cases, so each starts from the placement the last one left;
        // the result has to depend on the two lists alone.
        drv.choose("cbxWeek", c.week);
        drv.choose("cbxDay", c.day);
        EXPECT_EQ(w->TestProbe().DayOfCamp, c.dayOfCamp);
        EXPECT_EQ(drv.text("lblEventDate"), Util5::LongDate(c.date));
        EXPECT_TRUE(w->chModDayOfCamp->isChecked());
    }
    // Back on the loaded week and day, the date is the loaded one again.
    drv.choose("cbxWeek", "1");
    drv.choose("cbxDay", "Sat");
    EXPECT_EQ(w->TestProbe().DayOfCamp, 3);
    EXPECT_EQ(TickedBoxes(*w), QStringList());
}

// A picked date must set the camp day, both lists and the label together, with the boxes judged
// against the loaded values just as when the lists are used directly.
TEST_F(EventEditorFields, TheCalendarSetsTheDayAndTheListsAndCancellingKeepsThePlacement) {
    // The picker is answered by clicking a day of the page it shows, or cancelled.
    const auto pick = [](ScriptedUi& ui, const QDate& day) {
        // The handler is queued now and runs when the dialog opens, so pick has to be called
        // before the click on cmdGetEventDate.
        ui.ExpectModal([day](QDialog& d) {
            auto& picker = static_cast<frmCalendar&>(d);
            WindowDriver drv(&d);
            // An invalid date stands for the user's Cancel. Otherwise the pages are turned
            // forwards until the months agree, so a case should not pick a month before the one
            // shown; from 28 June to 5 July takes one turn.
            if (!day.isValid()) {
                drv.click("cmdCancel");
                return d.result();
            }
            while (picker.TestProbe().mSelectedDate.date().month() != day.month()) drv.click("cmdNextMonth");
            // The cell is found by its day number, and hidden cells are passed over. isVisibleTo
            // asks about the cell within the dialog, whether or not the dialog itself is on
            // screen.
            for (int i = 0; i < frmCalendar::kCells; ++i)
                if (picker.cmdDate(i)->isVisibleTo(&d) && picker.cmdDate(i)->text() == QString::number(day.day()))
                    drv.click("cmdDate(" + QString::number(i) + ")");
            return d.result();
        });
    };
    struct Case {
        const char* what;
        QDate picked;  // invalid: cancelled
        QString week, day;
        qint64 dayOfCamp;
        QStringList ticked;
    };
    // 5 July is 10 days after the opening: one full week and 3 days, hence week 2 and Saturday. 30
    // June is day 5, the Monday of week 1. Picking 28 June lands on the loaded day 3 and ticks
    // nothing, just as cancelling does.
    const Case cases[] = {
        {"cancelled", {}, "1", "Sat", 3, {}},
        {"the same weekday a week later", {2025, 7, 5}, "2", "Sat", 10, {"chModWeek", "chModDayOfCamp"}},
        {"another weekday of the same week", {2025, 6, 30}, "1", "Mon", 5, {"chModDay", "chModDayOfCamp"}},
        {"the loaded day", {2025, 6, 28}, "1", "Sat", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ScriptedUi for each case, so that a handler left unused cannot answer the next
        // one.
        ScriptedUi ui;
        frmEvent* w = Edit(saturday);
        ASSERT_TRUE(w);
        WindowDriver drv(w);
        pick(ui, c.picked);
        drv.click("cmdGetEventDate");
        EXPECT_EQ(w->TestProbe().DayOfCamp, c.dayOfCamp);
        EXPECT_EQ(drv.text("cbxWeek"), c.week);
        EXPECT_EQ(drv.text("cbxDay"), c.day);
        // The expected date is worked out from the camp day, as the cancelled case has no picked
        // date to compare with.
        EXPECT_EQ(drv.text("lblEventDate"), Util5::LongDate(Data::Days.OpenDate.date().addDays(c.dayOfCamp)));
        EXPECT_EQ(TickedBoxes(*w), c.ticked);
        w->close();
    }

    // A stored day before the opening has no week: cancelling the picker on it chooses none.
    ScriptedUi ui;
    // Three days before the opening is 22 June, a Sunday, so weekday 1 fits the camp day, while
    // week 0 has no row in the list.
    Exec("UPDATE event SET DayOfCamp=-3, Week=0, Day=1 WHERE EventID=?", {saturday});
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    pick(ui, {});
    drv.click("cmdGetEventDate");
    EXPECT_EQ(w->TestProbe().DayOfCamp, -3);
    // Without a week the label has no date to show, yet the camp day and the weekday stay as
    // stored.
    EXPECT_EQ(w->cbxWeek->currentIndex(), -1);
    EXPECT_EQ(drv.text("cbxDay"), "Sun");
    EXPECT_EQ(drv.text("lblEventDate"), "");
    EXPECT_FALSE(w->chModDayOfCamp->isChecked());
}

// The camp day has to be the distance between two real dates. Day numbers within a year start
// again on 1 January, so subtracting those would give a large negative day for 6 January.
TEST_F(EventEditorFields, APickedDateAcrossNewYearCountsRealDays) {
    // Overrides the date from SetUp; TearDown still restores the one from before the test. MaxWeek
    // stays at 2, which fits the fourteen days set here.
    Data::Days.OpenDate = QDateTime(QDate(2025, 12, 29), QTime(0, 0));  // a Monday
    Data::Days.EndDate = Data::Days.OpenDate.addDays(13);
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    ui.ExpectModal([](QDialog& d) {
        auto& picker = static_cast<frmCalendar&>(d);
        WindowDriver drv(&d);
        // Camp day 3 of this season is New Year's Day.
        EXPECT_EQ(picker.TestProbe().mSelectedDate.date(), QDate(2026, 1, 1));
        for (int i = 0; i < frmCalendar::kCells; ++i)
            if (picker.cmdDate(i)->isVisibleTo(&d) && picker.cmdDate(i)->text() == "6")
                drv.click("cmdDate(" + QString::number(i) + ")");
        return d.result();
    });
    WindowDriver(w).click("cmdGetEventDate");
    // From 29 December to 6 January are 8 days: one full week and 1 day, hence week 2 and the day
    // after the opening Monday.
    EXPECT_EQ(w->TestProbe().DayOfCamp, 8);
    EXPECT_EQ(WindowDriver(w).text("lblEventDate"), Util5::LongDate(QDate(2026, 1, 6)));
    EXPECT_EQ(WindowDriver(w).text("cbxWeek"), "2");
    EXPECT_EQ(WindowDriver(w).text("cbxDay"), "Tue");
}

// The steps share one window and their order matters: each starts from the activity and limits
// that the step before it left.
TEST_F(EventEditorFields, TheFirstPlaceChosenBringsItsActivitysLimitsAndLaterOnesOfTheSameActivityKeepThem) {
    const qint64 deepEnd = Insert(10011, "actloc", "ActLocID", {"Name", "ActID", "LocID"},
                                  {"Deep End", season.activity[0], season.location[1]});
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    // Loaded: the event's own limits, no tooltips.
    EXPECT_EQ(std::tuple(drv.text("txtMinCampers"), drv.text("txtTargetCampers"), drv.text("txtMaxCampers")),
              std::tuple(QString("5"), QString("7"), QString("15")));
    // The tooltips name the activity's limits and come with the choice of a place; loading alone
    // does not set them.
    EXPECT_TRUE(w->txtMinCampers->toolTip().isEmpty());

    // The same activity still counts as new the first time: Swim's 4, 8 and 12.
    ChooseTag(drv, "cbxActLoc", deepEnd);
    EXPECT_EQ(std::tuple(drv.text("txtMinCampers"), drv.text("txtTargetCampers"), drv.text("txtMaxCampers")),
              std::tuple(QString("4"), QString("8"), QString("12")));
    EXPECT_EQ(Base(w->txtMaxCampers), "#ffffff");
    EXPECT_EQ(w->txtMinCampers->toolTip(), "Swim Min Campers = 4");
    EXPECT_EQ(w->txtTargetCampers->toolTip(), "Swim Target Campers = 8");
    EXPECT_EQ(w->txtMaxCampers->toolTip(), "Swim Max Campers = 12");
    // The activity's numbers go into the O_ values too, not just into the fields.
    EXPECT_EQ(std::tuple(w->TestProbe().O_MinCampers, w->TestProbe().O_TargetCampers, w->TestProbe().O_MaxCampers),
              std::tuple(4, 8, 12));
    // Swim is now noted as the activity, so another of its places no longer counts as new.
    EXPECT_EQ(w->TestProbe().ActID, season.activity[0]);

    // Prepares the next step: if choosing another place of Swim applied the limits again, 20 would
    // become 12 and the box cleared here would be ticked.
    w->txtMaxCampers->setText("20");
    w->chModMinMaxTarget->setChecked(false);
    ChooseTag(drv, "cbxActLoc", season.actLoc[0]);
    EXPECT_EQ(drv.text("txtMaxCampers"), "20");
    EXPECT_FALSE(w->chModMinMaxTarget->isChecked());

    // Another activity: Climbing's 2, 4 and 6.
    ChooseTag(drv, "cbxActLoc", season.actLoc[1]);
    // Climbing is not the activity noted so far, so its maximum replaces the typed 20.
    EXPECT_EQ(drv.text("txtMaxCampers"), "6");
    EXPECT_EQ(w->txtMinCampers->toolTip(), "Climbing Min Campers = 2");
    EXPECT_TRUE(w->chModMinMaxTarget->isChecked());

    // While a loading holds the list, a change of it changes nothing.
    w->chModActLoc->setChecked(false);
    // Set by hand to the state of a running load: the list's handler must then neither note an
    // activity nor tick the box. It is released straight afterwards, because the next choice needs
    // the handler working.
    w->TestProbe().Freeze = true;
    w->cbxActLoc->setCurrentIndex(PopupTags::IndexOfTag(w->cbxActLoc, QVariant(season.actLoc[2])));
    w->TestProbe().Freeze = false;
    EXPECT_FALSE(w->chModActLoc->isChecked());
    EXPECT_EQ(w->TestProbe().ActID, season.activity[1]);

    // A place deleted since the list was filled leaves the limits as they are.
    Exec("DELETE FROM actloc WHERE ActLocID=?", {deepEnd});
    // The popup still holds the row, so it can be chosen, but its activity can no longer be looked
    // up. ActID stays with Climbing and no message appears.
    ChooseTag(drv, "cbxActLoc", deepEnd);
    EXPECT_EQ(drv.text("txtMaxCampers"), "6");
    EXPECT_EQ(w->TestProbe().ActID, season.activity[1]);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Covers what a limit field makes of its text when it is left, and two marks that work separately:
// the box goes by the loaded limit, the colour by the activity's.
TEST_F(EventEditorFields, ALimitReadsAsANumberCutToAWholeOneWithoutAnyCheck) {
    ScriptedUi ui;
    frmEvent* w = EditActive(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    // Loaded 5 / 7 / 15 against Swim's defaults 4 / 8 / 12.
    struct Case {
        QString field, typed, shown;
        bool ticked;
        QString base;
    };
    // 7.9 is cut to 7, which is the loaded target, yet the box is ticked, and black shows that 7
    // is not Swim's 8. Text without a leading number gives 0, while a negative number stands. The
    // minimum 5 is as loaded and so unticked, but black against Swim's 4.
    const Case cases[] = {
        {"txtTargetCampers", "7.9", "7", true, "#000000"}, {"txtTargetCampers", "8", "8", true, "#ffffff"},
        {"txtMinCampers", "", "0", true, "#000000"},       {"txtMinCampers", "lots", "0", true, "#000000"},
        {"txtMinCampers", "5", "5", false, "#000000"},     {"txtMinCampers", " 4 campers", "4", true, "#ffffff"},
        {"txtMaxCampers", "-3", "-3", true, "#000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + " " + c.typed).toStdString());
        // Nothing has been saved, so a reload brings back 5, 7 and 15 and clears the box; without
        // it the tick of one case would carry over to the next.
        w->UpdateForm();
        Leave(*w, drv, c.field, c.typed);
        EXPECT_EQ(drv.text(c.field), c.shown);
        EXPECT_EQ(w->chModMinMaxTarget->isChecked(), c.ticked);
        EXPECT_EQ(Base(drv.control<QLineEdit>(c.field)), c.base);
    }
    // A minimum above the maximum is taken as typed, without a word.
    w->UpdateForm();
    Leave(*w, drv, "txtMinCampers", "20");
    Leave(*w, drv, "txtMaxCampers", "10");
    EXPECT_EQ(std::tuple(drv.text("txtMinCampers"), drv.text("txtMaxCampers")),
              std::tuple(QString("20"), QString("10")));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// The custom box decides which controls can be used. Text and lists both keep their values, so a
// user can switch back and forth without losing either.
TEST_F(EventEditorFields, CustomSwitchesTheNameControlsWithoutClearingAnyValue) {
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    drv.check("chCustom");
    EXPECT_TRUE(drv.isEnabled("txtCustom"));
    EXPECT_FALSE(drv.isEnabled("cbxActLoc") || drv.isEnabled("cbxEType"));
    drv.type("txtCustom", "Campfire");
    drv.uncheck("chCustom");
    EXPECT_FALSE(drv.isEnabled("txtCustom"));
    EXPECT_TRUE(drv.isEnabled("cbxActLoc") && drv.isEnabled("cbxEType"));
    EXPECT_EQ(drv.text("txtCustom"), "Campfire");
    EXPECT_EQ(PopupTags::SelectedID(w->cbxActLoc), season.actLoc[0]);
    // The text still differs from the loaded (empty) one.
    EXPECT_TRUE(w->chModActLoc->isChecked());

    // A custom event keeps its box clear as long as its text is the loaded one.
    const qint64 campfire = CustomEvent("Campfire", 1, P(2));
    // The first editor stays open while w moves on to the second; TearDown closes both.
    w = Edit(campfire);
    ASSERT_TRUE(w);
    WindowDriver custom(w);
    // Unticking custom is no change of the name by itself: the box follows the text, which is
    // still the loaded one.
    custom.uncheck("chCustom");
    EXPECT_FALSE(w->chModActLoc->isChecked());
    custom.check("chCustom");
    // Letter case counts as a difference.
    custom.type("txtCustom", "campfire");
    EXPECT_TRUE(w->chModActLoc->isChecked());
    custom.type("txtCustom", "Campfire");
    EXPECT_FALSE(w->chModActLoc->isChecked());
}

// The value comes from the pressed segment: 1 for boys, 2 for girls and 0 when none is pressed.
// The event is loaded as 1, so girls ticks the box and boys clears it again.
TEST_F(EventEditorFields, GenderIsTheSegmentPressedAgainstTheLoadedOne) {
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {saturday});
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    w->tabEvent->SetValue(frmEvent::PageCampers);
    EXPECT_EQ(w->GetGenderValue(), 1);
    drv.click("segGenderGirls");
    EXPECT_EQ(w->GetGenderValue(), 2);
    EXPECT_TRUE(w->chModGender->isChecked());
    drv.click("segGenderBoys");
    EXPECT_FALSE(w->chModGender->isChecked());
    Util4::DeselectAllSegments(w->segGenderSegments);
    EXPECT_EQ(w->GetGenderValue(), 0);
}

// The continuation gets an editor of its own instead of being loaded into this one, so the unsaved
// tick here must survive.
TEST_F(EventEditorFields, EditOpensTheNextEventInAnotherWindowAndThisOneKeepsItsEdits) {
    const qint64 next = NewEvent(2, season.etypeActivity, 0, P(2));
    Chain(saturday, next);
    ScriptedUi ui;
    frmEvent* w = Edit(saturday);
    ASSERT_TRUE(w);
    WindowDriver drv(w);
    drv.check("chHidden");
    drv.click("cmdEditContinued");
    QList<qint64> others;
    // The button opens the window without going through Edit, so it has to be searched for among
    // the top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* editor = dynamic_cast<frmEvent*>(top); editor && editor != w && editor->isVisible()) {
            // Hands the window to TearDown, which closes the editors listed here.
            opened << editor;
            others << editor->TestProbe().EventID;
        }
    EXPECT_EQ(others, QList<qint64>({next}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->chHidden->isChecked() && w->chModHidden->isChecked());
}

}  // namespace
