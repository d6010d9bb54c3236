// The configuration window's reads of the stored database parameters.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace Config {

// The stored parameters as they read now, by name in lower case (a name the table lacks is absent); False when
// the read failed. keys: only these names; empty: every parameter. lock: held until the unit ends.
bool ReadStoredParams(QHash<QString, QString>& out, const QStringList& keys, bool lock);

// What a season of maxWeek weeks leaves outside its weeks: the events after its last day (by week, in order) and
// the sessions that reach past its last week.
struct OutsideWeeks {
    struct Session {
        qint64 id = 0;
        QString name;
        qint64 weekBegin = 0, weekEnd = 0;
    };
    QList<QPair<qint64, qint64>> eventsByWeek;  // week, number of events
    QList<Session> sessions;
    // Active campers and staff whose stay ends after the last date, and medications given after it.
    qint64 campersPast = 0, staffPast = 0, medicationsPast = 0;
    qint64 Events() const;
    bool Empty() const { return eventsByWeek.isEmpty() && sessions.isEmpty(); }
};
// lastDate is the date of the camp's last day with maxWeek weeks. nullopt when a read failed (the door has told
// the user).
std::optional<OutsideWeeks> ReadOutsideWeeks(qint64 maxWeek, const QDate& lastDate);
// Brings every session into the first maxWeek weeks (its weeks and days cut at the last one), versioned and logged;
// inside the caller's unit. False when a write failed.
bool FitSessions(qint64 maxWeek);

}  // namespace Config
