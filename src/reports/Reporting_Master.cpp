// The grid printouts across the camp days of a range: the master schedule of an activity-location, a department
// or a camper's signups, the department staff grid and the camper grid, with the heading and row they share.
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"
#include "reports/Reporting_MasterSets.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "data/Data_Batch.h"
#include "data/Data_ReadsAhead.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "output/vlp.h"
#include "people/People.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <tuple>

namespace Reporting {

namespace {

const QString kLineFeed = QStringLiteral("\n");

qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

// The lines of a text: none for an empty text, one more than its line feeds otherwise.
qint64 LineCount(const QString& text) {
    return text.isEmpty() ? 0 : text.count(QLatin1Char('\n')) + 1;
}

// The column widths and the cells of one grid, for a range already held to the season.
struct Grid {
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    qint64 labelWidth = 0;
    qint64 dayWidth = 0;
    QString label;
    QVector<QString> cells;
    // Whether a row is being gathered: a label of empty header lines still makes a row of its own.
    bool gathered = false;

    Grid(qint64 first, qint64 last) {
        ClampDays(first, last);
        firstDay = first;
        lastDay = last;
        const double width = double(vlp::PageWidth());
        labelWidth = Truncated(0.1 * width);
        dayWidth = Truncated(0.9 / double(last - first + 1) * width);
        cells = QVector<QString>(SeasonLastDay() + 1);
    }

    // The cell of a camp day; a day outside the range gathers into a scratch cell that is never printed.
    QString& Cell(qint64 day) {
        if (day < firstDay || day > lastDay) {
            scratch.clear();
            return scratch;
        }
        return cells[day];
    }
    void AddLine(qint64 day, const QString& text) {
        QString& cell = Cell(day);
        if (!cell.isEmpty()) cell += kLineFeed;
        cell += text;
    }

    void Heading(Surface& g) {
        PrintMasterHeading(g, firstDay, lastDay, gridState.ReportHeading, labelWidth, dayWidth);
        gridState.TopOfRow = vlp::page.y;
    }
    void PrintRow(Surface& g) {
        gridState.TopOfRow += PrintMasterRow(g, label, cells, labelWidth, dayWidth, firstDay, lastDay, &rules);
        gathered = false;
    }
    // The last row (an empty one when nothing was gathered), then the footer a line below it.
    void Finish(Surface& g) {
        PrintRow(g);
        rules.Draw(g, labelWidth, dayWidth, lastDay - firstDay + 1);
        vlp::MoveTo(g, 0, gridState.TopOfRow);
        ReportKit::PrintFooter(g, 1);
    }

private:
    QString scratch;
    PendingColumnRules rules;
};

// The items of a list parameter, each read by its leading number.
QVector<qint64> ListIDs(const ReportParams& params, const QString& key) {
    QVector<qint64> ids;
    for (const QString& item : params.StringValue(key).split(QLatin1Char(','))) ids << Util5::ValInteger(item);
    return ids;
}

const char* const kMasterSelect =
    "SELECT event.EventID, event.PeriodID, event.DayOfCamp, period.Header1, period.Header2, period.Header3, "
    "period.Header4, period.Header5, act.`Name` AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName, "
    "etype.CamperSignup FROM (((period INNER JOIN event ON period.PeriodID=event.PeriodID) LEFT JOIN act ON "
    "event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN etype ON "
    "event.ETypeID = etype.ETypeID WHERE HiddenEvent=0 AND DayOfCamp>=? AND DayOfCamp<=?";

const char* const kSignupSelect =
    "SELECT event.*, period.Header1, period.Header2, period.Header3, period.Header4, period.Header5, "
    "CONCAT('(', request.Choice, ') ', act.`Name`) AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS "
    "ETypeName, '' AS BunkList, 0 AS CamperSignup FROM ((((period INNER JOIN event ON "
    "period.PeriodID=event.PeriodID) LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = "
    "actloc.ActLocID) LEFT JOIN etype ON event.ETypeID = etype.ETypeID) INNER JOIN request ON event.EventID = "
    "request.EventID WHERE HiddenEvent=0 AND DayOfCamp>=? AND DayOfCamp<=? AND request.CamperStaffID=? ORDER BY "
    "period.DisplayOrder, event.DayOfCamp, request.Choice, request.RequestID";

// The rows of a staff or camper grid: one per person, told apart by ID so that namesakes never share a row.
void PrintPersonGrid(Surface& g, Grid& grid, MySQL::RowSet& rs, const QString& personColumn, bool useNicknames) {
    ReportKit::Run run;
    grid.Heading(g);
    qint64 person = 0;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 rowPerson = row.IntegerValue(personColumn);
        if (!grid.gathered || rowPerson != person) {
            if (grid.gathered) grid.PrintRow(g);
            person = rowPerson;
            grid.gathered = true;
            if (useNicknames && row.BooleanValue(QStringLiteral("UseNickname")))
                grid.label = row.StringValue(QStringLiteral("Nickname")) + kLineFeed;
            else
                grid.label = row.StringValue(QStringLiteral("Lastname")) + kLineFeed + QStringLiteral("     ") +
                             row.StringValue(QStringLiteral("Firstname"));
        }
        grid.AddLine(row.IntegerValue(QStringLiteral("DayOfCamp")),
                     row.StringValue(QStringLiteral("PeriodName")) + QLatin1Char(':') +
                         row.StringValue(QStringLiteral("ScheduledActName")) + QLatin1Char(' ') +
                         row.StringValue(QStringLiteral("LocName")));
    });
    grid.Finish(g);
}

