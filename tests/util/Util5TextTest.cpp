/*
 * Checks the wording, number and list helpers of Util5 with tables of cases, then its lookups by
 * ID or abbreviation against a small database. The text tests need no setup beyond the indicators
 * in Data::Days. The lookup fixture creates four tables and fills them before each test. Its tests
 * separate three outcomes: a row found, no row and therefore an empty or zero answer without a
 * message, and a failed query that gives the same answer after an error box.
 */
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "util/Debug.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Util5Text, PluralEndingsAndCounts) {
    struct Case {
        QString word;
        qint64 count;
        QString plural;
    };
    // Only a count of exactly 1 keeps the singular; 0 and -1 take the plural. The last letters
    // decide the ending: y after a consonant becomes ies, after a vowel it just gains s, so
    // activity gives activities but day gives days. Endings are matched whatever their case, yet
    // added in lower case, as in BOXes. In a phrase only the last word changes.
    const Case cases[] = {
        {"Bunk", 1, "Bunk"},
        {"Bunk", 0, "Bunks"},
        {"Bunk", 2, "Bunks"},
        {"Bunk", -1, "Bunks"},
        {"box", 2, "boxes"},
        {"church", 2, "churches"},
        {"brush", 2, "brushes"},
        {"quiz", 2, "quizes"},
        {"bus", 2, "buses"},
        {"activity", 2, "activities"},
        {"day", 2, "days"},
        {"key", 5, "keys"},
        {"Event", 2, "Events"},
        {" Camper", 3, " Campers"},
        {"", 2, "s"},
        {"CIT", 2, "CITs"},
        {"BOX", 2, "BOXes"},
        {"y", 2, "ies"},
        {"Boy", 2, "Boys"},
        {"Cabin Family", 2, "Cabin Families"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util5::Plural(c.word, c.count), c.plural) << c.word.toStdString() << " " << c.count;
}

