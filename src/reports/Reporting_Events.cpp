// The event reports of one day (all events, or a department's by area), the special meals of one meal time and
// the department activity summary.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "reports/Reporting_EventLists.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>

namespace Reporting {

namespace {

// A "|"-joined list of names from the pen on, ", " between them. A name that would not fit in what is left of
// the printable width starts a new line at 20 percent; no name is split and none reaches into the margin.
void PrintNameList(ReportKit::Run& run, Surface& g, const QString& text) {
    // Splitting an empty text would give one empty name, which could still move the pen to a new
    // line.
    if (text.isEmpty()) return;
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        // The comma is measured along with each name, the last one too, so a comma cannot be what
        // crosses the edge.
        if (vlp::StringWidth(g, piece + QLatin1Char(',')) > vlp::PageWidth() - vlp::page.x) {
            vlp::NewLine(g);
            vlp::Tab(g, 20);
        }
        vlp::Print(g, i + 1 < pieces.size() ? piece + QStringLiteral(", ") : piece);
        run.Yield();
    }
}

// "12 Campers", with ":" when the names follow.
QString CamperCount(qint64 count, bool namesFollow) {
    // With a count of zero the colon is left off even when names were asked for, since none can
    // follow.
    return QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count) +
           (namesFollow && count > 0 ? QStringLiteral(":") : QString());
}

// Level 1 and unknown levels have no mark. PrintEventStaff tests for levels 2 and 3 itself,
// because an empty result here does not tell whether the blank is due.
QString LevelMark(qint64 level) {
    if (level == 2) return Data::Days.StktLevel2Indicator;
    if (level == 3) return Data::Days.StktLevel3Indicator;
    return QString();
}

}  // namespace

// Reads the current row by column name and does not move the row set, so the caller does the
// stepping. Any query that supplies these names will do, in whatever column order.
EventStaffLine StaffLineOf(const Data::RowSet& rs) {
    EventStaffLine line;
    line.level = rs.IntegerValue(QStringLiteral("Level"));
    line.firstname = rs.StringValue(QStringLiteral("Firstname"));
    line.lastname = rs.StringValue(QStringLiteral("Lastname"));
    line.dayOff = rs.IntegerValue(QStringLiteral("DayOff"));
    line.nitOff = rs.IntegerValue(QStringLiteral("NitOff"));
    line.bunk = rs.StringValue(QStringLiteral("Bunkname"));
    line.unit = rs.StringValue(QStringLiteral("Unitname"));
    return line;
}

