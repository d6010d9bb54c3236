// The signup sheets and the activity signup list of one event type.
#include "reports/Reporting_Signups.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/ScanText.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"

#include <QHash>

#include <optional>

namespace Reporting {

namespace {

constexpr qint64 kSheetRows = 12;
// The top barcode stands four lines under the heading and the closing one four lines under the foot mark; both
// are placed through the page margins as the sheet's text is, so they keep their place on the sheet.
constexpr qint64 kBarcodeDrop = 4;
constexpr qint64 kRuleGap = 25;
constexpr qint64 kClosingGap = 15;
constexpr qint64 kClosingFromRight = 50;

void DrawSheet(Surface& g, const ReportParams& params, Data::RowSet& row, ReportKit::Run& run,
               const SheetTitle& title) {
    const qint64 groupID = row.IntegerValue(QStringLiteral("GroupID"));
    const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
    const qint64 minimum = row.IntegerValue(QStringLiteral("MinCampers"));
    const qint64 maximum = row.IntegerValue(QStringLiteral("MaxCampers"));

    // A group's sheet names the group at the left and the days at the right of its event type.
    ReportKit::Heading heading;
    heading.lines = {title(groupID, eventID)};
    if (groupID != 0) {
        heading.left = row.StringValue(QStringLiteral("Description"));
        heading.right = params.StringValue(QStringLiteral("DaysInfo"));
    }
    ReportKit::PrintHeading(g, heading);

    vlp::NewLine(g, kBarcodeDrop);
    vlp::Tab(g, 15);
    ReportKit::LineBarcode(g, ScanText::Sheet(eventID));
    vlp::NewLine(g, -kBarcodeDrop);
    vlp::Right(g, QStringLiteral("Minimum ") + QString::number(minimum) + QStringLiteral(", Maximum ") +
                      QString::number(maximum));

    vlp::page.x = 0;
    vlp::page.y += kRuleGap;
    vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);

    for (qint64 k = 1; k <= kSheetRows; ++k) {
        if (k <= maximum) {
            vlp::BoldFont(g, k <= minimum);
            vlp::Print(g, QString::number(k) + QLatin1Char('.'));
        }
        if (k + kSheetRows <= maximum) {
            vlp::BoldFont(g, k + kSheetRows <= minimum);
            vlp::Tab(g, 50);
            vlp::Print(g, QString::number(k + kSheetRows) + QLatin1Char('.'));
        }
        vlp::page.x = 0;
        vlp::page.y = qint64(double(vlp::page.y) + double(vlp::PageHeight()) / 11 * 0.7);
        run.Yield();
    }

    vlp::BoldFont(g, false);
    const qint64 foot = vlp::PageHeight() * 9 / 11;
    if (vlp::page.y < foot) vlp::page.y = foot;
    vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
    vlp::NewLine(g);
    vlp::Print(g, QStringLiteral("Instructions: Place camper's bar code sticker next to numbers above."));
    vlp::NewLine(g);
    vlp::Print(g, QStringLiteral("If sticker is not available, carefully print camper's name, ") + Data::Days.BunkWord +
                      QStringLiteral(", and sticker number (if known)."));

    // Placed from the foot mark, not from the lower line, so the closing barcode sits at the same height on
    // every sheet.
    vlp::page.y = foot + kClosingGap;
    vlp::NewLine(g, kBarcodeDrop);
    vlp::page.x = vlp::PageWidth() - kClosingFromRight;
    ReportKit::LineBarcode(g, ScanText::SheetClose());
    vlp::NewLine(g, -kBarcodeDrop);
}

}  // namespace

void PrintSignupSheets(Surface& g, const ReportParams& params, Data::RowSet& rs, const SheetTitle& title) {
    ReportKit::Run run;
    qint64 lastGroup = 0;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 groupID = row.IntegerValue(QStringLiteral("GroupID"));
        // A further event of the group just printed shares its sheet.
        if (groupID == lastGroup && groupID != 0) return;
        lastGroup = groupID;
        DrawSheet(g, params, row, run, title);
    });
}

