#include "importexport/DietaryInformation.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "importexport/ExportWriter.h"
#include "importexport/ImportFrame.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <optional>

namespace {

constexpr int kColumns = 6;

QStringList Headings() {
    return {QStringLiteral("Person ID"),
            QStringLiteral("Last Name"),
            QStringLiteral("First Name"),
            QStringLiteral("Date of Birth"),
            Data::BunkWord,
            QStringLiteral("Dietary Information")};
}

// Fields as the export quotes them, so a diet with a comma or quotes comes back whole.
QStringList Fields(const QString& line) {
    return Util4::SplitQuoted(line, QStringLiteral(","));
}

// The birth date field: the export's own form first, then the user's locale. Invalid when neither reads it.
QDate ReadBirthDate(const QString& text) {
    const QDate exported = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    if (exported.isValid()) return exported;
    const ImportFrame::DateField d = ImportFrame::ReadDate(text);
    return d.kind == ImportFrame::DateField::Kind::Date ? d.value.date() : QDate();
}

QString StoredBirthDate(const Data::RowSet& rs) {
    const QDate d = rs.DateValue(QStringLiteral("BirthDate"));
    return d.isValid() ? Util5::ShortDate(d) : QString();
}

// The person's row; False when the query failed.
bool SelectDiet(Data::RowSet& rs, qint64 staffID) {
    return Data::DBSelect(rs,
                          QStringLiteral("SELECT StaffID, Firstname, Lastname, BirthDate, Diet, Seq, UpdateBy, "
                                         "UpdateDate FROM staff WHERE StaffID=?"),
                          {staffID});
}

enum class Check { Pass, Refused, Failed };

Check CheckLine(const QString& line) {
    const QStringList f = Fields(line);
    const QString shown = ImportFrame::WithoutQuotes(line);
    if (f.size() != kColumns) {
        ImportFrame::Stop(
            QStringLiteral("Incorrect number of columns (") + QString::number(f.size()) + QLatin1Char(')'), shown);
        return Check::Refused;
    }
    const qint64 id = ImportFrame::IdValue(f[0]);
    Data::RowSet rs;
    if (!SelectDiet(rs, id)) return Check::Failed;
    QString problem;
    if (rs.AtEnd()) {
        problem =
            QStringLiteral("Import cancelled: Person ID ") + QString::number(id) + QStringLiteral(" does not exist.");
    } else if (rs.StringValue(QStringLiteral("Lastname")).compare(f[1], Qt::CaseInsensitive) != 0) {
        problem = QStringLiteral("Import cancelled: Last Name (") + rs.StringValue(QStringLiteral("Lastname")) +
                  QStringLiteral(") does not match.");
    } else if (rs.StringValue(QStringLiteral("Firstname")).compare(f[2], Qt::CaseInsensitive) != 0) {
        problem = QStringLiteral("Import cancelled: First Name (") + rs.StringValue(QStringLiteral("Firstname")) +
                  QStringLiteral(") does not match.");
    } else if (const QDate stored = rs.DateValue(QStringLiteral("BirthDate"));
               !stored.isValid() || ReadBirthDate(f[3]) != stored) {
        problem = QStringLiteral("Import cancelled: Birth Date (") + StoredBirthDate(rs) +
                  QStringLiteral(") does not match.");
    } else if (!rs.StringValue(QStringLiteral("Diet")).isEmpty() && f[5].isEmpty()) {
        problem = QStringLiteral("Import cancelled: You cannot remove existing dietary information (") +
                  rs.StringValue(QStringLiteral("Diet")) + QLatin1Char(')');
    }
    if (problem.isEmpty()) return Check::Pass;
    ImportFrame::Stop(problem, shown);
    return Check::Refused;
}

// False when the query failed; updated rises when the line's text was written.
bool UpdateLine(const QString& line, qint64& updated) {
    const QStringList f = Fields(line);
    Data::RowSet rs;
    if (!SelectDiet(rs, ImportFrame::IdValue(f[0]))) return false;
    if (rs.AtEnd()) return true;  // removed since the check
    if (rs.StringValue(QStringLiteral("Diet")).compare(f[5], Qt::CaseInsensitive) == 0) return true;
    rs.Edit();
    rs.SetValue(QStringLiteral("Diet"), f[5]);
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (Data::DBSaveRecord(rs)) ++updated;
    return true;
}

}  // namespace

namespace DietaryExport {

bool Write(const QList<qint64>& staffIDs) {
    ExportWriter writer;
    if (!writer.Choose(QStringLiteral("DietaryInformation.csv"))) return true;
    if (!writer.Open()) return false;
    // The file's own heading; the import reads past it whatever it holds.
    writer.WriteLine(QStringLiteral("ID,\"Last Name\",\"First Name\",\"Date of Birth\",") + Data::BunkWord +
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
            const QStringList line = {QString::number(rs.IntegerValue(QStringLiteral("StaffID"))),
                                      Data::QuoteStringCSV(rs.StringValue(QStringLiteral("Lastname"))),
                                      Data::QuoteStringCSV(rs.StringValue(QStringLiteral("Firstname"))),
                                      Data::QuoteStringCSV(StoredBirthDate(rs)),
                                      Data::QuoteStringCSV(rs.StringValue(QStringLiteral("BunkName"))),
                                      Data::QuoteStringCSV(rs.StringValue(QStringLiteral("Diet")))};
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
    if (!Data::DatabaseConnected || Data::CurUser == 0 || !Data::PrivUpdate || !Data::PrivMealPrep) return false;
    QStringList headings;
    const QStringList names = Headings();
    for (int i = 0; i < names.size(); ++i) headings << QString::number(i + 1) + QStringLiteral(". ") + names[i];
    if (!ImportFrame::Introduce(headings)) return true;
    QList<ImportFrame::Line> lines;
    switch (ImportFrame::ReadFile(lines)) {
        case ImportFrame::FileResult::Ended:
            return true;
        case ImportFrame::FileResult::Refused:
            return false;
        case ImportFrame::FileResult::Read:
            break;
    }
    {
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty() && CheckLine(line.text) != Check::Pass) return false;
            progress.LineDone();
        }
    }
    qint64 updated = 0;
    {
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty() && !UpdateLine(line.text, updated)) return false;
            progress.LineDone();
        }
    }
    ImportFrame::Closing(QStringLiteral("Updated ") + QString::number(updated) +
                         Util5::Plural(QStringLiteral(" record"), updated));
    return true;
}

}  // namespace DietaryImport
