#include "importexport/StaffNamesImport.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "options/Globals.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QHash>

#include <array>
#include <optional>

namespace StaffNamesImport {

namespace {

constexpr int kColumns = 19;

struct Bunk {
    qint64 bunkID = 0;
    qint64 unitID = 0;
    qint64 gender = 0;
};

// What the import looks names up in, read once: the first row of each name, as the lookups by name would give.
struct Lookups {
    QHash<QString, Bunk> bunks;
    QHash<QString, qint64> depts;
    QHash<QString, qint64> plans;
};

// The words a staff type cell may hold, in the order they are tried.
QList<std::pair<QString, qint64>> StaffTypes() {
    QList<std::pair<QString, qint64>> words{
        {Data::Days.BunkWord, 1},        {Data::Days.CAL1Word, 2},
        {Data::Days.CAL2Word, 7},        {Data::Days.UnitWord + QStringLiteral("Leader"), 3},
        {QStringLiteral("DeptHead"), 4}, {QStringLiteral("DeptSpec"), 5},
        {QStringLiteral("Other"), 6}};
    return words;
}

// The words as the introduction names them: a kind the camp gave no word leaves no empty place in the list.
QStringList StaffTypeWords() {
    QStringList out;
    for (const auto& [word, kind] : StaffTypes())
        if (!word.trimmed().isEmpty()) out << word;
    return out;
}

QStringList Headings() {
    return ImportFrame::NamesHeadings() << QStringList{
               QStringLiteral("8. ") + Data::Days.BunkWord + QStringLiteral(" Name"),
               QStringLiteral("9. EMail"),
               QStringLiteral("10. Department 1 Name"),
               QStringLiteral("11. Department 1 Percent"),
               QStringLiteral("12. Department 2 Name"),
               QStringLiteral("13. Department 2 Percent"),
               QStringLiteral("14. Department 3 Name"),
               QStringLiteral("15. Department 3 Percent"),
               QStringLiteral("16. Staff Type: ") + StaffTypeWords().join(QStringLiteral(", ")),
               QStringLiteral("17. Time Off Plan"),
               QStringLiteral("18. Day Off: Sun,Mon,Tue,Wed,Thu,Fri,Sat"),
               QStringLiteral("19. Night Off: Sun,Mon,Tue,Wed,Thu,Fri,Sat")};
}

bool LoadIDs(QHash<QString, qint64>& into, const QString& sql, const QString& key) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString name = ImportFrame::NameKey(rs.StringValue(QStringLiteral("Name")));
        if (!into.contains(name)) into.insert(name, rs.IntegerValue(key));
    }
    return true;
}

bool Load(Lookups& l) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT BunkID, UnitID, Gender, ExternalName FROM bunk ORDER BY BunkID")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString name = ImportFrame::NameKey(rs.StringValue(QStringLiteral("ExternalName")));
        if (!l.bunks.contains(name))
            l.bunks.insert(name,
                           Bunk{rs.IntegerValue(QStringLiteral("BunkID")), rs.IntegerValue(QStringLiteral("UnitID")),
                                rs.IntegerValue(QStringLiteral("Gender"))});
    }
    return LoadIDs(l.depts, QStringLiteral("SELECT DeptID, Name FROM dept ORDER BY DeptID"),
                   QStringLiteral("DeptID")) &&
           LoadIDs(l.plans, QStringLiteral("SELECT TimeOffPlanID, Name FROM timeoffplan ORDER BY TimeOffPlanID"),
                   QStringLiteral("TimeOffPlanID"));
}

// The person kind a staff type word names, in the order the words are tried; 0 for none.
qint64 StaffTypeOf(const QString& cell) {
    for (const auto& [word, kind] : StaffTypes())
        if (QString::compare(cell, word, Qt::CaseInsensitive) == 0) return kind;
    return 0;
}

// 1 Sunday to 7 Saturday for a three-letter day, 0 for anything else.
qint64 WeekdayOf(const QString& cell) {
    static const std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (qsizetype d = 0; d < qsizetype(days.size()); ++d)
        if (QString::compare(cell, QLatin1String(days[d]), Qt::CaseInsensitive) == 0) return d + 1;
    return 0;
}

struct DeptColumns {
    int name;
    int percent;
    const char* id;
    const char* target;
};
constexpr std::array<DeptColumns, 3> kDepts{
    {{9, 10, "Dept1ID", "Dept1Target"}, {11, 12, "Dept2ID", "Dept2Target"}, {13, 14, "Dept3ID", "Dept3Target"}}};

}  // namespace

bool RowErrorQuestion(const QString& message, const QString& currentLine) {
    Globals::ReadyCursor();
    const qint64 answer = Util5::MessageBox(Util5::Icon::Caution, message, currentLine, QStringLiteral("Ignore"),
                                            QStringLiteral("Abort Import"), QString(), Util5::Button::First);
    if (answer == Util5::Button::Second) return false;
    Globals::WaitCursor();
    return true;
}

