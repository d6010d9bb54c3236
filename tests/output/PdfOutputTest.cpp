// Reports saved as PDF files: the page, its printable area and margins, where text lands, page breaks, fills and
// barcodes, saving and opening the file.
#include "output/OutputFixture.h"

#include "output/Code128.h"
#include "support/PdfStreams.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

class PdfOutputTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        Data::Session.PrintTo = vlp::Destination::PDFFile;
    }
    void TearDown() override {
        vlp::SetPdfDrawing({});
        OutputTest::TearDown();
    }

    // Opens report.pdf, draws, saves; the file's path.
    QString Draw(const std::function<void(Surface&)>& draw, qint64 orientation = vlp::Orientation::Portrait) {
        Surface g;
        if (!Open(g, QStringLiteral("report.pdf"), orientation)) {
            ADD_FAILURE() << "The PDF file did not open";
            return QString();
        }
        draw(g);
        vlp::CloseOutput();
        return Path(QStringLiteral("report.pdf"));
    }
};

TEST_F(PdfOutputTest, ALetterPageWithHalfInchMargins) {
    struct Case {
        qint64 orientation;
        const char* pageSize;
        qint64 width;
        qint64 height;
    };
    const Case cases[] = {{vlp::Orientation::Portrait, "612 x 792 pts (letter)", 540, 720},
                          {vlp::Orientation::Landscape, "792 x 612 pts (letter)", 720, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSize);
        const QString pdf = Draw(
            [&](Surface& g) {
                ASSERT_TRUE(g);
                EXPECT_EQ(vlp::page.PrinterPageWidth, c.width);
                EXPECT_EQ(vlp::page.PrinterPageHeight, c.height);
                EXPECT_EQ(vlp::page.PrinterMarginLeft, 36);
                EXPECT_EQ(vlp::page.PrinterMarginTop, 36);
                EXPECT_EQ(vlp::page.PrinterMarginRight, 36);
                EXPECT_EQ(vlp::page.PrinterMarginBottom, 36);
                EXPECT_EQ(vlp::page.HorizontalResolution, 72);
                EXPECT_EQ(vlp::page.VerticalResolution, 72);
                EXPECT_EQ(vlp::page.PrinterStringHeight, LineHeight(10));
                EXPECT_EQ(vlp::PageWidth(), c.width);
                EXPECT_EQ(vlp::PageHeight(), c.height);
                vlp::Print(g, QStringLiteral("Alpha"));
                vlp::NewLine(g);
                vlp::Print(g, QStringLiteral("Beta"));
            },
            c.orientation);
        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") +
                                                     QRegularExpression::escape(QString::fromLatin1(c.pageSize)))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Test Report\\n"))));
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Vellinor\\n"))));
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

        // The pen's origin is the printable area's corner: the margins are added to it.
        const QList<Word> words = Words(pdf);
        const auto alpha = FindWord(words, QStringLiteral("Alpha"));
        const auto beta = FindWord(words, QStringLiteral("Beta"));
        ASSERT_TRUE(alpha && beta);
        EXPECT_NEAR(alpha->box.left(), 36, 0.5);
        EXPECT_NEAR(beta->box.left(), 36, 0.5);
        EXPECT_NEAR(alpha->box.top(), 36 + LineHeight(10) - Metrics(10).ascent(), 1.5);
        EXPECT_NEAR(beta->box.top() - alpha->box.top(), double(LineHeight(10)), 0.1);
    }
}

TEST_F(PdfOutputTest, TheSavedFileOpensInTheUsersViewer) {
    const QString pdf = Draw([](Surface& g) { vlp::Print(g, QStringLiteral("x")); });
    EXPECT_EQ(ui.FileRequests().at(0).suggestedName, QStringLiteral("Test Report.pdf"));
    EXPECT_EQ(ui.OpenedUrls(), QStringList{QUrl::fromLocalFile(pdf).toString()});
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF-"));
}

TEST_F(PdfOutputTest, AFileThatCannotBeSavedIsToldWithTheSystemsReason) {
    // Told before the report runs, as the file is written while it draws.
    Surface g;
    ui.ExpectBox(1);
    EXPECT_FALSE(Open(g, QStringLiteral("no such folder/report.pdf")));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().at(0).icon, 2);
    EXPECT_FALSE(ui.Boxes().at(0).message.isEmpty());
    EXPECT_TRUE(ui.OpenedUrls().isEmpty());
    EXPECT_FALSE(vlp::ReportOpen());
}

