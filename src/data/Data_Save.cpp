#include "data/Data_AfterUnit.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Connection.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Transaction.h"

#include "util/Debug.h"
#include "platform/Clock.h"
#include "data/Data_Schema.h"
#include "util/Util5.h"

#include <QSet>

namespace Data {

namespace {

constexpr qint64 kTypeAutoKey = 33;

QString Backquoted(const QString& identifier) {
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

// The statement's pieces, all spelled as the schema spells them.
struct Target {
    QString table;
    QString key;
    QStringList columns;
};

// Empty when the request names only the record type's own table, key and non-key schema columns; otherwise what
// is wrong with it. Nothing of a refused request ever reaches a statement.
QString Check(qint64 code, const SaveColumns& columns, Target& target) {
    if (!RecordCode::IsRecordTable(code)) return QStringLiteral("record type %1 has no table of its own").arg(code);
    target.table = GetTableName(code);
    const Data::FieldInfo* key = FindSchemaColumn(code, GetKeyFieldName(code));
    if (!key || !key->IsKey) return QStringLiteral("table %1 has no key column").arg(target.table);
    target.key = key->FieldName;
    QSet<QString> seen;
    for (const auto& [name, value] : columns) {
        const Data::FieldInfo* f = FindSchemaColumn(code, name);
        if (!f) return QStringLiteral("%1 is not a column of table %2 that an editor sets").arg(name, target.table);
        if (f->IsKey || f->FieldType == kTypeAutoKey)
            return QStringLiteral("%1 is the key of table %2").arg(f->FieldName, target.table);
        // Two values for one column would leave the stored one to the order of the list.
        if (seen.contains(f->FieldName)) return QStringLiteral("%1 is set twice").arg(f->FieldName);
        seen.insert(f->FieldName);
        target.columns.append(f->FieldName);
        // A value the column cannot hold would come back from the server as its own error, quoting the statement:
        // refused here in words, naming the column, for the editor that did not check it with its caption.
        const ColumnFit fit = FitValue(code, f->FieldName, value);
        if (!fit.Fits() && fit.status != ColumnFit::Status::NoColumn) {
            const QPair<QString, QString> problem = FitProblem(fit, f->FieldName);
            return problem.second.isEmpty() ? problem.first : problem.first + QStringLiteral(". ") + problem.second;
        }
    }
    return QString();
}

SaveResult Refuse(const QString& problem) {
    if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("SaveVersioned refused: ") + problem);
    SaveResult result;
    result.status = SaveResult::Status::Refused;
    result.problem = problem;
    return result;
}

}  // namespace

QString SaveResult::Message() const {
    switch (status) {
        case Status::Changed:
            if (!changedWhat.isEmpty())
                return QStringLiteral("Cannot save this record because it has been changed by ") + changedBy +
                       QStringLiteral(" (") + changedWhat + QStringLiteral(")");
            return QStringLiteral("Cannot save this record because it has been changed by ") + changedBy;
        case Status::Gone:
            return QStringLiteral("Cannot save this record because it no longer exists");
        case Status::Refused:
            return QStringLiteral("Cannot save this record: ") + problem;
        case Status::NotStored:
            return QStringLiteral("Cannot save this record: nothing of this save was stored");
        case Status::Saved:
        case Status::Failed:
            break;
    }
    return QString();
}

namespace {

// The save's statement and, when it matched no row, the read that says why; inside the caller's unit.
SaveResult SaveChecked(const Target& target, qint64 key, qint64 seq, const SaveColumns& columns) {
    // The doors give the row its new version.
    Update update(Backquoted(target.table));
    for (qsizetype i = 0; i < columns.size(); ++i) update.Set(Backquoted(target.columns[i]), columns[i].second);
    update.Key(Backquoted(target.key), key).AtVersion(seq);

    SaveResult result;
    VersionStamp stamp;
    if (!DBChange(update, stamp)) return result;
    // Seq always changes, so a row the condition matched is a row changed.
    if (db && db->AffectedRows() > 0) {
        NoteNewVersion(target.table, key);
        result.status = SaveResult::Status::Saved;
        result.seq = seq + 1;
        result.updateDate = stamp.updateDate;
        return result;
    }

    RowSet rs;
    if (!DBSelect(rs,
                  // A locking read sees the last committed save, also inside a unit of work that read before.
                  QStringLiteral("SELECT `UpdateBy`, `Seq` FROM %1 WHERE %2=? FOR UPDATE")
                      .arg(Backquoted(target.table), Backquoted(target.key)),
                  {key}))
        return result;
    if (rs.AtEnd()) {
        result.status = SaveResult::Status::Gone;
        return result;
    }
    const qint64 updateBy = rs.IntegerValue("UpdateBy");
    result.seq = rs.IntegerValue("Seq");
    rs.Close();
    result.status = SaveResult::Status::Changed;
    result.changedBy = DispUtil::GetUserFullname(updateBy);
    return result;
}

}  // namespace

SaveResult SaveVersioned(qint64 code, qint64 key, qint64 seq, const SaveColumns& columns) {
    Target target;
    const QString problem = Check(code, columns, target);
    if (!problem.isEmpty()) return Refuse(problem);
    // A unit of its own (or the caller's), so the statement's rows are counted before anything else runs.
    SaveResult result;
    const bool ended = RunUnit(QStringLiteral("The record's changes"), [&] {
        result = SaveChecked(target, key, seq, columns);
        return result.status != SaveResult::Status::Failed;
    });
    if (!ended) result = SaveResult();
    return result;
}

SaveResult SaveVersioned(const QString& table, const QString& keyColumn, qint64 key, qint64 seq,
                         const SaveColumns& columns) {
    const RecordCode::Entry* entry = RecordCode::FindTable(table);
    if (!entry) return Refuse(table + QStringLiteral(" is not a record table"));
    if (keyColumn.compare(GetKeyFieldName(entry->code), Qt::CaseInsensitive) != 0)
        return Refuse(keyColumn + QStringLiteral(" is not the key of table ") + table);
    return SaveVersioned(entry->code, key, seq, columns);
}

SaveResult SaveWithRows(qint64 code, qint64 key, qint64 seq, const SaveColumns& columns,
                        const std::function<bool()>& rows) {
    SaveResult result;
    const quint64 told = UnitTellings();
    // A refusal (changed by another user, gone) is an answer, not a conflict: RunUnit does not run it again.
    const bool stored = RunUnit(QStringLiteral("The record's changes"), [&] {
        result = SaveVersioned(code, key, seq, columns);
        return result.Saved() && rows();
    });
    if (stored || !result.Saved()) return result;
    SaveResult failed;
    // Where no door and no store has said why, the save's own answer does: a failure never reaches the user as
    // nothing.
    failed.status = UnitTellings() == told ? SaveResult::Status::NotStored : SaveResult::Status::Failed;
    return failed;
}

std::optional<SaveResult> ReadForSave(RowSet& rs, qint64 seq) {
    SaveResult refused;
    if (rs.AtEnd()) {
        refused.status = SaveResult::Status::Gone;
        return refused;
    }
    if (rs.IntegerValue(QStringLiteral("Seq")) == seq) return std::nullopt;
    refused.status = SaveResult::Status::Changed;
    refused.seq = rs.IntegerValue(QStringLiteral("Seq"));
    refused.changedBy = DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy")));
    rs.Close();
    return refused;
}

std::optional<SaveResult> CheckRow(qint64 code, qint64 key, qint64 seq, const QString& row) {
    SaveResult refused;
    refused.row = row;
    if (!RecordCode::IsRecordTable(code)) return refused;
    RowSet rs;
    // A locking read sees the last committed save, also inside a unit of work that read before, and holds the row
    // against other users' writes until the unit ends.
    if (!DBSelect(rs,
                  QStringLiteral("SELECT `Seq`, `UpdateBy` FROM %1 WHERE %2=? FOR UPDATE")
                      .arg(Backquoted(GetTableName(code)), Backquoted(GetKeyFieldName(code))),
                  {key}))
        return refused;
    std::optional<SaveResult> result = ReadForSave(rs, seq);
    if (result) {
        result->row = row;
        result->rowKey = key;
    }
    return result;
}

namespace {

// The one place a save's refusal is shown. over: the editor's next save stores the user's edits over the other
// user's save, which the box then says.
bool ShowSaveResult(const SaveResult& result, bool over) {
    const QString message = result.Message();
    if (message.isEmpty()) return result.Saved();
    QString explanation = result.row;
    if (result.status == SaveResult::Status::NotStored)
        explanation = QStringLiteral(
            "Your changes are still here. Save again to try once more, or close without saving to keep what is "
            "stored.");
    if (over && result.status == SaveResult::Status::Changed) {
        if (!explanation.isEmpty()) explanation += QStringLiteral("\n\n");
        explanation += SaveOverExplanation(result.changedBy);
    }
    Util5::MessageBox(Util5::Icon::Stop, message, explanation);
    return result.Saved();
}

}  // namespace

QString SaveOverExplanation(const QString& changedBy) {
    return QStringLiteral(
               "Your changes are still here. Save again to store them over %1's, or close without saving "
               "to keep %1's.")
        .arg(changedBy);
}

bool ReportSave(const SaveResult& result) {
    return ShowSaveResult(result, false);
}

bool ReportSaveOver(const SaveResult& result) {
    return ShowSaveResult(result, true);
}

bool ReportSave(const SaveResult& result, qint64& seq) {
    // A refusal made without a stored version (seq 0) names none to take; one about a row is the row's own, which
    // the editor takes itself.
    const bool takes = result.status == SaveResult::Status::Changed && result.rowKey == 0 && result.seq > 0;
    const bool saved = ShowSaveResult(result, takes || result.rowKey != 0);
    if (saved || takes) seq = result.seq;
    return saved;
}

// ---- Change-log text ----

ChangeText::ChangeText(const QString& name) : text_(QStringLiteral("Updated ") + name + QStringLiteral("; ")) {}

ChangeText& ChangeText::Add(const QString& label, const QString& value) {
    text_ += label + QStringLiteral(": ") + value + QStringLiteral("; ");
    ++changes_;
    return *this;
}

ChangeText& ChangeText::AddIf(bool changed, const QString& label, const QString& value) {
    return changed ? Add(label, value) : *this;
}

ChangeText& ChangeText::AddFlag(const QString& label) {
    text_ += label + QStringLiteral("; ");
    ++changes_;
    return *this;
}

ChangeText& ChangeText::AddFlagIf(bool changed, const QString& label) {
    return changed ? AddFlag(label) : *this;
}

QString ChangeText::Finish() const {
    return text_.chopped(2);
}

QString ChangeText::TrueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace Data
