// The record editor frame as the area and category editors have it: loading, the save prompt, saving under the
// row version, Add, Delete and browsing without the right to change.
#include "facilities/EditorFixture.h"

#include <QLineEdit>

#include <optional>

namespace {

// Exercises the shared record editor frame through the area editor and, more briefly, the category
// editor, comparing the form with the stored rows and the change log. Choosing a row loads it,
// typing marks it modified, and Apply or OK saves it, which raises Seq and logs a line; a changed
// name also refills the list. SetUp adds three areas whose IDs rise in the order added, so pond is
// the highest and a larger ID must be a new row. Boxes have to be queued on ScriptedUi before the
// step that raises them, with 1 for the first button and 3 for Cancel.
class AreaEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so it has to be
        // checked here before rows are added.
        if (IsSkipped() || HasFatalFailure()) return;
        lake = AddArea("Lake");
        hill = AddArea("Hill");
        pond = AddArea("Pond");
    }
    // The driver is rebuilt for the window being shown. After OK or Cancel has closed it, tests
    // ask frmArea::Existing() and leave the returned pointer alone.
    frmArea* Open() {
        frmArea* w = frmArea::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // For a row that no longer exists this gives "(none)", which the delete tests compare against.
    QString Name(qint64 id) { return Value("SELECT Name FROM area WHERE AreaID=?", {id}); }
    QString Seq(qint64 id) { return Value("SELECT Seq FROM area WHERE AreaID=?", {id}); }

    qint64 lake = 0, hill = 0, pond = 0;
    // Empty until Open() fills it, because a driver needs a window to work on.
    std::optional<WindowDriver> driver;
};

TEST_F(AreaEditor, OpensWithTheListAndNothingLoaded) {
    ScriptedUi ui;
    frmArea* w = Open();
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Hill", "Lake", "Pond"}));
    EXPECT_TRUE(driver->selectedRows("lstArea").isEmpty());
    EXPECT_FALSE(driver->isEnabled("txtName"));
    // Unlike the name field, the buttons are enabled with no record loaded, so their handlers have
    // to cope with that case themselves.
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete", "cmdCancel"}) EXPECT_TRUE(driver->isEnabled(b));
    Choose(*driver, "lstArea", "Lake");
    EXPECT_EQ(w->TestProbe().AreaID, lake);
    EXPECT_EQ(driver->text("txtName"), "Lake");
    // Loading fills txtName, and that must not count as an edit.
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(driver->text("UpdateInfo").startsWith(DispUtil::GetUserFullname(admin)));
    EXPECT_EQ(w->windowTitle(), "Areas");
}

TEST_F(AreaEditor, AddedAreaRenamedIsLoggedUnderItsNewName) {
    ScriptedUi ui;
    frmArea* w = Open();
    driver->click("cmdAdd");
    const qint64 added = w->TestProbe().AreaID;
    ASSERT_GT(added, pond);
    EXPECT_EQ(driver->selectedRows("lstArea"), QStringList({"[New]"}));
    EXPECT_EQ(driver->text("txtName"), "[New]");
    // A new row has version 0. The Apply below takes both the stored and the held version to 1, so
    // the form can save again without being refused.
    EXPECT_EQ(w->FrameProbe().Seq, 0);
    driver->type("txtName", "Archery Range");
    driver->click("cmdApply");
    EXPECT_EQ(Name(added), "Archery Range");
    EXPECT_EQ(Seq(added), "1");
    EXPECT_EQ(w->FrameProbe().Seq, 1);
    EXPECT_FALSE(w->IsModified());
    // The line names the record as it was loaded and then gives the new value. Add itself left no
    // line.
    EXPECT_EQ(Changes(), QStringList({"U|10014|Updated [New]; Name: Archery Range"}));
    // Refilled under the new name, with no row selected while the form keeps the record.
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Archery Range", "Hill", "Lake", "Pond"}));
    EXPECT_TRUE(driver->selectedRows("lstArea").isEmpty());
    EXPECT_EQ(driver->text("txtName"), "Archery Range");
    // OK with nothing changed since closes the window.
    driver->click("cmdOK");
    EXPECT_EQ(frmArea::Existing(), nullptr);
}

