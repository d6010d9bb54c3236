/*
 * Carries a CSV import from the rights check to the stored rows. The chosen file's bytes are
 * decoded and cut into numbered lines, their fields are converted and checked one by one, and the
 * accepted values are gathered per person in PersonWrites. Nothing gathered reaches the database
 * until Store, which runs one unit that locks the persons, looks their external IDs up again and
 * then inserts and updates. PersonIndex ties external IDs to stored persons, both while lines are
 * matched and again inside the unit. A problem found on the way is told with its line number in a
 * stop box.
 */
#include "importexport/ImportFrame.h"

#include "events/Events_Sets.h"

#include "platform/Paths.h"
#include "data/Data_Batch.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "importexport/ProgressSink.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "platform/Ui.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>

namespace ImportFrame {

namespace {

// 4294967295, the largest external ID CheckUnsigned lets through.
constexpr qint64 kUnsignedMax = std::numeric_limits<quint32>::max();

}  // namespace

bool Allowed() {
    return Permitted(Data::Session.PrivAdmin && Data::Session.PrivUpdate, QStringLiteral("Administrator and Update"));
}

// Without a connection or a logged-in user the answer is False with no box; the box comes only
// when the rights are what is lacking.
bool Permitted(bool rights, const QString& needed) {
    if (!Data::DatabaseConnected || Data::Session.CurUser == 0) return false;
    if (rights) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You do not have the rights for this command"),
                      QStringLiteral("It needs these rights: ") + needed + QLatin1Char('.'));
    return false;
}

bool Introduce(const QStringList& headings) {
    const qint64 answer =
        Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Ready to import? Your CSV file needs a heading row that will be ignored, and "
                                         "the following columns:"),
                          Util5::E8(headings.join(QLatin1Char('\n'))), QStringLiteral("Next"), QString(),
                          QStringLiteral("Cancel"), Util5::Button::First);
    // Only Next goes on; every other answer counts as a cancel.
    return answer == Util5::Button::First;
}

namespace {

// A character no field may hold: the C0 controls and DEL. Line breaks are allowed inside quotes only.
bool IsControl(char16_t c) {
    // A tab lies below 0x20 and is refused too, inside quotes as well as outside. Line feed and
    // carriage return are left out here because ReadCsv handles them itself before it asks.
    return (c < 0x20 && c != u'\n' && c != u'\r') || c == 0x7F;
}

}  // namespace

namespace {

// The file's text without its byte-order mark; a null text when it is not UTF-8 (problem names the first line that
// is not).
QString Utf8Text(const QByteArray& bytes, FileProblem& problem) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // Stateless makes a character cut off at the end of the data an error; otherwise the decoder
    // would keep its first bytes and wait for more.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(data);
    if (decode.hasError()) {
        // The first line holding a byte that is not UTF-8.
        qint64 line = 1;
        // The whole-file decode tells only that something is wrong, so each line is decoded again
        // alone to find where. Cutting the bytes at line feeds cannot split a character, as no
        // byte of a multi-byte UTF-8 character has that value.
        for (const QByteArray& raw : data.split('\n')) {
            QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString piece = check(raw);  // decoded only when made a string
            Q_UNUSED(piece);
            if (check.hasError()) break;
            ++line;
        }
        problem = {line, QStringLiteral("The import file is not UTF-8 text")};
        return QString();
    }
    // Null means failure to both callers, so a text that decoded without error must never leave
    // here as null.
    return text.isNull() ? QStringLiteral("") : text;
}

// The chosen file's bytes; Ended when the dialog was cancelled or the file cannot be read.
FileResult ChooseBytes(QByteArray& bytes) {
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Open;
    request.title = QStringLiteral("Select the import file");
    request.startFolder = Paths::DocumentsFolder();
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return FileResult::Ended;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileResult::Ended;
    bytes = file.readAll();
    // readAll returns what it got before an error, so without this check a file read halfway would
    // be imported as if it were complete.
    if (file.error() != QFileDevice::NoError) return FileResult::Ended;
    return FileResult::Read;
}

