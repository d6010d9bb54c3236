// The record editors' versioned save and the change-log text they write with it. Part of the Data module;

#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace MySQL {
class RowSet;
}

namespace Data {

// ---- Versioned save ----

struct [[nodiscard]] SaveResult {
    enum class Status {
        Saved,      // the row was written
        Changed,    // another user saved the row since it was loaded: nothing written
        Gone,       // the row was deleted since it was loaded: nothing written
        Refused,    // the request named a table or column outside the schema: no statement was sent
        Failed,     // a door failed and has told the user
        NotStored,  // the save's unit ended unstored and nothing told the user why (SaveWithRows): nothing written
    };
    Status status = Status::Failed;
    qint64 seq = 0;        // Saved: the row's Seq now, for the editor's next save; Changed: the other user's
                           // version, under which the editor may save once the user has been told
    QDateTime updateDate;  // Saved: the UpdateDate written
    QString changedBy;     // Changed: the full name of the user who saved the row last
    QString changedWhat;   // Changed: what that user changed, when the save compares element by element
    QString problem;       // Refused: what was wrong with the request
    QString row;           // Changed or Gone: which of the record's rows, when the refusal is about one of them
    qint64 rowKey = 0;     // Changed or Gone of one of the record's rows (CheckRow): that row's key; seq is its own

    bool Saved() const { return status == Status::Saved; }
    // What the user is told, or empty when there is nothing to tell (saved, or the door has told already).
    QString Message() const;
};

using SaveColumns = QList<QPair<QString, QVariant>>;

// Writes the columns of one row of a record table when nobody saved it since the editor loaded it:
// UPDATE <table> SET <columns>, UpdateBy, UpdateDate, Seq=Seq+1 WHERE <key>=? AND Seq=?, every value bound.
// Table and key come from the record catalogue, and every column must be a non-key schema column of the record
// type (spelled in any letter case); UpdateBy (the current user), UpdateDate (now) and Seq are the save's own.
// When no row matched, the row is read again to say whether it changed or is gone.
SaveResult SaveVersioned(qint64 code, qint64 key, qint64 seq, const SaveColumns& columns);
// The same for a table and key column named as in the catalogue; a name it does not hold is refused.
SaveResult SaveVersioned(const QString& table, const QString& keyColumn, qint64 key, qint64 seq,
                         const SaveColumns& columns);
// A record's save together with its rows, as one unit of work: first the versioned save of the record's columns
// (refused: nothing is written and rows is not run; saved: the record stays held against other users' saves until
// the unit ends), then rows, which writes the record's rows through the doors and returns false to abandon the
// save after telling the user why. Everything is stored or nothing: a failed write or commit gives Failed, and a
// unit that ended unstored with nothing told (no door's box, no store's refusal, no conflict) gives NotStored, whose
// message says that nothing of the save was stored, so the user always hears why a save did nothing.
SaveResult SaveWithRows(qint64 code, qint64 key, qint64 seq, const SaveColumns& columns,
                        const std::function<bool()>& rows);
// The check before a save that writes through its own statements: rs holds the record's row as read again just
// now. Gone when it holds no row; Changed, with the full name of who saved it last, when its Seq is not the one the
// editor loaded (rs is closed then); nothing when the save may go on.
std::optional<SaveResult> ReadForSave(MySQL::RowSet& rs, qint64 seq);
// The same check for one row of a table that two windows edit (a record's row such as a skill), read again with a
// locking read inside the caller's unit, so nobody changes it between the check and the caller's write: Gone,
// Changed (naming who saved it last) or Failed (a door failed and has told the user), each with row as the
// refusal's row; nothing when the caller may write the row. The table and key come from the record catalogue.
std::optional<SaveResult> CheckRow(qint64 code, qint64 key, qint64 seq, const QString& row);
// Shows the result's message (stop icon, with the refused row as its explanation) when it has one; true when the row
// was saved. A refused or failed save leaves the caller's edits and modified state alone: the caller just stops.
bool ReportSave(const SaveResult& result);
// The same for an editor that keeps the user's edits after a refusal for another user's save and lets its next save
// store them over that user's (it takes that user's version itself): the box says so after the message.
bool ReportSaveOver(const SaveResult& result);
// The same for an editor that holds the record's version in seq. Saved: seq is the version now stored. Refused for
// another user's save of the record itself: once the box is shown, seq becomes that user's version, so the editor's
// next save stores what the user typed over it instead of being refused for ever (the box says so). Otherwise seq
// stays.
bool ReportSave(const SaveResult& result, qint64& seq);
// What the box of such a refusal explains after its message: the edits stay, and what the next save does.
QString SaveOverExplanation(const QString& changedBy);

// ---- Change-log text ----

// The text of a record editor's change-log line: "Updated <name>; " followed by "<label>: <value>; " for each
// change and "<label>; " for each flag, without the final "; ".
class ChangeText {
public:
    explicit ChangeText(const QString& name);

    ChangeText& Add(const QString& label, const QString& value);
    ChangeText& AddIf(bool changed, const QString& label, const QString& value);
    ChangeText& AddFlag(const QString& label);
    ChangeText& AddFlagIf(bool changed, const QString& label);

    // Whether anything was added after the name.
    bool HasChanges() const { return changes_ > 0; }
    QString Finish() const;

    // How a Boolean value reads in the text.
    static QString TrueFalse(bool value);

private:
    QString text_;
    int changes_ = 0;
};

}  // namespace Data
