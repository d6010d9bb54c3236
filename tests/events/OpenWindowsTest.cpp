#include "EventsFixture.h"

#include "util/Openers.h"
#include "events/Events_gui.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest-spi.h>

namespace {

// The windows' side of the doors: every opening is recorded with the debug lines printed before it.
struct Openings {
    QList<qint64> editors;
    QList<qsizetype> debugLinesAtEditor;
    QList<Events::EventCell> cells;
    QList<qint64> groups;

    Openings() {
        Events::SetEventEditorOpener([this](qint64 id) {
            editors << id;
            debugLinesAtEditor << Debug::Lines().size();
        });
        Events::SetMultipleEventsOpener([this](const Events::EventCell& cell) { cells << cell; });
        Events::SetEventGroupOpener([this](qint64 id) { groups << id; });
    }
    ~Openings() {
        Events::SetEventEditorOpener({});
        Events::SetMultipleEventsOpener({});
        Events::SetEventGroupOpener({});
    }
};

QStringList EditLines() {
    QStringList lines;
    for (const QString& line : Debug::Lines())
        if (line.contains("Editting Event ID")) lines << line.mid(line.indexOf("Editting"));
    return lines;
}

TEST(OpenWindowsTest, EditorOpensNewOnEveryCallAndSaysSoAfterwards) {
    Openings open;
    Events::EditEvent(12);
    Events::EditEvent(12);  // a second editor on the same event
    EXPECT_EQ(open.editors, QList<qint64>({12, 12}));
    EXPECT_TRUE(EditLines().isEmpty());

    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    Events::EditEvent(4000000000LL);
    EXPECT_EQ(EditLines(), QStringList({"Editting Event ID 4000000000"}));
    // The line follows the editor's loading.
    EXPECT_EQ(open.debugLinesAtEditor.last(), 0);
}

TEST(OpenWindowsTest, CellListGetsTheWholeCell) {
    Openings open;
    Events::ShowMultipleEvents(10109, 77, 5, 31, true);
    Events::ShowMultipleEvents(10013, 8, 0, 2, false);
    ASSERT_EQ(open.cells.size(), 2);
    const Events::EventCell& a = open.cells[0];
    EXPECT_EQ(QList<qint64>({a.ItemType, a.RecordID, a.DayOfCamp, a.PeriodID}), QList<qint64>({10109, 77, 5, 31}));
    EXPECT_TRUE(a.AllInDept);
    const Events::EventCell& b = open.cells[1];
    EXPECT_EQ(QList<qint64>({b.ItemType, b.RecordID, b.DayOfCamp, b.PeriodID}), QList<qint64>({10013, 8, 0, 2}));
    EXPECT_FALSE(b.AllInDept);
}

TEST(OpenWindowsTest, DoorsWithoutAWindowFailTheTestAndAreReportedOnceInTheProgram) {
    Data::Session.ShowDebugInfo = true;
    EXPECT_NONFATAL_FAILURE(Events::EditEvent(3), "No window is registered to open the event editor");
    EXPECT_NONFATAL_FAILURE(Events::ShowMultipleEvents(10005, 1, 2, 3, false),
                            "No window is registered to open the list of a cell's events");
    EXPECT_EQ(EditLines(), QStringList({"Editting Event ID 3"}));

    // The program's own report: one debug line per window, however often the door is used.
    Openers::SetMissingHandler({});
    Events::EditEvent(4);
    Events::EditEvent(5);
    Openers::SetMissingHandler(
        [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    EXPECT_EQ(Debug::Lines().filter(QStringLiteral("No window is registered to open the event editor")).size(), 1);
}

class OpenGroupTest : public EventsTest {};

TEST_F(OpenGroupTest, GroupWindowOnlyForAGroupedEvent) {
    ScriptedUi ui;
    Openings open;
    const qint64 free = season.bunkEvent[0];
    const qint64 grouped = season.bunkEvent[1];
    const qint64 group = Insert(10026, "egroup", "GroupID", {"Locked"}, {0});
    Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, grouped});

    ui.ExpectBox(1, "This event is not in a group.");
    Events::ShowEventGroup(free);
    ASSERT_EQ(ui.Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui.Boxes()[0];
    EXPECT_EQ(box.icon, 2);
    EXPECT_EQ(box.message, "This event is not in a group.");
    EXPECT_EQ(box.explanation, "");
    EXPECT_EQ(box.caption1, "OK");
    EXPECT_EQ(box.caption2, "");
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_TRUE(open.groups.isEmpty());

    Events::ShowEventGroup(grouped);
    Events::ShowEventGroup(grouped);  // a window of its own each time
    Events::ShowEventGroup(555555);   // no such event: nothing at all
    EXPECT_EQ(open.groups, QList<qint64>({group, group}));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(OpenGroupTest, GroupDoorWithoutAWindowStillTellsAboutNoGroup) {
    ScriptedUi ui;
    const qint64 grouped = season.bunkEvent[1];
    Exec("UPDATE event SET GroupID=? WHERE EventID=?", {Insert(10026, "egroup", "GroupID", {"Locked"}, {0}), grouped});
    EXPECT_NONFATAL_FAILURE(Events::ShowEventGroup(grouped), "No window is registered to open the event group window");
    ui.ExpectBox(1, "This event is not in a group.");
    Events::ShowEventGroup(season.bunkEvent[0]);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

}  // namespace