TEST(Util5Text, OrdinalSuffixes) {
    // The last two digits are looked at before the last one: 111 ends in 11 and takes th, although
    // 101 takes st. Negative numbers follow their magnitude, so -1 is -1st and -11 is -11th.
    const std::pair<qint64, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},     {0, "0th"},       {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"},   {23, "23rd"},     {101, "101st"},
        {111, "111th"}, {112, "112th"}, {-1, "-1st"}, {-11, "-11th"}, {1002, "1002nd"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(Util5::Ordinal(number), text) << number;
    // The smallest qint64 has no positive counterpart, so simply negating it to find the digits
    // would overflow. Its last digit is 8, hence th.
    EXPECT_EQ(Util5::Ordinal(std::numeric_limits<qint64>::min()), "-9223372036854775808th");
}

// An activity and its event type read as two words: "CanoeingActivity" was one.
TEST(Util5Text, ActivityWithTypeKeepsTheTwoNamesApart) {
    const struct {
        const char* activity;
        const char* type;
        const char* shown;
    } cases[] = {{"Canoeing", "Activity", "Canoeing Activity"},
                 {"Pottery", "", "Pottery"},
                 {"", "Signup", "Signup"},
                 {"Pottery", " Signup", "Pottery Signup"},  // a type stored with its own blank gets no second
                 {"Pottery ", "Signup", "Pottery Signup"}};
    // One blank joins the two names only if both are there and neither brings its own, so an empty
    // activity or type leaves no stray blank at the edge.
    for (const auto& c : cases)
        EXPECT_EQ(Util5::ActivityWithType(c.activity, c.type), c.shown) << c.activity << "|" << c.type;
}

TEST(Util5Text, ValReadsTheLeadingNumber) {
    // Reading stops at the first character that doesn't fit, and text without a leading number
    // gives 0. An exponent is not understood, so 1e3 is 1, and a comma is no decimal point, so
    // 12,5 is 12. The prefix &h switches to hexadecimal.
    const std::pair<const char*, double> cases[] = {
        {"12", 12}, {"12.5", 12.5}, {"12.0", 12}, {"-7", -7},  {"+3", 3},    {"15abc", 15},
        {"abc", 0}, {"", 0},        {" 42", 42},  {".5", 0.5}, {"5.", 5},    {"-", 0},
        {".", 0},   {"&hFF", 255},  {"&h", 0},    {"1e3", 1},  {"7.9", 7.9}, {"12,5", 12},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(Util5::Val(text), value) << text;
    EXPECT_EQ(Util5::ValInteger("7.9"), 7);
    // The fraction is cut off towards zero; rounding down would give -8.
    EXPECT_EQ(Util5::ValInteger("-7.9"), -7);
    // Forty nines are far beyond qint64. Converting such a double directly is undefined in C++, so
    // the result has to be held at the limits.
    EXPECT_EQ(Util5::ValInteger(QString(40, '9')), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Util5::ValInteger("-" + QString(40, '9')), std::numeric_limits<qint64>::min());
}

TEST(Util5Text, CompareListsCountsEveryOccurrence) {
    struct Case {
        QString first, second;
        QList<qint64> ids;
    };
    // The answer holds the IDs that occur an odd number of times in both lists together. In "5,5"
    // against "6" the two fives cancel and 6 remains; against "5" there are three fives, so 5
    // remains. An empty entry between commas counts as ID 0, and so does "abc", but a wholly empty
    // list has no entries.
    const Case cases[] = {
        {"1,2,3", "2,3,4", {1, 4}}, {"5,5", "6", {6}},      {"5,5", "5", {5}}, {"1,,2", "1,2", {0}}, {"abc", "0", {}},
        {"7.9", "7", {}},           {"3,1,2", "2,3,1", {}}, {"", "", {}},      {"", "8,9", {8, 9}},  {"12", "", {12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util5::CompareLists(c.first, c.second), c.ids)
            << c.first.toStdString() << " | " << c.second.toStdString();
}

// The two overloads must agree: bytes are decoded from UTF-8, while a QString is text already and
// decoding it a second time would garble the letter.
TEST(Util5Text, E8DecodesRawBytesAndKeepsText) {
    EXPECT_EQ(Util5::E8(QByteArray("M\xc3\xbcller")), QString::fromUtf8("M\xc3\xbcller"));
    EXPECT_EQ(Util5::E8(QString::fromUtf8("M\xc3\xbcller")), QString::fromUtf8("M\xc3\xbcller"));
    EXPECT_FALSE(Util5::E8(QByteArray("\xff\xfe")).isEmpty());  // not UTF-8: still a text, nothing dropped
}

TEST(Util5Text, StaffLevelIndicators) {
    // The function reads these shared values at the time of the call, so they are set first. Level
    // 3 is empty because its indicator is, levels 0 and 4 because no such level exists.
    Data::Days.StktLevel1Indicator = "*";
    Data::Days.StktLevel2Indicator = "+";
    Data::Days.StktLevel3Indicator = "";
    EXPECT_EQ(Util5::GetSTktLevelIndicator(1), "*");
    EXPECT_EQ(Util5::GetSTktLevelIndicator(2), "+");
    EXPECT_EQ(Util5::GetSTktLevelIndicator(3), "");
    EXPECT_EQ(Util5::GetSTktLevelIndicator(0), "");
    EXPECT_EQ(Util5::GetSTktLevelIndicator(4), "");
}

class Util5Lookups : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Leaves the tables alone if the base fixture skipped or failed, since its return doesn't
        // end this function.
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE unit (UnitID INT UNSIGNED NOT NULL PRIMARY KEY, Name VARCHAR(40) NOT NULL) "
            "DEFAULT CHARSET=latin1");
        Exec(
            "CREATE TABLE session (SessionID INT UNSIGNED NOT NULL PRIMARY KEY, Name VARCHAR(40) NOT NULL) "
            "DEFAULT CHARSET=latin1");
        Exec(
            "CREATE TABLE actloc (ActLocID INT UNSIGNED NOT NULL PRIMARY KEY, ActID INT UNSIGNED NOT NULL) "
            "DEFAULT CHARSET=latin1");
        Exec(
            "CREATE TABLE act (ActID INT UNSIGNED NOT NULL PRIMARY KEY, Abbrev VARCHAR(10) NOT NULL) "
            "DEFAULT CHARSET=latin1");
        // The bytes c3 bc are one letter in UTF-8. The table is latin1, so reading the name back
        // correctly shows that the text is converted on the way.
        Exec("INSERT INTO unit VALUES (1, 'Seniors'), (2, 'M\xc3\xbcller Hall')");
        Exec("INSERT INTO session VALUES (4, 'First Session')");
        Exec("INSERT INTO actloc VALUES (30, 7)");
        // ARC is stored for 9 and then for 7, so taking the row inserted first would give 9
        // instead of the lowest ID.
        Exec("INSERT INTO act VALUES (9, 'ARC'), (7, 'ARC'), (8, 'SWIM')");
    }
};

TEST_F(Util5Lookups, FindTheRowOrGiveEmptyAndZero) {
    ScriptedUi ui;
    EXPECT_EQ(Util5::GetUnitName(1), "Seniors");
    EXPECT_EQ(Util5::GetUnitName(2), QString::fromUtf8("M\xc3\xbcller Hall"));
    EXPECT_EQ(Util5::GetUnitName(99), "");
    EXPECT_EQ(Util5::GetSessionName(4), "First Session");
    EXPECT_EQ(Util5::GetSessionName(5), "");
    EXPECT_EQ(Util5::GetActID(30), 7);
    EXPECT_EQ(Util5::GetActID(31), 0);
    EXPECT_EQ(Util5::ValidateActAbbrev("SWIM"), 8);
    EXPECT_EQ(Util5::ValidateActAbbrev("swim"), 8);  // the column's collation ignores case
    EXPECT_EQ(Util5::ValidateActAbbrev("ARC"), 7);   // shared abbreviation: the lowest ActID
    // The quote must count as part of the abbreviation. Pasted into the SQL as it stands, the
    // condition would be true for every row and an ID would come back instead of 0.
    EXPECT_EQ(Util5::ValidateActAbbrev("X' OR '1'='1"), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Util5Lookups, IdZeroNamesNothingWithoutAQuery) {
    // Both functions must answer for ID 0 before reaching the database; with ShowDebugSQL on, a
    // query would show up in Debug.
    Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    EXPECT_EQ(Util5::GetUnitName(0), "");
    EXPECT_EQ(Util5::GetSessionName(0), "");
    EXPECT_TRUE(Debug::Lines().isEmpty());
}

TEST_F(Util5Lookups, FailedQueryGivesEmptyAndZeroAfterTheErrorBox) {
    Exec("DROP TABLE unit");
    Exec("DROP TABLE session");
    Exec("DROP TABLE actloc");
    Exec("DROP TABLE act");
    ScriptedUi ui;
    // Answers each matching box, as all four lookups below fail; the count at the end makes sure
    // that none of them failed silently or reported twice.
    ui.AnswerAll("Database error ", 1);
    EXPECT_EQ(Util5::GetUnitName(1), "");
    EXPECT_EQ(Util5::GetSessionName(4), "");
    EXPECT_EQ(Util5::GetActID(30), 0);
    EXPECT_EQ(Util5::ValidateActAbbrev("ARC"), 0);
    EXPECT_EQ(ui.Boxes().size(), 4);
}

}  // namespace
