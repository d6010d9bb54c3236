// Loading an activity into the editor, and the checks of its name and abbreviation.
#include "facilities/ActivityEditFixture.h"
#include "facilities/frmCategory.h"
#include "facilities/Facilities_gui.h"

#include <QPlainTextEdit>

#include <functional>

namespace {

// Swim gets values that differ from column to column, so a field filled from the wrong column
// shows. Picking Canoe afterwards shows that nothing of Swim stays behind.
TEST_F(ActivityEdit, LoadFillsEveryFieldAndTheLocationNamesInNameOrder) {
    Exec(
        "UPDATE act SET NameOnSchedules='Swimming', Description='Pool time', MinCampers=0, MaxCampers=12, "
        "CountAsSched=1, MedsNeeded=1, Cost=1.1, SignupName='Swim!', SignupDescription='Bring <b>towels</b>', "
        "CategoryID=0, AltSkillActID=0, BunkNameOnBunkSched=0, UpdateBy=? WHERE ActID=?",
        {bea, swim});
    // Set to the opposite of Swim's value, so that a tick left over from Swim would be seen after
    // the switch.
    Exec("UPDATE act SET CountAsSched=0 WHERE ActID=?", {canoe});
    // Added out of name order: by id the rows would read Pool, Arena, Beach, so the expected
    // Arena, Beach, Pool can only come from sorting by name.
    for (const char* name : {"Pool", "Arena", "Beach"}) AddLocName(swim, name, lake, 4);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");

    EXPECT_EQ(form->text("txtName"), "Swim");
    EXPECT_EQ(form->text("txtAbbrev"), "SW");
    EXPECT_EQ(form->text("txtNameOnSchedules"), "Swimming");
    EXPECT_EQ(form->text("txtDescription"), "Pool time");
    EXPECT_EQ(form->text("cbxDept"), "Lake and pool");
    EXPECT_EQ(form->text("cbxCategory"), "(None)");
    EXPECT_EQ(form->text("cbxAltSkill"), "(None)");
    EXPECT_EQ(form->text("txtMinCampers"), "0");
    EXPECT_EQ(form->text("txtMaxCampers"), "12");
    // The server's own text of the float, not the double it widens to.
    EXPECT_EQ(w->txtCost->text(), "1.1");
    EXPECT_TRUE(w->chSched->isChecked());
    EXPECT_TRUE(w->chMedsNeeded->isChecked());
    EXPECT_FALSE(w->chBunkOnBunk->isChecked());
    EXPECT_EQ(form->text("txtSignupName"), "Swim!");
    EXPECT_EQ(w->txtSignupDesc->toPlainText(), "Bring <b>towels</b>");
    EXPECT_TRUE(w->UpdateInfo->text().startsWith("Bea Baker\n"));

    // The index of the last name and not a count: three names give 2, and an activity without
    // names gives -1, as Canoe does below.
    EXPECT_EQ(w->TestProbe().LastActLoc, 2);
    // The array is longer than the names in it, 3 loaded plus 101 spare, or 104. Its size
    // therefore doesn't tell where the names end; LastActLoc does.
    EXPECT_EQ(w->TestProbe().LocNames.size(), size_t(3 + 101));
    EXPECT_EQ(LocRows(), QStringList({"Arena", "Beach", "Pool"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(w->TestProbe().LocNames[i].Modified);
        EXPECT_FALSE(w->TestProbe().LocNames[i].Deleted);
        EXPECT_EQ(w->TestProbe().LocNames[i].LocationQuality, 4);
    }
    EXPECT_TRUE(form->selectedRows("lstLocNames").isEmpty());
    EXPECT_EQ(w->TestProbe().ActLocIndex, -1);
    EXPECT_EQ(form->text("txtLocName"), "");
    EXPECT_EQ(w->cbxLoc->currentIndex(), -1);
    // Filling the fields from code must not count as an edit, or merely looking at an activity
    // would raise the save question on leaving it.
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_FALSE(w->TestProbe().NameInUse);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // Another activity replaces everything, the location names included.
    Pick("Canoe");
    EXPECT_EQ(form->text("txtName"), "Canoe");
    EXPECT_EQ(w->TestProbe().LastActLoc, -1);
    EXPECT_TRUE(LocRows().isEmpty());
    EXPECT_FALSE(w->chSched->isChecked());
    EXPECT_FALSE(w->TestProbe().Modified);
}

// A popup can show only the rows it has. An id without a row must leave it empty, neither keeping
// the previous activity's choice nor silently picking another.
TEST_F(ActivityEdit, AValueNoPopupRowCarriesLeavesItEmptyAndTheSaveAsksForADepartment) {
    Exec("UPDATE act SET DeptID=9999, AltSkillActID=8888 WHERE ActID=?", {swim});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // The previous activity's choices are not carried over.
    Pick("Pottery");
    w->tabActivity->SetValue(1);
    ChooseTag("cbxAltSkill", canoe);
    // The skill just chosen counts as an edit of Pottery, so leaving it asks; the second button
    // drops the change.
    ui.ExpectBox(Util5::Button::Second, "Do you want to save this record?");
    Pick("Swim");
    EXPECT_EQ(w->cbxDept->currentIndex(), -1);
    EXPECT_EQ(w->cbxAltSkill->currentIndex(), -1);
    EXPECT_FALSE(w->TestProbe().Modified);

    form->type("txtDescription", "x");
    // Only the department is required. The empty skill popup raises no box, here or in the save
    // that follows.
    ui.ExpectBox(Util5::Button::First, "You must select a Department");
    form->click("cmdApply");
    EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Stop);
    EXPECT_TRUE(w->TestProbe().Modified);
    // Seq still at 0 shows that the refused save did not write the row.
    EXPECT_EQ(Value("SELECT Seq FROM act WHERE ActID=?", {swim}), "0");

    ChooseTag("cbxDept", arts);
    form->click("cmdApply");
    EXPECT_EQ(Value("SELECT DeptID FROM act WHERE ActID=?", {swim}), QString::number(arts));
    // No row chosen: the stored value stays.
    EXPECT_EQ(Value("SELECT AltSkillActID FROM act WHERE ActID=?", {swim}), "8888");
}

// The load breaks halfway: the act row can be read but its location names can't. The editor must
// then count as holding no activity, or a save could write Swim's leftover fields over Canoe.
TEST_F(ActivityEdit, AFailedLoadLeavesNoActivityThatASaveCouldWrite) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtDescription", "Deep end");
    Exec("RENAME TABLE actloc TO actloc_away");
    // Expected in the order they come: the question about Swim's edit first, then the error from
    // loading Canoe.
    ui.ExpectBox(Util5::Button::Second, "Do you want to save this record?");
    ui.ExpectBox(Util5::Button::First, "Database error");
    Pick("Canoe");
    // Put back at once, so that a missing table can't be the reason why the forced save below
    // writes nothing.
    Exec("RENAME TABLE actloc_away TO actloc");
    EXPECT_EQ(w->TestProbe().ActID, canoe);
    EXPECT_FALSE(Enabled("txtName"));
    EXPECT_FALSE(w->TestProbe().Loaded);
    EXPECT_FALSE(w->TestProbe().Modified);
    // Nothing on the form belongs to Canoe: even a forced save writes nothing.
    w->TestProbe().Modified = true;
    // True although nothing is written: having no loaded activity is not a failed save, and it
    // raises no third box.
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Value("SELECT Seq FROM act WHERE ActID=?", {canoe}), "0");
    EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {canoe}), "Canoe");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(ActivityEdit, LeavingTheNameOrAbbreviationChecksTheOtherListedActivities) {
    // Two activities without an abbreviation are needed for the blank case below, where Canoe's
    // empty text meets Swim's.
    Exec("UPDATE act SET Abbrev='' WHERE ActID IN (?, ?)", {swim, canoe});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Canoe");

    struct Case {
        const char* field;
        const char* text;
        const char* message;  // empty: none
    };
    // The cases run in order on one form, without saving or reloading between them. The comparison
    // ignores case, so sWIM clashes with Swim and pt with PT, but it keeps trailing spaces, so
    // "Swim " passes.
    const Case cases[] = {
        {"txtName", "sWIM", "Activity Name already in use"},
        {"txtName", "Swim ", ""},
        {"txtName", "Canoe", ""},  // its own name
        {"txtAbbrev", "pt", "Activity Abbreviation already in use"},
        {"txtAbbrev", "", "Activity Abbreviation already in use"},  // Swim has none either
        {"txtAbbrev", "CX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        // Counted before each case, so that the cases without a message also prove that no box
        // came up.
        const qsizetype before = ui.Boxes().size();
        if (*c.message) ui.ExpectBox(Util5::Button::First, c.message);
        Leave(c.field, c.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), before + (*c.message ? 1 : 0));
        // Each field has a flag of its own, set by a clash and cleared when the field is left with
        // an acceptable text.
        const bool flag = QString(c.field) == "txtName" ? w->TestProbe().NameInUse : w->TestProbe().AbbrevInUse;
        EXPECT_EQ(flag, *c.message != 0);
        if (*c.message) {
            EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Stop);
        }
    }
}

