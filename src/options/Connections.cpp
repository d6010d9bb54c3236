#include "options/Connections.h"

#include "data/Data_Cipher.h"
#include "util/FileTypes.h"
#include "data/Data_Keys.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "util/Util5.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace App {

namespace {

constexpr qint64 kFieldCount = 6;
// A connection file is two short lines (and perhaps an automatic-login section); anything larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

QString DecodedText(const QString& stored) {
    QByteArray base64 = stored.toLatin1();
    base64.replace('\r', QByteArray()).replace('\n', QByteArray());
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

bool AnyEmpty(const ConnectionValues& v) {
    return v.Name.isEmpty() || v.Host.isEmpty() || v.Port.isEmpty() || v.User.isEmpty() || v.Password.isEmpty() ||
           v.Database.isEmpty();
}

void RefuseFormat() {
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid connection information format"), QString(),
                      Util5::ButtonSet::OK);
}

}  // namespace

QString ConnectionText(const ConnectionValues& v) {
    return QStringList{v.Name, v.Host, v.Port, v.User, v.Password, v.Database}.join(QLatin1Char(','));
}

QString StoreConnection(const ConnectionValues& values) {
    return QString::fromLatin1(ConnectionText(values).toUtf8().toBase64());
}

std::optional<ConnectionValues> ParseConnectionText(const QString& text) {
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != kFieldCount) return std::nullopt;
    return ConnectionValues{f[0], f[1], f[2], f[3], f[4], f[5]};
}

std::optional<ConnectionValues> ReadConnection(const QString& stored) {
    if (stored.isEmpty()) return std::nullopt;
    return ParseConnectionText(DecodedText(stored));
}

std::optional<ConnectionValues> CurrentConnection() {
    if (DatabaseConnectionIndex < 1 || DatabaseConnectionIndex > MaxConnections) return std::nullopt;
    return ReadConnection(DatabaseConnection[size_t(DatabaseConnectionIndex)]);
}

QString ConnectionName(const QString& stored) {
    return DecodedText(stored).section(QLatin1Char(','), 0, 0);
}

QString ValueWithComma(const ConnectionValues& v) {
    const std::pair<const QString*, const char*> fields[] = {
        {&v.Name, "friendly name"}, {&v.Host, "database server"}, {&v.Port, "port number"},
        {&v.User, "username"},      {&v.Password, "password"},    {&v.Database, "database name"}};
    for (const auto& [value, label] : fields)
        if (value->contains(QLatin1Char(','))) return QLatin1String(label);
    return QString();
}

qint64 ConnectionCount() {
    qint64 n = 0;
    while (n < MaxConnections && !DatabaseConnection[size_t(n + 1)].isEmpty()) ++n;
    return n;
}

qint64 AddConnection(const QString& stored) {
    for (qint64 slot = 1; slot <= MaxConnections; ++slot) {
        if (!DatabaseConnection[size_t(slot)].isEmpty()) continue;
        DatabaseConnection[size_t(slot)] = stored;
        return slot;
    }
    return 0;
}

void DeleteConnection(qint64 slot) {
    if (slot < 1 || slot > MaxConnections) return;
    for (qint64 s = slot; s < MaxConnections; ++s) DatabaseConnection[size_t(s)] = DatabaseConnection[size_t(s + 1)];
    DatabaseConnection[size_t(MaxConnections)].clear();
}

void SortConnections() {
    const QString current = DatabaseConnectionIndex >= 1 && DatabaseConnectionIndex <= MaxConnections
                                ? DatabaseConnection[size_t(DatabaseConnectionIndex)]
                                : QString();
    auto first = DatabaseConnection.begin() + 1;
    std::stable_sort(first, DatabaseConnection.end(), [](const QString& a, const QString& b) {
        if (a.isEmpty() || b.isEmpty()) return !a.isEmpty() && b.isEmpty();
        return ConnectionName(a).compare(ConnectionName(b), Qt::CaseInsensitive) < 0;
    });
    if (DatabaseConnectionIndex == 0 || current.isEmpty()) return;
    for (qint64 slot = 1; slot <= MaxConnections; ++slot) {
        if (DatabaseConnection[size_t(slot)] == current) {
            DatabaseConnectionIndex = slot;
            return;
        }
    }
}

