// The event's flags, custom name, camper limits and gender: each sets its change box against the loaded value.
// A flag switched back unticks its box again; a limit typed back to its loaded value leaves its box ticked.
#include "eventeditor/frmEvent.h"

#include "events/Events_gui.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void frmEvent::chContinues_Action() {
    chModContinues->setChecked(chContinues->isChecked() != (O_ChainEventID != 0));
}

void frmEvent::chHidden_Action() {
    chModHidden->setChecked(chHidden->isChecked() != O_HiddenEvent);
}

void frmEvent::chTemporary_Action() {
    chModTemporary->setChecked(chTemporary->isChecked() != O_TempEvent);
}

void frmEvent::chCustom_Action() {
    // Nothing is cleared: the save takes the text or the activity-location by this box.
    const bool textChanged = txtCustom->text() != O_Custom;
    if (cbxActLoc->currentIndex() < 0)
        chModActLoc->setChecked(textChanged);
    else
        chModActLoc->setChecked(PopupTags::SelectedID(cbxActLoc) != O_ActLocID || textChanged);
    const bool custom = chCustom->isChecked();
    txtCustom->setEnabled(custom);
    cbxActLoc->setEnabled(!custom);
    cbxEType->setEnabled(!custom);
}

void frmEvent::txtCustom_TextChange() {
    // The same case-sensitive equality the save must use, so a ticked box always leads to a write.
    chModActLoc->setChecked(txtCustom->text() != O_Custom);
}

void frmEvent::LimitLeft(QLineEdit* field, qint64 loaded, qint64 defaultValue) {
    // Compared before the fraction is dropped: 7.9 against 7 is a change.
    if (Util5::Val(field->text()) != double(loaded)) chModMinMaxTarget->setChecked(true);
    SetAssignmentVisual(field, defaultValue, Util5::ValInteger(field->text()));
}

void frmEvent::txtMinCampers_LostFocus() {
    LimitLeft(txtMinCampers, O_MinCampers, D_MinCampers);
}

void frmEvent::txtTargetCampers_LostFocus() {
    LimitLeft(txtTargetCampers, O_TargetCampers, D_TargetCampers);
}

void frmEvent::txtMaxCampers_LostFocus() {
    LimitLeft(txtMaxCampers, O_MaxCampers, D_MaxCampers);
}

void frmEvent::cmdEditContinued_Action() {
    // Another window on the next event; this one keeps its unsaved edits.
    if (ChainEventID != 0) Events::EditEvent(ChainEventID);
}

void frmEvent::segGender_Pressed(qint64 index) {
    chModGender->setChecked(index != O_GenderCamper);
}
