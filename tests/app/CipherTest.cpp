#include "data/Data_Cipher.h"
#include "people/People.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Cipher, KnownOutputsPinTheVariantAndTheKeyRules) {
    // Plain RC4 gives bbf316e8d940af0ad3 for this pair; the variant also mixes in the swapped entry.
    struct Case {
        QByteArray data;
        QString key;
        QByteArray hex;
    } cases[] = {
        {"Plaintext", "Key", "88778b28115d074020"},
        {"Plaintext", "", "ad77c321c602dd62da"},    // an empty key acts as key bytes of 0
        {"abc", QString(QChar(0x0141)), "206f74"},  // a code above 255 acts by its low byte, here "A"
        {"abc", "A", "206f74"},
        {"", "Key", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Data::rc4(c.data, c.key).toHex(), c.hex) << c.key.toStdString();
}

TEST(Cipher, RoundTripsInBothModes) {
    const QString key = People::GetMEK(42);
    const QString texts[] = {"", "x", "Ibuprofen 200 mg", "Amoxicillin, 3× täglich – nach dem Essen 🍽",
                             QString(120, QChar('m'))};
    Random::Seed(7);
    for (const QString& t : texts) {
        EXPECT_EQ(Data::rc4(Data::rc4(t.toUtf8(), key), key), t.toUtf8());
        for (bool padded : {false, true}) {
            const QString stored = Data::SaveMedData(t, key, padded);
            EXPECT_FALSE(stored.contains('\n'));
            EXPECT_EQ(Data::ReadMedData(stored, key, padded), t) << t.toStdString() << " padded " << padded;
        }
    }
    // The stored form of the default keys never changes once written: this pins the shipped values.
    EXPECT_EQ(Data::SaveMedData("Ibuprofen 200 mg", key, false), "rrQCXYDgiPKcUo6+9590Sw==");
    EXPECT_EQ(Data::SaveMedData("", key, false), "");
    EXPECT_EQ(Data::ReadMedData("", key, true), "");
}

// The padding a padded value carries, found by deciphering it.
struct Padding {
    QByteArray prefix, suffix;
};

Padding PaddingOf(const QString& stored, const QString& key, const QString& text) {
    const QByteArray raw = Data::rc4(QByteArray::fromBase64(stored.toLatin1()), key);
    const QByteArray body = text.toUtf8();
    const qsizetype width = raw.size() - body.size();
    // One character in front, or as many in front as the first character's marker says.
    const qsizetype front = width == 1 ? 1 : (raw.isEmpty() ? 0 : qsizetype(quint8(raw[0]))) - 65;
    if (width < 1 || front < 0 || front > width || raw.mid(front, body.size()) != body) {
        ADD_FAILURE() << "No padding found around the text in " << raw.toHex().toStdString();
        return {};
    }
    return {raw.left(front), raw.mid(front + body.size())};
}

TEST(Cipher, PaddingLengthsFollowTheTextLength) {
    const QString key = People::GetMEK(1234);
    struct Case {
        qsizetype length;
        qint64 lowest, highest;
    } cases[] = {{0, 15, 50}, {32, 15, 50}, {33, 50, 50}, {60, 30, 30}, {86, 10, 10}, {87, 1, 1}, {140, 1, 1}};
    for (quint64 seed : {1u, 2u, 3u, 99u}) {
        Random::Seed(seed);
        for (const Case& c : cases) {
            const QString text(c.length, QChar('e'));
            const QString stored = Data::SaveMedData(text, key, true);
            const Padding pad = PaddingOf(stored, key, text);
            const qint64 width = pad.prefix.size() + pad.suffix.size();
            EXPECT_GE(width, c.lowest) << "length " << c.length << " seed " << seed;
            EXPECT_LE(width, c.highest) << "length " << c.length << " seed " << seed;
            EXPECT_EQ(stored.size(), 4 * qint64(std::ceil((c.length + width) / 3.0)));
            if (width == 1) {
                EXPECT_GE(pad.prefix[0], '!');
                EXPECT_LE(pad.prefix[0], '.');
                continue;
            }
            // Long form: a length marker and letters in front, letters and a length marker behind.
            ASSERT_GE(pad.prefix.size(), 3);
            ASSERT_GE(pad.suffix.size(), 3);
            EXPECT_EQ(pad.prefix[0], char(65 + pad.prefix.size()));
            EXPECT_EQ(pad.suffix.back(), char(65 + pad.suffix.size()));
            for (char ch : pad.prefix.mid(1) + pad.suffix.chopped(1)) {
                EXPECT_GE(ch, 'a');
                EXPECT_LE(ch, 'z');
            }
        }
    }
}

TEST(Cipher, PaddingCountsCharactersNotBytes) {
    // 33 characters but 66 bytes: exactly 50 padding characters, as for any text of 33 characters.
    const QString key = People::GetMEK(5);
    const QString text(33, QChar(0x00E9));
    const Padding pad = PaddingOf(Data::SaveMedData(text, key, true), key, text);
    EXPECT_EQ(pad.prefix.size() + pad.suffix.size(), 50);
}

TEST(Cipher, SameTextPaddedTwiceDiffersButReadsBack) {
    const QString key = People::GetMEK(77);
    Random::Seed(11);
    const QString a = Data::SaveMedData("Insulin", key, true);
    const QString b = Data::SaveMedData("Insulin", key, true);
    EXPECT_NE(a, b);
    EXPECT_EQ(Data::ReadMedData(a, key, true), "Insulin");
    EXPECT_EQ(Data::ReadMedData(b, key, true), "Insulin");
}

TEST(Cipher, ReadingInTheOtherModeOrWithAnotherKeyNeverFaults) {
    const QString key = People::GetMEK(8);
    // A padded value read without padding keeps its padding.
    Random::Seed(3);
    const QString padded = Data::SaveMedData("Zyrtec", key, true);
    const QString raw = Data::ReadMedData(padded, key, false);
    EXPECT_TRUE(raw.contains("Zyrtec"));
    EXPECT_GT(raw.size(), 6);

    // An unpadded value read with padding: a first character "!" to "." is dropped, "A" to "s" are markers,
    // anything else gives the placeholder; markers that ask for more than the value holds too.
    const std::pair<QString, QString> unpadded[] = {
        {"!Tylenol", "Tylenol"},
        {"Eabc-text-bcdE", "-text-"},
        {"Hello", Data::MedDataPlaceholder},
        {"zinc", Data::MedDataPlaceholder},
        {"~", Data::MedDataPlaceholder},
        {"A", "A"},
    };
    for (const auto& [text, read] : unpadded)
        EXPECT_EQ(Data::ReadMedData(Data::SaveMedData(text, key, false), key, true), read) << text.toStdString();

    // Another person's key, damaged or short data and text that is no Base64 at all.
    const QString others[] = {
        Data::SaveMedData("Epipen", key, true), "", "AA==", "AAAA", "%%%not base64%%%", "=", QString(QChar(0x4E2D))};
    for (const QString& stored : others) {
        for (bool mode : {false, true}) {
            const QString read = Data::ReadMedData(stored, People::GetMEK(9), mode);
            EXPECT_NE(read, "Epipen");
        }
    }
}

}  // namespace