TEST_F(AreaEditor, SaveWithNothingChangedStillWritesAndLogsTheName) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Lake");
    // Typing marks the record modified even when the text ends up the same, since no comparison
    // with the loaded value is made. The save therefore runs, and its log line has no "Name:"
    // part.
    ASSERT_TRUE(w->IsModified());
    driver->click("cmdApply");
    EXPECT_EQ(Seq(lake), "1");
    EXPECT_EQ(Changes(), QStringList({"U|10014|Updated Lake"}));
    // The name did not change: the list keeps its selection.
    EXPECT_EQ(driver->selectedRows("lstArea"), QStringList({"Lake"}));
    // A second Apply has nothing to save.
    driver->click("cmdApply");
    // The first Apply cleared the modified state, so this one neither raises Seq again nor logs a
    // second line.
    EXPECT_EQ(Seq(lake), "1");
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(AreaEditor, ChangeOfLetterCaseCountsAsARename) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "LAKE");
    driver->click("cmdApply");
    // Names are compared with letter case: "Lake" to "LAKE" is logged as a new name and refills
    // the list.
    EXPECT_EQ(Changes(), QStringList({"U|10014|Updated Lake; Name: LAKE"}));
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Hill", "LAKE", "Pond"}));
    // The refill left no row selected: choosing the row at the old place is a change like any other.
    driver->type("txtName", "Lakeshore");
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstArea", "LAKE");
    // The chosen row is the record already on the form. Cancel dropped "Lakeshore", and loading
    // the row again brought back the stored name.
    EXPECT_EQ(driver->text("txtName"), "LAKE");
}

TEST_F(AreaEditor, AnotherUsersSaveRefusesOursAndKeepsTheEdits) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Lakeside");
    // Her save takes Seq from 0 to 1 while the form still holds 0. A save goes through only
    // against the version it knows, so ours is refused.
    Exec("UPDATE area SET Name='Shore', Seq=Seq+1, UpdateBy=? WHERE AreaID=?", {bea, lake});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // OK normally closes the window. After a refusal it must stay open, or the typed name would be
    // lost.
    ASSERT_EQ(frmArea::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtName"), "Lakeside");
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(Name(lake), "Shore");
    EXPECT_TRUE(Changes().isEmpty());
    // Seen: the next OK stores the name over her save and closes.
    driver->click("cmdOK");
    EXPECT_EQ(frmArea::Existing(), nullptr);
    EXPECT_EQ(Name(lake), "Lakeside");
    // Still the one box from the refusal, so the second OK met no version conflict although her
    // change had raised Seq.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(AreaEditor, SavePromptCancelDropsTheChange) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Lakeside");
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstArea", "Pond");
    EXPECT_EQ(ui.Boxes().first().caption1 + "/" + ui.Boxes().first().caption3, "Save/Cancel");
    // Cancel does not keep the user on Lake: it discards the edit, and the move to Pond goes on.
    EXPECT_EQ(w->TestProbe().AreaID, pond);
    EXPECT_EQ(driver->text("txtName"), "Pond");
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Name(lake), "Lake");
}

TEST_F(AreaEditor, RenameSavedInThePromptStillLoadsTheChosenRecord) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Waterfront");
    ui.ExpectBox(1, "Do you want to save this record?");
    Choose(*driver, "lstArea", "Pond");
    EXPECT_EQ(Name(lake), "Waterfront");
    // Saving refills the list in the middle of the move. Pond was row 2 behind Hill and Lake and
    // is now row 1, with Waterfront in row 2. The target has to be kept by its ID, since going by
    // the old row number would load Waterfront.
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Hill", "Pond", "Waterfront"}));
    EXPECT_EQ(driver->selectedRows("lstArea"), QStringList({"Pond"}));
    EXPECT_EQ(w->TestProbe().AreaID, pond);
    EXPECT_EQ(driver->text("txtName"), "Pond");
    EXPECT_FALSE(w->IsModified());
}

