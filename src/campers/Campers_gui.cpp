/*
 * Opens each camper window by handing the call to a static function of that window's own form, so
 * callers need none of the form headers.
 */
#include "campers/Campers_gui.h"

#include "campers/frmCamperRequests.h"
#include "campers/frmCamperSched.h"
#include "campers/frmCamperView.h"
#include "campers/frmPrepSignup.h"
#include "campers/frmRequests.h"
#include "campers/frmRequestsSimple.h"
#include "campers/frmScan.h"
#include "campers/frmSignupDesc.h"

namespace Campers {

void ShowScheduleWizard() {
    frmCamperSched::ShowWizard();
}

void ShowCamperView() {
    frmCamperView::ShowWindow();
}

void ShowSignupMaterials() {
    frmPrepSignup::ShowWindow();
}

void ShowRequests() {
    frmRequests::ShowWindow();
}

void ShowRequestsSimple() {
    frmRequestsSimple::ShowWindow();
}

void ShowScan() {
    frmScan::ShowWindow();
}

void ShowSignupDescriptions() {
    frmSignupDesc::ShowWindow();
}

// The one function here with an argument: the form learns at opening which camper it is for.
void ShowCamperRequests(qint64 camperStaffID) {
    frmCamperRequests::ShowFor(camperStaffID);
}

}  // namespace Campers
