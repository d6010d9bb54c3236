// The person services that open a window.
#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

class QObject;
class QPlainTextEdit;

namespace People {

// The person editor, loading the person first when personID > 0; nothing opens for a user the access rule keeps
// out.
void OpenStaff(qint64 personID);
// The record windows, one of each, shown and brought to the front.
void ShowDepartments();
// The same, and onChange runs whenever departments are added or renamed there, while owner lives.
void ShowDepartments(QObject* owner, std::function<void()> onChange);
void ShowUnits();
// The same, and onChange runs whenever units are added, renamed or deleted there, while owner lives.
void ShowUnits(QObject* owner, std::function<void()> onChange);
void ShowBunks();
void ShowTimeOffPlans();
void ShowTimeOff();
void ShowSchedulingParameters();
void ShowCheckIn();
void OpenCheckOut();
// The "schedule with a bunk" window for one person, or (-1) for the persons picked when OK is pressed.
void OpenWithBunk(qint64 staffID);
// The automatic scheduling of one activity-location.
void OpenAutoSchedule(qint64 actLocID);
// The search for staff free to work the event.
void OpenFindStaff(qint64 eventID);
// The persons of the last confirmed multiple pick of SelectStaff; empty when the picker is gone.
QList<qint64> PickedStaffIDs();
// Persons were added, renamed or removed: an open picker rebuilds its list at its next activation.
void MarkPickerStale();
// The notes area of both out-of-camp windows: always a scroll bar, and no more than the column holds.
void OutOfCampNotesArea(QPlainTextEdit* notes);

// Asks the user for persons in the person picker, shown modally. personGroup: 1 staff, 2 anyone, 3 campers (any
// other value leaves the kind boxes as they are). Single mode: the picked StaffID, 0 when none was picked.
// Multiple mode: -1 after OK, the picks then in PickedStaffIDs(); 0 after Cancel or the close box.
qint64 SelectStaff(bool multiple, qint64 personGroup, bool requiresSlackID);

// ---- Doors for the windows of other folders ----

// Lets the event windows, which stand below, bring up the missing-persons window (Events::ShowMissingPersons).
void InstallMissingPersonsOpener();

}  // namespace People
