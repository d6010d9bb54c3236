// The skill reports: the staff skilled for each picked activity (one page each), and everyone at or above a
// minimum level.
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

#include <QStringList>

namespace Reporting {

namespace {

constexpr qint64 kCamperKind = 14;
constexpr qint64 kLendingStop = 7;
constexpr qint64 kMinLevelNameStop = 20;

// The heading where the pen stands: the page break, where there is one, comes before the page's first read. Over
// no skill at all the report found nothing, and says so.
void Heading(Surface& g, const QStringList& lines) {
    const vlp::HeadingScope noFinding;
    ReportKit::Heading heading;
    heading.lines = lines;
    heading.pageBreak = false;
    ReportKit::PrintHeading(g, heading);
}

void SkillPage(Surface& g, qint64 actID, qint64 deptID, bool hidden) {
    ReportKit::Run run;
    vlp::NewPage(g);
    // An activity deleted since the launch heads its page with empty texts; its query finds nobody.
    Data::RowSet act;
    if (!Data::DBSelect(act, QStringLiteral("SELECT `Name`, `Description` FROM act WHERE ActID=?"), {actID})) return;
    const bool found = !act.AtEnd();
    const auto text = [&](const char* column) {
        return found ? act.StringValue(QString::fromLatin1(column)) : QString();
    };
    QStringList lines{QStringLiteral("Skill ") + text("Name") + QStringLiteral(" (") + text("Description") +
                      QLatin1Char(')')};
    act.Close();
    if (deptID != -1) lines << QStringLiteral("In Deparment ") + Events::GetDeptDesc(deptID);
    Heading(g, lines);

    // The activity's rows of the skills view, its own skills and those of the activity it includes, read by
    // the activity's key: joined to the view itself with a bound activity the server builds the whole view and
    // scans every person for each page, so the report grew with the activities times the skills.
    QString sql = QStringLiteral(
        "SELECT staff.*, skills.Level, skills.Interest, skills.Permission, skills.AltSkillActAbbrev, "
        "bunk.`Name` AS BunkName, unit.`Name` AS UnitName, d1.`Name` AS Dept1Name, d2.`Name` AS Dept2Name, "
        "d3.`Name` AS Dept3Name FROM (SELECT skill.StaffID, skill.Level, skill.Interest, skill.Permission, "
        "'' AS AltSkillActAbbrev FROM skill WHERE skill.ActID=? AND skill.Permission=0 UNION ALL "
        "SELECT skill.StaffID, skill.Level, skill.Interest, skill.Permission, alt.Abbrev FROM act "
        "INNER JOIN act AS alt ON alt.ActID = act.AltSkillActID AND alt.ActID <> act.ActID "
        "INNER JOIN skill ON skill.ActID = alt.ActID WHERE act.ActID=? AND skill.Permission=0) AS skills "
        "INNER JOIN staff ON staff.StaffID = skills.StaffID "
        "LEFT JOIN bunk ON bunk.BunkID = staff.BunkID LEFT JOIN unit ON unit.UnitID = staff.UnitID "
        "LEFT JOIN dept AS d1 ON d1.DeptID = staff.Dept1ID LEFT JOIN dept AS d2 ON d2.DeptID = staff.Dept2ID "
        "LEFT JOIN dept AS d3 ON d3.DeptID = staff.Dept3ID WHERE ");
    QVariantList values{actID, actID};
    if (deptID != -1) {
        sql += QStringLiteral("(staff.Dept1ID=? OR staff.Dept2ID=? OR staff.Dept3ID=?) AND ");
        values << deptID << deptID << deptID;
    }
    sql += QStringLiteral("staff.Active<>0 AND staff.StaffType<>") + QString::number(kCamperKind) +
           QStringLiteral(" ORDER BY skills.Level DESC, skills.Interest DESC, staff.Lastname, staff.Firstname");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return;

    const StaffLine::Style style = StaffLine::SkillReport(hidden);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        QVector<StaffLine::Piece> pieces{
            {StaffLine::AtPen, QString::number(row.IntegerValue(QStringLiteral("Level"))) + QLatin1Char('/') +
                                   People::SkillInterest(row.IntegerValue(QStringLiteral("Interest")),
                                                         row.IntegerValue(QStringLiteral("Permission")))},
            {kLendingStop, row.StringValue(QStringLiteral("AltSkillActAbbrev"))}};
        pieces += StaffLine::Pieces(row, style);
        StaffLine::Print(g, pieces);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace

void SkillReport(Surface& g, qint64 actID, qint64 deptID) {
    SkillPage(g, actID, deptID, ReportLaunch::StaffConfidential());
}

void StaffSkills(Surface& g, ReportParams& params, frmErrors*) {
    // Confidentiality is read once for the run, not once per row.
    const bool hidden = ReportLaunch::StaffConfidential();
    const qint64 deptID = params.IntegerValue(QStringLiteral("DeptID"));
    for (const QString& part : params.StringValue(QStringLiteral("SkillList")).split(QLatin1Char(','))) {
        vlp::NewPage(g);
        SkillPage(g, part.trimmed().toLongLong(), deptID, hidden);
    }
}

void MinimumSkillLevel(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 level = params.IntegerValue(QStringLiteral("MinLevel"));
    Heading(g, {QStringLiteral("Skills Level at least ") + QString::number(level)});

    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, "
                                       "act.`Name` AS ActName, skill.Level FROM skill INNER JOIN act ON act.ActID = "
                                       "skill.ActID INNER JOIN staff ON staff.StaffID = skill.StaffID WHERE "
                                       "staff.Active<>0 AND skill.Level>=? ORDER BY act.`Name`, skill.Level DESC, "
                                       "staff.Lastname, staff.Firstname"),
                        {level}))
        return;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        vlp::Print(g, row.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                          QString::number(row.IntegerValue(QStringLiteral("Level"))));
        vlp::Tab(g, kMinLevelNameStop);
        ReportKit::PrintName(
            g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
            row.BooleanValue(QStringLiteral("UseNickname")), row.StringValue(QStringLiteral("Nickname")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
