// The pure side of scheduling counselors with their bunks: the weekday order of the day boxes, the statement
// that picks a bunk's events from the window's choices, and the run's summary line.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace WithBunk {

// The weekday (1 Sunday .. 7 Saturday) of day boxes 1 to 7, the first being the camp's opening weekday and
// Saturday followed by Sunday; element 0 is unused and 0. An opening weekday outside 1..7 (no calendar) counts as
// Sunday.
std::array<qint64, 8> WeekdayOrder(qint64 firstDay);

// What the window's choices say, as the event statement needs it.
struct Choices {
    bool everyDay = true;
    std::array<bool, 8> dayTicked{};  // boxes 1..7
    std::array<qint64, 8> days{};     // the weekday each box stands for
    bool allDay = true;
    QStringList periodCells;  // the hidden PeriodID cell of each selected period row, top down
    qint64 eTypeTag = -1;     // -1 every type, 0 events without a type, else that ETypeID
    bool signups = false;     // events of camper signup types count too
};

struct EventQuery {
    QString sql;
    QVariantList values;
    // A weekday or period condition without any term: no event can match, and no statement is run.
    bool matchesNothing = false;
};

// The events of the bunk in camp days dayBegin..dayEnd that the choices allow and on which the person holds no
// staff ticket yet. Every value is bound.
EventQuery BuildEventQuery(const Choices& choices, qint64 bunkID, qint64 staffID, qint64 dayBegin, qint64 dayEnd);

// "3 Counselors, 17 Events scheduled"; without counselors (one counselor given by the caller) only the events.
QString Summary(qint64 counselors, qint64 events);

}  // namespace WithBunk
