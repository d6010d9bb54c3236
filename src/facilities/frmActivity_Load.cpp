// Loading the activity of the selected list row into the form.
#include "facilities/frmActivity.h"

#include "data/Data_Display.h"
#include "facilities/ActivityStore.h"
#include "data/Data_Session.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void frmActivity::UpdateForm() {
    ActID = SelectedActID();
    // Everything is read before anything is shown: a failed step leaves no half-loaded form behind.
    std::optional<Facilities::ActivityLoad> load = Facilities::ActivityStore::Load(ActID);
    if (!load) {
        // Failed (the door has said why), gone (deleted by another user) or nothing selected.
        NoActivity();
        return;
    }
    ShowActivity(load->record, std::move(load->locNames), load->storedCount);
}

void frmActivity::NoActivity() {
    Loaded = false;
    EnableForm(false);
    Modified = NameInUse = AbbrevInUse = false;
}

void frmActivity::ShowActivity(const Facilities::ActivityRecord& r, std::vector<Facilities::LocNameEntry> entries,
                               qint64 storedCount) {
    // The selection is cleared first, so a value no row carries leaves none chosen.
    auto choose = [](QComboBox* menu, const std::optional<qint64>& tag) {
        menu->setCurrentIndex(-1);
        PopupTags::SelectTag(menu, QVariant(tag.value_or(0)));
    };

    txtName->setText(r.name);
    txtAbbrev->setText(r.abbrev);
    txtNameOnSchedules->setText(r.nameOnSchedules);
    txtDescription->setText(r.description);
    choose(cbxDept, r.deptID);
    // A user bound to a department may change only that department's activities.
    const bool editable = Data::Session.CurUserDeptID == 0 || r.deptID.value_or(0) == Data::Session.CurUserDeptID;
    choose(cbxCategory, r.categoryID);

    ResetLocNames(storedCount);
    // Rows added by another user between the count and the read are kept all the same.
    if (entries.size() > LocNames.size()) {
        LocNames.resize(entries.size());
        LocNamesUpdateDate.resize(entries.size());
    }
    for (auto& [entry, date] : entries) {
        ++LastActLoc;
        LocNames[size_t(LastActLoc)] = entry;
        LocNamesUpdateDate[size_t(LastActLoc)] = date;
    }
    UpdateActLocList(-1);
    txtLocName->clear();
    cbxLoc->setCurrentIndex(-1);
    cbxQuality->setCurrentIndex(-1);
    chRainyDay->setChecked(false);
    chHotDay->setChecked(false);
    UpdateInfoActLoc->clear();
    ActLocModified = false;

    chBunkOnBunk->setChecked(r.bunkNameOnBunkSched);
    chBunkOnStaff->setChecked(r.bunkNameOnStaffSched);
    chShowRecurring->setChecked(r.showRecurring);
    chStaffOnBunk->setChecked(r.staffNameOnBunkSched);
    chETypeOnBunk->setChecked(r.eTypeNameOnBunkSched);
    chStaffOnStaff->setChecked(r.staffNameOnStaffSched);
    chSelectWithAll->setChecked(r.selectWithAll);
    chSched->setChecked(r.countAsSched);
    chTimeOff->setChecked(r.off);
    chSpecialTimeOff->setChecked(r.specialTimeOff);
    chMasterCal->setChecked(r.masterCalendar);
    chMedsNeeded->setChecked(r.medsNeeded);
    chSpecialMeals->setChecked(r.specialMeals);
    choose(cbxAltSkill, r.altSkillActID);

    txtMaxPerDayBunk->setText(r.maxPerDayBunk);
    chConsecutive->setChecked(r.consecutiveBunk);
    txtMaxBunks->setText(r.maxBunks);
    txtSkillReq->setText(r.skillReq);
    txtMaxPerDayStaff->setText(r.maxPerDayStaff);
    txtMinStaff->setText(r.minStaff);
    txtStaffRatio->setText(r.staffRatio);
    txtMinSkilledStaff->setText(r.minSkilledStaff);
    chSameGenderStaff->setChecked(r.sameGenderStaff);
    txtMinAgeCamper->setText(r.minAgeCamper);
    txtMaxPerDayCamper->setText(r.maxPerDayCamper);
    chPermission->setChecked(r.permissionRequired);
    txtMinCampers->setText(r.minCampers);
    txtMaxCampers->setText(r.maxCampers);
    txtTargetCampers->setText(r.targetCampers);
    chMaxCampersHardLimit->setChecked(r.maxCampersHardLimit);
    txtPrecedenceCampers->setText(r.precedenceCampers);
    txtCost->setText(r.cost);
    txtMinGenderMixedCampers->setText(r.minGenderMixedCampers);
    txtSignupName->setText(r.signupName);
    txtSignupDesc->setPlainText(r.signupDescription);
    UpdateInfo->setText(DispUtil::FormatWhoWhen(r.updateBy, r.updateDate));

    Seq = r.seq;
    Loaded = true;
    EnableForm(editable);
    // Last: filling the fields raised their change handlers.
    Modified = NameInUse = AbbrevInUse = false;
}
