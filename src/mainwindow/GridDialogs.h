// The windows that a click on the schedule grid opens beside the event editor and the cell's event list: the Join
// Event dialog and the camper's signup chooser. Each registers how it opens, so the grid needs none of their
// headers; a click that reaches one that has not registered reports it (app/Openers.h).
#pragma once

#include <QtGlobal>

#include <functional>

namespace GridDialogs {

// The Join Event dialog's mode that lists every event of the cell's time for a person to join.
inline constexpr qint64 kFindEventForPerson = 10024;

// What a new Join Event dialog is set to before its list is filled. ItemType: RecordCode::Bunk to join a bunk,
// Person to join a person, kFindEventForPerson to find one for a person; ActID or ActLocID may stay 0 (no
// activity-location: no new event can be made there). InDeptVisible shows the "In Dept" check box.
struct JoinEvent {
    qint64 ItemType = 0;
    qint64 RecordID = 0;
    qint64 ActID = 0;
    qint64 ActLocID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    bool InDeptVisible = false;
};
// Makes and shows a new dialog (one per call, not modal), sets it up and fills its list.
using JoinEventOpener = std::function<void(const JoinEvent& request)>;

// The cell of a camper's grid that holds one event, clicked to choose the camper's signup event there.
struct SignupCell {
    qint64 CamperStaffID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    qint64 EventID = 0;  // the cell's event
};
// Looks up the signup events of the camper's bunk in that cell and fills and shows the chooser (not modal).
// Its answer is the click's: False when a query failed, True otherwise.
using SignupChooser = std::function<bool(const SignupCell& cell)>;

// Each returns the opener it replaces; an empty function unregisters.
JoinEventOpener SetJoinEventOpener(JoinEventOpener opener);
SignupChooser SetSignupChooser(SignupChooser chooser);

void OpenJoinEvent(const JoinEvent& request);
// True when no chooser is registered (reported as missing).
bool ChooseSignupEvent(const SignupCell& cell);

}  // namespace GridDialogs
