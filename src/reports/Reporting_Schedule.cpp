// The schedule printouts of bunks, staff members and campers: the report routines and the schedule of one
// record (title, heading, day header row, cells, period rows, footer).
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "util/Util5.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

#include <cmath>

namespace Reporting {

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

enum class HeadingRead { Found, NoRecord, Failed };

// The heading's lines of the record, read with one select (or taken from the set read).
HeadingRead Heading(ScheduleCall& call, QStringList& lines) {
    const QString days = Data::ReportDaysInfo(call.firstDay, call.lastDay);
    MySQL::RowSet rs;
    if (call.sets) {
        if (!call.sets->headingsRead) return HeadingRead::Failed;
        rs = call.sets->headings.value(call.id);
    } else if (!Data::DBSelect(rs, HeadingSql(call.kind, false), {call.id})) {
        return HeadingRead::Failed;
    }
    if (rs.AtEnd()) return HeadingRead::NoRecord;
    const auto deptDesc = [&call](qint64 dept) {
        return call.sets ? call.sets->depts.value(dept) : Events::GetDeptDesc(dept);
    };
    switch (call.kind) {
        case RecordCode::Bunk: {
            const QString unit = rs.StringValue(QStringLiteral("UnitName"));
            const QString bunk = Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("BunkName"));
            lines << (unit.isEmpty() ? QString() : Data::Days.UnitWord + QLatin1Char(' ') + unit + kFiveBlanks) + bunk +
                         kFiveBlanks + days;
            break;
        }
        case RecordCode::Person: {
            QString name = rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                           rs.StringValue(QStringLiteral("Lastname"));
            if (rs.BooleanValue(QStringLiteral("UseNickname")))
                name += QStringLiteral(" (") + rs.StringValue(QStringLiteral("Nickname")) + QLatin1Char(')');
            QString second;
            const QString unit = rs.StringValue(QStringLiteral("UnitName"));
            const QString bunk = rs.StringValue(QStringLiteral("BunkName"));
            if (!unit.isEmpty()) second += Data::Days.UnitWord + QLatin1Char(' ') + unit + kFiveBlanks;
            if (!bunk.isEmpty()) second += Data::Days.BunkWord + QLatin1Char(' ') + bunk + kFiveBlanks;
            // Each department stands by itself: a second one follows " / " even without a first.
            const qint64 dept1 = rs.IntegerValue(QStringLiteral("Dept1ID"));
            const qint64 dept2 = rs.IntegerValue(QStringLiteral("Dept2ID"));
            const qint64 dept3 = rs.IntegerValue(QStringLiteral("Dept3ID"));
            if (dept1 != 0) second += QStringLiteral("    ") + deptDesc(dept1);
            if (dept2 != 0) second += QStringLiteral(" / ") + deptDesc(dept2);
            if (dept3 != 0) second += QStringLiteral(" / ") + deptDesc(dept3);
            lines << name << second + kFiveBlanks + days;
            break;
        }
        case RecordCode::Camper: {
            call.staffType = rs.IntegerValue(QStringLiteral("StaffType"));
            QString line;
            const QString unit = rs.StringValue(QStringLiteral("UnitName"));
            const QString bunk = rs.StringValue(QStringLiteral("BunkName"));
            if (!unit.isEmpty()) line += Data::Days.UnitWord + QLatin1Char(' ') + unit + kFiveBlanks;
            if (!bunk.isEmpty()) line += Data::Days.BunkWord + QLatin1Char(' ') + bunk + kFiveBlanks;
            line += rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                    rs.StringValue(QStringLiteral("Lastname"));
            if (rs.BooleanValue(QStringLiteral("UseNickname")))
                line += QStringLiteral(" (") + rs.StringValue(QStringLiteral("Nickname")) + QLatin1Char(')');
            lines << line + kFiveBlanks + days;
            break;
        }
        default:
            return HeadingRead::NoRecord;
    }
    rs.Close();
    return HeadingRead::Found;
}

// The distance from one line of a cell to the next in the current font.
qint64 CellLineHeight(Surface& g) {
    return vlp::StringHeight(g, QStringLiteral("0\n0"), 0) - vlp::StringHeight(g, QStringLiteral("0"), 0);
}

