// Reading the layered query's rows into the grid's cell map: which event a cell shows, crowded cells, texts,
// colours, connectors, group marks and search hits.
#include "mainwindow/GridCells.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// One query row; unnamed columns read as NULL.
using Row = QMap<QString, QVariant>;

const QStringList kColumns = {"Layer",       "EventID",      "HiddenEvent",  "Custom",   "ChainEventID",
                              "GroupID",     "DayOfCamp",    "PeriodID",     "BunkList", "BunkIDList",
                              "StaffIDList", "CamperIDList", "ActLocID",     "ActName",  "ActLocName",
                              "ETypeName",   "ChainCount",   "EventQuality", "Level",    "GroupLocked"};

constexpr qint64 kPeriodA = 501, kPeriodB = 502, kMeal = 503;

class GridCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::Display.DarkModeSystem = false;
        Data::Display.DarkMode = false;
        Data::Days.StktLevel1Indicator = "";
        Data::Days.StktLevel2Indicator = "+";
        Data::Days.StktLevel3Indicator = "~";
        context.periodRow = {{kPeriodA, 0}, {kPeriodB, 1}};
        context.itemType = 10005;
        context.recordID = 12;
        GridCells::Reset(map, 10, 2, true);
    }
    void TearDown() override { Data::Display.DarkModeSystem = true; }

    GridCells::Displays Read(const QList<Row>& rows) {
        QVector<MySQL::Column> columns;
        for (const QString& c : kColumns) columns << MySQL::Column{c, {}, {}, {}, 0, 0, false};
        QVector<QVariant> cells;
        for (const Row& r : rows)
            for (const QString& c : kColumns) cells << r.value(c);
        MySQL::RowSet rs(columns, cells);
        return GridCells::Read(rs, context, map);
    }
    // An event row of a layer in day 3, period A.
    static Row Ev(qint64 layer, qint64 id, Row more = {}) {
        Row r{{"Layer", layer},        {"EventID", id},          {"DayOfCamp", 3},
              {"PeriodID", kPeriodA},  {"ActName", "Archery"},   {"ETypeName", "Lesson"},
              {"ActLocName", "Range"}, {"BunkList", "Pine,Oak"}, {"EventQuality", 2}};
        for (auto it = more.cbegin(); it != more.cend(); ++it) r[it.key()] = it.value();
        return r;
    }
    qint64 Cell(qint64 day = 3, qint64 row = 0) const { return GridCells::At(map.events, day, row); }

    GridCells::Days<qint64> events, groups;
    GridCells::Days<bool> hidden, search, continues;
    GridCells::Map map{events, hidden, search, continues, groups};
    GridCells::Context context;
};

}  // namespace

TEST_F(GridCellsTest, TheLowestLayerWinsACellAndOnlyOwnEventsCrowdIt) {
    struct Case {
        const char* what;
        QList<Row> rows;
        qint64 cell;
        QList<qint64> displayed;
    };
    const Case cases[] = {
        {"two own events", {Ev(1, 10), Ev(1, 11)}, -2, {10}},
        {"three own events", {Ev(1, 10), Ev(1, 11), Ev(1, 12)}, -3, {10}},
        {"own event and the unit's default staff", {Ev(1, 10), Ev(2, 20)}, 10, {10}},
        {"the same event in two layers", {Ev(1, 10), Ev(2, 10)}, 10, {10}},
        {"two events of the camp's default staff", {Ev(3, 30), Ev(3, 31)}, 30, {30}},
        {"a meal while meals are hidden", {Ev(1, 10, {{"PeriodID", kMeal}})}, 0, {}},
        {"a day outside the season", {Ev(1, 10, {{"DayOfCamp", 10}}), Ev(1, 11, {{"DayOfCamp", -1}})}, 0, {}},
    };
    for (const Case& c : cases) {
        GridCells::Reset(map, 10, 2, true);
        const GridCells::Displays shown = Read(c.rows);
        EXPECT_EQ(Cell(), c.cell) << c.what;
        EXPECT_EQ(shown.keys(), c.displayed) << c.what;
    }
    // A crowded cell is never hidden, even when its first event is.
    GridCells::Reset(map, 10, 2, true);
    Read({Ev(1, 10, {{"HiddenEvent", 1}}), Ev(1, 11)});
    EXPECT_FALSE(hidden[3][0]);
    GridCells::Reset(map, 10, 2, true);
    const GridCells::Displays alone = Read({Ev(1, 10, {{"HiddenEvent", 1}})});
    EXPECT_TRUE(hidden[3][0]);
    EXPECT_TRUE(alone.value(10).hidden);
    // Reading past the map's edge is empty, not a fault.
    EXPECT_EQ(GridCells::At(map.events, 10, 0), 0);
    EXPECT_EQ(GridCells::At(map.events, 3, 2), 0);
    EXPECT_EQ(GridCells::At(map.events, -1, 0), 0);
}

