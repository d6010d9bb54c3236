// The report chooser's Medical tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdMedListCounselor_Action() {}

void frmReports::cmdAllMeds_Action() {}

void frmReports::cmdAllMeds1_Action() {}

void frmReports::cmdMedsByTime_Action() {}

void frmReports::cmdEventsWithMeds_Action() {}