// A cell's lines, split once for every schedule that shows the same text: a bunk's events fill the cells of all
// its campers' schedules alike. Bounded, as the surface's measures are.
const QStringList& CellLines(const QString& text) {
    thread_local QHash<QString, QStringList> split;
    auto known = split.constFind(text);
    if (known != split.cend()) return *known;
    if (split.size() >= 20000) split.clear();
    return *split.insert(text, text.split(QLatin1Char('\n')));
}

// A cell's text inside its day column, from the column's left edge x: a cell whose lines all fit is printed as it
// stands; otherwise each line goes on its own, one wider than the column squeezed as far as a condensed face and cut
// with an ellipsis past that, as the department grids do. A range of many days has narrow columns, where a name
// ran on over the next days' cells.
void PrintCell(Surface& g, const QString& text, qint64 x, qint64 top, qint64 dayWidth, qint64 lineHeight) {
    vlp::MoveTo(g, x + 2, top);
    const qint64 room = std::max<qint64>(1, dayWidth - 4);
    // A text's width is its widest line's: the lines are split only when one runs past the column.
    if (vlp::StringWidth(g, text) <= room) {
        vlp::Print(g, text);
        return;
    }
    const QStringList& lines = CellLines(text);
    // A row's cells are squeezed under one setting (CondensedCells); a cell on its own sets it for itself.
    const bool own = g && g->LeastCondense() != kReadableCondense;
    if (own) g->SetLeastCondense(kReadableCondense);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        vlp::MoveTo(g, x + 2, top + qint64(i) * lineHeight);
        vlp::Print(g, lines.at(i), double(room), true);
    }
    if (own) g->SetLeastCondense(0);
}

// The least squeeze of the cells' lines for as long as it lives: a setting per cell was two calls more on every
// cell of a page.
class CondensedCells {
public:
    explicit CondensedCells(Surface& g) : g_(g) {
        if (g_) g_->SetLeastCondense(kReadableCondense);
    }
    ~CondensedCells() {
        if (g_) g_->SetLeastCondense(0);
    }
    CondensedCells(const CondensedCells&) = delete;
    CondensedCells& operator=(const CondensedCells&) = delete;

private:
    Surface& g_;
};

// The period rows, a whole row moving to a new page when it does not fit, then the closing line and the footer.
// rulesTop: where the day columns' rules begin, above the rows (the day heads' line).
void DrawRows(Surface& g, const ScheduleCall& call, qint64 labelWidth, qint64 dayWidth, qint64 rulesTop) {
    if (ReportKit::TextGrid()) {
        const qint64 days = call.lastDay - call.firstDay + 1;
        for (qint64 row = 0; row < call.periodLabel.size(); ++row) {
            ReportKit::TextCell(g, call.periodLabel.at(row), true);
            for (qint64 c = 0; c < days; ++c)
                ReportKit::TextCell(g, Util5::E8(CellText(g, call, call.firstDay + c, row, dayWidth)));
            vlp::NewLine(g);
        }
        ReportKit::PrintFooter(g, 1);
        return;
    }
    vlp::MoveTo(g, 0, vlp::page.y);
    qint64 rowTop = vlp::page.y;
    const qint64 days = call.lastDay - call.firstDay + 1;
    QVector<QString> cellText(days);
    const qint64 lineHeight = CellLineHeight(g);
    for (qint64 row = 0; row < call.periodLabel.size(); ++row) {
        const QString& label = call.periodLabel.at(row);
        qint64 rowHeight = vlp::StringHeight(g, label, 0);
        for (qint64 c = 0; c < days; ++c) {
            cellText[c] = Util5::E8(CellText(g, call, call.firstDay + c, row, dayWidth));
            rowHeight = qMax(rowHeight, vlp::StringHeight(g, cellText.at(c), dayWidth));
        }

        if (vlp::PageHeight() < rowTop + rowHeight) {
            DrawColumnRules(g, labelWidth, dayWidth, days, rulesTop, rowTop);
            // A row drawn from the top of its page leaves the pen there, where a page break would do nothing.
            if (vlp::page.y == 0) vlp::page.y = 1;
            vlp::NewPage(g);
            rowTop = 0;
            rulesTop = 0;
        }

        vlp::DrawLine(g, 0, rowTop, vlp::PageWidth(), rowTop);
        vlp::MoveTo(g, 0, rowTop);
        vlp::Print(g, label);
        const CondensedCells condensed(g);
        for (qint64 c = 0; c < days; ++c)
            PrintCell(g, cellText.at(c), labelWidth + c * dayWidth, rowTop, dayWidth, lineHeight);
        rowTop += rowHeight + 3;
    }
    DrawColumnRules(g, labelWidth, dayWidth, days, rulesTop, rowTop);
    vlp::DrawLine(g, 0, rowTop, vlp::PageWidth(), rowTop);
    vlp::MoveTo(g, 0, rowTop);
    ReportKit::PrintFooter(g, 1);
}

