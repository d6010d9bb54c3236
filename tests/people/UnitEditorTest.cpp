// The units editor: the form, its change texts, the person buttons, the display order's check, saving under the
// row version, Add, Delete with the unit's event signups, and browsing without the right to change.
#include "people/UnitEditorFixture.h"

#include <functional>
#include <optional>

namespace {

// Drives the units form by its named controls and checks each step in up to three places: the
// form's own state through TestProbe, the stored row through Column, and the change log through
// Changes. SetUp stores two units, and a test then calls Open, which shows the form and binds the
// driver to it; the driver is empty before that. Boxes and person picks are queued on a ScriptedUi
// ahead of the action that raises them, because that action does not return until they are
// answered. The camp's words and the session's rights are global, so a test sets them before the
// moment the form reads them.
class UnitEditor : public PeopleEditorTest {
protected:
    // The base has to run first, because it creates ann, the leader given to Red. The skip test is
    // repeated here since a return in the base ends that function but not this one.
    void SetUp() override {
        PeopleEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Orders 5 and 7 put Red above Blue, the sequence the list checks rely on. Leader 0 means
        // nobody, so Blue covers the case of a unit without a leader.
        red = AddUnit("Red", 5, ann);
        blue = AddUnit("Blue", 7, 0);
    }
    // The statement has four placeholders but the list holds three values: Add supplies the new
    // record's ID for the last one, so UnitID=? must stay at the end.
    qint64 AddUnit(const QString& name, qint64 order, qint64 leader) {
        return Add(RecordCode::Unit, "UPDATE unit SET Name=?, DisplayOrder=?, LeaderStaffID=? WHERE UnitID=?",
                   {name, order, leader});
    }
    // Replaces the driver on every call, so a looping test gets one bound to the window of the
    // current pass and must not keep controls from the pass before.
    frmUnit* Open() {
        frmUnit* w = frmUnit::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // A column name cannot be bound as a parameter, so it is pasted into the SQL and must be a
    // plain name from the test itself. The result is text, which is why numbers are compared as
    // "0" or "5".
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM unit WHERE UnitID=?", {id});
    }

