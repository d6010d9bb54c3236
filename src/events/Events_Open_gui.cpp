// Opening the events windows for the windows of other folders, which never include them (the event editor's
// windows open theirs from their own files).
#include "events/Events_gui.h"

#include "events/frmBestFacility.h"
#include "events/frmEventBatch.h"
#include "events/frmRule.h"
#include "events/frmSelectCamperEvent.h"
#include "events/frmSpecial.h"

namespace Events {

void ShowBestFacilities() {
    frmBestFacility::Open();
}

void ShowCustomRules() {
    frmRule::ShowWindow();
}

void ShowSpecialEvents() {
    frmSpecial::ShowWindow();
}

void ShowBatchEvents() {
    frmEventBatch::Open();
}

void ShowSelectCamperEvent(const CamperEventOffer& offer) {
    frmSelectCamperEvent::Open(offer);
}

}  // namespace Events
