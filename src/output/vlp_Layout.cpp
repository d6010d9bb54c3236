// Text layout: printing at the pen, moving it, lines, new lines, tab stops, font sizes and page breaks.
#include "output/vlp.h"
#include "output/vlp_Internal.h"

#include <cmath>

namespace vlp {

using namespace Internal;

namespace {

// Prints text, lines, tabs and page breaks for whichever destination Dest() names, around one
// shared pen, page.x and page.y. Print draws at the pen and leaves the width of its text pending
// in PenX, which Settle adds later. NewLine and the tab stops go down through PrinterLineDown or
// ViewerLineDown, which turn the page when the next line would not fit. Those two rely on a stored
// line height, so the font size methods renew it after a change. On screen a page break replaces
// the caller's surface, so callers must go on with the reference they passed.
qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

// Printer and PDF: down one line height; the next page when the line after it would not fit.
void PrinterLineDown(Surface& g, qint64 lines) {
    page.y += lines * page.PrinterStringHeight;
    // With a page height of 100 and lines of 12, going down from 72 gives 84 and stays, since 84 +
    // 12 fits. From 84 it gives 96, and 96 + 12 does not fit, so y restarts at 0. Lines left over
    // from a larger count are not carried to the new page.
    if (page.y + page.PrinterStringHeight > page.PrinterPageHeight) {
        if (g) g->NextPage();
        page.y = 0;
    }
}

// Viewer: the same, the next page's surface taking the caller's place.
void ViewerLineDown(Surface& g, qint64 lines) {
    page.y += lines * page.frmV->ViewerStringHeight;
    if (page.y + page.frmV->ViewerStringHeight > page.frmV->ViewerPageHeight) g = ViewerNewPage();
}

// The canvas keeps no report font size of its own: a restore returns to the size the surface had before the
// report first changed it.
struct CanvasBase {
    // Weak, so remembering the canvas does not keep it alive; once it is gone, lock() gives null
    // and matches no live surface.
    std::weak_ptr<Graphics> surface;
    double size = 0;
};
// One record for the whole program: a size change on another canvas overwrites it.
CanvasBase& Canvas() {
    static CanvasBase base;
    return base;
}

}  // namespace

// Takes page.y as the top of the line and draws one line height lower, at the baseline. Wrapping
// and condensing reach only the drawn destinations. Without a surface a drawn destination gets
// nothing and the pen stays where it is.
void Print(Surface& g, const QString& text, double wrapWidth, bool condense) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            // The footer of a report that drew nothing else would start the printer's job, and a started job
            // cannot be called back on every printer: a sheet with the footer alone. The pen still moves.
            if (g && Dest() == Destination::Printer && !HasContent() && text == page.ReportFooter) {
                // MarkText below skips the footer too, so HasContent stays false and a footer
                // printed again is also held back. A PDF file is outside this test and draws its
                // footer.
                page.x.AdvanceBy(g, text);
                break;
            }
            if (g) {
                g->DrawText(text, double(page.PrinterMarginLeft + page.x),
                            double(page.PrinterMarginTop + page.y + page.PrinterStringHeight), wrapWidth, condense);
                page.x.AdvanceBy(g, text);
            }
            break;
        case Destination::Screen:
            if (g && page.frmV) {
                g->DrawText(text, double(page.x), double(page.y + page.frmV->ViewerStringHeight), wrapWidth, condense);
                page.x.AdvanceBy(g, text);
            }
            break;
        case Destination::Canvas:
            if (g) {
                g->DrawText(text, double(page.x), double(page.y + LineHeight(g)), wrapWidth, condense);
                page.x.AdvanceBy(g, text);
            }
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
    if (Tracing()) Trace(QStringLiteral("vlp.Print ") + text);
}

// Keeps what measuring needs instead of measuring now. The font is taken as it is at this moment,
// since a later change of size or weight must not alter the width of text already printed. The
// previous text is settled first because there is room for only one pending text.
void PenX::AdvanceBy(const Surface& g, const QString& text) {
    Settle();
    pending_ = Pending{g, g->CurrentFont(), text};
}

