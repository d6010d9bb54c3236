// File > Import > "Staff Skills...": skill levels, skill preferences and notes of persons from a CSV file whose
// heading row names what each column holds. The whole file is read and checked into three lists of pending changes
// before anything is written.
#pragma once

#include "importexport/ImportFrame.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class ProgressSink;

namespace StaffSkillsImport {

struct structNewSkill {
    qint64 StaffID = 0;
    qint64 ActID = 0;
    qint64 Level = 0;
};

struct structNewPreference {
    qint64 StaffID = 0;
    qint64 ActID = 0;
    qint64 Interest = 0;  // +1 or -1
};

struct structNewNote {
    qint64 StaffID = 0;
    QString Note() const { return QString::fromUtf8(note_); }
    // Keeps the first 128 bytes of the text's UTF-8, never half a character; True when the text was cut.
    bool SetNote(const QString& text);

private:
    QByteArray note_;
};

inline constexpr qsizetype kNoteBytes = 128;

struct Pending {
    QList<structNewSkill> skills;
    QList<structNewPreference> preferences;
    QList<structNewNote> notes;
    QStringList shortened;  // a line for each note that was cut, for the closing box
    // The external ID that named each person of the entries, when the file named them so: Apply resolves the
    // persons again by it inside its unit.
    QHash<qint64, qint64> externalIDs;  // StaffID -> external ID
};

// What a heading column gathers; None for the first three columns and for "I".
enum class Kind { None, Skill, Preference, Note };
struct Column {
    Kind kind = Kind::None;
    qint64 actID = 0;  // Skill and Preference
    QString title;     // Note
};

// The refusal of a heading row; an empty message when it was accepted.
struct HeadingProblem {
    QString message;
    QString explanation;
    bool Accepted() const { return message.isEmpty(); }
};

// The first three headings "ID", "LastName", "FirstName" (any case) and at least one more.
HeadingProblem CheckRequired(const QStringList& headings);
// The kinds of all columns, from the fourth heading on; actOf gives an abbreviation's activity (0: none). columns
// is only meaningful when the result is accepted.
HeadingProblem ReadColumns(const QStringList& headings, const std::function<qint64(const QString&)>& actOf,
                           QList<Column>& columns);
// What one data row of the person staffID gathers, appended to into in column order; line is the row's line in the
// file, named when a note is cut.
void GatherRow(const QStringList& fields, const QList<Column>& columns, qint64 staffID, qint64 maxLevel, Pending& into,
               qint64 line = 0);

// The second phase: the pending lists written to skill and staff, each change logged. Returns the display names of
// the persons whose notes could not be stored (too long for the column, or characters it cannot hold).
// All entries are read for in a few statements and written as one unit, each change with its own change line.
QStringList Apply(const Pending& pending);

// The first phase of the command: the introduction, the file chosen, read and checked, and its rows gathered into
// pending, with progress showing from the check of the heading on. The command's result when it ends here
// (cancelled or stopped); nothing when pending is to be applied.
std::optional<bool> Gather(ProgressSink& sink, Pending& pending, std::optional<ImportFrame::Progress>& progress);
// The end of a run whose changes were stored: the closing box, then the persons whose notes were not updated.
void Finish(const Pending& pending, const QStringList& skipped);

// The command: True when it ran to "Import complete" or was cancelled, False when it stopped.
bool Run(ProgressSink& sink);

}  // namespace StaffSkillsImport
