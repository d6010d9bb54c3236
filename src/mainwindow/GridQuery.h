// The statements of one grid paint: the period rows and the layered event query of the grid's record.
//
// Pure text builders: they read nothing but their arguments, so the exact statement of every grid kind can be
// checked without a window.
#pragma once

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

}  // namespace GridQuery