// Canoe has two reasons to be refused, a taken name and a department without a row. The box that
// appears tells which check comes first.
TEST_F(ActivityEdit, ADuplicateNameRefusesTheSaveBeforeAnythingElse) {
    const qint64 event = AddEvent(AddLocName(canoe, "Dock", lake));
    // This row is counted after each refused Apply, to show that the refusal came before any
    // stored event quality was touched.
    Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 5)", {event});
    // Its department names no row either: the name is what the save names.
    Exec("UPDATE act SET DeptID=9999 WHERE ActID=?", {canoe});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Canoe");
    ui.ExpectBox(Util5::Button::First, "Activity Name already in use");
    Leave("txtName", "POTTERY");
    ASSERT_TRUE(w->TestProbe().NameInUse);
    // The refusal holds once the field is left: Apply runs the check again, which refuses before the save runs.
    ui.ExpectBox(Util5::Button::First, "Activity Name already in use");
    form->click("cmdApply");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 1);
    EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {canoe}), "Canoe");
    EXPECT_TRUE(w->TestProbe().Modified);

    // Corrected and left again: the flag is cleared, and the department is what stops the save now.
    Leave("txtName", "Canoes");
    EXPECT_FALSE(w->TestProbe().NameInUse);
    ui.ExpectBox(Util5::Button::First, "You must select a Department");
    form->click("cmdApply");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq"), 1);
}

