// The rules of a printed schedule's grid as they show on its pages: each day column ruled without a gap from the
// day heads (or the top of a continued page) down to the bottom of the page's last row, the row lines across.
#include "reports/ScheduleFixture.h"

#include <QImage>

namespace {

class ScheduleRules : public ScheduleTest {
protected:
    // Two pixels a unit: a rule one unit wide covers two whole pixel columns.
    static constexpr int kScale = 2;

    // The page rendered in grey at kScale pixels a unit.
    QImage Page(const QString& pdf, int page) {
        const QString stem = Path(QStringLiteral("page") + QString::number(page));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(72 * kScale), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, stem});
        return QImage(stem + QStringLiteral(".pgm"));
    }
    static bool Dark(const QImage& image, int px, int py) { return qGray(image.pixel(px, py)) < 160; }
    // The pixel rows of the row lines: dark near the left edge and the right edge of the page's printable width.
    static QList<int> RowLines(const QImage& image, qint64 left, qint64 width) {
        QList<int> lines;
        for (int py = 0; py < image.height(); ++py)
            if (Dark(image, int((left + 1) * kScale), py) && Dark(image, int((left + width - 1) * kScale), py) &&
                (lines.isEmpty() || lines.last() < py - 1))
                lines << py;
        return lines;
    }
    struct Span {
        int top = -1;
        int bottom = -1;
    };
    // The unbroken dark pixels of a pixel column through the pixel row py (texts above and below stay apart).
    static Span Column(const QImage& image, int px, int py) {
        Span run;
        if (!Dark(image, px, py)) return run;
        run.top = run.bottom = py;
        while (run.top > 0 && Dark(image, px, run.top - 1)) --run.top;
        while (run.bottom + 1 < image.height() && Dark(image, px, run.bottom + 1)) ++run.bottom;
        return run;
    }
};

TEST_F(ScheduleRules, EveryDayColumnIsRuledFromItsHeadToItsPagesLastRowOnEachPage) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    // Periods with five-line labels and no events: two portrait pages of rows.
    AddTallPeriods(12);
    const QString pdf = RunToFile(
        "rules.pdf", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), 0, 6),
        vlp::Orientation::Portrait);
    ASSERT_EQ(PageCount(pdf), 2);

    // Portrait: 540 wide from the margin at 36, a label column of 54 and days of 69.
    constexpr qint64 kLeft = 36, kWidth = 540, kLabel = 54, kDay = 69;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = Page(pdf, page);
        ASSERT_FALSE(image.isNull());
        const QList<int> lines = RowLines(image, kLeft, kWidth);
        ASSERT_GE(lines.size(), 2);
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE(c);
            // Through every row line of the page without a break.
            const Span run = Column(image, int((kLeft + kLabel + c * kDay) * kScale), lines.first());
            if (page == 1) {
                // From the day heads' line, which stands above the first row line.
                EXPECT_LT(run.top, lines.first() - 5 * kScale);
                EXPECT_GT(run.top, lines.first() - 30 * kScale);
                // Down past the last row line to the bottom of the page's last row.
                EXPECT_GT(run.bottom, lines.last() + 20 * kScale);
                EXPECT_LT(run.bottom, (36 + 806) * kScale);
            } else {
                // From the continued page's first row line to the closing line.
                EXPECT_NEAR(run.top, lines.first(), 2);
                EXPECT_NEAR(run.bottom, lines.last() + 1, 2);
            }
        }
    }
}

}  // namespace
