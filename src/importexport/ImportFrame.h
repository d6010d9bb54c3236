// What the CSV imports of the File menu share: the rights they need, the introduction box, reading the chosen file,
// splitting its lines, the checks that keep a value out of a column that cannot hold it, dates, the person index by
// external ID, progress and the closing box.
#pragma once

#include "data/Data_Doors.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <source_location>

class ProgressSink;

namespace ImportFrame {

// One record of the import file after its heading: its fields, read by the rules of RFC 4180 (a field in double
// quotes may hold commas, line breaks and doubled quotes), or by a file's own conversion where it has one. number is
// the file line it starts on, counting the heading as line 1; text is the record as the file holds it, what the row
// messages show.
struct Line {
    qint64 number = 0;
    QString text;
    QStringList fields;
};

// Why a file was refused before any of it was used; line 0 when nothing was refused.
struct FileProblem {
    qint64 line = 0;
    QString message;
};

// The imports write persons as an administrator who may update: re-tested when the command runs, since the menu
// may have been drawn before the last logout.
bool Allowed();
// A command's right test: true when a user is logged in on a connection and holds the rights; a user without them
// is told so (which rights it needs), rather than the command doing nothing.
bool Permitted(bool rights, const QString& needed);

// The first box of every import; True when the user answered "Next".
bool Introduce(const QStringList& headings);

enum class FileResult { Read, Ended, Refused };
// Asks for the file and reads it whole. Ended: dialog cancelled or file unreadable (nothing said). Refused: not
// UTF-8 text, a control character (NUL included) outside a quoted line break, or a quote never closed; the stop box
// has named the line. Read: lines holds every record after the heading, empty ones included (no fields but one
// empty one, empty text); line ends may be any of the usual ones, a byte-order mark is skipped.
// heading, when given, receives the first record, or nothing when the file holds none.
FileResult ReadFile(QList<Line>& lines, std::optional<Line>* heading = nullptr);
// The same for a file another system writes, read line by line with a conversion of its own: every line of the
// file, the heading included, split at any of the usual line ends; refused only when it is not UTF-8 text.
FileResult ReadLines(QStringList& lines);
// What an import's Run returns when the file goes no further: True when it ended, False when it was refused;
// nothing when its lines were read.
std::optional<bool> RunEnds(FileResult result);
// The same from bytes, for the reading rules alone; problem tells why the file was refused (then no lines).
QList<Line> ReadCsv(const QByteArray& bytes, FileProblem& problem, std::optional<Line>* heading = nullptr);

// The line with every double quote removed: what the row messages show.
QString WithoutQuotes(const QString& line);
// 1 male, 2 female, 0 anything else, from a trimmed field compared without regard to case.
qint64 GenderCode(const QString& field);
// The number a field begins with, cut toward zero; 0 for none.
qint64 IdValue(const QString& field);
// A person's external ID: the field's whole number when it holds digits only (blanks around them allowed); 0
// otherwise, so "12.5" or "1e2" names nobody rather than person 12 or 1.
qint64 ExactId(const QString& field);
// A name as the server compares it (case-insensitive, trailing blanks ignored), for lookups held in memory.
QString NameKey(const QString& name);

// A text for a staff column, or a field's whole number (IdValue) for an unsigned one: True when it can be stored;
// otherwise the stop box "Line n: column cannot be stored" with the value as the file holds it has been shown.
bool CheckText(qint64 line, const QString& column, const QString& text);
bool CheckUnsigned(qint64 line, const QString& column, const QString& field);

// A date field: empty, read as a date, or text that is no date. value is the date, for an empty field the current
// date and time (what an empty date stands for); nothing for one that is no date.
// OutOfRange: a date outside the years a camp can mean (Data::FitDate), value as read.
struct DateField {
    enum class Kind { Empty, Date, Unreadable, OutOfRange };
    Kind kind = Kind::Empty;
    QDateTime value;
};
DateField ReadDate(const QString& text);
// What a line is told about a date field that ReadDate found outside the camp's years: "<what> "<text>" must be a
// date between ...".
QString OutOfRangeDate(const QString& what, const QString& text);

// The persons by external ID, loaded once per import; a person that an earlier line made is added.
class PersonIndex {
public:
    bool Load();
    qint64 Find(qint64 externalID) const { return ids_.value(externalID, 0); }
    void Add(qint64 externalID, qint64 staffID);

private:
    QHash<qint64, qint64> ids_;
};

// An import's writes as one unit of a job (Data::RunUnit), run again whole when it meets another user's. A
// connection lost inside it is told in an import's words: the file is where it was, not edits in a window.
[[nodiscard]] bool RunUnit(const QString& what, const std::function<bool()>& work,
                           std::source_location where = std::source_location::current());

// The value a new row of the record type holds in column when the import sets none: the schema's default.
QVariant SchemaDefault(qint64 code, const QString& column);
// New rows of the record type, one statement per batch, their keys given in the order of rows whatever columns
// each sets: a column one row leaves out takes its default; Seq as given. False when a door failed.
bool InsertInOrder(qint64 code, const QList<QMap<QString, QVariant>>& rows, qint64 seq = 0);

// The person rows an import writes, gathered line by line and stored at the end in one transaction, many rows to a
// statement. A later line about the same person changes the same values; a column no line set is left as stored.
class PersonWrites {
public:
    using Values = QMap<QString, QVariant>;
    // The values that lines set on the stored person staffID.
    Values& Stored(qint64 staffID) { return stored_[staffID]; }
    // The values of the new person with externalID, made on its first line; nullptr when none was made.
    Values& New(qint64 externalID);
    Values* FindNew(qint64 externalID);
    // Writes them all as one unit, run again whole when it meets another user's; inUnit runs first inside it, after
    // the persons' locks, each run from the values the lines gathered (for what must be decided from what is stored
    // then). firstLock takes a lock that the one lock order puts before the persons' (the barcode lock), first thing
    // in the unit. False when a door failed or inUnit refused (the user has been told; nothing is stored).
    bool Store(const std::function<bool()>& inUnit = {}, const std::function<bool()>& firstLock = {});
    // Counts lines: one that made its person counts as new, every other (a later line about the same person
    // included) as updated.
    void CountLine(bool isNew) { ++(isNew ? added_ : updated_); }
    qint64 Added() const { return added_; }
    qint64 Updated() const { return updated_; }

private:
    QMap<qint64, Values> stored_;
    QList<Values> newRows_;  // in the order of their first lines, which is the order of their keys
    QHash<qint64, qsizetype> newIndex_;
    qint64 added_ = 0;
    qint64 updated_ = 0;
};

// ---- What the camper and staff names imports share ----

// One person of a names file as both imports read it: the columns they share (ID, names, gender, the three dates)
// and the bunk the line names.
struct NamesLine {
    qint64 externalID = 0;
    QString idText{};  // the external ID as the file holds it
    QString first{};
    QString last{};
    qint64 gender = 0;
    QString pname{};
    qint64 bunkID = 0;
    qint64 unitID = 0;
    DateField birth{};
    DateField start{};
    DateField end{};
    bool isNew = false;  // neither stored nor made by an earlier line
};
// The headings of the seven columns both files begin with.
QStringList NamesHeadings();
// The names, gender and dates of columns 2 to 7; False when a date is no date: the stop box has named the line and
// the column, and nothing of the file is stored (a typo stored as today's date would be a wrong date no one sees).
bool ReadNamesColumns(const Line& line, const QStringList& headings, NamesLine& person);
// The stored person of the line's external ID, or 0; sets isNew when no earlier line made the person either (a
// person an earlier line made is updated by this one, as a stored one would be).
qint64 FindNamesPerson(NamesLine& person, const PersonIndex& index, PersonWrites& writes);
// The checks before any of the person's values is kept: the external ID, a new person's names, the pname. False:
// the stop box has been shown.
bool CheckNamesLine(qint64 line, const NamesLine& person);
// The values both imports set: a new person's names, gender, pname, bunk, unit, external ID, active, and the
// three dates.
void SetNamesValues(PersonWrites::Values& v, const NamesLine& person);

// The row of staffID, selected afresh; False when the query failed. rs stands past its end when the row is gone.
bool SelectPerson(Data::RowSet& rs, qint64 staffID);

// The reading loop's companion: the wait cursor from its start, the bar after every line, one yield per line, and
// the bar cleared and the normal cursor back however the import ends.
class Progress {
public:
    Progress(ProgressSink& sink, qint64 total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void LineDone();

private:
    ProgressSink& sink_;
    qint64 total_;
    qint64 done_ = 0;
};

// The closing note box with the single button "OK".
void Closing(const QString& message, const QString& explanation = QString());
// A stop box with the single button "OK".
void Stop(const QString& message, const QString& explanation = QString());

}  // namespace ImportFrame
