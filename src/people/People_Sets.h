// Set forms of the person helpers that jobs over many rows call once per row: one read for all the rows.
#pragma once

#include "events/Persons.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace People {

// DeletePerson of many persons as one unit: every table read and cleared in a few statements for all of them, the
// change lines person after person in the order given, as one deletion after the other writes them. A person
// refused for medications keeps every row (each refusal its own box); the others go. DeletePerson is this for one.
// The number of persons deleted; none when the deletion was not stored (the user has been told).
[[nodiscard]] std::optional<qsizetype> DeletePersons(const QList<qint64>& personIDs);

// ResetTimeOff of many persons over one range, with the rows, change lines and questions of one reset after the
// other: what the run needs is read once, and the tickets of each step of persons are removed and made in one
// transaction (a step that cannot be stored stores nothing, and the run goes on with the next). progress, when
// given, is called with each person before its turn; false stops the run there, and that person's step is not
// written. False when a read failed or a step was not stored (a stop asked by progress is no failure).
[[nodiscard]] bool ResetTimeOffAll(const QList<qint64>& personIDs, qint64 firstDay, qint64 lastDay,
                                   const std::function<bool(qint64)>& progress = {});
// How many persons one step of ResetTimeOffAll writes. A step locks its events and reads every ticket on them, so
// a camp's staff go in one step: in steps of a few the events were locked and read once per step.
inline int TimeOffPersonsPerStep = 1000;
// Tells, in one box, which time-off places and periods are not chosen (their configuration captions); nothing
// when there are none. ResetTimeOffAll tells it before the work of its run.
void TellTimeOffNotSet(const QStringList& settings);

// GetCounselorNames of many bunks from one read; a bunk without counselors is missing. None when the read failed
// (the user has been told).
std::optional<QHash<qint64, QString>> GetCounselorNames(const QList<qint64>& bunkIDs);

}  // namespace People
