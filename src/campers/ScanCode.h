// The one reader of scanned codes: every scanning window turns the text a scanner typed into one of these before
// it acts, so a malformed code is refused the same way everywhere and never reads as the number 0.
#pragma once

#include <QString>

namespace ScanCode {

// What a code stands for. Invalid: the reader refuses the text (unknown letter, bad or missing number, too
// long, not printable). None: an empty Enter, which each window answers its own way.
enum class Kind {
    None,
    Invalid,
    Person,       // "C" and a barcode number, or the bare number
    CheckOut,     // "S" and a barcode number
    Event,        // "E" and an EventID
    ChoiceEvent,  // "V", one choice digit, then an EventID
    Choice,       // "H" and a choice number
    Permission,   // "P" and an ActID
    Save,         // request entry: "U", the rest ignored
    NextCamper,   // request entry: "Q", the rest ignored
    Sheet,        // signup-sheet scanning: "U" and an EventID ("U0000" closes the sheet)
    NextOrClear,  // signup-sheet scanning: "Q", the rest ignored
};

// Which meaning "U" and "Q" carry; the other letters mean the same to every window.
enum class Reader { RequestEntry, SignupSheet };

struct Code {
    Kind kind = Kind::None;
    qint64 number = 0;  // the barcode number, EventID, choice number or ActID
    qint64 choice = 0;  // the choice digit of a "V" code
};

// Longest text a scanner may type; longer input is not a code.
inline constexpr int kMaxLength = 20;
// A code's number never exceeds this (an unsigned 32-bit value).
inline constexpr qint64 kMaxNumber = 4294967295LL;

Code Read(const QString& text, Reader reader = Reader::RequestEntry);

}  // namespace ScanCode
