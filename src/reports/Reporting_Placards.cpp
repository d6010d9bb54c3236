// Full-page placards: one page per chosen person, whatever the person's kind, stay or active flag.
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Labels.h"

namespace Reporting {

namespace {

constexpr qint64 kPlacardPoints = 72;
constexpr qint64 kHeadingLineEnds = 6;

}  // namespace

void Placards(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    if (params.StringValue(QStringLiteral("StaffList")).trimmed().isEmpty()) return;
    for (const qint64 staffID : ReportKit::IDList(params, QStringLiteral("StaffList"))) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT FirstName, LastName, bunk.Name AS Bunkname FROM staff LEFT JOIN "
                                           "bunk ON staff.BunkID=bunk.BunkID WHERE StaffID=?"),
                            {staffID}))
            return;
        if (rs.AtEnd()) continue;
        const QString first = rs.StringValue(QStringLiteral("FirstName"));
        const QString last = rs.StringValue(QStringLiteral("LastName"));
        const QString bunk = rs.StringValue(QStringLiteral("Bunkname"));
        rs.Close();
        vlp::NewPage(g);
        vlp::Print(g, last + QStringLiteral(", ") + first);
        if (!bunk.isEmpty()) vlp::Print(g, QStringLiteral("   (") + bunk + QLatin1Char(')'));
        vlp::NewLine(g, kHeadingLineEnds);
        vlp::SetFontSize(g, kPlacardPoints);
        vlp::Center(g, first + QLatin1Char(' ') + last, true);
        vlp::NewLine(g, 1);
        vlp::Center(g, bunk, true);
        vlp::RestoreFontSize(g);
        run.Yield();
    }
}

}  // namespace Reporting
