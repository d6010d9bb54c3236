#include "data/Data_Keys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

#include <optional>

namespace People {

namespace {

// The installation settings file, an INI file beside the program so that it travels with the installation
// and is read before any database or options file:
//
//   [Keys]
//   Secret1=<Base64 of UTF-8 text>
//   Secret2=<Base64 of UTF-8 text>
//   ConnectionFileNumber=<four digits>
//   ConnectionSlotConstant=<nine digits>
//   SignupAutologinText=<24 printable ASCII characters>
//
// Any key may be left out; a value that is not of its form is ignored and the default stays, so a typing
// slip cannot leave the program with a key nobody else has. Change nothing here once medication texts or
// connection files exist: they would no longer be readable.
constexpr const char* kFileName = "Installation.ini";

std::optional<KeySettings>& Loaded() {
    static std::optional<KeySettings> keys;
    return keys;
}

bool IsBase64Text(const QString& value) {
    if (value.isEmpty()) return false;
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && !decoded.decoded.isEmpty() && value.size() % 4 == 0;
}

std::optional<qint64> NumberOfDigits(const QVariant& value, int digits) {
    const QString text = value.toString().trimmed();
    if (text.size() != digits) return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || text.front() == QLatin1Char('0') || n < 0) return std::nullopt;
    return n;
}

KeySettings Read(const QString& path) {
    KeySettings keys = DefaultKeySettings();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return keys;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Keys"));
    const QString s1 = file.value(QStringLiteral("Secret1")).toString().trimmed();
    const QString s2 = file.value(QStringLiteral("Secret2")).toString().trimmed();
    if (IsBase64Text(s1)) keys.Secret1 = s1;
    if (IsBase64Text(s2)) keys.Secret2 = s2;
    if (auto n = NumberOfDigits(file.value(QStringLiteral("ConnectionFileNumber")), 4)) keys.ConnectionFileNumber = *n;
    if (auto n = NumberOfDigits(file.value(QStringLiteral("ConnectionSlotConstant")), 9))
        keys.ConnectionSlotConstant = *n;
    const QString signup = file.value(QStringLiteral("SignupAutologinText")).toString();
    if (signup.size() == 24 &&
        std::all_of(signup.cbegin(), signup.cend(), [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; }))
        keys.SignupAutologinText = signup;
    return keys;
}

QString Decoded(const QString& base64) {
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

}  // namespace

KeySettings DefaultKeySettings() {
    KeySettings keys;
    keys.Secret1 = QStringLiteral("RDJrUDR2Vm01T29pWEI2eGNvajd3SHE0");
    keys.Secret2 = QStringLiteral("a2xRZEdHUXd3b3Y4MFBJdXRYNk1CRExL");
    keys.ConnectionFileNumber = 7132;
    keys.ConnectionSlotConstant = 660895335;
    keys.SignupAutologinText = QStringLiteral("VellinorSignupAutoLogin1");
    return keys;
}

QString InstallationSettingsFile() {
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (folder.isEmpty()) return QString();
    return folder + QLatin1Char('/') + QLatin1String(kFileName);
}

const KeySettings& InstallationKeys() {
    if (Loaded()) return *Loaded();
    // Before the application object exists the program's folder is unknown; the file is read once it does.
    if (!QCoreApplication::instance()) {
        static const KeySettings defaults = DefaultKeySettings();
        return defaults;
    }
    Loaded() = Read(InstallationSettingsFile());
    return *Loaded();
}

void LoadInstallationKeys(const QString& path) {
    Loaded() = Read(path);
}

QString GetMEK(qint64 number) {
    const KeySettings& keys = InstallationKeys();
    const QString digits = QString::number(number);
    return digits.right(1) + Decoded(keys.Secret1) + digits + Decoded(keys.Secret2) + digits.left(1);
}

}  // namespace People
