/*
 * Hands each request to the window's own class; only the medications window is shown, raised and
 * activated here.
 */
#include "medical/Medical_gui.h"

#include "medical/frmMainMed.h"
#include "medical/frmMealPrep.h"
#include "medical/frmMedication.h"

namespace Medical {

void ShowMedical() {
    frmMainMed::ShowWindow();
}

void ShowMealPrep() {
    frmMealPrep::ShowWindow();
}

void EditMedications() {
    frmMedication* w = frmMedication::Instance();
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace Medical