void PrintPersonGrid(Surface& g, Grid& grid, const QString& sql, qint64 id, const QString& personColumn,
                     bool useNicknames) {
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, sql, {grid.firstDay, grid.lastDay, id})) return;
    PrintPersonGrid(g, grid, rs, personColumn, useNicknames);
}

}  // namespace

// ---- Heading and row ----

void PrintMasterHeading(Surface& g, qint64 firstDay, qint64 lastDay, const QString& heading, qint64 labelWidth,
                        qint64 dayWidth) {
    const qint64 rowUnit = vlp::StringHeight(g, QStringLiteral("0"), 0) + 5;
    ReportKit::Heading block;
    block.lines = {heading};
    block.restoreBeforeEnds = true;
    ReportKit::PrintHeading(g, block);
    if (ReportKit::TextGrid()) {
        for (qint64 d = firstDay; d <= lastDay; ++d) ReportKit::TextCell(g, Data::DayInfo(d));
        vlp::NewLine(g);
        return;
    }
    for (qint64 d = firstDay; d <= lastDay; ++d) {
        const QString head = Data::DayInfo(d);
        const qint64 x = labelWidth + (d - firstDay) * dayWidth;
        vlp::MoveTo(g, Truncated(double(x) + double(dayWidth) / 2 - double(vlp::StringWidth(g, head)) / 2),
                    vlp::page.y);
        vlp::Print(g, head, 0, false);
        vlp::DrawLine(g, x, vlp::page.y, x, vlp::page.y + rowUnit);
    }
    vlp::page.y += rowUnit;
    vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
}

void PendingColumnRules::Draw(Surface& g, qint64 labelWidth, qint64 dayWidth, qint64 days) {
    if (top >= 0) DrawColumnRules(g, labelWidth, dayWidth, days, top, bottom);
    top = bottom = -1;
}

qint64 PrintMasterRow(Surface& g, QString& label, QVector<QString>& cells, qint64 labelWidth, qint64 dayWidth,
                      qint64 firstDay, qint64 lastDay, PendingColumnRules* rules) {
    const qint64 hL = vlp::StringHeight(g, QStringLiteral("X"), labelWidth);
    const qint64 hD = vlp::StringHeight(g, QStringLiteral("X"), dayWidth);
    const auto cell = [&cells](qint64 d) { return d >= 0 && d < cells.size() ? cells.at(d) : QString(); };
    qint64 tallest = (LineCount(label) - 1) * hL;
    for (qint64 d = firstDay; d <= lastDay; ++d) tallest = qMax(tallest, (LineCount(cell(d)) - 1) * hD);
    const qint64 height = tallest + 2 * hL;

    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Printing row ") + label);
    if (ReportKit::TextGrid()) {
        ReportKit::TextCell(g, Util5::E8(label), true);
        for (qint64 d = firstDay; d <= lastDay; ++d) {
            ReportKit::TextCell(g, Util5::E8(cell(d)));
            if (d >= 0 && d < cells.size()) cells[d].clear();
        }
        label.clear();
        vlp::NewLine(g);
        gridState.TopOfRow = vlp::page.y;
        return 0;
    }

    const qint64 days = lastDay - firstDay + 1;
    if (!vlp::TestPage(g, height)) {
        // The rules of the page's rows so far belong to it: drawn before the heading starts the next page.
        if (rules) rules->Draw(g, labelWidth, dayWidth, days);
        PrintMasterHeading(g, firstDay, lastDay, gridState.ReportHeading, labelWidth, dayWidth);
        gridState.TopOfRow = vlp::page.y;
    }
    const qint64 top = gridState.TopOfRow;

    // A row taller than a whole page runs on over the page's end: its rules are drawn on its first page now, as
    // its text will break to the next.
    const bool joins = rules && vlp::TestPage(g, height);
    if (rules && !joins) rules->Draw(g, labelWidth, dayWidth, days);
    if (joins) {
        if (rules->top < 0 || rules->bottom != top) {
            rules->Draw(g, labelWidth, dayWidth, days);
            rules->top = top;
        }
        rules->bottom = top + height;
    } else {
        DrawColumnRules(g, labelWidth, dayWidth, days, top, top + height);
    }
    vlp::DrawLine(g, 0, top + height, vlp::PageWidth(), top + height);

    vlp::MoveTo(g, 0, top);
    // A long cell is squeezed only as far as a condensed face and shortened past that, so it stays readable; set
    // on each line's surface, as a row that runs over a page's end goes on on the next page's.
    const auto readable = [&g] {
        if (g) g->SetLeastCondense(kReadableCondense);
    };
    if (!label.isEmpty()) {
        for (const QString& line : label.split(QLatin1Char('\n'))) {
            readable();
            vlp::Print(g, Util5::E8(line), double(dayWidth), true);
            vlp::NewLine(g, 0);
            vlp::MoveTo(g, 0, vlp::page.y);
        }
    }
    label.clear();

    for (qint64 d = firstDay; d <= lastDay; ++d) {
        const qint64 x = labelWidth + (d - firstDay) * dayWidth + 2;
        vlp::MoveTo(g, x, top);
        if (d < 0 || d >= cells.size()) continue;
        if (!cells.at(d).isEmpty()) {
            for (const QString& line : cells.at(d).split(QLatin1Char('\n'))) {
                readable();
                vlp::Print(g, Util5::E8(line), double(dayWidth), true);
                vlp::NewLine(g, 0);
                vlp::MoveTo(g, x, vlp::page.y);
            }
        }
        cells[d].clear();
    }
    if (g) g->SetLeastCondense(0);
    vlp::page.y = top + height;
    return height;
}

