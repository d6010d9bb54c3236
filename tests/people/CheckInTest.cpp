// The check-in window: the list of open absences, updating and checking in under the row version with the log
// texts, the refresh that leaves unsaved edits alone, and what nobody logged in may see and do.
#include "people/CheckInOutTest.h"

#include "options/Globals_Login.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>

namespace {

class CheckIn : public CheckInOutTest {
protected:
    frmCheckIn* Open() {
        frmCheckIn* w = frmCheckIn::ShowWindow();
        driver.emplace(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    ListBox* List() { return driver->control<ListBox>("lstOut"); }
    QStringList Names() {
        QStringList out;
        for (int row = 0; row < List()->RowCount(); ++row) out << List()->Cell(row, 0);
        return out;
    }
    // Clicks the row that shows name.
    void Pick(const QString& name) {
        for (int row = 0; row < List()->RowCount(); ++row) {
            if (List()->Cell(row, 0) != name) continue;
            QTreeWidgetItem* item = List()->topLevelItem(row);
            QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              List()->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    QPlainTextEdit* Notes() { return driver->control<QPlainTextEdit>("txtNotes"); }
    int Interval() { return driver->window()->findChild<QTimer*>("timRefresh")->interval(); }

    std::optional<WindowDriver> driver;
};

TEST_F(CheckIn, NobodyOutShowsThePlaceholderAndChoosingItChangesNothing) {
    ScriptedUi ui;
    frmCheckIn* w = Open();
    EXPECT_EQ(w->windowTitle(), "People out of camp or activities");
    EXPECT_TRUE(Data::Display.ShowOutOfCamp);
    EXPECT_EQ(driver->text("chInCamp"), "In camp but not at Cabin or activities");
    EXPECT_EQ(Names(), QStringList{"No one is checked out at this time"});
    Pick("No one is checked out at this time");
    EXPECT_EQ(w->RecordID(), 0);
    EXPECT_FALSE(driver->isEnabled("cmdUpdate"));
    EXPECT_EQ(Interval(), frmCheckIn::kWorkingRefreshMs);
}

TEST_F(CheckIn, NicknameListedTwiceAndCheckingInThroughEitherRowRemovesBoth) {
    for (const QString row : {"Bobby (Hale, Robert)", "Hale, Robert"}) {
        SCOPED_TRACE(row.toStdString());
        Exec("UPDATE outofcamp SET InByUserID=1 WHERE InByUserID=0");
        const qint64 id = AddOut(nick, kNow);
        AddOut(cole, kNow);
        ScriptedUi ui;
        frmCheckIn* w = Open();
        EXPECT_EQ(Names(), QStringList({"Bobby (Hale, Robert)", "Hale, Robert", "Smith, Cole"}));
        Pick(row);
        EXPECT_EQ(w->RecordID(), id);
        EXPECT_EQ(w->PersonID(), nick);
        driver->click("cmdCheckIn");
        EXPECT_EQ(Names(), QStringList{"Smith, Cole"});
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', InByUserID, InDate, Seq) FROM outofcamp WHERE ID=?", {id}),
                  QString("%1|2025-07-08 09:00:00|2").arg(admin));
        EXPECT_EQ(Texts().last(),
                  "Updated Out of Camp record for Bobby (Robert Hale); In Date/Time: " + Util5::ShortDateTime(kNow) +
                      "; Checked in by: " + DispUtil::GetUserFullname(admin));
        // The closed record stays on the form, but cannot be checked in a second time.
        EXPECT_EQ(w->RecordID(), id);
        EXPECT_FALSE(driver->isEnabled("cmdCheckIn"));
        EXPECT_TRUE(driver->isEnabled("cmdUpdate"));
        TestSupport::DeleteDroppingEdits(w);
    }
}

TEST_F(CheckIn, SortsByTheTimeOutNotItsText) {
    AddOut(cole, QDateTime(QDate(2025, 10, 1), QTime(8, 0)));
    AddOut(ivy, QDateTime(QDate(2025, 9, 30), QTime(8, 0)));
    AddOut(dana1, QDateTime(QDate(2025, 9, 30), QTime(7, 0)));
    ScriptedUi ui;
    Open();
    List()->header()->sectionClicked(1);
    EXPECT_EQ(Names(), QStringList({"Twin, Dana", "Old, Ivy", "Smith, Cole"}));
    List()->header()->sectionClicked(1);
    EXPECT_EQ(Names(), QStringList({"Smith, Cole", "Old, Ivy", "Twin, Dana"}));
}

TEST_F(CheckIn, UpdateLogsOnlyWhatChanged) {
    struct Case {
        const char* what;
        QString notes;
        bool inCamp;
        QString logged;
    };
    const Case cases[] = {
        {"nothing", "Medical - Admitted", true, "Updated Out of Camp record for Cole Smith"},
        {"letter case only", "MEDICAL - admitted", true, "Updated Out of Camp record for Cole Smith"},
        {"notes", "Back at 5", true, "Updated Out of Camp record for Cole Smith; Notes"},
        {"box and notes", "Gone home", false, "Updated Out of Camp record for Cole Smith; InCamp: False; Notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = AddOut(cole, kNow);
        ScriptedUi ui;
        frmCheckIn* w = Open();
        Pick("Smith, Cole");
        if (Notes()->toPlainText() != c.notes) Notes()->setPlainText(c.notes);
        if (!c.inCamp) driver->click("chInCamp");
        driver->click("cmdUpdate");
        EXPECT_EQ(Texts().last(), c.logged);
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', Notes, InCamp, InByUserID, Seq) FROM outofcamp WHERE ID=?", {id}),
                  c.notes + (c.inCamp ? "|1|0|2" : "|0|0|2"));
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Interval(), frmCheckIn::kRefreshMs);
        Exec("UPDATE outofcamp SET InByUserID=1 WHERE ID=?", {id});
        TestSupport::DeleteDroppingEdits(w);
    }
}

TEST_F(CheckIn, AnotherUsersSaveRefusesOursAndKeepsTheEdits) {
    const qint64 id = AddOut(cole, kNow);
    ScriptedUi ui;
    frmCheckIn* w = Open();
    Pick("Smith, Cole");
    Notes()->setPlainText("Back at 5");
    const int lines = int(DayLogLines().size());
    for (const char* button : {"cmdUpdate", "cmdCheckIn"}) {
        // Bea saves before each try: a save that follows a refusal goes over only the change it was shown.
        Exec("UPDATE outofcamp SET Seq=Seq+1, UpdateBy=? WHERE ID=?", {bea, id});
        ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
        driver->click(button);
        EXPECT_EQ(ui.Boxes().last().explanation,
                  "Your changes are still here. Save again to store them over Bea Baker's, or close without saving "
                  "to keep Bea Baker's.");
        EXPECT_EQ(Notes()->toPlainText(), "Back at 5");
        EXPECT_TRUE(w->IsModified());
    }
    // Close with "Save" that does not go through leaves the window open with the edits.
    Exec("UPDATE outofcamp SET Seq=Seq+1, UpdateBy=? WHERE ID=?", {bea, id});
    ui.ExpectBox(1, "Do you want to save this record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdClose");
    Settle();
    EXPECT_EQ(frmCheckIn::Existing(), w);
    EXPECT_TRUE(Data::Display.ShowOutOfCamp);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', Notes, InByUserID, Seq) FROM outofcamp WHERE ID=?", {id}),
              "Medical - Admitted|0|4");
    EXPECT_EQ(DayLogLines().size(), lines);
}

// The tick refills the list also while the form holds unsaved edits; only the form's reload waits for them.
TEST_F(CheckIn, RefreshTickLeavesUnsavedEditsAlone) {
    const qint64 id = AddOut(cole, kNow);
    ScriptedUi ui;
    frmCheckIn* w = Open();
    EXPECT_EQ(Interval(), frmCheckIn::kRefreshMs);
    Pick("Smith, Cole");
    EXPECT_EQ(Interval(), frmCheckIn::kWorkingRefreshMs);
    Notes()->setPlainText("Back at 5");
    Exec("UPDATE outofcamp SET Notes='Changed elsewhere' WHERE ID=?", {id});
    AddOut(dana1, kNow);  // checked out on another computer
    w->timRefresh_Action();
    EXPECT_EQ(Names(), QStringList({"Smith, Cole", "Twin, Dana"}));
    EXPECT_EQ(Notes()->toPlainText(), "Back at 5");
    EXPECT_TRUE(w->IsModified());
    // The edits still save to the record shown.
    driver->click("cmdUpdate");
    EXPECT_EQ(Value("SELECT Notes FROM outofcamp WHERE ID=?", {id}), "Back at 5");
    // Without edits the tick shows what is stored and returns to the short period.
    Pick("Smith, Cole");
    Exec("UPDATE outofcamp SET Notes='Changed elsewhere' WHERE ID=?", {id});
    w->timRefresh_Action();
    EXPECT_EQ(Notes()->toPlainText(), "Changed elsewhere");
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Interval(), frmCheckIn::kRefreshMs);
}

// Typed notes are not dropped by a click on another row: Save stores them first (a refused save keeps them and the
// edited row), Cancel drops them; the edited row clicked again keeps them without a question.
// The list is filled again when the window comes to the front (after every box) and on each refresh tick: the row of
// the record on the form stays selected, edits or not.
TEST_F(CheckIn, ARefreshedListKeepsTheRowOfTheRecordOnTheForm) {
    AddOut(cole, kNow);
    const qint64 other = AddOut(dana1, kNow, "Dentist");
    ScriptedUi ui;
    frmCheckIn* w = Open();
    Pick("Twin, Dana");
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with typed notes" : "without edits");
        if (edited) Notes()->setPlainText("Back at 5");
        const struct {
            const char* what;
            std::function<void()> refresh;
        } refreshes[] = {
            {"activation",
             [w] {
                 QEvent activate(QEvent::WindowActivate);
                 QApplication::sendEvent(w, &activate);
             }},
            {"refresh tick", [w] { w->timRefresh_Action(); }},
        };
        for (const auto& r : refreshes) {
            SCOPED_TRACE(r.what);
            r.refresh();
            Settle();
            EXPECT_EQ(w->RecordID(), other);
            ASSERT_EQ(List()->selectedItems().size(), 1);
            EXPECT_EQ(List()->selectedItems().first()->text(0), "Twin, Dana");
            EXPECT_EQ(Notes()->toPlainText(), edited ? "Back at 5" : "Dentist");
        }
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(CheckIn, MovingToAnotherRowWithTypedNotesAsksFirst) {
    const qint64 id = AddOut(cole, kNow);
    const qint64 other = AddOut(dana1, kNow, "Dentist");
    ScriptedUi ui;
    frmCheckIn* w = Open();
    Pick("Smith, Cole");
    Notes()->setPlainText("Back at 5");
    Pick("Smith, Cole");
    EXPECT_EQ(Notes()->toPlainText(), "Back at 5");
    EXPECT_TRUE(ui.Boxes().isEmpty());

    Exec("UPDATE outofcamp SET Seq=Seq+1, UpdateBy=? WHERE ID=?", {bea, id});
    ui.ExpectBox(1, "Do you want to save this record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    Pick("Twin, Dana");
    EXPECT_EQ(w->RecordID(), id);
    EXPECT_EQ(List()->Cell(List()->ListIndex(), 0), "Smith, Cole");
    EXPECT_EQ(Notes()->toPlainText(), "Back at 5");
    EXPECT_TRUE(w->IsModified());

    // Save again stores over Bea's save, as the box said, and the row clicked is shown.
    ui.ExpectBox(1, "Do you want to save this record?");
    Pick("Twin, Dana");
    EXPECT_EQ(Value("SELECT Notes FROM outofcamp WHERE ID=?", {id}), "Back at 5");
    EXPECT_EQ(w->RecordID(), other);
    EXPECT_EQ(Notes()->toPlainText(), "Dentist");
    EXPECT_FALSE(w->IsModified());
    Settle();
    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_EQ(List()->selectedItems().first()->text(0), "Twin, Dana");

    // Cancel drops the typed notes.
    Notes()->setPlainText("Not stored");
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Smith, Cole");
    EXPECT_EQ(w->RecordID(), id);
    EXPECT_EQ(Notes()->toPlainText(), "Back at 5");
    EXPECT_EQ(Value("SELECT Notes FROM outofcamp WHERE ID=?", {other}), "Dentist");
    EXPECT_EQ(ui.Boxes().size(), 4);
}

TEST_F(CheckIn, RefusesNotesTheTableCannotHold) {
    const qint64 id = AddOut(cole, kNow);
    ScriptedUi ui;
    frmCheckIn* w = Open();
    Pick("Smith, Cole");
    Notes()->setPlainText("Łukasz's mother");
    ui.ExpectBox(1, "Notes and Expected Return holds characters that cannot be stored");
    driver->click("cmdUpdate");
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Value("SELECT Notes FROM outofcamp WHERE ID=?", {id}), "Medical - Admitted");
}

TEST_F(CheckIn, NobodySignedInSeesNothingAndWritesNothing) {
    const qint64 id = AddOut(cole, kNow);
    ScriptedUi ui;
    frmCheckIn* w = Open();
    Pick("Smith, Cole");
    Data::Session.CurUser = 0;
    for (const char* button : {"cmdUpdate", "cmdCheckIn"}) {
        ui.ExpectBox(1, "Nobody is logged in");
        driver->click(button);
    }
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', InByUserID, Seq) FROM outofcamp WHERE ID=?", {id}), "0|1");
    w->timRefresh_Action();
    EXPECT_EQ(List()->RowCount(), 0);
}

TEST_F(CheckIn, ClosesAtLogoutAndCloseClearsTheStartOption) {
    ScriptedUi ui;
    Open();
    Globals::Logout();
    Settle();
    EXPECT_EQ(frmCheckIn::Existing(), nullptr);
    Data::Session.CurUser = admin;
    Open();
    driver->pressEscape();
    Settle();
    EXPECT_EQ(frmCheckIn::Existing(), nullptr);
    EXPECT_FALSE(Data::Display.ShowOutOfCamp);
}

}  // namespace
