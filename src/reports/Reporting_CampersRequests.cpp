// How well camper scheduling met the campers' ranked requests.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "options/Globals.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Campers.h"

namespace Reporting {

namespace {

// The wait cursor from the end of the title block to the footer, also when a statement fails on the way.
class WaitCursorGuard {
public:
    WaitCursorGuard() { Globals::WaitCursor(); }
    ~WaitCursorGuard() { Globals::ReadyCursor(); }
    WaitCursorGuard(const WaitCursorGuard&) = delete;
    WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;
};

// The days are the program's own integers. A ticket in any event of the activity, any day, hidden or not, means
// the camper got the activity. NOT EXISTS rather than NOT IN: one ticket row without a camper would make NOT IN
// unknown for everybody and empty the list. The bunk's display order is taken through MIN so the statement also
// runs where ONLY_FULL_GROUP_BY is in force; all rows of a group share the bunk name.
const char* const kDisappointedSelect =
    "SELECT DISTINCTROW act.`Name` AS ActName, staff.FirstName, staff.Lastname, staff.Nickname, staff.UseNickname, "
    "bunk.`Name` AS BunkName, COUNT(request.RequestID) AS RequestCount "
    "FROM staff INNER JOIN request ON staff.StaffID=request.CamperStaffID "
    "INNER JOIN event AS EvReq ON request.EventID=EvReq.EventID "
    "INNER JOIN act ON EvReq.ActID=act.ActID "
    "LEFT JOIN bunk ON staff.BunkID=bunk.BunkID "
    "WHERE EvReq.DayOfCamp>=%1 AND EvReq.DayOfCamp<=%2 AND request.Choice=1 AND NOT EXISTS "
    "(SELECT 1 FROM ctkt INNER JOIN event AS EvAct ON ctkt.EventID=EvAct.EventID "
    "WHERE EvAct.ActID=EvReq.ActID AND ctkt.CamperStaffID=staff.StaffID) "
    "GROUP BY act.`Name`, staff.FirstName, staff.Lastname, staff.Nickname, staff.UseNickname, bunk.`Name` "
    "ORDER BY act.`Name`, MIN(bunk.DisplayOrder), staff.Lastname, staff.FirstName";

const char* const kScoreColumns =
    "COUNT(request.Choice) AS Total, COUNT(ctkt.CtktID) AS Scheduled, "
    "CONVERT((COUNT(ctkt.CtktID) / COUNT(request.Choice) * 100), UNSIGNED) AS Score ";
const char* const kScoreJoins =
    "FROM staff INNER JOIN request ON staff.StaffID=request.CamperStaffID "
    "INNER JOIN event ON request.EventID=event.EventID "
    "LEFT JOIN ctkt ON (event.EventID=ctkt.EventID AND staff.StaffID=ctkt.CamperStaffID) ";

}  // namespace

QString CampersDisappointedSql(qint64 firstDay, qint64 lastDay) {
    return QString::fromLatin1(kDisappointedSelect).arg(firstDay).arg(lastDay);
}

void CampersDisappointed(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Campers Didn't Get First Choice")};
    heading.restoreBeforeEnds = true;
    heading.lineEnds = 1;
    ReportKit::PrintHeading(g, heading);
    WaitCursorGuard cursor;

    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")))) return;

    vlp::UnderlineFont(g, true);
    vlp::Print(g, QStringLiteral("Activity"));
    vlp::Tab(g, 10);
    vlp::Print(g, Data::Days.BunkWord);
    vlp::Tab(g, 25);
    vlp::Print(g, QStringLiteral("Camper"));
    vlp::Tab(g, 50);
    vlp::Print(g, QStringLiteral("# of 1st choice requests"));
    vlp::UnderlineFont(g, false);

    QString activity;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString actName = row.StringValue(QStringLiteral("ActName"));
        if (actName != activity) {
            activity = actName;
            vlp::NewLine(g);
            vlp::BoldFont(g, true);
            vlp::Print(g, actName);
            vlp::BoldFont(g, false);
            vlp::NewLine(g, 2);
        }
        vlp::Tab(g, 10);
        vlp::Print(g, row.StringValue(QStringLiteral("BunkName")));
        QString name = row.StringValue(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                       row.StringValue(QStringLiteral("LastName"));
        if (row.BooleanValue(QStringLiteral("UseNickname")))
            name = row.StringValue(QStringLiteral("Nickname")) + QStringLiteral(" (") + name + QLatin1Char(')');
        vlp::Tab(g, 25);
        vlp::Print(g, name);
        vlp::Tab(g, 50);
        vlp::Print(g, row.StringValue(QStringLiteral("RequestCount")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 2);
}

void CamperSchedScores(Surface& g, ReportParams&, frmErrors*) {
    ReportKit::Run run;
    // The active range of this moment, also on a rerun: the viewer's days do not apply here.
    const qint64 firstDay = Data::Days.DayBegin;
    const qint64 lastDay = Data::Days.DayEnd;
    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Camper Requests Scores"), Data::DaysInfo(0, 0)};
    heading.lineEnds = 1;
    ReportKit::PrintHeading(g, heading);
    WaitCursorGuard cursor;

    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT request.Choice, ") + QString::fromLatin1(kScoreColumns) +
                            QString::fromLatin1(kScoreJoins) +
                            QStringLiteral("WHERE request.Choice<=3 AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                                           "GROUP BY request.Choice ORDER BY request.Choice"),
                        {firstDay, lastDay}))
        return;
    vlp::Print(g, QStringLiteral("Overall Scores"));
    vlp::NewLine(g);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, QStringLiteral("Choice ") + row.StringValue(QStringLiteral("Choice")));
        vlp::Tab(g, 10);
        vlp::Print(g, row.StringValue(QStringLiteral("Score")) + QLatin1Char('%'));
        vlp::NewLine(g);
    });

    vlp::NewLine(g);
    vlp::Print(g, QStringLiteral("First Choices by Activity"));
    vlp::NewLine(g);
    vlp::Print(g, QStringLiteral("Activity"));
    vlp::Tab(g, 20);
    vlp::Print(g, QStringLiteral("Total"));
    vlp::Tab(g, 30);
    vlp::Print(g, QStringLiteral("Scheduled"));
    vlp::Tab(g, 40);
    vlp::Print(g, QStringLiteral("Score"));
    vlp::NewLine(g);

    if (!Data::DBSelect(rs, QStringLiteral("SELECT act.`Name` AS ActName, ") + QString::fromLatin1(kScoreColumns) +
                                QString::fromLatin1(kScoreJoins) +
                                QStringLiteral("INNER JOIN act ON event.ActID=act.ActID WHERE request.Choice=1 "
                                               "GROUP BY act.`Name` ORDER BY Score")))
        return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, row.StringValue(QStringLiteral("ActName")));
        vlp::Tab(g, 20);
        vlp::Print(g, row.StringValue(QStringLiteral("Total")));
        vlp::Tab(g, 30);
        vlp::Print(g, row.StringValue(QStringLiteral("Scheduled")));
        vlp::Tab(g, 40);
        vlp::Print(g, row.StringValue(QStringLiteral("Score")) + QLatin1Char('%'));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
