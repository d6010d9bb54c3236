// The cells of one printed schedule, apart from their drawing: the period rows and the layers that fill the
// module's cell arrays (the record's own events, a camper's bunk, the unit's and the database's default staff).
#pragma once

#include "platform/Graphics.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace MySQL {
class RowSet;
}

namespace Reporting {

// What one schedule is made of while it is printed.
struct ScheduleCall {
    qint64 kind = 0;  // RecordCode::Bunk, Person or Camper
    qint64 id = 0;
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    qint64 staffType = 0;  // a camper's StaffType, read with the heading

    // The grid row of each PeriodID and each row's label, in display order.
    QHash<qint64, qint64> PerIDToGridRow;
    QVector<QString> periodLabel;

    // The texts of every event filed in a cell, by EventID.
    QHash<qint64, QString> EventText;
    QHash<qint64, QString> EventLocName;
    QHash<qint64, QString> EventBunkList;

    // " AND DayOfCamp>=first AND DayOfCamp<=last".
    QString DayRange() const;
};

// The last camp day a printout covers: 7 × Data::Days.MaxWeek.
qint64 SeasonLastDay();
// Holds a printed range to the season; a range that ends before it begins is its first day alone.
void ClampDays(qint64& firstDay, qint64& lastDay);

// The label of a period row from its Header1 to Header5 columns.
QString PeriodLabel(const MySQL::RowSet& period);
// Reads the periods in display order into GridRowToPerID and the call. False: the door has told the error.
bool ReadPeriods(ScheduleCall& call);
// Sizes the cell arrays to the season's days by the call's rows, every cell empty.
void ClearCells(const ScheduleCall& call);

// The layers, in their order; each False when its select failed (the door has told the error).
bool FillOwnEvents(ScheduleCall& call);
bool FillCamperBunkEvents(ScheduleCall& call);
bool FillDefaultStaffEvents(ScheduleCall& call);
// Clears the cells and runs the layers of the call's kind; False as soon as one fails.
bool FillCells(ScheduleCall& call);

// The text that the cell (day, row) prints; bunk lists are broken to dayWidth.
QString CellText(Surface& g, const ScheduleCall& call, qint64 day, qint64 row, qint64 dayWidth);

}  // namespace Reporting
