/*
 * Checks the text helpers of Util4 against tables of input and expected output, and its period
 * range against a real database table. The plain tests call the helpers directly; the fixture
 * tests first create and fill a small period table, so they depend on DbTest having set up a
 * connection. ScriptedUi stands in for message boxes there, which lets a test tell an ordinary
 * empty answer from a failed query.
 */
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "util/Util4.h"
#include "util/Util4_gui.h"
#include "data/Data_Lookups.h"

#include <QButtonGroup>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(Util4, DayNamesInBothStyles) {
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Day 1 is Sunday, so day 4 is names[3], "Wednesday". Styles 0 and 2 both give the whole name,
    // style 1 its first three letters.
    for (qint64 day = 1; day <= 7; ++day) {
        EXPECT_EQ(Util4::GetDayName(day, 2), names[day - 1]);
        EXPECT_EQ(Util4::GetDayName(day, 0), names[day - 1]);
        EXPECT_EQ(Util4::GetDayName(day, 1), QString(names[day - 1]).left(3));
    }
    EXPECT_EQ(Util4::GetDayName(4, 1), "Wed");
    // Just outside 1 to 7 on both sides, the answer is empty text rather than a neighbouring name.
    for (qint64 day : {0, 8, -1})
        for (qint64 style : {1, 2}) EXPECT_EQ(Util4::GetDayName(day, style), "") << day;
}

TEST(Util4, CsvLineToTabs) {
    // Quotes keep a comma inside a field and are themselves dropped, doubled ones included. A
    // backslash makes the next character literal, so a\,b,c has one separator and gives two
    // fields; at the end of the line it has nothing to protect and vanishes. A tab already in the
    // text passes through and looks like a separator afterwards.
    const std::pair<const char*, const char*> cases[] = {
        {"a,b,c", "a\tb\tc"},
        {"\"Smith, John\",12,x", "Smith, John\t12\tx"},
        {"\"open,still,open", "open,still,open"},
        {"a\\,b,c", "a,b\tc"},
        {"\\\"quoted\\\",x", "\"quoted\"\tx"},
        {"\"say \"\"hi\"\"\",x", "say hi\tx"},
        {"a\\\\,b", "a\\\tb"},
        {"trailing\\", "trailing"},
        {"a\tb,c", "a\tb\tc"},
        {",,", "\t\t"},
        {"", ""},
    };
    for (const auto& [line, tabs] : cases) EXPECT_EQ(Util4::CSVToTab(line), tabs) << line;
}

TEST(Util4, GenderWords) {
    struct Case {
        qint64 code;
        const char* group;
        const char* person;
    };
    // Code 0 has a group word of its own, while for a person it reads the same as an unknown code.
    const Case cases[] = {{0, "Mixed", "Not specified"},
                          {1, "Boys", "Male"},
                          {2, "Girls", "Female"},
                          {3, "Unknown", "Not specified"},
                          {-1, "Unknown", "Not specified"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Util4::GenderDescription(c.code, true), c.group) << c.code;
        EXPECT_EQ(Util4::GenderDescription(c.code, false), c.person) << c.code;
    }
}

