// What a period save logs and writes, from the stored row and the form alone.
#include "calendar/PeriodChanges.h"

#include <QVariant>

#include <functional>

#include <gtest/gtest.h>

namespace {

using PeriodChanges::Compare;

// The stored row that the tests start from. AsLoaded() must mirror it field by field: a value
// altered here alone would show up as a change in the cases that expect a bare "Updated Lunch".
PeriodChanges::Stored Lunch() {
    PeriodChanges::Stored s;
    s.name = "Lunch";
    s.order = 5;
    s.type = 2;
    s.medTime = 2;
    s.headers = {"noon", "", "", "", ""};
    return s;
}

// The form as loaded from Lunch(), untouched.
PeriodChanges::Form AsLoaded() {
    PeriodChanges::Form f;
    f.name = "Lunch";
    // The form holds the order as typed text while the stored row holds a number, so "05" can
    // differ from "5" in the log and still be written as the same 5.
    f.order = "5";
    f.type = 2;
    f.medTime = 2;
    f.headers = {"noon", "", "", "", ""};
    return f;
}

// The written value of a column, or "(not written)".
QString Written(const PeriodChanges::Result& r, const QString& column) {
    // The first column of that name wins. The text returned when none matches keeps a column left
    // out of the save apart from one written as an empty string.
    for (const PeriodChanges::Column& c : r.columns)
        if (c.column == column) return c.value.toString();
    return "(not written)";
}

// The text opens with the stored name, so a rename to Dinner still reads "Updated Lunch", and each
// differing field follows after a semicolon. The list mark is set by a change of name or order and
// by none of the other fields here.
TEST(PeriodChanges, TextAndListMarkFollowTheFieldsThatDiffer) {
    struct Case {
        const char* what;
        std::function<void(PeriodChanges::Form&)> edit;
        QString text;
        bool listMark;
    };
    // Names and headers are compared without regard to letter case, so "LUNCH" and "NOON" add
    // nothing to the text. The order is compared as text: "05" against the stored 5 is logged and
    // marks the list, though the number is the same.
    const Case cases[] = {
        {"retyped as it was", [](PeriodChanges::Form&) {}, "Updated Lunch", false},
        {"name and header 2",
         [](PeriodChanges::Form& f) {
             f.name = "Dinner";
             f.headers[1] = "main hall";
         },
         "Updated Lunch; Name: Dinner; Header line 2: main hall", true},
        {"letter case only", [](PeriodChanges::Form& f) { f.name = "LUNCH"; }, "Updated Lunch", false},
        {"header in letter case only", [](PeriodChanges::Form& f) { f.headers[0] = "NOON"; }, "Updated Lunch", false},
        {"order typed with a leading zero", [](PeriodChanges::Form& f) { f.order = "05"; }, "Updated Lunch; Order: 05",
         true},
        {"order changed", [](PeriodChanges::Form& f) { f.order = "7"; }, "Updated Lunch; Order: 7", true},
        {"type to Activity", [](PeriodChanges::Form& f) { f.type = 1; }, "Updated Lunch; Period Type: Activity", false},
        {"medication time", [](PeriodChanges::Form& f) { f.medTime = 4; }, "Updated Lunch; Medication Time: Bedtime",
         false},
        {"medication time None", [](PeriodChanges::Form& f) { f.medTime = 0; }, "Updated Lunch; Medication Time: None",
         false},
        {"everything, in the log's order",
         [](PeriodChanges::Form& f) {
             f.name = "Supper";
             f.order = "9";
             f.type = 1;
             f.medTime = 3;
             f.headers = {"6pm", "a", "b", "c", "d"};
         },
         "Updated Lunch; Name: Supper; Order: 9; Period Type: Activity; Medication Time: Dinner; Header line 1: 6pm; "
         "Header line 2: a; Header line 3: b; Header line 4: c; Header line 5: d",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each case keeps the edit of one from showing up in the text of the
        // next.
        PeriodChanges::Form f = AsLoaded();
        c.edit(f);
        const PeriodChanges::Result r = Compare(Lunch(), f);
        // Converted to std::string so that a failure prints readable text.
        EXPECT_EQ(r.text.toStdString(), c.text.toStdString());
        EXPECT_EQ(r.listMark, c.listMark);
    }
}

// What is logged and what is written follow different rules: a change too small for the log must
// still reach the row, or the user's new capitals would be lost.
TEST(PeriodChanges, EveryFieldIsWrittenAsTheFormHoldsIt) {
    PeriodChanges::Form f = AsLoaded();
    f.name = "LUNCH";
    f.order = "05";
    f.type = 1;
    f.medTime = 4;
    f.headers[0] = "NOON";
    const PeriodChanges::Result r = Compare(Lunch(), f);
    EXPECT_EQ(Written(r, "Name"), "LUNCH");  // not counted as a change, still written
    // The typed "05" is written as the number 5, while the log text would show it as typed.
    EXPECT_EQ(Written(r, "DisplayOrder"), "5");
    EXPECT_EQ(Written(r, "PeriodType"), "1");
    EXPECT_EQ(Written(r, "MedicationTime"), "4");
    EXPECT_EQ(Written(r, "Header1"), "NOON");
}

TEST(PeriodChanges, OrderIsWrittenAsTheOrderCheckReadsIt) {
    // Reading stops at the first character that is no digit, so "2.5" gives 2, and text without a
    // leading number gives 0. The first element spells out std::pair because the element type of
    // the list is deduced from it.
    for (const auto& [typed, stored] : {std::pair{"12abc", "12"}, {"abc", "0"}, {"2.5", "2"}, {" 7", "7"}}) {
        PeriodChanges::Form f = AsLoaded();
        f.order = typed;
        EXPECT_EQ(Written(Compare(Lunch(), f), "DisplayOrder"), stored) << typed;
    }
}

TEST(PeriodChanges, ATypeOrTimeWithoutAControlIsKeptUnlessOneIsChosen) {
    PeriodChanges::Stored odd = Lunch();
    odd.type = 7;
    odd.medTime = 9;
    PeriodChanges::Form f = AsLoaded();
    // In the form, -1 means that nothing is chosen. Compare then leaves the column out instead of
    // writing -1 over the stored 7, and does the same for the time 9.
    f.type = -1;  // no button shows type 7
    f.medTime = -1;
    PeriodChanges::Result r = Compare(odd, f);
    EXPECT_EQ(r.text, "Updated Lunch");
    EXPECT_EQ(Written(r, "PeriodType"), "(not written)");
    EXPECT_EQ(Written(r, "MedicationTime"), "(not written)");

    // Type 0 shows the hidden button: untouched, the stored value (NULL included) is left alone.
    PeriodChanges::Stored none = Lunch();
    none.type = 0;
    f = AsLoaded();
    f.type = 0;
    EXPECT_EQ(Written(Compare(none, f), "PeriodType"), "(not written)");

    // Now both are chosen against the same odd row: 2 replaces 7 and 1 replaces 9, and the log
    // gives their labels, Meal and Breakfast.
    f.type = 2;
    f.medTime = 1;
    r = Compare(odd, f);
    EXPECT_EQ(r.text, "Updated Lunch; Period Type: Meal; Medication Time: Breakfast");
    EXPECT_EQ(Written(r, "PeriodType"), "2");
    EXPECT_EQ(Written(r, "MedicationTime"), "1");
}

}  // namespace
