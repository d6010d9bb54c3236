#include "calendar/Calendar_gui.h"

#include "calendar/frmPeriod.h"
#include "calendar/frmSession.h"

namespace Calendar {

void ShowPeriods() {
    frmPeriod::ShowWindow();
}

void ShowSessions() {
    frmSession::ShowWindow();
}

}  // namespace Calendar