// ---- Master schedule ----

QString MasterSelect() {
    return QString::fromLatin1(kMasterSelect);
}

QString SignupSelect() {
    return QString::fromLatin1(kSignupSelect);
}

namespace {

// What a run of many master grids reads once for all of them: the headings of the listed activity-locations or
// campers, each grid's events, and the staff, bunk list and camper count of every event the grids can show (the
// server's functions per event row cost more than the grids themselves).
struct MasterSets : MasterSource {
    QHash<qint64, QString> headings;  // ActLocID -> GetActLocName(id, True); StaffID -> the camper's name
    Events::EventStaffLists staff;
    Events::EventBunkLists bunkLists;
    // The bunk lists, staff and camper counts of every event of the days, read once for all parts of a run; none:
    // the part's own.
    const Events::EventBunkLists* dayLists = nullptr;
    const Events::EventStaffLists* dayStaff = nullptr;
    const QHash<qint64, qint64>* dayCounts = nullptr;
    const class DayGrids* dayGrids = nullptr;
    QHash<qint64, qint64> camperCounts;  // EventID -> GetCtktCount
    // Each grid's own events, read for all grids at once: a statement per grid cost more than a third of the
    // server's part of a big camp's run.
    QHash<qint64, MySQL::RowSet> grids;
    // The grids whose reads failed: each ends after its heading.
    QSet<qint64> failed;
    // Whether the headings were read for all grids; otherwise each activity-location's grid reads its own.
    bool headingsRead = false;

