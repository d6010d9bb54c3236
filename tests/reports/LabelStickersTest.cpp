// Camper barcode stickers: the sticker text's identifier and width rule, and the sheet itself on a recording
// printer (cells, skips, sheet breaks, bars against margins).
#include "LabelFixture.h"

#include "reports/ReportKit.h"

namespace {

using LabelSheet::StickerCamper;

// Fixture for the sheet tests: Stickers() builds a run's parameters, and Cells() turns the
// recorded bar positions back into sheet cells, so the tests can compare layouts as page, column
// and row instead of raw coordinates.
class LabelStickers : public LabelTest {
protected:
    // The defaults describe the plainest run: no identifier, no skipped cells, no sheet break
    // between bunks, and day 0 as both ends of the range.
    Params Stickers(const QString& bunks, qint64 perCamper, qint64 identify = 0, const QString& sequence = {},
                    bool skip = false, bool advance = false, qint64 first = 0, qint64 last = 0) {
        return Make(&Reporting::PrepLabels, {{"BunkList", bunks},
                                             {"LabelsPerCamper", perCamper},
                                             {"Identify", identify},
                                             {"CustomSequence", sequence},
                                             {"Skip", skip},
                                             {"Advance", advance},
                                             {"DayBegin", first},
                                             {"DayEnd", last}});
    }
    // The cell (column, row) of each bar in drawing order, with its page.
    struct Cell {
        // Pages count from 1, while columns and rows count from 0, so the first sticker of a run
        // is {1, 0, 0}.
        int page;
        qint64 col;
        qint64 row;
        bool operator==(const Cell&) const = default;
    };
    static QList<Cell> Cells() {
        QList<Cell> cells;
        for (const Drawn& d : Ops(QStringLiteral("Barcode"))) {
            // Printed coordinates are truncated, so the quotient can fall just short of a whole
            // number and has to be rounded. Column 3 is printed at x = 485, and 449 / 149.76 =
            // 2.998, which plain truncation would turn into column 2.
            const qint64 col = qRound(double(d.x - 36) / 149.76);  // 2.08 in apart
            // Rows are exactly 36 units apart, so the fraction lost from the 46.8 start is the
            // same on each row and the division comes out whole: row 19 is at 730, and 684 / 36 =
            // 19.
            const qint64 row = (d.y - 46) / 36;
            cells << Cell{d.page, col, row};
        }
        return cells;
    }
    // Both ends are included: from 0 to 5 gives six cells.
    static QList<Cell> Column(int page, qint64 col, qint64 from, qint64 to) {
        QList<Cell> cells;
        for (qint64 r = from; r <= to; ++r) cells << Cell{page, col, r};
        return cells;
    }
};

// ---- The text of one sticker ----

TEST(LabelStickerText, IdentifiersAndTheWidthLimit) {
    const StickerCamper ann{QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("A.Lee"),
                            QStringLiteral("1001"), QStringLiteral("B1")};
    const QString full = QStringLiteral("Ann Lee (B1) 1001");  // 17 characters
    // Measures one unit per character, so the limits below read as character counts and don't
    // depend on a font.
    const auto chars = [](const QString& t) { return qint64(t.size()); };
    const QStringList pieces = {QStringLiteral("1"), QStringLiteral(" 2"), QStringLiteral("A")};
    struct Case {
        qint64 mode;
        qint64 k;
        double limit;
        QString expected;
    };
    // A text exactly as wide as the limit still fits: 17 passes at 17 and fails at 16.9. In mode 1
    // the room kept for the number is that of two digits even for a one-digit k. Counting the real
    // "[3] " would give 4 + 17 = 21, and the case with limit 21 would wrongly keep the full text.
    // On fallback the name is shortened and the bunk dropped, but the identifier stays.
    const Case cases[] = {
        {0, 1, 17, full},
        {0, 1, 16.9, QStringLiteral("A.Lee 1001")},
        {1, 3, 22, QStringLiteral("[3] ") + full},  // " [99]" allowed for: 17 + 5
        {1, 3, 21, QStringLiteral("[3] A.Lee 1001")},
        {2, 1, 21, QStringLiteral("[A] ") + full},  // " [W]": 17 + 4
        {2, 26, 21, QStringLiteral("[Z] ") + full},
        {2, 2, 20, QStringLiteral("[B] A.Lee 1001")},
        {3, 2, 22, QStringLiteral("[ 2] ") + full},  // " [ 2]": the piece as typed
        {3, 2, 21, QStringLiteral("[ 2] A.Lee 1001")},
        {3, 3, 21, QStringLiteral("[A] ") + full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(LabelSheet::StickerText(ann, c.mode, c.k, pieces, chars, c.limit), c.expected);
    }
}

TEST(LabelSheetCells, ProductsFirstThenTruncated) {
    // Start and step are scaled and added before the fraction is dropped. Truncating the step
    // first would give 36 + 3 * 149 = 483 in the next case instead of 485.
    EXPECT_EQ(LabelSheet::CellCoord(0.5, 2.08, 72, 0), 36);
    EXPECT_EQ(LabelSheet::CellCoord(0.5, 2.08, 72, 3), 485);   // 36 + 449.28
    EXPECT_EQ(LabelSheet::CellCoord(0.65, 0.5, 72, 19), 730);  // 46.8 + 684
    // The last argument is an offset already in device units, so it isn't multiplied by 72: 149.76
    // + 10 = 159.76, cut to 159.
    EXPECT_EQ(LabelSheet::CellCoord(0, 2.08, 72, 1, 10), 159);
    EXPECT_EQ(LabelSheet::CellCoord(0.65, 0.5, 72, 0, -6), 40);
}

// ---- Sheets ----

TEST_F(LabelStickers, IdentifiersDownOneColumn) {
    Camper(0, 0, "Al", "Li", 1001);
    struct Case {
        qint64 identify;
        qint64 count;
        QString sequence;
        QStringList prefixes;
    };
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QStringLiteral("[%1] ").arg(QLatin1Char(c));
    const Case cases[] = {
        {1, 3, {}, {"[1] ", "[2] ", "[3] "}},
        {2, 26, {}, letters},
        {3, 2, QStringLiteral("1, 2"), {"[1] ", "[ 2] "}},
        {0, 2, {}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identify);
        Printed(Stickers(Bunks({0}), c.count, c.identify, c.sequence));
        const QStringList texts = Texts(QStringLiteral("PrintAt"));
        QStringList expected;
        for (const QString& p : c.prefixes)
            expected << p + QStringLiteral("Al Li (") + Bunk(0) + QStringLiteral(") 1001");
        EXPECT_EQ(texts, expected);
        const QList<Cell> cells = Cells();
        // Has to stop the test here on a mismatch, because first() below must not be called on an
        // empty list.
        ASSERT_EQ(cells.size(), c.count);
        EXPECT_EQ(cells.first(), (Cell{1, 0, 0}));
        if (c.count == 3) {
            EXPECT_EQ(cells, Column(1, 0, 0, 2));
        }
        EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList(c.count, QStringLiteral("C1001")));
        // The grid state is left on the next free cell, filled down the columns of 20: after 26
        // stickers that is row 6 of column 1.
        EXPECT_EQ(Reporting::gridState.Row, c.count % 20);
        EXPECT_EQ(Reporting::gridState.Col, c.count / 20);
    }
}

TEST_F(LabelStickers, TooWideTextFallsBackToShortName) {
    // Thirty wide letters can't fit on a sticker, so the nickname takes the place of the full
    // name, with the identifier still in front.
    Camper(0, 0, QString(15, QLatin1Char('W')), QString(15, QLatin1Char('W')), 77, "Wally");
    Printed(Stickers(Bunks({0}), 1, 1));
    EXPECT_EQ(Texts(QStringLiteral("PrintAt")), QStringList{QStringLiteral("[1] Wally 77")});
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList{QStringLiteral("C77")});
}

