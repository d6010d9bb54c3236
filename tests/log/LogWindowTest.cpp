#include "data/Data_Doors.h"
#include "options/Globals.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "log/frmLog.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/Season.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "util/Util5.h"
#include "support/CloseMidRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kUndoNote =
    "Vellinor always saves or restores an entire record.  Even if you only change one item in the record, all the "
    "data will be copied.  Undo restores a record to its state before you clicked OK or Apply.  Redo re-executes "
    "the OK or Apply.";

QString DayFile(const QString& day, const QString& ext) {
    return Paths::PreferencesFolder() + "/" + day + ext;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LogWindow : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        // The day log files each line under the database's identity, so it must be the season's own.
        ASSERT_EQ(Data::DBID, season.dbid);
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivAdmin = true;
        Data::Session.FirstTimeUndoInfo = true;
        StartScreens::InstallQuitter();
        StartScreens::SetQuitter([this] { ++quits; });
        SetDay(QDate(2025, 7, 8));
        Log::CloseLog();
        Log::journals.Reset();
        for (const char* day : {"20250707", "20250708", "20250709"})
            for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(day, ext));
        ASSERT_TRUE(Log::OpenLog());
        Log::LogItem(Log::Phase::Note, Log::kStartNote, Log::Action::Note, 0, "");
    }
    void TearDown() override {
        Log::CloseLog();
        StartScreens::SetQuitter({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SeasonTest::TearDown();
    }
    static void SetDay(QDate day) {
        Clock::SetSource([day] { return QDateTime(day, QTime(14, 5, 9)); });
    }
    static QString Today() { return DayFile("20250708", ".log"); }

    // Opens the log window on a chosen file (empty: the dialog is cancelled) and runs body while it is shown.
    void Open(ScriptedUi& ui, const QString& file, const std::function<void(frmLog&)>& body) {
        ui.NextFile(file);
        ui.ExpectModal([&](QDialog& d) {
            body(static_cast<frmLog&>(d));
            return int(QDialog::Rejected);
        });
        Log::ShowLog();
    }

    static int Row(frmLog& w, const QString& textStart) {
        for (int i = 0; i < w.lstLog->topLevelItemCount(); ++i)
            if (w.lstLog->topLevelItem(i)->text(7).startsWith(textStart)) return i;
        ADD_FAILURE() << "No row " << textStart.toStdString();
        return -1;
    }
    static void Select(frmLog& w, std::initializer_list<int> rows) {
        w.lstLog->clearSelection();
        for (int r : rows) w.lstLog->topLevelItem(r)->setSelected(true);
    }
    // Undo or redo of the rows, confirmed; the refusals expected on the way are answered with OK. The closing
    // "complete" box comes only when at least one entry was applied.
    static void Run(ScriptedUi& ui, frmLog& w, bool undo, std::initializer_list<int> rows, const QString& question,
                    const QStringList& refusals = {}, bool completes = true) {
        Select(w, rows);
        ui.ExpectBox(Util5::Button::First, question);
        for (const QString& r : refusals) ui.ExpectBox(Util5::Button::First, r);
        if (completes) ui.ExpectBox(Util5::Button::First, undo ? "Undo complete." : "Redo complete.");
        (undo ? w.cmdUndo : w.cmdRedo)->click();
    }

    qint64 StaffTicket(qint64 eventID, qint64 staffID) {
        return Count("SELECT StktID FROM stkt WHERE EventID=? AND StaffID=?", {eventID, staffID});
    }
    qint64 Level(qint64 stktID) { return Count("SELECT Level FROM stkt WHERE StktID=?", {stktID}); }
    // A staff ticket made at level 1 and raised to 2 (entry A), then to 3 (entry B). Returns the ticket.
    qint64 TwiceRaisedTicket() {
        const qint64 event = season.bunkEvent[1];
        EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[1], 1, false));
        const qint64 stkt = StaffTicket(event, season.specialist[1]);
        EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, false));
        EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 3, false));
        return stkt;
    }

    // A staff ticket raised from level 1 to 2, then a line without images: a record deleted by another user
    // before its image could be taken. Returns the ticket.
    qint64 RaisedTicketAndAGoneEntry() {
        const qint64 event = season.bunkEvent[0];
        EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[0], 1, false));
        const qint64 stkt = StaffTicket(event, season.specialist[0]);
        EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, false));
        Log::LogItem(Log::Phase::Before, RecordCode::StaffTicket, Log::Action::Update, 999999, "");
        Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Update, 999999, "Gone meanwhile");
        return stkt;
    }

    int quits = 0;
};

