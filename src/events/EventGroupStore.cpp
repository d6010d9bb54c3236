/*
 * Reads event groups with their member events and saves a group's Locked flag under a version
 * check. Load and Save share one SELECT and one row reader. Save compares the Seq the caller
 * loaded with the stored row, so the loaded record has to be kept unchanged beside the edited one.
 */
#include "events/EventGroupStore.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"

namespace Events {

namespace {

const QString kGroupSelect = QStringLiteral("SELECT * FROM egroup WHERE `GroupID`=?");

// A missing row is no failure: the record comes back with its GroupID and Found false. The caller
// still closes the row set.
EventGroupRecord FromRow(qint64 groupID, const Data::RowSet& rs) {
    EventGroupRecord r;
    r.GroupID = groupID;
    r.Found = !rs.AtEnd();
    if (!r.Found) return r;
    r.Locked = rs.BooleanValue(QStringLiteral("Locked"));
    r.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.UpdateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    r.Seq = rs.IntegerValue(QStringLiteral("Seq"));
    return r;
}

}  // namespace

std::optional<EventGroupRecord> EventGroupStore::Load(qint64 groupID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kGroupSelect, {groupID})) return std::nullopt;
    const EventGroupRecord r = FromRow(groupID, rs);
    rs.Close();
    return r;
}

// The inner joins leave out events without an activity or period row; an event without a type row
// stays in.
std::optional<QList<EventGroupMember>> EventGroupStore::Members(qint64 groupID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, event.HiddenEvent FROM ((event INNER JOIN act ON "
                                       "event.ActID = act.ActID) LEFT JOIN etype ON event.ETypeID = etype.ETypeID) "
                                       "INNER JOIN period ON event.PeriodID = period.PeriodID WHERE GroupID=? ORDER BY "
                                       "act.Name, etype.Name, event.DayOfCamp, period.DisplayOrder"),
                        {groupID}))
        return std::nullopt;
    QList<EventGroupMember> members;
    for (; !rs.AtEnd(); rs.MoveNext())
        members.append({rs.IntegerValue(QStringLiteral("EventID")), rs.BooleanValue(QStringLiteral("HiddenEvent"))});
    rs.Close();
    return members;
}

qint64 EventGroupStore::NewGroup() {
    return Data::AllocItem(RecordCode::EventGroup);
}

// Locked is the only field compared, so a new editable field needs its own AddIf here and its
// column in Save.
QString EventGroupStore::ChangeText(const EventGroupRecord& edit, const EventGroupRecord& stored) {
    Data::ChangeText change(QStringLiteral("Event Group"));
    change.AddIf(stored.Locked != edit.Locked, QStringLiteral("Locked"), Globals::YesNo(edit.Locked));
    return change.Finish();
}

// Key and version come from loaded; edit supplies only the new Locked value.
Data::SaveResult EventGroupStore::Save(const EventGroupRecord& edit, const EventGroupRecord& loaded) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kGroupSelect, {loaded.GroupID})) return {};
    // A refusal is returned before anything is logged or written.
    if (std::optional<Data::SaveResult> refused = Data::ReadForSave(rs, loaded.Seq)) return *refused;
    // Logged against the row as it stands now, which the version check has just matched.
    const QString text = ChangeText(edit, FromRow(loaded.GroupID, rs));
    rs.Close();
    Log::LogItem(Log::Phase::Before, RecordCode::EventGroup, Log::Action::Update, loaded.GroupID, text);
    const Data::SaveResult saved = Data::SaveVersioned(RecordCode::EventGroup, loaded.GroupID, loaded.Seq,
                                                       {{QStringLiteral("Locked"), Globals::CBoolByte(edit.Locked)}});
    // The After line is written only when the row was really saved.
    if (saved.Saved())
        Log::LogItem(Log::Phase::After, RecordCode::EventGroup, Log::Action::Update, loaded.GroupID, text);
    return saved;
}

}  // namespace Events
