// Barcodes drawn for the scanners, checked pixel by pixel on a viewer page (one pixel per page unit), and the
// trace of the output operations.
#include "output/OutputFixture.h"

#include "util/Debug.h"
#include "output/Code128.h"
#include "output/vlp_Internal.h"

namespace {

// Each test draws on a fresh viewer page through DrawPage and then samples the returned image.
// Checks on pen, colour and text size have to run inside the draw callback, while the output is
// still open.
class BarcodeTest : public OutputTest {
protected:
    QImage DrawPage(const std::function<void(Surface&)>& draw) {
        // A null image comes back when the viewer does not open. The failure is recorded with
        // ADD_FAILURE because the ASSERT macros need a function that returns void.
        Surface g;
        if (!vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({}))) {
            ADD_FAILURE() << "The viewer did not open";
            return QImage();
        }
        draw(g);
        vlp::CloseOutput();
        return viewers.back()->pictViewer[0];
    }

    // Every module of text's barcode at (left, top): a bar module dark for height rows, a space module light,
    // and nothing above or below.
    void ExpectBars(const QImage& page, const QString& text, int left, int top, int height) {
        // The expected bars come from the encoder itself, so this proves the drawing and not the
        // encoding. Of each column only the first and last rows and the rows just outside are
        // sampled: top 200 with height 15 reads 199, 200, 214 and 215. Left and top must be at
        // least 1.
        const QString modules = Code128::Encode(text);
        for (int i = 0; i < modules.size(); ++i) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << " module " << i);
            const bool bar = modules.at(i) == QLatin1Char('1');
            EXPECT_EQ(Dark(page, left + i, top), bar);
            EXPECT_EQ(Dark(page, left + i, top + height - 1), bar);
            EXPECT_FALSE(Dark(page, left + i, top - 1));
            EXPECT_FALSE(Dark(page, left + i, top + height));
        }
        EXPECT_FALSE(Dark(page, left - 1, top));
        EXPECT_FALSE(Dark(page, left + int(modules.size()), top));
    }
};

TEST_F(BarcodeTest, BarsStandAtThePenOneUnitPerModule) {
    struct Case {
        QString text;
        qint64 height;  // as passed
        int drawn;      // rows
        int modules;
    };
    // A passed height of 0 draws 15 rows. The widths follow 11 modules for each character, the
    // start and the check symbol, plus 13 for the stop: "C12" gives 11 x 5 + 13 = 68.
    const Case cases[] = {
        {QStringLiteral("U0000"), 0, 15, 90}, {QStringLiteral("C12"), 20, 20, 68}, {QString(), 0, 15, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The loop in ExpectBars runs over whatever the encoder returns, so the count is pinned
        // first; an empty result would otherwise skip the module checks.
        ASSERT_EQ(Code128::Encode(c.text).size(), c.modules);
        const QImage page = DrawPage([&](Surface& g) {
            vlp::MoveTo(g, 100, 200);
            vlp::Barcode(g, c.text, false, c.height);
            // Without the caption the pen has not moved.
            EXPECT_EQ(vlp::page.x, 100);
            EXPECT_EQ(vlp::page.y, 200);
            EXPECT_EQ(g->ForeColor(), 0u);
        });
        ExpectBars(page, c.text, 100, 200, c.drawn);
        // The last module of "U0000" is a bar at x + 89.
        if (c.modules == 90) {
            EXPECT_TRUE(Dark(page, 189, 200));
        }
    }
}

TEST_F(BarcodeTest, TheDrawingColourComesBackAfterTheBars) {
    const QImage page = DrawPage([&](Surface& g) {
        // A colour other than black is needed here: with black, a barcode that failed to restore
        // the colour would go unnoticed.
        g->SetForeColor(0xFF0000);
        vlp::MoveTo(g, 10, 10);
        vlp::Barcode(g, QStringLiteral("A"), false);
        EXPECT_EQ(g->ForeColor(), 0xFF0000u);
        EXPECT_EQ(g->PenSize(), 1);
    });
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::black));
}

