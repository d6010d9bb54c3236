// The request score: the whole number by which campers compete for the seats of a signup event, and the scored
// list of an event's requests that the camper-scheduling windows show.
#pragma once

#include "campers/CamperScoreParams.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace RequestScore {

// ---- The rule ----

// What one request's score is made of, besides the weights.
struct Facts {
    QDate eventDate;
    QDate birthDate;  // invalid: unknown
    qint64 choice = 0;
    qint64 trips = 0;
    qint64 noShows = 0;
    bool permission = false;
    qint64 firstChoices = 0;
};

// The minimum-age test: birth date plus minAge whole years on or before the event's date. A camper without a
// birth date passes, as the qualification check lets such a camper pass.
bool PassesAge(const QDate& birthDate, qint64 minAge, const QDate& eventDate);

// Terms 1 to 7: base, trips, no-shows, permission, choice 1 to 9, the year difference times the age factor (the
// sum so far cut toward zero; no term without a birth date), first choices already granted.
qint64 Score(const CamperScoreParams::Weights& weights, const Facts& facts);

// ---- The scored list of one event ----

// Which tickets count as previous trips.
enum class TripPolicy {
    VisibleSinceCutoff,  // wizard: visible tickets on visible events from the cutoff day on
    AllTickets,          // per-event window: every ticket, hidden or not, any day
};

// The event a list is built for. Found False when it does not exist (or its activity or type does not).
struct EventInfo {
    bool found = false;
    qint64 EventID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    qint64 MaxCampers = 0;
    qint64 MinAge = 0;  // the event's, or the activity's when the event's is 0
    qint64 ActID = 0;
    qint64 CategoryID = 0;  // 0 when the activity has none or its category row is gone
    bool Overlay = false;
    QDate date;
};
// False when the query failed (the user has been told).
bool ReadEvent(qint64 eventID, EventInfo& event);

// One listed request.
struct Row {
    qint64 RequestID = 0;
    qint64 CamperStaffID = 0;
    qint64 EventID = 0;
    qint64 Choice = 0;
    qint64 CtktID = 0;       // the camper's ticket on the event, hidden or not; 0 for none
    bool Scheduled = false;  // that ticket exists and is not hidden
    qint64 Score = 0;
    qint64 Trips = 0;
    QString Name;
    QString Requests;  // "1 SWIM, 2 ARCH": the camper's requests at the event's day and period
};

struct ListOptions {
    bool allChoices = false;  // False: first choices only
    TripPolicy trips = TripPolicy::VisibleSinceCutoff;
    qint64 cutoffDay = 0;
    // Also campers holding a visible ticket on another event at the event's time.
    bool busyToo = false;
    // Instead of the event's requests: one row per camper and choice from the requests for any event of its
    // activity, for campers in camp on its date who hold no ticket of the activity at all; request and ticket 0,
    // no request text.
    bool anyTime = false;
};

// The requests of the event, scored, in the order the database gives them; campers under the minimum age left
// out and, unless the event's type is an overlay type, campers holding a visible ticket on another event at its
// day and period. The counts, permissions, names and request texts are read for the whole list at once. False when a
// query failed: rows then holds nothing.
bool BuildList(const EventInfo& event, const CamperScoreParams::Weights& weights, const ListOptions& options,
               QList<Row>& rows);

}  // namespace RequestScore
