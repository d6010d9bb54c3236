// Filling popup menus (combo boxes) with choice lists and weekdays. Each row carries its ID as item data.
#pragma once

#include <QString>
#include <QtGlobal>

class QComboBox;

namespace Lists {

// Fills menu with the records of itemType, plus a "(None)" row tagged 0 when withNone is set, showing and
// ordered by column (empty: `Name` in the record type's list order). The rows are replaced with the menu's
// signals blocked; then, when selectID > 0, the row carrying that ID is selected (no row when none does), which
// raises the menu's change signal. selectID <= 0 leaves the menu on the row Qt gives it after the refill, quietly.
// When the query fails the menu keeps its rows and its selection.
void UpdateChoice(QComboBox* menu, qint64 itemType, bool withNone, qint64 selectID, const QString& column = QString());

// Fills menu again after its records changed elsewhere (added, renamed or removed in their editor), quietly: the
// row chosen before stays chosen, and none is chosen when it is gone or none was.
void RefillChoice(QComboBox* menu, qint64 itemType, bool withNone, const QString& column = QString());

// Fills menu with the weekdays Sunday (1) to Saturday (7), after a "(None)" row tagged 0 when withNone is set,
// and selects selectDay like UpdateChoice.
void UpdateDayList(QComboBox* menu, bool withNone, qint64 selectDay);

}  // namespace Lists
