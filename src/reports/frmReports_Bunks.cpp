// The report chooser's first tab (the bunks): its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdBunkSchedules_Action() {}

void frmReports::cmdCounselorBunking_Action() {}

void frmReports::cmdBunkActSum_Action() {}

void frmReports::cmdUnitActSum_Action() {}

void frmReports::cmdBunkList_Action() {}

void frmReports::cmdBunkCounselorCoverage_Action() {}
