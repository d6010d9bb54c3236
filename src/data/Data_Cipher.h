// The stored-text cipher: medication texts in the database and saved connections in the options and
// connection files. Part of the Data module.
#pragma once

#include <QByteArray>
#include <QString>

namespace Data {

// What a padded value reads as when it carries no padding marker (wrong key, damaged data).
inline const QString MedDataPlaceholder = QStringLiteral("***********************");

// Our variant of RC4: the same call enciphers and deciphers. The output has as many bytes as the input.
// An empty key acts as a key of zero bytes.
QByteArray rc4(const QByteArray& data, const QString& key);
// The stored form of a text: optional random padding, the cipher under key, Base64 in one line.
QString SaveMedData(const QString& text, const QString& key, bool padded);
// The text back from its stored form; never fails. An empty stored form is an empty text.
QString ReadMedData(const QString& stored, const QString& key, bool padded);

}  // namespace Data
