// Bunk, staff and camper tickets one at a time. Every change drops the event's cached quality and is logged
// with its record image: an insertion after its row is saved, a deletion before its row goes.
#include "events/Events.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"

#include "data/Data_AfterUnit.h"
#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "log/Log.h"
#include "events/Persons.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "platform/Guards.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace Events {

namespace {

// Removes a ticket row after making sure it is still there, so a ticket removed meanwhile is left alone.
bool DeleteTicketRow(const QString& table, const QString& key, qint64 id) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    // table and key come from the fixed list of ticket tables below, never from data.
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral("=?"),
            {id}) ||
        rs.AtEnd())
        return false;
    return Data::DBChange(Data::Delete(table).Key(key, id));
}

// Gone: what the ticket was to stand on is gone, and nothing of the walk is stored.
enum class Step { Stop, Continue, Gone };

// The ticket table of a kind and its column naming the person or bunk; fixed names, never data.
struct TicketTable {
    const char* table;
    const char* key;
    const char* other;
    const char* where;
};
TicketTable TableOf(TicketKind kind) {
    switch (kind) {
        case TicketKind::Camper:
            return {"ctkt", "CtktID", "CamperStaffID", " AND Hidden=0"};
        case TicketKind::Staff:
            return {"stkt", "StktID", "StaffID", ""};
        case TicketKind::Bunk:
            break;
    }
    return {"btkt", "BtktID", "BunkID", ""};
}

}  // namespace

namespace {

// The keys one span of events' locks covers at most (TicketLocks::spans).
constexpr qsizetype kKeysPerSpan = 100000;

// Each key once, ascending, without 0.
QList<qint64> Ascending(const QList<qint64>& keys) {
    QSet<qint64> unique(keys.cbegin(), keys.cend());
    unique.remove(0);
    QList<qint64> ids(unique.cbegin(), unique.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Step 2 of the order for one table; table and key are the program's own.
bool LockRows(const char* table, const char* key, const QList<qint64>& keys, bool exclusive, QSet<qint64>& there) {
    const QList<qint64> ids = Ascending(keys);
    if (ids.isEmpty()) return true;
    const QString column = QString::fromLatin1(key);
    // Chunks in ascending order, each locked in ascending order.
    return Data::DBSelectIn(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3) ORDER BY %1 %4")
                                .arg(column, QString::fromLatin1(table), QStringLiteral("%1"),
                                     exclusive ? QStringLiteral("FOR UPDATE") : QStringLiteral("LOCK IN SHARE MODE")),
                            ids, [&](Data::RowSet& rs) {
                                for (; !rs.AtEnd(); rs.MoveNext()) there.insert(rs.IntegerValue(column));
                            });
}

}  // namespace

bool LockForTickets(const TicketLocks& what, LockedEvents& locked) {
    const QList<qint64> ids = Ascending(what.events);
    // 1. The events.
    const auto take = [&locked](Data::RowSet& rs) {
        for (; !rs.AtEnd(); rs.MoveNext())
            locked.maxCampers.insert(rs.IntegerValue(QStringLiteral("EventID")),
                                     rs.IntegerValue(QStringLiteral("MaxCampers")));
    };
    if (what.spans) {
        const QSet<qint64> asked(ids.cbegin(), ids.cend());
        for (qsizetype from = 0; from < ids.size(); from += kKeysPerSpan) {
            const qsizetype last = std::min(ids.size(), from + kKeysPerSpan) - 1;
            Data::RowSet rs;
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT EventID, MaxCampers FROM event WHERE EventID BETWEEN ? AND ? "
                                               "ORDER BY EventID FOR UPDATE"),
                                {ids[from], ids[last]}))
                return false;
            for (; !rs.AtEnd(); rs.MoveNext()) {
                const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
                if (asked.contains(id)) locked.maxCampers.insert(id, rs.IntegerValue(QStringLiteral("MaxCampers")));
            }
        }
    } else if (!ids.isEmpty() &&
               !Data::DBSelectIn(QStringLiteral("SELECT EventID, MaxCampers FROM event WHERE EventID IN (%1) ORDER "
                                                "BY EventID FOR UPDATE"),
                                 ids, take)) {
        return false;
    }
    // 2. The bunks, then the persons (a bunk merge moves the bunk's persons after locking the bunks).
    if (!LockRows("bunk", "BunkID", what.bunks, what.removing, locked.bunks) ||
        !LockRows("staff", "StaffID", what.persons, what.removing, locked.persons))
        return false;
    // 3. The tickets. Under READ COMMITTED this plain read sees every ticket committed before the locks were granted.
    if (ids.isEmpty()) return true;
    for (const TicketKind kind : what.read) {
        const TicketTable t = TableOf(kind);
        const QString other = QString::fromLatin1(t.other);
        const QString key = QString::fromLatin1(t.key);
        QHash<QPair<qint64, qint64>, qint64>& held = locked.byKind[int(kind)];
        QHash<QPair<qint64, qint64>, qint64>* first = kind == what.read.first() ? &locked.tickets : nullptr;
        if (!Data::DBSelectIn(
                QStringLiteral("SELECT %1, EventID, %2 FROM %3 WHERE EventID IN (%4)%5 ORDER BY %1")
                    .arg(key, other, QString::fromLatin1(t.table), QStringLiteral("%1"), QString::fromLatin1(t.where)),
                ids, [&](Data::RowSet& rs) {
                    for (; !rs.AtEnd(); rs.MoveNext()) {
                        const QPair<qint64, qint64> pair{rs.IntegerValue(QStringLiteral("EventID")),
                                                         rs.IntegerValue(other)};
                        if (!held.contains(pair)) held.insert(pair, rs.IntegerValue(key));
                        if (first && !first->contains(pair)) first->insert(pair, rs.IntegerValue(key));
                    }
                }))
            return false;
    }
    return true;
}

