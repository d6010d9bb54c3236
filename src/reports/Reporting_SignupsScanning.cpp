// The scanning sheets of one event type: the event list with three choice barcodes per event, the event list
// headed by nine choice-number barcodes, and the camper requests under each camper's card barcode.
#include "reports/Reporting_Signups.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "campers/ScanText.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"

#include <QHash>
#include <QSet>

namespace Reporting {

namespace {

// The bars hang this many lines below the pen line they are drawn from, placed through the page margins as the
// lines' text is.
constexpr qint64 kBarcodeDrop = 4;
// The room tested before each event and the lines its row moves the pen down are both this number,
// so the two stay in step.
constexpr qint64 kEventLines = 5;
constexpr qint64 kChoiceEventLines = 10;

// A line's height is measured on the surface at each call instead of being kept as a constant, so
// the page tests follow whatever g reports.
qint64 LinesHeight(Surface& g, qint64 lines) {
    return lines * vlp::StringHeight(g, QStringLiteral("X"), 100);
}

// The one-line heading that both event lists share; a change here moves the top of both.
void PrintTitleLines(Surface& g, const QString& heading) {
    ReportKit::Heading block;
    block.lines = {heading};
    block.lineEnds = 1;
    ReportKit::PrintHeading(g, block);
}

}  // namespace

void PrintEventListHeader(Surface& g, const QString& heading) {
    PrintTitleLines(g, heading);
}

namespace {

// The rows of the "SQL" statement and the descriptions of their events, read at once; false when the statement
// failed. An event whose description cannot be read gets an empty one, as when it is read event by event.
bool ReadEventList(const ReportParams& params, Data::RowSet& rs, bool withTime, QHash<qint64, QString>& descs) {
    // A failed statement ends the read before anything is drawn, so both callers leave without
    // printing even a heading.
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return false;
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(QStringLiteral("EventID"));
    // Collecting the IDs has run the row set to its end. The print routine gets this same row set,
    // so it is put back on its first row here.
    rs.MoveFirst();
    descs = Events::GetEventDescs(ids, 1, withTime, false);
    return true;
}

}  // namespace

void PrepEventList(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    QHash<qint64, QString> descs;
    // No time in the descriptions: the heading over each day and period already carries it.
    if (!ReadEventList(params, rs, false, descs)) return;
    PrintEventList(g, params, rs, [&descs](qint64 eventID) { return descs.value(eventID); });
}

void PrintEventList(Surface& g, const ReportParams& params, Data::RowSet& rs, const EventText& desc) {
    ReportKit::Run run;
    const QString typeDesc = params.StringValue(QStringLiteral("ETypeDesc"));
    // No day has been printed yet. Since -1 differs from day 0, even a first row of day 0 and
    // period 0 gets its heading.
    qint64 lastDay = -1;
    qint64 lastPeriod = 0;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 day = row.IntegerValue(QStringLiteral("DayOfCamp"));
        const qint64 period = row.IntegerValue(QStringLiteral("PeriodID"));
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        const QString heading = Events::DayPeriodInfo(day, 0, row.StringValue(QStringLiteral("PeriodName"))) +
                                QStringLiteral("    ") + typeDesc;
        // The change is judged by day number and PeriodID, not by the heading's text. The rows
        // must come sorted by both: day 3 period 1, day 3 period 2, then day 3 period 1 again
        // would print three headings.
        if (day != lastDay || period != lastPeriod) {
            PrintEventListHeader(g, heading);
            lastDay = day;
            lastPeriod = period;
        }
        // The heading is repeated when TestPage answers false for the five lines of one event, so
        // the events that follow are headed too.
        if (!vlp::TestPage(g, LinesHeight(g, kEventLines))) PrintEventListHeader(g, heading);
        // The pen goes down before the bars are drawn, then four lines up for the description and
        // four down again. The net move is 5 - 4 + 4 = 5 lines, just the room tested above.
        vlp::NewLine(g, kEventLines);
        const qint64 stops[] = {35, 60, 85};
        for (qint64 choice = 1; choice <= 3; ++choice) {
            vlp::Tab(g, stops[choice - 1]);
            // One barcode carries both the choice and the event. The other list splits them, with
            // the choice barcodes in the heading and the event barcode in the row.
            ReportKit::LineBarcode(g, ScanText::ChoiceEvent(choice, eventID));
        }
        vlp::NewLine(g, -kBarcodeDrop);
        vlp::Print(g, desc(eventID));
        vlp::NewLine(g, kBarcodeDrop);
    });
}