TEST_F(PdfOutputTest, CentredRightAlignedAndTurnedTextPositions) {
    const QFontMetricsF fm = Metrics(10);
    qint64 afterCenter = -1;
    const QString pdf = Draw([&](Surface& g) {
        vlp::MoveTo(g, 0, 100);
        vlp::Center(g, QStringLiteral("Middle"));
        afterCenter = vlp::page.x;
        vlp::NewLine(g);
        vlp::Right(g, QStringLiteral("Edge"));
        // Turned text is not turned on a PDF page: it stands across, its baseline at the pen.
        vlp::MoveTo(g, 100, 300);
        vlp::Print90(g, QStringLiteral("Turned"), 4);
        EXPECT_EQ(vlp::page.x, 100);
        EXPECT_EQ(vlp::page.y, 300);
    });
    const double middle = fm.horizontalAdvance(QStringLiteral("Middle"));
    EXPECT_EQ(afterCenter, qint64(middle));

    const QList<Word> words = Words(pdf);
    const auto centred = FindWord(words, QStringLiteral("Middle"));
    const auto right = FindWord(words, QStringLiteral("Edge"));
    const auto turned = FindWord(words, QStringLiteral("Turned"));
    ASSERT_TRUE(centred && right && turned);
    EXPECT_NEAR(centred->box.left(), 36 + (540 - middle) / 2, 0.5);
    EXPECT_NEAR(centred->box.right(), 36 + (540 + middle) / 2, 0.5);
    EXPECT_NEAR(right->box.right(), 36 + 540, 0.5);
    EXPECT_NEAR(right->box.top() - centred->box.top(), double(LineHeight(10)), 0.1);
    EXPECT_NEAR(turned->box.left(), 136, 0.5);
    EXPECT_NEAR(turned->box.top(), 336 - fm.ascent(), 1.5);
}

// Texts of several lines, wrapped texts and a word wider than its wrap width, each drawn twice (the second time from
// the layout the surface keeps), land word by word where a painter drawing them in a rectangle puts them.
TEST_F(PdfOutputTest, TextsOfSeveralLinesLandWhereThePainterPutsThem) {
    struct Case {
        QString text;
        double wrap;
    };
    const Case cases[] = {{QStringLiteral("Archery\nRange 2\nBunk 4, Bunk 5"), 0},
                          {QStringLiteral("Swim lessons for the youngest bunks of the camp"), 60},
                          {QStringLiteral("Bunk:\nCanoe trip\tlake\rday"), 80},
                          {QStringLiteral("Averyveryverylongwordthatdoesnotfit tail"), 60}};
    const auto at = [](int i, int copy) { return QPointF(10 + copy * 250, 20 + i * 150); };
    const QString pdf = Draw([&](Surface& g) {
        for (int i = 0; i < int(std::size(cases)); ++i)
            for (int copy = 0; copy < 2; ++copy) {
                vlp::MoveTo(g, qint64(at(i, copy).x()), qint64(at(i, copy).y()));
                vlp::Print(g, cases[i].text, cases[i].wrap);
            }
    });
    const QString reference = Path(QStringLiteral("reference.pdf"));
    {
        QPdfWriter writer(reference);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font = Fonts::Make(QStringLiteral("Arial"));
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPixelSize(10);
        painter.setFont(font);
        const double top = double(36 + LineHeight(10)) - Metrics(10).ascent();
        for (int i = 0; i < int(std::size(cases)); ++i)
            for (int copy = 0; copy < 2; ++copy)
                painter.drawText(
                    QRectF(36 + at(i, copy).x(), top + at(i, copy).y(), cases[i].wrap > 0 ? cases[i].wrap : 1e6, 1e6),
                    Qt::AlignLeft | Qt::AlignTop | (cases[i].wrap > 0 ? Qt::TextWordWrap : 0), cases[i].text);
    }
    const QList<Word> drawn = Words(pdf);
    const QList<Word> expected = Words(reference);
    ASSERT_GT(expected.size(), 20);
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype w = 0; w < drawn.size(); ++w) {
        SCOPED_TRACE(expected[w].text.toStdString());
        EXPECT_EQ(drawn[w].text, expected[w].text);
        EXPECT_NEAR(drawn[w].box.left(), expected[w].box.left(), 0.01);
        EXPECT_NEAR(drawn[w].box.top(), expected[w].box.top(), 0.01);
        EXPECT_NEAR(drawn[w].box.right(), expected[w].box.right(), 0.01);
    }
}

