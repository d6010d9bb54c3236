// The departments editor: the list, the change texts, the spacing's check, saving under the row version, and the
// deletion with its refusals while activities or persons belong to the department.
#include "people/UnitEditorFixture.h"

#include <QCheckBox>

#include <functional>
#include <optional>

namespace {

// Every test starts from two stored departments, both headed by ann: Arts with a description and a
// spacing of 3, Water with neither. Several tests select rows by the exact texts "Arts - Crafts"
// and "Water - ", so changing these seeds breaks them.
class DeptEditor : public PeopleEditorTest {
protected:
    void SetUp() override {
        PeopleEditorTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // looked for here before rows are added.
        if (IsSkipped() || HasFatalFailure()) return;
        arts = AddDept("Arts", "Crafts", 3);
        water = AddDept("Water", "", 0);
    }
    // The statement has five placeholders but the list holds four values: the last one, the
    // DeptID, is left for Add to supply, so it must stay at the end.
    qint64 AddDept(const QString& name, const QString& description, qint64 spacing) {
        return Add(RecordCode::Department,
                   "UPDATE dept SET Name=?, Description=?, EventRosterSpacing=?, HeadStaffID=? WHERE DeptID=?",
                   {name, description, spacing, ann});
    }
    // Replaces the driver along with the window, so a test that loops over cases has to call this
    // again after each Cancel; a driver from the round before belongs to a closed window.
    frmDept* Open() {
        frmDept* w = frmDept::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // The column name is put into the text because an identifier cannot be a bound value; only the
    // ID is bound. Results come back as text, so numbers are compared as "3" or "0".
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM dept WHERE DeptID=?", {id});
    }

