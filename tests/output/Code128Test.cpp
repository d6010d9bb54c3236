#include "output/Code128.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(Code128Test, EncodesWholeSymbols) {
    struct Case {
        QString text;
        const char* modules;
    };
    const Case cases[] = {
        // Start, check symbol 1, stop.
        {"", "11010010000110011011001100011101011"},
        {"A", "1101001000010100011000100010110001100011101011"},
        // Values 35, 17, 18; check 227 mod 103 = 21.
        {"C12", "11010010000100010001101001110011011001110010110111001001100011101011"},
        {"C0000", "110100100001000100011010011101100100111011001001110110010011101100111010110001100011101011"},
        // Code points 128 to 134 take the function and code-change symbols 96 to 102.
        {QString(QChar(0x80)), "1101001000010111100010111101010001100011101011"},
        // 104 + 102 = 206, a multiple of 103: check value 0.
        {QString(QChar(0x86)), "1101001000011110101110110110011001100011101011"},
        // Outside the set: no pattern, but the value -22 (line feed) or 168 still counts in the check sum.
        {"\n", "11010010000100100111101100011101011"},
        {QString(QChar(200)), "11010010000100100001101100011101011"},
        // 104 - 32 x (1 + 2 + 3 + 4) is negative: no check symbol at all.
        {QString(4, QChar(0)), "110100100001100011101011"},
    };
    for (const Case& c : cases) EXPECT_EQ(Code128::Encode(c.text).toStdString(), c.modules) << c.text.toStdString();
}

TEST(Code128Test, CharacterBeyondTheBasicPlaneCountsOnce) {
    // One position, value 0x1F600 - 32 (no pattern); the check value follows from that one position.
    const qint64 check = (104 + 0x1F600 - 32) % 103;
    EXPECT_EQ(Code128::Encode(QString::fromUcs4(U"\U0001F600")),
              "11010010000" + Code128::GetCharEncoding(check) + "1100011101011");
}

TEST(Code128Test, LengthOfCodeSetBTexts) {
    for (const QString text : {"C1", "S123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"})
        EXPECT_EQ(Code128::Encode(text).size(), 11 * (text.size() + 2) + 13) << text.toStdString();
}

TEST(Code128Test, SymbolPatterns) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "11011001100"},  {1, "11001101100"},  {21, "11011100100"},
        {33, "10100011000"}, {94, "10001011110"}, {102, "11110101110"},
        {103, ""},           {104, ""},           {-1, ""},
    };
    for (const auto& [value, pattern] : cases) EXPECT_EQ(Code128::GetCharEncoding(value), pattern) << value;
}

TEST(Code128Test, EveryPatternIsAValidDistinctSymbol) {
    // Three bars and three spaces of 1 to 4 modules, bar first, an even number of bar modules, no two alike.
    QSet<QString> seen;
    for (qint64 value = 0; value <= 102; ++value) {
        const QString pattern = Code128::GetCharEncoding(value);
        SCOPED_TRACE(value);
        ASSERT_EQ(pattern.size(), 11);
        EXPECT_TRUE(pattern.startsWith('1') && pattern.endsWith('0'));
        qsizetype runs = 0, barModules = 0;
        for (qsizetype i = 0; i < pattern.size();) {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end] == pattern[i]) ++end;
            EXPECT_LE(end - i, 4);
            if (pattern[i] == '1') barModules += end - i;
            ++runs;
            i = end;
        }
        EXPECT_EQ(runs, 6);
        EXPECT_EQ(barModules % 2, 0);
        EXPECT_FALSE(seen.contains(pattern));
        seen.insert(pattern);
    }
}

}  // namespace
