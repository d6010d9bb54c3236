// The day-range dialog on a three-week season that opens on Saturday 28 June 2025 (camp days 0 to 20), opened
// the way the main window and the result windows open it, with the scripted modal runner playing the user.
#include "data/Data_Calendar.h"
#include "options/Globals.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmSetDays.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Checks how the day-range dialog turns typed dates, sessions, remembered buttons and the calendar
// picker into ranges of camp days, and where it stores them. Run queues a handler, calls
// frmSetDays::ChooseDays and lets the test's Act play the user; the outcome is then read from the
// shared Data::Days. Mode 1 stores into the active range and mode 2 into the report's. Camp days
// count from 0 at the opening, so 1 July is day 3, and a pair of -1 stands for no range. SetUp
// resets this shared state for each test.
struct Range {
    qint64 begin;
    qint64 end;
    bool operator==(const Range&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in Range's namespace;
// failures then read 3..5 instead of raw bytes.
void PrintTo(const Range& r, std::ostream* os) {
    *os << r.begin << ".." << r.end;
}

Range Active() {
    return {Data::Days.DayBegin, Data::Days.DayEnd};
}
Range Previous() {
    return {Data::Days.DayBeginPrevious, Data::Days.DayEndPrevious};
}
Range Report() {
    return {Data::Days.ReportDayBegin, Data::Days.ReportDayEnd};
}

QDateTime Noon(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

// Builds the season, two extra sessions and a fixed today for each test. The scripted UI is
// created last and dropped before the base class tears the season down.
class DayRangeDialog : public SeasonTest {
protected:
    using Act = std::function<void(frmSetDays&, WindowDriver&)>;

    void SetUp() override {
        SeasonTest::SetUp();
        // The base SetUp may skip or fail, and a return there leaves only that function, so this
        // one has to stop by itself before it touches the season.
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.weeks = 3;
        BuildSeason(size);
        // 8 July: camp day 10.
        Clock::SetSource([] { return Noon(2025, 7, 8); });
        // With -1 in both, there is no previous range, and the dialog hides its Previous button.
        Data::Days.DayBeginPrevious = Data::Days.DayEndPrevious = -1;
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
        // Clears the remembered buttons so that a range or label stored by one test does not show
        // up in the next.
        for (size_t i = 0; i < Data::Days.SetDaysValues.size(); ++i) {
            Data::Days.SetDaysValues[i] = {-1, -1};
            Data::Days.SetDaysLabels[i].clear();
        }
        // One session has its own days, 9 to 11. The other has -1 for both, so its range must come
        // from its weeks: weeks 2 and 3 are days 7 to 20.
        weekTwo = Session("Week Two", 2, 2, 2, 9, 11);
        weeksTwoThree = Session("Weeks Two and Three", 3, 2, 3, -1, -1);
        // After the season: its building answers its own boxes and modal windows.
        ui_.emplace();
    }
    void TearDown() override {
        // Carries out pending deleteLater calls now, while the scripted UI and the season still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui_.reset();
        // One test takes this right away; the others count on having it.
        Data::Session.PrivSetWeeks = true;
        SeasonTest::TearDown();
    }

    qint64 Session(const QString& name, int order, int weekBegin, int weekEnd, int dayBegin, int dayEnd) {
        const qint64 id = Data::AllocItem(10048);
        // An UPDATE adds no row, so this relies on AllocItem having made the one with this id.
        Exec(
            "UPDATE session SET Name=?, DisplayOrder=?, WeekBegin=?, WeekEnd=?, DayBegin=?, DayEnd=? WHERE "
            "SessionID=?",
            {name, order, weekBegin, weekEnd, dayBegin, dayEnd, id});
        return id;
    }

    // Opens the dialog as its callers do; act plays the user on the shown dialog.
    void Run(qint64 mode, const Act& act, const QString& caption = QString()) {
        // Queued before ChooseDays, which blocks until the dialog ends and runs this handler
        // meanwhile; act can therefore be captured by reference.
        ui().ExpectModal([&](QDialog& d) {
            // The tests need a dialog that is really on screen, for visibility checks, mouse
            // clicks and keyboard focus.
            d.show();
            WindowDriver drv(&d);
            act(static_cast<frmSetDays&>(d), drv);
            return d.result();
        });
        frmSetDays::ChooseDays(mode, caption);
    }
    static void Type(WindowDriver& drv, const QString& field, const QString& text) {
        // setText replaces the whole text without key or focus events, so it does not count as
        // leaving the field. The weekday test types and tabs for that reason.
        drv.control<QLineEdit>(field)->setText(text);
    }
    // Clicks the session's name, the list's one shown column.
    static void ChooseSession(frmSetDays& w, const QString& name) {
        for (int row = 0; row < w.lstSession->RowCount(); ++row)
            if (w.lstSession->Cell(row, 4) == name) {
                const QModelIndex cell = w.lstSession->model()->index(row, 4);
                // The click goes to the viewport, since that is the widget which receives a list's
                // mouse events, and visualRect gives positions in its coordinates.
                QTest::mouseClick(w.lstSession->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  w.lstSession->visualRect(cell).center());
                // Stops at once, because the click may already have ended the dialog.
                return;
            }
        // Records a failure without ending the test, so a misspelt name is reported here and not
        // just as a wrong range later.
        ADD_FAILURE() << "no session " << name.toStdString();
    }
    static void RightClick(frmSetDays& w, int index) { QTest::mouseClick(w.cmdRecent(index), Qt::RightButton); }

    // Valid once SetUp has reached its end; googletest does not run the test body after a skip or
    // a fatal failure in SetUp.
    ScriptedUi& ui() { return *ui_; }

    // Optional so that its lifetime can be set by hand: it starts after the season is built and
    // ends before the season is torn down.
    std::optional<ScriptedUi> ui_;
    qint64 weekTwo = 0;
    qint64 weeksTwoThree = 0;
};

TEST_F(DayRangeDialog, OpensOnTheActiveRangeWithTheSessionsAndThePreviousRangeWhenThereIsOne) {
    Run(1, [](frmSetDays& w, WindowDriver& drv) {
        EXPECT_EQ(w.windowTitle(), "Active Days");
        EXPECT_EQ(drv.text("txtBeginDate"), "6/28/2025");
        EXPECT_EQ(drv.text("txtBeginDay"), "Saturday");
        EXPECT_EQ(drv.text("txtEndDate"), "7/18/2025");
        EXPECT_EQ(drv.text("txtEndDay"), "Friday");
        EXPECT_EQ(drv.rows("lstSession"), QStringList({"Full Season", "Week Two", "Weeks Two and Three"}));
        EXPECT_EQ(w.lstSession->ListIndex(), -1);
        EXPECT_FALSE(drv.isVisible("cmdPrevious"));
        EXPECT_EQ(drv.control<QLineEdit>("txtButtonLabel")->placeholderText(), "Button Label");
        drv.click("cmdCancel");
    });
    // Days 2 to 4 are 30 June to 2 July, the caption expected on the Previous button.
    Data::Days.DayBeginPrevious = 2;
    Data::Days.DayEndPrevious = 4;
    // Moves the active begin to 5 July while the report range stays at -1, so the begin field
    // shows which of the two the dialog opened on.
    Data::Days.DayBegin = 7;
    Run(
        2,
        [](frmSetDays& w, WindowDriver& drv) {
            EXPECT_EQ(w.windowTitle(), "Report Days - Staff List");
            // The active range, not the report's.
            EXPECT_EQ(drv.text("txtBeginDate"), "7/5/2025");
            EXPECT_TRUE(drv.isVisible("cmdPrevious"));
            EXPECT_EQ(drv.text("cmdPrevious"), "6/30/2025 - 7/2/2025");
            drv.pressEscape();
        },
        "Staff List");
    // Escape stores nothing, even in the report mode.
    EXPECT_EQ(Report(), (Range{-1, -1}));
    // Its place is remembered under its own slot.
    EXPECT_EQ(Globals::Geo[18].FormName, "frmSetDays");
    EXPECT_EQ(Globals::Geo[18].LayoutVersion, 5);
    EXPECT_TRUE(ui().Boxes().isEmpty());
}

TEST_F(DayRangeDialog, EveryQuickChoiceSetsTheActiveRangeInModeOneAndTheReportsRangeInModeTwo) {
    struct Case {
        const char* what;
        Act act;
        Range chosen;
        bool remembers;  // the active range before becomes the previous one
    };
    // Each entry ends the dialog with a single click. A session or a remembered button saves the
    // old active range as the previous one; Previous and Today leave the previous range alone.
    const Case choices[] = {
        {"session with days", [](frmSetDays& w, WindowDriver&) { ChooseSession(w, "Week Two"); }, {9, 11}, true},
        {"session without days",
         [](frmSetDays& w, WindowDriver&) { ChooseSession(w, "Weeks Two and Three"); },
         {7, 20},
         true},
        {"previous", [](frmSetDays&, WindowDriver& drv) { drv.click("cmdPrevious"); }, {2, 4}, false},
        {"today", [](frmSetDays&, WindowDriver& drv) { drv.click("cmdToday"); }, {7, 13}, false},
        {"remembered", [](frmSetDays&, WindowDriver& drv) { drv.click("cmdRecent(3)"); }, {14, 16}, true},
    };
    for (qint64 mode : {1, 2}) {
        for (const Case& c : choices) {
            SCOPED_TRACE(std::to_string(mode) + " " + c.what);
            // Each pass starts from the full season, days 0 to 20, because the choice before it
            // has changed the shared ranges.
            Data::SetWeeks(1, 3);
            Data::SetDays(0, 20, false);
            // Set after SetDays, so that the previous range is 2 to 4 whatever the calls above did
            // to it.
            Data::Days.DayBeginPrevious = 2;
            Data::Days.DayEndPrevious = 4;
            Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
            Data::Days.SetDaysValues[3] = {14, 16};
            Run(mode, c.act, "Staff List");
            // A quick choice needs no OK: the dialog must be gone as soon as it is made.
            EXPECT_EQ(frmSetDays::Existing(), nullptr);
            if (mode == 1) {
                EXPECT_EQ(Active(), c.chosen);
                // The weeks have to follow the days: a choice of days 9 to 11 lies in week 2, so
                // both ends become 2.
                EXPECT_EQ(Data::Days.WeekBegin, Data::CampWeek(c.chosen.begin));
                EXPECT_EQ(Data::Days.WeekEnd, Data::CampWeek(c.chosen.end));
                EXPECT_EQ(Previous(), (c.remembers ? Range{0, 20} : Range{2, 4}));
                EXPECT_EQ(Report(), (Range{-1, -1}));
            } else {
                // In mode 2 the active and previous ranges must both stay as they were.
                EXPECT_EQ(Report(), c.chosen);
                EXPECT_EQ(Active(), (Range{0, 20}));
                EXPECT_EQ(Previous(), (Range{2, 4}));
            }
        }
    }
    EXPECT_TRUE(ui().Boxes().isEmpty()) << ui().Messages().join('\n').toStdString();
}

TEST_F(DayRangeDialog, OKChecksBothDatesThenStoresByMode) {
    const Act typed = [](frmSetDays&, WindowDriver& drv) {
        Type(drv, "txtBeginDate", "7/1/2025");
        Type(drv, "txtEndDate", "7/3/2025");
        drv.click("cmdOK");
    };
    Run(1, typed);
    // 1 July is three days after the opening and 3 July five, so the range is 3 to 5, inside week
    // 1.
    EXPECT_EQ(Active(), (Range{3, 5}));
    EXPECT_EQ(std::tuple(Data::Days.WeekBegin, Data::Days.WeekEnd), std::tuple(1, 1));
    EXPECT_EQ(Previous(), (Range{0, 20}));

    Run(2, typed, "Staff List");
    EXPECT_EQ(Report(), (Range{3, 5}));
    EXPECT_EQ(Active(), (Range{3, 5}));
    // As entered, the later day first; and Cancel keeps the last range confirmed.
    Run(2, [](frmSetDays&, WindowDriver& drv) {
        // 10 July is day 12 and the empty end field means today, day 10. The range is stored as 12
        // to 10 without being sorted, and Return acts as OK.
        Type(drv, "txtBeginDate", "7/10/2025");
        Type(drv, "txtEndDate", "");  // today, 8 July
        drv.pressReturn();
    });
    EXPECT_EQ(Report(), (Range{12, 10}));
    Run(2, [](frmSetDays&, WindowDriver& drv) {
        Type(drv, "txtBeginDate", "7/1/2025");
        drv.click("cmdCancel");
    });
    EXPECT_EQ(Report(), (Range{12, 10}));

    // A mode never set checks the dates and stores nothing.
    Run(0, [](frmSetDays& w, WindowDriver& drv) {
        EXPECT_EQ(w.windowTitle(), "Active Days");
        // 15 July is a valid camp day, so OK passes the checks and closes the dialog, yet neither
        // range changes.
        Type(drv, "txtBeginDate", "7/15/2025");
        drv.click("cmdOK");
    });
    EXPECT_EQ(Active(), (Range{3, 5}));
    EXPECT_EQ(Report(), (Range{12, 10}));
    EXPECT_TRUE(ui().Boxes().isEmpty()) << ui().Messages().join('\n').toStdString();
}

TEST_F(DayRangeDialog, OKRefusesADateThatIsNoneOrOutsideTheCampAndReportsTheBeginFirst) {
    struct Case {
        QString begin;
        QString end;
        QString message;
        QString explanation;
    };
    // The begin date goes through both checks before the end is looked at: in the third case the
    // begin is outside the camp, and the unreadable end is not mentioned. 27 June is the day
    // before the opening. A format error carries the typed text as its explanation; a date outside
    // the camp has none.
    const Case cases[] = {
        {"someday", "never", "Invalid date format for Begin Date", "someday"},
        {"7/1/2025", "7/32/2025", "Invalid date format for End Date", "7/32/2025"},
        {"8/30/2025", "never", "8/30/2025 is not in camp", ""},
        {"7/1/2025", "6/27/2025", "6/27/2025 is not in camp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The box has to be expected before Run, since it appears while the dialog is still open.
        ui().ExpectBox(1, c.message);
        Run(1, [&](frmSetDays&, WindowDriver& drv) {
            Type(drv, "txtBeginDate", c.begin);
            Type(drv, "txtEndDate", c.end);
            drv.click("cmdOK");
            // A refusal keeps the dialog open with the typed text, so the user can correct it.
            EXPECT_TRUE(drv.window()->isVisible());
            EXPECT_EQ(drv.text("txtBeginDate"), c.begin);
            drv.click("cmdCancel");
        });
        // Must be an ASSERT: calling last() on an empty list is not allowed.
        ASSERT_FALSE(ui().Boxes().isEmpty());
        EXPECT_EQ(ui().Boxes().last().message, c.message);
        EXPECT_EQ(ui().Boxes().last().explanation, c.explanation);
        EXPECT_EQ(ui().Boxes().last().icon, 2);
        EXPECT_EQ(Active(), (Range{0, 20}));
    }
    // Today outside the camp: the empty field names nothing before the words.
    Clock::SetSource([] { return Noon(2025, 9, 1); });
    ui().ExpectBox(1, " is not in camp");
    Run(1, [](frmSetDays&, WindowDriver& drv) {
        Type(drv, "txtBeginDate", "");
        drv.click("cmdOK");
        drv.click("cmdCancel");
    });
    // One box for each of the four cases and one for the empty field.
    EXPECT_EQ(ui().Boxes().size(), 5u);
}

TEST_F(DayRangeDialog, LeavingADateFieldNamesItsWeekdayOrSaysItIsInvalid) {
    struct Case {
        QString typed;
        QString day;
    };
    // 30 August is a real date but lies after the season, so it counts as invalid too. The empty
    // field stands for today, 8 July, a Tuesday.
    const Case cases[] = {
        {"7/9/2025", "Wednesday"}, {"8/30/2025", "Invalid Date"}, {"soon", "Invalid Date"}, {"", "Tuesday"}};
    Run(1, [&](frmSetDays& w, WindowDriver& drv) {
        w.activateWindow();
        // Real key presses need keyboard focus, which the window gets only once it is active. A
        // failure here leaves just the lambda.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (const Case& c : cases) {
            drv.type("txtEndDate", c.typed);
            drv.pressTab();
            // Lets queued events finish before the weekday is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(drv.text("txtEndDay"), c.day) << c.typed.toStdString();
            // Leaving the field names the weekday but must not rewrite what was typed, even when
            // it is invalid.
            EXPECT_EQ(drv.text("txtEndDate"), c.typed);
        }
        drv.click("cmdCancel");
    });
    EXPECT_TRUE(ui().Boxes().isEmpty()) << ui().Messages().join('\n').toStdString();
}

TEST_F(DayRangeDialog, TheCalendarButtonsFillTheFieldFromThePicker) {
    Run(1, [this](frmSetDays&, WindowDriver& drv) {
        // Queued from inside the running dialog, because the picker opens as a second modal window
        // on top of it.
        ui().ExpectModal([](QDialog& d) {
            auto& picker = static_cast<frmCalendar&>(d);
            // Camp mode, from the field's date.
            EXPECT_EQ(WindowDriver(&d).rows("MonthPopup"), QStringList({"June", "July"}));
            EXPECT_EQ(picker.TestProbe().mOriginalDate.date(), QDate(2025, 6, 28));
            // Hidden cells are passed over, so just the 29th on the June page is clicked. It is
            // camp day 1 and therefore enabled.
            for (int i = 0; i < frmCalendar::kCells; ++i)
                if (picker.cmdDate(i)->isVisibleTo(&d) && picker.cmdDate(i)->text() == "29") picker.cmdDate(i)->click();
            return d.result();
        });
        drv.click("cmdGetBeginDate");
        EXPECT_EQ(drv.text("txtBeginDate"), "6/29/2025");
        EXPECT_EQ(drv.text("txtBeginDay"), "Sunday");

        // A text that is no date starts the picker on today; cancelled, today is what it gives.
        Type(drv, "txtEndDate", "soon");
        ui().ExpectModal([](QDialog& d) {
            EXPECT_EQ(static_cast<frmCalendar&>(d).TestProbe().mOriginalDate, Noon(2025, 7, 8));
            WindowDriver(&d).click("cmdCancel");
            return d.result();
        });
        // PickDate returns the date it was given when cancelled, so the unreadable text is
        // replaced by today's date.
        drv.click("cmdGetEndDate");
        EXPECT_EQ(drv.text("txtEndDate"), "7/8/2025");
        EXPECT_EQ(drv.text("txtEndDay"), "Tuesday");
        drv.click("cmdOK");
    });
    // 29 June is day 1 and 8 July is day 10, so OK stores exactly what the two pickers filled in.
    EXPECT_EQ(Active(), (Range{1, 10}));
}

TEST_F(DayRangeDialog, TodayGivesASevenDayRangeHeldToTheSeason) {
    struct Case {
        QDateTime now;
        Range range;
    };
    // Near either end the range is shifted, not shortened: day 2 gives 0 to 6 and 17 July gives 14
    // to 20, both still seven days long. A today outside the season gives the seven days at the
    // nearer end.
    const Case cases[] = {
        {Noon(2025, 6, 30), {0, 6}},    // camp day 2
        {Noon(2025, 6, 1), {0, 6}},     // before the opening
        {Noon(2025, 7, 8), {7, 13}},    // camp day 10
        {Noon(2025, 7, 17), {14, 20}},  // two days before the end
        {Noon(2025, 8, 20), {14, 20}},  // after the season
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // The time is copied into the lambda, so the clock source does not depend on the loop
        // variable.
        Clock::SetSource([now = c.now] { return now; });
        Run(1, [](frmSetDays&, WindowDriver& drv) { drv.click("cmdToday"); });
        EXPECT_EQ(Active(), c.range);
    }
}

TEST_F(DayRangeDialog, WithoutTheSetWeeksRightOnlyWholePublishedWeeksChangeAndNothingIsRemembered) {
    Data::Session.PrivSetWeeks = false;
    // Days 0 to 13 are published, which is weeks 1 and 2.
    Data::Days.PublishDayBegin = 0;
    Data::Days.PublishDayEnd = 13;
    Run(1, [](frmSetDays&, WindowDriver& drv) {
        Type(drv, "txtBeginDate", "7/1/2025");
        Type(drv, "txtEndDate", "7/3/2025");
        drv.click("cmdOK");
    });
    // The typed days 3 to 5 are widened to the whole of week 1, days 0 to 6.
    EXPECT_EQ(Active(), (Range{0, 6}));
    EXPECT_EQ(Previous(), (Range{-1, -1}));
    Run(1, [](frmSetDays& w, WindowDriver&) { ChooseSession(w, "Weeks Two and Three"); });
    // The session covers days 7 to 20, but week 3 is not published, so the range ends at day 13.
    EXPECT_EQ(Active(), (Range{7, 13}));
}

TEST_F(DayRangeDialog, AFailedSessionQueryLeavesTheListEmptyAndThePreviousButtonAsTheRangeSays) {
    // With the table renamed the session query fails, while the dialog itself must still open and
    // work.
    Exec("RENAME TABLE session TO session_away");
    for (bool previous : {false, true}) {
        SCOPED_TRACE(previous);
        // Both states are tried, so the Previous button must follow the stored range and not the
        // outcome of the query.
        Data::Days.DayBeginPrevious = previous ? 2 : -1;
        Data::Days.DayEndPrevious = previous ? 4 : -1;
        ui().ExpectBox(1, "Database error");
        Run(1, [&](frmSetDays&, WindowDriver& drv) {
            EXPECT_TRUE(drv.rows("lstSession").isEmpty());
            EXPECT_EQ(drv.isVisible("cmdPrevious"), previous);
            drv.click("cmdCancel");
        });
    }
    // Puts the table back for whatever runs next. The checks above are EXPECTs, which do not
    // return early, so this line is reached even when one fails.
    Exec("RENAME TABLE session_away TO session");
}

TEST_F(DayRangeDialog, RememberedButtonsAreCaptionedFromTheirRangesAndAnEmptyOneDoesNothing) {
    Data::Days.SetDaysValues[0] = {3, 9};
    Data::Days.SetDaysLabels[0] = "Camp Week";
    Data::Days.SetDaysValues[1] = {3, 9};    // no label: the caption starts with a blank
    Data::Days.SetDaysValues[9] = {9, 3};    // the later day first, as stored
    Data::Days.SetDaysValues[17] = {3, -1};  // only an edited options file holds such an entry
    Run(1, [](frmSetDays&, WindowDriver& drv) {
        EXPECT_EQ(drv.text("cmdRecent(0)"), "Camp Week Tue 7/1 - Mon 7/7");
        EXPECT_EQ(drv.text("cmdRecent(1)"), " Tue 7/1 - Mon 7/7");
        EXPECT_EQ(drv.text("cmdRecent(2)"), "");
        EXPECT_EQ(drv.text("cmdRecent(9)"), " Mon 7/7 - Tue 7/1");
        // Day -1 is counted back from the opening, so the caption shows 27 June, the day before
        // it.
        EXPECT_EQ(drv.text("cmdRecent(17)"), " Tue 7/1 - Fri 6/27");
        // Neither an empty entry nor one without an end does anything.
        drv.click("cmdRecent(2)");
        drv.click("cmdRecent(17)");
        EXPECT_TRUE(drv.window()->isVisible());
        drv.click("cmdRecent(9)");
    });
    // The empty and the endless entry left the dialog open; button 9 then ended it, with its days
    // stored in the order they were remembered.
    EXPECT_EQ(Active(), (Range{9, 3}));
}

TEST_F(DayRangeDialog, ARightClickStoresTheTypedRangeUnderTheTypedLabelAndTheDialogStaysOpen) {
    // Button 4 is overwritten below; button 5 has its own content so that a store into the wrong
    // entry would be noticed.
    Data::Days.SetDaysValues[4] = {0, 6};
    Data::Days.SetDaysLabels[4] = "First";
    Data::Days.SetDaysValues[5] = {14, 20};
    Data::Days.SetDaysLabels[5] = "Last";
    Run(1, [this](frmSetDays& w, WindowDriver& drv) {
        Type(drv, "txtBeginDate", "7/1/2025");
        Type(drv, "txtEndDate", "7/7/2025");
        Type(drv, "txtButtonLabel", "  Trip week ");
        RightClick(w, 4);
        // The stored label is trimmed, while the text in the label field stays as typed.
        EXPECT_EQ(drv.text("cmdRecent(4)"), "Trip week Tue 7/1 - Mon 7/7");
        EXPECT_TRUE(drv.window()->isVisible());
        EXPECT_EQ(drv.text("txtButtonLabel"), "  Trip week ");

        // A date the check refuses stores nothing; the begin is reported first.
        Type(drv, "txtBeginDate", "8/30/2025");
        Type(drv, "txtEndDate", "someday");
        // Both dates are bad now, but a single box about the begin is expected.
        ui().ExpectBox(1, "8/30/2025 is not in camp");
        RightClick(w, 4);
        EXPECT_EQ(drv.text("cmdRecent(4)"), "Trip week Tue 7/1 - Mon 7/7");
        drv.click("cmdCancel");
    });
    // Cancel does not undo the store: the right click had already written days 3 to 9 for 1 to 7
    // July. The active range is still the full season, since storing a button chooses nothing.
    EXPECT_EQ(Data::Days.SetDaysValues[4], (std::array<qint64, 2>{3, 9}));
    EXPECT_EQ(Data::Days.SetDaysLabels[4], "Trip week");
    EXPECT_EQ(Data::Days.SetDaysValues[5], (std::array<qint64, 2>{14, 20}));
    EXPECT_EQ(Data::Days.SetDaysLabels[5], "Last");
    EXPECT_EQ(Active(), (Range{0, 20}));
    EXPECT_EQ(ui().Boxes().size(), 1u);

    // The next opening offers the stored range; in a report's dialog it sets the report's days.
    Run(2, [](frmSetDays&, WindowDriver& drv) {
        EXPECT_EQ(drv.text("cmdRecent(4)"), "Trip week Tue 7/1 - Mon 7/7");
        drv.click("cmdRecent(4)");
    });
    EXPECT_EQ(Report(), (Range{3, 9}));
    EXPECT_EQ(Active(), (Range{0, 20}));
}

}  // namespace
