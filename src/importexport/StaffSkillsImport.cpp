#include "importexport/StaffSkillsImport.h"

#include "data/Data_Batch.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "importexport/ImportFrame.h"
#include "events/Events_Sets.h"
#include "events/Persons.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "options/Globals.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "data/Data_Lookups.h"

#include <QHash>
#include <QSet>
#include <QLoggingCategory>

#include <algorithm>
#include <optional>

// One line per skill row the import changes; off unless the category is switched on.
Q_LOGGING_CATEGORY(skillsImportLog, "vellinor.import.skills", QtInfoMsg)

namespace StaffSkillsImport {

namespace {

const QString kRequired = QStringLiteral("Required columns ID, LastName, FirstName are missing");

QString Introduction() {
    return QStringList{QStringLiteral("   ID: External ID of staff member"),
                       QStringLiteral("   LastName"),
                       QStringLiteral("   FirstName"),
                       QStringLiteral("   S/xxx: Skill Level, xxx = Activity Abbreviation"),
                       QStringLiteral("   P/xxx: Skill Preference, xxx = Activity Abbreviation"),
                       QStringLiteral("   N/xxxx: Note, xxxx = title of note to append to note"),
                       QStringLiteral("   I: Ignore this column")}
        .join(QLatin1Char('\n'));
}

}  // namespace

bool structNewNote::SetNote(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const bool shortened = bytes.size() > kNoteBytes;
    if (shortened) {
        qsizetype cut = kNoteBytes;
        // Back up over continuation bytes so the cut falls before a character's first byte.
        while (cut > 0 && (quint8(bytes[cut]) & 0xC0) == 0x80) --cut;
        bytes.truncate(cut);
    }
    note_ = bytes;
    return shortened;
}

HeadingProblem CheckRequired(const QStringList& headings) {
    const auto is = [&](int i, const char* word) {
        return QString::compare(headings[i], QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (headings.size() < 4 || !is(0, "ID") || !is(1, "LastName") || !is(2, "FirstName")) return {kRequired, {}};
    return {};
}

HeadingProblem ReadColumns(const QStringList& headings, const std::function<qint64(const QString&)>& actOf,
                           QList<Column>& columns) {
    columns = QList<Column>(headings.size());
    for (qsizetype i = 3; i < headings.size(); ++i) {
        const QString& h = headings[i];
        if (QString::compare(h, QLatin1String("I"), Qt::CaseInsensitive) == 0) continue;
        if (h.size() < 2 || h[1] != QLatin1Char('/'))
            return {QStringLiteral("Invalid column heading \"/\" required at position 2"), h};
        const QChar letter = h[0].toUpper();
        const QString key = h.mid(2);
        if (letter == QLatin1Char('S') || letter == QLatin1Char('P')) {
            const qint64 actID = actOf(key);
            if (actID == 0) return {QStringLiteral("Invalid activity abbreviation"), key};
            columns[i] = Column{letter == QLatin1Char('S') ? Kind::Skill : Kind::Preference, actID, {}};
        } else if (letter == QLatin1Char('N')) {
            columns[i] = Column{Kind::Note, 0, key};
        } else {
            return {QStringLiteral("Invalid column heading"), h};
        }
        Yield();
    }
    return {};
}

void GatherRow(const QStringList& fields, const QList<Column>& columns, qint64 staffID, qint64 maxLevel, Pending& into,
               qint64 line) {
    const qsizetype count = std::min(fields.size(), columns.size());
    for (qsizetype i = 3; i < count; ++i) {
        const Column& c = columns[i];
        const QString& value = fields[i];
        switch (c.kind) {
            case Kind::None:
                break;
            case Kind::Skill: {
                const qint64 level = Util5::ValInteger(value);
                if (level >= 1 && level <= maxLevel) into.skills << structNewSkill{staffID, c.actID, level};
                break;
            }
            case Kind::Preference:
                if (value == QLatin1String("+"))
                    into.preferences << structNewPreference{staffID, c.actID, 1};
                else if (value == QLatin1String("-"))
                    into.preferences << structNewPreference{staffID, c.actID, -1};
                break;
            case Kind::Note: {
                const QString note = value.trimmed();
                if (note.isEmpty()) break;
                structNewNote n;
                n.StaffID = staffID;
                if (n.SetNote(c.title + QStringLiteral(": ") + note))
                    into.shortened << QStringLiteral("Line ") + QString::number(line) + QStringLiteral(", column ") +
                                          c.title + QStringLiteral(": note cut to its first ") +
                                          QString::number(kNoteBytes) + QStringLiteral(" bytes");
                into.notes << n;
                break;
            }
        }
    }
}

namespace {

// One row of the set form as the entries leave it after each of their changes: values[0] is the row as read (or as
// allocated), values[k] after its k-th change.
struct RowStates {
    qint64 id = 0;  // 0: allocated when written
    QList<QVariantList> values;
};

// One change of a row, in the order of the entries: the row, which of its changes it is, and its line's text.
struct RowChange {
    qsizetype row;
    qsizetype step;
    QString text;
};

// Lists id the first time it comes: the lists keep the order of first use, seen makes the test a lookup.
void AddOnce(QList<qint64>& list, QSet<qint64>& seen, qint64 id) {
    if (seen.contains(id)) return;
    seen.insert(id);
    list << id;
}

// Writes the changes of rows of one record type in rounds, a row's k-th change in round k: the images before and
// after each round read in one statement each, the round's rows in one update. The lines go to lines in the order
// of changes. False when a door failed.
bool WriteRounds(qint64 code, const QStringList& columns, QList<RowStates>& rows, const QList<RowChange>& changes,
                 Log::Batch& lines) {
    if (changes.isEmpty()) return true;
    // New rows first, allocated in the order they were first needed.
    QList<qsizetype> fresh;
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].id == 0) fresh << r;
    if (!fresh.isEmpty()) {
        QVector<qint64> ids;
        if (!Data::AllocItems(code, {}, QList<QVariantList>(fresh.size()), ids)) return false;
        for (qsizetype i = 0; i < fresh.size(); ++i) rows[fresh[i]].id = ids[i];
    }
    qsizetype rounds = 0;
    for (const RowStates& r : rows) rounds = std::max(rounds, r.values.size() - 1);
    QList<Log::Batch> images(rounds + 1);  // images[k]: the rows as they stand after round k
    for (qsizetype k = 1; k <= rounds; ++k) {
        QList<qint64> ids;
        QList<QVariantList> values;
        for (const RowStates& r : std::as_const(rows)) {
            if (r.values.size() <= k) continue;
            ids << r.id;
            values << (QVariantList{r.id} + r.values[k]);
        }
        if ((k == 1 && !images[0].TakeImages(code, ids)) || !Data::UpdateRows(code, columns, values) ||
            !images[k].TakeImages(code, ids))
            return false;
    }
    for (const RowChange& c : changes) {
        const qint64 id = rows[c.row].id;
        lines.Add(Log::Phase::Before, code, Log::Action::Update, id, c.text, images[c.step - 1].Image(code, id));
        lines.Add(Log::Phase::After, code, Log::Action::Update, id, c.text, images[c.step].Image(code, id));
    }
    return true;
}

// The persons of the entries as the file's external IDs name them now, inside the caller's unit: locked (another
// import or editor of their skills and notes waits), then looked up again, so an entry goes to the person its ID
// names as stored, and an ID that names nobody by now (the person deleted, or the number taken away) gives no entry,
// as a line that names nobody gives none. False when a read failed.
bool Resolve(Pending& pending) {
    if (pending.externalIDs.isEmpty()) return true;
    ImportFrame::PersonIndex before, now;
    if (!before.Load()) return false;
    QList<qint64> ids;
    for (auto it = pending.externalIDs.cbegin(); it != pending.externalIDs.cend(); ++it)
        if (const qint64 id = before.Find(it.value()); id != 0) ids << id;
    Events::LockedEvents locked;
    if (!Events::LockForTickets({{}, ids, {}, true, {}}, locked) || !now.Load()) return false;
    QHash<qint64, qint64> to;
    for (auto it = pending.externalIDs.cbegin(); it != pending.externalIDs.cend(); ++it)
        if (const qint64 id = now.Find(it.value()); id != 0 && locked.persons.contains(id)) to.insert(it.key(), id);
    const auto move = [&to](auto& entries) {
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            const auto found = to.constFind(entries[i].StaffID);
            if (found == to.cend())
                entries.removeAt(i);
            else
                entries[i].StaffID = *found;
        }
    };
    move(pending.skills);
    move(pending.preferences);
    move(pending.notes);
    return true;
}

}  // namespace

