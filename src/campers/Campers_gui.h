// The camper windows, opened for the windows of other folders, which never include them.
#pragma once

#include <QtGlobal>

namespace Campers {

// The camper scheduling wizard.
void ShowScheduleWizard();
// The windows, one of each, shown and brought to the front.
void ShowCamperView();
void ShowSignupMaterials();
void ShowRequests();
void ShowRequestsSimple();
void ShowScan();
void ShowSignupDescriptions();
// A new window of the camper's signup requests, for every call.
void ShowCamperRequests(qint64 camperStaffID);

}  // namespace Campers
