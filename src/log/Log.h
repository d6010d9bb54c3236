// The day log, its undo and redo journals, and the debug log.
#pragma once

#include <QDataStream>
#include <QString>

namespace Log {

// ---- Day log and image journals ----

// Note codes: their lines carry no record images.
inline constexpr qint64 kMessageNote = 10038;
inline constexpr qint64 kStartNote = 10101;
inline constexpr qint64 kLoginNote = 10103;

// The journals of the open day log: record images back to back, little-endian, positioned at their ends.
inline QDataStream LogBI;
inline QDataStream LogAI;
// Where the latest before image starts in LogBI; -1 when that image could not be taken. Never reset.
inline qint64 BIPos = 0;

// Opens (creating when missing) today's "yyyyMMdd.log", ".bij" and ".aij" in the preferences folder.
// On failure the user has been told and the program must not go on.
bool OpenLog();
// Closes the day log and its journals; a second call does nothing.
void CloseLog();
// Phase 1: before image only; 2: the line, then the after image; 11: before image, then the line.
// The note codes write a line without images whatever the phase. Does nothing while the log is closed.
void LogItem(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text);

// ---- Debug log ----

// (Re)opens "debug.log" in the program's preferences folder for appending, closing an open one first. On failure
// the user has been told and nothing more is written until it opens again.
bool OpenDebugLog();
void CloseDebugLog();
// Appends "yyyy-MM-dd HH:mm:ss  text" to the open debug log; nothing when it is not open.
void LogDebugItem(const QString& text);

}  // namespace Log
