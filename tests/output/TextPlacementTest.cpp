// Text placement and metrics on the drawing destinations: centred, right-aligned and turned text where the
// pixels land, shrinking to fit, the page-space test, fills, the caller's canvas and the result list.
#include "output/OutputFixture.h"

#include "util/Debug.h"

#include <QPainter>

#include <algorithm>

namespace {

class TextPlacementTest : public OutputTest {
protected:
    // A viewer report's first page, drawn by draw.
    QImage DrawPage(const std::function<void(Surface&)>& draw) {
        Surface g;
        if (!vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({}))) {
            ADD_FAILURE() << "The viewer did not open";
            return QImage();
        }
        draw(g);
        vlp::CloseOutput();
        return viewers.back()->pictViewer[0];
    }
};

TEST_F(TextPlacementTest, CentredRightAlignedAndTurnedTextOnTheViewerPage) {
    const QFontMetricsF fm = Metrics(10);
    const qint64 line = LineHeight(10);
    qint64 afterCenter = -1;
    qint64 afterRight = -1;
    const QImage page = DrawPage([&](Surface& g) {
        vlp::MoveTo(g, 0, 100);
        vlp::Center(g, QStringLiteral("Middle"));
        afterCenter = vlp::page.x;
        vlp::MoveTo(g, 20, 200);
        vlp::Right(g, QStringLiteral("Edge"));
        afterRight = vlp::page.x;
        vlp::MoveTo(g, 200, 400);
        vlp::Print90(g, QStringLiteral("Heads"), 4);
        EXPECT_EQ(vlp::page.x, 200);  // the pen stays
        EXPECT_EQ(vlp::page.y, 400);
    });
    ASSERT_FALSE(page.isNull());

    // The pen moves by the text's width from where it stood, not from where the text went.
    const double middle = fm.horizontalAdvance(QStringLiteral("Middle"));
    const double edge = fm.horizontalAdvance(QStringLiteral("Edge"));
    EXPECT_EQ(afterCenter, qint64(middle));
    EXPECT_EQ(afterRight, 20 + qint64(edge));

    // Ink of each text where the test's own metrics put it, baselines one line below the pen.
    const QRectF middleInk = fm.tightBoundingRect(QStringLiteral("Middle")).translated((540 - middle) / 2, 100 + line);
    const QRect centred = Ink(page, QRect(0, 80, 540, 50));
    EXPECT_NEAR(centred.left(), middleInk.left(), 1.5);
    EXPECT_NEAR(centred.right() + 1, middleInk.right(), 1.5);
    EXPECT_NEAR(centred.bottom() + 1, middleInk.bottom(), 1.5);

    const QRectF edgeInk = fm.tightBoundingRect(QStringLiteral("Edge")).translated(540 - edge, 200 + line);
    const QRect right = Ink(page, QRect(0, 180, 540, 50));
    EXPECT_NEAR(right.left(), edgeInk.left(), 1.5);
    // A font whose last glyph inks past its advance is cut by the page's edge.
    EXPECT_NEAR(right.right() + 1, std::min(edgeInk.right(), double(page.width())), 1.5);

    // Turned a quarter turn: it reads upwards from the anchor and stands to its right, above it.
    const QRectF headsInk = fm.tightBoundingRect(QStringLiteral("Heads"));
    const QRect turned = Ink(page, QRect(150, 300, 100, 150));
    EXPECT_GE(turned.left(), 200);
    EXPECT_LE(turned.bottom(), 400);
    EXPECT_NEAR(turned.left(), 200 + fm.ascent() + headsInk.top(), 1.5);
    EXPECT_NEAR(turned.right() + 1, 200 + fm.ascent() + headsInk.bottom(), 1.5);
    EXPECT_NEAR(turned.top(), 400 - headsInk.right(), 1.5);
    EXPECT_NEAR(turned.bottom() + 1, 400 - headsInk.left(), 1.5);
}

