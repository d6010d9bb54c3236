// The date picker as its callers use it: PickDate shows it modally and the scripted modal runner plays the user.
#include "data/Data_Calendar.h"
#include "options/Globals.h"
#include "data/Data_Session.h"
#include "calendar/frmCalendar.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the modal date picker with scripted user actions and checks the date it returns, the page
// it draws and the months, years and days it offers. Each test goes through Pick, which queues a
// handler, calls frmCalendar::PickDate and lets the handler act on the picker and end it. The
// season bounds sit in the shared Data::Days, so camp-mode tests call Camp before Pick, and the
// fixture puts the old bounds back afterwards. The helpers read the page by cell number, with cell
// 0 in the Sunday column, and skip hidden cells.
QDateTime At(int y, int m, int d, int hour = 0, int minute = 0) {
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

class DatePicker : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed because the plain year list is built around today: with 2026 as the
        // current year it runs from 2021 to 2036.
        Clock::SetSource([] { return At(2026, 3, 10, 9, 30); });
        // Camp overwrites these globals. The order here must match the std::tie in TearDown; the
        // two dates have the same type, so swapping them would still compile.
        saved_ = {Data::Days.OpenDate, Data::Days.EndDate, Data::Days.MaxWeek};
    }
    void TearDown() override {
        // Drops the fixed time so that tests run later do not inherit it.
        Clock::SetSource({});
        std::tie(Data::Days.OpenDate, Data::Days.EndDate, Data::Days.MaxWeek) = saved_;
    }
    // The end is the last camp day itself, not the day after it: 22 June with 8 weeks adds 8 * 7 -
    // 1 = 55 days and gives 16 August.
    static void Camp(QDate open, qint64 weeks) {
        Data::Days.OpenDate = QDateTime(open, QTime(0, 0));
        Data::Days.MaxWeek = weeks;
        Data::Days.EndDate = QDateTime(open.addDays(weeks * 7 - 1), QTime(0, 0));
    }

    // Shows a picker on initial; look runs on the open picker and ends it.
    QDateTime Pick(const QDateTime& initial, bool inCamp,
                   const std::function<void(frmCalendar&, WindowDriver&)>& look) {
        ScriptedUi ui;
        // The handler must be queued before PickDate, because that call returns only once the
        // modal window has ended and the handler runs inside it. For the same reason the captured
        // references are still valid when it runs.
        ui.ExpectModal([&](QDialog& d) {
            auto& picker = static_cast<frmCalendar&>(d);
            WindowDriver drv(&d);
            look(picker, drv);
            // Read after look has run, so look has to end the picker by a click, Escape or a
            // close.
            return d.result();
        });
        const QDateTime chosen = frmCalendar::PickDate(initial, inCamp, nullptr);
        EXPECT_TRUE(ui.Boxes().isEmpty());
        return chosen;
    }

    static QString Name(int cell) { return "cmdDate(" + QString::number(cell) + ")"; }
    // The cell that shows the day, -1 when none does.
    static int CellOf(const frmCalendar& w, int day) {
        // isVisibleTo asks whether a cell would show if the picker did, so the search also works
        // on a picker that is not on screen. Cells outside the month are hidden and skipped
        // whatever text they hold.
        for (int i = 0; i < frmCalendar::kCells; ++i)
            if (w.cmdDate(i)->isVisibleTo(&w) && w.cmdDate(i)->text() == QString::number(day)) return i;
        return -1;
    }
    // The days come in cell order, so comparing the list with Range also proves that they run
    // upward without a gap or a repeat.
    static QList<int> Days(const frmCalendar& w, bool enabledOnly) {
        QList<int> days;
        for (int i = 0; i < frmCalendar::kCells; ++i)
            if (w.cmdDate(i)->isVisibleTo(&w) && (!enabledOnly || w.cmdDate(i)->isEnabled()))
                days << w.cmdDate(i)->text().toInt();
        return days;
    }
    // Both ends are included; a from above to gives an empty list.
    static QList<int> Range(int from, int to) {
        QList<int> r;
        for (int d = from; d <= to; ++d) r << d;
        return r;
    }
    // Judges the frame by what is painted, not by the picker's own record of it: the cell's canvas
    // is rendered and the pixel one step in from its top left corner must be pure yellow.
    static bool Framed(frmCalendar& w, int cell) {
        const QImage shot = w.cvHighlight(cell)->grab().toImage();
        return shot.pixelColor(1, 1) == QColor(255, 255, 0);
    }

