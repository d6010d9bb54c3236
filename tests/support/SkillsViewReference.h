// The skills report as it read each activity's rows before: staff joined to the view skills, the activity bound.
// The reference the report's direct read of the activity's own and included skills is compared with.
#pragma once

#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/StaffLine.h"

#include <QStringList>

namespace SkillsViewReference {

// Prints one activity's page: a heading, one line for each skill row, then the footer. deptID -1
// stands for no department; another value adds both a heading line and a condition to the query.
// If either read fails, the page ends there without its footer.
inline void SkillPage(Surface& g, qint64 actID, qint64 deptID, bool hidden) {
    ReportKit::Run run;
    vlp::NewPage(g);
    Data::RowSet act;
    if (!Data::DBSelect(act, QStringLiteral("SELECT `Name`, `Description` FROM act WHERE ActID=?"), {actID})) return;
    // Kept before any column is read: an ActID with no row still gets its page, with both texts
    // empty, so the heading reads "Skill  ()".
    const bool found = !act.AtEnd();
    const auto text = [&](const char* column) {
        return found ? act.StringValue(QString::fromLatin1(column)) : QString();
    };
    QStringList lines{QStringLiteral("Skill ") + text("Name") + QStringLiteral(" (") + text("Description") +
                      QLatin1Char(')')};
    act.Close();
    if (deptID != -1) lines << QStringLiteral("In Deparment ") + Events::GetDeptDesc(deptID);
    ReportKit::Heading heading;
    heading.lines = lines;
    heading.pageBreak = false;
    ReportKit::PrintHeading(g, heading);

    // The inner join gives one row for each skill row, so a person with two rows for the activity
    // is listed twice. The left joins keep staff who have no bunk, unit or department.
    QString sql = QStringLiteral(
        "SELECT staff.*, skills.Level, skills.Interest, skills.Permission, skills.AltSkillActAbbrev, "
        "bunk.`Name` AS BunkName, unit.`Name` AS UnitName, d1.`Name` AS Dept1Name, d2.`Name` AS Dept2Name, "
        "d3.`Name` AS Dept3Name FROM staff INNER JOIN skills ON skills.StaffID = staff.StaffID "
        "LEFT JOIN bunk ON bunk.BunkID = staff.BunkID LEFT JOIN unit ON unit.UnitID = staff.UnitID "
        "LEFT JOIN dept AS d1 ON d1.DeptID = staff.Dept1ID LEFT JOIN dept AS d2 ON d2.DeptID = staff.Dept2ID "
        "LEFT JOIN dept AS d3 ON d3.DeptID = staff.Dept3ID WHERE ");
    QVariantList values;
    // The department condition stands before the activity's in the WHERE text, so its three values
    // must go into the list before actID: the placeholders are filled by position.
    if (deptID != -1) {
        sql += QStringLiteral("(staff.Dept1ID=? OR staff.Dept2ID=? OR staff.Dept3ID=?) AND ");
        values << deptID << deptID << deptID;
    }
    sql += QStringLiteral(
        "staff.Active<>0 AND staff.StaffType<>14 AND skills.ActID=? AND skills.Permission=0 ORDER BY "
        "skills.Level DESC, skills.Interest DESC, staff.Lastname, staff.Firstname, skills.AltSkillActID");
    values << actID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return;
    const StaffLine::Style style = StaffLine::SkillReport(hidden);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        // Level 3 prints as "3/" followed by the interest text, and the alternative skill's
        // abbreviation follows at position 7.
        QVector<StaffLine::Piece> pieces{
            {StaffLine::AtPen, QString::number(row.IntegerValue(QStringLiteral("Level"))) + QLatin1Char('/') +
                                   People::SkillInterest(row.IntegerValue(QStringLiteral("Interest")),
                                                         row.IntegerValue(QStringLiteral("Permission")))},
            {7, row.StringValue(QStringLiteral("AltSkillActAbbrev"))}};
        pieces += StaffLine::Pieces(row, style);
        StaffLine::Print(g, pieces);
    });
    ReportKit::PrintFooter(g, 1);
}

inline void StaffSkills(Surface& g, ReportParams& params, frmErrors*) {
    const bool hidden = ReportLaunch::StaffConfidential();
    const qint64 deptID = params.IntegerValue(QStringLiteral("DeptID"));
    // "12, 15" gives pages for 12 and 15, as the blank is trimmed off. A part that is not a number
    // becomes 0 and is looked up like any other.
    for (const QString& part : params.StringValue(QStringLiteral("SkillList")).split(QLatin1Char(','))) {
        vlp::NewPage(g);
        SkillPage(g, part.trimmed().toLongLong(), deptID, hidden);
    }
}

}  // namespace SkillsViewReference
