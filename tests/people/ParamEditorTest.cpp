// The weight-set editor on the record editor frame: Add, loading, saving the twelve weights under the row version,
// Delete, the camp words and browsing without the right to change.
#include "facilities/EditorFixture.h"
#include "people/frmParam.h"
#include "support/EndWindows.h"

#include <QLineEdit>

#include <optional>

namespace {

class ParamEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would run against a database that was never prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // Words that differ from the default ones, so a label or log text with a built-in word
        // instead of the camp's own is noticed.
        Data::Days.BunkWord = "Cabin";
        Data::Days.UnitWord = "Village";
        Data::Days.CITWord = "LIT";
        // An Interest that single precision cannot hold exactly: its shown form must still count as unchanged.
        day = AddSet("Day staff", 1.25, 1.1);
        night = AddSet("Night staff", 0, 0);
    }
    void TearDown() override {
        // The window is removed before the base fixture ends, and the posted deletions are then
        // delivered by hand, because no event loop runs here to do it.
        TestSupport::DeleteDroppingEdits(frmParam::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }
    // Available is 2 in every set made here, and the weights not named keep the column defaults.
    // The statement has four placeholders for three values: the last one, the ParamID, is filled
    // in by Add.
    qint64 AddSet(const QString& name, double skill, double interest) {
        return Add(RecordCode::ParamSet, "UPDATE param SET Name=?, Available=2, Skill=?, Interest=? WHERE ParamID=?",
                   {name, skill, interest});
    }
    // Has to run before the driver is used, since the optional is empty until then. A second call
    // replaces the driver with one for the window just shown.
    frmParam* Open() {
        frmParam* w = frmParam::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text between
    // backticks. Pass only names written out in the tests.
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM param WHERE ParamID=?", {id});
    }

    qint64 day = 0, night = 0;
    std::optional<WindowDriver> driver;
};

// The name field is left out because it is not a weight: it starts as [New] rather than 0 and has
// its own checks.
const char* const kWeightFields[] = {"txtAvailable", "txtNoFree",  "txtBunk",          "txtUnit",
                                     "txtAdjUnit",   "txtEGroup",  "txtBusySecondary", "txtSkill",
                                     "txtDept",      "txtVeteran", "txtXCIT",          "txtInterest"};

TEST_F(ParamEditor, OpensWithCampWordsAndLoadsASetUnmodified) {
    ScriptedUi ui;
    frmParam* w = Open();
    EXPECT_EQ(w->windowTitle(), "Scheduling Parameters");
    EXPECT_EQ(driver->rows("lstParam"), QStringList({"Day staff", "Night staff"}));
    // The list is filled but no row is chosen, which is why the weight fields are still disabled
    // in the loop below.
    EXPECT_TRUE(driver->selectedRows("lstParam").isEmpty());
    for (const char* f : kWeightFields) EXPECT_FALSE(driver->isEnabled(f)) << f;
    EXPECT_EQ(driver->text("lblBunk"), "Cabin:");
    EXPECT_EQ(driver->text("lblUnit"), "Village:");
    EXPECT_EQ(driver->text("lblAdjUnit"), "Adjacent Village:");
    EXPECT_EQ(driver->text("lblFormerCIT"), "Former LIT:");
    Choose(*driver, "lstParam", "Day staff");
    EXPECT_EQ(w->TestProbe().ParamID, day);
    EXPECT_EQ(driver->text("txtAvailable"), "2");
    EXPECT_EQ(driver->text("txtSkill"), "1.25");
    // Single precision holds about 1.10000002 for 1.1. The field must show the short form, and the
    // comparison behind IsModified must not take the difference for an edit.
    EXPECT_EQ(driver->text("txtInterest"), "1.1");
    EXPECT_EQ(driver->text("txtNoFree"), "0");
    for (const char* f : kWeightFields) EXPECT_TRUE(driver->isEnabled(f)) << f;
    EXPECT_FALSE(w->IsModified());
}

TEST_F(ParamEditor, AddedSetIsLoggedOnlyAtItsFirstSave) {
    ScriptedUi ui;
    frmParam* w = Open();
    driver->click("cmdAdd");
    const qint64 added = w->TestProbe().ParamID;
    // Ids rise in the order of creation, and night was made after day, so a larger id can belong
    // to neither of the two sets from SetUp.
    ASSERT_GT(added, night);
    EXPECT_EQ(driver->selectedRows("lstParam"), QStringList({"[New]"}));
    EXPECT_EQ(driver->text("txtName"), "[New]");
    for (const char* f : kWeightFields) EXPECT_EQ(driver->text(f), "0") << f;
    // The new set already has an id, yet it counts as unmodified and has left no line in the
    // change log. The first line comes with the Apply below.
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(Changes().isEmpty());
    driver->type("txtName", "Day staff");
    driver->click("cmdApply");
    // The line opens with the name before the save, here [New], and gives the new one as a changed
    // field.
    EXPECT_EQ(Changes(), QStringList({"U|10020|Updated [New]; Name: Day staff"}));
    // Names need not be unique: the new set takes its place by name beside the older one, and both
    // stay listed.
    EXPECT_EQ(driver->rows("lstParam"), QStringList({"Day staff", "Day staff", "Night staff"}));
}