FileResult Refuse(const FileProblem& problem) {
    Stop(problem.message,
         QStringLiteral("Line ") + QString::number(problem.line) + QStringLiteral(": nothing was imported."));
    return FileResult::Refused;
}

}  // namespace

QList<Line> ReadCsv(const QByteArray& bytes, FileProblem& problem, std::optional<Line>* heading) {
    problem = {};
    if (heading) heading->reset();
    const QString text = Utf8Text(bytes, problem);
    if (text.isNull()) return {};

    QList<Line> records;
    qint64 lineNo = 1;  // the file line the reader stands on
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool first = true;
    while (i < n) {
        Line rec;
        rec.number = lineNo;
        const qsizetype start = i;
        QString field;
        bool quoted = false;  // inside a quoted part of the field
        qint64 quoteLine = 0;
        for (;;) {
            // The end of the text closes the last record as a line end would, so a file need not
            // end with one. A last line "a," gives two fields, the second empty.
            if (i >= n) {
                if (quoted) {
                    problem = {quoteLine, QStringLiteral("A quoted field is not closed")};
                    return {};
                }
                rec.fields << field;
                break;
            }
            const QChar c = text[i];
            if (quoted) {
                if (c == u'"') {
                    // Two quotes inside a quoted part stand for one: "a""b" is read as a"b. A
                    // single quote ends the quoted part, and what follows up to the comma is added
                    // to the same field, so "a"b is read as ab.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                    continue;
                }
                if (c == u'\r' || c == u'\n') {
                    // A line break kept in the field, as the file writes it.
                    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
                        field += u'\r';
                        ++i;
                    }
                    field += text[i];
                    ++i;
                    // Counted once for a CR LF pair as well, because the CR was already taken
                    // above.
                    ++lineNo;
                    continue;
                }
                if (IsControl(c.unicode())) {
                    problem = {lineNo, QStringLiteral("The import file holds a control character")};
                    return {};
                }
                field += c;
                ++i;
                continue;
            }
            if (c == u',') {
                rec.fields << field;
                field.clear();
                ++i;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                rec.fields << field;
                rec.text = text.mid(start, i - start);
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
                ++i;
                ++lineNo;
                break;
            }
            if (IsControl(c.unicode())) {
                problem = {lineNo, QStringLiteral("The import file holds a control character")};
                return {};
            }
            // A quote opens a quoted part only as the first character of a field: "hi" loses its
            // quotes, while say "hi" keeps them.
            if (c == u'"' && field.isEmpty() && (i == start || text[i - 1] == u',')) {
                quoted = true;
                quoteLine = lineNo;
                ++i;
                continue;
            }
            // A quote inside a field that did not begin with one is kept as it stands.
            field += c;
            ++i;
        }
        // A last line without a line end left the loop through the end of the text, where its raw
        // text was not taken yet.
        if (rec.text.isEmpty() && i >= n) rec.text = text.mid(start);
        if (rec.text.endsWith(u'\n') || rec.text.endsWith(u'\r')) rec.text.chop(1);
        // The first record is never among the returned lines, whatever it holds; a caller that
        // wants to look at it passes heading.
        if (first) {
            first = false;
            if (heading) *heading = rec;
            continue;
        }
        records << rec;
    }
    return records;
}

// Turns a file result into the command's own result: a cancelled dialog ends it with True, a
// refused file with False, and no value means that the lines are there and the command goes on.
std::optional<bool> RunEnds(FileResult result) {
    switch (result) {
        case FileResult::Ended:
            return true;
        case FileResult::Refused:
            return false;
        case FileResult::Read:
            break;
    }
    return std::nullopt;
}

FileResult ReadFile(QList<Line>& lines, std::optional<Line>* heading) {
    QByteArray bytes;
    if (const FileResult chosen = ChooseBytes(bytes); chosen != FileResult::Read) return chosen;
    FileProblem problem;
    lines = ReadCsv(bytes, problem, heading);
    // The problem is asked, not the list, because a file holding only its heading gives an empty
    // list too.
    if (problem.line != 0) return Refuse(problem);
    return FileResult::Read;
}