TEST_F(AreaEditor, AddWhileChangedOffersToSaveFirst) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Hill");
    driver->type("txtName", "High Hill");
    ui.ExpectBox(1, "Do you want to save this record?");
    driver->click("cmdAdd");
    EXPECT_EQ(Name(hill), "High Hill");
    // The save in the prompt also refills the list, yet the form must end on the added row and not
    // back on Hill.
    EXPECT_GT(w->TestProbe().AreaID, pond);
    EXPECT_EQ(driver->text("txtName"), "[New]");
    EXPECT_EQ(driver->selectedRows("lstArea"), QStringList({"[New]"}));
    EXPECT_FALSE(w->IsModified());
}

TEST_F(AreaEditor, RecordDeletedByAnotherUserLoadsAsNoRecord) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Lakeside");
    // The open list is not refreshed by this, so Pond can still be chosen although its row is
    // gone.
    Exec("DELETE FROM area WHERE AreaID=?", {pond});
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstArea", "Pond");
    // A failed load leaves no record at all. Had Lake's ID stayed behind, a later save or delete
    // would have hit Lake.
    EXPECT_EQ(w->TestProbe().AreaID, 0);
    EXPECT_FALSE(w->RecordLoaded());
    EXPECT_FALSE(driver->isEnabled("txtName"));
    // Neither a save nor a delete has a record to act on.
    EXPECT_TRUE(w->SaveRecord());
    driver->click("cmdDelete");
    EXPECT_EQ(Name(lake), "Lake");
    EXPECT_EQ(Name(hill), "Hill");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(AreaEditor, DeleteAsksLogsOnceAndRemovesTheRow) {
    ScriptedUi ui;
    frmArea* w = Open();
    // Nothing loaded yet: Delete does nothing (an unexpected box would fail the test).
    driver->click("cmdDelete");
    Choose(*driver, "lstArea", "Lake");
    // The first round answers Cancel, which must leave the row in place. The second confirms the
    // same question.
    ui.ExpectBox(3, "Really delete Area Lake?");
    driver->click("cmdDelete");
    EXPECT_EQ(Name(lake), "Lake");
    ui.ExpectBox(1, "Really delete Area Lake?");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().caption1 + "/" + ui.Boxes().last().caption3, "Delete/Cancel");
    EXPECT_EQ(Name(lake), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10014|Lake Deleted"}));
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Hill", "Pond"}));
    EXPECT_TRUE(driver->selectedRows("lstArea").isEmpty());
    EXPECT_FALSE(driver->isEnabled("txtName"));
    // The name stays visible in the disabled field after the delete, so text on the form does not
    // prove that a record is loaded.
    EXPECT_EQ(driver->text("txtName"), "Lake");
    EXPECT_FALSE(w->IsModified());
    // The deleted record is no longer on the form: a second Delete does nothing.
    driver->click("cmdDelete");
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(AreaEditor, DeleteOfARowAlreadyGoneLogsNothing) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstArea", "Lake");
    // The row disappears between loading and deleting. The delete then removes nothing and logs
    // nothing, but the list is still refilled and drops Lake.
    Exec("DELETE FROM area WHERE AreaID=?", {lake});
    ui.ExpectBox(1, "Really delete Area Lake?");
    driver->click("cmdDelete");
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_EQ(driver->rows("lstArea"), QStringList({"Hill", "Pond"}));
    EXPECT_EQ(Name(hill), "Hill");
}

