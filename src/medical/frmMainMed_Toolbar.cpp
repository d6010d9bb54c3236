// The medical main window's toolbar: output destination and orientation, the active days and companion windows.
#include "medical/frmMainMed.h"

#include "data/Data_Session.h"
#include "calendar/frmSetDays.h"
#include "mainwindow/frmMain.h"
#include "output/vlp.h"
#include "people/frmStaff.h"
#include "platform/BevelButton.h"
#include "reports/frmReports.h"

#include <QPointer>

OutputToggles frmMainMed::Toggles() const {
    return {tbPrinter, tbScreen, tbText, tbCSV, tbPDF, tbAutoOrient, tbPortrait, tbLandscape};
}

void frmMainMed::tbWeeks_Action() {
    const QPointer<frmMainMed> self = this;
    // Mode 1 with no caption; the dialog runs through the modal seam.
    frmSetDays::ChooseDays(1, QString());
    // Confirmed or cancelled, the list is read again.
    if (self) UpdateTripList(0);
}

void frmMainMed::tbPeople_Action() {
    frmStaff::OpenPerson(0);
}

void frmMainMed::tbReports_Action() {
    frmReports::ShowReports();
}

void frmMainMed::tbMain_Action() {
    frmMain* w = frmMain::Instance();
    w->show();
    w->raise();
    w->activateWindow();
}