namespace {

// Prints a small table, one person per line, with the columns at fixed percentages of the width.
// Each line is closed here, so the pen is back at the start of a line when the caller goes on with
// the camper count; an empty list prints nothing and leaves the pen alone.
void PrintEventStaff(ReportKit::Run& run, Surface& g, const QList<EventStaffLine>& staff) {
    for (const EventStaffLine& line : staff) {
        QString name = line.firstname + QLatin1Char(' ') + line.lastname;
        // An empty mark still gets its blank: the line reads the same whatever the camp calls the level.
        if (line.level == 2 || line.level == 3) name += QLatin1Char(' ') + LevelMark(line.level);
        vlp::Tab(g, 10);
        vlp::Print(g, name);
        vlp::Tab(g, 45);
        vlp::Print(g, line.unit);
        vlp::Tab(g, 60);
        vlp::Print(g, line.bunk);
        vlp::Tab(g, 85);
        // The day off and the night off share one column, joined by a slash.
        vlp::Print(g, Util4::GetDayName(line.dayOff, 1) + QLatin1Char('/') + Util4::GetDayName(line.nitOff, 1));
        vlp::NewLine(g);
        run.Yield();
    }
}

// The facts of all the events of a list, read once per chunk of events.
class SetFacts : public EventFacts {
public:
    // Fetches up front whatever the report will ask for; the getters below are plain lookups that
    // run no query. The descriptions are read in any case, the other facts only when wanted asks
    // for them.
    void Read(const QList<qint64>& ids, const Wanted& wanted) override {
        descs_ = Events::GetEventDescs(ids, 2, wanted.withTime, true);
        // A read can fail after some of its rows have been stored. Dropping them keeps the report
        // from showing staff for some events and silently none for others.
        if (wanted.staffLines && !ReadStaffLines(ids)) staffLines_.clear();
        if (wanted.staffList && !staffLists_.Read(ids, QStringLiteral("|"))) staffLists_ = {};
        if (wanted.campers) counts_ = Events::GetEventCamperCounts(ids);
        if (wanted.camperList && !camperLists_.Read(ids, QStringLiteral("|"))) camperLists_ = {};
        if (wanted.chains) lastPeriods_ = Events::GetEventChainLastPeriods(ids);
        if (wanted.headers) headers_ = Events::GetAllPeriodHeaders();
        // Departments are looked up by their own list of IDs, not through the events.
        if (!wanted.depts.isEmpty() &&
            !Data::DBSelectIn(QStringLiteral("SELECT DeptID, `Description` FROM dept WHERE DeptID IN (%1)"),
                              wanted.depts, [this](Data::RowSet& rs) {
                                  // The rows are added to what is there, so a list read in several
                                  // chunks ends up in one table.
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      depts_.insert(rs.IntegerValue(QStringLiteral("DeptID")),
                                                    rs.StringValue(QStringLiteral("Description")));
                              }))
            depts_.clear();
    }
    // Here and in the lookups beside it an ID without an entry gives an empty text, an empty list
    // or 0. A failed read and an event without campers therefore look alike to the caller.
    QString Desc(qint64 id) override { return descs_.value(id); }
    QList<EventStaffLine> StaffLines(qint64 id) override { return staffLines_.value(id); }
    QString StaffList(qint64 id) override { return staffLists_.Of(id); }
    qint64 CamperCount(qint64 id) override { return counts_.value(id); }
    QString CamperList(qint64 id) override { return camperLists_.Of(id); }
    qint64 ChainLastPeriod(qint64 id) override { return lastPeriods_.value(id); }
    QString PeriodHeaders(qint64 id) override { return headers_.value(id); }
    QString DeptDesc(qint64 id) override { return depts_.value(id); }

private:
    // Collects the staff lines under their events in the order of the query. A ticket whose staff
    // record does not exist drops out, while a person without a bunk or unit stays, thanks to the
    // left joins.
    bool ReadStaffLines(const QList<qint64>& ids) {
        // The event's own order, then the ticket: names alike keep one order from run to run.
        return Data::DBSelectIn(
            QStringLiteral("SELECT stkt.EventID, stkt.Level, staff.Firstname, staff.Lastname, staff.DayOff, "
                           "staff.NitOff, bunk.`Name` AS Bunkname, unit.`Name` AS Unitname FROM ((stkt INNER JOIN "
                           "staff ON stkt.StaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID) LEFT "
                           "JOIN unit ON staff.UnitID=unit.UnitID WHERE stkt.EventID IN (%1) ORDER BY stkt.EventID, "
                           "stkt.Level, staff.Lastname, staff.Firstname, stkt.StktID"),
            ids, [this](Data::RowSet& rs) {
                // The first ticket of an event creates its list, and later ones go to the end,
                // which keeps the sorting by level and name.
                for (; !rs.AtEnd(); rs.MoveNext())
                    staffLines_[rs.IntegerValue(QStringLiteral("EventID"))].append(StaffLineOf(rs));
            });
    }

    // These tables are keyed by event, except headers_, which is keyed by period, and depts_,
    // keyed by department.
    QHash<qint64, QString> descs_;
    QHash<qint64, QList<EventStaffLine>> staffLines_;
    Events::EventStaffLists staffLists_;
    QHash<qint64, qint64> counts_;
    Events::EventCamperLists camperLists_;
    QHash<qint64, qint64> lastPeriods_;
    QHash<qint64, QString> headers_;
    QHash<qint64, QString> depts_;
};

}  // namespace

// ---- Event list of one day ----

void EventList(Surface& g, ReportParams& params, frmErrors*) {
    // The facts live for this one run, so nothing read for one report is reused in the next.
    SetFacts facts;
    PrintEventList(g, params, facts);
}

