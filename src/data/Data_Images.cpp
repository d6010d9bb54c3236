#include "data/Data_Records.h"
#include <QList>

#include <QtEndian>

#include <array>

namespace Data {

namespace {

// An image text holds one byte per character. The record tables are latin1, which the server treats as
// Windows-1252, so the bytes 0x80..0x9F carry the same characters here as they do in the tables; the
// five positions Windows-1252 leaves empty stand for themselves, as the server maps them.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr qsizetype kMaxTextLength = 32767;

char ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return char(0x80 + i);
    return '?';
}

char32_t CharOf(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
    return b;
}

// Only the blanks a user types or pastes around a value; a no-break space is part of the text.
bool IsTrimmedSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void WriteBinaryString(QDataStream& stream, const QString& text) {
    QList<uint> chars = text.toUcs4();
    // The count field is 16 bits wide; no column of the schema comes near the limit.
    if (chars.size() > kMaxTextLength) chars.resize(kMaxTextLength);
    QByteArray bytes(2 + chars.size(), Qt::Uninitialized);
    qToLittleEndian<qint16>(qint16(chars.size()), bytes.data());
    for (qsizetype i = 0; i < chars.size(); ++i) bytes[2 + i] = ByteOf(char32_t(chars[i]));
    stream.writeRawData(bytes.constData(), int(bytes.size()));
}

QString ReadBinaryString(QDataStream& stream, qint64 count) {
    if (count <= 0) return QString();
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    const int got = stream.readRawData(bytes.data(), int(count));
    if (got < count) {
        // A journal that ends inside a text: the caller sees it in the stream's status.
        stream.setStatus(QDataStream::ReadPastEnd);
        if (got <= 0) return QString();
        bytes.resize(got);
    }
    std::u32string chars;
    chars.reserve(size_t(bytes.size()));
    for (const char b : bytes) chars.push_back(CharOf(static_cast<unsigned char>(b)));
    size_t first = 0;
    size_t last = chars.size();
    while (first < last && IsTrimmedSpace(chars[first])) ++first;
    while (last > first && IsTrimmedSpace(chars[last - 1])) --last;
    return QString::fromUcs4(chars.data() + first, qsizetype(last - first));
}

}  // namespace Data
