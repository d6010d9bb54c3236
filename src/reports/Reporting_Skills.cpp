// The skill reports: the staff skilled for each picked activity (one page each), and everyone at or above a
// minimum level.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

#include <QHash>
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

// The skills report's pages a set read takes at a time.
constexpr qsizetype kSkillPagesPerRead = 100;

// The activities' rows of the skills view, their own skills and those of the activity each includes, read by the
// activities' keys ("%1", bound twice, then the department three times when one is given; each row's activity as
// SkillOwner; a person's own skill before an included one of the same level and interest): joined to the view itself
// the server builds the whole view and scans every person for each page, so the report grew with the activities times
// the skills.
QString SkillsSql(bool dept) {
    QString sql = QStringLiteral(
        "SELECT skills.SkillOwner, staff.*, skills.Level, skills.Interest, skills.Permission, "
        "skills.AltSkillActAbbrev, bunk.`Name` AS BunkName, unit.`Name` AS UnitName, d1.`Name` AS Dept1Name, "
        "d2.`Name` AS Dept2Name, d3.`Name` AS Dept3Name FROM (SELECT skill.ActID AS SkillOwner, skill.StaffID, "
        "skill.Level, skill.Interest, skill.Permission, '' AS AltSkillActAbbrev, 0 AS Included FROM skill WHERE "
        "skill.ActID IN "
        "(%1) AND skill.Permission=0 UNION ALL SELECT act.ActID AS SkillOwner, skill.StaffID, skill.Level, "
        "skill.Interest, skill.Permission, alt.Abbrev, 1 AS Included FROM act INNER JOIN act AS alt ON alt.ActID = "
        "act.AltSkillActID "
        "AND alt.ActID <> act.ActID INNER JOIN skill ON skill.ActID = alt.ActID WHERE act.ActID IN (%1) AND "
        "skill.Permission=0) AS skills INNER JOIN staff ON staff.StaffID = skills.StaffID "
        "LEFT JOIN bunk ON bunk.BunkID = staff.BunkID LEFT JOIN unit ON unit.UnitID = staff.UnitID "
        "LEFT JOIN dept AS d1 ON d1.DeptID = staff.Dept1ID LEFT JOIN dept AS d2 ON d2.DeptID = staff.Dept2ID "
        "LEFT JOIN dept AS d3 ON d3.DeptID = staff.Dept3ID WHERE ");
    if (dept) sql += QStringLiteral("(staff.Dept1ID=? OR staff.Dept2ID=? OR staff.Dept3ID=?) AND ");
    sql += QStringLiteral("staff.Active<>0 AND staff.StaffType<>") + QString::number(kCamperKind) +
           QStringLiteral(
               " ORDER BY skills.Level DESC, skills.Interest DESC, staff.Lastname, staff.Firstname, "
               "skills.Included");
    return sql;
}

// What the pages of a part of the activities print: their names and descriptions, and their rows.
struct SkillSets {
    QHash<qint64, Data::RowSet> acts, rows;
};

bool ReadSkillSets(SkillSets& sets, const QList<qint64>& actIDs, qint64 deptID) {
    const QVariantList dept = deptID != -1 ? QVariantList{deptID, deptID, deptID} : QVariantList{};
    return ReportKit::ReadByKey(sets.acts,
                                QStringLiteral("SELECT ActID, `Name`, `Description` FROM act WHERE ActID IN (%1)"),
                                actIDs, QStringLiteral("ActID")) &&
           ReportKit::ReadByKey(sets.rows, SkillsSql(deptID != -1), actIDs, QStringLiteral("SkillOwner"), {}, dept);
}

// One activity's page; deptLine heads it under the activity when a department is given. An activity deleted since
// the launch heads its page with empty texts; its read finds nobody.
void SkillPage(Surface& g, qint64 actID, const QString& deptLine, const SkillSets& sets, bool hidden) {
    ReportKit::Run run;
    vlp::NewPage(g);
    const Data::RowSet act = sets.acts.value(actID);
    const bool found = !act.AtEnd();
    const auto text = [&](const char* column) {
        return found ? act.StringValue(QString::fromLatin1(column)) : QString();
    };
    QStringList lines{QStringLiteral("Skill ") + text("Name") + QStringLiteral(" (") + text("Description") +
                      QLatin1Char(')')};
    if (!deptLine.isEmpty()) lines << deptLine;
    Heading(g, lines);

    Data::RowSet rs = sets.rows.value(actID);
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

QString DeptLine(qint64 deptID) {
    return deptID != -1 ? QStringLiteral("In Deparment ") + Events::GetDeptDesc(deptID) : QString();
}

}  // namespace

void SkillReport(Surface& g, qint64 actID, qint64 deptID) {
    SkillSets sets;
    if (!ReadSkillSets(sets, {actID}, deptID)) return;
    SkillPage(g, actID, DeptLine(deptID), sets, ReportLaunch::StaffConfidential());
}

void StaffSkills(Surface& g, ReportParams& params, frmErrors*) {
    // Confidentiality and the department are read once for the run, not once per row or page.
    const bool hidden = ReportLaunch::StaffConfidential();
    const qint64 deptID = params.IntegerValue(QStringLiteral("DeptID"));
    QList<qint64> ids;
    for (const QString& part : params.StringValue(QStringLiteral("SkillList")).split(QLatin1Char(',')))
        ids << part.trimmed().toLongLong();
    const QString deptLine = ids.isEmpty() ? QString() : DeptLine(deptID);
    for (const QList<qint64>& part : Data::Chunks(ids, kSkillPagesPerRead)) {
        SkillSets sets;
        if (!ReadSkillSets(sets, part, deptID)) return;
        for (const qint64 actID : part) {
            vlp::NewPage(g);
            SkillPage(g, actID, deptLine, sets, hidden);
        }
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
