// The periods editor on a real server: loading, the saves and their log lines, the duplicate-order warning,
// Delete, Add and the order field's check.
#include "facilities/EditorFixture.h"

#include "calendar/frmPeriod.h"
#include "events/Events.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <optional>

namespace {

// The opening words of the warning, enough for ExpectBox to recognise it. The full wording is
// checked once, in the test of shared orders.
const char* const kDups = "Period Orders are not unique";

// Three periods with the orders 1, 2 and 5 are the starting point of each test. The window is
// reached through frmPeriod::Existing() and not owned here; the driver is bound to the window that
// Open() showed last.
class PeriodEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function but not this one. Without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        breakfast = AddPeriod("Breakfast", 1);
        morning = AddPeriod("Morning", 2);
        lunch = AddPeriod("Lunch", 5);
        // Type 2 is the Meal button, and time 2 is the combo box entry at index 2, counting None
        // as 0: "Lunch".
        Exec("UPDATE period SET PeriodType=2, MedicationTime=2, Header1='Noon' WHERE PeriodID=?", {lunch});
    }
    // The window goes before the base fixture is taken down, and its unsaved edits are dropped
    // without a question. Existing() may be null here, as after a test that closed the window
    // itself.
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmPeriod::Existing());
        EditorTest::TearDown();
    }
    // Replaces the driver of any earlier window, so a test may call this once per case. Controls
    // must be looked up again through the new driver.
    frmPeriod* Open() {
        frmPeriod* w = frmPeriod::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // A column name cannot be bound as a parameter, so it is put into the statement as text; pass
    // literal names. A row that does not exist reads as "(none)".
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM period WHERE PeriodID=?", {id});
    }
    // Gives text, not a bool, so that several buttons can be joined and compared at once: type 2
    // makes Radio(1) + Radio(2) "offon".
    QString Radio(int index) {
        return driver->control<QRadioButton>(QString("radType(%1)").arg(index))->isChecked() ? "on" : "off";
    }
    // QFileInfo reports 0 for a file that does not exist, so a size of 0 means either no file or
    // an empty one.
    static qint64 FileSize(const char* ext) { return QFileInfo(DayFile(ext)).size(); }

    qint64 breakfast = 0, morning = 0, lunch = 0;
    // Empty until Open() is called, because a driver needs a window to work on.
    std::optional<WindowDriver> driver;
};

