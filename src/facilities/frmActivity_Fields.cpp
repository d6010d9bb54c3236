// The activity editor's field handlers: an edit of the activity marks it modified, one of the "Location Names"
// page marks the page; leaving the name or the abbreviation checks it against the other activities; the edit
// buttons open the editors of departments, categories and locations.
#include "facilities/frmActivity.h"

void frmActivity::txtName_TextChange() {
    Modified = true;
}
void frmActivity::txtAbbrev_TextChange() {
    Modified = true;
}
void frmActivity::txtNameOnSchedules_TextChange() {
    Modified = true;
}
void frmActivity::txtDescription_TextChange() {
    Modified = true;
}
void frmActivity::cbxDept_Change() {
    Modified = true;
}
void frmActivity::cbxCategory_Change() {
    Modified = true;
}
void frmActivity::chBunkOnBunk_Action() {
    Modified = true;
}
void frmActivity::chBunkOnStaff_Action() {
    Modified = true;
}
void frmActivity::chShowRecurring_Action() {
    Modified = true;
}
void frmActivity::chStaffOnBunk_Action() {
    Modified = true;
}
void frmActivity::chETypeOnBunk_Action() {
    Modified = true;
}
void frmActivity::chStaffOnStaff_Action() {
    Modified = true;
}
void frmActivity::chSelectWithAll_Action() {
    Modified = true;
}
void frmActivity::chSched_Action() {
    Modified = true;
}
void frmActivity::chTimeOff_Action() {
    Modified = true;
}
void frmActivity::chSpecialTimeOff_Action() {
    Modified = true;
}
void frmActivity::chMasterCal_Action() {
    Modified = true;
}
void frmActivity::chMedsNeeded_Action() {
    Modified = true;
}
void frmActivity::chSpecialMeals_Action() {
    Modified = true;
}
void frmActivity::cbxAltSkill_Change() {
    Modified = true;
}
void frmActivity::txtMaxPerDayBunk_TextChange() {
    Modified = true;
}
void frmActivity::txtMaxBunks_TextChange() {
    Modified = true;
}
void frmActivity::chConsecutive_Action() {
    Modified = true;
}
void frmActivity::txtSkillReq_TextChange() {
    Modified = true;
}
void frmActivity::txtMinSkilledStaff_TextChange() {
    Modified = true;
}
void frmActivity::txtStaffRatio_TextChange() {
    Modified = true;
}
void frmActivity::txtMinStaff_TextChange() {
    Modified = true;
}
void frmActivity::txtMaxPerDayStaff_TextChange() {
    Modified = true;
}
void frmActivity::chSameGenderStaff_Action() {
    Modified = true;
}
void frmActivity::txtMinAgeCamper_TextChange() {
    Modified = true;
}
void frmActivity::txtMaxPerDayCamper_TextChange() {
    Modified = true;
}
void frmActivity::txtMinGenderMixedCampers_TextChange() {
    Modified = true;
}
void frmActivity::txtPrecedenceCampers_TextChange() {
    Modified = true;
}
void frmActivity::txtCost_TextChange() {
    Modified = true;
}
void frmActivity::chPermission_Action() {
    Modified = true;
}
void frmActivity::txtMinCampers_TextChange() {
    Modified = true;
}
void frmActivity::txtTargetCampers_TextChange() {
    Modified = true;
}
void frmActivity::txtMaxCampers_TextChange() {
    Modified = true;
}
void frmActivity::chMaxCampersHardLimit_Action() {
    Modified = true;
}
void frmActivity::txtSignupName_TextChange() {
    Modified = true;
}
void frmActivity::txtSignupDesc_TextChange() {
    Modified = true;
}

void frmActivity::txtLocName_TextChange() {
    ActLocModified = true;
}
void frmActivity::cbxLoc_Change() {
    ActLocModified = true;
}
void frmActivity::cbxQuality_Change() {
    ActLocModified = true;
}
void frmActivity::chRainyDay_Action() {
    ActLocModified = true;
}
void frmActivity::chHotDay_Action() {
    ActLocModified = true;
}
void frmActivity::chFindable_Action() {
    ActLocModified = true;
}

void frmActivity::txtName_LostFocus() {
    // TODO: compare with the other activities of lstAct (NameInUse).
}

void frmActivity::txtAbbrev_LostFocus() {
    // TODO: compare with the other activities' abbreviations (AbbrevInUse).
}

void frmActivity::cmdEditDept_Pressed() {
    // TODO: show the departments editor once it exists.
}

void frmActivity::cmdEditCat_Pressed() {
    // TODO: show the categories editor once it exists.
}

void frmActivity::cmdEditLoc_Pressed() {
    // TODO: show the locations editor once it exists.
}
