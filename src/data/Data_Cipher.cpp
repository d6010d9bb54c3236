
#include "platform/Clock.h"
#include "data/Data_Cipher.h"

#include <array>
#include <utility>

namespace Data {

namespace {

// The key bytes: each character's code (code points above 255 by their low byte), repeated to 256 entries.
std::array<quint8, 256> KeyBytes(const QString& key) {
    std::array<quint8, 256> k{};  // an empty key leaves every byte 0
    const QList<uint> codes = key.toUcs4();
    if (codes.isEmpty()) return k;
    for (size_t n = 0; n < k.size(); ++n) k[n] = quint8(codes[qsizetype(n % size_t(codes.size()))] & 0xFF);
    return k;
}

char RandomChar(qint64 low, qint64 high) {
    return char(Random::InRange(low, high));
}

QByteArray Letters(qint64 count) {
    QByteArray s;
    for (qint64 i = 0; i < count; ++i) s.append(RandomChar('a', 'z'));
    return s;
}

}  // namespace

QByteArray rc4(const QByteArray& data, const QString& key) {
    const std::array<quint8, 256> k = KeyBytes(key);
    std::array<quint8, 256> s{};
    for (size_t n = 0; n < s.size(); ++n) s[n] = quint8(n);
    quint8 j = 0;
    for (size_t n = 0; n < s.size(); ++n) {
        j = quint8(j + s[n] + k[n]);
        std::swap(s[n], s[j]);
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    quint8 i = 0;
    j = 0;
    for (qsizetype p = 0; p < data.size(); ++p) {
        i = quint8(i + 1);
        j = quint8(j + s[i]);
        const quint8 before = s[i];
        std::swap(s[i], s[j]);
        const quint8 keystream = s[quint8(s[i] + s[j])];
        // Unlike RC4 the output also takes the entry that stood at i before the swap.
        out[p] = char(quint8(data[p]) ^ keystream ^ before);
    }
    return out;
}

QString SaveMedData(const QString& text, const QString& key, bool padded) {
    const QByteArray body = text.toUtf8();
    if (!padded) return QString::fromLatin1(rc4(body, key).toBase64());

    const qint64 length = text.toUcs4().size();
    qint64 width = qint64((100 - length) * 3 / 4);  // cut toward zero, like the 0.75 of the stored form's sizing
    QByteArray prefix;
    QByteArray suffix;
    if (width < 10) {
        prefix.append(RandomChar(33, 46));
    } else {
        if (width > 50) width = Random::InRange(15, 50);
        const qint64 s = Random::InRange(3, width - 3);
        const qint64 p = width - s;
        prefix.append(char(65 + p));
        prefix.append(Letters(p - 1));
        suffix.append(Letters(s - 1));
        suffix.append(char(65 + s));
    }
    return QString::fromLatin1(rc4(prefix + body + suffix, key).toBase64());
}

QString ReadMedData(const QString& stored, const QString& key, bool padded) {
    if (stored.isEmpty()) return QString();
    const QByteArray t = rc4(QByteArray::fromBase64(stored.toLatin1()), key);
    if (!padded) return QString::fromUtf8(t);
    // The padding is plain ASCII, so counting its characters in bytes is the same count.
    if (t.isEmpty()) return MedDataPlaceholder;
    const int first = quint8(t.front());
    if (first >= 33 && first <= 46) return QString::fromUtf8(t.mid(1));
    if (first >= 65 && first <= 115) {
        const qsizetype p = first - 65;
        const qsizetype s = qsizetype(quint8(t.back())) - 65;
        // Markers that ask for more than the value holds come only from a wrong key or damaged data.
        if (s < 0 || p + s > t.size()) return MedDataPlaceholder;
        return QString::fromUtf8(t.mid(p, t.size() - p - s));
    }
    return MedDataPlaceholder;
}

}  // namespace Data
