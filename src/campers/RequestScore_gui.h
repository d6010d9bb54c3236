// The widget side of request scoring: the scored request list as the camper-scheduling wizard and the one event's
// request window show it.
#pragma once

#include "campers/RequestScore.h"

#include <QString>

class ListBox;

namespace RequestScore {

// Columns of the scored request list.
enum ListColumn : int {
    kScheduled = 0,
    kScheduledFlag = 1,
    kRequestID = 2,
    kCamperID = 3,
    kEventToSchedule = 4,
    kCtktID = 5,
    kSelect = 6,
    kScore = 7,
    kChoice = 8,
    kCamper = 9,
    kTrips = 10,
    kRequests = 11,
};

// Readies the emptied list for a fill: its headings and the tick column.
void SetListHeadings(ListBox* list);
// Adds one scored request; a scheduled one shows the green check. ticket is what the ticket column holds.
int AddListRow(ListBox* list, const Row& r, bool scheduled, const QString& ticket);
// Score and trips sort as numbers; False for the other columns, which sort as text.
bool CompareListRows(const ListBox* list, int row1, int row2, int column, int& result);
// How many rows are ticked.
int TickedRows(const ListBox* list);

}  // namespace RequestScore