// Each width is truncated before it is added, so two texts of 10.7 move the pen by 20, not 21. If
// the surface has gone in the meantime, the static measurement with the kept font takes its place.
// Clearing pending_ makes sure a width is counted once.
void PenX::Settle() const {
    if (!pending_) return;
    const std::shared_ptr<Graphics> g = pending_->surface.lock();
    value_ += Truncated(g ? g->TextWidth(pending_->text, pending_->font)
                          : Graphics::MeasureWidth(pending_->text, pending_->font));
    pending_.reset();
}

// The position is given without margins: Print adds those of the printer and the PDF file itself.
void MoveTo(Surface&, qint64 toX, qint64 toY) {
    page.x = toX;
    page.y = toY;
    if (Tracing()) Trace(QStringLiteral("vlp.MoveTo %1,%2").arg(toX).arg(toY));
}

// Takes page coordinates rather than the pen, and leaves the pen alone except in a CSV file. The
// report counts as having content afterwards even where no line was drawn, as in a text file.
void DrawLine(Surface& g, qint64 x1, qint64 y1, qint64 x2, qint64 y2) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            if (g)
                g->DrawLine(double(x1 + page.PrinterMarginLeft), double(y1 + page.PrinterMarginTop),
                            double(x2 + page.PrinterMarginLeft), double(y2 + page.PrinterMarginTop));
            break;
        case Destination::Screen:
        case Destination::Canvas:
            if (g) g->DrawLine(double(x1), double(y1), double(x2), double(y2));
            break;
        case Destination::CSVFile:
            // A horizontal rule between columns becomes an empty field.
            if (y1 == y2) {
                Write(QStringLiteral(","));
                page.x += 1;
            }
            break;
        default:
            break;
    }
    MarkContent();
    if (Tracing()) Trace(QStringLiteral("vlp.DrawLine %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
}

void NewLine(Surface& g, qint64 count) {
    const qint64 lines = count == 0 ? 1 : count;
    page.x = 0;
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            PrinterLineDown(g, lines);
            break;
        case Destination::Screen:
            if (page.frmV) ViewerLineDown(g, lines);
            break;
        case Destination::TextFile:
            for (qint64 i = 0; i < lines; ++i) {
                WriteLineEnd();
                page.y += 1;
            }
            break;
        case Destination::CSVFile:
            // Whatever the count, one line end: the record is complete.
            WriteLineEnd();
            break;
        case Destination::Canvas:
            page.y += lines * LineHeight(g);
            break;
        default:
            break;
    }
    // For printer and PDF the line-down helper has already turned the page by its own, stricter
    // test. A text file counts lines in y: past kEndlessPage it gets a dashed page break and y
    // starts at 0 again.
    if (page.y > PageHeight()) NewPage(g);
    if (Tracing()) Trace(QStringLiteral("vlp.NewLine ") + QString::number(count));
}

namespace {

// Moves the pen to a stop given as a percentage of the page width. A percentage of 0 or less, or a
// destination without a width such as a CSV file, leaves the pen where it is.
void TabTo(Surface& g, qint64 percent) {
    if (percent <= 0) return;
    const qint64 dest = Dest();
    qint64 width = 0;
    if (dest == Destination::Printer || dest == Destination::PDFFile)
        width = page.PrinterPageWidth;
    else if (dest == Destination::Screen && page.frmV)
        width = page.frmV->ViewerPageWidth;
    else if (dest == Destination::TextFile || dest == Destination::Canvas)
        width = PageWidth();
    else
        return;
    // Rounded down: 33 percent of 595 is 196.35, so the stop is 196.
    const qint64 stop = qint64(std::floor(double(percent * width) / 100.0));

    switch (dest) {
        case Destination::Printer:
        case Destination::PDFFile:
            // A stop the pen has reached or passed is found on the next line.
            if (page.x >= stop) PrinterLineDown(g, 1);
            page.x = stop;
            break;
        case Destination::Screen:
            if (page.x >= stop) ViewerLineDown(g, 1);
            page.x = stop;
            break;
        case Destination::Canvas:
            if (page.x >= stop) page.y += LineHeight(g);
            page.x = stop;
            break;
        case Destination::TextFile:
            // The gap is made of real spaces, and Print moves x along with them. At 25 percent of
            // 80 columns the stop is 20: from x = 12 it writes 8 spaces, from x = 20 it ends the
            // line and writes 20.
            if (page.x < stop) {
                Print(g, Repeat(QStringLiteral(" "), stop - page.x));
            } else {
                NewLine(g, 0);
                Print(g, Repeat(QStringLiteral(" "), stop));
            }
            break;
        default:
            break;
    }
}

}  // namespace

