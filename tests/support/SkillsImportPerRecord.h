// File > Import > "Staff Skills..." with the pending changes written entry by entry, a few statements each, through
// the program's single reads and saves: the reference the one-unit import is compared with (tests) and timed
// against (benchmarks).
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "importexport/ImportFrame.h"
#include "importexport/StaffSkillsImport.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Clock.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

namespace SkillsImportPerRecord {

// Activity and person names, each read once per run: the same few recur in every entry.
class Names {
public:
    QString Activity(qint64 actID) {
        auto it = acts_.constFind(actID);
        if (it == acts_.cend()) it = acts_.insert(actID, Events::GetActName(actID));
        return *it;
    }
    QString Person(qint64 staffID) {
        auto it = persons_.constFind(staffID);
        if (it == persons_.cend()) it = persons_.insert(staffID, People::GetPersonName(staffID, false, false));
        return *it;
    }

private:
    QHash<qint64, QString> acts_;
    QHash<qint64, QString> persons_;
};

// The person's skill row for the activity, made when there is none. False when the entry must be skipped: a
// failed select, or a row that could not be made; rs then holds no row to edit.
inline bool SkillRow(Data::RowSet& rs, qint64 staffID, qint64 actID, bool& created) {
    created = false;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE StaffID=? AND ActID=?;"), {staffID, actID}))
        return false;
    if (!rs.AtEnd()) return true;
    rs.Close();
    const qint64 skillID = Data::AllocItem(RecordCode::Skill);
    if (skillID == 0) return false;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE SkillID=?;"), {skillID})) return false;
    created = true;
    return !rs.AtEnd();
}

inline void Stamp(Data::RowSet& rs) {
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
}

inline void SaveLogged(Data::RowSet& rs, qint64 code, qint64 id, const QString& text) {
    Log::LogItem(Log::Phase::Before, code, Log::Action::Update, id, text);
    if (Data::DBSaveRecord(rs)) Log::LogItem(Log::Phase::After, code, Log::Action::Update, id, text);
}

// One skill or preference entry; change adds the pass's own part to the row being edited (true when it did).
inline void ApplySkill(Names& names, qint64 staffID, qint64 actID,
                       const std::function<bool(Data::RowSet&, QString&)>& change) {
    QString text = QStringLiteral("Imported Skill ") + names.Activity(actID) + QStringLiteral(" for ") +
                   names.Person(staffID) + QStringLiteral("; ");
    Data::RowSet rs;
    bool changed = false;
    if (SkillRow(rs, staffID, actID, changed)) {
        const qint64 skillID = rs.IntegerValue(QStringLiteral("SkillID"));
        rs.Edit();
        if (rs.IntegerValue(QStringLiteral("StaffID")) != staffID) {
            rs.SetValue(QStringLiteral("StaffID"), staffID);
            changed = true;
        }
        if (rs.IntegerValue(QStringLiteral("ActID")) != actID) {
            rs.SetValue(QStringLiteral("ActID"), actID);
            text += QStringLiteral("Activity: ") + names.Activity(actID) + QStringLiteral("; ");
            changed = true;
        }
        if (change(rs, text)) changed = true;
        if (changed) {
            text.chop(2);
            Stamp(rs);
            SaveLogged(rs, RecordCode::Skill, skillID, text);
        }
    }
    rs.Close();
}

// StaffSkillsImport::Apply entry by entry.
inline QStringList ApplyEntryByEntry(const StaffSkillsImport::Pending& pending) {
    Names names;
    for (const StaffSkillsImport::structNewSkill& s : pending.skills)
        ApplySkill(names, s.StaffID, s.ActID, [&](Data::RowSet& rs, QString& text) {
            // Levels only rise through the import.
            if (rs.IntegerValue(QStringLiteral("Level")) >= s.Level) return false;
            rs.SetValue(QStringLiteral("Level"), s.Level);
            text += QStringLiteral("Level: ") + QString::number(s.Level) + QStringLiteral("; ");
            return true;
        });
    for (const StaffSkillsImport::structNewPreference& p : pending.preferences)
        ApplySkill(names, p.StaffID, p.ActID, [&](Data::RowSet& rs, QString& text) {
            if (rs.IntegerValue(QStringLiteral("Interest")) == p.Interest) return false;
            rs.SetValue(QStringLiteral("Interest"), p.Interest);
            text += QStringLiteral("Interest/Qualification: ") + People::SkillInterest(p.Interest, 0) +
                    QStringLiteral("; ");
            return true;
        });

    QStringList skipped;
    for (const StaffSkillsImport::structNewNote& n : pending.notes) {
        Data::RowSet rs;
        if (ImportFrame::SelectPerson(rs, n.StaffID) && !rs.AtEnd()) {
            QString notes = rs.StringValue(QStringLiteral("Notes")).trimmed();
            if (!notes.isEmpty()) notes += QLatin1Char('\n');
            notes += QString::number(Clock::Now().date().year()) + QStringLiteral(": ") + n.Note();
            // A note the column cannot hold is not saved; the person is named once the import is done.
            if (Data::FitColumn(RecordCode::Person, QStringLiteral("Notes"), notes).Fits()) {
                const QString text = QStringLiteral("Updated Note from Imported Skills for ") +
                                     names.Person(n.StaffID) + QStringLiteral("; Notes: ") + notes;
                rs.Edit();
                rs.SetValue(QStringLiteral("Notes"), notes);
                Stamp(rs);
                SaveLogged(rs, RecordCode::Person, n.StaffID, text);
            } else if (!skipped.contains(names.Person(n.StaffID))) {
                skipped << names.Person(n.StaffID);
            }
        }
        rs.Close();
    }
    return skipped;
}

// StaffSkillsImport::Run with the changes written entry by entry.
inline bool Run(ProgressSink& sink) {
    StaffSkillsImport::Pending pending;
    std::optional<ImportFrame::Progress> progress;
    if (const auto ends = StaffSkillsImport::Gather(sink, pending, progress)) return *ends;
    QStringList skipped;
    {
        Data::Transaction transaction;
        if (transaction.Failed()) return false;
        skipped = ApplyEntryByEntry(pending);
        if (!transaction.Commit()) return false;
    }
    progress.reset();
    StaffSkillsImport::Finish(pending, skipped);
    return true;
}

}  // namespace SkillsImportPerRecord
