// One event as one line (or a few) of text, for log lines, lists, hover texts and messages.
#include "events/Events.h"
#include "events/Events_Sets.h"

#include "data/Data_Doors.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "util/Util5.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Events {

namespace {

// The columns the text is made of, with the event's key (only those: a whole event row is many times as wide). The
// cached quality is read only by the texts that show it (detail 3 on): log lines are made inside units of work,
// which must not wait on the cache table while they hold their rows. The bunk list, which the server builds row by
// row with a temporary table each, only by the texts that show it (detail 2 on), and apart by the set form.
QString DescColumns(qint64 detail, bool bunkListApart = false) {
    return QStringLiteral("event.EventID, event.Custom, event.DayOfCamp, event.ChainEventID, event.Notes, ") +
           (detail >= 3 ? QStringLiteral("evq.Info") : QStringLiteral("NULL")) +
           QStringLiteral(
               " AS EvQualInfo, etype.`Name` AS ETypeName, etype.Description AS ETypeDesc, act.`Name` AS "
               "ActName, act.Description AS ActDesc, actloc.`Name` AS ActLocName, period.`Name` AS "
               "PeriodName, ") +
           (detail >= 2 && !bunkListApart ? QStringLiteral("GetBunkList(event.EventID)") : QStringLiteral("NULL")) +
           QStringLiteral(" AS BunkList");
}
QString DescTables(qint64 detail) {
    return QStringLiteral(" FROM ((((event ") +
           (detail >= 3 ? QStringLiteral("LEFT JOIN evq ON event.EventID=evq.EventID") : QString()) +
           QStringLiteral(
               ") LEFT JOIN etype ON event.ETypeID = etype.ETypeID) LEFT JOIN act ON event.ActID = "
               "act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN period ON "
               "event.PeriodID = period.PeriodID");
}

// What a text from detail 2 on is made of before its staff, quality and notes: the event's own columns, the names
// it points at ("" where it points at none), its time text where it is asked for and its bunk list.
struct DescParts {
    QString custom, actDesc, actLocName, etypeDesc;
    std::optional<QString> when;
    QString bunkList;
    qint64 chainEventID = 0;
    qint64 chainCount = 0;
};
QString DescribeParts(const DescParts& p, bool chainArrows) {
    const bool arrowIn = chainArrows && p.chainCount == 1, arrowOut = chainArrows && p.chainEventID != 0;
    const QLatin1String in("--> "), out("  -->"), gap("  ");
    // Made in one piece: a long report describes every event it lists, and each part added grew the text again.
    QString t;
    t.reserve((arrowIn ? in.size() : 0) +
              (p.custom.isEmpty() ? p.actDesc.size() + p.actLocName.size() + p.etypeDesc.size() + 2 : p.custom.size()) +
              (p.when ? p.when->size() + 1 : 0) + (arrowOut ? out.size() : 0) + gap.size() + p.bunkList.size());
    if (arrowIn) t += in;
    if (!p.custom.isEmpty()) {
        t += p.custom;
    } else {
        t += p.actDesc;
        t += QLatin1Char(' ');
        t += p.actLocName;
        t += QLatin1Char(' ');
        t += p.etypeDesc;
    }
    if (p.when) {
        t += QLatin1Char(' ');
        t += *p.when;
    }
    if (arrowOut) t += out;
    t += gap;
    t += p.bunkList;
    return t;
}

// The day and period texts made for earlier events, by day and period name: many events share a slot, and a day's
// text is made from its calendar date.
using SlotTexts = QHash<std::pair<qint64, QString>, QString>;
QString TimeText(qint64 day, const QString& period, SlotTexts* times) {
    if (!times) return Events::DayPeriodInfo(day, 0, period);
    auto known = times->constFind({day, period});
    if (known == times->cend()) known = times->insert({day, period}, Events::DayPeriodInfo(day, 0, period));
    return *known;
}

// The text of one event row at a detail above 0; chainCount is how many events continue this one, staffList what
// GetEventStaffList gives it with two blanks between the names, bunkList what GetBunkList gives it (null: the row's
// own column) (read from detail 2 and 3 on). times, when given, keeps the slots' texts (TimeText).
QString DescribeRow(const Data::RowSet& rs, qint64 detail, bool withTime, bool chainArrows, qint64 chainCount,
                    const QString& staffList, const QString& bunkList = QString(), SlotTexts* times = nullptr) {
    const auto timeText = [&] {
        return TimeText(rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.StringValue(QStringLiteral("PeriodName")),
                        times);
    };
    // A row of names alone (no time asked for) has no day or period.
    if (detail < 2)
        return DescribeEvent(rs.StringValue(QStringLiteral("Custom")), rs.StringValue(QStringLiteral("ActName")),
                             rs.StringValue(QStringLiteral("ETypeName")), rs.StringValue(QStringLiteral("ActLocName")),
                             withTime ? std::optional<QString>(timeText()) : std::nullopt);
    const DescParts parts{rs.StringValue(QStringLiteral("Custom")),
                          rs.StringValue(QStringLiteral("ActDesc")),
                          rs.StringValue(QStringLiteral("ActLocName")),
                          rs.StringValue(QStringLiteral("ETypeDesc")),
                          withTime ? std::optional<QString>(timeText()) : std::nullopt,
                          bunkList.isNull() ? rs.StringValue(QStringLiteral("BunkList")) : bunkList,
                          rs.IntegerValue(QStringLiteral("ChainEventID")),
                          chainCount};
    QString t = DescribeParts(parts, chainArrows);
    if (detail >= 3) {
        t += QStringLiteral("\n") + staffList;
        const QString quality = rs.StringValue(QStringLiteral("EvQualInfo"));
        if (!quality.isEmpty()) t += QStringLiteral("\n") + quality;
    }
    if (detail >= 4) {
        const QString notes = rs.StringValue(QStringLiteral("Notes"));
        if (!notes.isEmpty()) t += QStringLiteral("\n") + notes;
    }
    return t;
}

// GetBunkList's cut of a long list: at most 255 characters, ending before a comma where one falls in them.
constexpr qsizetype kBunkListLimit = 255;

QString CutBunkList(QString list) {
    constexpr qsizetype kLimit = kBunkListLimit;
    if (list.size() <= kLimit) return list;
    list.truncate(kLimit + 1);
    const qsizetype comma = list.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) list.truncate(comma);
    list.truncate(kLimit);
    return list;
}

