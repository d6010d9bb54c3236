// The active staff list: a heading and one staff row per person of the caller's query.
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

namespace Reporting {

void ActiveStaffList(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")), {})) return;
    if (rs.AtEnd()) return;

    vlp::NewPage(g);
    vlp::ChangeFontSize(g, 2);
    vlp::Center(g, vlp::ReportTitle, false);
    vlp::NewLine(g);
    vlp::Center(g, QStringLiteral("Active Staff List"), false);
    vlp::NewLine(g, 2);
    vlp::RestoreFontSize(g);

    const StaffLine::Style style = StaffLine::ActiveStaffList();
    for (; !rs.AtEnd(); rs.MoveNext()) StaffLine::Print(g, StaffLine::Pieces(rs, style));
    rs.Close();

    vlp::NewLine(g);
    vlp::Print(g, vlp::ReportFooter);
    vlp::NewPage(g);
}

}  // namespace Reporting
