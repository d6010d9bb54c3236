/*
 * Draws table rows, rules and cells through the shared vlp pen, reading the print destination
 * afresh on each call. Drawn pages move the pen directly, while text and CSV files write
 * characters and line ends, so a table routine can make the same calls for each of them. PageDue
 * only answers whether room is short; starting the new page is left to the caller.
 */
#include "reports/RuledGrid.h"

#include "data/Data_Session.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"

#include <cmath>

namespace RuledGrid {

namespace {

qint64 Dest() {
    return Data::Session.PrintTo;
}

}  // namespace

bool LineOutput() {
    return Dest() == vlp::Destination::TextFile || Dest() == vlp::Destination::CSVFile;
}

qint64 Centred(qint64 left, double colWidth, qint64 textWidth) {
    // A text wider than its column starts left of it: left 100, column 50 and text 70 give 90.
    return qint64(std::trunc(double(left) + (colWidth - double(textWidth)) / 2.0));
}

qint64 Fixed(qint64 units) {
    constexpr qint64 kPortraitWidth = 540;
    if (Dest() != vlp::Destination::TextFile) return units;
    // Multiplying first matters in integer arithmetic: 100 units at a page width of 80 give 14,
    // where dividing first would give 0.
    return units * vlp::PageWidth() / kPortraitWidth;
}

void PlaceX(Surface& g, qint64 toX) {
    if (Dest() != vlp::Destination::TextFile) {
        if (Dest() != vlp::Destination::CSVFile) vlp::page.x = toX;
        return;
    }
    // Text cells never run into each other: a column already passed still gets one blank.
    const qint64 blanks = toX > vlp::page.x ? toX - vlp::page.x : (vlp::page.x > 0 ? 1 : 0);
    if (blanks > 0) vlp::Print(g, QString(int(blanks), QLatin1Char(' ')));
}

void NextRow(Surface& g, qint64 step) {
    if (LineOutput()) {
        if (vlp::page.x > 0) vlp::NewLine(g);
        return;
    }
    vlp::page.x = 0;
    vlp::page.y += step;
}

void Rule(Surface& g) {
    if (LineOutput()) return;
    vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
}

void Separator(Surface& g, qint64 atX, qint64 height) {
    if (LineOutput()) return;
    vlp::DrawLine(g, atX, vlp::page.y, atX, vlp::page.y + height);
}

bool PageDue(qint64 room) {
    if (LineOutput()) return false;
    return vlp::PageHeight() < vlp::page.y + room;
}

void TitleLines(Surface& g, const QString& heading) {
    vlp::page.y = 0;
    ReportKit::Heading block;
    block.lines = {heading};
    block.pageBreak = false;
    ReportKit::PrintHeading(g, block);
}

void Cell(Surface& g, const QString& text) {
    if (text.isEmpty() && Dest() != vlp::Destination::CSVFile) return;
    vlp::Print(g, text);
}

}  // namespace RuledGrid
