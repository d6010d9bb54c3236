#include "calendar/Calendar_gui.h"

#include "calendar/frmCalendar.h"
#include "calendar/frmPeriod.h"
#include "calendar/frmSession.h"

namespace Calendar {

void ShowPeriods() {
    frmPeriod::ShowWindow();
}

void ShowSessions() {
    frmSession::ShowWindow();
}

QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
    return frmCalendar::PickDate(initial, inCamp, parent, selected);
}

}  // namespace Calendar
