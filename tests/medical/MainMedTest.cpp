// The medical main window: activation, opening, keys, closing, its menu bar and its toolbar.
#include "medical/MainMedFixture.h"

#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "mainwindow/frmMain.h"
#include "medical/mnuMed.h"
#include "options/Globals.h"
#include "platform/WindowGeometry.h"
#include "support/EndWindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A one-page web site on 127.0.0.1 that counts the requests it gets.
class Site {
public:
    // Port 0 lets the system pick a free port, which Address reads back, so tests cannot collide
    // on a fixed one. The counter rises for each accepted connection, and as every answer closes
    // its connection, one request counts once.
    Site() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            ++requests;
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                if (!s->readAll().contains("\r\n\r\n")) return;
                s->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: 1\r\n\r\n0");
                // Closes only after the written bytes have been sent, so the one-byte body still
                // reaches the client.
                s->disconnectFromHost();
            });
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    int requests = 0;

private:
    QTcpServer server_;
};

// Counts windows instead of answering yes or no, so a test can tell a window opened twice from one
// that was reused. Hidden windows do not count.
int Visible(const QString& name) {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == name && t->isVisible()) ++n;
    return n;
}

}  // namespace

TEST_F(MainMedTest, ActivationPressesTheTogglesOfTheProgramWideValues) {
    ASSERT_TRUE(Open());
    // Returns the pressed names in the order given. As each call passes a whole group, a result of
    // one name also proves that the other toggles of the group are up.
    const auto pressed = [&](std::initializer_list<const char*> names) {
        QStringList on;
        for (const char* n : names)
            if (form->control<BevelButton>(n)->Value()) on << n;
        return on;
    };
    const auto outputs = {"tbPrinter", "tbScreen", "tbText", "tbCSV", "tbPDF"};
    const auto orientations = {"tbPortrait", "tbLandscape", "tbAutoOrient"};

    // 5 belongs to none of the output toggles, so activation replaces it with 2 and presses the
    // screen toggle. The orientation 12 does have a toggle and is kept.
    Data::Session.PrintTo = 5;
    Globals::Print.PreferredOrientation = 12;
    w->Event_Activate();
    EXPECT_EQ(Data::Session.PrintTo, 2);
    EXPECT_EQ(pressed(outputs), QStringList{"tbScreen"});
    EXPECT_EQ(pressed(orientations), QStringList{"tbLandscape"});
    EXPECT_EQ(w->lblWeeks->text(), Data::WeeksInfo(0, 0) + "\n" + Data::DaysInfo(0, 0));

    // An orientation without a toggle is treated differently from such an output: 13 stays stored
    // and no orientation toggle is pressed.
    Globals::Print.PreferredOrientation = 13;
    Data::Session.PrintTo = 4;
    w->Event_Activate();
    EXPECT_TRUE(pressed(orientations).isEmpty());
    EXPECT_EQ(Globals::Print.PreferredOrientation, 13);
    EXPECT_EQ(pressed(outputs), QStringList{"tbCSV"});

    // Clicking the pressed toggle leaves it pressed and the value as it was; another moves both.
    form->click("tbCSV");
    EXPECT_EQ(pressed(outputs), QStringList{"tbCSV"});
    EXPECT_EQ(Data::Session.PrintTo, 4);
    form->click("tbPDF");
    EXPECT_EQ(pressed(outputs), QStringList{"tbPDF"});
    EXPECT_EQ(Data::Session.PrintTo, 6);
    form->click("tbAutoOrient");
    EXPECT_EQ(pressed(orientations), QStringList{"tbAutoOrient"});
    EXPECT_EQ(Globals::Print.PreferredOrientation, 10);
    // A second click on the pressed toggle must not release it, or the group would show no choice
    // while the value still held 10.
    form->click("tbAutoOrient");
    EXPECT_EQ(pressed(orientations), QStringList{"tbAutoOrient"});
}

