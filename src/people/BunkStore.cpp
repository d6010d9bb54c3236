// Bunks: the one place the bunk windows' rows beyond the record's own are read and written.
#include "people/BunkStore.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "platform/Guards.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "log/RecordRemoval.h"
#include "people/People.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

namespace People::BunkStore {

QString ListQuery() {
    return QStringLiteral("SELECT BunkID,`Name`, `Description` FROM bunk ORDER BY DisplayOrder");
}

QString RecordQuery() {
    return QStringLiteral("SELECT * FROM bunk WHERE `BunkID`=?");
}

bool UnitOf(qint64 bunkID, std::optional<qint64>& unit) {
    unit.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT UnitID FROM bunk WHERE BunkID=?"), {bunkID})) return false;
    if (!rs.AtEnd()) unit = rs.IntegerValue(QStringLiteral("UnitID"));
    rs.Close();
    return true;
}

std::optional<std::vector<BunkSession>> LoadSessions(qint64 bunkID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT session.SessionID, session.Name FROM bunksession INNER JOIN session ON "
                                       "bunksession.SessionID=session.SessionID WHERE BunkID=? ORDER BY "
                                       "session.DisplayOrder"),
                        {bunkID}))
        return std::nullopt;
    std::vector<BunkSession> sessions;
    for (; !rs.AtEnd(); rs.MoveNext()) sessions.push_back({rs.IntegerValue(0), rs.StringValue(QStringLiteral("Name"))});
    rs.Close();
    return sessions;
}

bool SaveSessions(qint64 bunkID, const QString& bunkName, const QList<qint64>& sessions) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    QVariantList keys;
    QStringList markers;
    for (qint64 id : sessions) {
        keys << id;
        markers << QStringLiteral("?");
    }
    const QString inList = markers.join(QLatin1Char(','));

    Data::RowSet gone;
    const bool selected =
        keys.isEmpty()
            ? Data::DBSelect(gone, QStringLiteral("SELECT * FROM bunksession WHERE `BunkID`=?"), {bunkID})
            : Data::DBSelect(gone,
                             QStringLiteral("SELECT * FROM bunksession WHERE `BunkID`=? AND `SessionID` NOT IN (") +
                                 inList + QStringLiteral(")"),
                             QVariantList{bunkID} + keys);
    if (!selected) return false;
    for (; !gone.AtEnd(); gone.MoveNext()) {
        const qint64 bsid = gone.IntegerValue(QStringLiteral("BSID"));
        Log::LogItem(Log::Phase::Delete, RecordCode::BunkSession, Log::Action::Delete, bsid,
                     Data::Days.BunkWord + QLatin1Char(' ') + bunkName + QStringLiteral(" Removed Session ") +
                         Util5::GetSessionName(gone.IntegerValue(QStringLiteral("SessionID"))));
        if (!Data::DBChange(Data::Delete(QStringLiteral("bunksession")).Key(QStringLiteral("`BSID`"), bsid)))
            return false;
    }
    gone.Close();
    if (keys.isEmpty()) return true;

    Data::RowSet added;
    if (!Data::DBSelect(added,
                        QStringLiteral("SELECT * FROM session WHERE `SessionID` IN (") + inList +
                            QStringLiteral(") AND `SessionID` NOT IN (SELECT `SessionID` FROM bunksession WHERE "
                                           "`BunkID`=?)"),
                        keys + QVariantList{bunkID}))
        return false;
    for (; !added.AtEnd(); added.MoveNext()) {
        const qint64 bsid = Data::AllocItem(RecordCode::BunkSession);
        if (bsid <= 0) return false;
        // Made in this unit: the row keeps the version a new row has.
        const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
        if (!Data::DBChange(Data::Update(QStringLiteral("bunksession"))
                                .Set(QStringLiteral("`SessionID`"), added.IntegerValue(QStringLiteral("SessionID")))
                                .Set(QStringLiteral("`BunkID`"), bunkID)
                                .Key(QStringLiteral("`BSID`"), bsid)
                                .KeepVersion()))
            return false;  // the save's unit fails with it, so no row naming no bunk and no session is stored
    }
    added.Close();
    return true;
}

namespace {

QString Locking(bool locked) {
    return locked ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
}

}  // namespace

std::optional<bool> InSession(qint64 bunkID, bool locked) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM bunksession WHERE `BunkID`=?") + Locking(locked), {bunkID}))
        return std::nullopt;
    const bool inSession = !rs.AtEnd();
    rs.Close();
    return inSession;
}

std::optional<QStringList> Residents(qint64 bunkID, bool locked) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `StaffID` FROM staff WHERE `BunkID`=?") + Locking(locked), {bunkID}))
        return std::nullopt;
    QStringList names;
    for (; !rs.AtEnd(); rs.MoveNext()) names << People::GetPersonName(rs.IntegerValue(0), false, false);
    rs.Close();
    return names;
}

namespace {

// The lock order for a unit that deletes or merges bunks: the events of their tickets, then the bunks (exclusive),
// so that an editor or job adding one of them to an event either stored its ticket before (and it is read here) or
// waits and then finds the bunk gone. False when a read failed.
bool LockBunks(const QList<qint64>& bunks, Events::LockedEvents& locked) {
    QList<qint64> events;
    if (!Data::DBSelectIn(QStringLiteral("SELECT DISTINCT EventID FROM btkt WHERE BunkID IN (%1)"), bunks,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) events << rs.IntegerValue(QStringLiteral("EventID"));
                          }))
        return false;
    return Events::LockForTickets({events, {}, bunks, true, {}}, locked);
}

}  // namespace

bool LockForRemoval(const QList<qint64>& bunks) {
    Events::LockedEvents locked;
    return LockBunks(bunks, locked);
}