TEST_F(PdfOutputTest, ALineThatStillFitsStaysOnThePage) {
    const qint64 line = LineHeight(10);
    const QString pdf = Draw([&](Surface& g) {
        // The next line would end exactly at the printable height: it fits.
        vlp::MoveTo(g, 0, 720 - 2 * line);
        vlp::NewLine(g);
        EXPECT_EQ(vlp::page.y, 720 - line);
        vlp::Print(g, QStringLiteral("Last"));
        // One unit lower it does not: the next page, at its top.
        vlp::MoveTo(g, 0, 720 - 2 * line + 1);
        vlp::NewLine(g);
        EXPECT_EQ(vlp::page.y, 0);
        vlp::Print(g, QStringLiteral("Next"));
        // A page break on an empty page adds no page, nor does a report's closing break.
        vlp::NewPage(g);
        vlp::NewLine(g);
        vlp::NewPage(g);
    });
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QList<Word> words = Words(pdf);
    const auto last = FindWord(words, QStringLiteral("Last"));
    const auto next = FindWord(words, QStringLiteral("Next"));
    ASSERT_TRUE(last && next);
    EXPECT_EQ(last->page, 1);
    EXPECT_EQ(next->page, 2);
}

// The pen moves by a printed text's width in the font it was printed in, also when that width is first needed after
// the font changed or the report closed; the next text starts there.
TEST_F(PdfOutputTest, ThePenMovesByATextsWidthInTheFontItWasPrintedIn) {
    const QString first = QStringLiteral("Archery at the range ");
    const qint64 plain = qint64(Metrics(10).horizontalAdvance(first));
    qint64 afterBold = -1;
    qint64 afterClose = -1;
    const QString pdf = Draw([&](Surface& g) {
        vlp::MoveTo(g, 0, 100);
        vlp::Print(g, first);
        vlp::BoldFont(g, true);
        afterBold = vlp::page.x;
        vlp::Print(g, QStringLiteral("Next"));
        vlp::BoldFont(g, false);
        vlp::NewLine(g);
        vlp::Print(g, first);
    });
    afterClose = vlp::page.x;
    EXPECT_EQ(afterBold, plain);
    EXPECT_EQ(afterClose, plain);
    const QList<Word> words = Words(pdf);
    const auto next = FindWord(words, QStringLiteral("Next"));
    ASSERT_TRUE(next);
    EXPECT_NEAR(next->box.left(), double(36 + plain), 0.5);
}

TEST_F(PdfOutputTest, FillsAreOffsetByTheMarginsAndKeepTheColour) {
    quint32 colourAfter = 1;
    const QString pdf = Draw([&](Surface& g) {
        g->SetForeColor(0x00FF00);
        vlp::FillRect(g, 0xFF0000, 10, 20, 30, 5);
        colourAfter = g->ForeColor();
    });
    EXPECT_EQ(colourAfter, 0x00FF00u);
    const QImage page = Render(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(36 + 10 + 15, 36 + 20 + 2), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(36 + 10, 36 + 20), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(36 + 10 + 30, 36 + 20), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(36 + 10, 36 + 20 + 5), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(10 + 15, 20 + 2), QColor(255, 255, 255));
}

// A grid page is mostly lines: once the report asks for strokes, each line is written as one (a move, a line and
// "S"), never as the outline of a filled shape, on the first page as on the next, and lands where it was drawn.
// Asking draws nothing: a page break before anything else is drawn still adds no page.
TEST_F(PdfOutputTest, LinesAreWrittenAsStrokesOnEveryPageOnceAsked) {
    const QString pdf = Draw([&](Surface& g) {
        vlp::StrokeLines(g);
        // A break below the top of a page that nothing was drawn on yet.
        vlp::MoveTo(g, 0, 100);
        vlp::NewPage(g);
        vlp::Print(g, QStringLiteral("Grid"));
        for (int page = 0; page < 2; ++page) {
            if (page > 0) vlp::NewPage(g);
            for (qint64 x = 100; x < 300; x += 20) vlp::DrawLine(g, x, 100, x, 200);
            vlp::DrawLine(g, 0, 250, 400, 250);
            vlp::MoveTo(g, 0, 300);
            vlp::Print(g, QStringLiteral("Page"));
        }
    });
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QList<QByteArray> pages = PdfStreams::Drawing(pdf);
    ASSERT_EQ(pages.size(), 2);
    for (const QByteArray& page : pages) {
        EXPECT_EQ(page.count(" m\n"), 11) << page.toStdString();
        EXPECT_EQ(page.count(" l\n"), 11);
        EXPECT_FALSE(PdfStreams::FillsOutlines(page)) << page.toStdString();
    }
    const QImage first = Render(pdf);
    ASSERT_FALSE(first.isNull());
    for (int x = 100; x < 300; x += 20) {
        SCOPED_TRACE(x);
        const QRect ink = Ink(first, QRect(36 + x - 5, 36 + 150, 10, 1));
        EXPECT_LE(ink.width(), 2);
        EXPECT_TRUE(ink.contains(36 + x, 36 + 150) || ink.contains(36 + x - 1, 36 + 150));
        EXPECT_TRUE(Dark(first, ink.left(), 36 + 101) && Dark(first, ink.left(), 36 + 199));
        EXPECT_FALSE(Dark(first, ink.left(), 36 + 95) || Dark(first, ink.left(), 36 + 205));
    }
    EXPECT_TRUE(Dark(first, 36 + 200, 36 + 250) || Dark(first, 36 + 200, 36 + 249));
    // Nothing drawn at the paper's corner, where the opening touches the page.
    EXPECT_FALSE(Ink(first, QRect(0, 0, 30, 30)).isValid());
}

