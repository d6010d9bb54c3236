// Opening the person windows for the windows of other folders, which never include them.
#include "people/People_gui.h"

#include "events/Events_gui.h"
#include "people/People_Missing_gui.h"
#include "people/frmAutoSched.h"
#include "people/frmBunk.h"
#include "people/frmCheckIn.h"
#include "people/frmCheckOut.h"
#include "people/frmDept.h"
#include "people/frmFindStaff.h"
#include "people/frmParam.h"
#include "people/frmStaff.h"
#include "people/frmStaffSelect.h"
#include "people/frmTimeOff.h"
#include "people/frmTimeOffPlan.h"
#include "people/frmUnit.h"
#include "people/frmWithBunk.h"

#include <utility>

namespace People {

void OpenStaff(qint64 personID) {
    frmStaff::OpenPerson(personID);
}

void ShowDepartments() {
    frmDept::ShowWindow();
}

void ShowDepartments(QObject* owner, std::function<void()> onChange) {
    // The listener is attached to the window that ShowWindow returns, so the window is already up
    // when onChange is registered.
    frmDept::ShowWindow()->SetChangeListener(owner, std::move(onChange));
}

void ShowUnits() {
    frmUnit::ShowWindow();
}

void ShowUnits(QObject* owner, std::function<void()> onChange) {
    frmUnit::ShowWindow()->SetChangeListener(owner, std::move(onChange));
}

void ShowBunks() {
    frmBunk::ShowWindow();
}

void ShowTimeOffPlans() {
    frmTimeOffPlan::ShowWindow();
}

void ShowTimeOff() {
    frmTimeOff::ShowWindow();
}

void ShowSchedulingParameters() {
    frmParam::ShowWindow();
}

void ShowCheckIn() {
    frmCheckIn::ShowWindow();
}

void OpenCheckOut() {
    frmCheckOut::Open();
}

void OpenWithBunk(qint64 staffID) {
    frmWithBunk::Instance()->Init(staffID);
}

void OpenAutoSchedule(qint64 actLocID) {
    frmAutoSched::Open(actLocID);
}

void OpenFindStaff(qint64 eventID) {
    frmFindStaff::Open(eventID);
}

void InstallMissingPersonsOpener() {
    // Only registers the callback; no window opens here. When it runs, the forced call skips the
    // database check and the count of open reports, but still does nothing while the window is
    // open or when nobody is logged in.
    Events::SetMissingPersonsOpener([] { ShowMissingPersons(true); });
}

QList<qint64> PickedStaffIDs() {
    const frmStaffSelect* picker = frmStaffSelect::Existing();
    // An empty list can mean that no picker exists or that nothing is picked in it.
    return picker ? picker->PickedIDs() : QList<qint64>();
}

void MarkPickerStale() {
    // Looks only for a picker that already exists; without one there is no list to mark, and the
    // call does nothing.
    if (frmStaffSelect* picker = frmStaffSelect::Existing()) picker->MarkListStale();
}

}  // namespace People