    QString Heading(qint64 kind, qint64 id) const override {
        if (kind != MasterKind::Signups && dayGrids) return DayHeading(id);
        if (kind == MasterKind::Department) return Events::GetDeptDesc(id);
        if (kind == MasterKind::ActivityLocation && !headingsRead) return Events::GetActLocName(id, true);
        return headings.value(id);
    }
    bool Rows(qint64, qint64 id, qint64, qint64, MySQL::RowSet& rows) const override {
        if (dayGrids) {
            rows = DayRows(id);
            return true;
        }
        if (failed.contains(id)) return false;
        rows = grids.value(id);
        return true;
    }
    QString BunkList(const MySQL::RowSet& event) const override {
        return (dayLists ? *dayLists : bunkLists).Of(event.IntegerValue(QStringLiteral("EventID")));
    }
    QString DayHeading(qint64 id) const;
    MySQL::RowSet DayRows(qint64 id) const;
    QString Staff(qint64 eventID) const override { return (dayStaff ? *dayStaff : staff).Of(eventID); }
    qint64 CamperCount(const MySQL::RowSet& event) const override {
        return (dayCounts ? *dayCounts : camperCounts).value(event.IntegerValue(QStringLiteral("EventID")));
    }
};

// The rows PrintMaster prints for each grid of the chunk, in its order, each grid's apart: an activity-location's
// grid holds its location's events, a department's its activities'. A grid listed twice shares its rows.
bool ReadGrids(QHash<qint64, MySQL::RowSet>& grids, qint64 kind, const QList<qint64>& chunk, qint64 firstDay,
               qint64 lastDay) {
    const bool places = kind == MasterKind::ActivityLocation;
    QString sql = QString::fromLatin1(kMasterSelect);
    sql.replace(0, int(qstrlen("SELECT ")),
                places ? QStringLiteral("SELECT owner.ActLocID AS GridOwner, ")
                       : QStringLiteral("SELECT act.DeptID AS GridOwner, "));
    if (places)
        sql.replace(QStringLiteral(" WHERE HiddenEvent=0"),
                    QStringLiteral(" INNER JOIN actloc AS owner ON owner.LocID=actloc.LocID WHERE HiddenEvent=0"));
    sql += (places ? QStringLiteral(" AND owner.ActLocID IN (%1)") : QStringLiteral(" AND act.DeptID IN (%1)"))
               .arg(Data::Placeholders(chunk.size())) +
           QStringLiteral(" ORDER BY GridOwner, period.DisplayOrder, event.DayOfCamp, event.EventID");
    return ReadByOwner(grids, sql, QVariantList{firstDay, lastDay} + Data::KeyValues(chunk));
}

// The reads of one chunk of grids; false when one failed.
bool ReadChunk(MasterSets& sets, qint64 kind, const QList<qint64>& chunk, qint64 firstDay, qint64 lastDay,
               bool showStaff) {
    const QString events =
        kind == MasterKind::ActivityLocation
            ? QStringLiteral(
                  "SELECT event.EventID FROM event INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
                  "WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND "
                  "actloc.LocID IN (SELECT LocID FROM actloc WHERE ActLocID IN (%1))")
            : QStringLiteral(
                  "SELECT event.EventID FROM event INNER JOIN act ON event.ActID=act.ActID WHERE "
                  "event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND act.DeptID IN "
                  "(%1)");
    const QString eventsSql = events.arg(Data::Placeholders(chunk.size()));
    const QVariantList values = QVariantList{firstDay, lastDay} + Data::KeyValues(chunk);
    if (showStaff && !sets.dayStaff && !sets.staff.Read(eventsSql, values, kLineFeed)) return false;
    if (!sets.dayLists && !sets.bunkLists.Read(eventsSql, values)) return false;
    if (sets.dayCounts) return sets.dayGrids || ReadGrids(sets.grids, kind, chunk, firstDay, lastDay);
    Data::RowSet rs;
    // Counts are printed only for the types campers sign up for, each event's counted by its own tickets:
    // grouping the tickets of every listed event made the server sort them all in a temporary table first.
    if (!Data::DBSelect(rs,
                        QString(eventsSql).replace(QStringLiteral("SELECT event.EventID FROM"),
                                                   QStringLiteral("SELECT event.EventID, (SELECT COUNT(*) FROM ctkt c "
                                                                  "WHERE c.EventID=event.EventID AND c.Hidden=0) AS "
                                                                  "CamperCount FROM")) +
                            QStringLiteral(" AND event.ETypeID IN (SELECT ETypeID FROM etype WHERE CamperSignup<>0)"),
                        values))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        sets.camperCounts.insert(rs.IntegerValue(QStringLiteral("EventID")),
                                 rs.IntegerValue(QStringLiteral("CamperCount")));
    return ReadGrids(sets.grids, kind, chunk, firstDay, lastDay);
}

// The grids of many activity-locations (kind ActivityLocation: each its location's events) or departments. A read
// that fails fails only the grids it was for (the user has been told); the others print.
void ReadMasterSets(MasterSets& sets, qint64 kind, const QVector<qint64>& ids, qint64 firstDay, qint64 lastDay,
                    bool showStaff) {
    ClampDays(firstDay, lastDay);
    const QList<qint64> keys(ids.cbegin(), ids.cend());
    sets.headingsRead =
        kind == MasterKind::ActivityLocation && !sets.dayGrids &&
        Data::DBSelectIn(QStringLiteral("SELECT actloc.ActLocID, actloc.`Name`, act.`Name` AS ActName FROM actloc "
                                        "LEFT JOIN act ON act.ActID=actloc.ActID WHERE actloc.ActLocID IN (%1)"),
                         keys, [&](Data::RowSet& rs) {
                             for (; !rs.AtEnd(); rs.MoveNext())
                                 sets.headings.insert(rs.IntegerValue(QStringLiteral("ActLocID")),
                                                      rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                                                          rs.StringValue(QStringLiteral("Name")));
                         });
    for (const QList<qint64>& chunk : Data::Chunks(keys)) {
        if (!ReadChunk(sets, kind, chunk, firstDay, lastDay, showStaff))
            for (qint64 id : chunk) sets.failed.insert(id);
    }
}

}  // namespace

void PrintMaster(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff,
                 const MasterSource& source) {
    Grid grid(firstDay, lastDay);
    const QString days = Data::ReportDaysInfo(grid.firstDay, grid.lastDay);
    switch (kind) {
        case MasterKind::ActivityLocation:
            gridState.ReportHeading = source.Heading(kind, id) + QStringLiteral("    ") + days;
            break;
        case MasterKind::Department:
            gridState.ReportHeading = source.Heading(kind, id) + QStringLiteral("      ") + days;
            break;
        case MasterKind::Signups:
            gridState.ReportHeading = source.Heading(kind, id) + QStringLiteral("  Signups   ") + days;
            break;
        default:
            return;
    }
    grid.Heading(g);

    ReportKit::Run run;
    MySQL::RowSet rs;
    if (!source.Rows(kind, id, grid.firstDay, grid.lastDay, rs)) return;
    qint64 period = 0;
    // The event loop turns once a slice of rows has passed: a turn after every event cost more than its cell.
    for (Data::RowSet& row = rs; !row.AtEnd(); row.MoveNext(), run.Pace()) {
        const qint64 rowPeriod = row.IntegerValue(QStringLiteral("PeriodID"));
        if (!grid.gathered || rowPeriod != period) {
            if (grid.gathered) grid.PrintRow(g);
            period = rowPeriod;
            grid.gathered = true;
            grid.label = PeriodLabel(row);
        }
        const qint64 day = row.IntegerValue(QStringLiteral("DayOfCamp"));
        QString& cell = grid.Cell(day);
        if (!cell.isEmpty()) cell += QStringLiteral("\n-----\n");

        const QString actName = row.StringValue(QStringLiteral("ActName"));
        const QString typeName = row.StringValue(QStringLiteral("ETypeName"));
        const QString joined = Util5::ActivityWithType(actName, typeName);
        if (vlp::StringWidth(g, joined) <= grid.dayWidth)
            cell += joined;
        else
            cell += actName + kLineFeed + typeName.trimmed();

        if (kind == MasterKind::Department) {
            const QString locName = row.StringValue(QStringLiteral("ActLocName"));
            if (!locName.isEmpty()) cell += kLineFeed + locName;
        }
        if (kind != MasterKind::Signups) {
            const qint64 event = row.IntegerValue(QStringLiteral("EventID"));
            const QString bunks = source.BunkList(row);
            if (!bunks.isEmpty()) cell += kLineFeed + SplitBunkList(g, bunks, grid.dayWidth);
            if (showStaff) {
                const QString staff = source.Staff(event);
                if (!staff.isEmpty()) cell += kLineFeed + staff;
            }
            if (row.BooleanValue(QStringLiteral("CamperSignup"))) {
                const qint64 count = source.CamperCount(row);
                cell += count == 1 ? QStringLiteral("\n1 Camper")
                                   : kLineFeed + QString::number(count) + QStringLiteral(" Campers");
            }
        }
    }
    rs.Close();
    grid.Finish(g);
}