TEST_F(LogWindow, UndoAndRedoOfAnUpdateADeleteAndAnInsert) {
    ScriptedUi ui;
    const qint64 event = season.bunkEvent[0];
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[0], 2, false));
    const qint64 stkt = StaffTicket(event, season.specialist[0]);
    ASSERT_GT(stkt, 0);
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 3, true));
    const qint64 btkt = Count("SELECT BtktID FROM btkt WHERE EventID=?", {event});
    const qint64 bunk = Count("SELECT BunkID FROM btkt WHERE BtktID=?", {btkt});
    EXPECT_TRUE(Events::DeleteBunkTicket(btkt));
    ASSERT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {btkt}), 0);
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 1, 'stale')", {event});

    Open(ui, Today(), [&](frmLog& w) {
        EXPECT_EQ(w.lblFile->text(), "Log file: 20250708.log");
        EXPECT_EQ(w.TestProbe().LogName, "20250708");
        ASSERT_EQ(w.lstLog->topLevelItemCount(), 4);
        const int add = Row(w, "Add Staff");
        const int update = Row(w, "Modify Staff Level");
        const int del = Row(w, "Removed");
        const QTreeWidgetItem* u = w.lstLog->topLevelItem(update);
        EXPECT_EQ(u->text(0), "14:05:09");
        EXPECT_EQ(u->text(1), "1");
        EXPECT_EQ(u->text(2), "Update");
        EXPECT_EQ(u->text(3), "10018");
        EXPECT_EQ(u->text(6), "Staff Assignment to Event");
        EXPECT_EQ(w.lstLog->topLevelItem(add)->text(2), "Add");
        EXPECT_EQ(w.lstLog->topLevelItem(del)->text(2), "Delete");
        // Each short column shows its whole text in the list's own font.
        const QFontMetrics metrics(w.lstLog->font());
        for (int c : {0, 2, 6})
            EXPECT_LE(metrics.horizontalAdvance(u->text(c)), w.lstLog->columnWidth(c)) << "column " << c;
        EXPECT_EQ(w.cmdCancel->text(), "Cancel");

        // Undo of the update puts the whole row back as it was, its last writer included.
        Exec("UPDATE stkt SET UpdateBy=999 WHERE StktID=?", {stkt});
        Run(ui, w, true, {update}, "Really Undo the selected entry?");
        EXPECT_EQ(Level(stkt), 2);
        EXPECT_EQ(Count("SELECT Flagged FROM stkt WHERE StktID=?", {stkt}), 0);
        EXPECT_EQ(Count("SELECT UpdateBy FROM stkt WHERE StktID=?", {stkt}), season.admin);
        EXPECT_EQ(w.cmdCancel->text(), "Close");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 0);
        Run(ui, w, false, {update}, "Really Redo the selected entry?");
        EXPECT_EQ(Level(stkt), 3);
        EXPECT_EQ(Count("SELECT Flagged FROM stkt WHERE StktID=?", {stkt}), 1);

        // The deleted row comes back under its own key; redo of a delete is refused.
        Run(ui, w, true, {del}, "Really Undo the selected entry?");
        EXPECT_EQ(Count("SELECT BunkID FROM btkt WHERE BtktID=?", {btkt}), bunk);
        EXPECT_EQ(Count("SELECT EventID FROM btkt WHERE BtktID=?", {btkt}), event);
        Run(ui, w, false, {del}, "Really Redo the selected entry?",
            {"Can't redo Delete, you can delete the item the usual way."}, false);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BtktID=?", {btkt}), 1);

        // Undo of an insert is refused; redo brings the removed row back under its key.
        Run(ui, w, true, {add}, "Really Undo the selected entry?",
            {"Can't undo Add, you can delete the item the usual way."}, false);
        EXPECT_EQ(Level(stkt), 3);
        Exec("DELETE FROM stkt WHERE StktID=?", {stkt});
        Run(ui, w, false, {add}, "Really Redo the selected entry?");
        EXPECT_EQ(Level(stkt), 2);
        EXPECT_EQ(Count("SELECT StaffID FROM stkt WHERE StktID=?", {stkt}), season.specialist[0]);

        // Neither leaves an entry behind: today's log is closed while the window shows one.
        const QByteArray log = Contents(Today());
        EXPECT_EQ(log.count('\n'), 4);
    });
    for (const Ui::MessageBoxRequest& b : ui.Boxes()) {
        if (b.message.startsWith("Can't")) {
            EXPECT_EQ(b.icon, Util5::Icon::Caution);
        }
        if (b.message.startsWith("Really")) {
            EXPECT_EQ(b.icon, Util5::Icon::Question);
            EXPECT_EQ(b.caption2, "Cancel");
        }
        if (b.message.endsWith("complete.")) {
            EXPECT_EQ(b.icon, Util5::Icon::Note);
        }
    }
    EXPECT_EQ(ui.Boxes()[0].caption1, "Undo");
    EXPECT_EQ(ui.Boxes()[2].caption1, "Redo");
}