TEST_F(BarcodeTest, TheCaptionStandsCentredUnderTheBarsAtEightPoints) {
    const QString text = QStringLiteral("C12");
    const double captionWidth = Metrics(8).horizontalAdvance(text);
    // The values start out impossible, so the checks below fail if the callback never runs.
    qint64 x = -1, y = -1;
    double size = 0;
    const QImage page = DrawPage([&](Surface& g) {
        vlp::MoveTo(g, 100, 200);
        vlp::Barcode(g, text, true);
        x = vlp::page.x;
        y = vlp::page.y;
        size = g->TextSize();
    });
    // The caption is measured at 8 points, yet the surface is back at 10 afterwards.
    EXPECT_EQ(size, 10);
    EXPECT_EQ(y, 215);  // the bottom of the bars: the caption's line
    // The width is cut to whole units before it is halved, and the start is cut again. A width of
    // 18.9 counts as 18: 134 - 9 = 125, and the pen ends at 143. Halving 18.9 directly would give
    // 124.
    const qint64 start = qint64(100 + 68 / 2.0 - double(qint64(captionWidth)) / 2);
    EXPECT_EQ(x, start + qint64(captionWidth));
    // Row 215 must be light under the bars, so the caption's ink has to begin below the first row
    // of its line.
    ExpectBars(page, text, 100, 200, 15);
    // The caption's ink lies under the bars, within their width.
    const QRect ink = Ink(page, QRect(90, 215, 100, 40));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), double(start) + Metrics(8).tightBoundingRect(text).left(), 1.5);
    // QRect::right() is the last inked column, and the 68 modules from 100 end at column 167.
    EXPECT_LT(ink.right(), 168);
}

TEST_F(BarcodeTest, TheDebugWindowNamesWhereTheBarcodeWent) {
    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    DrawPage([](Surface& g) {
        vlp::MoveTo(g, 100, 200);
        vlp::Barcode(g, QStringLiteral("U0000"), false);
    });
    // The flag is shared session state and is reset before the ASSERT, which would leave the test
    // early and keep it on.
    Data::Session.ShowDebugInfo = false;
    ASSERT_FALSE(Debug::Lines().isEmpty());
    EXPECT_TRUE(Debug::Lines().last().endsWith(QStringLiteral(" Barcode U0000 at 100,200")))
        << Debug::Lines().last().toStdString();
}

// ---- The trace of printed texts ----

QStringList traced;
// Qt takes a plain function pointer as handler, so the messages are gathered in a variable outside
// the test. Messages of other categories are dropped while it is installed.
void Catch(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category) == "vellinor.output") traced << message;
}

TEST_F(BarcodeTest, TheTraceIsOffUnlessADeveloperSwitchesItOn) {
    EXPECT_FALSE(vlpTrace().isDebugEnabled());
    traced.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&Catch);
    DrawPage([](Surface& g) { vlp::Print(g, QStringLiteral("secret")); });
    EXPECT_TRUE(traced.isEmpty());

    // Filter rules and message handler apply to the whole process, so both are put back before the
    // results are checked.
    QLoggingCategory::setFilterRules(QStringLiteral("vellinor.output.debug=true"));
    DrawPage([](Surface& g) {
        vlp::Print(g, QStringLiteral("Hello"));
        vlp::NewLine(g, 0);
        vlp::MoveTo(g, 3, 40);
        vlp::DrawLine(g, 1, 2, 3, 4);
        vlp::Tab(g, 10);
        vlp::BoldFont(g, true);
        vlp::FillRect(g, 0xBBBBBB, 1, 2, 3, 4);
    });
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // The list is searched for whole messages: each text must match exactly, but order and
    // additional messages do not matter.
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.OpenOutput r")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.Print Hello")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.NewLine 0")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.MoveTo 3,40")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.DrawLine 1,2 3,4")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.Tab")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.BoldFont True")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.FillRect &hBBBBBB 1,2 3 4")));
    EXPECT_TRUE(traced.contains(QStringLiteral("vlp.CloseOutput")));
}

}  // namespace