bool LockTicketEvents(TicketKind kind, const QList<qint64>& eventIDs, LockedEvents& locked) {
    return LockForTickets({eventIDs, {}, {}, false, {kind}}, locked);
}

QString DeletedMeanwhile(const QString& what) {
    return what + QStringLiteral(" has been deleted by another user, so nothing was stored for it.");
}

void TellDeleted(const QString& what) {
    Data::AfterCommit([text = DeletedMeanwhile(what)] { Util5::MessageBox(Util5::Icon::Stop, text); });
}

void TellDeleted(const QStringList& whats) {
    if (whats.isEmpty()) return;
    if (whats.size() == 1) {
        TellDeleted(whats.first());
        return;
    }
    const QString text = QString::number(whats.size()) +
                         QStringLiteral(" records have been deleted by another user, so nothing was stored for them.");
    Data::AfterCommit(
        [text, list = whats.join(QLatin1Char('\n'))] { Util5::MessageBox(Util5::Icon::Stop, text, list); });
}

QString DeletedEvent(const QString& desc) {
    return desc.isEmpty() ? QStringLiteral("An event") : QStringLiteral("Event ") + desc;
}

namespace {

// The single forms' unit stores nothing when what they write onto is gone: told after the unit, not after a commit.
void TellGone(const QString& what) {
    Data::AfterUnit([text = DeletedMeanwhile(what)] { Util5::MessageBox(Util5::Icon::Stop, text); });
}

}  // namespace

Standing HeldUnderLock(TicketKind kind, qint64 eventID, qint64 other) {
    LockedEvents locked;
    TicketLocks what{{eventID}, {}, {}, false, {kind}};
    (kind == TicketKind::Bunk ? what.bunks : what.persons) << other;
    if (!LockForTickets(what, locked)) return Standing::Gone;
    if (!locked.EventThere(eventID)) {
        TellGone(DeletedEvent(QString()));
        return Standing::Gone;
    }
    if (!(kind == TicketKind::Bunk ? locked.bunks : locked.persons).contains(other)) {
        TellGone(kind == TicketKind::Bunk    ? QStringLiteral("The ") + Data::Days.BunkWord.toLower()
                 : kind == TicketKind::Staff ? QStringLiteral("The staff member")
                                             : QStringLiteral("The camper"));
        return Standing::Gone;
    }
    return locked.Held(eventID, other) != 0 ? Standing::Held : Standing::Free;
}

