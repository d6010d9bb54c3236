/*
 * Reads numbers from the start of a text, builds English word forms and compares ID lists. Val
 * does the scanning; ValInteger cuts its result to a whole number, and CompareLists reads each
 * list element through ValInteger, so text without a leading number counts as ID 0 there. The
 * functions keep no state between calls.
 */
#include "util/Util5.h"

#include <QMap>

#include <cmath>
#include <limits>

namespace Util5 {

namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool IsVowel(QChar c) {
    return QStringLiteral("aeiou").contains(c.toLower());
}

}  // namespace

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    // Tested before the sign, so "&h1F" gives 31 but "-&h1F" gives 0. "&h" without hexadecimal
    // digits also gives 0.
    if (i + 1 < n && text[i] == QLatin1Char('&') && text[i + 1].toLower() == QLatin1Char('h')) {
        double value = 0;
        for (i += 2; i < n && HexDigit(text[i]) >= 0; ++i) value = value * 16 + HexDigit(text[i]);
        return value;
    }
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    const qsizetype digitsStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && text[i] == QLatin1Char('.')) {
        const qsizetype fractionStart = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        // ".5" counts as a number through its fraction digits; a lone "." or "-" does not.
        anyDigit = anyDigit || i > fractionStart;
    }
    if (!anyDigit) return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0;
}

qint64 ValInteger(const QString& text) {
    const double value = std::trunc(Val(text));
    // A cast of a double outside the range of qint64 is undefined, so huge numbers stop at the ends.
    constexpr double limit = 9223372036854775807.0;
    if (std::isnan(value)) return 0;
    // As a double the limit rounds up to 2^63, one above the largest qint64, so equality must be
    // caught here too.
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString Plural(const QString& word, qint64 count) {
    if (count == 1) return word;
    // Camp words are typed by the camp, so endings are tested without regard to case.
    const QString lower = word.toLower();
    if (lower.endsWith(QLatin1Char('s')) || lower.endsWith(QLatin1Char('x')) || lower.endsWith(QLatin1Char('z')) ||
        lower.endsWith(QStringLiteral("ch")) || lower.endsWith(QStringLiteral("sh")))
        return word + QStringLiteral("es");
    if (lower.endsWith(QLatin1Char('y'))) {
        // "day" and "key" take a plain s; only a consonant before the y turns it into "ies".
        if (word.size() >= 2 && IsVowel(word[word.size() - 2])) return word + QLatin1Char('s');
        // Drops the y first: "activity" becomes "activit" and then "activities".
        return word.left(word.size() - 1) + QStringLiteral("ies");
    }
    return word + QLatin1Char('s');
}

QString Ordinal(qint64 number) {
    // The remainder comes before qAbs, so even the smallest qint64 has an absolute value here. 111
    // leaves 11 and keeps "th"; -21 leaves 21 and gives "-21st".
    const qint64 lastTwo = qAbs(number % 100);
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return QString::number(number) + QLatin1String(suffix);
}

QString E8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

QString E8(const QString& text) {
    return text;
}

QString ActivityWithType(const QString& activity, const QString& type) {
    // The empty tests must stay first: back() and front() need at least one character.
    if (activity.isEmpty() || type.isEmpty() || activity.back().isSpace() || type.front().isSpace())
        return activity + type;
    return activity + QLatin1Char(' ') + type;
}

QList<qint64> CompareLists(const QString& first, const QString& second) {
    QMap<qint64, int> counts;
    for (const QString* list : {&first, &second}) {
        // The camper lists of an event without campers are empty: they hold no ID, not an ID 0.
        if (list->isEmpty()) continue;
        // split keeps empty parts, so "5," counts 5 and 0.
        for (const QString& element : list->split(QLatin1Char(','))) ++counts[ValInteger(element)];
    }
    QList<qint64> result;
    // QMap walks its keys in ascending order, which sorts the result. "3,5" against "5,8" counts 3
    // once, 5 twice and 8 once, giving 3 and 8.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() != 2) result << it.key();
    return result;
}

}  // namespace Util5
