// The reader of scanned codes: what each text reads as, and the texts it refuses rather than read as 0.
#include "campers/ScanCode.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using ScanCode::Kind;
using ScanCode::Reader;

// Both readers run through one table, because the reader decides what a letter means: "Uxyz" is
// Save for RequestEntry, while "U315" is sheet 315 for SignupSheet and a bare "U" is refused
// there. "Q" likewise reads as NextCamper or NextOrClear.
TEST(ScanCode, ReadsEachCodeAndRefusesMalformedOnes) {
    struct Case {
        QString text;
        Reader reader;
        Kind kind;
        qint64 number;
        qint64 choice;
    };
    const auto R = Reader::RequestEntry;
    const auto S = Reader::SignupSheet;
    // After V the first digit is the choice and the rest is the number: "v2315" gives choice 2 and
    // number 315, "V0315" gives choice 0. That is why "V2" is refused, as no digit is left for the
    // number. The largest number taken is 4294967295; one more is Invalid.
    const QList<Case> cases = {
        {"C1042", R, Kind::Person, 1042, 0},
        {"c1042", R, Kind::Person, 1042, 0},
        {"1042", R, Kind::Person, 1042, 0},
        {"0000", R, Kind::Person, 0, 0},
        {"S77", R, Kind::CheckOut, 77, 0},
        {"E315", R, Kind::Event, 315, 0},
        {"V0315", R, Kind::ChoiceEvent, 315, 0},
        {"v2315", R, Kind::ChoiceEvent, 315, 2},
        {"H12", R, Kind::Choice, 12, 0},
        {"P9", R, Kind::Permission, 9, 0},
        {"Uxyz", R, Kind::Save, 0, 0},
        {"Q", R, Kind::NextCamper, 0, 0},
        {"U315", S, Kind::Sheet, 315, 0},
        {"U0000", S, Kind::Sheet, 0, 0},
        {"Q", S, Kind::NextOrClear, 0, 0},
        {"4294967295", R, Kind::Person, 4294967295LL, 0},
        {"", R, Kind::None, 0, 0},
        // Refused: no number, other characters, a sign, too many digits, too large, a blank first.
        {"E", R, Kind::Invalid, 0, 0},
        {"C12x", R, Kind::Invalid, 0, 0},
        {"C-5", R, Kind::Invalid, 0, 0},
        {"1234567890123456789", R, Kind::Invalid, 0, 0},
        {"4294967296", R, Kind::Invalid, 0, 0},
        {" C12", R, Kind::Invalid, 0, 0},
        {"X12", R, Kind::Invalid, 0, 0},
        {"V", R, Kind::Invalid, 0, 0},
        {"V2", R, Kind::Invalid, 0, 0},
        {"Vx315", R, Kind::Invalid, 0, 0},
        {"U", S, Kind::Invalid, 0, 0},
        {"C" + QString(20, '1'), R, Kind::Invalid, 0, 0},
        {QString::fromUtf8("C1\xc2\xb2"), R, Kind::Invalid, 0, 0},
        {"C1\t", R, Kind::Invalid, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ScanCode::Code code = ScanCode::Read(c.text, c.reader);
        EXPECT_EQ(code.kind, c.kind);
        // The zeros in the refused rows are fillers: for an Invalid code neither number nor choice
        // is compared.
        if (code.kind != Kind::Invalid) {
            EXPECT_EQ(code.number, c.number);
            EXPECT_EQ(code.choice, c.choice);
        }
    }
}

}  // namespace
