#include "importexport/CamperNamesImport.h"

#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "log/Debug.h"
#include "people/People.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QHash>

#include <optional>

namespace CamperNamesImport {

namespace {

using ImportFrame::DateField;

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
    return {Data::DayEnd, Data::DayBegin};
}

QStringList Headings() {
    return {QStringLiteral("1. Unique ID (numeric)"),
            QStringLiteral("2. Last Name"),
            QStringLiteral("3. First Name"),
            QStringLiteral("4. Gender (Male/Female or M/F) "),
            QStringLiteral("5. Birthdate"),
            QStringLiteral("6. Start Date"),
            QStringLiteral("7. End Date"),
            QStringLiteral("8. ") + Data::BunkWord + QStringLiteral(" External Name")};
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
        list += Data::BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("ExternalName")) +
                QStringLiteral(" (") + QString::number(rs.IntegerValue(QStringLiteral("DupCount"))) +
                QStringLiteral(")\n");
        Yield();
    }
    ImportFrame::Stop(QStringLiteral("The following External ") + Data::BunkWord +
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

}  // namespace

bool Run(ProgressSink& sink) {
    if (!ImportFrame::Allowed()) return false;
    if (!NoDuplicateBunks()) return false;
    const QStringList headings = Headings();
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

    QHash<QString, Bunk> bunks;
    ImportFrame::PersonIndex index;
    if (!LoadBunks(bunks) || !index.Load()) return false;

    qint64 added = 0;
    qint64 updated = 0;
    QStringList problems;
    std::optional<ImportFrame::Progress> progress(std::in_place, sink, lines.size());
    for (const ImportFrame::Line& line : lines) {
        if (line.text.isEmpty()) {
            progress->LineDone();
            continue;
        }
        const QStringList f = ImportFrame::SplitFields(line.text);
        if (f.size() < kColumns) {
            ImportFrame::Stop(
                QStringLiteral("Incorrect number of columns (") + QString::number(f.size()) + QLatin1Char(')'),
                ImportFrame::WithoutQuotes(line.text));
            return false;
        }
        const QString& idText = f[0];
        const QString& last = f[1];
        const QString& first = f[2];
        const QString& bunkName = f[7];

        const auto bunk = bunks.constFind(ImportFrame::NameKey(bunkName));
        if (bunk == bunks.cend()) {
            ImportFrame::Stop(QStringLiteral("Cannot find ") + Data::BunkWord + QStringLiteral(" External Name ") +
                                  bunkName + QStringLiteral(", aborting import. Fix the problem and import again."),
                              Counts(added, updated));
            return false;
        }
        // 0 marks a person without an external ID: such a line may touch nobody.
        const qint64 externalID = ImportFrame::IdValue(idText);
        if (externalID <= 0) {
            ImportFrame::Stop(QStringLiteral("Invalid Unique ID (") + idText + QLatin1Char(')'),
                              Counts(added, updated));
            return false;
        }

        const DateField birth = ImportFrame::ReadDate(f[4]);
        const DateField start = ImportFrame::ReadDate(f[5]);
        const DateField end = ImportFrame::ReadDate(f[6]);
        bool unreadable = false;
        for (const auto& [date, column] : {std::pair{&birth, 4}, {&start, 5}, {&end, 6}}) {
            if (date->kind != DateField::Kind::Unreadable) continue;
            problems << ImportFrame::DateProblem(line.number, headings[column], f[column]);
            unreadable = true;
        }
        if (unreadable) {
            progress->LineDone();
            continue;
        }

        qint64 staffID = index.Find(externalID);
        const bool isNew = staffID == 0;
        const QString pname = Data::GetPName(first, last, bunkName);
        if (!ImportFrame::CheckUnsigned(line.number, QStringLiteral("ExternalID"), externalID)) return false;
        if (isNew && (!ImportFrame::CheckText(line.number, QStringLiteral("Firstname"), first) ||
                      !ImportFrame::CheckText(line.number, QStringLiteral("Lastname"), last)))
            return false;
        if (!ImportFrame::CheckText(line.number, QStringLiteral("Pname"), pname)) return false;

        Data::RowSet rs;
        if (isNew) {
            staffID = Data::AllocItem(RecordCode::Person);
            if (staffID == 0) return false;
            index.Add(externalID, staffID);
            ++added;
        }
        if (!ImportFrame::SelectPerson(rs, staffID)) return false;
        if (rs.AtEnd()) return false;  // removed meanwhile by another user
        if (!isNew) ++updated;
        if (Data::ShowDebugInfo)
            Debug::Print((isNew ? QStringLiteral("Importing ") : QStringLiteral("Updating ")) + first +
                         QLatin1Char(' ') + last);
        rs.Edit();
        if (isNew) {
            rs.SetValue(QStringLiteral("Firstname"), first);
            rs.SetValue(QStringLiteral("Lastname"), last);
        }
        rs.SetValue(QStringLiteral("Gender"), ImportFrame::GenderCode(f[3]));
        rs.SetValue(QStringLiteral("PName"), pname);
        rs.SetValue(QStringLiteral("BunkID"), bunk->bunkID);
        rs.SetValue(QStringLiteral("UnitID"), bunk->unitID);
        rs.SetValue(QStringLiteral("ExternalID"), externalID);
        // A camper who has a barcode keeps it: printed sheets and labels stay valid.
        if (rs.IntegerValue(QStringLiteral("Barcode")) == 0)
            rs.SetValue(QStringLiteral("Barcode"), People::GetBarcode());
        rs.SetValue(QStringLiteral("Active"), 1);
        if (const qint64 kind = KindOf(bunk->trainee)) rs.SetValue(QStringLiteral("StaffType"), kind);
        ImportFrame::WriteDate(rs, QStringLiteral("StartDate"), start, isNew);
        ImportFrame::WriteDate(rs, QStringLiteral("EndDate"), end, isNew);
        ImportFrame::WriteDate(rs, QStringLiteral("BirthDate"), birth, isNew);
        if (!Data::DBSaveRecord(rs)) break;
        progress->LineDone();
    }
    progress.reset();
    ImportFrame::Closing(Counts(added, updated), problems.join(QLatin1Char('\n')));
    return true;
}

}  // namespace CamperNamesImport
