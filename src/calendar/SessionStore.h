// The sessions' store: the table the sessions editor reads and the sessions' camp days, which the day-range
// dialog offers.
#pragma once

#include "data/RecordTable.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Calendar {

// A session's weeks and camp days as stored.
struct SessionDays {
    QString name;
    qint64 weekBegin = 0;
    qint64 weekEnd = 0;
    qint64 dayBegin = 0;
    qint64 dayEnd = 0;
};

struct SessionStore {
    static Data::RecordTable Table();
    // Every session in display order; nullopt when the read failed (the door has told the user).
    static std::optional<QList<SessionDays>> CampDays();
};

}  // namespace Calendar
