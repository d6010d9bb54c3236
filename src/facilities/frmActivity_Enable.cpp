// Enabling the activity form: its editing controls and record buttons switch on or off as one block.
#include "facilities/frmActivity.h"

#include "data/Data_Session.h"
#include "platform/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Only the enabled states change. The list, Cancel, chFindable, the three edit buttons, the tab panel and the
// labels other than lblAltSkill keep theirs. Whether the user may change this activity (the department rule) is
// the caller's decision; the privileges are read afresh at every call, and without the Activities privilege
// nothing that writes is switched on.
void frmActivity::EnableForm(bool enable) {
    const bool may = enable && Data::Session.PrivActivity;
    QWidget* const plain[] = {
        // above the tabs
        txtName, txtNameOnSchedules, txtAbbrev, txtDescription, cbxDept, cbxCategory,
        // Location Names
        lstLocNames, txtLocName, cbxLoc, cbxQuality, chRainyDay, chHotDay,
        // Options
        chBunkOnBunk, chBunkOnStaff, chShowRecurring, chStaffOnBunk, chETypeOnBunk, chStaffOnStaff, chSelectWithAll,
        chSched, chTimeOff, chSpecialTimeOff, chMasterCal, chSpecialMeals, lblAltSkill, cbxAltSkill,
        // bunks
        txtMaxPerDayBunk, chConsecutive, txtMaxBunks,
        // Staff
        txtSkillReq, chSameGenderStaff, txtMaxPerDayStaff, txtMinStaff, txtStaffRatio, txtMinSkilledStaff,
        // Campers
        txtMinAgeCamper, txtMaxPerDayCamper, chPermission, txtMinCampers, txtMaxCampers, txtTargetCampers,
        chMaxCampersHardLimit, txtPrecedenceCampers, txtMinGenderMixedCampers,
        // Signups
        txtSignupName, txtSignupDesc,
        // below the form
        cmdOK, cmdApply, cmdDelete};
    for (QWidget* control : plain) control->setEnabled(may);
    for (QPushButton* button : {cmdUpdateActLoc, cmdAddActLoc, cmdRestoreActLoc, cmdDeleteActLoc})
        button->setEnabled(may && Data::Session.PrivUpdate);
    chMedsNeeded->setEnabled(may && Data::Session.PrivMedical);
    txtCost->setEnabled(may && Data::Session.PrivBanker);
    cmdAdd->setEnabled(Data::Session.PrivActivity);
    // Return presses OK only while it can be pressed; otherwise it does nothing.
    SetDefaultButton(cmdOK->isEnabled() ? cmdOK : nullptr);
}