void PrintEventListHeaderChoices(Surface& g, const QString& heading) {
    PrintTitleLines(g, heading);
    vlp::NewLine(g);
    static const char* const kLabels[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    const qint64 labelStops[] = {5, 35, 65};
    for (qint64 row = 0; row < 3; ++row) {
        for (qint64 cell = 0; cell < 3; ++cell) {
            // Choices run across, then down: row 1, cell 2 gives 1 * 3 + 2 + 1 = 6, and its label
            // is kLabels[5], "6th".
            const qint64 choice = row * 3 + cell + 1;
            vlp::Tab(g, labelStops[cell]);
            vlp::Print(g, QString::fromLatin1(kLabels[choice - 1]));
            vlp::NewLine(g, kBarcodeDrop);
            // Each barcode stands 15 % of the width right of its own label.
            vlp::Tab(g, labelStops[cell] + 15);
            ReportKit::LineBarcode(g, ScanText::Choice(choice));
            // Back up to the label line, so that the next label of this row stands level with the
            // one before.
            vlp::NewLine(g, -kBarcodeDrop);
        }
        // Three lines lead to the next row of labels; after the last row the pen drops by the full
        // barcode drop before the events begin.
        vlp::NewLine(g, row < 2 ? 3 : kBarcodeDrop);
    }
}

void PrepEventListChoices(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    QHash<qint64, QString> descs;
    // The time is part of the descriptions here, because this list's heading names the event type
    // only, not the day or period.
    if (!ReadEventList(params, rs, true, descs)) return;
    PrintEventListChoices(g, params, rs, [&descs](qint64 eventID) { return descs.value(eventID); });
}

void PrintEventListChoices(Surface& g, const ReportParams& params, Data::RowSet& rs, const EventText& desc) {
    ReportKit::Run run;
    // Printed ahead of the rows, so a statement that finds no event still gives a headed page; the
    // list by day and period prints nothing then.
    PrintEventListHeaderChoices(g, params.StringValue(QStringLiteral("ETypeDesc")));
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
        if (!vlp::TestPage(g, LinesHeight(g, kChoiceEventLines)))
            PrintEventListHeaderChoices(g, params.StringValue(QStringLiteral("ETypeDesc")));
        vlp::Tab(g, 15);
        vlp::Print(g, desc(eventID));
        vlp::NewLine(g, kBarcodeDrop);
        vlp::Tab(g, 75);
        ReportKit::LineBarcode(g, ScanText::Event(eventID));
    });
}

// ---- Camper requests ----

