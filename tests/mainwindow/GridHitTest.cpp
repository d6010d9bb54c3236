// The grid's hit test: the cell edges, positions outside the season or below the last row, the position label,
// the debug line and the cell handed to the free activity-locations list; and the staff-level words.
#include "mainwindow/GridInputFixture.h"

#include "util/Data_gui.h"
#include "mainwindow/GridHit.h"

#include <QLabel>

namespace {

// Margin 35, heading 12, columns of 95 from day 10, rows of 40, a season of 14 days, three rows.
constexpr GridHit::Geometry kGeometry{
    .margin = 35, .heading = 12, .column = 95, .row = 40, .col1Day = 10, .seasonDays = 14, .rows = 3};

struct HitCase {
    const char* what;
    qint64 x, y;
    GridHit::Cell before;
    bool dayIn, rowIn, changed;
    GridHit::Cell after;
};

const HitCase kCases[] = {
    {"last pixel of the margin", 35, 30, {10, 0}, false, false, false, {10, 0}},
    {"first pixel of day 10", 36, 30, {11, 1}, true, true, true, {10, 0}},
    {"last pixel of day 10", 129, 30, {10, 0}, true, true, false, {10, 0}},
    {"first pixel of day 11", 130, 30, {10, 0}, true, true, true, {11, 0}},
    {"last pixel of the heading", 40, 12, {11, 2}, false, false, false, {11, 2}},
    {"first pixel of row 0", 40, 13, {10, 1}, true, true, true, {10, 0}},
    {"last pixel of row 0", 40, 51, {10, 0}, true, true, false, {10, 0}},
    {"first pixel of row 1", 40, 52, {10, 0}, true, true, true, {10, 1}},
    {"day 14 is past the season: the day stays", 36 + 4 * 95, 30, {12, 1}, false, true, true, {12, 0}},
    {"past the season on the same row", 36 + 4 * 95, 30, {12, 0}, false, true, false, {12, 0}},
    {"last day of the season", 36 + 3 * 95, 30, {12, 0}, true, true, true, {13, 0}},
    {"below the last row: the row stays, the day moves", 40, 13 + 3 * 40, {11, 2}, true, false, true, {10, 2}},
    {"below the last row in the same column", 40, 13 + 3 * 40, {10, 2}, true, false, false, {10, 2}},
};

}  // namespace

TEST(GridHitTest, CellEdgesAndPositionsOffTheGrid) {
    for (const HitCase& c : kCases) {
        GridHit::Cell cell = c.before;
        const GridHit::Hit hit = GridHit::Locate(kGeometry, c.x, c.y, cell);
        EXPECT_EQ(hit.dayIn, c.dayIn) << c.what;
        EXPECT_EQ(hit.rowIn, c.rowIn) << c.what;
        EXPECT_EQ(hit.Valid(), c.dayIn && c.rowIn) << c.what;
        EXPECT_EQ(hit.changed, c.changed) << c.what;
        EXPECT_EQ(cell.day, c.after.day) << c.what;
        EXPECT_EQ(cell.row, c.after.row) << c.what;
    }
}

TEST(GridHitTest, AGridNotYetDrawnHasNoRow) {
    GridHit::Geometry undrawn = kGeometry;
    undrawn.row = 0;
    GridHit::Cell cell{0, 0};
    const GridHit::Hit hit = GridHit::Locate(undrawn, 200, 5000, cell);
    EXPECT_TRUE(hit.dayIn);
    EXPECT_FALSE(hit.rowIn);
    EXPECT_TRUE(hit.changed);  // the column moved to day 11
    EXPECT_EQ(cell.day, 11);
    EXPECT_EQ(cell.row, 0);
}

