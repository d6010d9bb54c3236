// Opening the events windows for the windows of other folders, which never include them.
#include "events/Events_gui.h"

#include "events/frmBestFacility.h"
#include "events/frmEType.h"
#include "events/frmEvent.h"
#include "events/frmEventBatch.h"
#include "events/frmRule.h"
#include "events/frmSelectCamperEvent.h"
#include "events/frmSpecial.h"

namespace Events {

void ShowBestFacilities() {
    frmBestFacility::Open();
}

void ShowEventTypes() {
    frmEType::ShowWindow();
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

void FindEventStaff(qint64 eventID) {
    // The editor holds the staff finder's seam; reading it puts it straight back.
    const frmEvent::StaffFinder finder = frmEvent::SetStaffFinder({});
    frmEvent::SetStaffFinder(finder);
    if (finder)
        finder(eventID);
    else
        FindStaff(eventID);
}

}  // namespace Events
