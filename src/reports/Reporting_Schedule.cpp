// The schedule printouts of bunks, staff members and campers: the report routines and the schedule of one
// record (title, heading, day header row, cells, period rows, footer).
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "util/Util5.h"

#include <QStringList>

#include <cmath>

namespace Reporting {

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

// The heading's lines of the record, read with one select; False when the select failed or found no record.
bool Heading(ScheduleCall& call, QStringList& lines) {
    const QString days = Data::ReportDaysInfo(call.firstDay, call.lastDay);
    MySQL::RowSet rs;
    switch (call.kind) {
        case RecordCode::Bunk: {
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT bunk.`Name` AS BunkName, unit.`Name` AS UnitName FROM bunk "
                                               "LEFT JOIN unit ON bunk.UnitID = unit.UnitID WHERE bunk.BunkID=?"),
                                {call.id}) ||
                rs.AtEnd())
                return false;
            const QString unit = rs.StringValue(QStringLiteral("UnitName"));
            const QString bunk = Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("BunkName"));
            lines << (unit.isEmpty() ? QString() : Data::Days.UnitWord + QLatin1Char(' ') + unit + kFiveBlanks) + bunk +
                         kFiveBlanks + days;
            break;
        }
        case RecordCode::Person: {
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT staff.Firstname, staff.Lastname, staff.UseNickname, "
                                               "staff.Nickname, staff.StaffType, staff.Dept1ID, staff.Dept2ID, "
                                               "staff.Dept3ID, staff.Dept1Target, staff.Dept2Target, "
                                               "staff.Dept3Target, unit.`Name` AS UnitName, bunk.`Name` AS BunkName "
                                               "FROM (staff LEFT JOIN unit ON staff.UnitID=unit.UnitID) LEFT JOIN "
                                               "bunk ON staff.BunkID=bunk.BunkID WHERE StaffID=?"),
                                {call.id}) ||
                rs.AtEnd())
                return false;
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
            if (dept1 != 0) second += QStringLiteral("    ") + Events::GetDeptDesc(dept1);
            if (dept2 != 0) second += QStringLiteral(" / ") + Events::GetDeptDesc(dept2);
            if (dept3 != 0) second += QStringLiteral(" / ") + Events::GetDeptDesc(dept3);
            lines << name << second + kFiveBlanks + days;
            break;
        }
        case RecordCode::Camper: {
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT staff.Firstname, staff.Lastname, staff.UseNickname, "
                                               "staff.Nickname, staff.StaffType, unit.`Name` AS UnitName, "
                                               "bunk.`Name` AS BunkName FROM (staff LEFT JOIN unit ON "
                                               "staff.UnitID=unit.UnitID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID "
                                               "WHERE StaffID=?"),
                                {call.id}) ||
                rs.AtEnd())
                return false;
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
            return false;
    }
    rs.Close();
    return true;
}

// The period rows, a whole row moving to a new page when it does not fit, then the closing line and the footer.
void DrawRows(Surface& g, const ScheduleCall& call, qint64 labelWidth, qint64 dayWidth) {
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
    for (qint64 row = 0; row < call.periodLabel.size(); ++row) {
        const QString& label = call.periodLabel.at(row);
        qint64 rowHeight = vlp::StringHeight(g, label, 0);
        for (qint64 c = 0; c < days; ++c) {
            cellText[c] = Util5::E8(CellText(g, call, call.firstDay + c, row, dayWidth));
            rowHeight = qMax(rowHeight, vlp::StringHeight(g, cellText.at(c), dayWidth));
        }

        if (vlp::PageHeight() < rowTop + rowHeight) {
            // A row drawn from the top of its page leaves the pen there, where a page break would do nothing.
            if (vlp::page.y == 0) vlp::page.y = 1;
            vlp::NewPage(g);
            rowTop = 0;
        }

        vlp::DrawLine(g, 0, rowTop, vlp::PageWidth(), rowTop);
        vlp::MoveTo(g, 0, rowTop);
        vlp::Print(g, label);
        for (qint64 c = 0; c < days; ++c) {
            const qint64 x = labelWidth + c * dayWidth;
            vlp::DrawLine(g, x, rowTop, x, rowTop + rowHeight + 3);
            vlp::MoveTo(g, x + 2, rowTop);
            vlp::Print(g, cellText.at(c));
        }
        rowTop += rowHeight + 3;
    }
    vlp::DrawLine(g, 0, rowTop, vlp::PageWidth(), rowTop);
    vlp::MoveTo(g, 0, rowTop);
    ReportKit::PrintFooter(g, 1);
}

// Each record of a list parameter ("BunkList", "StaffList"), each on a page of its own.
void ListSchedules(Surface& g, ReportParams& params, const QString& listKey, qint64 kind) {
    const QStringList items = params.StringValue(listKey).split(QLatin1Char(','));
    for (const QString& item : items) {
        const qint64 id = item.toLongLong();
        vlp::NewPage(g);
        const qint64 first = params.IntegerValue(QStringLiteral("DayBegin"));
        const qint64 last = params.IntegerValue(QStringLiteral("DayEnd"));
        const bool showStaff = kind == RecordCode::Bunk && params.BooleanValue(QStringLiteral("ShowStaff"));
        PrintSchedule(g, kind, id, first, last, showStaff);
    }
}

}  // namespace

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
    ReportKit::Run run;
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        PrintSchedule(g, RecordCode::Camper, row.IntegerValue(QStringLiteral("StaffID")),
                      params.IntegerValue(QStringLiteral("DayBegin")), params.IntegerValue(QStringLiteral("DayEnd")),
                      false);
        vlp::NewPage(g);
    });
}

void PrintSchedule(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff) {
    ScheduleCall call;
    call.kind = kind;
    call.id = id;
    ClampDays(firstDay, lastDay);
    call.firstDay = firstDay;
    call.lastDay = lastDay;

    // An ID that names no record prints nothing: the heading's record is read before anything is drawn.
    QStringList heading;
    if (!Heading(call, heading)) return;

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
    if (kind == RecordCode::Bunk && showStaff) {
        vlp::Print(g, People::GetCounselorNames(id));
        vlp::NewLine(g, 2);
    }

    if (!ReadPeriods(call)) return;

    if (ReportKit::TextGrid()) {
        // The corner above the period labels stays empty.
        for (qint64 d = firstDay; d <= lastDay; ++d) ReportKit::TextCell(g, Data::DayInfo(d));
        vlp::NewLine(g);
    }
    for (qint64 d = firstDay; d <= lastDay && !ReportKit::TextGrid(); ++d) {
        const QString dayText = Data::DayInfo(d);
        const qint64 left = labelWidth + (d - firstDay) * dayWidth;
        const qint64 x = Truncated(double(left) + double(dayWidth) / 2 - double(vlp::StringWidth(g, dayText)) / 2);
        vlp::MoveTo(g, x, vlp::page.y);
        vlp::Print(g, dayText);
        vlp::DrawLine(g, left, vlp::page.y, left, vlp::page.y + rowUnit);
    }
    // A grid on a text or CSV file has ended the day heads' line already; a CSV file's pen moved down would make
    // every further line end a page break (an empty record).
    if (!ReportKit::TextGrid()) vlp::MoveTo(g, 0, vlp::page.y + rowUnit);

    if (!FillCells(call)) return;
    DrawRows(g, call, labelWidth, dayWidth);
}

}  // namespace Reporting