TEST_F(LogWindow, UndoGoesNewestFirstAndRedoOldestFirst) {
    ScriptedUi ui;
    const qint64 stkt = TwiceRaisedTicket();  // entries A and B

    Open(ui, Today(), [&](frmLog& w) {
        ASSERT_EQ(w.lstLog->topLevelItemCount(), 4);
        // Undoing A and B restores the state before A, not the one between them.
        Run(ui, w, true, {2, 3}, "Really Undo 2 entries?");
        EXPECT_EQ(Level(stkt), 1);
        Run(ui, w, false, {2, 3}, "Really Redo 2 entries?");
        EXPECT_EQ(Level(stkt), 3);

        // Cancelling the question changes nothing.
        Select(w, {2, 3});
        ui.ExpectBox(Util5::Button::Second, "Really Undo 2 entries?");
        w.cmdUndo->click();
        EXPECT_EQ(Level(stkt), 3);

        w.lstLog->clearSelection();
        ui.ExpectBox(Util5::Button::First, "Select at least one log entry to Redo");
        w.cmdRedo->click();
    });
}

// Closed while an undo or a redo applies its entries (a yield after each): the close waits until every entry is
// applied and the run has said so, and the window closes after it.
TEST_F(LogWindow, AClosePutOffWhileUndoOrRedoRunsRunsOnceEveryEntryIsApplied) {
    ScriptedUi ui;
    const qint64 stkt = TwiceRaisedTicket();
    const struct {
        bool undo;
        const char* question;
        qint64 level;
    } cases[] = {{true, "Really Undo 2 entries?", 1}, {false, "Really Redo 2 entries?", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        bool open = false;
        bool closed = false;
        Open(ui, Today(), [&](frmLog& w) {
            ASSERT_GE(w.lstLog->topLevelItemCount(), 4);
            CloseMidRun close(&w);
            Run(ui, w, c.undo, {2, 3}, c.question);
            EXPECT_EQ(Level(stkt), c.level);
            open = close.StillThere();
            closed = close.ClosedAfter();
        });
        EXPECT_TRUE(open);
        EXPECT_TRUE(closed);
    }
}

TEST_F(LogWindow, UndoNeedsTheRightPrivileges) {
    ScriptedUi ui;
    const qint64 event = season.bunkEvent[2];
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[0], 1, false));
    const qint64 stkt = StaffTicket(event, season.specialist[0]);
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, false));
    const QString digest = "SELECT COUNT(*) FROM user WHERE UserID=? AND Pwd=?";
    const QString oldPwd = Other()->Run("SELECT Pwd FROM user WHERE UserID=?", {season.admin})->StringValue(0);
    ASSERT_TRUE(Globals::SetUserPassword(season.admin, "changed"));
    ASSERT_EQ(Count(digest, {season.admin, oldPwd}), 0);

    struct Case {
        const char* name;
        qint64 user;
        bool update;
    };
    for (const Case& c : {Case{"nobody logged in", 0, true}, Case{"no update privilege", season.admin, false}}) {
        SCOPED_TRACE(c.name);
        Data::Session.CurUser = c.user;
        Data::Session.PrivUpdate = c.update;
        Open(ui, Today(), [&](frmLog& w) {
            Select(w, {2});
            ui.ExpectBox(Util5::Button::First, "You are not allowed to Undo changes.");
            w.cmdUndo->click();
            EXPECT_EQ(Level(stkt), 2);
            EXPECT_EQ(w.cmdCancel->text(), "Cancel");
        });
    }

    // Without the administrator privilege a user record is left alone; the other entries are undone.
    Data::Session.CurUser = season.admin;
    Data::Session.PrivUpdate = true;
    Data::Session.PrivAdmin = false;
    Open(ui, Today(), [&](frmLog& w) {
        const int user = Row(w, "Updated ");
        Run(ui, w, true, {2, user}, "Really Undo 2 entries?",
            {"Can't undo a change of a user without the administrator privilege."});
        EXPECT_EQ(Level(stkt), 1);
        EXPECT_EQ(Count(digest, {season.admin, oldPwd}), 0);

        // With it the entry is undone without a refusal, but an undo never writes a password back.
        Data::Session.PrivAdmin = true;
        Run(ui, w, true, {user}, "Really Undo the selected entry?");
        EXPECT_EQ(Count(digest, {season.admin, oldPwd}), 0);
    });
}

