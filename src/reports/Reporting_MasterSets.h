// Where a master schedule grid takes what it prints beside its events' own columns: the activity and department
// schedules and the signup sheets read these once for a part of their grids (MasterSets in Reporting_Master.cpp).
#pragma once

#include "platform/Graphics.h"
#include "platform/MySQL.h"

#include <QString>
#include <QtGlobal>

namespace Reporting {

class MasterSource {
public:
    virtual ~MasterSource() = default;
    // The name the heading of grid id (kind a MasterKind) starts with, before its days.
    virtual QString Heading(qint64 kind, qint64 id) const = 0;
    // The grid's events over the days (held to the season), in print order, with the columns of MasterSelect (of
    // SignupSelect for a camper's signups); false when they could not be read: the grid ends after its heading.
    virtual bool Rows(qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, MySQL::RowSet& rows) const = 0;
    // GetBunkList of the event of the row, its staff as GetEventStaffList gives them (one a line), and the count of
    // its campers' tickets; the last is asked only for an event of a type campers sign up for.
    virtual QString BunkList(const MySQL::RowSet& event) const = 0;
    virtual QString Staff(qint64 eventID) const = 0;
    virtual qint64 CamperCount(const MySQL::RowSet& event) const = 0;
};

// The columns and joins of the events a master grid shows, of the days bound first and last ("DayOfCamp>=? AND
// DayOfCamp<=?" ends it).
QString MasterSelect();
// The requests of a camper bound third over the days bound first, marked with their choice numbers, in print order.
QString SignupSelect();

// One master schedule grid (kind a MasterKind) over the days firstDay to lastDay, held to the season.
void PrintMaster(Surface& g, qint64 kind, qint64 id, qint64 firstDay, qint64 lastDay, bool showStaff,
                 const MasterSource& source);

}  // namespace Reporting