// Goes over the rows twice: first to gather the event IDs for one bulk read of the facts, then to
// print. The heading comes before the query, so a failed read leaves a heading without events or
// footer.
void PrintEventList(Surface& g, ReportParams& params, EventFacts& facts) {
    ReportKit::Run run;
    const bool showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    const bool includeCampers = params.BooleanValue(QStringLiteral("IncludeCampers"));
    ReportKit::Heading heading;
    // A day flagged both rainy and hot is headed as rainy.
    if (params.BooleanValue(QStringLiteral("RainyDay")))
        heading.lines = {QStringLiteral("Events - Rainy Day")};
    else if (params.BooleanValue(QStringLiteral("HotDay")))
        heading.lines = {QStringLiteral("Events - Hot Day")};
    else
        heading.lines = {QStringLiteral("Events")};
    heading.restoreBeforeEnds = true;
    ReportKit::PrintHeading(g, heading);

    Data::RowSet rs;
    // The caller supplies the whole query, which decides the events and their order. It must
    // return EventID and HiddenEvent, the columns used below.
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(QStringLiteral("EventID"));
    // The pass above ended behind the last row; without going back the printing would find no
    // rows.
    rs.MoveFirst();
    EventFacts::Wanted wanted;
    wanted.withTime = true;
    wanted.staffLines = showStaff;
    // Wanted whatever the options say, because the number of campers is printed for every event;
    // the names are read only when they will be shown.
    wanted.campers = true;
    wanted.camperList = includeCampers;
    facts.Read(ids, wanted);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        // Whether hidden events appear is up to the caller's query; those that do are marked. The
        // department list filters them out instead.
        if (row.IntegerValue(QStringLiteral("HiddenEvent")) != 0) vlp::Print(g, QStringLiteral("[Hidden]    "));
        vlp::Print(g, facts.Desc(eventID));
        vlp::NewLine(g);
        if (showStaff) PrintEventStaff(run, g, facts.StaffLines(eventID));
        const qint64 campers = facts.CamperCount(eventID);
        vlp::Print(g, CamperCount(campers, includeCampers));
        if (includeCampers) {
            vlp::Tab(g, 20);
            PrintNameList(run, g, facts.CamperList(eventID));
        }
        // The first break ends the line with the camper count or names, the second leaves an empty
        // line before the next event.
        vlp::NewLine(g, 2);
    });
    ReportKit::PrintFooter(g, 2);
}

// ---- Department events of one day ----

DeptListOptions DeptListParams(const ReportParams& params) {
    // The event type is not among these options: it only narrows the query, so
    // DepartmentActivityList reads it on its own.
    DeptListOptions o;
    o.dayOfCamp = params.IntegerValue(QStringLiteral("DayOfCamp"));
    o.showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    o.includeCampers = params.BooleanValue(QStringLiteral("IncludeCampers"));
    o.chains = params.BooleanValue(QStringLiteral("Chains"));
    o.pageBreaks = params.BooleanValue(QStringLiteral("PageBreaks"));
    return o;
}

// withTime and staffLines keep their default of false, because this list prints the day and period
// itself and shows staff as a run of names, not as a table. The period headers are always wanted,
// since each event line ends with one.
EventFacts::Wanted DeptListWanted(const DeptListOptions& options, const QList<qint64>& depts) {
    EventFacts::Wanted wanted;
    wanted.staffList = options.showStaff;
    wanted.campers = options.includeCampers;
    wanted.camperList = options.includeCampers;
    wanted.chains = options.chains;
    wanted.headers = true;
    wanted.depts = depts;
    return wanted;
}

// Reads the events of all departments together, sorts them into departments, reads the facts for
// all events in one go, and then prints department by department. A failed event read ends the
// report before anything is printed.
void DepartmentActivityList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const DeptListOptions options = DeptListParams(params);
    const QList<qint64> listed = ReportKit::IDList(params, QStringLiteral("DeptList"));
    // Every department's events in one read; a department listed twice prints twice.
    QList<qint64> depts;
    // Keeps the first occurrence and its order: a list of 4, 7, 4 is read as 4, 7, while the
    // printing loop still walks 4, 7, 4.
    for (const qint64 dept : listed)
        if (!depts.contains(dept)) depts << dept;
    QList<DeptEventRow> rows;
    if (!ReadDeptEvents(depts, options.dayOfCamp, params.IntegerValue(QStringLiteral("EType")), options.chains, rows))
        return;
    QHash<qint64, QList<DeptEventRow>> byDept;
    QList<qint64> ids;
    // The query sorts by area, not by department, so the rows of several departments come mixed.
    // Appending them one by one keeps the area and period order within each department.
    for (const DeptEventRow& row : rows) {
        byDept[row.deptID].append(row);
        ids << row.eventID;
    }
    SetFacts facts;
    facts.Read(ids, DeptListWanted(options, depts));
    // A department without events gets an empty list here, for which PrintDeptEvents prints
    // nothing.
    for (const qint64 dept : listed) {
        PrintDeptEvents(g, dept, byDept.value(dept), facts, options);
        run.Yield();
    }
}