namespace {

// One event of AddCamperTicket's walk; Continue when the walk goes on to the event's continuation.
Step AddOneCamperTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched,
                        qint64& chainEventID) {
    // Another user's ticket committed meanwhile counts: the camper holds one and nothing more is added.
    switch (HeldUnderLock(TicketKind::Camper, eventID, camperID)) {
        case Standing::Held:
            return Step::Stop;
        case Standing::Gone:
            return Step::Gone;
        case Standing::Free:
            break;
    }

    // An event without an event type has no precedence, like a type without it.
    Data::RowSet ev;
    if (!Data::DBSelect(ev,
                        QStringLiteral("SELECT event.DayOfCamp, event.PeriodID, event.ChainEventID, etype.Overlay FROM "
                                       "event LEFT JOIN etype ON event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                        {eventID}) ||
        ev.AtEnd())
        return Step::Stop;
    chainEventID = ev.IntegerValue(QStringLiteral("ChainEventID"));
    const qint64 day = ev.IntegerValue(QStringLiteral("DayOfCamp"));
    const qint64 periodID = ev.IntegerValue(QStringLiteral("PeriodID"));

    if (ev.IntegerValue(QStringLiteral("Overlay")) > 0) {
        Data::RowSet others;
        if (!Data::DBSelect(others,
                            QStringLiteral("SELECT ctkt.CtktID FROM (ctkt INNER JOIN event ON "
                                           "ctkt.EventID=event.EventID) LEFT JOIN etype ON event.ETypeID=etype.ETypeID "
                                           "WHERE ctkt.CamperStaffID=? AND ctkt.Hidden=0 AND event.HiddenEvent=0 AND "
                                           "event.DayOfCamp=? AND event.PeriodID=? AND IFNULL(etype.Overlay,0)=0 "
                                           "ORDER BY ctkt.CtktID"),
                            {camperID, day, periodID}))
            return Step::Stop;
        for (; !others.AtEnd(); others.MoveNext())
            if (!DeleteCamperTicket(others.IntegerValue(QStringLiteral("CtktID")), true)) return Step::Stop;
    } else {
        Data::RowSet count;
        if (!Data::DBSelect(count,
                            QStringLiteral("SELECT COUNT(ctkt.CtktID) AS Cnt FROM (ctkt INNER JOIN event ON "
                                           "ctkt.EventID=event.EventID) INNER JOIN etype ON "
                                           "event.ETypeID=etype.ETypeID WHERE ctkt.CamperStaffID=? AND ctkt.Hidden=0 "
                                           "AND event.HiddenEvent=0 AND event.DayOfCamp=? AND event.PeriodID=? AND "
                                           "etype.Overlay>0"),
                            {camperID, day, periodID}) ||
            count.AtEnd())
            return Step::Stop;
        if (count.IntegerValue(QStringLiteral("Cnt")) > 0) return Step::Stop;
    }

    const qint64 ctktID = Data::AllocItem(RecordCode::CamperTicket);
    if (ctktID == 0) return Step::Continue;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM ctkt WHERE CtktID=?"), {ctktID})) return Step::Stop;
    if (rs.AtEnd()) return Step::Continue;
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    rs.SetValue(QStringLiteral("CamperStaffID"), camperID);
    rs.SetValue(QStringLiteral("Choice"), choice);
    rs.SetValue(QStringLiteral("Hidden"), hidden ? 1 : 0);
    rs.SetValue(QStringLiteral("AutoSched"), autoSched);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(Log::Phase::After, RecordCode::CamperTicket, Log::Action::Insert, ctktID,
                     QStringLiteral("Add Camper ") + People::GetPersonName(camperID, false, false) +
                         QStringLiteral(" to Event ") + GetEventDesc(eventID, 1, true, true));
    }
    return Step::Continue;
}

}  // namespace