    qint64 arts = 0, water = 0;
    // Empty until Open has run, as a driver needs a window to drive; dereferencing it earlier is
    // undefined.
    std::optional<WindowDriver> driver;
};

TEST_F(DeptEditor, ListsNameAndDescriptionAndLoads) {
    ScriptedUi ui;
    frmDept* w = Open();
    EXPECT_EQ(w->windowTitle(), "Departments");
    // The separator is written even when the description is empty, which is why Water's row ends
    // in a blank.
    EXPECT_EQ(driver->rows("lstDept"), QStringList({"Arts - Crafts", "Water - "}));
    EXPECT_FALSE(driver->isEnabled("chPrintDeptRosters"));
    Choose(*driver, "lstDept", "Arts - Crafts");
    EXPECT_EQ(w->TestProbe().DeptID, arts);
    EXPECT_EQ(driver->text("txtDescription"), "Crafts");
    EXPECT_EQ(driver->text("txtHeadName"), "Ann Lee");
    EXPECT_EQ(driver->text("txtEventRosterSpacing"), "3");
    // Filling the fields from the chosen row must not count as an edit, or merely looking at a
    // department would lead to a question about saving.
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(driver->isEnabled("chPrintDeptRosters"));
}

// Each case resets the same record, makes one edit and applies it, then compares the log entry,
// one stored column and whether the list was refilled.
TEST_F(DeptEditor, ChangeTextsAndWhatIsStored) {
    struct Case {
        const char* what;
        std::function<void(WindowDriver&, ScriptedUi&)> edit;
        QString logged;
        QString column;
        // BOB and SEQ are markers, replaced before the comparison by bob's ID and by the row
        // version expected after one save.
        QString stored;
        // True where the save refills the list, which shows as a lost selection.
        bool relisted;
    };
    // The log quotes the typed text while the column holds the number: "03" is logged as 03 and
    // stored as 3, and an emptied spacing is logged as nothing and stored as 0. A name that
    // differs only in letter case is stored, but neither named in the log nor relisted. Retyping
    // the same name still marks the form as changed, and saving it raises Seq.
    const Case cases[] = {
        {"spacing with a leading zero", [](WindowDriver& d, ScriptedUi&) { d.type("txtEventRosterSpacing", "03"); },
         "Updated Arts (Crafts); Event Roster Spacing: 03", "EventRosterSpacing", "3", false},
        {"spacing emptied", [](WindowDriver& d, ScriptedUi&) { d.type("txtEventRosterSpacing", ""); },
         "Updated Arts (Crafts); Event Roster Spacing: ", "EventRosterSpacing", "0", false},
        {"roster box ticked", [](WindowDriver& d, ScriptedUi&) { d.check("chPrintDeptRosters"); },
         "Updated Arts (Crafts); Print Department Rosters: True", "PrintDeptRosters", "1", false},
        {"recurring box ticked", [](WindowDriver& d, ScriptedUi&) { d.check("chShowRecurring"); },
         "Updated Arts (Crafts); Show Recurring: True", "ShowRecurring", "1", false},
        {"head picked",
         [](WindowDriver& d, ScriptedUi& ui) {
             // The answer has to be scripted before the click that asks for it. The picker's row
             // reads "Ray, Bob", the log "Bob Ray".
             NextPick(ui, "Ray, Bob");
             d.click("cmdSelectDeptHd");
         },
         "Updated Arts (Crafts); Department Head: Bob Ray", "HeadStaffID", "BOB", false},
        {"head cleared", [](WindowDriver& d, ScriptedUi&) { d.click("cmdDelDeptHd"); },
         "Updated Arts (Crafts); Department Head: ", "HeadStaffID", "0", false},
        {"description", [](WindowDriver& d, ScriptedUi&) { d.type("txtDescription", "Painting"); },
         "Updated Arts (Crafts); Description: Painting", "Description", "Painting", true},
        {"name in letter case only", [](WindowDriver& d, ScriptedUi&) { d.type("txtName", "ARTS"); },
         "Updated Arts (Crafts)", "Name", "ARTS", false},
        {"nothing differing", [](WindowDriver& d, ScriptedUi&) { d.type("txtName", "Arts"); }, "Updated Arts (Crafts)",
         "Seq", "SEQ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        // Without this reset the cases would depend on their order: after "description" the row
        // would read "Arts - Painting", and the next case would not find "Arts - Crafts".
        Exec(
            "UPDATE dept SET Name='Arts', Description='Crafts', EventRosterSpacing=3, PrintDeptRosters=0, "
            "ShowRecurring=0, HeadStaffID=? WHERE DeptID=?",
            {ann, arts});
        // Read after the reset and before the save, so that exactly one step up is expected: 7
        // would have to become 8.
        const qint64 seq = Column("Seq", arts).toLongLong();
        frmDept* w = Open();
        Choose(*driver, "lstDept", "Arts - Crafts");
        c.edit(*driver, ui);
        ASSERT_TRUE(w->IsModified());
        // The log grows from case to case, so only the entries beyond this count belong to the
        // current save.
        const QStringList before = Changes();
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Changes().mid(before.size()), QStringList({"U|10001|" + c.logged}));
        QString stored = c.stored;
        stored.replace("BOB", QString::number(bob)).replace("SEQ", QString::number(seq + 1));
        EXPECT_EQ(Column(c.column, arts), stored);
        // A refill leaves nothing selected, so an empty selection is the sign that it took place.
        EXPECT_EQ(driver->selectedRows("lstDept").isEmpty(), c.relisted);
        driver->click("cmdCancel");
    }
}

// A department added and only named would print "[New]" as its description on schedules and in the export: the
// save gives it the name there, shows it, and logs it; a description typed over the placeholder is kept.
TEST_F(DeptEditor, AddedAndNamedTakesItsNameAsDescription) {
    struct Case {
        const char* what;
        QString description;  // typed; empty: left as the new row has it
        QString stored;
    };
    const Case cases[] = {{"left as allocated", "", "Boating"}, {"typed", "Sail and row", "Sail and row"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same name, so the department of the round before has to go first.
        Exec("DELETE FROM dept WHERE Name IN ('Boating','[New]')");
        ScriptedUi ui;
        frmDept* w = Open();
        driver->click("cmdAdd");
        ASSERT_EQ(driver->text("txtDescription"), "[New]");
        const qint64 id = w->TestProbe().DeptID;
        driver->type("txtName", "Boating");
        if (!c.description.isEmpty()) driver->type("txtDescription", c.description);
        // Taken after the add, so that entry 0 behind it is the first one written by the save.
        const QStringList before = Changes();
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Column("Description", id), c.stored);
        EXPECT_EQ(driver->text("txtDescription"), c.stored);
        EXPECT_TRUE(driver->rows("lstDept").contains("Boating - " + c.stored));
        // The entry names the record as it was before the save, hence "[New] ([New])", and lists
        // the description even when the save filled it in. value(0) gives an empty string if
        // nothing was logged, so the comparison fails instead of aborting.
        EXPECT_EQ(Changes().mid(before.size()).value(0),
                  "U|10001|Updated [New] ([New]); Name: Boating; Description: " + c.stored);
        driver->click("cmdCancel");
    }
}

TEST_F(DeptEditor, PickCancelledClearsTheHeadAndMarksTheChange) {
    ScriptedUi ui;
    frmDept* w = Open();
    Choose(*driver, "lstDept", "Arts - Crafts");
    NextPick(ui, "");
    driver->click("cmdSelectDeptHd");
    EXPECT_EQ(w->TestProbe().HeadID, 0);
    EXPECT_EQ(driver->text("txtHeadName"), "");
    EXPECT_TRUE(w->IsModified());
}

// A refused value sends the focus back to the field; Cancel then closes the window, and the check of that last
// leaving, which runs after the click, finds no window to speak for: no box about a record that was not saved.
TEST_F(DeptEditor, SpacingIsCheckedOnLeaving) {
    struct Case {
        QString typed;
        bool passes;
    };
    // Both ends of the range pass. 6 is the first whole number above it, and 2.5 lies inside the
    // range but is not whole.
    for (const Case& c : {Case{"0", true}, Case{"5", true}, Case{"6", false}, Case{"2.5", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedUi ui;
        frmDept* w = Open();
        Choose(*driver, "lstDept", "Arts - Crafts");
        if (!c.passes) ui.ExpectBox(1, "Event Roster Spacing must be a whole number between 0 and 5");
        // Leave gives true for a refused value and false for an accepted one.
        EXPECT_EQ(Leave(w, *driver, "txtEventRosterSpacing", c.typed), !c.passes);
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1);
        driver->click("cmdCancel");
        // Lets the delayed check run; without this the second count of boxes would be taken too
        // early to prove anything.
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1);
    }
}

TEST_F(DeptEditor, AnotherUsersSaveRefusesOursAndLeavingAsksAgain) {
    ScriptedUi ui;
    frmDept* w = Open();
    Choose(*driver, "lstDept", "Arts - Crafts");
    driver->check("chPrintDeptRosters");
    // The form still holds the row version it loaded, so raising Seq here makes its save outdated.
    // UpdateBy supplies the name shown in the box.
    Exec("UPDATE dept SET Seq=Seq+1, UpdateBy=? WHERE DeptID=?", {bea, arts});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // A refused OK has to leave the window open, or the user's edit would be lost with it.
    ASSERT_EQ(frmDept::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->chPrintDeptRosters->isChecked());
    EXPECT_EQ(Column("PrintDeptRosters", arts), "0");
    // Answer 3 declines: the edit is dropped, Water is loaded and nothing is logged.
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstDept", "Water - ");
    EXPECT_EQ(w->TestProbe().DeptID, water);
    EXPECT_TRUE(Changes().isEmpty());
}

// A refused save refills the list, as a stored one does, when the form's name or description differs from the
// stored one; the typed values stay on the form.
TEST_F(DeptEditor, ARefusedSaveRefillsTheListWhenTheNameDiffersFromTheStoredOne) {
    ScriptedUi ui;
    frmDept* w = Open();
    Choose(*driver, "lstDept", "Arts - Crafts");
    driver->check("chPrintDeptRosters");
    // Another user's save that only changes the spacing: the names agree, the list stays as it is.
    Exec("UPDATE dept SET Seq=Seq+1, UpdateBy=?, EventRosterSpacing=4 WHERE DeptID=?", {bea, arts});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdApply");
    // The selection survived, so the list was not refilled.
    EXPECT_EQ(driver->selectedRows("lstDept"), QStringList({"Arts - Crafts"}));
    // Another user's rename: the list is refilled with the stored names, nothing chosen; the form keeps its edits.
    Exec("UPDATE dept SET Seq=Seq+1, UpdateBy=?, Name='Art Studio' WHERE DeptID=?", {bea, arts});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdApply");
    EXPECT_EQ(driver->rows("lstDept"), QStringList({"Art Studio - Crafts", "Water - "}));
    EXPECT_TRUE(driver->selectedRows("lstDept").isEmpty());
    EXPECT_EQ(driver->text("txtName"), "Arts");
    EXPECT_TRUE(w->chPrintDeptRosters->isChecked());
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Column("PrintDeptRosters", arts), "0");
    EXPECT_TRUE(Changes().isEmpty());
}