TEST_F(TextPlacementTest, ShrinkingLowersTheFontTwoPointsAtATimeAndRestoresIt) {
    // A text too wide at 10 and 8 points that fits at 6.
    QString text;
    while (Metrics(8).horizontalAdvance(text) <= 540) text += QStringLiteral("W");
    ASSERT_LE(Metrics(6).horizontalAdvance(text), 540);
    // One far too wide even at 5 points.
    QString wide;
    while (Metrics(5).horizontalAdvance(wide) <= 600) wide += QStringLiteral("W");

    struct Case {
        const char* name;
        QString text;
        qint64 start;
        bool shrink;
        qint64 drawnAt;
    };
    const Case cases[] = {{"fits at 6", text, 10, true, 6},
                          {"never fits from 9", wide, 9, true, 5},
                          // A centred line that ran past both edges lost its ends: it shrinks unasked.
                          {"shrinks unasked", text, 10, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 advanced = -1;
        double sizeAfter = 0;
        const QImage page = DrawPage([&](Surface& g) {
            vlp::SetFontSize(g, c.start);
            vlp::MoveTo(g, 0, 300);
            vlp::Center(g, c.text, c.shrink);
            advanced = vlp::page.x;
            sizeAfter = g->TextSize();
        });
        const double width = Metrics(c.drawnAt).horizontalAdvance(c.text);
        EXPECT_EQ(advanced, qint64(width));
        EXPECT_EQ(sizeAfter, double(c.start));
        // Centred on the page; from its left edge when too wide even at the smallest size.
        const QRect ink = Ink(page, QRect(0, 280, 540, 60));
        const QRectF expected = Metrics(c.drawnAt).tightBoundingRect(c.text).translated((540 - width) / 2, 0);
        if (width <= 540) {
            EXPECT_NEAR(ink.left(), expected.left(), 1.5);
            EXPECT_NEAR(ink.right() + 1, expected.right(), 1.5);
        } else {
            // Ink from the left edge on, to the right edge (within a letter).
            EXPECT_LE(ink.left(), 2);
            EXPECT_GE(ink.right(), 534);
        }
    }
}

TEST_F(TextPlacementTest, MeasuresOnTheViewerPage) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({})));
    const QFontMetricsF fm = Metrics(10);
    EXPECT_EQ(vlp::StringWidth(g, QStringLiteral("Middle")), qint64(fm.horizontalAdvance(QStringLiteral("Middle"))));
    const qint64 one = vlp::StringHeight(g, QStringLiteral("X"), 0);
    EXPECT_EQ(one, LineHeight(10));
    // A wrap width of 0 wraps at the page width: a long text takes several lines.
    const QString longText = QStringLiteral("word ").repeated(200);
    EXPECT_GE(vlp::StringHeight(g, longText, 0), 5 * one);
    EXPECT_EQ(vlp::StringHeight(g, QStringLiteral("two\nlines"), 100), qint64(2 * fm.lineSpacing()));
    vlp::BoldFont(g, true);
    EXPECT_TRUE(g->Bold());
    vlp::UnderlineFont(g, true);
    EXPECT_TRUE(g->Underline());
    vlp::CloseOutput();
}

TEST_F(TextPlacementTest, ThePageSpaceTest) {
    Data::Session.PrintTo = vlp::Destination::Printer;
    vlp::page.PrinterPageHeight = 1000;
    vlp::page.y = 900;
    Surface none;
    EXPECT_FALSE(vlp::TestPage(none, 100));  // exactly full does not fit
    EXPECT_TRUE(vlp::TestPage(none, 99));

    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    vlp::TestPage(none, 50);
    ASSERT_FALSE(Debug::Lines().isEmpty());
    EXPECT_TRUE(
        Debug::Lines().last().endsWith(QStringLiteral("PageHeight=1000; y=900;  SpaceAvailable=100;  SpaceNeeded=50")));
    Data::Session.ShowDebugInfo = false;
}

TEST_F(TextPlacementTest, FillsOnTheViewerPageKeepTheColour) {
    quint32 after = 1;
    const QImage page = DrawPage([&](Surface& g) {
        vlp::FillRect(g, 0xBBBBBB, 10, 20, 30, 5);
        after = g->ForeColor();
    });
    EXPECT_EQ(after, 0u);
    EXPECT_EQ(page.pixelColor(10, 20), QColor(187, 187, 187));
    EXPECT_EQ(page.pixelColor(39, 24), QColor(187, 187, 187));
    EXPECT_EQ(page.pixelColor(40, 24), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(39, 25), QColor(Qt::white));
}