void Print(Surface& g, ScheduleCall& call, bool showStaff);

// The schedules of many records of one kind, each in its turn (before: what comes before a schedule, after: after
// it). A single record reads its own (the main window and the camper view print one); more read what their
// schedules need for a part of them at a time.
void PrintMany(Surface& g, const ReportParams& params, qint64 kind, const QList<qint64>& ids, bool showStaff,
               const std::function<void()>& before, const std::function<void()>& after) {
    qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
    qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
    ClampDays(first, last);
    ScheduleSets sets;
    sets.kind = kind;
    sets.firstDay = first;
    sets.lastDay = last;
    sets.showStaff = showStaff;
    const bool many = ids.size() > 1;
    // The canvas paints its one schedule from its paint event: no progress, no turn of the event loop.
    std::optional<ReportKit::Progress> progress;
    if (many) progress.emplace(QStringLiteral("Printing schedules ..."), ids.size());
    ReportKit::Run run;
    const QList<QList<qint64>> parts = ScheduleParts(ids);
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QList<qint64>& part = parts.at(p);
        // A failed read (told once) ends the part's schedules where it left them; the run goes on.
        if (many) sets.Read(part, parts.mid(p + 1, kPartsReadAhead));
        for (const qint64 id : part) {
            if (before) before();
            ScheduleCall call;
            call.kind = kind;
            call.id = id;
            call.firstDay = first;
            call.lastDay = last;
            if (many) call.sets = &sets;
            Print(g, call, showStaff);
            if (after) after();
            if (!many) continue;
            progress->Done();
            run.Pace();
            if (progress->Stopped()) return;
        }
    }
}

// Each record of a list parameter ("BunkList", "StaffList"), each on a page of its own.
void ListSchedules(Surface& g, ReportParams& params, const QString& listKey, qint64 kind) {
    const bool showStaff = kind == RecordCode::Bunk && params.BooleanValue(QStringLiteral("ShowStaff"));
    QList<qint64> ids;
    for (const QString& item : params.StringValue(listKey).split(QLatin1Char(','))) ids << item.toLongLong();
    PrintMany(g, params, kind, ids, showStaff, [&g] { vlp::NewPage(g); }, {});
}

}  // namespace

// The day columns' rules from top to bottom: one line for each column over all its rows on a page, where a line
// per cell drew the same rule in pieces (the pieces' ends met) and made the page's drawing several times longer.
void DrawColumnRules(Surface& g, qint64 labelWidth, qint64 dayWidth, qint64 days, qint64 top, qint64 bottom) {
    if (bottom <= top) return;
    for (qint64 c = 0; c < days; ++c) {
        const qint64 x = labelWidth + c * dayWidth;
        vlp::DrawLine(g, x, top, x, bottom);
    }
}

void BunkSchedules(Surface& g, ReportParams& params, frmErrors*) {
    ListSchedules(g, params, QStringLiteral("BunkList"), RecordCode::Bunk);
}

void StaffSchedules(Surface& g, ReportParams& params, frmErrors*) {
    ListSchedules(g, params, QStringLiteral("StaffList"), RecordCode::Person);
}

