// Enabling the activity form: every combination of the caller's decision and the four privileges it reads.
#include "facilities/ActivityFixture.h"

#include <QPushButton>

namespace {

// The controls that follow the caller's decision alone (given the Activities privilege).
const char* const kPlain[] = {
    "txtName", "txtNameOnSchedules", "txtAbbrev", "txtDescription", "cbxDept", "cbxCategory",
    // Location Names
    "lstLocNames", "txtLocName", "cbxLoc", "cbxQuality", "chRainyDay", "chHotDay",
    // Options
    "chBunkOnBunk", "chBunkOnStaff", "chShowRecurring", "chStaffOnBunk", "chETypeOnBunk", "chStaffOnStaff",
    "chSelectWithAll", "chSched", "chTimeOff", "chSpecialTimeOff", "chMasterCal", "chSpecialMeals", "lblAltSkill",
    "cbxAltSkill",
    // Cabins
    "txtMaxPerDayBunk", "chConsecutive", "txtMaxBunks",
    // Staff
    "txtSkillReq", "chSameGenderStaff", "txtMaxPerDayStaff", "txtMinStaff", "txtStaffRatio", "txtMinSkilledStaff",
    // Campers
    "txtMinAgeCamper", "txtMaxPerDayCamper", "chPermission", "txtMinCampers", "txtMaxCampers", "txtTargetCampers",
    "chMaxCampersHardLimit", "txtPrecedenceCampers", "txtMinGenderMixedCampers",
    // Signups
    "txtSignupName", "txtSignupDesc",
    // below the form
    "cmdOK", "cmdApply", "cmdDelete"};
// These need the update privilege on top of what the plain controls need, so a user with
// Activities but without Update can read the location names but not press these buttons.
const char* const kLocationButtons[] = {"cmdUpdateActLoc", "cmdAddActLoc", "cmdRestoreActLoc", "cmdDeleteActLoc"};
// Expected enabled in all 32 combinations, even with the caller's decision false and no privilege
// set.
const char* const kUntouched[] = {"lstAct", "cmdCancel", "chFindable", "cmdEditDept", "cmdEditCat", "cmdEditLoc"};

TEST_F(ActivityWindow, EnableFormFollowsTheDecisionAndThePrivilegesForEveryCombination) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Each of the five low bits is one yes or no, so 0 to 31 covers every combination once. For
    // example 21 is 16 + 4 + 1: enable, medical and activity are true, update and banker false, so
    // the plain controls and chMedsNeeded are on while txtCost and the location buttons are off.
    for (int bits = 0; bits < 32; ++bits) {
        const bool enable = bits & 1, update = bits & 2, medical = bits & 4, banker = bits & 8, activity = bits & 16;
        SCOPED_TRACE(::testing::Message() << "enable " << enable << " update " << update << " medical " << medical
                                          << " banker " << banker << " activity " << activity);
        // The privileges change while the window is open, so this also shows that EnableForm reads
        // them afresh on each call.
        SetPrivileges(activity, update, medical, banker);
        w->EnableForm(enable);

        const bool may = enable && activity;
        for (const char* name : kPlain) EXPECT_EQ(Enabled(name), may) << name;
        for (const char* name : kLocationButtons) EXPECT_EQ(Enabled(name), may && update) << name;
        EXPECT_EQ(Enabled("chMedsNeeded"), may && medical);
        EXPECT_EQ(Enabled("txtCost"), may && banker);
        // Adding needs no loaded activity, so this button follows the privilege and ignores the
        // caller's decision.
        EXPECT_EQ(Enabled("cmdAdd"), activity);
        for (const char* name : kUntouched) EXPECT_TRUE(Enabled(name)) << name;
        // Return presses OK only while OK can be pressed.
        EXPECT_EQ(w->cmdOK->isDefault(), may);
    }
    // No caption, value or visibility changed on the way.
    EXPECT_FALSE(form->isVisible("txtCost"));
    EXPECT_TRUE(Listed().size() == 3 && Selected().isEmpty());
    EXPECT_EQ(w->TestProbe().ActID, 0);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The row is deleted behind the editor's back, after the list was filled, so Canoe can still be
// clicked although the load finds nothing.
TEST_F(ActivityWindow, AnActivityDeletedMeanwhileLoadsDisabled) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtDescription", "Deep end");
    ASSERT_TRUE(Enabled("txtName"));
    Exec("DELETE FROM act WHERE ActID=?", {canoe});
    ui.ExpectBox(Util5::Button::Second, "Do you want to save this record?");
    Pick("Canoe");
    // The editor takes the clicked id even though no row answers to it; the disabled form is what
    // keeps the user from editing it.
    EXPECT_EQ(w->TestProbe().ActID, canoe);
    EXPECT_FALSE(Enabled("txtName"));
    EXPECT_FALSE(Enabled("cmdOK"));
    EXPECT_TRUE(Enabled("cmdAdd"));
    EXPECT_FALSE(w->TestProbe().Modified);
}

}  // namespace