void PrepSignupSheets(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    // The events of no group head their own sheets: their descriptions are read for all of them at once.
    QList<qint64> single;
    for (; !rs.AtEnd(); rs.MoveNext())
        if (rs.IntegerValue(QStringLiteral("GroupID")) == 0) single << rs.IntegerValue(QStringLiteral("EventID"));
    // An event whose description cannot be read gets an empty one, as when it is read sheet by sheet.
    const QHash<qint64, QString> descs = Events::GetEventDescs(single, 2, true, true);
    // Every group's sheet is headed by the event type's description.
    std::optional<QString> typeDesc;
    rs.MoveFirst();
    PrintSignupSheets(g, params, rs, [&](qint64 groupID, qint64 eventID) {
        if (groupID == 0) return descs.value(eventID);
        if (!typeDesc) typeDesc = Events::GetETypeDesc(params.IntegerValue(QStringLiteral("ETypeID")));
        return *typeDesc;
    });
}

// ---- The activity signup list ----

namespace {

struct SlotSums {
    qint64 minimum = 0;
    qint64 target = 0;
    qint64 maximum = 0;
};

void PrintSubtotal(Surface& g, const SlotSums& sums) {
    vlp::Tab(g, 40);
    vlp::Print(g, QString::number(sums.minimum));
    vlp::Tab(g, 50);
    vlp::Print(g, QString::number(sums.target));
    vlp::Tab(g, 60);
    vlp::Print(g, QString::number(sums.maximum));
}

}  // namespace

void PrepActivityList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.lines = {Events::GetETypeDesc(params.IntegerValue(QStringLiteral("ETypeID"))) +
                     QStringLiteral(" Signup  ") + params.StringValue(QStringLiteral("DaysInfo"))};
    // The column heads at the heading's size.
    heading.below = [](Surface& s) {
        vlp::Tab(s, 40);
        vlp::Print(s, QStringLiteral("Minimum"));
        vlp::Tab(s, 50);
        vlp::Print(s, QStringLiteral("Target"));
        vlp::Tab(s, 60);
        vlp::Print(s, QStringLiteral("Maximum"));
        vlp::Tab(s, 70);
        vlp::Print(s, QStringLiteral("Currently Scheduled"));
        vlp::NewLine(s, 2);
    };
    ReportKit::PrintHeading(g, heading);

    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    QString lastSlot;
    SlotSums sums;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString slot = row.StringValue(QStringLiteral("Grp"));
        if (slot != lastSlot) {
            if (!lastSlot.isEmpty()) {
                PrintSubtotal(g, sums);
                vlp::NewLine(g, 2);
                sums = SlotSums();
            }
            vlp::Print(g, Events::DayPeriodInfo(row.IntegerValue(QStringLiteral("DayOfCamp")),
                                                row.IntegerValue(QStringLiteral("PeriodID")), QString()));
            lastSlot = slot;
        }
        const qint64 minimum = row.IntegerValue(QStringLiteral("MinCampers"));
        const qint64 target = row.IntegerValue(QStringLiteral("TargetCampers"));
        const qint64 maximum = row.IntegerValue(QStringLiteral("MaxCampers"));
        sums.minimum += minimum;
        sums.target += target;
        sums.maximum += maximum;

        vlp::Tab(g, 10);
        vlp::Print(g, row.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("Location")));
        vlp::Tab(g, 40);
        vlp::Print(g, QString::number(minimum));
        vlp::Tab(g, 50);
        vlp::Print(g, QString::number(target));
        vlp::Tab(g, 60);
        vlp::Print(g, QString::number(maximum));
        vlp::Tab(g, 75);
        vlp::Print(g,
                   row.StringValue(QStringLiteral("CamperCount")) + QStringLiteral(" / ") + QString::number(maximum));
        const qint64 bunks = row.IntegerValue(QStringLiteral("BunkCount"));
        if (bunks > 0) {
            vlp::Tab(g, 85);
            vlp::Print(g, QString::number(bunks) + QLatin1Char(' ') + Data::Days.BunkWordPlural);
        }
        vlp::NewLine(g);
    });
    PrintSubtotal(g, sums);
    ReportKit::PrintFooter(g, 2);
}

}  // namespace Reporting