// What the entries need read in a few statements, the entries gone through in their order in memory, and the rows
// written in rounds (WriteRounds), as one unit (the caller's when it has one): a failure stores none of it. The
// lines are written after the unit.
QStringList Apply(const Pending& gathered) {
    Data::Transaction unit;
    if (unit.Failed()) return {};
    Pending pending = gathered;
    if (!Resolve(pending)) return {};
    QList<qint64> persons, acts;
    QSet<qint64> seenPersons, seenActs;
    for (const structNewSkill& s : pending.skills) {
        AddOnce(persons, seenPersons, s.StaffID);
        AddOnce(acts, seenActs, s.ActID);
    }
    for (const structNewPreference& p : pending.preferences) {
        AddOnce(persons, seenPersons, p.StaffID);
        AddOnce(acts, seenActs, p.ActID);
    }
    for (const structNewNote& n : pending.notes) AddOnce(persons, seenPersons, n.StaffID);
    const QHash<qint64, QString> names = People::GetPersonNames(persons);
    QHash<qint64, QString> actNames;
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT ActID, `Name` FROM act WHERE ActID IN (%1)"), acts, [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    actNames.insert(rs.IntegerValue(QStringLiteral("ActID")), rs.StringValue(QStringLiteral("Name")));
            }))
        return {};

    // Skill rows: StaffID, ActID, Level, Interest; the first row of a person and activity is the one changed.
    const QStringList skillColumns{QStringLiteral("StaffID"), QStringLiteral("ActID"), QStringLiteral("Level"),
                                   QStringLiteral("Interest")};
    QList<RowStates> skills;
    QHash<QPair<qint64, qint64>, qsizetype> skillOf;
    if (!Data::DBSelectIn(QStringLiteral("SELECT SkillID, StaffID, ActID, Level, Interest FROM skill WHERE StaffID IN "
                                         "(%1) ORDER BY SkillID"),
                          persons, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) {
                                  const QVariantList v{rs.IntegerValue(QStringLiteral("StaffID")),
                                                       rs.IntegerValue(QStringLiteral("ActID")),
                                                       rs.IntegerValue(QStringLiteral("Level")),
                                                       rs.IntegerValue(QStringLiteral("Interest"))};
                                  const QPair<qint64, qint64> key(v[0].toLongLong(), v[1].toLongLong());
                                  if (skillOf.contains(key)) continue;
                                  skillOf.insert(key, skills.size());
                                  skills.append({rs.IntegerValue(QStringLiteral("SkillID")), {v}});
                              }
                          }))
        return {};
    QVariantList fresh;
    for (const QString& c : skillColumns) fresh << Data::ColumnDefault(RecordCode::Skill, c).toLongLong();
    QList<RowChange> skillChanges;
    // One skill or preference entry; change sets the pass's own column (true when it did).
    const auto entry = [&](qint64 staffID, qint64 actID, const std::function<bool(QVariantList&, QString&)>& change) {
        QString text = QStringLiteral("Imported Skill ") + actNames.value(actID) + QStringLiteral(" for ") +
                       names.value(staffID) + QStringLiteral("; ");
        const QPair<qint64, qint64> key(staffID, actID);
        bool changed = false;
        if (!skillOf.contains(key)) {
            skillOf.insert(key, skills.size());
            skills.append({0, {fresh}});
            changed = true;
        }
        const qsizetype r = skillOf.value(key);
        QVariantList v = skills[r].values.last();
        if (v[0].toLongLong() != staffID) {
            v[0] = staffID;
            changed = true;
        }
        if (v[1].toLongLong() != actID) {
            v[1] = actID;
            text += QStringLiteral("Activity: ") + actNames.value(actID) + QStringLiteral("; ");
            changed = true;
        }
        if (change(v, text)) changed = true;
        if (!changed) return;
        text.chop(2);
        qCDebug(skillsImportLog).noquote() << text;
        skills[r].values << v;
        skillChanges.append({r, skills[r].values.size() - 1, text});
    };
    for (const structNewSkill& s : pending.skills)
        entry(s.StaffID, s.ActID, [&](QVariantList& v, QString& text) {
            if (v[2].toLongLong() >= s.Level) return false;
            v[2] = s.Level;
            text += QStringLiteral("Level: ") + QString::number(s.Level) + QStringLiteral("; ");
            return true;
        });
    for (const structNewPreference& p : pending.preferences)
        entry(p.StaffID, p.ActID, [&](QVariantList& v, QString& text) {
            if (v[3].toLongLong() == p.Interest) return false;
            v[3] = p.Interest;
            text += QStringLiteral("Interest/Qualification: ") + People::SkillInterest(p.Interest, 0) +
                    QStringLiteral("; ");
            return true;
        });

    // Notes: each appended to what the person's notes are by then.
    QList<RowStates> people;
    QHash<qint64, qsizetype> personOf;
    QList<qint64> noted;
    QSet<qint64> seenNoted;
    for (const structNewNote& n : pending.notes) AddOnce(noted, seenNoted, n.StaffID);
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT StaffID, Notes FROM staff WHERE StaffID IN (%1)"), noted, [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext()) {
                    personOf.insert(rs.IntegerValue(QStringLiteral("StaffID")), people.size());
                    people.append(
                        {rs.IntegerValue(QStringLiteral("StaffID")), {{rs.StringValue(QStringLiteral("Notes"))}}});
                }
            }))
        return {};
    QList<RowChange> noteChanges;
    QStringList skipped;
    QSet<QString> seenSkipped;
    const QString year = QString::number(Clock::Now().date().year()) + QStringLiteral(": ");
    for (const structNewNote& n : pending.notes) {
        if (!personOf.contains(n.StaffID)) continue;
        const qsizetype r = personOf.value(n.StaffID);
        QString notes = people[r].values.last()[0].toString().trimmed();
        if (!notes.isEmpty()) notes += QLatin1Char('\n');
        notes += year + n.Note();
        if (Data::FitColumn(RecordCode::Person, QStringLiteral("Notes"), notes).Fits()) {
            people[r].values << QVariantList{notes};
            noteChanges.append({r, people[r].values.size() - 1,
                                QStringLiteral("Updated Note from Imported Skills for ") + names.value(n.StaffID) +
                                    QStringLiteral("; Notes: ") + notes});
        } else if (const QString name = names.value(n.StaffID); !seenSkipped.contains(name)) {
            seenSkipped.insert(name);
            skipped << name;
        }
    }

    Log::Batch lines;
    if (!WriteRounds(RecordCode::Skill, skillColumns, skills, skillChanges, lines) ||
        !WriteRounds(RecordCode::Person, {QStringLiteral("Notes")}, people, noteChanges, lines))
        return {};
    lines.Write();
    if (!unit.Commit()) return {};
    return skipped;
}

