// The day log, its undo and redo journals, and the debug log.
#pragma once

#include "data/RecordCodes.h"

#include <QDataStream>
#include <QLatin1String>
#include <QString>

namespace Log {

// ---- Day log and image journals ----

// Note codes: their lines carry no record images.
inline constexpr qint64 kMessageNote = RecordCode::MessageNote;
inline constexpr qint64 kStartNote = RecordCode::StartNote;
inline constexpr qint64 kLoginNote = RecordCode::LoginNote;

// What a LogItem call writes. Plain enumerators, so they pass as the phase number.
namespace Phase {
enum Kind : qint64 {
    Note = 0,     // a note line (program start, login, message); the note codes write one whatever the phase
    Before = 1,   // the before image of a row about to be updated; no line yet
    After = 2,    // the line, then the after image: an update once written, or an insert
    Delete = 11,  // the before image, then the line: a row about to be deleted
};
}

// The action letter of a change line; the log window shows it as Add, Update or Delete.
namespace Action {
inline constexpr QLatin1String Insert("I");
inline constexpr QLatin1String Update("U");
inline constexpr QLatin1String Delete("D");
inline constexpr QLatin1String Note(" ");  // written on every note line
}  // namespace Action

// The journals of the open day log and where the latest before image starts; the reset gives a test a fresh start.
struct Journals {
    // Record images back to back, little-endian, positioned at their ends while the day log is open.
    QDataStream LogBI;
    QDataStream LogAI;
    // Where the latest before image starts in LogBI; -1 when that image could not be taken. The program never
    // resets it.
    qint64 BIPos = 0;

    // Detaches the streams from their files (opening the day log attaches them again) and forgets the position.
    void Reset() {
        LogBI.setDevice(nullptr);
        LogAI.setDevice(nullptr);
        BIPos = 0;
    }
};
inline Journals journals;

// Opens (creating when missing) today's "yyyyMMdd.log", ".bij" and ".aij" in the preferences folder.
// On failure the user has been told and the program must not go on.
bool OpenLog();
// Closes the day log and its journals; a second call does nothing.
void CloseLog();
// phase: a Phase kind; code: a record code; action: an Action letter. Does nothing while the log is closed.
void LogItem(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text);

// ---- Debug log ----

// (Re)opens "debug.log" in the program's preferences folder for appending, closing an open one first. On failure
// the user has been told and nothing more is written until it opens again.
bool OpenDebugLog();
void CloseDebugLog();
// Appends "yyyy-MM-dd HH:mm:ss  text" to the open debug log; nothing when it is not open.
void LogDebugItem(const QString& text);

}  // namespace Log
