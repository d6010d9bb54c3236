#include "facilities/Facilities_gui.h"

#include "facilities/frmActivity.h"
#include "facilities/frmArea.h"
#include "facilities/frmCategory.h"
#include "facilities/frmLocation.h"
#include "facilities/frmPermissions.h"
#include "facilities/frmTravel.h"

namespace Facilities {

void OpenActivity(qint64 actID) {
    frmActivity::OpenActivity(actID);
}

void ShowCategories() {
    frmCategory::ShowWindow();
}

void ShowLocations() {
    frmLocation::ShowWindow();
}

void ShowAreas() {
    frmArea::ShowWindow();
}

void ShowTravelRules() {
    frmTravel::ShowWindow();
}

void OpenPermissions(qint64 actID) {
    auto* w = new frmPermissions();
    w->ActID = actID;
    w->UpdateForm();
    w->show();
}

}  // namespace Facilities
