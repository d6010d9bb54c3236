// The doors up to higher folders' windows: what reaches the registered window, what a door answers without one,
// and registering while a door runs.
#include "util/Openers.h"
#include "util/WindowDoors.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace {

// Collects the windows reported missing instead of failing the test; puts the test's failing handler back.
class MissingWindows {
public:
    MissingWindows() {
        Openers::SetMissingHandler([this](const QString& window) { names << window; });
    }
    ~MissingWindows() {
        Openers::SetMissingHandler(
            [](const QString& window) { ADD_FAILURE() << "No window is registered to open " << window.toStdString(); });
    }
    QStringList names;
};

TEST(WindowDoorsTest, WithoutAWindowEachDoorSaysWhichAndAnswersAsCancelled) {
    const QDateTime initial(QDate(2026, 7, 4), QTime(13, 30));
    struct Case {
        const char* window;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"the login window", [] { WindowDoors::ShowLogin(true); }},
        {"the start screens' quit", [] { WindowDoors::QuitProgram(); }},
        {"the database connection window",
         [] { EXPECT_EQ(WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::Modal), QDialog::Rejected); }},
        {"the new database window", [] { WindowDoors::ShowNewDatabase(); }},
        {"the schedule connection",
         [] {
             // A kept already set by the caller is the caller's; the door leaves it.
             bool kept = true;
             EXPECT_FALSE(WindowDoors::ConnectSchedule(&kept));
             EXPECT_TRUE(kept);
             EXPECT_FALSE(WindowDoors::ConnectSchedule());
         }},
        {"the date picker",
         [&initial] {
             bool selected = true;
             // The time of day too: a cancelled picker answers exactly what it was given.
             EXPECT_EQ(WindowDoors::PickDate(initial, true, nullptr, &selected), initial);
             EXPECT_FALSE(selected);
             EXPECT_EQ(WindowDoors::PickDate(QDateTime(), false, nullptr), QDateTime());
         }},
        {"the sessions editor", [] { WindowDoors::ShowSessions(); }},
        {"the day range dialog", [] { WindowDoors::ChooseDays(2, QStringLiteral("Report")); }},
        {"the event editor", [] { WindowDoors::EditEvent(7); }},
        {"the missing persons window", [] { WindowDoors::ShowMissingPersons(); }},
        {"the database settings", [] { WindowDoors::ShowScoring(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        MissingWindows missing;
        c.call();
        ASSERT_FALSE(missing.names.isEmpty());
        EXPECT_EQ(missing.names.first(), QString::fromUtf8(c.window));
        // Every call reports it: the door keeps no memory of having been refused.
        for (const QString& name : missing.names) EXPECT_EQ(name, QString::fromUtf8(c.window));
    }
}

TEST(WindowDoorsTest, TheRegisteredWindowGetsTheArgumentsAndItsAnswerComesBack) {
    QList<bool> logins;
    QList<WindowDoors::ConnectionsShow> connections;
    QList<std::pair<qint64, QString>> ranges;
    QList<qint64> events;
    QWidget over;
    QWidget* pickedOver = nullptr;
    bool pickedInCamp = false;
    WindowDoors::SetLoginOpener([&](bool modal) { logins << modal; });
    WindowDoors::SetConnectionsOpener([&](WindowDoors::ConnectionsShow how) {
        connections << how;
        return how == WindowDoors::ConnectionsShow::Modeless ? 0 : int(QDialog::Accepted);
    });
    WindowDoors::SetScheduleConnector([](bool* kept, const std::function<void()>&) {
        if (kept) *kept = true;
        return true;
    });
    WindowDoors::SetDatePicker([&](const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
        pickedInCamp = inCamp;
        pickedOver = parent;
        if (selected) *selected = true;
        return initial.addDays(1);
    });
    WindowDoors::SetDayRangeChooser([&](qint64 mode, const QString& caption) { ranges.append({mode, caption}); });
    WindowDoors::SetEventEditorOpener([&](qint64 id) { events << id; });

    WindowDoors::ShowLogin(false);
    WindowDoors::ShowLogin(true);
    EXPECT_EQ(logins, QList<bool>({false, true}));

    EXPECT_EQ(WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::Modeless), 0);
    EXPECT_EQ(WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::ModalAfterModeless), QDialog::Accepted);
    EXPECT_EQ(connections, QList<WindowDoors::ConnectionsShow>({WindowDoors::ConnectionsShow::Modeless,
                                                                WindowDoors::ConnectionsShow::ModalAfterModeless}));

    bool kept = false;
    EXPECT_TRUE(WindowDoors::ConnectSchedule(&kept));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(WindowDoors::ConnectSchedule());

    bool selected = false;
    const QDateTime day(QDate(2026, 12, 31), QTime(0, 0));
    EXPECT_EQ(WindowDoors::PickDate(day, true, &over, &selected), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(selected);
    EXPECT_TRUE(pickedInCamp);
    EXPECT_EQ(pickedOver, &over);

    WindowDoors::ChooseDays(1);
    WindowDoors::ChooseDays(2, QStringLiteral("Events With Staff issues"));
    EXPECT_EQ(ranges, (QList<std::pair<qint64, QString>>{{1, QString()}, {2, "Events With Staff issues"}}));

    // IDs past 32 bits reach the editor whole.
    WindowDoors::EditEvent(4000000000LL);
    EXPECT_EQ(events, QList<qint64>({4000000000LL}));

    WindowDoors::SetLoginOpener({});
    WindowDoors::SetConnectionsOpener({});
    WindowDoors::SetScheduleConnector({});
    WindowDoors::SetDatePicker({});
    WindowDoors::SetDayRangeChooser({});
    WindowDoors::SetEventEditorOpener({});
}

TEST(WindowDoorsTest, RegisteringHandsBackTheOpenerReplacedAndEmptyUnregisters) {
    int first = 0;
    int second = 0;
    EXPECT_FALSE(WindowDoors::SetSessionsOpener([&first](QObject*, const std::function<void()>&) { ++first; }));
    WindowDoors::SessionsOpener replaced =
        WindowDoors::SetSessionsOpener([&second](QObject*, const std::function<void()>&) { ++second; });
    ASSERT_TRUE(replaced);
    WindowDoors::ShowSessions();
    replaced(nullptr, {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A test that stands in for a window puts the program's opener back the same way.
    WindowDoors::SetSessionsOpener(std::move(replaced));
    WindowDoors::ShowSessions();
    EXPECT_EQ(first, 2);

    EXPECT_TRUE(WindowDoors::SetSessionsOpener({}));
    MissingWindows missing;
    WindowDoors::ShowSessions();
    EXPECT_EQ(missing.names, QStringList({"the sessions editor"}));
    EXPECT_EQ(first, 2);
}

TEST(WindowDoorsTest, AnOpenerMayReplaceItselfWhileItRuns) {
    // The window registers its successor from inside its own opening (a second start-up, a test's stand-in):
    // the running opener and what it captured stay alive until it returns.
    QStringList opened;
    const QString name = QStringLiteral("first");
    WindowDoors::SetMissingPersonsOpener([&opened, name] {
        WindowDoors::SetMissingPersonsOpener([&opened] { opened << QStringLiteral("second"); });
        opened << name;
    });
    WindowDoors::ShowMissingPersons();
    WindowDoors::ShowMissingPersons();
    EXPECT_EQ(opened, QStringList({"first", "second"}));
    WindowDoors::SetMissingPersonsOpener({});
}

}  // namespace