TEST_F(LabelStickers, SkipLeavesACellBetweenCampersButNotAfterAWrap) {
    for (int i = 0; i < 4; ++i) Camper(i, 0, QStringLiteral("C%1").arg(i), QStringLiteral("L%1").arg(i), 10 + i);
    Printed(Stickers(Bunks({0}), 6, 0, {}, true));
    // Rows 0-5, 6 skipped, 7-12, 13 skipped, 14-19 then the wrap: no skip, the fourth starts column 1 at row 0.
    EXPECT_EQ(Cells(), Column(1, 0, 0, 5) + Column(1, 0, 7, 12) + Column(1, 0, 14, 19) + Column(1, 1, 0, 5));
}

TEST_F(LabelStickers, SkippedLastCellOfTheSheetStartsTheNextSheet) {
    Camper(0, 0, "Ann", "Lee", 1);
    Camper(1, 0, "Bob", "Lee", 2);
    // The first camper's 79 stickers end in row 18 of the last column. The skip then uses up the
    // 80th cell, so the second camper has to open page 2 rather than land on row 19.
    Printed(Stickers(Bunks({0}), 79, 0, {}, true));
    const QList<Cell> cells = Cells();
    ASSERT_EQ(cells.size(), 158);
    EXPECT_EQ(cells.at(78), (Cell{1, 3, 18}));
    EXPECT_EQ(cells.at(79), (Cell{2, 0, 0}));
}

TEST_F(LabelStickers, The81stStickerStartsANewSheetAndAdvanceAddsNoEmptyOne) {
    Camper(0, 0, "Ann", "Lee", 1);
    Printed(Stickers(Bunks({0}), 81));
    QList<Cell> cells = Cells();
    ASSERT_EQ(cells.size(), 81);
    EXPECT_EQ(cells.at(79), (Cell{1, 3, 19}));
    EXPECT_EQ(cells.at(80), (Cell{2, 0, 0}));
    // Cells() rounds x, so the raw position is checked too: the new sheet has to start at exactly
    // the same origin as the first.
    EXPECT_EQ(Ops(QStringLiteral("Barcode")).at(80).x, 36);
    EXPECT_EQ(Ops(QStringLiteral("Barcode")).at(80).y, 46);

    // Each bunk fills a sheet exactly: the Advance break finds an empty page and adds none. A bunk without
    // campers adds none either.
    Camper(1, 1, "Bob", "Ray", 2);
    // The bunk without campers stands between the two full ones, where an extra break would push
    // the second bunk to page 3.
    Printed(Stickers(Bunks({0, 2, 1}), 80, 0, {}, false, true));
    cells = Cells();
    ASSERT_EQ(cells.size(), 160);
    EXPECT_EQ(cells.at(80), (Cell{2, 0, 0}));
    EXPECT_EQ(cells.at(159), (Cell{2, 3, 19}));
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 2);  // the two full sheets' own breaks

    // Without Advance the next bunk goes on in the next free cell.
    Printed(Stickers(Bunks({0, 1}), 2));
    EXPECT_EQ(Cells(), Column(1, 0, 0, 3));
}

