// The locations editor: loading a location with the activity-locations held there, the save with its area check
// and change text, the delete with its in-use list, the two edit buttons and the window's layout.
#include "facilities/EditorFixture.h"
#include "facilities/frmActivity.h"
#include "facilities/frmLocation.h"
#include "people/frmDept.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <iterator>
#include <optional>

namespace {

// Fixture for the tests below: Dock lies in Lake and is used by three activity-locations of two
// activities, while Field lies in Hill and is used by none. The tests count on exactly these rows:
// the refusal to delete needs a location in use, the plain delete needs one that is free, and list
// contents are compared in full.
class LocationEditor : public EditorTest {
protected:
    // The base SetUp can stop early, on a skip or a failed ASSERT, and that only leaves the base
    // function. Without the test here the inserts would run with no database, log or user behind
    // them.
    void SetUp() override {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lake = AddArea("Lake");
        hill = AddArea("Hill");
        arts = AddArea("Arts & Crafts");
        dock = AddLocation("Dock", lake);
        field = AddLocation("Field", hill);
        swim = AddActivity("Swim");
        canoe = AddActivity("Canoe");
        AddActLoc(swim, dock, "Shallow");
        AddActLoc(swim, dock, "Deep");
        AddActLoc(canoe, dock, "Bay");
    }
    // The windows go first, while the user, the log and the database are still there. The base
    // TearDown then runs the pending deferred deletes before it clears the session and closes the
    // log.
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmLocation::Existing());
        TestSupport::DeleteDroppingEdits(frmActivity::Existing());
        EditorTest::TearDown();
    }
    // Add puts the new row's key behind the values given, so the key must be the last placeholder:
    // for Dock the three are bound as "Dock", lake's ID and the new LocID.
    qint64 AddLocation(const QString& name, qint64 area) {
        return Add(RecordCode::Location, "UPDATE loc SET Name=?, AreaID=? WHERE LocID=?", {name, area});
    }
    qint64 AddActivity(const QString& name) {
        return Add(RecordCode::Activity, "UPDATE act SET Name=? WHERE ActID=?", {name});
    }
    qint64 AddActLoc(qint64 act, qint64 loc, const QString& name) {
        return Add(RecordCode::ActivityLocation, "UPDATE actloc SET ActID=?, LocID=?, Name=? WHERE ActLocID=?",
                   {act, loc, name});
    }
    // Replaces the driver as well, so driver refers to the window opened last. A test that deletes
    // the window and wants another must come through here again before it uses driver.
    frmLocation* Open() {
        frmLocation* w = frmLocation::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // Opens the window on a location.
    frmLocation* OpenOn(const QString& name) {
        frmLocation* w = Open();
        // A name the list does not show is recorded as a failure by Choose, but the window still
        // comes back with nothing picked.
        Choose(*driver, "lstLocation", name);
        return w;
    }
    // Reads the stored value, not what the window holds. A column name cannot be a bound
    // parameter, so it is put into the text, while the ID is bound. A deleted location gives
    // "(none)".
    QString Column(const QString& column, qint64 id) {
        return Value(QStringLiteral("SELECT `%1` FROM loc WHERE LocID=?").arg(column), {id});
    }

    // Keys handed out by the server in SetUp, 0 until then. Tests compare against these and not
    // against fixed numbers.
    qint64 lake = 0, hill = 0, arts = 0;
    qint64 dock = 0, field = 0;
    qint64 swim = 0, canoe = 0;
    std::optional<WindowDriver> driver;
};