namespace {

// The grids a set read takes at a time: the rows of a few dozen season grids, not of every grid at once.
constexpr qsizetype kGridsPerRead = 40;

// The events of every grid of a run, taken from the days' events and the few rows of the tables the grid's columns
// come from: a join per part made the server look up each event's period, activity, location and type one by one.
// Each grid holds the rows MasterSelect gives it, in ReadGrids' order.
class DayGrids {
public:
    bool Read(const Events::DaysEvents& days, qint64 kind) {
        // The days' hidden events, which no grid shows: few, where the days' events are all.
        QSet<qint64> hidden;
        Data::RowSet hiddenRows;
        if (!Data::DBSelect(hiddenRows,
                            QStringLiteral("SELECT EventID FROM event WHERE HiddenEvent<>0 AND DayOfCamp>=? AND "
                                           "DayOfCamp<=?"),
                            {days.FirstDay(), days.LastDay()}))
            return false;
        for (; !hiddenRows.AtEnd(); hiddenRows.MoveNext()) hidden.insert(hiddenRows.IntegerValue(0));
        const auto take = [](const QString& sql, int columns, QHash<qint64, QVector<QVariant>>& into) {
            Data::RowSet rs;
            if (!Data::DBSelect(rs, sql)) return false;
            into.reserve(rs.RowCount());
            for (; !rs.AtEnd(); rs.MoveNext()) {
                QVector<QVariant>& row = into[rs.IntegerValue(0)];
                for (int c = 1; c <= columns; ++c) row << rs.Value(c);
            }
            return true;
        };
        if (!take(QStringLiteral("SELECT PeriodID, Header1, Header2, Header3, Header4, Header5, DisplayOrder FROM "
                                 "period"),
                  6, periods_) ||
            !take(QStringLiteral("SELECT ActID, `Name`, DeptID FROM act"), 2, acts_) ||
            !take(QStringLiteral("SELECT ActLocID, `Name`, LocID, ActID FROM actloc"), 3, actLocs_) ||
            !take(QStringLiteral("SELECT ETypeID, `Name`, CamperSignup FROM etype"), 2, etypes_))
            return false;
        // A department's grid is headed with its description: the departments' few rows, not a read per grid.
        if (kind == MasterKind::Department &&
            !take(QStringLiteral("SELECT DeptID, `Description` FROM dept"), 1, depts_))
            return false;
        // Each owner's events: a location's (the activity-locations at it share them) or a department's activities'.
        const bool places = kind == MasterKind::ActivityLocation;
        days.ForEach([&](qint64 id, const Events::DaysEvents::Event& e) {
            if (hidden.contains(id) || !periods_.contains(e.periodID)) return;
            const QHash<qint64, QVector<QVariant>>& owners = places ? actLocs_ : acts_;
            const auto owner = owners.constFind(places ? e.actLocID : e.actID);
            if (owner == owners.cend()) return;
            const qint64 key = MySQL::RowSet::ToInteger(owner->at(1));
            events_[key].append({MySQL::RowSet::ToInteger(periods_.value(e.periodID).at(5)), e.day, id, &e});
        });
        for (QVector<Row>& rows : events_)
            std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return std::tie(a.order, a.day, a.eventID) < std::tie(b.order, b.day, b.eventID);
            });
        places_ = places;
        return true;
    }

    // GetActLocName(id, True) of an activity-location, GetDeptDesc of a department: empty for one that is gone.
    QString Heading(qint64 id) const {
        if (!places_) return MySQL::RowSet::ToText(depts_.value(id).value(0));
        const auto at = actLocs_.constFind(id);
        if (at == actLocs_.cend()) return QString();
        return MySQL::RowSet::ToText(acts_.value(MySQL::RowSet::ToInteger(at->at(2))).value(0)) + QLatin1Char(' ') +
               MySQL::RowSet::ToText(at->at(0));
    }

    // The rows of grid id: an activity-location's its location's events, a department's its activities'.
    MySQL::RowSet Rows(qint64 id) const {
        qint64 key = id;
        if (places_) {
            const auto at = actLocs_.constFind(id);
            if (at == actLocs_.cend()) return MySQL::RowSet(Columns(), {});
            key = MySQL::RowSet::ToInteger(at->at(1));
        }
        const QVector<Row> rows = events_.value(key);
        QVector<QVariant> cells;
        cells.reserve(rows.size() * kColumns);
        for (const Row& r : rows) {
            const QVector<QVariant> period = periods_.value(r.event->periodID);
            const auto act = acts_.constFind(r.event->actID);
            const auto actLoc = actLocs_.constFind(r.event->actLocID);
            const auto etype = etypes_.constFind(r.event->etypeID);
            cells << r.eventID << r.event->periodID << r.day;
            for (int h = 0; h < 5; ++h) cells << period.at(h);
            // A row of a table that is gone reads as the outer join gives it: null.
            cells << (act == acts_.cend() ? QVariant() : act->at(0))
                  << (actLoc == actLocs_.cend() ? QVariant() : actLoc->at(0))
                  << (etype == etypes_.cend() ? QVariant() : etype->at(0))
                  << (etype == etypes_.cend() ? QVariant() : etype->at(1));
        }
        return MySQL::RowSet(Columns(), std::move(cells));
    }