TEST_F(AreaEditor, AreaWithALocationIsNotDeleted) {
    // The statement has two placeholders and gets one value: lake fills AreaID, and Add supplies
    // the new row's own ID for the last one.
    Add(RecordCode::Location, "UPDATE loc SET Name='Dock', AreaID=? WHERE LocID=?", {lake});
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstArea", "Lake");
    // The refusal takes the place of the "Really delete" question; it does not follow it.
    ui.ExpectBox(1, "This Area cannot be deleted because there are locations in it.");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().icon, 2);
    EXPECT_EQ(Name(lake), "Lake");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(AreaEditor, WithoutTheUpdateRightTheWindowOnlyBrowses) {
    // Set before Open(), because the buttons take their enabled state when the window opens.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmArea* w = Open();
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(b));
    Choose(*driver, "lstArea", "Lake");
    // The field still accepts typing. With no right to save there is nothing to offer, so choosing
    // Pond drops the text without a question.
    EXPECT_TRUE(driver->isEnabled("txtName"));
    driver->type("txtName", "Lakeside");
    Choose(*driver, "lstArea", "Pond");  // no question
    EXPECT_EQ(driver->text("txtName"), "Pond");
    EXPECT_EQ(Name(lake), "Lake");
    driver->click("cmdCancel");
    EXPECT_EQ(frmArea::Existing(), nullptr);
    Q_UNUSED(w);
}

TEST_F(AreaEditor, ButtonsAskForTheRightAgainAfterALogout) {
    ScriptedUi ui;
    frmArea* w = Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", "Lakeside");
    // Withdrawn after opening, so the buttons are still enabled and the refusal has to come from
    // their handlers.
    Data::Session.PrivUpdate = false;
    ui.AnswerAll("You are not allowed to change this record", 1);
    driver->click("cmdOK");
    driver->click("cmdAdd");
    driver->click("cmdDelete");
    // One refusal for each of OK, Add and Delete. OK must not close the window either, or the edit
    // would vanish unsaved.
    EXPECT_EQ(ui.Boxes().size(), 3);
    EXPECT_EQ(frmArea::Existing(), w);
    EXPECT_EQ(Name(lake), "Lake");
    // Still the three areas from SetUp: Add inserted nothing and Delete removed nothing.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM area"), "3");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(AreaEditor, NameFieldHoldsWhatTheColumnHolds) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstArea", "Lake");
    driver->type("txtName", QString(60, 'x'));
    // Of 60 typed characters the field keeps 45, so the limit applies while typing and not first
    // in the save.
    EXPECT_EQ(driver->text("txtName").size(), 45);
}

// ---- The category editor: the same frame with its own table, guard and words ----

class CategoryEditor : public EditorTest {};

TEST_F(CategoryEditor, RenamesAndRefusesToDeleteACategoryInUse) {
    const qint64 crafts = AddCategory("Crafts");
    AddCategory("Sports");
    // Puts an activity into Crafts, which is what blocks the delete below. Sports stays empty and
    // can be deleted.
    Add(RecordCode::Activity, "UPDATE act SET Name='Pottery', CategoryID=? WHERE ActID=?", {crafts});
    ScriptedUi ui;
    frmCategory* w = frmCategory::ShowWindow();
    WindowDriver d(w);
    EXPECT_EQ(w->windowTitle(), "Activity Categories");
    EXPECT_EQ(d.text("lblSelect"), "Select Category:");
    Choose(d, "lstCategory", "Crafts");
    ui.ExpectBox(1, "This Activity Category cannot be deleted because there are Activities in it.");
    d.click("cmdDelete");
    // The refused delete leaves Crafts loaded, so it can be renamed without choosing it again.
    d.type("txtName", "Arts");
    d.click("cmdApply");
    EXPECT_EQ(Value("SELECT Name FROM category WHERE CategoryID=?", {crafts}), "Arts");
    // Apply has already saved the rename, so moving on to Sports raises no question.
    Choose(d, "lstCategory", "Sports");
    ui.ExpectBox(1, "Really delete Activity Category Sports?");
    d.click("cmdDelete");
    // The refused delete left no line; the rename and the real delete are logged in the order they
    // happened.
    EXPECT_EQ(Changes(), QStringList({"U|10041|Updated Crafts; Name: Arts", "D|10041|Sports Deleted"}));
}

}  // namespace
