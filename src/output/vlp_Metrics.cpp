// Metrics of the page and of texts, the font switches, filled rectangles and the report footer.
#include "output/vlp.h"
#include "output/vlp_Internal.h"

#include "data/Data_Session.h"
#include "util/Debug.h"
#include "platform/Clock.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vlp {

using namespace Internal;

namespace {

// Answers how large the page and its texts are for the current destination, and sets fonts,
// colours and the footer line. Sizes are in surface units where something is drawn, and in
// characters and lines for text and CSV files. TestPage compares the pen with PageHeight but does
// not break the page; that is left to the caller. SetFontSize also stores the new line height, on
// which printing and line feeds rely.
qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

bool Draws(qint64 dest) {
    return dest == Destination::Printer || dest == Destination::Screen || dest == Destination::PDFFile ||
           dest == Destination::Canvas;
}

// The locale's time with its seconds but without the time zone that its long style adds.
QString MediumTime(const QLocale& locale, const QTime& time) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    // A zone at the end, as in "h:mm:ss AP t", leaves a trailing blank that trimmed() removes; one
    // in the middle leaves a single blank, so that its neighbours stay apart.
    format.replace(zone, QStringLiteral(" "));
    return locale.toString(time, format.trimmed());
}

}  // namespace

qint64 PageWidth() {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            return page.PrinterPageWidth;
        case Destination::Screen:
            return page.frmV ? page.frmV->ViewerPageWidth : 0;
        case Destination::Canvas:
            return CanvasWidth();
        case Destination::TextFile:
            return page.TextPageWidth;
        default:
            return 0;
    }
}

// Text files and canvases answer with the endless height, so space tests there practically always
// pass. The screen gives 0 while it has no viewer.
qint64 PageHeight() {
    switch (Dest()) {
        case Destination::Printer:
        case Destination::PDFFile:
            return page.PrinterPageHeight;
        case Destination::Screen:
            return page.frmV ? page.frmV->ViewerPageHeight : 0;
        case Destination::TextFile:
        case Destination::Canvas:
            return kEndlessPage;
        default:
            return 0;
    }
}

// Measures with the font set now and cuts off fractions: 41.9 becomes 41. For files it counts
// characters, the same step by which Print moves x in a text file. A drawn destination without a
// surface gives 0.
qint64 StringWidth(Surface& g, const QString& text) {
    const qint64 dest = Dest();
    qint64 width = 0;
    if (Draws(dest))
        width = g ? Truncated(g->TextWidth(text)) : 0;
    else if (dest == Destination::TextFile || dest == Destination::CSVFile)
        width = text.length();
    else
        return 0;
    if (Tracing()) Trace(QStringLiteral("vlp.StringWidth ") + text);
    return width;
}

// A wrap width of 0 means the page width. In files a text counts as one line, however long it is.
qint64 StringHeight(Surface& g, const QString& text, qint64 wrapWidth) {
    const qint64 dest = Dest();
    const qint64 wrap = wrapWidth == 0 ? PageWidth() : wrapWidth;
    qint64 height = 0;
    if (Draws(dest))
        height = g ? Truncated(g->TextHeight(text, double(wrap))) : 0;
    else if (dest == Destination::TextFile || dest == Destination::CSVFile)
        height = 1;
    else
        return 0;
    if (Tracing()) Trace(QStringLiteral("vlp.StringHeight ") + text);
    return height;
}

bool TestPage(const Surface&, qint64 spaceNeeded) {
    const qint64 height = PageHeight();
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("PageHeight=%1; y=%2;  SpaceAvailable=%3;  SpaceNeeded=%4")
                         .arg(height)
                         .arg(page.y)
                         .arg(height - page.y)
                         .arg(spaceNeeded));
    // The room must exceed the need: with a height of 800 and y at 700, a need of 99 passes and
    // 100 does not.
    return height - page.y - spaceNeeded > 0;
}

void BoldFont(Surface& g, bool on) {
    if (g && Draws(Dest())) g->SetBold(on);
    Trace(QStringLiteral("vlp.BoldFont ") + BooleanText(on));
}

// Unlike bold, underlining leaves a canvas unchanged; only the trace line is written.
void UnderlineFont(Surface& g, bool on) {
    const qint64 dest = Dest();
    if (g && (dest == Destination::Printer || dest == Destination::Screen || dest == Destination::PDFFile))
        g->SetUnderline(on);
    Trace(QStringLiteral("vlp.UnderLineFont ") + BooleanText(on));
}

// Sets an absolute size, and a canvas keeps the one it has. The line height is measured after the
// change because it belongs to the current font.
void SetFontSize(Surface& g, qint64 size) {
    if (g) {
        switch (Dest()) {
            case Destination::Printer:
            case Destination::PDFFile:
                g->SetTextSize(double(size));
                page.PrinterStringHeight = LineHeight(g);
                break;
            case Destination::Screen:
                g->SetTextSize(double(size));
                if (page.frmV) page.frmV->ViewerStringHeight = LineHeight(g);
                break;
            default:
                break;
        }
    }
    Trace(QStringLiteral("vlp.SetFontSize ") + QString::number(size));
}

// The pen is neither used nor moved. The previous colour is put back so that text drawn next keeps
// it.
void FillRect(Surface& g, quint32 colour, qint64 left, qint64 top, qint64 width, qint64 height) {
    const qint64 dest = Dest();
    if (g && Draws(dest)) {
        const bool margins = dest == Destination::Printer || dest == Destination::PDFFile;
        const quint32 before = g->ForeColor();
        g->SetForeColor(colour);
        g->FillRect(double(left + (margins ? page.PrinterMarginLeft : 0)),
                    double(top + (margins ? page.PrinterMarginTop : 0)), double(width), double(height));
        g->SetForeColor(before);
    }
    MarkContent();
    // Only the traced number is cut to 24 bits and padded: 255 shows as 0000FF.
    const QString hex = QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    Trace(QStringLiteral("vlp.FillRect &h%1 %2,%3 %4 %5").arg(hex).arg(left).arg(top).arg(width).arg(height));
}

void StrokeLines(Surface& g) {
    if (!g || Dest() != Destination::PDFFile) return;
    g->KeepLinesStroked();
    Trace(QStringLiteral("vlp.StrokeLines"));
}

// Print recognises the footer by comparing with this exact text, so the footer has to be printed
// from page.ReportFooter. The clock is read once, so date and time belong to the same moment even
// around midnight.
void SetReportFooter() {
    const QLocale locale;
    const QDateTime now = Clock::Now();
    page.ReportFooter = QStringLiteral("Printed ") + locale.toString(now.date(), QLocale::LongFormat) +
                        QLatin1Char(' ') + MediumTime(locale, now.time());
    Trace(QStringLiteral("vlp.SetReportFooter"));
}

}  // namespace vlp