TEST_F(MainMedTest, TheWeeklyUpdateCheckRunsOnlyWhenAWeekHasPassed) {
    Site site;
    // Points the check at the local site, so the requests can be counted and none leaves the
    // machine.
    Util5::UpdateSite = site.Address();
    const QDateTime now = Clock::Now();
    // The clock is frozen at one moment, which lets the stored check time be compared for equality
    // further down.
    Clock::SetSource([now] { return now; });

    Data::Session.UpdatesChecked = now.addDays(-3);
    ASSERT_TRUE(Open());
    // A request would arrive asynchronously, so the test gives it time before concluding that
    // there was none.
    QTest::qWait(200);
    EXPECT_EQ(site.requests, 0);
    EXPECT_EQ(Data::Session.UpdatesChecked, now.addDays(-3));
    EXPECT_TRUE(Data::Session.AppInitComplete);
    w->close();
    SettleMed();
    // The check belongs to opening the window. The first window has to be gone, so that the next
    // Open builds a new one and goes through its opening again.
    ASSERT_TRUE(w.isNull());

    // Eight days is past the week, where the three days above were not: the time is stored anew on
    // opening and one request follows.
    Data::Session.UpdatesChecked = now.addDays(-8);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Data::Session.UpdatesChecked, now);
    // Polls for at most 40 times 50 ms, two seconds in all, and stops as soon as the request has
    // come in.
    for (int i = 0; i < 40 && site.requests == 0; ++i) QTest::qWait(50);
    EXPECT_EQ(site.requests, 1);
}

TEST_F(MainMedTest, OpeningFollowsThePrivilegesAndTheLogin) {
    // The set-weeks button only with its privilege.
    for (const bool setWeeks : {false, true}) {
        SCOPED_TRACE(setWeeks);
        // The privilege is set before opening and the window closed at the end of each pass, so
        // both values are seen by a freshly opened window.
        Data::Session.PrivSetWeeks = setWeeks;
        ASSERT_TRUE(Open());
        EXPECT_EQ(w->tbWeeks->isVisible(), setWeeks);
        w->close();
        SettleMed();
    }
    // The closings above also ended the program as far as the counter knows. It is reset here and
    // again below, so that the last check counts only the window that closes itself.
    quits = 0;
    // Nobody logged in: the user line says so.
    Data::Session.CurUser = 0;
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->lblStatus->text(), "Not logged in");
    w->close();
    SettleMed();
    quits = 0;

    // Without the medical privilege the window closes itself, and its closing ends the program.
    Data::Session.PrivMedical = false;
    frmMainMed::ShowWindow();
    SettleMed();
    // No instance may remain: the window has to be destroyed, not just hidden.
    EXPECT_EQ(frmMainMed::Existing(), nullptr);
    EXPECT_EQ(Visible("frmMainMed"), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMedTest, ClosingEndsTheProgramAlsoWithTheOfficeWindowOpen) {
    ScriptedUi ui;
    frmMain* office = frmMain::Instance();
    office->show();
    ASSERT_TRUE(Open());
    Debug::ShowWindow();
    w->move(40, 30);
    // The height includes the menu bar, so its height is added to give the content 600 pixels.
    w->resize(900, 600 + Globals::MenuBarHeight(w));
    SettleMed();
    w->close();
    SettleMed();
    EXPECT_EQ(quits, 1);
    // The debug window was opened above only to show that it goes away with the program.
    EXPECT_EQ(Debug::Window::Existing(), nullptr);
    // Closing stores the window's place in its own slot of the shared geometry table, under the
    // form's name.
    EXPECT_EQ(Globals::Geo[49].FormName, "frmMainMed");
    EXPECT_TRUE(Data::Session.AppInitComplete);
    // Resizing sets this program-wide flag until the size has rested, so a close soon after a
    // resize must not leave it set.
    EXPECT_FALSE(Data::FreezeDraw);
}

TEST_F(MainMedTest, ResizingFreezesDrawingUntilTheSizeRests) {
    ASSERT_TRUE(Open());
    w->resize(1000, 700 + Globals::MenuBarHeight(w));
    EXPECT_TRUE(Data::FreezeDraw);
    // Waits longer than the pause after which the size counts as resting; the flag was still set
    // right after the resize.
    QTest::qWait(400);
    EXPECT_FALSE(Data::FreezeDraw);
    // The list stretches, the lower buttons follow the bottom edge, the top two stay.
    EXPECT_EQ(w->lstTrips->width(), 400 + 280);
    // The window grew by 280 across and 200 down. This button moves right with the stretched list
    // but keeps its height at 120, while cmdTripList moves both ways, from 430 to 630.
    EXPECT_EQ(w->cmdRefresh->geometry().topLeft(), QPoint(450 + 280, 120));
    EXPECT_EQ(w->cmdTripList->geometry().topLeft(), QPoint(450 + 280, 430 + 200));
}