// Unlike ReadFile this knows no fields: a line break inside quotes splits the line, control
// characters stay, and the heading is among the lines.
FileResult ReadLines(QStringList& lines) {
    QByteArray bytes;
    if (const FileResult chosen = ChooseBytes(bytes); chosen != FileResult::Read) return chosen;
    FileProblem problem;
    const QString text = Utf8Text(bytes, problem);
    if (text.isNull()) return Refuse(problem);
    // CR LF stands first so that a pair is one line end; the other way round it would give an
    // extra empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    lines = text.split(lineEnd);
    // The end of the last line is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return FileResult::Read;
}

QString WithoutQuotes(const QString& line) {
    QString text = line;
    return text.remove(QLatin1Char('"'));
}

// Case and outer spaces do not matter, so " male " gives 1. Anything else, an empty field
// included, gives 0 and does not stop the import.
qint64 GenderCode(const QString& field) {
    const QString g = field.trimmed().toUpper();
    if (g == QLatin1String("M") || g == QLatin1String("MALE")) return 1;
    if (g == QLatin1String("F") || g == QLatin1String("FEMALE")) return 2;
    return 0;
}

qint64 IdValue(const QString& field) {
    return Util5::ValInteger(field);
}

// Takes a field as an ID only when it is made of the digits 0 to 9 throughout: " 42 " gives 42,
// while "12a" and "-5" give 0.
qint64 ExactId(const QString& field) {
    const QString digits = field.trimmed();
    if (digits.isEmpty()) return 0;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    // Digits only: read as IdValue reads them, so a number too long for its column is told as such.
    return IdValue(digits);
}

// Only trailing spaces are dropped: "Smith " and "smith" share a key, " Smith" has another.
QString NameKey(const QString& name) {
    QString key = name.toLower();
    while (key.endsWith(QLatin1Char(' '))) key.chop(1);
    return key;
}