TEST_F(TextPlacementTest, ACallersCanvasDrawsWithoutOpeningAnOutput) {
    Data::Session.PrintTo = vlp::Destination::Canvas;
    vlp::SetCanvasWidthSource([] { return qint64(300); });
    QImage canvas(300, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    qint64 line = 0;
    {
        QPainter painter(&canvas);
        Surface g = std::make_shared<Graphics>(painter, QSizeF(300, 200));
        g->SetTextSize(12);
        vlp::page.y = 0;
        EXPECT_EQ(vlp::PageWidth(), 300);
        EXPECT_EQ(vlp::PageHeight(), 1000000);
        vlp::ChangeFontSize(g, 2);
        EXPECT_EQ(g->TextSize(), 14);
        vlp::Center(g, QStringLiteral("Title"));
        vlp::RestoreFontSize(g);  // back to the canvas's own size
        EXPECT_EQ(g->TextSize(), 12);
        vlp::NewLine(g);
        line = vlp::page.y;
        vlp::Print(g, QStringLiteral("Body"));
        vlp::NewPage(g);  // only back to the left edge
        EXPECT_EQ(vlp::page.x, 0);
        EXPECT_EQ(vlp::page.y, line);
    }
    EXPECT_EQ(line, LineHeight(12));
    const QFontMetricsF big = Metrics(14);
    const double title = big.horizontalAdvance(QStringLiteral("Title"));
    const QRect ink = Ink(canvas, QRect(0, 0, 300, line));
    EXPECT_NEAR(ink.left(), (300 - title) / 2 + big.tightBoundingRect(QStringLiteral("Title")).left(), 1.5);
    EXPECT_FALSE(Ink(canvas, QRect(0, line, 100, 30)).isEmpty());  // the body's line
}

TEST_F(TextPlacementTest, OnTheResultListNothingIsMeasuredOrDrawn) {
    Data::Session.PrintTo = vlp::Destination::ResultList;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    Surface g = std::make_shared<Graphics>(&image);
    vlp::page.x = 5;
    vlp::page.y = 0;
    vlp::Print(g, QStringLiteral("Text"));
    vlp::Center(g, QStringLiteral("Text"));
    vlp::Right(g, QStringLiteral("Text"));
    vlp::Print90(g, QStringLiteral("Text"), 4);
    vlp::FillRect(g, 0, 0, 0, 50, 50);
    vlp::Barcode(g, QStringLiteral("C1"), true);
    vlp::SetFontSize(g, 30);
    EXPECT_EQ(vlp::page.x, 5);
    EXPECT_EQ(vlp::page.y, 0);
    EXPECT_EQ(vlp::PageWidth(), 0);
    EXPECT_EQ(vlp::PageHeight(), 0);
    EXPECT_EQ(vlp::StringWidth(g, QStringLiteral("Text")), 0);
    EXPECT_EQ(vlp::StringHeight(g, QStringLiteral("Text"), 0), 0);
    EXPECT_NE(g->TextSize(), 30);
    g->End();
    EXPECT_TRUE(Ink(image, image.rect()).isEmpty());
}

// In a schedule grid a condensed line that would need squeezing past what reads is shortened instead: the cells
// name the period, activity and location of every event in a narrow day column.
TEST_F(TextPlacementTest, ACondensedLineIsSqueezedOnlySoFarAndThenShortened) {
    QImage canvas(300, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    Graphics g(painter, QSizeF(300, 200));
    g.SetTextSize(10);
    const QString line = QStringLiteral("Morning:Canoeing Canoeing at Lake (Upper)");
    // Without a least squeeze (labels, lists) a condensed line is squeezed onto its width whole.
    EXPECT_EQ(g.CondensedLine(line, g.TextWidth(line) * 0.4).text, line);
    g.SetLeastCondense(0.75);  // as the schedule grids set it
    const double width = g.TextWidth(line);
    const struct {
        const char* what;
        double wrap;
        bool whole;
    } cases[] = {
        {"fits", width + 1, true},
        {"a little too wide: squeezed", width * 0.9, true},
        {"far too wide: shortened", width * 0.4, false},
    };
    for (const auto& c : cases) {
        const Graphics::Condensed fitted = g.CondensedLine(line, c.wrap);
        EXPECT_EQ(fitted.text == line, c.whole) << c.what << ": " << fitted.text.toStdString();
        EXPECT_GE(fitted.scale, 0.75) << c.what;
        EXPECT_LE(g.TextWidth(fitted.text) * fitted.scale, c.wrap + 0.01) << c.what;
        if (!c.whole) {
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << fitted.text.toStdString();
            EXPECT_TRUE(fitted.text.startsWith(QStringLiteral("Morning:Can"))) << fitted.text.toStdString();
        }
    }
}

}  // namespace
