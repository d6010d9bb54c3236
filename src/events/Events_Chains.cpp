// Event chains: one event per period of a long activity, each naming the event that continues it.
//
// A moved event keeps its links, so a chain can turn into a loop; every walk remembers where it has been and
// stops at the first event it meets again (and after kMaxChainSteps links in any case).
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "data/Data_Batch.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QSet>

namespace Events {

qint64 ContinueEvent(qint64 eventID, bool doContinue) {
    // The link keeps the event's version: the event editor writes it only when its user changed it, against the
    // stored link, so no editor writes an old link back.
    const Guards::Excepted link(Guards::Kind::UnversionedUpdate, "chain-link");
    qint64 linked = 0;
    // The row and its lines in one unit, or the caller's.
    const bool stored = Data::RunUnit(QStringLiteral("The event's link"), [&] {
        linked = 0;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID})) return false;
        if (rs.AtEnd()) return true;
        const qint64 target = doContinue ? EventCanContinue(eventID, false) : 0;
        if (rs.IntegerValue(QStringLiteral("ChainEventID")) == target) return true;
        rs.Edit();
        rs.SetValue(QStringLiteral("ChainEventID"), target);
        const QString text = target != 0 ? QStringLiteral("Event Continues to next Period; ")
                                         : QStringLiteral("Event does not Continue to next Period; ");
        Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        if (!Data::DBSaveRecord(rs)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
        linked = target;
        return true;
    });
    return stored ? linked : 0;
}

bool UnchainEvent(qint64 eventID) {
    // As ContinueEvent writes the link.
    const Guards::Excepted link(Guards::Kind::UnversionedUpdate, "chain-link");
    return Data::RunUnit(QStringLiteral("The event's link"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE EventID=?"), {eventID})) return false;
        if (rs.AtEnd()) return true;
        const QString text = QStringLiteral("Updated Event ") + GetEventDesc(eventID, 1, true, true) +
                             QStringLiteral("; Event does not continue");
        rs.Edit();
        rs.SetValue(QStringLiteral("ChainEventID"), 0);
        Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        if (!Data::DBSaveRecord(rs)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
        return true;
    });
}

qint64 GetEventNextLink(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ChainEventID FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("ChainEventID"));
}

qint64 GetEventPrevLink(qint64 eventID) {
    // 0 would match every event that ends a chain.
    if (eventID == 0) return 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE ChainEventID=? ORDER BY EventID"),
                        {eventID}) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("EventID"));
}

namespace {

// Follows one direction from start; the events reached, nearest first, without start and without repeats.
QVector<qint64> Walk(qint64 start, qint64 (*step)(qint64)) {
    QVector<qint64> reached;
    QSet<qint64> visited{start};
    qint64 c = start;
    for (int i = 0; i < kMaxChainSteps; ++i) {
        c = step(c);
        if (c == 0 || visited.contains(c)) break;
        visited.insert(c);
        reached << c;
    }
    return reached;
}

}  // namespace

qint64 GetEventChainFirstEvent(qint64 eventID) {
    const QVector<qint64> back = Walk(eventID, GetEventPrevLink);
    return back.isEmpty() ? eventID : back.last();
}

qint64 GetEventChainLastEvent(qint64 eventID) {
    // One statement: the server walks the links (its function stops at a loop too).
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventChainLast(") + QString::number(eventID) +
                                QStringLiteral(") AS LastEventID")) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("LastEventID"));
}

qint64 GetEventChainLastPeriod(qint64 eventID) {
    const QVector<qint64> fwd = Walk(eventID, GetEventNextLink);
    const qint64 last = fwd.isEmpty() ? eventID : fwd.last();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PeriodID FROM event WHERE EventID=?"), {last}) || rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("PeriodID"));
}

QHash<qint64, qint64> GetEventChainLastPeriods(const QList<qint64>& eventIDs) {
    struct Row {
        qint64 next, periodID;
    };
    QHash<qint64, Row> rows;  // an event read and not found is missing
    QSet<qint64> asked;
    const auto readMissing = [&](const QList<qint64>& ids) {
        QList<qint64> wanted;
        for (const qint64 id : ids)
            if (!asked.contains(id)) {
                asked.insert(id);
                wanted << id;
            }
        return Data::DBSelectIn(
            QStringLiteral("SELECT EventID, ChainEventID, PeriodID FROM event WHERE EventID IN (%1)"), wanted,
            [&](Data::RowSet& rs) {
                for (; !rs.AtEnd(); rs.MoveNext())
                    rows.insert(
                        rs.IntegerValue(QStringLiteral("EventID")),
                        {rs.IntegerValue(QStringLiteral("ChainEventID")), rs.IntegerValue(QStringLiteral("PeriodID"))});
            });
    };
    // Each walk as the single one goes: it stops at a missing link, at an event met before, or after the most steps.
    struct Walker {
        qint64 start, at;
        QSet<qint64> visited;
        int steps = 0;
    };
    QList<Walker> walking;
    for (const qint64 id : eventIDs) walking.append({id, id, {id}});
    QList<Walker> done;
    while (!walking.isEmpty()) {
        QList<qint64> at;
        for (const Walker& w : walking) at << w.at;
        if (!readMissing(at)) return {};
        QList<Walker> still;
        for (Walker& w : walking) {
            const auto it = rows.constFind(w.at);
            const qint64 next = it == rows.cend() ? 0 : it->next;
            if (w.steps >= kMaxChainSteps || next == 0 || w.visited.contains(next)) {
                done.append(std::move(w));
                continue;
            }
            w.visited.insert(next);
            w.at = next;
            ++w.steps;
            still.append(std::move(w));
        }
        walking = std::move(still);
    }
    QList<qint64> last;
    for (const Walker& w : done) last << w.at;
    if (!readMissing(last)) return {};
    QHash<qint64, qint64> periods;
    for (const Walker& w : done) periods.insert(w.start, rows.contains(w.at) ? rows.value(w.at).periodID : 0);
    return periods;
}

QString GetEventChainList(qint64 eventID) {
    QStringList ids{QString::number(eventID)};
    const QVector<qint64> fwd = Walk(eventID, GetEventNextLink);
    QSet<qint64> listed(fwd.begin(), fwd.end());
    listed.insert(eventID);
    for (qint64 id : fwd) ids << QString::number(id);
    // In a loop the backward walk meets the same events again; list each once.
    for (qint64 id : Walk(eventID, GetEventPrevLink))
        if (!listed.contains(id)) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

}  // namespace Events
