#include "log/RecordRemoval.h"

#include "data/Data_AfterUnit.h"
#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "data/RecordTable.h"
#include "log/Log.h"
#include "platform/Guards.h"
#include "util/Util5.h"

namespace RecordRemoval {

namespace {

// The deletion whose unit is open: where Refuse leaves its reason.
Result* current = nullptr;

QString Backquoted(const QString& identifier) {
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

bool RemoveRow(qint64 code, qint64 key) {
    return Data::DBChange(
        Data::Delete(Backquoted(Data::GetTableName(code))).Key(Backquoted(Data::GetKeyFieldName(code)), key));
}

QString RecordQuery(const Request& request) {
    if (!request.recordQuery.isEmpty()) return request.recordQuery;
    const QString key = Backquoted(Data::GetKeyFieldName(request.code));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %1=?").arg(key, Backquoted(Data::GetTableName(request.code)));
}

}  // namespace

Result Remove(const Request& request) {
    Result result;
    if (!RecordCode::IsRecordTable(request.code)) return result;
    const bool ownUnit = !Data::InTransaction();
    // The door itself, with the rows that go with the record (its callbacks run in here).
    const Guards::Excepted door(Guards::Kind::DeleteOutsideDoor, "record-removal");
    Result* const outer = std::exchange(current, &result);
    bool present = false;
    const quint64 told = Data::UnitTellings();
    // One unit: a row another user adds meanwhile that would use the record waits for the unit and finds the
    // record gone, or it came first and the deletion is refused. A failure stores none of it.
    const bool stored = Data::RunUnit(request.what, [&] {
        present = false;
        result.outcome = Result::Outcome::Failed;
        result.refusal.clear();
        result.explanation.clear();
        if (request.lockFirst && !request.lockFirst()) return false;
        Data::RowSet rs;
        if (!Data::LockRecord(RecordQuery(request), request.key, rs)) return false;
        // A row another user removed already is neither logged nor removed again.
        present = !rs.AtEnd();
        rs.Close();
        if (!present) return true;
        if (!request.inUseQuery.isEmpty()) {
            Data::RowSet used;
            if (!Data::ReadInUseLocked(request.inUseQuery, request.key, used)) return false;
            if (!used.AtEnd()) {
                Refuse(request.inUseRefusal ? request.inUseRefusal(used) : request.inUseMessage);
                return false;
            }
        }
        if (request.beforeRemoving && (!request.beforeRemoving() || result.outcome == Result::Outcome::Refused))
            return false;
        Log::LogItem(Log::Phase::Delete, request.code, Log::Action::Delete, request.key, request.logText);
        if (request.afterLine && !request.afterLine()) return false;
        return RemoveRow(request.code, request.key);
    });
    current = outer;
    // A refused run stored nothing; a stored one was not refused.
    if (stored) result.outcome = present ? Result::Outcome::Removed : Result::Outcome::Gone;
    if (ownUnit) TellRefusal(result);
    // Where no door, no refusal and no callback has said why, the door does: a failure never reaches the user as
    // nothing. Inside a caller's unit the caller's save answers for it.
    if (ownUnit && result.outcome == Result::Outcome::Failed && Data::UnitTellings() == told)
        Util5::MessageBox(Util5::Icon::Stop,
                          request.what + QStringLiteral(" could not be stored, so nothing was deleted."), QString(),
                          Util5::ButtonSet::OK);
    return result;
}

void Refuse(const QString& message, const QString& explanation) {
    if (!current) {
        Util5::MessageBox(Util5::Icon::Stop, message, explanation, Util5::ButtonSet::OK);
        return;
    }
    current->outcome = Result::Outcome::Refused;
    current->refusal = message;
    current->explanation = explanation;
}

void TellRefusal(const Result& result) {
    if (result.outcome != Result::Outcome::Refused || result.refusal.isEmpty()) return;
    Util5::MessageBox(Util5::Icon::Stop, result.refusal, result.explanation, Util5::ButtonSet::OK);
}

}  // namespace RecordRemoval
