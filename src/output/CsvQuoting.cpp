#include "output/CsvQuoting.h"

namespace CsvQuoting {

namespace {

// Empty, or only the letters A to Z and a to z and the digits: written bare.
bool Plain(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!plain) return false;
    }
    return true;
}

}  // namespace

QString Quoted(const QString& text) {
    if (Plain(text)) return text;
    QString s = text;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void AppendQuoted(QString& out, QStringView text) {
    if (Plain(text)) {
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

}  // namespace CsvQuoting
