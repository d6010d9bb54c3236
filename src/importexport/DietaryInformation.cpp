#include "importexport/DietaryInformation.h"
#include "data/Data_Placeholders.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Fit.h"
#include "events/Events_Sets.h"
#include "data/RecordCodes.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "importexport/ExportWriter.h"
#include "importexport/ImportFrame.h"
#include "util/SpreadsheetCell.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "output/CsvQuoting.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <optional>

namespace {

constexpr int kColumns = 6;

QStringList Headings() {
    return {QStringLiteral("Person ID"),     QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Date of Birth"), Data::Days.BunkWord,         QStringLiteral("Dietary Information")};
}

// The birth date field: the export's own form first, then the user's locale. Invalid when neither reads it.
QDate ReadBirthDate(const QString& text) {
    const QDate exported = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    if (exported.isValid()) return exported;
    const ImportFrame::DateField d = ImportFrame::ReadDate(text);
    return d.kind == ImportFrame::DateField::Kind::Date ? d.value.date() : QDate();
}

QString StoredBirthDate(const Data::RowSet& rs) {
    const QDate d = Data::GivenBirthDate(rs.DateValue(QStringLiteral("BirthDate")));
    return d.isValid() ? Util5::ShortDate(d) : QString();
}

// The persons a file names, read in sets of IDs; False when a query failed.
bool LoadPersons(const QList<ImportFrame::Line>& lines, QHash<qint64, Data::RowSet>& persons) {
    QList<qint64> ids;
    for (const ImportFrame::Line& line : lines)
        if (!line.text.isEmpty() && line.fields.size() == kColumns) ids << ImportFrame::IdValue(line.fields[0]);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    constexpr qsizetype kSet = 500;
    for (qsizetype start = 0; start < ids.size(); start += kSet) {
        QStringList marks;
        QVariantList values;
        for (qsizetype i = start; i < std::min(ids.size(), start + kSet); ++i) {
            marks << QStringLiteral("?");
            values << ids[i];
        }
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT StaffID, Firstname, Lastname, BirthDate, Diet FROM staff WHERE "
                                           "StaffID IN (") +
                                marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                            values))
            return false;
        // One row set per person, so that the checks read it as they would a select of its own.
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QVector<QVariant> row;
            rs.AppendRow(row);
            persons.insert(rs.IntegerValue(QStringLiteral("StaffID")), Data::RowSet(rs.Columns(), row));
        }
    }
    return true;
}

// The stop box's text for the line, or an empty one when it passes.
// The fields as the export wrote them, taken back to the texts it read.
QStringList Fields(const ImportFrame::Line& line) {
    QStringList f;
    for (const QString& field : line.fields) f << SpreadsheetCell::Restored(field);
    return f;
}

QString CheckLine(const ImportFrame::Line& line, const QHash<qint64, Data::RowSet>& persons) {
    const QStringList f = Fields(line);
    if (f.size() != kColumns)
        return QStringLiteral("Incorrect number of columns (") + QString::number(f.size()) + QLatin1Char(')');
    const qint64 id = ImportFrame::IdValue(f[0]);
    const auto found = persons.constFind(id);
    if (found == persons.cend())
        return QStringLiteral("Import cancelled: Person ID ") + QString::number(id) +
               QStringLiteral(" does not exist.");
    const Data::RowSet& rs = *found;
    if (rs.StringValue(QStringLiteral("Lastname")).compare(f[1], Qt::CaseInsensitive) != 0)
        return QStringLiteral("Import cancelled: Last Name (") + rs.StringValue(QStringLiteral("Lastname")) +
               QStringLiteral(") does not match.");
    if (rs.StringValue(QStringLiteral("Firstname")).compare(f[2], Qt::CaseInsensitive) != 0)
        return QStringLiteral("Import cancelled: First Name (") + rs.StringValue(QStringLiteral("Firstname")) +
               QStringLiteral(") does not match.");
    if (const QDate stored = Data::GivenBirthDate(rs.DateValue(QStringLiteral("BirthDate")));
        !stored.isValid() || ReadBirthDate(f[3]) != stored)
        return QStringLiteral("Import cancelled: Birth Date (") + StoredBirthDate(rs) +
               QStringLiteral(") does not match.");
    if (!rs.StringValue(QStringLiteral("Diet")).isEmpty() && f[5].isEmpty())
        return QStringLiteral("Import cancelled: You cannot remove existing dietary information (") +
               rs.StringValue(QStringLiteral("Diet")) + QLatin1Char(')');
    // A text the column cannot hold whole is refused, never cut.
    if (!Data::FitColumn(RecordCode::Person, QStringLiteral("Diet"), f[5]).Fits())
        return QStringLiteral("Import cancelled: the Dietary Information cannot be stored (") + f[5] + QLatin1Char(')');
    return QString();
}

}  // namespace

