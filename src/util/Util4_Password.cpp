#include "util/Util4_Password.h"

#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QList>

#include <cmath>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace Util4 {

namespace {

QString Md5Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The key array lives per call, so two calls can never see each other's keys.
QString LegacyDigest(const QString& text, const QString& salt) {
    if (text.isEmpty()) return QStringLiteral("0");
    const QList<uint> codes = (text + salt).toUpper().toUcs4();
    const qint64 length = codes.size();
    const int keys = kLegacyDigest.keyLength;
    // 1-based like the description of the method: k[1] .. k[keys].
    std::vector<qint64> k(static_cast<size_t>(keys) + 1, 0);
    auto codeAt = [&codes](qint64 position) { return static_cast<qint64>(codes[position - 1]); };
    k[1] = codeAt(1);
    for (int j = 2; j <= keys; ++j) {
        k[j] = codeAt(k[j - 1] % length + 1);
        if (k[j] == k[j - 1]) ++k[j];
    }
    double sum = 0.0;
    for (qint64 i = 1; i <= length; ++i) {
        double term = static_cast<double>(i);
        for (int j = 1; j <= keys; ++j) term *= static_cast<double>(codeAt((k[j] + i) % length + 1));
        sum += term;
    }
    while (sum > kLegacyDigest.reductionBound) sum /= kLegacyDigest.reductionDivisor;
    return QString::number(static_cast<qint64>(std::llround(sum)));
}

}  // namespace

QString HashPassword(qint64 method, const QString& text, const QString& salt) {
    switch (method) {
        case 2:
            return LegacyDigest(text, salt);
        case 3:
            // A plain salted MD5 is weak against guessing, but the signup application checks the same digests
            // in the shared user table, so the method stays.
            return Md5Hex(text + salt.toLower()).toUpper();
        case 4:
            return Md5Hex(text).toLower();
        default:
            return QStringLiteral("<<INVALID") + QString::number(Random::InRange(1000000000LL, 9999999999LL)) +
                   QStringLiteral(">>");
    }
}

QString GetComputerName() {
    std::vector<char> buffer(1024, '\0');
    if (::gethostname(buffer.data(), buffer.size()) != 0) return QString();
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(::strnlen(buffer.data(), buffer.size())));
}

}  // namespace Util4
