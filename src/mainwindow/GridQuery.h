// The statements of one grid paint: the period rows and the layered event query of the grid's record, and the
// reads the window runs with them before it draws (never while the canvas paints).
//
// The text builders read nothing but their arguments, so the exact statement of every grid kind can be checked
// without a window.
#pragma once

#include "mainwindow/GridCells.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace GridQuery {

// What the layered query is built from: the grid's record, its visible days and the selector settings.
struct Inputs {
    qint64 itemType = 0;  // 10005 bunk, 10002 person, 10109 activity-location; anything else: no statement
    qint64 recordID = 0;
    qint64 col1Day = 0;     // first visible column
    qint64 lastColDay = 0;  // last visible column
    qint64 dayEnd = 0;      // end of the active day range (the camper's signup layer reaches it)
    bool showHidden = false;
    bool searching = false;  // some tab takes part in the search: the identification columns come too
    bool asStaff = true;     // the "Staff" radio button of a person's grid
    bool asCamper = false;   // the "Camper" radio button of a person's grid
    bool allEvents = false;
    bool allDept = false;
    bool excludeNoStaff = false;
};

// The union of the grid's layers, ordered by layer; empty for a kind the grid does not show.
QString Statement(const Inputs& in);

// The number of period rows and the rows themselves, in display order; meal periods only while shown.
QString PeriodCount(bool showMeals);
QString PeriodList(bool showMeals);

// ---- Reads (each false when the door failed; it has told the user) ----

struct PeriodRow {
    qint64 periodID = 0;
    QString name;
    qint64 periodType = 0;
};
// The number of period rows.
bool ReadPeriodCount(bool showMeals, qint64& count);
// At most count period rows, in display order.
bool ReadPeriods(bool showMeals, qint64 count, QList<PeriodRow>& rows);
// Runs the layered statement and reads its rows into the map (GridCells::Read).
bool ReadCells(const QString& statement, const GridCells::Context& context, GridCells::Map& map,
               GridCells::Displays& displays);
// The Information page of a staff member's grid; empty when the person is gone.
bool StaffInfo(qint64 staffID, QString& page);

// ---- Look-ups for the grid's record and the main window's selectors ----

// The person's bunk: 0 when the person is gone or has none.
bool BunkOf(qint64 personID, qint64& bunkID);
// The activity of an activity-location; found false when it is gone.
bool ActivityOf(qint64 actLocID, bool& found, qint64& actID);
// The activity-locations with events of the event type (or department) in days b..e, by activity and name.
bool ActLocsOfEventType(qint64 eTypeID, qint64 b, qint64 e, QList<qint64>& actLocs);
bool ActLocsOfDept(qint64 deptID, qint64 b, qint64 e, QList<qint64>& actLocs);
// The activity-locations of the quick-mode list, by name.
struct ActLocName {
    qint64 actLocID = 0;
    QString name;
};
bool QuickActLocs(QList<ActLocName>& rows);
// Empties the event quality cache; False, the user told, when the statement failed.
bool ResetQualityCache();

}  // namespace GridQuery