TEST_F(GridCellsTest, TextsColoursAndConnectorsFollowTheRowOfTheShownEvent) {
    struct Case {
        const char* what;
        Row row;
        QString text, location;
        bool showsBunks;  // the bunk list is read apart, for these events
        std::optional<quint32> colour;
        bool continuedFrom, continues;
    };
    const std::optional<quint32> none;
    const Case cases[] = {
        {"fine event", Ev(1, 10), "Archery Lesson", "Range", true, 0x000000, false, false},
        {"warning", Ev(1, 10, {{"EventQuality", 1}}), "Archery Lesson", "Range", true, 0x555555, false, false},
        {"problem", Ev(1, 10, {{"EventQuality", 0}}), "Archery Lesson", "Range", true, 0xFF0000, false, false},
        {"unknown quality", Ev(1, 10, {{"EventQuality", 7}}), "Archery Lesson", "Range", true, none, false, false},
        {"camp default staff", Ev(3, 10, {{"EventQuality", 0}}), "Archery Lesson", "Range", true, 0x0000FF, false,
         false},
        {"bunk's signup", Ev(4, 10), "Archery Lesson", "Range", true, 0xFF0000, false, false},
        {"level 2", Ev(1, 10, {{"Level", 2}}), "Archery Lesson+", "Range", true, 0x000000, false, false},
        {"level 4", Ev(1, 10, {{"Level", 4}}), "Archery Lesson", "Range", true, 0x000000, false, false},
        {"middle of a chain", Ev(1, 10, {{"ChainCount", 1}, {"ChainEventID", 11}}), "Archery Lesson", "Range", true,
         0x000000, true, true},
        {"continued from two events", Ev(1, 10, {{"ChainCount", 2}}), "Archery Lesson", "Range", true, 0x000000, false,
         false},
        {"custom text in a chain", Ev(1, 10, {{"Custom", "Visiting Day"}, {"ChainCount", 1}, {"ChainEventID", 11}}),
         "Visiting Day", "", false, 0x000000, false, false},
        {"nothing joined", Ev(1, 10, {{"ActName", {}}, {"ETypeName", {}}, {"ActLocName", {}}, {"BunkList", {}}}), "",
         "", true, 0x000000, false, false},
    };
    for (const Case& c : cases) {
        GridCells::Reset(map, 10, 2, true);
        const GridCells::EventDisplay shown = Read({c.row}).value(10);
        EXPECT_EQ(shown.text, c.text) << c.what;
        EXPECT_EQ(shown.location, c.location) << c.what;
        EXPECT_EQ(shown.showsBunks, c.showsBunks) << c.what;
        EXPECT_EQ(shown.colour, c.colour) << c.what;
        EXPECT_EQ(shown.continuedFrom, c.continuedFrom) << c.what;
        EXPECT_EQ(shown.continues, c.continues) << c.what;
    }
}

TEST_F(GridCellsTest, GroupStatusIsWrittenOnlyWhileGroupsAreMarked) {
    const QList<Row> rows = {Ev(1, 10, {{"GroupID", 5}, {"GroupLocked", 1}}),
                             Ev(1, 11, {{"GroupID", 6}, {"PeriodID", kPeriodB}}), Ev(1, 12, {{"DayOfCamp", 4}})};
    context.showGroup = true;
    Read(rows);
    EXPECT_EQ(groups[3][0], 2);
    EXPECT_EQ(groups[3][1], 1);
    EXPECT_EQ(groups[4][0], 0);

    // Off: the group status keeps its size and contents from the last paint that marked groups.
    context.showGroup = false;
    GridCells::Reset(map, 10, 2, false);
    Read({Ev(1, 10, {{"GroupID", 5}, {"GroupLocked", 0}})});
    EXPECT_EQ(groups[3][0], 2);
    EXPECT_EQ(groups[3][1], 1);
}

TEST_F(GridCellsTest, SearchPairsMarkOtherRecordsEventsButNeverTheGridsOwn) {
    struct Case {
        const char* what;
        qint64 itemType, recordID;
        QList<std::pair<qint64, qint64>> pairs;
        QList<Row> rows;
        bool marked;
    };
    const Row of12 = Ev(1, 10, {{"BunkIDList", "12"}});
    const Row of12And2 = Ev(1, 10, {{"BunkIDList", "12,2"}});
    const Case cases[] = {
        {"bunk 12's own tab alone", 10005, 12, {{10005, 12}, {10005, 2}}, {of12}, false},
        {"bunk 12 with bunk 2", 10005, 12, {{10005, 12}, {10005, 2}}, {of12And2}, true},
        {"bunk 2's grid keeps entry 12 whole", 10005, 2, {{10005, 5}}, {Ev(1, 10, {{"BunkIDList", "12,5"}})}, true},
        {"bunk 2's grid, entry 12 is not 2", 10005, 2, {{10005, 1}}, {Ev(1, 10, {{"BunkIDList", "12,21"}})}, false},
        {"a person whose ID equals the bunk's", 10005, 12, {{10002, 12}}, {Ev(1, 10, {{"StaffIDList", "12"}})}, true},
        {"a person among the campers", 10005, 12, {{10002, 40}}, {Ev(1, 10, {{"CamperIDList", "39,40"}})}, true},
        {"the person's own grid", 10002, 40, {{10002, 40}}, {Ev(1, 10, {{"CamperIDList", "40"}})}, false},
        {"another place of the location", 10109, 33, {{10109, 34}}, {Ev(1, 10, {{"ActLocID", 34}})}, true},
        {"the grid's own place", 10109, 33, {{10109, 33}}, {Ev(1, 10, {{"ActLocID", 33}})}, false},
        {"another kind never matches", 10005, 12, {{10003, 7}}, {Ev(1, 10, {{"ActLocID", 7}})}, false},
        {"a hidden layer's event still marks",
         10005,
         12,
         {{10005, 2}},
         {Ev(1, 10, {{"BunkIDList", "12"}}), Ev(3, 30, {{"BunkIDList", "2"}})},
         true},
        {"a period not shown is not searched",
         10005,
         12,
         {{10005, 2}},
         {Ev(1, 10, {{"BunkIDList", "2"}, {"PeriodID", kMeal}})},
         false},
    };
    for (const Case& c : cases) {
        GridCells::Reset(map, 10, 2, true);
        context.itemType = c.itemType;
        context.recordID = c.recordID;
        context.searchCriteria = c.pairs;
        Read(c.rows);
        EXPECT_EQ(search[3][0], c.marked) << c.what;
    }
}