TEST_F(MainMedTest, KeysAreLoggedWithDebugOnAndStillReachTheField) {
    // The debug log is shared by the process and may already hold such lines, so the test compares
    // with the earlier count. One more line means the key was logged exactly once.
    const qsizetype before = Debug::Lines().filter("Key down in window: k").size();
    Data::Session.ShowDebugInfo = true;
    ASSERT_TRUE(Open());
    w->txtEventInfo->setFocus();
    QTest::keyClick(w->txtEventInfo, Qt::Key_K);
    EXPECT_EQ(w->txtEventInfo->toPlainText(), "k");
    EXPECT_EQ(Debug::Lines().filter("Key down in window: k").size(), before + 1);
}

TEST_F(MainMedTest, TheMenuBarHasItsMenusAndItemsInOrder) {
    ASSERT_TRUE(Open());
    QMenuBar* bar = w->menuBar();
    ASSERT_EQ(bar, static_cast<QMenuBar*>(w->MenuBar()));
    // Flattens the bar into text lines: a menu gives name and text, an indented item gives name,
    // text and shortcut. A separator shows as a dash and a disabled item would end in "|off", so
    // the expected list also says that every item is enabled.
    QStringList lines;
    for (QAction* m : bar->actions()) {
        lines << m->objectName() + "|" + m->text();
        for (QAction* item : m->menu()->actions())
            lines << "  " + item->objectName() + "|" + (item->isSeparator() ? "-" : item->text()) + "|" +
                         item->shortcut().toString() + (item->isEnabled() ? "" : "|off");
    }
    const QStringList expected{
        "FileMenu|&File",
        "  FileLogin|&Login|",
        "  FilePrintReports|Print Reports && Schedules|",
        "  FileQuit|&Quit|Ctrl+Q",
        "EditMenu|&Edit",
        "  EditUndo|&Undo|Ctrl+Z",
        "  UntitledMenu1|-|",
        "  EditCut|Cu&t|Ctrl+X",
        "  EditCopy|&Copy|Ctrl+C",
        "  EditPaste|&Paste|Ctrl+V",
        "  EditClear|&Delete|",
        "  UntitledMenu0|-|",
        "  EditSelectAll|Select &All|Ctrl+A",
        "DatabaseMenu|Supporting &Data",
        "  DatabaseSelectConnect|Select Schedule|",
        "ToolsMenu|&Tools",
        "  ToolsOutofCamporActivities|Out of Camp or Activities|",
        "  ToolsLog|&Log|",
        "  ToolsOptions|&Options|",
        "  ToolsChangePassword|Change Password|",
        "  ToolsSlackIntegration|Slack Integration|",
        "  ToolsUpdateProgram|Check for Updates|",
        "HelpMenu|&Help",
        "  HelpAbout|&About Vellinor|",
        "  HelpCheckForUpdates|Check for updates|",
    };
    EXPECT_EQ(lines, expected);
    // "&&" is the toolkit's escape for one shown ampersand.
    EXPECT_EQ(QAction(QStringLiteral("Print Reports && Schedules")).iconText(), "Print Reports & Schedules");
}

