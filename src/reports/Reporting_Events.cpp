// The event reports of one day (all events, or a department's by area), the special meals of one meal time and
// the department activity summary.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QStringList>

namespace Reporting {

namespace {

// A "|"-joined list of names from the pen on, ", " between them. A name that would not fit in what is left of
// the printable width starts a new line at 20 percent; no name is split and none reaches into the margin.
void PrintNameList(ReportKit::Run& run, Surface& g, const QString& text) {
    if (text.isEmpty()) return;
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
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
    return QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count) +
           (namesFollow && count > 0 ? QStringLiteral(":") : QString());
}

QString LevelMark(qint64 level) {
    if (level == 2) return Data::Days.StktLevel2Indicator;
    if (level == 3) return Data::Days.StktLevel3Indicator;
    return QString();
}

void PrintEventStaff(ReportKit::Run& run, Surface& g, qint64 eventID) {
    Data::RowSet rs;
    // The event's own ID, read from the database, is the only value in the text.
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT stkt.Level, staff.Firstname, staff.Lastname, staff.DayOff, staff.NitOff, "
                               "bunk.`Name` AS Bunkname, unit.`Name` AS Unitname FROM ((stkt INNER JOIN staff ON "
                               "stkt.StaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID) LEFT JOIN "
                               "unit ON staff.UnitID=unit.UnitID WHERE EventID=") +
                    QString::number(eventID) + QStringLiteral(" ORDER BY Level,Lastname,Firstname")))
        return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 level = row.IntegerValue(QStringLiteral("Level"));
        QString name = row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                       row.StringValue(QStringLiteral("Lastname"));
        // An empty mark still gets its blank: the line reads the same whatever the camp calls the level.
        if (level == 2 || level == 3) name += QLatin1Char(' ') + LevelMark(level);
        vlp::Tab(g, 10);
        vlp::Print(g, name);
        vlp::Tab(g, 45);
        vlp::Print(g, row.StringValue(QStringLiteral("Unitname")));
        vlp::Tab(g, 60);
        vlp::Print(g, row.StringValue(QStringLiteral("Bunkname")));
        vlp::Tab(g, 85);
        vlp::Print(g, Util4::GetDayName(row.IntegerValue(QStringLiteral("DayOff")), 1) + QLatin1Char('/') +
                          Util4::GetDayName(row.IntegerValue(QStringLiteral("NitOff")), 1));
        vlp::NewLine(g);
    });
}

}  // namespace

// ---- Event list of one day ----

void EventList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const bool showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    const bool includeCampers = params.BooleanValue(QStringLiteral("IncludeCampers"));
    ReportKit::Heading heading;
    if (params.BooleanValue(QStringLiteral("RainyDay")))
        heading.lines = {QStringLiteral("Events - Rainy Day")};
    else if (params.BooleanValue(QStringLiteral("HotDay")))
        heading.lines = {QStringLiteral("Events - Hot Day")};
    else
        heading.lines = {QStringLiteral("Events")};
    heading.restoreBeforeEnds = true;
    ReportKit::PrintHeading(g, heading);

    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        if (row.IntegerValue(QStringLiteral("HiddenEvent")) != 0) vlp::Print(g, QStringLiteral("[Hidden]    "));
        vlp::Print(g, Events::GetEventDesc(eventID, 2, true, true));
        vlp::NewLine(g);
        if (showStaff) PrintEventStaff(run, g, eventID);
        const qint64 campers = Events::GetEventCamperCount(eventID);
        vlp::Print(g, CamperCount(campers, includeCampers));
        if (includeCampers) {
            vlp::Tab(g, 20);
            PrintNameList(run, g, Events::GetEventCamperList(eventID, QStringLiteral("|")));
        }
        vlp::NewLine(g, 2);
    });
    ReportKit::PrintFooter(g, 2);
}

// ---- Department events of one day ----

void DepartmentActivityList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 day = params.IntegerValue(QStringLiteral("DayOfCamp"));
    const qint64 eventType = params.IntegerValue(QStringLiteral("EType"));
    const bool showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    const bool includeCampers = params.BooleanValue(QStringLiteral("IncludeCampers"));
    const bool chains = params.BooleanValue(QStringLiteral("Chains"));
    const bool pageBreaks = params.BooleanValue(QStringLiteral("PageBreaks"));
    for (const qint64 dept : ReportKit::IDList(params, QStringLiteral("DeptList"))) {
        DeptActList(g, dept, day, eventType, showStaff, includeCampers, chains, pageBreaks);
        run.Yield();
    }
}