TEST_F(GridInputTest, HitTestWritesTheCellTheLabelAndTheDebugLine) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    ASSERT_EQ(w->TestProbe().GridCol1Day, 0);
    ASSERT_GT(Data::Display.GridRowHeight, 0);
    QLabel* label = w->lblWDP;
    CountPaints();

    // Camp day 2 is Monday 30 June 2025; row 1 shows the second activity period.
    const QPoint cell = CellAt(2, 1);
    EXPECT_TRUE(w->GridDP(cell.x(), cell.y()));
    EXPECT_TRUE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 2);
    EXPECT_EQ(w->TestProbe().GridRow, 1);
    EXPECT_EQ(w->TestProbe().GridPeriodID, season.activityPeriod[1]);
    EXPECT_EQ(Data::MainGrid::DayOfCamp, 2);
    EXPECT_EQ(Data::MainGrid::PeriodID, season.activityPeriod[1]);
    EXPECT_EQ(label->text(), "Mon 6/30/2025 Period Period 2");
    EXPECT_EQ(lines.filter("Mouse position").join('|').section(' ', 1),
              "Mouse position: Mon 6/30/2025 Period 2 (Row 1)");

    // The same cell again: no change, the label written again, no debug line.
    label->setText("stale");
    lines.clear();
    EXPECT_FALSE(w->GridDP(cell.x() + 3, cell.y() - 3));
    EXPECT_EQ(label->text(), "Mon 6/30/2025 Period Period 2");
    EXPECT_TRUE(lines.filter("Mouse position").isEmpty());

    // Right of the season's last day (a week: days 0 to 6): invalid, the day kept; only the row's change counts.
    const int pastSeason = int(Data::Display.GridMarginWidth + 7 * Data::Display.GridColumnWidth + 5);
    ASSERT_LT(pastSeason, w->Grid->width());
    EXPECT_FALSE(w->GridDP(pastSeason, cell.y()));
    EXPECT_FALSE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 2);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(w->GridDP(pastSeason, CellAt(2, 0).y()));
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 2);
    EXPECT_EQ(w->TestProbe().GridRow, 0);
    EXPECT_EQ(w->TestProbe().GridPeriodID, season.activityPeriod[0]);
    EXPECT_EQ(lines.filter("Mouse position").last().section(' ', 1), "Mouse position: out of grid");

    // Below the last row in another column: the day moves, the row and period stay.
    const int below = int(Data::Display.GridHeadingHeight + 3 * Data::Display.GridRowHeight + 2);
    EXPECT_TRUE(w->GridDP(CellAt(5, 0).x(), below));
    EXPECT_FALSE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 5);
    EXPECT_EQ(Data::MainGrid::DayOfCamp, 5);
    EXPECT_EQ(w->TestProbe().GridPeriodID, season.activityPeriod[0]);

    // Coming back to the cell it left is no change.
    EXPECT_FALSE(w->GridDP(CellAt(5, 0).x(), CellAt(5, 0).y()));
    EXPECT_TRUE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(label->text(), "Thu 7/3/2025 Period Period 1");

    // The margin: invalid, no change, the label emptied.
    EXPECT_FALSE(w->GridDP(10, cell.y()));
    EXPECT_FALSE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(label->text(), "");
}

TEST_F(GridInputTest, HitTestNeedsAUserAndARecord) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    const QPoint cell = CellAt(3, 2);
    ASSERT_TRUE(w->GridDP(cell.x(), cell.y()));
    const QString label = w->lblWDP->text();

    const qint64 user = Data::Session.CurUser;
    Data::Session.CurUser = 0;
    EXPECT_FALSE(w->GridDP(CellAt(4, 0).x(), CellAt(4, 0).y()));
    EXPECT_FALSE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridDayOfCamp, 3);
    EXPECT_EQ(w->lblWDP->text(), label);
    Data::Session.CurUser = user;

    w->TestProbe().GridRecordID = 0;
    EXPECT_FALSE(w->GridDP(CellAt(4, 0).x(), CellAt(4, 0).y()));
    EXPECT_FALSE(w->TestProbe().GridPositionValid);
    EXPECT_EQ(w->TestProbe().GridRow, 2);
    EXPECT_EQ(w->lblWDP->text(), label);
}

TEST_F(GridInputTest, StaffLevelWords) {
    OpenGrid();
    const std::pair<qint64, QString> cases[] = {{0, "Lead"},    {1, "Lead"}, {2, "Assist"},
                                                {3, "Trainee"}, {4, ""},     {-1, ""}};
    for (const auto& [level, word] : cases) EXPECT_EQ(w->GetLevel(level), word) << level;
}