// ---- Bunk tickets ----

// False when nothing may be stored: the event or bunk is gone, or a read failed.
static bool AddBunkTicketStep(qint64 eventID, qint64 bunkID) {
    const Standing standing = HeldUnderLock(TicketKind::Bunk, eventID, bunkID);
    if (standing != Standing::Free) return standing == Standing::Held;
    const qint64 btktID = Data::AllocItem(RecordCode::BunkTicket);
    if (btktID == 0) return false;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM btkt WHERE BtktID=?"), {btktID}) || rs.AtEnd()) return false;
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    rs.SetValue(QStringLiteral("BunkID"), bunkID);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (!Data::DBSaveRecord(rs)) return false;
    Log::LogItem(Log::Phase::After, RecordCode::BunkTicket, Log::Action::Insert, btktID,
                 QStringLiteral("Add ") + Data::Days.BunkWord + QLatin1Char(' ') + GetBunkName(bunkID) +
                     QStringLiteral(" to Event ") + GetEventDesc(eventID, 1, true, true));
    return true;
}

// One unit: the log lines are written only when the change is stored, and a failure part way stores none of it.
bool AddBunkTicket(qint64 eventID, qint64 bunkID) {
    return Data::RunUnit(QStringLiteral("The ") + Data::Days.BunkWord.toLower() + QStringLiteral("'s assignment"),
                         [&] { return AddBunkTicketStep(eventID, bunkID); });
}

bool InsertBunkTickets(const QList<QPair<qint64, qint64>>& tickets, Log::Batch& lines, QVector<qint64>& ids,
                       const std::function<QString(qint64)>& bunkName,
                       const std::function<QString(qint64)>& eventName) {
    ids.clear();
    if (tickets.isEmpty()) return true;
    QList<qint64> events;
    QSet<qint64> seen;
    for (const auto& t : tickets)
        if (!seen.contains(t.first)) {
            seen.insert(t.first);
            events << t.first;
        }
    QList<qint64> bunks;
    for (const auto& t : tickets) bunks << t.second;
    // What stands on the events under their locks: a bunk booked there by now, or named twice here, is taken as
    // done and keeps key 0, as does one deleted meanwhile or on an event deleted meanwhile.
    LockedEvents locked;
    if (!LockForTickets({events, {}, bunks, false, {TicketKind::Bunk}}, locked)) return false;
    QList<QVariantList> rows;
    QList<qsizetype> written;
    QSet<QPair<qint64, qint64>> adding;
    QStringList gone;
    QSet<qint64> goneEvents, goneBunks;
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const auto& [eventID, bunkID] = tickets[i];
        if (!locked.EventThere(eventID)) {
            if (!goneEvents.contains(eventID)) gone << DeletedEvent(eventName ? eventName(eventID) : QString());
            goneEvents.insert(eventID);
            continue;
        }
        if (!locked.bunks.contains(bunkID)) {
            if (!goneBunks.contains(bunkID)) {
                const QString name = bunkName ? bunkName(bunkID) : QString();
                gone << (name.isEmpty() ? QStringLiteral("A ") + Data::Days.BunkWord.toLower()
                                        : Data::Days.BunkWord + QLatin1Char(' ') + name);
            }
            goneBunks.insert(bunkID);
            continue;
        }
        if (locked.Held(eventID, bunkID) != 0 || adding.contains(tickets[i])) continue;
        adding.insert(tickets[i]);
        written << i;
        rows.append({eventID, bunkID});
    }
    ids = QVector<qint64>(tickets.size(), 0);
    TellDeleted(gone);
    if (rows.isEmpty()) return true;
    QVector<qint64> made;
    if (!Data::AllocItems(RecordCode::BunkTicket, {QStringLiteral("EventID"), QStringLiteral("BunkID")}, rows, made))
        return false;
    for (qsizetype i = 0; i < written.size(); ++i) ids[written[i]] = made[i];
    return lines.TakeImages(RecordCode::BunkTicket, QList<qint64>(made.cbegin(), made.cend()));
}

