#include "importexport/CamperNamesImport.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "people/People.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>
#include <set>

namespace CamperNamesImport {

namespace {

constexpr int kColumns = 8;

// The bunks of the sessions that overlap the active days, joined as the duplicate check counts them.
const char* const kBunkFrom =
    " FROM (bunk INNER JOIN bunksession ON bunk.BunkID = bunksession.BunkID) INNER JOIN session ON "
    "bunksession.SessionID = session.SessionID WHERE session.DayBegin<=? AND session.DayEnd>=?";

struct Bunk {
    qint64 bunkID = 0;
    qint64 unitID = 0;
    qint64 trainee = 0;
};

QVariantList ActiveDays() {
    return {Data::Days.DayEnd, Data::Days.DayBegin};
}

QStringList Headings() {
    return ImportFrame::NamesHeadings() << QStringLiteral("8. ") + Data::Days.BunkWord +
                                               QStringLiteral(" External Name");
}

QString Counts(qint64 added, qint64 updated) {
    return QStringLiteral("Imported ") + QString::number(added) + QStringLiteral(" new campers, Updated ") +
           QString::number(updated) + QStringLiteral(" existing campers");
}

// False when the query failed or the list was shown; nothing is imported then.
bool NoDuplicateBunks() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ExternalName, Count(bunk.BunkID) AS DupCount") +
                            QLatin1String(kBunkFrom) + QStringLiteral(" GROUP BY ExternalName HAVING Count(*)>1"),
                        ActiveDays()))
        return false;
    if (rs.AtEnd()) return true;
    QString list;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        list += Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("ExternalName")) +
                QStringLiteral(" (") + QString::number(rs.IntegerValue(QStringLiteral("DupCount"))) +
                QStringLiteral(")\n");
        Yield();
    }
    ImportFrame::Stop(QStringLiteral("The following External ") + Data::Days.BunkWord +
                          QStringLiteral(" Names appear more than once, cannot import campers."),
                      list);
    return false;
}

bool LoadBunks(QHash<QString, Bunk>& bunks) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT bunk.BunkID, UnitID, Trainee, ExternalName") + QLatin1String(kBunkFrom) +
                            QStringLiteral(" ORDER BY bunk.BunkID"),
                        ActiveDays()))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString key = ImportFrame::NameKey(rs.StringValue(QStringLiteral("ExternalName")));
        if (bunks.contains(key)) continue;
        bunks.insert(key, Bunk{rs.IntegerValue(QStringLiteral("BunkID")), rs.IntegerValue(QStringLiteral("UnitID")),
                               rs.IntegerValue(QStringLiteral("Trainee"))});
    }
    return true;
}

// The person kind a bunk's trainee setting gives; 0 leaves the kind as it is.
qint64 KindOf(qint64 trainee) {
    switch (trainee) {
        case 0:
            return 14;
        case 1:
            return 12;
        case 2:
            return 13;
        default:
            return 0;
    }
}

// Every line draws a new barcode by the database's own rule (one more than a barcode in use, itself unused, the
// smallest such), as it would if each line's row were saved before the next number is drawn: the row still holds
// its old barcode while the number is drawn, and gives it up when saved. The numbers are drawn in the storing unit,
// under the barcode lock, from the barcodes stored then, read once, so the lines cost no statement each.
class Barcodes {
public:
    // False with the door's box when the query failed.
    bool Load() {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT Barcode, COUNT(*) AS Persons FROM staff WHERE Barcode IS NOT "
                                               "NULL GROUP BY Barcode")))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            for (qint64 n = rs.IntegerValue(QStringLiteral("Persons")); n > 0; --n)
                Add(rs.IntegerValue(QStringLiteral("Barcode")));
        return true;
    }
    // A row made with the schema's barcode.
    void Add(qint64 barcode) {
        if (inUse_[barcode]++ != 0) return;
        free_.erase(barcode);
        if (!inUse_.contains(barcode + 1)) free_.insert(barcode + 1);
    }
    // The number for a row that holds old, the row then saved with it; 0 when the rule gives none.
    qint64 Draw(qint64 old) {
        const qint64 drawn = free_.empty() ? 0 : *free_.begin();
        Add(drawn);
        Remove(old);
        return drawn;
    }

private:
    void Remove(qint64 barcode) {
        const auto it = inUse_.find(barcode);
        if (it == inUse_.end() || --it->second > 0) return;
        inUse_.erase(it);
        free_.erase(barcode + 1);
        if (inUse_.contains(barcode - 1)) free_.insert(barcode);
    }

    std::map<qint64, qint64> inUse_;  // barcode: rows that hold it
    std::set<qint64> free_;           // unused numbers one more than a barcode in use
};

// The stored barcodes of the persons with an external ID: the one a line's row holds when its number is drawn.
bool LoadBarcodes(QHash<qint64, qint64>& barcodes) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID, Barcode FROM staff WHERE ExternalID>0"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        barcodes.insert(rs.IntegerValue(QStringLiteral("StaffID")), rs.IntegerValue(QStringLiteral("Barcode")));
    return true;
}

QString StoppedAt(const ImportFrame::Line& line) {
    return QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(": ") +
           ImportFrame::WithoutQuotes(line.text) + QStringLiteral("\nNothing was imported.");
}

}  // namespace