// Fills rows by adding to the end without clearing, so the caller passes an empty list, and after
// a false result should not use what is in it. The right join keeps events at a location that
// belongs to no area; an event without a location or period is left out.
bool ReadDeptEvents(const QList<qint64>& deptIDs, qint64 dayOfCamp, qint64 eventType, bool chains,
                    QList<DeptEventRow>& rows) {
    // A chain is listed by its first event; only the program's own names go into the text, the values are bound.
    const QString t = chains ? QStringLiteral("firstevents") : QStringLiteral("event");
    // t names the table throughout, so both tables must have the same columns for everything
    // selected, joined and filtered here.
    QString sql = QStringLiteral("SELECT act.DeptID, ") + t + QStringLiteral(".EventID, loc.AreaID, area.Name, ") + t +
                  QStringLiteral(".PeriodID FROM ((area RIGHT JOIN ((") + t + QStringLiteral(" INNER JOIN actloc ON ") +
                  t +
                  QStringLiteral(
                      ".ActLocID = actloc.ActLocID) INNER JOIN loc ON actloc.LocID = loc.LocID) ON "
                      "area.AreaID = loc.AreaID) INNER JOIN period ON ") +
                  t + QStringLiteral(".PeriodID = period.PeriodID) INNER JOIN act ON ") + t +
                  QStringLiteral(".ActID = act.ActID WHERE ");
    // The values must be added in the order of their question marks. Event type 3 on day 12 gives
    // 3, 12; with -1, which stands for all types, neither the condition nor its value is added and
    // the list is just 12.
    QVariantList before;
    if (eventType != -1) {
        sql += t + QStringLiteral(".ETypeID=? AND ");
        before << eventType;
    }
    // The department list stays behind the other conditions, after the question marks that before
    // fills.
    sql += t + QStringLiteral(".HiddenEvent=0 AND ") + t + QStringLiteral(".DayOfCamp=? AND act.DeptID IN (%1)") +
           QStringLiteral(" ORDER BY area.Name, period.DisplayOrder, ") + t + QStringLiteral(".EventID");
    before << dayOfCamp;
    return Data::DBSelectIn(
        sql, deptIDs,
        [&rows](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                DeptEventRow row;
                row.deptID = rs.IntegerValue(QStringLiteral("DeptID"));
                row.eventID = rs.IntegerValue(QStringLiteral("EventID"));
                row.areaID = rs.IntegerValue(QStringLiteral("AreaID"));
                row.periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
                row.areaName = rs.StringValue(QStringLiteral("Name"));
                rows << row;
            }
        },
        before);
}

