#include "data/Data_Fit.h"

#include "data/Data_Records.h"
#include "data/Data_Schema.h"
#include "util/Util5.h"

#include <array>

namespace Data {

namespace {

// The characters Windows-1252 puts at 0x80..0x9F; the five places it leaves empty hold nothing a user types.
constexpr std::array<char32_t, 27> kHighPlaces = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

}  // namespace

bool StorableCharacter(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    for (char32_t high : kHighPlaces)
        if (high == c) return true;
    return false;
}

qint64 ColumnWidth(qint64 code, const QString& column) {
    const Data::FieldInfo* f = FindSchemaColumn(code, column);
    return f && f->FieldSize > 0 ? f->FieldSize : 0;
}

ColumnFit FitColumn(qint64 code, const QString& column, const QString& text) {
    ColumnFit fit;
    if (!FindSchemaColumn(code, column)) {
        fit.status = ColumnFit::Status::NoColumn;
        return fit;
    }
    fit.width = ColumnWidth(code, column);
    const QList<uint> chars = text.toUcs4();
    for (uint c : chars) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (!StorableCharacter(char32_t(c)) && !fit.unstorable.contains(one)) fit.unstorable += one;
    }
    if (!fit.unstorable.isEmpty())
        fit.status = ColumnFit::Status::Unstorable;
    else if (fit.width > 0 && chars.size() > fit.width)
        fit.status = ColumnFit::Status::TooLong;
    return fit;
}

bool CheckColumnFit(qint64 code, const QString& column, const QString& text, const QString& label) {
    const ColumnFit fit = FitColumn(code, column, text);
    switch (fit.status) {
        case ColumnFit::Status::Fits:
            return true;
        case ColumnFit::Status::Unstorable:
            Util5::MessageBox(Util5::Icon::Stop, label + QStringLiteral(" holds characters that cannot be stored"),
                              QStringLiteral("Remove or replace these characters: ") + fit.unstorable);
            return false;
        case ColumnFit::Status::TooLong:
            Util5::MessageBox(Util5::Icon::Stop,
                              label + QStringLiteral(" is longer than %1 characters").arg(fit.width));
            return false;
        case ColumnFit::Status::NoColumn:
            Util5::MessageBox(Util5::Icon::Stop, label + QStringLiteral(" has no column to be stored in"));
            return false;
    }
    return false;
}

}  // namespace Data
