/*
 * Checks how Util5 writes, reads and validates dates under several locales. The fixture fixes the
 * clock and each test picks its default locale; both are shared by the whole process, so they are
 * reset after every test. Writing is checked first, then reading through ExpectReads, and a round
 * trip ties the two together: what ShortDate and ShortDateTime write, GetDate must read back
 * unchanged. The last test covers the message box of ValidateDate.
 */
#include "platform/Clock.h"
#include "support/ScriptedUi.h"
#include "util/Util5.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// GetDate falls back to this value for unreadable text. Its time of 9:30 keeps it apart from a
// date read without a time, which comes back at midnight.
const QDateTime kNow(QDate(2025, 6, 15), QTime(9, 30, 0));

// Every case runs under a locale of its own and a fixed clock.
class Util5Dates : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetSource([] { return kNow; });
    }
    // Without this, a German locale or the frozen clock would leak into whichever test runs next
    // in the same process.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        Clock::SetSource({});
    }
    static void UseLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
};

TEST_F(Util5Dates, FixedShapesInEveryLocale) {
    struct Case {
        QDate date;
        const char* shortDate;
        const char* microDate;
        const char* shortDayDate;
    };
    // Month first, slashes and no leading zeros, whatever the locale: 5 January 2025 is 1/5/2025
    // even in German. The weekday abbreviation stays English too.
    const Case cases[] = {
        {QDate(2025, 1, 5), "1/5/2025", "1/5", "Sun 1/5/2025"},
        {QDate(2024, 12, 31), "12/31/2024", "12/31", "Tue 12/31/2024"},
        {QDate(2024, 7, 4), "7/4/2024", "7/4", "Thu 7/4/2024"},
        {QDate(2025, 7, 2), "7/2/2025", "7/2", "Wed 7/2/2025"},
        {QDate(2024, 3, 9), "3/9/2024", "3/9", "Sat 3/9/2024"},
    };
    for (const char* locale : {"en_US", "en_GB", "de_DE", "fr_FR"}) {
        UseLocale(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.shortDate);
            // One second before midnight, so that rounding up or shifting the time would show as
            // the next day.
            const QDateTime dt(c.date, QTime(23, 59, 59));
            EXPECT_EQ(Util5::ShortDate(dt), c.shortDate);
            EXPECT_EQ(Util5::ShortDate(c.date), c.shortDate);
            EXPECT_EQ(Util5::MicroDate(dt), c.microDate);
            EXPECT_EQ(Util5::ShortDayDate(dt), c.shortDayDate);
        }
    }
}

TEST_F(Util5Dates, LocaleStylesForTimeAndLongDate) {
    const QDateTime dt(QDate(2025, 7, 2), QTime(15, 5, 0));
    UseLocale("en_US");
    // The blank before PM is an ordinary space. Some locale data puts a narrow no-break space
    // there, and that would not compare equal.
    EXPECT_EQ(Util5::ShortTime(dt), "3:05 PM");
    EXPECT_EQ(Util5::ShortDateTime(dt), "7/2/2025 3:05 PM");
    EXPECT_EQ(Util5::LongDate(dt), "Wednesday, July 2, 2025");
    UseLocale("en_GB");
    EXPECT_EQ(Util5::ShortTime(dt), "15:05");
    // Only the time follows the locale; the date part keeps the fixed month-first shape, so 2 July
    // stays 7/2/2025 in British English.
    EXPECT_EQ(Util5::ShortDateTime(dt), "7/2/2025 15:05");
    EXPECT_EQ(Util5::LongDate(dt), "Wednesday, 2 July 2025");
    UseLocale("de_DE");
    // The expected time is taken from QLocale itself, so the check doesn't depend on how a given
    // Qt writes German times.
    EXPECT_EQ(Util5::ShortDateTime(dt), "7/2/2025 " + QLocale().toString(QTime(15, 5), QLocale::ShortFormat));
    // 15 is the hour and occurs in neither the day nor the year, so finding it would mean that the
    // time had slipped into the long date.
    EXPECT_FALSE(Util5::LongDate(dt).contains("15"));
}

TEST_F(Util5Dates, AbsentDateGivesEmptyText) {
    // A default-constructed QDateTime is invalid, which is how an absent date reaches these
    // functions.
    const QDateTime none;
    EXPECT_EQ(Util5::ShortDate(none), "");
    EXPECT_EQ(Util5::ShortDateTime(none), "");
    EXPECT_EQ(Util5::ShortTime(none), "");
    EXPECT_EQ(Util5::LongDate(none), "");
    EXPECT_EQ(Util5::MicroDate(none), "");
    EXPECT_EQ(Util5::ShortDayDate(none), "");
    EXPECT_FALSE(Util5::LeapYear(none));
}

TEST_F(Util5Dates, LeapYearsWhateverTheDay) {
    // Century years decide here: 1900 and 2100 divide by 100 but not by 400 and are no leap years,
    // while 2000 and 2400 are.
    const std::pair<int, bool> years[] = {{2000, true},  {2024, true}, {1900, false}, {2023, false},
                                          {2100, false}, {2400, true}, {1996, true},  {2025, false}};
    for (const auto& [year, leap] : years) {
        for (const QDateTime& dt :
             {QDateTime(QDate(year, 1, 1), QTime(0, 0)), QDateTime(QDate(year, 12, 31), QTime(23, 59, 59))}) {
            EXPECT_EQ(Util5::LeapYear(dt), leap) << year;
            EXPECT_EQ(Util5::LeapYear(dt.date()), leap) << year;
        }
    }
}

struct ReadCase {
    const char* text;
    QDateTime expected;  // invalid: the text is no date, so GetDate gives the clock's now
};