// Prints the rows in the order given and starts a new heading wherever the area changes from one
// row to the next. The rows must therefore arrive sorted by area and then period, as
// ReadDeptEvents delivers them; unsorted rows would repeat headings.
void PrintDeptEvents(Surface& g, qint64 deptID, const QList<DeptEventRow>& rows, EventFacts& facts,
                     const DeptListOptions& options) {
    ReportKit::Run run;
    const QString dayText = Data::DayInfo(options.dayOfCamp);
    qint64 previousArea = 0;
    qint64 previousPeriod = 0;
    qint64 printed = 0;
    for (const DeptEventRow& row : rows) {
        const qint64 eventID = row.eventID;
        const qint64 area = row.areaID;
        const qint64 period = row.periodID;
        // The test on printed forces the first heading even if the first area ID is 0, the
        // starting value of previousArea. With areas 5, 5, 8 and no page breaks, headings stand
        // before the first and third rows.
        if (printed == 0 || area != previousArea || (options.pageBreaks && period != previousPeriod)) {
            ReportKit::Heading heading;
            // The period joins the heading only with page breaks on, because otherwise one heading
            // covers events of several periods.
            heading.lines = {
                facts.DeptDesc(deptID) + QLatin1Char(' ') + row.areaName,
                options.pageBreaks ? dayText + QStringLiteral("  ") + Events::GetPeriodName(period) : dayText};
            heading.restoreBeforeEnds = true;
            ReportKit::PrintHeading(g, heading);
        }
        // Updated on every row, not just after a heading, so each row is compared with its direct
        // predecessor.
        previousArea = area;
        previousPeriod = period;

        QString periodPart = Events::GetPeriodName(period);
        // A chain is shown by its span: one that ends in the period it starts in reads "Period A",
        // one that runs on reads "Periods A - C". Without chains the bare period name stands.
        if (options.chains) {
            const qint64 last = facts.ChainLastPeriod(eventID);
            periodPart = last == period ? QStringLiteral(" Period ") + periodPart
                                        : QStringLiteral(" Periods ") + periodPart + QStringLiteral(" - ") +
                                              Events::GetPeriodName(last);
        }
        vlp::Print(g, dayText + QLatin1Char(' ') + periodPart);
        vlp::Tab(g, 20);
        vlp::Print(g, facts.Desc(eventID));
        vlp::Right(g, facts.PeriodHeaders(period));
        vlp::NewLine(g);
        ++printed;

        if (options.showStaff) {
            vlp::Print(g, QStringLiteral("Staff:"));
            vlp::Tab(g, 20);
            PrintNameList(run, g, facts.StaffList(eventID));
            vlp::NewLine(g);
        }
        // The names leave their last line open; the breaks after this block close it.
        if (options.includeCampers) {
            vlp::Print(g, CamperCount(facts.CamperCount(eventID), true));
            vlp::Tab(g, 20);
            PrintNameList(run, g, facts.CamperList(eventID));
        }
        vlp::NewLine(g, 2);
        vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
        vlp::NewLine(g);
        run.Yield();
    }
    // Leaves the output untouched for a department without events, so it does not get a footer
    // under an absent heading.
    if (printed > 0) ReportKit::PrintFooter(g, 1);
}

// ---- Special meals of one meal time ----

void SpecialMealsByTime(Surface& g, ReportParams& params, frmErrors*) {
    // Takes both its heading and its query from the caller, and asks for the description, counts
    // and staff of each event one by one, not through EventFacts. A failed query leaves the
    // heading standing alone.
    ReportKit::Run run;
    // No page break and no camp title: the report starts where the output opened.
    ReportKit::Heading heading;
    heading.lines = {params.StringValue(QStringLiteral("Heading"))};
    heading.pageBreak = false;
    heading.title = false;
    ReportKit::PrintHeading(g, heading);

    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        vlp::Print(g, Events::GetEventDesc(eventID, 2, true, false));
        vlp::NewLine(g);
        vlp::Print(g, QString::number(Events::GetEventCamperCount(eventID)) + QStringLiteral(" Campers"));
        vlp::NewLine(g);
        vlp::Print(g, QString::number(Events::GetEventStaffCount(eventID)) + QStringLiteral(" Staff"));
        vlp::NewLine(g);
        const QStringList staff = Events::GetEventStaffListDesc(eventID, true, false, false);
        // The loop does not end its lines, which is why the closing break below is one larger when
        // there are staff.
        for (const QString& line : staff) {
            vlp::Tab(g, 10);
            vlp::Print(g, line);
            run.Yield();
        }
        // The block ends with one empty line, whether or not the last staff line is still open.
        vlp::NewLine(g, staff.isEmpty() ? 1 : 2);
    });
    ReportKit::PrintFooter(g, 2);
}

// ---- Department activity summary ----

