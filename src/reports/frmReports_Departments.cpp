// The report chooser's Departments tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdDeptSchedulesTime_Action() {}

void frmReports::cmdDeptSchedulesStaff_Action() {}

void frmReports::cmdDeptStaffList_Action() {}

void frmReports::cmdDeptActivitySummary_Action() {}

void frmReports::cmdDeptActivityList_Action() {}