// ---- Options-file entries ----

QString ConnectionSlotKey(qint64 slot) {
    return People::GetMEK(People::InstallationKeys().ConnectionSlotConstant + slot * slot);
}

QString EncodeConnectionEntry(qint64 slot, const QString& stored) {
    return QStringLiteral("==") + QString::fromLatin1(Data::rc4(stored.toUtf8(), ConnectionSlotKey(slot)).toBase64());
}

QString DecodeConnectionEntry(qint64 slot, const QString& value) {
    if (!value.startsWith(QStringLiteral("=="))) return value;
    return QString::fromUtf8(Data::rc4(QByteArray::fromBase64(value.mid(2).toLatin1()), ConnectionSlotKey(slot)));
}

// ---- Connection files ----

QString ConnectionFileKey() {
    return People::GetMEK(People::InstallationKeys().ConnectionFileNumber);
}

QByteArray ConnectionFileContents(const ConnectionValues& values) {
    const QByteArray enciphered = Data::rc4(ConnectionText(values).toUtf8(), ConnectionFileKey());
    return QByteArray("[") + values.Name.toUtf8() + "]\n==" + enciphered.toBase64() + "\n";
}

bool ExportConnectionFile(const ConnectionValues& values) {
    if (AnyEmpty(values)) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot save connection file: required data is missing."),
                          QString(), Util5::ButtonSet::OK);
        return false;
    }
    // The connection text has no escaping: a comma would shift the values after it on import.
    const QString withComma = ValueWithComma(values);
    if (!withComma.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot save connection file: a value contains a comma."),
                          QStringLiteral("Remove the comma from the ") + withComma + QStringLiteral(" and try again."),
                          Util5::ButtonSet::OK);
        return false;
    }

    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Save;
    request.title = QStringLiteral("Export Database Connection");
    request.filter = FileTypes::DialogFilter(QStringLiteral("Database Connection"));
    request.suggestedName = values.Name + FileTypes::DefaultExtension(QStringLiteral("Database Connection"));
    request.startFolder = Paths::DocumentsFolder();
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return false;

    // The file carries the password: owner-only from its creation on, and also when it replaces a file.
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QByteArray contents = ConnectionFileContents(values);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) || !file.setPermissions(ownerOnly) ||
        file.write(contents) != contents.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Unable to write the connection file ") + QFileInfo(path).fileName(), reason,
                          Util5::ButtonSet::OK);
        return false;
    }
    file.close();
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Database configuration saved to ") + QFileInfo(path).fileName(),
                      QStringLiteral("You can send this file to another person so they can connect to this schedule "
                                     "database."),
                      Util5::ButtonSet::OK);
    return true;
}

std::optional<ConnectionValues> ImportConnectionFile() {
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Open;
    request.title = QStringLiteral("Select the Database Connection file");
    request.startFolder = Paths::DocumentsFolder();
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return std::nullopt;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Unable to read the connection file ") + QFileInfo(path).fileName(),
                          file.errorString(), Util5::ButtonSet::OK);
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.read(kMaxFileBytes));
    file.close();
    // Files from other systems may end their lines with CR LF or a lone CR.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    const QString second = text.split(lineEnd).value(1);
    if (!second.startsWith(QStringLiteral("=="))) {
        RefuseFormat();
        return std::nullopt;
    }
    const QByteArray deciphered = Data::rc4(QByteArray::fromBase64(second.mid(2).toLatin1()), ConnectionFileKey());
    const auto values = ParseConnectionText(QString::fromUtf8(deciphered));
    // A file made under other keys, or a damaged one, does not come apart into six values.
    if (!values) RefuseFormat();
    return values;
}

}  // namespace App