void DeptActList(Surface& g, qint64 deptID, qint64 dayOfCamp, qint64 eventType, bool showStaff, bool includeCampers,
                 bool chains, bool pageBreaks) {
    ReportKit::Run run;
    // Only the program's own integers go into the text; a chain is listed by its first event.
    const QString t = chains ? QStringLiteral("firstevents") : QStringLiteral("event");
    QString sql = QStringLiteral("SELECT ") + t + QStringLiteral(".EventID, loc.AreaID, area.Name, ") + t +
                  QStringLiteral(".Week, ") + t + QStringLiteral(".Day, ") + t + QStringLiteral(".PeriodID ") +
                  QStringLiteral("FROM ((area RIGHT JOIN ((") + t + QStringLiteral(" INNER JOIN actloc ON ") + t +
                  QStringLiteral(
                      ".ActLocID = actloc.ActLocID) INNER JOIN loc ON actloc.LocID = loc.LocID) ON "
                      "area.AreaID = loc.AreaID) INNER JOIN period ON ") +
                  t + QStringLiteral(".PeriodID = period.PeriodID) INNER JOIN act ON ") + t +
                  QStringLiteral(".ActID = act.ActID WHERE ");
    if (eventType != -1) sql += t + QStringLiteral(".ETypeID=") + QString::number(eventType) + QStringLiteral(" AND ");
    sql += t + QStringLiteral(".HiddenEvent=0 AND act.DeptID=") + QString::number(deptID) + QStringLiteral(" AND ") +
           t + QStringLiteral(".DayOfCamp=") + QString::number(dayOfCamp) +
           QStringLiteral(" ORDER BY area.Name, period.DisplayOrder");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return;

    const QString dayText = Data::DayInfo(dayOfCamp);
    qint64 previousArea = 0;
    qint64 previousPeriod = 0;
    qint64 printed = 0;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        const qint64 area = row.IntegerValue(QStringLiteral("AreaID"));
        const qint64 period = row.IntegerValue(QStringLiteral("PeriodID"));
        if (printed == 0 || area != previousArea || (pageBreaks && period != previousPeriod)) {
            ReportKit::Heading heading;
            heading.lines = {Events::GetDeptDesc(deptID) + QLatin1Char(' ') + row.StringValue(QStringLiteral("Name")),
                             pageBreaks ? dayText + QStringLiteral("  ") + Events::GetPeriodName(period) : dayText};
            heading.restoreBeforeEnds = true;
            ReportKit::PrintHeading(g, heading);
        }
        previousArea = area;
        previousPeriod = period;

        QString periodPart = Events::GetPeriodName(period);
        if (chains) {
            const qint64 last = Events::GetEventChainLastPeriod(eventID);
            periodPart = last == period ? QStringLiteral(" Period ") + periodPart
                                        : QStringLiteral(" Periods ") + periodPart + QStringLiteral(" - ") +
                                              Events::GetPeriodName(last);
        }
        vlp::Print(g, dayText + QLatin1Char(' ') + periodPart);
        vlp::Tab(g, 20);
        vlp::Print(g, Events::GetEventDesc(eventID, 2, false, true));
        vlp::Right(g, Events::GetPeriodHeaders(period));
        vlp::NewLine(g);
        ++printed;

        if (showStaff) {
            vlp::Print(g, QStringLiteral("Staff:"));
            vlp::Tab(g, 20);
            PrintNameList(run, g, Events::GetEventStaffList(eventID, QStringLiteral("|")));
            vlp::NewLine(g);
        }
        if (includeCampers) {
            vlp::Print(g, CamperCount(Events::GetEventCamperCount(eventID), true));
            vlp::Tab(g, 20);
            PrintNameList(run, g, Events::GetEventCamperList(eventID, QStringLiteral("|")));
        }
        vlp::NewLine(g, 2);
        vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
        vlp::NewLine(g);
    });
    if (printed > 0) ReportKit::PrintFooter(g, 1);
}

// ---- Special meals of one meal time ----

void SpecialMealsByTime(Surface& g, ReportParams& params, frmErrors*) {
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
    ReportKit::Run run;
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    // The departments are read as integers, so only numbers reach the IN lists.
    QStringList depts;
    for (const qint64 id : ReportKit::IDList(params, QStringLiteral("DeptList"))) depts << QString::number(id);
    const QString in = depts.join(QLatin1Char(','));
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, etype.Description AS "
            "EventType FROM ((event INNER JOIN act ON event.ActID=act.ActID) INNER JOIN dept ON "
            "act.DeptID=dept.DeptID) INNER JOIN etype ON event.ETypeID=etype.ETypeID WHERE dept.DeptID "
            "IN (") +
        in +
        QStringLiteral(
            ") AND etype.CamperSignup<>0 AND event.SecretSignup=0 AND event.DayOfCamp>=? AND "
            "event.DayOfCamp<=? UNION ALL SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, "
            "CONCAT(?, unit.`Name`) AS EventType FROM ((((event INNER JOIN act ON event.ActID=act.ActID) "
            "INNER JOIN dept ON act.DeptID=dept.DeptID) INNER JOIN btkt ON event.EventID=btkt.EventID) "
            "INNER JOIN bunk ON btkt.BunkID=bunk.BunkID) INNER JOIN unit ON bunk.UnitID=unit.UnitID WHERE "
            "dept.DeptID IN (") +
        in +
        QStringLiteral(
            ") AND event.ETypeID=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? ORDER BY DeptName, "
            "ActName, EventType");
    const QString prefix = Data::Days.BunkWordPlural + QStringLiteral(" in ") + Data::Days.UnitWord + QLatin1Char(' ');
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {firstDay, lastDay, prefix, firstDay, lastDay})) return;

    if (!rs.AtEnd()) {
        ReportKit::Heading heading;
        heading.lines = {Util5::ShortDate(Data::CampDate(0, firstDay)) + QStringLiteral(" - ") +
                         Util5::ShortDate(Data::CampDate(0, lastDay))};
        ReportKit::PrintHeading(g, heading);
    }
    QString dept;
    QString act;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString deptName = row.StringValue(QStringLiteral("DeptName"));
        const QString actName = row.StringValue(QStringLiteral("ActName"));
        if (deptName.compare(dept, Qt::CaseInsensitive) != 0) {
            vlp::DrawLine(g, 0, vlp::page.y + 2, vlp::PageWidth(), vlp::page.y + 2);
            vlp::Print(g, deptName);
            dept = deptName;
            act.clear();
        }
        if (actName.compare(act, Qt::CaseInsensitive) != 0) {
            vlp::DrawLine(g, qint64(0.3 * double(vlp::PageWidth())), vlp::page.y + 2, vlp::PageWidth(),
                          vlp::page.y + 2);
            vlp::Tab(g, 30);
            vlp::Print(g, actName);
            act = actName;
        }
        vlp::Tab(g, 60);
        vlp::Print(g, row.StringValue(QStringLiteral("EventType")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
