#include "importexport/ImportMedications.h"

#include "app/Data_Cipher.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <optional>

namespace MedicationsImport {

namespace {

constexpr int kFields = 10;

struct DoseTime {
    const char* word;
    const char* column;
};
constexpr DoseTime kDoseTimes[] = {
    {"Breakfast", "Breakfast"}, {"Lunch", "Lunch"}, {"Dinner", "Dinner"}, {"Bedtime", "BedTime"}, {"AsNeeded", "PRN"}};

QStringList Headings() {
    return {QStringLiteral("1. External Persion ID Number"),
            QStringLiteral("2. Last Name"),
            QStringLiteral("3. First Name"),
            QStringLiteral("4. Medication ID Number"),
            QStringLiteral("5. Medication Name"),
            QStringLiteral("6. Dose"),
            QStringLiteral("7. Time: Breakfest, Lunch, Dinner, BedTime, AsNeeded"),
            QStringLiteral("8. Start Date"),
            QStringLiteral("9. End Date"),
            QStringLiteral("10. Notes")};
}

// Compared whole, without trimming, case ignored; nullptr for none of the five.
const char* DoseColumn(const QString& field) {
    for (const DoseTime& t : kDoseTimes)
        if (field.compare(QLatin1String(t.word), Qt::CaseInsensitive) == 0) return t.column;
    return nullptr;
}

QStringList Fields(const QString& line) {
    return Util4::CSVToTab(line).split(QLatin1Char('\t'));
}

// The active person of a line; 0 for none. False when the query failed.
bool FindPerson(const QStringList& f, qint64& staffID) {
    staffID = 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE Active<>0 AND ExternalID=? AND Lastname=?"),
                        {f[0], f[1]}))
        return false;
    // An ID that is empty, 0 or no number never names a person: 0 marks a person without one.
    if (!rs.AtEnd() && ImportFrame::IdValue(f[0]) > 0) staffID = rs.IntegerValue(QStringLiteral("StaffID"));
    return true;
}

// The record that field 4 names (its MedID and StaffID); MedID 0 for none. False when the query failed.
bool FindRecord(const QString& number, qint64& medID, qint64& owner) {
    medID = owner = 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT MedID, StaffID FROM medication WHERE ExternalMedID=?"), {number}))
        return false;
    if (!rs.AtEnd()) {
        medID = rs.IntegerValue(QStringLiteral("MedID"));
        owner = rs.IntegerValue(QStringLiteral("StaffID"));
    }
    return true;
}

// The error lines of one row, in the order of the checks. False when a query failed.
bool CheckRow(const QString& line, QString& errors) {
    const QStringList f = Fields(line);
    if (f.size() < kFields) {
        errors += QStringLiteral("Line \"") + line + QStringLiteral("\" (") + QString::number(f.size()) +
                  QStringLiteral(" fields, ") + QString::number(kFields) + QStringLiteral(" needed)\n");
        return true;
    }
    const QString who = f[2] + QLatin1Char(' ') + f[1];
    qint64 staffID = 0;
    if (!FindPerson(f, staffID)) return false;
    if (staffID == 0) errors += who + QStringLiteral(" (Last name doesn't match ID, or invalid ID)\n");
    if (ImportFrame::ReadDate(f[7]).kind != ImportFrame::DateField::Kind::Date)
        errors += who + QStringLiteral(" (Invalid Start Date ") + f[7] + QStringLiteral(")\n");
    if (ImportFrame::ReadDate(f[8]).kind != ImportFrame::DateField::Kind::Date)
        errors += who + QStringLiteral(" (Invalid End Date ") + f[8] + QStringLiteral(")\n");
    if (!DoseColumn(f[6])) errors += who + QStringLiteral(" (Invalid delivery time: ") + f[6] + QStringLiteral(")\n");

    // A number of 0 or less would reach the records entered by hand, which carry 0.
    if (ImportFrame::IdValue(f[3]) <= 0) {
        errors += who + QStringLiteral(" (Invalid Medication ID ") + f[3] + QStringLiteral(")\n");
    } else if (staffID != 0) {
        qint64 medID = 0;
        qint64 owner = 0;
        if (!FindRecord(f[3], medID, owner)) return false;
        // Its texts must stay enciphered with its own person's key.
        if (medID != 0 && owner != staffID)
            errors += who + QStringLiteral(" (Medication ID ") + f[3] + QStringLiteral(" belongs to another person)\n");
    }
    const struct {
        const char* column;
        const char* name;
        int field;
    } texts[] = {{"Medication", "Medication Name", 4}, {"Dose", "Dose", 5}, {"Notes", "Notes", 9}};
    for (const auto& t : texts) {
        const qint64 limit = TextLimit(QLatin1String(t.column));
        if (f[t.field].toUcs4().size() > limit)
            errors += who + QStringLiteral(" (") + QLatin1String(t.name) + QStringLiteral(" longer than ") +
                      QString::number(limit) + QStringLiteral(" characters)\n");
    }
    return true;
}