TEST_F(LocationEditor, OpensWithNothingLoadedThenLoadsTheLocationAndWhatUsesIt) {
    ScriptedUi ui;
    frmLocation* w = Open();
    EXPECT_EQ(w->windowTitle(), "Locations");
    EXPECT_EQ(driver->rows("lstLocation"), QStringList({"Dock", "Field"}));
    for (const char* f : {"txtName", "cbxArea", "chMultiple", "chMeds", "chMeals"}) EXPECT_FALSE(driver->isEnabled(f));
    EXPECT_TRUE(driver->rows("lstUsedBy").isEmpty());
    EXPECT_EQ(driver->text("UpdateInfo"), "");
    // Areas by name, shown as named: a popup row has no keyboard shortcut to mark.
    QComboBox* areas = w->cbxArea;
    QStringList names;
    for (int i = 0; i < areas->count(); ++i) names << areas->itemText(i);
    EXPECT_EQ(names, QStringList({"Arts & Crafts", "Hill", "Lake"}));

    Choose(*driver, "lstLocation", "Dock");
    EXPECT_EQ(w->TestProbe().LocID, dock);
    for (const char* f : {"txtName", "cbxArea", "chMultiple", "chMeds", "chMeals"}) EXPECT_TRUE(driver->isEnabled(f));
    EXPECT_EQ(driver->text("txtName"), "Dock");
    EXPECT_EQ(areas->currentData().toLongLong(), lake);
    EXPECT_FALSE(w->IsModified());
    // Two activity-locations of one activity: two rows, in name order, both naming that activity.
    EXPECT_EQ(driver->rows("lstUsedBy"), QStringList({"Canoe Bay", "Swim Deep", "Swim Shallow"}));
    // Rows count from 0, so row 0 is Canoe Bay and rows 1 and 2 are the two Swim entries. The tag
    // is the activity's key, not the activity-location's, and the edit button's test below relies
    // on that to reach the right activity.
    EXPECT_EQ(w->lstUsedBy->RowTag(1).toLongLong(), swim);
    EXPECT_EQ(w->lstUsedBy->RowTag(2).toLongLong(), swim);
    EXPECT_TRUE(driver->text("UpdateInfo").startsWith(DispUtil::GetUserFullname(admin)));

    // A box ticked and unticked again still counts as a change.
    driver->check("chMeds");
    EXPECT_TRUE(w->IsModified());
    driver->uncheck("chMeds");
    EXPECT_TRUE(w->IsModified());

    // The answer has to be queued before the click, since the box comes up while Choose is still
    // running. The third button lets the move to Field go on, and the window is unmodified
    // afterwards.
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstLocation", "Field");
    EXPECT_TRUE(driver->rows("lstUsedBy").isEmpty());
    EXPECT_EQ(areas->currentData().toLongLong(), hill);
    EXPECT_FALSE(w->IsModified());
}

TEST_F(LocationEditor, StoredFlagsAndAreasLoadAsTheyRead) {
    ScriptedUi ui;
    // Written before the window opens, so these are the values it loads. A stored 2 has to show as
    // ticked just as 1 does, and area 999 matches no row.
    Exec("UPDATE loc SET MultipleEvents=1, MedsNeeded=2, SpecialMeals=0, AreaID=999 WHERE LocID=?", {dock});
    frmLocation* w = OpenOn("Dock");
    EXPECT_TRUE(w->chMultiple->isChecked());
    EXPECT_TRUE(w->chMeds->isChecked());
    EXPECT_FALSE(w->chMeals->isChecked());
    // An area that no longer exists: none chosen.
    EXPECT_EQ(w->cbxArea->currentIndex(), -1);
    EXPECT_FALSE(w->IsModified());
}

// One edit of Dock and what its save must leave behind. logged is the text after the action and
// record code in the log line. relisted tells whether the save refills the location list, which
// happens in the cases that change the name and not in the others.
struct SaveCase {
    const char* what;
    std::function<void(WindowDriver&)> edit;
    QString logged;
    bool relisted;
};

