// The active staff list: a heading and one staff row per person of the caller's query.
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"

namespace Reporting {

void ActiveStaffList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql")), {})) return;
    if (rs.AtEnd()) return;

    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Active Staff List")};
    ReportKit::PrintHeading(g, heading);

    const StaffLine::Style style = StaffLine::ActiveStaffList();
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) { StaffLine::Print(g, StaffLine::Pieces(row, style)); });

    ReportKit::PrintFooter(g, 1);
    vlp::NewPage(g);
}

}  // namespace Reporting
