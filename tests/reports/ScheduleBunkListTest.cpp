// Bunk list shortening, measured in characters as on a text file.
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "reports/Reporting.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleBunkList, BreaksBetweenNamesOnly) {
    const qint64 printTo = Data::Session.PrintTo;
    Data::Session.PrintTo = vlp::Destination::TextFile;
    struct Case {
        const char* what;
        QString list;
        qint64 width;
        QString result;
    };
    const Case cases[] = {
        {"empty", "", 10, ""},
        {"blanks only", "   ", 1, ""},
        {"fits whole", "Oak,Elm", 7, "Oak,Elm"},
        {"fits whole, final comma removed", "Oak,Elm,", 8, "Oak,Elm"},
        {"fits whole with its blanks", " Oak,Elm ", 9, " Oak,Elm "},
        {"one name wider than the width", "Sycamore", 3, "Sycamore"},
        // "Oak,Elm," is 8 wide and fits; adding "Ash," does not.
        {"two lines", "Oak,Elm,Ash", 8, "Oak,Elm,\nAsh"},
        {"first two too wide together", "Maple,Birch,Fir", 10, "Maple,\nBirch,Fir"},
        {"every name alone", "Oak,Elm,Ash", 2, "Oak,\nElm,\nAsh"},
        {"empty item", "Oak,,Elm", 5, "Oak,,\nElm"},
        // A final comma of a list that does not fit adds an empty item: one comma stays.
        {"final comma, comma still fits", "Oak,Elm,", 7, "Oak,\nElm,"},
        {"final comma on a line of its own", "Oak,Elm,", 4, "Oak,\nElm,\n"},
    };
    for (const Case& c : cases) {
        Surface none;
        EXPECT_EQ(Reporting::SplitBunkList(none, c.list, c.width), c.result) << c.what;
    }
    Data::Session.PrintTo = printTo;
}

}  // namespace
