// Time-off plans: the one place the plan editor's entries are read and written.
#include "people/TimeOffPlanStore.h"

#include "data/Data_Change.h"
#include "data/Data_Calendar.h"
#include "data/Data_Transaction.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "util/Util5.h"
#include "platform/Guards.h"

namespace People::TimeOffPlanStore {

namespace {

const QString kEntryQuery = QStringLiteral("SELECT * FROM timeoffentry WHERE `TimeOffEntryID`=?");
// The same inside a save's unit: the row held to the unit's end, so another user's removal waits for the write.
const QString kEntryLockQuery = QStringLiteral("SELECT * FROM timeoffentry WHERE `TimeOffEntryID`=? FOR UPDATE");

}  // namespace

QString ListQuery() {
    return QStringLiteral("SELECT TimeOffPlanID,`Name` FROM timeoffplan ORDER BY `Name`");
}

QString RecordQuery() {
    return QStringLiteral("SELECT * FROM timeoffplan WHERE `TimeOffPlanID`=?");
}

std::optional<std::vector<ActLocChoice>> OffActivityLocations() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT actloc.ActLocID,actactloc.Name FROM actactloc INNER JOIN actloc ON "
                                       "actactloc.ActLocID=actloc.ActLocID INNER JOIN act ON actloc.ActID=act.ActID "
                                       "WHERE act.Off <> 0")))
        return std::nullopt;
    std::vector<ActLocChoice> choices;
    for (; !rs.AtEnd(); rs.MoveNext())
        choices.push_back({rs.IntegerValue(QStringLiteral("ActLocID")), rs.StringValue(QStringLiteral("Name"))});
    rs.Close();
    return choices;
}

QString DescribeEntry(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return Events::GetActLocName(actLocID, true) + QLatin1Char(' ') +
           Util5::ShortDayDate(Data::CampDate(0, dayOfCamp)) + QLatin1Char(' ') + Events::GetPeriodName(periodID);
}

std::optional<qint64> EntryCount(qint64 planID) {
    Data::RowSet count;
    if (!Data::DBSelect(count,
                        QStringLiteral("SELECT Count(TimeOffEntryID) AS EntryCount FROM timeoffentry WHERE "
                                       "TimeOffPlanID=?"),
                        {planID}))
        return std::nullopt;
    const qint64 n = count.IntegerValue(QStringLiteral("EntryCount"));
    count.Close();
    return n;
}

std::optional<std::vector<StoredEntry>> LoadEntries(qint64 planID, qsizetype limit) {
    Data::RowSet rs;
    // Entries whose period is gone are not loaded; the entry's own UpdateBy and UpdateDate, not the period's.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT timeoffentry.TimeOffEntryID, timeoffentry.ActLocID, "
                                       "timeoffentry.DayOfCamp, timeoffentry.PeriodID, timeoffentry.UpdateBy, "
                                       "timeoffentry.UpdateDate FROM timeoffentry INNER JOIN period ON "
                                       "timeoffentry.PeriodID=period.PeriodID WHERE timeoffentry.TimeOffPlanID=? "
                                       "ORDER BY timeoffentry.DayOfCamp, period.DisplayOrder"),
                        {planID}))
        return std::nullopt;
    std::vector<StoredEntry> entries;
    for (; !rs.AtEnd() && qsizetype(entries.size()) < limit; rs.MoveNext()) {
        StoredEntry s;
        s.entry.TimeOffEntryID = rs.IntegerValue(0);
        s.entry.ActLocID = rs.IntegerValue(1);
        s.entry.DayOfCamp = rs.IntegerValue(2);
        s.entry.PeriodID = rs.IntegerValue(3);
        s.entry.UpdateBy = rs.IntegerValue(4);
        s.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
        entries.push_back(s);
    }
    rs.Close();
    return entries;
}

std::optional<StoredEntry> LoadEntry(qint64 entryID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kEntryQuery, {entryID}) || rs.AtEnd()) return std::nullopt;
    StoredEntry s;
    s.entry.TimeOffEntryID = entryID;
    s.entry.ActLocID = rs.IntegerValue(QStringLiteral("ActLocID"));
    s.entry.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    s.entry.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    s.entry.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    s.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    rs.Close();
    return s;
}

