/*
 * Drives the debug print window through its static entry points and checks what reaches its text
 * box, its line counter and the debug.log file. Each test starts with cleared lines and no window,
 * since installing only arms the printing and the first printed line builds the window. The clock
 * is frozen, so expected texts can be compared character by character.
 */
#include "data/Data_Session.h"
#include "options/Globals.h"
#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class DebugWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The single-digit hour shows both time formats: the window writes 9:05:07, the log file
        // 2025-07-08 09:05:07.
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(9, 5, 7)); });
        Data::Session.ShowDebugLog = false;
        Debug::Clear();
        Debug::InstallWindow();
    }
    void TearDown() override {
        Debug::SetListener({});
        Debug::CloseWindow();
        // Runs the pending deletion now, because no event loop turns between tests; a surviving
        // window would break the next test's check that none exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Log::CloseDebugLog();
        Data::Session.ShowDebugLog = false;
        Clock::SetSource({});
    }
    static Debug::Window* W() { return Debug::Window::Existing(); }
    // Needs an existing window, so call it only after a print.
    static QString Text() { return WindowDriver(W()).text("txtDebug"); }
    static QString DebugLog() {
        QFile f(Paths::PreferencesFolder() + "/debug.log");
        // A file that can't be opened reads as empty, just like one without lines.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(DebugWindow, PrintMakesTheWindowAndAddsATimedLine) {
    ASSERT_EQ(W(), nullptr);
    Debug::Print("Sql: SELECT 1");
    ASSERT_NE(W(), nullptr);
    EXPECT_TRUE(W()->isVisible());
    EXPECT_EQ(W()->windowTitle(), "Debug");
    EXPECT_EQ(Text(), "9:05:07 Sql: SELECT 1\n");
    EXPECT_EQ(W()->LineCount, 1);
}

TEST_F(DebugWindow, LongTextIsCutBackBeforeTheNextLine) {
    for (int i = 0; i < 1001; ++i) Debug::Print(QString("line %1").arg(i, 4, 10, QChar('0')));
    EXPECT_EQ(W()->LineCount, 1001);
    const QString before = Text();
    Debug::Print("after");
    EXPECT_EQ(Text(), before.right(1000) + "9:05:07 after\n");
    EXPECT_EQ(W()->LineCount, Text().count('\n'));
}

TEST_F(DebugWindow, ScrollsOnlyPastFifteenLines) {
    for (int i = 0; i < 15; ++i) Debug::Print(QString::number(i));
    QScrollBar* bar = WindowDriver(W()).control<QPlainTextEdit>("txtDebug")->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    Debug::Print("15");
    EXPECT_EQ(W()->LineCount, 16);
    // A scroll bar clamps its value to its maximum, which depends on font and window height, so 6
    // is reached only if the range allows it.
    EXPECT_EQ(bar->value(), qMin(6, bar->maximum()));
    EXPECT_GT(bar->value(), 0);
}

TEST_F(DebugWindow, ClearStartsAFreshText) {
    Debug::Print("one");
    Debug::Print("two");
    WindowDriver(W()).click("cmdClear");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(W()->LineCount, 0);
    EXPECT_TRUE(Debug::Lines().isEmpty());
    Debug::Print("three");
    EXPECT_EQ(Text(), "9:05:07 three\n");
}

TEST_F(DebugWindow, DebugLogLinesAndReopening) {
    ScriptedUi ui;
    // Opening appends, so lines from an earlier run would spoil the exact comparison below.
    QFile::remove(Paths::PreferencesFolder() + "/debug.log");
    Data::Session.ShowDebugLog = true;
    ASSERT_TRUE(Log::OpenDebugLog());
    Debug::Print("first");
    ASSERT_TRUE(Log::OpenDebugLog());  // reopening closes the old stream; both go to the one file
    Debug::Print("second");
    Data::Session.ShowDebugLog = false;
    // The stream is still open here; the session flag alone keeps this line out.
    Debug::Print("not logged");
    EXPECT_EQ(DebugLog(), "2025-07-08 09:05:07  first\n2025-07-08 09:05:07  second\n");
    EXPECT_EQ(QFile::permissions(Paths::PreferencesFolder() + "/debug.log") & QFile::ReadOther, 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(DebugWindow, ClosedWindowSavesItsPlaceAndComesBackOnTheNextPrint) {
    Globals::Geo[20] = {};
    Debug::Print("one");
    W()->move(150, 120);
    // Becomes null when the window is destroyed, which tells deletion from mere hiding.
    QPointer<Debug::Window> first = W();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(W(), nullptr);
    // Kept under the window's old file name, not its object name.
    EXPECT_EQ(Globals::Geo[20].FormName, "frmDebug");
    EXPECT_EQ(QPoint(Globals::Geo[20].Left, Globals::Geo[20].Top), QPoint(150, 120));
    Debug::Print("two");
    ASSERT_NE(W(), nullptr);
    // The new window starts without "one": closing drops the lines, whereas hiding keeps them.
    EXPECT_EQ(Text(), "9:05:07 two\n");
    EXPECT_EQ(W()->pos(), QPoint(150, 120));
}

TEST_F(DebugWindow, AHiddenWindowKeepsItsLinesAndStaysHiddenUntilShown) {
    Debug::Print("one");
    QPointer<Debug::Window> first = W();
    Debug::HideWindow();
    Debug::Print("two");
    EXPECT_EQ(W(), first);
    EXPECT_FALSE(W()->isVisible()) << "a printed line does not show a hidden window";
    Debug::ShowWindow();
    EXPECT_EQ(W(), first);
    EXPECT_TRUE(W()->isVisible());
    EXPECT_EQ(Text(), "9:05:07 one\n9:05:07 two\n");
}

}  // namespace