private:
    std::tuple<QDateTime, QDateTime, qint64> saved_;
};

// The cell of the 1st equals its weekday counted from Sunday as 0, and the last day sits at
// firstCell + days - 1. For August 2026 that is 6 + 31 - 1 = 36.
TEST_F(DatePicker, EachMonthStartsUnderItsWeekdayAndShowsItsDays) {
    struct Case {
        QDate month;
        int firstCell;
        int days;
    };
    const Case cases[] = {
        {{2025, 6, 1}, 0, 30},  // a Sunday
        {{2026, 8, 1}, 6, 31},  // a Saturday: the last of 37 cells
        {{2024, 2, 1}, 4, 29},  // a leap year
        {{2025, 2, 1}, 6, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        // Opens on the 10th rather than the 1st, so the layout has to come from the month and not
        // from the day given.
        Pick(QDateTime(c.month.addDays(9), QTime(0, 0)), false, [&](frmCalendar& w, WindowDriver& drv) {
            EXPECT_EQ(drv.text("MonthPopup"), QLocale::c().monthName(c.month.month()));
            EXPECT_EQ(drv.text("YearPopup"), QString::number(c.month.year()));
            EXPECT_EQ(CellOf(w, 1), c.firstCell);
            EXPECT_EQ(CellOf(w, c.days), c.firstCell + c.days - 1);
            EXPECT_EQ(Days(w, true), Range(1, c.days));
            // Checks the cells on both sides of the month too: those before the 1st and after the
            // last day must be hidden.
            for (int i = 0; i < frmCalendar::kCells; ++i)
                EXPECT_EQ(drv.isVisible(Name(i)), i >= c.firstCell && i < c.firstCell + c.days) << i;
            drv.pressEscape();
        });
    }
}

TEST_F(DatePicker, ADayClickGivesThatDayAtMidnightAndEveryOtherWayOutTheVeryDateGiven) {
    // The 15:45 tells the outcomes apart: a clicked day comes back at midnight, while a cancelled
    // picker must return the given date with its time intact.
    const QDateTime initial = At(2025, 7, 4, 15, 45);
    EXPECT_EQ(Pick(initial, false, [](frmCalendar& w, WindowDriver& drv) { drv.click(Name(CellOf(w, 17))); }),
              At(2025, 7, 17));
    const std::function<void(WindowDriver&)> ways[] = {
        [](WindowDriver& drv) { drv.click("cmdCancel"); },
        [](WindowDriver& drv) { drv.pressEscape(); },
        [](WindowDriver& drv) { drv.window()->close(); },
        // Return belongs to no button here.
        [](WindowDriver& drv) {
            // Return must choose nothing, so the close that follows is what ends the picker. Had
            // Return clicked a day, the result would be at midnight and fail the comparison.
            drv.pressReturn();
            drv.window()->close();
        },
    };
    for (const auto& leave : ways)
        EXPECT_EQ(Pick(initial, false, [&](frmCalendar&, WindowDriver& drv) { leave(drv); }), initial);
    // A picker the user saw remembers its place under its own slot.
    Pick(initial, false, [](frmCalendar& w, WindowDriver& drv) {
        // Pick does not call show itself, and the checks on the remembered place below are about a
        // picker that was on screen.
        w.show();
        drv.pressEscape();
    });
    EXPECT_EQ(Globals::Geo[57].FormName, "frmCalendar");
    EXPECT_EQ(Globals::Geo[57].LayoutVersion, 1);
}

TEST_F(DatePicker, TheFrameMarksTheGivenDayOnItsOwnPageOnly) {
    Pick(At(2025, 7, 4, 8), false, [](frmCalendar& w, WindowDriver& drv) {
        // July 2025 starts on a Tuesday, cell 2, so the 4th is in cell 5.
        const int cell = CellOf(w, 4);
        EXPECT_EQ(w.TestProbe().HighlightButton, cell);
        EXPECT_TRUE(Framed(w, cell));
        EXPECT_FALSE(Framed(w, CellOf(w, 5)));
        drv.click("cmdNextMonth");
        EXPECT_EQ(drv.text("MonthPopup"), "August");
        // HighlightButton is -1 while the page shown is not the given day's own month and year.
        EXPECT_EQ(w.TestProbe().HighlightButton, -1);
        // The -1 alone would not reveal a frame left painted from July's page, so each cell is
        // looked at.
        for (int i = 0; i < frmCalendar::kCells; ++i) EXPECT_FALSE(Framed(w, i)) << i;
        // Another year shows July too, but not the given July.
        drv.click("cmdBackMonth");
        drv.choose("YearPopup", "2026");
        EXPECT_EQ(w.TestProbe().HighlightButton, -1);
        drv.choose("YearPopup", "2025");
        EXPECT_EQ(w.TestProbe().HighlightButton, cell);
        EXPECT_TRUE(Framed(w, cell));
        drv.pressEscape();
    });
}

TEST_F(DatePicker, WithoutCampModeSixteenYearsOfWholeMonthsAndStepsThatNeverChangeTheYear) {
    Pick(At(2026, 1, 20), false, [](frmCalendar& w, WindowDriver& drv) {
        const QStringList years = drv.rows("YearPopup");
        EXPECT_EQ(years.size(), 16);
        EXPECT_EQ(years.first(), "2021");
        EXPECT_EQ(years.last(), "2036");
        EXPECT_EQ(drv.rows("MonthPopup").size(), 12);
        // Outside camp mode the arrows stop at the ends of the year: January has no step back and
        // December none forward.
        EXPECT_FALSE(drv.isEnabled("cmdBackMonth"));
        EXPECT_TRUE(drv.isEnabled("cmdNextMonth"));
        drv.choose("MonthPopup", "December");
        EXPECT_FALSE(drv.isEnabled("cmdNextMonth"));
        // A click on the disabled arrow must not roll over into January 2027; the checks below
        // expect the same month, year and day.
        drv.click("cmdNextMonth");
        EXPECT_EQ(drv.text("MonthPopup"), "December");
        EXPECT_EQ(drv.text("YearPopup"), "2026");
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2026, 12, 20));
        drv.pressEscape();
    });
    // A year before the list: its month is chosen, no year is.
    Pick(At(2019, 5, 3), false, [](frmCalendar& w, WindowDriver& drv) {
        EXPECT_EQ(drv.text("MonthPopup"), "May");
        // 2019 lies before the first row, 2021, so no year is selected. The page is still laid out
        // for 2019, as the next check shows: 1 May 2021 was a Saturday and would be in cell 6.
        EXPECT_EQ(w.YearPopup->currentIndex(), -1);
        EXPECT_EQ(CellOf(w, 1), 3);  // 1 May 2019 was a Wednesday
        drv.pressEscape();
    });
}