TEST_F(PdfOutputTest, ABarcodeIsDrawnModuleByModuleAtThePenWithoutMargins) {
    const QString text = QStringLiteral("U0000");
    const QString modules = Code128::Encode(text);
    ASSERT_EQ(modules.size(), 90);
    const QString pdf = Draw([&](Surface& g) {
        vlp::MoveTo(g, 100, 200);
        vlp::Barcode(g, text, false);
        EXPECT_EQ(vlp::page.x, 100);
        EXPECT_EQ(vlp::page.y, 200);
    });
    const QImage page = Render(pdf);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.width(), 612);
    for (int i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(i);
        const bool bar = modules.at(i) == QLatin1Char('1');
        for (int row = 200; row < 215; ++row) EXPECT_EQ(Dark(page, 100 + i, row), bar);
        EXPECT_FALSE(Dark(page, 100 + i, 199));
        EXPECT_FALSE(Dark(page, 100 + i, 215));
    }
    EXPECT_FALSE(Dark(page, 99, 207));
    EXPECT_FALSE(Dark(page, 190, 207));
    // The code's bars are one shape with one fill: a sheet of labels holds thousands of bars.
    const QList<QByteArray> streams = PdfStreams::Drawing(pdf, " re\n");
    ASSERT_EQ(streams.size(), 1);
    const QList<QByteArray> operators = streams.first().split('\n');
    const auto count = [&operators](const std::function<bool(const QByteArray&)>& is) {
        return std::count_if(operators.cbegin(), operators.cend(), is);
    };
    const QStringList runs = modules.split(QLatin1Char('0'), Qt::SkipEmptyParts);
    EXPECT_EQ(count([](const QByteArray& op) { return op.endsWith(" re"); }), runs.size());
    EXPECT_EQ(count([](const QByteArray& op) { return op == "f" || op.endsWith(" f"); }), 1)
        << streams.first().toStdString();
}

// What every page of a long report draws: a heading in bold, a wrapped and a condensed text, a text turned, a
// fill, a picture and the lines of a grid (written as strokes once asked for at the start).
void DrawLongReport(Surface& g, int pages) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    vlp::StrokeLines(g);
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) vlp::NewPage(g);
        vlp::BoldFont(g, true);
        vlp::Center(g, QStringLiteral("Page %1 of the season").arg(p));
        vlp::BoldFont(g, false);
        vlp::NewLine(g);
        vlp::Print(g, QStringLiteral("Swim lessons for the youngest bunks of the camp, week %1").arg(p), 120);
        vlp::NewLine(g, 4);
        vlp::Print(g, QStringLiteral("Climbing wall with the counselors of bunk %1").arg(p), 60, true);
        vlp::MoveTo(g, 300, 200);
        vlp::Print90(g, QStringLiteral("Turned %1").arg(p), 4);
        vlp::FillRect(g, 0xFF0000, 10, 300, 30, 5);
        g->DrawPicture(picture, 100, 300);
        for (qint64 x = 100; x < 300; x += 20) vlp::DrawLine(g, x, 400, x, 500);
        vlp::MoveTo(g, 0, 520);
        vlp::ChangeFontSize(g, 2);
        vlp::Print(g, QStringLiteral("Last line %1").arg(p));
        vlp::RestoreFontSize(g);
    }
}

