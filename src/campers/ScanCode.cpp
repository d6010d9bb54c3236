/*
 * Classifies a scanned text in two stages: Read checks the whole text and picks the kind from its
 * first character, then Numbered parses the digits that follow. A bad number yields Invalid with
 * number 0, so callers must look at the kind before they use the number.
 */
#include "campers/ScanCode.h"

namespace ScanCode {

namespace {

// The digits of a code's number: 1 to 18 of them, checked before the conversion so no text overflows it.
bool ReadNumber(QStringView digits, qint64& number) {
    if (digits.isEmpty() || digits.size() > 18) return false;
    qint64 n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        n = n * 10 + (c.unicode() - '0');
    }
    // Eighteen digits still fit a qint64, so the sum is exact here and 4294967296 is refused
    // instead of wrapping.
    if (n > kMaxNumber) return false;
    number = n;
    return true;
}

Code Numbered(Kind kind, QStringView digits) {
    Code code;
    if (!ReadNumber(digits, code.number)) return {Kind::Invalid};
    code.kind = kind;
    return code;
}

}  // namespace

Code Read(const QString& text, Reader reader) {
    if (text.isEmpty()) return {Kind::None};
    if (text.size() > kMaxLength) return {Kind::Invalid};
    // Past this loop the text is plain ASCII, so isDigit below can match 0 to 9 only.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return {Kind::Invalid};

    const QStringView all(text);
    const QStringView rest = all.mid(1);
    const QChar first = text.at(0);
    if (first.isDigit()) return Numbered(Kind::Person, all);
    switch (first.toUpper().unicode()) {
        case 'C':
            return Numbered(Kind::Person, rest);
        case 'S':
            return Numbered(Kind::CheckOut, rest);
        case 'E':
            return Numbered(Kind::Event, rest);
        case 'H':
            return Numbered(Kind::Choice, rest);
        case 'P':
            return Numbered(Kind::Permission, rest);
        // "V212345" gives choice 2 and event 12345; "V2" alone is Invalid, as no EventID follows.
        case 'V': {
            if (text.size() < 2 || !text.at(1).isDigit()) return {Kind::Invalid};
            Code code = Numbered(Kind::ChoiceEvent, all.mid(2));
            code.choice = text.at(1).unicode() - '0';
            return code;
        }
        case 'U':
            if (reader == Reader::SignupSheet) return Numbered(Kind::Sheet, rest);
            return {Kind::Save};
        case 'Q':
            return {reader == Reader::SignupSheet ? Kind::NextOrClear : Kind::NextCamper};
        default:
            return {Kind::Invalid};
    }
}

}  // namespace ScanCode