bool Run(ProgressSink& sink) {
    if (!ImportFrame::Allowed()) return false;
    const QStringList headings = Headings();
    if (!ImportFrame::Introduce(headings)) return true;
    QList<ImportFrame::Line> lines;
    if (const auto ends = ImportFrame::RunEnds(ImportFrame::ReadFile(lines))) return *ends;
    Lookups lookups;
    ImportFrame::PersonIndex index;
    if (!Load(lookups) || !index.Load()) return false;

    // The whole file is checked and gathered first; a line that stops the import leaves everything as it was.
    ImportFrame::PersonWrites writes;
    QStringList problems;
    std::optional<ImportFrame::Progress> progress(std::in_place, sink, lines.size());
    const auto aborted = [&] {
        progress.reset();
        return false;
    };
    for (const ImportFrame::Line& line : lines) {
        if (line.text.isEmpty()) {
            progress->LineDone();
            continue;
        }
        // The row question shows the line as it is; a stop names its number as well.
        const QString current = ImportFrame::WithoutQuotes(line.text);
        // A value passed over by "Ignore" is named again in the closing box.
        const auto ignore = [&](const QString& message) {
            if (!RowErrorQuestion(message, current)) return false;
            problems << QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(": ") + message +
                            QStringLiteral(" ignored");
            return true;
        };
        const QStringList& f = line.fields;
        if (f.size() != kColumns) {
            progress.reset();
            ImportFrame::Stop(
                QStringLiteral("Incorrect number of columns (") + QString::number(f.size()) + QLatin1Char(')'),
                QStringLiteral("Line ") + QString::number(line.number) + QStringLiteral(": ") + current +
                    QStringLiteral("\nNothing was imported."));
            return false;
        }
        const QString& last = f[1];
        const QString& first = f[2];
        const qint64 gender = ImportFrame::GenderCode(f[3]);

        // The checks that may be passed over come before the person is looked up: an abort writes nothing.
        Bunk bunk;
        if (!f[7].isEmpty()) {
            const auto found = lookups.bunks.constFind(ImportFrame::NameKey(f[7]));
            if (found == lookups.bunks.cend()) {
                if (!ignore(QStringLiteral("Invalid ") + Data::Days.BunkWord + QStringLiteral(" name (") + f[7] +
                            QLatin1Char(')')))
                    return aborted();
            } else {
                if (found->gender != 0 && found->gender != gender &&
                    !ignore(QStringLiteral("Mismatched gender for ") + first + QLatin1Char(' ') + last +
                            QStringLiteral(" in ") + Data::Days.BunkWord + QLatin1Char(' ') + f[7]))
                    return aborted();
                bunk = *found;
            }
        }
        // 0 marks a person without an external ID: such a line may touch nobody.
        const qint64 externalID = ImportFrame::ExactId(f[0]);
        if (externalID <= 0) {
            if (!ignore(QStringLiteral("Invalid Unique ID (") + f[0] + QLatin1Char(')'))) return aborted();
            progress->LineDone();
            continue;
        }

        ImportFrame::NamesLine person{.externalID = externalID, .bunkID = bunk.bunkID, .unitID = bunk.unitID};
        if (!ImportFrame::ReadNamesColumns(line, headings, person)) return aborted();
        // Every value must fit its column before anything of the line is written.
        person.pname = Data::GetPName(first, last, QString());
        const qint64 staffID = ImportFrame::FindNamesPerson(person, index, writes);
        if (!ImportFrame::CheckNamesLine(line.number, person) ||
            !ImportFrame::CheckText(line.number, QStringLiteral("EMail"), f[8]))
            return aborted();
        for (const DeptColumns& d : kDepts) {
            if (f[d.name].isEmpty() || !lookups.depts.contains(ImportFrame::NameKey(f[d.name]))) continue;
            if (!ImportFrame::CheckUnsigned(line.number, QLatin1String(d.target), f[d.percent])) return aborted();
        }

        // The questions below may still abort: the values go into a copy kept only when the line is done.
        ImportFrame::PersonWrites::Values v =
            staffID != 0 ? writes.Stored(staffID)
                         : (person.isNew ? ImportFrame::PersonWrites::Values() : *writes.FindNew(externalID));
        ImportFrame::SetNamesValues(v, person);
        v[QStringLiteral("Email")] = f[8];

        // Departments, person kind, time-off plan, day off and night off, each question in column order.
        for (const DeptColumns& d : kDepts) {
            if (f[d.name].isEmpty()) continue;
            const auto dept = lookups.depts.constFind(ImportFrame::NameKey(f[d.name]));
            if (dept != lookups.depts.cend()) {
                v[QLatin1String(d.id)] = *dept;
                v[QLatin1String(d.target)] = ImportFrame::IdValue(f[d.percent]);
                continue;
            }
            if (!ignore(QStringLiteral("Invalid Department name (") + f[d.name] + QLatin1Char(')'))) return aborted();
            v[QLatin1String(d.id)] = 0;
            v[QLatin1String(d.target)] = 0;
        }
        if (const qint64 kind = StaffTypeOf(f[15])) {
            v[QStringLiteral("StaffType")] = kind;
        } else if (!ignore(QStringLiteral("Invalid Staff type (") + f[15] + QLatin1Char(')'))) {
            return aborted();
        }
        if (!f[16].isEmpty()) {
            const auto plan = lookups.plans.constFind(ImportFrame::NameKey(f[16]));
            if (plan != lookups.plans.cend())
                v[QStringLiteral("TimeOffPlanID")] = *plan;
            else if (!ignore(QStringLiteral("Invalid Time Off Plan (") + f[16] + QLatin1Char(')')))
                return aborted();
        }
        if (const qint64 day = WeekdayOf(f[17])) v[QStringLiteral("DayOff")] = day;
        if (const qint64 night = WeekdayOf(f[18])) v[QStringLiteral("NitOff")] = night;

        (staffID != 0 ? writes.Stored(staffID) : writes.New(externalID)) = v;
        writes.CountLine(person.isNew);
        progress->LineDone();
    }
    progress.reset();
    if (!writes.Store()) return false;
    ImportFrame::Closing(QStringLiteral("Imported ") + QString::number(writes.Added()) +
                             QStringLiteral(" new staff, Updated ") + QString::number(writes.Updated()) +
                             QStringLiteral(" existing staff"),
                         problems.join(QLatin1Char('\n')));
    return true;
}

}  // namespace StaffNamesImport
