// Hiding an event, and deleting it with everything that refers to it.
#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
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
#include "platform/Guards.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace Events {

bool HideEvent(qint64 eventID, bool hide) {
    // The row and its lines in one unit (or the caller's).
    return Data::RunUnit(QStringLiteral("The event's change"), [&] {
        Data::RowSet rs;
        // An event that is gone has nothing to hide.
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID})) return false;
        if (rs.AtEnd() || rs.BooleanValue(QStringLiteral("HiddenEvent")) == hide) return true;
        const QString text = QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) +
                             (hide ? QStringLiteral("; Event is Hidden") : QStringLiteral("; Event is not Hidden"));
        rs.Edit();
        rs.SetValue(QStringLiteral("HiddenEvent"), hide ? 1 : 0);
        Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        // A new version, so that an editor holding the event does not write its old HiddenEvent back unnoticed.
        rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
        if (!Data::DBSaveRecord(rs)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
        return true;
    });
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
    // Run again whole, from no images, when it met another user's unit.
    if (!Data::RunUnit(hide ? QStringLiteral("The hiding of the events") : QStringLiteral("The showing of the events"),
                       [&] {
                           lines = {};
                           if (!lines.TakeBeforeImages(RecordCode::Event, ids)) return false;
                           QList<QVariantList> rows;
                           for (qint64 id : std::as_const(ids)) rows.append({id, hide ? 1 : 0});
                           return Data::UpdateRows(RecordCode::Event, {QStringLiteral("HiddenEvent")}, rows) &&
                                  lines.TakeImages(RecordCode::Event, ids);
                       }))
        return false;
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

bool DeleteETypeSet(qint64 eTypeSetID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    // The line and the delete in one unit (or the caller's): the line names a delete that was stored.
    return Data::RunUnit(QStringLiteral("The set member's removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM etypeset WHERE `ETypeSetID`=?"), {eTypeSetID}))
            return false;
        // Another user may have removed the member since the editor loaded it: nothing to log or remove.
        if (rs.AtEnd()) return true;
        const qint64 id = rs.IntegerValue("ETypeSetID");
        const QString text = ETypeName(rs.IntegerValue("ETypeID")) + QStringLiteral(" Deleted ") +
                             ActLocNameWithAct(rs.IntegerValue("ActLocID")) + QStringLiteral(" from Event Set");
        rs.Close();
        // The before image is read from the database, so the line goes out while the row still exists.
        Log::LogItem(Log::Phase::Delete, RecordCode::EventTypeSet, Log::Action::Delete, id, text);
        return Data::DBChange(Data::Delete(QStringLiteral("etypeset")).Key(QStringLiteral("ETypeSetID"), id));
    });
}

namespace {
bool DeleteEventStep(qint64 eventID);
}  // namespace

bool DeleteEvent(qint64 eventID) {
    // ID 0 names no event, but every chain end has ChainEventID 0: its "links" must not be cleared.
    if (eventID <= 0) return true;
    // One unit, the event locked first as every ticket writer locks it, so that no writer's ticket stays on it.
    return Data::RunUnit(QStringLiteral("The deletion of the event"), [eventID] {
        LockedEvents locked;
        if (!LockForTickets({{eventID}, {}, {}, true, {}}, locked)) return false;
        return DeleteEventStep(eventID);
    });
}

