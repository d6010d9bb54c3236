// Painting grid cells into a picture: which text lines fit a row, italics, connectors, group marks and
// backgrounds, read back as pixels.
#include "mainwindow/GridPainter.h"

#include "data/Data_Display.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

class GridPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::Display.DarkModeSystem = false;
        Data::Display.DarkMode = false;
        GridCells::Reset(map, 10, 3, true);
        source.displays = &displays;
        source.rowTypes = {1, 1, 1};
    }
    void TearDown() override { Data::Display.DarkModeSystem = true; }

    // Paints the cells of two columns (days 2 and 3) with the given row height onto a white picture.
    QImage Paint(qint64 rowHeight) {
        QImage image(300, 20 + 3 * int(rowHeight) + 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        layout.margin = 35;
        layout.column = 95;
        layout.heading = 12;
        layout.row = rowHeight;
        layout.lineHeight = GridPainter::LineHeight(g);
        layout.columns = 2;
        layout.rows = 3;
        source.col1Day = 2;
        GridPainter::Cells(g, layout, source, map);
        return image;
    }
    qint64 L() {
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter g(&probe);
        return GridPainter::LineHeight(g);
    }
    // Whether anything but white lies in the text band of line i (from 0) of the cell in column k, row r.
    bool Ink(const QImage& image, int k, int r, int line) const {
        const int T = int(layout.heading + r * layout.row);
        const int Y = T + int(layout.lineHeight) * (line + 1);
        const int left = int(layout.margin + k * layout.column) + 2;
        for (int y = Y - int(layout.lineHeight) + 3; y <= Y; ++y)
            for (int x = left; x < left + layout.column - 4; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
    QImage CellImage(const QImage& image, int k, int r) const {
        return image.copy(int(layout.margin + k * layout.column) + 1, int(layout.heading + r * layout.row) + 1,
                          int(layout.column) - 2, int(layout.row) - 2);
    }

    GridCells::Days<qint64> events, groups;
    GridCells::Days<bool> hidden, search, continues;
    GridCells::Map map{events, hidden, search, continues, groups};
    GridCells::Displays displays;
    GridPainter::CellSource source;
    GridPainter::Layout layout;
};

}  // namespace

TEST_F(GridPainterTest, TheRowHeightDecidesWhichTextLinesAreDrawn) {
    events[2][0] = 10;
    displays[10] = {.text = "Archery", .location = "", .bunks = "Pine"};
    const qint64 l = L();
    struct Case {
        qint64 rowHeight;
        bool line1, line2, line3;
    };
    // The location is left empty, so ink on the second line can only be the bunks.
    const Case cases[] = {
        {3 * l + 1, true, false, true},  // all three lines: the bunks on the third
        {3 * l, true, true, false},      // first and third line: the bunks move up
        {2 * l + 1, true, true, false},
        {2 * l, true, false, false},  // the first line alone
    };
    for (const Case& c : cases) {
        const QImage image = Paint(c.rowHeight);
        EXPECT_EQ(Ink(image, 0, 0, 0), c.line1) << c.rowHeight;
        EXPECT_EQ(Ink(image, 0, 0, 1), c.line2) << c.rowHeight;
        EXPECT_EQ(Ink(image, 0, 0, 2), c.line3) << c.rowHeight;
    }
    // A text wider than the column is shortened on its own line, never wrapped onto the next.
    displays[10] = {.text = QString("Wide ").repeated(30)};
    const QImage image = Paint(3 * l + 1);
    EXPECT_TRUE(Ink(image, 0, 0, 0));
    EXPECT_FALSE(Ink(image, 0, 0, 1));
}

TEST_F(GridPainterTest, HiddenEventsAreItalicAndTheNextCellIsUprightAgain) {
    // Column 0: a hidden event above a crowded cell; column 1: the same event shown, above the same count.
    events[2][0] = 10;
    events[3][0] = 11;
    events[2][1] = -3;
    events[3][1] = -3;
    events[2][2] = 12;
    displays[10] = {.text = "Archery", .hidden = true};
    displays[11] = {.text = "Archery"};
    displays[12] = {.text = "Archery"};
    const QImage image = Paint(3 * L() + 4);
    EXPECT_NE(CellImage(image, 0, 0), CellImage(image, 1, 0));
    EXPECT_EQ(CellImage(image, 0, 1), CellImage(image, 1, 1));
    EXPECT_EQ(CellImage(image, 0, 2), CellImage(image, 1, 0));
    // The count is drawn in the error colour.
    const QImage count = CellImage(image, 0, 1);
    bool red = false;
    for (int y = 0; y < count.height() && !red; ++y)
        for (int x = 0; x < count.width() && !red; ++x) red = count.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_FALSE(continues[2][1]);
}

TEST_F(GridPainterTest, AChainJoinsItsCellsWithConnectorsAndGroupsShowTheirMarks) {
    // A chain of three events in rows 0 to 2 of day 2.
    for (int r = 0; r < 3; ++r) events[2][r] = 20 + r;
    displays[20] = {.continues = true};
    displays[21] = {.continuedFrom = true, .continues = true};
    displays[22] = {.continuedFrom = true};
    // Day 3: a locked group, an unlocked group, a crowded cell of a group.
    events[3][0] = 30;
    events[3][1] = 31;
    events[3][2] = -2;
    groups[3][0] = 2;
    groups[3][1] = 1;
    groups[3][2] = 2;
    source.showGroup = true;
    const qint64 R = 3 * L() + 4;
    const QImage image = Paint(R);
    const QRgb smudge = qRgb(0xFF, 0xFF, 0xBB);
    const QRgb group = qRgb(0x00, 0x99, 0x00);
    const int middle = 35 + 95 / 2;
    const auto T = [&](int r) { return int(12 + r * R); };
    for (int r = 0; r < 3; ++r) {
        const bool bottom = r<2, top = r> 0;
        EXPECT_EQ(image.pixel(middle, T(r + 1) - 3) == smudge, bottom) << r;
        EXPECT_EQ(image.pixel(middle, T(r) + 3) == smudge, top) << r;
        EXPECT_EQ(continues[2][r], bottom) << r;
    }
    // The mark's box starts 18 pixels left of the next column's text origin, 12 above the first baseline.
    const int boxLeft = 35 + 95 + 2 + 95 - 18;
    const auto boxTop = [&](int r) { return T(r) + int(L()) - 12; };
    EXPECT_EQ(image.pixel(boxLeft, boxTop(0)), group);           // the top card's corner
    EXPECT_EQ(image.pixel(boxLeft + 8, boxTop(0) + 25), group);  // the padlock's body
    EXPECT_EQ(image.pixel(boxLeft, boxTop(1)), group);
    EXPECT_NE(image.pixel(boxLeft + 8, boxTop(1) + 25), group);
    EXPECT_NE(image.pixel(boxLeft, boxTop(2)), group);

    // Marks off: no cards at all.
    source.showGroup = false;
    const QImage plain = Paint(R);
    EXPECT_NE(plain.pixel(boxLeft, boxTop(0)), group);
}

TEST_F(GridPainterTest, MealAndSearchBackgroundsLeaveTheLinesAndDaysBeyondTheMapReadEmpty) {
    source.rowTypes = {2, 2, 1};
    search[2][1] = true;
    search[3][2] = true;
    const qint64 R = 3 * L() + 4;
    const QImage image = Paint(R);
    const auto inside = [&](int k, int r) { return image.pixel(35 + k * 95 + 50, int(12 + r * R + R - 3)); };
    EXPECT_EQ(inside(0, 0), qRgb(0xF2, 0xF2, 0xF2));
    EXPECT_EQ(inside(0, 1), qRgb(0xFF, 0xB8, 0x78));  // a search hit in a meal row
    EXPECT_EQ(inside(1, 2), qRgb(0xFF, 0xB8, 0x78));
    EXPECT_EQ(inside(0, 2), qRgb(255, 255, 255));
    // The cell's last pixel row and its column's line stay untouched.
    EXPECT_EQ(image.pixel(35 + 50, int(12 + R - 1)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(35, int(12 + 5)), qRgb(255, 255, 255));

    // Columns past the season's last day: painted as empty cells, nothing addressed outside the map.
    events[9][0] = 10;
    displays[10] = {.text = "Archery"};
    QImage late(300, 200, QImage::Format_ARGB32_Premultiplied);
    late.fill(Qt::white);
    QPainter g(&late);
    source.col1Day = 9;
    GridPainter::Cells(g, layout, source, map);
    EXPECT_FALSE(continues[9][0]);
}

TEST(GridPeriodNames, BreakBetweenWordsOnlyAndCutWhatCannotFit) {
    const QFontMetricsF m{QFont()};
    const auto w = [&m](const char* text) { return m.horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* name;
        double width;
        int maxLines;
        QStringList lines;  // "…" stands for a line cut with an ellipsis: only its start is compared
    };
    const Case cases[] = {
        {"Morning", w("Morning"), 3, {"Morning"}},
        {"Period 1", w("Period 1"), 3, {"Period 1"}},
        {"Period 1", w("Period"), 3, {"Period", "1"}},
        {"  Early   Morning Swim ", w("Early Morning"), 3, {"Early Morning", "Swim"}},
        // Too few lines: the last one takes the rest and is cut.
        {"Early Morning Swim", w("Morning"), 2, {"Early", "Morning…"}},
        {"Early Morning Swim", w("Early Morning Swim"), 0, {"Early Morning Swim"}},
        // A word wider than the margin is cut, never broken over lines.
        {"Afternoon", w("Afternoon") - 1, 3, {"Aft…"}},
        {"", 50, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = GridPainter::PeriodLines(m, c.name, c.width, c.maxLines);
        ASSERT_EQ(lines.size(), c.lines.size()) << lines.join("|").toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(m.horizontalAdvance(lines[i]), c.width) << lines[i].toStdString();
            const QString expected = c.lines[i];
            if (expected.endsWith(QChar(0x2026))) {
                EXPECT_TRUE(lines[i].endsWith(QChar(0x2026))) << lines[i].toStdString();
                EXPECT_TRUE(lines[i].startsWith(expected.front())) << lines[i].toStdString();
            } else {
                EXPECT_EQ(lines[i], expected);
            }
        }
    }
}