// What the function gives of the events e (the condition events) whose activity or its department shows times: the
// event's key, 1 and the list, then columnsAfter, as the second part of a union.
QString TimedListsSelect(const QString& columnsAfter, const QString& events) {
    return QStringLiteral("SELECT e.EventID, 1, GetBunkList(e.EventID)") + columnsAfter +
           QStringLiteral(
               " FROM event e WHERE e.ActID IN (SELECT a.ActID FROM act a LEFT JOIN dept d ON d.DeptID = a.DeptID "
               "WHERE IFNULL(d.ShowRecurring, 0) <> 0 OR IFNULL(a.ShowRecurring, 0) <> 0) AND ") +
           events;
}

// The events' names grouped per event (ShowTimes 0), then, for the events whose activity or its department shows
// times, what the function gives (ShowTimes 1; the activities that do are few, and found in a small table): deciding
// that inside the grouping joined every ticket row to its event, activity and department, half of the read. A list
// of keys has its tickets found by their events (straight): left to itself the server started from the bunks and
// walked every bunk's tickets of the season for each chunk of keys. A statement over whole weeks is left to the
// server, which walks the bunks' tickets in order. The names are held to the characters CutBunkList looks at: a
// grouped text of the server's full length is a long text, which puts the grouped rows' scratch table on disk for
// every statement. The events' keys or their statement stand in both "IN (%1)".
QString BunkListSelect(bool byKeys) {
    return QStringLiteral("SELECT t.EventID, 0 AS ShowTimes, LEFT(GROUP_CONCAT(b.`Name` ORDER BY b.DisplayOrder), ") +
           QString::number(kBunkListLimit + 1) + QStringLiteral(") AS BunkList FROM btkt t ") +
           (byKeys ? QStringLiteral("STRAIGHT_JOIN") : QStringLiteral("INNER JOIN")) +
           QStringLiteral(" bunk b ON b.BunkID = t.BunkID WHERE t.EventID IN (%1) GROUP BY t.EventID UNION ALL ") +
           TimedListsSelect(QString(), QStringLiteral("e.EventID IN (%1)"));
}

