#include "events/EventTypeStore.h"

#include "data/Data_Records.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"

namespace Events {

QString EventTypeStore::ListQuery() {
    return QStringLiteral("SELECT ETypeID, `Description` FROM etype ORDER BY `Description`;");
}

QString EventTypeStore::RecordQuery() {
    return QStringLiteral("SELECT * FROM etype WHERE `ETypeID`=?");
}

QString EventTypeStore::InUseQuery() {
    return QStringLiteral("SELECT * FROM event WHERE `ETypeID`=?");
}

EventTypeRecord EventTypeStore::FromRow(const Data::RowSet& rs) {
    EventTypeRecord r;
    r.Name = rs.StringValue(QStringLiteral("Name"));
    r.NameOnBunkSched = rs.StringValue(QStringLiteral("NameOnBunkSched"));
    r.Description = rs.StringValue(QStringLiteral("Description"));
    r.SchedCampersForGroup = rs.IntegerValue(QStringLiteral("SchedCampersForGroup"));
    r.CamperSignup = rs.IntegerValue(QStringLiteral("CamperSignup"));
    r.Overlay = rs.IntegerValue(QStringLiteral("Overlay"));
    r.NoStaffRequired = rs.IntegerValue(QStringLiteral("NoStaffRequired"));
    r.MinGenderMixedCampers = rs.IntegerValue(QStringLiteral("MinGenderMixedCampers"));
    r.ParentETypeID = rs.IntegerValue(QStringLiteral("ParentETypeID"));
    r.SignupStyle = rs.IntegerValue(QStringLiteral("SignupStyle"));
    r.SignupDescription = rs.StringValue(QStringLiteral("SignupDescription"));
    r.SignupDisplayOrder = rs.IntegerValue(QStringLiteral("SignupDisplayOrder"));
    return r;
}

std::optional<QList<EventTypeSetMember>> EventTypeStore::LoadSet(qint64 eTypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT etypeset.*, actactloc.`Name` AS ActLocName FROM etypeset INNER JOIN "
                                       "actactloc ON etypeset.ActLocID=actactloc.ActLocID WHERE ETypeID=? ORDER BY "
                                       "ActLocName"),
                        {eTypeID}))
        return std::nullopt;
    QList<EventTypeSetMember> members;
    for (; !rs.AtEnd(); rs.MoveNext())
        members.append({rs.IntegerValue(QStringLiteral("ETypeSetID")), rs.IntegerValue(QStringLiteral("ActLocID")),
                        rs.StringValue(QStringLiteral("ActLocName"))});
    rs.Close();
    return members;
}

bool EventTypeStore::SaveSetMember(qint64 eTypeID, qint64 actLocID, qint64& eTypeSetID) {
    if (eTypeSetID == 0) eTypeSetID = Data::AllocItem(RecordCode::EventTypeSet);
    if (eTypeSetID == 0) return false;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=?"), {eTypeSetID})) return false;
    if (rs.AtEnd()) return false;
    const qint64 storedActLoc = rs.IntegerValue(QStringLiteral("ActLocID"));
    QString text = QStringLiteral("Updated EType Set ") +
                   Events::GetETypeName(rs.IntegerValue(QStringLiteral("ETypeID"))) + QStringLiteral(": ") +
                   Events::GetActLocName(storedActLoc, true) + QStringLiteral("; ");
    rs.Close();
    if (actLocID != storedActLoc)
        text += QStringLiteral("Activity: ") + Events::GetActLocName(actLocID, true) + QStringLiteral("; ");
    text.chop(2);
    Log::LogItem(Log::Phase::Before, RecordCode::EventTypeSet, Log::Action::Update, eTypeSetID, text);
    if (!Data::DBExecute(QStringLiteral("UPDATE etypeset SET ETypeID=?, ActLocID=? WHERE ETypeSetID=?"),
                         {eTypeID, actLocID, eTypeSetID}))
        return false;
    Log::LogItem(Log::Phase::After, RecordCode::EventTypeSet, Log::Action::Update, eTypeSetID, text);
    return true;
}

void EventTypeStore::DeleteSetMember(qint64 eTypeSetID) {
    Events::DeleteETypeSet(eTypeSetID);
}

void EventTypeStore::DeleteSet(qint64 eTypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ETypeSetID FROM etypeset WHERE ETypeID=? ORDER BY ETypeSetID"),
                        {eTypeID}))
        return;
    QList<qint64> members;
    for (; !rs.AtEnd(); rs.MoveNext()) members << rs.IntegerValue(0);
    rs.Close();
    for (qint64 id : members) Events::DeleteETypeSet(id);
}

void EventTypeStore::ForgetQuality(qint64 eTypeID) {
    Data::DropEventQualityOf(QStringLiteral("SELECT EventID FROM event WHERE ETypeID=?"), {eTypeID});
}

std::optional<QList<qint64>> EventTypeStore::ScheduleMembers(qint64 eTypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT etypeset.ActLocID FROM etypeset INNER JOIN actloc ON "
                                       "actloc.ActLocID=etypeset.ActLocID WHERE etypeset.ETypeID=? ORDER BY "
                                       "etypeset.ETypeSetID"),
                        {eTypeID}))
        return std::nullopt;
    QList<qint64> members;
    for (; !rs.AtEnd(); rs.MoveNext()) members << rs.IntegerValue(0);
    rs.Close();
    return members;
}

std::optional<EventTypeStore::SetSlots> EventTypeStore::OccupiedSlots(qint64 eTypeID, qint64 dayBegin, qint64 dayEnd) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID, DayOfCamp, PeriodID, ActLocID FROM event WHERE ETypeID=? AND "
                                       "DayOfCamp>=? AND DayOfCamp<=?"),
                        {eTypeID, dayBegin, dayEnd}))
        return std::nullopt;
    SetSlots occupied;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 period = rs.IntegerValue(QStringLiteral("PeriodID"));
        if (period < 1) continue;
        occupied[{rs.IntegerValue(QStringLiteral("DayOfCamp")), period}].insert(
            rs.IntegerValue(QStringLiteral("ActLocID")));
    }
    rs.Close();
    return occupied;
}

qint64 EventTypeStore::MakeSetEvent(qint64 eTypeID, qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    const qint64 id = Data::AllocItem(RecordCode::Event);
    if (id == 0) return 0;
    if (!(Events::SetEventDP(id, dayOfCamp, periodID) && Events::SetEventActLoc(id, actLocID) &&
          Events::SetEventType(id, eTypeID))) {
        // A half-set event would stand in the schedule with defaults: it goes again (a delete that fails has told
        // the user, and the caller hears -1 either way).
        (void)Events::DeleteEvent(id);
        return -1;
    }
    return id;
}

}  // namespace Events
