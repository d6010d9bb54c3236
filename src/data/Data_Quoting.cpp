// Texts quoted for SQL and for CSV.
#include "data/Data_Doors.h"

namespace Data {

QString EscapeQuotes(const QString& text) {
    QString s = text;
    return s.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString QuoteString(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

namespace {

// Empty, or only the letters A to Z and a to z and the digits: written bare.
bool PlainCSV(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!plain) return false;
    }
    return true;
}

}  // namespace

QString QuoteStringCSV(const QString& text) {
    if (PlainCSV(text)) return text;
    QString s = text;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void AppendQuotedCSV(QString& out, QStringView text) {
    if (PlainCSV(text)) {
        out += text;
        return;
    }
    out += QLatin1Char('"');
    qsizetype from = 0;
    for (qsizetype quote = text.indexOf(QLatin1Char('"')); quote >= 0; quote = text.indexOf(QLatin1Char('"'), from)) {
        out += text.sliced(from, quote + 1 - from);
        out += QLatin1Char('"');
        from = quote + 1;
    }
    out += text.sliced(from);
    out += QLatin1Char('"');
}

}  // namespace Data
