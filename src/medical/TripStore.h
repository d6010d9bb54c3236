// The trips the medical main window lists: the first events of the active days whose activity or location needs
// medications, with their preparation marks.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Medical {

struct TripRecord {
    qint64 eventID = 0;
    QString name;           // the event's own name, else activity, event type and location
    qint64 prepMarkBy = 0;  // who marked the trip prepared, 0 when nobody did (read for all trips only)
};

namespace TripStore {

// The trips from day dayBegin to dayEnd in day and period order: all of them with their marks, or only the ones
// not prepared yet. False when the door failed (it has told the user).
bool List(bool allTrips, qint64 dayBegin, qint64 dayEnd, QList<TripRecord>& trips);
// Who marked the trip's first event prepared: 0 when nobody did or the door failed.
qint64 PrepMark(qint64 eventID);

}  // namespace TripStore

}  // namespace Medical
