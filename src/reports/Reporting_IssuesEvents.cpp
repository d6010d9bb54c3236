// The event issue reports: events whose staffing is not fine, and places that hold several events at once.
#include "data/Data_Batch.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/vlp.h"
#include "reports/IssueFrame.h"
#include "reports/ReportKit.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Issues.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>

namespace Reporting {

void EventStaffIssues(Surface& g, ReportParams& params, frmErrors* list) {
    IssueFrame::Member member;
    member.title = QStringLiteral("Events with Staff issues");
    member.cursorBeforeHeading = true;
    member.pageBreak = false;
    IssueFrame::Report report(g, list, member);
    // Each event's quality is worked out for a whole season's week: over a second on a big camp, so the bar moves
    // after the check, the events' texts, their staff and counts, and the rows.
    ReportKit::Progress progress(QStringLiteral("Checking the staff of events ..."), 4);
    Data::RowSet rs;
    // The statement carries its days: every rerun lists the same range.
    if (!report.Query(rs, params.StringValue(QStringLiteral("sql")))) return;
    // The qualities the cache does not hold are worked out for all of them at once, by the quality function's
    // rules, and stored in the cache as the function stores them.
    QHash<qint64, Events::EventQualityResult> quality;
    quality.reserve(rs.RowCount());
    QList<qint64> missing;
    const int eventID = rs.ColumnIndex(QStringLiteral("EventID"));
    for (const int level = rs.ColumnIndex(QStringLiteral("EventQuality")),
                   info = rs.ColumnIndex(QStringLiteral("EventQualityInfo"));
         !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(eventID);
        if (rs.Value(level).isNull())
            missing << id;
        else
            quality.insert(id, {rs.IntegerValue(level), rs.StringValue(info)});
    }
    rs.MoveFirst();
    if (!Events::WorkOutEventQualities(missing, quality)) return;
    // The quality of a listed event; nullptr for one that is not listed.
    const auto listed = [&](qint64 id) -> const Events::EventQualityResult* {
        const auto q = quality.constFind(id);
        return q != quality.cend() && q->level < 2 ? &*q : nullptr;
    };
    // The events printed, in the statement's order, and the days they fall on when the statement gives them.
    QList<qint64> shown;
    const int dayOfCamp = rs.ColumnIndex(QStringLiteral("DayOfCamp"));
    const bool byDays = dayOfCamp >= 0;
    qint64 first = 0, last = -1;
    for (; !rs.AtEnd(); rs.MoveNext())
        if (const qint64 id = rs.IntegerValue(eventID); listed(id)) {
            if (byDays) {
                const qint64 day = rs.IntegerValue(dayOfCamp);
                if (shown.isEmpty() || day < first) first = day;
                if (shown.isEmpty() || day > last) last = day;
            }
            shown << id;
        }
    rs.MoveFirst();
    progress.Done();
    // What the printed events show, read as a few grouped scans whatever their number: the result list needs the
    // headline only. Over their days, every event of those days is read once for the texts and the camper counts,
    // its tickets by the span of the days' keys. A statement that gives no days has its events named by their keys
    // written into each read (the program's own numbers, never typed text): the report's statement in their place
    // made the server run it again inside every read.
    const bool toList = Data::Session.PrintTo == vlp::Destination::ResultList;
    QHash<qint64, QString> descs;
    Events::EventStaffLists staffLists;
    QHash<qint64, qint64> camperCounts;
    Events::DaysEvents days;
    const QString events = byDays ? QStringLiteral("SELECT EventID FROM event WHERE DayOfCamp>=? AND DayOfCamp<=?")
                                  : ReportQueries::JoinIDs(shown);
    const QVariantList values = byDays ? QVariantList{first, last} : QVariantList{};
    // An empty key list would make "IN ()", which the server refuses: nothing printed needs nothing read.
    if (!shown.isEmpty()) {
        if (!byDays)
            descs = Events::GetEventDescs(events, values, 2, true, true);
        else if (days.Read(first, last))
            descs = Events::GetEventDescs(days, shown, true, true);
    }
    progress.Done();
    if (!shown.isEmpty() && !toList) {
        staffLists.Read(events, values, QStringLiteral("|"));
        camperCounts = byDays ? Events::GetEventCamperCounts(days, shown) : Events::GetEventCamperCounts(events, {});
    }
    // The days' events are read; printing keeps less in memory without them.
    days = {};
    progress.Done();
    report.Rows(rs, [&](Data::RowSet& row) {
        const qint64 id = row.IntegerValue(eventID);
        const Events::EventQualityResult* q = listed(id);
        if (!q) return;
        const QString headline = descs.value(id) + QLatin1Char(' ') + q->info;
        if (toList) {
            report.Emit(RecordCode::Event, id, headline);
            return;
        }
        vlp::Tab(g, 10);
        vlp::Print(g, headline);
        vlp::NewLine(g);
        // The first element carries the count and the first name; an event without staff prints the count alone.
        for (const QString& element : staffLists.Of(id).split(QLatin1Char('|'))) {
            vlp::Tab(g, 20);
            vlp::Print(g, element);
            vlp::NewLine(g);
        }
        const qint64 campers = camperCounts.value(id);
        vlp::Tab(g, 15);
        vlp::Print(g, QString::number(campers) + Util5::Plural(QStringLiteral(" Camper"), campers));
        vlp::NewLine(g, 2);
    });
    progress.Done();
    report.Finish();
}

namespace {

// The rows of the overloadedlocations view (or overloadedlocationsnostaff) within the days, in its order: grouped by
// the place's and the slot's numbers, which its text LocTime stands for one to one. Grouping every event of the
// season on that text made a work table that grew faster than the season.
QString OverloadedSlots(bool noStaff) {
    return QStringLiteral(
               "SELECT event.Week, MIN(event.DayOfCamp) AS DayOfCamp, loc.LocID,"
               " CONCAT('L', loc.LocID, 'W', event.Week, 'D', event.Day, 'P', event.PeriodID) AS LocTime,"
               " COUNT(*) AS Cnt FROM event INNER JOIN actloc ON actloc.ActLocID = event.ActLocID"
               " INNER JOIN loc ON loc.LocID = actloc.LocID LEFT JOIN etype ON etype.ETypeID = event.ETypeID"
               " WHERE event.HiddenEvent = 0 AND loc.MultipleEvents = 0 AND etype.NoStaffRequired %1"
               " GROUP BY loc.LocID, event.Week, event.Day, event.PeriodID"
               " HAVING COUNT(*) > 1 AND MIN(event.DayOfCamp) >= ? AND MIN(event.DayOfCamp) <= ?"
               " ORDER BY LocTime, event.Week, loc.LocID")
        .arg(noStaff ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
}

}  // namespace

void OverloadedLocations(Surface& g, ReportParams& params, frmErrors* list) {
    IssueFrame::Member member;
    member.title = QStringLiteral("Locations with Multiple Simultaneous Events");
    IssueFrame::Report report(g, list, member);
    const bool noStaff = params.BooleanValue(QStringLiteral("NoStaff"));
    const QString view = noStaff ? QStringLiteral("overloadedlocationsnostaff") : QStringLiteral("overloadedlocations");
    Data::RowSet rs;
    if (!report.Query(rs, OverloadedSlots(noStaff),
                      {params.IntegerValue(QStringLiteral("DayBegin")), params.IntegerValue(QStringLiteral("DayEnd"))}))
        return;
    // The events of every listed place and time in one read, each place's in the order the database gives them.
    struct Held {
        qint64 eventID, locID;
    };
    QHash<QString, QList<Held>> held;
    QList<qint64> eventIDs;
    if (rs.RowCount() > 0) {
        Data::RowSet events;
        if (!Data::DBSelect(
                events,
                QStringLiteral("SELECT EventID, LocID, LocTime FROM locationevents WHERE LocTime IN "
                               "(SELECT LocTime FROM ") +
                    view + QStringLiteral(" WHERE `DayOfCamp`>=? AND `DayOfCamp`<=?)"),
                {params.IntegerValue(QStringLiteral("DayBegin")), params.IntegerValue(QStringLiteral("DayEnd"))}))
            return;
        for (; !events.AtEnd(); events.MoveNext()) {
            const qint64 eventID = events.IntegerValue(QStringLiteral("EventID"));
            held[events.StringValue(QStringLiteral("LocTime"))].append(
                {eventID, events.IntegerValue(QStringLiteral("LocID"))});
            eventIDs << eventID;
        }
    }
    const QHash<qint64, QString> descs = Events::GetEventDescs(eventIDs, 2, true, true);
    report.Rows(rs, [&](Data::RowSet& group) {
        // Every event at the place and time shows, whatever its type; only the view's own kind counted.
        for (const Held& event : held.value(group.StringValue(QStringLiteral("LocTime")))) {
            report.Emit(RecordCode::Location, event.locID, descs.value(event.eventID));
            report.Yield();
        }
        if (Data::Session.PrintTo != vlp::Destination::ResultList) vlp::NewLine(g);
    });
    report.Finish();
}

}  // namespace Reporting