std::optional<bool> Gather(ProgressSink& sink, Pending& pending, std::optional<ImportFrame::Progress>& progress) {
    if (!ImportFrame::Allowed()) return false;
    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Question,
        QStringLiteral("Ready to import? Your CSV file need headings that identify each column:"),
        Util5::E8(Introduction()), QStringLiteral("Next"), QString(), QStringLiteral("Cancel"), Util5::Button::First);
    if (answer != Util5::Button::First) return true;
    QList<ImportFrame::Line> lines;
    std::optional<ImportFrame::Line> heading;
    if (const auto ends = ImportFrame::RunEnds(ImportFrame::ReadFile(lines, &heading))) return *ends;
    if (!heading) {
        ImportFrame::Stop(QStringLiteral("Import file is empty"));
        return false;
    }

    // The wait cursor from here; every stop restores the normal one before its box.
    progress.emplace(sink, 0);
    const auto stop = [&](const HeadingProblem& p) {
        progress.reset();
        ImportFrame::Stop(p.message, p.explanation);
        return false;
    };
    QList<Column> columns;
    qint64 maxLevel = 0;
    if (!heading->text.isEmpty()) {
        const QStringList& headings = heading->fields;
        if (const HeadingProblem p = CheckRequired(headings); !p.Accepted()) return stop(p);
        // A missing parameter reads as 0: no level is then gathered.
        maxLevel = Util5::ValInteger(Data::GetDatabaseParam(QStringLiteral("MaxSkillLevel"), QString()));
        if (const HeadingProblem p = ReadColumns(headings, Util5::ValidateActAbbrev, columns); !p.Accepted())
            return stop(p);
    }

    ImportFrame::PersonIndex persons;
    if (!persons.Load()) return false;
    for (const ImportFrame::Line& line : lines) {
        if (line.text.isEmpty()) continue;
        const QStringList& fields = line.fields;
        // 0 marks a person without an external ID: an empty or unnumbered ID finds nobody.
        const qint64 staffID = fields.isEmpty() ? 0 : persons.Find(ImportFrame::IdValue(fields[0]));
        if (staffID != 0) {
            pending.externalIDs.insert(staffID, ImportFrame::IdValue(fields[0]));
            GatherRow(fields, columns, staffID, maxLevel, pending, line.number);
        }
        progress->LineDone();
    }
    return std::nullopt;
}

void Finish(const Pending& pending, const QStringList& skipped) {
    ImportFrame::Closing(QStringLiteral("Import complete"), pending.shortened.join(QLatin1Char('\n')));
    if (!skipped.isEmpty())
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("These persons' notes were not updated: the note cannot be stored in them"),
                          skipped.join(QLatin1Char('\n')), Util5::ButtonSet::OK);
}

bool Run(ProgressSink& sink) {
    Pending pending;
    std::optional<ImportFrame::Progress> progress;
    if (const auto ends = Gather(sink, pending, progress)) return *ends;
    // Everything is stored together or not at all.
    QStringList skipped;
    // Run again whole when it met another user's unit: Apply starts from the gathered entries alone.
    if (!ImportFrame::RunUnit(QStringLiteral("The import"), [&] {
            Data::Transaction joined;  // learns whether Apply's doors failed the unit
            skipped = Apply(pending);
            return joined.Commit();
        }))
        return false;
    progress.reset();
    Finish(pending, skipped);
    return true;
}

}  // namespace StaffSkillsImport
