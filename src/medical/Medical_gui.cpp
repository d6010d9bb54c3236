#include "medical/Medical_gui.h"

#include "medical/frmMainMed.h"
#include "medical/frmMealPrep.h"

namespace Medical {

void ShowMedical() {
    frmMainMed::ShowWindow();
}

void ShowMealPrep() {
    frmMealPrep::ShowWindow();
}

}  // namespace Medical
