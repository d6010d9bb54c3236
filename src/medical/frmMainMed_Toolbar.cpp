// The medical main window's toolbar: output destination and orientation, the active days and companion windows.
#include "medical/frmMainMed.h"

#include "data/Data_Session.h"
#include "calendar/Calendar_gui.h"
#include "output/vlp.h"
#include "medical/MainMed_gui.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "util/MainWindowDoor.h"

#include <QPointer>

OutputToggles frmMainMed::Toggles() const {
    return {tbPrinter, tbScreen, tbText, tbCSV, tbPDF, tbAutoOrient, tbPortrait, tbLandscape};
}

void frmMainMed::tbWeeks_Action() {
    const QPointer<frmMainMed> self = this;
    // The active days, with no caption; the dialog runs through the modal seam.
    Calendar::ChooseActiveDays();
    // Confirmed or cancelled, the list is read again.
    if (self) UpdateTripList(0);
}

void frmMainMed::tbPeople_Action() {
    People::OpenStaff(0);
}

void frmMainMed::tbReports_Action() {
    Medical::ShowReports();
}

void frmMainMed::tbMain_Action() {
    MainWindowDoor::Show();
}
