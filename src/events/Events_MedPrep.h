// Preparation marks: medications prepared (medprep) and special meals planned (mealprep), set and cancelled on
// every event of a chain at once.
#pragma once

#include <QtGlobal>

namespace Events {

// One row per event of the chain, in chain order, stopping at the first refused row (the database door has shown
// why; the rows written before stay). True when every event of the chain was marked.
[[nodiscard]] bool MedPrep(qint64 eventID);
[[nodiscard]] bool MealPrep(qint64 eventID);
// Removes the marks of the events now in the chain; no marks is no failure. False when the removal failed (the
// door has told the user): the marks stay.
[[nodiscard]] bool MedPrepCancel(qint64 eventID);
[[nodiscard]] bool MealPrepCancel(qint64 eventID);

}  // namespace Events