TEST_F(LogWindow, ListsOnlyThisDatabaseAndNeverSelectsNotes) {
    ScriptedUi ui;
    const qint64 event = season.bunkEvent[3];
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[1], 1, false));
    const qint64 stkt = StaffTicket(event, season.specialist[1]);
    Log::LogItem(Log::Phase::Note, Log::kMessageNote, Log::Action::Note, 0, "Unschedule all Staff");
    ASSERT_TRUE(Globals::SetUserPassword(season.admin, "changed"));
    const QString ours = Data::DBID;
    Data::DBID = "another camp";
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 3, false));
    Data::DBID = ours;
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, false));
    // What a crash while writing leaves: a line cut short, and an empty one.
    QFile f(Today());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(ours.toUtf8() + "|2025-07-08 15:00:00|1|U|10018\n\n");
    f.write(ours.toUtf8() + "|2025-07-08 15:00:01|1|X|10018|0|0|Staff Assignment|odd action\n");
    f.close();

    Open(ui, Today(), [&](frmLog& w) {
        // Start note, insert, message note, password change, our update, odd action.
        ASSERT_EQ(w.lstLog->topLevelItemCount(), 6);
        EXPECT_EQ(w.lstLog->topLevelItem(0)->text(6), "Start");
        EXPECT_EQ(w.lstLog->topLevelItem(2)->text(6), "Message");
        EXPECT_EQ(w.lstLog->topLevelItem(5)->text(2), "");
        EXPECT_EQ(w.lstLog->topLevelItem(5)->text(7), "odd action");
        EXPECT_EQ(w.lstLog->topLevelItem(4)->text(2), "Update");

        // A note can be clicked but does not stay selected.
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const auto click = [&](int row, Qt::KeyboardModifiers keys = {}) {
            QTreeWidgetItem* item = w.lstLog->topLevelItem(row);
            w.lstLog->scrollToItem(item);
            QTest::mouseClick(w.lstLog->viewport(), Qt::LeftButton, keys, w.lstLog->visualItemRect(item).center());
        };
        Select(w, {3});
        click(2);
        EXPECT_TRUE(w.lstLog->selectedItems().isEmpty());
        EXPECT_EQ(w.lblSelCount->text(), "");
        EXPECT_EQ(w.txtDesc->toPlainText(), "");

        w.cmdSelectAll->click();
        EXPECT_EQ(w.lblSelCount->text(), "4 items selected");
        for (QTreeWidgetItem* item : w.lstLog->selectedItems()) EXPECT_EQ(item->text(1), "1");
        w.lstLog->topLevelItem(5)->setSelected(false);
        EXPECT_EQ(w.lblSelCount->text(), "3 items selected");
        EXPECT_EQ(w.txtDesc->toPlainText(), "");

        // One entry shows its text with every "; " on a line of its own; a second empties it again.
        Select(w, {3});
        EXPECT_EQ(w.txtDesc->toPlainText(), "Updated Database Administrator\n(Changed Password)");
        EXPECT_EQ(w.lblSelCount->text(), "1 item selected");
        click(0, Qt::ControlModifier);  // a note does not join the selection
        EXPECT_EQ(w.lblSelCount->text(), "1 item selected");
        EXPECT_EQ(w.txtDesc->toPlainText(), "Updated Database Administrator\n(Changed Password)");
        click(1, Qt::ControlModifier);
        EXPECT_EQ(w.txtDesc->toPlainText(), "");
        EXPECT_EQ(w.lblSelCount->text(), "2 items selected");

        w.cmdInvert->click();
        EXPECT_EQ(w.lblSelCount->text(), "2 items selected");
        EXPECT_TRUE(w.lstLog->topLevelItem(4)->isSelected());
        EXPECT_TRUE(w.lstLog->topLevelItem(5)->isSelected());
        EXPECT_FALSE(w.lstLog->topLevelItem(0)->isSelected());
        w.cmdSelectNone->click();
        EXPECT_EQ(w.lblSelCount->text(), "");
    });
}