bool AddBunkTickets(const QList<qint64>& eventIDs, qint64 bunkID) {
    if (eventIDs.isEmpty()) return true;
    QList<QPair<qint64, qint64>> tickets;
    for (qint64 e : eventIDs) tickets.append({e, bunkID});
    const QString bunk = GetBunkName(bunkID);
    const QString head =
        QStringLiteral("Add ") + Data::Days.BunkWord + QLatin1Char(' ') + bunk + QStringLiteral(" to Event ");
    const QHash<qint64, QString> descs = GetEventDescs(eventIDs, 1, true, true);
    Log::Batch lines;
    if (!Data::RunUnit(QStringLiteral("The ") + Data::Days.BunkWord.toLower() + QStringLiteral("'s assignments"), [&] {
            lines = Log::Batch();
            QVector<qint64> ids;
            if (!InsertBunkTickets(
                    tickets, lines, ids, [&bunk](qint64) { return bunk; },
                    [&descs](qint64 id) { return descs.value(id); }))
                return false;
            for (qsizetype i = 0; i < ids.size(); ++i)
                if (ids[i] != 0)
                    lines.Add(Log::Phase::After, RecordCode::BunkTicket, Log::Action::Insert, ids[i],
                              head + descs.value(eventIDs[i]));
            return true;
        }))
        return false;
    lines.Write();
    return true;
}

namespace {

// What one ticket's removal came to: removed here, gone already (another user removed it: nothing logged), or a
// read failed (the door has told the user).
enum class Removal { Removed, Gone, Failed };

// The ticket read (select: its event, what names it), its event locked, then read again under that lock, where no
// other writer of the event's tickets can remove it any more: only a ticket that is there is logged and removed.
Removal RemoveTicket(const QString& select, const QString& table, const QString& key, qint64 id, qint64 code,
                     const std::function<QString(const Data::RowSet&)>& removedText, QString& named) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, select, {id})) return Removal::Failed;
    if (rs.AtEnd()) return Removal::Gone;
    const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
    named = removedText(rs);
    rs.Close();
    LockedEvents locked;
    if (!LockEvents({eventID}, locked)) return Removal::Failed;
    Data::RowSet there;
    if (!Data::DBSelect(there,
                        QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                            key + QStringLiteral("=?"),
                        {id}))
        return Removal::Failed;
    if (there.AtEnd()) return Removal::Gone;
    there.Close();
    Log::LogItem(
        Log::Phase::Delete, code, Log::Action::Delete, id,
        QStringLiteral("Removed ") + named + QStringLiteral(" from Event ") + GetEventDesc(eventID, 1, false, true));
    if (!DeleteTicketRow(table, key, id)) return Removal::Failed;
    return Removal::Removed;
}

// One unit: the log line is written only when the removal is stored, and a failure part way stores none of it.
// A ticket another user removed already is told (or, with gone, left to the caller), and answers False.
bool RemoveTicketUnit(const QString& what, const std::function<Removal(QString& named)>& remove, bool* gone) {
    Removal removal = Removal::Failed;
    QString named;
    const bool stored = Data::RunUnit(what, [&] {
        named.clear();
        removal = remove(named);
        return removal != Removal::Failed;
    });
    if (!stored) return false;
    if (removal == Removal::Removed) return true;
    if (gone)
        *gone = true;
    else
        TellGone(named.isEmpty() ? QStringLiteral("The assignment") : named + QStringLiteral(" on the event"));
    return false;
}

}  // namespace

bool DeleteBunkTicket(qint64 btktID) {
    return DeleteBunkTicket(btktID, nullptr);
}

bool DeleteBunkTicket(qint64 btktID, bool* gone) {
    // A ticket whose bunk is gone is still removed, under an empty name.
    return RemoveTicketUnit(
        QStringLiteral("The removal of the ") + Data::Days.BunkWord.toLower(),
        [btktID](QString& named) {
            return RemoveTicket(
                QStringLiteral("SELECT btkt.BtktID, btkt.EventID, bunk.`Name` FROM btkt LEFT JOIN "
                               "bunk ON btkt.BunkID=bunk.BunkID WHERE btkt.BtktID=?"),
                QStringLiteral("btkt"), QStringLiteral("BtktID"), btktID, RecordCode::BunkTicket,
                [](const Data::RowSet& rs) {
                    return Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Name"));
                },
                named);
        },
        gone);
}

