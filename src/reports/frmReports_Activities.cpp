// The report chooser's Activities tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdActSchedule_Action() {}

void frmReports::cmdBestFacilities_Action() {}