TEST_F(PeriodEditor, OpensOnTheListInOrderAndLoadsAChosenPeriod) {
    Exec("UPDATE period SET PeriodType=0, MedicationTime=0 WHERE PeriodID=?", {morning});
    ScriptedUi ui;
    frmPeriod* w = Open();
    EXPECT_EQ(w->windowTitle(), "Periods");
    EXPECT_EQ(driver->rows("lstPeriod"), QStringList({"Breakfast", "Morning", "Lunch"}));
    // No period is loaded at opening, which is why the fields below are disabled until a row is
    // chosen.
    EXPECT_TRUE(driver->selectedRows("lstPeriod").isEmpty());
    for (const char* f : {"txtName", "txtDisplayOrder", "radType(1)", "radType(2)", "cbxMedTime", "txtHeader5"})
        EXPECT_FALSE(driver->isEnabled(f)) << f;
    // The button for type 0 exists but stays hidden, so a period of that type appears to have no
    // type chosen.
    EXPECT_FALSE(driver->isVisible("radType(0)"));
    EXPECT_EQ(driver->rows("cbxMedTime"), QStringList({"None", "Breakfast", "Lunch", "Dinner", "Bedtime"}));

    Choose(*driver, "lstPeriod", "Lunch");
    EXPECT_EQ(w->TestProbe().PeriodID, lunch);
    EXPECT_EQ(driver->text("txtDisplayOrder"), "5");
    EXPECT_EQ(Radio(1) + Radio(2), "offon");
    EXPECT_EQ(driver->text("cbxMedTime"), "Lunch");
    EXPECT_EQ(driver->text("txtHeader1"), "Noon");
    // Filling the fields from the row must not count as editing, or merely looking at a period
    // would lead to a save.
    EXPECT_FALSE(w->IsModified());
    // Type 0: neither visible button is on.
    Choose(*driver, "lstPeriod", "Morning");
    EXPECT_EQ(Radio(1) + Radio(2), "offoff");
    EXPECT_EQ(driver->text("cbxMedTime"), "None");
    EXPECT_FALSE(driver->isVisible("radType(0)"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Each case makes one edit, applies it and compares four results: the log line, the stored row,
// the version number and the list. The OK that follows must find nothing left to save.
TEST_F(PeriodEditor, SavesLogAndListAsTheFieldsChanged) {
    struct Case {
        const char* what;
        std::function<void(WindowDriver&)> edit;
        QString line;
        QString stored;  // "Name|DisplayOrder|PeriodType|MedicationTime|Header2"
        QStringList list;
    };
    const QStringList unchanged{"Breakfast", "Morning", "Lunch"};
    const Case cases[] = {
        {"name and header 2",
         [](WindowDriver& d) {
             d.type("txtName", "Dinner");
             d.type("txtHeader2", "Hall");
         },
         "U|10017|Updated Lunch; Name: Dinner; Header line 2: Hall",
         "Dinner|5|2|2|Hall",
         {"Breakfast", "Morning", "Dinner"}},
        {"retyped as it was", [](WindowDriver& d) { d.type("txtName", "Lunch"); }, "U|10017|Updated Lunch",
         "Lunch|5|2|2|", unchanged},
        {"letter case only", [](WindowDriver& d) { d.type("txtName", "LUNCH"); }, "U|10017|Updated Lunch",
         "LUNCH|5|2|2|", unchanged},
        {"order as 05", [](WindowDriver& d) { d.type("txtDisplayOrder", "05"); }, "U|10017|Updated Lunch; Order: 05",
         "Lunch|5|2|2|", unchanged},
        {"type to Activity", [](WindowDriver& d) { d.click("radType(1)"); },
         "U|10017|Updated Lunch; Period Type: Activity", "Lunch|5|1|2|", unchanged},
        {"medication time", [](WindowDriver& d) { d.choose("cbxMedTime", "Bedtime"); },
         "U|10017|Updated Lunch; Medication Time: Bedtime", "Lunch|5|2|4|", unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the columns the cases edit, so each starts from the same Lunch. Seq is not
        // reset and keeps rising from case to case, which is why it is read from the window
        // further down.
        Exec(
            "UPDATE period SET Name='Lunch', DisplayOrder=5, PeriodType=2, MedicationTime=2, Header2='' "
            "WHERE PeriodID=?",
            {lunch});
        // The log keeps the lines of earlier cases, so this case looks only at what comes after
        // this count.
        const qsizetype logged = Changes().size();
        ScriptedUi ui;
        frmPeriod* w = Open();
        Choose(*driver, "lstPeriod", "Lunch");
        // Read after the period is chosen, since the number belongs to the loaded record.
        const qint64 seq = w->FrameProbe().Seq;
        c.edit(*driver);
        // Typing marks the window as modified even if the text ends up the same. That is why
        // "retyped as it was" still saves, raises Seq and logs a bare "Updated Lunch".
        ASSERT_TRUE(w->IsModified());
        // Worked out from the expected log line: a logged name or order means the list is
        // refilled. "Order: 05" counts as well, although the list then looks as before, while
        // "Period Type: Activity" contains neither mark.
        const bool relisted = c.line.contains("Name: ") || c.line.contains("Order: ");
        driver->click("cmdApply");
        EXPECT_EQ(Changes().mid(logged), QStringList({c.line}));
        EXPECT_EQ(Column("Name", lunch) + "|" + Column("DisplayOrder", lunch) + "|" + Column("PeriodType", lunch) +
                      "|" + Column("MedicationTime", lunch) + "|" + Column("Header2", lunch),
                  c.stored);
        EXPECT_EQ(Column("Seq", lunch).toLongLong(), seq + 1);
        // The window must take over the raised number. With the old one, its next save would look
        // like a conflict with another user.
        EXPECT_EQ(w->FrameProbe().Seq, seq + 1);
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(driver->rows("lstPeriod"), c.list);
        // A refilled list has no row selected; otherwise the row stays chosen.
        EXPECT_EQ(driver->selectedRows("lstPeriod").isEmpty(), relisted);
        // The record stays loaded even when the refilled list shows no selection, so further edits
        // still go to Lunch.
        EXPECT_EQ(w->TestProbe().PeriodID, lunch);
        EXPECT_TRUE(ui.Boxes().isEmpty());
        driver->click("cmdOK");  // nothing changed since: closes without a save
        EXPECT_EQ(frmPeriod::Existing(), nullptr);
        // Carries out the deletions queued by deleteLater now, so that nothing of the closed
        // window is left when the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Changes().size(), logged + 1);
    }
}

TEST_F(PeriodEditor, ATypeOrTimeWithoutAControlShowsNoneAndIsKept) {
    // No button stands for type 7 and the combo box has no entry for 9.
    Exec("UPDATE period SET PeriodType=7, MedicationTime=9 WHERE PeriodID=?", {morning});
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstPeriod", "Morning");
    EXPECT_EQ(Radio(0) + Radio(1) + Radio(2), "offoffoff");
    EXPECT_EQ(driver->control<QComboBox>("cbxMedTime")->currentIndex(), -1);
    // An edit elsewhere forces a real write, which is what shows that the 7 and the 9 survive a
    // save.
    driver->type("txtHeader1", "x");
    driver->click("cmdApply");
    EXPECT_EQ(Changes(), QStringList({"U|10017|Updated Morning; Header line 1: x"}));
    EXPECT_EQ(Column("PeriodType", morning) + "|" + Column("MedicationTime", morning), "7|9");
    // Chosen by the user, they are written.
    driver->click("radType(2)");
    driver->choose("cbxMedTime", "Dinner");
    driver->click("cmdApply");
    EXPECT_EQ(Changes().last(), "U|10017|Updated Morning; Period Type: Meal; Medication Time: Dinner");
    EXPECT_EQ(Column("PeriodType", morning) + "|" + Column("MedicationTime", morning), "2|3");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PeriodEditor, ARenameReachesThePeriodNamesOfGridsAndReports) {
    // Asked once before the rename on purpose: a name remembered from this call would show up
    // below if the save did not replace it.
    EXPECT_EQ(Events::GetPeriodName(lunch), "Lunch");
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstPeriod", "Lunch");
    driver->type("txtName", "Dinner");
    driver->click("cmdApply");
    EXPECT_EQ(Events::GetPeriodName(lunch), "Dinner");
    // The rename refilled the list and left no row selected, so the period is chosen again under
    // its new name.
    Choose(*driver, "lstPeriod", "Dinner");
    ui.ExpectBox(1, "Really delete Period Dinner?");
    driver->click("cmdDelete");
    // A deleted period has no name left to find and reads as "?".
    EXPECT_EQ(Events::GetPeriodName(lunch), "?");
}

TEST_F(PeriodEditor, AnotherUsersSaveRefusesOursAndKeepsTheEdits) {
    ScriptedUi ui;
    frmPeriod* w = Open();
    Choose(*driver, "lstPeriod", "Lunch");
    const qint64 seq = w->FrameProbe().Seq;
    driver->type("txtName", "Brunch");
    // The raised Seq is what gives the other save away, and UpdateBy supplies the name shown in
    // the box. Header3 is a field not edited here, so the refusal concerns the whole row and not
    // just clashing fields.
    Other()->Run("UPDATE period SET Header3='x', Seq=Seq+1, UpdateBy=? WHERE PeriodID=?", {bea, lunch});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // A refused OK must leave the same window open, or the typed name would be lost. The checks
    // below use w, hence the assertion.
    ASSERT_EQ(frmPeriod::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    // Bea's version, now that the box has named her.
    EXPECT_EQ(w->FrameProbe().Seq, seq + 1);
    EXPECT_EQ(driver->text("txtName"), "Brunch");
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(ui.Boxes().first().message, "Cannot save this record because it has been changed by Bea Baker");
    EXPECT_EQ(Column("Name", lunch), "Lunch");
    EXPECT_TRUE(Changes().isEmpty());
    // Seen: the next OK stores the name over her save and closes.
    driver->click("cmdOK");
    EXPECT_EQ(frmPeriod::Existing(), nullptr);
    EXPECT_EQ(Column("Name", lunch), "Brunch");
    // Still the one box from the refusal: the second OK asked nothing.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(PeriodEditor, AWriteTheServerRefusesKeepsTheEditsAndLogsNoLine) {
    // Makes the server reject each update of a period with an error of its own. It is created
    // after SetUp, whose own UPDATE would otherwise fail.
    Exec(
        "CREATE TRIGGER period_refused BEFORE UPDATE ON period FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'periods are locked'");
    ScriptedUi ui;
    frmPeriod* w = Open();
    Choose(*driver, "lstPeriod", "Lunch");
    const qint64 seq = w->FrameProbe().Seq;
    driver->type("txtHeader1", "Midday");
    ui.ExpectBox(1, "Database error periods are locked");
    driver->click("cmdApply");
    // The row was not written, so the window must keep its number. Had it counted up, the next
    // attempt would be refused as a conflict.
    EXPECT_EQ(w->FrameProbe().Seq, seq);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtHeader1"), "Midday");
    EXPECT_EQ(Column("Header1", lunch), "Noon");
    EXPECT_TRUE(Changes().isEmpty());
    // A failed write leaves something in the .bij file and nothing in the .aij file.
    EXPECT_GT(FileSize(".bij"), 0);
    EXPECT_EQ(FileSize(".aij"), 0);
}

TEST_F(PeriodEditor, SharedOrdersWarnAtOpeningAndAfterEverySavePastTheRead) {
    // Morning now shares the order 1 with Breakfast.
    Exec("UPDATE period SET DisplayOrder=1 WHERE PeriodID=?", {morning});
    ScriptedUi ui;
    // Announced before Open() because the box appears while the window is opening.
    ui.ExpectBox(1, kDups);
    frmPeriod* w = Open();
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().first().icon, 1);
    EXPECT_EQ(ui.Boxes().first().message,
              "Period Orders are not unique, more than one period has the same Order.  This can cause unpredictable "
              "results.");
    EXPECT_EQ(driver->rows("lstPeriod").size(), 3);

    Choose(*driver, "lstPeriod", "Lunch");
    driver->click("cmdApply");  // nothing changed: no read, no warning
    EXPECT_EQ(ui.Boxes().size(), 1);
    // A header has nothing to do with orders, yet the warning returns: it depends on a save taking
    // place, not on which field changed.
    driver->type("txtHeader2", "a");
    ui.ExpectBox(1, kDups);
    driver->click("cmdApply");
    EXPECT_EQ(ui.Boxes().size(), 2);

    // A refused save warns too, after its own message.
    driver->type("txtHeader2", "b");
    // Raises the version behind the window's back, so the next save is refused.
    Exec("UPDATE period SET Seq=Seq+1, UpdateBy=? WHERE PeriodID=?", {bea, lunch});
    ui.ExpectBox(1, "Cannot save this record");
    ui.ExpectBox(1, kDups);
    driver->click("cmdApply");
    // One box at opening, one after the first save and two for the refused one make 4.
    EXPECT_EQ(ui.Boxes().size(), 4);
    EXPECT_TRUE(w->IsModified());
}

TEST_F(PeriodEditor, APeriodDeletedElsewhereIsNeitherSavedNorDeleted) {
    ScriptedUi ui;
    frmPeriod* w = Open();
    Choose(*driver, "lstPeriod", "Lunch");
    driver->type("txtName", "Brunch");
    // Removes the row while the window still holds it with an unsaved name.
    Exec("DELETE FROM period WHERE PeriodID=?", {lunch});
    ui.ExpectBox(1, "Cannot save this record because it no longer exists");
    driver->click("cmdApply");
    EXPECT_EQ(ui.Boxes().last().icon, 2);
    // Breakfast and Morning remain: the save must not bring the deleted row back.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM period"), "2");
    EXPECT_TRUE(Changes().isEmpty());

    // The question takes the name from the field, so it says Brunch, a name that was never stored.
    ui.ExpectBox(1, "Really delete Period Brunch?");
    ui.ExpectBox(1, "Cannot delete this record because it no longer exists");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().icon, 2);
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM period"), "2");
    // Although the delete is refused, the list is read again without Lunch and the record is
    // unloaded, so the window no longer offers a period that is gone.
    EXPECT_EQ(driver->rows("lstPeriod"), QStringList({"Breakfast", "Morning"}));
    EXPECT_FALSE(w->RecordLoaded());
}

TEST_F(PeriodEditor, DeleteIsRefusedForAPeriodInUse) {
    struct Case {
        const char* what;
        QString use;
    };
    // Each statement takes two values: the period passed to Add below, and the ID of the row that
    // Add has just made.
    for (const Case& c : {Case{"event", "UPDATE event SET PeriodID=? WHERE EventID=?"},
                          Case{"time off", "UPDATE timeoffentry SET PeriodID=? WHERE TimeOffEntryID=?"}}) {
        SCOPED_TRACE(c.what);
        // The start of the statement decides which kind of record is made; the same test further
        // down picks the table to clean up.
        const qint64 used =
            Add(c.use.startsWith("UPDATE event") ? RecordCode::Event : RecordCode::TimeOffEntry, c.use, {morning});
        ScriptedUi ui;
        Open();
        Choose(*driver, "lstPeriod", "Morning");
        // The refusal comes in place of the "Really delete" question, so there is exactly one box.
        ui.ExpectBox(1, "This Period cannot be deleted because there are Events and/or Time Off Plans on it.");
        driver->click("cmdDelete");
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes().first().icon, 2);
        EXPECT_EQ(Column("Name", morning), "Morning");
        EXPECT_TRUE(Changes().isEmpty());
        // Removes the use again, so that the next case is refused because of its own record and
        // not this one.
        Exec(c.use.startsWith("UPDATE event") ? "DELETE FROM event WHERE EventID=?"
                                              : "DELETE FROM timeoffentry WHERE TimeOffEntryID=?",
             {used});
        TestSupport::DeleteDroppingEdits(frmPeriod::Existing());
    }
}

TEST_F(PeriodEditor, DeleteAsksAndLeavesTheDeletedPeriodShownButDisabled) {
    ScriptedUi ui;
    frmPeriod* w = Open();
    Choose(*driver, "lstPeriod", "Lunch");
    // An unsaved edit, to show that declining the question keeps it.
    driver->type("txtHeader1", "unsaved");
    // "Cancel" and Escape (the box closed without a button) change nothing.
    for (qint64 answer : {qint64(Util5::Button::Third), qint64(Util5::Button::Closed)}) {
        ui.ExpectBox(answer, "Really delete Period Lunch?");
        driver->click("cmdDelete");
        EXPECT_EQ(Column("Name", lunch), "Lunch");
        EXPECT_TRUE(w->IsModified());
    }
    EXPECT_EQ(ui.Boxes().first().icon, 3);
    EXPECT_EQ(ui.Boxes().first().caption1 + "/" + ui.Boxes().first().caption3, "Delete/Cancel");
    EXPECT_TRUE(Changes().isEmpty());

    ui.ExpectBox(1, "Really delete Period Lunch?");
    driver->click("cmdDelete");
    // "(none)" means that the query found no row.
    EXPECT_EQ(Column("Name", lunch), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10017|Lunch Deleted"}));
    EXPECT_EQ(driver->rows("lstPeriod"), QStringList({"Breakfast", "Morning"}));
    EXPECT_TRUE(driver->selectedRows("lstPeriod").isEmpty());
    // The edit went with the record. A window still marked as modified would go on to ask about,
    // or try to save, a period that is gone.
    EXPECT_FALSE(w->IsModified());
    for (const char* f : {"txtName", "txtDisplayOrder", "radType(1)", "radType(2)", "cbxMedTime", "txtHeader1"})
        EXPECT_FALSE(driver->isEnabled(f)) << f;
    // The fields are disabled but not cleared: they keep what was on screen, including the header
    // text that was not saved.
    EXPECT_EQ(driver->text("txtName"), "Lunch");
    EXPECT_EQ(driver->text("txtHeader1"), "unsaved");
    EXPECT_EQ(driver->text("cbxMedTime"), "Lunch");
    // Nothing is loaded any more: Delete and OK do nothing further.
    driver->click("cmdDelete");
    driver->click("cmdOK");
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(PeriodEditor, AddOnAnEmptyListLoadsTheNewPeriod) {
    // Deleting the rows does not restart the numbering, so the new period's ID lies above that of
    // Lunch, which is checked below.
    Exec("DELETE FROM period");
    ScriptedUi ui;
    frmPeriod* w = Open();
    EXPECT_TRUE(driver->rows("lstPeriod").isEmpty());
    driver->click("cmdAdd");
    EXPECT_GT(w->TestProbe().PeriodID, lunch);
    EXPECT_EQ(driver->rows("lstPeriod"), QStringList({"[New]"}));
    EXPECT_EQ(driver->selectedRows("lstPeriod"), QStringList({"[New]"}));
    EXPECT_EQ(driver->text("txtName"), "[New]");
    // A new period starts as type 1, with no medication time and the order 0.
    EXPECT_EQ(Radio(1) + Radio(2), "onoff");
    EXPECT_EQ(driver->text("cbxMedTime"), "None");
    EXPECT_EQ(driver->text("txtDisplayOrder"), "0");
    EXPECT_TRUE(driver->isEnabled("txtHeader1"));
    // The new row is already stored when it is shown, so there is nothing to save yet.
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(Changes().isEmpty());  // a new row is not logged
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PeriodEditor, AddWithUnsavedChangesSavesThemUnderTheirOwnPeriod) {
    ScriptedUi ui;
    frmPeriod* w = Open();
    Choose(*driver, "lstPeriod", "Morning");
    driver->type("txtName", "Forenoon");
    // Add moves on to another record, so the pending edit has to be settled first. The answer 1
    // saves it.
    ui.ExpectBox(1, "Do you want to save this record?");
    driver->click("cmdAdd");
    const qint64 added = w->TestProbe().PeriodID;
    ASSERT_GT(added, lunch);
    // The order of steps matters: the edit must be stored while Morning is still the loaded
    // record. Saved any later, "Forenoon" would end up in the new row.
    EXPECT_EQ(Column("Name", morning), "Forenoon");
    EXPECT_EQ(Column("Name", added), "[New]");
    // Still 0, so the save did not touch the new row.
    EXPECT_EQ(Column("Seq", added), "0");
    EXPECT_EQ(Changes(), QStringList({"U|10017|Updated Morning; Name: Forenoon"}));
    EXPECT_EQ(driver->text("txtName"), "[New]");
    EXPECT_EQ(driver->selectedRows("lstPeriod"), QStringList({"[New]"}));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// The check runs when the focus leaves the field. A refused value stays as typed and the focus is
// back in the field.
TEST_F(PeriodEditor, TheOrderFieldChecksItsRangeWhenLeft) {
    struct Case {
        QString typed;
        bool passes;
    };
    // Both ends of the range are allowed. "2.5" is refused here, although the save on its own
    // would read it as 2.
    for (const Case& c :
         {Case{"0", true}, Case{"99", true}, Case{"100", false}, Case{"-1", false}, Case{"2.5", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedUi ui;
        frmPeriod* w = Open();
        w->activateWindow();
        // Focus changes are delivered only in the active window. Without this wait, Tab might
        // leave the field without the check being run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Choose(*driver, "lstPeriod", "Lunch");
        QLineEdit* field = driver->control<QLineEdit>("txtDisplayOrder");
        field->setFocus(Qt::OtherFocusReason);
        field->setText(c.typed);
        if (!c.passes) ui.ExpectBox(1, "Period Order must be a whole number between 0 and 99");
        driver->pressTab();
        // Two passes, so that events posted while the first is at work are handled too before the
        // focus is examined.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1);
        // One comparison covers both outcomes: the focus is in the field exactly when the value
        // was refused.
        EXPECT_EQ(w->focusWidget() == field, !c.passes);
        EXPECT_EQ(field->text(), c.typed);
        if (!c.passes) {
            // Switching to another window and back is no leaving of the field: no second box.
            QWidget other;
            other.show();
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
            QCoreApplication::processEvents();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            QCoreApplication::processEvents();
            // Still the one box from Tab, after the focus went to the other window and came back.
            EXPECT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(w->focusWidget(), field);
        }
        TestSupport::DeleteDroppingEdits(frmPeriod::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PeriodEditor, WithoutTheUpdateRightEditsAreDroppedWithoutAQuestion) {
    // Set before the window opens, so that its buttons come up disabled from the start.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmPeriod* w = Open();
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(b));
    EXPECT_TRUE(driver->isEnabled("cmdCancel"));
    Choose(*driver, "lstPeriod", "Lunch");
    // The fields can still be typed in without the right, so the window can hold edits that it has
    // no way to save.
    EXPECT_TRUE(driver->isEnabled("txtName"));
    driver->type("txtName", "Brunch");
    // With the right, leaving an edited record brings up the question whether to save it. Here the
    // edit is dropped, Morning loads and no box appears.
    Choose(*driver, "lstPeriod", "Morning");
    EXPECT_EQ(w->TestProbe().PeriodID, morning);
    EXPECT_EQ(Column("Name", lunch), "Lunch");
    // Escape must still close the window when OK and Apply are disabled.
    driver->pressEscape();
    EXPECT_EQ(frmPeriod::Existing(), nullptr);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