QList<RequestBlock> RequestBlocks(const QList<RequestRow>& rows) {
    const QString eol = QStringLiteral("\n");
    QList<RequestBlock> blocks;
    // The block being filled. It joins the list only when the next camper begins or the rows end,
    // so both places must append it.
    RequestBlock block;
    qint64 lastCamper = 0;
    QString lastType;
    QString lastSlot;
    QSet<qint64> groupsListed;
    // Needed beside lastCamper: without it a first row with staffID 0 would equal the starting
    // value and open no block.
    bool first = true;
    for (const RequestRow& r : rows) {
        if (first || r.staffID != lastCamper) {
            // On the first row the text is still empty, so no blank block goes out ahead of the
            // first camper.
            if (!block.text.isEmpty()) blocks << block;
            first = false;
            lastCamper = r.staffID;
            block.barcode = r.barcode;
            block.text = r.firstName + QLatin1Char(' ') + r.lastName;
            if (!r.nickname.isEmpty()) block.text += QStringLiteral(" (") + r.nickname + QLatin1Char(')');
            block.text += QStringLiteral("   ") + Data::Days.BunkWord + QLatin1Char(' ') + r.bunkName;
            // Forgetting the type makes the next camper's section open anew, even when it has the
            // same description as the last camper's.
            lastType.clear();
        }
        // Equal descriptions make one section, letter case aside.
        if (r.eTypeDesc.compare(lastType, Qt::CaseInsensitive) != 0) {
            lastType = r.eTypeDesc;
            // Both memories last for one section only: group 7 listed under one type is listed
            // again under the next, and the first time slot gets its own line again.
            groupsListed.clear();
            lastSlot.clear();
            // The 13 spaces indent the entries of a type scheduled by group, which follow on this
            // very line. Time-slot entries begin with a line end of their own.
            block.text += eol + eol + r.eTypeDesc + eol + QString(13, QLatin1Char(' '));
        }
        const QString entry = QString::number(r.choice) + QLatin1Char(' ') + r.actName + QString(7, QLatin1Char(' '));
        if (r.schedCampersForGroup) {
            // Group 0 means no group, so such rows are all listed. Rows of groups 7, 7, 0, 0 give
            // three entries, and the first row of group 7 supplies the choice and activity shown.
            if (r.groupID == 0) {
                block.text += entry;
            } else if (!groupsListed.contains(r.groupID)) {
                block.text += entry;
                groupsListed.insert(r.groupID);
            }
        } else {
            // Rows of one slot share a line: choices 1, 2 and 3 of the same eventTime print the
            // day and period once, then three entries. The rows of a slot must therefore be
            // adjacent.
            if (r.eventTime != lastSlot) {
                block.text += eol + Events::DayPeriodInfo(r.dayOfCamp, 0, r.periodName) + QString(5, QLatin1Char(' '));
                lastSlot = r.eventTime;
            }
            block.text += entry;
        }
    }
    // The last camper has no successor to push the block out. With no rows the text is empty and
    // the result is an empty list.
    if (!block.text.isEmpty()) blocks << block;
    return blocks;
}

namespace {

// The card barcode hangs from 30 units below the pen, half an inch from the left edge.
constexpr qint64 kCardDrop = 30;

void PrintBlock(Surface& g, const RequestBlock& block) {
    // The whole text is measured before anything is drawn, which is what keeps a block on one
    // page.
    if (vlp::PageHeight() < vlp::page.y + vlp::StringHeight(g, block.text, 0)) vlp::NewPage(g);
    vlp::page.x = vlp::page.HorizontalResolution / 2;
    vlp::page.y += kCardDrop;
    ReportKit::LineBarcode(g, ScanText::Person(block.barcode));
    // The drop served the barcode alone; taking it back starts the text at the top of the block,
    // beside the bars.
    vlp::page.y -= kCardDrop;
    vlp::NewLine(g, 0);
    vlp::Print(g, block.text, 0, false);
}

}  // namespace

void PrintRequests(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    // All rows are gathered before the first is drawn, since a block's height is known only once
    // its camper's last row has been added.
    QList<RequestRow> rows;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        RequestRow r;
        r.staffID = row.IntegerValue(QStringLiteral("StaffID"));
        r.barcode = row.IntegerValue(QStringLiteral("Barcode"));
        r.firstName = row.StringValue(QStringLiteral("FirstName"));
        r.lastName = row.StringValue(QStringLiteral("LastName"));
        r.nickname = row.StringValue(QStringLiteral("Nickname"));
        r.bunkName = row.StringValue(QStringLiteral("BunkName"));
        r.eTypeDesc = row.StringValue(QStringLiteral("ETypeDesc"));
        r.schedCampersForGroup = row.IntegerValue(QStringLiteral("SchedCampersForGroup")) != 0;
        r.eventTime = row.StringValue(QStringLiteral("EventTime"));
        r.groupID = row.IntegerValue(QStringLiteral("GroupID"));
        r.dayOfCamp = row.IntegerValue(QStringLiteral("DayOfCamp"));
        r.periodName = row.StringValue(QStringLiteral("PeriodName"));
        r.choice = row.IntegerValue(QStringLiteral("Choice"));
        r.actName = row.StringValue(QStringLiteral("ActName"));
        rows << r;
    });
    const QList<RequestBlock> blocks = RequestBlocks(rows);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        PrintBlock(g, blocks.at(i));
        // The pen moves on by the text's height and five lines only between blocks, so the last
        // one adds no space after it.
        if (i + 1 < blocks.size()) {
            vlp::page.y += vlp::StringHeight(g, blocks.at(i).text, 0);
            vlp::NewLine(g, 5);
        }
    }
}

}  // namespace Reporting
