// Best facilities: the first events of chains (and single events) in a day range that a free activity-location
// of their own activity with a strictly higher location quality could take.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Events {

// One candidate: the event, where it could move, and what its row shows.
struct FacilityMove {
    qint64 EventID = 0;
    qint64 MoveToActLocID = 0;
    QString ActName;
    QString EventTypeName;  // empty for an event without a type
    QString ActLocName;
    qint64 DayOfCamp = 0;
    QString PeriodName;
    QString BunkList;
    QString MoveToActLocName;
};

class BestFacilityStore {
public:
    // The candidates of the camp days dayBegin..dayEnd by activity, type, day and period; sameArea keeps the
    // targets to the event's own area. nullopt when the read failed (the door has told the user).
    static std::optional<QList<FacilityMove>> Candidates(bool sameArea, qint64 dayBegin, qint64 dayEnd);
    // The visible text of a candidate's row.
    static QString RowText(const FacilityMove& c);
};

}  // namespace Events