private:
    static constexpr int kColumns = 12;
    static QVector<MySQL::Column> Columns() {
        static const QVector<MySQL::Column> columns = [] {
            QVector<MySQL::Column> c;
            for (const char* name : {"EventID", "PeriodID", "DayOfCamp", "Header1", "Header2", "Header3", "Header4",
                                     "Header5", "ActName", "ActLocName", "ETypeName", "CamperSignup"}) {
                MySQL::Column column;
                column.name = QString::fromLatin1(name);
                c << column;
            }
            return c;
        }();
        return columns;
    }
    struct Row {
        qint64 order;
        qint64 day;
        qint64 eventID;
        const Events::DaysEvents::Event* event;
    };
    // Each table's row by key: its columns after the key, as the statement names them.
    QHash<qint64, QVector<QVariant>> periods_, acts_, actLocs_, etypes_, depts_;
    QHash<qint64, QVector<Row>> events_;
    bool places_ = false;
};

QString MasterSets::DayHeading(qint64 id) const {
    return dayGrids->Heading(id);
}

MySQL::RowSet MasterSets::DayRows(qint64 id) const {
    return dayGrids->Rows(id);
}

// What the grids of a run show, read once for every event of the days: their events, bunk lists, staff and camper
// counts.
struct DaySets {
    Events::DaysEvents days;
    DayGrids grids;
    Events::EventBunkLists lists;
    Events::EventStaffLists staff;
    QHash<qint64, qint64> counts;

    // False when a read failed (the user has been told): each part then reads its own.
    bool Read(qint64 kind, qint64 firstDay, qint64 lastDay, bool showStaff) {
        ClampDays(firstDay, lastDay);
        if (!days.Read(firstDay, lastDay) || !grids.Read(days, kind) || !lists.Read(days)) return false;
        if (showStaff && !staff.Read(QStringLiteral("SELECT EventID FROM event WHERE HiddenEvent=0 AND DayOfCamp>=? "
                                                    "AND DayOfCamp<=?"),
                                     {firstDay, lastDay}, kLineFeed))
            return false;
        if (days.LowestKey() > days.HighestKey()) return true;
        // The visible tickets of the days' key range counted in the order of their event's index: a walk of the
        // index without a scratch table, where a count per event looked each event's tickets up on its own.
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT EventID, COUNT(*) AS CamperCount FROM ctkt WHERE Hidden=0 AND "
                                           "EventID BETWEEN ? AND ? GROUP BY EventID"),
                            {days.LowestKey(), days.HighestKey()}))
            return false;
        const int event = rs.ColumnIndex(QStringLiteral("EventID"));
        const int count = rs.ColumnIndex(QStringLiteral("CamperCount"));
        for (; !rs.AtEnd(); rs.MoveNext()) counts.insert(rs.IntegerValue(event), rs.IntegerValue(count));
        return true;
    }
};

// The master grids of the list's records, each on a new page, read a part of them at a time.
void PrintMasters(Surface& g, const ReportParams& params, qint64 kind, const QString& listKey, const QString& status) {
    const QVector<qint64> ids = ListIDs(params, listKey);
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    const bool showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    ReportKit::Progress progress(status, ids.size());
    // Grids of more than one part, and a department's grids (each holds all its activities' events), show most
    // events of their days: their bunk lists, staff and camper counts come from a few reads for the whole run,
    // where each part grouped its own events' tickets on the server again. A failed read leaves each part its own.
    DaySets daySets;
    const bool daySetsRead =
        (ids.size() > kGridsPerRead || kind == MasterKind::Department) && daySets.Read(kind, first, last, showStaff);
    for (const QVector<qint64>& part : Data::Chunks(ids, kGridsPerRead)) {
        MasterSets sets;
        if (daySetsRead) {
            sets.dayLists = &daySets.lists;
            if (showStaff) sets.dayStaff = &daySets.staff;
            sets.dayCounts = &daySets.counts;
            sets.dayGrids = &daySets.grids;
        }
        ReadMasterSets(sets, kind, part, first, last, showStaff);
        for (const qint64 id : part) {
            vlp::NewPage(g);
            PrintMaster(g, kind, id, first, last, showStaff, sets);
            progress.Done();
            if (progress.Stopped()) return;
        }
    }
}

}  // namespace