void DepartmentActivitySummary(Surface& g, ReportParams& params, frmErrors*) {
    // Lists which activities each department offered in the range, and for what kind of event or
    // which unit, as a three-column outline. The rows come sorted, so the loop only has to notice
    // when a name changes.
    ReportKit::Run run;
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    // The departments are read as integers, so only numbers reach the IN lists.
    QStringList depts;
    for (const qint64 id : ReportKit::IDList(params, QStringLiteral("DeptList"))) depts << QString::number(id);
    // Goes into the query three times: once for the events open to camper signup, and twice for
    // the bunk events, in their first step and in the final filter.
    const QString in = depts.join(QLatin1Char(','));
    // Each half first takes the distinct activities with their event types (or units) from the events of the
    // range, then names those and keeps the departments' own: the events are read once, and the names joined per
    // pair, not per event. Only the bunk events' first step keeps to the departments (it reads their tickets).
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, etype.Description AS EventType FROM "
            "(((SELECT DISTINCT event.ActID, event.ETypeID FROM event WHERE event.SecretSignup=0 AND "
            "event.DayOfCamp>=? AND event.DayOfCamp<=?) AS pair INNER JOIN act ON "
            "pair.ActID=act.ActID) INNER JOIN dept ON act.DeptID=dept.DeptID) INNER JOIN etype ON "
            "pair.ETypeID=etype.ETypeID WHERE dept.DeptID IN (") +
        in +
        QStringLiteral(
            ") AND etype.CamperSignup<>0 UNION ALL SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, "
            "CONCAT(?, unit.`Name`) AS EventType FROM (((SELECT DISTINCT event.ActID, bunk.UnitID FROM (event "
            "STRAIGHT_JOIN btkt ON event.EventID=btkt.EventID) STRAIGHT_JOIN bunk ON btkt.BunkID=bunk.BunkID "
            "WHERE event.ActID IN (SELECT ActID FROM act WHERE DeptID IN (") +
        in +
        QStringLiteral(
            ")) AND event.ETypeID=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=?) AS pair INNER JOIN act ON "
            "pair.ActID=act.ActID) INNER JOIN dept ON act.DeptID=dept.DeptID) INNER JOIN unit ON "
            "pair.UnitID=unit.UnitID WHERE dept.DeptID IN (") +
        in + QStringLiteral(") ORDER BY DeptName, ActName, EventType");
    // The query puts this text before the unit's name, so bunk events fill the same column as the
    // event types of the other half.
    const QString prefix = Data::Days.BunkWordPlural + QStringLiteral(" in ") + Data::Days.UnitWord + QLatin1Char(' ');
    Data::RowSet rs;
    // Bound by position: the range for the first half, then the prefix, whose question mark stands
    // in the select list ahead of the second half's range, then the range again.
    if (!Data::DBSelect(rs, sql, {firstDay, lastDay, prefix, firstDay, lastDay})) return;

    // The date heading is left out when no activity was found; the footer is printed either way.
    if (!rs.AtEnd()) {
        ReportKit::Heading heading;
        heading.lines = {Util5::ShortDate(Data::CampDate(0, firstDay)) + QStringLiteral(" - ") +
                         Util5::ShortDate(Data::CampDate(0, lastDay))};
        ReportKit::PrintHeading(g, heading);
    }
    // The names printed last; a column is filled again only when its name differs from these.
    QString dept;
    QString act;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString deptName = row.StringValue(QStringLiteral("DeptName"));
        const QString actName = row.StringValue(QStringLiteral("ActName"));
        // Names that differ only in case count as one department. A database sort that ignores
        // case can mix the two spellings, and an exact comparison would then repeat the heading.
        if (deptName.compare(dept, Qt::CaseInsensitive) != 0) {
            vlp::DrawLine(g, 0, vlp::page.y + 2, vlp::PageWidth(), vlp::page.y + 2);
            vlp::Print(g, deptName);
            dept = deptName;
            // Forgets the activity, so that one with the same name as the last of the previous
            // department is printed again under the new one.
            act.clear();
        }
        if (actName.compare(act, Qt::CaseInsensitive) != 0) {
            // The line starts at 30 percent, where the activity names stand, and leaves the
            // department column open. On a page 540 wide it begins at 162.
            vlp::DrawLine(g, qint64(0.3 * double(vlp::PageWidth())), vlp::page.y + 2, vlp::PageWidth(),
                          vlp::page.y + 2);
            vlp::Tab(g, 30);
            vlp::Print(g, actName);
            act = actName;
        }
        // Printed on every row: a second event type of the same activity shows this column alone,
        // under the names above it.
        vlp::Tab(g, 60);
        vlp::Print(g, row.StringValue(QStringLiteral("EventType")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
