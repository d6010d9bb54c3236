// The session save's week check and change text, on their own.
#include "calendar/SessionChanges.h"

#include <gtest/gtest.h>

namespace {

// Weeks arrive as text and are judged by the number they start with: "1 " and "3x" pass as 1 and
// 3, while "", "abc" and "-1" fail against the lower bound of 1. Fractions are not cut first, so
// with 8 weeks "2.5" to "2" is out of order and "8.5" is past the end, yet "2.5" to "3" passes.
TEST(SessionWeeks, PassExactlyInsideTheSeasonAndInOrder) {
    struct Case {
        const char* begin;
        const char* end;
        bool passes;
    };
    // A season of 8 weeks.
    const Case cases[] = {
        {"0", "3", false},   {"1", "9", false},  {"4", "2", false},   {"", "3", false},    {"-1", "2", false},
        {"1", "8", true},    {"5", "5", true},   {"2", "", false},    {"1 ", "8", true},   {"3x", "4y", true},
        {"2.5", "2", false}, {"2.5", "3", true}, {"1", "8.5", false}, {"abc", "4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionChanges::WeeksValid(c.begin, c.end, 8), c.passes) << c.begin << "-" << c.end;
}

// The row as saved: days 7 to 13, week 2 to week 2, display order 2.
SessionChanges::Stored StoredTwo() {
    return {"Week Two", 7, 13, 2, 2, 2};
}

// The form showing that same row, so comparing the two finds no change until a case edits it. The
// dates are days 7 and 13 counted from an opening on 28 June 2025.
SessionChanges::Form Unchanged() {
    return {"Week Two", 7, 13, "7/5/2025", "7/11/2025", "2", "2", "2"};
}

TEST(SessionChangeText, NamesEachChangedFieldInItsOrder) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing.
        void (*edit)(SessionChanges::Form&);
        QString text;
        bool listMark;
    };
    // The text opens with the stored name even after a rename. Names are compared without regard
    // to letter case, but the order is compared as text, so "02" differs from "2". A changed name
    // or order sets listMark; weeks and days leave it false.
    const Case cases[] = {
        {"nothing", [](SessionChanges::Form&) {}, "Updated Week Two", false},
        {"weeks",
         [](SessionChanges::Form& f) {
             f.weekBegin = "1";
             f.weekEnd = "3";
         },
         "Updated Week Two; Week Begin: 1; Week End: 3", false},
        {"new name", [](SessionChanges::Form& f) { f.name = "Second Week"; }, "Updated Week Two; Name: Second Week",
         true},
        {"letter case only", [](SessionChanges::Form& f) { f.name = "WEEK two"; }, "Updated Week Two", false},
        {"order", [](SessionChanges::Form& f) { f.order = "9"; }, "Updated Week Two; Display Order: 9", true},
        {"order as 02", [](SessionChanges::Form& f) { f.order = "02"; }, "Updated Week Two; Display Order: 02", true},
        {"days",
         [](SessionChanges::Form& f) {
             f.dayBegin = 8;
             f.beginDate = "7/6/2025";
             f.dayEnd = 20;
             f.endDate = "7/18/2025";
         },
         "Updated Week Two; First Day: 7/6/2025; Last Day: 7/18/2025", false},
        // The days are compared by number: a date text alone is no change.
        {"date text only", [](SessionChanges::Form& f) { f.beginDate = "x"; }, "Updated Week Two", false},
        {"everything", [](SessionChanges::Form& f) { f = {"All", -1, 0, "", "6/28/2025", "1", "3", "0"}; },
         "Updated Week Two; Name: All; First Day: ; Last Day: 6/28/2025; Week Begin: 1; Week End: 3; "
         "Display Order: 0",
         true},
    };
    for (const Case& c : cases) {
        SessionChanges::Form f = Unchanged();
        c.edit(f);
        const SessionChanges::Result r = SessionChanges::Compare(StoredTwo(), f);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.listMark, c.listMark) << c.what;
    }
}

// The columns are written whether or not they changed, which is how a change of letter case
// reaches the row without being named in the text. Numbers lose their fraction and trailing text:
// "1.9" gives 1, "3 weeks" gives 3 and an empty order gives 0.
TEST(SessionChangeText, WritesEveryColumnWithTheNumbersCutToWhole) {
    SessionChanges::Form f = Unchanged();
    f.name = "WEEK TWO";
    f.weekBegin = "1.9";
    f.weekEnd = "3 weeks";
    f.order = "";
    const SessionChanges::Result r = SessionChanges::Compare(StoredTwo(), f);
    QStringList written;
    for (const SessionChanges::Column& c : r.columns) written << c.column + "=" + c.value.toString();
    EXPECT_EQ(written,
              QStringList({"Name=WEEK TWO", "DayBegin=7", "DayEnd=13", "WeekBegin=1", "WeekEnd=3", "DisplayOrder=0"}));
}

}  // namespace
