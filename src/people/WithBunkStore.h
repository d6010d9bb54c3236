// The reads of scheduling counselors with their bunks: the periods, a person's bunk, an event type's signup flag,
// the bunk's events a run may hand on and where the person is busy already.
#pragma once

#include "people/WithBunk.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace People::WithBunkStore {

// A day of camp and a period.
using DaySlot = QPair<qint64, qint64>;

struct Period {
    qint64 periodID = 0;
    QString name;
};
// The periods in display order; nullopt when the read failed.
std::optional<std::vector<Period>> Periods();

struct PersonBunk {
    qint64 bunkID = 0;  // 0: in no bunk
    QString bunkName;
};
// The person's bunk: false when the read failed; bunk stays empty when there is no such person.
bool BunkOf(qint64 staffID, std::optional<PersonBunk>& bunk);
// Whether the event type is one of camper signups: false when the read failed; signups stays empty when there is
// no such type.
bool SignupType(qint64 eventTypeID, std::optional<bool>& signups);

struct Candidate {
    qint64 eventID = 0;
    DaySlot slot;
};
// The events the statement picks, in its order; nullopt when the read failed.
std::optional<std::vector<Candidate>> Candidates(const WithBunk::EventQuery& query);
// The slots in which the person is scheduled in the days, in one read; nullopt when the read failed.
std::optional<QSet<DaySlot>> BusySlots(qint64 staffID, qint64 firstDay, qint64 lastDay);

}  // namespace People::WithBunkStore