TEST_F(ParamEditor, SaveLogsTheChangedWeightsOnly) {
    ScriptedUi ui;
    frmParam* w = Open();
    Choose(*driver, "lstParam", "Day staff");
    // Nothing typed: nothing read or written.
    EXPECT_TRUE(w->SaveRecord());
    EXPECT_EQ(Column("Seq", day), "0");
    driver->type("txtAvailable", "5");
    driver->type("txtSkill", "1.5");
    driver->click("cmdApply");
    EXPECT_EQ(Changes(), QStringList({"U|10020|Updated Day staff; Available: 5; Skill: 1.5"}));
    EXPECT_EQ(Column("Seq", day), "1");
    // Interest was not typed, so it must come through the save unharmed. Only the first three
    // characters are compared, as the server may print more digits of a float.
    EXPECT_EQ(Column("Interest", day).left(3), "1.1");
    // Typed back to what is stored: written, with only the name in the text.
    driver->type("txtAvailable", "5");
    driver->click("cmdApply");
    // Typing marks the set as modified even when the text ends up the same, so the row is written
    // and its version goes from 1 to 2, but no field differs enough to be listed.
    EXPECT_EQ(Changes().last(), "U|10020|Updated Day staff");
    EXPECT_EQ(Column("Seq", day), "2");
    // The form has to follow the row version after its own saves. If it stayed at 1, the next save
    // would look like a clash with another user.
    EXPECT_EQ(w->FrameProbe().Seq, 2);
    EXPECT_FALSE(w->IsModified());
}

TEST_F(ParamEditor, WeightsAreReadByTheirLeadingNumber) {
    // Each case holds three views of one entry: the text typed, the number the column ends up
    // with, and the text in the log, which repeats the typing rather than the number.
    struct Case {
        const char* field;
        const char* column;
        const char* typed;
        const char* stored;  // as the server gives it back, the two float columns to two places
        const char* logged;
    };
    // Text with no leading number counts as 0, and anything after the number is ignored.
    // Whole-number columns round halves away from zero: -2.5 is stored as -3 and 2.5x as 3. The
    // two float columns keep their fraction. The entry with a leading blank is logged with it,
    // hence two spaces after the colon.
    const Case cases[] = {
        {"txtAvailable", "Available", "abc", "0", "Available: abc"},
        {"txtNoFree", "NoFree", "2.6", "3", "NoFree: 2.6"},
        {"txtBunk", "Bunk", "-2", "-2", "Cabin: -2"},
        {"txtAdjUnit", "AdjacentUnit", "-2.5", "-3", "Adjacent Village: -2.5"},
        {"txtVeteran", "Veteran", "2.5x", "3", "Camp Veteran: 2.5x"},
        {"txtXCIT", "XCIT", " 7", "7", "Former LIT:  7"},
        {"txtSkill", "Skill", "0.5", "0.50", "Skill: 0.5"},
        {"txtSkill", "Skill", "1.25", "1.25", "Skill: 1.25"},
        {"txtInterest", "Interest", "-0.75", "-0.75", "Interest: -0.75"},
    };
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstParam", "Day staff");
    // The cases share one set and build on each other: every Apply leaves its value in the row,
    // and the checks after the loop read these leftovers, such as 1.25 from the second Skill case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        driver->type(c.field, c.typed);
        driver->click("cmdApply");
        const QString column = c.column;
        // The cast gives the float columns a fixed text form, so 0.5 comes back as 0.50 whatever
        // digits the server would print otherwise.
        const QString stored =
            column == "Skill" || column == "Interest"
                ? Value("SELECT CAST(`" + column + "` AS DECIMAL(8,2)) FROM param WHERE ParamID=?", {day})
                : Column(column, day);
        EXPECT_EQ(stored, c.stored);
        // The field keeps what was typed until the set is loaded again.
        EXPECT_EQ(driver->text(c.field), c.typed);
        // The added semicolon closes the last item like the others, so the search matches whole
        // items only: Skill: 0.5 would not be found inside Skill: 0.55.
        const QString last = Changes().last() + ";";
        EXPECT_TRUE(last.contains(QString("; ") + c.logged + ";")) << last.toStdString();
    }
    // Going to another set and back forces a fresh load, after which the fields show the stored
    // numbers: abc has become 0 and 2.6 has become 3.
    Choose(*driver, "lstParam", "Night staff");
    Choose(*driver, "lstParam", "Day staff");
    EXPECT_EQ(driver->text("txtAvailable"), "0");
    EXPECT_EQ(driver->text("txtNoFree"), "3");
    EXPECT_EQ(driver->text("txtAdjUnit"), "-3");
    EXPECT_EQ(driver->text("txtSkill"), "1.25");
    EXPECT_EQ(driver->text("txtInterest"), "-0.75");
}

