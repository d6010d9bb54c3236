// The report chooser's Campers tab: its handlers. A handler whose report has not come yet does nothing.
#include "reports/frmReports.h"

void frmReports::cmdCamperBunkSchedule_Action() {}

void frmReports::cmdCamperSchedByBunk_Action() {}

void frmReports::cmdPermissionsByBunk_Action() {}

void frmReports::cmdLabels_Action() {}

void frmReports::cmdActivityListParents_Action() {}

void frmReports::cmdSociogram_Action() {}

void frmReports::cmdCamperSchedules_Action() {}

void frmReports::cmdAlphaList_Action() {}

void frmReports::cmdIncompleteSignup_Action() {}

void frmReports::cmdSignupSheets_Action() {}

void frmReports::cmdDuplicateNames_Action() {}

void frmReports::cmdBirthdays_Action() {}

void frmReports::cmdPlacard_Action() {}

void frmReports::cmdDisappointed_Action() {}

void frmReports::cmdRequestsScores_Action() {}