// Sets the locale and checks both readers on each text. It relies on the Util5Dates fixture, whose
// clock supplies kNow and whose TearDown puts the locale back. ValidateDate runs quietly, so bad
// texts raise no box.
void ExpectReads(const char* locale, std::initializer_list<ReadCase> cases) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
        const bool isDate = c.expected.isValid();
        EXPECT_EQ(Util5::GetDate(c.text), isDate ? c.expected : kNow);
        // Empty text is where the two differ: GetDate falls back to now, yet ValidateDate accepts
        // it, as for a field left blank.
        EXPECT_EQ(Util5::ValidateDate(c.text, "", true), isDate || QString(c.text).isEmpty());
    }
}

QDateTime D(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST_F(Util5Dates, GetDateInUnitedStatesEnglish) {
    // Two-digit years land in different centuries: 45 becomes 2045, 85 becomes 1985. A month of 13
    // is not retried as a day, so 13/1/2024 is no date here. Unreadable text after a good date
    // spoils the whole: "7/2/2025 noon" gives now, not 2 July. A date without its year is refused
    // as well.
    ExpectReads("en_US", {
                             {"7/4/2024", D(2024, 7, 4)},
                             {"07/04/2024", D(2024, 7, 4)},
                             {"12/31/2024", D(2024, 12, 31)},
                             {"2024-07-04", D(2024, 7, 4)},
                             {"2024-7-4", D(2024, 7, 4)},
                             {"7/4/24", D(2024, 7, 4)},
                             {"7/4/45", D(2045, 7, 4)},
                             {"7/4/85", D(1985, 7, 4)},
                             {" 7/4/2024 ", D(2024, 7, 4)},
                             {"7/2/2025 3:05 PM", D(2025, 7, 2, 15, 5)},
                             {"7/2/2025 15:05", D(2025, 7, 2, 15, 5)},
                             {"2/29/2024", D(2024, 2, 29)},
                             {"2/29/2023", {}},
                             {"13/1/2024", {}},
                             {"abc", {}},
                             {"", {}},
                             {"7/4", {}},
                             {"7/2/2025 noon", {}},
                         });
}

TEST_F(Util5Dates, GetDateInBritishEnglish) {
    // 7/4/2024 therefore means 4 July, not 7 April. Day first is reached only when month first is
    // impossible: 25/12/2024 has no month 25 and becomes 25 December, while 31/2/2024 fails both
    // ways.
    ExpectReads("en_GB", {
                             // The program's own form wins, so a field it filled reads back unchanged.
                             {"7/4/2024", D(2024, 7, 4)},
                             {"25/12/2024", D(2024, 12, 25)},
                             {"25/2/2024", D(2024, 2, 25)},
                             {"2024-12-25", D(2024, 12, 25)},
                             {"7/2/2025 15:05", D(2025, 7, 2, 15, 5)},
                             {"31/2/2024", {}},
                             {"abc", {}},
                             {"", {}},
                         });
}

TEST_F(Util5Dates, GetDateWithTheLocalesTwoDigitYear) {
    // With dots the day comes first, so 1.2.90 is 1 February 1990. The month-first form with
    // slashes is still read under this locale.
    ExpectReads("de_DE", {
                             {"25.12.2024", D(2024, 12, 25)},
                             {"25.12.24", D(2024, 12, 25)},
                             {"1.2.90", D(1990, 2, 1)},
                             {"12/25/2024", D(2024, 12, 25)},
                         });
}

TEST_F(Util5Dates, WrittenDatesReadBackInEveryLocale) {
    // The first three dates would still be valid with day and month swapped, so a reader that
    // trusted the locale's order would return a wrong date unnoticed; 2 January would become 1
    // February.
    const QDate dates[] = {QDate(2024, 1, 2), QDate(2024, 12, 1), QDate(2025, 7, 4), QDate(1999, 2, 28)};
    for (const char* locale : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP"}) {
        UseLocale(locale);
        for (const QDate& d : dates) {
            SCOPED_TRACE(std::string(locale) + " " + d.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(Util5::GetDate(Util5::ShortDate(d)), QDateTime(d, QTime(0, 0)));
            // Whole minutes only, because the written short time carries no seconds to read back.
            const QDateTime withTime(d, QTime(8, 45));
            EXPECT_EQ(Util5::GetDate(Util5::ShortDateTime(withTime)), withTime);
            EXPECT_TRUE(Util5::ValidateDate(Util5::ShortDateTime(withTime), "Date/Time out", true));
        }
    }
}

TEST_F(Util5Dates, ValidateDateTellsTheUserUnlessQuiet) {
    UseLocale("en_US");
    ScriptedUi ui;
    // The first three calls must stay silent for different reasons: empty text and a good date
    // pass, and the bad one is asked about quietly.
    EXPECT_TRUE(Util5::ValidateDate("", "Start Date", false));
    EXPECT_TRUE(Util5::ValidateDate("7/4/2024", "Start Date", false));
    EXPECT_FALSE(Util5::ValidateDate("abc", "Birthdate", true));
    EXPECT_TRUE(ui.Boxes().isEmpty());

    ui.ExpectBox(1);
    EXPECT_FALSE(Util5::ValidateDate("abc", "Birthdate", false));
    // Stops the test here if no box came up, since the next line takes the first element of the
    // list.
    ASSERT_EQ(ui.Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui.Boxes()[0];
    EXPECT_EQ(box.icon, 2);
    // The field's name goes into the message and the rejected text into the explanation, so the
    // user sees both.
    EXPECT_EQ(box.message, "Invalid date format for Birthdate");
    EXPECT_EQ(box.explanation, "abc");
    EXPECT_EQ(box.caption1, "");
    EXPECT_EQ(box.caption2, "");
    EXPECT_EQ(box.caption3, "");
    EXPECT_EQ(box.defaultButton, 1);
}

}  // namespace
