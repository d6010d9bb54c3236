// Staff tickets that the staff scheduling runs write where each person is still free, decided at the write from
// what is stored then: the one order of locks (the events' rows, then the persons'), then the persons' busy periods.
#pragma once

#include "events/Events_Sets.h"

#include <QList>
#include <QSet>
#include <QVector>

#include <functional>

namespace Log {
class Batch;
}

namespace People {

// The tickets' events, then their persons, locked in the one order (Events::LockForTickets), the persons
// exclusively: whoever else adds a ticket for them waits, so the busy periods read next stay as read until the unit
// ends. False when a read failed (the user has been told).
bool LockForBooking(const QList<qint64>& events, const QList<qint64>& persons, Events::LockedEvents& locked);

// Inside the caller's unit: the tickets' events locked, then their persons, then the persons' busy periods read as
// stored now (a busy period: any staff ticket of the person in an event of that camp day and period). A ticket
// whose person is busy in its event's period by now, or whose person or event has been deleted, is left out, and
// so is a person's second ticket in one period. ids as InsertStaffTickets gives them: 0 for a ticket left out or
// held already, which gets no change line. A few statements per chunk of events and persons. False when a read
// or write failed. With staffName, the user hears once after the unit of the persons left out because another
// user booked them at that time meanwhile, and of the persons and events deleted meanwhile, each by name (an event
// by eventName, its description read before the unit).
[[nodiscard]] bool InsertWhereFree(const QList<Events::NewStaffTicket>& tickets, Log::Batch& lines,
                                   QVector<qint64>& ids, const std::function<QString(qint64)>& staffName = {},
                                   const std::function<QString(qint64)>& eventName = {});
// InsertWhereFree as one unit, with the change lines after it as AddStaffTicket words them (the persons named as
// the step read them). False when the tickets could not be stored (none of them is).
[[nodiscard]] bool WriteWhereFree(const QList<Events::NewStaffTicket>& tickets, const Events::StaffTicketStep& names,
                                  QVector<qint64>& ids);

}  // namespace People
