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

#include <optional>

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

// The barcodes new ones are drawn from: the first one the database's own rule gives, then each next free number, as
// the rule would give it once the ones before were stored. Read once, so the lines cost no statement each.
class Barcodes {
public:
    // 0 with the door's box when a query failed.
    qint64 Next() {
        if (!started_) {
            started_ = true;
            next_ = People::GetBarcode();
            Data::RowSet rs;
            if (!Data::DBSelect(rs, QStringLiteral("SELECT DISTINCT Barcode FROM staff WHERE Barcode>=?"), {next_})) {
                failed_ = true;
                return 0;
            }
            for (; !rs.AtEnd(); rs.MoveNext()) taken_.insert(rs.IntegerValue(0));
        } else {
            ++next_;
        }
        while (taken_.contains(next_)) ++next_;
        taken_.insert(next_);
        return next_;
    }
    bool Failed() const { return failed_; }

private:
    bool started_ = false;
    bool failed_ = false;
    qint64 next_ = 0;
    QSet<qint64> taken_;
};

// The stored barcodes of the persons with an external ID: a camper who has one keeps it.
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
    QHash<qint64, qint64> barcodes;
    if (!LoadBunks(bunks) || !index.Load() || !LoadBarcodes(barcodes)) return false;

    // The whole file is checked and gathered first; a line that stops the import leaves everything as it was.
    ImportFrame::PersonWrites writes;
    Barcodes newBarcodes;
    QStringList problems;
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
            ImportFrame::Stop(QStringLiteral("Cannot find ") + Data::Days.BunkWord + QStringLiteral(" External Name ") +
                                  bunkName + QStringLiteral(", aborting import. Fix the problem and import again."),
                              StoppedAt(line));
            return false;
        }
        // 0 marks a person without an external ID: such a line may touch nobody.
        const qint64 externalID = ImportFrame::IdValue(idText);
        if (externalID <= 0) {
            progress.reset();
            ImportFrame::Stop(QStringLiteral("Invalid Unique ID (") + idText + QLatin1Char(')'), StoppedAt(line));
            return false;
        }

        ImportFrame::NamesLine person{.externalID = externalID, .bunkID = bunk->bunkID, .unitID = bunk->unitID};
        if (!ImportFrame::ReadNamesColumns(line, headings, person, problems)) {
            progress->LineDone();
            continue;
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
        // A camper who has a barcode keeps it: printed sheets and labels stay valid.
        const qint64 barcode = v.contains(QStringLiteral("Barcode")) ? v.value(QStringLiteral("Barcode")).toLongLong()
                                                                     : barcodes.value(staffID, 0);
        if (barcode == 0) {
            const qint64 drawn = newBarcodes.Next();
            if (newBarcodes.Failed()) return refuse();
            v[QStringLiteral("Barcode")] = drawn;
        }
        if (const qint64 kind = KindOf(bunk->trainee)) v[QStringLiteral("StaffType")] = kind;
        progress->LineDone();
    }
    progress.reset();
    if (!writes.Store()) return false;
    ImportFrame::Closing(Counts(writes.Added(), writes.Updated()), problems.join(QLatin1Char('\n')));
    return true;
}

}  // namespace CamperNamesImport