void CamperSchedules(Surface& g, ReportParams& params, frmErrors*) {
    ListSchedules(g, params, QStringLiteral("StaffList"), RecordCode::Camper);
}

void CamperSchedByBunk(Surface& g, ReportParams& params, frmErrors*) {
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    QList<qint64> campers;
    for (; !rs.AtEnd(); rs.MoveNext()) campers << rs.IntegerValue(QStringLiteral("StaffID"));
    rs.Close();
    PrintMany(g, params, RecordCode::Camper, campers, false, {}, [&g] { vlp::NewPage(g); });
}

void PrintSchedule(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff) {
    ScheduleCall call;
    call.kind = kind;
    call.id = id;
    ClampDays(firstDay, lastDay);
    call.firstDay = firstDay;
    call.lastDay = lastDay;
    Print(g, call, showStaff);
}

namespace {

void Print(Surface& g, ScheduleCall& call, bool showStaff) {
    const qint64 kind = call.kind;
    const qint64 id = call.id;
    const qint64 firstDay = call.firstDay;
    const qint64 lastDay = call.lastDay;

    // An ID that names no record prints nothing: the heading's record is read before anything is drawn. A failed
    // read leaves the schedule's title on its page, where the schedule ends.
    QStringList heading;
    const HeadingRead read = Heading(call, heading);
    if (read == HeadingRead::NoRecord) return;
    const qint64 width = vlp::PageWidth();
    const qint64 days = lastDay - firstDay + 1;
    const qint64 labelWidth = Truncated(0.1 * double(width));
    const qint64 dayWidth = Truncated(0.9 / double(days) * double(width));
    const qint64 rowUnit = vlp::StringHeight(g, QStringLiteral("0"), 0) + 5;

    ReportKit::Heading block;
    block.lines = heading;
    block.pageBreak = false;
    block.linesLarger = false;
    ReportKit::PrintHeading(g, block);
    if (read == HeadingRead::Failed) return;
    if (kind == RecordCode::Bunk && showStaff) {
        vlp::Print(g, call.sets ? call.sets->counselors.value(id) : People::GetCounselorNames(id));
        vlp::NewLine(g, 2);
    }

    if (!ReadPeriods(call)) return;

    if (ReportKit::TextGrid()) {
        // The corner above the period labels stays empty.
        for (qint64 d = firstDay; d <= lastDay; ++d) ReportKit::TextCell(g, Data::DayInfo(d));
        vlp::NewLine(g);
    }
    // The day heads' rules go on down the day columns: the rows draw them.
    const qint64 headsTop = vlp::page.y;
    for (qint64 d = firstDay; d <= lastDay && !ReportKit::TextGrid(); ++d) {
        const QString dayText =
            call.sets && call.sets->dayHeads.size() == days ? call.sets->dayHeads.at(d - firstDay) : Data::DayInfo(d);
        const qint64 left = labelWidth + (d - firstDay) * dayWidth;
        const qint64 textWidth = vlp::StringWidth(g, dayText);
        // Centred in its column; a head wider than the column stays inside it as a cell's line does.
        if (textWidth > dayWidth - 4) {
            PrintCell(g, dayText, left, vlp::page.y, dayWidth, CellLineHeight(g));
            continue;
        }
        const qint64 x = Truncated(double(left) + double(dayWidth) / 2 - double(textWidth) / 2);
        vlp::MoveTo(g, x, vlp::page.y);
        vlp::Print(g, dayText);
    }
    // A grid on a text or CSV file has ended the day heads' line already; a CSV file's pen moved down would make
    // every further line end a page break (an empty record).
    if (!ReportKit::TextGrid()) vlp::MoveTo(g, 0, vlp::page.y + rowUnit);

    if (!FillCells(call)) {
        // The schedule ends after its day heads: their rules end with them.
        if (!ReportKit::TextGrid()) DrawColumnRules(g, labelWidth, dayWidth, days, headsTop, headsTop + rowUnit);
        return;
    }
    DrawRows(g, call, labelWidth, dayWidth, headsTop);
}

}  // namespace

}  // namespace Reporting
