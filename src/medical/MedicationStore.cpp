/*
 * Turns rows of the medication table into plain records and back, deciphering the text columns on
 * reading and enciphering them on writing. Save reads the row again, compares its Seq with the
 * loaded one, and only then logs and writes, so an edit based on an outdated row is refused. Add
 * works out a date range first and then makes the row and sets its dates in one transaction.
 * Delete leaves the work to RecordRemoval and translates its outcome.
 */
#include "medical/MedicationStore.h"

#include "data/Data_Change.h"
#include "data/Data_Cipher.h"
#include "platform/Guards.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "log/RecordRemoval.h"
#include "options/Globals_Ini.h"
#include "util/Util5.h"

namespace Medical::MedicationStore {

namespace {

// Expects rs to stand on a row with all the columns of the table, which is why the callers select
// * and test AtEnd first.
MedicationRecord FromRow(const Data::RowSet& rs, const QString& key) {
    // The padded flag must match the one Save passes to SaveMedData for the same column: true for
    // Medication, false for Dose, PRNInfo and Notes. If only one side changes, the stored text no
    // longer reads back as it was written.
    const auto plain = [&rs, &key](const char* column, bool padded) {
        return Data::ReadMedData(rs.StringValue(QLatin1String(column)), key, padded);
    };
    MedicationRecord r;
    r.id = rs.IntegerValue(QStringLiteral("MedID"));
    r.staffID = rs.IntegerValue(QStringLiteral("StaffID"));
    r.medication = plain("Medication", true);
    r.dose = plain("Dose", false);
    r.startDate = rs.DateTimeValue(QStringLiteral("StartDate"));
    r.endDate = rs.DateTimeValue(QStringLiteral("EndDate"));
    r.breakfast = rs.BooleanValue(QStringLiteral("Breakfast"));
    r.lunch = rs.BooleanValue(QStringLiteral("Lunch"));
    r.dinner = rs.BooleanValue(QStringLiteral("Dinner"));
    r.bedtime = rs.BooleanValue(QStringLiteral("BedTime"));
    r.prn = rs.BooleanValue(QStringLiteral("PRN"));
    r.prnInfo = plain("PRNInfo", false);
    r.notes = plain("Notes", false);
    r.updateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    return r;
}

// The check boxes go to the database as integers, all through the same conversion.
qint64 Flag(bool value) {
    return qint64(Globals::CBoolByte(value));
}

}  // namespace

// The list is emptied before the query, so a failed read leaves no records of a previously shown
// person in it.
bool List(qint64 staffID, const QString& key, QList<MedicationRecord>& records) {
    records.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `StaffID`=? ORDER BY MedID"), {staffID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) records.append(FromRow(rs, key));
    rs.Close();
    return true;
}

// Returning true with an empty record means that the row is gone; false means that nothing is
// known about it. Callers have to test both.
bool Load(qint64 medID, const QString& key, std::optional<MedicationRecord>& record) {
    record.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `MedID`=?"), {medID})) return false;
    if (!rs.AtEnd()) record = FromRow(rs, key);
    rs.Close();
    return true;
}

// Changed texts are logged by name alone because their columns are stored enciphered, and a value
// in the log would stand there in plain. With a new dose and lunch switched on, the text names
// Dose without its content and gives Lunch with its new value.
QString ChangeText(const MedicationRecord& edit, const MedicationRecord& loaded) {
    // A date never stored counts as changed, whatever was typed.
    const auto dateChanged = [](const QDateTime& stored, const QDateTime& value) {
        return !stored.isValid() || stored != value;
    };
    using Data::ChangeText;
    using TF = Data::ChangeText;
    // The using declaration above makes ChangeText mean the builder class from Data here, not the
    // function being defined.
    ChangeText change(QStringLiteral("Medication"));
    change.AddFlagIf(edit.medication != loaded.medication, QStringLiteral("Medication name"))
        .AddFlagIf(edit.dose != loaded.dose, QStringLiteral("Dose"))
        .AddIf(dateChanged(loaded.startDate, edit.startDate), QStringLiteral("Start Date"),
               Util5::ShortDate(edit.startDate))
        .AddIf(dateChanged(loaded.endDate, edit.endDate), QStringLiteral("End Date"), Util5::ShortDate(edit.endDate))
        .AddIf(loaded.breakfast != edit.breakfast, QStringLiteral("Breakfast"), TF::TrueFalse(edit.breakfast))
        .AddIf(loaded.lunch != edit.lunch, QStringLiteral("Lunch"), TF::TrueFalse(edit.lunch))
        .AddIf(loaded.dinner != edit.dinner, QStringLiteral("Dinner"), TF::TrueFalse(edit.dinner))
        .AddIf(loaded.bedtime != edit.bedtime, QStringLiteral("Bed Time"), TF::TrueFalse(edit.bedtime))
        .AddIf(loaded.prn != edit.prn, QStringLiteral("PRN"), TF::TrueFalse(edit.prn))
        .AddFlagIf(edit.prnInfo != loaded.prnInfo, QStringLiteral("PRN Info"))
        .AddFlagIf(edit.notes != loaded.notes, QStringLiteral("Notes"));
    return change.Finish();
}

// The id and Seq come from loaded, and edit supplies just the values to write. The key must be the
// one the row was enciphered with, as the stored texts are deciphered for the comparison and the
// new ones enciphered with it.
Data::SaveResult Save(const MedicationRecord& edit, const MedicationRecord& loaded, const QString& key) {
    const qint64 id = loaded.id;
    Data::SaveResult failed;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM medication WHERE `MedID`=?"), {id})) return failed;
    // Gone or saved by another user since it was loaded: nothing is written.
    if (auto refused = Data::ReadForSave(rs, loaded.seq)) return *refused;
    // The row as read for the check: the loaded one, since nobody saved it meanwhile.
    const MedicationRecord stored = FromRow(rs, key);
    rs.Close();
    const QString text = ChangeText(edit, stored);

    // StaffID is not among the columns, so a save cannot move a medication to another person.
    const Data::SaveColumns columns{{QStringLiteral("Medication"), Data::SaveMedData(edit.medication, key, true)},
                                    {QStringLiteral("Dose"), Data::SaveMedData(edit.dose, key, false)},
                                    {QStringLiteral("StartDate"), edit.startDate},
                                    {QStringLiteral("EndDate"), edit.endDate},
                                    {QStringLiteral("Breakfast"), Flag(edit.breakfast)},
                                    {QStringLiteral("Lunch"), Flag(edit.lunch)},
                                    {QStringLiteral("Dinner"), Flag(edit.dinner)},
                                    {QStringLiteral("BedTime"), Flag(edit.bedtime)},
                                    {QStringLiteral("PRN"), Flag(edit.prn)},
                                    {QStringLiteral("PRNInfo"), Data::SaveMedData(edit.prnInfo, key, false)},
                                    {QStringLiteral("Notes"), Data::SaveMedData(edit.notes, key, false)}};
    // Logged before the write, while the matching After line follows only a successful save. A
    // Before line without its After therefore marks a save that did not go through.
    Log::LogItem(Log::Phase::Before, RecordCode::Medication, Log::Action::Update, id, text);
    // The loaded Seq is handed on again because another user could save the row between the check
    // above and this write.
    const Data::SaveResult saved = Data::SaveVersioned(RecordCode::Medication, id, loaded.seq, columns);
    if (saved.Saved()) Log::LogItem(Log::Phase::After, RecordCode::Medication, Log::Action::Update, id, text);
    return saved;
}

qint64 Add(qint64 staffID) {
    // A new medication runs over the person's stay (the camp's season where the person has none), so what it
    // starts with can be saved as it stands: the schema's default would start and end it on the same day, and
    // that is refused.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StartDate, EndDate FROM staff WHERE StaffID=?"), {staffID}))
        return 0;
    const QDate seasonStart = Data::Days.OpenDate.date();
    // The last day itself counts, hence the minus 1: with an opening on 1 June and a MaxWeek of 2,
    // the season ends 13 days later, on 14 June. A MaxWeek of 0 is taken as one week and gives 7
    // June.
    const QDate seasonEnd =
        seasonStart.isValid() ? seasonStart.addDays(qMax<qint64>(Data::Days.MaxWeek, 1) * 7 - 1) : QDate();
    // Both ends of the season belong to it. Without an opening date no day is in season, so the
    // person's own dates are not used either.
    const auto inSeason = [&](const QDate& d) {
        return d.isValid() && seasonStart.isValid() && d >= seasonStart && d <= seasonEnd;
    };
    // A person without a staff row gets invalid dates here, which the next steps replace.
    QDate start = rs.AtEnd() ? QDate() : rs.DateValue(QStringLiteral("StartDate"));
    QDate end = rs.AtEnd() ? QDate() : rs.DateValue(QStringLiteral("EndDate"));
    rs.Close();
    // The start has to be settled first, because the end is measured against it.
    if (!inSeason(start)) start = seasonStart.isValid() ? seasonStart : Clock::Now().date();
    // Keeps the end later than the start. In a season from 1 to 14 June, a stay from 10 to 20 June
    // gives 10 to 14 June. A start on 14 June leaves no later day in the season, so the end
    // becomes 15 June.
    if (!inSeason(end) || end <= start) end = seasonEnd.isValid() && seasonEnd > start ? seasonEnd : start.addDays(1);

    // The new row and its dates form one unit, and the id is returned only once that unit has
    // committed.
    Data::Transaction unit;
    const qint64 id = Data::AllocItem(RecordCode::Medication, QStringLiteral("StaffID"), staffID);
    if (id <= 0) {
        unit.Fail();
        return 0;
    }
    // Made in this unit, which no editor holds yet: the row keeps the version a new row has.
    const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
    if (!Data::DBChange(Data::Update(QStringLiteral("medication"))
                            .Set(QStringLiteral("StartDate"), QDateTime(start, QTime(0, 0)))
                            .Set(QStringLiteral("EndDate"), QDateTime(end, QTime(0, 0)))
                            .Key(QStringLiteral("MedID"), id)
                            .KeepVersion()))
        return 0;
    // Written before the commit, while the unit is still open.
    Log::LogItem(Log::Phase::After, RecordCode::Medication, Log::Action::Insert, id,
                 QStringLiteral("Added Medication"));
    return unit.Commit() ? id : 0;
}

Data::SaveResult Delete(qint64 medID) {
    RecordRemoval::Request removal;
    removal.code = RecordCode::Medication;
    removal.key = medID;
    removal.logText = QStringLiteral("Medication Deleted");
    const RecordRemoval::Result removed = RecordRemoval::Remove(removal);
    // When neither branch below applies, the result keeps its default status, which stands for a
    // failed door.
    Data::SaveResult result;
    if (removed.Removed())
        result.status = Data::SaveResult::Status::Saved;
    else if (removed.RecordGone())
        result.status = Data::SaveResult::Status::Gone;
    return result;
}

// The column name becomes part of the statement, since a name cannot be bound like a value, and it
// also picks the field to read. It must be a fixed column name of staff, not typed text.
QDateTime StayDate(qint64 staffID, const QString& column) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM staff WHERE StaffID=?"),
                        {staffID}))
        return {};
    QDateTime date;
    if (!rs.AtEnd()) date = rs.DateTimeValue(column);
    rs.Close();
    return date;
}

}  // namespace Medical::MedicationStore