// ---- Staff tickets ----

bool AddStaffTicket(qint64 eventID, qint64 staffID, qint64 level, bool flagged, bool quiet) {
    if (StaffQualified(staffID, eventID)) return AddStaffTicket2(eventID, staffID, level, flagged);
    if (quiet) return true;
    if (ScheduleAnyway(eventID, staffID)) return AddStaffTicket2(eventID, staffID, level, flagged);
    // Not asked: the person or the event is gone (told) or a read failed (told by its door); nothing was stored.
    return !StaffNotJudged(staffID, eventID).has_value();
}

bool ScheduleAnyway(qint64 eventID, qint64 staffID) {
    // Nothing to ask about a person or event another user deleted, or one whose read failed (told by its door).
    if (const std::optional<QString> gone = StaffNotJudged(staffID, eventID)) {
        if (!gone->isEmpty()) Util5::MessageBox(Util5::Icon::Stop, DeletedMeanwhile(*gone));
        return false;
    }
    const QString message = GetEventDesc(eventID, 1, true, true) + QStringLiteral("   ") +
                            People::GetPersonName(staffID, false, false) + QStringLiteral(": ") + QualityInfo;
    return Util5::MessageBox(Util5::Icon::Question, message, QStringLiteral("Do you want to schedule anyway?"),
                             Util5::ButtonSet::ScheduleSkip) == Util5::Button::First;
}

bool DeleteStaffTicket(qint64 stktID) {
    return DeleteStaffTicket(stktID, nullptr);
}

bool DeleteStaffTicket(qint64 stktID, bool* gone) {
    return RemoveTicketUnit(
        QStringLiteral("The removal of the staff member"),
        [stktID](QString& named) {
            return RemoveTicket(
                QStringLiteral("SELECT stkt.StktID, stkt.EventID, staff.Pname AS PName FROM stkt LEFT "
                               "JOIN staff ON stkt.StaffID=staff.StaffID WHERE stkt.StktID=?"),
                QStringLiteral("stkt"), QStringLiteral("StktID"), stktID, RecordCode::StaffTicket,
                [](const Data::RowSet& rs) {
                    return QStringLiteral("Staff ") + rs.StringValue(QStringLiteral("PName"));
                },
                named);
        },
        gone);
}

// ---- Camper tickets ----

// False when nothing may be stored: the event or camper is gone, or a read failed. A continuation gone meanwhile
// only ends the walk: the tickets before it stand.
static bool AddCamperTicketStep(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched) {
    // Continuation links run forward in time; a stored cycle must still end the walk.
    QSet<qint64> visited;
    qint64 current = eventID;
    qint64 origin = autoSched;
    while (current != 0 && !visited.contains(current)) {
        visited.insert(current);
        qint64 next = 0;
        const Step step = AddOneCamperTicket(current, camperID, hidden, choice, origin, next);
        if (step == Step::Gone) return current != eventID;
        if (step == Step::Stop) return true;
        current = next;
        origin = TicketOrigin::EventContinues;
    }
    return true;
}

// One unit: the log lines are written only when the change is stored, and a failure part way stores none of it.
bool AddCamperTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched) {
    return Data::RunUnit(QStringLiteral("The camper's assignment"),
                         [&] { return AddCamperTicketStep(eventID, camperID, hidden, choice, autoSched); });
}

