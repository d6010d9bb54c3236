// The active-days dialog, opened for the windows of other folders, which never include it.
#pragma once

namespace Calendar {

// The day-range dialog in its active-days mode, shown modally; OK sets the active days (Data::Days), Cancel and
// the close box leave them as they are.
void ChooseActiveDays();

}  // namespace Calendar
