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
    qint64 Seq = 0;  // the event's version the candidate was judged on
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
    // Moves the event to the activity-location of a candidate listed from the event's version seq, decided under
    // the event's lock: only while the event is still at that version and the place still a free and better one of
    // its activity (sameArea as listed). Refused with why for the user (empty when the box for an event deleted
    // meanwhile is already waiting for the unit's end); Failed when a door failed (the user has been told).
    struct MoveOutcome {
        enum class Status { Moved, Refused, Failed };
        Status status = Status::Failed;
        QString why;
    };
    // listed names the event as its row shows it, for the sentence when another user deleted it meanwhile.
    static MoveOutcome Move(bool sameArea, qint64 eventID, qint64 seq, qint64 actLocID, const QString& listed);
    // The visible text of a candidate's row.
    static QString RowText(const FacilityMove& c);
    // The event's part of a row's text (without the place it could move to).
    static QString ListedEvent(const QString& rowText);
};

}  // namespace Events
