/*
 * Judges values against the column schema before they are written, and words the refusal a user
 * sees. FitText and FitValue put their verdict in a ColumnFit, whose status says which of its
 * other fields carry meaning; FitProblem turns that into a message and an explanation. The Check
 * functions join the two steps: they return true silently, or show a stop box and return false. No
 * state is kept between calls, so the answer depends on the arguments and the schema alone.
 */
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

// Control characters below 0x80 pass here, so FitText tests for them separately. The euro sign
// U+20AC is found in the table and passes; U+0081 falls in the gap between the two ranges, is not
// in the table and fails.
bool StorableCharacter(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    for (char32_t high : kHighPlaces)
        if (high == c) return true;
    return false;
}

bool ControlCharacter(char32_t c) {
    // A tab is blank space a user types or pastes (HTML sources hold them); every other control character is
    // refused.
    return (c < 0x20 && c != U'\n' && c != U'\r' && c != U'\t') || c == 0x7F;
}

// An unknown column and a column without a size both give 0, so a caller that must tell them apart
// looks the column up itself, as FitColumn does.
qint64 ColumnWidth(qint64 code, const QString& column) {
    const Data::FieldInfo* f = FindSchemaColumn(code, column);
    return f && f->FieldSize > 0 ? f->FieldSize : 0;
}

ColumnFit FitColumn(qint64 code, const QString& column, const QString& text) {
    if (!FindSchemaColumn(code, column)) {
        ColumnFit fit;
        fit.status = ColumnFit::Status::NoColumn;
        return fit;
    }
    return FitText(text, ColumnWidth(code, column));
}

// Only one status is reported, in the order Control, Unstorable, TooLong. With width 5, "abcdef"
// is TooLong, but "abcde😀" is Unstorable, although it too has six characters.
ColumnFit FitText(const QString& text, qint64 width) {
    ColumnFit fit;
    fit.width = width;
    // Whole code points are counted, not UTF-16 units, so a character outside the basic plane is
    // one entry and is never split into surrogates.
    const QList<uint> chars = text.toUcs4();
    // A pass of its own, so that a control character at the end still wins over an unstorable one
    // before it, and unstorable stays empty.
    for (uint c : chars)
        if (ControlCharacter(char32_t(c))) {
            fit.status = ColumnFit::Status::Control;
            return fit;
        }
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

// The label is joined on after arg has filled the sentence, so a "%1" inside a caption is left as
// it is.
QPair<QString, QString> FitProblem(const ColumnFit& fit, const QString& label) {
    switch (fit.status) {
        case ColumnFit::Status::Fits:
            break;
        case ColumnFit::Status::Unstorable:
            return {label + QStringLiteral(" holds characters that cannot be stored"),
                    QStringLiteral("Remove or replace these characters: ") +
                        NamedCharacters(fit.unstorable).join(QStringLiteral(", "))};
        case ColumnFit::Status::TooLong:
            return {label + QStringLiteral(" is longer than %1 characters").arg(fit.width), QString()};
        case ColumnFit::Status::NoColumn:
            return {label + QStringLiteral(" has no column to be stored in"), QString()};
        case ColumnFit::Status::Control:
            return {label + QStringLiteral(" holds a control character"),
                    QStringLiteral("Control characters cannot be stored; remove it.")};
        case ColumnFit::Status::OutOfRange:
            return {label + QStringLiteral(" must be a whole number between %1 and %2").arg(fit.low).arg(fit.high),
                    QString()};
        case ColumnFit::Status::DateOutOfRange:
            return {label + QStringLiteral(" must be a date between %1 and %2")
                                .arg(Util5::ShortDate(QDate(kFirstCampYear, 1, 1)),
                                     Util5::ShortDate(QDate(kLastCampYear, 12, 31))),
                    QString()};
    }
    // Reached for Fits, which leaves the switch by its break: both texts are empty.
    return {};
}

bool CheckColumnFit(qint64 code, const QString& column, const QString& text, const QString& label) {
    const ColumnFit fit = FitColumn(code, column, text);
    if (fit.Fits()) return true;
    const QPair<QString, QString> problem = FitProblem(fit, label);
    Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second);
    return false;
}