EntrySave SaveEntry(qint64 planID, TimeOffEntryRecord& e, const QDateTime& updateDate) {
    // Without an activity-location or a period the entry names no slot; the reset could make nothing of it.
    if (e.ActLocID == 0 || e.PeriodID == 0) return EntrySave::NoSlot;
    qint64 key = e.TimeOffEntryID;
    if (key == 0) {
        key = Data::AllocItem(RecordCode::TimeOffEntry);
        if (key <= 0) return EntrySave::Failed;
        // The row exists from here on: a later save writes this one rather than allocating another.
        e.TimeOffEntryID = key;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kEntryLockQuery, {key})) return EntrySave::Failed;
    // Removed by another user meanwhile: nothing to write back, and the removal stands.
    if (rs.AtEnd()) return EntrySave::Gone;
    Data::ChangeText change(QStringLiteral("Time Off Plan Entry ") +
                            DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID));
    change.AddIf(rs.IntegerValue(QStringLiteral("ActLocID")) != e.ActLocID, QStringLiteral("Activity/Location"),
                 Events::GetActLocName(e.ActLocID, false));
    change.AddIf(rs.IntegerValue(QStringLiteral("DayOfCamp")) != e.DayOfCamp, QStringLiteral("Date"),
                 Util5::ShortDayDate(Data::CampDate(0, e.DayOfCamp)));
    change.AddIf(rs.IntegerValue(QStringLiteral("PeriodID")) != e.PeriodID, QStringLiteral("Period"),
                 Events::GetPeriodName(e.PeriodID));
    rs.Close();
    const QString text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::TimeOffEntry, Log::Action::Update, key, text);
    // The stored who and when are those of the change made in the window, not of the save. The entry is one of
    // the plan's own rows, held through the plan's version.
    const Guards::Excepted own(Guards::Kind::UnversionedUpdate, "record-rows");
    if (!Data::DBChange(Data::Update(QStringLiteral("timeoffentry"))
                            .Set(QStringLiteral("TimeOffPlanID"), planID)
                            .Set(QStringLiteral("ActLocID"), e.ActLocID)
                            .Set(QStringLiteral("Week"), Data::CampWeek(e.DayOfCamp))
                            .Set(QStringLiteral("DayOfCamp"), e.DayOfCamp)
                            .Set(QStringLiteral("PeriodID"), e.PeriodID)
                            .Set(QStringLiteral("UpdateBy"), e.UpdateBy)
                            .Set(QStringLiteral("UpdateDate"), updateDate)
                            .Key(QStringLiteral("TimeOffEntryID"), key)
                            .KeepVersion()))
        return EntrySave::Failed;
    Log::LogItem(Log::Phase::After, RecordCode::TimeOffEntry, Log::Action::Update, key, text);
    e.Modified = false;
    e.Delete = false;
    return EntrySave::Stored;
}

bool DeleteEntry(TimeOffEntryRecord& e) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    // Never stored: there is no row to log or remove.
    if (e.TimeOffEntryID == 0) {
        e.Modified = false;
        return true;
    }
    // The line and the delete in one unit, or the caller's: the line names a delete that was stored.
    const bool stored = Data::RunUnit(QStringLiteral("The entry's removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, kEntryLockQuery, {e.TimeOffEntryID})) return false;
        const bool present = !rs.AtEnd();
        rs.Close();
        if (!present) return true;
        Log::LogItem(Log::Phase::Delete, RecordCode::TimeOffEntry, Log::Action::Delete, e.TimeOffEntryID,
                     DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID) + QStringLiteral(" Deleted"));
        return Data::DBChange(
            Data::Delete(QStringLiteral("timeoffentry")).Key(QStringLiteral("`TimeOffEntryID`"), e.TimeOffEntryID));
    });
    if (stored) e.Modified = false;
    return stored;
}

std::optional<qint64> PersonsOnPlan(qint64 planID, bool locked) {
    Data::RowSet used;
    if (!Data::DBSelect(used,
                        QStringLiteral("SELECT COUNT(*) AS N FROM staff WHERE `TimeOffPlanID`=?") +
                            (locked ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                        {planID}))
        return std::nullopt;
    const qint64 persons = used.IntegerValue(QStringLiteral("N"));
    used.Close();
    return persons;
}

bool DeleteEntries(qint64 planID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    // Read under their locks inside the deletion's unit: the lines name exactly the entries the statement removes.
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT TimeOffEntryID, ActLocID, DayOfCamp, PeriodID FROM timeoffentry "
                                       "WHERE `TimeOffPlanID`=? FOR UPDATE"),
                        {planID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        Log::LogItem(
            Log::Phase::Delete, RecordCode::TimeOffEntry, Log::Action::Delete, rs.IntegerValue(0),
            DescribeEntry(rs.IntegerValue(1), rs.IntegerValue(2), rs.IntegerValue(3)) + QStringLiteral(" Deleted"));
    rs.Close();
    return Data::DBChange(Data::Delete(QStringLiteral("timeoffentry")).Key(QStringLiteral("`TimeOffPlanID`"), planID));
}

}  // namespace People::TimeOffPlanStore
