// The person windows and helpers that the windows of other folders open, without their headers.
#include "people/People_gui.h"

#include "events/Events_gui.h"
#include "people/People_Missing_gui.h"
#include "people/frmCheckIn.h"
#include "people/frmStaff.h"
#include "people/frmStaffSelect.h"

namespace People {

QList<qint64> SelectedStaffIDs() {
    const frmStaffSelect* w = frmStaffSelect::Existing();
    return w ? w->SelectedStaffIDs : QList<qint64>();
}

void OpenPerson(qint64 personID) {
    frmStaff::OpenPerson(personID);
}

void OpenCheckIn() {
    frmCheckIn::ShowWindow();
}

void InstallMissingPersonsOpener() {
    Events::SetMissingPersonsOpener([] { ShowMissingPersons(true); });
}

}  // namespace People