// Here the field is never left by Tab before Apply is clicked, so the check has to run as part of
// the click, ahead of the save.
TEST_F(ActivityEdit, ANameTypedJustBeforeApplyIsCheckedFirst) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Canoe");
    // Keyboard focus works only in an active window, and this test depends on the focus being in
    // the name field.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Another activity's name with the focus still in the field: the check's one box, and nothing stored.
    form->type("txtName", "POTTERY");
    ui.ExpectBox(Util5::Button::First, "Activity Name already in use");
    form->click("cmdApply");
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Messages(), QStringList({"Activity Name already in use"}));
    // The focus is back in the refused field, ready for the correction.
    EXPECT_EQ(form->focusedName(), "txtName");
    EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {canoe}), "Canoe");
    // Corrected, and Apply at once: the check clears its refusal before the save looks at it.
    form->type("txtName", "Canoes");
    form->click("cmdApply");
    QCoreApplication::processEvents();
    // Still the one box from the first Apply, so the corrected name was neither refused by the old
    // flag nor asked about.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {canoe}), "Canoes");
}

// This call comes from outside the form, yet it must pass through the same save question as a
// click in the list. The first button stores Swim's text before Canoe is loaded.
TEST_F(ActivityEdit, TheMainWindowsEditButtonOffersAPendingChangeFirst) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtDescription", "Deep end");
    ui.ExpectBox(Util5::Button::First, "Do you want to save this record?");
    Facilities::OpenActivity(canoe);
    EXPECT_EQ(Value("SELECT Description FROM act WHERE ActID=?", {swim}), "Deep end");
    EXPECT_EQ(w->TestProbe().ActID, canoe);
    EXPECT_FALSE(w->TestProbe().Modified);
}

