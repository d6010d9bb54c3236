// The calendar windows, opened for the windows of other folders, which never include them.
#pragma once

#include <QDateTime>

class QWidget;

namespace Calendar {

// The windows, one of each, shown and brought to the front.
void ShowPeriods();
void ShowSessions();
// The day-range dialog in its active-days mode, shown modally; OK sets the active days (Data::Days), Cancel and
// the close box leave them as they are.
void ChooseActiveDays();
// A new date picker, modal over parent, asked once: the clicked day at midnight, or initial when cancelled;
// selected, when given, tells whether a day was clicked.
QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected = nullptr);

}  // namespace Calendar
