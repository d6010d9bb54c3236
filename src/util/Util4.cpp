/*
 * Small text helpers that work on their arguments alone and keep no state between calls. The two
 * splitters scan character by character and treat quotes differently: CSVToTab just toggles a flag
 * and drops them, while SplitQuoted tracks where the quoted part starts and ends.
 */
#include "util/Util4.h"

namespace Util4 {

QString GetDayName(qint64 dayOfWeek, qint64 style) {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (dayOfWeek < 1 || dayOfWeek > 7) return QString();
    const QString name = QLatin1String(names[dayOfWeek - 1]);
    return style == 1 ? name.left(3) : name;
}

// a,"b,c" becomes a, a tab, then b,c. A doubled quote toggles twice, so both characters vanish.
QString CSVToTab(const QString& line) {
    QString result;
    result.reserve(line.size());
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            result += QLatin1Char('\t');
        } else if (c == QLatin1Char('\\')) {
            // The escaped character is consumed here, so \" yields a quote without toggling the
            // quoted state; a backslash ending the line is dropped.
            if (++i < line.size()) result += line[i];
        } else {
            result += c;
        }
    }
    return result;
}

QString GenderDescription(qint64 gender, bool groupForm) {
    switch (gender) {
        case 0:
            return groupForm ? QStringLiteral("Mixed") : QStringLiteral("Not specified");
        case 1:
            return groupForm ? QStringLiteral("Boys") : QStringLiteral("Male");
        case 2:
            return groupForm ? QStringLiteral("Girls") : QStringLiteral("Female");
        default:
            return groupForm ? QStringLiteral("Unknown") : QStringLiteral("Not specified");
    }
}

QStringList SplitQuoted(const QString& text, const QString& separator) {
    QStringList fields;
    if (text.isEmpty()) return fields;
    const bool hasSeparator = !separator.isEmpty();
    const QChar sep = hasSeparator ? separator[0] : QChar();
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype quoteEnd = -1;  // closing quote of the current field's quoted part, -1 for none
    // Adds the field from start to the closing quote if it had a quoted part, else to end.
    auto take = [&](qsizetype end) {
        QString field = text.mid(start, (quoteEnd >= 0 ? quoteEnd : end) - start);
        fields << field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if ((hasSeparator && c == sep) || c == QLatin1Char('\n')) {
            take(i);
            start = i + 1;
            quoteEnd = -1;
            ++i;
        } else if (c == QLatin1Char('"')) {
            // Moving start past the opening quote drops whatever the field held before it.
            start = i + 1;
            qsizetype j = i + 1;
            for (;;) {
                while (j < n && text[j] != QLatin1Char('"')) ++j;
                // In "a""b",c the scan passes the pair after a and stops at the quote after b, so
                // take cuts a""b and stores a"b.
                if (j + 1 < n && text[j + 1] == QLatin1Char('"')) {
                    j += 2;  // a doubled quote stands for a quote character inside the part
                    continue;
                }
                break;
            }
            // Never closed: the part runs to the end of the text, so the scan ends there.
            quoteEnd = qMin(j, n);
            i = j + 1;
        } else {
            ++i;
        }
    }
    // The last field has no separator after it. A text ending in one therefore gives a final empty
    // field: "a," gives "a" and "".
    take(n);
    return fields;
}

}  // namespace Util4