    qint64 red = 0, blue = 0;
    std::optional<WindowDriver> driver;
};

TEST_F(UnitEditor, OpensInTheCampsWordsAndLoadsAUnit) {
    // Set before Open, because the title and labels are composed from these words while the form
    // opens.
    Data::Days.UnitWord = "Village";
    Data::Days.UnitWordPlural = "Villages";
    ScriptedUi ui;
    frmUnit* w = Open();
    EXPECT_EQ(w->windowTitle(), "Villages");
    EXPECT_EQ(driver->text("lblSelect"), "Select Village:");
    EXPECT_EQ(driver->text("lblLeader"), "Village Leader:");
    EXPECT_EQ(driver->text("lblAsst"), "Assistant Village Leader:");
    EXPECT_TRUE(driver->text("lblLevel").contains("have the Villages appear"));
    EXPECT_EQ(driver->rows("lstUnit"), QStringList({"Red", "Blue"}));
    for (const char* c : {"txtName", "txtLevel", "cmdSelectLdr", "cmdDelDefault"}) EXPECT_FALSE(driver->isEnabled(c));
    Choose(*driver, "lstUnit", "Red");
    EXPECT_EQ(w->TestProbe().UnitID, red);
    EXPECT_EQ(w->TestProbe().LeaderID, ann);
    EXPECT_EQ(driver->text("txtHeadName"), "Ann Lee");
    EXPECT_EQ(driver->text("txtAsstName"), "");
    EXPECT_EQ(driver->text("txtLevel"), "5");
    // Filling the fields from the row must not count as an edit, or merely browsing the list would
    // raise the save question.
    EXPECT_FALSE(w->IsModified());
    for (const char* c : {"txtName", "txtLevel", "cmdSelectLdr", "cmdDelDefault"}) EXPECT_TRUE(driver->isEnabled(c));
    // A button without focus leaves it in the field being edited, so a click here does not count
    // as leaving the order field and does not start its range check.
    EXPECT_EQ(w->cmdSelectLdr->focusPolicy(), Qt::NoFocus);
}

// Each case makes one kind of edit to Red, applies it, and states the log text, the stored value
// and whether the list was refilled.
TEST_F(UnitEditor, ChangeTextsAndWhatIsStored) {
    struct Case {
        const char* what;
        std::function<void(frmUnit&, WindowDriver&, ScriptedUi&)> edit;
        QString logged;
        QString column;
        QString stored;
        bool relisted;
    };
    // The log keeps what was typed while the column gets the number: "05" is logged as 05 and
    // stored as 5, and an emptied order is logged as nothing and stored as 0. "05" counts as a
    // change although 5 was stored before. "RED" over "Red" is stored, but the log names no new
    // name and the list is not refilled.
    const Case cases[] = {
        {"leader only",
         [this](frmUnit&, WindowDriver& d, ScriptedUi& ui) {
             // Clearing and then picking are two edits, yet the save logs one leader text, the
             // final one.
             d.click("cmdDelLdr");
             NextPick(ui, "Ray, Bob");
             d.click("cmdSelectLdr");
         },
         "Updated Red; Unit Leader: Bob Ray", "LeaderStaffID", QString::number(bob), false},
        {"leader cleared", [](frmUnit&, WindowDriver& d, ScriptedUi&) { d.click("cmdDelLdr"); },
         "Updated Red; Unit Leader: ", "LeaderStaffID", "0", false},
        {"default staff",
         [this](frmUnit&, WindowDriver& d, ScriptedUi& ui) {
             NextPick(ui, "Lee, Ann");
             d.click("cmdSelectDefault");
         },
         "Updated Red; Default Staff: Ann Lee", "DefaultStaffID", QString::number(ann), false},
        {"order with a leading zero", [](frmUnit&, WindowDriver& d, ScriptedUi&) { d.type("txtLevel", "05"); },
         "Updated Red; Display Order: 05", "DisplayOrder", "5", true},
        {"order emptied", [](frmUnit&, WindowDriver& d, ScriptedUi&) { d.type("txtLevel", ""); },
         "Updated Red; Display Order: ", "DisplayOrder", "0", true},
        {"name in letter case only", [](frmUnit&, WindowDriver& d, ScriptedUi&) { d.type("txtName", "RED"); },
         "Updated Red", "Name", "RED", false},
        {"renamed", [](frmUnit&, WindowDriver& d, ScriptedUi&) { d.type("txtName", "Crimson"); },
         "Updated Red; Name: Crimson", "Name", "Crimson", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        // Earlier cases leave their edits in the row, so it is put back before the form loads it;
        // otherwise "Red" could not be found after the rename.
        Exec("UPDATE unit SET Name='Red', DisplayOrder=5, LeaderStaffID=?, DefaultStaffID=0 WHERE UnitID=?",
             {ann, red});
        frmUnit* w = Open();
        Choose(*driver, "lstUnit", "Red");
        c.edit(*w, *driver, ui);
        ASSERT_TRUE(w->IsModified());
        // The log grows over the cases. Cutting it at this length leaves the lines of this save,
        // and there must be exactly one.
        const QStringList before = Changes();
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Changes().mid(before.size()), QStringList({"U|10015|" + c.logged}));
        EXPECT_EQ(Column(c.column, red), c.stored);
        // A refill leaves no row selected; otherwise the unit stays selected.
        EXPECT_EQ(driver->selectedRows("lstUnit").isEmpty(), c.relisted);
        driver->click("cmdCancel");
    }
}

TEST_F(UnitEditor, PersonButtonsMarkTheUnitChanged) {
    ScriptedUi ui;
    frmUnit* w = Open();
    Choose(*driver, "lstUnit", "Blue");
    // "X" with nobody set still counts.
    driver->click("cmdDelAsst");
    EXPECT_TRUE(w->IsModified());
    NextPick(ui, "Lee, Ann");
    driver->click("cmdSelectAsst");
    EXPECT_EQ(w->TestProbe().AsstID, ann);
    EXPECT_EQ(driver->text("txtAsstName"), "Ann Lee");
    // Answer 3 drops the edit and lets the move go on: Ann was shown as Blue's assistant, but the
    // column stays 0 and Red is loaded.
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstUnit", "Red");
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Column("AsstLeaderStaffID", blue), "0");
    // Cancel in the picker clears the person.
    NextPick(ui, "");
    driver->click("cmdSelectLdr");
    // Red was loaded with Ann as leader, so 0 shows that a cancelled pick does not keep the former
    // person.
    EXPECT_EQ(w->TestProbe().LeaderID, 0);
    EXPECT_EQ(driver->text("txtHeadName"), "");
    EXPECT_TRUE(w->IsModified());
}

