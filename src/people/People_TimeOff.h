// What a time-off reset of some persons over one range of camp days reads and decides, before anything is
// removed: ResetTimeOffAll works from it, person by person in memory.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace People {

// Read in a few set statements, so a failed read leaves every person's time off as it was.
class TimeOffRun {
public:
    // A time-off ticket to make: the event of the activity-location, camp day and period. quiet: a plan's entry,
    // which a departure or arrival drops without asking.
    struct Slot {
        qint64 actLoc, day, period;
        bool quiet;
    };
    // A stored time-off ticket of the range.
    struct Held {
        qint64 id, eventID, level;
        bool flagged;
    };
    // One person's part of a run: what the reset finds and what it makes.
    struct Turn {
        bool special = false;
        QList<Held> old;       // the time-off tickets of the range, in ticket order
        QList<Slot> newSlots;  // the new ones, in the order they are made
    };

    TimeOffRun(qint64 firstDay, qint64 lastDay);

    bool Read(const QList<qint64>& persons);
    const Turn& Of(qint64 person) const {
        static const Turn none;
        const auto turn = turns_.constFind(person);
        return turn != turns_.cend() ? *turn : none;
    }
    // What each person's reset does before anything else: tells of the dates that cannot be read (it uses today
    // for them), then, unless the person keeps hand-made time off, of an activity-location parameter that is not a
    // number. False when the person's reset ends there.
    bool Begin(qint64 person) const;
    // The time-off tickets of the range that these persons hold as stored now, person by person in ticket order.
    // False when the read failed (the user has been told).
    bool ReadHeld(const QList<qint64>& persons, QHash<qint64, QList<Held>>& out) const;
    // Which stored ticket each new slot keeps (its key, or 0 when the slot needs a new ticket): a rebuild writes
    // only the difference, so a ticket that already stands where a slot falls, as the slot would make it, stays.
    // slotEvents: each slot's event (0 for none); keepable: whether the person may be scheduled there without
    // asking. Each stored ticket is kept by one slot at most, the first in ticket order.
    static QList<qint64> Kept(const QList<Held>& held, const QList<qint64>& slotEvents, const QList<bool>& keepable);
    // The activity-locations and days of every slot, for one read of their events.
    QList<qint64> ActLocs() const { return QList<qint64>(actLocs_.cbegin(), actLocs_.cend()); }
    // The configuration's captions of the places and periods that somebody's weekly time off needed and that are
    // not chosen: that part of the time off is not made.
    QStringList NotSet() const;
    qint64 FirstSlotDay() const { return firstSlotDay_; }
    qint64 LastSlotDay() const { return lastSlotDay_; }

private:
    struct Staff {
        qint64 dayOff = 0, nitOff = 0, planID = 0;
        bool special = false;
    };
    void ReadSettings();
    void Weekly(const QList<qint64>& periods, qint64 weekday, qint64 actLoc, bool second, QList<Slot>& out) const;

    const qint64 firstDay_, lastDay_, from_, to_;
    QString dayOffActLocText_, nitOffActLocText_, dayOffPeriod_, dayOffEndPeriod_, nitOffPeriod_;
    qint64 offBegins_ = 0, offEnds_ = 0;
    bool beginsRead_ = true, endsRead_ = true;
    qint64 dayOffActLoc_ = 0, nitOffActLoc_ = 0;
    bool dayOffActLocRead_ = false, nitOffActLocRead_ = false;
    bool dayOffNeeded_ = false, nitOffNeeded_ = false;
    QHash<qint64, Turn> turns_;
    QSet<qint64> actLocs_;
    qint64 firstSlotDay_ = 0, lastSlotDay_ = -1;
};

}  // namespace People
