// Text placed elsewhere than at the pen: centred, flush right and turned a quarter turn.
#include "output/vlp.h"
#include "output/vlp_Internal.h"

#include <algorithm>
#include <cmath>

namespace vlp {

using namespace Internal;

namespace {

// Fonts shrink 2 points at a time while a text is too wide, down to the first size of 6 points or less.
constexpr double kShrinkStep = 2;
constexpr double kSmallestShrink = 6;

qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

// Where the drawing destinations put the pen's line: the left edge of the printable area, the baseline of the
// pen's line and the printable width.
struct Line {
    double left = 0;
    double baseline = 0;
    bool draws = false;
};

Line PenLine(const Surface& g) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            return {double(page.PrinterMarginLeft), double(page.PrinterMarginTop + page.y + page.PrinterStringHeight),
                    bool(g)};
        case Destination::Screen:
            return {0, double(page.y + (page.frmV ? page.frmV->ViewerStringHeight : 0)), g && page.frmV};
        case Destination::Canvas:
            return {0, double(page.y + LineHeight(g)), bool(g)};
        default:
            return {};
    }
}

void CenterOnSurface(Surface& g, const QString& text) {
    const Line line = PenLine(g);
    if (!line.draws) return;
    const double size = std::trunc(g->TextSize());
    double width = g->TextWidth(text);
    // A centred line wider than the page ran off both edges and lost its ends (a long camp title or activity
    // name in a heading): every centred line shrinks to fit, asked to or not.
    while (width > double(PageWidth()) && g->TextSize() > kSmallestShrink) {
        g->SetTextSize(g->TextSize() - kShrinkStep);
        width = g->TextWidth(text);
    }
    // The baseline stays where the full-size line puts it; still too wide at the smallest size, it starts at the
    // left edge so its beginning stays readable.
    g->DrawText(text, std::max(0.0, (double(PageWidth()) - width) / 2) + line.left, line.baseline);
    page.x += Truncated(width);
    g->SetTextSize(size);
}

}  // namespace

void Center(Surface& g, const QString& text, bool) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
        case Destination::Screen:
        case Destination::Canvas:
            CenterOnSurface(g, text);
            break;
        case Destination::TextFile:
            Write(Repeat(QStringLiteral(" "), (page.TextPageWidth - text.length()) / 2) + text);
            page.x += text.length();
            break;
        case Destination::CSVFile:
            WriteField(text);
            break;
        default:
            break;
    }
    MarkText(text);
    Trace(QStringLiteral("vlp.Center ") + text);
}

void Right(Surface& g, const QString& text) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
        case Destination::Screen: {
            const Line line = PenLine(g);
            if (!line.draws) break;
            const double width = g->TextWidth(text);
            g->DrawText(text, line.left + double(PageWidth()) - width, line.baseline);
            page.x += Truncated(width);
            break;
        }
        case Destination::TextFile:
            // Blanks from the pen so the text ends in the page's last column; none when the line is already full.
            Write(Repeat(QStringLiteral(" "), page.TextPageWidth - page.x - text.length()) + text);
            page.x += text.length();
            break;
        case Destination::CSVFile:
            WriteField(text);
            break;
        default:
            break;
    }
    MarkText(text);
    Trace(QStringLiteral("vlp.Right ") + text);
}

void Print90(Surface& g, const QString& text, qint64 alignment) {
    // Every turned text of the reports is anchored the same way (the only alignment in use); the code is kept
    // for the callers' sake.
    Q_UNUSED(alignment);
    switch (Dest()) {
        case Destination::Printer:
            if (g)
                g->DrawTurnedText(text, double(page.PrinterMarginLeft + page.x), double(page.PrinterMarginTop + page.y),
                                  Globals::Print.PrinterFontName, double(Globals::Print.PrinterFontSize),
                                  page.PrinterColor);
            break;
        case Destination::Screen:
            if (g && page.frmV)
                g->DrawTurnedText(text, double(page.x), double(page.y), page.frmV->ViewerFontName,
                                  double(page.frmV->ViewerFontSize), page.frmV->ViewerColor);
            break;
        case Destination::Canvas:
            if (g) g->DrawTurnedText(text, double(page.x), double(page.y), QString(), 0, 0);
            break;
        case Destination::PDFFile:
            // Not turned on a PDF page: drawn across, its baseline at the pen.
            if (g) g->DrawText(text, double(page.PrinterMarginLeft + page.x), double(page.PrinterMarginTop + page.y));
            break;
        case Destination::TextFile:
            Write(text);
            page.x += text.length();
            break;
        case Destination::CSVFile:
            WriteField(text);
            break;
        default:
            break;
    }
    MarkText(text);
    Trace(QStringLiteral("vlp.Print90 ") + text);
}

}  // namespace vlp