TEST_F(LogWindow, NotesComeOnceAndCancelKeepsTodaysLogOpen) {
    ScriptedUi ui;
    Data::Session.FirstTimeUndoInfo = false;
    ui.ExpectBox(Util5::Button::First, "Notes regarding Undo and Redo:");
    Open(ui, "", [&](frmLog& w) {
        EXPECT_EQ(w.lblFile->text(), "(No Log file has been opened)");
        EXPECT_EQ(w.lstLog->topLevelItemCount(), 0);
        Log::LogItem(Log::Phase::Note, Log::kMessageNote, Log::Action::Note, 0, "still open");
    });
    EXPECT_TRUE(Data::Session.FirstTimeUndoInfo);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Note);
    EXPECT_EQ(ui.Boxes()[0].explanation, kUndoNote);
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].title, "Select a Log file");
    EXPECT_EQ(ui.FileRequests()[0].filter, "log (*.log)");
    EXPECT_EQ(ui.FileRequests()[0].startFolder, Paths::PreferencesFolder());
    EXPECT_TRUE(Contents(Today()).contains("|Message|still open\n"));

    // The second opening goes straight to the file dialog.
    Open(ui, "", [](frmLog&) {});
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(quits, 0);
}

// The window is modal, but a job running on in timer slices and the timed autosaves still store changes while it
// shows a day log: their lines and images go to today's log whichever day is read, and stay there after it closes.
TEST_F(LogWindow, TodaysLogStaysOpenForTheWritersWhileADayIsRead) {
    // Yesterday's log, written by the program of yesterday.
    SetDay(QDate(2025, 7, 7));
    Log::CloseLog();
    ASSERT_TRUE(Log::OpenLog());
    Log::LogItem(Log::Phase::Note, Log::kMessageNote, Log::Action::Note, 0, "yesterday");
    Log::CloseLog();
    SetDay(QDate(2025, 7, 8));
    ASSERT_TRUE(Log::OpenLog());

    const qint64 event = season.bunkEvent[1];
    ASSERT_TRUE(Events::AddStaffTicket2(event, season.specialist[1], 1, false));
    const qint64 stkt = StaffTicket(event, season.specialist[1]);
    ScriptedUi ui;
    const std::pair<const char*, qint64> cases[] = {{"20250707", 2}, {"20250708", 3}};
    for (const auto& [day, level] : cases) {
        SCOPED_TRACE(day);
        const qint64 afterImages = QFileInfo(DayFile("20250708", ".aij")).size();
        Open(ui, DayFile(day, ".log"), [&](frmLog& w) {
            EXPECT_EQ(w.TestProbe().LogName, day);
            // A writer of its own, as a timer slice runs it while the window waits for the user.
            bool stored = false;
            QTimer::singleShot(0, [&] { stored = Events::ChangeStaffTicket(stkt, level, false); });
            EXPECT_TRUE(QTest::qWaitFor([&] { return stored; }));
            w.cmdCancel->click();
        });
        EXPECT_EQ(Level(stkt), level);
        const QList<QByteArray> lines = Contents(Today()).split('\n');
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const QByteArray& l) { return l.contains("|Modify Staff Level"); }),
                  level - 1);
        EXPECT_GT(QFileInfo(DayFile("20250708", ".aij")).size(), afterImages);
        Log::LogItem(Log::Phase::Note, Log::kMessageNote, Log::Action::Note, 0, "after " + QString(day));
        EXPECT_TRUE(Contents(Today()).endsWith("|Message|after " + QByteArray(day) + "\n"));
    }
    EXPECT_FALSE(Contents(DayFile("20250707", ".log")).contains("Staff"));
    EXPECT_EQ(quits, 0);
}

