// The scan machine of "Scan Barcodes": filled-in signup sheets become camper tickets, and permission codes after
// a camper card become activity permissions. Step is a pure step over what the database said about the code;
// Gather looks the code up first.
#pragma once

#include "campers/ScanCode.h"

#include <QString>

namespace ScanSheet {

enum Mode : qint64 { Idle = 0, SheetOpen = 1, CamperSelected = 2 };

struct State {
    qint64 ScanMode = Idle;
    bool ScheduleForGroup = false;  // the open sheet's event type schedules campers for the whole group
    qint64 StaffID = 0;             // the camper of the last camper code; 0 = none
    qint64 EventID = 0;             // the event of the open sheet
};

// What the database says about one scanned code, looked up before the step takes it.
struct Facts {
    bool plainNumber = false;  // the code was a bare camper number, not a "C" code
    qint64 person = 0;         // the holder of a camper code's number; 0 = nobody
    QString name;              // the holder's name
    bool eventRead = false;    // the sheet's event was read (False: the door has reported the failure)
    bool eventFound = false;
    bool eventGroup = false;  // its type's SchedCampersForGroup
    QString eventDesc;
    bool qualified = false;  // the camper may join the open sheet's event
    QString reasons;         // why not
    bool actFound = false;   // a permission code names an activity
    bool hasPermission = false;
    QString actDesc;
    bool mayUpdate = false;      // Data::Session.PrivUpdate at the scan
    bool mayPermission = false;  // Data::Session.PrivPermission at the scan
};

enum class Write { None, Ticket, TicketGroup, Permission };

struct Outcome {
    State next;
    bool setInfo = false;  // False: lblInfo keeps its text
    QString info;
    int beeps = 0;
    Write write = Write::None;
    qint64 actID = 0;    // the permission's activity
    QString failedInfo;  // lblInfo when the permission could not be saved
};

inline constexpr int kErrorBeeps = 3;

// The next state, the feedback and the write a scanned code gives in a state.
Outcome Step(const State& state, const ScanCode::Code& code, const Facts& facts);

// The lookups Step needs for this code in this state, and nothing more.
Facts Gather(const State& state, const ScanCode::Code& code, bool plainNumber);

}  // namespace ScanSheet