// A rename stored by the question refills the list and selects the saved activity: the one the user went to is
// loaded all the same, by a click, by the main window's Edit and by Add, so what is typed next goes there.
TEST_F(ActivityEdit, ARenameStoredOnLeavingLoadsTheActivityGoneTo) {
    // The target is returned by go and not stored beforehand, because the id of an added activity
    // exists only after the click.
    struct Case {
        const char* how;
        std::function<qint64()> go;  // the activity gone to
    };
    const QList<Case> cases = {
        {"click",
         [this] {
             Pick("Canoe");
             return canoe;
         }},
        {"main window's Edit",
         [this] {
             Facilities::OpenActivity(canoe);
             return canoe;
         }},
        {"Add",
         [this] {
             form->click("cmdAdd");
             // The activity just added is taken to be the one with the highest id.
             return Value("SELECT MAX(ActID) FROM act").toLongLong();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        // Each pass renames the same activity, so the name to pick is the one the pass before
        // stored: Swim becomes Swim 1, then Swim 2, then Swim 3. This line must read n before the
        // next one raises it.
        Pick(n == 0 ? "Swim" : QString("Swim %1").arg(n));
        const QString renamed = QString("Swim %1").arg(++n);
        form->type("txtName", renamed);
        ui.ExpectBox(Util5::Button::First, "Do you want to save this record?");
        // The question comes up inside this call, so its answer has to be queued before it.
        const qint64 goneTo = c.go();
        // Looked up by id, since the name is what changes.
        EXPECT_EQ(Value("SELECT Name FROM act WHERE ActID=?", {swim}), renamed);
        EXPECT_EQ(w->TestProbe().ActID, goneTo);
        EXPECT_EQ(form->text("txtName"), Value("SELECT Name FROM act WHERE ActID=?", {goneTo}));
        // Stops the test here, because first() on an empty list is not allowed.
        ASSERT_EQ(form->selectedRows("lstAct").size(), 1);
        EXPECT_EQ(form->selectedRows("lstAct").first(), form->text("txtName"));
        EXPECT_FALSE(w->TestProbe().Modified);
        EXPECT_EQ(ui.Boxes().size(), 1) << ui.Boxes().last().message.toStdString();
        // Only the two passes that end on Canoe go on to type and save; the Add pass ends here.
        if (goneTo != canoe) continue;
        form->type("txtDescription", "Typed next");
        form->click("cmdApply");
        EXPECT_EQ(Value("SELECT Description FROM act WHERE ActID=?", {canoe}), "Typed next");
        // Guards against the list's reselection of Swim, which could send the typed text to the
        // activity that was left.
        EXPECT_NE(Value("SELECT Description FROM act WHERE ActID=?", {swim}), "Typed next");
        EXPECT_EQ(ui.Boxes().size(), 1) << ui.Boxes().last().message.toStdString();
        // Cleared so that the next pass can't find the text left by this one and succeed without
        // saving anything.
        Exec("UPDATE act SET Description='' WHERE ActID=?", {canoe});
    }
}

// Only the opening is checked here; what the category editor does is not.
TEST_F(ActivityEdit, TheCategoryButtonShowsTheCategoryEditor) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    form->click("cmdEditCat");
    frmCategory* categories = frmCategory::Existing();
    ASSERT_TRUE(categories);
    EXPECT_TRUE(categories->isVisible());
    // Without a parent it is a window of its own, which the activity editor's deletion would not
    // take along, so the test deletes it.
    EXPECT_EQ(categories->parentWidget(), nullptr);
    delete categories;
}

}  // namespace
