// The activity editor's field handlers: an edit of the activity marks it modified, one of the "Location Names"
// page marks the page; leaving the name or the abbreviation checks it against the other activities; the edit
// buttons open the editors of departments, categories and locations.
#include "facilities/frmActivity.h"

#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "facilities/Facilities_gui.h"
#include "people/People_gui.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QLineEdit>

// The handlers from here to the signup description set this one flag and do nothing else: no
// check, no write. The value stays in its control until EditedRecord collects the form for a save.
// A new field of the activity needs a handler like these, or editing it alone leaves Modified as
// it was.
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

// Kept apart from Modified because this page edits one entry of LocNames, not the activity's own
// row. Typing here leaves Modified alone; the text is taken into the entry by the page's Update,
// or by SaveWithTypedLocName before the activity is saved.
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
// The box describes the location entry shown on the page, so it marks the page like the quality
// and the weather boxes do.
void frmActivity::chFindable_Action() {
    ActLocModified = true;
}

// True when another activity of the list, as last filled, carries text in the column (row text or abbreviation tag),
// letter case aside; blanks count.
bool frmActivity::TakenByOther(const ListBox* list, qint64 actID, const QString& text, bool abbrev) {
    // Both sides are raised to upper case: "Archery" matches "ARCHERY", but "Archery " with a
    // trailing blank matches neither.
    const QString wanted = text.toUpper();
    for (int row = 0; row < list->RowCount(); ++row) {
        // The activity's own row is passed over; without this, leaving an unchanged name would
        // report it as in use by itself.
        if (list->RowTag(row).toLongLong() == actID) continue;
        // Both texts hang on column 0: the name is what the cell shows, the abbreviation is the
        // tag behind it. UpdateList has to fill both for the two checks to work.
        const QString other = abbrev ? list->CellTag(row, 0).toString() : list->Cell(row, 0);
        if (other.toUpper() == wanted) return true;
    }
    // Also the answer for an empty list, or one that holds just the open activity.
    return false;
}

// The flag is set afresh on every leave, so a corrected name clears it again. The user is told,
// but the typed text is kept and the focus is not moved back.
void frmActivity::txtName_LostFocus() {
    NameInUse = TakenByOther(lstAct, ActID, txtName->text(), false);
    if (NameInUse)
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Activity Name already in use"), QString(),
                          Util5::ButtonSet::OK);
}

// Same check against the abbreviation tags, with a flag of its own, so that correcting one of the
// two fields does not clear the other's conflict.
void frmActivity::txtAbbrev_LostFocus() {
    AbbrevInUse = TakenByOther(lstAct, ActID, txtAbbrev->text(), true);
    if (AbbrevInUse)
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Activity Abbreviation already in use"), QString(),
                          Util5::ButtonSet::OK);
}

// Modeless and on their own; what is added or renamed there is offered here at once.
void frmActivity::cmdEditDept_Pressed() {
    // The callback refills the box in this window, which it reaches through the captured pointer.
    // The column is named because departments are listed here by their description.
    People::ShowDepartments(
        this, [this] { Lists::RefillChoice(cbxDept, RecordCode::Department, false, QStringLiteral("Description")); });
}

void frmActivity::cmdEditCat_Pressed() {
    Facilities::ShowCategories(this, [this] { Lists::RefillChoice(cbxCategory, RecordCode::ActivityCategory, true); });
}

void frmActivity::cmdEditLoc_Pressed() {
    Facilities::ShowLocations(this, [this] { Lists::RefillChoice(cbxLoc, RecordCode::Location, false); });
}