TEST(Util4, SplitQuotedFields) {
    struct Case {
        const char* text;
        const char* separator;
        QStringList fields;
    };
    // Unlike CSVToTab, a doubled quote inside quotes yields one quote here. Once a field has a
    // quoted part, the text around it is dropped: pre"kept"post gives kept. A line break separates
    // fields like the separator does. Empty text gives no fields at all, but an opening quote
    // alone already gives one empty field.
    const Case cases[] = {
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a,b,c", ",", {"a", "b", "c"}},
        {"\"Smith, John\",12", ",", {"Smith, John", "12"}},
        {"\"say \"\"hi\"\"\",x", ",", {"say \"hi\"", "x"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a\nb,c", ",", {"a", "b", "c"}},
        {"pre\"kept\"post,x", ",", {"kept", "x"}},
        {"\"\",x", ",", {"", "x"}},
        {"a;b,c", ";", {"a", "b,c"}},
        {"a;b", ";,", {"a", "b"}},
        // Quotes never closed: the quoted part runs to the end of the text.
        {"a,\"b,c", ",", {"a", "b,c"}},
        {"\"", ",", {""}},
        {"x,\"abc\"\"", ",", {"x", "abc\""}},
        {"\"\"\"", ",", {"\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Util4::SplitQuoted(c.text, c.separator), c.fields) << c.text;
}

TEST(Util4, DeselectAllSegmentsClearsAnExclusiveGroup) {
    QWidget host;
    QButtonGroup segments;
    for (const char* caption : {"Mixed", "Boys", "Girls"}) {
        auto* b = new QPushButton(caption, &host);
        b->setCheckable(true);
        segments.addButton(b);
    }
    // A checked button is needed first: an exclusive QButtonGroup refuses to uncheck its checked
    // button by setChecked(false), which is the case the helper has to get past.
    segments.buttons()[1]->setChecked(true);
    Util4::DeselectAllSegments(&segments);
    for (QAbstractButton* b : segments.buttons()) EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    // Clearing must leave the group exclusive, or later two segments could be checked at once.
    EXPECT_TRUE(segments.exclusive());
    segments.buttons()[2]->setChecked(true);
    EXPECT_EQ(segments.checkedButton(), segments.buttons()[2]);

    // Nothing to compare here: the calls only have to return for a group without buttons and for a
    // null pointer.
    QButtonGroup empty;
    Util4::DeselectAllSegments(&empty);
    Util4::DeselectAllSegments(nullptr);
}

class Util4Periods : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure inside DbTest::SetUp returns only from that function, so without
        // this line the statements below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE period (PeriodID INT UNSIGNED NOT NULL PRIMARY KEY, Name VARCHAR(40) NOT NULL, "
            "DisplayOrder INT NOT NULL) DEFAULT CHARSET=latin1");
        // Display order: 20, 30, 10, 40.
        Exec("INSERT INTO period VALUES (10, 'Lunch', 3), (20, 'First', 1), (30, 'Second', 2), (40, 'Rest', 4)");
    }
};

TEST_F(Util4Periods, RangesInDisplayOrder) {
    ScriptedUi ui;
    // The range follows DisplayOrder, not the IDs: 20 to 10 is valid and picks up 30 between them,
    // since their orders are 1, 2 and 3.
    const std::tuple<qint64, qint64, const char*> cases[] = {
        {20, 40, "20,30,10,40"},  // the whole day
        {20, 10, "20,30,10"},
        {30, 10, "30,10"},  // adjacent
        {10, 20, ""},       // first comes later than last
        {40, 20, ""},
        {20, 99, ""},  // last is no period
        {99, 10, ""},  // first is no period
    };
    for (const auto& [first, last, list] : cases)
        EXPECT_EQ(Util4::PeriodList(first, last), list) << first << "-" << last;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Util4Periods, EqualIdsNeedNoQuery) {
    // Relies on ShowDebugSQL making queries leave lines in Debug. No period has ID 5, so the
    // answer also shows that equal IDs come back without being looked up.
    Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    EXPECT_EQ(Util4::PeriodList(5, 5), "5");
    EXPECT_TRUE(Debug::Lines().isEmpty());
}

TEST_F(Util4Periods, NoPeriodsOrAFailedQueryGiveEmptyText) {
    Exec("DELETE FROM period");
    EXPECT_EQ(Util4::PeriodList(20, 10), "");
    Exec("DROP TABLE period");
    ScriptedUi ui;
    // An empty table is no error, but the dropped one must report the failure in a box before the
    // same empty text comes back.
    ui.ExpectBox(1, "Database error ");
    EXPECT_EQ(Util4::PeriodList(20, 10), "");
}

}  // namespace
