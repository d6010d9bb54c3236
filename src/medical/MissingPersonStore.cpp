/*
 * Reads missing-person reports together with the matching outofcamp data and saves the part of a
 * report that can be edited. List and Load use the joined query and add the outofcamp fields after
 * FromRow has filled the rest. Save reads the missingperson row alone, checks its Seq against the
 * loaded one, builds the log text from the differences and writes with a versioned save. The time
 * of a resolution is taken once and serves both the log text and the column.
 */
#include "medical/MissingPersonStore.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "people/People_Missing.h"
#include "platform/Clock.h"
#include "util/Util5.h"

namespace Medical::MissingPersonStore {

namespace {

// A query that starts with this needs both missingperson and outofcamp in its FROM part.
const QString kSelect = QStringLiteral("SELECT missingperson.*, outofcamp.Notes, outofcamp.InCamp ");

// Leaves outNotes and inCamp at their defaults, because Save also calls it on a row read without
// the outofcamp join. Reading those columns here would break that use.
MissingPersonRecord FromRow(const Data::RowSet& rs) {
    MissingPersonRecord r;
    r.id = rs.IntegerValue(QStringLiteral("MPID"));
    r.staffID = rs.IntegerValue(QStringLiteral("StaffID"));
    r.eventID = rs.IntegerValue(QStringLiteral("EventID"));
    r.extra = rs.IntegerValue(QStringLiteral("Extra"));
    r.reportDate = rs.DateTimeValue(QStringLiteral("ReportDate"));
    r.reportByUserID = rs.IntegerValue(QStringLiteral("ReportByUserID"));
    r.reportNotes = rs.StringValue(QStringLiteral("ReportNotes"));
    r.resolved = rs.BooleanValue(QStringLiteral("Resolved"));
    r.resolvedDate = rs.DateTimeValue(QStringLiteral("ResolvedDate"));
    r.resolvedByUserID = rs.IntegerValue(QStringLiteral("ResolvedByUserID"));
    r.resolvedNotes = rs.StringValue(QStringLiteral("ResolvedNotes"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    return r;
}

}  // namespace

// Rows are grouped by Resolved and then run by report date; MPID settles equal dates, so the order
// stays the same from one refresh to the next.
bool List(QList<MissingPersonRecord>& records) {
    records.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelect + People::MissingPersonsFrom() + QStringLiteral(" WHERE ") +
                                People::MissingPersonsListed() +
                                QStringLiteral(" ORDER BY missingperson.Resolved, missingperson.ReportDate, "
                                               "missingperson.MPID")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        MissingPersonRecord r = FromRow(rs);
        r.outNotes = rs.StringValue(QStringLiteral("Notes"));
        r.inCamp = rs.BooleanValue(QStringLiteral("InCamp"));
        records.append(r);
    }
    rs.Close();
    return true;
}

// A missing report gives true with an empty record, a failed query false with an empty record.
bool Load(qint64 mpID, std::optional<MissingPersonRecord>& record) {
    record.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kSelect + People::MissingPersonsFrom() + QStringLiteral(" WHERE missingperson.`MPID`=?"),
                        {mpID}))
        return false;
    if (!rs.AtEnd()) {
        record = FromRow(rs);
        record->outNotes = rs.StringValue(QStringLiteral("Notes"));
        record->inCamp = rs.BooleanValue(QStringLiteral("InCamp"));
    }
    rs.Close();
    return true;
}

// The notes are compared without regard to case, so changing "At the lake" to "at the lake" is not
// named in the log text. The time comes in as a parameter so that the text can show the very value
// Save writes.
QString ChangeText(const MissingPersonRecord& edit, const MissingPersonRecord& loaded, bool stamped,
                   const QDateTime& now) {
    Data::ChangeText change(QStringLiteral("Missing Person ") + People::GetPersonName(loaded.staffID, false, false));
    change.AddFlagIf(edit.reportNotes.compare(loaded.reportNotes, Qt::CaseInsensitive) != 0,
                     QStringLiteral("Report Notes"));
    change.AddIf(loaded.resolved != edit.resolved, QStringLiteral("Resolved"),
                 Data::ChangeText::TrueFalse(edit.resolved));
    // Compared with the current user instead of a field of edit, because Save writes the current
    // user into this column. If user 4 is stored and user 7 saves, the text names user 7; if user
    // 7 is already stored, it says nothing.
    change.AddIf(loaded.resolvedByUserID != Data::Session.CurUser, QStringLiteral("Resolved by"),
                 DispUtil::GetUserFullname(Data::Session.CurUser));
    // The time shown is the one written; a cleared resolution names the change without one.
    if (stamped) change.Add(QStringLiteral("Resolved Date"), edit.resolved ? Util5::ShortDateTime(now) : QString());
    change.AddFlagIf(edit.resolvedNotes.compare(loaded.resolvedNotes, Qt::CaseInsensitive) != 0,
                     QStringLiteral("Resolved Notes"));
    return change.Finish();
}

// The caller decides through stamped whether the resolution time is written. Only the id and Seq
// are used from loaded; the differences are worked out against the row read here.
Data::SaveResult Save(const MissingPersonRecord& edit, const MissingPersonRecord& loaded, bool stamped) {
    const qint64 id = loaded.id;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM missingperson WHERE `MPID`=?"), {id})) return {};
    // Gone or saved by another user since it was loaded: nothing is written.
    if (auto refused = Data::ReadForSave(rs, loaded.seq)) return *refused;
    // The row as read for the check: the loaded one, since nobody saved it meanwhile.
    const MissingPersonRecord stored = FromRow(rs);
    // Read once: a second reading for the column could differ from the time in the log text.
    const QDateTime now = Clock::Now();
    const QString text = ChangeText(edit, stored, stamped, now);
    rs.Close();

    // The person, the event and the report's own date and reporter are not written, so they stay
    // as first reported. The outofcamp fields belong to another table and are for display here.
    Data::SaveColumns columns{{QStringLiteral("ReportNotes"), edit.reportNotes},
                              {QStringLiteral("Resolved"), qint64(Globals::CBoolByte(edit.resolved))},
                              {QStringLiteral("ResolvedByUserID"), Data::Session.CurUser}};
    // Without stamped the column is not in the list, and the stored date stays as it is.
    if (stamped) columns.append({QStringLiteral("ResolvedDate"), now});
    columns.append({QStringLiteral("ResolvedNotes"), edit.resolvedNotes});
    Log::LogItem(Log::Phase::Before, RecordCode::MissingPerson, Log::Action::Update, id, text);
    // Passing the loaded Seq again covers a save by another user after the check above. The After
    // line is logged only if this write succeeds.
    const Data::SaveResult saved = Data::SaveVersioned(RecordCode::MissingPerson, id, loaded.seq, columns);
    if (saved.Saved()) Log::LogItem(Log::Phase::After, RecordCode::MissingPerson, Log::Action::Update, id, text);
    return saved;
}

}  // namespace Medical::MissingPersonStore