TEST_F(LogWindow, OneWindowAtATimeAndTodaysLogTakesLinesAfterEveryWayOut) {
    ScriptedUi ui;
    const std::pair<const char*, std::function<void(frmLog&)>> ways[] = {
        {"Cancel", [](frmLog& w) { WindowDriver(&w).click("cmdCancel"); }},
        {"Escape", [](frmLog& w) { WindowDriver(&w).pressEscape(); }},
        {"close box", [](frmLog& w) { w.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Globals::Geo[6] = {};
        QPointer<frmLog> left;
        Open(ui, Today(), [&](frmLog& w) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.move(130, 70);
            // Asked again while it is open: the open window comes forward, no second one runs.
            Log::ShowLog();
            EXPECT_EQ(frmLog::Existing(), &w);
            leave(w);
            left = &w;
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(frmLog::Existing(), nullptr);
        });
        const QString line = QString("after ") + way;
        Log::LogItem(Log::Phase::Note, Log::kMessageNote, Log::Action::Note, 0, line);
        EXPECT_TRUE(Contents(Today()).endsWith("|Message|" + line.toUtf8() + "\n"));
        EXPECT_EQ(Globals::Geo[6].FormName, "frmLog");
        EXPECT_EQ(QPoint(Globals::Geo[6].Left, Globals::Geo[6].Top), QPoint(130, 70));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(left.isNull());
    }
    EXPECT_EQ(ui.FileRequests().size(), 3);
    EXPECT_EQ(quits, 0);
}

TEST_F(LogWindow, MissingJournalStopsBeforeAnyEntry) {
    ScriptedUi ui;
    const qint64 event = season.bunkEvent[0];
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.specialist[0], 1, false));
    const qint64 stkt = StaffTicket(event, season.specialist[0]);
    EXPECT_TRUE(Events::ChangeStaffTicket(stkt, 2, false));
    Log::CloseLog();
    ASSERT_TRUE(QFile::rename(DayFile("20250708", ".bij"), DayFile("20250708", ".moved")));

    Open(ui, Today(), [&](frmLog& w) {
        Select(w, {1, 2});
        ui.ExpectBox(Util5::Button::First, "Really Undo 2 entries?");
        ui.ExpectBox(Util5::Button::First, "Unable to open before image journal file");
        w.cmdUndo->click();
        EXPECT_EQ(Level(stkt), 2);
        EXPECT_EQ(w.cmdCancel->text(), "Cancel");
        // Not made as an empty journal by the attempt.
        EXPECT_FALSE(QFile::exists(DayFile("20250708", ".bij")));
    });
    EXPECT_TRUE(ui.Boxes()[1].explanation.startsWith("Nothing has been changed."));
    QFile::remove(DayFile("20250708", ".moved"));
}

TEST_F(LogWindow, OpensDayLogsOfItsOwnFolderOnly) {
    ScriptedUi ui;
    const QString elsewhere = QDir::tempPath() + "/logwin-" + dbName;
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::copy(Today(), elsewhere + "/20250708.log"));

    ui.ExpectBox(Util5::Button::First, "Only day logs in the Vellinor folder can be opened.");
    Open(ui, elsewhere + "/20250708.log", [&](frmLog& w) {
        EXPECT_EQ(w.lstLog->topLevelItemCount(), 0);
        // A second day log replaces the list.
        ui.NextFile(Today());
        w.cmdFile->click();
        EXPECT_EQ(w.lstLog->topLevelItemCount(), 1);
        EXPECT_EQ(w.TestProbe().LogName, "20250708");
    });
    QDir(elsewhere).removeRecursively();
}

}  // namespace

