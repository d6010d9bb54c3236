// The saved connections of the program: the options file keeps them, the connection windows and the start-up
// read and change them.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace App {

// ---- Saved connections ----

inline constexpr qint64 MaxConnections = 25;
// Slots 1 to 25 hold the saved connections without a gap (the first empty slot ends the list); slot 0 is never
// one. Each holds a stored connection: the Base64 of the connection text, not enciphered in memory.
inline std::array<QString, MaxConnections + 1> DatabaseConnection{};
// The slot of the current connection; 0 when none is chosen.
inline qint64 DatabaseConnectionIndex = 0;
// The CA file that verifies the database server's certificate (an options-file setting); empty: not verified.
inline QString DatabaseCAFile;

// The six values of one connection, in the order of the connection text.
struct ConnectionValues {
    QString Name;
    QString Host;
    QString Port;
    QString User;
    QString Password;  // a secret: never printed, logged or shown
    QString Database;
};

// The values joined by "," with no escaping.
QString ConnectionText(const ConnectionValues& values);
// The stored form: Base64 of the connection text in one line.
QString StoreConnection(const ConnectionValues& values);
// The values of a connection text, when it holds exactly six; a text with a comma inside a value or with
// values missing has no sound reading and gives nothing.
std::optional<ConnectionValues> ParseConnectionText(const QString& text);
// The values of a stored connection (line breaks in the Base64 are ignored), or nothing.
std::optional<ConnectionValues> ReadConnection(const QString& stored);
// The current connection, or nothing when none is chosen or its entry is damaged.
std::optional<ConnectionValues> CurrentConnection();
// The friendly name of a stored connection (its text up to the first comma), also of a damaged one.
QString ConnectionName(const QString& stored);
// Which value holds a comma, which no connection text can carry; empty when none does.
QString ValueWithComma(const ConnectionValues& values);

// The number of saved connections (slots in use from 1 on).
qint64 ConnectionCount();
// Stores the connection in the first empty slot and returns the slot; 0 when all 25 are taken.
qint64 AddConnection(const QString& stored);
// Removes the saved connection of a slot; the later ones move down by one. Other slots: nothing happens.
void DeleteConnection(qint64 slot);
// Sorts the saved connections by friendly name (empty slots after them) and moves DatabaseConnectionIndex
// with the current one.
void SortConnections();

// ---- Options-file entries of the section "[Database]" ----

// The key of a slot's entry: built from the fixed slot constant plus the square of the slot.
QString ConnectionSlotKey(qint64 slot);
// "==" and the Base64 of the stored connection enciphered under the slot key.
QString EncodeConnectionEntry(qint64 slot, const QString& stored);
// The stored connection of an entry; an entry without "==" (older options files) is taken unchanged.
QString DecodeConnectionEntry(qint64 slot, const QString& value);

// ---- Connection files (".DatabaseConnection") ----

// The key every installation uses for connection files.
QString ConnectionFileKey();
// The two lines of a connection file, each ended by a line feed.
QByteArray ConnectionFileContents(const ConnectionValues& values);
// Asks where to save and writes the connection file (owner-only); False when refused or cancelled.
bool ExportConnectionFile(const ConnectionValues& values);
// Asks for a connection file and reads it; nothing when cancelled or refused (the user has been told).
std::optional<ConnectionValues> ImportConnectionFile();

}  // namespace App
