// The calendar windows, opened for the windows of other folders, which never include them.
#pragma once

namespace Calendar {

// The windows, one of each, shown and brought to the front.
void ShowPeriods();
void ShowSessions();

}  // namespace Calendar