// Each case starts from the same stored Dock, edits it, applies, and compares the window, the row
// and the log. The log text names the location as it was before the save, so a rename to Jetty
// still reads "Updated Dock".
TEST_F(LocationEditor, SaveLogsTheChangedFieldsInOrder) {
    const SaveCase cases[] = {
        {"name only", [](WindowDriver& d) { d.type("txtName", "Jetty"); }, "Updated Dock; Name: Jetty", true},
        {"name and area",
         [](WindowDriver& d) {
             // The area is picked before the name is typed, yet the log expects the name first:
             // the order is that of the fields, not of the edits.
             d.choose("cbxArea", "Hill");
             d.type("txtName", "Jetty");
         },
         "Updated Dock; Name: Jetty; Area: Hill", true},
        {"area with an ampersand", [](WindowDriver& d) { d.choose("cbxArea", "Arts & Crafts"); },
         "Updated Dock; Area: Arts & Crafts", false},
        {"special meals", [](WindowDriver& d) { d.check("chMeals"); }, "Updated Dock; Special Meals: Yes", false},
        {"all flags",
         [](WindowDriver& d) {
             d.check("chMultiple");
             d.check("chMeds");
             d.check("chMeals");
         },
         "Updated Dock; Multiple Events: Yes; Medications Needed: Yes; Special Meals: Yes", false},
        {"nothing in the end",
         [](WindowDriver& d) {
             // Ends where it began, but the window still counts as modified. The save therefore
             // goes through, raises Seq and logs a line that names no field.
             d.check("chMultiple");
             d.uncheck("chMultiple");
         },
         "Updated Dock", false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has saved into this row, so the fields are put back. Seq is left as it
        // stands, which is why the expected number is taken from the window after loading.
        Exec("UPDATE loc SET Name='Dock', AreaID=?, MultipleEvents=0, MedsNeeded=0, SpecialMeals=0 WHERE LocID=?",
             {lake, dock});
        ScriptedUi ui;
        frmLocation* w = OpenOn("Dock");
        const qint64 seq = w->FrameProbe().Seq;
        c.edit(*driver);
        ASSERT_TRUE(w->IsModified());
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        // The window must take over the raised number along with the row. If it kept the old one,
        // its next save would look like a clash with another user's.
        EXPECT_EQ(w->FrameProbe().Seq, seq + 1);
        EXPECT_EQ(Column("Seq", dock), QString::number(seq + 1));
        // value(0) gives an empty string when nothing was logged, so a missing line shows as a
        // failed comparison and not as an index out of range.
        EXPECT_EQ(Changes().value(0), "U|10004|" + c.logged);
        EXPECT_EQ(Column("Name", dock), driver->text("txtName"));
        EXPECT_EQ(Column("AreaID", dock), QString::number(w->cbxArea->currentData().toLongLong()));
        // A refill leaves no row selected; otherwise the saved location stays chosen.
        EXPECT_EQ(driver->selectedRows("lstLocation").isEmpty(), c.relisted);
        EXPECT_EQ(driver->rows("lstLocation").contains("Jetty"), c.relisted);
        // The next case must load the reset row into a new window. Deferred deletes wait for an
        // event loop that the test does not return to, so they are sent by hand.
        TestSupport::DeleteDroppingEdits(frmLocation::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The log is closed before its file is removed and then opened anew, so that the next
        // case's line is again the first one.
        Log::CloseLog();
        QFile::remove(DayFile(".log"));
        ASSERT_TRUE(Log::OpenLog());
    }
}

// The save compares the stored number with the 0 or 1 the box would write. Medications is never
// touched, but its 2 loads as ticked and would be written as 1, so it is logged and rewritten too.
// Special Meals goes from 2 to 0.
TEST_F(LocationEditor, AStoredFlagOtherThanZeroOrOneIsRewritten) {
    ScriptedUi ui;
    Exec("UPDATE loc SET MedsNeeded=2, SpecialMeals=2 WHERE LocID=?", {dock});
    frmLocation* w = OpenOn("Dock");
    driver->uncheck("chMeals");
    driver->click("cmdApply");
    EXPECT_FALSE(w->IsModified());
    // Both differ from what the boxes write, ticked or not.
    EXPECT_EQ(Changes(), QStringList({"U|10004|Updated Dock; Medications Needed: Yes; Special Meals: No"}));
    EXPECT_EQ(Column("MedsNeeded", dock), "1");
    EXPECT_EQ(Column("SpecialMeals", dock), "0");
}

TEST_F(LocationEditor, NoAreaRefusesTheSaveBeforeAnyQuery) {
    ScriptedUi ui;
    // Area 0 loads as no choice, so the window opens on a location that cannot be saved until an
    // area is picked.
    Exec("UPDATE loc SET AreaID=0 WHERE LocID=?", {dock});
    frmLocation* w = OpenOn("Dock");
    driver->type("txtName", "Jetty");
    // With the table gone a query would show a database error, which no test expects.
    Exec("RENAME TABLE loc TO loc_away");
    ui.ExpectBox(1, "You must select an Area");
    driver->click("cmdOK");
    // The table must be back before Column reads it and before the later save.
    Exec("RENAME TABLE loc_away TO loc");
    // Just the one box: a query on the missing table would have added a second. OK also leaves the
    // window open with its change when the save is refused.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().value(0).icon, 2);
    EXPECT_EQ(frmLocation::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Column("Name", dock), "Dock");
    // Once an area is chosen the save goes through.
    driver->choose("cbxArea", "Hill");
    driver->click("cmdApply");
    EXPECT_EQ(Changes(), QStringList({"U|10004|Updated Dock; Name: Jetty; Area: Hill"}));
}

TEST_F(LocationEditor, AnotherUsersSaveRefusesOursAndTheChangeStaysPending) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Dock");
    driver->check("chMeals");
    // Stands for a save by the second user: the row's Seq moves past the one the window loaded,
    // and UpdateBy supplies the name shown in the refusal, Bea Baker.
    Exec("UPDATE loc SET Name='Pier', Seq=Seq+1, UpdateBy=? WHERE LocID=?", {bea, dock});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    EXPECT_EQ(frmLocation::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->chMeals->isChecked());
    // The refused save must write nothing, neither the flag nor a log line, while the tick stays
    // in the window.
    EXPECT_EQ(Column("SpecialMeals", dock), "0");
    EXPECT_TRUE(Changes().isEmpty());
    // Choosing another location offers the change again.
    ui.ExpectBox(3, "Do you want to save this record?");
    Choose(*driver, "lstLocation", "Field");
    EXPECT_EQ(w->TestProbe().LocID, field);
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(LocationEditor, ALocationGoneSinceTheListWasFilledLoadsNothingToSave) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Dock");
    // Deleted after the list was filled, so the list still shows Field and the click lands on a
    // row whose record is gone.
    Exec("DELETE FROM loc WHERE LocID=?", {field});
    Choose(*driver, "lstLocation", "Field");
    for (const char* f : {"txtName", "cbxArea", "chMultiple", "chMeds", "chMeals"}) EXPECT_FALSE(driver->isEnabled(f));
    EXPECT_EQ(driver->text("txtName"), "");
    // Forces a save with no location loaded. It must report success, so that a caller can go on,
    // and must not write to Dock, which was loaded before.
    w->FrameProbe().Modified = true;
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Column("Name", dock), "Dock");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(LocationEditor, InUseListIsCutAfterFiftyCharacters) {
    const QString forty(40, 'x');
    const struct {
        QStringList entries;
        QString shown;
    } cases[] = {
        {{"Swim Deep"}, "Swim Deep"},
        {{"Swim Deep", "Canoe Bay"}, "Swim Deep, Canoe Bay"},
        {{forty, "Swim Deep"}, forty + ", Swim Dee..."},
        {{forty, "Swim Dee"}, forty + ", Swim Dee"},
        {{QString(50, 'y')}, QString(50, 'y')},
        {{QString(51, 'y')}, QString(50, 'y') + "..."},
    };
    // The separator counts towards the fifty: 40 + 2 + 8 for "Swim Dee" makes 50 and stays whole,
    // while "Swim Deep" makes 51, loses its last letter and gets the dots. The dots come on top of
    // the fifty characters.
    for (const auto& c : cases)
        EXPECT_EQ(frmLocation::InUseList(c.entries), c.shown) << c.entries.join("|").toStdString();
}

TEST_F(LocationEditor, DeleteOfALocationInUseNamesWhatUsesIt) {
    // Two entries of 24 characters each: 50 with the ", " between them; one character more is cut.
    const qint64 beach = AddLocation("Beach", lake);
    const qint64 sailing = AddActivity("Sailing");
    AddActLoc(sailing, beach, "North Shore 1234");
    const qint64 south = AddActLoc(sailing, beach, "South Shore 1234");
    const QString prefix = "This Location cannot be deleted because these Activities are in it: ";
    const struct {
        QString southName;
        QStringList shown;  // either order: the server is asked for none
    } cases[] = {
        {"South Shore 1234",
         {"Sailing North Shore 1234, Sailing South Shore 1234", "Sailing South Shore 1234, Sailing North Shore 1234"}},
        {"South Shore 12345",
         {"Sailing North Shore 1234, Sailing South Shore 1234...",
          "Sailing South Shore 12345, Sailing North Shore 123..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.southName.toStdString());
        // With the longer name the entries have 24 and 25 characters, 51 with the separator. The
        // last character is cut, whichever entry comes last, so the two accepted texts end
        // differently.
        Exec("UPDATE actloc SET Name=? WHERE ActLocID=?", {c.southName, south});
        ScriptedUi ui;
        OpenOn("Beach");
        ui.ExpectBox(1, prefix);
        driver->click("cmdDelete");
        // Fatal on purpose, because the lines below index the first box. One box also means that
        // the refusal came without the delete question before it.
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        // Only the start of the message was matched by ExpectBox. The list after the prefix is cut
        // out here and may be in either order.
        EXPECT_TRUE(c.shown.contains(ui.Boxes()[0].message.mid(prefix.size()))) << ui.Boxes()[0].message.toStdString();
        EXPECT_EQ(Column("Name", beach), "Beach");
        EXPECT_TRUE(driver->isEnabled("txtName"));
        TestSupport::DeleteDroppingEdits(frmLocation::Existing());
    }
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(LocationEditor, DeleteAsksThenRemovesAndDisablesTheFields) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Field");
    // Typed but not saved. The question and the log line name the location as the field shows it,
    // Meadow, although the row still says Field.
    driver->type("txtName", "Meadow");
    ui.ExpectBox(3, "Really delete Location Meadow?");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().value(0).icon, 3);
    // The delete box has its Delete on button 1 and Cancel on button 3, so the answer 3 above
    // backs out and the 1 below goes ahead.
    EXPECT_EQ(ui.Boxes().value(0).caption1 + "/" + ui.Boxes().value(0).caption3, "Delete/Cancel");
    EXPECT_EQ(Column("Name", field), "Field");
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_TRUE(w->IsModified());

    ui.ExpectBox(1, "Really delete Location Meadow?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column("Name", field), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10004|Meadow Deleted"}));
    EXPECT_EQ(driver->rows("lstLocation"), QStringList({"Dock"}));
    for (const char* f : {"txtName", "cbxArea", "chMultiple", "chMeds", "chMeals"}) EXPECT_FALSE(driver->isEnabled(f));
    // The typed name was still pending. It has to be dropped together with the record, or the
    // window would go on offering to save a location that no longer exists.
    EXPECT_FALSE(w->IsModified());
    // Pressed again there is nothing left to delete: no question, no log line.
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(Changes().size(), 1);
}

