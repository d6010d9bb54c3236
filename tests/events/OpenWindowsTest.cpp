/*
 * Registers recording callbacks where the program's windows would be, then calls the Events
 * functions that open those windows and compares what arrived. The registered openers and the
 * missing-window handler outlive a single test, so each test that changes them puts them back
 * before it ends. Without an opener, a call goes to the missing-window handler, which either fails
 * the running test or collects names. The last two tests also need database rows, because the
 * group door looks at the event's group before it decides between a window and a message box.
 */
#include "EventsFixture.h"

#include "util/Openers.h"
#include "events/Events_gui.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest-spi.h>

namespace {

// The windows' side of the doors: every opening is recorded with the debug lines printed before it.
struct Openings {
    QList<qint64> editors;
    // Runs parallel to editors: entry i is the number of debug lines that existed when editors[i]
    // was recorded.
    QList<qsizetype> debugLinesAtEditor;
    QList<Events::EventCell> cells;
    QList<qint64> groups;

    // The callbacks capture this, so the object must stay where it was built for as long as they
    // are registered.
    Openings() {
        Events::SetEventEditorOpener([this](qint64 id) {
            editors << id;
            debugLinesAtEditor << Debug::Lines().size();
        });
        Events::SetMultipleEventsOpener([this](const Events::EventCell& cell) { cells << cell; });
        Events::SetEventGroupOpener([this](qint64 id) { groups << id; });
    }
    // Empty functions unregister the callbacks; left in place, they would write into a destroyed
    // object. Earlier openers are not restored, so two of these must not overlap.
    ~Openings() {
        Events::SetEventEditorOpener({});
        Events::SetMultipleEventsOpener({});
        Events::SetEventGroupOpener({});
    }
};

// Cuts off whatever precedes the message in a debug line, so tests compare the text alone. The
// spelling has to match what the program prints.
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
    // Starts the count at zero, so a 0 recorded in debugLinesAtEditor proves that the editor was
    // called before its line was printed.
    Debug::Clear();
    // Larger than 2147483647, so an id squeezed through a signed 32-bit integer would show up as a
    // different number.
    Events::EditEvent(4000000000LL);
    EXPECT_EQ(EditLines(), QStringList({"Editting Event ID 4000000000"}));
    // The line follows the editor's loading.
    EXPECT_EQ(open.debugLinesAtEditor.last(), 0);
}

TEST(OpenWindowsTest, CellListGetsTheWholeCell) {
    Openings open;
    // Four different numbers, so two swapped arguments cannot pass unnoticed.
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
    // Passes when the call raises exactly one non-fatal failure with this text, which requires a
    // missing-window handler that calls ADD_FAILURE.
    EXPECT_NONFATAL_FAILURE(Events::EditEvent(3), "No window is registered to open the event editor");
    EXPECT_NONFATAL_FAILURE(Events::ShowMultipleEvents(10005, 1, 2, 3, false),
                            "No window is registered to open the list of a cell's events");
    // The debug line is printed even though no editor could open.
    EXPECT_EQ(EditLines(), QStringList({"Editting Event ID 3"}));

    // The program's own report: one debug line per window, however often the door is used.
    Openers::SetMissingHandler({});
    Events::EditEvent(4);
    Events::EditEvent(5);
    Openers::SetMissingHandler(
        [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    EXPECT_EQ(Debug::Lines().filter(QStringLiteral("No window is registered to open the event editor")).size(), 1);
}

TEST(OpenWindowsTest, ThePersonAndCamperDoorsReachTheirWindowsOrSayTheyAreMissing) {
    QStringList missing;
    // The handler holds a reference to a local list, so it has to be replaced before the test
    // returns.
    Openers::SetMissingHandler([&missing](const QString& window) { missing << window; });
    EXPECT_FALSE(Events::PickPersons(1));  // as after Cancel
    Events::PersonListStale();
    Events::FindStaff(3);
    Events::ShowMissingPersons();
    Events::ShowCamperRequests(3);
    // The stale notice is reported under the picker's name, hence the pair. With a handler set,
    // repeats are not merged.
    EXPECT_EQ(missing, QStringList({"the person picker", "the person picker", "the staff finder",
                                    "the missing-persons window", "the camper requests of an event"}));

    // Registered: each gets its arguments, and the picker's answer comes back as it gave it.
    QStringList calls;
    Events::SetPersonPicker([&calls](qint64 group) -> std::optional<QList<qint64>> {
        calls << QStringLiteral("pick %1").arg(group);
        if (group == 3) return std::nullopt;
        // Descending on purpose: a result that was sorted on the way back would not equal {7, 5}.
        return QList<qint64>({7, 5});
    });
    Events::SetPersonListStaleNotice([&calls] { calls << "stale"; });
    Events::SetStaffFinderOpener([&calls](qint64 id) { calls << QStringLiteral("find %1").arg(id); });
    Events::SetMissingPersonsOpener([&calls] { calls << "missing"; });
    Events::SetCamperRequestsOpener([&calls](qint64 id) { calls << QStringLiteral("requests %1").arg(id); });
    EXPECT_EQ(Events::PickPersons(1), std::optional<QList<qint64>>(QList<qint64>({7, 5})));
    EXPECT_FALSE(Events::PickPersons(3));
    Events::PersonListStale();
    Events::FindStaff(9);
    Events::ShowMissingPersons();
    Events::ShowCamperRequests(11);
    EXPECT_EQ(calls, QStringList({"pick 1", "pick 3", "stale", "find 9", "missing", "requests 11"}));
    Events::SetPersonPicker({});
    Events::SetPersonListStaleNotice({});
    Events::SetStaffFinderOpener({});
    Events::SetMissingPersonsOpener({});
    Events::SetCamperRequestsOpener({});
    Openers::SetMissingHandler(
        [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    // Still the five from before: no call made after registration reached the handler.
    EXPECT_EQ(missing.size(), 5);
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
    // Stops the test here if no box was shown, since the next line reads the first element.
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
    // The opener receives the group's id, not the event's.
    EXPECT_EQ(open.groups, QList<qint64>({group, group}));
    // The count stays at one, so an unknown event is not treated as an ungrouped one.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(OpenGroupTest, GroupDoorWithoutAWindowStillTellsAboutNoGroup) {
    ScriptedUi ui;
    const qint64 grouped = season.bunkEvent[1];
    Exec("UPDATE event SET GroupID=? WHERE EventID=?", {Insert(10026, "egroup", "GroupID", {"Locked"}, {0}), grouped});
    EXPECT_NONFATAL_FAILURE(Events::ShowEventGroup(grouped), "No window is registered to open the event group window");
    ui.ExpectBox(1, "This event is not in a group.");
    // No opener is registered here either, yet no failure is expected: for an ungrouped event the
    // box comes instead of the attempt to open a window.
    Events::ShowEventGroup(season.bunkEvent[0]);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

}  // namespace
