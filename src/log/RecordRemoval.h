// The one door of a record's deletion, for the record editors' frame and for every store that deletes a record:
// one unit that locks the record's row, checks again under that lock that nothing uses it, removes the rows that
// go with it, logs the deletion and removes the row. A refusal is told once the unit has ended, never while its
// rows are held.
#pragma once

#include "data/Data_Doors.h"
#include "data/RecordTable.h"

#include <QString>

#include <functional>

namespace RecordRemoval {

struct Request {
    qint64 code = 0;  // the record's type: its table and key column come from the catalogue
    qint64 key = 0;
    QString logText;  // the record's own deletion line
    // Names the unit in the sentence told when another user's unit kept it out.
    QString what = QStringLiteral("The deletion");
    // Reads the record's row by its key (one "?"), locked for the unit; empty: its key column from its table.
    QString recordQuery;
    // Finds rows that use the record, read part by part with shared locks: any found refuses.
    Data::InUseQuery inUseQuery;
    // The refusal's message from the rows the in-use query found (the first one current); unset: inUseMessage.
    std::function<QString(Data::RowSet& used)> inUseRefusal;
    QString inUseMessage;
    // Runs first in the unit: the locks the record's dependent rows take before its own row, in the house's lock
    // order. False abandons the deletion.
    std::function<bool()> lockFirst;
    // Runs under the record's lock once nothing uses it: the record's further checks (a refusal through Refuse)
    // and the dependent rows whose lines go before the record's. False abandons the deletion.
    std::function<bool()> beforeRemoving;
    // Runs after the record's line, before its row goes: the dependent rows whose lines follow the record's.
    std::function<bool()> afterLine;
};

struct [[nodiscard]] Result {
    enum class Outcome {
        Removed,  // the record and its rows are gone, its lines written
        Gone,     // another user removed the row already: nothing removed, nothing logged
        Refused,  // something uses the record, or a check refused: nothing stored (refusal says why)
        Failed,   // a door failed (it has told the user) or another user's unit kept it out: nothing stored
    };
    Outcome outcome = Outcome::Failed;
    QString refusal, explanation;

    bool Removed() const { return outcome == Outcome::Removed; }
    // The record is gone now: removed here, or by another user before.
    bool RecordGone() const { return outcome == Outcome::Removed || outcome == Outcome::Gone; }
};

// The deletion as one unit. Run on its own, it tells a refusal itself once its unit has ended; inside a caller's
// unit it leaves the refusal in the result for the caller to tell once that unit has ended.
Result Remove(const Request& request);
// From inside a deletion's unit (its in-use check or beforeRemoving): why it is refused, told once the unit ends.
void Refuse(const QString& message, const QString& explanation = QString());
// What a window tells when the record it deletes was removed by another user already.
inline const QString kNoLongerExists = QStringLiteral("Cannot delete this record because it no longer exists");
// Tells a refusal a deletion left in its result (stop icon); nothing for any other outcome.
void TellRefusal(const Result& result);

}  // namespace RecordRemoval