// Past the threshold the pages are drawn in chunks on worker threads and joined: the file holds the same pages in
// the same order, with the same size, title and creator, the same text line for line and its lines still strokes,
// whether the pages split evenly into chunks or not and however many threads draw them.
TEST_F(PdfOutputTest, ALongReportIsDrawnInChunksAndJoinedIntoTheSamePages) {
    constexpr int kPages = 11;
    struct Case {
        const char* name;
        vlp::PdfDrawing drawing;
    };
    const Case cases[] = {{"one step", {0, 4, 0, {}}},
                          {"below the threshold", {kPages, 2, 4, {}}},
                          {"chunks of 3 on 3 threads", {2, 3, 3, {}}},
                          {"chunks of 2 on 1 thread", {1, 2, 1, {}}},
                          {"one page a chunk", {1, 1, 8, {}}}};
    QString oneStepText;
    QList<QByteArray> oneStepPages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlp::SetPdfDrawing(c.drawing);
        ui.NextFile(Path(QString::fromLatin1(c.name) + QStringLiteral(".pdf")));
        Surface g;
        ASSERT_TRUE(
            vlp::OpenOutput(g, QStringLiteral("Test Report"), vlp::Orientation::Landscape, true, MakeParams({})));
        DrawLongReport(g, kPages);
        vlp::CloseOutput();
        const QString pdf = Path(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));

        const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("99"), pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+11\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Test Report\\n"))));
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Vellinor\\n"))));
        EXPECT_EQ(info.count(QRegularExpression(QStringLiteral("Page +\\d+ size:\\s+792 x 612 pts \\(letter\\)"))),
                  kPages)
            << info.toStdString();
        const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // In order: each page's heading on its own page.
        const QList<Word> words = Words(pdf);
        int page = 0;
        for (qsizetype w = 0; w + 1 < words.size(); ++w)
            if (words[w].text == QStringLiteral("Page")) {
                EXPECT_EQ(words[w].page, ++page);
                EXPECT_EQ(words[w + 1].text, QString::number(page));
            }
        EXPECT_EQ(page, kPages);
        const QList<QByteArray> streams = PdfStreams::Drawing(pdf);
        ASSERT_EQ(streams.size(), kPages);
        for (const QByteArray& stream : streams) EXPECT_FALSE(PdfStreams::FillsOutlines(stream));
        if (oneStepText.isNull()) {
            oneStepText = text;
            oneStepPages = streams;
            continue;
        }
        EXPECT_EQ(text.toStdString(), oneStepText.toStdString());
        for (qsizetype p = 0; p < streams.size(); ++p) {
            EXPECT_EQ(streams[p].count(" m\n"), oneStepPages[p].count(" m\n"));
            EXPECT_EQ(streams[p].count(" l\n"), oneStepPages[p].count(" l\n"));
        }
    }
}

// A chunk that fails ends the printout with its reason: the file the user chose is not replaced, and no chunk
// leaves a file behind. A report that stops with a fault while chunks are drawn leaves nothing either.
TEST_F(PdfOutputTest, AFailedChunkOrAFaultEndsThePrintoutAndLeavesNoFile) {
    const QString pdf = Path(QStringLiteral("report.pdf"));
    for (const bool fault : {false, true}) {
        SCOPED_TRACE(fault ? "the report's fault" : "a chunk's failure");
        {
            QFile earlier(pdf);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        vlp::SetPdfDrawing({2, 2, 3, [fault](qint64 first) {
                                if (!fault && first > 0) throw std::runtime_error("No space left on the device");
                            }});
        const Params params = MakeParams([fault](Surface& g, ReportParams&, frmErrors*) {
            DrawLongReport(g, 9);
            if (fault) throw std::runtime_error("the report's own fault");
        });
        ui.NextFile(pdf);
        const qsizetype boxes = ui.Boxes().size();
        if (fault) {
            EXPECT_THROW(vlp::RunReport(QStringLiteral("Test Report"), vlp::Orientation::Portrait, true, params),
                         std::runtime_error);
            EXPECT_EQ(ui.Boxes().size(), boxes);
        } else {
            ui.ExpectBox(1);
            EXPECT_TRUE(vlp::RunReport(QStringLiteral("Test Report"), vlp::Orientation::Portrait, true, params));
            ASSERT_EQ(ui.Boxes().size(), boxes + 1);
            EXPECT_EQ(ui.Boxes().last().icon, 2);
            EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("No space left on the device"));
            EXPECT_EQ(ui.Boxes().last().explanation, pdf);
        }
        EXPECT_FALSE(vlp::ReportOpen());
        EXPECT_EQ(ReadAll(pdf), QByteArray("earlier"));
        EXPECT_TRUE(ui.OpenedUrls().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("report.pdf")});
    }
}

}  // namespace