void ActivitySchedules(Surface& g, ReportParams& params, frmErrors*) {
    PrintMasters(g, params, MasterKind::ActivityLocation, QStringLiteral("List"),
                 QStringLiteral("Printing activity schedules ..."));
}

void DeptScheduleTime(Surface& g, ReportParams& params, frmErrors*) {
    PrintMasters(g, params, MasterKind::Department, QStringLiteral("DeptList"),
                 QStringLiteral("Printing department schedules ..."));
}

namespace {

// The campers a set read of signup grids takes at a time: a camper's requests are few rows.
constexpr qsizetype kSignupGridsPerRead = Data::kKeysPerStatement;

// The names and request rows of a part of the campers, each camper's rows in the order SignupSelect gives them.
void ReadSignupSets(MasterSets& sets, const QVector<qint64>& ids, qint64 firstDay, qint64 lastDay) {
    ClampDays(firstDay, lastDay);
    const QList<qint64> keys(ids.cbegin(), ids.cend());
    sets.headings = People::GetPersonNames(keys);
    sets.headingsRead = true;
    QString sql = QString::fromLatin1(kSignupSelect);
    sql.replace(0, int(qstrlen("SELECT ")), QStringLiteral("SELECT request.CamperStaffID AS GridOwner, "));
    sql.replace(
        QStringLiteral("request.CamperStaffID=? ORDER BY "),
        QStringLiteral("request.CamperStaffID IN (%1) ORDER BY GridOwner, ").arg(Data::Placeholders(keys.size())));
    if (!ReadByOwner(sets.grids, sql, QVariantList{firstDay, lastDay} + Data::KeyValues(keys)))
        for (const qint64 id : keys) sets.failed.insert(id);
}

}  // namespace

void SignupSheets(Surface& g, ReportParams& params, frmErrors*) {
    const QVector<qint64> ids = ListIDs(params, QStringLiteral("StaffList"));
    const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    // A camper's sheet is mostly the lines of its day columns.
    vlp::StrokeLines(g);
    ReportKit::Run run;
    for (const QVector<qint64>& part : Data::Chunks(ids, kSignupGridsPerRead)) {
        MasterSets sets;
        ReadSignupSets(sets, part, first, last);
        // Each grid's heading starts its own page.
        for (const qint64 id : part) {
            PrintMaster(g, MasterKind::Signups, id, first, last, false, sets);
            run.Yield();
        }
    }
}

// ---- Department staff grid ----

void DeptByStaff(Surface& g, ReportParams& params, frmErrors*) {
    vlp::StrokeLines(g);
    ReportKit::Run run;
    for (const qint64 id : ListIDs(params, QStringLiteral("DeptList"))) {
        vlp::NewPage(g);
        qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
        qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
        ClampDays(first, last);
        // A first day of 0 heads the grid with the active range's first day; the grid itself still starts at 0.
        gridState.ReportHeading = Events::GetDeptDesc(id) + QStringLiteral("   ") + Data::DaysInfo(first, last);
        PrintStaff(g, id, first, last);
        run.Yield();
    }
}

void PrintStaff(Surface& g, qint64 deptID, qint64 firstDay, qint64 lastDay) {
    Grid grid(firstDay, lastDay);
    const QString sql = QStringLiteral(
        "SELECT stkt.StaffID, staff.Lastname, staff.Firstname, staff.Nickname, staff.UseNickname, event.DayOfCamp, "
        "period.`Name` AS PeriodName, act.`Name` AS ScheduledActName, actloc.`Name` AS LocName FROM ((((stkt INNER "
        "JOIN event ON stkt.EventID=event.EventID) INNER JOIN actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN "
        "act ON event.ActID=act.ActID) INNER JOIN period ON event.PeriodID=period.PeriodID) INNER JOIN staff ON "
        "stkt.StaffID=staff.StaffID WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND "
        "? IN (Dept1ID, Dept2ID, Dept3ID) ORDER BY Lastname, Firstname, stkt.StaffID, period.DisplayOrder");
    PrintPersonGrid(g, grid, sql, deptID, QStringLiteral("StaffID"), true);
}

// ---- Camper grid ----