TEST_F(LabelStickers, OnlyCampersInCampOverTheWholeRange) {
    Camper(0, 0, "Ann", "Lee", 1);
    const qint64 late = Camper(1, 0, "Bob", "Lee", 2);
    const qint64 early = Camper(2, 0, "Cy", "Lee", 3);
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {ReportKit::SqlDate(1), late});
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {ReportKit::SqlDate(1), early});
    // A camper has to be there on both the first and the last day: the late one misses day 0, the
    // early one has left by day 2.
    Printed(Stickers(Bunks({0}), 1, 0, {}, false, false, 0, 2));
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList{QStringLiteral("C1")});
    // A range that starts on the late one's first day and ends on the early one's last day takes all three.
    Printed(Stickers(Bunks({0}), 1, 0, {}, false, false, 1, 1));
    EXPECT_EQ(Texts(QStringLiteral("Barcode")).size(), 3);
}

TEST_F(LabelStickers, TextsAndBarsStayOnTheirOwnStickerWhateverTheMargins) {
    // Eleven campers make 22 stickers, which is 20 in column 0 and 2 in column 1, so both
    // directions of the layout are covered.
    for (int k = 0; k < 11; ++k)  // two stickers each: column 0 full, two stickers in column 1
        Camper(k, 0, QStringLiteral("F%1").arg(k, 2, 10, QLatin1Char('0')),
               QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0')), 100 + k);
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        const QString pdf = RunRecordedPdf(Stickers(Bunks({0}), 2));
        // Sticker i of the sheet: 2.08 in by half an inch, from 0.3 in left and half an inch from the top; the
        // camper of sticker i is i / 2.
        const auto sticker = [](int i) { return QRectF(21.6 + 149.76 * (i / 20), 36 + 36.0 * (i % 20), 149.76, 36); };
        // Finds a sticker by the middle of the box, so a word that sticks out over an edge is
        // still assigned to a sticker and then fails the containment check below. -1 means it lies
        // on none of the 22.
        const auto at = [&](const QRectF& box) {
            for (int i = 0; i < 22; ++i)
                if (sticker(i).contains(box.center())) return i;
            return -1;
        };
        QList<QRectF> stickers;
        QStringList expected;
        // All 80 cells are looked at, the 58 unused ones with an empty text expected, so a bar
        // that strays onto a blank sticker is noticed.
        for (int i = 0; i < 80; ++i) {
            stickers << sticker(i);
            expected << (i < 22 ? QStringLiteral("C%1").arg(100 + i / 2) : QString());
        }
        EXPECT_EQ(BarsIn(pdf, 1, stickers), expected);
        const QList<QList<Seen>> words = WordBoxes(pdf);
        ASSERT_FALSE(words.isEmpty());
        int names = 0;
        for (const Seen& w : words.first()) {
            const QRegularExpressionMatch n = QRegularExpression(QStringLiteral("^F(\\d\\d)$")).match(w.text);
            if (!n.hasMatch()) continue;
            ++names;
            const int i = at(w.box);
            ASSERT_GE(i, 0) << w.text.toStdString();
            EXPECT_TRUE(sticker(i).contains(w.box)) << w.text.toStdString();
            EXPECT_EQ(n.captured(1).toInt(), i / 2);
        }
        // Without this count the loop would also pass if no name had been found at all.
        EXPECT_EQ(names, 22);
    }
}

TEST_F(LabelStickers, EmptyListPrintsNothingAndTextFilesGetTheTexts) {
    // The answer has to be in place before the run that brings up the box.
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    Camper(0, 0, "Al", "Li", 1);
    Printed(Stickers(QString(), 3));
    EXPECT_TRUE(Ops(QStringLiteral("PrintAt")).isEmpty());
    EXPECT_TRUE(Ops(QStringLiteral("Barcode")).isEmpty());

    const QString text = RunText(Stickers(Bunks({0}), 2, 1));
    const QString t = QStringLiteral("Al Li (") + Bunk(0) + QStringLiteral(") 1");
    // Joined by a single line break, the two texts must stand on consecutive lines, in sticker
    // order and with nothing between them.
    EXPECT_TRUE(text.contains(QStringLiteral("[1] ") + t + QLatin1Char('\n') + QStringLiteral("[2] ") + t))
        << text.toStdString();
}

}  // namespace