namespace {

bool DeleteEventStep(qint64 eventID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    QVector<qint64> ids;
    if (!Keys(QStringLiteral("gowith"), QStringLiteral("GoWithID"), QStringLiteral("EventID"), eventID, ids))
        return false;
    for (qint64 id : std::as_const(ids))
        if (!People::DeleteGoWith(id)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("request"), QStringLiteral("RequestID"), QStringLiteral("EventID"), eventID, ids))
        return false;
    for (qint64 id : std::as_const(ids))
        if (!People::DeleteRequest(id)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("missingperson"), QStringLiteral("MPID"), QStringLiteral("EventID"), eventID, ids))
        return false;
    if (!ids.isEmpty()) {
        for (qint64 id : std::as_const(ids))
            Log::LogItem(Log::Phase::Delete, RecordCode::MissingPerson, Log::Action::Delete, id,
                         QStringLiteral("Missing Person Record"));
        if (!Data::DBChange(Data::Delete(QStringLiteral("missingperson")).Key(QStringLiteral("EventID"), eventID)))
            return false;
    }

    ids.clear();
    if (!Keys(QStringLiteral("btkt"), QStringLiteral("BtktID"), QStringLiteral("EventID"), eventID, ids)) return false;
    for (qint64 id : std::as_const(ids))
        if (!DeleteBunkTicket(id)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("stkt"), QStringLiteral("StktID"), QStringLiteral("EventID"), eventID, ids)) return false;
    for (qint64 id : std::as_const(ids))
        if (!DeleteStaffTicket(id)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("ctkt"), QStringLiteral("CtktID"), QStringLiteral("EventID"), eventID, ids)) return false;
    for (qint64 id : std::as_const(ids))
        if (!DeleteCamperTicket(id, false)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("signupunit"), QStringLiteral("SignupUnitID"), QStringLiteral("EventID"), eventID, ids))
        return false;
    for (qint64 id : std::as_const(ids))
        if (!DeleteUnitSignup(id)) return false;

    ids.clear();
    if (!Keys(QStringLiteral("event"), QStringLiteral("EventID"), QStringLiteral("ChainEventID"), eventID, ids))
        return false;
    for (qint64 id : std::as_const(ids))
        if (!UnchainEvent(id)) return false;

    if (!Data::DBChange(Data::Delete(QStringLiteral("medprep")).Key(QStringLiteral("EventID"), eventID)) ||
        !Data::DBChange(Data::Delete(QStringLiteral("livecheck")).Key(QStringLiteral("EventID"), eventID)))
        return false;

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID})) return false;
    // Deleted by another user already: nothing of it is left to remove.
    if (rs.AtEnd()) return true;
    Log::LogItem(Log::Phase::Delete, RecordCode::Event, Log::Action::Delete, eventID,
                 QStringLiteral("Deleted Event ") + GetEventDesc(eventID, 1, true, true));
    return Data::DBChange(Data::Delete(QStringLiteral("event")).Key(QStringLiteral("EventID"), eventID));
}

}  // namespace

namespace {

// One removed row of the cascade: its key, record type and change line.
struct Removal {
    qint64 code, id;
    QString text;
};

}  // namespace

