// The calendar windows, opened for the windows of other folders, which never include them.
#pragma once

namespace Calendar {

// The windows, one of each, shown and brought to the front.
void ShowPeriods();
void ShowSessions();
// The day-range dialog in its active-days mode, shown modally; OK sets the active days (Data::Days), Cancel and
// the close box leave them as they are.
void ChooseActiveDays();

}  // namespace Calendar