void Tab(Surface& g, qint64 percent) {
    TabTo(g, percent);
    Trace(QStringLiteral("vlp.Tab"));
}

// The change is relative to the surface's present size, so a negative one shrinks the text. The
// line height must be measured after the new size is set. A canvas stores none, since Print and
// NewLine measure it each time.
void ChangeFontSize(Surface& g, qint64 change) {
    if (g) {
        switch (Dest()) {
            case Destination::Printer:
            case Destination::PDFFile:
                g->SetTextSize(g->TextSize() + double(change));
                page.PrinterStringHeight = LineHeight(g);
                break;
            case Destination::Screen:
                g->SetTextSize(g->TextSize() + double(change));
                if (page.frmV) page.frmV->ViewerStringHeight = LineHeight(g);
                break;
            case Destination::Canvas: {
                CanvasBase& base = Canvas();
                // Recorded only when the surface is not the remembered one: 10 raised by 2 and
                // again by 2 gives 14, and a restore still returns to 10. It must come before
                // SetTextSize, or the changed size would be saved.
                if (base.surface.lock() != g) base = {g, g->TextSize()};
                g->SetTextSize(g->TextSize() + double(change));
                break;
            }
            default:
                break;
        }
    }
    Trace(QStringLiteral("vlp.ChangeFontSize ") + QString::number(change));
}

// Also undoes a size set by SetFontSize, since printer and viewer sizes come from their settings.
// A canvas that is not the remembered one is left as it is.
void RestoreFontSize(Surface& g) {
    if (g) {
        switch (Dest()) {
            case Destination::Printer:
            case Destination::PDFFile:
                g->SetTextSize(double(Globals::Print.PrinterFontSize));
                page.PrinterStringHeight = LineHeight(g);
                break;
            case Destination::Screen:
                if (page.frmV) {
                    g->SetTextSize(double(page.frmV->ViewerFontSize));
                    page.frmV->ViewerStringHeight = LineHeight(g);
                }
                break;
            case Destination::Canvas:
                if (Canvas().surface.lock() == g) g->SetTextSize(Canvas().size);
                break;
            default:
                break;
        }
    }
    Trace(QStringLiteral("vlp.RestoreFontSize"));
}

// For printer, PDF and screen, y = 0 counts as an empty page; the early return leaves x alone and
// writes no trace line. A text file shows the break as a row of dashes as wide as its page.
void NewPage(Surface& g) {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            // An empty page is never followed by another.
            if (page.y == 0) return;
            if (g) g->NextPage();
            page.x = page.y = 0;
            break;
        case Destination::Screen:
            if (page.y == 0) return;
            if (page.frmV) g = ViewerNewPage();
            break;
        case Destination::TextFile:
            WriteLineEnd();
            Write(Repeat(QStringLiteral("-"), page.TextPageWidth));
            WriteLineEnd();
            WriteLineEnd();
            page.x = page.y = 0;
            break;
        case Destination::CSVFile:
            WriteLineEnd();
            page.x = 0;
            break;
        case Destination::Canvas:
            page.x = 0;
            break;
        default:
            break;
    }
    Trace(QStringLiteral("vlp.NewPage"));
}

// Tabs and page breaks call Repeat directly, so their filler does not appear in the trace as a
// BuildString line.
QString BuildString(const QString& text, qint64 count) {
    Trace(QStringLiteral("vlp.BuildString %1 %2").arg(text).arg(count));
    return Repeat(text, count);
}

}  // namespace vlp
