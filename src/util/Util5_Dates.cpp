#include "util/Util5.h"

#include "platform/Clock.h"
#include "util/Util4.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace Util5 {

namespace {

// Qt numbers weekdays 1 Monday to 7 Sunday; the program 1 Sunday to 7 Saturday.
qint64 DayOfWeek(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

// The locale's short date pattern made lenient: one-digit days and months are accepted, and the year is
// written with four digits or, for fourDigitYear false, as the locale writes it.
QString LenientShortFormat(const QLocale& locale, bool fourDigitYear) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDays(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoMonths(QStringLiteral("(?<!M)MM(?!M)"));
    static const QRegularExpression twoYears(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDays, QStringLiteral("d")).replace(twoMonths, QStringLiteral("M"));
    if (fourDigitYear) format.replace(twoYears, QStringLiteral("yyyy"));
    return format;
}

bool HasTwoDigitYear(const QLocale& locale) {
    static const QRegularExpression twoYears(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).contains(twoYears);
}

// Qt reads a two-digit year as 19xx. A camp's dates lie near today, so a year up to twenty years ahead is taken
// in this century and any later one in the last.
QDate WithSlidingCentury(const QDate& date) {
    const int twoDigits = date.year() % 100;
    int year = 2000 + twoDigits;
    if (year > Clock::Now().date().year() + 20) year -= 100;
    return QDate(year, date.month(), date.day());
}

QDate ParseDatePart(const QString& text) {
    // The program's own form comes first, so every field it filled reads back whatever the locale.
    QDate date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    if (date.isValid()) return date;
    date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
    if (date.isValid()) return date;
    const QLocale locale;
    date = locale.toDate(text, LenientShortFormat(locale, true));
    if (date.isValid()) return date;
    if (HasTwoDigitYear(locale)) {
        date = locale.toDate(text, LenientShortFormat(locale, false));
        if (date.isValid()) return WithSlidingCentury(date);
    }
    return QDate();
}

QTime ParseTimePart(const QString& text) {
    const QLocale locale;
    QTime time = locale.toTime(text, QLocale::ShortFormat);
    if (time.isValid()) return time;
    const QLocale c = QLocale::c();
    for (const char* format : {"h:mm AP", "h:mm:ss AP", "H:mm", "H:mm:ss"}) {
        time = c.toTime(text, QLatin1String(format));
        if (time.isValid()) return time;
    }
    return QTime();
}

// A date alone, or a date, blanks and a time of day (the form ShortDateTime writes).
std::optional<QDateTime> Parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QDate date = ParseDatePart(trimmed);
    if (date.isValid()) return QDateTime(date, QTime(0, 0));
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0) return std::nullopt;
    const QDate datePart = ParseDatePart(trimmed.left(blank));
    if (!datePart.isValid()) return std::nullopt;
    const QTime time = ParseTimePart(trimmed.mid(blank + 1).trimmed());
    if (!time.isValid()) return std::nullopt;
    return QDateTime(datePart, time);
}

}  // namespace

QString ShortDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString ShortDate(const QDateTime& date) {
    return ShortDate(date.date());
}

QString LongDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return QLocale().toString(date, QLocale::LongFormat);
}

QString LongDate(const QDateTime& date) {
    return LongDate(date.date());
}

QString ShortTime(const QDateTime& date) {
    if (!date.isValid()) return QString();
    return QLocale().toString(date.time(), QLocale::ShortFormat);
}

QString ShortDateTime(const QDateTime& date) {
    if (!date.isValid()) return QString();
    return ShortDate(date) + QLatin1Char(' ') + ShortTime(date);
}

QString ShortDayDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return Util4::GetDayName(DayOfWeek(date), 1) + QLatin1Char(' ') + ShortDate(date);
}

QString ShortDayDate(const QDateTime& date) {
    return ShortDayDate(date.date());
}

QString MicroDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}

QString MicroDate(const QDateTime& date) {
    return MicroDate(date.date());
}

bool LeapYear(const QDate& date) {
    return date.isValid() && QDate::isLeapYear(date.year());
}

bool LeapYear(const QDateTime& date) {
    return LeapYear(date.date());
}

QDateTime GetDate(const QString& text) {
    if (const std::optional<QDateTime> parsed = Parse(text)) return *parsed;
    return Clock::Now();
}

bool ValidateDate(const QString& text, const QString& label, bool quiet) {
    if (text.isEmpty()) return true;
    if (Parse(text)) return true;
    if (!quiet) MessageBox(Icon::Stop, QStringLiteral("Invalid date format for ") + label, text);
    return false;
}

}  // namespace Util5