namespace {

// The bunks a set read of camper grids takes at a time: a season's grid of a bunk is thousands of rows.
constexpr qsizetype kCamperGridsPerRead = 20;
// The parts read at once beyond the one printing.
constexpr qsizetype kCamperGridPartsAhead = 3;

// The camper tickets of the grid's days of the persons whose column is one key ("=?", bound after the days) or,
// with owners, is in a chunk ("%1" its placeholders; each row's key as GridOwner).
QString CamperGridSql(const QString& column, bool owners) {
    return QStringLiteral("SELECT ") + (owners ? column + QStringLiteral(" AS GridOwner, ") : QString()) +
           QStringLiteral(
               "ctkt.CamperStaffID, staff.Lastname, staff.Firstname, event.DayOfCamp, period.`Name` AS "
               "PeriodName, act.`Name` AS ScheduledActName, actloc.`Name` AS LocName FROM ((((ctkt INNER JOIN event "
               "ON ctkt.EventID=event.EventID) INNER JOIN actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN act "
               "ON event.ActID=act.ActID) INNER JOIN period ON event.PeriodID=period.PeriodID) INNER JOIN staff ON "
               "ctkt.CamperStaffID=staff.StaffID WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND "
               "event.DayOfCamp<=? AND ") +
           column + (owners ? QStringLiteral(" IN (%1)") : QStringLiteral("=?")) +
           QStringLiteral(" ORDER BY Lastname, Firstname, ctkt.CamperStaffID, period.DisplayOrder");
}

QString CamperGridHeading(const QString& word, const QString& name, const Grid& grid) {
    return word + QLatin1Char(' ') + name + QStringLiteral("      ") +
           Data::ReportDaysInfo(grid.firstDay, grid.lastDay);
}

}  // namespace

namespace {

// The names and the tickets of a part of the bunks, sent ahead: the next part's are read while this part prints.
struct CamperGridReads {
    Data::ReadsAhead reads;
    int names = -1;
    int grids = -1;
};

std::unique_ptr<CamperGridReads> StartCamperGrids(const QList<qint64>& keys, const Grid& days) {
    auto part = std::make_unique<CamperGridReads>();
    const QString in = Data::Placeholders(keys.size());
    part->names = part->reads.Start(QStringLiteral("SELECT BunkID, `Name` FROM bunk WHERE BunkID IN (%1)").arg(in),
                                    Data::KeyValues(keys));
    part->grids = part->reads.Start(CamperGridSql(QStringLiteral("staff.BunkID"), true).arg(in),
                                    QVariantList{days.firstDay, days.lastDay} + Data::KeyValues(keys));
    return part;
}

}  // namespace

void CamperBunkSchedules(Surface& g, ReportParams& params, frmErrors*) {
    vlp::StrokeLines(g);
    ReportKit::Run run;
    const QVector<qint64> ids = ListIDs(params, QStringLiteral("BunkList"));
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    const Grid days(firstDay, lastDay);
    // The names and the tickets of a part of the bunks per statement, each bunk's grid printed from them.
    // A part prints in a fraction of the time its read takes: a few parts are read at once ahead of the printing.
    const QList<QVector<qint64>> parts = Data::Chunks(ids, kCamperGridsPerRead);
    std::deque<std::unique_ptr<CamperGridReads>> ahead;
    qsizetype started = 0;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QVector<qint64>& part = parts.at(p);
        for (; started < parts.size() && started <= p + kCamperGridPartsAhead; ++started)
            ahead.push_back(StartCamperGrids(ReportKit::Distinct(parts.at(started)), days));
        const std::unique_ptr<CamperGridReads> reads = std::move(ahead.front());
        ahead.pop_front();
        QHash<qint64, MySQL::RowSet> names, grids;
        const bool read = ReportKit::TakeByKey(reads->reads, reads->names, QStringLiteral("BunkID"), names) &&
                          ReportKit::TakeByKey(reads->reads, reads->grids, QStringLiteral("GridOwner"), grids);
        if (!read) {
            // The door has told of the failed read; each bunk of this part is then read on its own, so one that
            // fails again ends its own grid quietly and the report goes on with the next bunk.
            for (const qint64 id : part) {
                vlp::NewPage(g);
                PrintCampers(g, RecordCode::Bunk, id, firstDay, lastDay);
                run.Yield();
            }
            continue;
        }
        for (const qint64 id : part) {
            vlp::NewPage(g);
            Grid grid(firstDay, lastDay);
            const MySQL::RowSet name = names.value(id);
            gridState.ReportHeading = CamperGridHeading(
                Data::Days.BunkWord, name.AtEnd() ? QString() : name.StringValue(QStringLiteral("Name")), grid);
            MySQL::RowSet rows = grids.value(id);
            PrintPersonGrid(g, grid, rows, QStringLiteral("CamperStaffID"), false);
            run.Yield();
        }
    }
}

void PrintCampers(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay) {
    Grid grid(firstDay, lastDay);
    QString column;
    if (kind == RecordCode::Unit) {
        gridState.ReportHeading = CamperGridHeading(Data::Days.UnitWord, Util5::GetUnitName(id), grid);
        column = QStringLiteral("staff.UnitID");
    } else if (kind == RecordCode::Bunk) {
        gridState.ReportHeading = CamperGridHeading(Data::Days.BunkWord, Events::GetBunkName(id), grid);
        column = QStringLiteral("staff.BunkID");
    } else {
        return;
    }
    PrintPersonGrid(g, grid, CamperGridSql(column, false), id, QStringLiteral("CamperStaffID"), false);
}

}  // namespace Reporting
