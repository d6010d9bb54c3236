// Saving and deleting the open activity.
#include "facilities/frmActivity.h"
#include "data/Data_Placeholders.h"
#include "platform/FocusCheck.h"

#include "util/SaveQuestion.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <functional>
#include <type_traits>

Facilities::ActivityRecord frmActivity::EditedRecord() const {
    Facilities::ActivityRecord r;
    // With no row chosen there is no tag: the column keeps its stored value.
    auto chosen = [](const QComboBox* menu, std::optional<qint64>& tag, QString& text) {
        if (menu->currentIndex() < 0) return;
        tag = PopupTags::SelectedID(menu);
        text = menu->currentText();
    };
    r.name = txtName->text();
    r.signupName = txtSignupName->text();
    r.nameOnSchedules = txtNameOnSchedules->text();
    r.abbrev = txtAbbrev->text();
    r.description = txtDescription->text();
    r.signupDescription = txtSignupDesc->toPlainText();
    chosen(cbxDept, r.deptID, r.deptText);
    chosen(cbxCategory, r.categoryID, r.categoryText);
    r.bunkNameOnBunkSched = chBunkOnBunk->isChecked();
    r.bunkNameOnStaffSched = chBunkOnStaff->isChecked();
    r.showRecurring = chShowRecurring->isChecked();
    r.staffNameOnBunkSched = chStaffOnBunk->isChecked();
    r.eTypeNameOnBunkSched = chETypeOnBunk->isChecked();
    r.staffNameOnStaffSched = chStaffOnStaff->isChecked();
    r.selectWithAll = chSelectWithAll->isChecked();
    r.countAsSched = chSched->isChecked();
    r.off = chTimeOff->isChecked();
    r.specialTimeOff = chSpecialTimeOff->isChecked();
    r.masterCalendar = chMasterCal->isChecked();
    r.medsNeeded = chMedsNeeded->isChecked();
    r.specialMeals = chSpecialMeals->isChecked();
    chosen(cbxAltSkill, r.altSkillActID, r.altSkillText);
    r.maxPerDayBunk = txtMaxPerDayBunk->text();
    r.consecutiveBunk = chConsecutive->isChecked();
    r.maxBunks = txtMaxBunks->text();
    r.skillReq = txtSkillReq->text();
    r.maxPerDayStaff = txtMaxPerDayStaff->text();
    r.minStaff = txtMinStaff->text();
    r.staffRatio = txtStaffRatio->text();
    r.minSkilledStaff = txtMinSkilledStaff->text();
    r.sameGenderStaff = chSameGenderStaff->isChecked();
    r.minAgeCamper = txtMinAgeCamper->text();
    r.maxPerDayCamper = txtMaxPerDayCamper->text();
    r.permissionRequired = chPermission->isChecked();
    r.precedenceCampers = txtPrecedenceCampers->text();
    r.cost = txtCost->text();
    r.minCampers = txtMinCampers->text();
    r.maxCampers = txtMaxCampers->text();
    r.targetCampers = txtTargetCampers->text();
    r.maxCampersHardLimit = chMaxCampersHardLimit->isChecked();
    r.minGenderMixedCampers = txtMinGenderMixedCampers->text();
    return r;
}

bool frmActivity::SaveRecord() {
    if (!Modified) return true;
    // A failed or empty load left nothing on the form that belongs to ActID.
    if (!Loaded) return true;
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(this)) return false;
    if (!MayChangeActivities()) return false;
    if (NameInUse || AbbrevInUse) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Activity Name and/or Abbreviation are already in use"),
                          QString(), Util5::ButtonSet::OK);
        return false;
    }
    if (cbxDept->currentIndex() < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You must select a Department"), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }

    // A text still holding the new row's placeholder would print as "[New]": it takes the activity's name, and
    // the form shows what is stored.
    Facilities::ActivityRecord edit = EditedRecord();
    QList<std::function<void()>> showFilled;
    const auto fill = [&](const char* column, QString& value, auto* field) {
        const QString filled =
            Data::NameOverPlaceholder(RecordCode::Activity, QString::fromLatin1(column), value, edit.name);
        if (filled == value) return;
        value = filled;
        showFilled.append([field, filled] {
            const QSignalBlocker quiet(field);
            if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(field)>>, QPlainTextEdit>)
                field->setPlainText(filled);
            else
                field->setText(filled);
        });
    };
    fill("SignupName", edit.signupName, txtSignupName);
    fill("NameOnSchedules", edit.nameOnSchedules, txtNameOnSchedules);
    fill("Description", edit.description, txtDescription);
    fill("SignupDescription", edit.signupDescription, txtSignupDesc);
    // The abbreviation names the activity in the pickers ("CN (Canoe)"): it takes the name too, unless another
    // activity carries that abbreviation already (it must stay unique, and the user is the one to choose then).
    if (const QString abbrev =
            Data::NameOverPlaceholder(RecordCode::Activity, QStringLiteral("Abbrev"), edit.abbrev, edit.name);
        abbrev != edit.abbrev && !TakenByOther(lstAct, ActID, abbrev, true))
        fill("Abbrev", edit.abbrev, txtAbbrev);

    // A value its column cannot hold is named with its field's caption before anything is written.
    if (!Data::CheckFieldsFit(RecordCode::Activity, Facilities::ActivityStore::FitFields(edit))) return false;
    const Facilities::ActivitySave save =
        Facilities::ActivityStore::Save(ActID, Seq, edit, LocNames, LocNamesUpdateDate, LastActLoc);
    if (save.lastActLocID) ActLocID = *save.lastActLocID;
    if (save.nameTaken) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Activity Name and/or Abbreviation are already in use"),
                          QString(), Util5::ButtonSet::OK);
        return false;
    }
    // A location name marked for deletion that an event uses by now refuses the save, told now that its unit has
    // ended; the mark stays for the user to restore the name.
    if (!save.refusal.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, save.refusal, save.refusalName, Util5::ButtonSet::OK);
        return false;
    }
    // Refused or failed: the form keeps what was typed and stays changed, the location names as they were.
    if (!Data::ReportSave(save.result, Seq)) return false;
    LocNames = save.locNames;
    ShowSavedLocNames();
    for (const auto& show : showFilled) show();
    ShowSavedName();
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, save.result.updateDate));
    Modified = false;
    listeners_.Tell();
    return true;
}

// ---- Before the program ends ----

bool frmActivity::SaveWithTypedLocName() {
    // What was typed for the selected location name is the activity's once Update takes it; a refusal of Update (it
    // has said why) keeps it typed.
    if (LocNameTyped()) {
        cmdUpdateActLoc_Action();
        if (ActLocModified) return false;
    }
    return SaveRecord();
}

bool frmActivity::HasUnsavedEdits() const {
    return (Modified || LocNameTyped()) && Loaded && Data::Session.PrivUpdate;
}

bool frmActivity::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveWithTypedLocName(); },
        [this] {
            // The window may stay open (a logout): it shows the activity as stored.
            Modified = false;
            UpdateForm();
        });
}