void TakeBunkLists(Data::RowSet& rs, QHash<qint64, QString>& lists) {
    // An event that shows times has its names row too, unless it holds no bunk: then it has no list.
    QHash<qint64, QString> timed;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
        const QString list = CutBunkList(rs.StringValue(QStringLiteral("BunkList")));
        if (rs.IntegerValue(QStringLiteral("ShowTimes")) != 0)
            timed.insert(id, list);
        else
            lists.insert(id, list);
    }
    for (auto it = timed.cbegin(); it != timed.cend(); ++it)
        if (const auto own = lists.find(it.key()); own != lists.end()) *own = it.value();
}

}  // namespace

QString DescribeEvent(const QString& custom, const QString& actName, const QString& etypeName,
                      const QString& actLocName, const std::optional<QString>& when) {
    QString t =
        !custom.isEmpty() ? custom : Util5::ActivityWithType(actName, etypeName) + QLatin1Char(' ') + actLocName;
    if (when) t += QLatin1Char(' ') + *when;
    return t;
}

bool EventBunkLists::Read(const QString& eventsSql, const QVariantList& values) {
    Data::RowSet rs;
    // The events' own statement stands in for the list of keys; it is the program's text, never data.
    if (!Data::DBSelect(rs, BunkListSelect(false).arg(eventsSql), values + values)) return false;
    TakeBunkLists(rs, lists_);
    return true;
}

bool EventBunkLists::Read(const QList<qint64>& eventIDs) {
    for (const QList<qint64>& chunk : Data::Chunks(eventIDs)) {
        Data::RowSet rs;
        const QVariantList keys = Data::KeyValues(chunk);
        if (!Data::DBSelect(rs, BunkListSelect(true).arg(Data::Placeholders(chunk.size())), keys + keys)) return false;
        TakeBunkLists(rs, lists_);
    }
    return true;
}

bool EventBunkLists::Read(const DaysEvents& days) {
    if (days.LowestKey() > days.HighestKey()) return true;
    // The days' tickets are at hand: every bunk's name and order (a few rows), and what the function gives of the
    // days' events that show times, in one read. Grouping the names of every ticket of the days on the server was
    // the longest read of the days' lists.
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT BunkID AS ID, 0 AS ShowTimes, `Name` AS BunkList, DisplayOrder FROM "
                                       "bunk UNION ALL ") +
                            TimedListsSelect(QStringLiteral(", 0"), QStringLiteral("e.DayOfCamp BETWEEN ? AND ?")),
                        {days.FirstDay(), days.LastDay()}))
        return false;
    struct Bunk {
        qint64 order = 0;
        QString name;
    };
    QHash<qint64, Bunk> bunks;
    QHash<qint64, QString> timed;
    for (const int showTimes = rs.ColumnIndex(QStringLiteral("ShowTimes")), id = rs.ColumnIndex(QStringLiteral("ID")),
                   text = rs.ColumnIndex(QStringLiteral("BunkList")),
                   order = rs.ColumnIndex(QStringLiteral("DisplayOrder"));
         !rs.AtEnd(); rs.MoveNext()) {
        if (rs.IntegerValue(showTimes) == 0)
            bunks.insert(rs.IntegerValue(id), {rs.IntegerValue(order), rs.StringValue(text)});
        else if (days.Has(rs.IntegerValue(id)))
            timed.insert(rs.IntegerValue(id), CutBunkList(rs.StringValue(text)));
    }
    lists_.reserve(days.Count());
    QVarLengthArray<const Bunk*, 8> held;
    days.ForEach([&](qint64 eventID, const DaysEvents::Event& e) {
        held.clear();
        for (const qint64 b : e.bunks)
            if (const auto it = bunks.constFind(b); it != bunks.cend()) held.append(&*it);
        // No ticket of an existing bunk: no list, whatever the function would say.
        if (held.isEmpty()) return;
        if (const auto t = timed.constFind(eventID); t != timed.cend()) {
            lists_.insert(eventID, *t);
            return;
        }
        // The function's order: by display order; the tickets' order stands for bunks of one order.
        std::stable_sort(held.begin(), held.end(), [](const Bunk* a, const Bunk* b) { return a->order < b->order; });
        QString list = held.front()->name;
        for (qsizetype i = 1; i < held.size() && list.size() <= kBunkListLimit; ++i)
            list += QLatin1Char(',') + held[i]->name;
        lists_.insert(eventID, CutBunkList(std::move(list)));
    });
    return true;
}