static void DeleteCamperTicketStep(qint64 ctktID, bool followChain) {
    QSet<qint64> visited;
    qint64 current = ctktID;
    while (current != 0) {
        // A ticket whose camper or event is gone is still removed.
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT ctkt.CtktID, ctkt.EventID, ctkt.CamperStaffID, staff.Pname AS "
                                           "PName, event.ChainEventID FROM (ctkt LEFT JOIN staff ON "
                                           "ctkt.CamperStaffID=staff.StaffID) LEFT JOIN event ON "
                                           "ctkt.EventID=event.EventID WHERE ctkt.CtktID=?"),
                            {current}) ||
            rs.AtEnd())
            return;
        const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
        const qint64 camperID = rs.IntegerValue(QStringLiteral("CamperStaffID"));
        const qint64 chainEventID = rs.IntegerValue(QStringLiteral("ChainEventID"));
        visited.insert(eventID);
        LockedEvents locked;
        if (!LockEvents({eventID}, locked)) return;
        Log::LogItem(Log::Phase::Delete, RecordCode::CamperTicket, Log::Action::Delete, current,
                     QStringLiteral("Removed Camper ") + rs.StringValue(QStringLiteral("PName")) +
                         QStringLiteral(" from Event ") + GetEventDesc(eventID, 1, false, true));
        if (!DeleteTicketRow(QStringLiteral("ctkt"), QStringLiteral("CtktID"), current)) return;
        if (!followChain || chainEventID == 0 || visited.contains(chainEventID)) return;
        current = CamperInEvent(chainEventID, camperID);
    }
}

// One unit: the log lines are written only when the change is stored, and a failure part way stores none of it.
bool DeleteCamperTicket(qint64 ctktID, bool followChain) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    return Data::RunUnit(QStringLiteral("The removal of the camper"), [&] {
        DeleteCamperTicketStep(ctktID, followChain);
        return true;
    });
}

bool RemoveCamperTickets(const QList<qint64>& campers, Log::Batch& lines, QList<QPair<qint64, qint64>>& counts,
                         QHash<qint64, qint64>* camperOf) {
    if (campers.isEmpty()) return true;
    struct Ticket {
        qint64 id, eventID;
        QString pname;
    };
    QHash<qint64, QList<Ticket>> byCamper;
    QList<qint64> events;
    QSet<qint64> seenEvents;
    // A ticket whose event is gone is still removed.
    if (!Data::DBSelectIn(QStringLiteral("SELECT ctkt.CtktID, ctkt.EventID, ctkt.CamperStaffID, staff.Pname AS PName "
                                         "FROM ctkt LEFT JOIN staff ON ctkt.CamperStaffID=staff.StaffID WHERE "
                                         "ctkt.CamperStaffID IN (%1) ORDER BY ctkt.CtktID"),
                          campers, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) {
                                  const qint64 event = rs.IntegerValue(QStringLiteral("EventID"));
                                  byCamper[rs.IntegerValue(QStringLiteral("CamperStaffID"))].append(
                                      {rs.IntegerValue(QStringLiteral("CtktID")), event,
                                       rs.StringValue(QStringLiteral("PName"))});
                                  if (!seenEvents.contains(event)) {
                                      seenEvents.insert(event);
                                      events << event;
                                  }
                              }
                          }))
        return false;
    QList<qint64> found;
    QList<qint64> order;  // each camper once, in the order given
    QSet<qint64> seen;
    for (qint64 c : campers)
        if (!seen.contains(c)) {
            seen.insert(c);
            order << c;
            for (const Ticket& t : byCamper.value(c)) found << t.id;
        }
    if (found.isEmpty()) return true;
    const QHash<qint64, QString> descs = GetEventDescs(events, 1, false, true);
    if (!lines.TakeImages(RecordCode::CamperTicket, found) ||
        !Data::DBChange(Data::Delete(QStringLiteral("ctkt")).KeyIn(QStringLiteral("CtktID"), found)))
        return false;
    for (qint64 c : std::as_const(order))
        for (const Ticket& t : byCamper.value(c)) {
            lines.Add(
                Log::Phase::Delete, RecordCode::CamperTicket, Log::Action::Delete, t.id,
                QStringLiteral("Removed Camper ") + t.pname + QStringLiteral(" from Event ") + descs.value(t.eventID));
            counts.append({t.eventID, c});
            if (camperOf) camperOf->insert(t.id, c);
        }
    return true;
}

}  // namespace Events