bool CheckText(qint64 line, const QString& column, const QString& text) {
    const Data::ColumnFit fit = Data::FitColumn(RecordCode::Person, column, text);
    if (fit.Fits()) return true;
    // Named, so the user knows what to change in the file: the latin1 tables hold no other characters. Whole
    // characters, as typed: an emoji is two halves in a QString, and either half alone shows as "?".
    const QStringList named = Data::NamedCharacters(fit.unstorable);
    // named.first() needs at least one character in the list, so it is read only for the
    // Unstorable status; each other misfit gets the general wording.
    const QString why = fit.status == Data::ColumnFit::Status::Unstorable
                            ? QStringLiteral(": the database cannot store the character ") + named.first() +
                                  (named.size() > 1 ? QStringLiteral(" (nor ") +
                                                          named.mid(1).join(QStringLiteral(", ")) + QLatin1Char(')')
                                                    : QString())
                            : QStringLiteral(" cannot be stored");
    Stop(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ") + column + why, text);
    return false;
}

bool CheckUnsigned(qint64 line, const QString& column, const QString& field) {
    const qint64 value = IdValue(field);
    // Both ends are allowed: 0 and 4294967295 pass, 4294967296 stops the line.
    if (value >= 0 && value <= kUnsignedMax) return true;
    // What the file holds: a number too long for 64 bits reads as the largest one, which the file never held.
    Stop(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ") + column +
             QStringLiteral(" cannot be stored"),
         field.trimmed());
    return false;
}

DateField ReadDate(const QString& text) {
    DateField d;
    // Blank text skips the validation and keeps the kind a DateField starts with, so that an empty
    // date column is not reported as unreadable.
    if (text.trimmed().isEmpty()) {
        d.value = Util5::GetDate(text);
        return d;
    }
    if (!Util5::ValidateDate(text, QString(), true)) {
        d.kind = DateField::Kind::Unreadable;
        return d;
    }
    d.value = Util5::GetDate(text);
    // A text can be a real date and still lie outside what the database column holds, hence the
    // second test. The value is set in both cases, so a caller has to look at kind before using
    // it.
    d.kind = Data::FitDate(d.value.date()).Fits() ? DateField::Kind::Date : DateField::Kind::OutOfRange;
    return d;
}

QString OutOfRangeDate(const QString& what, const QString& text) {
    // A fit result made by hand, so that the message has the same wording as the one Data gives
    // for a date that failed its own check.
    Data::ColumnFit fit;
    fit.status = Data::ColumnFit::Status::DateOutOfRange;
    return Data::FitProblem(fit, what + QStringLiteral(" \"") + text + QLatin1Char('"')).first;
}

// A default that reads as a date, such as "2000-1-1", becomes that day at midnight; any other is
// handed on as the catalogue's text. A column the catalogue does not know gives an invalid
// QVariant.
QVariant SchemaDefault(qint64 code, const QString& column) {
    // The table itself declares no default: the schema catalogue's value is the one a new row gets.
    const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(code, column);
    if (!f) return QVariant();
    const QDate day = QDate::fromString(f->DefaultValue, QStringLiteral("yyyy-M-d"));
    if (day.isValid()) return QDateTime(day, QTime(0, 0));
    return f->DefaultValue;
}

// Rows may set different columns. With one row setting A and B and the next B and C, the statement
// names A, B and C; the first row gets the default of C and the second the default of A.
bool InsertInOrder(qint64 code, const QList<QMap<QString, QVariant>>& rows, qint64 seq) {
    // One set of columns for all rows, so that one statement keeps their order.
    QStringList columns;
    for (const auto& v : rows)
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            if (!columns.contains(it.key())) columns << it.key();
    QHash<QString, QVariant> defaults;
    for (const QString& c : columns) defaults.insert(c, SchemaDefault(code, c));
    QList<QVariantList> values;
    for (const auto& v : rows) {
        QVariantList row;
        // Asks whether the column was set, not whether its value is null, so a null set on purpose
        // is not replaced by the default.
        for (const QString& c : columns) row << (v.contains(c) ? v.value(c) : defaults.value(c));
        values << row;
    }
    return Data::InsertRows(code, columns, values, seq);
}

// The order is the one in which ReadNamesColumns takes the fields, and it names a bad column by
// the same index, so the two must change together.
QStringList NamesHeadings() {
    return {QStringLiteral("1. Unique ID (numeric)"),
            QStringLiteral("2. Last Name"),
            QStringLiteral("3. First Name"),
            QStringLiteral("4. Gender (Male/Female or M/F) "),
            QStringLiteral("5. Birthdate"),
            QStringLiteral("6. Start Date"),
            QStringLiteral("7. End Date")};
}

// Fills the fields that come straight from the line, which must have at least seven of them, as
// they are indexed without a test. The numeric externalID, pname, bunkID and unitID are left to
// the caller, and FindNamesPerson, CheckNamesLine and SetNamesValues read them later. The first
// bad date, from left to right, ends the reading.
bool ReadNamesColumns(const Line& line, const QStringList& headings, NamesLine& person) {
    const QStringList& f = line.fields;
    person.idText = f[0];
    person.last = f[1];
    person.first = f[2];
    person.gender = GenderCode(f[3]);
    person.birth = ReadDate(f[4]);
    person.start = ReadDate(f[5]);
    person.end = ReadDate(f[6]);
    for (const auto& [date, column] : {std::pair{&person.birth, 4}, {&person.start, 5}, {&person.end, 6}}) {
        if (date->kind != DateField::Kind::Unreadable && date->kind != DateField::Kind::OutOfRange) continue;
        const QString where =
            QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(", column ") + headings[column];
        Stop(date->kind == DateField::Kind::OutOfRange
                 ? OutOfRangeDate(where + QLatin1Char(':'), f[column])
                 : where + QStringLiteral(": \"") + f[column] + QStringLiteral("\" is not a date"),
             QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(": ") + WithoutQuotes(line.text) +
                 QStringLiteral("\nNothing was imported."));
        return false;
    }
    return true;
}

qint64 FindNamesPerson(NamesLine& person, const PersonIndex& index, PersonWrites& writes) {
    const qint64 staffID = index.Find(person.externalID);
    person.isNew = staffID == 0 && !writes.FindNew(person.externalID);
    return staffID;
}

bool CheckNamesLine(qint64 line, const NamesLine& person) {
    if (!CheckUnsigned(line, QStringLiteral("ExternalID"), person.idText)) return false;
    // Names are checked only for a new person, because SetNamesValues writes them only then.
    // FindNamesPerson therefore has to run first, as it sets isNew.
    if (person.isNew && (!CheckText(line, QStringLiteral("Firstname"), person.first) ||
                         !CheckText(line, QStringLiteral("Lastname"), person.last)))
        return false;
    return CheckText(line, QStringLiteral("Pname"), person.pname);
}

void SetNamesValues(PersonWrites::Values& v, const NamesLine& person) {
    if (Data::Session.ShowDebugInfo)
        Debug::Print((person.isNew ? QStringLiteral("Importing ") : QStringLiteral("Updating ")) + person.first +
                     QLatin1Char(' ') + person.last);
    // A person already known keeps the name it has, even when the file spells it differently; the
    // columns below are overwritten for both kinds.
    if (person.isNew) {
        v[QStringLiteral("Firstname")] = person.first;
        v[QStringLiteral("Lastname")] = person.last;
    }
    v[QStringLiteral("Gender")] = person.gender;
    v[QStringLiteral("Active")] = 1;
    v[QStringLiteral("PName")] = person.pname;
    v[QStringLiteral("BunkID")] = person.bunkID;
    v[QStringLiteral("UnitID")] = person.unitID;
    v[QStringLiteral("ExternalID")] = person.externalID;
    v[QStringLiteral("BirthDate")] = person.birth.value;
    v[QStringLiteral("StartDate")] = person.start.value;
    v[QStringLiteral("EndDate")] = person.end.value;
}

// One number has one set of values, so a later line with the same number writes over the earlier
// one instead of making a second person. The reference holds only until the next call for another
// number, since appending can move the list.
PersonWrites::Values& PersonWrites::New(qint64 externalID) {
    const auto it = newIndex_.constFind(externalID);
    if (it != newIndex_.cend()) return newRows_[*it];
    // The size before the append is the position the new row is about to get.
    newIndex_.insert(externalID, newRows_.size());
    newRows_.append(Values());
    return newRows_.last();
}

PersonWrites::Values* PersonWrites::FindNew(qint64 externalID) {
    const auto it = newIndex_.constFind(externalID);
    return it == newIndex_.cend() ? nullptr : &newRows_[*it];
}

bool RunUnit(const QString& what, const std::function<bool()>& work, std::source_location where) {
    // Not handed to RunUnit but kept in a local until the unit has ended. The first text is for a
    // unit of which nothing was stored, the second for one whose outcome has to be looked up.
    const Data::LostConnectionWords words(
        QStringLiteral("Nothing of the file was stored, and the file is where it was: import it again once the "
                       "connection is back. The program connects again by itself; if it cannot, check the network "
                       "and start the program again."),
        QStringLiteral("The file is where it was. Once the connection is back, look at the stored records before "
                       "you import it again, so that nothing is stored twice."));
    return Data::RunUnit(what, Data::UnitLength::Job, work, where);
}

bool PersonWrites::Store(const std::function<bool()>& inUnit, const std::function<bool()>& firstLock) {
    // Each attempt starts from these copies, so changes made to the gathered values during a
    // failed attempt do not carry over into the next.
    const QMap<qint64, Values> stored = stored_;
    const QList<Values> newRows = newRows_;
    bool changed = false;
    // Run again whole after another user's deadlock or lock wait, from what was gathered.
    const bool written = RunUnit(QStringLiteral("The import"), [&] {
        stored_ = stored;
        newRows_ = newRows;
        if (firstLock && !firstLock()) return false;
        // The lines were matched to their persons by external ID before the unit: the persons are locked and the
        // numbers looked up again, and a file whose person another user deleted, renumbered or made meanwhile
        // stores nothing, as its lines would no longer go where they were checked.
        // New persons are judged new under a guard that every import making persons takes first: a second import
        // at once waits, and then finds this one's persons by their numbers.
        if (!newRows_.isEmpty() && !Data::LockGuard(QStringLiteral("PersonImportLock"))) return false;
        Events::LockedEvents locked;
        PersonIndex index;
        // The index is loaded after the locks are held; loaded before, it could miss a number
        // another user changed while this unit waited.
        if (!Events::LockForTickets({{}, stored_.keys(), {}, true, {}}, locked) || !index.Load()) return false;
        const auto external = [](const Values& v) { return v.value(QStringLiteral("ExternalID")).toLongLong(); };
        // A stored person counts as changed when it is no longer there or when its number now
        // leads to someone else: gathered for StaffID 12 under 700, but 700 is found at 15. Values
        // without a positive external ID are tested for existence only.
        for (auto it = stored_.cbegin(); it != stored_.cend() && !changed; ++it)
            changed =
                !locked.persons.contains(it.key()) || (external(*it) > 0 && index.Find(external(*it)) != it.key());
        // A person judged new must still be unknown; if the number is found by now, inserting
        // would make a second person with it.
        for (const Values& v : std::as_const(newRows_))
            changed = changed || (external(v) > 0 && index.Find(external(v)) != 0);
        if (changed) return false;
        // The caller's own step runs after the checks and before the persons are written; its
        // False ends the whole import.
        if (inUnit && !inUnit()) return false;
        // Stored persons that set the same columns go in one batch; a file's lines nearly always do.
        QMap<QStringList, QList<QVariantList>> updates;
        // The column names are the map key, so persons setting the same columns meet in one batch.
        // keys() and values() of a QMap run in the same sorted order, which is what keeps values
        // and columns matched: a person 12 with Active 1 and Gender 2 becomes the row 12, 1, 2.
        for (auto it = stored_.cbegin(); it != stored_.cend(); ++it) {
            QVariantList row{it.key()};
            row << it->values();
            updates[it->keys()] << row;
        }
        if (!InsertInOrder(RecordCode::Person, newRows_)) return false;
        for (auto it = updates.cbegin(); it != updates.cend(); ++it)
            if (!Data::UpdateRows(RecordCode::Person, it.key(), *it)) return false;
        return true;
    });
    // Shown after RunUnit has returned, so that no unit stays open while the box waits. Other
    // failures leave changed False and get no message here.
    if (changed)
        Stop(
            QStringLiteral("Another user has changed the persons of this file meanwhile, so nothing was imported. "
                           "Import the file again."));
    return written;
}

bool PersonIndex::Load() {
    Data::RowSet rs;
    // The order by StaffID matters, because Add keeps the first person for a number: with 700
    // stored for both 12 and 15, lines go to 12.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT StaffID, ExternalID FROM staff WHERE ExternalID>0 ORDER BY StaffID")))
        return false;
    // Cleared only after the query succeeded, so a failed load leaves the former index in place.
    ids_.clear();
    for (; !rs.AtEnd(); rs.MoveNext())
        Add(rs.IntegerValue(QStringLiteral("ExternalID")), rs.IntegerValue(QStringLiteral("StaffID")));
    return true;
}

void PersonIndex::Add(qint64 externalID, qint64 staffID) {
    // The first person with the number is the one a line updates.
    if (externalID > 0 && !ids_.contains(externalID)) ids_.insert(externalID, staffID);
}

bool SelectPerson(Data::RowSet& rs, qint64 staffID) {
    return Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {staffID});
}

// Holds the wait cursor and the progress display for as long as the object lives; the destructor
// resets both on every way out of the import, early returns included. The sink is kept by
// reference and must outlive it.
Progress::Progress(ProgressSink& sink, qint64 total) : sink_(sink), total_(total) {
    Globals::WaitCursor();
    sink_.SetProgress(0);
}

Progress::~Progress() {
    sink_.SetProgress(0);
    Globals::ReadyCursor();
}

// To be called once per line: the third of 12 lines shows 25. A total of 0 skips the division, but
// Yield still runs.
void Progress::LineDone() {
    ++done_;
    if (total_ > 0) sink_.SetProgress(double(done_) * 100.0 / double(total_));
    Yield();
}

void Closing(const QString& message, const QString& explanation) {
    Util5::MessageBox(Util5::Icon::Note, message, explanation, Util5::ButtonSet::OK);
}

void Stop(const QString& message, const QString& explanation) {
    Util5::MessageBox(Util5::Icon::Stop, message, explanation, Util5::ButtonSet::OK);
}

}  // namespace ImportFrame