// Creates or updates the row's record. False when a query failed or no record could be made; saved tells whether
// the record was written.
bool WriteRow(const QString& line, bool& saved) {
    saved = false;
    const QStringList f = Fields(line);
    const ImportFrame::DateField start = ImportFrame::ReadDate(f[7]);
    const ImportFrame::DateField end = ImportFrame::ReadDate(f[8]);
    qint64 staffID = 0;
    if (!FindPerson(f, staffID)) return false;
    const QString key = People::GetMEK(staffID);
    qint64 medID = 0;
    qint64 owner = 0;
    if (!FindRecord(f[3], medID, owner)) return false;
    if (medID == 0) {
        medID = Data::AllocItem(RecordCode::Medication, QStringLiteral("StaffID"), staffID);
        if (medID == 0) return false;  // the door has said why
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE MedID=?"), {medID})) return false;
    if (rs.AtEnd()) return true;  // removed meanwhile
    rs.Edit();
    rs.SetValue(QStringLiteral("ExternalMedID"), ImportFrame::IdValue(f[3]));
    rs.SetValue(QStringLiteral("Medication"), Data::SaveMedData(f[4], key, true));
    rs.SetValue(QStringLiteral("Dose"), Data::SaveMedData(f[5], key, false));
    rs.SetValue(QStringLiteral("StartDate"), start.value);
    rs.SetValue(QStringLiteral("EndDate"), end.value);
    rs.SetValue(QLatin1String(DoseColumn(f[6])), 1);
    rs.SetValue(QStringLiteral("Notes"), Data::SaveMedData(f[9], key, false));
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    saved = Data::DBSaveRecord(rs);
    return true;
}

}  // namespace

qint64 TextLimit(const QString& column) {
    if (column == QLatin1String("Medication")) return 99;
    if (column == QLatin1String("Dose")) return 20;
    if (column == QLatin1String("Notes")) return 255;
    return 0;
}

bool Run(ProgressSink& sink) {
    if (!Data::DatabaseConnected || Data::CurUser == 0 || !Data::PrivAdmin || !Data::PrivMedical) return false;
    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Question,
        QStringLiteral("Ready to import? Your CSV file needs the following columns with a header row that will be "
                       "ignored:"),
        Headings().join(QLatin1Char('\n')), QStringLiteral("Next"), QString(), QStringLiteral("Cancel"),
        Util5::Button::First);
    if (answer != Util5::Button::First) return true;
    QList<ImportFrame::Line> lines;
    switch (ImportFrame::ReadFile(lines)) {
        case ImportFrame::FileResult::Ended:
            return true;
        case ImportFrame::FileResult::Refused:
            return false;
        case ImportFrame::FileResult::Read:
            break;
    }

    QString errors;
    {
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty() && !CheckRow(line.text, errors)) return false;
            progress.LineDone();
        }
    }
    if (!errors.isEmpty()) {
        ImportFrame::Stop(QStringLiteral("Cannot import medications because the following errors. Correct the "
                                         "import data and try again."),
                          errors);
        return true;
    }

    qint64 imported = 0;
    {
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty()) {
                bool saved = false;
                if (!WriteRow(line.text, saved)) return false;
                if (saved) ++imported;
            }
            progress.LineDone();
        }
    }
    ImportFrame::Closing(QStringLiteral("Imported ") + QString::number(imported) + QStringLiteral(" Medications"));
    return true;
}

}  // namespace MedicationsImport