TEST_F(UnitEditor, DisplayOrderIsCheckedOnLeavingInTheCampWordInForce) {
    struct Case {
        QString typed;
        bool passes;
    };
    // 0 and 99 are the inclusive ends of the range, 100 is the first value past it, and 2.5 lies
    // inside it but is not whole.
    for (const Case& c : {Case{"0", true}, Case{"99", true}, Case{"100", false}, Case{"2.5", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedUi ui;
        frmUnit* w = Open();
        Choose(*driver, "lstUnit", "Red");
        // The label is composed at the check, not at opening.
        Data::Days.UnitWord = "Village";
        if (!c.passes) ui.ExpectBox(1, "Village Display Order must be a whole number between 0 and 99");
        // Leave returns true when focus came back to the field, which is expected exactly for the
        // refused values.
        EXPECT_EQ(Leave(w, *driver, "txtLevel", c.typed), !c.passes);
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1);
        // A refused value stays in the field for correction and is not replaced by the stored 5.
        EXPECT_EQ(driver->text("txtLevel"), c.typed);
        if (!c.passes) {
            // Focus taken by another window is no leaving of the field.
            QWidget other;
            other.show();
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
            QCoreApplication::processEvents();
            EXPECT_EQ(ui.Boxes().size(), 1);
        }
        // The word is global, so it goes back to its former value before the next pass opens the
        // form.
        Data::Days.UnitWord = "Unit";
        driver->click("cmdCancel");
    }
}

TEST_F(UnitEditor, AnotherUsersSaveRefusesOursAndTheEditsStay) {
    ScriptedUi ui;
    frmUnit* w = Open();
    Choose(*driver, "lstUnit", "Red");
    driver->type("txtLevel", "9");
    // Plays the other user's save. Raising Seq after the form has loaded the row makes the form's
    // version stale, and UpdateBy supplies the name in the message.
    Exec("UPDATE unit SET DisplayOrder=3, Seq=Seq+1, UpdateBy=? WHERE UnitID=?", {bea, red});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // A successful OK would close the form. The check stops the test here, since w is used below.
    ASSERT_EQ(frmUnit::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtLevel"), "9");
    // The other user's 3 survives, and our 9 exists in the form alone.
    EXPECT_EQ(Column("DisplayOrder", red), "3");
    EXPECT_TRUE(Changes().isEmpty());
    // Leaving the unit asks again.
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstUnit", "Blue");
    EXPECT_EQ(w->TestProbe().UnitID, blue);
}

// The save must hit Red although Add is about to move the form to a new unit, and it must still
// work when that save rebuilds the list and loses the selection.
TEST_F(UnitEditor, AddSavesTheOpenChangeInItsOwnUnitFirst) {
    struct Case {
        const char* what;
        std::function<void(WindowDriver&, ScriptedUi&)> edit;
        QString column;
        QString stored;
    };
    const Case cases[] = {
        {"leader", [](WindowDriver& d, ScriptedUi&) { d.click("cmdDelLdr"); }, "LeaderStaffID", "0"},
        // A rename refills the list inside the prompt's save.
        {"name", [](WindowDriver& d, ScriptedUi&) { d.type("txtName", "Scarlet"); }, "Name", "Scarlet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        frmUnit* w = Open();
        Choose(*driver, "lstUnit", "Red");
        c.edit(*driver, ui);
        const QStringList before = Changes();
        ui.ExpectBox(1, "Do you want to save this record?");
        driver->click("cmdAdd");
        EXPECT_EQ(Column(c.column, red), c.stored);
        const qint64 added = w->TestProbe().UnitID;
        // IDs are handed out in rising order, so one above Blue's belongs to a newly created row
        // and not to either existing unit.
        EXPECT_GT(added, blue);
        EXPECT_EQ(driver->selectedRows("lstUnit"), QStringList({"[New]"}));
        EXPECT_EQ(driver->text("txtName"), "[New]");
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Column("Name", added), "[New]");
        // One line for the saved unit, none for the new one.
        const QStringList lines = Changes().mid(before.size());
        ASSERT_EQ(lines.size(), 1);
        // The log names the unit as it was before the save, so the rename to Scarlet also begins
        // with Red.
        EXPECT_TRUE(lines.first().startsWith("U|10015|Updated Red; "));
        driver->click("cmdCancel");
    }
}

TEST_F(UnitEditor, DeleteRefusedWhileACabinIsInIt) {
    ScriptedUi ui;
    Add(RecordCode::Bunk, "UPDATE bunk SET UnitID=? WHERE BunkID=?", {red});
    Open();
    Choose(*driver, "lstUnit", "Red");
    // The refusal is the one box queued, so it has to come without the "Really delete" question
    // before it.
    ui.ExpectBox(1, "This Unit cannot be deleted because there are Cabins in it.");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(Column("Name", red), "Red");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(UnitEditor, DeleteRemovesTheUnitsSignupsAfterBothQuestions) {
    QList<qint64> signups;
    for (int i = 0; i < 3; ++i) {
        const qint64 event = Data::AllocItem(RecordCode::Event);
        signups << Add(RecordCode::SignupUnit, "UPDATE signupunit SET EventID=?, UnitID=? WHERE SignupUnitID=?",
                       {event, red});
    }
    const QString count = "SELECT COUNT(*) FROM signupunit WHERE UnitID=?";
    {
        // Cancel at the second question changes nothing.
        ScriptedUi ui;
        frmUnit* w = Open();
        Choose(*driver, "lstUnit", "Red");
        ui.ExpectBox(1, "Really delete Unit Red?");
        // Answer 1 to the first question leads on to this one, and answer 3 here stops the whole
        // deletion, signups included.
        ui.ExpectBox(3, "This Unit will be also be removed from event signups.");
        driver->click("cmdDelete");
        EXPECT_EQ(ui.Boxes().last().explanation, "Delete this Unit anyway?");
        EXPECT_EQ(Value(count, {red}), "3");
        EXPECT_EQ(Column("Name", red), "Red");
        EXPECT_TRUE(Changes().isEmpty());
        EXPECT_EQ(w->TestProbe().UnitID, red);
        driver->click("cmdCancel");
    }
    ScriptedUi ui;
    frmUnit* w = Open();
    Choose(*driver, "lstUnit", "Red");
    ui.ExpectBox(1, "Really delete Unit Red?");
    ui.ExpectBox(1, "This Unit will be also be removed from event signups.");
    driver->click("cmdDelete");
    EXPECT_EQ(Value(count, {red}), "0");
    EXPECT_EQ(Column("Name", red), "(none)");
    const QStringList lines = Changes();
    // One line for each of the three signups and then one for the unit, in that order. Stopping on
    // a wrong count keeps the indexing below within the list.
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].startsWith("D|10054|")) << lines[i].toStdString();
    EXPECT_EQ(lines[3], "D|10015|Red Deleted");
    // The form holds no unit: nothing later can aim at the row that is gone.
    EXPECT_EQ(w->TestProbe().UnitID, 0);
    EXPECT_EQ(driver->rows("lstUnit"), QStringList({"Blue"}));
    for (const char* c : {"txtName", "txtLevel", "cmdSelectLdr", "cmdDelLdr", "cmdSelectDefault"})
        EXPECT_FALSE(driver->isEnabled(c)) << c;
    driver->click("cmdDelete");  // an unexpected box would fail the test
    // With no unit held, saving reports success but writes nothing, so the log stays at four
    // lines.
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Changes().size(), 4);
}

TEST_F(UnitEditor, WithoutTheUpdateRightChangesAreDroppedUnasked) {
    // Withdrawn before Open, so the form already comes up with its saving, adding and deleting
    // buttons disabled.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmUnit* w = Open();
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(b)) << b;
    EXPECT_TRUE(driver->isEnabled("cmdCancel"));
    EXPECT_EQ(driver->rows("lstUnit"), QStringList({"Red", "Blue"}));
    Choose(*driver, "lstUnit", "Red");
    // The fields still accept edits without the right. They are lost on moving to another unit, as
    // the unchanged name and leader below show.
    driver->type("txtName", "Maroon");
    driver->click("cmdDelLdr");
    Choose(*driver, "lstUnit", "Blue");  // no prompt
    EXPECT_EQ(w->TestProbe().UnitID, blue);
    EXPECT_EQ(Column("Name", red), "Red");
    EXPECT_EQ(Column("LeaderStaffID", red), QString::number(ann));
    EXPECT_TRUE(Changes().isEmpty());
}

}  // namespace