QString GetEventDesc(qint64 eventID, qint64 detail, bool withTime, bool chainArrows) {
    Data::RowSet rs;
    if (detail == 0) {
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT event.DayOfCamp, period.`Name` AS PeriodName FROM event LEFT JOIN "
                                           "period ON event.PeriodID = period.PeriodID WHERE event.EventID=?"),
                            {eventID}) ||
            rs.AtEnd())
            return QString();
        return Events::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                     rs.StringValue(QStringLiteral("PeriodName")));
    }

    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ") + DescColumns(detail) + DescTables(detail) +
                            QStringLiteral(" WHERE event.EventID=?"),
                        {eventID}) ||
        rs.AtEnd())
        return QString();

    qint64 chainCount = 0;
    if (detail >= 2 && chainArrows) {
        Data::RowSet chain;
        if (!Data::DBSelect(chain,
                            QStringLiteral("SELECT Count(EventID) AS ChainCount FROM event WHERE ChainEventID=?"),
                            {eventID}) ||
            chain.AtEnd())
            return QString();
        chainCount = chain.IntegerValue(QStringLiteral("ChainCount"));
    }
    return DescribeRow(rs, detail, withTime, chainArrows, chainCount,
                       detail >= 3 ? GetEventStaffList(eventID, QStringLiteral("  ")) : QString());
}

namespace {

// The statement of the many events' texts, their keys or the events' own statement in "IN (%1)".
QString DescsSelect(qint64 detail, bool chainArrows) {
    // The events continuing each event counted once for all chained events (few, found by their index): counted
    // per row, the count cost an index read for every event, half of the statement's time.
    const bool chains = detail >= 2 && chainArrows;
    return QStringLiteral("SELECT ") + DescColumns(detail, true) +
           (chains ? QStringLiteral(", IFNULL(chained.ChainCount, 0) AS ChainCount") : QString()) + DescTables(detail) +
           (chains ? QStringLiteral(
                         " LEFT JOIN (SELECT ChainEventID, COUNT(*) AS ChainCount FROM event WHERE ChainEventID<>0 "
                         "GROUP BY ChainEventID) AS chained ON chained.ChainEventID = event.EventID")
                   : QString()) +
           QStringLiteral(" WHERE event.EventID IN (%1)");
}

void TakeDescs(Data::RowSet& rs, qint64 detail, bool withTime, bool chainArrows, const EventStaffLists& staff,
               const EventBunkLists& bunks, QHash<qint64, QString>& descs) {
    const bool chains = detail >= 2 && chainArrows;
    SlotTexts times;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
        descs.insert(
            id,
            DescribeRow(rs, detail, withTime, chainArrows, chains ? rs.IntegerValue(QStringLiteral("ChainCount")) : 0,
                        detail >= 3 ? staff.Of(id) : QString(), detail >= 2 ? bunks.Of(id) : QString(), &times));
    }
}

}  // namespace

QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, qint64 detail, bool withTime, bool chainArrows) {
    QHash<qint64, QString> descs;
    if (detail == 0) {
        // Day and period only: nobody asks this of many events at once.
        for (qint64 id : eventIDs) {
            const QString desc = GetEventDesc(id, 0, withTime, chainArrows);
            if (!desc.isEmpty()) descs.insert(id, desc);
        }
        return descs;
    }
    EventStaffLists staff;
    if (detail >= 3 && !staff.Read(eventIDs, QStringLiteral("  "))) return {};
    // The function per row cost more than the rest of the texts together.
    EventBunkLists bunks;
    if (detail >= 2 && !bunks.Read(eventIDs)) return {};
    if (!Data::DBSelectIn(DescsSelect(detail, chainArrows), eventIDs,
                          [&](Data::RowSet& rs) { TakeDescs(rs, detail, withTime, chainArrows, staff, bunks, descs); }))
        return {};
    return descs;
}

