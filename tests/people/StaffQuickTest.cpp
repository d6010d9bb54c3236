// The person editor's skills quick entry: the line's reading and the entries it makes.
#include "people/StaffEditorFixture.h"
#include "people/frmStaff_Quick.h"

#include "util/Util5.h"

#include <QLineEdit>

namespace {

// Tests the skills quick entry in two stages. StaffQuick::Parse is checked alone, without the
// editor fixture, for how it splits a line into activity, level, interest and qualification.
// QuickEntry then runs in an open editor, where it looks up the activity and either adds or
// changes an entry in Skills and empties the field, or shows a box and leaves the text and the
// entries as they were. The entries are checked in memory; no test here saves the person.
TEST(StaffQuickParse, WordTwoAndThreeGiveLevelInterestAndQualification) {
    // The given flags tell a zero that was read from one that was not: "SW Q" and "SW  2" both
    // have level 0, but only the second counts it as given.
    struct Expect {
        bool valid;
        qint64 level;
        bool levelGiven;
        qint64 interest;
        bool interestGiven;
        bool qualified;
    };
    // The interest mark is the last character of word two, or word three: "SW 10+" gives level 10
    // and interest 1, while "SW 30" gives level 3 and interest 0.
    const struct {
        const char* line;
        Expect expect;
    } cases[] = {
        {"SW 5+", {true, 5, true, 1, true, false}},
        {"SW 5-", {true, 5, true, -1, true, false}},
        {"SW 30", {true, 3, true, 0, true, false}},  // the final "0" is the interest mark
        {"SW 10+", {true, 10, true, 1, true, false}},
        {"SW Q", {true, 0, false, 0, false, true}},
        {"SW 3Q", {true, 0, false, 0, false, true}},  // the level before a qualification mark is not read
        {"SW p", {true, 0, false, 0, false, true}},
        {"SW -3", {true, -3, true, 0, true, false}},  // refused later by the level range
        {"SW 2.7", {true, 2, true, 0, true, false}},
        {"SW 2 +", {true, 2, true, 1, true, false}},
        {"SW 2 x", {true, 2, true, 0, false, false}},
        {"SW  2", {true, 0, true, 0, false, false}},  // two blanks: word 2 is empty, "2" is word 3
        {"SW 2 ", {true, 2, true, 0, false, false}},  // a trailing blank gives an empty word 3
        {"SW", {false, 0, false, 0, false, false}},
        {"", {false, 0, false, 0, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const StaffQuick::Line line = StaffQuick::Parse(QString::fromUtf8(c.line));
        EXPECT_EQ(line.valid, c.expect.valid);
        // For a refused line only valid is checked; the other fields carry no promise.
        if (!c.expect.valid) continue;
        EXPECT_EQ(line.activity, "SW");
        EXPECT_EQ(line.level, c.expect.level);
        EXPECT_EQ(line.levelGiven, c.expect.levelGiven);
        EXPECT_EQ(line.interest, c.expect.interest);
        EXPECT_EQ(line.interestGiven, c.expect.interestGiven);
        EXPECT_EQ(line.qualified, c.expect.qualified);
    }
}

using StaffQuickEntry = StaffEditor;

TEST_F(StaffQuickEntry, ALineMakesOrChangesTheEntryOfItsActivity) {
    // "Swing" shares its beginning with "Swimming": the abbreviation is looked up first.
    const qint64 swing = AddAct("Swing", "SG");
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    w->txtQuick->setText("SW 3+");
    w->QuickEntry();
    EXPECT_EQ(ui.Boxes().size(), 0);
    // Stops the test here, since a negative index cast to size_t would read far outside Skills.
    ASSERT_GE(w->TestProbe().SkillIndex, 0);
    const People::SkillRecord& made = w->TestProbe().Skills[size_t(w->TestProbe().SkillIndex)];
    EXPECT_EQ(made.ActID, swim);
    EXPECT_EQ(made.Level, 3);
    EXPECT_EQ(made.Interest, 1);
    EXPECT_TRUE(w->txtQuick->text().isEmpty());
    EXPECT_TRUE(w->TestProbe().Modified);

    // A name's beginning finds the activity; a qualification line keeps the level and interest.
    w->txtQuick->setText("Swin Q");
    w->QuickEntry();
    EXPECT_EQ(ui.Boxes().size(), 0);
    // Fetched anew after each entry, because adding one can move the others in memory and leave an
    // earlier reference dangling.
    const People::SkillRecord& qualified = w->TestProbe().Skills[size_t(w->TestProbe().SkillIndex)];
    EXPECT_EQ(qualified.ActID, swing);
    EXPECT_EQ(qualified.Permission, 1);

    // Swimming stood at level 3 with interest 1. A line without a mark reads as interest 0, so
    // both values change rather than the level alone.
    w->txtQuick->setText("SW 2");
    w->QuickEntry();
    const People::SkillRecord& changed = w->TestProbe().Skills[size_t(w->TestProbe().SkillIndex)];
    EXPECT_EQ(changed.ActID, swim);
    EXPECT_EQ(changed.Level, 2);
    EXPECT_EQ(changed.Interest, 0);
}

TEST_F(StaffQuickEntry, RefusedLinesTellWhyAndKeepTheText) {
    // Swing and Swimming both begin with S, which makes the line "S 1" ambiguous.
    AddAct("Swing", "SG");
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"", "Invalid format for Skills Quick Entry"},
        {"Zz 1", "No such Skill/Activity: Zz"},
        {"S 1", "Ambigous Skill/Activity name: S"},
        {"CN 5", "Invalid Skill Level (must be between 0 and 3)"},
        {"CN -3", "Invalid Skill Level (must be between 0 and 3)"},
    };
    ScriptedUi ui;
    frmStaff* w = Open(ann);
    ASSERT_TRUE(w);
    const auto before = w->TestProbe().Skills.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Reset for each line, so the check below speaks for this refusal only.
        w->TestProbe().Modified = false;
        w->txtQuick->setText(QString::fromUtf8(c.line));
        ui.ExpectBox(Util5::Button::First, QString::fromUtf8(c.message));
        w->QuickEntry();
        EXPECT_EQ(w->txtQuick->text(), QString::fromUtf8(c.line));
        EXPECT_FALSE(w->TestProbe().Modified);
    }
    // One box for each line; a second message for the same line would raise the count.
    EXPECT_EQ(ui.Boxes().size(), std::size(cases));
    EXPECT_EQ(w->TestProbe().Skills.size(), before);
}

}  // namespace