// Text columns go through FitColumn, the listed number types are checked against a range, and a
// column of another type fits whatever the value.
ColumnFit FitValue(qint64 code, const QString& column, const QVariant& value) {
    const Data::FieldInfo* f = FindSchemaColumn(code, column);
    ColumnFit fit;
    if (!f) {
        fit.status = ColumnFit::Status::NoColumn;
        return fit;
    }
    // Unsigned types set only high and keep 0 as their lowest value.
    qint64 low = 0, high = 0;
    switch (f->FieldType) {
        case 0:
            return FitColumn(code, column, value.toString());
        case 3:
            low = -2147483648LL;
            high = 2147483647LL;
            break;
        case 8:
            high = 255;
            break;
        case 32:
        case 33:
            high = 4294967295LL;
            break;
        default:
            return fit;
    }
    // Null and boolean values are accepted before parsing, as neither reads as a number in its
    // text form.
    if (value.isNull() || value.typeId() == QMetaType::Bool) return fit;
    bool ok = false;
    const QString text = value.toString().trimmed();
    const qint64 number = text.toLongLong(&ok);
    if (!ok) {
        // A number too long for 64 bits is out of any column's range; other text is the editor's to judge.
        bool isNumber = false;
        // For a range of 0 to 255, "12.5" fits and "300.5" does not; "70000000000000000000"
        // overflows toLongLong but still reads as a double, and is refused. Empty text and "abc"
        // fit.
        const double big = text.toDouble(&isNumber);
        if (!isNumber || (big >= double(low) && big <= double(high))) return fit;
    } else if (number >= low && number <= high) {
        return fit;
    }
    fit.status = ColumnFit::Status::OutOfRange;
    fit.low = low;
    fit.high = high;
    return fit;
}

bool CheckValueFit(qint64 code, const QString& column, const QVariant& value, const QString& label) {
    const ColumnFit fit = FitValue(code, column, value);
    // Unlike CheckColumnFit, a column missing from the schema passes here without a box.
    if (fit.Fits() || fit.status == ColumnFit::Status::NoColumn) return true;
    const QPair<QString, QString> problem = FitProblem(fit, label);
    Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second);
    return false;
}

// label is written only when a misfit is found, and may be null.
ColumnFit FirstMisfit(qint64 code, const QList<FitField>& fields, QString* label) {
    for (const FitField& f : fields) {
        const ColumnFit fit = FitValue(code, f.column, f.value);
        if (fit.Fits() || fit.status == ColumnFit::Status::NoColumn) continue;
        if (label) *label = f.label;
        return fit;
    }
    return ColumnFit();
}

bool CheckFieldsFit(qint64 code, const QList<FitField>& fields) {
    QString label;
    const ColumnFit fit = FirstMisfit(code, fields, &label);
    if (fit.Fits()) return true;
    const QPair<QString, QString> problem = FitProblem(fit, label);
    Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second);
    return false;
}

// Both end years are included: 1900-01-01 and 2100-12-31 fit, 2101-01-01 does not.
ColumnFit FitDate(const QDate& date) {
    ColumnFit fit;
    if (date.isValid() && (date.year() < kFirstCampYear || date.year() > kLastCampYear))
        fit.status = ColumnFit::Status::DateOutOfRange;
    return fit;
}

bool CheckDateFit(const QDate& date, const QString& label) {
    const ColumnFit fit = FitDate(date);
    if (fit.Fits()) return true;
    const QPair<QString, QString> problem = FitProblem(fit, label);
    Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second);
    return false;
}

QStringList NamedCharacters(const QString& characters) {
    QStringList named;
    for (uint c : characters.toUcs4()) {
        // The code point is padded to at least four hex digits, as in "é (U+00E9)". toUpper
        // applies to the bracketed part only, so the character itself keeps its case.
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1) +
                            QStringLiteral(" (U+%1)").arg(c, 4, 16, QLatin1Char('0')).toUpper();
        if (!named.contains(one)) named << one;
    }
    return named;
}

}  // namespace Data