namespace DietaryExport {

bool Write(const QList<qint64>& staffIDs) {
    ExportWriter writer;
    if (!writer.Choose(QStringLiteral("DietaryInformation.csv"))) return true;
    // Diets are health data.
    if (!writer.Open(true)) return false;
    // The file's own heading; the import reads past it whatever it holds.
    writer.WriteLine(QStringLiteral("ID,\"Last Name\",\"First Name\",\"Date of Birth\",") + Data::Days.BunkWord +
                     QStringLiteral(",\"Dietary Information\""));
    if (!staffIDs.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const qint64 id : staffIDs) {
            marks << QStringLiteral("?");
            values << id;
        }
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT staff.StaffID, Lastname, Firstname, BirthDate, bunk.Name AS "
                                           "BunkName, Diet FROM staff LEFT JOIN bunk ON staff.BunkID = bunk.BunkID "
                                           "WHERE staff.StaffID IN (") +
                                marks.join(QLatin1Char(',')) +
                                QStringLiteral(") ORDER BY bunk.Name, Lastname, Firstname"),
                            values))
            return false;  // the writer drops the file
        for (; !rs.AtEnd(); rs.MoveNext()) {
            // The file is opened in a spreadsheet by the kitchen: no text of it may start a formula there. The
            // import takes the texts back as they were.
            const auto cell = [](const QString& text) {
                return CsvQuoting::Quoted(SpreadsheetCell::Neutralized(text));
            };
            const QStringList line = {QString::number(rs.IntegerValue(QStringLiteral("StaffID"))),
                                      cell(rs.StringValue(QStringLiteral("Lastname"))),
                                      cell(rs.StringValue(QStringLiteral("Firstname"))),
                                      cell(StoredBirthDate(rs)),
                                      cell(rs.StringValue(QStringLiteral("BunkName"))),
                                      cell(rs.StringValue(QStringLiteral("Diet")))};
            writer.WriteLine(line.join(QLatin1Char(',')));
            Yield();
        }
    }
    if (!writer.Commit()) return false;
    writer.ShowExported(QStringLiteral("Dietary Information"));
    return true;
}

}  // namespace DietaryExport

namespace DietaryImport {

bool Run(ProgressSink& sink) {
    // The person editor writes the diet only for a user with these rights.
    if (!ImportFrame::Permitted(Data::Session.PrivUpdate && Data::Session.PrivMealPrep,
                                QStringLiteral("Update and Meal Prep")))
        return false;
    QStringList headings;
    const QStringList names = Headings();
    for (int i = 0; i < names.size(); ++i) headings << QString::number(i + 1) + QStringLiteral(". ") + names[i];
    if (!ImportFrame::Introduce(headings)) return true;
    QList<ImportFrame::Line> lines;
    if (const auto ends = ImportFrame::RunEnds(ImportFrame::ReadFile(lines))) return *ends;
    QHash<qint64, Data::RowSet> persons;
    if (!LoadPersons(lines, persons)) return false;
    // Every line is checked before anything is written. Then each line in turn is compared with the person's text
    // as the lines before left it, and counted when it changes it; the last text of each person is stored.
    QMap<qint64, QString> diets;
    qint64 updated = 0;
    {
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty()) {
                const QString problem = CheckLine(line, persons);
                if (!problem.isEmpty()) {
                    ImportFrame::Stop(problem, ImportFrame::WithoutQuotes(line.text));
                    return false;
                }
            }
            progress.LineDone();
        }
    }
    // Decided again inside the unit that writes: the persons locked (another import or editor of their diets
    // waits), read again and every line checked again, so a person another user changed or deleted since the check
    // refuses the import as the check would, and each line is compared with the diet stored then.
    QString problem, problemLine;
    const QList<qint64> ids = persons.keys();
    const bool stored = ImportFrame::RunUnit(QStringLiteral("The diets"), [&] {
        diets.clear();
        updated = 0;
        problem.clear();
        Events::LockedEvents locked;
        if (!Events::LockForTickets({{}, ids, {}, true, {}}, locked)) return false;
        QHash<qint64, Data::RowSet> now;
        if (!LoadPersons(lines, now)) return false;
        for (const ImportFrame::Line& line : lines) {
            if (line.text.isEmpty()) continue;
            problem = CheckLine(line, now);
            if (!problem.isEmpty()) {
                problemLine = ImportFrame::WithoutQuotes(line.text);
                return false;
            }
        }
        QHash<qint64, QString> current;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            current.insert(it.key(), it->StringValue(QStringLiteral("Diet")));
        for (const ImportFrame::Line& line : lines) {
            if (line.text.isEmpty()) continue;
            const qint64 id = ImportFrame::IdValue(line.fields[0]);
            const QString diet = Fields(line)[5];
            if (current.value(id).compare(diet, Qt::CaseInsensitive) == 0) continue;
            current.insert(id, diet);
            diets.insert(id, diet);
            ++updated;
        }
        QList<QVariantList> rows;
        for (auto it = diets.cbegin(); it != diets.cend(); ++it) rows << QVariantList{it.key(), *it};
        return Data::UpdateRows(RecordCode::Person, {QStringLiteral("Diet")}, rows);
    });
    if (!problem.isEmpty()) {
        ImportFrame::Stop(problem, problemLine);
        return false;
    }
    if (!stored) return false;
    ImportFrame::Closing(QStringLiteral("Updated ") + QString::number(updated) +
                         Util5::Plural(QStringLiteral(" record"), updated));
    return true;
}

}  // namespace DietaryImport
