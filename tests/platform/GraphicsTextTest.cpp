// Text on a PDF surface: a line met once goes to the painter, one met again is drawn from the layout kept for it;
// either way the document shows what the painter itself draws of the same texts.
#include "platform/Graphics.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<QPdfWriter> Writer(const QString& path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(72);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    return writer;
}

// What each case draws at row y: a line of one text, a line of several, a wrapped text (in two widths), a squeezed
// one.
struct Drawn {
    QString text;
    double wrap = 0;
    bool condense = false;
};

const Drawn kDrawn[] = {
    {QStringLiteral("Archery at the range")},
    {QStringLiteral("Archery at the range")},  // met again: from the layout kept
    {QStringLiteral("Two lines\nof one text")},
    {QStringLiteral("Two lines\nof one text")},
    {QStringLiteral("A text long enough to wrap in its narrow column"), 90},
    {QStringLiteral("A text long enough to wrap in its narrow column"), 90},
    // The same text in a wider column breaks its lines elsewhere: its layout is kept apart from the narrow one's.
    {QStringLiteral("A text long enough to wrap in its narrow column"), 170},
    {QStringLiteral("A text long enough to wrap in its narrow column"), 170},
    {QStringLiteral("Squeezed into a cell far too narrow"), 60, true},
    {QStringLiteral("Squeezed into a cell far too narrow"), 60, true},
    {QStringLiteral("Once only, never again")},
    {QStringLiteral("Archery at the range")},
};

TEST(GraphicsText, APdfShowsTheTextsAsThePainterDrawsThemMetOnceOrAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString surface = dir.filePath(QStringLiteral("surface.pdf"));
    const QString painter = dir.filePath(QStringLiteral("painter.pdf"));
    // The same page twice through the surface: the second page draws every text from its kept layout.
    {
        Graphics g(Writer(surface), 72, 72);
        g.SetTextFont(QStringLiteral("Arial"));
        g.SetTextSize(10);
        for (int pageNo = 0; pageNo < 2; ++pageNo) {
            if (pageNo > 0) g.NextPage();
            double y = 40;
            for (const Drawn& d : kDrawn) {
                g.DrawText(d.text, 20, y, d.wrap, d.condense);
                y += 50;
            }
        }
    }
    // The painter's own drawing of the same texts in the same font.
    {
        std::unique_ptr<QPdfWriter> writer = Writer(painter);
        QPainter p(writer.get());
        // The surface's font as it sets it on a painter: the family's stand-in, no hinting, points as pixels.
        {
            Graphics probe(p, QSizeF(1, 1));
            probe.SetTextFont(QStringLiteral("Arial"));
            probe.SetTextSize(10);
        }
        const QFont used = p.font();
        Graphics squeezing(p, QSizeF(1, 1));
        squeezing.SetTextFont(QStringLiteral("Arial"));
        squeezing.SetTextSize(10);
        for (int pageNo = 0; pageNo < 2; ++pageNo) {
            if (pageNo > 0) writer->newPage();
            p.setFont(used);
            double y = 40;
            for (const Drawn& d : kDrawn) {
                if (d.condense) {
                    // Squeezed as far as the surface squeezes a line, and shortened past that.
                    const Graphics::Condensed fitted = squeezing.CondensedLine(d.text, d.wrap);
                    p.save();
                    p.translate(20, y);
                    p.scale(fitted.scale, 1.0);
                    p.drawText(QPointF(0, 0), fitted.text);
                    p.restore();
                } else if (d.wrap > 0 || d.text.contains(QLatin1Char('\n'))) {
                    const int flags = Qt::AlignLeft | Qt::AlignTop | (d.wrap > 0 ? Qt::TextWordWrap : 0);
                    p.drawText(QRectF(20, y - QFontMetricsF(used).ascent(), d.wrap > 0 ? d.wrap : 1.0e6, 1.0e6), flags,
                               d.text);
                } else {
                    p.drawText(QPointF(20, y), d.text);
                }
                y += 50;
            }
        }
    }
    const QString shown = PdfText(surface);
    ASSERT_FALSE(shown.trimmed().isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("Once only, never again"))) << shown.toStdString();
    EXPECT_EQ(shown.toStdString(), PdfText(painter).toStdString());
    // Both pages alike: a text drawn from its kept layout stands where the painter put it the first time.
    const QStringList pages = shown.split(QChar(0x0c));
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0].toStdString(), pages[1].toStdString());
}

}  // namespace