TEST_F(DatePicker, CampModeOffersTheSeasonsMonthsAndItsDaysOnly) {
    Camp({2025, 6, 22}, 8);  // last camp day 16 August
    Pick(At(2025, 6, 10), true, [](frmCalendar& w, WindowDriver& drv) {
        EXPECT_EQ(drv.rows("MonthPopup"), QStringList({"June", "July", "August"}));
        EXPECT_EQ(drv.rows("YearPopup"), QStringList({"2025"}));
        // Days 1 to 21 are still on the page but disabled, because the season opens on the 22nd.
        EXPECT_EQ(Days(w, true), Range(22, 30));
        // The given day is framed even though it cannot be chosen.
        EXPECT_EQ(w.TestProbe().HighlightButton, CellOf(w, 10));
        EXPECT_FALSE(w.cmdDate(CellOf(w, 10))->isEnabled());
        drv.click("cmdNextMonth");
        EXPECT_EQ(Days(w, true), Range(1, 31));
        drv.click("cmdNextMonth");
        EXPECT_EQ(drv.text("MonthPopup"), "August");
        EXPECT_EQ(Days(w, true), Range(1, 16));
        EXPECT_FALSE(drv.isEnabled("cmdNextMonth"));
        drv.click(Name(CellOf(w, 16)));
    });
}

TEST_F(DatePicker, ASeasonAcrossNewYearStepsAcrossItButAChosenMonthKeepsTheYear) {
    Camp({2025, 12, 15}, 4);  // last camp day 11 January 2026
    Pick(At(2025, 12, 20), true, [](frmCalendar& w, WindowDriver& drv) {
        EXPECT_EQ(drv.rows("MonthPopup"), QStringList({"December", "January"}));
        EXPECT_EQ(drv.rows("YearPopup"), QStringList({"2025", "2026"}));
        EXPECT_EQ(Days(w, true), Range(15, 31));
        drv.click("cmdNextMonth");
        // In camp mode the arrow follows the season's months, so the year changes with it. The
        // 20th is carried along although the season ends on the 11th: the selected date may lie
        // outside the season while the enabled days stay within it.
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2026, 1, 20));
        EXPECT_EQ(Days(w, true), Range(1, 11));
        drv.click("cmdBackMonth");
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2025, 12, 20));
        // Months are chosen without their year.
        drv.choose("MonthPopup", "January");
        // The list changes the month inside the year already chosen, so December 2025 becomes
        // January 2025, where the arrow led to January 2026.
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2025, 1, 20));
        EXPECT_EQ(Days(w, true), Range(1, 11));
        drv.pressEscape();
    });
}

