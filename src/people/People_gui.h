// The person services that open a window.
#pragma once

#include <QList>
#include <QtGlobal>

namespace People {

// Asks the user for persons in the person picker, shown modally. personGroup: 1 staff, 2 anyone, 3 campers (any
// other value leaves the kind boxes as they are). Single mode: the picked StaffID, 0 when none was picked.
// Multiple mode: -1 after OK, the picks then in frmStaffSelect's SelectedStaffIDs and SelectedStaffIDList; 0
// after Cancel or the close box.
qint64 SelectStaff(bool multiple, qint64 personGroup, bool requiresSlackID);

// ---- Doors for the windows of other folders ----

// The persons of the last confirmed multiple pick of SelectStaff, in the picker's order; none when it is gone.
QList<qint64> SelectedStaffIDs();
// The person window, loading the person first when personID > 0 (frmStaff).
void OpenPerson(qint64 personID);
// The check-in window ("People out of camp or activities"), shown and brought to the front.
void OpenCheckIn();

// Lets the event windows, which stand below, bring up the missing-persons window (Events::ShowMissingPersons).
void InstallMissingPersonsOpener();

}  // namespace People