TEST_F(ParamEditor, RenameByLetterCaseIsStoredButNeitherLoggedNorRelisted) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstParam", "Day staff");
    driver->type("txtName", "DAY STAFF");
    driver->click("cmdApply");
    // The column takes the new spelling, while the comparison that decides about logging and
    // relisting ignores case. The log line therefore names no field, and the list keeps the old
    // spelling.
    EXPECT_EQ(Column("Name", day), "DAY STAFF");
    EXPECT_EQ(Changes(), QStringList({"U|10020|Updated Day staff"}));
    EXPECT_EQ(driver->rows("lstParam"), QStringList({"Day staff", "Night staff"}));
    EXPECT_EQ(driver->selectedRows("lstParam"), QStringList({"Day staff"}));
}

TEST_F(ParamEditor, AnotherUsersSaveRefusesOursAndKeepsTheEdits) {
    ScriptedUi ui;
    frmParam* w = Open();
    Choose(*driver, "lstParam", "Day staff");
    driver->type("txtAvailable", "9");
    // This save goes through a second connection after the form has loaded version 0. The row is
    // now at version 1, so the form's own save no longer fits it.
    Other()->Run("UPDATE param SET Available=4, Seq=Seq+1, UpdateBy=? WHERE ParamID=?", {bea, day});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdApply");
    // A refused save must cost the user nothing: the typed 9 stays on the form, the row keeps the
    // other user's 4, and no change is logged.
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(driver->text("txtAvailable"), "9");
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(Column("Available", day), "4");
    EXPECT_TRUE(Changes().isEmpty());
    // Seen: the next Apply stores the typed value over her save.
    driver->click("cmdApply");
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Column("Available", day), "9");
    // Still the one box from the first attempt, so the second Apply went through without another
    // warning.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ParamEditor, DeleteAsksAndLeavesNoSetOnTheForm) {
    ScriptedUi ui;
    frmParam* w = Open();
    Choose(*driver, "lstParam", "Day staff");
    // The two rounds differ only in the answer to the same question: 3 leaves the set and the log
    // untouched, 1 deletes it.
    ui.ExpectBox(3, "Really delete Scheduling Parameter Day staff?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column("Name", day), "Day staff");
    EXPECT_TRUE(Changes().isEmpty());
    ui.ExpectBox(1, "Really delete Scheduling Parameter Day staff?");
    driver->click("cmdDelete");
    EXPECT_EQ(Column("Name", day), "(none)");
    EXPECT_EQ(Changes(), QStringList({"D|10020|Day staff Deleted"}));
    EXPECT_EQ(driver->rows("lstParam"), QStringList({"Night staff"}));
    for (const char* f : kWeightFields) EXPECT_FALSE(driver->isEnabled(f)) << f;
    EXPECT_FALSE(driver->isEnabled("txtName"));
    // The old name stays readable in the disabled field, so the text on the form does not tell
    // whether a set is loaded. RecordLoaded does.
    EXPECT_EQ(driver->text("txtName"), "Day staff");
    EXPECT_FALSE(w->RecordLoaded());
    // Nothing is on the form now: a second Delete asks nothing (an unexpected box would fail the test).
    driver->click("cmdDelete");
}

TEST_F(ParamEditor, WithoutTheUpdateRightTheWindowOnlyBrowses) {
    // Taken away before the window opens, since this test is about how the buttons are set up at
    // opening. The test after this one takes it away later.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    Open();
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(driver->isEnabled(b));
    Choose(*driver, "lstParam", "Day staff");
    // Typing is still possible without the right, but the text is dropped at the next choice of a
    // set: the field is back to 2 after the return.
    driver->type("txtAvailable", "8");
    Choose(*driver, "lstParam", "Night staff");  // no question
    Choose(*driver, "lstParam", "Day staff");
    EXPECT_EQ(driver->text("txtAvailable"), "2");
    EXPECT_EQ(Column("Available", day), "2");
    EXPECT_TRUE(Changes().isEmpty());
    driver->pressEscape();
    // Escape closes the window but its deletion is only posted. Existing would still find it if
    // the deletion were not delivered first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmParam::Existing(), nullptr);
}

TEST_F(ParamEditor, ButtonsAskForTheRightAgainAfterALogout) {
    ScriptedUi ui;
    frmParam* w = Open();
    Choose(*driver, "lstParam", "Day staff");
    driver->type("txtAvailable", "8");
    // The window opened with the right in place, so its buttons are still enabled. Each button has
    // to check the right again when clicked.
    Data::Session.PrivUpdate = false;
    ui.AnswerAll("You are not allowed to change this record", 1);
    driver->click("cmdOK");
    driver->click("cmdAdd");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().size(), 3);
    // The refused OK must leave the window open, or the 8 typed above would be lost with it.
    EXPECT_EQ(frmParam::Existing(), w);
    EXPECT_EQ(Column("Available", day), "2");
    // Two sets, as SetUp made them: Add has created none and Delete has removed none.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM param"), "2");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(ParamEditor, NameFieldHoldsWhatTheColumnHolds) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstParam", "Day staff");
    driver->type("txtName", QString(60, 'x'));
    // The field cuts the 60 typed characters at 45, so a name cannot grow longer on the form than
    // it can be stored.
    EXPECT_EQ(driver->text("txtName").size(), 45);
}

}  // namespace