bool DeleteEvents(const QList<qint64>& eventIDs) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    QList<qint64> ids;
    QHash<qint64, int> order;
    for (qint64 id : eventIDs)
        if (id > 0 && !order.contains(id)) {
            order.insert(id, int(ids.size()));
            ids << id;
        }
    if (ids.isEmpty()) return true;

    // The lines of each event in the order DeleteEvent writes them.
    QHash<qint64, QList<Removal>> removals;
    QHash<qint64, QList<qint64>> unchained;  // per deleted event, the events that continued it and stay linked
    QHash<qint64, QString> eventTexts;
    Log::Batch images, unchainBefore, unchainAfter, lines;
    QList<QPair<qint64, qint64>> counts;
    QList<qint64> unchainIDs;
    QHash<qint64, QString> descsTimed, descs;
    // A run the server rolls back for a deadlock is run again from nothing.
    const bool stored = Data::RunUnit(QStringLiteral("The deletion of the events"), [&] {
        removals.clear();
        unchained.clear();
        eventTexts.clear();
        images = unchainBefore = unchainAfter = Log::Batch();
        counts.clear();
        unchainIDs.clear();
        // The events first, as every ticket writer locks them: one that writes onto them meanwhile has stored its
        // ticket before (and it is read and removed below) or waits and finds the events gone.
        LockedEvents locked;
        if (!LockForTickets({ids, {}, {}, true, {}}, locked)) return false;
        descsTimed = GetEventDescs(ids, 1, true, true);
        descs = GetEventDescs(ids, 1, false, true);

        // Go-with rows are few: their own deletion, inside the unit.
        QList<qint64> goWiths;
        if (!Data::DBSelectIn(QStringLiteral("SELECT GoWithID, EventID FROM gowith WHERE EventID IN (%1) ORDER BY "
                                             "GoWithID"),
                              ids, [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      goWiths << rs.IntegerValue(QStringLiteral("GoWithID"));
                              }))
            return false;

        // Each table's rows of the events: key, event and the text of its line.
        struct Table {
            qint64 code;
            QString select, key, table;  // table: where the rows are removed by key
            std::function<QString(const Data::RowSet&)> text;
        };
        const QString bunkWord = Data::Days.BunkWord;
        const QString unitWord = Data::Days.UnitWord;
        const QList<Table> tables{
            {RecordCode::CamperRequest,
             QStringLiteral("SELECT RequestID, EventID FROM request WHERE EventID IN (%1) ORDER BY RequestID"),
             QStringLiteral("RequestID"), QStringLiteral("request"),
             [&](const Data::RowSet& rs) {
                 return QStringLiteral(" Deleted Request for  ") +
                        descsTimed.value(rs.IntegerValue(QStringLiteral("EventID")));
             }},
            {RecordCode::MissingPerson,
             QStringLiteral("SELECT MPID, EventID FROM missingperson WHERE EventID IN (%1) ORDER BY MPID"),
             QStringLiteral("MPID"), QStringLiteral("missingperson"),
             [](const Data::RowSet&) { return QStringLiteral("Missing Person Record"); }},
            {RecordCode::BunkTicket,
             QStringLiteral("SELECT btkt.BtktID, btkt.EventID, bunk.`Name` FROM btkt LEFT JOIN bunk ON "
                            "btkt.BunkID=bunk.BunkID WHERE btkt.EventID IN (%1) ORDER BY btkt.BtktID"),
             QStringLiteral("BtktID"), QStringLiteral("btkt"),
             [&](const Data::RowSet& rs) {
                 return QStringLiteral("Removed ") + bunkWord + QLatin1Char(' ') +
                        rs.StringValue(QStringLiteral("Name")) + QStringLiteral(" from Event ") +
                        descs.value(rs.IntegerValue(QStringLiteral("EventID")));
             }},
            {RecordCode::StaffTicket,
             QStringLiteral("SELECT stkt.StktID, stkt.EventID, staff.Pname AS PName FROM stkt LEFT JOIN staff ON "
                            "stkt.StaffID=staff.StaffID WHERE stkt.EventID IN (%1) ORDER BY stkt.StktID"),
             QStringLiteral("StktID"), QStringLiteral("stkt"),
             [&](const Data::RowSet& rs) {
                 return QStringLiteral("Removed Staff ") + rs.StringValue(QStringLiteral("PName")) +
                        QStringLiteral(" from Event ") + descs.value(rs.IntegerValue(QStringLiteral("EventID")));
             }},
            {RecordCode::CamperTicket,
             QStringLiteral("SELECT ctkt.CtktID, ctkt.EventID, ctkt.CamperStaffID, staff.Pname AS PName FROM ctkt "
                            "LEFT JOIN staff ON ctkt.CamperStaffID=staff.StaffID WHERE ctkt.EventID IN (%1) ORDER BY "
                            "ctkt.CtktID"),
             QStringLiteral("CtktID"), QStringLiteral("ctkt"),
             [&](const Data::RowSet& rs) {
                 counts.append(
                     {rs.IntegerValue(QStringLiteral("EventID")), rs.IntegerValue(QStringLiteral("CamperStaffID"))});
                 return QStringLiteral("Removed Camper ") + rs.StringValue(QStringLiteral("PName")) +
                        QStringLiteral(" from Event ") + descs.value(rs.IntegerValue(QStringLiteral("EventID")));
             }},
            // A signup whose unit is gone stays, as DeleteUnitSignup leaves it.
            {RecordCode::SignupUnit,
             QStringLiteral("SELECT signupunit.SignupUnitID, signupunit.EventID, unit.`Name` AS UnitName FROM "
                            "signupunit INNER JOIN unit ON signupunit.UnitID=unit.UnitID WHERE signupunit.EventID IN "
                            "(%1) ORDER BY signupunit.SignupUnitID"),
             QStringLiteral("SignupUnitID"), QStringLiteral("signupunit"),
             [&](const Data::RowSet& rs) {
                 return QStringLiteral("Removed Signup ") + unitWord + QLatin1Char(' ') +
                        rs.StringValue(QStringLiteral("UnitName")) + QStringLiteral(" from Event ") +
                        descs.value(rs.IntegerValue(QStringLiteral("EventID")));
             }},
        };
        for (qint64 id : std::as_const(goWiths))
            if (!People::DeleteGoWith(id)) return false;
        for (const Table& t : tables) {
            QList<qint64> keys;
            if (!Data::DBSelectIn(t.select, ids, [&](Data::RowSet& rs) {
                    for (; !rs.AtEnd(); rs.MoveNext()) {
                        const qint64 key = rs.IntegerValue(t.key);
                        keys << key;
                        removals[rs.IntegerValue(QStringLiteral("EventID"))].append({t.code, key, t.text(rs)});
                    }
                }))
                return false;
            if (!images.TakeImages(t.code, keys) || !Data::DBChange(Data::Delete(t.table).KeyIn(t.key, keys)))
                return false;
        }

        // The events that continue a deleted one lose the link, unless DeleteEvent has already removed them
        // when their turn came before it.
        if (!Data::DBSelectIn(QStringLiteral("SELECT EventID, ChainEventID FROM event WHERE ChainEventID IN (%1) "
                                             "ORDER BY EventID"),
                              ids, [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext()) {
                                      const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
                                      const qint64 of = rs.IntegerValue(QStringLiteral("ChainEventID"));
                                      if (order.contains(id) && order[id] < order[of]) continue;
                                      unchained[of] << id;
                                      unchainIDs << id;
                                  }
                              }))
            return false;
        QHash<qint64, QString> unchainDescs;
        if (!unchainIDs.isEmpty()) {
            unchainDescs = GetEventDescs(unchainIDs, 1, true, true);
            QList<QVariantList> rows;
            for (qint64 id : std::as_const(unchainIDs)) rows.append({id, 0});
            if (!unchainBefore.TakeImages(RecordCode::Event, unchainIDs) ||
                !Data::UpdateRows(RecordCode::Event, {QStringLiteral("ChainEventID")}, rows) ||
                !unchainAfter.TakeImages(RecordCode::Event, unchainIDs))
                return false;
        }
        for (auto u = unchained.begin(); u != unchained.end(); ++u)
            for (qint64 id : std::as_const(u.value()))
                eventTexts.insert(-id, QStringLiteral("Updated Event ") + unchainDescs.value(id) +
                                           QStringLiteral("; Event does not continue"));

        if (!Data::DBChange(Data::Delete(QStringLiteral("medprep")).KeyIn(QStringLiteral("EventID"), ids)) ||
            !Data::DBChange(Data::Delete(QStringLiteral("livecheck")).KeyIn(QStringLiteral("EventID"), ids)))
            return false;
        QList<qint64> present;
        for (qint64 id : std::as_const(ids))
            if (descsTimed.contains(id)) present << id;
        if (!images.TakeImages(RecordCode::Event, present) ||
            !Data::DBChange(Data::Delete(QStringLiteral("event")).KeyIn(QStringLiteral("EventID"), present)))
            return false;
        for (qint64 id : std::as_const(present))
            eventTexts.insert(id, QStringLiteral("Deleted Event ") + descsTimed.value(id));
        return true;
    });
    if (!stored) return false;

    // Event by event, as one by one: its rows table by table, the events that continued it, then its own row.
    for (qint64 id : std::as_const(ids)) {
        QList<Removal> rows = removals.value(id);
        // The tables in the order of the cascade; each table's rows in key order.
        const qint64 cascade[] = {RecordCode::CamperRequest, RecordCode::MissingPerson, RecordCode::BunkTicket,
                                  RecordCode::StaffTicket,   RecordCode::CamperTicket,  RecordCode::SignupUnit};
        for (qint64 code : cascade)
            for (const Removal& r : std::as_const(rows))
                if (r.code == code)
                    lines.Add(Log::Phase::Delete, r.code, Log::Action::Delete, r.id, r.text,
                              images.Image(r.code, r.id));
        for (qint64 other : unchained.value(id)) {
            const QString text = eventTexts.value(-other);
            lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, other, text,
                      unchainBefore.Image(RecordCode::Event, other));
            lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, other, text,
                      unchainAfter.Image(RecordCode::Event, other));
        }
        if (eventTexts.contains(id))
            lines.Add(Log::Phase::Delete, RecordCode::Event, Log::Action::Delete, id, eventTexts.value(id),
                      images.Image(RecordCode::Event, id));
    }
    lines.Write();
    return true;
}

}  // namespace Events
