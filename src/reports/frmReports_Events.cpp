// The report chooser's Events tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdNoBunkCounselor_Action() {}

void frmReports::cmdEventList_Action() {}

void frmReports::cmdMissingPeople_Action() {}

void frmReports::cmdAvailableFacilities_Action() {}

void frmReports::cbxEventPeriod_Change() {}

void frmReports::cbxEventPeriod2_Change() {}

void frmReports::swRainyDay_Action() {}

void frmReports::swHotDay_Action() {}

void frmReports::swEventsWithCampers_Action() {}
