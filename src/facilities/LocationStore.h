// The locations' store: the table the locations editor reads and the activities a location is used by.
#pragma once

#include "data/RecordTable.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Facilities {

struct LocationUse {
    qint64 actID = 0;
    QString actName;
    QString actLocName;
};

struct LocationStore {
    static Data::RecordTable Table();
    // The activity-locations at the location, by activity then activity-location name; nullopt when the read
    // failed (the door has told the user).
    static std::optional<QList<LocationUse>> UsedBy(qint64 locID);
    // Inside the location's deletion, first: the slot locks of its activity-locations, ascending, as every writer
    // into one of them takes them. False when a read failed (the door has told the user).
    static bool LockPlaces(qint64 locID);
};

}  // namespace Facilities