bool DeleteTickets(qint64 bunkID) {
    return Data::RunUnit(QStringLiteral("The deletion of the ") + Data::Days.BunkWord.toLower(), [bunkID] {
        Events::LockedEvents locked;
        if (!LockBunks({bunkID}, locked)) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM btkt WHERE `BunkID`=?"), {bunkID})) return false;
        QList<qint64> tickets;
        for (; !rs.AtEnd(); rs.MoveNext()) tickets << rs.IntegerValue(QStringLiteral("BtktID"));
        rs.Close();
        for (qint64 id : std::as_const(tickets))
            if (!Events::DeleteBunkTicket(id)) return false;
        return true;
    });
}

std::optional<bool> CopyFieldsInUnit(qint64 sourceID, qint64 copyID, const QString& suffix, const QDateTime& now) {
    Data::RowSet source;
    if (!Data::DBSelect(source, QStringLiteral("SELECT * FROM bunk WHERE `BunkID`=?"), {sourceID}) || source.AtEnd())
        return std::nullopt;
    Data::RowSet target;
    if (!Data::DBSelect(target, QStringLiteral("SELECT * FROM bunk WHERE `BunkID`=?"), {copyID}) || target.AtEnd())
        return std::nullopt;
    // The suffix stays whole; the source's name gives way so the copy's name fits its column.
    QString name = source.StringValue(QStringLiteral("Name"));
    if (const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(RecordCode::Bunk, QStringLiteral("Name")))
        if (f->FieldSize > 0) name.truncate(qMax<qint64>(0, f->FieldSize - suffix.size()));
    target.Edit();
    target.SetValue(QStringLiteral("Name"), name + suffix);
    target.SetValue(QStringLiteral("Description"), source.StringValue(QStringLiteral("Description")));
    target.SetValue(QStringLiteral("ExternalName"), QString());
    target.SetValue(QStringLiteral("Gender"), source.IntegerValue(QStringLiteral("Gender")));
    target.SetValue(QStringLiteral("UnitID"), source.IntegerValue(QStringLiteral("UnitID")));
    target.SetValue(QStringLiteral("Trainee"), source.IntegerValue(QStringLiteral("Trainee")));
    target.SetValue(QStringLiteral("DisplayOrder"), source.IntegerValue(QStringLiteral("DisplayOrder")) + 1);
    target.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    target.SetValue(QStringLiteral("UpdateDate"), now);
    source.Close();
    const bool stored = Data::DBSaveRecord(target);
    target.Close();
    return stored;
}

std::optional<bool> CopyFields(qint64 sourceID, qint64 copyID, const QString& suffix, const QDateTime& now) {
    // Its row and lines in one unit, or the caller's.
    std::optional<bool> result{};
    const bool stored = Data::RunUnit(QStringLiteral("The copy's fields"), [&] {
        result = CopyFieldsInUnit(sourceID, copyID, suffix, now);
        return true;
    });
    // Rows read but not stored (the write or the unit's commit failed) is the failure the caller names; rows not
    // read are nullopt, as the read's door has told.
    if (!stored && result) return false;
    return result;
}

std::optional<QList<qint64>> TicketEvents(qint64 bunkID) {
    Data::RowSet tickets;
    if (!Data::DBSelect(tickets, QStringLiteral("SELECT * FROM btkt WHERE `BunkID`=?"), {bunkID})) return std::nullopt;
    QList<qint64> events;
    for (; !tickets.AtEnd(); tickets.MoveNext()) events << tickets.IntegerValue(QStringLiteral("EventID"));
    tickets.Close();
    return events;
}

bool MergeInto(qint64 merged, qint64 target) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    bool targetGone = false;
    const bool stored = Data::RunUnit(QStringLiteral("The merge"), [merged, target, &targetGone] {
        // After the locks no editor adds either bunk to an event until the merge is stored, so the tickets read
        // below are all there are.
        Events::LockedEvents locked;
        if (!LockBunks({merged, target}, locked)) return false;
        // A target deleted meanwhile: nothing changes.
        targetGone = !locked.bunks.contains(target);
        if (targetGone) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `UnitID` FROM bunk WHERE `BunkID`=?"), {target}) || rs.AtEnd())
            return false;
        const qint64 unit = rs.IntegerValue(QStringLiteral("UnitID"));
        rs.Close();
        // An event that holds both bunks keeps the target's ticket alone. The server refuses a subquery on the
        // table being changed, but not a derived table that it has to materialise (DISTINCT makes sure of it).
        if (!Data::DBChange(Data::Delete(QStringLiteral("btkt"))
                                .Where(QStringLiteral("`BunkID`=? AND `EventID` IN (SELECT t.EventID FROM (SELECT "
                                                      "DISTINCT `EventID` FROM btkt WHERE `BunkID`=?) t)"),
                                       {merged, target})) ||
            !Data::DBChange(Data::Update(QStringLiteral("staff"))
                                .Set(QStringLiteral("BunkID"), target)
                                .Set(QStringLiteral("UnitID"), unit)
                                .Where(QStringLiteral("`BunkID`=?"), {merged})) ||
            !Data::DBChange(Data::Update(QStringLiteral("btkt"))
                                .Set(QStringLiteral("BunkID"), target)
                                .Where(QStringLiteral("`BunkID`=?"), {merged})))
            return false;
        return true;
    });
    // Told once the unit has let the rows go, or, inside the deletion's unit, once that has ended.
    if (targetGone)
        RecordRemoval::Refuse(Events::DeletedMeanwhile(QStringLiteral("The ") + Data::Days.BunkWord.toLower() +
                                                       QStringLiteral(" to merge into")));
    return stored;
}

}  // namespace People::BunkStore
