// The batch events window's change made event by event, each event read, updated and logged on its own, with no
// unit around the batch: the reference the set form of the change (and of copy and change) is compared with (tests)
// and timed against (benchmarks).
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Lookups.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/EventBatch.h"
#include "events/Events.h"
#include "log/Log.h"
#include "platform/Clock.h"

namespace EventBatchPerRecord {

// Changes one event as the change lists say: its quality goes, the chain link follows, the row is updated with its
// log lines before and after (none after a failed update) and its day of camp follows a moved week or day.
inline void ChangeEvent(qint64 eventID, const Events::EventBatch::Changes& changes) {
    using namespace Events::EventBatch;
    // Described as it stands before anything of it changes.
    const QString description = Events::GetEventDesc(eventID, 1, true, true);
    const qint64 actID = changes.actLoc.index > 0 ? Util5::GetActID(changes.actLoc.tag) : 0;
    const ChangePlan plan = PlanChange(changes, actID);
    // Before the row moves, so the continuing event is looked for from where the event stood.
    if (plan.continueLink >= 0) Events::ContinueEvent(eventID, plan.continueLink == 1);

    const QString text = ChangeLogText(description, plan);
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    // A failed update logs nothing: a line for a change that never happened would mislead, and undo act on it.
    if (!Data::RunUnit("The event's change", [&] { return Data::DBChange(PlannedUpdate(plan, eventID)); })) return;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
    // The reference's rows are what the tests compare: a failure here shows there.
    if (plan.dayMoved) (void)Events::SetEventDayOfCamp(eventID);
}

}  // namespace EventBatchPerRecord
