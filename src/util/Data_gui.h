// The Data module's functions that open a window. Part of the Data module; the core never includes this.
#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace Data {

// The grid cell that the main window's hit test last met: the camp day and the period. The list of
// activity-locations free in that cell is built for it; the main window keeps these two up to date.
namespace MainGrid {
inline qint64 DayOfCamp = 0;
inline qint64 PeriodID = 0;
}  // namespace MainGrid

// Lets the user choose one record (multiple False) or any number of records of itemType in the selection
// window. Returns the chosen ID, -1 after a confirmed multiple choice (the IDs are then in SelectedIDs()) and 0
// when the user cancelled, in either mode.
// Besides the record-type codes, RecordCode::FreeActivityLocations lists the findable activity-locations free in
// the main grid's cell and RecordCode::FindableActivities the activities that have a findable activity-location.
qint64 SelectItem(qint64 itemType, bool multiple, qint64 preSelectedID = 0);
// The IDs of the last confirmed multiple choice in the selection window, in its list's order; empty when the
// window is gone.
QList<qint64> SelectedIDs();
// The same, but none (rather than empty) when the window is gone.
std::optional<QList<qint64>> ChosenIDs();

}  // namespace Data
