// The schedules of a season printed to a PDF file in chunks drawn on worker threads and joined: the same pages in
// the same order and size, with the same text line for line, as the file drawn in one step.
#include "ReportTabFixture.h"

#include "reports/Reporting_ScheduleCells.h"
#include "support/JobRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PdfChunks : public ReportTabTest {
protected:
    void SetUp() override {
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        Data::Session.PrintTo = vlp::Destination::PDFFile;
    }
    void TearDown() override {
        vlp::SetPdfDrawing({});
        ReportTabTest::TearDown();
    }

    struct Output {
        QStringList lines;
        qint64 pages = 0;
        QStringList sizes;  // pdfinfo's size of every page
    };
    Output Print(const QString& button, const QList<qint64>& pick, const vlp::PdfDrawing& drawing) {
        vlp::SetPdfDrawing(drawing);
        const QString file = Path(QStringLiteral("%1-%2.pdf").arg(button).arg(++runs));
        ui.NextFile(file);
        picks << pick;
        Press(button);
        Output out;
        out.lines = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                        .split(QLatin1Char('\n'));
        out.pages = PageCount(file);
        const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("999"), file});
        static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([^\\n]+)"));
        for (auto it = size.globalMatch(info); it.hasNext();) out.sizes << it.next().captured(1);
        return out;
    }
    static QList<qint64> Listed(const QVector<qint64>& ids) { return QList<qint64>(ids.cbegin(), ids.cend()); }

    int runs = 0;
};

TEST_F(PdfChunks, SchedulesDrawnInChunksPrintTheSamePagesAsInOneStep) {
    struct Case {
        const char* button;
        QList<qint64> pick;
    };
    // Every camper twice: the campers' schedules run to more pages than the chunks below hold.
    const QList<qint64> campers = Listed(season.camper) + Listed(season.camper);
    const Case cases[] = {{"cmdCamperSchedules", campers}, {"cmdBunkSchedules", Listed(season.bunk)}};
    // Small chunks, and the program's own chunks, which idle workers take before they are full.
    const vlp::PdfDrawing chunked[] = {{1, 2, 4, {}}, {3, 5, 2, {}}, {1, vlp::PdfDrawing::kChunkPages, 3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        vlp::PdfDrawing oneStep;
        oneStep.threshold = 0;
        const Output reference = Print(QString::fromLatin1(c.button), c.pick, oneStep);
        ASSERT_GT(reference.pages, 3);
        ASSERT_EQ(reference.sizes.size(), reference.pages);
        for (const vlp::PdfDrawing& drawing : chunked) {
            SCOPED_TRACE(drawing.chunkPages);
            const Output out = Print(QString::fromLatin1(c.button), c.pick, drawing);
            EXPECT_EQ(out.pages, reference.pages);
            EXPECT_EQ(out.sizes, reference.sizes);
            ASSERT_EQ(out.lines.size(), reference.lines.size());
            for (qsizetype l = 0; l < out.lines.size(); ++l) EXPECT_EQ(out.lines[l], reference.lines[l]) << l;
        }
    }
}

// A chunk that fails stops a long report at its next schedule: its later schedules are not read, the reason is
// told, and no file is made.
TEST_F(PdfChunks, AFailedChunkStopsTheSchedulesEarly) {
    // One schedule more than the first part and those read ahead while it prints: a report that goes on reads one
    // part more.
    QList<qint64> campers;
    while (campers.size() <= 4 * Reporting::kSchedulesPerRead) campers += Listed(season.camper);
    qsizetype read = 0;
    for (const QList<qint64>& part : Reporting::ScheduleParts(campers).mid(0, Reporting::kPartsReadAhead + 1))
        read += part.size();
    campers = campers.mid(0, read + 1);
    const auto statementsOf = [&](const vlp::PdfDrawing& drawing) {
        JobRecord::Statements statements;
        const qsizetype boxes = ui.Boxes().size();
        if (drawing.chunkFault) ui.ExpectBox(1);
        Print(QStringLiteral("cmdCamperSchedules"), campers, drawing);
        EXPECT_EQ(ui.Boxes().size(), boxes + (drawing.chunkFault ? 1 : 0));
        return statements.Count();
    };
    // The first run reads what later runs find cached.
    statementsOf({1, 2, 4, {}});
    const int whole = statementsOf({1, 2, 4, {}});
    const int failing =
        statementsOf({1, 2, 4, [](qint64) { throw std::runtime_error("No space left on the device"); }});
    ASSERT_EQ(ui.Boxes().last().message, QStringLiteral("No space left on the device"));
    // The first part's reads and those sent ahead for the parts after it, and no more.
    EXPECT_LT(failing, whole);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
              (QStringList{QStringLiteral("cmdCamperSchedules-1.pdf"), QStringLiteral("cmdCamperSchedules-2.pdf")}));
}

}  // namespace