TEST_F(MainMedTest, CommandsReachTheWindowsHandlersAndEditingTheFocusedField) {
    ASSERT_TRUE(Open());
    int ran = 0;
    // The handler is registered under the entry's object name, and triggering the menu item has to
    // arrive there exactly once.
    w->AddMenuHandler("ToolsLog", [&] {
        ++ran;
        return true;
    });
    w->MenuBar()->Item("ToolsLog")->trigger();
    EXPECT_EQ(ran, 1);

    w->txtEventInfo->setPlainText("abc");
    // The edit commands work on whichever field has the focus, so it must be set before they are
    // triggered.
    w->txtEventInfo->setFocus();
    w->MenuBar()->Item("EditSelectAll")->trigger();
    w->MenuBar()->Item("EditCut")->trigger();
    EXPECT_EQ(w->txtEventInfo->toPlainText(), "");
    w->MenuBar()->Item("EditPaste")->trigger();
    // The first paste leaves the cursor behind the inserted text, so the second adds to it: "abc"
    // becomes "abcabc".
    w->MenuBar()->Item("EditPaste")->trigger();
    EXPECT_EQ(w->txtEventInfo->toPlainText(), "abcabc");

    // Quit is closing the window: the program ends.
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    SettleMed();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(w.isNull());
}

TEST_F(MainMedTest, TheToolbarOpensItsWindowsOnceAndRefillsAfterTheDays) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Keeps the delayed first fill from running in the middle of the test and adding a wait cursor
    // of its own.
    w->Timer1->stop();
    // Cancelled or not, the list is read again with nothing selected.
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmSetDays");
        EXPECT_EQ(d.windowTitle(), "Active Days");
        return int(QDialog::Rejected);
    });
    // A fill shows one wait cursor, so the difference between two counts is the number of fills.
    const int fills = ui.WaitCursors();
    form->click("tbWeeks");
    SettleMed();
    EXPECT_EQ(ui.WaitCursors(), fills + 1);
    EXPECT_EQ(w->lstTrips->ListIndex(), -1);

    for (const char* button : {"tbPeople", "tbReports", "tbMain"}) {
        form->click(button);
        // The second click must bring back the window of the first one, which is why each count
        // below is 1 and not 2.
        form->click(button);
    }
    SettleMed();
    EXPECT_EQ(Visible("frmStaff"), 1);
    EXPECT_EQ(Visible("frmReports"), 1);
    EXPECT_EQ(Visible("frmMain"), 1);
    EXPECT_TRUE(w->isVisible());
}

namespace {

// A window with edits of its own: asked on its close, it saves them or stays open.
class EditingWindow : public QWidget {
public:
    explicit EditingWindow(bool stays) : stays_(stays) { resize(200, 100); }
    int asked = 0;

protected:
    // Ignoring the event makes the close fail and keeps the window open; accepting it lets the
    // close go through, as the answer of a user who saved or had nothing to keep.
    void closeEvent(QCloseEvent* event) override {
        ++asked;
        if (stays_)
            event->ignore();
        else
            event->accept();
    }

private:
    bool stays_;
};

}  // namespace

// Closing ends the program as the office main window's close does: every other window is asked first, and one that
// stays open (its user kept its edits) keeps the program and this window open.
TEST_F(MainMedTest, ClosingAsksEveryOtherWindowBeforeTheProgramEnds) {
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        quits = 0;
        frmMain* office = frmMain::Instance();
        office->show();
        auto* editing = new EditingWindow(stays);
        // With this attribute an accepted close also deletes the window, which the guarded pointer
        // below then shows by turning null.
        editing->setAttribute(Qt::WA_DeleteOnClose);
        editing->show();
        const QPointer<EditingWindow> alive(editing);
        ASSERT_TRUE(Open());
        w->close();
        SettleMed();
        // A window told to stay must still exist. One that accepted its close may be gone already,
        // so nothing is asked of it here.
        ASSERT_TRUE(alive || !stays);
        EXPECT_EQ(quits, stays ? 0 : 1);
        EXPECT_EQ(frmMainMed::Existing() != nullptr, stays);
        // The office window is checked only when everything closes; when a window stays, the test
        // leaves open whether the office window had been closed before the refusal.
        if (!stays) {
            EXPECT_EQ(frmMain::Existing(), nullptr);
        }
        if (alive) {
            // One close of the medical window asks once; a higher count would mean the user was
            // asked again about the same edits.
            EXPECT_EQ(alive->asked, 1);
            EXPECT_TRUE(alive->isVisible());
            // An ordinary close would be refused again, so the window is removed without asking
            // and cannot outlive the test.
            TestSupport::DeleteDroppingEdits(alive.data());
        }
        if (w) w->hide();
        SettleMed();
        TestSupport::DeleteDroppingEdits(w.data());
    }
}
