#include "importexport/ImportMedications.h"

#include "data/Data_Batch.h"
#include "data/Data_Cipher.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events_Sets.h"
#include "importexport/ImportFrame.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <utility>
#include <QHash>
#include <QMap>
#include <QMultiHash>

#include <algorithm>
#include <optional>

namespace MedicationsImport {

namespace {

constexpr int kFields = 10;

const QString kErrorsMessage =
    QStringLiteral("Cannot import medications because the following errors. Correct the import data and try again.");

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

// What the checks and the writes look up, read once: the active persons by external ID (with their last names),
// and the stored records by medication number (their MedID and StaffID).
struct Stored {
    struct Holder {
        qint64 staffID = 0;
        QString lastKey;
    };
    QMultiHash<qint64, Holder> persons;
    struct Record {
        qint64 medID = 0;
        qint64 owner = 0;
    };
    QHash<qint64, Record> records;

    bool Load() {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID, ExternalID, Lastname FROM staff WHERE Active<>0 AND "
                                               "ExternalID>0 ORDER BY StaffID DESC")))
            return false;
        // Inserted last to first, so that values() lists the first person of an ID first.
        for (; !rs.AtEnd(); rs.MoveNext())
            persons.insert(rs.IntegerValue(QStringLiteral("ExternalID")),
                           {rs.IntegerValue(QStringLiteral("StaffID")),
                            ImportFrame::NameKey(rs.StringValue(QStringLiteral("Lastname")))});
        if (!Data::DBSelect(rs, QStringLiteral("SELECT MedID, StaffID, ExternalMedID FROM medication WHERE "
                                               "ExternalMedID>0 ORDER BY MedID")))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 number = rs.IntegerValue(QStringLiteral("ExternalMedID"));
            if (!records.contains(number))
                records.insert(number,
                               {rs.IntegerValue(QStringLiteral("MedID")), rs.IntegerValue(QStringLiteral("StaffID"))});
        }
        return true;
    }

    // The active person with the line's ID and last name; 0 for none. An ID that is empty, 0 or no number never
    // names a person: 0 marks a person without one.
    qint64 PersonOf(const QStringList& f) const {
        const qint64 id = ImportFrame::IdValue(f[0]);
        if (id <= 0) return 0;
        const QString last = ImportFrame::NameKey(f[1]);
        for (const Holder& p : persons.values(id))
            if (p.lastKey == last) return p.staffID;
        return 0;
    }
};

// The error lines of one row, in the order of the checks. owners holds who each medication number of the file
// belongs to so far.
void CheckRow(const Stored& stored, const ImportFrame::Line& line, QHash<qint64, qint64>& owners, QString& errors) {
    const QStringList& f = line.fields;
    if (f.size() < kFields) {
        errors += QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(" \"") +
                  ImportFrame::WithoutQuotes(line.text) + QStringLiteral("\" (") + QString::number(f.size()) +
                  QStringLiteral(" fields, ") + QString::number(kFields) + QStringLiteral(" needed)\n");
        return;
    }
    const QString who = f[2] + QLatin1Char(' ') + f[1];
    const qint64 staffID = stored.PersonOf(f);
    if (staffID == 0) errors += who + QStringLiteral(" (Last name doesn't match ID, or invalid ID)\n");
    for (const auto& [field, name] : {std::pair{7, "Start Date"}, {8, "End Date"}}) {
        const ImportFrame::DateField::Kind kind = ImportFrame::ReadDate(f[field]).kind;
        if (kind == ImportFrame::DateField::Kind::OutOfRange)
            errors += who + QStringLiteral(" (") + ImportFrame::OutOfRangeDate(QString::fromLatin1(name), f[field]) +
                      QStringLiteral(")\n");
        else if (kind != ImportFrame::DateField::Kind::Date)
            errors += who + QStringLiteral(" (Invalid ") + QString::fromLatin1(name) + QLatin1Char(' ') + f[field] +
                      QStringLiteral(")\n");
    }
    if (!DoseColumn(f[6])) errors += who + QStringLiteral(" (Invalid delivery time: ") + f[6] + QStringLiteral(")\n");

    // A number of 0 or less would reach the records entered by hand, which carry 0.
    const qint64 number = ImportFrame::IdValue(f[3]);
    if (number <= 0) {
        errors += who + QStringLiteral(" (Invalid Medication ID ") + f[3] + QStringLiteral(")\n");
    } else if (staffID != 0) {
        // Its texts must stay enciphered with its own person's key: stored, or named by an earlier line.
        const auto record = stored.records.constFind(number);
        const qint64 owner = record != stored.records.cend() ? record->owner : owners.value(number, staffID);
        if (owner != staffID)
            errors += who + QStringLiteral(" (Medication ID ") + f[3] + QStringLiteral(" belongs to another person)\n");
        else
            owners.insert(number, staffID);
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
}

// The record's values as the line leaves them; a later line of the same medication number writes over the texts and
// dates and adds its delivery time.
void GatherRow(const Stored& stored, const QStringList& f, QMap<QString, QVariant>& v) {
    const qint64 staffID = stored.PersonOf(f);
    const QString key = People::GetMEK(staffID);
    v[QStringLiteral("ExternalMedID")] = ImportFrame::IdValue(f[3]);
    v[QStringLiteral("Medication")] = Data::SaveMedData(f[4], key, true);
    v[QStringLiteral("Dose")] = Data::SaveMedData(f[5], key, false);
    v[QStringLiteral("StartDate")] = ImportFrame::ReadDate(f[7]).value;
    v[QStringLiteral("EndDate")] = ImportFrame::ReadDate(f[8]).value;
    v[QLatin1String(DoseColumn(f[6]))] = 1;
    v[QStringLiteral("Notes")] = Data::SaveMedData(f[9], key, false);
}

}  // namespace

