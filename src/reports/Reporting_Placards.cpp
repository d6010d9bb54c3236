// Full-page placards: one page per chosen person, whatever the person's kind, stay or active flag.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Labels.h"

#include <QHash>

namespace Reporting {

namespace {

// Font size of the name and bunk lines in the middle of the placard; the heading line keeps the
// size in force before.
constexpr qint64 kPlacardPoints = 72;
// These line ends are made before the font grows, so their height is that of the small heading
// font.
constexpr qint64 kHeadingLineEnds = 6;

}  // namespace

void Placards(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    // Without a chosen person the report ends before it reads or prints anything.
    if (params.StringValue(QStringLiteral("StaffList")).trimmed().isEmpty()) return;
    const QList<qint64> ids = ReportKit::IDList(params, QStringLiteral("StaffList"));
    // The names of all chosen persons in one read per chunk; a person who is not there gets no page.
    struct Names {
        QString first, last, bunk;
    };
    // Rows come in whatever order the server gives them; looking them up by ID lets the pages
    // follow the order of the chosen list.
    QHash<qint64, Names> names;
    // A failed read ends the report before its first page, even if earlier chunks were read. The
    // LEFT JOIN keeps persons without a bunk.
    if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID, FirstName, LastName, bunk.Name AS Bunkname FROM staff LEFT "
                                         "JOIN bunk ON staff.BunkID=bunk.BunkID WHERE StaffID IN (%1)"),
                          ids, [&names](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  names.insert(rs.IntegerValue(QStringLiteral("StaffID")),
                                               {rs.StringValue(QStringLiteral("FirstName")),
                                                rs.StringValue(QStringLiteral("LastName")),
                                                rs.StringValue(QStringLiteral("Bunkname"))});
                          }))
        return;
    for (const qint64 staffID : ids) {
        const auto found = names.constFind(staffID);
        if (found == names.cend()) continue;
        PrintPlacard(g, found->first, found->last, found->bunk);
        run.Yield();
    }
}

// Starts its own page, so a caller need not break before it.
void PrintPlacard(Surface& g, const QString& first, const QString& last, const QString& bunk) {
    vlp::NewPage(g);
    vlp::Print(g, last + QStringLiteral(", ") + first);
    if (!bunk.isEmpty()) vlp::Print(g, QStringLiteral("   (") + bunk + QLatin1Char(')'));
    vlp::NewLine(g, kHeadingLineEnds);
    vlp::SetFontSize(g, kPlacardPoints);
    vlp::Center(g, first + QLatin1Char(' ') + last, true);
    vlp::NewLine(g, 1);
    vlp::Center(g, bunk, true);
    // Without this the next placard's heading line would be printed at the large size.
    vlp::RestoreFontSize(g);
}

}  // namespace Reporting