TEST_F(LocationEditor, ChangesRetestTheRightWhenPressed) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Field");
    driver->type("txtName", "Meadow");
    // Taken away after the window was opened and edited, so a check made only on opening would
    // miss it. Apply, Delete and Add must each ask again when pressed.
    Data::Session.PrivUpdate = false;
    ui.AnswerAll("You are not allowed to change this record", 1);
    driver->click("cmdApply");
    driver->click("cmdDelete");
    driver->click("cmdAdd");
    // One refusal for each of the three buttons. The two rows counted below show that Add made no
    // new location and Delete removed none.
    EXPECT_EQ(ui.Boxes().size(), 3);
    EXPECT_EQ(Column("Name", field), "Field");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM loc"), "2");
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_TRUE(w->IsModified());
}

TEST_F(LocationEditor, EditSelectedActivityOpensTheActivityEditorOnIt) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Dock");
    ui.ExpectBox(1, "Select an Activity");
    driver->click("cmdEditAct");
    EXPECT_EQ(ui.Boxes().value(0).icon, 2);
    // With no row selected the button must stop at the message and not create an activity window.
    EXPECT_EQ(frmActivity::Existing(), nullptr);

    driver->choose("lstUsedBy", "Swim Shallow");
    driver->click("cmdEditAct");
    frmActivity* act = frmActivity::Existing();
    ASSERT_NE(act, nullptr);
    EXPECT_TRUE(act->isVisible());
    EXPECT_EQ(act->TestProbe().ActID, swim);

    // The activity editor asks about its own change before it loads the other activity.
    act->TestProbe().Modified = true;
    // The activity editor was opened over this window, which is made active again before its list
    // is used.
    w->activateWindow();
    driver->choose("lstUsedBy", "Canoe Bay");
    ui.ExpectBox(2, "Do you want to save this record?");
    driver->click("cmdEditAct");
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(act->TestProbe().ActID, canoe);
}

