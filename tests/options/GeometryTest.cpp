/*
 * Tests how window places are kept between runs in Geometry.ini, and how the wait cursor is
 * switched. Reading the file fills the slots of Globals::Geo, GetGeometry() applies a slot to a
 * window, SaveGeometry() stores a window's place in a slot, and WriteGeometryIni() writes the used
 * slots back. A slot serves only a window with the same name and layout version. Slots and session
 * flags are global, so the fixture resets them before each test, and AppInitComplete must be set
 * before a write reaches the file. The cursor tests need no file, but restore the interface and
 * the tab drag flag they change.
 */
#include "data/Data_Session.h"
#include "options/Globals.h"
#include "platform/WindowGeometry.h"
#include "platform/Paths.h"
#include "platform/WidgetUi.h"
#include "support/ScriptedUi.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString GeometryPath() {
    return Paths::PreferencesFolder() + "/Geometry.ini";
}

// ASSERT works here because the function returns nothing, but it ends only this helper and not the
// test that called it. The file is closed when f goes out of scope, so the bytes can be read right
// after the call.
void WriteFile(const QByteArray& bytes) {
    QFile f(GeometryPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile() {
    QFile f(GeometryPath());
    // The marker keeps a missing file apart from an empty one.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

class Geometry : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::Geo = {};
        Data::Session.AppInitComplete = false;
        Globals::TabMoveInProgress = false;
        QFile::remove(GeometryPath());
    }
    void TearDown() override { QFile::remove(GeometryPath()); }
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(Geometry, ExampleLineRestoresTheWindowAndWritesBackByteForByte) {
    // The fields are slot, name, layout version, full screen, left, top, height and width. Height
    // comes before width, so 700,1100 is a window 1100 wide and 700 high.
    const QByteArray line = "0,frmMain,2,False,120,80,700,1100\n";
    WriteFile(line);
    Globals::ReadGeometryIni();
    const Globals::ScreenGeometry& g = Globals::Geo[0];
    EXPECT_EQ(g.FormName, "frmMain");
    EXPECT_EQ(g.LayoutVersion, 2);
    EXPECT_FALSE(g.FullScreen);
    EXPECT_EQ(g.Left, 120);
    EXPECT_EQ(g.Top, 80);
    EXPECT_EQ(g.Width, 1100);
    EXPECT_EQ(g.Height, 700);

    QWidget w;
    Globals::GetGeometry("frmMain", 0, 2, &w);
    EXPECT_EQ(w.pos(), QPoint(120, 80));
    // A smaller screen holds the window to its available area; the slot keeps what the file said.
    EXPECT_EQ(w.size(), QSize(1100, 700).boundedTo(Available().size()));
    EXPECT_FALSE(w.isFullScreen());

    // The file is removed so that the comparison below can only see what WriteGeometryIni() wrote.
    QFile::remove(GeometryPath());
    Data::Session.AppInitComplete = true;
    ASSERT_TRUE(Globals::WriteGeometryIni());
    EXPECT_EQ(ReadFile(), line);
}

TEST_F(Geometry, ReadingSkipsWhatItCannotPlace) {
    // Slots run from 0 to 62, so the lines for 63 and -1 are dropped, as is the one with too few
    // fields. Lines may end in CR LF, LF or a lone CR, and blanks around a line do not matter.
    WriteFile(
        "\r\n"
        "63,frmTooHigh,1,False,1,1,1,1\r\n"
        "-1,frmTooLow,1,False,1,1,1,1\r\n"
        "5,frmOptions,4,true,-30,10.9,300,400\r\n"
        "  6,frmLog,1,1,10,20,30,40  \n"
        "7,frmStaffSelect,6,Yes,1,2,3,4\r"
        "8,frmShort,1,False\n"
        "x,frmNoSlot,3,False,1,2,3,4\n"
        "9,frmTwice,1,False,1,1,1,1\n"
        "9,frmTwice,2,False,2,2,2,2\n"
        "10,frmOdd,abc,False,,-,5px,7\n");
    Globals::ReadGeometryIni();
    EXPECT_TRUE(Globals::Geo[5].FullScreen);  // "true": letter case is ignored
    EXPECT_EQ(Globals::Geo[5].Left, -30);
    // The file says 10.9: the fraction is cut off, not rounded.
    EXPECT_EQ(Globals::Geo[5].Top, 10);
    EXPECT_EQ(Globals::Geo[5].Height, 300);
    EXPECT_EQ(Globals::Geo[5].Width, 400);
    EXPECT_EQ(Globals::Geo[6].FormName, "frmLog");
    // Only the word for true counts as full screen: "1" here and "Yes" in slot 7 both read as
    // false.
    EXPECT_FALSE(Globals::Geo[6].FullScreen);
    EXPECT_EQ(Globals::Geo[6].Width, 40);
    EXPECT_EQ(Globals::Geo[7].FormName, "frmStaffSelect");
    EXPECT_FALSE(Globals::Geo[7].FullScreen);
    EXPECT_EQ(Globals::Geo[8].FormName, "");  // fewer than eight fields
    // A slot that is no number reads as 0, so this line lands in the first slot.
    EXPECT_EQ(Globals::Geo[0].FormName, "frmNoSlot");
    // Two lines name slot 9, and the later one wins.
    EXPECT_EQ(Globals::Geo[9].LayoutVersion, 2);
    // Numbers are read as far as their digits go: "abc", an empty field and "-" give 0, and "5px"
    // gives 5.
    EXPECT_EQ(Globals::Geo[10].LayoutVersion, 0);
    EXPECT_EQ(Globals::Geo[10].Left, 0);
    EXPECT_EQ(Globals::Geo[10].Top, 0);
    EXPECT_EQ(Globals::Geo[10].Height, 5);
    for (qint64 slot : {1, 2, 3, 4, 11, 62}) EXPECT_EQ(Globals::Geo[slot].FormName, "") << slot;
}

TEST_F(Geometry, MissingOrEmptyFileRemembersNothing) {
    Globals::ReadGeometryIni();
    WriteFile("");
    Globals::ReadGeometryIni();
    for (const Globals::ScreenGeometry& g : Globals::Geo) EXPECT_TRUE(g.FormName.isEmpty());
}

TEST_F(Geometry, NamesAreCutAtTwentyBytes) {
    Globals::ScreenGeometry g;
    // The limit is 20 bytes of UTF-8, cut back to a whole character. An "x" with ten accented
    // letters has 21 bytes; a cut at 20 would split the last letter, so nine of them stay and the
    // name has 19 bytes.
    const std::pair<QString, QString> cases[] = {
        {"frmSelectCamperEvent", "frmSelectCamperEvent"},
        {"frmSelectCamperEventX", "frmSelectCamperEvent"},
        {"frmMain", "frmMain"},
        {"", ""},
        {QString(11, QChar(0xE9)), QString(10, QChar(0xE9))},  // two bytes each: never half a character
        {"x" + QString(10, QChar(0xE9)), "x" + QString(9, QChar(0xE9))},
        {QString::fromUtf8("frmAbcdefghijklmn\xF0\x9F\x98\x80"), "frmAbcdefghijklmn"},  // 17 + a 4-byte character
    };
    for (const auto& [name, stored] : cases) {
        g.SetFormName(name);
        EXPECT_EQ(g.FormName, stored);
        EXPECT_LE(g.FormName.toUtf8().size(), 20);
    }

    // The longest window name still matches its window; a longer one would never match again.
    QWidget a;
    a.move(30, 40);
    a.resize(300, 200);
    Globals::SaveGeometry("frmSelectCamperEvent", 38, 2, &a);
    // The slot keeps only the first 20 bytes of this name, while the lookup below compares the
    // full name, so the window keeps its own place at 5,6.
    Globals::SaveGeometry("frmSelectCamperEventsList", 39, 1, &a);
    EXPECT_EQ(Globals::Geo[39].FormName, "frmSelectCamperEvent");
    QWidget b, c;
    Globals::GetGeometry("frmSelectCamperEvent", 38, 2, &b);
    EXPECT_EQ(b.pos(), QPoint(30, 40));
    c.move(5, 6);
    Globals::GetGeometry("frmSelectCamperEventsList", 39, 1, &c);
    EXPECT_EQ(c.pos(), QPoint(5, 6));
}

TEST_F(Geometry, OnlyTheSameNameAndVersionRestore) {
    QWidget stored;
    stored.move(50, 60);
    stored.resize(400, 300);
    Globals::SaveGeometry("frmOptions", 5, 4, &stored);
    struct Case {
        const char* name;
        qint64 version;
        bool restores;
    };
    // The name is compared without regard to letter case, the version exactly. A mismatch leaves
    // both place and size of the window untouched.
    const Case cases[] = {
        {"frmOptions", 4, true}, {"FRMOPTIONS", 4, true}, {"frmOptions", 3, false}, {"frmLog", 4, false}};
    for (const Case& c : cases) {
        QWidget w;
        w.move(1, 2);
        w.resize(111, 222);
        Globals::GetGeometry(c.name, 5, c.version, &w);
        EXPECT_EQ(w.pos(), c.restores ? QPoint(50, 60) : QPoint(1, 2)) << c.name << " " << c.version;
        EXPECT_EQ(w.size(), c.restores ? QSize(400, 300) : QSize(111, 222)) << c.name << " " << c.version;
    }
}

TEST_F(Geometry, ScreenEdgesAndAPlaceOnNoScreen) {
    const QRect a = Available();
    // A place counts as on the screen while at least 100 pixels remain to its right and below it.
    // In an area of 1920 by 1040 at 0,0 the last such point is 1820,940, and 1821 is already off.
    const qint64 right = a.x() + a.width() - 100;
    const qint64 bottom = a.y() + a.height() - 100;
    struct Case {
        qint64 left, top;
        bool onScreen;
    };
    const Case cases[] = {
        {a.x(), a.y(), true},      {right, bottom, true},     {right + 1, a.y(), false}, {a.x(), bottom + 1, false},
        {a.x() - 1, a.y(), false}, {a.x(), a.y() - 1, false}, {-2000, 40, false},        {5000, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.left).arg(c.top).toStdString());
        Globals::ScreenGeometry& g = Globals::Geo[12];
        g.SetFormName("frmLoc");
        g.LayoutVersion = 2;
        g.Left = c.left;
        g.Top = c.top;
        g.Width = 640;
        g.Height = 480;
        EXPECT_EQ(Globals::OnScreen(12), c.onScreen ? 0 : -1);
        QWidget w;
        Globals::GetGeometry("frmLoc", 12, 2, &w);
        // A window whose place is on no screen goes to 100,100 instead of staying out of reach.
        EXPECT_EQ(w.pos(), c.onScreen ? QPoint(int(c.left), int(c.top)) : QPoint(100, 100));
        EXPECT_EQ(w.size(), QSize(640, 480));  // the remembered size stays
    }
    // Numbers outside the slots get the same -1 as a place on no screen.
    EXPECT_EQ(Globals::OnScreen(-1), -1);
    EXPECT_EQ(Globals::OnScreen(63), -1);
}

TEST_F(Geometry, SizesAreHeldToTheAvailableArea) {
    const QRect a = Available();
    struct Case {
        const char* line;
        QPoint pos;
        QSize size;
    };
    // The window's own size before restoring is 321 x 123.
    const Case cases[] = {
        {"0,frmMain,2,False,10,20,30000,30000", {10, 20}, a.size()},
        {"0,frmMain,2,False,-5000,-5000,30000,30000", {100, 100}, a.size()},  // on no screen: the primary's area
        {"0,frmMain,2,False,10,20,200,99999999999", {10, 20}, {a.width(), 200}},
        {"0,frmMain,2,False,10,20,-30000,0", {10, 20}, {321, 123}},  // no size at all: the window keeps its own
        {"0,frmMain,2,True,10,20,30000,30000", {10, 20}, a.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Globals::Geo = {};
        WriteFile(QByteArray(c.line) + "\n");
        Globals::ReadGeometryIni();
        QWidget w;
        w.resize(321, 123);
        Globals::GetGeometry("frmMain", 0, 2, &w);
        EXPECT_EQ(w.pos(), c.pos);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The window system decides the size of a maximised or full screen window, so for those
        // only the upper limits below are checked.
        if (!w.isFullScreen() && !w.isMaximized()) {
            EXPECT_EQ(w.size(), c.size);
        }
        EXPECT_LE(w.width(), a.width());
        EXPECT_LE(w.height(), a.height());
    }
}

TEST_F(Geometry, FullScreenAndMinimisedWindows) {
    Globals::ScreenGeometry& g = Globals::Geo[0];
    g.SetFormName("frmMain");
    g.LayoutVersion = 2;
    g.FullScreen = true;
    g.Left = 10;
    g.Top = 20;
    g.Width = 500;
    g.Height = 400;
    // No window offers full screen: the remembered state is the maximised one a user gave the window.
    QWidget w;
    Globals::GetGeometry("frmMain", 0, 2, &w);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(w.windowState() & Qt::WindowFullScreen);

    // A maximised window is stored as such, with the place it goes back to when made normal again.
    QWidget big;
    big.move(60, 50);
    big.resize(420, 310);
    big.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
    big.showMaximized();
    // The window system may apply the new state a little later, so the test waits before it relies
    // on it.
    QTest::qWait(50);
    ASSERT_TRUE(big.isMaximized());
    Globals::SaveGeometry("frmMain", 0, 2, &big);
    EXPECT_TRUE(Globals::Geo[0].FullScreen);
    // The stored size is the normal one set above, not that of the maximised window; otherwise the
    // window could not go back to it.
    EXPECT_EQ(Globals::Geo[0].Width, 420);
    EXPECT_EQ(Globals::Geo[0].Height, 310);
    QWidget again;
    Globals::GetGeometry("frmMain", 0, 2, &again);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again.size(), QSize(420, 310));

    QWidget m;
    m.move(70, 80);
    m.resize(320, 240);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.showMinimized();
    Globals::SaveGeometry("frmLog", 6, 1, &m);
    // SaveGeometry() has brought the window back to normal, so that a usable place is stored.
    // Windows keeps minimised windows at -32000, and such a value must not end up in the slot.
    EXPECT_FALSE(m.isMinimized());
    EXPECT_FALSE(Globals::Geo[6].FullScreen);
    EXPECT_EQ(Globals::Geo[6].Width, 320);
    EXPECT_EQ(Globals::Geo[6].Height, 240);
    EXPECT_GT(Globals::Geo[6].Left, -32000);
}

TEST_F(Geometry, WritingNeedsACompletedStartAndKeepsSlotOrder) {
    WriteFile("0,frmMain,2,False,1,2,3,4\n");
    QWidget w;
    w.move(15, 25);
    w.resize(200, 100);
    // Saved as slot 5 first and slot 0 second; the file written below has them in slot order.
    Globals::SaveGeometry("frmOptions", 5, 4, &w);
    Globals::SaveGeometry("frmMain", 0, 2, &w);
    // A write before the start is complete is skipped and still returns true, as it is no failure.
    EXPECT_TRUE(Globals::WriteGeometryIni());
    EXPECT_EQ(ReadFile(), "0,frmMain,2,False,1,2,3,4\n");  // not started: the file stays as it was

    Data::Session.AppInitComplete = true;
    ASSERT_TRUE(Globals::WriteGeometryIni());
    EXPECT_EQ(ReadFile(), "0,frmMain,2,False,15,25,100,200\n5,frmOptions,4,False,15,25,100,200\n");

    // The options window's reset frees every slot; only windows closed afterwards are written.
    for (Globals::ScreenGeometry& g : Globals::Geo) g.SetFormName("");
    Globals::SaveGeometry("frmLog", 6, 1, &w);
    ASSERT_TRUE(Globals::WriteGeometryIni());
    EXPECT_EQ(ReadFile(), "6,frmLog,1,False,15,25,100,200\n");
}

TEST_F(Geometry, AFailedWriteIsReportedAndLeavesNoFile) {
    // A folder in the file's place makes opening it for writing fail, whatever rights the user
    // has.
    QDir().mkpath(GeometryPath());  // a folder where the file should be
    Data::Session.AppInitComplete = true;
    Globals::Geo[6].SetFormName("frmLog");
    EXPECT_FALSE(Globals::WriteGeometryIni());
    EXPECT_TRUE(QFileInfo(GeometryPath()).isDir());
    // Removed here because the fixture's QFile::remove() does not remove folders, and a leftover
    // would block the next test's file.
    QDir().rmdir(GeometryPath());
}

TEST(Cursor, WaitTwiceThenReadyOnceLeavesTheArrow) {
    // With the widget interface installed the calls act on Qt's own override cursor. It is taken
    // out again at the end, so later tests do not run with it.
    Ui::InstallWidgets();
    Globals::WaitCursor();
    Globals::WaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so two that were set would need two restores. One ReadyCursor()
    // has to be enough however often WaitCursor() was called.
    Globals::ReadyCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Ui::Install(nullptr);
}

TEST(Cursor, ATabDragLeavesThePointerAlone) {
    Ui::InstallWidgets();
    Globals::WaitCursor();
    Globals::TabMoveInProgress = true;
    // Ignored during the drag, so the wait cursor set before it stays. The WaitCursor() that
    // follows is ignored too, and a single ReadyCursor() after the drag clears the pointer.
    Globals::ReadyCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    Globals::WaitCursor();
    Globals::TabMoveInProgress = false;
    Globals::ReadyCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Ui::Install(nullptr);

    // The scripted interface counts the calls that reach it: none during a drag, and one of each
    // kind afterwards.
    ScriptedUi ui;
    Globals::TabMoveInProgress = true;
    Globals::WaitCursor();
    Globals::ReadyCursor();
    EXPECT_EQ(ui.WaitCursors(), 0);
    EXPECT_EQ(ui.ReadyCursors(), 0);
    Globals::TabMoveInProgress = false;
    Globals::WaitCursor();
    Globals::ReadyCursor();
    EXPECT_EQ(ui.WaitCursors(), 1);
    EXPECT_EQ(ui.ReadyCursors(), 1);
}

}  // namespace
