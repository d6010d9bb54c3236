// The main window's toolbar and week buttons, Find Time, lightning mode and the quality face.
#include "mainwindow/frmMain.h"

// The active days are chosen from the toolbar button and from the weeks label alike.
void frmMain::tbWeeks_Action() {
    SetWeeks();
}

bool frmMain::lblWeeks_MouseDown(int, int) {
    SetWeeks();
    return false;
}

void frmMain::slLevel_ValueChanged() {
    UpdateLevelSlider();
}

void frmMain::slLevel_Open() {}

void frmMain::scrGrid_ValueChanged() {
    UpdateGrid();
}

// The other toolbar buttons, Find Time, lightning mode and the quality face come with their own work.
void frmMain::FindTime() {}
void frmMain::cmdFindTime_Action() {}
void frmMain::cmdFindTimeAct_Action() {}
void frmMain::cmdQuick_Action() {}
void frmMain::cmdSignups_Action() {}
void frmMain::tbPrinter_Action() {}
void frmMain::tbScreen_Action() {}
void frmMain::tbText_Action() {}
void frmMain::tbCSV_Action() {}
void frmMain::tbPDF_Action() {}
void frmMain::tbPortrait_Action() {}
void frmMain::tbLandscape_Action() {}
void frmMain::tbAutoOrient_Action() {}
void frmMain::tbMeals_Action() {}
void frmMain::tbHidden_Action() {}
void frmMain::tbPeople_Action() {}
void frmMain::tbReports_Action() {}
void frmMain::tbMedical_Action() {}
void frmMain::tbSignups_Action() {}
void frmMain::tbMealPrep_Action() {}
void frmMain::cmdPrevWeek_Action() {}
void frmMain::cmdNextWeek_Action() {}
void frmMain::cmdFace_Action() {}
void frmMain::cmdBunk_Action() {}
void frmMain::cmdLiveBunkActSum_Action() {}
void frmMain::imgSmile_Paint(QPainter&) {}