// The activity renamed in the editor its pencil opened is listed under its new name at once.
TEST_F(LocationEditor, AnActivityRenamedThroughThePencilIsListedAsStored) {
    const qint64 dept =
        Add(RecordCode::Department, "UPDATE dept SET Name='WF', Description='Waterfront' WHERE DeptID=?");
    // Has no WHERE, so every activity gets the department, Canoe among them, before the editor
    // loads it.
    Exec("UPDATE act SET DeptID=?", {dept});
    Data::Session.PrivActivity = true;
    ScriptedUi ui;
    OpenOn("Dock");
    driver->choose("lstUsedBy", "Canoe Bay");
    driver->click("cmdEditAct");
    frmActivity* act = frmActivity::Existing();
    ASSERT_NE(act, nullptr);
    WindowDriver activity(act);
    activity.type("txtName", "Kayak");
    activity.click("cmdApply");
    // If the save did not go through, the boxes shown on the way are printed with the failure, as
    // they tell the reason.
    EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {canoe}), "Kayak") << ui.Messages().join(" / ").toStdString();
    EXPECT_EQ(driver->rows("lstUsedBy"), QStringList({"Kayak Bay", "Swim Deep", "Swim Shallow"}));
    Data::Session.PrivActivity = false;
}

TEST_F(LocationEditor, EditButtonsOfBothEditorsShowTheOtherWindow) {
    ScriptedUi ui;
    OpenOn("Dock");
    driver->click("cmdEditArea");
    ASSERT_NE(frmArea::Existing(), nullptr);
    EXPECT_TRUE(frmArea::Existing()->isVisible());
    // The popup keeps its rows and choice.
    EXPECT_EQ(frmLocation::Existing()->cbxArea->currentData().toLongLong(), lake);

    // Removed first, so that a locations window found afterwards can only have been opened by the
    // activity editor's button.
    TestSupport::DeleteDroppingEdits(frmLocation::Existing());
    frmActivity* act = frmActivity::OpenActivity(swim);
    act->cmdEditLoc_Pressed();
    ASSERT_NE(frmLocation::Existing(), nullptr);
    EXPECT_TRUE(frmLocation::Existing()->isVisible());
}

