// Hiding an event, and deleting it with everything that refers to it.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "events/Persons.h"
#include "platform/Clock.h"

namespace Events {

void HideEvent(qint64 eventID, bool hide) {
    Data::RowSet rs;
    // An event that is gone has nothing to hide.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd()) return;
    if (rs.BooleanValue(QStringLiteral("HiddenEvent")) == hide) return;
    const QString text = QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) +
                         (hide ? QStringLiteral("; Event is Hidden") : QStringLiteral("; Event is not Hidden"));
    rs.Edit();
    rs.SetValue(QStringLiteral("HiddenEvent"), hide ? 1 : 0);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    // A new version, so that an editor holding the event does not write its old HiddenEvent back unnoticed.
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    if (Data::DBSaveRecord(rs)) Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
}

bool HideEvents(const QList<qint64>& eventIDs, bool hide) {
    // Events that are gone, or hidden (shown) already, are left out as HideEvent leaves them.
    QSet<qint64> change;
    if (!Data::DBSelectIn(QStringLiteral("SELECT EventID FROM event WHERE (HiddenEvent<>0)<>? AND EventID IN (%1)"),
                          eventIDs,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  change.insert(rs.IntegerValue(QStringLiteral("EventID")));
                          },
                          {hide ? 1 : 0}))
        return false;
    QList<qint64> ids;
    for (qint64 id : eventIDs)
        if (change.remove(id)) ids.append(id);
    if (ids.isEmpty()) return true;
    const QHash<qint64, QString> descs = GetEventDescs(ids, 1, true, true);
    Log::Batch lines;
    {
        Data::Transaction step;
        if (!lines.TakeBeforeImages(RecordCode::Event, ids)) return false;
        QList<QVariantList> rows;
        for (qint64 id : std::as_const(ids)) rows.append({id, hide ? 1 : 0});
        if (!Data::UpdateRows(RecordCode::Event, {QStringLiteral("HiddenEvent")}, rows)) return false;
        if (!lines.TakeImages(RecordCode::Event, ids)) return false;
        if (!step.Commit()) return false;
    }
    for (qint64 id : std::as_const(ids)) {
        const QString text = QStringLiteral("Updated Event ") + descs.value(id) +
                             (hide ? QStringLiteral("; Event is Hidden") : QStringLiteral("; Event is not Hidden"));
        lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, id, text);
        lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, id, text);
    }
    lines.Write();
    return true;
}

namespace {

// The keys of the rows of a table that refer to the event; false when the read failed. Table and key come
// from the fixed list in DeleteEvent only.
bool Keys(const QString& table, const QString& key, const QString& column, qint64 eventID, QVector<qint64>& ids) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                            column + QStringLiteral("=?"),
                        {eventID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(key);
    return true;
}

}  // namespace

namespace {

QString FirstText(const QString& sql, qint64 id, const QString& column) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {id}) || rs.AtEnd()) return QString();
    return rs.StringValue(column);
}

QString ETypeName(qint64 eTypeID) {
    return FirstText(QStringLiteral("SELECT `Name` FROM etype WHERE ETypeID=?"), eTypeID, QStringLiteral("Name"));
}

// The activity's name, a blank and the activity-location's name; empty when the row is gone.
QString ActLocNameWithAct(qint64 actLocID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name`,ActID FROM actloc WHERE ActLocID=?"), {actLocID}) ||
        rs.AtEnd())
        return QString();
    const QString actName = FirstText(QStringLiteral("SELECT `Name` FROM act WHERE ActID=?"), rs.IntegerValue("ActID"),
                                      QStringLiteral("Name"));
    return actName + QLatin1Char(' ') + rs.StringValue("Name");
}

}  // namespace

void DeleteETypeSet(qint64 eTypeSetID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=?"), {eTypeSetID})) return;
    // Another user may have removed the member since the editor loaded it: nothing to log or remove.
    if (rs.AtEnd()) return;
    const qint64 id = rs.IntegerValue("ETypeSetID");
    const QString text = ETypeName(rs.IntegerValue("ETypeID")) + QStringLiteral(" Deleted ") +
                         ActLocNameWithAct(rs.IntegerValue("ActLocID")) + QStringLiteral(" from Event Set");
    rs.Close();
    // The before image is read from the database, so the line goes out while the row still exists.
    Log::LogItem(Log::Phase::Delete, RecordCode::EventTypeSet, Log::Action::Delete, id, text);
    Data::DBExecute(QStringLiteral("DELETE FROM etypeset WHERE ETypeSetID=?"), {id});
}

void DeleteEvent(qint64 eventID) {
    // ID 0 names no event, but every chain end has ChainEventID 0: its "links" must not be cleared.
    if (eventID <= 0) return;
    // A cached value of a deleted event is never read again, so dropping it first does no harm.
    if (!Data::DropEventQuality(eventID)) return;

    QVector<qint64> ids;
    if (!Keys(QStringLiteral("gowith"), QStringLiteral("GoWithID"), QStringLiteral("EventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) People::DeleteGoWith(id);

    ids.clear();
    if (!Keys(QStringLiteral("request"), QStringLiteral("RequestID"), QStringLiteral("EventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) People::DeleteRequest(id);

    ids.clear();
    if (!Keys(QStringLiteral("missingperson"), QStringLiteral("MPID"), QStringLiteral("EventID"), eventID, ids)) return;
    if (!ids.isEmpty()) {
        for (qint64 id : std::as_const(ids))
            Log::LogItem(Log::Phase::Delete, RecordCode::MissingPerson, Log::Action::Delete, id,
                         QStringLiteral("Missing Person Record"));
        if (!Data::DBExecute(QStringLiteral("DELETE FROM missingperson WHERE EventID=?"), {eventID})) return;
    }

    ids.clear();
    if (!Keys(QStringLiteral("btkt"), QStringLiteral("BtktID"), QStringLiteral("EventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) DeleteBunkTicket(id);

    ids.clear();
    if (!Keys(QStringLiteral("stkt"), QStringLiteral("StktID"), QStringLiteral("EventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) DeleteStaffTicket(id);

    ids.clear();
    if (!Keys(QStringLiteral("ctkt"), QStringLiteral("CtktID"), QStringLiteral("EventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) DeleteCamperTicket(id, false);

    ids.clear();
    if (!Keys(QStringLiteral("signupunit"), QStringLiteral("SignupUnitID"), QStringLiteral("EventID"), eventID, ids))
        return;
    for (qint64 id : std::as_const(ids)) DeleteUnitSignup(id);

    ids.clear();
    if (!Keys(QStringLiteral("event"), QStringLiteral("EventID"), QStringLiteral("ChainEventID"), eventID, ids)) return;
    for (qint64 id : std::as_const(ids)) UnchainEvent(id);

    Data::DBExecute(QStringLiteral("DELETE FROM medprep WHERE EventID=?"), {eventID});
    Data::DBExecute(QStringLiteral("DELETE FROM livecheck WHERE EventID=?"), {eventID});

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd()) return;
    Log::LogItem(Log::Phase::Delete, RecordCode::Event, Log::Action::Delete, eventID,
                 QStringLiteral("Deleted Event ") + GetEventDesc(eventID, 1, true, true));
    Data::DBExecute(QStringLiteral("DELETE FROM event WHERE EventID=?"), {eventID});
}

}  // namespace Events
