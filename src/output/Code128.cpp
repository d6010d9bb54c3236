/*
 * Builds a barcode as one string of module digits: the start pattern, a table pattern for each
 * character, the check symbol and the stop pattern. Encode walks the text once, adding patterns
 * and a position-weighted sum together, and takes every symbol between start and stop from
 * GetCharEncoding.
 */
#include "output/Code128.h"

#include <QList>
#include <array>

namespace Code128 {

namespace {

// The symbol character table of Code 128 (ISO/IEC 15417), values 0 to 102.
constexpr std::array<const char*, 103> kPatterns = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",  // 0
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",  // 6
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",  // 12
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",  // 18
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",  // 24
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",  // 30
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",  // 36
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",  // 42
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",  // 48
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",  // 54
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",  // 60
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",  // 66
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",  // 72
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",  // 78
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",  // 84
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",  // 90
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",  // 96
    "11110101110",                                                                             // 102
};

// Start B has value 104, past the table's end at 102, so its pattern is held apart; the value only
// seeds the check sum.
constexpr qint64 kStartBValue = 104;
constexpr char kStartB[] = "11010010000";
// 13 modules where the other patterns have 11: the last two are the closing bar.
constexpr char kStop[] = "1100011101011";
constexpr qint64 kCheckModulus = 103;

}  // namespace

QString GetCharEncoding(qint64 value) {
    // Tested while still signed: a negative value cast to size_t would become a huge index.
    if (value < 0 || value >= qint64(kPatterns.size())) return QString();
    return QString::fromLatin1(kPatterns[size_t(value)]);
}

// Empty text still gives start, check symbol 1 (104 % 103) and stop, 35 modules in all.
QString Encode(const QString& text) {
    QString result = QString::fromLatin1(kStartB);
    qint64 checkSum = kStartBValue;
    qint64 position = 0;
    // By code point, so a character beyond the basic plane counts once.
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        // Positions count from 1, so the first character already has weight in the check sum.
        ++position;
        const qint64 value = qint64(code) - 32;
        result += GetCharEncoding(value);
        // For "AB" the values are 33 and 34: 104 + 33 * 1 + 34 * 2 = 205, and 205 % 103 gives
        // check symbol 102.
        checkSum += value * position;
    }
    // C++ remainder keeps the sign of the sum; a negative check value has no pattern.
    result += GetCharEncoding(checkSum % kCheckModulus);
    result += QString::fromLatin1(kStop);
    return result;
}

}  // namespace Code128
