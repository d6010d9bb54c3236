// The report chooser's Errors tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdEventStaffIssues_Action() {}

void frmReports::cmdOverloadedLoc_Action() {}

void frmReports::cmdOverloadedLocNoStaff_Action() {}

void frmReports::cmdBunkQuality_Action() {}

void frmReports::cmdBunkGender_Action() {}

void frmReports::cmdStaffQuality_Action() {}

void frmReports::cmdCamperIssues_Action() {}

void frmReports::cmdCustomRules_Action() {}

void frmReports::cmdEditRules_Action() {}
