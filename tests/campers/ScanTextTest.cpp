// What the signup printouts print is what the scanning windows read.
#include "campers/ScanCode.h"
#include "campers/ScanText.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using ScanCode::Kind;
using ScanCode::Reader;

// Each row ties the printing side to the reading side: the text made by ScanText is compared with
// a literal and then read by the reader that the row names. For example, ChoiceEvent(3,
// 4294967295) prints "V34294967295", and the reader takes 3 as the choice and the rest as the
// number. SheetClose() prints "U0000", which reads as a sheet with number 0.
TEST(ScanText, EveryPrintedCodeReadsBackAsItsMeaning) {
    struct Case {
        QString text;
        QString printed;
        Reader reader;
        Kind kind;
        qint64 number;
        qint64 choice;
    };
    const auto R = Reader::RequestEntry;
    const auto S = Reader::SignupSheet;
    const QList<Case> cases = {
        {ScanText::Sheet(7), "U7", S, Kind::Sheet, 7, 0},
        {ScanText::Sheet(12345), "U12345", S, Kind::Sheet, 12345, 0},
        {ScanText::SheetClose(), "U0000", S, Kind::Sheet, 0, 0},
        {ScanText::ChoiceEvent(1, 7), "V17", R, Kind::ChoiceEvent, 7, 1},
        {ScanText::ChoiceEvent(3, 4294967295LL), "V34294967295", R, Kind::ChoiceEvent, 4294967295LL, 3},
        {ScanText::Event(7), "E7", R, Kind::Event, 7, 0},
        {ScanText::Choice(9), "H9", R, Kind::Choice, 9, 0},
        {ScanText::Person(0), "C0", R, Kind::Person, 0, 0},
        {ScanText::Person(56), "C56", R, Kind::Person, 56, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        // Without the literal, a change made to the writer and the reader alike would pass,
        // although sheets already printed would no longer read.
        EXPECT_EQ(c.text, c.printed);
        const ScanCode::Code code = ScanCode::Read(c.text, c.reader);
        EXPECT_EQ(code.kind, c.kind);
        EXPECT_EQ(code.number, c.number);
        EXPECT_EQ(code.choice, c.choice);
    }
}

}  // namespace