// An area added and saved through the pencil is offered at once, with the location's own area still chosen and
// nothing to save; the same for a department added from the activity editor.
TEST_F(LocationEditor, WhatThePencilsEditorSavesIsOfferedAtOnce) {
    ScriptedUi ui;
    frmLocation* w = OpenOn("Dock");
    driver->click("cmdEditArea");
    frmArea* areas = frmArea::Existing();
    ASSERT_NE(areas, nullptr);
    WindowDriver areaWindow(areas);
    areaWindow.click("cmdAdd");
    areaWindow.type("txtName", "Meadow");
    areaWindow.click("cmdOK");
    EXPECT_TRUE(driver->rows("cbxArea").contains("Meadow"));
    EXPECT_EQ(w->cbxArea->currentData().toLongLong(), lake);
    // Refilling the popup and choosing Lake again must not count as an edit by the user.
    EXPECT_FALSE(w->IsModified());
    driver->choose("cbxArea", "Meadow");
    driver->click("cmdOK");
    // Follows the stored AreaID to the area's name, which shows that the new popup row carries the
    // key of the area just added and not only its text.
    EXPECT_EQ(Value("SELECT area.Name FROM loc INNER JOIN area ON loc.AreaID=area.AreaID WHERE LocID=?", {dock}),
              "Meadow");

    frmActivity* act = frmActivity::OpenActivity(swim);
    WindowDriver activity(act);
    activity.click("cmdEditDept");
    frmDept* depts = frmDept::Existing();
    ASSERT_NE(depts, nullptr);
    WindowDriver deptWindow(depts);
    deptWindow.click("cmdAdd");
    deptWindow.type("txtName", "WF");
    deptWindow.type("txtDescription", "Waterfront");
    deptWindow.click("cmdApply");
    EXPECT_TRUE(activity.rows("cbxDept").join("|").contains("Waterfront"))
        << activity.rows("cbxDept").join("|").toStdString();
    EXPECT_FALSE(act->TestProbe().Modified);
    // Neither TearDown closes the department window, so the test deletes it itself.
    delete depts;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LocationEditor, WiderAndTallerTheListsGrowAndTheFieldsAndButtonsFollow) {
    ScriptedUi ui;
    frmLocation* w = Open();
    // Smaller than the window allows: it stops at 485 by 350, and that known size is the base for
    // the differences measured below.
    w->resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(485, 350));
    const char* names[] = {"lstLocation", "RectUpdate", "UpdateInfo",  "cmdAdd",     "cmdDelete",
                           "txtName",     "cbxArea",    "cmdEditArea", "chMultiple", "chMeals",
                           "lstUsedBy",   "cmdEditAct", "cmdOK",       "cmdApply",   "cmdCancel"};
    QList<QRect> before;
    for (const char* n : names) before << driver->control<QWidget>(n)->geometry();
    // Two different amounts, so that a control following the wrong direction cannot pass by
    // chance.
    const int dx = 100, dy = 60;
    w->resize(485 + dx, 350 + dy);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(w->size(), QSize(485 + dx, 350 + dy));
    // What each control does: widen, move right, lengthen, move down.
    const struct {
        // Factors of 0 or 1 for dx and dy, one row for each entry of names in the same order; a
        // control added to one list needs its row in the other. The first, lstLocation, {1, 0, 1,
        // 0}, becomes 100 wider and 60 taller in place. The eleventh, lstUsedBy, {0, 1, 1, 0},
        // moves right by 100 and becomes 60 taller at the same width.
        int growX, moveX, growY, moveY;
    } expected[] = {
        {1, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0},
        {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1},
    };
    // Checks the zeros as well as the ones: a control that should keep its width or place fails if
    // it shifts by a single pixel.
    for (int i = 0; i < int(std::size(names)); ++i) {
        SCOPED_TRACE(names[i]);
        const QRect b = before[i], a = driver->control<QWidget>(names[i])->geometry();
        EXPECT_EQ(a.width() - b.width(), expected[i].growX * dx);
        EXPECT_EQ(a.x() - b.x(), expected[i].moveX * dx);
        EXPECT_EQ(a.height() - b.height(), expected[i].growY * dy);
        EXPECT_EQ(a.y() - b.y(), expected[i].moveY * dy);
    }
}

}  // namespace