TEST_F(DatePicker, ADayCarriedIntoAShorterMonthBecomesItsLastDay) {
    struct Case {
        QDateTime from;
        QString month;
        QDateTime shown;
    };
    const Case cases[] = {
        {At(2025, 3, 31), "April", At(2025, 4, 30)},
        {At(2025, 4, 30), "May", At(2025, 5, 30)},  // the carried 30, not the 31st it came from
        {At(2025, 1, 31), "February", At(2025, 2, 28)},
        {At(2024, 1, 31), "February", At(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.month.toStdString());
        Pick(c.from, false, [&](frmCalendar& w, WindowDriver& drv) {
            drv.choose("MonthPopup", c.month);
            // Guards against a rollover: 31 April taken as an overflowing date would land on 1 May
            // and show the wrong month.
            EXPECT_EQ(drv.text("MonthPopup"), c.month);
            EXPECT_EQ(w.TestProbe().mSelectedDate, c.shown);
            // Counts shown cells whether enabled or not, so the page must have been redrawn for
            // the new month's length.
            EXPECT_EQ(Days(w, false).size(), c.shown.date().daysInMonth());
            drv.pressEscape();
        });
    }
    // Both choices in one run: 31 March, April, then May.
    Pick(At(2025, 3, 31), false, [](frmCalendar& w, WindowDriver& drv) {
        drv.choose("MonthPopup", "April");
        drv.choose("MonthPopup", "May");
        // April cuts the day to 30 and the original 31 is not kept, so May shows the 30th.
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2025, 5, 30));
        drv.pressEscape();
    });
    // Stepping a leap day into a common year.
    Pick(At(2024, 2, 29), false, [](frmCalendar& w, WindowDriver& drv) {
        drv.choose("YearPopup", "2025");
        EXPECT_EQ(w.TestProbe().mSelectedDate, At(2025, 2, 28));
        drv.pressEscape();
    });
}

// Today, for an empty field, often lies outside the season: the page then opens on the season's first month
// with both lists chosen and working arrows, and a cancel still gives back the date given.
TEST_F(DatePicker, ADateOutsideTheSeasonOpensOnTheSeasonsFirstMonth) {
    Camp({2025, 6, 22}, 8);  // 22 June to 16 August
    // One date after the season in the same year, one before it in the year before, and the fixed
    // current time in the year after. The result is compared with its time, so 11:00 and 9:30 must
    // survive the cancel.
    for (const QDateTime& initial : {At(2025, 10, 7, 11), At(2024, 12, 1), At(2026, 3, 10, 9, 30)}) {
        EXPECT_EQ(Pick(initial, true,
                       [](frmCalendar& w, WindowDriver& drv) {
                           EXPECT_EQ(drv.text("MonthPopup"), "June");
                           EXPECT_EQ(drv.text("YearPopup"), "2025");
                           EXPECT_EQ(Days(w, true), Range(22, 30));
                           drv.click("cmdNextMonth");
                           EXPECT_EQ(drv.text("MonthPopup"), "July");
                           EXPECT_EQ(Days(w, true), Range(1, 31));
                           drv.pressEscape();
                       }),
                  initial);
    }
    // A day clicked there is the answer.
    EXPECT_EQ(Pick(At(2025, 10, 7), true, [](frmCalendar& w, WindowDriver& drv) { drv.click(Name(CellOf(w, 23))); }),
              At(2025, 6, 23));
}

TEST_F(DatePicker, ASeasonWithinOneMonthOffersThatMonthAloneWithinBothBounds) {
    // Opening and last day fall on the same page, so the enabled days are cut at both ends and
    // neither arrow has a month to go to.
    Camp({2025, 7, 6}, 2);  // 6 to 19 July
    Pick(At(2025, 7, 10), true, [](frmCalendar& w, WindowDriver& drv) {
        EXPECT_EQ(drv.rows("MonthPopup"), QStringList({"July"}));
        EXPECT_EQ(Days(w, true), Range(6, 19));
        EXPECT_FALSE(drv.isEnabled("cmdBackMonth"));
        EXPECT_FALSE(drv.isEnabled("cmdNextMonth"));
        drv.pressEscape();
    });
}

}  // namespace