TEST_F(LogWindow, EntriesWithoutAnImageAreRefusedOneByOne) {
    ScriptedUi ui;
    const qint64 stkt = RaisedTicketAndAGoneEntry();

    Open(ui, Today(), [&](frmLog& w) {
        ASSERT_EQ(w.lstLog->topLevelItemCount(), 4);
        Run(ui, w, true, {2, 3}, "Really Undo 2 entries?", {"Can't undo this entry."});
        EXPECT_EQ(Level(stkt), 1);
    });
}

TEST_F(LogWindow, RefusalsStandAloneWhenNothingWasApplied) {
    ScriptedUi ui;
    const qint64 stkt = RaisedTicketAndAGoneEntry();

    Open(ui, Today(), [&](frmLog& w) {
        ASSERT_EQ(w.lstLog->topLevelItemCount(), 4);
        const int update = Row(w, "Modify Staff Level");
        const int gone = Row(w, "Gone meanwhile");
        Run(ui, w, true, {gone}, "Really Undo the selected entry?", {"Can't undo this entry."}, false);
        Run(ui, w, false, {gone}, "Really Redo the selected entry?", {"Can't redo this entry."}, false);

        // An image cut short after its record type: the restore itself refuses it and writes nothing.
        const qint64 pos = w.lstLog->topLevelItem(update)->text(4).toLongLong();
        ASSERT_GT(QFileInfo(DayFile("20250708", ".bij")).size(), pos + 8);
        ASSERT_TRUE(QFile::resize(DayFile("20250708", ".bij"), pos + 8));
        Run(ui, w, true, {update}, "Really Undo the selected entry?", {"This record image cannot be restored."}, false);
        EXPECT_EQ(Level(stkt), 2);
        Run(ui, w, true, {update, gone}, "Really Undo 2 entries?",
            {"Can't undo this entry.", "This record image cannot be restored."}, false);
        // One entry applied among refused ones still completes.
        Run(ui, w, false, {update, gone}, "Really Redo 2 entries?", {"Can't redo this entry."});
        EXPECT_EQ(Level(stkt), 2);
    });
    EXPECT_FALSE(ui.Messages().contains("Undo complete."));
}

TEST_F(LogWindow, ALongDayLogLoadsAndSelectsInOneStepEach) {
    ScriptedUi ui;
    QFile f(Today());
    ASSERT_TRUE(f.open(QIODevice::Append));
    QByteArray text;
    for (int i = 0; i < 6000; ++i) {
        const QByteArray dbid = i % 10 == 0 ? QByteArray() : Data::DBID.toUtf8();
        const QByteArray kind = i % 10 == 0 ? "0| |10101|0|0|Start|" : "1|U|10018|4|4|Staff Assignment to Event|";
        text += dbid + "|2025-07-08 10:00:00|" + kind + "entry " + QByteArray::number(i) + "\n";
    }
    f.write(text);
    f.close();

    // The work, not the time: the list takes its rows in one insertion, and Select All and Invert each change the
    // selection once, however many rows there are (the selection handler counts all selected rows each time).
    Open(ui, Today(), [&](frmLog& w) {
        EXPECT_EQ(w.lstLog->topLevelItemCount(), 6001);
        QSignalSpy inserted(w.lstLog->model(), &QAbstractItemModel::rowsInserted);
        ui.NextFile(Today());
        w.cmdFile->click();
        EXPECT_EQ(inserted.count(), 1);
        EXPECT_EQ(w.lstLog->topLevelItemCount(), 6001);
        QSignalSpy changed(w.lstLog, &QTreeWidget::itemSelectionChanged);
        w.cmdSelectAll->click();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(w.lblSelCount->text(), "5400 items selected");
        w.cmdInvert->click();
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(w.lblSelCount->text(), "");
    });
}