// The limit counts the text before the dots: 50 characters stay whole, while 51 become 50 plus
// "...", 53 in all.
TEST_F(DeptEditor, RefusalListsAreCutAfterTheirLimit) {
    const QString fifty(50, 'a');
    EXPECT_EQ(frmDept::CutList(fifty, 50), fifty);
    EXPECT_EQ(frmDept::CutList(fifty + "b", 50), fifty + "...");
    EXPECT_EQ(frmDept::CutList("", 75), "");
}

TEST_F(DeptEditor, DeleteRefusedWhileActivitiesThenPersonsBelongToIt) {
    // Persons through each of the three slots, and activities, which are named first.
    AddPerson("Cy", "Ode", {0, arts, 0});
    AddPerson("Di", "Eve", {0, 0, arts});
    // Ann takes the first slot, Cy the second and Di the third, so a check that overlooked a slot
    // would miss one name in the second refusal.
    Exec("UPDATE staff SET Dept1ID=? WHERE StaffID=?", {arts, ann});
    QList<qint64> acts;
    for (const char* name : {"Pottery Wheel Studio", "Watercolor Landscape", "Weaving"})
        acts << Add(RecordCode::Activity, "UPDATE act SET Name=?, DeptID=? WHERE ActID=?", {name, arts});
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstDept", "Arts - Crafts");
    // The joined names have 51 characters (20 + 2 + 20 + 2 + 7), one over the limit of 50, so
    // "Weaving" loses its last letter and gains the dots.
    ui.ExpectBox(1,
                 "This Department cannot be deleted because there Activities are in it: "
                 "Pottery Wheel Studio, Watercolor Landscape, Weavin...");
    driver->click("cmdDelete");
    // Activities are reported before persons, so they have to be gone before the second refusal
    // can show.
    for (qint64 act : acts) Exec("DELETE FROM act WHERE ActID=?", {act});
    ui.ExpectBox(1, "This Department cannot be deleted because these people are in it: Ann Lee, Cy Ode, Di Eve");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().icon, 2);
    EXPECT_EQ(Column("Name", arts), "Arts");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(DeptEditor, DeleteAsksWithNameAndDescriptionAndLogsOnce) {
    ScriptedUi ui;
    frmDept* w = Open();
    Choose(*driver, "lstDept", "Arts - Crafts");
    // Answer 3 declines and must leave the row in place; answer 1, given below, deletes it.
    ui.ExpectBox(3, "Really delete Arts (Crafts) ?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column("Name", arts), "Arts");
    ui.ExpectBox(1, "Really delete Arts (Crafts) ?");
    driver->click("cmdDelete");
    // This is the text Column gives once the row no longer exists.
    EXPECT_EQ(Column("Name", arts), "(none)");
    // The whole log is compared, so the declined attempt must not have left an entry either.
    EXPECT_EQ(Changes(), QStringList({"D|10001|Arts (Crafts) Deleted"}));
    // After the deletion no record is loaded: the ID is 0 and the fields stay disabled until
    // another row is chosen.
    EXPECT_EQ(w->TestProbe().DeptID, 0);
    EXPECT_EQ(driver->rows("lstDept"), QStringList({"Water - "}));
    for (const char* c : {"txtName", "txtDescription", "txtEventRosterSpacing", "chPrintDeptRosters", "chShowRecurring",
                          "cmdSelectDeptHd", "cmdDelDeptAsst"})
        EXPECT_FALSE(driver->isEnabled(c)) << c;
}

TEST_F(DeptEditor, WithoutTheUpdateRightNothingIsAskedOrStored) {
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmDept* w = Open();
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(b)) << b;
    Choose(*driver, "lstDept", "Arts - Crafts");
    driver->type("txtDescription", "Painting");
    // No box is scripted here: leaving the edited record drops the edit without a question, and
    // the stored description stays "Crafts".
    Choose(*driver, "lstDept", "Water - ");
    EXPECT_EQ(w->TestProbe().DeptID, water);
    EXPECT_EQ(Column("Description", arts), "Crafts");
}

}  // namespace