QHash<qint64, QString> GetEventDescs(const QString& eventsSql, const QVariantList& values, qint64 detail, bool withTime,
                                     bool chainArrows) {
    QHash<qint64, QString> descs;
    if (detail < 1) return descs;
    EventStaffLists staff;
    if (detail >= 3 && !staff.Read(eventsSql, values, QStringLiteral("  "))) return {};
    EventBunkLists bunks;
    if (detail >= 2 && !bunks.Read(eventsSql, values)) return {};
    Data::RowSet rs;
    // The events' own statement stands in for the list of keys; it is the program's text, never data.
    if (!Data::DBSelect(rs, DescsSelect(detail, chainArrows).arg(eventsSql), values)) return {};
    TakeDescs(rs, detail, withTime, chainArrows, staff, bunks, descs);
    return descs;
}

bool DaysEvents::Read(qint64 firstDay, qint64 lastDay) {
    *this = DaysEvents();
    DaysEvents read;
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT EventID, DayOfCamp, PeriodID, ActID, ActLocID, ETypeID, ChainEventID, "
                                       "Custom FROM event WHERE DayOfCamp>=? AND DayOfCamp<=?"),
                        {firstDay, lastDay}))
        return false;
    read.firstDay_ = firstDay;
    read.lastDay_ = lastDay;
    read.events_.reserve(rs.RowCount());
    // The columns in the statement's order.
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(0);
        read.events_.insert(id, {rs.IntegerValue(1),
                                 rs.IntegerValue(2),
                                 rs.IntegerValue(3),
                                 rs.IntegerValue(4),
                                 rs.IntegerValue(5),
                                 rs.IntegerValue(6),
                                 rs.StringValue(7),
                                 {}});
        if (read.lowestKey_ > read.highestKey_ || id < read.lowestKey_) read.lowestKey_ = id;
        if (read.lowestKey_ > read.highestKey_ || id > read.highestKey_) read.highestKey_ = id;
    }
    if (read.lowestKey_ <= read.highestKey_) {
        if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, BunkID FROM btkt WHERE EventID BETWEEN ? AND ?"),
                            {read.lowestKey_, read.highestKey_}))
            return false;
        // An event's tickets come one after another.
        auto e = read.events_.end();
        for (qint64 last = 0; !rs.AtEnd(); rs.MoveNext()) {
            if (const qint64 id = rs.IntegerValue(0); e == read.events_.end() || id != last) {
                last = id;
                e = read.events_.find(id);
            }
            if (e != read.events_.end()) e->bunks.append(rs.IntegerValue(1));
        }
    }
    *this = std::move(read);
    return true;
}

const DaysEvents::Event* DaysEvents::Find(qint64 eventID) const {
    const auto it = events_.constFind(eventID);
    return it == events_.cend() ? nullptr : &*it;
}

QHash<qint64, QString> GetEventDescs(const DaysEvents& days, const QList<qint64>& eventIDs, bool withTime,
                                     bool chainArrows) {
    QHash<qint64, QString> descs;
    if (days.LowestKey() > days.HighestKey()) return descs;
    // The names the events point at are few (activities, places, types, periods), read whole and joined here:
    // joining them to every event cost the server more than the events themselves.
    enum Kind { Activity, Place, Type, Period };
    QHash<qint64, QString> names[4];
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT 0 AS Kind, ActID AS ID, Description AS Text FROM act UNION ALL "
                                           "SELECT 1, ActLocID, `Name` FROM actloc UNION ALL SELECT 2, ETypeID, "
                                           "Description FROM etype UNION ALL SELECT 3, PeriodID, `Name` FROM period")))
        return {};
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 kind = rs.IntegerValue(QStringLiteral("Kind"));
        if (kind >= Activity && kind <= Period)
            names[kind].insert(rs.IntegerValue(QStringLiteral("ID")), rs.StringValue(QStringLiteral("Text")));
    }
    // The events continuing each event: the few chained ones, found by their index.
    QHash<qint64, qint64> chains;
    if (chainArrows) {
        Data::RowSet chained;
        if (!Data::DBSelect(
                chained,
                QStringLiteral("SELECT ChainEventID, COUNT(*) AS ChainCount FROM event WHERE ChainEventID<>0 "
                               "AND ChainEventID BETWEEN ? AND ? GROUP BY ChainEventID"),
                {days.LowestKey(), days.HighestKey()}))
            return {};
        for (; !chained.AtEnd(); chained.MoveNext())
            chains.insert(chained.IntegerValue(QStringLiteral("ChainEventID")),
                          chained.IntegerValue(QStringLiteral("ChainCount")));
    }
    EventBunkLists bunks;
    if (!bunks.Read(days)) return {};
    SlotTexts times;
    for (const qint64 id : eventIDs) {
        const DaysEvents::Event* e = days.Find(id);
        if (!e) continue;
        descs.insert(
            id,
            DescribeParts({e->custom, names[Activity].value(e->actID), names[Place].value(e->actLocID),
                           names[Type].value(e->etypeID),
                           withTime ? std::optional<QString>(TimeText(e->day, names[Period].value(e->periodID), &times))
                                    : std::nullopt,
                           bunks.Of(id), e->chainEventID, chains.value(id)},
                          chainArrows));
    }
    return descs;
}

QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, bool withTime) {
    QHash<qint64, QString> descs;
    // A read that failed has been told by its door; part of the descriptions is no answer.
    const bool read = Data::DBSelectIn(
        QStringLiteral(
            "SELECT event.EventID, event.Custom, event.DayOfCamp, etype.`Name` AS ETypeName, act.`Name` AS "
            "ActName, actloc.`Name` AS ActLocName, period.`Name` AS PeriodName FROM (((event LEFT JOIN etype "
            "ON event.ETypeID = etype.ETypeID) LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc "
            "ON event.ActLocID = actloc.ActLocID) LEFT JOIN period ON event.PeriodID = period.PeriodID "
            "WHERE event.EventID IN (%1)"),
        eventIDs, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext())
                descs.insert(rs.IntegerValue(QStringLiteral("EventID")), DescribeRow(rs, 1, withTime, false, 0, {}));
        });
    return read ? descs : QHash<qint64, QString>();
}

QStringList DescribePlannedEvents(const PlannedEvent& event, const QList<qint64>& days) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ? AS Custom, (SELECT `Name` FROM etype WHERE ETypeID=?) AS ETypeName, "
                                       "(SELECT `Name` FROM act WHERE ActID=?) AS ActName, (SELECT `Name` FROM actloc "
                                       "WHERE ActLocID=?) AS ActLocName, (SELECT `Name` FROM period WHERE PeriodID=?) "
                                       "AS PeriodName"),
                        {event.custom, event.etypeID, event.actID, event.actLocID, event.periodID}) ||
        rs.AtEnd())
        return {};
    // The text without the time is the same for every day.
    const QString what = DescribeRow(rs, 1, false, false, 0, {});
    const QString period = rs.StringValue(QStringLiteral("PeriodName"));
    QStringList descs;
    for (qint64 day : days) descs << what + QLatin1Char(' ') + Events::DayPeriodInfo(day, 0, period);
    return descs;
}

QHash<EventSlots::Slot, QString> DescribeSlotEvents(const QList<EventSlots::Slot>& toMake) {
    QList<qint64> actLocs;
    for (const EventSlots::Slot& s : toMake)
        if (!actLocs.contains(s.actLocID)) actLocs << s.actLocID;
    QHash<qint64, QString> whats;
    if (!actLocs.isEmpty() &&
        !Data::DBSelectIn(QStringLiteral("SELECT actloc.ActLocID, '' AS Custom, '' AS ETypeName, act.`Name` AS "
                                         "ActName, actloc.`Name` AS ActLocName FROM actloc LEFT JOIN act ON "
                                         "actloc.ActID=act.ActID WHERE actloc.ActLocID IN (%1)"),
                          actLocs, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  whats.insert(rs.IntegerValue(QStringLiteral("ActLocID")),
                                               DescribeRow(rs, 1, false, false, 0, {}));
                          }))
        return {};
    QHash<EventSlots::Slot, QString> descs;
    for (const EventSlots::Slot& s : toMake)
        descs.insert(s, whats.value(s.actLocID) + QLatin1Char(' ') +
                            Events::DayPeriodInfo(s.dayOfCamp, 0, GetPeriodName(s.periodID)));
    return descs;
}

}  // namespace Events