qint64 TextLimit(const QString& column) {
    if (column == QLatin1String("Medication")) return 99;
    if (column == QLatin1String("Dose")) return 20;
    if (column == QLatin1String("Notes")) return 255;
    return 0;
}

bool Run(ProgressSink& sink) {
    if (!ImportFrame::Permitted(Data::Session.PrivAdmin && Data::Session.PrivMedical,
                                QStringLiteral("Administrator and Medical")))
        return false;
    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Question,
        QStringLiteral("Ready to import? Your CSV file needs the following columns with a header row that will be "
                       "ignored:"),
        Headings().join(QLatin1Char('\n')), QStringLiteral("Next"), QString(), QStringLiteral("Cancel"),
        Util5::Button::First);
    if (answer != Util5::Button::First) return true;
    QStringList fileLines;
    if (const auto ends = ImportFrame::RunEnds(ImportFrame::ReadLines(fileLines))) return *ends;
    // The exporting system's own quoting: each line after the heading converted to tab-separated fields.
    QList<ImportFrame::Line> lines;
    for (qsizetype i = 1; i < fileLines.size(); ++i)
        lines.append({i + 1, fileLines[i], Util4::CSVToTab(fileLines[i]).split(QLatin1Char('\t'))});

    Stored stored;
    if (!stored.Load()) return false;
    QString errors;
    {
        QHash<qint64, qint64> owners;
        ImportFrame::Progress progress(sink, lines.size());
        for (const ImportFrame::Line& line : lines) {
            if (!line.text.isEmpty()) CheckRow(stored, line, owners, errors);
            progress.LineDone();
        }
    }
    if (!errors.isEmpty()) {
        ImportFrame::Stop(kErrorsMessage, errors);
        return true;
    }

    // Decided inside the unit that writes, from what is stored then: the persons named are locked (another import of
    // their medications waits), then the persons and the stored records are read again and every line checked
    // again, so a record another user made or removed since the check is updated or made as it stands now.
    QList<qint64> persons;
    for (const ImportFrame::Line& line : lines)
        if (!line.text.isEmpty()) persons << stored.PersonOf(line.fields);
    QString lateErrors;
    const bool written = ImportFrame::RunUnit(QStringLiteral("The medications import"), [&] {
        lateErrors.clear();
        Events::LockedEvents locked;
        if (!Events::LockForTickets({{}, persons, {}, true, {}}, locked)) return false;
        Stored now;
        if (!now.Load()) return false;
        QHash<qint64, qint64> owners;
        for (const ImportFrame::Line& line : lines)
            if (!line.text.isEmpty()) CheckRow(now, line, owners, lateErrors);
        if (!lateErrors.isEmpty()) return false;

        // One record per medication number, however many lines name it; stored all at once.
        using Values = QMap<QString, QVariant>;
        QMap<qint64, Values> updates;  // by MedID
        QList<Values> inserts;
        QHash<qint64, qsizetype> insertAt;  // by medication number
        for (const ImportFrame::Line& line : lines) {
            if (line.text.isEmpty()) continue;
            const qint64 number = ImportFrame::IdValue(line.fields[3]);
            const auto record = now.records.constFind(number);
            if (record != now.records.cend()) {
                GatherRow(now, line.fields, updates[record->medID]);
                continue;
            }
            if (!insertAt.contains(number)) {
                insertAt.insert(number, inserts.size());
                inserts.append(Values{{QStringLiteral("StaffID"), now.PersonOf(line.fields)}});
            }
            GatherRow(now, line.fields, inserts[insertAt.value(number)]);
        }
        QMap<QStringList, QList<QVariantList>> changedRows;
        for (auto it = updates.cbegin(); it != updates.cend(); ++it)
            changedRows[it->keys()] << (QVariantList{it.key()} << it->values());
        // A new record is saved once, as a stored one: its first version.
        if (!ImportFrame::InsertInOrder(RecordCode::Medication, inserts, 1)) return false;
        for (auto it = changedRows.cbegin(); it != changedRows.cend(); ++it)
            if (!Data::UpdateRows(RecordCode::Medication, it.key(), *it)) return false;
        return true;
    });
    if (!lateErrors.isEmpty()) {
        ImportFrame::Stop(kErrorsMessage, lateErrors);
        return true;
    }
    if (!written) return false;
    // Every line counts: a medication given at two times of day is two lines of one record.
    const qint64 imported =
        std::count_if(lines.cbegin(), lines.cend(), [](const ImportFrame::Line& line) { return !line.text.isEmpty(); });
    ImportFrame::Closing(QStringLiteral("Imported ") + QString::number(imported) + QStringLiteral(" Medications"));
    return true;
}

}  // namespace MedicationsImport
