// One skill of the person in the editor, held in memory until the person is saved.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

namespace People {

struct SkillRecord {
    qint64 SkillID = 0;  // 0: no stored row yet
    qint64 ActID = 0;
    qint64 Interest = 0;  // -1, 0 or +1
    qint64 Source = 0;    // index into the skill sources
    qint64 Permission = 0;
    qint64 Level = 0;
    qint64 UpdateBy = 0;
    qint64 Seq = 0;  // the row's version when it was loaded: a save refuses a row changed since
    bool Delete = false;
    bool Modified = false;

    QString ActName() const { return QString::fromUtf8(actName_.data()); }
    QString ActAbbrev() const { return QString::fromUtf8(actAbbrev_.data()); }
    void SetActName(const QString& name) { Store(actName_, name); }
    void SetActAbbrev(const QString& abbrev) { Store(actAbbrev_, abbrev); }

private:
    // Fixed widths in bytes; the cut falls back to a character boundary so no character is split.
    template <std::size_t M>
    static void Store(std::array<char, M>& field, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        qsizetype n = std::min<qsizetype>(bytes.size(), qsizetype(M - 1));
        // A continuation byte at the cut means the character began earlier: drop it whole.
        if (n < bytes.size())
            while (n > 0 && (quint8(bytes[n]) & 0xC0) == 0x80) --n;
        field.fill('\0');
        std::copy(bytes.constData(), bytes.constData() + n, field.begin());
    }

    std::array<char, 21> actName_{};
    std::array<char, 11> actAbbrev_{};
};

}  // namespace People
