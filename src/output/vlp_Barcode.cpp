// Code 128 barcodes drawn at the pen for the scanners.
#include "output/vlp.h"
#include "output/vlp_Internal.h"

#include "data/Data_Session.h"
#include "util/Debug.h"
#include "output/Code128.h"

#include <cmath>

namespace vlp {

using namespace Internal;

namespace {

constexpr qint64 kDefaultBarHeight = 15;
constexpr double kCaptionPoints = 8;
constexpr quint32 kBarColor = 0;

bool HasSurface(qint64 dest) {
    return dest == Destination::Printer || dest == Destination::Screen || dest == Destination::PDFFile ||
           dest == Destination::Canvas;
}

}  // namespace

void Barcode(Surface& g, const QString& text, bool showText, qint64 barHeight) {
    const qint64 height = barHeight == 0 ? kDefaultBarHeight : barHeight;
    const QString modules = Code128::Encode(text);
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Barcode %1 at %2,%3").arg(text).arg(page.x).arg(page.y));

    MarkContent();
    if (g && HasSurface(Dest())) {
        // One unit per module at the pen itself, no page margin added: the reports place their barcodes in the
        // surface's own coordinates. A run of bar modules is one solid bar.
        const quint32 before = g->ForeColor();
        g->SetForeColor(kBarColor);
        g->SetPenSize(1);
        const qsizetype count = modules.size();
        QList<QRectF> bars;
        for (qsizetype i = 0; i < count;) {
            if (modules.at(i) != QLatin1Char('1')) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < count && modules.at(end) == QLatin1Char('1')) ++end;
            bars.append(QRectF(double(page.x + i), double(page.y), double(end - i), double(height)));
            i = end;
        }
        // All bars of the code in one fill: a sheet of labels holds thousands of them.
        g->FillRects(bars);
        g->SetForeColor(before);

        if (showText) {
            page.y += height;
            const double size = std::trunc(g->TextSize());
            g->SetTextSize(kCaptionPoints);
            const double half = double(count) / 2 - double(StringWidth(g, text)) / 2;
            page.x = qint64(std::trunc(double(page.x) + half));
            Print(g, text, 0, false);
            g->SetTextSize(size);
        }
    }
    Trace(QStringLiteral("vlp.Barcode ") + text);
}

void PrintAt(Surface& g, const QString& text, qint64 x, qint64 baseline, double wrapWidth, bool condense) {
    if (!HasSurface(Dest())) {
        Print(g, text, wrapWidth, condense);
        return;
    }
    page.x = x;
    page.y = baseline;
    if (g) g->DrawText(text, double(x), double(baseline), wrapWidth, condense);
    Trace(QStringLiteral("vlp.PrintAt ") + text);
}

}  // namespace vlp
