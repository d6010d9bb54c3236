#include "events/EventTypeStore.h"

#include "data/Data_Change.h"
#include "platform/Guards.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events_Meanwhile.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "platform/Clock.h"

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

namespace {

using MemberSave = EventTypeStore::MemberSave;

// A place is a member of a type's set once: a new member is judged under the type's row, which every adder of a
// member and Schedule Set hold to the end of their unit, so of two users adding one place the second finds the
// first's row and keeps it (a doubled member would make two events in one slot).
MemberSave SaveSetMemberInUnit(qint64 eTypeID, qint64 actLocID, qint64& eTypeSetID) {
    if (eTypeSetID == 0) {
        Data::RowSet type;
        if (!Data::DBSelect(type, QStringLiteral("SELECT ETypeID FROM etype WHERE ETypeID=? FOR UPDATE"), {eTypeID}))
            return MemberSave::Failed;
        // The type itself gone: nothing of the save can stand, and the save's caller says so.
        if (type.AtEnd()) return MemberSave::Failed;
        type.Close();
        Data::RowSet stored;
        if (!Data::DBSelect(stored,
                            QStringLiteral("SELECT ETypeSetID FROM etypeset WHERE ETypeID=? AND ActLocID=? ORDER BY "
                                           "ETypeSetID LIMIT 1"),
                            {eTypeID, actLocID}))
            return MemberSave::Failed;
        if (!stored.AtEnd()) {
            eTypeSetID = stored.IntegerValue(QStringLiteral("ETypeSetID"));
            return MemberSave::Stored;
        }
        stored.Close();
        eTypeSetID = Data::AllocItem(RecordCode::EventTypeSet);
    }
    if (eTypeSetID == 0) return MemberSave::Failed;
    Data::RowSet rs;
    // Held to the unit's end: another user's removal waits for this write, or came before it.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=? FOR UPDATE"), {eTypeSetID}))
        return MemberSave::Failed;
    if (rs.AtEnd()) {
        // Another user removed the member meanwhile: their removal stands, the rest of the caller's unit goes on.
        TellDeleted(QStringLiteral("Event set member ") + Events::GetActLocName(actLocID, true));
        return MemberSave::Gone;
    }
    const qint64 storedActLoc = rs.IntegerValue(QStringLiteral("ActLocID"));
    QString text = QStringLiteral("Updated EType Set ") +
                   Events::GetETypeName(rs.IntegerValue(QStringLiteral("ETypeID"))) + QStringLiteral(": ") +
                   Events::GetActLocName(storedActLoc, true) + QStringLiteral("; ");
    rs.Close();
    if (actLocID != storedActLoc)
        text += QStringLiteral("Activity: ") + Events::GetActLocName(actLocID, true) + QStringLiteral("; ");
    text.chop(2);
    Log::LogItem(Log::Phase::Before, RecordCode::EventTypeSet, Log::Action::Update, eTypeSetID, text);
    if (!Data::DBChange(Data::Update(QStringLiteral("etypeset"))
                            .Set(QStringLiteral("ETypeID"), eTypeID)
                            .Set(QStringLiteral("ActLocID"), actLocID)
                            .Key(QStringLiteral("ETypeSetID"), eTypeSetID)))
        return MemberSave::Failed;
    Log::LogItem(Log::Phase::After, RecordCode::EventTypeSet, Log::Action::Update, eTypeSetID, text);
    return MemberSave::Stored;
}

}  // namespace

EventTypeStore::MemberSave EventTypeStore::SaveSetMember(qint64 eTypeID, qint64 actLocID, qint64& eTypeSetID) {
    // The member, made or changed, and its lines in one unit, or the caller's. A run again, or a unit that stored
    // nothing, starts from the key it was given.
    const qint64 given = eTypeSetID;
    MemberSave result = MemberSave::Failed;
    const bool stored = Data::RunUnit(QStringLiteral("The set member"), [&] {
        eTypeSetID = given;
        result = SaveSetMemberInUnit(eTypeID, actLocID, eTypeSetID);
        return result != MemberSave::Failed;
    });
    if (!stored) {
        eTypeSetID = given;
        return MemberSave::Failed;
    }
    return result;
}

bool EventTypeStore::DeleteSetMember(qint64 eTypeSetID) {
    return Events::DeleteETypeSet(eTypeSetID);
}

bool EventTypeStore::DeleteSet(qint64 eTypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ETypeSetID FROM etypeset WHERE ETypeID=? ORDER BY ETypeSetID"),
                        {eTypeID}))
        return false;
    QList<qint64> members;
    for (; !rs.AtEnd(); rs.MoveNext()) members << rs.IntegerValue(0);
    rs.Close();
    for (qint64 id : members)
        if (!Events::DeleteETypeSet(id)) return false;
    return true;
}

std::optional<QList<qint64>> EventTypeStore::ScheduleMembers(qint64 eTypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT etypeset.ActLocID FROM etypeset INNER JOIN actloc ON "
                                       "actloc.ActLocID=etypeset.ActLocID INNER JOIN act ON act.ActID=actloc.ActID "
                                       "WHERE etypeset.ETypeID=? ORDER BY etypeset.ETypeSetID"),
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

qint64 EventTypeStore::ScheduleSet(qint64 eTypeID, qint64 dayBegin, qint64 dayEnd) {
    QList<qint64> ids;
    Log::Batch lines;
    const bool stored = Data::RunUnit(QStringLiteral("The events of the set"), Data::UnitLength::Job, [&] {
        ids.clear();
        lines = Log::Batch();
        // The type's row held to the end: a second Schedule Set of the type waits for this one, and then finds
        // this one's events in their slots.
        Data::RowSet type;
        if (!Data::DBSelect(type, QStringLiteral("SELECT ETypeID FROM etype WHERE ETypeID=? FOR UPDATE"), {eTypeID}))
            return false;
        if (type.AtEnd()) return true;
        type.Close();
        // Only what is stored now counts, not what this run creates.
        const std::optional<QList<qint64>> members = ScheduleMembers(eTypeID);
        if (!members) return false;
        // The members' places, before the slots are judged: a writer putting an event there meanwhile waits.
        if (!LockSlotsInto(*members)) return false;
        const std::optional<SetSlots> occupied = OccupiedSlots(eTypeID, dayBegin, dayEnd);
        if (!occupied) return false;
        QList<EventSlots::Slot> wanted;
        for (const auto& [slot, held] : *occupied)
            for (qint64 actLoc : *members)
                if (!held.count(actLoc)) wanted.append({actLoc, slot.first, slot.second});
        // Each new event written once, placed, given its activity and its type.
        return EventSlots::MakeEach(wanted, lines, ids, eTypeID);
    });
    if (!stored) return -1;
    lines.Write();
    return ids.size();
}

}  // namespace Events
