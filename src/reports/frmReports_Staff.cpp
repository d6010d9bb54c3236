// The report chooser's Staff tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdStaffSchedules_Action() {}

void frmReports::cmdStaffDeptMix_Action() {}

void frmReports::cmdStaffList_Action() {}

void frmReports::cmdSkills_Action() {}

void frmReports::cmdSkillLevel_Action() {}

void frmReports::cmdNo_Action() {}

void frmReports::cmdTimeOff_Action() {}

void frmReports::cmdTimeOffByPlan_Action() {}

void frmReports::cmdTimeOffConflicts_Action() {}

void frmReports::cmdTimeOffStaffList_Action() {}