bool Run(ProgressSink& sink) {
    if (!ImportFrame::Allowed()) return false;
    if (!NoDuplicateBunks()) return false;
    const QStringList headings = Headings();
    if (!ImportFrame::Introduce(headings)) return true;
    QList<ImportFrame::Line> lines;
    if (const auto ends = ImportFrame::RunEnds(ImportFrame::ReadFile(lines))) return *ends;

    QHash<QString, Bunk> bunks;
    ImportFrame::PersonIndex index;
    if (!LoadBunks(bunks) || !index.Load()) return false;
    const qint64 defaultBarcode =
        ImportFrame::SchemaDefault(RecordCode::Person, QStringLiteral("Barcode")).toLongLong();

    // The whole file is checked and gathered first; a line that stops the import leaves everything as it was.
    ImportFrame::PersonWrites writes;
    // Each line's person, in the order of the lines, for the barcodes drawn when the import is stored.
    struct Draw {
        qint64 staffID, externalID;
        bool isNew;
    };
    QList<Draw> draws;
    std::optional<ImportFrame::Progress> progress(std::in_place, sink, lines.size());
    for (const ImportFrame::Line& line : lines) {
        if (line.text.isEmpty()) {
            progress->LineDone();
            continue;
        }
        const QStringList& f = line.fields;
        if (f.size() < kColumns) {
            progress.reset();
            ImportFrame::Stop(
                QStringLiteral("Incorrect number of columns (") + QString::number(f.size()) + QLatin1Char(')'),
                StoppedAt(line));
            return false;
        }
        const QString& idText = f[0];
        const QString& last = f[1];
        const QString& first = f[2];
        const QString& bunkName = f[7];

        const auto bunk = bunks.constFind(ImportFrame::NameKey(bunkName));
        if (bunk == bunks.cend()) {
            progress.reset();
            // An empty column names nothing to look for: the box says which line lacks it.
            const QString missing = bunkName.trimmed().isEmpty()
                                        ? QStringLiteral("The ") + Data::Days.BunkWord +
                                              QStringLiteral(" column is empty on line ") + QString::number(line.number)
                                        : QStringLiteral("Cannot find ") + Data::Days.BunkWord +
                                              QStringLiteral(" External Name ") + bunkName;
            ImportFrame::Stop(missing + QStringLiteral(", aborting import. Fix the problem and import again."),
                              StoppedAt(line));
            return false;
        }
        // 0 marks a person without an external ID: such a line may touch nobody.
        const qint64 externalID = ImportFrame::ExactId(idText);
        if (externalID <= 0) {
            progress.reset();
            ImportFrame::Stop(QStringLiteral("Invalid Unique ID (") + idText + QLatin1Char(')'), StoppedAt(line));
            return false;
        }

        ImportFrame::NamesLine person{.externalID = externalID, .bunkID = bunk->bunkID, .unitID = bunk->unitID};
        if (!ImportFrame::ReadNamesColumns(line, headings, person)) {
            progress.reset();
            return false;
        }
        person.pname = Data::GetPName(first, last, bunkName);
        const qint64 staffID = ImportFrame::FindNamesPerson(person, index, writes);
        const auto refuse = [&] {
            progress.reset();
            return false;
        };
        if (!ImportFrame::CheckNamesLine(line.number, person)) return refuse();

        ImportFrame::PersonWrites::Values& v = staffID != 0 ? writes.Stored(staffID) : writes.New(externalID);
        ImportFrame::SetNamesValues(v, person);
        // Every line gives its camper a new barcode, one imported again included.
        draws.append({staffID, externalID, person.isNew});
        if (const qint64 kind = KindOf(bunk->trainee)) v[QStringLiteral("StaffType")] = kind;
        writes.CountLine(person.isNew);
        progress->LineDone();
    }
    progress.reset();
    const auto drawBarcodes = [&] {
        QHash<qint64, qint64> barcodes;
        Barcodes newBarcodes;
        // The barcode lock is held by now (taken first in the unit, before the persons' locks).
        if (!LoadBarcodes(barcodes) || !newBarcodes.Load()) return false;
        QSet<qint64> drawnStored, drawnNew;
        for (const Draw& d : std::as_const(draws)) {
            ImportFrame::PersonWrites::Values& v =
                d.staffID != 0 ? writes.Stored(d.staffID) : *writes.FindNew(d.externalID);
            if (d.isNew) newBarcodes.Add(defaultBarcode);
            // The row holds its stored barcode (a new one the schema's) until its first line has drawn.
            QSet<qint64>& drawn = d.staffID != 0 ? drawnStored : drawnNew;
            const qint64 key = d.staffID != 0 ? d.staffID : d.externalID;
            const qint64 old = drawn.contains(key) ? v.value(QStringLiteral("Barcode")).toLongLong()
                                                   : barcodes.value(d.staffID, defaultBarcode);
            drawn.insert(key);
            v[QStringLiteral("Barcode")] = newBarcodes.Draw(old);
        }
        return true;
    };
    if (!writes.Store(drawBarcodes, People::LockBarcodes)) return false;
    ImportFrame::Closing(Counts(writes.Added(), writes.Updated()));
    return true;
}

}  // namespace CamperNamesImport
