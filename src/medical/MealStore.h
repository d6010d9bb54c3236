// The special meals of the active days for the meal-preparation window: the meal periods, the special-meal events
// of one meal time with their meals-planned marks, and the events the meal-time report lists.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Medical {

struct MealPeriodRecord {
    qint64 periodID = 0;
    QString name;
};

struct MealEventRecord {
    qint64 eventID = 0;
    qint64 planMarkBy = 0;  // who marked the meals planned, 0 when nobody did (read for all events only)
};

namespace MealStore {

// The meal periods in display order. False when the door failed (it has told the user).
bool MealPeriods(QList<MealPeriodRecord>& periods);
// The visible special-meal events of the meal time: all of them with their marks, or only the ones not planned yet.
bool MealEvents(qint64 day, qint64 periodID, bool all, QList<MealEventRecord>& events);
// Who marked the event's meals planned into markBy (0: nobody). False when the door failed.
bool PlanMark(qint64 eventID, qint64& markBy);
// The condition that picks the events of one meal time, as the report's statement holds it.
QString MealTimeCondition(qint64 day, qint64 periodID);
// The statement the special-meals report lists its events with, for one meal time's condition.
QString SpecialMealsSql(const QString& condition);

}  // namespace MealStore

}  // namespace Medical
