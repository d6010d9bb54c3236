// The person editor's skill buttons: Update, Add, Remove and Restore on the entries in memory.
#include "people/StaffEditorFixture.h"

#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using StaffSkillButtons = StaffEditor;

// New is an entry added in the window and not yet stored, Saved is one as loaded, and Changed and
// Removed are loaded entries whose flags the test sets by hand.
enum class State { New, Saved, Changed, Removed };
enum class Button { Update, Add, Remove, Restore };

TEST_F(StaffSkillButtons, EachButtonMovesEachKindOfEntry) {
    // The first two flags are the entry's own Delete and Modified; personChanged is the window's
    // Modified, which can differ. Restore on a new entry leaves the entry removed and changed but
    // does not mark the person.
    struct Expect {
        bool removed, changed;
        qint64 level;  // -1: not looked at
        bool personChanged;
    };
    const struct {
        State state;
        Button button;
        Expect expect;
    } cases[] = {
        {State::New, Button::Update, {false, true, 1, true}},
        {State::New, Button::Add, {false, true, 1, true}},
        {State::New, Button::Remove, {true, true, -1, true}},
        {State::New, Button::Restore, {true, true, -1, false}},
        {State::Saved, Button::Update, {false, true, 1, true}},
        {State::Saved, Button::Add, {false, true, 1, true}},
        {State::Saved, Button::Remove, {true, true, -1, true}},
        {State::Saved, Button::Restore, {false, false, 2, false}},
        {State::Changed, Button::Update, {false, true, 1, true}},
        {State::Changed, Button::Remove, {true, true, -1, true}},
        {State::Changed, Button::Restore, {false, false, 2, false}},
        {State::Removed, Button::Update, {false, true, 1, true}},
        {State::Removed, Button::Add, {false, true, 1, true}},
        {State::Removed, Button::Restore, {false, false, 2, false}},
    };
    // One stored row serves all the cases, because the buttons change only the entries in memory
    // and each case opens a new window and drops its edits.
    const qint64 stored = AddSkill(ann, swim, 2, 0, 0, 0);
    for (const auto& c : cases) {
        // The trace prints the enum values as numbers: "state 0 button 3" is New with Restore.
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " button " << int(c.button));
        ScriptedUi ui;
        frmStaff* w = Open(ann);
        ASSERT_TRUE(w);
        // LastSkill is the index of the last entry, not a count: 0 with swim alone, 1 once canoe
        // is added.
        ASSERT_EQ(w->TestProbe().LastSkill, 0);
        qint64 index = 0;
        if (c.state == State::New) {
            ASSERT_TRUE(PopupTags::SelectTag(w->cbxAct, canoe));
            w->txtLevel->setText("3");
            w->cmdAddSkill_Action();
            index = w->TestProbe().LastSkill;
            ASSERT_EQ(index, 1);
            // An entry that has no row yet carries SkillID 0.
            EXPECT_EQ(w->TestProbe().Skills[1].SkillID, 0);
        } else if (c.state == State::Changed) {
            w->TestProbe().Skills[0].Level = 3;
            w->TestProbe().Skills[0].Modified = true;
        } else if (c.state == State::Removed) {
            w->TestProbe().Skills[0].Delete = true;
            w->TestProbe().Skills[0].Modified = true;
        }
        // Selecting the entry fills the form from it, so this has to come before the level is
        // typed or the typed text would be lost.
        w->UpdateSkillList(index);
        // The fraction is dropped, not rounded: 1.9 is kept as 1. That also differs from the
        // stored 2 and the 3 set above, so a level of 1 can only come from the button.
        w->txtLevel->setText("1.9");
        // Cleared after the setup, whose own Add may have set it, so that the check below sees the
        // tested button alone.
        w->TestProbe().Modified = false;
        switch (c.button) {
            case Button::Update:
                w->cmdUpdateSkill_Action();
                break;
            case Button::Add:
                w->cmdAddSkill_Action();
                break;
            case Button::Remove:
                w->cmdDeleteSkill_Action();
                break;
            case Button::Restore:
                w->cmdRestore_Action();
                break;
        }
        EXPECT_EQ(ui.Boxes().size(), 0);
        EXPECT_EQ(w->TestProbe().LastSkill, index);  // no second entry for one activity
        const People::SkillRecord& e = w->TestProbe().Skills[size_t(index)];
        EXPECT_EQ(e.Delete, c.expect.removed);
        EXPECT_EQ(e.Modified, c.expect.changed);
        if (c.expect.level >= 0) {
            EXPECT_EQ(e.Level, c.expect.level);
        }
        EXPECT_EQ(w->TestProbe().Modified, c.expect.personChanged);
        // A loaded entry keeps the ID of its row through every button, removal included.
        if (c.state != State::New) {
            EXPECT_EQ(e.SkillID, stored);
        }
        TestSupport::DeleteDroppingEdits(w);
        // Deferred deletions wait for an event loop, which does not run between cases, so they are
        // carried out here before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StaffSkillButtons, ARefusedFormStillMarksThePersonAndTouchesNoEntry) {
    ScriptedUi ui;
    AddSkill(ann, swim, 2, 0, 0, 0);
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->UpdateSkillList(0);
    w->txtLevel->setText("3");
    for (void (frmStaff::*button)() : {&frmStaff::cmdUpdateSkill_Action, &frmStaff::cmdAddSkill_Action}) {
        w->TestProbe().Modified = false;
        // Cleared in each pass, since a refusal refreshes the form from the entry.
        w->cbxAct->setCurrentIndex(-1);
        ui.ExpectBox(Util5::Button::First, "Select an activity.");
        (w->*button)();
        EXPECT_TRUE(w->TestProbe().Modified);
        EXPECT_EQ(w->TestProbe().Skills[0].Level, 2);
        EXPECT_FALSE(w->TestProbe().Skills[0].Modified);
        EXPECT_EQ(w->txtLevel->text(), "2");  // the list came back with the entry selected
    }
}

TEST_F(StaffSkillButtons, AddKeepsTheInterestWhenNoneIsChosenAndAppendsANewActivity) {
    ScriptedUi ui;
    AddSkill(ann, swim, 2, 1, 0, 0);
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // Swim already has an entry, so Add changes that one: its level goes from 2 to 3 and its
    // interest stays 1.
    ASSERT_TRUE(PopupTags::SelectTag(w->cbxAct, swim));
    w->txtLevel->setText("3");
    w->cmdAddSkill_Action();
    EXPECT_EQ(w->TestProbe().Skills[0].Interest, 1);
    EXPECT_EQ(w->TestProbe().Skills[0].Level, 3);
    EXPECT_EQ(w->TestProbe().Skills[0].Source, 1);
    EXPECT_EQ(w->TestProbe().Skills[0].UpdateBy, Data::Session.CurUser);

    ASSERT_TRUE(PopupTags::SelectTag(w->cbxAct, canoe));
    w->txtLevel->setText("1");
    // With -1 no entry is selected. Activity and level are set again afterwards, so the Add does
    // not depend on what the refresh leaves in the form.
    w->UpdateSkillList(-1);
    ASSERT_TRUE(PopupTags::SelectTag(w->cbxAct, canoe));
    w->txtLevel->setText("1");
    w->cmdAddSkill_Action();
    ASSERT_EQ(w->TestProbe().LastSkill, 1);
    EXPECT_EQ(w->TestProbe().SkillIndex, 1);
    EXPECT_EQ(w->TestProbe().Skills[1].ActName(), "CN (Canoe)");  // Add takes the popup row's text
    EXPECT_EQ(w->TestProbe().Skills[1].ActAbbrev(), "CN");
    // A new entry has no earlier interest to keep, so it starts at 0.
    EXPECT_EQ(w->TestProbe().Skills[1].Interest, 0);
    EXPECT_EQ(w->lstSkills->ListIndex(), 1);
}

// Unlike a refused form, a missing selection leaves the person unmarked.
TEST_F(StaffSkillButtons, WithoutASelectionEachButtonAsks) {
    ScriptedUi ui;
    AddSkill(ann, swim, 2, 0, 0, 0);
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->UpdateSkillList(-1);
    const struct {
        void (frmStaff::*button)();
        const char* message;
    } cases[] = {{&frmStaff::cmdUpdateSkill_Action, "Select a Skill."},
                 {&frmStaff::cmdDeleteSkill_Action, "Select a Skill."},
                 {&frmStaff::cmdRestore_Action, "Select a skill"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        w->TestProbe().Modified = false;
        ui.ExpectBox(Util5::Button::First, c.message);
        (w->*c.button)();
        EXPECT_FALSE(w->TestProbe().Modified);
        EXPECT_FALSE(w->TestProbe().Skills[0].Modified);
    }
    EXPECT_EQ(ui.Boxes().size(), 3);
}

TEST_F(StaffSkillButtons, RestoreOfARowAnotherUserDeletedShowsItRemoved) {
    ScriptedUi ui;
    const qint64 gone = AddSkill(ann, swim, 2, 0, 0, 0);
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    // Deleted after the window has loaded the entry, so memory still holds the ID of a row that is
    // gone.
    Exec("DELETE FROM skill WHERE SkillID=?", {gone});
    w->UpdateSkillList(0);
    w->cmdRestore_Action();
    // Restore goes by the stored row. Finding none, it shows the entry as removed, with nothing
    // left to save and its ID back to 0.
    EXPECT_TRUE(w->TestProbe().Skills[0].Delete);
    EXPECT_FALSE(w->TestProbe().Skills[0].Modified);
    EXPECT_EQ(w->TestProbe().Skills[0].SkillID, 0);
}

}  // namespace
